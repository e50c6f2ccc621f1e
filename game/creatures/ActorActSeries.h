#pragma once
// A compound move of one thing that unfolds over several acts (a walk along a path, a
// knock-back, a push), run by that thing's series runner (ActorActSeriesMgr). A series registers
// acts, advances on their end callbacks and ends itself; a chained series (NextToRun) is parsed
// again and registered on the same thing when it ends.
//
// Promises: a series ends once and its end callback runs once, also when its thing goes or it
// outlives its bound (MAX_DURATION of game clock, or the long bound of "Conf_Acts/ActWaitBounds"
// for kinds that end only from outside); a chained series whose thing has gone ends too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "game/creatures/ActorAct.h"

class OnFloorThing;

class ActorActSeries : public std::enable_shared_from_this<ActorActSeries> {
public:
    static constexpr float MAX_DURATION = ActorAct::MAX_DURATION;

    virtual ~ActorActSeries() = default;

    bool hasRunOnce = false;
    bool isRunning = false;
    eng::Ref<OnFloorThing> Giver;
    eng::Ref<OnFloorThing> Executor;
    std::function<void()> OnEndDo;
    std::shared_ptr<ActorActSeries> NextToRun;
    std::shared_ptr<ActorActAndSeriesContextUtil> ContextUtil;
    bool hasStoppedOut = false;
    eng::Ref<eng::Tween> seq;
    std::string StrParamORG;
    bool hasEndSeries = false;

    bool HasRunOnce() const { return hasRunOnce; }
    bool HasEndRun() const { return hasRunOnce && !isRunning; }

    virtual void ParseStrParams(const std::string& strParams) { StrParamORG = strParams; }
    virtual bool CanMoveIfDead() { return false; }
    virtual void DealOnRegister() {}
    virtual void RunActSeries();
    virtual void EndSeries();
    virtual void StopSeries();
    virtual bool EndsOnlyFromOutside() const { return false; }

    bool IsExecutorDead() const;
    void ReleaseActionEffectContainer();
    void DestroyActionEffectContainer();
    std::string ClassName() const;

    // End callbacks of knock-backs merged into this one; each runs once when this one ends.
    std::vector<std::function<void()>> mergedEndDos;
    // Set by the runner when its thing goes.
    bool executorGone = false;
    // Game time at which the series started, for the bound.
    float startedAt = 0;

protected:
    bool IsExecutorGone() const { return executorGone || !Executor; }
    // fn, run only while this series still exists and has not ended.
    std::function<void()> Guard(std::function<void()> fn);
};
