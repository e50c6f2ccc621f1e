#pragma once
// STAND-IN for the per-thing act runners of the creatures layer: the act manager, the act-series
// manager and the behaviour controller, with the operations the grid's things call. Acts and
// series are plain objects that run a frame at a time; the real families come with creatures.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/map/BornParam.h"

class OnFloorThing;

class ActorAct {
public:
    virtual ~ActorAct() = default;
    // One frame; true once the act has ended.
    virtual bool RunOnFrame() = 0;
    OnFloorThing* Executor = nullptr;
    OnFloorThing* Giver = nullptr;
    std::function<void()> OnEndDo;
};

// An act that only waits until the game time reaches its creation time plus duration.
class AAJustWait : public ActorAct {
public:
    explicit AAJustWait(float duration);
    bool RunOnFrame() override;

private:
    float endAt_;
};

// The birth act of a thing arriving during the fight: shows the thing and, when asked, puts it
// onto its cell. The creatures layer replaces it with the animated entrance.
class AABorn : public ActorAct {
public:
    using BornParam = ::BornParam;
    explicit AABorn(BornParam bp) : bp_(bp) {}
    bool RunOnFrame() override;

private:
    BornParam bp_;
};

class ActorActMgr {
public:
    explicit ActorActMgr(OnFloorThing* owner) : owner_(owner) {}
    bool IsAnyActRunning() const { return !running_.empty(); }
    void RegisterAndRun(std::unique_ptr<ActorAct> act, OnFloorThing* giver, std::function<void()> onEndDo);
    void RunOnUpdate();

private:
    OnFloorThing* owner_;
    std::vector<std::unique_ptr<ActorAct>> running_;
};

// A running act series, known by its class name.
class ActorActSeries {
public:
    virtual ~ActorActSeries() = default;
    explicit ActorActSeries(std::string className) : ClassName(std::move(className)) {}
    std::string ClassName;
    bool Stopped = false;
    virtual void Stop() { Stopped = true; }
};

class ActorActSeriesMgr {
public:
    explicit ActorActSeriesMgr(OnFloorThing* owner) : owner_(owner) {}
    bool IsAnySeriesRunning() const { return !running_.empty(); }
    bool IsRunningThis(const std::string& className) const;
    void Run(std::unique_ptr<ActorActSeries> series) { running_.push_back(std::move(series)); }
    void RunOnUpdate();
    // Stops every running series of that class name, from the last to the first.
    void StopActSeriesByType(const std::string& className);

private:
    OnFloorThing* owner_;
    std::vector<std::unique_ptr<ActorActSeries>> running_;
};

class ActorBehaviorCtrlr {
public:
    explicit ActorBehaviorCtrlr(OnFloorThing* executor) : executor_(executor) {}
    void RefreshActionOnExecutorUpdate() {}

private:
    OnFloorThing* executor_;
};
