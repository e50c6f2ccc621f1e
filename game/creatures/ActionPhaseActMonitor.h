#pragma once
// The stage's watcher of the current action phase: a named stretch of play opened by one command
// (a card play, a walk, an enemy's command) that lasts until everything it set off has come to
// rest for DelayToEndPhase seconds. Then the extra events queued for the end run once, the phase
// closes, its end callback runs and "AnyActionPhaseEnd" is raised.
//
// A phase opened over an open one (a warning names the old one) keeps the old end callback: each
// callback runs once, in the order the phases were opened, when the phase ends.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class OnFloorThing;

class ActionPhaseActMonitor : public eng::Component {
public:
    float DelayToEndPhase = 0.05f;

    void StartNewActionPhaseAct(OnFloorThing* starter, const std::string& phaseName,
                                std::function<void()> onPhaseEndDo);
    // Only while a phase is open.
    void AddExtraEventBeforeEnd(std::function<void()> extraEvent);
    bool IsAnyActRunning() const { return phaseStartAt >= 0; }
    const std::string& PhaseName() const { return phaseName; }
    // Ends the open phase now, as if its stage had come to rest (the round loop's watchdog uses
    // it on a phase that never ends): the events queued for its end run once, then it closes;
    // nothing without one.
    void EndPhaseNow();

    void Update() override;

private:
    // The queued events, once each; what they queue waits for the next rest (EndPhaseNow drops
    // it).
    void RunEventsBeforeEnd();
    void EndCurrPhaseAct();

    std::string phaseName;
    float phaseStartAt = -1;
    float noAnyActAt = -1;
    eng::Ref<OnFloorThing> starter;
    std::vector<std::function<void()>> onPhaseEndDos;
    std::vector<std::function<void()>> beforePhaseEndDoEvents;
};
