#pragma once
// Point-priced upgrade entries, each changing one property of the run directly (no event), and
// the run-buff choice's two widgets. No screen lists them; they are kept for the lists that may
// use them.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/Crdnt.h"

namespace eng {
class Text;
class CanvasGroup;
class Image;
}  // namespace eng

class UIUpgradeItemBase : public eng::Component {
public:
    int PointCost = 1;
    eng::Ref<eng::Text> TitleText, TxtPointCost;
    eng::Color OKColor{1, 1, 1, 1}, NotEnoughPointColor{0.88f, 0.24f, 0.16f, 1};
    eng::Ref<eng::CanvasGroup> CG;

    virtual int GetTxtPointCost() { return PointCost; }
    virtual bool IsUpgradeMax() { return false; }
    virtual void DealUpgrade() {}
    // The "UI/Upgrade/UpgradeOK" sound.
    virtual void ProcAfterUpgrade();
};

class UIUpgradeItemAP : public UIUpgradeItemBase {
public:
    bool IsUpgradeMax() override;
    void DealUpgrade() override;
};

// The earlier layer's backpack is never made: its upgrade changes nothing.
class UIUpgradeItemBackpackSlot : public UIUpgradeItemBase {};

class UIUpgradeItemGetMoney : public UIUpgradeItemBase {
public:
    Crdnt MoneyToGetRng{100, 150};
    int MoneyToGetThisTime = 0;
    // Uniform in the range, both ends included.
    void RollMoneyToGet();
    void DealUpgrade() override;
};

class UIUpgradeItemHandCardLock : public UIUpgradeItemBase {
public:
    bool IsUpgradeMax() override;
    void DealUpgrade() override;
};

class UIUpgradeItemHandCardSlot : public UIUpgradeItemBase {
public:
    bool IsUpgradeMax() override;
    void DealUpgrade() override;
};

class UIUpgradeItemMaxHP : public UIUpgradeItemBase {
public:
    void DealUpgrade() override;
};

class UIUpgradeItemRegenHP : public UIUpgradeItemBase {
public:
    int RegenPercent = 20;
    void DealUpgrade() override;
};

class UIUpgradeItemTalentSkill : public UIUpgradeItemBase {
public:
    void ProcAfterUpgrade() override {}
};

// A run buff to choose, kept without behaviour: no screen offers buffs yet.
class UISessBuffItem : public eng::Component {
public:
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtName, TxtDesc;
    std::string stateKey;

    void ShowAsStateItem(const std::string& /*key*/) {}
    void TakeThisBuff() {}
};

class UISessBuffSelectCtrl : public eng::Component {
public:
    eng::Ref<UISessBuffItem> testItem;
};
