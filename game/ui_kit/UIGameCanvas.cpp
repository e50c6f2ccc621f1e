#include "game/ui_kit/UIGameCanvas.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/combatants/Enemy.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UICardTipHelpCtrl.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/persistence/ErrorReporter.h"
#include "game/ui_kit/CanvasWidgets.h"
#include "game/ui_kit/ErrorReporterPanel.h"
#include "game/ui_kit/FightStartTips.h"
#include "game/ui_kit/KitComponents.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_kit/UIKitOverlays.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_kit/UIPanel.h"
#include "game/ui_menus/UIDifficultyCtrl.h"
#include "game/ui_menus/UIFirstRunDifficultyChoose.h"
#include "game/ui_menus/UIPanelChooseCharactor.h"
#include "game/ui_menus/UIFastManual.h"
#include "game/ui_menus/UIGameWiki.h"
#include "game/ui_menus/UIInGameAchTipCtrl.h"
#include "game/ui_menus/UIPanelCover.h"
#include "game/ui_menus/UIMenuSmallScreens.h"
#include "game/ui_menus/UIProfilePanel.h"
#include "game/ui_menus/UIStatAndHistory.h"
#include "game/ui_menus/UIDevModel.h"
#include "game/ui_menus/UISysConfigOptions.h"
#include "game/ui_run/ArtifactScreens.h"
#include "game/ui_run/AwardScreens.h"
#include "game/ui_run/CardPickerScreens.h"
#include "game/ui_run/RunEndScreens.h"
#include "game/ui_run/RunHudScreens.h"
#include "game/ui_run/RunNodeScreens.h"
#include "game/ui_run/UIBackpack.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UILegendArtifactList.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_run/UIPanelEventDialog.h"
#include "game/ui_run/UIPanelPause.h"
#include "game/ui_run/SoulOrbScreens.h"
#include "game/ui_run/UIPanelSoulOrbsShop.h"
#include "game/ui_run/UIShopPanelV3.h"
#include "game/ui_run/UITutorialMonitor.h"

void UIGameCanvas::Awake() {
    eng::GameObject* go = gameObject();
    BuildMenuScreens(go, *this);
    if (!ProfilePanel) ProfilePanel = BuildProfilePanel(go);
    BuildAwardScreens(go, *this);
    BuildRunEndScreens(go, *this);
    BuildRunHudScreens(go, *this);
    PanelEventDialog = go->FindComponent<UIPanelEventDialog>("UIPanelEventDialog");
    BuildArtifactScreens(go, *this);
    BuildRunNodeScreens(go, *this);
    BuildShopScreens(go, *this);
    // Over the title, the run's screens and the pause screen; under the dialogs it asks.
    if (!SysConfigOptions) SysConfigOptions = BuildSysConfigOptions(go);
    // Over the path map and its HUD.
    if (!FirstRunDifficultyChoose) FirstRunDifficultyChoose = BuildFirstRunDifficultyChoose(go);
    if (!DifficultyCtrl) DifficultyCtrl = BuildDifficultyCtrl(go);
    // The credits over the options that open them; the ending screen under its dialogue.
    BuildMenuSmallScreens(go, *this);
    // Over the fight screen, under the dialogues the tutorial plays and under the pause screen
    // with what it opens, so that no step's blocker keeps the player from leaving.
    if (!TutorialMonitor) TutorialMonitor = UITutorialMonitor::AddToCanvas(go);
    if (TutorialMonitor && PanelPause)
        TutorialMonitor->gameObject()->SetSiblingIndex(PanelPause->gameObject()->GetSiblingIndex());
    // Over the run's screens: the death screen plays its story in it.
    DialogCtrl = UIDialogCtrl::AddToCanvas(go);
    BuildKitOverlays(go);
    Confirm = go->FindComponent<UIConfirm>(ConfirmName);
    AlertMgr = go->FindComponent<UIAlertMgr>(AlertMgrName);
    EventAlertMgr = go->FindComponent<UIAlertMgr>(EventAlertMgrName);
    NoUIActMask = go->Find(NoUIActMaskName);
    CardWinTip = go->FindComponent<UIModelLayer>(CardWinTipName);
    PanelAppLoading = go->FindComponent<UIPanel>(PanelAppLoadingName);
    PanelLoading = go->FindComponent<UIPanel>(PanelLoadingName);
    PanelCover = go->FindComponent<UIPanelCover>(PanelCoverName);
    // The shop's panel holds the talent tree the profile slots sum, shown or not.
    BuildSoulOrbScreens(go, *this);
    PanelGroups.clear();
    for (auto& names : PanelGroupNames) {
        PanelGroupStruct group;
        for (auto& n : names)
            if (auto* p = go->FindComponent<UIPanel>(n)) group.PanelsInGroup.emplace_back(p);
        PanelGroups.push_back(std::move(group));
    }
    if (!PanelGamePlay) PanelGamePlay = go->FindComponent<UIPanel>(PanelGamePlayName);
    if (!PanelGameOver) PanelGameOver = go->FindComponent<UIPanel>(PanelGameOverName);
    BuildFightTransitionScreens(go, *this);
    for (auto* panel : go->GetComponentsInChildren<UIPanel>()) panel->ClosePanel();
    // Over the title and the pause screen that open it, under the card view it opens.
    if (!GameWiki) GameWiki = BuildGameWiki(go);
    // Under the card list its deck button opens.
    if (!StatAndHistory) StatAndHistory = BuildStatAndHistory(go);
    // Over the tips page that opens them.
    BuildManuals(go);
    // Last, over every screen; the card view over the dialogs and lists that open it.
    BuildCardV3Confirms(go, *this);
    BuildCardPickerPanels(go, *this);
    BuildBackpackScreens(go, *this);
    BuildCardUpgradeScreens(go, *this);
    if (!ItemRmvSelection) ItemRmvSelection = BuildItemRmvSelection(go);
    if (!CardListDispV3) CardListDispV3 = BuildCardListDispV3(go);
    if (!CardV3View) CardV3View = BuildCardV3View(go);
    if (!ItemTip) ItemTip = BuildItemTip(go);
    if (!CardTipHelpCtrl) CardTipHelpCtrl = BuildCardTipHelpCtrl(go);
    // The unlock notices over every screen, the pause included.
    if (!InGameAchTipCtrl) InGameAchTipCtrl = BuildInGameAchTipCtrl(go);
    // The error tip over everything; the reporter made later is handed it by the start-up.
    // Over every screen but the error tip; made only with the developer switch.
    if (!DevModel) DevModel = BuildDevModel(go);
    BuildErrorReporterPanel(go);
    if (ErrorReporter* reporter = ErrorReporter::Existing()) BindErrorReporterPanel(go, *reporter);
}

void UIGameCanvas::SwitchDevModel() {
    if (DevModel) DevModel->gameObject()->SetActive(!DevModel->gameObject()->activeSelf());
}

void UIGameCanvas::OpenCreditAndBackToCover() {
    if (!CreditInfo) return;
    eng::Ref<UIGameCanvas> self = this;
    CreditInfo->OpenAndShow([self] {
        if (self && self->EAEndingSpace) self->EAEndingSpace->gameObject()->SetActive(true);
    });
}

void UIGameCanvas::HidePathMapHud() {
    if (OnPathMap) OnPathMap->gameObject()->SetActive(false);
}

void UIGameCanvas::OpenBackpack() {
    if (Backpack) Backpack->gameObject()->SetActive(true);
}

void UIGameCanvas::Start() { OpenPanelByGOName("UIPanelMain"); }

UIPanel* UIGameCanvas::GetCurrentOpenning() const {
    // Active objects only, depth first, parents before children, siblings in order.
    for (auto* panel : gameObject()->GetComponentsInChildren<UIPanel>())
        if (panel->gameObject() != gameObject() && panel->gameObject()->activeInHierarchy()) return panel;
    return nullptr;
}

void UIGameCanvas::OpenPanelByGOName(const std::string& goName) {
    UIPanel* openning = GetCurrentOpenning();
    if (openning && openning->gameObject()->name() == goName) return;
    eng::GameObject* child = nullptr;
    for (auto& c : gameObject()->children())
        if (c->name() == goName && !c->IsDestroying()) {
            child = c.get();
            break;
        }
    if (!child) return;
    auto* panel = child->GetComponent<UIPanel>();
    if (!panel) return;
    if (openning) {
        for (auto& group : PanelGroups) {
            bool hasOpen = false, hasNew = false;
            for (auto& p : group.PanelsInGroup) {
                hasOpen = hasOpen || p.Get() == openning;
                hasNew = hasNew || p.Get() == panel;
            }
            if (hasOpen && hasNew) {
                panel->OpenPanel();
                return;
            }
        }
        openning->ClosePanel();
    }
    panel->OpenPanel();
}

void UIGameCanvas::RegisterComponents() {
    using json = nlohmann::json;
    eng::ComponentRegistry::Register<UIGameCanvas>("UIGameCanvas", [](UIGameCanvas& c, const json& j) {
        eng::ReadField(j, "UIGameCanvas", "PanelAppLoading", c.PanelAppLoadingName);
        eng::ReadField(j, "UIGameCanvas", "PanelLoading", c.PanelLoadingName);
        eng::ReadField(j, "UIGameCanvas", "PanelGamePlay", c.PanelGamePlayName);
        eng::ReadField(j, "UIGameCanvas", "PanelCover", c.PanelCoverName);
        eng::ReadField(j, "UIGameCanvas", "SoulOrbsShop", c.SoulOrbsShopName);
        eng::ReadField(j, "UIGameCanvas", "PanelGameOver", c.PanelGameOverName);
        eng::ReadField(j, "UIGameCanvas", "Confirm", c.ConfirmName);
        eng::ReadField(j, "UIGameCanvas", "AlertMgr", c.AlertMgrName);
        eng::ReadField(j, "UIGameCanvas", "EventAlertMgr", c.EventAlertMgrName);
        eng::ReadField(j, "UIGameCanvas", "NoUIActMask", c.NoUIActMaskName);
        eng::ReadField(j, "UIGameCanvas", "CardWinTip", c.CardWinTipName);
        eng::ReadField(j, "UIGameCanvas", "PanelGroups", c.PanelGroupNames);
    });
    auto panelFields = [](UIPanel& p, const json& j) { UIPanel::ReadPanelFields(p, j, "UIPanel"); };
    eng::ComponentRegistry::Register<UIPanel>("UIPanel", panelFields);
    eng::ComponentRegistry::Register<UIPanelGamePlay>("UIPanelGamePlay", [](UIPanelGamePlay& p, const json& j) {
        UIPanel::ReadPanelFields(p, j, "UIPanelGamePlay");
    });
    RegisterKitComponents();
    RegisterHandComponents();
    RegisterItemWidgetComponents();
}
