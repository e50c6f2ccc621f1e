/*
 * Runs the panel on which the player gives up or uses an item, and a plain list of the backpack's
 * items. ShowSelection or ShowRemoving stores the caller's callbacks, fills the slots and
 * activates the object; OnEnable then blocks map input and resets the selection. A click on a
 * slot's background reaches SelectThisSlot through the canvas and fills the info pad, whose
 * buttons end in Confirm. Confirm takes the item out of the backpack, runs the caller's step and
 * closes, and OnDisable restores the map and runs the close callback.
 */
#include "game/ui_fight/cards/UIItemRmvSelection.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/MakeByName.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPalette.h"
#include "game/ui_kit/UIMenuLooks.h"

// The looks asset's record.
struct UIItemRmvLooks {
    // The default member initialisers read the palette when a record is constructed.
    eng::Color DimColor{0.02f, 0.02f, 0.04f, 0.94f};
    eng::Color PadColor = UIPalette::Get().Panel;
    eng::Color SlotColor = UIPalette::Get().Slot;
    eng::Color SelectColor = UIPalette::Get().Highlight;
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color UseColor = UIPalette::Get().Confirm;
    eng::Color RemoveColor = UIPalette::Get().Warning;
    float FontSize = 28;
    eng::Vec2 SlotSize{110, 110};
    float NewItemY = 360;
    float BackpackY = 130;
    eng::Vec2 PadSize{560, 300};
    float PadY = -150;
    eng::Vec2 ButtonSize{200, 70};
    float CancelY = -420;
};

namespace {
constexpr const char* kGiveUpTalent = "talV3_giveUpItemGetMoney";

ItemV3Backpack* Backpack() { return ItemV3Backpack::OfRun(); }

// A free slot has an index of 0 or more, so a negative result means the backpack is full. With
// even one free slot nothing is paid, whatever the talent's level.
bool GiveUpPays() {
    ItemV3Backpack* bp = Backpack();
    return bp && bp->GetFreeSlotIdx() < 0 && TalentTreeManager::HaveThisTalentUpgraded(kGiveUpTalent);
}

// Null while there is no canvas or it holds no panel; slot clicks then do nothing.
UIItemRmvSelection* CanvasPanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->ItemRmvSelection.Get() : nullptr;
}
}  // namespace

// The fields are listed by name, so one added to the struct has to be added here too in order to
// be read.
CG_RECORD_READ(UIItemRmvLooks, DimColor, PadColor, SlotColor, SelectColor, ButtonColor, UseColor, RemoveColor, FontSize,
               SlotSize, NewItemY, BackpackY, PadSize, PadY, ButtonSize, CancelY)

namespace {
const UIItemRmvLooks& RmvLooks() { return LooksAsset<UIItemRmvLooks>("UIItemRmvLooks"); }

// A slot of the panel: a background that selects it, the selection mark and the icon's place.
UIItemRmvSlot* MakeRmvSlot(const char* name, eng::GameObject* parent) {
    using namespace MenuWidgets;
    const UIItemRmvLooks& looks = RmvLooks();
    eng::GameObject* go = Node(name, parent, looks.SlotSize, {});
    // The mark is 10 larger than the slot, 120 against 110 by default, so a rim of 5 shows on each
    // side of the background that is created after it.
    eng::GameObject* mark =
        Box("GOSelected", go, looks.SlotSize + eng::Vec2{10, 10}, {}, looks.SelectColor, false)->gameObject();
    mark->SetActive(false);
    // The click handler is empty for now because the slot component it needs does not exist yet;
    // the real listener is added below.
    eng::Text* bg = Button("BG", go, looks.SlotSize, {}, looks.SlotColor, [] {});
    eng::GameObject* bgGo = bg->gameObject()->parent();
    eng::GameObject* icon = Node("ItemParent", go, looks.SlotSize, {});
    auto* slot = go->AddComponent<UIItemRmvSlot>();
    slot->GOSelected = mark;
    slot->BG = bgGo;
    slot->ItemParent = icon;
    // Item tips anchor at the slot object itself.
    slot->ItemTipParent = go;
    eng::Ref<UIItemRmvSlot> ref(slot);
    bgGo->GetComponent<eng::Button>()->onClick.AddListener([ref] {
        if (ref) ref->SelectMe();
    });
    return slot;
}
}  // namespace

// ---- slot ----

void UIItemRmvSlot::SelectMe() {
    if (UIItemRmvSelection* p = CanvasPanel()) p->SelectThisSlot(this);
}

void UIItemRmvSlot::RmvConfirm() {
    UIItemRmvSelection* p = CanvasPanel();
    // An empty slot has no ItemInSlot and confirms nothing, so the panel stays open.
    if (p && ItemInSlot) p->ConfirmRmvThisItem(ItemInSlot->ItemDefine);
}

void UIItemRmvSlot::UseAndRmvConfirm() {
    UIItemRmvSelection* p = CanvasPanel();
    if (p && ItemInSlot) p->UseAndRemove(ItemInSlot->ItemDefine);
}

// ---- panel ----

void UIItemRmvSelection::OnEnable() {
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) {
        // The map's two flags are saved before they are switched off, so that OnDisable can put
        // back what was set before, even if input was already blocked. Outside a stage there is no
        // map and the saved values stay untouched.
        orgCanOpInStage = map->CanDoMapInputNow();
        orgCanViewStack = map->CanViewStack;
        map->SetCanDoMapInputNow(false);
        map->CanViewStack = false;
    }
    if (TxtReplaceTip)
        TxtReplaceTip->text =
            eng::Localization::Translate(GiveUpPays() ? "ui_subtitle_replaceItemGetMoney" : "ui_subtitle_replaceItem");
    currSelectedItem = nullptr;
    if (GOCurrItemInfoPad) GOCurrItemInfoPad->SetActive(false);
    // Every activation allows the new item's use button again, so HideNewItemUseBtn has to be
    // called after ShowSelection, not before it.
    newItemCanShowUse = true;
}

void UIItemRmvSelection::OnDisable() {
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) {
        map->SetCanDoMapInputNow(orgCanOpInStage);
        map->CanViewStack = orgCanViewStack;
    }
    // The callback is moved out and the member cleared before the call, so it runs once per
    // opening and may itself open the panel with a new callback without losing that one. Clearing
    // also matters for ShowRemoving, which sets no close callback and must not inherit an old one.
    if (auto done = std::move(onCloseDo)) {
        onCloseDo = nullptr;
        done();
    }
}

void UIItemRmvSelection::ClearShownSlots() {
    // NewItemSlot is not in this list: it is built once with the panel and refilled at each
    // ShowSelection.
    for (auto& s : BackpackItemSlots)
        if (s) eng::Destroy(s->gameObject());
    BackpackItemSlots.clear();
}

// A null item gives an empty slot that still shows its background.
UIItemRmvSlot* UIItemRmvSelection::NewSlotCopy(const ItemPtr& item) {
    UIItemRmvSlot* slot = MakeRmvSlot("UIItemRmvSlot", BPItemParent.Get());
    slot->SetItemToSlot(item, nullptr);
    slot->SetShowBG(true);
    slot->SetSelect(false);
    BackpackItemSlots.emplace_back(slot);
    return slot;
}

void UIItemRmvSelection::ShowSelection(const ItemPtr& toPick, std::function<void()> onConfirm, bool canCancel,
                                       std::function<void()> onClose) {
    if (GOReplaceArea) GOReplaceArea->SetActive(true);
    if (GORemoveArea) GORemoveArea->SetActive(false);
    ClearShownSlots();
    onConfirmDo = std::move(onConfirm);
    onCloseDo = std::move(onClose);
    // Empty backpack slots get a copy too, so the row mirrors the backpack and a copy's position
    // equals its SlotIdx.
    if (ItemV3Backpack* bp = Backpack())
        for (int i = 0; i < static_cast<int>(bp->ItemSlots.size()); ++i) NewSlotCopy(bp->ItemSlots[i])->SlotIdx = i;
    if (NewItemSlot) {
        NewItemSlot->SetSelect(false);
        NewItemSlot->SetItemToSlot(toPick, nullptr);
        NewItemSlot->SetShowBG(false);
    }
    if (GOBtnCancel) GOBtnCancel->SetActive(canCancel);
    gameObject()->SetActive(true);
}

void UIItemRmvSelection::ShowRemoving(std::function<void()> onConfirm, bool canCancel) {
    // The active state of GORemoveArea is also the mode flag: SelectThisSlot reads it to decide
    // whether the use button may show.
    if (GORemoveArea) GORemoveArea->SetActive(true);
    if (GOReplaceArea) GOReplaceArea->SetActive(false);
    ClearShownSlots();
    onConfirmDo = std::move(onConfirm);
    if (ItemV3Backpack* bp = Backpack())
        for (int i = 0; i < static_cast<int>(bp->ItemSlots.size()); ++i)
            if (bp->ItemSlots[i]) NewSlotCopy(bp->ItemSlots[i])->SlotIdx = i;
    if (GOBtnCancel) GOBtnCancel->SetActive(canCancel);
    gameObject()->SetActive(true);
}

void UIItemRmvSelection::HideNewItemUseBtn() {
    newItemCanShowUse = false;
    // The flag only affects later selections, so a button already showing for the new item is
    // hidden here directly.
    if (currSelectedItem && currSelectedItem == NewItemSlot && GOBtnUse) GOBtnUse->SetActive(false);
}

// Moves the mark to the given slot and fills the info pad from its item. A null slot clears all
// marks; an empty slot gets the mark but hides the pad, and the pad's actions then find no item.
void UIItemRmvSelection::SelectThisSlot(UIItemRmvSlot* slot) {
    currSelectedItem = slot;
    if (NewItemSlot) NewItemSlot->SetSelect(NewItemSlot.Get() == slot);
    for (auto& s : BackpackItemSlots)
        if (s) s->SetSelect(s.Get() == slot);
    const ItemPtr item = slot && slot->ItemInSlot ? slot->ItemInSlot->ItemDefine : nullptr;
    if (!item) {
        if (GOCurrItemInfoPad) GOCurrItemInfoPad->SetActive(false);
        return;
    }
    if (ImgItemInfoIcon) ImgItemInfoIcon->SetSprite("Sprites/UI/Item/" + item->Key);
    if (TxtCurrItemName) TxtCurrItemName->text = eng::Localization::Translate(item->Key);
    if (TxtCurrItemDesc) TxtCurrItemDesc->text = eng::Localization::Translate(item->Key + "_desc");
    const bool isNew = slot == NewItemSlot.Get();
    const bool replaceMode = !(GORemoveArea && GORemoveArea->activeSelf());
    // A backpack item usable outside fights shows both buttons in replace mode and only the remove
    // button in remove mode. The new item never shows the remove button, as it is not in the
    // backpack, and shows the use button only while newItemCanShowUse holds.
    if (GOBtnUse) GOBtnUse->SetActive(item->CanUseInNoneFight() && replaceMode && (!isNew || newItemCanShowUse));
    if (GOBtnRmv) GOBtnRmv->SetActive(!isNew);
    if (GOCurrItemInfoPad) GOCurrItemInfoPad->SetActive(true);
}

void UIItemRmvSelection::RemoveCurrItem() {
    if (currSelectedItem && currSelectedItem->ItemInSlot) ConfirmRmvThisItem(currSelectedItem->ItemInSlot->ItemDefine);
}

void UIItemRmvSelection::UseAndRemoveCurrItem() {
    if (currSelectedItem && currSelectedItem->ItemInSlot) UseAndRemove(currSelectedItem->ItemInSlot->ItemDefine);
}

void UIItemRmvSelection::UseAndRemove(const ItemPtr& item) {
    if (!item) return;
    // An item that cannot be used outside a fight skips the effect and the use count but is still
    // removed below.
    if (item->CanUseInNoneFight()) {
        if (auto eff = MakeByName::Make<LogicEffect>(item->LogicEffOnNoneFT->ClassName, "UseAndRemoveCurrItem",
                                                     "LogicEffOnNoneFT")) {
            // The parameters must be parsed before the effect runs. All this happens before
            // Confirm, so the effect sees the item still in the backpack.
            eff->ParseParamsStr(item->LogicEffOnNoneFT->StrParams);
            eff->RunEffect();
        }
        if (GameSessionData* sess = GameCtrlQueries::Get().Session()) ++sess->ItemUseCnt;
    }
    ConfirmRmvThisItemNotGetMoney(item);
}

// The shared end of throwing away and using up. An item found in no backpack copy, such as the new
// one, removes nothing and pays nothing, yet the caller's step still runs and the panel closes.
void UIItemRmvSelection::Confirm(const ItemPtr& item, bool withMoney) {
    ItemV3Backpack* bp = Backpack();
    if (bp && item)
        for (auto& s : BackpackItemSlots) {
            // The comparison is by pointer, so a second item of the same kind in another slot
            // stays.
            if (!s || !s->ItemInSlot || s->ItemInSlot->ItemDefine != item) continue;
            // The payment has to be checked before RemoveItem: once the item is gone a slot is
            // free, and GiveUpPays would return false.
            if (withMoney && GiveUpPays())
                if (GameSessionData* sess = GameCtrlQueries::Get().Session())
                    sess->AddMoney(TalentTreeManager::GetEffectValOfCurrLevel(kGiveUpTalent), "GiveUpItem");
            bp->RemoveItem(item.get());
        }
    // The caller's step runs before the panel closes, so it comes ahead of onCloseDo, which
    // OnDisable calls. The local copy keeps the function alive if the step opens the panel anew
    // and replaces onConfirmDo.
    if (auto confirm = onConfirmDo) confirm();
    CloseMe();
}

void UIItemRmvSelection::ConfirmRmvThisItem(const ItemPtr& item) { Confirm(item, true); }
void UIItemRmvSelection::ConfirmRmvThisItemNotGetMoney(const ItemPtr& item) { Confirm(item, false); }

// ---- list ----

void UIItemV3List::InitItems() {
    // Only children that carry a slot component are destroyed, so other decoration under
    // SlotParent survives a refill.
    if (SlotParent)
        for (auto& c : SlotParent->children())
            if (c->GetComponent<UIItemV3Slot>()) eng::Destroy(c.get());
    Slots.clear();
    ItemV3Backpack* bp = Backpack();
    PoolFactory* pool = PoolFactory::Instance();
    if (!bp || !pool) return;
    for (int i = 0; i < static_cast<int>(bp->ItemSlots.size()); ++i) {
        auto* slot = pool->Spawn<UIItemV3Slot>(UIItemV3Slot::kPrefab, SlotParent.Get());
        // A failed spawn ends the fill; the slots made so far stay listed.
        if (!slot) return;
        slot->ItemTipParent = gameObject();
        slot->SlotIdx = i;
        // Empty backpack slots are listed as well, so Slots[i] stands for backpack slot i. No
        // click handler is passed, so a click on an icon does nothing.
        slot->SetItemToSlot(bp->ItemSlots[i], nullptr);
        slot->SetShowBG(false);
        Slots.emplace_back(slot);
    }
}

// ---- layout ----

UIItemRmvSelection* BuildItemRmvSelection(eng::GameObject* canvasGo) {
    using namespace MenuWidgets;
    const UIItemRmvLooks& looks = RmvLooks();
    eng::GameObject* go = Stretched("UIItemRmvSelection", canvasGo);
    // The object is inactive before the component is added, so OnEnable, which blocks map input,
    // waits for the first opening.
    go->SetActive(false);
    Box("ImgBG", go, {}, {}, looks.DimColor, true)->rectTransform()->Stretch();
    auto* panel = go->AddComponent<UIItemRmvSelection>();
    eng::Ref<UIItemRmvSelection> ref(panel);

    eng::GameObject* replace = Node("GOReplaceArea", go, {700, 300}, {0, looks.NewItemY});
    eng::Text* title = Label("TxtTitle", replace, {700, 60}, {0, 110}, looks.FontSize * 1.2f);
    title->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_title_replaceItem");
    panel->TxtReplaceTip = Label("TxtReplaceTip", replace, {700, 50}, {0, 60}, looks.FontSize * 0.8f);
    panel->NewItemSlot = MakeRmvSlot("NewItemSlot", replace);
    panel->GOReplaceArea = replace;
    eng::GameObject* remove = Node("GORemoveArea", go, {700, 120}, {0, looks.NewItemY});
    Label("TxtTitle", remove, {700, 60}, {}, looks.FontSize * 1.2f)
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_title_removeItem");
    remove->SetActive(false);
    panel->GORemoveArea = remove;

    // The row is 20 taller than a slot, 130 by default, which leaves room for the 120 high
    // selection mark.
    eng::GameObject* row = Node("BPItemParent", go, {700, looks.SlotSize.y + 20}, {0, looks.BackpackY});
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    // Without forced expansion the slots keep their size and sit together in the middle, 16 apart,
    // however few there are.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    panel->BPItemParent = row;

    eng::GameObject* pad =
        Box("GOCurrItemInfoPad", go, looks.PadSize, {0, looks.PadY}, looks.PadColor, true)->gameObject();
    // With the default pad width of 560 the centre lies at -280 + 60 = -220, so the 80 wide icon
    // starts 20 inside the pad's left edge.
    panel->ImgItemInfoIcon =
        Box("ImgItemInfoIcon", pad, {80, 80}, {-looks.PadSize.x / 2 + 60, 90}, eng::Color::White(), false);
    panel->TxtCurrItemName = Label("TxtCurrItemName", pad, {380, 50}, {40, 100}, looks.FontSize);
    panel->TxtCurrItemDesc =
        Label("TxtCurrItemDesc", pad, {looks.PadSize.x - 40, 110}, {0, 10}, looks.FontSize * 0.75f);
    // Places the buttons 16 above the pad's lower edge: by default -150 + 35 + 16 = -99, so a 70
    // high button ends at -134.
    const float by = -looks.PadSize.y / 2 + looks.ButtonSize.y / 2 + 16;
    auto use = Button("GOBtnUse", pad, looks.ButtonSize, {-120, by}, looks.UseColor, [ref] {
        if (ref) ref->UseAndRemoveCurrItem();
    });
    use->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_useItem");
    panel->GOBtnUse = use->gameObject()->parent();
    auto rmv = Button("GOBtnRmv", pad, looks.ButtonSize, {120, by}, looks.RemoveColor, [ref] {
        if (ref) ref->RemoveCurrItem();
    });
    rmv->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_throwAwayItem");
    panel->GOBtnRmv = rmv->gameObject()->parent();
    pad->SetActive(false);
    panel->GOCurrItemInfoPad = pad;

    // Cancelling closes without calling onConfirmDo, but onCloseDo still runs through OnDisable.
    auto cancel = Button("GOBtnCancel", go, looks.ButtonSize, {0, looks.CancelY}, looks.ButtonColor, [ref] {
        if (ref) ref->CloseMe();
    });
    cancel->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_cancel");
    panel->GOBtnCancel = cancel->gameObject()->parent();
    return panel;
}
