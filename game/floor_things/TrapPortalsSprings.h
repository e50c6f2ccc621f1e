#pragma once
// Traps that throw what steps on them to another cell. The sand portal's entry places its own
// exit at the start, carries the first thing that steps in to it, and both go; the exit ignores
// whatever steps on it. The spring throws a creature or container two to five cells away and
// stays; the hitting spring hurts a creature first and breaks a container instead.
//
// Promises:
// - The entry holds its exit by reference: an exit removed by something else reads as none and
//   the entry then carries nothing.
// - A walled-in spring throws nothing; the hitting spring still hurts, silently.
#include <string>

#include "game/floor_things/OFTTrap.h"

class TrapPortalExit;

class TrapPortalEntry : public OFTTrap {
public:
    static constexpr const char* kExitPath = "Prefabs/OnMapThings/Comm/Traps/TrapPortalExit";

    std::string SoundOnTransport;
    eng::Ref<eng::GameObject> ExitTipGO;
    std::string ExitTipGOPath;  // the template's path to the exit marker, resolved on wake

    // The exit, none once it is being destroyed.
    TrapPortalExit* Exit() const;
    // Places the exit on a random far free cell, or removes the entry when there is none.
    void CreateExit();
    void RefreshPlayerWalkableTiles();

    void Awake() override;
    void DestroyMe() override;
    void RefreshOnPlayStart() override;
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    void RunTrapEffect(OnFloorThing* oft) override;

private:
    eng::Ref<TrapPortalExit> exit;
    eng::Ref<OnFloorThing> lastStepInOFT;
};

class TrapPortalExit : public OFTTrap {
public:
    void OnBeTrampled(OnFloorThing*) override {}
    void OnBeTrampledLeave(OnFloorThing*) override {}
};

class TrapRandomJump : public OFTTrap {
public:
    float DurationAnim = 0.4f;

    void OnBeTrampledLeave(OnFloorThing*) override {}
    void RunTrapEffect(OnFloorThing* oft) override;
    void OnPlayerStepInEndDo();
};

class TrapRandomJumpAndHit : public OFTTrap {
public:
    float DurationAnim = 0.4f;
    int Damage = 10;

    int GetDamage() const { return Damage + TricksterUpgrade(); }
    int GetDispIntVal1() override { return GetDamage(); }
    void OnBeTrampledLeave(OnFloorThing*) override {}
    void RunTrapEffect(OnFloorThing* oft) override;
    void OnPlayerStepInEndDo();
};
