/*
 * Carries out the encounter effects that show another encounter, offer artifacts or cards, or hand
 * over an item. Parameter text must be parsed before RunEffect, which works from the fields it
 * fills. Offers go to a screen on the canvas and finish later in a callback, which puts the choice
 * into the run's inventory or deck and closes the encounter dialog. An offer that is empty or has
 * no screen closes the dialog at once, because no callback would then do it. Callbacks look the
 * session up again when they run instead of holding a pointer to it.
 */
#include "game/run/LE_EncounterFlow.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardPoolV3.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/logic_effects/EffectParams.h"
#include "game/persistence/PersistenceScreens.h"
#include "game/run/EncounterConfLoader.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/AwardItemDrops.h"
#include "game/ui_run/UICardAwardPickV3Ctrl.h"
#include "game/ui_run/UIPanelEventDialog.h"

namespace {
using LAPtr = std::shared_ptr<LegendArtifactDefine>;

// T serves only to name the effect in the malformed-parameter report. Empty text, and text that
// gives no integer, leave the field at its current value, so the defaults in the class
// declarations survive: with laAmt at 1, "" keeps 1 and "3" sets 3.
template <class T>
void ReadInto(const std::string& s, int& field) {
    if (s.empty()) return;
    if (auto v = EffectParams::ReadInt(s))
        field = *v;
    else
        EffectParams::MalformedParam(typeid(T), s);
}

// Runs when the player picks from the list. The dialog is closed even if the artifact or the
// inventory is missing, since the encounter would otherwise stay open after its offer is gone.
void TakeLA(const LAPtr& la) {
    GameSessionData* sess = PathMapRun::Session();
    if (la && sess && sess->LAInventory) sess->LAInventory->AddLegendArtifact(la, true);
    LE_EncounterFlow::CloseEncounterDialog();
}

// The offer; an empty one ends the encounter, since nothing would close it.
void OfferLAs(const std::vector<LAPtr>& offer) {
    if (offer.empty()) {
        eng::Log::Warning("encounter artifact offer is empty");
        LE_EncounterFlow::CloseEncounterDialog();
        return;
    }
    // Checked before showing, because the take callback is the only thing here that ends the
    // encounter and it cannot run without a list.
    if (!PersistenceScreens::Get().HasLAPickList()) {
        eng::Log::Warning("encounter artifact offer: no artifact pick list on the canvas");
        LE_EncounterFlow::CloseEncounterDialog();
        return;
    }
    PersistenceScreens::Get().ShowLAAwardsToPick(offer, [](LAPtr la) { TakeLA(la); });
}
// Cards of the character's pool: in chapter 1 only normal and advanced ones.
std::optional<std::vector<std::shared_ptr<CardV3Define>>> DrawFromCardPool(int amt) {
    CardPoolV3::CardPoolPickParam param;
    // The quality filter is passed in chapter 1 only; in other chapters the null pointer asks for
    // the pool without one. The parameter is a local, so the pointer to it must be used during the
    // call.
    const bool firstChapter = PathMapRun::Chapter() == 1;
    if (firstChapter) {
        param.IsUseQualityFilter = true;
        param.QualityFilters = {ECardQuality::Normal, ECardQuality::Advanced};
    }
    auto pool = CardPoolV3::GenPrizePool(firstChapter ? &param : nullptr);
    // A missing pool gives nullopt, which both callers treat in the same way as an empty draw.
    return pool ? CardPoolV3::GetPickOptions(&*pool, amt) : std::nullopt;
}

// Null cards are skipped, and without a session or deck nothing is added. The caller closes the
// dialog, so this can be used for one picked card as well as for a whole gift.
void AddToDeck(const std::vector<std::shared_ptr<CardV3Define>>& cards) {
    GameSessionData* sess = PathMapRun::Session();
    if (!sess || !sess->CardBackpack) return;
    for (const auto& card : cards)
        if (card) sess->CardBackpack->AddNewCard(card);
}
}  // namespace

// Does nothing when there is no panel or it is not open, so callers and late callbacks need no
// check of their own.
void LE_EncounterFlow::CloseEncounterDialog() {
    if (UIPanelEventDialog* panel = UIPanelEventDialog::OnCanvas())
        if (panel->IsOpen()) panel->ClosePanel();
}

void LE_EncounterEventDialog::RunEffect() {
    auto enc = GameAPPGlobal::EncounterLoader ? GameAPPGlobal::EncounterLoader->GetByKey(EvtKey) : nullptr;
    if (!enc) {
        eng::Log::Error("找不到遭遇事件错误：" + EvtKey);
        return;
    }
    UIPanelEventDialog* panel = UIPanelEventDialog::OnCanvas();
    if (!panel) return;
    // Stops encounters that lead to each other from looping. If A shows B and B leads back to A, A
    // is already part of this visit, so the dialog closes instead of showing it again.
    if (panel->ShownInThisVisit(enc->EncounterKey)) {
        eng::Log::Warning("encounter " + panel->VisitChainText() + " leads back to \"" + enc->EncounterKey +
                          "\", already open in this visit: the visit ends");
        LE_EncounterFlow::CloseEncounterDialog();
        return;
    }
    panel->ShowDialog(enc->GetImgName(), enc->EncounterKey, enc->Options, "ecnt_ui_title", std::string());
}

void LE_GetLAEnct::ParseParamsStr(const std::string& s) {
    const auto items = EffectParams::SplitList(s);
    if (!items.empty()) LAKey = items[0];
    if (items.size() > 1) canCancel = EffectParams::ReadBool(items[1], true);
}

void LE_GetLAEnct::RunEffect() {
    if (LAKey.empty()) {
        eng::Log::Error("配置了空的LAKey");
        return;
    }
    auto la =
        GameAPPGlobal::LegendArtifactLoader ? GameAPPGlobal::LegendArtifactLoader->GetDefine(LAKey, true) : nullptr;
    // An unknown key or missing loader becomes an empty offer, so OfferLAs logs it and ends the
    // encounter.
    OfferLAs(la ? std::vector<LAPtr>{la} : std::vector<LAPtr>{});
}

void LE_GetRandomLAEnct::ParseParamsStr(const std::string& s) { ReadInto<LE_GetRandomLAEnct>(s, laAmt); }

void LE_GetRandomLAEnct::RunEffect() { OfferLAs(LegendArtifactProducer::ProduceFroLAFrag(laAmt, nullptr)); }

void LE_GetPickCardV3Enct::ParseParamsStr(const std::string& s) { ReadInto<LE_GetPickCardV3Enct>(s, PickPoolAmt); }

void LE_GetPickCardV3Enct::RunEffect() {
    auto options = DrawFromCardPool(PickPoolAmt);
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UICardAwardPickV3Ctrl* picker = canvas ? canvas->CardAwardPickV3Ctrl.Get() : nullptr;
    // The options and the picker are tested together because either one missing means that no
    // close callback would ever end the encounter.
    if (!options || options->empty() || !picker) {
        eng::Log::Warning("encounter card pick: nothing to offer or no pick screen; the encounter ends");
        LE_EncounterFlow::CloseEncounterDialog();
        return;
    }
    // Picking only adds the card. Ending the encounter is left to the close callback, which serves
    // both a taken card and a give-up, so the pick callback must not close the dialog as well.
    picker->ShowCardAwardsToPick(
        &*options, [](const std::shared_ptr<CardV3Define>& card) { AddToDeck({card}); },
        [] { LE_EncounterFlow::CloseEncounterDialog(); }, true, nullptr, eng::Localization::Translate("ui_giveup"));
}

void LE_GetRandomCardV3Enct::ParseParamsStr(const std::string& s) {
    if (s.empty()) return;
    const auto items = EffectParams::SplitList(s);
    // "3" sets the amount alone; "3;true;false" gives three upgraded cards that may be declined.
    // The flags are compared with the exact text "true", so "True" or "1" reads as false. Items
    // after the third are ignored.
    if (items.size() == 1) {
        ReadInto<LE_GetRandomCardV3Enct>(s, Amt);
    } else if (items.size() >= 3) {
        ReadInto<LE_GetRandomCardV3Enct>(items[0], Amt);
        IsUpgraded = items[1] == "true";
        IsForceToGet = items[2] == "true";
    }
}

void LE_GetRandomCardV3Enct::RunEffect() {
    auto drawn = DrawFromCardPool(Amt);
    // The member is replaced on each run, so cards from an earlier run are not given again.
    cards = drawn ? *drawn : std::vector<std::shared_ptr<CardV3Define>>{};
    // The upgrade comes before the confirmation, so the player sees the cards in the state in
    // which they will enter the deck.
    if (IsUpgraded)
        for (const auto& card : cards)
            if (card && CardBackpackV3::CanUpgrade(card.get())) card->RunUpgrade();
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIMultiCardV3Confirm* confirm = canvas ? canvas->MultiCardV3Confirm.Get() : nullptr;
    if (cards.empty() || !confirm) {
        eng::Log::Warning("encounter card gift: nothing to give or no confirmation on the canvas; the encounter ends");
        LE_EncounterFlow::CloseEncounterDialog();
        return;
    }
    const std::string title = eng::Localization::Translate("ui_confirmTakeCards");
    if (IsForceToGet) {
        // The callback runs after RunEffect has returned, so it holds its own list and does not
        // depend on this effect still existing. With no confirm callback, closing is the one way
        // out, and it adds the cards.
        auto given = cards;
        confirm->ShowCardConfirm(title, cards, nullptr, [given] {
            AddToDeck(given);
            LE_EncounterFlow::CloseEncounterDialog();
        });
    } else {
        confirm->ShowCardConfirm(
            title, cards, [](const std::vector<std::shared_ptr<CardV3Define>>& taken) { AddToDeck(taken); },
            [] { LE_EncounterFlow::CloseEncounterDialog(); });
    }
}

void LE_GetItemEnct::RunEffect() {
    auto item = itemKey.empty() || !GameAPPGlobal::ItemV3Loader ? nullptr
                                                                : GameAPPGlobal::ItemV3Loader->GetDefine(itemKey, true);
    GameSessionData* sess = PathMapRun::Session();
    if (!item || !sess || !sess->ItemBackpack) return;
    ItemV3Backpack* bp = sess->ItemBackpack.get();
    // A negative index means that no slot is free. The replace view then takes over and the item
    // is added in its callback; the received alert is not shown on this path.
    if (AwardItemDrops::GetFreeSlotIdx(bp) < 0) {
        // The key is copied for the callback, which adds the item by key to whichever slot is free
        // by then.
        const std::string key = itemKey;
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        if (UIItemRmvSelection* replace = canvas ? canvas->ItemRmvSelection.Get() : nullptr)
            replace->ShowSelection(
                item,
                [key] {
                    GameSessionData* s = PathMapRun::Session();
                    if (s && s->ItemBackpack) s->ItemBackpack->AddItemToFreeSlot(key, true);
                },
                true, nullptr);
        return;
    }
    std::string text = eng::Localization::Translate("ui_alertItemReceived");
    const std::string name = eng::Localization::Translate(itemKey);
    // The 12 is the length of "{{itemName}}": two braces, eight letters, two braces. Only the
    // first occurrence is replaced, and a translation without it is shown as it stands.
    if (auto at = text.find("{{itemName}}"); at != std::string::npos) text.replace(at, 12, name);
    PathMapRun::ShowAlert(nullptr, text, 1.5f, nullptr);
    bp->AddItemToFreeSlot(item, true);
}

// The names are plain strings, so renaming a class does not change the text under which its effect
// is registered.
void LE_EncounterFlow::Register() {
    ObjectMaker::Register<LogicEffect, LE_EncounterEventDialog>("LE_EncounterEventDialog");
    ObjectMaker::Register<LogicEffect, LE_GetLAEnct>("LE_GetLAEnct");
    ObjectMaker::Register<LogicEffect, LE_GetRandomLAEnct>("LE_GetRandomLAEnct");
    ObjectMaker::Register<LogicEffect, LE_GetPickCardV3Enct>("LE_GetPickCardV3Enct");
    ObjectMaker::Register<LogicEffect, LE_GetRandomCardV3Enct>("LE_GetRandomCardV3Enct");
    ObjectMaker::Register<LogicEffect, LE_GetItemEnct>("LE_GetItemEnct");
}
