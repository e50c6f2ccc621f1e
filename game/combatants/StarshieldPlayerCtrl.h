#pragma once
// The starshield's class controller, a component on the player's object added by the stage
// start for "Warrior_Defense" and "Warrior_Vagrant": the stars produced by round, the stars
// eaten, and the combo the turn end raises or clears.
//
// Promises: every write of the combo leaves 0 <= CurrCombo() <= MaxCombo (the upper bound first,
// so a negative MaxCombo gives 0). The counters start empty in every fight.
#include <map>
#include <set>

#include "engine/core/GameObject.h"

class Player;

class StarshieldPlayerCtrl : public eng::Component {
public:
    Player* p = nullptr;
    std::map<int, int> StarProduceRoundsDict;
    std::set<int> StarEatRoundsSet;
    int MaxCombo = 3;

    int StarEatCnt() const { return starEatCnt; }
    int CurrCombo() const { return currCombo; }

    void Awake() override;
    void OnEnable() override { starEatCnt = 0; }
    void SetPlayer(Player* player) { p = player; }
    // One star produced in the current round.
    void AddStarProduceStat();
    // One star eaten in the current round.
    void AddStarEatCnt();
    bool IsMaxCombo() const { return currCombo == MaxCombo; }
    void SetCombo(int combo) { currCombo = Clamped(combo); }
    void FillMaxCombo() {
        if (!IsMaxCombo()) currCombo = Clamped(MaxCombo);
    }
    void AddCombo() { AddNCombo(1); }
    void AddNCombo(int n) { currCombo = Clamped(currCombo + n); }
    void ReduceCombo() { ReduceNCombo(1); }
    void ReduceNCombo(int n) { currCombo = Clamped(currCombo - n); }
    void CleanCombo() { currCombo = 0; }

private:
    int starEatCnt = 0;
    int currCombo = 0;
    int Clamped(int v) const {
        if (v > MaxCombo) v = MaxCombo;
        return v < 0 ? 0 : v;
    }
};
