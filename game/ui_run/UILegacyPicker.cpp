/*
 * Turns a legacy node's result into clickable buttons and grants each part to the run when its
 * button is clicked. GenPickers clones a template for each part present and hands the part to the
 * clone's setter; a click goes through OnPointerClick to the kind's OnClickDo, and the grant ends
 * in OnFinishDestroy. A card choice, or an item without a free slot, first passes through another
 * screen whose callback finishes the job. The panel keeps no list of its buttons: Pickers reads
 * the children, and Leave decides by that whether to ask.
 */
#include "game/ui_run/UILegacyPicker.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameObjectUtil.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/AwardItemDrops.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/RunHudScreens.h"
#include "game/ui_run/UICardAwardPickV3Ctrl.h"

namespace {
using eng::Localization;
using Category = GameStatDefines::ECategory;

// Counts a key as seen when it is offered, whether or not the player takes it; without a profile
// nothing is recorded.
void CountSeen(Category c, const std::string& key) {
    GameProfileData* profile = AwardRunAccess::Profile();
    if (profile && profile->ProfileStat) profile->ProfileStat->AddVisitedCount(c, key);
}

// Shifts the colour by a signed amount and leaves alpha alone. Nothing is stored here, so each
// enter needs its exit with the same amount: at 0.04 a channel of 0.50 goes to 0.54 and back.
void Brighten(eng::Image* img, float by) {
    if (!img) return;
    img->color.r += by;
    img->color.g += by;
    img->color.b += by;
}

template <class T>
T* NewPicker(const eng::Ref<T>& tmpl, eng::GameObject* parent) {
    // A missing template or parent gives null, and GenPickers then leaves that part out.
    if (!tmpl || !parent) return nullptr;
    eng::GameObject* go = eng::GameObject::Clone(tmpl->gameObject(), parent);
    if (!go) return nullptr;
    go->SetActive(true);
    return go->GetComponent<T>();
}
}  // namespace

// ---- the button base ----

void UIPickerBtn::OnPointerEnter(eng::PointerEventData&) {
    Brighten(ImgBG.Get(), HoverHLVal);
    ShowItemInfo();
}

void UIPickerBtn::OnPointerExit(eng::PointerEventData&) {
    Brighten(ImgBG.Get(), -HoverHLVal);
    HideItemInfo();
}

void UIPickerBtn::OnPointerClick(eng::PointerEventData&) { OnClickDo(); }

void UIPickerBtn::ShowItemInfo() {
    // Both keys are needed. A kind whose setter fills neither, such as money or fragments, shows
    // no tip unless the keys were set elsewhere.
    if (onHoverTipKey.empty() || onHoverTipDescKey.empty()) return;
    UIItemTip* tip = CanvasItemTip();
    if (!tip) return;
    tip->SetDisp(Localization::Translate(onHoverTipKey), Localization::Translate(onHoverTipDescKey),
                 TipDispParent.Get());
    tip->AddExtraTips(&extraTips);
}

void UIPickerBtn::HideItemInfo() { HideCanvasItemTip(); }

void UIPickerBtn::OnFinishDestroy() {
    // Taken out of the member before the call, so a callback that comes back here cannot run
    // twice. The button is still active during it, so Pickers would still count it.
    if (auto done = std::move(onFinishDo)) {
        onFinishDo = {};
        done();
    }
    // Hidden at once, so the parts left are right in this frame too.
    gameObject()->SetActive(false);
    eng::Destroy(gameObject());
}

// ---- the members ----

void UIPickerLA::SetLA(const std::string& laKey, std::function<void()> onFinish) {
    // Stored before the lookup, because the unknown-key path below ends in OnFinishDestroy and has
    // to run it too.
    onFinishDo = std::move(onFinish);
    auto* loader = GameAPPGlobal::LegendArtifactLoader.get();
    laDefine = loader ? loader->GetDefine(laKey, true) : nullptr;
    if (!laDefine) {
        eng::Log::Warning("legacy: the artifact \"" + laKey + "\" is not known; its button is skipped");
        OnFinishDestroy();
        return;
    }
    if (ImgIcon) {
        ImgIcon->SetSprite(laDefine->GetIconPath());
        ImgIcon->SetNativeSize();
    }
    if (TxtName) TxtName->text = Localization::Translate("tag_la") + Localization::Translate(laKey);
    onHoverTipKey = laKey;
    onHoverTipDescKey = laKey + "_desc";
    extraTips = laDefine->ExtraTips;
}

void UIPickerLA::OnClickDo() {
    // Hidden here because the button goes away under the pointer, and a pointer exit may not come
    // to do it.
    HideItemInfo();
    GameSessionData* sess = AwardRunAccess::Sess();
    if (laDefine && sess && sess->LAInventory) sess->LAInventory->AddLegendArtifact(laDefine->Key);
    OnFinishDestroy();
}

// Works like SetLA: an unknown key runs the callback and removes the button, so no dead button is
// left for Leave to ask about.
void UIPickerItem::SetItem(const std::string& itemKey, std::function<void()> onFinish) {
    onFinishDo = std::move(onFinish);
    auto* loader = GameAPPGlobal::ItemV3Loader.get();
    itemDefine = loader ? loader->GetDefine(itemKey, true) : nullptr;
    if (!itemDefine) {
        eng::Log::Warning("legacy: the item \"" + itemKey + "\" is not known; its button is skipped");
        OnFinishDestroy();
        return;
    }
    if (ImgIcon) {
        ImgIcon->SetSprite("Sprites/UI/Item/" + itemKey);
        ImgIcon->SetNativeSize();
    }
    if (TxtItemName) TxtItemName->text = Localization::Translate("tag_itemV3") + Localization::Translate(itemKey);
    onHoverTipKey = itemKey;
    onHoverTipDescKey = itemKey + "_desc";
    extraTips = itemDefine->ExtraTips;
}

// With a free slot the item is taken at once. With a full backpack the replace screen opens, and
// the button stays until that screen's callback runs.
void UIPickerItem::OnClickDo() {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (!itemDefine || !sess) return;
    if (AwardItemDrops::GetFreeSlotIdx(sess->ItemBackpack.get()) >= 0) {
        TakeItem();
        return;
    }
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    UIItemRmvSelection* replace = canvas ? canvas->ItemRmvSelection.Get() : nullptr;
    if (!replace) return;
    // The screen may call back after this button is gone, so the callback holds a Ref and tests it
    // instead of using a raw this.
    eng::Ref<UIPickerItem> self(this);
    replace->ShowSelection(
        itemDefine,
        [self] {
            if (self) self->TakeItem();
        },
        true, nullptr);
}

void UIPickerItem::TakeItem() {
    HideItemInfo();
    GameSessionData* sess = AwardRunAccess::Sess();
    auto* loader = GameAPPGlobal::ItemV3Loader.get();
    // Looked up again by key, so the backpack gets the result of this lookup and not the
    // itemDefine that the tip and the replace screen used.
    auto fresh = loader && itemDefine ? loader->GetDefine(itemDefine->Key, true) : nullptr;
    if (fresh && sess && sess->ItemBackpack) sess->ItemBackpack->AddItemToFreeSlot(fresh, true);
    OnFinishDestroy();
}

// Writes the amount behind a fixed plus sign, 15 as "+15"; GenPickers calls it only for amounts
// above zero.
void UIPickerLAFrag::SetAmount(int amount, std::function<void()> onFinish) {
    amountToGet = amount;
    onFinishDo = std::move(onFinish);
    if (TxtAmount) TxtAmount->text = "+" + std::to_string(amount);
}

void UIPickerLAFrag::OnClickDo() {
    if (GameSessionData* sess = AwardRunAccess::Sess()) sess->AddLAFrags(amountToGet);
    OnFinishDestroy();
}

void UIPickerMoney::SetAmount(int money, std::function<void()> onFinish) {
    moneyToGet = money;
    onFinishDo = std::move(onFinish);
    if (TxtMoney) TxtMoney->text = "+" + std::to_string(money);
}

void UIPickerMoney::OnClickDo() {
    if (GameSessionData* sess = AwardRunAccess::Sess()) sess->AddMoney(moneyToGet, "UIPickerMoney");
    OnFinishDestroy();
}

void UIPickerSoulOrbs::SetAmount(int amount, std::function<void()> onFinish) {
    amountToGet = amount;
    onFinishDo = std::move(onFinish);
    if (TxtAmount) TxtAmount->text = Localization::Translate("w_soulOrbs") + " +" + std::to_string(amount);
}

void UIPickerSoulOrbs::OnClickDo() {
    if (GameSessionData* sess = AwardRunAccess::Sess()) sess->AddSoulOrbs(amountToGet);
    OnFinishDestroy();
}

// The button owns the list from here on; OnClickDo lends it to the pick screen by address.
void UIPickerOneOfNCard::SetCards(std::vector<std::shared_ptr<CardV3Define>> cards, std::function<void()> onFinish) {
    cardsList = std::move(cards);
    onFinishDo = std::move(onFinish);
}

void UIPickerOneOfNCard::OnClickDo() {
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    UICardAwardPickV3Ctrl* pick = canvas ? canvas->CardAwardPickV3Ctrl.Get() : nullptr;
    if (!pick) return;
    eng::Ref<UIPickerOneOfNCard> self(this);
    // The member's address is passed, not that of a local copy, so the list lives as long as the
    // button. Only TakeCard removes the button, so until then it can be clicked again.
    pick->ShowCardAwardsToPick(
        &cardsList,
        [self](const std::shared_ptr<CardV3Define>& card) {
            if (self) self->TakeCard(card);
        },
        {}, false, {}, "");
}

void UIPickerOneOfNCard::TakeCard(const std::shared_ptr<CardV3Define>& card) {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (card && sess && sess->CardBackpack) sess->CardBackpack->AddNewCard(card);
    OnFinishDestroy();
}

// ---- the panel ----

void UILegacyPicker::GenPickers(const PMN_Legacy::LegacyResult& lr) {
    eng::GameObject* parent = PickerBtnParent.Get();
    // Destruction may be deferred, so the old children are switched off first; otherwise the
    // layout could still place them next to the new ones.
    GameObjectUtil::InactiveAllChildren(parent);
    GameObjectUtil::DestroyAllChildren(parent, false);
    if (!lr.LAToGet.empty())
        if (auto* b = NewPicker(PickerLATemplate, parent)) {
            b->SetLA(lr.LAToGet, {});
            CountSeen(Category::LA, lr.LAToGet);
        }
    if (!lr.ItemToGet.empty())
        if (auto* b = NewPicker(PickerItemTemplate, parent)) {
            b->SetItem(lr.ItemToGet, {});
            CountSeen(Category::Item, lr.ItemToGet);
        }
    if (lr.LAFragToGet > 0)
        if (auto* b = NewPicker(PickerLAFragTemplate, parent)) b->SetAmount(lr.LAFragToGet, {});
    if (lr.MoneyToGet > 0)
        if (auto* b = NewPicker(PickerMoneyTemplate, parent)) b->SetAmount(lr.MoneyToGet, {});
    if (lr.SoulOrbsToGet > 0)
        if (auto* b = NewPicker(PickerSoulOrbsTemplate, parent)) b->SetAmount(lr.SoulOrbsToGet, {});
    if (!lr.CardsToChoose.empty()) {
        std::vector<std::shared_ptr<CardV3Define>> cards;
        auto* loader = GameAPPGlobal::CardV3Loader.get();
        for (const std::string& key : lr.CardsToChoose) {
            // Caught per key, so one bad card does not lose the rest: with three keys and the
            // second throwing, the other two can still be offered.
            try {
                if (auto card = loader ? loader->GetCardDefineByKey(key, true) : nullptr) cards.push_back(card);
            } catch (const std::exception& e) {
                // A card the registry does not know is its own error; the panel shows the rest.
                eng::Log::Error(std::string("legacy: ") + e.what());
                continue;
            }
            CountSeen(Category::Card, key);
        }
        // A choice without a usable card gets no button, which would only open an empty pick
        // screen.
        if (!cards.empty())
            if (auto* b = NewPicker(PickerOneOfNCardTemplate, parent)) b->SetCards(std::move(cards), {});
    }
}

// Reads the hierarchy each time, so no count has to be kept in step when a button removes itself.
// A taken button is inactive at once and destroyed later, and both states are left out.
std::vector<UIPickerBtn*> UILegacyPicker::Pickers() const {
    std::vector<UIPickerBtn*> out;
    if (!PickerBtnParent) return out;
    for (auto& c : PickerBtnParent->children())
        if (c->activeSelf() && !c->IsDestroying())
            if (auto* b = c->GetComponent<UIPickerBtn>()) out.push_back(b);
    return out;
}

// Closes at once when nothing is left; otherwise ClosePanel waits for the confirm callback.
// Without a confirm screen the panel stays open rather than dropping rewards unasked.
void UILegacyPicker::Leave() {
    if (Pickers().empty()) {
        ClosePanel();
        return;
    }
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    UIConfirm* confirm = canvas ? canvas->Confirm.Get() : nullptr;
    if (!confirm) return;
    eng::Ref<UILegacyPicker> self(this);
    confirm->ShowConfirm(Localization::Translate("ui_confirmTip_skipAward"), [self] {
        if (self) self->ClosePanel();
    });
}

void UILegacyPicker::OpenBackpack() {
    if (UIGameCanvas* canvas = AwardRunAccess::Canvas()) canvas->OpenBackpack();
}

// Runs for any disabling of the panel, not only after Leave, which is why the visit is ended here.
void UILegacyPicker::OnDisable() {
    UIPanel::OnDisable();
    HideCanvasItemTip();
    // The node is told only while a visit is open; the dynamic_cast gives null for another kind of
    // node or for empty data, and nothing more happens.
    PathMapV3Ctrl* map = RunHud::RunPathMap();
    PathMapV3Node* node = map && map->IsVisitOpen() ? map->GetCurrVisitingNode() : nullptr;
    if (auto* legacy = node ? dynamic_cast<PMN_Legacy*>(node->Data.get()) : nullptr) legacy->LeaveNodeDo();
}
