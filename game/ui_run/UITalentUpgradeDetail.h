#pragma once
// The soul-orb shop's detail box of the selected talent node: name, icon, level marks, the
// current and next values, the price in the colour of what the profile can pay, and the buy
// button (hidden while the node is locked or finished).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
class Text;
class RectTransform;
}  // namespace eng
class TalentTreeNode;

class UITalentUpgradeDetail : public eng::Component {
public:
    // The price's colours: what the profile can pay, and what it cannot.
    static constexpr eng::Color kPriceOK{49 / 255.0f, 46 / 255.0f, 42 / 255.0f, 1};
    static constexpr eng::Color kPriceNotOK{0.8784f, 0.2352f, 0.1568f, 1};

    float XReverseAt = 6;
    float YReverseAt = -3;
    eng::Vec2 DefaultDispOffset{}, runtimeOffset{};
    eng::Ref<eng::GameObject> DispArea;
    eng::Ref<eng::RectTransform> RectTransDisp;
    eng::Ref<eng::Image> ImgBg, ImgIcon;
    eng::Ref<eng::Text> TxtName;
    eng::Ref<eng::GameObject> GOLvProgress;
    eng::Ref<eng::Image> LvTagTemplate;
    eng::Ref<eng::GameObject> LvDispParent;
    eng::Ref<eng::Text> TxtCurrLvVal, TxtNextLvVal, TxtFinish;
    eng::Ref<eng::GameObject> GOPrice;
    eng::Ref<eng::Text> TxtPrice;
    eng::Ref<eng::GameObject> GOBtnBuy, GOLocked;
    eng::Ref<TalentTreeNode> currNode;

    TalentTreeNode* CurrNode() const { return currNode.Get(); }
    void ShowDetail(TalentTreeNode* node);
    // The buy button: the current node's purchase, then the box again.
    void BuyCurr();
    void Close();
    // Beside the mouse cursor; nothing calls it each frame.
    void UpdatePosition();
};
