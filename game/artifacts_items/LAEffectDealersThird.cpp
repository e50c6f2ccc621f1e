/*
 * Runs artifact effects on the current fight, run session and path map, one dealer per artifact
 * effect. Where a dealer overrides ParseParams, it calls the base first and then fills its own
 * field, so parsing must come before RunEffects; the others read orgParams when they run.
 * RunEffects checks that the player, deck, session or panel it needs exists, and otherwise leaves
 * without an effect. The dealers hold no fight progress themselves: it lives in the player's
 * played-card lists, the cards' AP additions and the stage's flag set. The discard-and-redraw
 * dealer is the one flow that goes on after RunEffects returns, through a wait, a pick panel and
 * card animations.
 */
#include "game/artifacts_items/LAEffectDealersThird.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LAEffectSteps.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/core/EventManager.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeries.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/EffectRecords.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HSHand.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/LE_ShowInvisiblePMN.h"
#include "game/run/PMN_EncounterKinds.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"

namespace {
using Steps = LAEffectSteps;
using CardList = LAEffectSteps::CardList;
// Key shared by LAE_ReduceFirstMdlAP, which puts the addition on, and
// LAE_RmvMdlCardsFisrtOneAPAddition, which takes it off. Both must use the same text, or the
// reduction would stay on the cards.
constexpr const char* kFirstMdl = "FirstMdlsRdcAP";

// A missing player counts as not alive, so callers need no null check of their own.
bool Alive(Player* p) { return p && !p->HasDead(); }
GameSessionData* Sess() { return GameCtrlQueries::Get().Session(); }
// Null outside a stage, which callers treat as "no fight". The stage is checked first, so a deck
// is not asked for without one.
FightDeck* Deck() { return StageCtrl::Current() ? FightDeck::Current() : nullptr; }
// The "la_firstIsBetter" bonus: six tenths, single precision, halves to even.
int FirstBonus(int base) { return static_cast<int>(std::nearbyintf(static_cast<float>(base) * 0.6f)); }

// Null entries are dropped here, so callers dereference the result without checking. The order of
// the input is kept.
CardList ModelsOf(const CardList& cards) {
    CardList out;
    for (const auto& c : cards)
        if (c && c->IsAttMdlCard()) out.push_back(c);
    return out;
}
void RefreshHand() { HSHand::Get().RefreshHandCards(); }
// Upgrades the cards, with the upgrade animation when there is one.
void UpgradeWithAnim(const CardList& cards) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    // The animation gets the cards before RunUpgrade changes them. Without a canvas or animation
    // control the upgrades below still happen.
    if (UICardV3UpgradeAnimCtrl* anim = canvas ? canvas->CardV3UpgradeAnimCtrl.Get() : nullptr)
        anim->ShowCardsUpgradeAnim(&cards, nullptr);
    for (const auto& c : cards)
        if (c) c->RunUpgrade();
}
// No session or no backpack gives an empty list, the same answer as "nothing left to upgrade".
CardList UpgradableDeckCards() {
    GameSessionData* sess = Sess();
    return sess && sess->CardBackpack ? sess->CardBackpack->GetAllUpgradableCards() : CardList{};
}
// The model cards played this turn reach the Str threshold.
bool TurnModelsReach(const std::string& str, const char* cls) {
    // Returns true only when a fight player exists; the two LAE_UseMdl dealers rely on this. With
    // a threshold of 3, two model cards played this turn give false and three give true.
    Player* p = Steps::FightPlayer();
    return p && Steps::CountAttackModels(p->PlayedCardsThisTurn) >= Steps::Threshold(str, cls);
}
}  // namespace

void LAE_MoreMOVPIfLeftOK::RunEffects() {
    Player* p = Steps::FightPlayer();
    // Round 1 grants the extra step whatever is left. In later rounds more than 1 step point must
    // remain: 1 left gives nothing, 2 left gives one extra step next turn.
    if (!Alive(p) || (Steps::Round() != 1 && p->walkStepPointRuntime <= 1)) return;
    p->ExtraWalkStepNextTurn += 1;
}

void LAE_MultiAttCardsAddBuff::RunEffects() {
    Player* p = Steps::FightPlayer();
    const auto sel = Steps::Selection();
    if (!Alive(p) || !sel) return;
    // Adds up CardAsAmt rather than counting cards, so one card can stand for several. Two attack
    // cards worth 2 and 1 reach 3 and pass; cards of other main types add nothing.
    int sum = 0;
    for (const auto& c : *sel)
        if (c && c->Base.MainType == ECardMainType::Attack) sum += c->Base.CardAsAmt;
    if (sum < 3) return;
    auto eff = HSDealerSteps::StateToHold("hs_actBuff_guts", orgParams.IntParam, -1);
    eff->AttPreview.emplace();
    Steps::RecordOn(p, p, eff);
}

void LAE_OpenDelCard::RunEffects() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UICardV3Remove* remove = canvas ? canvas->CardV3Remove.Get() : nullptr;
    if (!remove) {
        eng::Log::Warning("LAE_OpenDelCard: no card removal panel; nothing opens");
        return;
    }
    remove->ShowRemove(nullptr, false, std::string(), UICardV3Remove::ESearchRules::AllCards);
}

void LAE_PathMapNoUnknown::RunEffects() {
    PathMapV3Ctrl* map = PathMapV3Ctrl::Current();
    if (!map) return;
    for (PathMapV3Node* node : map->GetAllValidNodesList()) {
        if (!node || !node->Data) continue;
        // Money chest nodes go through even when their icon is not marked unknown; other nodes are
        // skipped unless it is. RefreshDisp follows the data change so that the map shows the new
        // icon.
        if (!node->Data->IconAsUnknown() && !dynamic_cast<PMN_MoneyChest*>(node->Data.get())) continue;
        node->Data->SetIconAsUnknown(false);
        node->RefreshDisp();
        eng::Log::Info("此位置已取消了未知：(" + std::to_string(node->Data->Crdnt.x) + ", " +
                       std::to_string(node->Data->Crdnt.y) + ")");
    }
}

void LAE_PathMapRandomOpen::RunEffects() {
    if (!PathMapV3Ctrl::Current()) return;
    LE_ShowInvisiblePMN reveal;
    reveal.ParseParamsStr(orgParams.StrParam);
    reveal.RunEffect();
}

void LAE_RandomUpCards::RunEffects() {
    const CardList up = UpgradableDeckCards();
    if (up.empty()) return;
    // Clamps the count to between 1 and the number of upgradable cards. With 3 upgradable cards,
    // Int 0 upgrades 1 and Int 5 upgrades 3.
    const int n = std::min(std::max(orgParams.IntParam, 1), static_cast<int>(up.size()));
    UpgradeWithAnim(RandomUtil::PickNFromList(n, up));
}

void LAE_ReduceFirstMdlAP::RunEffects() {
    Player* p = Steps::FightPlayer();
    FightDeck* deck = Deck();
    // Acts only until the first model card of the fight has been recorded as played; after that
    // the reduction is not put on again.
    if (!p || !deck || !p->PlayedMdlCardsThisFight.empty()) return;
    // Cards without RuntimeThings are passed over here, whereas LAE_ReduceRndCardAPIfHaveModels
    // creates them for its pick.
    for (const auto& c : ModelsOf(deck->GetAllMyCards(false)))
        if (c->RuntimeThings) c->RuntimeThings->AddOrRefreshAPAddition(kFirstMdl, -1);
    EventManager::TriggerEvent("CardsAPChanged");
    RefreshHand();
}

void LAE_ReduceRndCardAPIfHaveModels::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    atLeastXMdlCards = Steps::Threshold(param.StrParam, "LAE_ReduceRndCardAPIfHaveModels");
}
void LAE_ReduceRndCardAPIfHaveModels::RunEffects() {
    if (!Steps::FightPlayer()) return;
    const CardList models = ModelsOf(Steps::Hand());
    if (static_cast<int>(models.size()) < atLeastXMdlCards) return;
    // There is no check for an empty list: the index is valid because the threshold, at least 2,
    // has just been met.
    const auto& pick = models[RandomUtil::RandomIdx(static_cast<int>(models.size()), false)];
    // The addition is stored in RuntimeThings, which a card may not have yet, so it is created
    // before use.
    if (!pick->RuntimeThings) pick->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
    pick->RuntimeThings->AddOrRefreshAPAddition("RoundTemp", -1);
    RefreshHand();
    PlayEffAnim();
}

void LAE_RegenApIfHaveModels::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    atLeastXMdlCards = Steps::Threshold(param.StrParam, "LAE_RegenApIfHaveModels");
}
void LAE_RegenApIfHaveModels::RunEffects() {
    Player* p = Steps::FightPlayer();
    // Nothing here limits the effect to once a round; each run that meets the threshold gives the
    // points again.
    if (!p || Steps::CountAttackModels(Steps::Hand()) < atLeastXMdlCards) return;
    p->RegenerateActionPoint(orgParams.IntParam);
    PlayEffAnim();
}

void LAE_RegenDefOnFirstRound::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    def = param.IntParam;
}
void LAE_RegenDefOnFirstRound::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p || Steps::Round() != 1) return;
    // Both bonuses are taken from the base value and added. With def 5, la_firstIsBetter gives 5 +
    // 3 = 8, la_firstIsBetter2 gives 10, and both together give 13.
    int amount = def;
    if (Steps::HasLA("la_firstIsBetter")) amount += FirstBonus(def);
    if (Steps::HasLA("la_firstIsBetter2")) amount += def;
    p->AddDefenseVal(amount);
    PlayEffAnim();
}

void LAE_RegenHPOnStageEnd::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    regenAmount = param.IntParam;
}
void LAE_RegenHPOnStageEnd::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!Alive(p)) return;
    // The artifact multiplies by 1.5, and under the default rounding mode halves go to the even
    // number: 3 becomes 4.5 and heals 4, while 5 becomes 7.5 and heals 8.
    const int amount = Steps::HasLA("la_doubleRestoreHP")
                           ? static_cast<int>(std::nearbyintf(static_cast<float>(regenAmount) * 1.5f))
                           : regenAmount;
    p->RegenerateHP(amount);
}

void LAE_RmvAllCardsAPAddition::RunEffects() {
    FightDeck* deck = Deck();
    if (!Steps::FightPlayer() || !deck) return;
    // Covers all card kinds, not only model cards, and removes only the addition whose key equals
    // Str; additions under other keys stay.
    for (const auto& c : deck->GetAllMyCards(true))
        if (c && c->RuntimeThings) c->RuntimeThings->RemoveAPAdditionByKey(orgParams.StrParam);
    RefreshHand();
}

void LAE_RmvMdlCardsFisrtOneAPAddition::RunEffects() {
    Player* p = Steps::FightPlayer();
    FightDeck* deck = Deck();
    // The mirror of the check in LAE_ReduceFirstMdlAP: it does nothing until a model card is
    // recorded as played this fight. It then clears the reduction from the model cards in the
    // deck, not just from the one played.
    if (!p || !deck || p->PlayedMdlCardsThisFight.empty()) return;
    for (const auto& c : ModelsOf(deck->GetAllMyCards(true)))
        if (c->RuntimeThings) c->RuntimeThings->RemoveAPAdditionByKey(kFirstMdl);
    RefreshHand();
}

void LAE_SessMore1AP::RunEffects() {
    // Changes the session's value only; a player already in a fight is not touched here.
    if (GameSessionData* sess = Sess()) sess->PlayerMaxAP += 1;
}

void LAE_SessMore1HandCard::RunEffects() {
    if (GameSessionData* sess = Sess()) sess->StageHandCardSlotAmt += 1;
}

void LAE_SessMore1ItemSlot::RunEffects() {
    GameSessionData* sess = Sess();
    if (sess && sess->ItemBackpack) sess->ItemBackpack->AddMaxItemSlot();
}

void LAE_SessMoreMaxHP::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    add = param.IntParam;
}
void LAE_SessMoreMaxHP::RunEffects() {
    GameSessionData* sess = Sess();
    if (!sess) return;
    // The session and the fight's player each receive the increase, so a fight in progress sees it
    // at once. Outside a fight only the session changes.
    sess->AddMaxHP(add, true);
    if (Player* p = Steps::FightPlayer()) p->AddMaxHP(add, true);
}

void LAE_StarComboMax::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p || !p->StarshieldCtrl) return;
    p->StarshieldCtrl->FillMaxCombo();
    PlayEffAnim();
}

void LAE_StrikeAddGuts::RunEffects() {
    FightDeck* deck = Deck();
    if (!deck) return;
    // Each matching card gets its own entry and its own state object, so no two cards share one.
    // Entries are appended without looking for an earlier one, so a second run in the same fight
    // would stack another.
    auto addTo = [this](CardV3Define& card) {
        if (card.Base.LocNameKey != "pc_c1_attMid") return;
        auto entry = std::make_shared<CardV3Def_TriggerAndRun>();
        entry->TriggerCategory = CardV3Def_TriggerAndRun::ETriggerCategory::PlayerCardPlaying;
        entry->TriggersOfCardPlay = ETriggersOfCardPlay::RunCards;
        entry->TriggerForWho = ETriggerForWho::ExecutorActor;
        entry->EffectsToActor.push_back(HSDealerSteps::StateToHold(orgParams.StrParam, orgParams.IntParam, -1));
        card.TriggerAndRunList.push_back(entry);
    };
    // Only cards in these three piles at the time of the run are changed; a card that joins the
    // fight later does not get the entry.
    for (const CardList* pile : {&deck->Hand, &deck->DiscardList, &deck->ToDrawList})
        for (const auto& c : *pile)
            if (c) addTo(*c);
}

void LAE_StrikebackOnFirstRound::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    sb = param.IntParam;
}
void LAE_StrikebackOnFirstRound::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p || Steps::Round() != 1) return;
    // The order matters, because the doubling covers the first bonus too. With sb 5,
    // la_firstIsBetter gives 5 + 3 = 8, and la_firstIsBetter2 then makes it 16.
    // LAE_RegenDefOnFirstRound would reach 13 from the same base.
    int value = sb;
    if (Steps::HasLA("la_firstIsBetter")) value += FirstBonus(sb);
    if (Steps::HasLA("la_firstIsBetter2")) value *= 2;
    Steps::RecordOn(p, p, HSDealerSteps::StateToHold("hs_actBuff_strikeBack", -1, value));
    PlayEffAnim();
}

void LAE_StunEnemy::RunEffects() {
    Player* p = Steps::FightPlayer();
    // The loss count must still be 0, so this has to run before the current loss is counted. The
    // attacker is read from this frame's received effect records, so it cannot run in a later
    // frame either.
    if (!Alive(p) || p->GetHPLoseSourceCnt("HPLoseByEnemyAtt") != 0 || p->toRcvActEffRecsThisFrame.empty()) return;
    // Only the first record is looked at; if its executor is not an enemy, nobody is stunned.
    const auto& first = p->toRcvActEffRecsThisFrame.front();
    Enemy* enemy = first ? dynamic_cast<Enemy*>(first->Executor.Get()) : nullptr;
    if (!enemy) return;
    bool swooping = false;
    if (enemy->ActSeriesMgr)
        for (const auto& s : enemy->ActSeriesMgr->RunningSeries())
            if (s && (s->ClassName() == "AAS_MvAP_Swooping" || s->ClassName() == "AAS_MvAP_SwoopingBoss")) swooping = true;
    // An enemy in the middle of a swoop gets a logic state instead of the ordinary dizzy state.
    // The return keeps it from receiving both, and also applies when that logic state is not
    // defined.
    if (swooping) {
        eng::Log::Info("Swoop dizz");
        HoldingStateMgr* logic = enemy->LogicHSMgr.get();
        if (logic && logic->GetJustHSDefine("hs_lgc_dizzOnStepableTile"))
            logic->AddState(p, "hs_lgc_dizzOnStepableTile", 2, 1);
        else
            eng::Log::Warning("LAE_StunEnemy: no logic state hs_lgc_dizzOnStepableTile; the swooping enemy is spared");
        return;
    }
    Steps::AddState(enemy, p, "hs_actDebuff_dizzy", -1, 2);
}

void LAE_UpgradeRndCardAPIfMultiModels::ParseParams(const Param3Types& param) {
    LAEffectDealer::ParseParams(param);
    atLeastXMdlCards = param.IntParam;
}
void LAE_UpgradeRndCardAPIfMultiModels::RunEffects() {
    if (!Steps::FightPlayer() || !Steps::OncePerRound("LAE_UpgradeRndCardAPIfMultiModels")) return;
    const CardList models = ModelsOf(Steps::Hand());
    // The threshold comes straight from Int, so 0 lets a hand without model cards pass. The empty
    // check on the upgradable cards below is what protects the random index.
    if (static_cast<int>(models.size()) < atLeastXMdlCards) return;
    CardList up;
    for (const auto& c : models)
        if (CardBackpackV3::CanUpgrade(c.get())) up.push_back(c);
    if (up.empty()) return;
    up[RandomUtil::RandomIdx(static_cast<int>(up.size()), false)]->RunUpgrade();
    RefreshHand();
    PlayEffAnim();
}

void LAE_UpTheCardsOnPick::RunEffects() {
    // Starts from the deck cards that can still be upgraded and keeps just the two named ones, so
    // copies that cannot go further are left alone.
    CardList up = UpgradableDeckCards();
    if (up.empty()) return;
    std::erase_if(up, [](const auto& c) {
        return !c || (c->Base.LocNameKey != "pc_c3_skl_editTrap" && c->Base.LocNameKey != "pc_c3_skl_envMagic");
    });
    UpgradeWithAnim(up);
}

void LAE_UseMdlGetMOVP::RunEffects() {
    if (!TurnModelsReach(orgParams.StrParam, "LAE_UseMdlGetMOVP")) return;
    // The player is used without a check because TurnModelsReach has already returned false if
    // there is none.
    Steps::FightPlayer()->AddWalkStepPoint(orgParams.IntParam);
    PlayEffAnim();
}

void LAE_UseMdlNextDrawMore::RunEffects() {
    if (!TurnModelsReach(orgParams.StrParam, "LAE_UseMdlNextDrawMore")) return;
    Steps::ExtraDraw(orgParams.IntParam);
    PlayEffAnim();
}

// ---- LAE_PickDiscardThenDrawCard ----

namespace {
constexpr const char* kPickDiscard = "LAE_PickDiscardThenDrawCard";

// Null when the canvas, the game play panel or its pick control is absent, or when the panel is of
// another type.
UICardPickCtrlUtil* PickPanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    return panel ? panel->CardPickCtrlUtil.Get() : nullptr;
}

// The picked cards go to the discard pile; when the last has landed as many are drawn.
void DiscardAndRedraw(const CardList& picked) {
    FightDeck* deck = Deck();
    Player* p = Steps::FightPlayer();
    if (!deck || picked.empty()) return;
    CardList moving;
    // Picked cards that have left the hand in the meantime are dropped, so they are neither
    // discarded twice nor counted for the redraw.
    for (const auto& c : picked)
        if (c && deck->IsInHand(c.get())) moving.push_back(c);
    if (moving.empty()) return;
    // The counter is shared because the callback is copied for each card and outlives this
    // function. It holds the full count before any card moves, so an early landing cannot trigger
    // the draw: with 3 cards, the first two landings return and the third draws 3.
    auto left = std::make_shared<int>(static_cast<int>(moving.size()));
    const int n = *left;
    auto landed = [left, n] {
        if (--*left > 0) return;
        EffectsHand::Get().PlayDiscardPutAnim(1, 0);
        if (StageCtrl* stage = StageCtrl::Current()) stage->RefreshAllCardStackAmt();
        FightDeck::NotifyView(&FightDeck::View::SetCardAnimFinish);
        FightDeck::NotifyView(&FightDeck::View::SetHoldAfterDraw);
        Steps::DrawNow(n);
        Player* pl = Steps::FightPlayer();
        if (pl && pl->hasSetStartPos) Steps::Rebind();
    };
    // Each card joins the discard pile before it leaves the hand, so it is in at least one pile
    // throughout. The loop runs over a separate list, so removing from the hand does not disturb
    // it.
    for (const auto& c : moving) {
        c->DealOvCardRefreshOnDiscardMe(p);
        deck->DiscardList.push_back(c);
        EffectsHand::Get().ShrinkHandCardToDiscard(c, landed);
        deck->RemoveFromHand(c);
    }
    RefreshHand();
}

void OpenPick() {
    // Offers the cards shown on screen, and falls back on the hand in the deck when none are
    // shown.
    const CardList hand = EffectsHand::Get().HandCardsOnScreen().empty() ? Steps::Hand()
                                                                           : EffectsHand::Get().HandCardsOnScreen();
    UICardPickCtrlUtil* pick = PickPanel();
    if (hand.empty() || !pick) return;
    pick->HideCG();
    pick->StartPick(eng::Localization::Translate("la_firstRoundRedraw_desc"), 10, hand,
                    [](CardList picked) { DiscardAndRedraw(picked); }, true, true);
    // Closed whichever way (confirmed or cancelled), the pick is used up for this fight.
    pick->OnDisabledDealOut = [] {
        if (StageCtrl* stage = StageCtrl::Current()) stage->Stat.OtherFlagSet.insert(kPickDiscard);
    };
}
}  // namespace

void LAE_PickDiscardThenDrawCard::RunEffects() {
    StageCtrl* stage = StageCtrl::Current();
    Player* p = Steps::FightPlayer();
    // The flag is set when the pick panel closes, not when it opens, so a run before that can
    // still get through to the steps below.
    if (!stage || !p || Steps::Round() != 1 || stage->Stat.OtherFlagSet.count(kPickDiscard)) return;
    if (stage->StartSituation == StageCtrl::EStartSituation::Normal && p->hasSetStartPos) return;
    if (Steps::Hand().empty()) return;
    UICardPickCtrlUtil* pick = PickPanel();
    // A panel that is already showing is started again at once, without the wait used further
    // down.
    if (pick && pick->gameObject()->activeSelf()) {
        eng::Log::Info("重复打开CardPickCtrlUtil");
        OpenPick();
        PlayEffAnim();
        return;
    }
    const auto enemies = stage->GetAllEnemies(true);
    // The wait below needs an enemy to run on, so with none present the pick opens directly.
    if (enemies.empty()) {
        eng::Log::Info("没准备好，直接打开 CardPickCtrlUtil");
        OpenPick();
        PlayEffAnim();
        return;
    }
    if (ActorActMgr* acts = enemies.front()->ActMgr.get()) {
        const std::string waitFlag = std::string("Wait_") + kPickDiscard;
        // The wait has its own flag, set before the act is registered. Further runs that reach
        // this branch in the same fight then do not queue a second opening; they only play the
        // artifact's animation.
        if (!stage->Stat.OtherFlagSet.count(waitFlag)) {
            stage->Stat.OtherFlagSet.insert(waitFlag);
            acts->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), enemies.front(), [] { OpenPick(); });
        }
        PlayEffAnim();
        return;
    }
    eng::Log::Info("ActMgr没准备好，直接打开 CardPickCtrlUtil");
    OpenPick();
    PlayEffAnim();
}
