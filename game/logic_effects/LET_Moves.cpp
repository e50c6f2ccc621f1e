/*
 * Turns a chosen cell into movement on the current map: walks, jumps and steps go through MoveBy
 * as AAMoveTo acts on a creature's ActMgr, while blinks change the board directly through
 * TransOnFloorThing. IsThisPosValid answers whether a cell may be chosen, and RunEffect later
 * works on crdnt, by which time the board may have changed. The two blinks first wait through
 * WaitThen, and their StartPosChange then looks up the map and the creatures again. Work that
 * follows a landing is handed to MoveBy as the end callback. RegisterMoveEffects ties the classes
 * to the names they are made by.
 */
#include "game/logic_effects/LET_Moves.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/creatures/CreatureRecords.h"
#include "game/map/FightContext.h"
#include "game/floor_things/OFTStar.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LEA_SpawnMove.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {

using Style = AAMoveTo::ESRMoveAnimStyle;

// The swap walk of the player and of the enemy, the jump and the step.
AAMoveTo::ParamsDefine SwapWalk(Crdnt to, bool player) { return lea::Move(Style::ChessWalk, to, 0.4f, true, true, player); }
AAMoveTo::ParamsDefine Jump(Crdnt to) { return lea::Move(Style::HighJump, to, 0.5f, true, false, true); }
AAMoveTo::ParamsDefine Step(Crdnt to) { return lea::Move(Style::ChessWalk, to, 0.25f, true, true, true); }

// Gives null when there is no player, when HasDead says so or when lea::Alive refuses it, so
// callers need one null test and no death test of their own.
Creature* LivingPlayer() {
    Player* p = lea::StagePlayer();
    return p && !p->HasDead() && lea::Alive(p) ? p : nullptr;
}

// Without a creature or its ActMgr nothing is registered and onEnd is dropped unrun, so nothing
// that must happen in every case may be put into onEnd.
void MoveBy(Creature* who, const AAMoveTo::ParamsDefine& move, OnFloorThing* giver, std::function<void()> onEnd) {
    if (who && who->ActMgr) who->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(move), giver, std::move(onEnd));
}

// The wait is an act of `who` itself and `then` is its end callback; as in MoveBy, a missing
// ActMgr means that `then` does not run.
void WaitThen(Creature* who, float seconds, std::function<void()> then) {
    if (who && who->ActMgr) who->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), who, std::move(then));
}

// A copy of the thing's sprite that grows to twice its scale over 1.5 s and fades out over 1.6 s,
// then goes.
void LeaveFadingCopy(OnFloorThing* thing) {
    eng::SpriteRenderer* copy = thing ? thing->CopyCleanSRGO() : nullptr;
    if (!copy) return;
    eng::GameObject* go = copy->gameObject();
    eng::Tweens::DOScale(go, go->transform().localScale() * 2.0f, 1.5f);
    // The callback runs 1.6 s later, when the copy may already be gone, so it holds a Ref and
    // tests it before destroying. The fade outlasts the 1.5 s growth, which has therefore ended by
    // the time the object goes.
    eng::Ref<eng::GameObject> ref(go);
    eng::Tweens::DOFade(
        copy, [copy] { return copy->color; }, [copy](eng::Color c) { copy->color = c; }, 0.0f, 1.6f)
        ->OnComplete([ref] {
            if (ref) eng::Destroy(ref.Get());
        });
}

void SayPosExchange(OnFloorThing* a, OnFloorThing* b) {
    const std::string txt = eng::Localization::Translate("stage_posExchange");
    for (OnFloorThing* t : {a, b})
        if (t) MapFeedbackHooks::TextTip(txt, t->transform().position());
}

// Both leave fading copies and trade cells at once, `mover` first.
void Blink(Map64Ctrl* map, OnFloorThing* mover, OnFloorThing* other) {
    LeaveFadingCopy(mover);
    LeaveFadingCopy(other);
    // Saved before the first transfer, which changes mover->Crdnt. With mover on (2,3) and other
    // on (5,3), mover goes to (5,3) and other to the saved (2,3); reading mover->Crdnt afterwards
    // would send other to (5,3), where it already stands.
    const Crdnt moverAt = mover->Crdnt;
    map->TransOnFloorThing(mover, other->Crdnt);
    map->TransOnFloorThing(other, moverAt);
}

// A present executor counts from where it stands now; the stored executorCrdnt serves when there
// is none.
Crdnt ExecutorCell(const LogicEffectOnMapTile& e) { return e.OftExecutor ? e.OftExecutor->Crdnt : e.executorCrdnt; }

// The range is measured from the executor, not from the player who jumps, and is inclusive: with
// gridDist 3 a cell 3 blocks away passes and one 4 away fails. Without an executor the range is
// not tested, and the cell need only be enterable.
bool CanJumpTo(const LogicEffectOnMapTile& e, int gridDist, Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return false;
    if (e.OftExecutor && GridMapUtils::GetBlockCntDistance(e.OftExecutor->Crdnt, c) > gridDist) return false;
    return map->CanStepInto(c);
}

// The player's step, refused at release onto a cell it cannot step into: the two would share it.
void StepUnlessTaken(const char* cls, Crdnt to) {
    // Tested here because LET_WalkTo offers any cell, and because a cell that was free when chosen
    // may be taken by the time the effect runs.
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    if (!map->CanStepInto(to)) {
        eng::Log::Info(std::string(cls) + ": (" + std::to_string(to.x) + "," + std::to_string(to.y) +
                       ") cannot be stepped into; the player stays");
        return;
    }
    MoveBy(lea::StagePlayer(), Step(to), nullptr, nullptr);
}

}  // namespace

// ---- swaps

void LET_EnemyPosExchangeWalk::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    Creature* player = LivingPlayer();
    if (!lea::Stage() || !map || !player) return;
    // The enemy is whoever stands on crdnt at release; an empty cell or a dead enemy ends the
    // effect before either creature moves.
    auto* enemy = map->GetOnFloorThingTypeHere<Enemy>(crdnt);
    if (!enemy || enemy->HasDead()) return;
    StartPosChange(player, enemy);
}

void LET_EnemyPosExchangeWalk::StartPosChange(Creature* player, Creature* enemy) {
    // Both targets come from the cells held before the swap: the player's cell is read before its
    // walk is registered, so the enemy heads for where the player started. The player is the giver
    // of both acts.
    const Crdnt playerAt = player->Crdnt;
    MoveBy(player, SwapWalk(enemy->Crdnt, true), player, nullptr);
    MoveBy(enemy, SwapWalk(playerAt, false), player, nullptr);
}

void LET_TargetPosExchange::RunEffect() {
    auto* self = dynamic_cast<Creature*>(OftExecutor.Get());
    if (!lea::Stage() || !LivingPlayer() || !self) return;
    // The wait sits on the executor's ActMgr. The lambda is mutable because StartPosChange is not
    // const and is called on the captured copy.
    WaitThen(self, 0.7f, [copy = *this]() mutable { copy.StartPosChange(); });
}

void LET_TargetPosExchange::StartPosChange() {
    // Either may have died in the wait.
    Map64Ctrl* map = FightContext::CurrentMap();
    Creature* player = LivingPlayer();
    auto* self = dynamic_cast<Creature*>(OftExecutor.Get());
    if (!lea::Stage() || !map || !player || !lea::Alive(self) || self->HasDead()) return;
    Blink(map, player, self);
    // This wait has no callback; it just occupies the player's ActMgr for 1.7 s, slightly longer
    // than the 1.6 s the fading copies need.
    if (player->ActMgr) player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.7f), self, nullptr);
    SayPosExchange(self, player);
}

void LET_TargetPosExchangePlayer::ParseParams(const Param3Types& p) {
    param = p;
    damage = p.IntParam;
}

// Choosing a cell needs an Enemy on it, while StartPosChange swaps with whatever Creature it finds
// there after the wait.
bool LET_TargetPosExchangePlayer::IsThisPosValid(Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return map && map->GetOnFloorThingTypeHere<Enemy>(c);
}

void LET_TargetPosExchangePlayer::RunEffect() {
    auto* self = dynamic_cast<Creature*>(OftExecutor.Get());
    if (!lea::Stage() || !self) return;
    WaitThen(self, 0.1f, [copy = *this]() mutable { copy.StartPosChange(); });
}

void LET_TargetPosExchangePlayer::StartPosChange() {
    Map64Ctrl* map = FightContext::CurrentMap();
    auto* self = dynamic_cast<Creature*>(OftExecutor.Get());
    if (!lea::Stage() || !map || !lea::Alive(self)) return;
    auto* target = map->GetOnFloorThingTypeHere<Creature>(crdnt);
    // The executor may itself be the creature found on crdnt; it is not swapped with itself, and
    // takes no damage.
    if (!target || target == self) return;
    Blink(map, target, self);
    if (damage > 0) {
        // The damage is a constant value in a record given by the executor, and reaches the target
        // through its record queue rather than by changing its health here. The swap comes first,
        // so the target already stands on the executor's old cell when the record is made.
        auto rec = CreatureToReceiveActEffect::CreateEmptyRec(self);
        auto eff = std::make_shared<EffectsUtilToActor>();
        AttEffPreview att;
        att.DamageConstVal = damage;
        eff->AttPreview = att;
        rec->TriggerAndEffects.front()->EffList.push_back(std::move(eff));
        target->RecordActEffToRcvThisFrame(rec);
    }
    WaitThen(self, 0.6f, nullptr);
    SayPosExchange(self, target);
}

// ---- jumps

void LET_TransportTo::ParseParams(const Param3Types& p) {
    param = p;
    // An IntParam of 0 or less keeps the default range; an IntParam of 5 makes it 5.
    if (p.IntParam > 0) gridDist = p.IntParam;
}

bool LET_TransportTo::IsThisPosValid(Crdnt c) { return CanJumpTo(*this, gridDist, c); }

void LET_TransportTo::RunEffect() { MoveBy(lea::StagePlayer(), Jump(crdnt), nullptr, &LET_TransportTo::OnTransEnd); }

// Without a run there is no artifact inventory, and nothing happens.
void LET_TransportTo::OnTransEnd() { lea::LandingAreaAddFire(lea::StagePlayer()); }

void LET_TransportToLeaveVSpike::ParseParams(const Param3Types& p) {
    param = p;
    if (p.IntParam > 0) gridDist = p.IntParam;
}

bool LET_TransportToLeaveVSpike::IsThisPosValid(Crdnt c) { return CanJumpTo(*this, gridDist, c); }

void LET_TransportToLeaveVSpike::RunEffect() {
    Player* player = lea::StagePlayer();
    if (!player) return;
    // Kept before the jump starts, since on landing the player's Crdnt is the new cell. The lambda
    // copies the effect after this line, so the copy carries crdntOrg with it.
    crdntOrg = player->Crdnt;
    MoveBy(player, Jump(crdnt), nullptr, [copy = *this]() mutable { copy.LeaveVoidSpike(); });
}

void LET_TransportToLeaveVSpike::LeaveVoidSpike() {
    // The planter enters its table with the void spike; until then the jump leaves nothing.
    if (!ObjectMaker::IsRegistered(kSpikePlanter)) return;
    auto spike = ObjectMaker::MakeObjectByName<LogicEffectOnMapTile>(kSpikePlanter);
    if (!spike) return;
    // The planter measures its range from executorCrdnt and its IntParam, so the executor's data
    // and the parameters must be set before IsThisPosValid is asked.
    spike->OftExecutor = OftExecutor;
    spike->executorCrdnt = executorCrdnt;
    spike->ParseParams(Param3Types{});
    if (!spike->IsThisPosValid(crdntOrg)) return;
    spike->crdnt = crdntOrg;
    spike->RunEffect();
}

void LET_TransportToStar::ParseParams(const Param3Types& p) {
    param = p;
    if (p.IntParam > 0) gridDist = p.IntParam;
}

bool LET_TransportToStar::IsThisPosValid(Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    // The star alone is not enough: the cell must also be enterable, so a star under something
    // that blocks the cell cannot be chosen.
    return map && map->CanStepInto(c) && map->GetOnFloorThingTypeHere<OFTStar>(c);
}

void LET_TransportToStar::RunEffect() { MoveBy(lea::StagePlayer(), Jump(crdnt), nullptr, nullptr); }

// ---- steps

void LET_WalkTo::RunEffect() { StepUnlessTaken("LET_WalkTo", crdnt); }

bool LET_WalkToDiagonal::IsThisPosValid(Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return false;
    // A card's IntParam above 0 is how far along the diagonals it reaches (an upgrade raises it); otherwise 1.
    const int reach = param.IntParam > 0 ? param.IntParam : 1;
    for (Crdnt d : GridMapUtils::GetDiagonalCrossLines(ExecutorCell(*this), reach, 1))
        if (d == c) return map->CanStepInto(c);
    return false;
}

// Release tests again whether the cell can be entered, but not whether it still lies on a diagonal
// of the executor.
void LET_WalkToDiagonal::RunEffect() { StepUnlessTaken("LET_WalkToDiagonal", crdnt); }

// ObjectMaker finds an effect by these strings, so this must run before one is made by name, and a
// changed string no longer matches the data that uses it.
void RegisterMoveEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_EnemyPosExchangeWalk>("LET_EnemyPosExchangeWalk");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_TargetPosExchange>("LET_TargetPosExchange");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_TargetPosExchangePlayer>("LET_TargetPosExchangePlayer");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_TransportTo>("LET_TransportTo");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_TransportToLeaveVSpike>("LET_TransportToLeaveVSpike");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_TransportToStar>("LET_TransportToStar");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_WalkTo>("LET_WalkTo");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_WalkToDiagonal>("LET_WalkToDiagonal");
}
