#pragma once
// The run upgrade panel the path-map HUD's Upgrade button opens: a tab per run upgrade
// ("SessUpgradeDefConf"), the selected one's name, description and next price, and the
// purchase button, which takes the shown price from the run's money and applies the level
// through SessionUpgradeMgr::SaveUpgradeLevel. Levels are the run's (GameSessionData::
// SessUpgradeLevels). While the panel is open the path map does not move.
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/ui_kit/Tabs.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Image;
class Text;
class Button;
}  // namespace eng

class UISessUpgradeTab : public UITab {
public:
    UpgradeItem Data;
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtPrice, LevelProc;

    void RefreshDisp() override;
    void DealOnTabSelect() override;
};

class UISessUpgradeTabGroupCtrl : public UITabGroupCtrl {
public:
    // The first tab below its last level; 0 when every one is finished or there are none.
    int GetDefaultShowIdx() override;
};

class UIPanelUpgradeCtrl : public UIPanel {
public:
    eng::Ref<eng::Text> TxtUpgradeTitle, TxtUpgradeDesc, TxtUpgradePrice;
    eng::Ref<eng::Button> BtnPurchase;
    eng::Ref<UISessUpgradeTabGroupCtrl> SessUpgradeTabGroup;
    eng::Ref<UISessUpgradeTab> SessUpgradeTabTemplate;
    int RegenHPPercent = 40;

    // Collects the tabs once: a group that holds tabs keeps them.
    void LoadAllItems();
    void RefreshDetailByCurrSelect();
    void PurchaseCurrUpgrade();
    void RegenHPAndTip();
    UISessUpgradeTab* CurrentTab() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The tabs' levels from the run's.
    void ReadRunLevels();
};
