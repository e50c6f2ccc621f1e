#pragma once
// A creature's action phase with its two modes, walking and the core action: the phase keeps the
// current mode, and switching never interrupts a mode that is running. Also the per-round AI
// action base. Nothing in the fight creates them yet; they are the interfaces the actors use.
#include <memory>

#include "game/core/Crdnt.h"

class Creature;
class OnFloorThing;
class ActorActionPhase;

class ActionPhase_Mode {
public:
    ActionPhase_Mode(ActorActionPhase* phase, Creature* owner) : ActionPhase(phase), Owner(owner) {}
    virtual ~ActionPhase_Mode() = default;

    ActorActionPhase* ActionPhase;
    Creature* Owner;
    bool hasEntered = false;
    bool isRunning = false;

    virtual void EnterMode();
    virtual void StartRun() { isRunning = true; }
    virtual void EndRun() {
        isRunning = false;
        ExitMode();
    }
    virtual void ExitMode() { hasEntered = false; }
    bool IsRunning() const { return isRunning; }
    void SetIsRunning(bool v) { isRunning = v; }
};

class ActionPhase_CoreMode : public ActionPhase_Mode {
public:
    using ActionPhase_Mode::ActionPhase_Mode;
    void EnterMode() override;
    void EndRun() override;
    void ExitMode() override;
};

class ActionPhase_WalkMode : public ActionPhase_Mode {
public:
    ActionPhase_WalkMode(ActorActionPhase* phase, Creature* owner);
    void EnterMode() override;
    void ExitMode() override;
    bool CanReset() const { return true; }
    Crdnt ResetToCrdnt() const { return resetToCrdnt; }
    int ResetToWalkPoint() const { return resetToWalkPoint; }

private:
    Crdnt resetToCrdnt{0, 0};
    int resetToWalkPoint = 0;
};

class ActorActionPhase {
public:
    explicit ActorActionPhase(Creature* owner);
    virtual ~ActorActionPhase() = default;
    ActorActionPhase(const ActorActionPhase&) = delete;
    ActorActionPhase& operator=(const ActorActionPhase&) = delete;

    Creature* Owner;
    std::unique_ptr<ActionPhase_CoreMode> CoreMode;
    std::unique_ptr<ActionPhase_WalkMode> WalkMode;

    void SwitchToWalkActionMode() { SwitchTo(WalkMode.get()); }
    void SwitchToCoreActionMode() { SwitchTo(CoreMode.get()); }
    void SetCurrMode(ActionPhase_Mode* mode) { currMode = mode; }
    ActionPhase_Mode* CurrMode() const { return currMode; }
    virtual void StartPhase() {}
    virtual void EndPhase() {}

private:
    void SwitchTo(ActionPhase_Mode* mode);
    ActionPhase_Mode* currMode = nullptr;
};

class AIRoundAction {
public:
    virtual ~AIRoundAction() = default;
    virtual void RunAction(OnFloorThing* owner) { (void)owner; }
};
