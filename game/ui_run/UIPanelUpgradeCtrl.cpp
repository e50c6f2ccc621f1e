/*
 * On opening, the panel builds its tabs if there are none, copies the session's upgrade levels
 * into them, fills the detail area from the selected tab and holds the maps still. A tab's Data is
 * a working copy: the session's level map overwrites it at each opening. Selecting a tab comes
 * back to the panel through the canvas and redraws the detail area. A purchase changes the money,
 * the tab's copy, the session's map and the upgrade manager, then saves and redraws.
 */
#include "game/ui_run/UIPanelUpgradeCtrl.h"

#include <algorithm>

#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/core/LocTextUtil.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/SessionUpgradeMgr.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/RunHudScreens.h"

namespace {
GameSessionData* Sess() { return GameCtrlQueries::Get().Session(); }
std::string Tr(const std::string& key) { return eng::Localization::Translate(key); }
void Alert(const std::string& text) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->AlertMgr) canvas->AlertMgr->ShowAlert(text, true, 1.5f, 0.1f, 0.2f);
}
// The earlier layer's path map and the run's path map, held still or let go.
void SetMapsCanMove(bool canMove) {
    if (NormalModeCtrl* run = AwardRunAccess::Run(); run && run->PathMap) run->PathMap->SetCanMove(canMove);
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(canMove);
}
}  // namespace

// ---- the tab ----

void UISessUpgradeTab::RefreshDisp() {
    UITab::RefreshDisp();
    const bool atMax = Data.HasLevelMax();
    if (TxtPrice) {
        TxtPrice->text = atMax ? "MAX" : std::to_string(Data.GetPrice());
        if (atMax) TxtPrice->color.a = 1;
    }
    if (ImgIcon) ImgIcon->color.a = atMax ? 0.5f : 1.0f;
    if (LevelProc)
        LevelProc->text = std::to_string(Data.CurrLevel) + "/" + std::to_string(Data.GetMaxLevelCanUpgrade());
}

void UISessUpgradeTab::DealOnTabSelect() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    // The tab keeps no pointer to its panel, so it finds it through the canvas; without one the
    // selection changes no detail.
    if (UIPanelUpgradeCtrl* panel = canvas ? canvas->PanelUpgradeCtrl.Get() : nullptr) panel->RefreshDetailByCurrSelect();
}

// ---- the tab group ----

int UISessUpgradeTabGroupCtrl::GetDefaultShowIdx() {
    // With the first tab at its last level and the second below it, this returns 1. Tabs of
    // another type are skipped.
    for (size_t i = 0; i < Tabs.size(); ++i)
        if (auto* tab = dynamic_cast<UISessUpgradeTab*>(Tabs[i].Get()); tab && !tab->Data.HasLevelMax())
            return static_cast<int>(i);
    return 0;
}

// ---- the panel ----

UISessUpgradeTab* UIPanelUpgradeCtrl::CurrentTab() const {
    return SessUpgradeTabGroup ? dynamic_cast<UISessUpgradeTab*>(SessUpgradeTabGroup->CurrentSelected.Get()) : nullptr;
}

void UIPanelUpgradeCtrl::LoadAllItems() {
    // Hidden before the early return, so the template stays out of sight on later openings too,
    // when the tabs already exist.
    if (SessUpgradeTabTemplate) SessUpgradeTabTemplate->gameObject()->SetActive(false);
    if (!SessUpgradeTabGroup || !SessUpgradeTabGroup->Tabs.empty()) return;
    SessUpgradeTabGroup->ReloadAllHeads();
}

void UIPanelUpgradeCtrl::ReadRunLevels() {
    const GameSessionData* sess = Sess();
    if (!SessUpgradeTabGroup) return;
    for (const auto& t : SessUpgradeTabGroup->Tabs)
        if (auto* tab = dynamic_cast<UISessUpgradeTab*>(t.Get())) {
            // No session, or no entry for this upgrade, reads as level 0. With 5 as the highest
            // level, a saved 7 becomes 5.
            int lv = 0;
            if (sess)
                if (auto it = sess->SessUpgradeLevels.find(tab->Data.NameKey); it != sess->SessUpgradeLevels.end())
                    lv = it->second;
            // A saved level past the record reads as the last.
            tab->Data.CurrLevel = std::clamp(lv, 0, tab->Data.GetMaxLevelCanUpgrade());
        }
    SessUpgradeTabGroup->RefreshAllTabsDisp();
}

void UIPanelUpgradeCtrl::RefreshDetailByCurrSelect() {
    UISessUpgradeTab* tab = CurrentTab();
    if (!tab) return;
    const UpgradeItem& item = tab->Data;
    if (TxtUpgradeTitle) TxtUpgradeTitle->text = Tr(item.NameKey);
    const bool atMax = item.HasLevelMax();
    // At the last level there is no next effect to promise, so the text is filled with the present
    // one; below it, with what the purchase would give.
    const std::string desc =
        LocTextUtil::FillV(Tr(item.DescKey()), atMax ? item.GetEffectVal() : item.GetNextUpgradeEffectVal());
    if (TxtUpgradePrice) {
        TxtUpgradePrice->gameObject()->SetActive(true);
        TxtUpgradePrice->text = atMax ? "MAX" : std::to_string(item.GetPrice());
    }
    if (BtnPurchase) {
        // Only the last level disables the button. Being short of gold leaves it tappable, so that
        // PurchaseCurrUpgrade can answer with its alert.
        BtnPurchase->interactable = !atMax;
        // Short of gold the purchase looks refused; its tap says why.
        GameSessionData* sess = Sess();
        ShowAsRefused(BtnPurchase->gameObject(), !atMax && !(sess && sess->CanCostMoney(item.GetPrice())));
    }
    if (TxtUpgradeDesc) TxtUpgradeDesc->text = desc;
}

void UIPanelUpgradeCtrl::PurchaseCurrUpgrade() {
    UISessUpgradeTab* tab = CurrentTab();
    GameSessionData* sess = Sess();
    if (!tab || !sess || tab->Data.HasLevelMax()) return;
    // Read before UpgradeLevel changes the item, so the amount tested, the amount taken and the
    // amount shown are the same.
    const int price = tab->Data.GetPrice();
    if (!sess->CanCostMoney(price)) {
        Alert(Tr("alert_notEnoughMoney"));
        return;
    }
    sess->CostMoney(price);
    tab->Data.UpgradeLevel();
    // The session's map has to follow the tab's copy, or ReadRunLevels would put the old level
    // back at the next opening. The save comes after both, so payment and level are stored
    // together.
    sess->SessUpgradeLevels[tab->Data.NameKey] = tab->Data.CurrLevel;
    SessionUpgradeMgr().SaveUpgradeLevel(tab->Data);
    GameInterruptSaveLoad::SaveInterruptGamePlay();
    if (SessUpgradeTabGroup) SessUpgradeTabGroup->RefreshAllTabsDisp();
    RefreshDetailByCurrSelect();
}

void UIPanelUpgradeCtrl::RegenHPAndTip() {
    if (GameSessionData* sess = Sess()) sess->RegenHP(RegenHPPercent, true, true);
    Alert(LocTextUtil::FillV(Tr("tip_restRegenHP"), RegenHPPercent));
}

void UIPanelUpgradeCtrl::OnEnable() {
    UIPanel::OnEnable();
    // The order matters: the tabs must exist before levels are written into them, and the detail
    // text reads those levels.
    LoadAllItems();
    ReadRunLevels();
    RefreshDetailByCurrSelect();
    SetMapsCanMove(false);
}

void UIPanelUpgradeCtrl::OnDisable() {
    UIPanel::OnDisable();
    // Pairs with the hold in OnEnable; without it the maps would stay still after the panel has
    // gone.
    SetMapsCanMove(true);
}
