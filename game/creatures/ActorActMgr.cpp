/*
 * Runs the acts of one owner. Registering only queues an act; RunOnUpdate starts it on a later
 * tick, updates it, ends it when overdue and removes it once it has ended. Delayed acts wait in a
 * second list until their time comes. When both lists have run empty, the owner is put back in its
 * resting state once. After the owner is gone no act starts any more, and one registered then is
 * ended on the spot, so its end callback still runs.
 */
#include "game/creatures/ActorActMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Enemy.h"
#include "game/core/ObjectMaker.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OnFloorThing.h"

namespace {
void EndNow(ActorAct& act) {
    // Set first, so that EndRun can tell the thing must not be touched. An act that never started
    // is marked as running, so EndRun meets the same state as for a started one.
    act.executorGone = true;
    if (!act.HasEndRun()) {
        act.hasRunOnce = true;
        act.isRunning = true;
        act.EndRun();
    }
}
}  // namespace

ActorActMgr::~ActorActMgr() { EndAllForOwnerGone(); }

void ActorActMgr::RegisterAndRun(std::shared_ptr<ActorAct> act, OnFloorThing* giver, std::function<void()> onEndDo) {
    // Without an act or an owner nothing is queued and onEndDo is not called.
    if (!act || !owner) return;
    eng::Log::Info(owner->name() + " run act: " + act->ClassName());
    act->Giver = giver;
    act->OnEndActDo = std::move(onEndDo);
    act->Executor = owner;
    if (ownerGone) {
        EndNow(*act);
        return;
    }
    runningActs.push_back(std::move(act));
}

void ActorActMgr::RegisterAndRun(const std::string& actClassName, const std::string& strParam, OnFloorThing* giver,
                                 std::function<void()> onEndDo,
                                 std::shared_ptr<ActorActAndSeriesContextUtil> contextUtil) {
    if (actClassName.empty() || !owner) return;
    eng::Log::Info(owner->name() + " run act by class name and param: " + actClassName + ": " + strParam);
    std::shared_ptr<ActorAct> act = ObjectMaker::MakeObjectByName<ActorAct>(actClassName);
    if (!act) return;
    act->Giver = giver;
    act->OnEndActDo = std::move(onEndDo);
    act->Executor = owner;
    // Parsing comes after Executor is set and before ContextUtil is, so a parser can look at the
    // thing but not at the context.
    act->ParseStrParams(strParam);
    act->ContextUtil = std::move(contextUtil);
    if (ownerGone) {
        EndNow(*act);
        return;
    }
    runningActs.push_back(std::move(act));
}

void ActorActMgr::RegisterDelayRunAct(std::shared_ptr<ActorAct> act, float delayDuration,
                                      std::function<void()> onEndDo) {
    if (!act || !owner) return;
    eng::Log::Info(owner->name() + " delay to run act: " + act->ClassName());
    act->OnEndActDo = std::move(onEndDo);
    act->Executor = owner;
    if (ownerGone) {
        EndNow(*act);
        return;
    }
    delayRunActs.push_back({eng::Time::time() + delayDuration, std::move(act)});
}

int ActorActMgr::GetRunningActAmt(const std::string& className) const {
    int n = 0;
    // Counts what is in the list: an ended act is included until a later tick removes it, a
    // delayed one is not included until it starts.
    for (const auto& a : runningActs) n += a && a->ClassName() == className;
    return n;
}

std::shared_ptr<ActorAct> ActorActMgr::GetOneRunningAct(const std::string& className) const {
    for (const auto& a : runningActs)
        if (a && a->ClassName() == className) return a;
    return nullptr;
}

void ActorActMgr::EndIfOverdue(ActorAct& act) {
    const bool outside = act.EndsOnlyFromOutside();
    const float bound = outside ? ActWaitBounds::Get().OutsideEndBound : ActorAct::MAX_DURATION;
    // Time spent in the queue does not count, since startedAt is set by RunAct.
    if (eng::Time::time() - act.startedAt < bound) return;
    const std::string what =
        owner->name() + "'s act " + act.ClassName() + " still running after " + std::to_string(bound) + " s: ended";
    if (outside)
        eng::Log::Error(what);
    else
        eng::Log::Warning(what);
    act.EndRun();
}

void ActorActMgr::RunOnUpdate() {
    if (ownerGone) return;
    // Only the entries present now; acts appended meanwhile wait for the next tick. An act's
    // callbacks may register more acts, so the list is indexed, never iterated.
    for (int i = static_cast<int>(runningActs.size()) - 1; i >= 0; --i) {
        if (ownerGone) return;
        // Callbacks may have shortened the list since the index was chosen.
        if (i >= static_cast<int>(runningActs.size())) continue;
        // A copy of the pointer, because a callback may grow or empty the list while the act is
        // still executing.
        std::shared_ptr<ActorAct> act = runningActs[static_cast<size_t>(i)];
        // Going backwards, an erase shifts only entries already visited. It also means that of two
        // acts queued before the same tick, the later one starts first.
        if (act->HasEndRun()) {
            runningActs.erase(runningActs.begin() + i);
        } else if (!act->HasRunOnce()) {
            act->RunAct();
        } else {
            act->DealOnUpdate();
            if (!act->HasEndRun()) EndIfOverdue(*act);
        }
    }
    if (ownerGone) return;
    // A delayed act counts as work, so the owner is not reset while one is waiting. The flag
    // limits the reset to the tick on which the lists run empty; an idle owner is left alone.
    if (!runningActs.empty() || !delayRunActs.empty()) {
        lastIsNotEmpty = true;
    } else if (lastIsNotEmpty) {
        lastIsNotEmpty = false;
        ResetOwner();
    }
    const float now = eng::Time::time();
    for (int i = static_cast<int>(delayRunActs.size()) - 1; i >= 0; --i) {
        if (ownerGone) return;
        if (i >= static_cast<int>(delayRunActs.size())) continue;
        if (delayRunActs[static_cast<size_t>(i)].RunAt > now) continue;
        std::shared_ptr<ActorAct> act = delayRunActs[static_cast<size_t>(i)].Act;
        // Erased before RunAct, which may itself register delayed acts and move the entries. The
        // act starts in this same tick and gets its first DealOnUpdate in the next.
        delayRunActs.erase(delayRunActs.begin() + i);
        if (act->HasEndRun()) continue;  // ended while it waited
        runningActs.push_back(act);
        act->RunAct();
    }
}

void ActorActMgr::ResetOwner() {
    if (owner->SR) {
        auto* enemy = dynamic_cast<Enemy*>(owner);
        const bool hidden = enemy && enemy->IsHidingSomewhere;
        eng::GameObject* node = owner->SpriteNode();
        // When the sprite sits on the owner's own object, resetting the local position would move
        // the owner itself, not just its picture.
        if (node && node != owner->gameObject()) {
            node->transform().SetLocalPosition({0, 0});
            node->transform().SetLocalScale({1, 1});
        }
        if (!hidden && !owner->IsDestroying()) owner->SR->color = eng::Color::White();
        owner->ChangeFacing(owner->Facing);
        // A hidden enemy keeps its colour and is not put back on its cell.
        if (hidden) return;
    }
    FightContext* stage = FightContext::Current();
    if (Map64Ctrl* map = stage ? stage->Board() : nullptr)
        map->SetThingToOnFloorPos(owner->Crdnt, owner->gameObject(), owner->DispPutOffset);
    eng::Log::Info(owner->name() + "动作已完成，重置归位");
}

void ActorActMgr::EndAllForOwnerGone() {
    if (ownerGone) return;
    // Set before any act ends: an end callback may register a new act, which is then ended at once
    // instead of landing in a list nobody will run. It also turns a nested call into a no-op.
    ownerGone = true;
    auto running = std::move(runningActs);
    auto delayed = std::move(delayRunActs);
    runningActs.clear();
    delayRunActs.clear();
    for (auto& a : running)
        if (a) EndNow(*a);
    for (auto& d : delayed)
        if (d.Act) EndNow(*d.Act);
}
