/*
 * Shows an item as an icon with a tip, and the slot that holds such an icon. SetItemToSlot
 * replaces the slot's icon with a pooled one and passes on the item, tip anchor and click handler.
 * From then on the icon works alone: Update greys it while items cannot act, and pointer events
 * call the handler or show and hide the canvas's shared tip.
 */
#include "game/ui_fight/cards/UIItemV3.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"

bool UIItemV3::TutorialAllowsItems() {
    const int step = PlayerRunServices::Get().TutorialCurrentStep();
    // A negative step passes, as do the two named steps; every other step blocks items.
    return step < 0 || step == kTutTipUseApple || step == kTutFinish;
}

// Items may act only in the player's step, with no action running and no card animation. A missing
// stage or round controller means no, while a missing game panel does not block.
bool UIItemV3::FightLetsItemsAct() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !stage->RoundCtrl || stage->RoundCtrl->CurrentStepName() != "FTRoundStepPlayerStep") return false;
    if (stage->ActionPhaseMonitor && stage->ActionPhaseMonitor->IsAnyActRunning()) return false;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    return !(panel && panel->CardPlayCtrl && panel->CardPlayCtrl->IsInCardAnim());
}

void UIItemV3::Awake() {
    // Only unset references are looked up, so a second call keeps what is already there;
    // SetItemDefine relies on that.
    if (!ImgItemIcon) ImgItemIcon = gameObject()->FindComponent<eng::Image>("ImgItemIcon");
    if (!UsingDispGO) UsingDispGO = gameObject()->Find("UsingDispGO");
}

void UIItemV3::SetItemDefine(const std::shared_ptr<ItemsV3Define>& itemDefine, eng::GameObject* tipDispParent,
                             OnClickNTF onClick) {
    ItemDefine = itemDefine;
    OnClickDo = std::move(onClick);
    TipDispParent = tipDispParent;
    // Spawned under a closed screen, the widget has not woken yet.
    Awake();
    // A null item leaves the previous sprite in place.
    if (ImgItemIcon && itemDefine) ImgItemIcon->SetSprite("Sprites/UI/Item/" + itemDefine->Key);
}

void UIItemV3::ShowAsUsing(bool isUsing) {
    if (UsingDispGO) UsingDispGO->SetActive(isUsing);
}

bool UIItemV3::IsUsable() const { return TutorialAllowsItems() && FightLetsItemsAct(); }

void UIItemV3::Update() {
    // Icons without a click handler, and icons outside a stage, keep their colour.
    if (!OnClickDo || !ImgItemIcon || !StageCtrl::Current()) return;
    ImgItemIcon->color = IsUsable() ? eng::Color::White() : eng::Color{0.5f, 0.5f, 0.5f, 1};
}

void UIItemV3::OnPointerClick(eng::PointerEventData& d) {
    if (d.button != 0) return;
    // The click is passed on even while the icon is grey, so a usability check belongs in the
    // handler.
    if (OnClickDo) OnClickDo(this);
}

void UIItemV3::OnPointerEnter(eng::PointerEventData&) {
    if (!IsShowTextTip || !ItemDefine) return;
    UIItemTip* tip = CanvasItemTip();
    if (!tip) return;
    std::string desc = eng::Localization::Translate(ItemDefine->Key + "_desc");
    if (ItemDefine->RT_LEIH) desc = eng::Localization::Translate("itemTag_hld") + desc;
    tip->SetDisp(eng::Localization::Translate(ItemDefine->Key), desc,
                 TipDispParent ? TipDispParent.Get() : gameObject());
    tip->AddExtraTips(&ItemDefine->ExtraTips);
}

void UIItemV3::OnPointerExit(eng::PointerEventData&) {
    if (!IsShowTextTip) return;
    HideCanvasItemTip();
}

void UIItemV3::OnPointerUp(eng::PointerEventData&) { HideCanvasItemTip(); }

void UIItemV3Slot::Awake() {
    if (!ItemParent) ItemParent = gameObject()->Find("ItemParent");
    // A slot without an ItemParent child holds the icon directly.
    if (!ItemParent) ItemParent = gameObject();
    if (!ItemTipParent) ItemTipParent = gameObject()->Find("ItemTipParent");
    if (!BG) BG = gameObject()->Find("BG");
}

void UIItemV3Slot::SetItemToSlot(const std::shared_ptr<ItemsV3Define>& item, UIItemV3::OnClickNTF onclick) {
    if (ItemParent)
        for (auto& c : ItemParent->children())
            if (c->GetComponent<UIItemV3>()) eng::Destroy(c.get());
    ItemInSlot = nullptr;
    if (item) {
        PoolFactory* pool = PoolFactory::Instance();
        if (auto* icon = pool ? pool->Spawn<UIItemV3>(UIItemV3::kPrefab, ItemParent.Get()) : nullptr) {
            ItemInSlot = icon;
            icon->SetItemDefine(item, ItemTipParent.Get(), std::move(onclick));
        }
    }
    // Runs for an empty slot or a failed spawn too, with ItemInSlot null by then.
    RefreshDisp();
}

void UIItemV3Slot::SetShowBG(bool shouldShow) {
    if (BG) BG->SetActive(shouldShow);
}

void UIItemV3Slot::DestroyItem() {
    if (ItemInSlot) eng::Destroy(ItemInSlot->gameObject());
    ItemInSlot = nullptr;
}

// Each type reads just one field from its data; Awake finds the object references by name.
void RegisterItemWidgetComponents() {
    eng::ComponentRegistry::Register<UIItemV3>("UIItemV3", [](UIItemV3& c, const nlohmann::json& j) {
        eng::ReadField(j, "UIItemV3", "IsShowTextTip", c.IsShowTextTip);
    });
    eng::ComponentRegistry::Register<UIItemV3Slot>("UIItemV3Slot", [](UIItemV3Slot& c, const nlohmann::json& j) {
        eng::ReadField(j, "UIItemV3Slot", "SlotIdx", c.SlotIdx);
    });
}
