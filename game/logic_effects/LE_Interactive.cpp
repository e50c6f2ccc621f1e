/*
 * Applies the effect of a used interactive thing to the running fight and then removes that thing.
 * The dialog effects first ask LastIsLiveDialog, since the thing is known only as the map's last
 * one, then give each affected creature a state, defence, damage or HP, and close with
 * DestroyLastInteractiveThing. The position shuffle and the roulette remove the thing before they
 * gather creatures. The skull and snowball effects stand outside that base and look the thing up
 * themselves. The roulette alone goes on after RunEffect returns, through callbacks of waits
 * registered with the player's ActMgr.
 */
#include "game/logic_effects/LE_Interactive.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTInteractiveThing.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAHand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/FightScreenView.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
template <class T>
void Enter(const char* name) {
    ObjectMaker::Register<LogicEffect, T>(name);
}

// The last interactive thing of the running fight while it lives.
OFTCanBeHit* LastThing() {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // The cast turns away things that cannot be hit. A destroying or dead thing counts as none, so
    // a second effect aimed at the same thing does nothing.
    auto* t = map ? dynamic_cast<OFTCanBeHit*>(map->LastInteractiveThing()) : nullptr;
    return t && !t->IsDestroying() && !t->HasDead() ? t : nullptr;
}

// Needed after the grid around the player changes: without it the walkable area would still
// reflect the old occupants. The walk origin is taken before the area is detected.
void RefreshPlayerWalk() {
    if (Player* p = lea::StagePlayer()) {
        p->TakeWalkSnapshot();
        p->RedetectWalkableAreaOnCardPlayST();
    }
}

// Holds the player as well as the others, which is why callers compare each entry with
// StagePlayer. Without a stage the list is empty and their loops do nothing.
std::vector<Creature*> LivingCreatures() {
    StageCtrl* s = lea::Stage();
    return s ? s->GetAllCreatures(true, true) : std::vector<Creature*>{};
}

// The creature fills both actor arguments, so the record names neither the used thing nor the
// player as the other side of the effect.
void Interactive(Creature* c, std::shared_ptr<EffectsUtilToActor> eff) {
    lea::Record(c, c, EEffectFrom::Interactive, std::move(eff));
}

// Physical forced damage with the ArmorIgnore tag added. The tag has to be on the effect before
// Interactive hands it to the record.
std::shared_ptr<EffectsUtilToActor> ArmorIgnoreDamage(int dmg) {
    auto eff = lea::ForceDamageEff(dmg, EAttackAttribute::Physical);
    eff->AttPreview->TagList.push_back(EAttackTag::ArmorIgnore);
    return eff;
}

// One card of that main type from the reward pool into the hand.
void CardOfTypeToHand(ECardMainType type) {
    // Without the fight's card piles there is no hand to insert into.
    if (!lea::hand::Piles()) return;
    CardPoolV3::CardPoolPickParam param;
    param.WithChapterRandomUpgraded = false;
    // The flag and the list belong together: the flag turns the main-type filter on, the list
    // holds the one type allowed.
    param.UseVaidMainTypeFilter = true;
    param.ValidCardMainTypes = std::vector<ECardMainType>{type};
    auto pool = CardPoolV3::GenPrizePool(&param);
    auto picked = pool ? CardPoolV3::GetPickOptions(&*pool, 1) : std::nullopt;
    // No pool, no options, an empty list or a null card each leave the hand as it was. The calling
    // effect still goes on to its enemy states and uses up the thing.
    if (!picked || picked->empty() || !picked->front()) return;
    lea::hand::Insert({picked->front()}, [] { FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd); });
    // Bound after the insert, so that the new card is among the cards covered.
    lea::hand::BindAllCardsEvents();
}

// Reaches enemies only, never the player. StateEff is called inside the loop, once for each enemy,
// instead of one effect being handed to them all.
void StateToLivingEnemies(const char* key, int countdown, int value) {
    StageCtrl* s = lea::Stage();
    if (!s) return;
    for (Enemy* e : s->GetAllEnemies(true)) Interactive(e, lea::StateEff(key, countdown, value));
}

// A parameter that yields no integer leaves the field at its default, and the effect still runs
// with it.
void ReadOne(const std::type_info& cls, const std::string& s, int& field) {
    if (auto v = lea::Int(cls, s)) field = *v;
}

// A different selection from LivingCreatures: the shuffle and the roulette work on what can be
// attacked, the player included when the stage lists it.
std::vector<Creature*> AttackableCreatures() {
    StageCtrl* s = lea::Stage();
    return s ? s->GetAllAttackableCreatures(true) : std::vector<Creature*>{};
}

// Plays an enemy card on a cell. A missing loader and an unknown key end alike, in a warning and
// no strike.
void RunCardAt(const std::string& key, Crdnt at) {
    auto loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey(key) : nullptr;
    if (!card) {
        eng::Log::Warning("interactive thing: no enemy card \"" + key + "\"; no strike");
        return;
    }
    // No creature is passed and the same cell fills both cell arguments, so the strike is tied to
    // a place and not to an actor.
    HSDealerSteps::RunCard(card, nullptr, at, at, false);
}
}  // namespace

// Die comes before the walk refresh, because the refresh has to see the grid after the death.
void LE_ITBase::DestroyLastInteractiveThing() {
    OFTCanBeHit* t = LastThing();
    if (!t) return;
    t->Die();
    RefreshPlayerWalk();
}

bool LE_ITBase::LastIsLiveDialog() { return dynamic_cast<OFTITDialog*>(LastThing()) != nullptr; }

// Both items are parsed before either is written, so "3;x" logs and changes neither value. A list
// of another length, such as "3" or "3;1;2", keeps both defaults without a log. The log names
// LE_ITBase because a static method has no object to take the type from.
void LE_ITBase::ReadTwo(const std::string& s, int& first, int& second) {
    const auto items = EffectParams::SplitList(s);
    if (items.size() != 2) return;
    auto a = EffectParams::ReadInt(items[0]);
    auto b = EffectParams::ReadInt(items[1]);
    if (!a || !b) {
        EffectParams::MalformedParam(typeid(LE_ITBase), s);
        return;
    }
    first = *a;
    second = *b;
}

// With "2;3" the player gets anger 2 and each other living creature anger 3. If there is no
// player, nobody matches p and all get valForOthers.
void LE_ITAddAttForAll::RunEffect() {
    if (!LastIsLiveDialog()) return;
    Player* p = lea::StagePlayer();
    for (Creature* c : LivingCreatures())
        Interactive(c, lea::StateEff("hs_actBuff_anger", -1, c == p ? valForSelf : valForOthers));
    DestroyLastInteractiveThing();
}

void LE_ITGetAttCardOtherFury::ParseParamsStr(const std::string& s) { ReadOne(typeid(*this), s, valForOthers); }
void LE_ITGetDefCardOtherDef::ParseParamsStr(const std::string& s) { ReadOne(typeid(*this), s, valForOthers); }
void LE_ITStageHPRestore::ParseParamsStr(const std::string& s) { ReadOne(typeid(*this), s, restore); }

void LE_ITGetAttCardOtherFury::RunEffect() {
    if (!LastIsLiveDialog()) return;
    CardOfTypeToHand(ECardMainType::Attack);
    StateToLivingEnemies("hs_actBuff_anger", -1, valForOthers);
    DestroyLastInteractiveThing();
}

void LE_ITGetDefCardOtherDef::RunEffect() {
    if (!LastIsLiveDialog()) return;
    CardOfTypeToHand(ECardMainType::DefRegenImprove);
    // Countdown 1 makes this a one-turn state, while the anger given by the attack variant is set
    // with -1.
    StateToLivingEnemies("hs_actBuff_shieldFromGod", 1, valForOthers);
    DestroyLastInteractiveThing();
}

void LE_ITGetShieldSelfTurn::RunEffect() {
    if (!LastIsLiveDialog()) return;
    Player* p = lea::StagePlayer();
    // The player's share is added straight to DefenseVal; the others carry a shield state with
    // countdown 1 instead.
    for (Creature* c : LivingCreatures())
        Interactive(c, c == p ? lea::RegenEff(EActorProp::DefenseVal, valForSelf) : lea::StateEff("hs_actBuff_shieldFromGod", 1, valForOthers));
    DestroyLastInteractiveThing();
}

void LE_ITLoseSelfHPDmgOthers::RunEffect() {
    if (!LastIsLiveDialog()) return;
    Player* p = lea::StagePlayer();
    for (Creature* c : LivingCreatures()) Interactive(c, ArmorIgnoreDamage(c == p ? loseSelf : dmgOthers));
    DestroyLastInteractiveThing();
}

// Calls RegenerateHP on each creature directly and records no Interactive effect, unlike the other
// dialog effects.
void LE_ITStageHPRestore::RunEffect() {
    if (!lea::Stage() || !StageCtrl::CurrentMap() || !LastIsLiveDialog()) return;
    for (Creature* c : LivingCreatures()) c->RegenerateHP(restore);
    DestroyLastInteractiveThing();
}

// Walks the positions in order and draws for each an unused cell other than its own. With cells A,
// B, C: position 0 may draw B, position 1 then C, position 2 gets A, giving B, C, A.
std::optional<std::vector<Crdnt>> LE_ITPosShuffle::Shuffle(const std::vector<Crdnt>& cells) {
    std::vector<Crdnt> out;
    std::vector<bool> used(cells.size(), false);
    for (size_t i = 0; i < cells.size(); ++i) {
        std::vector<size_t> candidates;
        for (size_t j = 0; j < cells.size(); ++j)
            if (j != i && !used[j]) candidates.push_back(j);
        // Only the last position can get stuck, when the one cell left is its own. In A, B, C,
        // drawing B and then A leaves C for position 2. A single cell therefore always fails,
        // while an empty list gives an empty result.
        if (candidates.empty()) return std::nullopt;
        const size_t pick = RandomUtil::RandomOneFromList(candidates);
        used[pick] = true;
        out.push_back(cells[pick]);
    }
    return out;
}

// Retries because a failed draw is a matter of luck. The reversed list is still a permutation, so
// no cell is lost or used twice: A, B, C, D becomes D, C, B, A.
std::vector<Crdnt> LE_ITPosShuffle::NewCells(const std::vector<Crdnt>& cells) {
    for (int attempt = 0; attempt < 3; ++attempt)
        if (auto got = Shuffle(cells); got && got->size() == cells.size()) return *got;
    eng::Log::Warning("LE_ITPosShuffle 没有合适的随机位置，默认颠倒顺序");
    return {cells.rbegin(), cells.rend()};
}

void LE_ITPosShuffle::RunEffect() {
    if (!LastIsLiveDialog()) return;
    // The dialog check must come before this, since afterwards there is no live last thing to
    // find. The thing is used up even if no creature can be moved.
    DestroyLastInteractiveThing();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    const std::vector<Creature*> creatures = AttackableCreatures();
    if (creatures.empty() || !map) return;
    // All cells are read before the first move. Each move changes where a creature stands, so
    // reading them inside the move loop would mix old and new cells.
    std::vector<Crdnt> allPos;
    for (Creature* c : creatures) allPos.push_back(c->Crdnt);
    const std::vector<Crdnt> to = NewCells(allPos);
    Player* p = lea::StagePlayer();
    if (p && p->ActMgr) p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.6f), p, nullptr);
    for (size_t i = 0; i < creatures.size(); ++i) {
        Creature* c = creatures[i];
        // Played before the move, so the tip appears where the creature is leaving from.
        FightScreenView::Get().PlayTip(c->transform().position(), "stage_posExchange", -1);
        map->TransOnFloorThing(c, to[i]);
        // The snapshot taken when the thing was removed holds the player's old cell, so it is
        // taken again after the move.
        if (c == p) p->TakeWalkSnapshot();
    }
    MapFeedbackHooks::SharedSound("StepSounds/SandTransport");
}

// Empty keeps the default; a readable value is raised to at least 1.
void LE_ITRoulette::ParseParamsStr(const std::string& s) {
    if (s.empty()) return;
    if (auto v = lea::Int(typeid(*this), s)) attDmg = std::max(*v, 1);
}

void LE_ITRoulette::RunEffect() {
    if (!LastIsLiveDialog()) return;
    DestroyLastInteractiveThing();
    StageCtrl* stage = lea::Stage();
    Player* p = lea::StagePlayer();
    std::vector<Creature*> creatures = AttackableCreatures();
    if (creatures.empty() || !stage) return;
    // This shuffle is the only random step. The number of pointer moves is fixed, so the order of
    // the list decides who is struck.
    RandomUtil::Shuffle(creatures);
    // The waits hold a copy of this effect until the strike.
    auto self = std::make_shared<LE_ITRoulette>(*this);
    // Held as Ref, since a creature may be gone by the time a later callback looks at it.
    for (Creature* c : creatures) self->reorderedCreatures.emplace_back(c);
    // Without a pool there is no pointer object, but the moves are still counted and the strike
    // still falls.
    if (PoolFactory* pools = PoolFactory::Instance())
        self->GOPointer = pools->Spawn("Prefabs/FXEffectInStage/Pointer", stage->FXRuntimeParent.Get(), true);
    self->idx = -1;
    if (p && p->ActMgr) {
        // Thirteen delayed moves, plus the immediate one after the loop, make fourteen. The delays
        // grow by 0.1 at first and by 0.5 at the end, which slows the pointer; the strike's 4.0
        // lies beyond the last move at 3.2.
        for (float at : {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.75f, 0.95f, 1.2f, 1.5f, 1.85f, 2.25f, 2.7f, 3.2f})
            p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(at), nullptr, [self] { self->PointToNextOne(); });
        p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(4.0f), nullptr, [self] { self->OnRouletteEnd(); });
        self->PointToNextOne();
    } else {
        // No player to wait on: the pointer's fourteen moves at once, then the strike.
        for (int i = 0; i < 14; ++i) self->PointToNextOne();
        self->OnRouletteEnd();
    }
}

// Starting from -1, the first call gives index 0 and the fourteenth 13 mod n, so 3 for five
// creatures. The index advances and the sound plays even if that creature is gone; the pointer
// then stays where it was, and the final index does not shift.
void LE_ITRoulette::PointToNextOne() {
    if (reorderedCreatures.empty()) return;
    idx = (idx + 1) % static_cast<int>(reorderedCreatures.size());
    Creature* c = reorderedCreatures[static_cast<size_t>(idx)].Get();
    if (GOPointer && c) GOPointer->transform().SetPosition(c->transform().position());
    MapFeedbackHooks::NewSound("EnvInteractives/Roulette/PointAt");
}

// The pointer is removed before the early returns, so it disappears even when no strike follows.
void LE_ITRoulette::OnRouletteEnd() {
    if (GOPointer) eng::Destroy(GOPointer.Get());
    GOPointer = nullptr;
    if (reorderedCreatures.empty() || idx < 0) return;
    Creature* c = reorderedCreatures[static_cast<size_t>(idx)].Get();
    // A target that is gone is not replaced by another. A living one is struck on the cell it
    // occupies now, not the one it had when the roulette began.
    if (!c || c->IsDestroying()) return;
    RunCardAt("nc_single_lightning", c->Crdnt);
}

void LE_ITSkull::RunEffect() {
    // A null last thing stays null through the cast, so one test covers both no thing and a thing
    // of another kind.
    auto* skull = dynamic_cast<OFTSkull*>(LastThing());
    if (!skull) return;
    RunCardAt(skull->LightningCard, skull->Crdnt);
    // The strike may already have killed it.
    if (LastThing() == skull) skull->Die();
    // Runs whether the strike or the line above killed the skull, since the grid has changed in
    // both cases.
    RefreshPlayerWalk();
}

void LE_ITSnowBall::RunEffect() {
    StageCtrl* stage = lea::Stage();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!stage || !map) return;
    static const char* kBig = "Prefabs/OnMapThings/Comm/Traps/BigSnowBall";
    static const char* kSmall = "Prefabs/OnMapThings/Comm/Traps/Trap_SmallSnowBall";
    static const char* kKeys[] = {"oft_highland_wood",       "oft_highland_snowPlant", "oft_highland_icicle",
                                  "oft_highland_treeNoLeaf1", "oft_highland_treeSnow1", "oft_forest_stone1",
                                  "oft_highland_treeSnow2"};
    // Both templates are checked before any plant is touched, so plants are not removed without a
    // ball to replace them. The wait and the death of the last thing below happen either way.
    if (!eng::Templates::Exists(kBig) || !eng::Templates::Exists(kSmall)) {
        eng::Log::Warning("LE_ITSnowBall: no snowball template; the plants stay");
    } else {
        // Plants are collected first and destroyed later, so the parent's child list is not
        // changed while it is being walked. A plant that shares its cell with a creature is left
        // out, so no big ball is put there.
        std::vector<OnFloorThing*> converted;
        if (eng::GameObject* parent = stage->OnFloorThingRuntimeParent.Get())
            for (auto& child : parent->children()) {
                auto* t = child && child->activeInHierarchy() ? child->GetComponent<OnFloorThing>() : nullptr;
                if (t && std::find(std::begin(kKeys), std::end(kKeys), t->NameKey) != std::end(kKeys) &&
                    !map->GetOnFloorThingTypeHere<Creature>(t->Crdnt))
                    converted.push_back(t);
            }
        // The ball is entered in the map's cell before its position is refreshed from that cell,
        // and its play-start refresh comes last, once it is in place.
        auto put = [&](const char* path, Crdnt cell) {
            auto* ball = PoolFactory::Instance()->Spawn<OnFloorThing>(path, stage->OnFloorThingRuntimeParent.Get(), true);
            if (!ball) return;
            ball->PrefabFrom = path;
            map->AddOnFloorThing(cell, ball);
            map->RefreshOnFloorThingsPos(cell);
            ball->RefreshOnPlayStart();
        };
        for (auto it = converted.rbegin(); it != converted.rend(); ++it) {
            OnFloorThing* t = *it;
            // Copied before DestroyMe, as the ball needs the cell after the plant is gone.
            const Crdnt cell = t->Crdnt;
            // Cleared before DestroyMe, so that replacing an icicle does not set off its
            // on-destroy dealers.
            if (t->NameKey == "oft_highland_icicle") t->DealerOnDestroyMe.clear();
            t->DestroyMe();
            put(kBig, cell);
        }
        // Gathered after the conversion, so cells that just received a big ball no longer count as
        // free.
        std::vector<Crdnt> freeSnow;
        for (FloorTile* f : map->GetAllFloorsOfKey("flr_snow")) {
            const Map64Ctrl::OFTList* l = f ? map->GetOnFloorThingsByCrdnt(f->Crdnt) : nullptr;
            if (f && (!l || l->empty())) freeSnow.push_back(f->Crdnt);
        }
        // Fewer than six converted plants ask for four small balls, six or more for three, limited
        // by the free cells: five plants and two free cells give two balls.
        const int n = std::min<int>(converted.size() < 6 ? 4 : 3, static_cast<int>(freeSnow.size()));
        if (n > 0)
            for (Crdnt c : RandomUtil::PickNFromList(n, freeSnow)) put(kSmall, c);
        // Done once after all balls are placed instead of after each one.
        map->CheckAndRefreshAllOcclusion(nullptr, true);
        map->RefreshMouseHover(true);
    }
    if (Player* p = lea::StagePlayer(); p && p->ActMgr)
        p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), nullptr, nullptr);
    if (OFTCanBeHit* t = LastThing()) t->Die();
}

// The strings are the names the effects are registered under; a new effect class needs its own
// line here.
void RegisterInteractiveEffects() {
    Enter<LE_ITAddAttForAll>("LE_ITAddAttForAll");
    Enter<LE_ITGetAttCardOtherFury>("LE_ITGetAttCardOtherFury");
    Enter<LE_ITGetDefCardOtherDef>("LE_ITGetDefCardOtherDef");
    Enter<LE_ITGetShieldSelfTurn>("LE_ITGetShieldSelfTurn");
    Enter<LE_ITLoseSelfHPDmgOthers>("LE_ITLoseSelfHPDmgOthers");
    Enter<LE_ITStageHPRestore>("LE_ITStageHPRestore");
    Enter<LE_ITPosShuffle>("LE_ITPosShuffle");
    Enter<LE_ITRoulette>("LE_ITRoulette");
    Enter<LE_ITSkull>("LE_ITSkull");
    Enter<LE_ITSnowBall>("LE_ITSnowBall");
}
