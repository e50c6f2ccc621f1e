/*
 * Changes the deck during an encounter: removes, upgrades, downgrades or hands out cards, either
 * at random or through a screen on the canvas. Random effects take their cards from the deck,
 * change it and play an animation if the canvas has one; a missing animation does not stop the
 * change. Effects that let the player choose return after opening the screen and finish in its
 * callback, with the values they need captured by copy. Deck and canvas are looked up again in
 * each callback. Some effects close the encounter dialog when done and others leave it open, so
 * check this for each one.
 */
#include "game/run/LE_EncounterFlowCards.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/logic_effects/EffectParams.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/GameSessionData.h"
#include "game/run/LE_EncounterFlow.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"
#include "game/ui_run/UISoulOrbCS.h"

namespace {
using CardPtr = std::shared_ptr<CardV3Define>;
using CardList = std::vector<CardPtr>;
using ERule = UICardV3Remove::ESearchRules;

// Null when there is no run or it has no deck. The session owns the deck, so use the pointer at
// once and do not keep it for a callback.
CardBackpackV3* Deck() {
    GameSessionData* sess = PathMapRun::Session();
    return sess && sess->CardBackpack ? sess->CardBackpack.get() : nullptr;
}
UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }
void CloseDialog() { LE_EncounterFlow::CloseEncounterDialog(); }

void AddAll(const CardList& cards) {
    if (CardBackpackV3* deck = Deck())
        for (const CardPtr& c : cards)
            if (c) deck->AddNewCard(c);
}

// Only the visual part: the cards must already have left the deck. With no cards or no animation
// control it does nothing.
void Burn(const CardList& cards) {
    if (cards.empty()) return;
    UIGameCanvas* canvas = Canvas();
    if (UICardV3DestroyAnimCtrl* anim = canvas ? canvas->CardV3DestroyAnimCtrl.Get() : nullptr)
        anim->ShowCardsDestroyAnim(&cards, nullptr);
}

// The deck's cards (none null), only those not marked NotRemovable when asked.
CardList DeckCards(bool onlyRemovable) {
    CardList out;
    if (CardBackpackV3* deck = Deck())
        for (const CardPtr& c : deck->allCards)
            if (c && !(onlyRemovable && c->Base.NotRemovable)) out.push_back(c);
    return out;
}

// The random removals' count: at most the deck's size minus one; 0 or less means nothing.
CardList PickForRemoval(int& amt, bool onlyRemovable) {
    CardBackpackV3* deck = Deck();
    if (!deck) return {};
    // The size is cast before the subtraction, because an unsigned 0 minus 1 would wrap to a huge
    // number. An empty deck gives a cap of -1, which ends in the check for 0 or less.
    const int cap = static_cast<int>(deck->allCards.size()) - 1;
    if (amt > cap) amt = cap;
    if (amt <= 0) return {};
    CardList candidates = DeckCards(onlyRemovable);
    if (candidates.empty()) return {};
    return RandomUtil::PickNFromList(amt, candidates);
}

// Removes the card (not forced) and burns it when it left.
void RemoveAndBurn(const CardPtr& card) {
    CardBackpackV3* deck = Deck();
    // RemoveCard may refuse a card when not forced, so the burn depends on its result; a card that
    // stays must not be shown burning.
    if (deck && card && deck->RemoveCard(card, false)) Burn({card});
}

UICardV3Remove* RemoveScreen(const char* who) {
    UIGameCanvas* canvas = Canvas();
    UICardV3Remove* remove = canvas ? canvas->CardV3Remove.Get() : nullptr;
    if (!remove) eng::Log::Warning(std::string(who) + ": no card removal screen on the canvas");
    return remove;
}

// The cards of the list, a fresh copy each; a key the card index lacks logs one error and gives
// no card, the others still come.
CardList BuildCards(const std::vector<Param3Types>& entries, const char* who) {
    CardList out;
    if (!GameAPPGlobal::CardV3Loader) return out;
    for (const Param3Types& p : entries) {
        // The try surrounds one entry, so an unknown key ends that entry alone and the loop goes
        // on with the next. An entry with IntParam 2 yields two separate copies, and one with 0 or
        // less yields none.
        try {
            for (int i = 0; i < p.IntParam; ++i)
                out.push_back(GameAPPGlobal::CardV3Loader->GetCardDefineByKey(p.StrParam, true));
        } catch (const std::exception& e) {
            eng::Log::Error(std::string(who) + ": " + e.what());
        }
    }
    return out;
}
}  // namespace

void LE_GetCardV3ForceAfterRmvCardEnct::RunEffect() {
    UICardV3Remove* remove = RemoveScreen("LE_GetCardV3ForceAfterRmvCardEnct");
    // With no removal screen the player can give up no card, so the encounter ends and none are
    // handed out.
    if (!remove) {
        CloseDialog();
        return;
    }
    // The callback gets its own copy of the list, since it runs after this method has returned.
    const auto entries = forceRcvCards;
    remove->ShowRemove(
        [entries] {
            if (entries.empty()) return;
            const CardList cards = BuildCards(entries, "LE_GetCardV3ForceAfterRmvCardEnct");
            UIGameCanvas* canvas = Canvas();
            UIMultiCardV3Confirm* confirm = canvas ? canvas->MultiCardV3Confirm.Get() : nullptr;
            // The old card is already gone, so without a confirmation the new ones are added
            // directly instead of being lost. If no card could be built, AddAll adds nothing and
            // the dialog still closes.
            if (cards.empty() || !confirm) {
                AddAll(cards);
                CloseDialog();
                return;
            }
            // The confirm callback is null, so the cards cannot be declined: closing the view is
            // what adds them and ends the encounter.
            confirm->ShowCardConfirm(eng::Localization::Translate("ui_confirmTakeCards"), cards, nullptr, [cards] {
                AddAll(cards);
                CloseDialog();
            });
        },
        false, std::string(), ERule::AllCards);
}

void LE_GetRndmUpCardV3Enct::RunEffect() {
    CardBackpackV3* deck = Deck();
    const CardList upgradable = deck ? deck->GetAllUpgradableCards() : CardList{};
    // Nothing can be upgraded, or the parameter was bad: no animation will run, so the dialog is
    // closed here.
    if (malformed || upgradable.empty()) {
        CloseDialog();
        return;
    }
    const CardList picked = RandomUtil::PickNFromList(Amt, upgradable);
    UIGameCanvas* canvas = Canvas();
    UICardV3UpgradeAnimCtrl* anim = canvas ? canvas->CardV3UpgradeAnimCtrl.Get() : nullptr;
    // The animation copies its cards at the call, so it starts before the upgrades.
    if (anim) anim->ShowCardsUpgradeAnim(&picked, [] { CloseDialog(); });
    for (const CardPtr& c : picked) c->RunUpgrade();
    // The dialog is closed from one place only: the animation's end callback if there is an
    // animation, otherwise here, after the upgrades.
    if (!anim) CloseDialog();
}

// Replaces the whole list, so names from an earlier parse do not remain.
void LE_CardAwards::ParseParamsStr(const std::string& s) { CardNames = EffectParams::SplitList(s); }

void LE_RandomRmvCards::RunEffect() {
    if (malformed) return;
    // OnlyRemovable() narrows the candidates before the draw, while Forced() is passed to
    // RemoveCard afterwards. The two settings are independent.
    const CardList picked = PickForRemoval(amt, OnlyRemovable());
    CardBackpackV3* deck = Deck();
    if (picked.empty() || !deck) return;
    CardList gone;
    // Only cards that really left the deck are collected, and they burn together in a single
    // animation.
    for (const CardPtr& c : picked)
        if (deck->RemoveCard(c, Forced())) gone.push_back(c);
    Burn(gone);
}

void LE_RandomPickToRmvCard::RunEffect() {
    if (malformed) return;
    // Here amt is the number of cards shown, not removed. In a deck of 10 with amt 3 the player
    // sees three random cards and loses the one chosen.
    const CardList picked = PickForRemoval(amt, OnlyRemovable());
    if (picked.empty()) return;
    UIGameCanvas* canvas = Canvas();
    UICardV3OnePickCtrl* pick = canvas ? canvas->CardV3OnePickCtrl.Get() : nullptr;
    if (!pick) {
        eng::Log::Warning("LE_RandomPickToRmvCard: no one-card pick on the canvas");
        return;
    }
    auto params = std::make_shared<UICardV3OnePickCtrl::ShowParams>();
    // The choice cannot be cancelled, so the player has to name one of the cards shown.
    params->CanCancel = false;
    pick->ShowCardsToPickOne(params, &picked, eng::Localization::Translate("ui_titleSelectCardRemove"),
                             [](const CardPtr& card) { RemoveAndBurn(card); }, nullptr);
}

void LE_RandomDownCardsEcnt::RunEffect() {
    CardBackpackV3* deck = Deck();
    if (!deck) return;
    const CardList upgraded = deck->GetAllUpgradedCards();
    if (upgraded.empty()) return;
    const CardPtr card = RandomUtil::RandomOneFromList(upgraded);
    if (!card) return;
    // The lower-level copy is made before the deck is touched. If it fails, the method returns
    // with the original still in place.
    CardPtr copy = UICardV3DownLevelPreview::MakeDownLevelCopy(*card);
    if (!copy) return;  // the line is logged; the card stays as it is
    UIGameCanvas* canvas = Canvas();
    // The preview gets the original card and is optional; the exchange below happens without it
    // too.
    if (UICardV3DownLevelPreview* preview = canvas ? canvas->CardV3DownLevelPreview.Get() : nullptr)
        preview->ShowDownLevelPreview(card, nullptr);
    // The original is removed by force, so that a card which a plain removal would refuse is still
    // exchanged for its copy and not kept beside it.
    deck->RemoveCard(card, true);
    deck->AddNewCard(copy);
}

void LE_OpenRemoveCardLayerEnct::RunEffect() {
    UICardV3Remove* remove = RemoveScreen("LE_OpenRemoveCardLayerEnct");
    if (!remove) return;
    // Copied so that the callback does not read the effect's field later. When the flag is false
    // the dialog remains open after the removal.
    const bool close = shouldCloseEventDialog;
    remove->ShowRemove(
        [close] {
            if (close) CloseDialog();
        },
        false, std::string(), ERule::AllCards);
}

void LE_OpenRemoveCardLayerCS::RunEffect() {
    if (malformed) return;
    GameProfileData* profile = PathMapRun::Profile();
    // Only a check; nothing is paid yet. With a price of 50, a profile holding 50 passes, while
    // one holding 49 gets the log line and no screen.
    if (!profile || profile->SoulOrbsAmt < price) {
        eng::Log::Info("LE_OpenRemoveCardLayerCS: the profile cannot pay " + std::to_string(price) + " soul orbs");
        return;
    }
    UICardV3Remove* remove = RemoveScreen("LE_OpenRemoveCardLayerCS");
    if (!remove) return;
    const int cost = price;
    remove->ShowRemove(
        [cost] {
            UIGameCanvas* canvas = Canvas();
            UICardV3Remove* screen = canvas ? canvas->CardV3Remove.Get() : nullptr;
            GameProfileData* p = PathMapRun::Profile();
            // Payment comes after the removal and only if a card really left, so backing out costs
            // nothing. CostSoulOrbs can still fail here, and then the ware is not marked as sold.
            if (!screen || !screen->LastConfirmRemoved() || !p || !p->CostSoulOrbs(cost)) return;
            // The canvas needs no null check here, since screen is non-null only when the canvas
            // was found.
            UISoulOrbCSCtrl* stall = canvas->SoulOrbCSCtrl.Get();
            if (!stall) return;
            // The ware is found by its effect's class name, and the first match alone is marked as
            // sold out.
            for (UISoulOrbCSItem* ware : stall->Items())
                if (ware->LogicEffectConf.ClassName == "LE_OpenRemoveCardLayerCS") {
                    ware->SetSoldOut();
                    break;
                }
        },
        true, eng::Localization::Translate("ui_giveup"), ERule::AllCards);
}

void LE_OpenCardUpgradeEnct::RunEffect() {
    CardBackpackV3* deck = Deck();
    // With nothing to upgrade the screen is not opened and nothing is logged, as this is an
    // ordinary state of the deck. The dialog is left as it is on every path.
    if (!deck || deck->GetAllUpgradableCards().empty()) return;
    UIGameCanvas* canvas = Canvas();
    if (UICardV3Upgrade* up = canvas ? canvas->CardV3Upgrade.Get() : nullptr)
        up->ShowCards(nullptr, nullptr);
    else
        eng::Log::Warning("LE_OpenCardUpgradeEnct: no upgrade screen on the canvas");
}

// Variants such as the Force and X classes are registered under names of their own, so each can be
// created separately by its text name.
void LE_EncounterFlowCards::Register() {
    ObjectMaker::Register<LogicEffect, LE_GetCardV3ForceAfterRmvCardEnct>("LE_GetCardV3ForceAfterRmvCardEnct");
    ObjectMaker::Register<LogicEffect, LE_GetRndmUpCardV3Enct>("LE_GetRndmUpCardV3Enct");
    ObjectMaker::Register<LogicEffect, LE_CardAwards>("LE_CardAwards");
    ObjectMaker::Register<LogicEffect, LE_RandomCardAwards>("LE_RandomCardAwards");
    ObjectMaker::Register<LogicEffect, LE_RandomAwards>("LE_RandomAwards");
    ObjectMaker::Register<LogicEffect, LE_RandomRmvCards>("LE_RandomRmvCards");
    ObjectMaker::Register<LogicEffect, LE_RandomRmvCardsForce>("LE_RandomRmvCardsForce");
    ObjectMaker::Register<LogicEffect, LE_RandomRmvCardsForceX>("LE_RandomRmvCardsForceX");
    ObjectMaker::Register<LogicEffect, LE_RandomPickToRmvCard>("LE_RandomPickToRmvCard");
    ObjectMaker::Register<LogicEffect, LE_RandomPickToRmvCardX>("LE_RandomPickToRmvCardX");
    ObjectMaker::Register<LogicEffect, LE_RandomDownCardsEcnt>("LE_RandomDownCardsEcnt");
    ObjectMaker::Register<LogicEffect, LE_OpenRemoveCardLayerEnct>("LE_OpenRemoveCardLayerEnct");
    ObjectMaker::Register<LogicEffect, LE_OpenRemoveCardLayerCS>("LE_OpenRemoveCardLayerCS");
    ObjectMaker::Register<LogicEffect, LE_OpenCardUpgradeEnct>("LE_OpenCardUpgradeEnct");
}
