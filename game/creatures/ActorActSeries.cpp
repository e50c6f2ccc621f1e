/*
 * Carries a series from start to end: RunActSeries sets the flags and the start time, and
 * EndSeries calls the end callbacks, destroys held effects, drops the sequence and hands the
 * chained series to the thing's runner. StopSeries takes the same way out with hasStoppedOut set
 * first. Guard wraps callbacks so that one arriving after the end does nothing.
 */
#include "game/creatures/ActorActSeries.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/FiniteStateMachine.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/Creature.h"
#include "game/map/OnFloorThing.h"

std::string ActorActSeries::ClassName() const { return PlainClassName(typeid(*this)); }

void ActorActSeries::RunActSeries() {
    hasRunOnce = true;
    isRunning = true;
    startedAt = eng::Time::time();
    eng::Log::Info((Executor ? Executor->name() : std::string()) + " run act series:" + ClassName());
}

void ActorActSeries::EndSeries() {
    // The callbacks are moved out and the flags set before any callback runs, so a callback that
    // ends this series again finds none left to call twice.
    auto endDo = std::move(OnEndDo);
    OnEndDo = nullptr;
    auto merged = std::move(mergedEndDos);
    mergedEndDos.clear();
    hasEndSeries = true;
    isRunning = false;
    if (endDo) endDo();
    for (auto& fn : merged)
        if (fn) fn();
    DestroyActionEffectContainer();
    if (seq) DropSequenceFromStage(seq.Get());
    eng::Log::Info((Executor ? Executor->name() : std::string()) + " end act series:" + ClassName());
    std::shared_ptr<ActorActSeries> next = std::move(NextToRun);
    NextToRun = nullptr;
    if (!next) return;
    eng::Log::Info("接着就直接运行:" + next->ClassName());
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    if (!exe || !exe->ActSeriesMgr) {
        // Nothing left to run it on: it ends unrun, its own callback and chain included.
        next->executorGone = true;
        next->EndSeries();
        return;
    }
    // The executor is set first because parsing may read it. RegisterAndRun overwrites OnEndDo
    // with its argument, so the callback is taken out and passed back in, or it would be lost.
    next->Executor = exe;
    if (!next->StrParamORG.empty()) next->ParseStrParams(next->StrParamORG);
    auto nextEndDo = std::move(next->OnEndDo);
    exe->ActSeriesMgr->RegisterAndRun(next, next->Giver.Get(), std::move(nextEndDo));
}

void ActorActSeries::StopSeries() {
    hasStoppedOut = true;
    EndSeries();
}

bool ActorActSeries::IsExecutorDead() const {
    auto* c = dynamic_cast<Creature*>(Executor.Get());
    return c && c->HasDead();
}

void ActorActSeries::ReleaseActionEffectContainer() {
    if (ContextUtil) ContextUtil->ReleaseHeld();
}

void ActorActSeries::DestroyActionEffectContainer() {
    if (ContextUtil)
        ContextUtil->DestroyHeld((Executor ? Executor->name() : std::string()) + "'s ActSeries " + ClassName());
}

std::function<void()> ActorActSeries::Guard(std::function<void()> fn) {
    // Works only for a series owned by a shared_ptr; otherwise the weak pointer is empty and fn
    // never runs.
    std::weak_ptr<ActorActSeries> weak = weak_from_this();
    return [weak, fn = std::move(fn)] {
        auto self = weak.lock();
        if (self && !self->hasEndSeries && fn) fn();
    };
}
