#pragma once
// The star light, the starshield warriors' pick-up: dropped on a cell or popped from one cell to
// another, eaten by a player who ends its turn on it (an ultra star gives more), gone after
// StayRound player steps. With the spike artifact it hurts enemies walking on or off it.
//
// Promises:
// - A star gets no act managers; only tweens move it. During a pop it is already on its landing
//   cell for every rule of the grid, and that cell stays held in the stage group "Star" until the
//   pop ends, so two pops never land on one cell.
// - A star that is ultra stays ultra; with DoNotChangeToUltra it never becomes one.
// - It counts down once per player step (the player step refreshes it), never in the
//   environment step.
#include "game/map/OnFloorThing.h"

class Enemy;

class OFTStar : public OnFloorThing {
public:
    int StayRound = 1;
    float PopDurationPerDist = 0.25f;
    float PopYOffset = 1.5f;
    int runtimeStayRound = 1;
    bool doNotChangeToUltra = false;
    bool isUltraStar = false;
    ::Crdnt endAtCrdnt{0, 0};

    OFTStar() { CanStepIn = true; }

    bool DoNotChangeToUltra() const { return doNotChangeToUltra; }
    void SetDoNotChangeToUltra(bool v) { doNotChangeToUltra = v; }
    bool IsUltraStar() const { return isUltraStar; }

    // Placement: the star's own start, without the base's act managers.
    void RefreshOnPlayStart() override;
    // The player step's refresh: one round less, gone at 0.
    void RefreshOnMyTurnStart() override;
    void OnBeTrampled(OnFloorThing* oft) override;
    void OnBeTrampledLeave(OnFloorThing* oft) override;
    void OnDestroy() override;

    void PopToFloor(::Crdnt startCrdnt, ::Crdnt endCrdnt);
    void StandJustAtCrdnt(::Crdnt crdnt);
    void OnPopEnd();
    void StartStarFloating();
    void ChangeToUltraStar();
    void AddRuntimeStayRound() { ++runtimeStayRound; }
    void CountdownAndDestroy();
    void CheckAndSpike(Enemy* e);
};
