#pragma once
// A list view of talents, one row each (UITalentItem): the description at the next level's
// value with its price and button, or at the current value with a finished mark. A purchase
// pays the profile's soul orbs and saves the level it charged for. Also the skill pick's row
// (UISkillPickItem). No screen lists them yet.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/persistence/UpgradeListDefConfSO.h"

namespace eng {
class Image;
class Text;
class Button;
class ScrollRect;
}  // namespace eng

class UITalentItem : public eng::Component {
public:
    eng::Ref<eng::Image> ImgIcon, ImgDescBG;
    eng::Ref<eng::Text> TxtDesc;
    eng::Color R0Color{1, 1, 1, 1}, R1Color{1, 1, 1, 1};
    eng::Ref<eng::Button> BtnUpgrade;
    eng::Ref<eng::Text> TxtUpgradePrice;
    eng::Ref<eng::GameObject> UpgradeMaxDispGO;
    std::optional<UpgradeItem> Data;

    void RefreshDisp();
    void RefreshRowColor(int idx);
    // Pays the price from the profile's orbs, raises the level and saves it.
    void DoUpgrade();
};

class UITalentUpgradeCtrl : public eng::Component {
public:
    eng::Ref<UITalentItem> ItemTemplate;
    eng::Ref<eng::GameObject> ItemParent;
    eng::Ref<eng::ScrollRect> ScrollView;

    void OnEnable() override { ScrollToTop(); }
    void ScrollToTop();
    void LoadAll();
    void RefreshAllUIItems();
};

class UISkillPickItem : public eng::Component {
public:
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtTitle, TxtDesc;
    std::optional<UpgradeItem> Data;

    void RefreshDisp();
    void SetSkillAndRefresh(const UpgradeItem& item) {
        Data = item;
        RefreshDisp();
    }
};
