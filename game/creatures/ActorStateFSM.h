#pragma once
// A creature's state machine and its two states: the normal state, in which it acts freely, and
// the hold-then-release state, in which it has announced an attack, shows the warned cells,
// shakes and waits until it is told to act, then releases the attack. The walk-and-attack
// enemies of the earlier behaviour-series layer are the holders.
// The warning is the earlier layer's selection view (ActionModeCtrlr).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/core/EventCallback.h"
#include "game/core/FiniteStateMachine.h"

class Creature;
class ActionModeCtrlr;

// What the hold asks of the act it holds: a behaviour-series act of the earlier layer
// (game/behaviour_series, BSActorAct) implements it.
class HeldBSAct {
public:
    virtual ~HeldBSAct() = default;
    // Runs the act with seriesEndDo as its end call; false when it refused.
    virtual bool RunHeldAt(Crdnt startCrdnt, Crdnt exeCrdnt, std::function<void()> seriesEndDo) = 0;
    // The cells it would hit from startCrdnt aimed at exeCrdnt.
    virtual std::vector<Crdnt> HeldExecutableCells(Crdnt startCrdnt, Crdnt exeCrdnt) = 0;
};

class ActorStateFSM : public FiniteStateMachine<Creature> {
public:
    using FiniteStateMachine<Creature>::FiniteStateMachine;
};

class ActorStateNormal : public FSMState<Creature> {
public:
    void Enter(Creature*) override {}
    void Execute(Creature*) override {}
    void ExecuteInUpdate(Creature*) override {}
    void Exit(Creature*) override {}
};

class ActorStateHoldThenRelease : public FSMState<Creature> {
public:
    struct ParamsDefine {
        std::string HoldingSpriteAnimName;
        std::shared_ptr<HeldBSAct> BS;
        Crdnt RunAt{0, 0};
        bool WithRefreshView = false;
    };

    ~ActorStateHoldThenRelease() override;

    std::optional<ParamsDefine> Param;
    eng::Ref<ActionModeCtrlr> attWarningViewCtrlr;
    eng::Ref<Creature> lastEntity;

    void Enter(Creature* entity) override;
    void Execute(Creature* entity) override;
    void ExecuteInUpdate(Creature*) override {}
    void Exit(Creature* entity) override;

    // Rebuilds the warned cells from the entity's current cell.
    void RefreshActionView();
    void DestroyAttWarningView();
    void CleanShakeAnim(Creature* entity);

private:
    void StopListening();
    // An id the event bus can find again; the callbacks reach this state only while it lives.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    EventCallback refreshCb;
    bool listening = false;
};
