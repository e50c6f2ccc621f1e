/*
 * Gives creatures that step on small traps a state or a card, and spends each trap's round
 * lifetime. The grid's enter hook leads to RunTrapEffect, which checks what kind of thing came in
 * and sends a record, changes the player directly or puts a card into his hand. The environment
 * step leads to RefreshOnMyTurnStart, where the poison puddle acts again on its occupant before
 * its life is counted down. Snow keeps a reference to the floor it made costlier, so that its
 * destruction can undo that.
 */
#include "game/floor_things/StatusFloors.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/Creature.h"
#include "game/floor_things/OFTContainers.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

void StartLastStepFlash(OnFloorThing* thing) {
    eng::SpriteRenderer* sr = thing ? thing->SR.Get() : nullptr;
    if (!sr) return;
    eng::Tweens::DOFade(
        sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, 0.5f, 0.25f)
        ->SetLoops(-1, eng::LoopType::Yoyo);
}

namespace {
// The round lifetime with the flash when the life drops from 2 to 1.
void CountDownWithFlash(OnFloorThing* thing, int& runtimeLifeTime) {
    // Read before the countdown, which changes the counter through the reference: 2 drops to 1 and
    // starts the flash, while 1 ends in destruction and needs none.
    const bool flash = runtimeLifeTime == 2;
    if (!OFTTrap::CountDownLifeTime(thing, runtimeLifeTime) && flash) StartLastStepFlash(thing);
}
}  // namespace

// ---- poison puddle ----

void TrapPoisonOnFloor::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    runtimeLifeTime = LifeTime;
}

void TrapPoisonOnFloor::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    if (auto* c = dynamic_cast<Creature*>(oft)) {
        TakeEffect(c);
        WalkSnapshotIfPlayer(c);
    }
}

void TrapPoisonOnFloor::TakeEffect(Creature* c) {
    if (!c || c->HasDead()) return;
    if (c->ActBuffDebuffHSMgr && c->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_immunePoison")) return;
    if (c->IsFloating && !EffectToFloating) return;
    // Stacks goes in as the state's countdown, so the default puddle gives a poisoning of 3.
    SendRecord(this, c, EEffectFrom::Trap, std::nullopt, State("hs_actDebuff_poisoning", Stacks));
}

void TrapPoisonOnFloor::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    // Poison comes before the countdown, so a puddle with one step left still poisons its occupant
    // and then goes.
    if (Map64Ctrl* map = OnGrid.Get()) TakeEffect(map->GetOnFloorThingTypeHere<Creature>(Crdnt));
    CountDownLifeTime(this, runtimeLifeTime);
}

// ---- poison patch ----

void TrapSPPoison::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    // Other things, the player included, pass without effect. The record names Card as its source,
    // not Trap.
    if (auto* e = dynamic_cast<Enemy*>(oft))
        SendKeyTagRecord(this, e, EEffectFrom::Card, State("hs_actDebuff_poisoning", GetPoisonCD()));
}

void TrapSPPoison::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    CountDownLifeTime(this, runtimeLifeTime);
}

// ---- curse mark ----

void TrapWitchCurse::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    runtimeLifeTime = LifeTime;
}

void TrapWitchCurse::RunTrapEffect(OnFloorThing* oft) {
    if (!oft) return;
    OFTTrap::RunTrapEffect(oft);
    auto* p = dynamic_cast<Player*>(oft);
    if (!p) return;
    TakeEffect(p);
    // The walk-reset point moves here, so resetting the walk can't take him back to before the
    // curse.
    p->TakeWalkSnapshot();
    DestroyMe();
}

void TrapWitchCurse::TakeEffect(Player* p) {
    if (!p || p->HasDead()) return;
    // Both changes are relative, so two marks in one turn add up to two cards and two steps fewer.
    p->SetExtraToDrawCardAmt(p->ExtraToDrawCardAmt() - 1);
    p->ExtraWalkStepNextTurn -= 1;
    MapFeedbackHooks::NewSound("ActorSounds/Witch/CurseMarkEffect");
    eng::Log::Info(name() + " curses the player's next turn");
}

void TrapWitchCurse::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    CountDownWithFlash(this, runtimeLifeTime);
}

// ---- thick snow ----

void TrapThickSnow::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    RaiseFloorStepCost(raisedFloor);
}

void TrapThickSnow::OnDestroy() {
    // Lowered before the base tears the thing down, and through the same reference that was
    // raised.
    LowerFloorStepCost(raisedFloor);
    OFTTrap::OnDestroy();
}

void TrapThickSnow::RunTrapEffect(OnFloorThing* oft) {
    auto* c = dynamic_cast<Creature*>(oft);
    if (!c) return;
    // The cold has a countdown of 2, and the last argument leaves out the source tag.
    SendRecord(this, c, EEffectFrom::Trap, std::nullopt, State("hs_actDebuff_cold", 2), std::nullopt, false);
    WalkSnapshotIfPlayer(c);
}

// ---- small snowball ----

void TrapSnowBall::RunTrapEffect(OnFloorThing* oft) {
    if (auto* p = dynamic_cast<Player*>(oft)) {
        p->TakeWalkSnapshot();
        const char* key = RandomUtil::RandomPercent(RockSnowBallPercent) ? "pc_cc_snowBallWithStone" : "pc_cc_snowBall";
        auto loader = GameAPPGlobal::CardV3Loader;
        auto card = loader ? loader->GetCardDefineByKey(key, true) : nullptr;
        FightDeck* deck = FightDeck::Current();
        if (!card || !deck) {
            eng::Log::Warning(name() + ": no card " + key + " or no hand; the snowball melts");
            DestroyMe();
            return;
        }
        // The snowball stays on its cell until the insertion ends. The reference is empty if it
        // was destroyed meanwhile, and the callback then does nothing.
        eng::Ref<TrapSnowBall> self(this);
        deck->InsertCardsToHand({card}, [self] {
            if (self) self->SetCardAnimFinish();
        });
        return;
    }
    // Containers and enemies crush the snowball without getting a card; other things leave it
    // lying.
    if (dynamic_cast<OFTContainer*>(oft) || dynamic_cast<Enemy*>(oft)) DestroyMe();
}

void TrapSnowBall::SetCardAnimFinish() {
    FightDeck::NotifyView(&FightDeck::View::SetCardAnimFinish);
    DestroyMe();
}

// ---- ice plant marker ----

std::optional<std::vector<::Crdnt>> TrapIcePlant::WarningAreaForPlayer() { return GridMapUtils::GetNB4Grid(Crdnt, true); }
