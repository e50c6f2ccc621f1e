#pragma once
// The earlier model's holder of states (ActorHoldingState) for one owner: it admits a new state
// through the immunity filters of BuffDebuffFilter, merges it into a held state of the same key
// or holds it beside it, counts countdowns down at trigger points, removes ended states and tells
// its listeners about every change.
//
// Promises:
// - An absent state, one without information and a refused one are dropped silently (a refusal
//   shows the "state_immunity" text over the owner).
// - A merged duplicate never becomes held; a state whose countdown reaches 0 is reported only
//   as removed.
// - OnAnyChangeNTF is raised once after each batch of changes.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/behaviour_series/ActorHoldingState.h"
#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"

class BuffDebuffManager {
public:
    enum class EStateChangeOp { NewState = 0, ValueChanged = 1, Removed = 2 };
    using StatePtr = std::shared_ptr<ActorHoldingState>;
    using OnDealSomeState = std::function<void(const StatePtr& state, EStateChangeOp op)>;

    // The listeners of a batch of changes, each under the id Add answered.
    class ChangeEvent {
    public:
        int Add(std::function<void()> fn) {
            listeners.emplace_back(++lastId, std::move(fn));
            return lastId;
        }
        void Remove(int id) {
            std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
        }
        void Raise() const {
            const auto copy = listeners;
            for (const auto& [id, fn] : copy)
                if (fn) fn();
        }

    private:
        std::vector<std::pair<int, std::function<void()>>> listeners;
        int lastId = 0;
    };

    // The list the filters look at, shared by every manager.
    static constexpr ActorHoldingStateInfo::ELastedMode FirstChooseLastedMode = ActorHoldingStateInfo::ELastedMode::Countdown;

    explicit BuffDebuffManager(IHoldingStateOwner* owner) : Owner(owner) {}

    IHoldingStateOwner* Owner = nullptr;
    OnDealSomeState OnStateChangeDoOut;
    ChangeEvent OnAnyChangeNTF;

    void AddState(StatePtr state);
    void AddNoneRunEffectState(const std::string& key, int effectVal, int countdown);
    std::vector<StatePtr> GetAllByNameKey(const std::string& key) const;
    StatePtr GetOneStateByNameKey(const std::string& key) const;
    bool HasThisState(const std::string& key) const { return !GetAllByNameKey(key).empty(); }
    // Null for a mode that is neither.
    std::vector<StatePtr>* GetStateListByLastedMode(ActorHoldingStateInfo::ELastedMode mode);
    std::vector<StatePtr> GetAllByCountdownTriggerAt(EHoldingStateTriggerAt at) const;
    std::vector<StatePtr> GetAllByRunEffectTriggerAt(EHoldingStateTriggerAt at) const;
    void RemoveState(StatePtr state);
    int RemoveAllByNameKey(const std::string& key);
    void CountdownState(const StatePtr& state);
    int CheckAndRemoveCountdownEnd();
    void CountdownSingleOut(const StatePtr& state);
    // The number of states counted down.
    int CountdownAllAt(EHoldingStateTriggerAt at);

    const std::vector<StatePtr>& CountdownList() const { return countdownHSList; }
    const std::vector<StatePtr>& TimeList() const { return timeHSList; }

private:
    void Report(const StatePtr& state, EStateChangeOp op) const {
        if (OnStateChangeDoOut) OnStateChangeDoOut(state, op);
    }
    std::vector<StatePtr> countdownHSList;
    std::vector<StatePtr> timeHSList;
};

struct BuffDebuffFilter {
    // Whether a new state of that key is admitted; the new state's own filter may first remove
    // held states (which does not refuse it).
    static bool FilterOnNewState(BuffDebuffManager& manager, const std::string& newKey);
};
