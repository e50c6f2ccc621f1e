#pragma once
// The second-generation hand's side widgets: the panel that lists the backpack's cards of one
// equipment kind to swap for the equipped one (the hand pays the action point), the change
// button that is enabled only while the player has action points, a holder that keeps a card
// widget on its own place, and the view of the draw or fold pile.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/behaviour_series/BSDefines.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class PlayerBSCard;
class UICardItemSlot;
class UIPlayerBSCardObj;

class UIInPlayEqpChangePanel : public eng::Component {
public:
    using OnConfirm = std::function<void(std::shared_ptr<PlayerBSCard>)>;

    eng::Ref<eng::GameObject> EQPShoesSlot, EQPWeaponSlot, EQPArmorSlot;
    eng::Ref<eng::GameObject> EQPCardParent, CardSlotsParent, CardParent;
    eng::Ref<eng::Text> TxtOpType;
    eng::Ref<eng::GameObject> AreaCanOP, AreaCanNotOP;
    eng::Ref<eng::Text> TxtNoOPReason;
    E_BSCardType toChangeCardType = E_BSCardType::Weapon;
    eng::Ref<UIPlayerBSCardObj> CurrSelect, CurrHover;
    std::vector<eng::Ref<UICardItemSlot>> PickableCardList;
    std::function<void()> OnPanelOpenRun;
    OnConfirm OnConfirmRun;
    std::function<void()> OnCancelRun;

    void ShowChangePanel(E_BSCardType cardType);
    void OnHovering(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void OnLeaveHover(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void OnSelect(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void ConfirmCurrSelect();
    void Cancel();
    void DestroyAllExist();
};

class UIInPlayEqpChangeCard : public eng::Component {
public:
    eng::Ref<UIPlayerBSCardObj> PlayerBSCardDisp;
    bool PosFollow = true;

    void Init(UIPlayerBSCardObj* bsCard, bool withSetPos);
    void Update() override;
    void OnDestroy() override;
};

class UIBtnChangeEQP : public eng::Component {
public:
    eng::Ref<eng::Button> Btn;
    void Start() override;
    void Update() override;
};

class UIFetchFoldCardsDisp : public eng::Component {
public:
    eng::Ref<eng::Text> TxtTile;
    eng::Ref<eng::GameObject> NoCardDisp, SlotsParent, CardsParent;

    void ShowFetchListCards();
    void ShowFoldListCards();
    void CloseMe();
    // Nothing for a null list.
    void ShowAllCards(const std::vector<std::shared_ptr<PlayerBSCard>>* cards);
};

void RegisterInPlayEqpChangeComponents();
