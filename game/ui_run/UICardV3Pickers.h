#pragma once
// The three modal panels through which effects, artifact dealers, card plug-ins and run screens
// ask the player to choose one card. Each lives once under the UI root (UIGameCanvas fields
// CardV3OnePickCtrl, CardV3ListPicker, CardV3Remove); none is a UIPanel (no time stop, no panel
// group). Open a panel only through its entry operation; closing deactivates it. The panels own
// the slots and widgets they spawn, never the cards.
//
// Entry points (a tap on a card opens the card view in confirm mode; its confirm takes the card):
//   UICardV3OnePickCtrl::ShowCardsToPickOne(params or null, cards, title, onConfirmed, onClosed)
//     Choose one of the caller's cards. onClosed runs once per opening, when the panel goes:
//     after onConfirmed on a confirm; before ShowParams::OnCanceledDo on a cancel.
//   UICardV3ListPicker::ShowToPick(params, cards)
//     Choose one of the cards as passed (a pile, the deck). Opens only with OnConfirmCardDo;
//     holds path-map movement off while open.
//   UICardV3Remove::ShowRemove(onConfirmDo, canCancel, cancelBtnTxt, rule)
//     Choose a deck card (never one marked NotRemovable) that the deck then removes (not forced:
//     never below 5 cards). onConfirmDo runs after every confirm, removed or refused; read
//     LastConfirmRemoved() in it before charging. Cancelling runs nothing. A panel that lists no
//     card shows its cancel button whatever canCancel says.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Text;
}  // namespace eng
class CardV3Define;
class UIPlayerCardV3;

class UICardV3OnePickCtrl : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    struct ShowParams {
        bool CanRClickViewUpgrade = true;
        bool CanCancel = true;
        bool IsCancelShowAsReturnBtn = false;
        std::string CancelBtnTxt;  // empty: the translation of "ui_cancelBtn"
        std::function<void()> OnCanceledDo;
        bool ShouldShowLines = true;
    };
    using OnConfirmed = std::function<void(const CardPtr& cardSelected)>;

    eng::Ref<eng::Text> TxtTitle, TxtSubTitleRightClickUpView;
    eng::Ref<eng::GameObject> GOLines;
    eng::Ref<eng::GameObject> SlotsParent, CardsBaseDispParent, CardsFullDispParent;
    eng::Ref<eng::GameObject> GOCancelBtn, GOReturnBtn;
    eng::Ref<eng::Text> TxtCancel;
    std::shared_ptr<ShowParams> showParams;
    OnConfirmed onConfirmed;
    std::function<void()> onClosed;
    std::vector<eng::Ref<UIPlayerCardV3>> showCardList;
    eng::Ref<UIPlayerCardV3> currSelect, currHover;
    eng::Ref<UIPlayerCardV3> CurrSelect;

    // A null param means the defaults above.
    void ShowCardsToPickOne(std::shared_ptr<ShowParams> param, const std::vector<CardPtr>* cardList,
                            const std::string& title, OnConfirmed onConfirmDo, std::function<void()> onClosedDo);
    void OnSomeCardClickedMobile(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void ConfirmSelectedCard(const CardPtr& cardDefine);
    // Handlers a template may bind.
    void OnSomeCardClicked(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OnSomeCardHovering(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OnSomeCardLeaveHover(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void ConfirmSelectedCard();
    void RightClickUpgradePreview(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OpenBackpack();
    void CancelMe();
    void CloseMe();
    void OnDisable() override;

private:
    void MarkSelected(UIPlayerCardV3* card);
};

class UICardV3ListPicker : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using ConfirmThisCard = std::function<void(const CardPtr&)>;
    struct PickMethodParams {
        std::string TxtTitle;
        bool CanRClickViewUpgrade = true;
        std::string TxtOnConfirm;
        ConfirmThisCard OnConfirmCardDo;  // required
        bool CanCancel = true;
        std::function<void()> OnCanceledDo;
    };

    eng::Ref<eng::Text> TxtTitle, TxtRightClickViewUpgrade;
    eng::Ref<eng::GameObject> SlotsParent, CardsBaseDispParent, CardsFullDispParent, GOCancelBtn;
    PickMethodParams pickParams;

    void ShowToPick(PickMethodParams params, const std::vector<CardPtr>* cardDefineList);
    void OnClickedCardMobile(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    // Handlers a template may bind.
    void OnClickedCard(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void RightClickUpgradePreview(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OnConfirm(const CardPtr& cardDefine);
    void CancelPick();
    void CloseMe();
    void Update() override;
    void OnDisable() override;
};

class UICardV3Remove : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    enum class ESearchRules { AllCards = 0, Upgraded = 1, LegendCards = 2 };

    eng::Ref<eng::GameObject> GORightClickViewTip;
    eng::Ref<eng::GameObject> SlotsParent, CardsBaseDispParent, CardsFullDispParent, GOCancelBtn;
    eng::Ref<eng::Text> TxtCancel;
    ESearchRules searchRule = ESearchRules::AllCards;
    std::function<void()> onConfirmDo;

    void ShowRemove(std::function<void()> onConfirmDoIn, bool canCancel, const std::string& cancelBtnTxt,
                    ESearchRules rule);
    void OnClickedCard(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void RightClickUpgradePreview(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OnConfirmRemove(const CardPtr& cardDefine);
    void CloseMe();
    // Whether the card of the last confirm left the deck.
    bool LastConfirmRemoved() const { return lastRemoved; }
    // The cards listed now, in order.
    std::vector<CardPtr> ListedCards() const;
    // The deck's removable cards the rule lists.
    static std::vector<CardPtr> Candidates(ESearchRules rule);
    void OnEnable() override;

private:
    void ShowCancelWhenNothingListed();
    bool lastRemoved = false;
};
