#pragma once
// The run's backpack, the deck view and the card dictionary, one each under the canvas (opened by
// activating them, closed by CloseMe). The backpack shows the character's properties, the whole
// deck (deck order or type order), the artifacts and the item slots, and lets an item be used up
// (when it works outside a fight) or thrown away. The deck view shows the deck alone with its
// count. The dictionary shows every card of the run's character, or of "Warrior_Hero" without a
// run. Without a run or a path map they show empty lists. A right click on a card of the deck
// view or the dictionary opens the upgrade preview without a confirm.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class CardV3Define;
class ItemsV3Define;
class LegendArtifactDefine;
class UIPlayerCardV3;

// An artifact's row: its name on one line (shrunk to fit, as in the pick list) above its
// description; the row grows past its made height when the description needs more lines.
class UIBackpackLAItem : public eng::Component {
public:
    eng::Color Color0 = eng::Color::White(), Color1 = eng::Color::White();
    eng::Ref<eng::Image> ImgBG, ImgIcon;
    eng::Ref<eng::Text> TxtName, TxtDesc;
    // Taken from the name and the row as made, at the first show.
    float nameFullSize = 0, minHeight = 0;
    void ShowItem(const std::shared_ptr<LegendArtifactDefine>& la, int idx);
};

// An item slot's row: the item laid out as an artifact's row, with its use and throw-away buttons,
// or the empty slot's text.
class UIBackpackItem : public eng::Component {
public:
    eng::Color Color0 = eng::Color::White(), Color1 = eng::Color::White();
    eng::Ref<eng::Image> ImgBG, ImgIcon;
    eng::Ref<eng::Text> TxtName, TxtDesc;
    eng::Ref<eng::GameObject> GOItem, GOEmpty, GOBtnUse, GOBtnRmv;
    std::shared_ptr<ItemsV3Define> item;
    // Taken from the name and the row as made, at the first show.
    float nameFullSize = 0, minHeight = 0;

    void ShowItem(const std::shared_ptr<ItemsV3Define>& it, int idx);
    void RefreshDisp(const std::shared_ptr<ItemsV3Define>& it);
    void RunUseAndRemoveThisItem();
    // Asks first.
    void RemoveThisItem();
    void DoRemoveThisItem();
};

class UIBackpack : public eng::Component {
public:
    eng::Ref<eng::Text> TxtHP, TxtAP, TxtMoney, TxtCardTotal, TxtSoulOrbAmt, TxtLAFragAmt;
    eng::Ref<eng::GameObject> HeadIconParent;
    eng::Ref<eng::GameObject> SlotsParent, CardsBaseDispParent, CardsFullDispParent;
    eng::Ref<eng::GameObject> BackpackLAItemParent, BackpackItemParent;
    // Row templates: rows are made like them, in code.
    eng::Ref<UIBackpackLAItem> BackpackLAItemTemplate;
    eng::Ref<UIBackpackItem> BackpackItemTemplate;
    bool pathMapCanOpMove = true;
    std::vector<std::shared_ptr<CardV3Define>> defaultCardList;
    int resortFlag = 0;

    void ShowProps();
    void ShowCards();
    void ShowLAItems();
    void ShowV3Items();
    void ResortAndSwitch();
    void ResortCardListByType();
    void ResortCardListByTime();
    void CloseMe() { gameObject()->SetActive(false); }
    // The cards shown, in their present order.
    std::vector<std::shared_ptr<CardV3Define>> ShownCards() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Key>
    void SortSlots(Key key);
};

class UICardV3Backpack : public eng::Component {
public:
    eng::Ref<eng::Text> TxtCardTotal;
    eng::Ref<eng::GameObject> SlotsParent, CardsBaseDispParent, CardsFullDispParent;
    bool pathMapCanOpMove = true;

    void ShowCards();
    // Null or empty: the list is cleared and the count left as it was.
    void FillCards(const std::vector<std::shared_ptr<CardV3Define>>* cards);
    // Opens the view on these cards in place of the run's deck (a lost run's, a character's).
    void ShowOtherCards(const std::vector<std::shared_ptr<CardV3Define>>* cards);
    void CloseMe() { gameObject()->SetActive(false); }
    std::vector<std::shared_ptr<CardV3Define>> ShownCards() const;
    // The canvas's deck view, or null.
    static UICardV3Backpack* OnCanvas();

    void OnEnable() override;
    void OnDisable() override;
};

class UICardV3Dictionary : public eng::Component {
public:
    eng::Ref<eng::Text> TxtCardTotal;
    eng::Ref<eng::GameObject> SlotsParent, CardsBaseDispParent, CardsFullDispParent;

    void ShowCards();
    void FillCards(const std::vector<std::shared_ptr<CardV3Define>>* cards);
    void ShowAsBig();
    void ShowAsSmall();
    void OnSmallCardTglChange(bool on) { on ? ShowAsSmall() : ShowAsBig(); }
    void CloseMe() { gameObject()->SetActive(false); }
    std::vector<std::shared_ptr<CardV3Define>> ShownCards() const;

    void OnEnable() override { ShowCards(); }
    void OnDisable() override;
};

// Both under the canvas object, built in code from the looks asset "UIBackpackLooks".
void BuildBackpackScreens(eng::GameObject* canvasGo, class UIGameCanvas& canvas);
void RegisterBackpackComponents();
