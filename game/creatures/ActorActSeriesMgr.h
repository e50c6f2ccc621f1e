#pragma once
// The series runner of one thing on the grid, ticked once a frame by its thing before its act
// runner. It starts new series on the tick after they are registered, removes ended ones, lets
// a second knock-back merge into a running one (FilterSameSeries) and orders the series one
// effect sets off together (FilterMultiSeries: a throw, then its knock-backs, then a pull).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CommClassWithStrParamsConf.h"
#include "game/creatures/ActorActSeries.h"

class OnFloorThing;

class ActorActSeriesMgr {
public:
    explicit ActorActSeriesMgr(OnFloorThing* owner) : owner(owner) {}
    ~ActorActSeriesMgr();
    ActorActSeriesMgr(const ActorActSeriesMgr&) = delete;
    ActorActSeriesMgr& operator=(const ActorActSeriesMgr&) = delete;

    void RegisterAndRun(std::shared_ptr<ActorActSeries> actSeries, OnFloorThing* giver, std::function<void()> onEndDo);
    void RegisterAndRun(const std::string& className, const std::string& strParam, OnFloorThing* giver,
                        std::function<void()> onEndDo, std::shared_ptr<ActorActAndSeriesContextUtil> contextUtil);
    void RegisterMultiAndRun(const std::vector<CommClassWithStrParamsConf>& toRunConfList, OnFloorThing* giver,
                             std::shared_ptr<ActorActAndSeriesContextUtil> contextUtil);

    // Exact class name.
    bool IsRunningThis(const std::string& className) const;
    bool IsAnySeriesRunning() const { return !runningSeries.empty(); }
    // The series of kind T (or derived) not yet run or still running, from the back.
    template <class T>
    std::vector<std::shared_ptr<T>> GetRunningSeriesByType() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto it = runningSeries.rbegin(); it != runningSeries.rend(); ++it)
            if (auto t = std::dynamic_pointer_cast<T>(*it); t && (!t->HasRunOnce() || t->isRunning)) out.push_back(t);
        return out;
    }
    // Stops every series of kind T (or derived), from the back.
    template <class T>
    void StopActSeriesByType() {
        for (int i = static_cast<int>(runningSeries.size()) - 1; i >= 0; --i)
            if (i < static_cast<int>(runningSeries.size()))
                if (auto t = std::dynamic_pointer_cast<T>(runningSeries[static_cast<size_t>(i)])) t->StopSeries();
    }
    // The same by exact class name, for kinds the caller does not know.
    void StopActSeriesByType(const std::string& className);

    void RunOnUpdate();
    // The thing goes: every series ends (callbacks once, chains ended too) and the list is
    // dropped; later registrations end at once.
    void EndAllForOwnerGone();

    const std::vector<std::shared_ptr<ActorActSeries>>& RunningSeries() const { return runningSeries; }

private:
    bool FilterSameSeries(const std::shared_ptr<ActorActSeries>& newAAS);
    std::vector<std::shared_ptr<ActorActSeries>> FilterMultiSeries(std::vector<std::shared_ptr<ActorActSeries>> list);
    void Append(std::shared_ptr<ActorActSeries> s);

    OnFloorThing* owner;
    std::vector<std::shared_ptr<ActorActSeries>> runningSeries;
    bool ownerGone = false;
};

// The act series configuration may name, by class name.
void RegisterActorActSeries();
