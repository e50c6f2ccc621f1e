#pragma once
// The blacksmith "UIPanelBlacksmith" (the canvas's PanelBlacksmith), opened by a blacksmith
// node. Money buys a card upgrade; each upgrade bought in the visit raises the next price.
// Under "chaos_witchUpCardRnd2" a purchase upgrades random cards at once. Leaving without an
// upgrade asks first; closing the panel finishes the node.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/persistence/GameProfileData.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Text;
}
class PathMapV3NodeData;

class UIPanelBlacksmith : public UIPanel {
public:
    int PriceBase = 50;
    int PriceDelta = 50;
    int HasUpgradeCnt = 0;
    eng::Ref<eng::Text> TxtPlayerMoney, TxtPrice, TxtUpgrades;
    eng::Color ColorCanNotBuy{1, 0, 0, 1};
    eng::Color orgPriceColor{1, 1, 1, 1};
    eng::Ref<eng::GameObject> GOChatBtn;
    std::string keyBase = "Chat_Witch_";
    GameProfileData::ESaveKeys chatIdxSaveKey = GameProfileData::ESaveKeys::ChatIdxWitchShop;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Bound to the buttons.
    void CheckAndOpenUpgradePanel();
    void OpenBackpack();
    void CheckAndLeave();
    void Chat();

    int GetPrice() const;
    bool CanBuy() const;
    void OnUpgradeOK();
    void RefreshDisp();
    void RefreshChatBtn();
    std::string GetNextChatKey() const;
    // The price text's own colour, taken once its text exists.
    void TakeOrgPriceColor();

private:
    PathMapV3NodeData* openedBy = nullptr;
    bool orgPriceColorTaken = false;
};
