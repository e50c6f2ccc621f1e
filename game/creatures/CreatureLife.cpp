// Creature: the start of the fight, the holding-state managers and trigger keys, turn start and
// end, death, fake death and rebirth, and the state machine.
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/core/DelayDealerProxy.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/PoolFactory.h"
#include "game/core/SelfActingBehaviours.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/ActorShiftPropCtrl.h"
#include "game/creatures/ActorStateFSM.h"
#include "game/creatures/Creature.h"
#include "game/creatures/CreatureDisplays.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

// Prepares the creature for a fight in a fixed order. The four managers are built anew, so states
// from an earlier fight go with the old ones, and the listeners and the starting flying state
// below need the new ones in place.
void Creature::RefreshOnPlayStart() {
    OFTCanBeHit::RefreshOnPlayStart();
    if (!ShouldKeepActionPoint) ActionPointCurr = ActionPointMax;
    if (!DDProxy) DDProxy = gameObject()->AddComponent<DelayDealerProxy>();
    InitStateFSM();
    AbilityHSMgr = std::make_unique<HoldingStateMgr>(this, "Conf_HoldingStates/CardAbilityHS");
    EnvBuffDebuffHSMgr = std::make_unique<HoldingStateMgr>(this, "Conf_HoldingStates/EnvBuffDebuff");
    ActBuffDebuffHSMgr = std::make_unique<HoldingStateMgr>(this, "Conf_HoldingStates/ActBuffDebuff");
    LogicHSMgr = std::make_unique<HoldingStateMgr>(this, "Conf_HoldingStates/LogicHS");

    ActorShiftPropCtrl::EnsureRegistered();
    // Spawned once and reused on later calls. Without a pool factory the handle stays empty, and
    // the setup below is skipped.
    if (!ShiftPropCtrl)
        if (PoolFactory* pools = PoolFactory::Instance())
            ShiftPropCtrl =
                pools->Spawn<ActorShiftPropCtrl>("Prefabs/OnHeadTips/ShiftPropCtrl", gameObject(), true, true, {0, 0});
    if (ActorShiftPropCtrl* shift = ShiftPropCtrl.Get()) {
        shift->Owner = this;
        shift->gameObject()->transform().SetLocalPosition({0, 0});
        FightContext* stage = Stage();
        if (stage && stage->IsShiftPropShown()) {
            shift->gameObject()->SetActive(true);
            shift->RefreshSeq();
            shift->RefreshAPHP();
        } else {
            shift->gameObject()->SetActive(false);
        }
    }

    // The managers were just rebuilt, so each needs its listener registered again. The callbacks
    // hold a bare this, which works because the creature owns the managers that keep them.
    envListenerId = EnvBuffDebuffHSMgr->AddOnOperateSomeStateOutDo(
        [this](const std::shared_ptr<HoldingState>& hs, HoldingStateMgr::EStateOp op) {
            DealOnEnvBuffDebuffChange(hs, op);
        });
    actListenerId = ActBuffDebuffHSMgr->AddOnOperateSomeStateOutDo(
        [this](const std::shared_ptr<HoldingState>& hs, HoldingStateMgr::EStateOp op) {
            DealOnActBuffDebuffChange(hs, op);
        });
    // Added after the listener is registered, so the flying state is reported like a state gained
    // later in the fight.
    if (IsFloating) ActBuffDebuffHSMgr->AddState(this, "hs_actBuff_fly", -1, 1);
    if (SR)
        if (eng::GameObject* node = SR->gameObject()->parent(); node && !node->GetComponent<TweenSafeKeeper>())
            node->AddComponent<TweenSafeKeeper>();
}

void Creature::OnDestroy() {
    // Not only the player's abilities: any creature's dealer may listen on the event bus.
    for (auto* mgr : {AbilityHSMgr.get(), EnvBuffDebuffHSMgr.get(), ActBuffDebuffHSMgr.get(), LogicHSMgr.get()})
        if (mgr) mgr->ForceCleanAll(false);
    // Runs after the states are cleaned, so their dealers leave while the creature's own parts
    // still exist.
    OFTCanBeHit::OnDestroy();
}

// Gives a borrowed pointer, null before the managers are built. Do not keep it across
// RefreshOnPlayStart, which replaces them. The names accepted here differ from the config paths
// used there: "ActorBuffDebuff" against "ActBuffDebuff".
HoldingStateMgr* Creature::GetHSMgr(const std::string& mgrName) {
    if (mgrName == "Ability") return AbilityHSMgr.get();
    if (mgrName == "EnvBuffDebuff") return EnvBuffDebuffHSMgr.get();
    if (mgrName == "ActorBuffDebuff") return ActBuffDebuffHSMgr.get();
    if (mgrName == "LogicHS") return LogicHSMgr.get();
    // "Equipment" and "LegendaryArtifact" name kinds a creature never has.
    return nullptr;
}

// Fires the key in every manager before any countdown moves, so a state whose last count ends on
// this key can still react to it.
void Creature::TriggerForHSMgrs(const std::string& actKey) {
    for (HoldingStateMgr* mgr :
         {EnvBuffDebuffHSMgr.get(), AbilityHSMgr.get(), ActBuffDebuffHSMgr.get(), LogicHSMgr.get()})
        if (mgr) mgr->TriggerOutAll(actKey);
    // Abilities never count down by trigger keys.
    for (HoldingStateMgr* mgr : {EnvBuffDebuffHSMgr.get(), ActBuffDebuffHSMgr.get(), LogicHSMgr.get()})
        if (mgr) mgr->DoAllIntCountdown(actKey);
}

void Creature::DealOnEnvBuffDebuffChange(const std::shared_ptr<HoldingState>& hs, HoldingStateMgr::EStateOp op) {
    // A dead creature's state changes are kept off the screen, such as those made while it is
    // being cleaned up.
    if (HasDead()) return;
    if (op == HoldingStateMgr::EStateOp::NewState) CreatureDisplays::Get().ShowPropsAndDelayHide(this);
    CreatureDisplays::Get().HSChangeToHUD(this, hs, op);
}

void Creature::DealOnActBuffDebuffChange(const std::shared_ptr<HoldingState>& hs, HoldingStateMgr::EStateOp op) {
    // The qualified name skips virtual dispatch, so a subclass that overrides the environment
    // handler does not alter what happens for act states.
    Creature::DealOnEnvBuffDebuffChange(hs, op);
}

// Restores points and permissions first and lets the debuffs cut them afterwards. Reversing that
// order would wipe out the debuffs' effect. The early returns for fake death leave the turn flags
// set but refill nothing.
void Creature::RefreshOnMyTurnStart() {
    OFTCanBeHit::RefreshOnMyTurnStart();
    FightContext* stage = Stage();
    if (!stage || stage->HasStageEnd()) return;
    hasStartMyTurn = true;
    isRunningInMyTurn = true;
    // Remembered because a successful rebirth clears isInFakeDeath before the last line needs it.
    const bool wasFake = isInFakeDeath;
    // Only a creature lying in fake death counts down to its rebirth: every creature starts with
    // the countdown at 1, and read for all it would skip each one's first refill.
    if (isInFakeDeath) {
        // With the countdown at 1, the first turn start lowers it to 0 and stops, and the second
        // tries the rebirth. A blocked rebirth leaves it at 0, so each later turn start tries
        // again.
        if (rebirthFromFakeDeathCountdown > 0) {
            --rebirthFromFakeDeathCountdown;
            return;
        }
        if (!RebirthFromFakeDeath()) return;
    }
    if (!ShouldKeepActionPoint) ActionPointCurr = ActionPointMax;
    // The extra is added on top of the refill, or of the kept points, and is used up once. With a
    // maximum of 3 and an extra of -5 the sum is -2, which becomes 0.
    if (apExtraAddNextTurn != 0) {
        ActionPointCurr += apExtraAddNextTurn;
        if (ActionPointCurr < 0) ActionPointCurr = 0;
        apExtraAddNextTurn = 0;
    }
    walkStepPointRuntime = WalkStepPoint;
    if (ExtraWalkStepNextTurn != 0) {
        walkStepPointRuntime += ExtraWalkStepNextTurn;
        ExtraWalkStepNextTurn = 0;
    }
    DealDefenseValAtTurnStart();
    TriggerSomePropChangeEvent();
    CanDoMove = CanDoCoreAct = CanTalkThisTurn = true;
    PosCrdntOnMyTurnStart = Crdnt;
    // IsAnyMoveInTurn still describes the time since the last turn start, so it must be counted
    // before the reset below. The first round has no earlier turn to count, and a missing round
    // number reads as 0.
    if (stage->RoundNum().value_or(0) > 1 && IsAnyMoveInTurn) {
        IsAnyMoveInFight = true;
        ++movedRoundCnt;
    }
    IsAnyMoveInTurn = false;

    if (ActBuffDebuffHSMgr) {
        HoldingStateMgr& m = *ActBuffDebuffHSMgr;
        bool waited = false;
        auto lockAll = [&] {
            walkStepPointRuntime = 0;
            CanDoCoreAct = CanTalkThisTurn = CanDoMove = false;
        };
        auto waitOnce = [&] {
            // One wait covers both dizziness and freezing.
            if (waited || !ActMgr) return;
            waited = true;
            // The one-second wait is handed to the act manager as an act of its own; this method
            // does not pause for it.
            ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), nullptr, nullptr);
        };
        // Comes before the lock of dizziness or freezing, which then sets the steps to exactly 0
        // whatever was taken here.
        if (m.IsHoldingThisState("hs_actDebuff_lessMove")) --walkStepPointRuntime;
        if (m.IsHoldingThisState("hs_actDebuff_noMove")) {
            CanDoMove = false;
            Tip("hs_actDebuff_noMove");
        }
        if (m.IsHoldingThisState("hs_actDebuff_dizzy")) {
            lockAll();
            Tip("hs_actDebuff_dizzy");
            waitOnce();
        }
        if (auto freeze = m.GetHSByKey("hs_actDebuff_freeze")) {
            lockAll();
            // On its last count the freeze still locks the turn but shows no tip.
            if (freeze->RuntimeCountdownInt > 1) Tip("hs_actDebuff_freeze");
            waitOnce();
        }
    }
    // On the turn of its rebirth the creature can neither act nor move. This has to come after the
    // permissions are granted above; talking is not taken away here.
    if (wasFake) CanDoCoreAct = CanDoMove = false;
}

void Creature::RefreshOnMyTurnEnd() {
    OFTCanBeHit::RefreshOnMyTurnEnd();
    // Catches a change of cell by comparing the two ends of the turn. A move out and back is
    // missed here, but OnStandPosChanged has already marked it.
    if (Crdnt != PosCrdntOnMyTurnStart) IsAnyMoveInTurn = true;
    // Fake death sets IsImmortal too, so a creature lying in it loses its debuffs at its turn end.
    if (IsImmortal) {
        TriggerForHSMgrs("OnMyDestroy");
        CleanAllDebuff();
    }
}

void Creature::EndMyTurn() {
    hasEndMyTurn = true;
    isRunningInMyTurn = false;
}

// Any one of the three debuffs keeps movement locked; less movement does not, as it takes a single
// step.
bool Creature::ShouldResumeCanDoMoveAfterMyTurn() {
    return !(IsHoldingActBuffDebuff("hs_actDebuff_dizzy") || IsHoldingActBuffDebuff("hs_actDebuff_noMove") ||
             IsHoldingActBuffDebuff("hs_actDebuff_freeze"));
}

void Creature::CleanAllDebuff() {
    if (!ActBuffDebuffHSMgr) return;
    // The list is gathered before anything is removed, since each removal changes the manager's
    // states. Several entries with one key are harmless: the first removes them all.
    const auto negatives = ActBuffDebuffHSMgr->GetAllNegativeHS();
    for (const auto& hs : negatives) ActBuffDebuffHSMgr->RemoveAllHSByKey(hs->GetKey());
}

// Expects the creature's Crdnt to hold the new cell already. The parameter type needs the leading
// :: because the member of the same name hides it.
void Creature::OnStandPosChanged(::Crdnt from) {
    if (Crdnt != from) IsAnyMoveInTurn = true;
    OFTCanBeHit::OnStandPosChanged(from);
    TriggerForHSMgrs("OnStandPosChanged");
}

bool Creature::HasDead() {
    // Checked before the HP, so an undead creature does not count as dead even at 0 HP.
    if (IsUndeadCreature) return false;
    return HPCurr < 1;
}

void Creature::Die() {
    if (isDestroying) return;
    // The states hear OnDie before the stage is told and before the base class takes over, while
    // the creature is still whole.
    TriggerForHSMgrs("OnDie");
    FightContext* stage = Stage();
    eng::GameObject* fxParent = stage ? stage->FXParent() : nullptr;
    const std::string fx = ReplaceDeathFX.empty() ? "Prefabs/FXEffectInStage/Death" : ReplaceDeathFX;
    if (eng::GameObject* go = GameObjectUtil::LoadAndInstantiateActiveGO(fx, fxParent))
        go->transform().SetPosition(transform().position());
    if (stage) stage->NTFSomeCreatureDied(this);
    if (StateFSM) StateFSM->CheckAndChangeState("ActorStateNormal", true);
    OFTCanBeHit::Die();
}

void Creature::RcvNTFSomeCreatureDied(Creature* c) {
    (void)c;
    // The states learn that a creature died, but not which one: the key alone is passed on.
    TriggerForHSMgrs("RcvNTFSomeCreatureDied");
}

// Lays the creature down instead of killing it. A second call while it lies there does nothing, so
// the countdown is not restarted.
void Creature::RunFakeDeath() {
    if (isInFakeDeath) return;
    eng::Log::Info(gameObject()->name() + " RunFakeDeath");
    isInFakeDeath = true;
    IsImmortal = true;
    rebirthFromFakeDeathCountdown = 1;
    if (SAnim) SAnim->PlayAnimByName("FakeDeath", true);
    FightContext* stage = Stage();
    if (eng::GameObject* go = GameObjectUtil::LoadAndInstantiateActiveGO(
            "Prefabs/FXEffectInStage/FakeDeath", stage ? stage->FXParent() : nullptr))
        go->transform().SetPosition(transform().position());
    MapFeedbackHooks::NewSound("AttHitSounds/HitToDie");
}

// Returns true once the creature stands again. On an occupied cell it returns false, leaves the
// fake death as it was and asks the creatures in the way to be kicked off, so a later turn start
// can succeed.
bool Creature::RebirthFromFakeDeath() {
    eng::Log::Info(gameObject()->name() + " RebirthFromFakeDeath");
    Map64Ctrl* map = Map();
    // No map counts as a free cell, which is also why the code after this block can use map
    // unchecked.
    if (!map || map->CanStepInto(Crdnt)) {
        isInFakeDeath = false;
        IsImmortal = false;
        rebirthFromFakeDeathCountdown = 0;
        if (SAnim) SAnim->PlayAnimByName("Idle", true);
        Tip("stage_resurrection");
        RegenerateHP(HPMax);
        return true;
    }
    if (auto* list = map->GetOnFloorThingsByCrdnt(Crdnt)) {
        const auto things = *list;  // a settling elsewhere may change the cell's list
        for (OnFloorThing* o : things) {
            auto* other = dynamic_cast<Creature*>(o);
            if (!other || other == this) continue;
            // The kick is recorded for the other creature to receive this frame; the cell is not
            // free yet when this method returns.
            other->RecordActEffToRcvThisFrame(ToReceiveActEffect::CreateBornKickRec(Crdnt));
            MapFeedbackHooks::TextTip(eng::Localization::Translate("stage_standOnBornPos"),
                                      map->GetPosOnTile(Crdnt, false));
        }
    }
    return false;
}

void Creature::InitStateFSM() {
    auto fsm = std::make_unique<ActorStateFSM>(this);
    fsm->Register(std::make_unique<ActorStateNormal>());
    fsm->Register(std::make_unique<ActorStateHoldThenRelease>());
    // The machine is stored in the member before its first state is entered, so that state can
    // reach it through the creature.
    StateFSM = std::move(fsm);
    StateFSM->ChangeState("ActorStateNormal", true);
}

ActorStateHoldThenRelease* Creature::GetStateHoldThenRelease() {
    return StateFSM ? StateFSM->GetStateObjByClass<ActorStateHoldThenRelease>() : nullptr;
}

void Creature::OnHoldThenReleaseStateEndDo() {
    if (StateFSM) StateFSM->ChangeState("ActorStateNormal", true);
}

void Creature::Tip(const std::string& key) {
    MapFeedbackHooks::TextTip(eng::Localization::Translate(key), transform().position());
}

// The key is taken by value: the coroutine outlives the caller's argument while it waits. The
// position is read after the wait, so the tip appears where the creature is then.
eng::Routine Creature::DelayedTip(std::string key, float delay) {
    co_await eng::WaitSeconds{delay};
    Tip(key);
}

// A missing manager or state gives 0, so callers can add values without checking. A held state of
// value 0 looks the same; use IsHoldingThisState to tell them apart.
int Creature::ValueOf(const HoldingStateMgr* mgr, std::string_view key) {
    if (!mgr) return 0;
    const HoldingState* hs = mgr->FindHSByKey(key);
    return hs ? hs->GetEffectValue() : 0;
}
