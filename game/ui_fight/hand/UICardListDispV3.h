#pragma once
// The pile viewer: a scrolling list of the cards of one pile of the fight (draw, discard,
// destroyed, used abilities) in their full faces, also used by the run screens and the game-over
// panel to show any list of cards. The draw pile is shown in a shuffled copy, so the viewer never
// tells the order the cards will come in; the other piles in pile order.
//
// While it is open the map takes no input; input comes back on the next frame after it closes.
// With the talent "talV3_cardPreview" the draw pile's viewer offers the draw preview
// (UIToDrawCardPreviewDisp): the next cards off the top, a limited number of times per fight,
// any number of openings between two draws counting once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Text;
class ScrollRect;
}  // namespace eng
class CardV3Define;
class UIPlayerCardV3;

class UIToDrawCardPreviewDisp : public eng::Component {
public:
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    static constexpr int kPreviewAmt = 3;

    eng::Ref<eng::GameObject> SlotsParent, CardsBaseDispParent, CardsFullDispParent;

    // The top of the draw pile (index 0 first); nothing without a pile, a stage or a card.
    void PreviewToDrawCards();
    void FillCards(const CardList& cards, bool isRightClickShowUpgrade);
    void ClickView(UIPlayerCardV3* card, eng::PointerEventData* data);
    void CloseMe() { gameObject()->SetActive(false); }
    void OnDisable() override;
};

class UICardListDispV3 : public eng::Component {
public:
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    static constexpr const char* kSlotPrefab = "Prefabs/UI/UIPlayerCardV3Slot";

    eng::Ref<eng::Text> TxtTitle, TxtTipsForToDrawCardList, TxtTipsNoCard;
    eng::Ref<eng::GameObject> SlotsParent, CardsBaseDispParent, CardsFullDispParent;
    std::string CardSlotTemplate = kSlotPrefab;
    eng::Ref<eng::GameObject> GOPreviewBtn;
    eng::Ref<UIToDrawCardPreviewDisp> ToDrawCardPreviewDisp;
    eng::Ref<eng::ScrollRect> ScrollView;

    void OnEnable() override;
    void OnDisable() override;

    void ShowDiscardCards();
    void ShowDestroyedCards();
    void ShowUsedAbilityCards();
    void ShowToDrawCards();
    void PreviewToDrawCards();
    void FillCards(const CardList* cards, bool isRightClickShowUpgrade);
    void FillCards(const CardList& cards, bool isRightClickShowUpgrade) { FillCards(&cards, isRightClickShowUpgrade); }
    void RightClickUpgradePreview(UIPlayerCardV3* card, eng::PointerEventData* data);
    void CloseMe() { gameObject()->SetActive(false); }

    bool IsOpen() const { return gameObject()->activeInHierarchy(); }
    // The cards the list shows, in list order.
    CardList ShownCards() const;

private:
    void ShowPile(const CardList& pile, const char* titleKey);
};

// The viewer (with its draw preview) under the canvas, built in code from the looks asset
// "UICardListLooks"; hidden.
// A clipped, vertically scrolled grid of card slots under `go` at height `y`, with as many
// columns as fit its width; the viewer and the card pickers share it.
struct ScrolledCardGrid {
    eng::GameObject* View = nullptr;
    eng::GameObject* Slots = nullptr;
    eng::ScrollRect* Scroll = nullptr;
};
ScrolledCardGrid BuildScrolledCardGrid(eng::GameObject* go, eng::Vec2 size, float y, eng::Vec2 cell, eng::Vec2 spacing);
UICardListDispV3* BuildCardListDispV3(eng::GameObject* canvasGo);
// The canvas's viewer, or none.
UICardListDispV3* CanvasCardListDisp();
