/*
 * Keeps the list of series on one thing and drives it once a tick. The registration calls fill in
 * giver, executor and parameters and pass through Append, which either lists the series or lets a
 * running knock-back absorb it. RunOnUpdate later starts it, ends it when it outlives its bound,
 * and takes it off the list. Callbacks may register or end series while a loop is running, so the
 * loops go by index or over a list moved out beforehand. Once ownerGone is set nothing is listed
 * any more.
 */
#include "game/creatures/ActorActSeriesMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/AAS_PushAlongDirection.h"
#include "game/map/OnFloorThing.h"

namespace {
// The knock-back lives above this runner; it is known by its class name.
bool IsKnockBack(const ActorActSeries* s) { return s && s->ClassName() == "AAS_MvAP_BeBlowAway"; }
// Points into the series' own parameters, so a change made through it changes the path the series
// holds. Null for a series that is no path walk or has no path set.
std::vector<Crdnt>* PathOf(ActorActSeries* s) {
    auto* m = dynamic_cast<AAS_MoveAlongPath*>(s);
    return m && m->Param() && m->Param()->PathNodes ? &*m->Param()->PathNodes : nullptr;
}
void EndUnrun(ActorActSeries& s) {
    // Set before EndSeries, so that a chained series is ended too instead of being registered on
    // the thing.
    s.executorGone = true;
    if (!s.hasEndSeries) s.EndSeries();
}
}  // namespace

ActorActSeriesMgr::~ActorActSeriesMgr() { EndAllForOwnerGone(); }

void ActorActSeriesMgr::Append(std::shared_ptr<ActorActSeries> s) {
    if (ownerGone) {
        EndUnrun(*s);
        return;
    }
    // On false the newcomer is neither listed nor told of a registration; its end callback already
    // belongs to the running knock-back.
    if (!FilterSameSeries(s)) return;
    // Listed before DealOnRegister, so the hook finds the series already among the running ones.
    runningSeries.push_back(s);
    s->DealOnRegister();
}

void ActorActSeriesMgr::RegisterAndRun(std::shared_ptr<ActorActSeries> actSeries, OnFloorThing* giver,
                                       std::function<void()> onEndDo) {
    if (!actSeries || !owner) return;
    eng::Log::Info(owner->name() + " Register Act Series: " + actSeries->ClassName());
    actSeries->Giver = giver;
    actSeries->Executor = owner;
    actSeries->OnEndDo = std::move(onEndDo);
    Append(std::move(actSeries));
}

void ActorActSeriesMgr::RegisterAndRun(const std::string& className, const std::string& strParam, OnFloorThing* giver,
                                       std::function<void()> onEndDo,
                                       std::shared_ptr<ActorActAndSeriesContextUtil> contextUtil) {
    if (className.empty() || !owner) return;
    eng::Log::Info(owner->name() + " Register Act Series by class name and param: " + className + ": " + strParam);
    std::shared_ptr<ActorActSeries> s = ObjectMaker::MakeObjectByName<ActorActSeries>(className);
    if (!s) return;
    // Giver, context and executor are filled in before ParseStrParams, which may work out its
    // values from them.
    s->Giver = giver;
    s->ContextUtil = std::move(contextUtil);
    s->Executor = owner;
    s->OnEndDo = std::move(onEndDo);
    s->ParseStrParams(strParam);
    Append(std::move(s));
}

// All series are made and parsed before the first is appended, so FilterMultiSeries sees the whole
// batch and can chain its members. They share one contextUtil and get no end callback here.
// Entries with an empty or unknown class name are skipped.
void ActorActSeriesMgr::RegisterMultiAndRun(const std::vector<CommClassWithStrParamsConf>& toRunConfList,
                                            OnFloorThing* giver,
                                            std::shared_ptr<ActorActAndSeriesContextUtil> contextUtil) {
    if (!owner) return;
    std::vector<std::shared_ptr<ActorActSeries>> made;
    for (const auto& conf : toRunConfList) {
        if (conf.ClassName.empty()) continue;
        eng::Log::Info(owner->name() + " run Act Series by class name and param: " + conf.ClassName + ": " +
                       conf.StrParams);
        std::shared_ptr<ActorActSeries> s = ObjectMaker::MakeObjectByName<ActorActSeries>(conf.ClassName);
        if (!s) continue;
        s->Giver = giver;
        s->ContextUtil = contextUtil;
        s->Executor = owner;
        s->ParseStrParams(conf.StrParams);
        made.push_back(std::move(s));
    }
    for (auto& s : FilterMultiSeries(std::move(made))) Append(std::move(s));
}

// Decides whether a new series is listed. Anything but a knock-back is, and so is a knock-back
// when no other is still unended. Otherwise the two are compared by the first cell of their paths:
// the same cell merges them and returns false, anything else empties the running path and returns
// true.
bool ActorActSeriesMgr::FilterSameSeries(const std::shared_ptr<ActorActSeries>& newAAS) {
    if (!IsKnockBack(newAAS.get())) return true;
    ActorActSeries* running = nullptr;
    // An ended one still listed can take nothing over: what merged into it would never end.
    for (auto& s : runningSeries)
        if (IsKnockBack(s.get()) && !s->hasEndSeries) {
            running = s.get();
            break;
        }
    if (!running) return true;
    // The chain moves over only when the running one has none, and it does so even if the paths do
    // not merge below; the newcomer is then listed without it.
    if (!running->NextToRun && newAAS->NextToRun) {
        running->NextToRun = std::move(newAAS->NextToRun);
        newAAS->NextToRun = nullptr;
        eng::Log::Info("传递NextToRun");
    }
    std::vector<Crdnt>* mine = PathOf(running);
    std::vector<Crdnt>* theirs = PathOf(newAAS.get());
    // The same first cell means the same direction. The running path is laid anew from where the
    // thing stands, as long as both lists together: 2 cells held and 3 new ones give a line of 5.
    if (mine && !mine->empty() && theirs && !theirs->empty() && mine->front() == theirs->front()) {
        const Crdnt from = running->Executor ? running->Executor->Crdnt : owner->Crdnt;
        const ECrossDirection rel = GridMapUtils::GetRelDirection(from, mine->front());
        // Only the values 0 to 3 are carried over to an axis direction; any other relation falls
        // back to X_Positive.
        const EAxisDirection dir = static_cast<int>(rel) <= 3 ? static_cast<EAxisDirection>(static_cast<int>(rel))
                                                              : EAxisDirection::X_Positive;
        const int len = static_cast<int>(mine->size() + theirs->size());
        *mine = GridMapUtils::GetCrdntsAlongALineOfCross(dir, from, len, true);
        // The merged knock-back ends with the one it joined, its callback called once then.
        if (newAAS->OnEndDo) running->mergedEndDos.push_back(std::move(newAAS->OnEndDo));
        newAAS->OnEndDo = nullptr;
        return false;
    }
    if (mine) mine->clear();
    return true;
}

// Turns a batch into chains by NextToRun and returns the heads. For example knock A, pull, knock
// B, throw: the pull leaves the list and hangs on B, the throw gets A, A gets B, and only the
// throw is returned. Only the last pull and the last throw are chained; earlier ones stay in the
// list.
std::vector<std::shared_ptr<ActorActSeries>> ActorActSeriesMgr::FilterMultiSeries(
    std::vector<std::shared_ptr<ActorActSeries>> list) {
    std::shared_ptr<ActorActSeries> lastKnock, lastPull, lastThrow;
    for (auto& s : list) {
        const std::string name = s->ClassName();
        if (name == "AAS_MvAP_BeBlowAway") lastKnock = s;
        if (name == "AAS_MvAP_Pull") lastPull = s;
        if (name == "AAS_BeOverarmThrow") lastThrow = s;
    }
    // Pass a pointer held outside the list: std::remove shifts elements while it compares, so a
    // reference to one of them could change midway.
    auto remove = [&list](const std::shared_ptr<ActorActSeries>& s) {
        list.erase(std::remove(list.begin(), list.end(), s), list.end());
    };
    if (lastKnock && lastPull) {
        remove(lastPull);
        lastKnock->NextToRun = lastPull;
    }
    if (lastThrow && lastKnock) {
        std::vector<std::shared_ptr<ActorActSeries>> knocks;
        for (auto& s : list)
            if (s->ClassName() == "AAS_MvAP_BeBlowAway") knocks.push_back(s);
        lastThrow->NextToRun = knocks.front();
        // Stops before the last knock-back, whose NextToRun may already hold the pull set above.
        for (size_t i = 0; i + 1 < knocks.size(); ++i) knocks[i]->NextToRun = knocks[i + 1];
        for (auto& k : knocks) remove(k);
    }
    return list;
}

bool ActorActSeriesMgr::IsRunningThis(const std::string& className) const {
    for (const auto& s : runningSeries)
        if (s && s->ClassName() == className) return true;
    return false;
}

void ActorActSeriesMgr::StopActSeriesByType(const std::string& className) {
    // StopSeries runs callbacks that may change the list, so the index is checked again on each
    // pass. Stopped series stay listed until RunOnUpdate removes them.
    for (int i = static_cast<int>(runningSeries.size()) - 1; i >= 0; --i)
        if (i < static_cast<int>(runningSeries.size()) &&
            runningSeries[static_cast<size_t>(i)]->ClassName() == className)
            runningSeries[static_cast<size_t>(i)]->StopSeries();
}

void ActorActSeriesMgr::RunOnUpdate() {
    const float now = eng::Time::time();
    // Going from the back, a series registered during this loop lands behind the index and waits
    // for the next tick. The shared_ptr copy keeps the current one alive through its callbacks,
    // and removeIt searches for it because its index may have shifted.
    for (int i = static_cast<int>(runningSeries.size()) - 1; i >= 0; --i) {
        if (ownerGone) return;
        if (i >= static_cast<int>(runningSeries.size())) continue;
        std::shared_ptr<ActorActSeries> s = runningSeries[static_cast<size_t>(i)];
        auto removeIt = [&] {
            auto it = std::find(runningSeries.begin(), runningSeries.end(), s);
            if (it != runningSeries.end()) runningSeries.erase(it);
        };
        // Tested before HasRunOnce, so a series stopped before its first tick is removed without
        // ever running.
        if (s->hasEndSeries) {
            removeIt();
            continue;
        }
        if (!s->HasRunOnce()) {
            s->RunActSeries();
        } else if (s->isRunning) {
            const bool outside = s->EndsOnlyFromOutside();
            const float bound = outside ? ActWaitBounds::Get().OutsideEndBound : ActorActSeries::MAX_DURATION;
            // Measured from startedAt, which RunActSeries sets, so the time spent waiting in the
            // list does not count.
            if (now - s->startedAt >= bound) {
                const std::string what = owner->name() + "'s act series " + s->ClassName() + " still running after " +
                                         std::to_string(bound) + " s: ended";
                if (outside)
                    eng::Log::Error(what);
                else
                    eng::Log::Warning(what);
                s->EndSeries();
            }
        }
        // Takes off in the same tick a series that ended within its own start or at the bound; one
        // ended between ticks goes through the check above.
        if (s->HasRunOnce() && !s->isRunning) removeIt();
    }
}

void ActorActSeriesMgr::EndAllForOwnerGone() {
    if (ownerGone) return;
    // The flag goes up and the list is moved out before any series ends, so a callback that
    // registers another has it ended at once and cannot disturb this loop.
    ownerGone = true;
    auto all = std::move(runningSeries);
    runningSeries.clear();
    for (auto& s : all)
        if (s) EndUnrun(*s);
}

void RegisterActorActSeries() {
    ObjectMaker::Register<ActorActSeries, AAS_MoveAlongPath>("AAS_MoveAlongPath");
    ObjectMaker::Register<ActorActSeries, AAS_PushAlongDirection>("AAS_PushAlongDirection");
}
