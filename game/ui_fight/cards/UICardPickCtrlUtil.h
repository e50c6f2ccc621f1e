#pragma once
// The fight's card pick overlay: card effects, artifacts and run effects ask the player through
// it to pick cards (to discard, exhaust, destroy, take back, redraw). The candidates stand in the
// to-pick row; a tap moves a card to the picked row and back, a long press opens the card view,
// the confirm button hands the picked cards, in row order, to the caller's handler.
//
// Promises: while it is open the map takes no input and its piles cannot be viewed; both come
// back as they were when it closes, however it closes. OnDisabledDealOut runs once per showing,
// on the close, after the confirm handler. Cancel never calls the handler. Asked for more cards
// than offered, with neither fewer nor cancel allowed, it asks for as many as offered (with one
// warning) so that it can still be closed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Text;
class CanvasGroup;
class HorizontalLayoutGroup;
}  // namespace eng
class CardV3Define;
class UIPlayerCardV3;
class UIPlayerCardV3Slot;

class UICardPickCtrlUtil : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using CardList = std::vector<CardPtr>;
    using OnConfirm = std::function<void(CardList)>;

    eng::Ref<eng::CanvasGroup> CG;
    eng::Ref<eng::Text> TxtTitle, TxtPickedAmt;
    // The slot's template path.
    std::string CardV3SlotTemplate = "Prefabs/UI/UIPlayerCardV3Slot";
    eng::Ref<eng::GameObject> SlotsPickedParent, SlotsToPickParent;
    eng::Ref<eng::GameObject> CardsBaseDispParent, CardsFullDispParent;
    eng::Ref<eng::HorizontalLayoutGroup> PickedLayoutGrp, ToPickLayoutGrp;
    float LayoutDefaultSpace = 60;
    float LayoutAt10Space = 24;
    float LayoutSpaceChangeStartAt = 9;
    float PickedSlotOffsetY = 50;
    float ToPickSlotOffsetY = 340;
    OnConfirm OnConfirmOut;
    eng::Ref<eng::GameObject> GOBtnCancel;
    std::function<void()> OnDisabledDealOut;
    int pickAmt = 1;
    bool canLessAmt = false;
    bool orgCanViewStack = true;
    eng::Ref<UIPlayerCardV3> CurrHover;
    bool isEnemyHideProp = true;

    // Nothing happens without candidates. An empty title shows "ui_pickCards".
    void StartPick(const std::string& titleTxt, int pickAmt, const CardList& cardsToPick, OnConfirm onConfirmOut,
                   bool canLessAmt, bool canCancel);
    void Confirm();
    void Cancel();
    void HideCG();
    void ShowCG();
    void RefreshAmtTxt();
    void OnSomeCardClicked(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OnSomeCardLongpressed(UIPlayerCardV3* card, eng::PointerEventData* eventData);

    // The cards of each row, in row order.
    CardList PickedCards() const;
    CardList ToPickCards() const;
    // The spacing of a row holding n cards.
    float RowSpacing(int n) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    UIPlayerCardV3Slot* NewSlot(eng::GameObject* row, UIPlayerCardV3* card);
    UIPlayerCardV3Slot* SlotOf(eng::GameObject* row, UIPlayerCardV3* card) const;
    void RefreshSlotOffsets();
    static void DestroyRow(eng::GameObject* row, bool atOnce);
    static CardList CardsOf(eng::GameObject* row);
    bool IsFirstRoundRedraw() const;
};

// The overlay's layout under go, built in code from the looks asset "UICardPickLooks".
void BuildCardPickOverlay(UICardPickCtrlUtil& pick);
