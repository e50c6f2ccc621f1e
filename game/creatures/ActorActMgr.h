#pragma once
// The act runner of one thing on the grid, ticked once a frame by its thing after the series
// runner. Acts registered during a frame start on the next tick; an ended act stays listed until
// the tick after, so the thing counts as busy one tick longer; when the last act is gone the
// thing's sprite and position are reset once.
//
// Promises: each act ends with its end callback called once, at the latest at its bound (see
// ActorAct) or when the thing goes (EndAllForOwnerGone, which also drops the lists).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/creatures/ActorAct.h"

class OnFloorThing;

class ActorActMgr {
public:
    struct DelayRunAct {
        float RunAt = 0;
        std::shared_ptr<ActorAct> Act;
    };

    explicit ActorActMgr(OnFloorThing* owner) : owner(owner) {}
    ~ActorActMgr();
    ActorActMgr(const ActorActMgr&) = delete;
    ActorActMgr& operator=(const ActorActMgr&) = delete;

    void RegisterAndRun(std::shared_ptr<ActorAct> act, OnFloorThing* giver, std::function<void()> onEndDo);
    // Made by class name, parsed after giver and executor are set. An unknown name registers nothing.
    void RegisterAndRun(const std::string& actClassName, const std::string& strParam, OnFloorThing* giver,
                        std::function<void()> onEndDo, std::shared_ptr<ActorActAndSeriesContextUtil> contextUtil);
    void RegisterDelayRunAct(std::shared_ptr<ActorAct> act, float delayDuration, std::function<void()> onEndDo);
    void SetOnAllActFinishDo(std::function<void()> allFinishDo) { OnAllActFinishDo = std::move(allFinishDo); }

    bool IsAnyActRunning() const { return !runningActs.empty() || !delayRunActs.empty(); }
    // Exact class names: a derived kind does not count for its base.
    int GetRunningActAmt(const std::string& className) const;
    bool IsRunningThis(const std::string& className) const { return GetRunningActAmt(className) > 0; }
    std::shared_ptr<ActorAct> GetOneRunningAct(const std::string& className) const;

    void RunOnUpdate();
    // The thing goes: every act listed or waiting ends (callbacks once, without touching the
    // thing) and the lists are dropped; later registrations end at once.
    void EndAllForOwnerGone();

    std::function<void()> OnAllActFinishDo;

private:
    void ResetOwner();
    // Ends a running act that has outlived its bound.
    void EndIfOverdue(ActorAct& act);

    OnFloorThing* owner;
    std::vector<std::shared_ptr<ActorAct>> runningActs;
    std::vector<DelayRunAct> delayRunActs;
    bool lastIsNotEmpty = false;
    bool ownerGone = false;
};
