/*
 * Moves a creature between its walk and core modes, each of which calls the creature's own hooks
 * on entering and leaving. SwitchTo leaves the old mode and enters the new one, and the base
 * EnterMode reports the new mode back to the phase as current. Both modes are built with the
 * phase, so the walk mode's reset cell and step points are those the creature had at that moment.
 */
#include "game/creatures/ActorActionPhase.h"

#include "game/creatures/Creature.h"

void ActionPhase_Mode::EnterMode() {
    hasEntered = true;
    if (ActionPhase) ActionPhase->SetCurrMode(this);
}

void ActionPhase_CoreMode::EnterMode() {
    ActionPhase_Mode::EnterMode();
    if (Owner) Owner->GetReadyToDoCoreAct();
}

void ActionPhase_CoreMode::EndRun() {
    isRunning = false;
    ExitMode();
    if (Owner) Owner->AfterEndCoreAct();
}

void ActionPhase_CoreMode::ExitMode() {
    if (Owner) Owner->ExitCoreActMode();
    hasEntered = false;
}

ActionPhase_WalkMode::ActionPhase_WalkMode(ActorActionPhase* phase, Creature* owner) : ActionPhase_Mode(phase, owner) {
    if (owner) {
        resetToCrdnt = owner->Crdnt;
        resetToWalkPoint = owner->WalkStepPoint;
    }
}

void ActionPhase_WalkMode::EnterMode() {
    ActionPhase_Mode::EnterMode();
    if (Owner) Owner->DetectWalkableArea();
}

void ActionPhase_WalkMode::ExitMode() {
    if (Owner) Owner->ExitWalkMode();
    hasEntered = false;
}

ActorActionPhase::ActorActionPhase(Creature* owner)
    : Owner(owner),
      CoreMode(std::make_unique<ActionPhase_CoreMode>(this, owner)),
      WalkMode(std::make_unique<ActionPhase_WalkMode>(this, owner)) {}

void ActorActionPhase::SwitchTo(ActionPhase_Mode* mode) {
    // Asking for the current mode, or for another while the current one runs, does nothing; the
    // caller gets no sign of it.
    if (currMode && (currMode == mode || currMode->IsRunning())) return;
    if (currMode) currMode->ExitMode();
    mode->EnterMode();
}
