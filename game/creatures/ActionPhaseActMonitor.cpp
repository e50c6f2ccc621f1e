/*
 * Follows one action phase by polling. A phaseStartAt of 0 or more means a phase is open, and
 * noAnyActAt holds the moment rest was first seen, or -1 while something runs. Once rest has
 * lasted long enough, Update either runs the queued events or closes the phase, never both in one
 * call, so that whatever the events set off can settle first.
 */
#include "game/creatures/ActionPhaseActMonitor.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/map/FightContext.h"
#include "game/map/OnFloorThing.h"

void ActionPhaseActMonitor::StartNewActionPhaseAct(OnFloorThing* starter_, const std::string& name,
                                                   std::function<void()> onPhaseEndDo) {
    eng::Log::Info((starter_ ? starter_->name() : std::string()) + "# start an action phase: " + name);
    if (phaseStartAt >= 0) eng::Log::Warning("前一个ActionPhase还没跑结束：" + phaseName);
    phaseName = name;
    phaseStartAt = eng::Time::time();
    // Rest seen under the previous phase must not shorten the wait of this one.
    noAnyActAt = -1;
    starter = starter_;
    if (onPhaseEndDo) onPhaseEndDos.push_back(std::move(onPhaseEndDo));
}

void ActionPhaseActMonitor::AddExtraEventBeforeEnd(std::function<void()> extraEvent) {
    if (phaseStartAt < 0 || !extraEvent) return;
    beforePhaseEndDoEvents.push_back(std::move(extraEvent));
}

void ActionPhaseActMonitor::Update() {
    if (phaseStartAt < 0) return;
    FightContext* stage = gameObject()->GetComponent<FightContext>();
    if (!stage) stage = FightContext::Current();
    if (!stage || !stage->IsNothingRunningByAction(false)) {
        // Activity restarts the wait. With a delay of 0.05, rest from 2.00, an act at 2.03 and
        // rest again from 2.04 close the phase no earlier than 2.09.
        noAnyActAt = -1;
        return;
    }
    const float now = eng::Time::time();
    if (noAnyActAt < 0) {
        noAnyActAt = now;
        return;
    }
    if (now < noAnyActAt + DelayToEndPhase) return;
    if (beforePhaseEndDoEvents.empty()) {
        EndCurrPhaseAct();
        return;
    }
    // noAnyActAt is kept, so if the events started nothing and queued nothing, the next Update
    // closes the phase without a second wait.
    RunEventsBeforeEnd();
}

void ActionPhaseActMonitor::EndPhaseNow() {
    if (phaseStartAt < 0) return;
    RunEventsBeforeEnd();
    // What those events queued has no rest left to wait for; it would otherwise fire at the end
    // of some later phase.
    if (!beforePhaseEndDoEvents.empty()) {
        eng::Log::Warning("# dropped " + std::to_string(beforePhaseEndDoEvents.size()) +
                          " events queued while the action phase was forced to end: " + phaseName);
        beforePhaseEndDoEvents.clear();
    }
    EndCurrPhaseAct();
}

void ActionPhaseActMonitor::RunEventsBeforeEnd() {
    if (beforePhaseEndDoEvents.empty()) return;
    eng::Log::Info("# run events before end the action phase: " + phaseName);
    // The list is taken out first because an event may queue another one, and growing the vector
    // under the loop would invalidate its iterators.
    auto events = std::move(beforePhaseEndDoEvents);
    beforePhaseEndDoEvents.clear();
    for (auto& e : events)
        if (e) e();
}

void ActionPhaseActMonitor::EndCurrPhaseAct() {
    eng::Log::Info("# end the action phase: " + phaseName);
    auto callbacks = std::move(onPhaseEndDos);
    onPhaseEndDos.clear();
    // The phase is closed before the callbacks run, so a callback can open the next one without a
    // warning and without having its start time wiped afterwards.
    phaseStartAt = -1;
    noAnyActAt = -1;
    starter = nullptr;
    for (auto& cb : callbacks)
        if (cb) cb();
    EventManager::TriggerEvent("AnyActionPhaseEnd");
}
