#pragma once
// The older action-card hand: a row of card widgets for action-card models, with hover, pick by
// pointer or by the digit keys 1 and 2, and usability marks. Nothing hands it cards, and its
// selection gate (the player's step, with the player's action not yet done) never opens, as
// every creature's action counts as done.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Text;
class Tween;
}  // namespace eng
class ActionCardMdl;

class UIActionCard : public eng::Component,
                     public eng::IPointerEnterHandler,
                     public eng::IPointerExitHandler,
                     public eng::IPointerClickHandler {
public:
    using DealOut = std::function<void(UIActionCard*)>;

    std::shared_ptr<ActionCardMdl> CardDataMdl;
    eng::Ref<eng::Text> TxtCardOneWord, TxtAPCost, TxtAmt;
    eng::Ref<eng::GameObject> AmtDispGO, SwitchEQGO, HoverGO, CanNotUseGO, BaseCardGO;
    DealOut OnHoverDoOut, OnLeaveHoverDoOut, OnSelectDoOut, OnUnselectDoOut;

    void Awake() override;
    void SetCardMdl(std::shared_ptr<ActionCardMdl> dataMdl);
    void RefreshDisp();
    void ShowHover();
    void ShowSelected();
    void HideHover();
    void ShowUnselected();
    void ShowCanNotUse();
    void HideCanNotUse();
    bool ShowsCanNotUse() const;

    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
    void OnPointerClick(eng::PointerEventData&) override;

private:
    void MoveBodyTo(float y);
    eng::Ref<eng::Tween> movRunningTweener;
};

class UIActionCardPlayCtrl : public eng::Component {
public:
    static constexpr const char* kCardTemplate = "Prefabs/UI/UIActionCard";

    std::vector<eng::Ref<UIActionCard>> AllHandCards;
    eng::Ref<UIActionCard> CurrentSelect, CurrentHover;
    eng::Ref<eng::GameObject> GLGLine1;

    void SetCards(const std::vector<std::shared_ptr<ActionCardMdl>>* cardsList);
    void InitCards();
    void CleanAllCards();
    int GetCurrentSelectIdx() const;
    void RefreshAllUsable(bool withCalculate);
    void RefreshUsable(UIActionCard* card);
    void SelectCard(UIActionCard* card);
    void UnselectCurrent();
    void ShowSelectThings(UIActionCard* selected);
    void OnUnselectDealDisp(UIActionCard* unselected);
    void SelectByIdx(int idx);
    void SelectByMdl(const ActionCardMdl* mdl);
    void UnselectAllCard();
    void RemoveCardByMdl(const ActionCardMdl* mdl);
    void ResetAllCardsUsable();
    void OnHoverShowThings(UIActionCard* hoverOne);
    void OnLeaveHover(UIActionCard* leaveOne);
    // The digit keys 1 and 2.
    void Update() override;

protected:
    // The player's step of the round loop, with the player's action not yet done.
    virtual bool SelectionGateOpen() const;
};
