/*
 * Runs the first group of trigger-point artifact effects. Most dealers follow one path: check the
 * round, the player or the selected cards, return quietly when the condition fails, then act and
 * flash the owner's icon. Parsing comes before the owner is set, so a malformed string is kept in
 * badParam and reported when the effect runs. LAE_Del2CardGet1Card is the exception in shape: it
 * returns at once and continues through panel callbacks, which share its card list.
 */
#include "game/artifacts_items/LAEffectDealersFirst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LAEffectSteps.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerHooks.h"
#include "game/creatures/RunQueries.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/creatures/EffectRecords.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HSHand.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateDefine.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"
#include "game/ui_fight/table/FightTable.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UIPanelLevelComplete.h"
#include "game/ui_run/UIStageAwardCategoryCtrl.h"

namespace {
using Steps = LAEffectSteps;
using CardList = LAEffectSteps::CardList;
// One key for the four anger dealers here, so that they all work on the same state.
constexpr const char* kAnger = "hs_actBuff_anger";

// Only the first card decides; the types of the cards after it are not looked at. An empty list or
// a null first card answers false.
bool FirstIs(const CardList& cards, ECardMainType type) {
    return !cards.empty() && cards.front() && cards.front()->Base.MainType == type;
}
// A player with no maximum HP counts as 0, which satisfies the low-health tests below, and the
// fill rate is not asked for in that case.
float HPFill(Player& p) { return p.GetHPMax() > 0 ? p.GetHPFillRate() : 0.0f; }
}  // namespace

void LAE_3DefCardsAddDraw::RunEffects() {
    const auto sel = Steps::Selection();
    // This counts the selected cards themselves, not the amounts that CardAmountSum adds up, so
    // three entries are needed.
    if (!sel || sel->size() < 3 || !FirstIs(*sel, ECardMainType::DefRegenImprove)) return;
    PlayEffAnim();
    Steps::ExtraDraw(1);
}

void LAE_3MoreCardsAttIndMarkEnemies::RunEffects() {
    const auto sel = Steps::Selection();
    StageCtrl* stage = StageCtrl::Current();
    if (!sel || sel->empty() || !stage) return;
    // The sum is both the condition and the strength of the attack: a sum of 4 sends a lightning
    // attack of 4 to each marked enemy, while a sum of 2 does nothing.
    const int sum = Steps::CardAmountSum(*sel);
    if (sum < 3) return;
    bool hit = false;
    for (Enemy* e : stage->GetAllEnemies(true)) {
        HoldingStateMgr* mgr = e ? e->ActBuffDebuffHSMgr.get() : nullptr;
        if (!mgr || !mgr->IsHoldingThisState("hs_actDebuff_inductiveMarking")) continue;
        Steps::RecordOn(e, nullptr, HSDealerSteps::Att(sum, EAttackAttribute::Lightning));
        hit = true;
    }
    // Sound and icon come once after the loop, however many enemies were hit, and not at all when
    // none carried the mark.
    if (!hit) return;
    MapFeedbackHooks::NewSound("AttMoveSounds/MagicLightning");
    PlayEffAnim();
}

void LAE_3MoreMdlMCPAddDef::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    def = param.IntParam;
}
void LAE_3MoreMdlMCPAddDef::RunEffects() {
    const auto sel = Steps::Selection();
    Player* p = Steps::FightPlayer();
    // Both conditions must hold: at least one attack model in the selection and an amount sum of 3
    // or more. The defence given is the fixed parameter and does not grow with the sum.
    if (!sel || sel->empty() || !p || Steps::CountAttackModels(*sel) == 0 || Steps::CardAmountSum(*sel) <= 2) return;
    PlayEffAnim();
    p->AddDefenseVal(def);
}

void LAE_4MoreAttCardsRegenHP::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    regen = param.IntParam;
}
void LAE_4MoreAttCardsRegenHP::RunEffects() {
    const auto sel = Steps::Selection();
    Player* p = Steps::FightPlayer();
    if (!sel || !p) return;
    int attacks = 0;
    // Each attack card adds 1 and a null entry adds 0. Other cards do not spoil the count, so four
    // attacks and a defence card still qualify.
    for (const auto& c : *sel) attacks += c && c->Base.MainType == ECardMainType::Attack;
    if (attacks < 4) return;
    PlayEffAnim();
    p->RegenerateHP(regen);
}

void LAE_4MoreCardsAddDraw::RunEffects() {
    const auto sel = Steps::Selection();
    // Owner is required because its key names the counter used below.
    if (!sel || !Owner || Steps::CardAmountSum(*sel) < 4) return;
    // The counter is tested before the draw and raised only after it, so a selection that is too
    // small, or a refused trigger, uses up nothing.
    if (!RunQueries::Get().LACounterCountOK(Owner->Key)) return;
    Steps::ExtraDraw(1);
    RunQueries::Get().LACounterAddCount(Owner->Key);
}

void LAE_AddCardLock::RunEffects() {
    StageCtrl* stage = StageCtrl::Current();
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (Steps::Round() != 1 || !stage || !sess) return;
    LockOnDesktop* lock = stage->CardLock.Get();
    // A lock that is absent or hidden in this stage gives the session no extra use.
    if (!lock || !lock->gameObject()->activeInHierarchy()) return;
    sess->AddUsableCardLock();
    if (Steps::HasFirstRoundBooster()) sess->AddUsableCardLock();
    // Refreshed after both additions, so the display is drawn once the count is final.
    lock->RefreshDisp();
}

void LAE_AddDevenseVal::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    add = param.IntParam;
}
void LAE_AddDevenseVal::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p) return;
    p->AddDefenseVal(add);
    PlayEffAnim();
}

void LAE_AddHSOnRoundNumModN::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    // Stored before the string is looked at. An empty string is no error and leaves the state's
    // key and numbers at their initial values.
    perN = param.IntParam;
    if (param.StrParam.empty()) return;
    // For example, "hs_actBuff_anger;2;1" gives that key, effect value 2 and countdown 1. The two
    // numbers are assigned only after both have been read, so a bad piece leaves neither half
    // applied.
    const auto pieces = Steps::Pieces(param.StrParam, 3);
    if (!pieces) {
        badParam = "Str \"" + param.StrParam + "\" needs key;effect value;countdown";
        return;
    }
    hsKey = (*pieces)[0];
    const auto eff = Steps::ToInt((*pieces)[1]), count = Steps::ToInt((*pieces)[2]);
    if (!eff || !count) {
        badParam = "Str \"" + param.StrParam + "\" holds a piece that is no number";
        return;
    }
    hsEffVal = *eff;
    hsCountdown = *count;
}
void LAE_AddHSOnRoundNumModN::RunEffects() {
    if (ParamsBad("LAE_AddHSOnRoundNumModN")) return;
    const int round = Steps::Round();
    Player* p = Steps::FightPlayer();
    // With perN 3 this fires in rounds 3, 6 and 9. The test for perN <= 0 must stay ahead of the
    // modulo, since dividing by zero is undefined.
    if (perN <= 0 || round < 1 || round % perN != 0 || !p || !p->ActBuffDebuffHSMgr) return;
    if (!Steps::AddState(p, p, hsKey, hsEffVal, hsCountdown)) return;
    PlayEffAnim();
}

void LAE_AddMOVPEvenRound::RunEffects() {
    const int round = Steps::Round();
    Player* p = Steps::FightPlayer();
    // Rounds 2, 4, 6 and so on; a dead player gets no step point.
    if (round < 1 || round % 2 != 0 || !p || p->HasDead()) return;
    p->AddWalkStepPoint(1);
    PlayEffAnim();
}

void LAE_AddMPOnFirstRound::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    add = param.IntParam;
}
void LAE_AddMPOnFirstRound::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (Steps::Round() != 1 || !p) return;
    p->RegenerateActionPoint(add);
    PlayEffAnim();
}

void LAE_AngerIfAngerNotEnough::RunEffects() {
    Player* p = Steps::FightPlayer();
    HoldingStateMgr* mgr = p ? p->ActBuffDebuffHSMgr.get() : nullptr;
    if (!mgr) return;
    auto held = mgr->GetHSByKey(kAnger);
    // The limit looks at what is held before the gain: 9 still receives the full amount, 10
    // receives none.
    if (held && held->GetEffectValue() > 9) return;
    int amount = orgParams.IntParam;
    // The bonus includes exactly a quarter: with a parameter of 2, a player at 25 of 100 HP gains
    // 4 and one at 26 gains 2.
    if (orgParams.StrParam == "UPat25" && HPFill(*p) <= 0.25f) amount *= 2;
    if (!Steps::AddState(p, nullptr, kAnger, amount, 1)) return;
    PlayEffAnim();
}

void LAE_AngerIfDebuff::RunEffects() {
    Player* p = Steps::FightPlayer();
    HoldingStateMgr* mgr = p ? p->ActBuffDebuffHSMgr.get() : nullptr;
    if (!mgr) return;
    // These states do not count as a debuff for this artifact, even when their definition has a
    // negative trend.
    static const char* const kSpared[] = {"hs_envDebuff_increaseDmg", "hs_actDebuff_cold", "hs_actDebuff_frostbite",
                                          "hs_actDebuff_freeze"};
    bool debuffed = false;
    for (const auto& hs : mgr->HSList()) {
        if (!hs || !hs->Define || hs->Define->InfoBase.Trend != HoldingStateInfo_Base::ETrend::Negative) continue;
        if (std::none_of(std::begin(kSpared), std::end(kSpared), [&](const char* k) { return hs->GetKey() == k; })) {
            debuffed = true;
            break;
        }
    }
    // The hand is searched only when no state qualified. An SP card there counts as a debuff too,
    // apart from the two snowball cards.
    if (!debuffed)
        for (const auto& c : Steps::Hand())
            if (c && c->Base.MainType == ECardMainType::SP && c->Base.LocNameKey != "pc_cc_snowBall" &&
                c->Base.LocNameKey != "pc_cc_snowBallWithStone") {
                debuffed = true;
                break;
            }
    if (!debuffed || !Steps::AddState(p, nullptr, kAnger, orgParams.IntParam, 1)) return;
    PlayEffAnim();
}

void LAE_AngerOnFirstRound::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    anger = param.IntParam;
}
void LAE_AngerOnFirstRound::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (Steps::Round() != 1 || !p) return;
    int amount = anger;
    // Single precision, halves to even (the default rounding mode).
    if (Steps::HasLA("la_firstIsBetter")) amount += static_cast<int>(std::nearbyintf(static_cast<float>(anger) * 0.6f));
    // Both bonuses are taken from the base value, not from each other: anger 4 becomes 4 + 2 + 4 =
    // 10 with both artifacts, and 8 with this one alone.
    if (Steps::HasLA("la_firstIsBetter2")) amount += anger;
    Steps::RecordOn(p, p, HSDealerSteps::StateToHold(kAnger, amount, amount));
    PlayEffAnim();
}

void LAE_AngerOnHPPercent::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    // The order in the string matters: first the anger for half health, then the anger for a
    // quarter.
    badParam = Steps::ReadInts(param.StrParam, {&angerOn50, &angerOn25});
}
void LAE_AngerOnHPPercent::RunEffects() {
    if (ParamsBad("LAE_AngerOnHPPercent")) return;
    Player* p = Steps::FightPlayer();
    if (!p || p->LastPlayedCards.empty()) return;
    // The last play counts as an attack when its first card is one. Otherwise the cards are
    // searched for an effect on their executor that deals constant damage or takes HP, so a card
    // that hurts its user also qualifies.
    bool attacked = FirstIs(p->LastPlayedCards, ECardMainType::Attack);
    for (const auto& card : p->LastPlayedCards) {
        if (attacked || !card) break;
        for (const auto& entry : card->TriggerAndRunList) {
            if (!entry || entry->TriggerForWho != ETriggerForWho::ExecutorActor) continue;
            for (const auto& e : entry->EffectsToActor) {
                if (!e) continue;
                if (e->AttPreview && e->AttPreview->DamageConstVal > 0) attacked = true;
                if (e->PropChangePreview && e->PropChangePreview->Prop == EActorProp::HP &&
                    e->PropChangePreview->ChangeType == EActorPropChangeType::Reduce &&
                    e->PropChangePreview->ConstVal > 0)
                    attacked = true;
            }
        }
    }
    if (!attacked) return;
    const float fill = HPFill(*p);
    // The quarter is tested first because such a player also passes the test for half. With 3 for
    // half and 5 for a quarter, 40 percent health gives 3, 20 percent gives 5 and 60 percent gives
    // nothing.
    const int amount = fill <= 0.25f ? angerOn25 : fill <= 0.5f ? angerOn50 : 0;
    if (amount <= 0) return;
    Steps::RecordOn(p, p, HSDealerSteps::StateToHold(kAnger, amount, amount));
    PlayEffAnim();
}

void LAE_APOnFirstRound::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (Steps::Round() != 1 || !p) return;
    p->RegenerateActionPoint(Steps::HasFirstRoundBooster() ? 2 : 1);
    PlayEffAnim();
}

void LAE_CounterLightningOnArmorBrkn::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!StageCtrl::Current() || !p || p->toRcvActEffRecsThisFrame.empty()) return;
    Enemy* attacker = nullptr;
    // Walks back from the last record and stops at the first one whose executor is an enemy;
    // records without an executor or from other creatures are passed over.
    for (auto it = p->toRcvActEffRecsThisFrame.rbegin(); it != p->toRcvActEffRecsThisFrame.rend() && !attacker; ++it)
        if (*it) attacker = dynamic_cast<Enemy*>((*it)->Executor.Get());
    if (!attacker || !GameAPPGlobal::CardV3Loader) return;
    auto card = GameAPPGlobal::CardV3Loader->GetEnemyCardDefineByKey("ec_lightningLand");
    if (!card) return;
    // Only the first effect of the card's first entry takes the artifact's damage. Each step is
    // checked for empty or null, and a card without such an effect keeps its configured values.
    if (!card->TriggerAndRunList.empty() && card->TriggerAndRunList.front() &&
        !card->TriggerAndRunList.front()->EffectsToActor.empty() && card->TriggerAndRunList.front()->EffectsToActor.front()) {
        auto& eff = *card->TriggerAndRunList.front()->EffectsToActor.front();
        if (!eff.AttPreview) eff.AttPreview.emplace();
        eff.AttPreview->DamageConstVal = orgParams.IntParam;
    }
    // The attacker's cell is passed for both positions of the release, so the lightning is placed
    // from the enemy's own cell and not from the player's. With no placeable tile the card is not
    // executed.
    const ::Crdnt at = attacker->Crdnt;
    CardV3Actuator::CardList cards{card};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, at, &cards, nullptr, nullptr);
    if (!tiles.empty())
        CardV3Actuator::ExecuteCards(
            CardV3Actuator::GetActReleasePreview(nullptr, at, at, &cards, nullptr, tiles, nullptr, nullptr));
    PlayEffAnim();
}

void LAE_DefCardsMCPAddMP::RunEffects() {
    const auto sel = Steps::Selection();
    Player* p = Steps::FightPlayer();
    // The parameter is the number of cards needed, not the gain, which is fixed at one point.
    if (!sel || sel->empty() || !p || static_cast<int>(sel->size()) < orgParams.IntParam ||
        !FirstIs(*sel, ECardMainType::DefRegenImprove))
        return;
    PlayEffAnim();
    p->RegenerateActionPoint(1);
}

void LAE_DefenseHPPercent::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    badParam = Steps::ReadInts(param.StrParam, {&hpLeftPercent, &defense});
}
void LAE_DefenseHPPercent::RunEffects() {
    if (ParamsBad("LAE_DefenseHPPercent")) return;
    Player* p = Steps::FightPlayer();
    // The limit is inclusive: with hpLeftPercent 50, a player at exactly half health gets the
    // defence.
    if (!p || HPFill(*p) > static_cast<float>(hpLeftPercent) / 100.0f) return;
    Steps::RecordOn(p, p, HSDealerSteps::Regen(EActorProp::DefenseVal, defense));
    PlayEffAnim();
}

void LAE_DefPerMdlStillInHand::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!StageCtrl::Current() || !p) return;
    // Two attack models in hand with a parameter of 3 give 6 defence. A product of zero or less
    // ends here without an icon flash.
    const int amount = Steps::CountAttackModels(Steps::Hand()) * orgParams.IntParam;
    if (amount <= 0) return;
    p->AddDefenseVal(amount);
    PlayEffAnim();
}

// ---- LAE_Del2CardGet1Card ----

namespace {
using Kept = std::shared_ptr<CardList>;

void MapCanMove(bool canMove) {
    PathMapV3Ctrl* map = PathMapV3Ctrl::Current();
    // Freezing applies to whatever map is current, but releasing needs a map that is active in the
    // scene.
    if (map && (!canMove || map->gameObject()->activeInHierarchy())) map->SetCanMove(canMove);
}
// Looked up again at each step, because the callbacks run later and the canvas may be gone by
// then.
UICardV3Remove* RemovePanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->CardV3Remove.Get() : nullptr;
}
void AddToDeck(const CardList& cards) {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (!sess || !sess->CardBackpack) return;
    for (const auto& c : cards)
        if (c) sess->CardBackpack->AddNewCard(c);
}
// The card the prize pool gives, counting the fight-won panel's offers as owned.
void OfferOneCard(const Kept& kept) {
    CardPoolV3::CardPoolPickParam param;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIPanelLevelComplete* won = canvas ? canvas->PanelLevelComplete.Get() : nullptr;
    if (UIStageAwardCategoryCtrl* awards = won ? won->StageAwardCategoryCtrl.Get() : nullptr)
        for (const auto& c : awards->GetAllCardsToPick())
            if (c) param.extraAsInBackpack.push_back(c->Base.LocNameKey);
    const auto pool = CardPoolV3::GenPrizePool(&param);
    // No pool or no draw leaves an empty list. The result is written into the shared list itself,
    // so the dealer's TakeAllCards sees the same cards.
    const auto drawn = pool ? CardPoolV3::GetPickOptions(&*pool, 1) : std::nullopt;
    *kept = drawn ? *drawn : CardList{};
    for (const auto& c : *kept) {
        if (!c) continue;
        // A pool card has no run-time record yet, and without one it would never count as upgradable.
        if (!c->RuntimeThings) c->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
        // The card is upgraded before it is shown, so the player confirms the card in the form
        // that enters the deck.
        if (CardBackpackV3::CanUpgrade(c.get())) c->RunUpgrade();
    }
    UIMultiCardV3Confirm* confirm = canvas ? canvas->MultiCardV3Confirm.Get() : nullptr;
    // With a card but no panel to confirm it, the card goes straight into the deck; with no card,
    // AddToDeck has nothing to do.
    if (kept->empty() || !confirm) {
        // Nothing to confirm: the map, frozen since the first removal, moves again now.
        eng::Log::Info("LAE_Del2CardGet1Card: " + std::string(kept->empty() ? "no card drawn" : "no confirm panel") +
                       ", the path map moves again");
        AddToDeck(*kept);
        MapCanMove(true);
        return;
    }
    // The first callback puts the cards the panel hands back into the deck, the second releases
    // the map.
    confirm->ShowCardConfirm(
        eng::Localization::Translate("ui_confirmTakeCards"), *kept, [](const CardList& cards) { AddToDeck(cards); },
        [] { MapCanMove(true); });
}
}  // namespace

void LAE_Del2CardGet1Card::RunEffects() {
    UICardV3Remove* remove = RemovePanel();
    if (!remove) {
        eng::Log::Warning("LAE_Del2CardGet1Card: no card removal panel; nothing happens");
        return;
    }
    // The callbacks hold the list, not the dealer. A dealer is made for one trigger and may be
    // destroyed while the panels are still open, so capturing this would leave them with a
    // dangling pointer.
    const Kept kept = cards;
    using ERule = UICardV3Remove::ESearchRules;
    // The steps are chained: the first removal's callback opens the second removal, and that one's
    // callback offers the new card. Neither panel is waited for here.
    remove->ShowRemove(
        [kept] {
            if (UICardV3Remove* again = RemovePanel())
                again->ShowRemove([kept] { OfferOneCard(kept); }, false, std::string(), ERule::AllCards);
        },
        false, std::string(), ERule::AllCards);
    // The map is frozen one frame later, after the current trigger's code has finished. The lambda
    // captures nothing on purpose to keep: a coroutine's captures live in the lambda object, which
    // is gone once this statement ends.
    if (GamePlayCtrl* ctrl = GamePlayCtrl::Instance())
        ctrl->StartCoroutineOut([]() -> eng::Routine {
            co_await eng::NextFrame();
            MapCanMove(false);
        }());
}

// Adds whatever the shared list holds at the time of the call, which depends on whether the offer
// has been drawn yet.
void LAE_Del2CardGet1Card::TakeAllCards() { AddToDeck(*cards); }

// ---- the rest ----

void LAE_DoubleStaffCardEff::RunEffects() {
    // Matches "_staff" anywhere in the name key and doubles the positive numbers in place: damage
    // 6 becomes 12, and a state with value 2 and countdown 3 becomes 4 and 6. Values of zero or
    // below stay as they are. Running it again on the same card would double the doubled numbers.
    auto doubleCard = [](CardV3Define& card) {
        if (card.Base.LocNameKey.find("_staff") == std::string::npos) return;
        for (const auto& entry : card.TriggerAndRunList) {
            if (!entry) continue;
            for (const auto& e : entry->EffectsToActor) {
                if (!e) continue;
                if (e->AttPreview && e->AttPreview->IsValidAttEff()) e->AttPreview->DamageConstVal *= 2;
                if (e->PropChangePreview && e->PropChangePreview->ConstVal > 0) e->PropChangePreview->ConstVal *= 2;
                for (auto* hs : {&e->BuffDebuffToHold, &e->AbilityToHold}) {
                    if (!*hs || (*hs)->KeyName.empty()) continue;
                    if ((*hs)->OvCountdownInt > 0) (*hs)->OvCountdownInt *= 2;
                    if ((*hs)->OvEffectVal > 0) (*hs)->OvEffectVal *= 2;
                }
            }
        }
    };
    // Only the cards waiting to be drawn and those in hand are changed, and only while a stage is
    // running.
    if (FightDeck* deck = StageCtrl::Current() ? FightDeck::Current() : nullptr) {
        for (const auto& c : deck->ToDrawList)
            if (c) doubleCard(*c);
        for (const auto& c : deck->Hand)
            if (c) doubleCard(*c);
    }
    // Comes after the doubling, so that the hand is refreshed with the new numbers.
    HSHand::Get().RefreshHandCards();
    PlayEffAnim();
}

void LAE_DrawCard::RunEffects() {
    Steps::DrawNow(1);
    Steps::Rebind();
    PlayEffAnim();
}

void LAE_DrawCardIfHaveModels::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    if (param.StrParam.empty()) return;
    const auto v = Steps::ToInt(param.StrParam);
    if (!v) {
        badParam = "Str \"" + param.StrParam + "\" is no number";
        return;
    }
    // A threshold below 2 is raised to 2, so "1" still needs two model cards. An empty string
    // skips this and keeps the initial value.
    atLeastXMdlCards = std::max(*v, 2);
}
void LAE_DrawCardIfHaveModels::RunEffects() {
    if (ParamsBad("LAE_DrawCardIfHaveModels")) return;
    if (!Steps::FightPlayer() || Steps::CountAttackModels(Steps::Hand()) < atLeastXMdlCards) return;
    // The string parameter sets the condition and the integer parameter the number of cards drawn.
    Steps::DrawNow(orgParams.IntParam);
    Steps::Rebind();
    PlayEffAnim();
}

void LAE_DrawCardIfNoMP::RunEffects() {
    Player* p = Steps::FightPlayer();
    // The tag goes in before the points are looked at: a round has one chance, taken or not.
    if (!p || !Steps::OncePerRound("LAE_DrawCardIfNoMP") || p->ActionPointCurr != 0) return;
    Steps::ExtraDraw(1);
    PlayEffAnim();
}

void LAE_DrawCards::RunEffects() {
    eng::Log::Info("LAE_DrawCards");
    // The closing step is handed to the draw as a callback here, where LAE_DrawCard calls Rebind
    // itself after the draw.
    Steps::DrawNow(1, [] { Steps::EndOwnDraw(); });
    PlayEffAnim();
}

void LAE_DrawCardTB::RunEffects() {
    StageCtrl* stage = StageCtrl::Current();
    // Without a stage or a round controller the name is empty, which leads to the immediate draw
    // below.
    const std::string step = stage && stage->RoundCtrl ? stage->RoundCtrl->CurrentStepName() : std::string();
    // In the step after the player's, the card is asked for through ExtraDraw and the method ends
    // there, without rebinding the hand or refreshing the stacks.
    if (step == "FTRoundStepAfterPlayerStep") {
        Steps::ExtraDraw(1);
        return;
    }
    Steps::DrawNow(1);
    Steps::Rebind();
    PlayEffAnim();
    if (stage) stage->RefreshAllCardStackAmt();
}
