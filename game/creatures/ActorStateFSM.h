#pragma once
// A creature's state machine and its two states: the normal state, in which it acts freely, and
// the hold-then-release state, in which it has announced an attack, shows the warned cells,
// shakes and waits until it is told to act, then releases the attack. The walk-and-attack
// enemies of the earlier behaviour-series layer are the holders.
//
// Also here, as a STAND-IN until the behaviour-series layer lands: the behaviour-series act that
// is held (BSActorAct). The warning is the earlier layer's selection view (ActionModeCtrlr).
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

// STAND-IN: a behaviour-series act of the earlier layer.
class BSActorAct {
public:
    virtual ~BSActorAct() = default;
    bool IsHoldReleaseType = false;
    bool HoldWithRefreshView = false;
    // Runs the act's series with seriesEndDo as its end call.
    virtual bool RunSeriesAt(Crdnt startCrdnt, Crdnt exeCrdnt, std::function<void()> seriesEndDo) {
        (void)startCrdnt, (void)exeCrdnt, (void)seriesEndDo;
        return true;
    }
    // The cells it would hit (none in the base).
    virtual std::vector<Crdnt> GetExecutablePosList(Crdnt startCrdnt, Crdnt exeCrdnt,
                                                    const std::vector<Crdnt>* whtPosList,
                                                    const std::vector<Crdnt>* blkPosList) {
        (void)startCrdnt, (void)exeCrdnt, (void)whtPosList, (void)blkPosList;
        return {};
    }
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
        std::shared_ptr<BSActorAct> BS;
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
