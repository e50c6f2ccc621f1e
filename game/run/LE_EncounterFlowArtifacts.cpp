/*
 * Offers artifacts to the player or takes owned ones away, using the pick lists on the canvas. An
 * effect draws or looks up its artifacts, shows them in a list and returns; the callbacks then
 * change the inventory. Taking an offered artifact ends the encounter, while a plain removal
 * leaves it open. Offers that follow a card removal or an artifact removal are opened from inside
 * that first screen's callback. Values needed later are captured by copy, and the inventory is
 * fetched afresh in each callback.
 */
#include "game/run/LE_EncounterFlowArtifacts.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/logic_effects/EffectParams.h"
#include "game/run/GameSessionData.h"
#include "game/run/LE_EncounterFlow.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UILAPickListCtrl.h"

namespace {
using LAPtr = std::shared_ptr<LegendArtifactDefine>;
using LAList = std::vector<LAPtr>;
using ERule = UICardV3Remove::ESearchRules;

// The session owns the inventory, so the raw pointer is for immediate use and should not be
// captured in a callback. Null means that there is no run or it has no inventory.
LegendArtifactInventory* Inventory() {
    GameSessionData* sess = PathMapRun::Session();
    return sess && sess->LAInventory ? sess->LAInventory.get() : nullptr;
}
void CloseDialog() { LE_EncounterFlow::CloseEncounterDialog(); }

UILAPickListCtrl* OfferList() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UILAPickListCtrl* list = canvas ? canvas->LAPickListCtrl.Get() : nullptr;
    if (!list) eng::Log::Warning("artifact offer: no artifact pick list on the canvas");
    return list;
}
// A separate widget from the offer list. The swap picks the artifact to lose here, so the offer it
// opens from the callback goes to the other list.
UILAPickListCtrl* RemovalList() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UILAPickListCtrl* list = canvas ? canvas->LARemovePickListCtrl.Get() : nullptr;
    if (!list) eng::Log::Warning("artifact removal: no artifact removal list on the canvas");
    return list;
}

// A copy of the artifact of the key; a key no definition has logs one line.
LAPtr ArtifactOf(const std::string& key, const char* who) {
    LAPtr la =
        GameAPPGlobal::LegendArtifactLoader ? GameAPPGlobal::LegendArtifactLoader->GetDefine(key, true) : nullptr;
    if (!la) eng::Log::Error(std::string(who) + ": no artifact has the key \"" + key + "\"");
    return la;
}

// Closes the dialog whether or not anything was added, so a pick always ends the encounter.
void TakeLA(const LAPtr& la) {
    if (LegendArtifactInventory* inv = Inventory(); la && inv) inv->AddLegendArtifact(la, true);
    CloseDialog();
}

// A fresh offer of amount, leaving out what the list shows now.
UILAPickListCtrl::RefreshLA RefreshLA(int amount) {
    return [amount] {
        std::set<std::string> shown;
        if (UILAPickListCtrl* list = OfferList())
            for (const auto& entry : list->LAToPickItems)
                if (UILAToPick* e = entry.Get(); e && e->LaDefine()) shown.insert(e->LaDefine()->Key);
        return LegendArtifactProducer::ProduceFroLAFrag(amount, &shown);
    };
}

// The offer with a give-up button that ends the encounter, as every encounter offer but the
// must-take one has.
void OfferWithGiveUp(UILAPickListCtrl* list, const LAList& offer) {
    // Each of the three callbacks ends the encounter: the first after adding the artifact, the
    // other two without adding one.
    list->ShowLAAwardsToPick(
        offer, [](LAPtr la) { TakeLA(la); }, [] { CloseDialog(); }, true, [] { CloseDialog(); },
        eng::Localization::Translate("ui_giveup"));
}

// The removal screen by rule with the "ui_back" cancel; then the offer made after it.
void AfterRemoval(ERule rule, std::function<void()> then) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UICardV3Remove* remove = canvas ? canvas->CardV3Remove.Get() : nullptr;
    if (!remove) {
        eng::Log::Warning("artifact after a removal: no card removal screen on the canvas");
        return;
    }
    remove->ShowRemove(std::move(then), true, eng::Localization::Translate("ui_back"), rule);
}

// pickAmt owned artifacts at random (at least one), none when the run owns none.
LAList OwnedPick(int pickAmt) {
    LAList owned;
    // Null entries are dropped first, so callers can use the picks without finding a null among
    // them. An empty list returns before the random pick is asked to choose from nothing.
    if (LegendArtifactInventory* inv = Inventory())
        for (const LAPtr& la : inv->LAList)
            if (la) owned.push_back(la);
    return owned.empty() ? owned : RandomUtil::PickNFromList(pickAmt, owned);
}
}  // namespace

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
    LAPtr la = ArtifactOf(LAKey, "LE_GetLAEnct");
    UILAPickListCtrl* list = la ? OfferList() : nullptr;
    if (!list) return;
    // With canCancel false the list gets neither the give-up flag nor its button text, so the
    // artifact has to be taken.
    if (canCancel)
        OfferWithGiveUp(list, {la});
    else
        list->ShowLAAwardsToPick({la}, [](LAPtr picked) { TakeLA(picked); }, [] { CloseDialog(); });
}

void LE_GetRandomLAEnct::RunEffect() {
    UILAPickListCtrl* list = OfferList();
    if (!list) return;
    OfferWithGiveUp(list, LegendArtifactProducer::ProduceFroLAFrag(laAmt, nullptr));
    list->ShowRefreshBtn(RefreshLA(laAmt));
}

void LE_GetLA::RunEffect() {
    // Parameter text that was marked malformed makes the effect do nothing; the dialog stays open.
    if (malformed) return;
    UILAPickListCtrl* list = OfferList();
    if (!list) return;
    // The false and the empty callbacks stand where OfferWithGiveUp passes true and its closing
    // callbacks. TakeLA is therefore the one callback here that ends the encounter.
    list->ShowLAAwardsToPick(
        LegendArtifactProducer::ProduceFroLAFrag(laAmt, nullptr), [](LAPtr la) { TakeLA(la); }, {}, false, {},
        eng::Localization::Translate("ui_giveup"));
    list->ShowRefreshBtn(RefreshLA(laAmt));
}

void LE_GetRandomBossLAEnct::RunEffect() {
    if (malformed) return;
    if (UILAPickListCtrl* list = OfferList()) OfferWithGiveUp(list, LegendArtifactProducer::ProduceFromBossToPick(laAmt));
}

void LE_GetLAAfterRmvLgdCardEnct::RunEffect() {
    // Copied because the callback runs after this method has returned and must not reach back into
    // the effect.
    const std::string key = laKey;
    AfterRemoval(ERule::LegendCards, [key] {
        LAPtr la = ArtifactOf(key, "LE_GetLAAfterRmvLgdCardEnct");
        UILAPickListCtrl* list = la ? OfferList() : nullptr;
        // The card is already gone by now, so a failed offer ends the encounter instead of leaving
        // the player in it with the removal choice still open.
        if (!list) {
            CloseDialog();
            return;
        }
        OfferWithGiveUp(list, {la});
    });
}

void LE_GetLAAfterRmvUpCardEnct::RunEffect() {
    AfterRemoval(ERule::Upgraded, [] {
        UILAPickListCtrl* list = OfferList();
        if (!list) {
            CloseDialog();
            return;
        }
        // The amount is fixed at one, for the first draw as well as for each refresh, so this
        // effect takes no parameter.
        OfferWithGiveUp(list, LegendArtifactProducer::ProduceFroLAFrag(1, nullptr));
        list->ShowRefreshBtn(RefreshLA(1));
    });
}

void LE_RandomPickToRmvLA::RunEffect() {
    if (malformed) return;
    const LAList offer = OwnedPick(pickAmt);
    // The list is looked up only when there is something to offer; a run without artifacts returns
    // quietly, with no warning about the canvas.
    UILAPickListCtrl* list = offer.empty() ? nullptr : OfferList();
    if (!list) return;
    list->ShowLAAwardsToPick(offer, [](LAPtr la) {
        if (LegendArtifactInventory* inv = Inventory(); la && inv) inv->RemoveLegendArtifact(la->Key);
    });
    // Written after the list is shown, so this title stands over whatever the show call put there.
    if (list->TxtTitle) list->TxtTitle->text = eng::Localization::Translate("ui_pickOneLAToRmv");
}

void LE_RandomPickToRmvLAAndGetNew::ParseParamsStr(const std::string& s) {
    const auto items = EffectParams::SplitList(s);
    // "2;k1" sets pickAmt to 2 and newLAKey to k1. "2" and "2;" are both refused, whether the
    // split yields one item or an empty second one, because a swap without a new key would have
    // nothing to give.
    if (items.size() != 2 || items[1].empty()) {
        EffectParams::MalformedParam(typeid(*this), s);
        malformed = true;
        return;
    }
    ReadInt(items[0], pickAmt);
    newLAKey = items[1];
}

void LE_RandomPickToRmvLAAndGetNew::RunEffect() {
    if (malformed) return;
    // The new artifact is checked first: a swap must not take one away and offer nothing.
    if (!ArtifactOf(newLAKey, "LE_RandomPickToRmvLAAndGetNew")) return;
    const LAList offer = OwnedPick(pickAmt);
    UILAPickListCtrl* list = offer.empty() ? nullptr : RemovalList();
    if (!list) return;
    const std::string key = newLAKey;
    // The steps depend on their order: the chosen artifact leaves first, then the new one is
    // looked up again and offered. If that offer cannot be shown, the dialog is closed here, as no
    // later callback would do it.
    list->ShowLAAwardsToPick(offer, [key](LAPtr la) {
        if (LegendArtifactInventory* inv = Inventory(); la && inv) inv->RemoveLegendArtifact(la->Key);
        LAPtr next = ArtifactOf(key, "LE_RandomPickToRmvLAAndGetNew");
        UILAPickListCtrl* pick = next ? OfferList() : nullptr;
        if (!pick) {
            CloseDialog();
            return;
        }
        // The offer holds one entry, so the picked value is ignored and the artifact is added by
        // its key. No give-up is passed, as the old artifact has already been paid.
        pick->ShowLAAwardsToPick({next}, [key](LAPtr) {
            if (LegendArtifactInventory* inv = Inventory()) inv->AddLegendArtifact(key);
            CloseDialog();
        });
        if (pick->TxtTitle) pick->TxtTitle->text = eng::Localization::Translate("ui_confirmOneLA");
    });
    if (list->TxtTitle) list->TxtTitle->text = eng::Localization::Translate("ui_pickOneLAToRmv");
}

void LE_RmvLA::RunEffect() {
    // An empty key means that there is nothing to remove. The dialog is not touched in either
    // case.
    if (laKey.empty()) return;
    if (LegendArtifactInventory* inv = Inventory()) inv->RemoveLegendArtifact(laKey);
}

void LE_EncounterFlowArtifacts::Register() {
    ObjectMaker::Register<LogicEffect, LE_GetLA>("LE_GetLA");
    ObjectMaker::Register<LogicEffect, LE_GetRandomBossLAEnct>("LE_GetRandomBossLAEnct");
    ObjectMaker::Register<LogicEffect, LE_GetLAAfterRmvLgdCardEnct>("LE_GetLAAfterRmvLgdCardEnct");
    ObjectMaker::Register<LogicEffect, LE_GetLAAfterRmvUpCardEnct>("LE_GetLAAfterRmvUpCardEnct");
    ObjectMaker::Register<LogicEffect, LE_RandomPickToRmvLA>("LE_RandomPickToRmvLA");
    ObjectMaker::Register<LogicEffect, LE_RandomPickToRmvLAAndGetNew>("LE_RandomPickToRmvLAAndGetNew");
    ObjectMaker::Register<LogicEffect, LE_RmvLA>("LE_RmvLA");
}
