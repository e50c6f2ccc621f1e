#pragma once
// The live states of one kind for one owner (a creature has four: abilities, environment
// buffs/debuffs, act buffs/debuffs, logic states). The manager makes states from its list's
// definitions, refuses, merges or adds them, removes them by key, by countdown or all at once,
// passes trigger and countdown keys to them, and tells its listeners about every change. It is
// the only place where states enter and leave a creature.
//
// Dealers and listeners may add, remove or trigger states of the same manager while one of its
// walks runs: every walk goes over the states held when it started (plus, for the trigger pass,
// those added during it), skips any that left meanwhile, and keeps each visited state alive until
// it is done with it. Whenever a state leaves, the order is: out of the list, its dealer's end,
// then the listeners.
//
// A manager whose list asset is missing (one error line) ignores every request.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/HoldingStateOp.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "game/holding_states/HoldingState.h"

class HoldingStateMgr {
public:
    using EStateOp = EHoldingStateOp;
    using OnOperateSomeState = std::function<void(const std::shared_ptr<HoldingState>&, EStateOp)>;
    // False drops the new state.
    using OutNewStateFilterFunc = std::function<bool(const std::shared_ptr<HoldingState>&)>;
    using HSPtr = std::shared_ptr<HoldingState>;
    using TagList = std::optional<std::vector<std::string>>;

    HoldingStateMgr(IHoldingStateOwnerV2* owner, const std::string& defineListPath);
    ~HoldingStateMgr();
    HoldingStateMgr(const HoldingStateMgr&) = delete;
    HoldingStateMgr& operator=(const HoldingStateMgr&) = delete;

    IHoldingStateOwnerV2* Owner = nullptr;
    // Null when the asset is missing.
    std::shared_ptr<HSDefine_ListConf> defineConf;
    // Asked before a new state is accepted; none accepts. Setting it replaces the previous one.
    OutNewStateFilterFunc OutNewStateFilter;
    bool isDebuffFilterOn = false;
    bool isBuffFilterOn = false;
    // Counters callers keep on the manager.
    std::map<std::string, int> statDict;

    // The held states in the order they were added.
    const std::vector<HSPtr>& HSList() const { return hsList; }

    // Gives a state by key; an override value or countdown below 1 means none (callers pass -1).
    void AddState(OnFloorThing* oftGiver, const std::string& key, int ovEffVal, int countdownInt,
                  TagList tagList = std::nullopt);
    // Gives a prepared state (its Define set).
    void AddState(HSPtr hs);

    std::shared_ptr<HoldingStateDefine> GetJustHSDefine(const std::string& key) const;
    // The first held state of the key, or none. A key is asked many times a frame (a path search
    // asks for every cell it weighs), so it is read in place: a literal builds no string, and
    // FindHSByKey and IsHoldingThisState copy no pointer.
    HSPtr GetHSByKey(std::string_view key) const;
    HoldingState* FindHSByKey(std::string_view key) const;
    bool IsHoldingThisState(std::string_view key) const { return FindHSByKey(key) != nullptr; }
    std::vector<HSPtr> GetAllHSByKey(std::string_view key) const;
    std::vector<HSPtr> GetAllNegativeHS() const;
    bool IsAnyNegativeHS() const;

    // Whether any state was removed.
    bool RemoveAllHSByKey(const std::string& key);
    // Every state whose countdown key this is counts down; those reaching 0 end.
    void DoAllIntCountdown(const std::string& triggerKey);
    // Below 1: removed and ended; else the dealer hears the change and the listeners ValueChanged.
    void CheckCountdownIntEndAndNTF(const HSPtr& hs);

    // On the first held state of the key; nothing without one.
    void ForceSomeHSCountdownInt(const std::string& hsKey);
    void ForceAddHSCountdownInt(const std::string& hsKey, int add);
    // A reduce of at least the state's own value removes every state of the key.
    void ForceReduceRuntimeEffectVal(const std::string& hsKey, int reduce);
    // Ends every state; the listeners hear each removal only with withOutDo.
    void ForceCleanAll(bool withOutDo);

    // Every state whose dealer listens on this key runs its trigger, states added meanwhile too.
    void TriggerOutAll(const std::string& triggerKey);

    // Switching on removes every held state of that trend; switching off gives nothing back.
    void SetDebuffFilter(bool isOn);
    void SetBuffFilter(bool isOn);

    void DealStateOPOut(const HSPtr& hs, EStateOp op);
    void AddStatistic(const std::string& key, int val) { statDict[key] += val; }
    int GetStatByKey(const std::string& key) const;

    // Listeners are called in subscription order; the id unsubscribes.
    int AddOnOperateSomeStateOutDo(OnOperateSomeState listener);
    void RemoveOnOperateSomeStateOutDo(int id);

private:
    bool IsHeld(const HoldingState* hs) const;
    // The list's entry for the first held state of the key, or none.
    const HSPtr* HeldSlotOf(std::string_view key) const;
    // Takes a held state out, ends it and, when told, tells the listeners; false when not held.
    bool TakeOutAndEnd(const HSPtr& hs, bool tell);
    void RemoveTrend(HoldingStateInfo_Base::ETrend trend);
    void MergeInto(HoldingState& held, const HoldingState& newcomer);

    std::vector<HSPtr> hsList;
    std::vector<std::pair<int, OnOperateSomeState>> listeners;
    int nextListenerId = 1;
};
