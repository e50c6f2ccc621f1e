#pragma once
// The UI root, one for the whole application: holds a reference to every panel, dialog and
// overlay, and opens panels by the name of their object (direct children of the canvas).
// Opening closes the open panel first, unless both share a panel group; an unknown name, or a
// child without a panel, is ignored without a message. The open panel is the first active panel
// in hierarchy order. The template names the panels by object name; they are resolved when the
// canvas is created. A panel the template does not hold stays empty.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/SceneSingleton.h"

class UIPanel;
// Panels.
class UIPanelSoulOrbsShop;
class UIDeadSpace;
class UIPanelStageTips;
class UIPanelChapterTips;
class UIPanelFightStartSituationTips;
class UIPanelNextFightEffectsTips;
class UIPickBeforeStageStart;
class UIShopPanelV3;
class UILAItemShopPanel;
class UILAChestPanel;
class UIPanelRest;
class UIPanelBlacksmith;
class UILegacyPicker;
class UIPanelUpgradeCtrl;
class UIPanelStory;
class UIPanelEventDialog;
class UIPanelUnlockThings;
class UIPanelGameOver;
class UIPanelLevelComplete;
class UIPanelPause;
class UIPanelCover;
class UIPanelChooseCharactor;
class UIPanelChooseChapter;
class UIProfilePanel;
class UIPanelEasyModeFinish;
// Dialogs, overlays and controllers.
class UIDialogCtrl;
class UIOnPathMap;
class UITutorialMonitor;
class UILAPickListCtrl;
class UILAFragProgress;
class UIItemRmvSelection;
class UISoulOrbCSCtrl;
class UIFirstRunDifficultyChoose;
class UISysConfigOptions;
class UICreditInfo;
class UIDifficultyCtrl;
class UIDifficultyV2Ctrl;
class UIGameWiki;
class UIInGameAchTipCtrl;
class UIStatAndHistory;
class UIGamePlayTips;
class UIAlertMgr;
class UIConfirm;
class UIFightSceneSwitcher;
class UICardV3Dictionary;
class UICardV3Confirm;
class UIMultiCardV3Confirm;
class UICardAwardPickV3Ctrl;
class UICardV3OnePickCtrl;
class UICardV3ListPicker;
class UICardV3Remove;
class UIBackpack;
class UICardV3Upgrade;
class UICardV3UpgradePreview;
class UICardV3DownLevelPreview;
class UICardV3DestroyAnimCtrl;
class UICardV3UpgradeAnimCtrl;
class UICardV3View;
class UICardListDispV3;
class UIHelpManual;
class UIItemTip;
class UICardTipHelpCtrl;
class UIDevModel;
class UILocalizationModel;
class UIEAEndingSpace;
class UIVoidEndingSpace;
class UIModelLayer;

class UIGameCanvas : public SceneSingleton<UIGameCanvas> {
public:
    struct PanelGroupStruct {
        std::vector<eng::Ref<UIPanel>> PanelsInGroup;
    };

    // Panels. PanelGamePlay is typed as the base: the kit builds before the fight screen it holds.
    eng::Ref<UIPanelSoulOrbsShop> SoulOrbsShop;
    eng::Ref<UIDeadSpace> DeadSpace;
    eng::Ref<UIPanelStageTips> PanelStageTips;
    eng::Ref<UIPanelChapterTips> PanelChapterTips;
    eng::Ref<UIPanelFightStartSituationTips> PanelFightStartSituationTips;
    eng::Ref<UIPanelNextFightEffectsTips> PanelNextFightEffectsTips;
    eng::Ref<UIPickBeforeStageStart> PickBeforeStageStart;
    eng::Ref<UIShopPanelV3> ShopPanel;
    eng::Ref<UILAItemShopPanel> LAItemShopPanel;
    eng::Ref<UILAChestPanel> LAChestPanel;
    eng::Ref<UIPanelRest> PanelRest;
    eng::Ref<UIPanelBlacksmith> PanelBlacksmith;
    eng::Ref<UILegacyPicker> LegacyPicker;
    eng::Ref<UIPanel> PanelGamePlay;
    eng::Ref<UIPanelUpgradeCtrl> PanelUpgradeCtrl;
    eng::Ref<UIPanelStory> PanelStory;
    eng::Ref<UIPanelEventDialog> PanelEventDialog;
    eng::Ref<UIPanelUnlockThings> PanelUnlockThings;
    eng::Ref<UIPanel> PanelGameOver;
    eng::Ref<UIPanelLevelComplete> PanelLevelComplete;
    eng::Ref<UIPanelPause> PanelPause;
    eng::Ref<UIPanelCover> PanelCover;
    eng::Ref<UIPanelChooseCharactor> PanelChooseCharactor;
    eng::Ref<UIPanelChooseChapter> PanelChooseChapter;
    eng::Ref<UIProfilePanel> ProfilePanel;
    eng::Ref<UIPanel> PanelLoading;
    eng::Ref<UIPanel> PanelAppLoading;
    eng::Ref<UIPanelEasyModeFinish> PanelEasyModeFinish;

    // Dialogs, overlays and controllers.
    eng::Ref<UIDialogCtrl> DialogCtrl;
    eng::Ref<UIOnPathMap> OnPathMap;
    eng::Ref<UITutorialMonitor> TutorialMonitor;
    eng::Ref<UILAPickListCtrl> LAPickListCtrl;
    eng::Ref<UILAPickListCtrl> LARemovePickListCtrl;
    eng::Ref<UILAFragProgress> LAFragPrgress;
    eng::Ref<UIItemRmvSelection> ItemRmvSelection;
    eng::Ref<UISoulOrbCSCtrl> SoulOrbCSCtrl;
    eng::Ref<UIFirstRunDifficultyChoose> FirstRunDifficultyChoose;
    eng::Ref<UISysConfigOptions> SysConfigOptions;
    eng::Ref<UICreditInfo> CreditInfo;
    eng::Ref<UIDifficultyCtrl> DifficultyCtrl;
    eng::Ref<UIDifficultyV2Ctrl> DifficultyV2Ctrl;
    eng::Ref<UIGameWiki> GameWiki;
    eng::Ref<UIInGameAchTipCtrl> InGameAchTipCtrl;
    eng::Ref<UIStatAndHistory> StatAndHistory;
    eng::Ref<UIGamePlayTips> GamePlayTips;
    eng::Ref<UIAlertMgr> EventAlertMgr;
    eng::Ref<UIAlertMgr> AlertMgr;
    eng::Ref<UIConfirm> Confirm;
    eng::Ref<UIFightSceneSwitcher> FightSceneSwitcher;
    eng::Ref<UICardV3Dictionary> CardV3Dictionary;
    eng::Ref<UICardV3Confirm> CardV3Confirm;
    eng::Ref<UIMultiCardV3Confirm> MultiCardV3Confirm;
    eng::Ref<UICardAwardPickV3Ctrl> CardAwardPickV3Ctrl;
    eng::Ref<UICardV3OnePickCtrl> CardV3OnePickCtrl;
    eng::Ref<UICardV3ListPicker> CardV3ListPicker;
    eng::Ref<UICardV3Remove> CardV3Remove;
    eng::Ref<UIBackpack> Backpack;
    eng::Ref<UICardV3Upgrade> CardV3Upgrade;
    eng::Ref<UICardV3UpgradePreview> CardV3UpgradePreview;
    eng::Ref<UICardV3DownLevelPreview> CardV3DownLevelPreview;
    eng::Ref<UICardV3DestroyAnimCtrl> CardV3DestroyAnimCtrl;
    eng::Ref<UICardV3UpgradeAnimCtrl> CardV3UpgradeAnimCtrl;
    eng::Ref<UICardV3View> CardV3View;
    eng::Ref<UICardListDispV3> CardListDispV3;
    eng::Ref<UIHelpManual> HelpManual;
    eng::Ref<UIItemTip> ItemTip;
    eng::Ref<UICardTipHelpCtrl> CardTipHelpCtrl;
    // The developer panel and the translation reload; made only with the developer switch
    // (GameDevCtrl::DeveloperMode).
    eng::Ref<UIDevModel> DevModel;
    eng::Ref<UILocalizationModel> LocalizationModel;
    eng::Ref<UIEAEndingSpace> EAEndingSpace;
    eng::Ref<UIVoidEndingSpace> VoidEndingSpace;
    eng::Ref<UIModelLayer> CardWinTip;

    // Covers the whole interface and swallows input while active.
    eng::Ref<eng::GameObject> NoUIActMask;
    std::vector<PanelGroupStruct> PanelGroups;

    // From the template: object names for the fields above, and the groups by names.
    std::string PanelAppLoadingName = "UIPanelAppLoading";
    std::string PanelLoadingName = "UIPanelLoading";
    std::string PanelGamePlayName = "UIPanelGamePlay";
    std::string PanelGameOverName = "UIPanelGameOver";
    std::string PanelCoverName = "UIPanelCover";
    std::string SoulOrbsShopName = "UIPanelSoulOrbsShop";
    std::string ConfirmName = "Confirm";
    std::string AlertMgrName = "AlertMgr";
    std::string EventAlertMgrName = "EventAlertMgr";
    std::string NoUIActMaskName = "NoUIActMask";
    std::string CardWinTipName = "CardWinTip";
    std::vector<std::vector<std::string>> PanelGroupNames;

    void OpenPanelByGOName(const std::string& goName);
    UIPanel* GetCurrentOpenning() const;
    // The title, the fight and the run's own screens cover the map: its HUD goes.
    // The credits, then the ending screen, which goes on to the title.
    void OpenCreditAndBackToCover();
    // Shows or hides the developer panel; nothing without it.
    void SwitchDevModel();
    void HidePathMapHud();
    // Shows the run's backpack over the screen.
    void OpenBackpack();

    void Awake() override;
    void Start() override;

    // The component registry's entries of the canvas, the fight screen's panels, the kit's widgets, the
    // hand and the item bar; the run's screens and the menus register their own.
    static void RegisterComponents();
};
