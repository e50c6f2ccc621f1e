#pragma once
// The run's shared pick of one card of several (the fight-won card award, the legacy node's
// card, the rest site's discovery, card-giving encounters). It lays the offered cards out in
// slots, lets the player select one and confirm it, shows a cancel button when the caller gives
// a cancel text and the plain return button otherwise, and can carry a paid refresh whose price
// and action the caller supplies. It only reports the chosen card; the caller adds it.
//
// The close callback runs once per showing, when the pick hides: after the confirm callback,
// before the cancel callback. Selecting a card (a click or tap) marks it and opens the large card
// view on it, whose confirm takes the card; the pick's own confirm button takes the selection.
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

class UICardAwardPickV3Ctrl : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using OnConfirmed = std::function<void(const CardPtr& cardSelected)>;

    eng::Ref<eng::Text> TxtTitle;
    eng::Ref<eng::Text> TxtMoney;
    eng::Ref<eng::GameObject> SlotsParent;
    eng::Ref<eng::GameObject> CardsBaseDispParent;
    eng::Ref<eng::GameObject> CardsFullDispParent;
    eng::Ref<eng::GameObject> GOCancelBtn, GOReturnBtn;
    eng::Ref<eng::Text> TxtCancel;
    eng::Ref<eng::GameObject> GOCardRefreshArea;
    eng::Ref<eng::Text> TxtCardRefreshPrice, TxtCardRefreshPriceCanNotBuy;
    int cardRefreshPrice = 0;
    std::function<void()> onRefreshDo;
    std::vector<eng::Ref<UIPlayerCardV3>> showCardList;
    OnConfirmed onConfirmed;
    std::function<void()> OnCloseDo, OnCancelDo;
    eng::Ref<UIPlayerCardV3> CurrHover, CurrSelect;

    // showCancelBtn has no effect: the cancel button shows when cancelTxt is not empty.
    void ShowCardAwardsToPick(const std::vector<CardPtr>* cardList, OnConfirmed onConfirmedDo,
                              std::function<void()> onClosed, bool showCancelBtn, std::function<void()> onCancelDo,
                              const std::string& cancelTxt);
    void SetAndRefreshCardRefreshBtn(int price, std::function<void()> onRefresh);
    void HideRefreshArea();
    void RefreshMyMoney();
    void DoRefreshCards();
    void ConfirmSelectedCard(const CardPtr& cardDefine);
    void ConfirmSelectedCard();
    void CancelMe();
    void CloseMe();
    void OpenBackpack();
    void OnSomeCardClicked(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OnSomeCardHovering(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OnSomeCardLeaveHover(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OnDisable() override;

private:
    void FillCards(const std::vector<CardPtr>* cardList);
};
