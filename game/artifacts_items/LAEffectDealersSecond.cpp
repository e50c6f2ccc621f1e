/*
 * Runs a group of artifact effects: extra draws, gift cards, action points, states and strikes on
 * enemies, low-health bonuses and permanent marks on deck cards. ParseParams turns an artifact's
 * Int and Str into fields and may leave an error text in badParam, which ParamsBad tests before
 * the effect goes on. A RunEffects checks its conditions first and returns early when one fails;
 * the icon animation usually comes last, once the effect has been given. The helpers in the
 * unnamed namespaces copy cards, set their damage and put them into the hand. Two kinds of work
 * finish after RunEffects has returned, the delayed lightning chains and the deck picker, so their
 * callbacks must not touch the dealer.
 */
#include "game/artifacts_items/LAEffectDealersSecond.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LAEffectSteps.h"
#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/EffectRecords.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTStar.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/logic_effects/LEA_StarsLightning.h"
#include "game/logic_effects/LET_ChargeSpirits.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardV3Pickers.h"

namespace {
using Steps = LAEffectSteps;
using CardList = LAEffectSteps::CardList;
constexpr const char* kAnger = "hs_actBuff_anger";
constexpr const char* kSimpleStrike = "pc_c1A_simpleAtt";
constexpr const char* kPileCard = "pc_c2B_skl_plantChargingPileFree";

// The test keeps a maximum of 0 away from GetHPFillRate; the 0.0 returned instead counts as low
// health for any threshold of 0 or more.
float HPFill(Player& p) { return p.GetHPMax() > 0 ? p.GetHPFillRate() : 0.0f; }
bool Alive(Player* p) { return p && !p->HasDead(); }

// A fresh copy of a player card; an unknown key is one error line and none.
std::shared_ptr<CardV3Define> CardCopy(const std::string& key, const char* cls) {
    if (!GameAPPGlobal::CardV3Loader) return nullptr;
    try {
        // Callers change the result (damage, one-use flags, upgrade), so it has to be their own
        // copy and not a definition shared with other cards.
        return GameAPPGlobal::CardV3Loader->GetCardDefineByKey(key, true);
    } catch (const CardKeyNotFoundError& e) {
        eng::Log::Error(std::string(cls) + ": no card " + key + " (" + e.what() + "); nothing given");
        return nullptr;
    }
}
// Writes dmg into the first actor effect of the card's first trigger entry. A card without one is
// left as it is, with no error.
void SetFirstAttack(CardV3Define& card, int dmg) {
    if (card.TriggerAndRunList.empty() || !card.TriggerAndRunList.front() ||
        card.TriggerAndRunList.front()->EffectsToActor.empty() || !card.TriggerAndRunList.front()->EffectsToActor.front())
        return;
    auto& eff = *card.TriggerAndRunList.front()->EffectsToActor.front();
    // The attack preview is optional; one is created when absent so that the next line has
    // something to write to.
    if (!eff.AttPreview) eff.AttPreview.emplace();
    eff.AttPreview->DamageConstVal = dmg;
}
// endDo goes to the deck with the card. Without a deck or a card the function returns and endDo is
// not called, so nothing essential may depend on it.
void InsertToHand(std::shared_ptr<CardV3Define> card, std::function<void()> endDo) {
    FightDeck* deck = StageCtrl::Current() ? FightDeck::Current() : nullptr;
    if (!deck || !card) return;
    deck->InsertCardsToHand({std::move(card)}, std::move(endDo));
}
void DrawStateEnd() { FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd); }

// A one-use strike of dmg into the hand, gone at the turn end.
bool GiveSimpleStrike(int dmg) {
    // The result tells whether the card could be copied, which callers use to decide on Rebind and
    // the icon.
    auto card = CardCopy(kSimpleStrike, "artifact strike");
    if (!card) return false;
    SetFirstAttack(*card, dmg);
    card->Base.DestroyAfterTurnEnd = true;
    card->Base.DestroyAfterUseInStage = true;
    InsertToHand(card, DrawStateEnd);
    return true;
}

bool HasKey(const CardList& cards, const std::string& key) {
    return std::any_of(cards.begin(), cards.end(), [&](const auto& c) { return c && c->Base.LocNameKey == key; });
}

// The first-round state on every living enemy the filter lets through; true when one got it.
bool StateOnEnemiesNear(const Param3Types& p, const std::function<bool(::Crdnt player, ::Crdnt enemy)>& near) {
    // Str is the state key and Int its countdown; the effect value is passed as -1. Outside round
    // 1 the filter is not called at all.
    StageCtrl* stage = StageCtrl::Current();
    Player* player = Steps::FightPlayer();
    if (Steps::Round() != 1 || !stage || !player) return false;
    bool any = false;
    // The result is gathered with |=, which still calls AddState after an earlier success; a
    // short-circuiting || would stop at the first enemy that got the state.
    for (Enemy* e : stage->GetAllEnemies(true))
        if (e && near(player->Crdnt, e->Crdnt)) any |= Steps::AddState(e, player, p.StrParam, -1, p.IntParam);
    return any;
}
}  // namespace

void LAE_DrawMoreCardAtComboMax::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!Alive(p) || !p->StarshieldCtrl || !p->StarshieldCtrl->IsMaxCombo()) return;
    Steps::ExtraDraw(1);
    PlayEffAnim();
}

void LAE_DrawMoreFirstNRound::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    // Int is the last round that still gives cards, Str the number of cards.
    firstNRound = param.IntParam;
    badParam = Steps::ReadInts(param.StrParam, {&drawMoreN});
}
void LAE_DrawMoreFirstNRound::RunEffects() {
    if (ParamsBad("LAE_DrawMoreFirstNRound")) return;
    const int round = Steps::Round();
    // Both ends count: with firstNRound 3, rounds 1, 2 and 3 draw and round 4 returns. A round
    // below 1 is refused too.
    if (!Alive(Steps::FightPlayer()) || round < 1 || round > firstNRound) return;
    Steps::ExtraDraw(drawMoreN);
    PlayEffAnim();
}

void LAE_DrawSPCard::RunEffects() {
    if (!Steps::FightPlayer()) return;
    auto card = CardCopy(orgParams.StrParam, "LAE_DrawSPCard");
    if (!card) return;
    // Int works as a switch: any value above 0 upgrades the copy once.
    if (orgParams.IntParam > 0) card->RunUpgrade();
    InsertToHand(card, [] { Steps::EndOwnDraw(); });
    PlayEffAnim();
}

void LAE_DrawSPCardIfHaveModel::RunEffects() {
    Player* p = Steps::FightPlayer();
    StageCtrl* stage = StageCtrl::Current();
    // The once-per-round check stands last, so a call without a player or stage does not reach it.
    // It comes before the look at the hand, so a call that then finds the card already held has
    // passed it as well.
    if (!p || !stage || !Steps::OncePerRound("LAE_DrawSPCardIfHaveModel")) return;
    const CardList hand = Steps::Hand();
    if (HasKey(hand, orgParams.StrParam) || Steps::CountAttackModels(hand) == 0) return;
    const bool normalFirst = Steps::Round() == 1 && stage->StartSituation == StageCtrl::EStartSituation::Normal;
    // In the first round of a normal start the card is given only while the start position is
    // still open; other rounds and start situations are not bound by this.
    if (normalFirst && p->hasSetStartPos) return;
    auto card = CardCopy(orgParams.StrParam, "LAE_DrawSPCardIfHaveModel");
    if (!card) return;
    if (normalFirst) FightDeck::NotifyView(&FightDeck::View::SetHoldAfterDraw);
    InsertToHand(card, DrawStateEnd);
    // After the return above, a set start position here means this is not the normal first round,
    // so Rebind is left out in that case.
    if (p->hasSetStartPos) Steps::Rebind();
    PlayEffAnim();
}

void LAE_DrawSSCardIfEnoughModels::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    // Str gives the fewest attack model cards; Int is kept for the damage of the strike.
    atLeastXMdlCards = Steps::Threshold(param.StrParam, "LAE_DrawSSCardIfEnoughModels");
}
void LAE_DrawSSCardIfEnoughModels::RunEffects() {
    if (!Steps::FightPlayer() || Steps::CountAttackModels(Steps::Hand()) < atLeastXMdlCards) return;
    if (!GiveSimpleStrike(orgParams.IntParam)) return;
    Steps::Rebind();
    PlayEffAnim();
}

void LAE_ElecCurrentOfCP::RunEffects() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    const auto piles = stage->GetAllOFTByType<OFTChargingPile>();
    if (piles.size() < 2) return;
    std::vector<::Crdnt> cells;
    // Each pair of piles is walked in both directions and lines can cross, so cells are collected
    // once only; otherwise a cell would be struck several times.
    auto add = [&](::Crdnt c) {
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    };
    for (OFTChargingPile* a : piles)
        for (OFTChargingPile* b : piles) {
            if (a == b || a->Crdnt == b->Crdnt || !GridMapUtils::IsInRelCrossLine(a->Crdnt, b->Crdnt, true)) continue;
            // The sign of the difference gives a step of -1, 0 or 1 on each axis. From (2,5) to
            // (5,5) it is (1,0), and the walk visits (3,5), (4,5) and (5,5).
            const int dx = (b->Crdnt.x > a->Crdnt.x) - (b->Crdnt.x < a->Crdnt.x);
            const int dy = (b->Crdnt.y > a->Crdnt.y) - (b->Crdnt.y < a->Crdnt.y);
            ::Crdnt at = a->Crdnt;
            do {
                at = {at.x + dx, at.y + dy};
                // Leaving the map also ends the walk, so it stops even if the steps were to miss
                // the other pile.
                if (!GridMapUtils::IsInMap(at)) break;
                add(at);
            } while (!(at == b->Crdnt));
        }
    // The walk adds its end cell, and a third pile may lie between two others. Removing pile cells
    // after all walks covers both: piles at (2,5) and (5,5) leave (3,5) and (4,5).
    for (OFTChargingPile* p : piles) std::erase(cells, p->Crdnt);
    auto card = GameAPPGlobal::CardV3Loader ? GameAPPGlobal::CardV3Loader->GetEnemyCardDefineByKey("ec_lightningLine")
                                            : nullptr;
    if (!card) return;
    SetFirstAttack(*card, orgParams.IntParam);
    CardV3Actuator::CardList cards{card};
    // Each cell is played as a release of its own, both as origin and as target; a cell without
    // placeable tiles is passed over.
    for (const ::Crdnt& at : cells) {
        auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, at, &cards, nullptr, nullptr);
        if (!tiles.empty())
            CardV3Actuator::ExecuteCards(
                CardV3Actuator::GetActReleasePreview(nullptr, at, at, &cards, nullptr, tiles, nullptr, nullptr));
    }
    // Piles that are not in line, or that lie side by side, leave no cells and so no icon.
    if (cells.empty()) return;
    PlayEffAnim();
    eng::Log::Info("电流格子数：" + std::to_string(cells.size()));
}

void LAE_EveryEnemyInitDebuff::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    // An empty Str is allowed: the fields keep their defaults and no error is set here.
    if (param.StrParam.empty()) return;
    const auto pieces = Steps::Pieces(param.StrParam, 3);
    // Without exactly three pieces both numbers stay empty, so one test below catches a wrong
    // count and a wrong number alike. The fields are written only after it, never half from a bad
    // text.
    const auto eff = pieces ? Steps::ToInt((*pieces)[1]) : std::nullopt;
    const auto count = pieces ? Steps::ToInt((*pieces)[2]) : std::nullopt;
    if (!eff || !count) {
        badParam = "Str \"" + param.StrParam + "\" needs key;effect value;countdown";
        return;
    }
    hsKey = (*pieces)[0];
    hsEffVal = *eff;
    hsCountdown = *count;
}
void LAE_EveryEnemyInitDebuff::RunEffects() {
    if (ParamsBad("LAE_EveryEnemyInitDebuff")) return;
    StageCtrl* stage = StageCtrl::Current();
    if (Steps::Round() != 1 || !stage) return;
    // The enemy is passed in both places here, where StateOnEnemiesNear passes the player second.
    for (Enemy* e : stage->GetAllEnemies(true)) Steps::AddState(e, e, hsKey, hsEffVal, hsCountdown);
    PlayEffAnim();
}

void LAE_ExtraAPEveryOddRound::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p || Steps::Round() % 2 != 1) return;
    p->RegenerateActionPoint(1);
    PlayEffAnim();
}

void LAE_ExtraAPEveryRound::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p) return;
    p->RegenerateActionPoint(1);
    PlayEffAnim();
}

void LAE_FillDefInStar::RunEffects() {
    Player* p = Steps::FightPlayer();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!Alive(p) || !map || !map->GetOnFloorThingTypeHere<OFTStar>(p->Crdnt)) return;
    // Fills up to Int instead of adding Int: with 5, a defence of 3 gains 2, and a defence of 5 or
    // more stays as it is.
    if (p->DefenseVal < orgParams.IntParam) p->AddDefenseVal(orgParams.IntParam - p->DefenseVal);
}

void LAE_GetChargingPileCard::RunEffects() {
    FightDeck* deck = StageCtrl::Current() ? FightDeck::Current() : nullptr;
    if (!deck) return;
    // A pile card already in the hand blocks a new one only if it has no runtime data or its
    // IDInBackpack is 0. A pile card with another ID does not count.
    for (const auto& c : deck->Hand)
        if (c && c->Base.LocNameKey == kPileCard && (!c->RuntimeThings || c->RuntimeThings->IDInBackpack == 0)) return;
    auto card = CardCopy(kPileCard, "LAE_GetChargingPileCard");
    if (!card) return;
    if (orgParams.StrParam == "UP") card->RunUpgrade();
    deck->InsertCardsToHand({card}, nullptr);
    PlayEffAnim();
    eng::Log::Info("LAE_GetChargingPileCard RunEffects");
}

void LAE_GetMoreAPAtComboMax::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!Alive(p) || !p->StarshieldCtrl || !p->StarshieldCtrl->IsMaxCombo()) return;
    // Added to the value instead of set, so it stacks with other bonuses for the next turn.
    p->apExtraAddNextTurn += 1;
    PlayEffAnim();
}

void LAE_GetSimpleStrikeIfMdl2::RunEffects() {
    if (!StageCtrl::CurrentMap()) return;
    const CardList hand = Steps::Hand();
    // Only an attack model card that costs 2 or more action points right now meets the condition.
    const bool dearModel = std::any_of(hand.begin(), hand.end(),
                                       [](const auto& c) { return c && c->IsAttMdlCard() && c->GetAPCostRuntime(0) > 1; });
    if (!dearModel || !GiveSimpleStrike(orgParams.IntParam)) return;
    Steps::Rebind();
    PlayEffAnim();
}

void LAE_InCrossGetHSFirstRound::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p) return;
    const auto lines = GridMapUtils::GetCrossLines(p->Crdnt, 9, 1);
    // The lambda borrows lines by reference, which works because StateOnEnemiesNear calls it
    // before returning. The player's own cell is ruled out explicitly.
    if (StateOnEnemiesNear(orgParams, [&](::Crdnt self, ::Crdnt e) {
            return !(e == self) && std::find(lines.begin(), lines.end(), e) != lines.end();
        }))
        PlayEffAnim();
}
void LAE_InRange3GetHSFirstRound::RunEffects() {
    // The limit is inclusive: an enemy at distance 3 gets the state, one at 4 does not.
    if (StateOnEnemiesNear(orgParams, [](::Crdnt self, ::Crdnt e) { return GridMapUtils::GetBlockCntDistance(self, e) <= 3; }))
        PlayEffAnim();
}
void LAE_InRange4GetHSFirstRound::RunEffects() {
    if (StateOnEnemiesNear(orgParams, [](::Crdnt self, ::Crdnt e) { return GridMapUtils::GetBlockCntDistance(self, e) <= 4; }))
        PlayEffAnim();
}

void LAE_KillEnemyIfLowHP::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    lowHP = param.IntParam;
}

void LAE_LightningSpiritOnStart::RunEffects() {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (orgParams.IntParam < 1 || !map) return;
    std::vector<::Crdnt> empty;
    for (const ::Crdnt& c : GridMapUtils::GetFullMapCrdnts()) {
        const auto* things = map->GetOnFloorThingsByCrdnt(c);
        if (!things || things->empty()) empty.push_back(c);
    }
    // Never asks for more cells than are free: Int 5 with 3 empty cells plants 3, and a full map
    // plants none.
    const int n = std::min<int>(orgParams.IntParam, static_cast<int>(empty.size()));
    if (n < 1) return;
    // A fight continued from its start takes the saved start cell before the stage is ready, so
    // the draws before this one differ from its first play: the first play's cells are kept. The
    // player may stand on one of them already (in its first play it came there later).
    const Player* player = Steps::FightPlayer();
    // True only for the player's own cell when nothing else lies on it. Such a cell is missing
    // from the empty list, since the player is among its things, so a kept pick there needs this
    // separate test.
    auto playerAlone = [map, player](::Crdnt c) {
        const auto* things = map->GetOnFloorThingsByCrdnt(c);
        if (!player || !(player->Crdnt == c) || !things) return false;
        for (const OnFloorThing* t : *things)
            if (t && t != player) return false;
        return true;
    };
    const auto cells = GameInterruptSaveLoad::KeptStartPicks(
        kSavSpiritStartCells, empty, static_cast<size_t>(n), [&] { return RandomUtil::PickNFromList(n, empty); },
        playerAlone);
    for (const ::Crdnt& c : cells) {
        LET_PlantLightningSpirit plant;
        plant.crdnt = c;
        plant.RunEffect();
    }
}

void LAE_LoseHPToFury::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p || !p->lastDmgEffPreview) return;
    // The loss is counted in health, so a hit that left the HP unchanged gives 0 and ends here.
    const int loss = p->lastDmgEffPreview->HPBefore - p->lastDmgEffPreview->HPAfter;
    if (loss < 1) return;
    // Single precision, halves to even (the default rounding mode).
    const int amount = static_cast<int>(std::nearbyintf(static_cast<float>(loss * orgParams.IntParam) / 100.0f));
    // With Int 50, a loss of 7 gives 3.5 and so 4, a loss of 5 gives 2.5 and so 2, and a loss of 1
    // gives 0.5 and so 0, which adds no anger.
    if (amount <= 0) return;
    Steps::RecordOn(p, p, HSDealerSteps::StateToHold(kAnger, -1, amount));
    PlayEffAnim();
}

void LAELowHPDealer::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    // Str holds two numbers: the HP percentage, then the value each derived dealer uses in its own
    // way (action points, cards or healing).
    badParam = Steps::ReadInts(param.StrParam, {&hpLeftPercent, &val});
}
// Joins the parameter check and the health check, so derived dealers need only test for null. The
// limit is inclusive: at 25 percent of 80 HP, 20 passes and 21 does not.
Player* LAELowHPDealer::LowPlayer(const char* cls) const {
    if (ParamsBad(cls)) return nullptr;
    Player* p = Steps::FightPlayer();
    return p && HPFill(*p) <= static_cast<float>(hpLeftPercent) / 100.0f ? p : nullptr;
}

void LAE_LowHPAddAP::RunEffects() {
    Player* p = LowPlayer("LAE_LowHPAddAP");
    if (!p) return;
    p->RegenerateActionPoint(val);
    PlayEffAnim();
}

void LAE_LowHPDrawMoreCard::RunEffects() {
    if (!LowPlayer("LAE_LowHPDrawMoreCard")) return;
    Steps::ExtraDraw(val);
    PlayEffAnim();
}

void LAE_LowHPRegenHP::RunEffects() {
    Player* p = LowPlayer("LAE_LowHPRegenHP");
    if (!p) return;
    // Healing stops at a quarter of the maximum, rounded down, whatever percentage lets the effect
    // start. With a maximum of 82 the cap is 20: at 18 HP a value of 5 heals 2, and above the cap
    // max() turns the negative gap into 0.
    const int cap = p->GetHPMax() / 4;
    int amount = val;
    if (p->HPCurr + val > cap) amount = std::max(cap - p->HPCurr, 0);
    Steps::RecordOn(p, p, HSDealerSteps::Regen(EActorProp::HP, amount));
    if (amount > 0) PlayEffAnim();
}

void LAE_KillEnemyIfLowHP::RunEffects() {
    StageCtrl* stage = StageCtrl::Current();
    Player* p = Steps::FightPlayer();
    if (!stage || !p) return;
    auto entry = std::make_shared<TriggerAndEffectsOnActor>();
    entry->EffectFrom = EEffectFrom::LegendArtifact;
    // The kill is an ordinary attack of 999 that ignores armour, not a direct removal of the
    // enemy.
    entry->EffList.push_back(HSDealerSteps::Att(999, EAttackAttribute::Physical, {EAttackTag::ArmorIgnore}));
    // All sickles of this run share this one entry, so a change made for one enemy would reach the
    // others.
    const ActAnimEffectOnTile::GroupList groups{entry};
    PoolFactory* pools = PoolFactory::Instance();
    bool struck = false;
    for (Enemy* e : stage->GetAllEnemies(true)) {
        // An enemy exactly at lowHP is struck too; immortal and hidden ones are left out.
        if (!e || e->HPCurr > lowHP || e->IsImmortal || e->IsHidingSomewhere) continue;
        auto* anim = pools ? pools->Spawn<ActAnimEffectOnTile>("Prefabs/ActionAnimEffectOnTile/Sickle",
                                                               stage->ActAnimEffectOnTileParent(), true)
                           : nullptr;
        // The tile animation carries the attack, so without it there is no damage, and this enemy
        // gets neither icon nor a share in the sound.
        if (!anim) {
            eng::Log::Warning("LAE_KillEnemyIfLowHP: no sickle tile animation; the enemy is spared");
            continue;
        }
        anim->SetParams(p, e->Crdnt, groups, ActReleasePosPreview{});
        anim->StartEffect();
        eng::Log::Info("死神镰刀消灭敌人：" + e->gameObject()->name());
        PlayEffAnim();
        struck = true;
    }
    // The sound is played once after the loop, however many enemies were struck, while the icon is
    // played for each.
    if (struck) MapFeedbackHooks::NewSound("AttMoveSounds/DeathSlash");
}

void LAE_MakeElecOnMultiElecCards::RunEffects() {
    Player* p = Steps::FightPlayer();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!Alive(p) || !map || p->LastPlayedCards.empty() || !p->ActMgr) return;
    // Counts how many of the cards just played have one of the two keys; each adds one round of
    // lightning.
    runTimes = 0;
    for (const auto& c : p->LastPlayedCards)
        runTimes += c && (c->Base.LocNameKey == "pc_c2B_def_elecMP" || c->Base.LocNameKey == "pc_c2B_att_chainAttack");
    if (runTimes < 1) return;
    // The targets are taken now, from the cells of the last release, because creatures may move or
    // the preview may change during the wait.
    coveredCreatures.clear();
    if (p->lastReleasePosPreview)
        for (const auto& slice : p->lastReleasePosPreview->ReleasePosHLSlices)
            if (Creature* c = map->GetOnFloorThingTypeHere<Creature>(slice.Crdnt)) coveredCreatures.emplace_back(c);
    // The callback owns copies: the dealer object is gone by the time the wait ends.
    auto covered = coveredCreatures;
    const int times = runTimes;
    const std::string str = orgParams.StrParam;
    auto owner = Owner;
    // After half a second each living target starts one chain per counted card: 2 cards and 3
    // creatures make up to 6 chains. Death is tested again before each chain, so a creature killed
    // in the first round is skipped in the second.
    p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.5f), p, [covered, times, str, owner] {
        if (!covered.empty())
            for (int i = 0; i < times; ++i)
                for (const auto& ref : covered) {
                    Creature* c = ref.Get();
                    // One destroyed or dead during the wait is skipped.
                    if (!c || c->HasDead()) continue;
                    LEA_LightningChainAtt chain;
                    chain.Init(c, str);
                    chain.RunEffect();
                }
        // A temporary dealer with the copied owner plays the icon, as the original object cannot
        // be used here. It plays even when no creature was covered.
        LAEffectDealer icon;
        icon.Owner = owner;
        icon.PlayEffAnim();
    });
}

namespace {
// Opens the deck picker; the picked card gets the mark, then the run is saved at once.
void MarkOneDeckCard(const char* titleKey, std::function<void(CardV3Define&)> mark) {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UICardV3ListPicker* picker = canvas ? canvas->CardV3ListPicker.Get() : nullptr;
    if (!sess || !sess->CardBackpack || !picker) {
        eng::Log::Warning(std::string("artifact mark: no deck or no card picker; nothing marked (") + titleKey + ")");
        return;
    }
    UICardV3ListPicker::PickMethodParams params;
    params.TxtTitle = eng::Localization::Translate(titleKey);
    params.TxtOnConfirm = eng::Localization::Translate("ui_confirm_pickThisCard");
    params.CanRClickViewUpgrade = true;
    // The pick cannot be cancelled.
    params.CanCancel = false;
    params.OnConfirmCardDo = [mark](const std::shared_ptr<CardV3Define>& card) {
        if (!card) return;
        // The mark functions write through RuntimeThings without a test, so it must exist before
        // they are called.
        if (!card->RuntimeThings) card->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
        mark(*card);
        // The session is fetched anew because the player confirms later, when the pointer taken at
        // opening may no longer hold.
        GameSessionData* s = GameCtrlQueries::Get().Session();
        if (!s || !s->CardBackpack) return;
        // The backpack stores its state first and the file is written after it, so that the file
        // includes the new mark.
        s->CardBackpack->SaveInterruptThings();
        GameInterruptSaveLoad::SaveToFileNow();
    };
    picker->ShowToPick(std::move(params), &sess->CardBackpack->allCards);
}
}  // namespace

void LAE_MarkCardDrawFirst::RunEffects() {
    MarkOneDeckCard("ui_title_fixedFirstDrawCard", [](CardV3Define& card) {
        // A card marked twice keeps one tip.
        const bool tipped = std::any_of(card.Base.KeyTips.begin(), card.Base.KeyTips.end(),
                                        [](const StCardKeyTip& t) { return t.Key == "ui_tag_firstDraw"; });
        if (!tipped) card.Base.KeyTips.push_back({"ui_tag_firstDraw", "ui_tag_firstDraw_desc", ""});
        // Set even when the tip was already there, since the flag and the tip are separate.
        card.RuntimeThings->MarkAsMustDrawFirst = true;
    });
}

void LAE_MarkCardHoldInHand::RunEffects() {
    MarkOneDeckCard("ui_title_holdCardInHand", [](CardV3Define& card) {
        // Unlike the tip list of the first-draw mark, these are plain flags, so marking the same
        // card twice changes nothing.
        card.Base.HoldInHand = true;
        card.RuntimeThings->MarkAsHolding = true;
    });
}
