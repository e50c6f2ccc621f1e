/*
 * Shows three small menus at a floor thing's place on the board and hands the player's answer back
 * through callbacks. The Build functions make each menu hidden; a Show or Open call then stores
 * the callbacks, fills in the texts, places the body at the thing and switches the menu on.
 * Switching on and off drives the shared base, which blocks the map and later gives it back. In
 * the two tabbed menus the tab group holds the choice that confirm reads, while in the picker a
 * press on an arrow is itself the answer. A call without a thing is answered at once through a
 * callback, so the caller is not left waiting.
 */
#include "game/ui_fight/panel/TricksterEditMenus.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/FengshuiDealers.h"
#include "game/core/CanvasUtils.h"
#include "game/core/LocTextUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/TricksterEditCmds.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/floor_things/TricksterNaturePwrConf.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OnFloorThing.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/Tabs.h"
#include "game/ui_kit/UIMenuLooks.h"

// The menus' sizes and colours.
struct UITricksterMenusLooks {
    eng::Vec2 TabSize{220, 52};
    // The step from one row to the next, not the empty space between them: at 58 with tabs 52
    // high, 6 stays free.
    float TabGap = 58;
    float MenuWidth = 240;
    float FontSize = 20;
    eng::Vec2 ButtonSize{108, 48};
    eng::Color MenuColor{0.1f, 0.12f, 0.18f, 0.94f};
    eng::Color TabColor{0.2f, 0.26f, 0.36f, 1};
    eng::Color TabSelectedColor{0.95f, 0.78f, 0.3f, 1};
    eng::Color ConfirmColor{0.25f, 0.5f, 0.3f, 1};
    eng::Color CancelColor{0.45f, 0.22f, 0.22f, 1};
    eng::Vec2 ArrowSize{64, 64};
    // Used on both axes, so at 72 an arrow's centre lies about 102 from the middle, along the
    // diagonal.
    float ArrowDistance = 72;
    eng::Color ArrowColor{0.95f, 0.78f, 0.3f, 0.95f};
    static const UITricksterMenusLooks& Get();
};

CG_RECORD_READ(UITricksterMenusLooks, TabSize, TabGap, MenuWidth, FontSize, ButtonSize, MenuColor, TabColor,
               TabSelectedColor, ConfirmColor, CancelColor, ArrowSize, ArrowDistance, ArrowColor)

const UITricksterMenusLooks& UITricksterMenusLooks::Get() {
    return LooksAsset<UITricksterMenusLooks>("UITricksterMenusLooks");
}

namespace {
// Null when no stage is current; callers then leave the map alone.
Map64Ctrl* FightMap() { return StageCtrl::Current() ? StageCtrl::CurrentMap() : nullptr; }

// The body put at the thing: the root's local point over the thing's world position.
void PutAtThing(eng::GameObject* body, OnFloorThing* thing) {
    // The parent is needed because anchoredPosition is measured in its space; a body without one
    // stays where it is.
    if (!body || !thing || !body->parent()) return;
    const eng::Vec3 world = thing->gameObject()->transform().position();
    eng::RectTransform::Of(body)->anchoredPosition =
        CanvasUtils::WorldToUI(*eng::RectTransform::Of(body->parent()), {world.x, world.y});
}

// Empties the slot before the call, so a callback that opens the menu again can store a new one
// there without it being wiped afterwards, and a second press finds nothing to run. The explicit
// null matters because a moved-from std::function is not guaranteed to be empty.
void RunOnce(std::function<void()>& slot) {
    auto run = std::move(slot);
    slot = nullptr;
    if (run) run();
}

// The tab group reloads its shown tabs with none chosen and every hover hidden.
void ResetTabs(UITabGroupCtrl* gc) {
    if (!gc) return;
    gc->ReloadAllHeads();
    // Clears the choice left from the last opening; otherwise confirm could act on a tab the
    // player has not picked this time.
    gc->RcvThisTabSelected(nullptr);
    gc->RefreshAllTabsDisp();
    for (auto& t : gc->Tabs)
        if (t) t->HideHoverThings();
}

// Switches the tab's holder, not the tab itself. LayOutShownTabs reads that same holder, so the
// layout must come after these calls.
void ShowParent(UITab* tab, bool shown) {
    if (tab && tab->gameObject()->parent()) tab->gameObject()->parent()->SetActive(shown);
}

// What MakeTab hands back; the two texts are for callers that change the wording later.
struct BuiltTab {
    UITab* Tab = nullptr;
    eng::Text* Label = nullptr;
    eng::Text* Hover = nullptr;
};

// A tab under its own parent (what is shown or hidden), with a label and a hover copy.
BuiltTab MakeTab(const std::string& name, eng::GameObject* list, float y, const std::string& key) {
    const UITricksterMenusLooks& looks = UITricksterMenusLooks::Get();
    eng::GameObject* holder = MenuWidgets::Node(name + "Parent", list, looks.TabSize, {0, y});
    // Rows count down from the list's top edge.
    eng::RectTransform::Of(holder)->anchorMin = eng::RectTransform::Of(holder)->anchorMax = {0.5f, 1};
    eng::Image* img = MenuWidgets::Box(name, holder, looks.TabSize, {0, 0}, looks.TabColor, true);
    BuiltTab out;
    out.Tab = img->gameObject()->AddComponent<UITab>();
    out.Tab->OnSelectColor = looks.TabSelectedColor;
    out.Label = MenuWidgets::Label("Txt", img->gameObject(), looks.TabSize, {0, 0}, looks.FontSize);
    // With an empty key the label stays blank here and the menu writes it when shown. The hover
    // text is copied just once, below, so later wording has to be set on both texts.
    if (!key.empty()) out.Label->text = eng::Localization::Translate(key);
    out.Hover = MenuWidgets::Label("TxtHover", img->gameObject(), looks.TabSize, {0, looks.TabSize.y}, looks.FontSize);
    out.Hover->text = out.Label->text;
    out.Tab->HoverToShowList.emplace_back(out.Hover->gameObject());
    out.Hover->gameObject()->SetActive(false);
    return out;
}

// The centre of row i, half a step in from the top edge: with a step of 58, row 0 is at -29 and
// row 1 at -87.
float TabY(int i) { return -UITricksterMenusLooks::Get().TabGap * (static_cast<float>(i) + 0.5f); }

// Rows plus a strip for the buttons. With the default sizes, six rows give 348 + 48 + 24 = 420 and
// one row gives 130.
float BodyHeight(int rows) {
    const UITricksterMenusLooks& looks = UITricksterMenusLooks::Get();
    return looks.TabGap * static_cast<float>(rows) + looks.ButtonSize.y + 24;
}

// The shown tabs one under another from the top, the body as tall as they and the buttons.
void LayOutShownTabs(eng::GameObject* body, std::initializer_list<eng::Ref<UITab>> tabs) {
    // Counts shown tabs only, so hidden ones leave no gap: if just the first and fourth of the
    // list are shown, they land at -29 and -87. The test is activeSelf because the menu's root may
    // still be off at this point, which would make anything under it count as inactive in the
    // hierarchy.
    int row = 0;
    for (const auto& t : tabs)
        if (t && t->gameObject()->parent()->activeSelf())
            eng::RectTransform::Of(t->gameObject()->parent())->anchoredPosition = {0, TabY(row++)};
    if (body) eng::RectTransform::Of(body)->sizeDelta.y = BodyHeight(row);
}
// The menu body (pivot on its top edge, so it hangs below the thing) with its tab list, the tab
// group over it and the confirm and cancel buttons.
eng::GameObject* MakeBody(eng::GameObject* go, int tabs, eng::Ref<UITabGroupCtrl>& gc, eng::GameObject*& list,
                          std::function<void()> confirm, std::function<void()> cancel) {
    const UITricksterMenusLooks& looks = UITricksterMenusLooks::Get();
    const float h = BodyHeight(tabs);
    eng::Image* body = MenuWidgets::Box("MenuTrans", go, {looks.MenuWidth, h}, {0, 0}, looks.MenuColor, true);
    eng::RectTransform::Of(body->gameObject())->pivot = {0.5f, 1};
    list = MenuWidgets::Node("Tabs", body->gameObject(), {looks.MenuWidth, looks.TabGap * tabs}, {0, 0});
    eng::RectTransform::Of(list)->pivot = {0.5f, 1};
    eng::RectTransform::Of(list)->anchorMin = eng::RectTransform::Of(list)->anchorMax = {0.5f, 1};
    // Written straight into the menu's own field, which the caller passes by reference.
    gc = list->AddComponent<UITabGroupCtrl>();
    // The menus open with nothing chosen, so confirm has to wait for a real pick.
    gc->SelectDefaultOnEnabled = false;
    gc->TabItemParent = list;
    // The buttons keep to the body's bottom edge whatever its height.
    const float by = looks.ButtonSize.y * 0.5f + 10;
    eng::Text* ok = MenuWidgets::Button("BtnConfirm", body->gameObject(), looks.ButtonSize, {0, 0}, looks.ConfirmColor,
                                        std::move(confirm));
    MenuWidgets::Localized(ok, "ui_confirm");
    eng::Text* no = MenuWidgets::Button("BtnCancel", body->gameObject(), looks.ButtonSize, {0, 0}, looks.CancelColor,
                                        std::move(cancel));
    MenuWidgets::Localized(no, "ui_cancel");
    // Button returns its text, so the button itself is the text's parent. At a width of 108 the
    // centres sit at -59.4 and 59.4, which leaves 10.8 between the two buttons.
    for (auto [label, x] : {std::pair{ok, -looks.ButtonSize.x * 0.55f}, std::pair{no, looks.ButtonSize.x * 0.55f}}) {
        auto* rt = eng::RectTransform::Of(label->gameObject()->parent());
        rt->anchorMin = rt->anchorMax = {0.5f, 0};
        rt->anchoredPosition = {x, by};
    }
    return body->gameObject();
}

}  // namespace

// ---- shared show and hide

void UITricksterMenuBase::OnEnable() {
    Map64Ctrl* map = FightMap();
    if (!map) return;
    // Read before it is cleared, as OnDisable needs the old value. If a second menu opens over
    // this one it saves false, so nested menus must close in reverse order for the map to get its
    // first value back.
    orgCanViewStack = map->CanViewStack;
    map->CanViewStack = false;
    map->SetCanDoMapInputNow(false);
}

void UITricksterMenuBase::OnDisable() {
    Map64Ctrl* map = FightMap();
    if (!map) return;
    map->CanViewStack = orgCanViewStack;
    // Input follows the saved viewing flag; no input state of its own is recorded.
    map->SetCanDoMapInputNow(orgCanViewStack);
}

// ---- the edit menu

void UITricksterEditTrapPanel::ShowEditMenu(TricksterEditConf* tec, std::function<void()> onConfirm,
                                            std::function<void()> onCancel) {
    // Stored before the check below, because the Cancel there has to reach this caller's onCancel
    // and not one from an earlier opening.
    onConfirmDo = std::move(onConfirm);
    onCancelDo = std::move(onCancel);
    currtec = tec;
    OnFloorThing* thing = tec ? tec->GetComponent<OnFloorThing>() : nullptr;
    if (!thing) {
        Cancel();
        return;
    }
    const bool upgrade = tec->CanUpgradeDamage || tec->CanUpgradeDebuff;
    ShowParent(TabUpgrade, upgrade);
    if (upgrade) {
        // Damage wins when both upgrades are allowed, since one tab serves the two. With an
        // UpgradeVal of 3, "{{val}}" in the text becomes "3".
        std::string label = eng::Localization::Translate(tec->CanUpgradeDamage ? "editOp_upgradeDamage" : "editOp_upgradeDebuff");
        LocTextUtil::ReplaceAll(label, "{{val}}", std::to_string(tec->UpgradeVal));
        if (TxtUpgrade) TxtUpgrade->text = label;
        if (TxtUpgradeHover) TxtUpgradeHover->text = label;
    }
    ShowParent(TabTriggerNow, tec->CanTrigger);
    ShowParent(TabTriggerDirectional, tec->CanTriggerDirectional);
    ShowParent(TabRelocate, tec->Relocatable);
    ShowParent(TabDestroy, tec->CanDestroy);
    ShowParent(TabRepair, tec->CanRepair);
    // The order here is the order of the rows on screen.
    LayOutShownTabs(MenuTrans, {TabUpgrade, TabTriggerNow, TabTriggerDirectional, TabRelocate, TabDestroy, TabRepair});
    // On first, so that the tab group's first wake does not choose a tab after the reset.
    gameObject()->SetActive(true);
    ResetTabs(OperationGC);
    PutAtThing(MenuTrans, thing);
    if (MenuTrans) {
        auto* rt = eng::RectTransform::Of(MenuTrans.Get());
        // The body's height has just changed, so the layout is brought up to date before the size
        // is read.
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        const float h = rt->size().y;
        // Kept off the bottom of the screen.
        if (rt->anchoredPosition.y < h - 512) rt->anchoredPosition = {rt->anchoredPosition.x, h - 512};
    }
}

void UITricksterEditTrapPanel::ConfirmOperation() {
    UITab* chosen = OperationGC ? OperationGC->CurrentSelected.Get() : nullptr;
    // Without a chosen tab nothing happens and the menu stays open, with its callbacks still
    // stored.
    if (!chosen || !currtec) return;
    std::shared_ptr<I_TE_CMD> cmd;
    if (chosen == TabRelocate.Get())
        cmd = std::make_shared<TE_CMD_Relocate>();
    else if (chosen == TabDestroy.Get())
        cmd = std::make_shared<TE_CMD_Destroy>();
    else if (chosen == TabTriggerNow.Get())
        cmd = std::make_shared<TE_CMD_TriggerNow>();
    else if (chosen == TabUpgrade.Get())
        cmd = std::make_shared<TE_CMD_Upgrade>();
    else if (chosen == TabTriggerDirectional.Get())
        cmd = std::make_shared<TE_CMD_TriggerDirectional>();
    else if (chosen == TabRepair.Get())
        cmd = std::make_shared<TE_CMD_Repair>();
    if (!cmd) return;
    // Set before the callback runs, so that the callback finds the command on the conf.
    currtec->ToRunCMD = cmd;
    // Runs while the menu is still shown, so the map is still blocked during the callback; CloseMe
    // then gives it back. Cancel goes the other way round.
    RunOnce(onConfirmDo);
    CloseMe();
}

void UITricksterEditTrapPanel::Cancel() {
    // Closed first, so the map has its input and pile viewing back by the time the callback runs.
    CloseMe();
    RunOnce(onCancelDo);
}

void UITricksterEditTrapPanel::CloseMe() { gameObject()->SetActive(false); }

// ---- the nature-power menu

void UITricksterNaturePwr::ShowMenu(TricksterNaturePwrConf* tnpc, int extraDmgPreview,
                                    std::function<void()> onConfirm, std::function<void()> onCancel) {
    onConfirmDo = std::move(onConfirm);
    onCancelDo = std::move(onCancel);
    currTnpc = tnpc;
    OnFloorThing* thing = tnpc ? tnpc->GetComponent<OnFloorThing>() : nullptr;
    if (!thing) {
        Cancel();
        return;
    }
    // Needs currTnpc, set above, and fills the texts before the menu appears.
    RefreshOperationDisp(extraDmgPreview);
    gameObject()->SetActive(true);
    ResetTabs(OperationGC);
    PutAtThing(MenuTrans, thing);
}

// The number shown is the sum of three parts: a preview of 2, a Val of 5 and a runtime addition of
// 1 read as 8. It changes the texts alone, so it can be called again while the menu is open.
void UITricksterNaturePwr::RefreshOperationDisp(int extraVal) {
    if (!currTnpc) return;
    std::string label = eng::Localization::Translate(currTnpc->OperationKey);
    if (!label.empty())
        LocTextUtil::ReplaceAll(label, "{{val}}", std::to_string(extraVal + currTnpc->Val + currTnpc->RuntimeAdditionVal));
    if (TxtOperation) TxtOperation->text = label;
    if (TxtOperationHover) TxtOperationHover->text = label;
}

void UITricksterNaturePwr::ConfirmOperation() {
    // The single tab still has to be picked, since the menu opens with none chosen.
    if (!OperationGC || !OperationGC->CurrentSelected || !currTnpc) return;
    RunOnce(onConfirmDo);
    CloseMe();
}

void UITricksterNaturePwr::Cancel() {
    CloseMe();
    RunOnce(onCancelDo);
}

void UITricksterNaturePwr::CloseMe() { gameObject()->SetActive(false); }

// ---- the direction picker

void UITricksterTriggerDirectional::OpenAndChooseDirection(OnFloorThing* thing, DealTheDir onConfirm) {
    oft = thing;
    onConfirmRun = std::move(onConfirm);
    if (!thing) {
        // With no thing the picker is not shown and the answer comes at once. The null thing marks
        // it as no real choice; the direction is just a filler, so callbacks must test the thing
        // first.
        if (onConfirmRun) onConfirmRun(nullptr, EAxisDirection::X_Positive);
        return;
    }
    PutAtThing(MenuParent, thing);
    gameObject()->SetActive(true);
}

// Expects 0 to 3, the values the arrows are built with; the number is cast to the enum without a
// check.
void UITricksterTriggerDirectional::ConfirmThisDirection(int dirInt) {
    // Kept: a later answer of the same opening may still come through the stored callback.
    DealTheDir run = onConfirmRun;
    // Working from local copies lets the callback open the picker again: replacing onConfirmRun
    // then does not destroy the function that is running.
    eng::Ref<OnFloorThing> thing = oft;
    CloseMe();
    if (run) run(thing.Get(), static_cast<EAxisDirection>(dirInt));
}

void UITricksterTriggerDirectional::CloseMe() { gameObject()->SetActive(false); }

// ---- layouts

namespace {
// A hidden menu of `tabs` tab rows under the root, its confirm and cancel bound.
template <class M>
M* BuildTabMenu(eng::GameObject* root, const std::string& name, int tabs, eng::GameObject*& list) {
    eng::GameObject* go = MenuWidgets::Stretched(name, root);
    // Off before the component is added, so that building the menu does not set off OnEnable and
    // block the map.
    go->SetActive(false);
    auto* menu = go->template AddComponent<M>();
    // The button callbacks hold this reference and test it, so a press after the menu is gone does
    // nothing.
    eng::Ref<M> self(menu);
    menu->MenuTrans = MakeBody(
        go, tabs, menu->OperationGC, list,
        [self] {
            if (self) self->ConfirmOperation();
        },
        [self] {
            if (self) self->Cancel();
        });
    return menu;
}
}  // namespace

UITricksterEditTrapPanel* BuildTricksterEditTrapPanel(eng::GameObject* root) {
    eng::GameObject* list = nullptr;
    // The 6 sizes the body and list for the tabs made below. ShowEditMenu sets the rows and the
    // body's height again for the tabs it shows, so the places given here are just a start.
    auto* menu = BuildTabMenu<UITricksterEditTrapPanel>(root, "TricksterEditTrapPanel", 6, list);
    // No key, because the wording depends on the conf and is written by ShowEditMenu.
    BuiltTab up = MakeTab("TabUpgrade", list, TabY(0), "");
    menu->TabUpgrade = up.Tab;
    menu->TxtUpgrade = up.Label;
    menu->TxtUpgradeHover = up.Hover;
    menu->TabTriggerNow = MakeTab("TabTriggerNow", list, TabY(1), "editOp_trigger").Tab;
    menu->TabTriggerDirectional = MakeTab("TabTriggerDirectional", list, TabY(2), "editOp_triggerDirectional").Tab;
    menu->TabRelocate = MakeTab("TabRelocate", list, TabY(3), "editOp_relocate").Tab;
    menu->TabDestroy = MakeTab("TabDestroy", list, TabY(4), "editOp_destroy").Tab;
    menu->TabRepair = MakeTab("TabRepair", list, TabY(5), "editOp_repair").Tab;
    return menu;
}

UITricksterNaturePwr* BuildTricksterNaturePwr(eng::GameObject* root) {
    eng::GameObject* list = nullptr;
    auto* menu = BuildTabMenu<UITricksterNaturePwr>(root, "TricksterNaturePwr", 1, list);
    // This row is not laid out again later, so the place and body height given at building are the
    // final ones.
    BuiltTab op = MakeTab("TabOperation", list, TabY(0), "");
    menu->TabOperation = op.Tab;
    menu->TxtOperation = op.Label;
    menu->TxtOperationHover = op.Hover;
    return menu;
}

UITricksterTriggerDirectional* BuildTricksterTriggerDirectional(eng::GameObject* root) {
    const UITricksterMenusLooks& looks = UITricksterMenusLooks::Get();
    eng::GameObject* go = MenuWidgets::Stretched("TricksterTriggerDirectional", root);
    go->SetActive(false);
    auto* picker = go->AddComponent<UITricksterTriggerDirectional>();
    eng::Ref<UITricksterTriggerDirectional> self(picker);
    const float d = looks.ArrowDistance;
    // Just large enough for the arrows: 72 * 2 + 64 = 208 a side, as an arrow reaches from 40 to
    // 104 out from the middle.
    eng::GameObject* body = MenuWidgets::Node("MenuParent", go, {d * 2 + looks.ArrowSize.x, d * 2 + looks.ArrowSize.y}, {0, 0});
    picker->MenuParent = body;
    // X_Positive 0, Y_Negative 1, X_Negative 2, Y_Positive 3, each on its side of the thing as the
    // board is drawn (the compass's arrows).
    const eng::Vec2 at[] = {{d, d}, {d, -d}, {-d, -d}, {-d, d}};
    for (int dir = 0; dir < 4; ++dir) {
        // The index is both the place in the table and the enum value sent back, so the table must
        // keep the enum's order. The callback takes dir by value, since the loop variable is gone
        // by the time of a press.
        eng::Text* t = MenuWidgets::Button("Dir" + std::to_string(dir), body, looks.ArrowSize, at[dir], looks.ArrowColor,
                                           [self, dir] {
                                               if (self) self->ConfirmThisDirection(dir);
                                           });
        t->text = FengshuiDealer::DirectionChar(static_cast<EAxisDirection>(dir));
    }
    return picker;
}
