#pragma once
// The second-generation hand of behaviour-series cards: three equipment slots (shoe, weapon,
// armour) that show the equipped cards all fight, then the run's hand slots, filled at each of
// the player's rounds from a draw pile of the backpack's other cards and folded at its end,
// locked slots keeping their cards. Four states order it: waiting, drawing, using, folding.
// No fight makes or drives this hand; the live fight has its own. The equipment change in play
// (one action point) goes through the change panel.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/behaviour_series/BSDefines.h"
#include "game/core/FiniteStateMachine.h"

namespace eng {
class Text;
}  // namespace eng
class PlayerBSCard;
class UIFetchFoldCardsDisp;
class UIInPlayEqpChangePanel;
class UIPlayHandCardLock;
class UIPlayerBSCardObj;
class UIPlayCardCtrlV2;

class UIPlayCardSlot : public eng::Component {
public:
    eng::Ref<UIPlayerBSCardObj> PlayerBSCardObj;

    // The slot's widget before is destroyed; withSetPos moves the new one onto the slot.
    virtual void SetPlayerBSCard(UIPlayerBSCardObj* card, bool withSetPos);
    void DestroyPlayerBSCard();
    // Empties the slot, leaving the widget where it is.
    void ReleasePlayerBSCard() { PlayerBSCardObj = nullptr; }
    void OnDestroy() override;
};

class UIPlayCardSlotEQP : public UIPlayCardSlot {
public:
    E_BSCardType EQPCardType = E_BSCardType::Weapon;
    eng::Ref<eng::GameObject> NoEqpDispGO;
    void SetPlayerBSCard(UIPlayerBSCardObj* card, bool withSetPos) override;
};

class UIPlayCardSlotHandCard : public UIPlayCardSlot {
public:
    eng::Ref<UIPlayHandCardLock> CardLock;
    bool IsLocked() const;
    // Locks or unlocks without a sound when the lock already stands so.
    void SetLocked(bool locked);
    // The lock shows only while a card sits in the slot.
    void Update() override;
};

class CardCtrlFSM : public FiniteStateMachine<UIPlayCardCtrlV2> {
public:
    using FiniteStateMachine::FiniteStateMachine;
};

// The hand's states do their work in Execute only.
class CardCtrlST : public FSMState<UIPlayCardCtrlV2> {
public:
    void Enter(UIPlayCardCtrlV2*) override {}
    void Execute(UIPlayCardCtrlV2*) override {}
    void ExecuteInUpdate(UIPlayCardCtrlV2*) override {}
    void Exit(UIPlayCardCtrlV2*) override {}
};

class CardCtrlSTWaiting : public CardCtrlST {};

class CardCtrlSTDraw : public CardCtrlST {
public:
    UIPlayCardCtrlV2* lastRunEntity = nullptr;
    void Execute(UIPlayCardCtrlV2* entity) override;
};

class CardCtrlSTUsing : public CardCtrlST {
public:
    void Execute(UIPlayCardCtrlV2* entity) override;
};

class CardCtrlSTFolding : public CardCtrlST {
public:
    UIPlayCardCtrlV2* lastRunEntity = nullptr;
    void Execute(UIPlayCardCtrlV2* entity) override;
};

class UIPlayCardCtrlV2 : public eng::Component {
public:
    using CardList = std::vector<std::shared_ptr<PlayerBSCard>>;

    CardList FetchList, FoldList;
    std::unique_ptr<CardCtrlFSM> FSM;
    eng::Ref<UIPlayCardSlotEQP> ShoeSlot, WeaponSlot, ArmorSlot;
    eng::Ref<UIPlayCardSlotHandCard> HandCardSlotTmplt;
    std::vector<eng::Ref<UIPlayCardSlot>> CardSlots;
    eng::Ref<eng::GameObject> CardsParent, DetailCardDispParent, TutorialAreaTip;
    eng::Ref<eng::Text> TxtHandCardLockAmt, TxtFetchCardCnt, TxtFoldCardCnt;
    eng::Ref<UIFetchFoldCardsDisp> FetchFoldCardsDisp;
    float CardAnimInterval = 0.1f;
    float FadeYOffset = 400;
    float FoldDuration = 1;
    float DrawDuration = 1;
    eng::Ref<UIPlayerBSCardObj> CurrSelect, CurrHover;
    bool IsInCardAnim = false;
    std::function<void()> OnCardAnimEndRun;
    eng::Ref<UIInPlayEqpChangePanel> InPlayEqpChangePanel;
    bool waitingFoldingEnd = false;

    float CardAnchorY() const { return cardAnchorY; }

    void OnStagePlayStartInit();
    void InitCards();
    void OnPlayerRoundStartDo();
    void OnPlayerRoundEndDo();
    bool PutNewToFetchListAndBackpack(std::shared_ptr<PlayerBSCard> bsCard);
    bool CanSelectAndUse(UIPlayerBSCardObj* card) const;
    void OnSomeCardHovering(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void OnSomeCardLeaveHover(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void OnSomeCardSelect(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void LeaveThisHover(UIPlayerBSCardObj* card);
    void LeaveCurrentHover();
    void UnselectCurrCard();
    void SelectCardByBS(const PlayerBSCard* bsCard);
    void CheckAndKillCurrCard();
    void DealAfterCardUse();
    void CheckThisLockSwitch(UIPlayHandCardLock* cardLock);
    std::vector<UIPlayCardSlotHandCard*> GetAllHandCardSlots(bool skipLocked) const;
    int GetLockedAmt() const;
    void DestroyAllNoneEQPCards(bool skipLocked);
    UIPlayerBSCardObj* LoadPlayerBSCard(std::shared_ptr<PlayerBSCard> bsCard);
    void BindAllCardEvent();
    void RefreshAllCardUsable();
    void RefreshFetchFoldCardCnt();
    void RefreshHandCardLockAmt();
    void ResetCardSlots();

    // The equipment change in play.
    void OpenEQPShoeChangePanel() { OpenEQPChange(E_BSCardType::Shoe); }
    void OpenEQPWeaponChangePanel() { OpenEQPChange(E_BSCardType::Weapon); }
    void OpenEQPArmorChangePanel() { OpenEQPChange(E_BSCardType::Armor); }
    // Opens only while CanOpenEQPChangePanel holds.
    void OpenEQPChange(E_BSCardType type);
    bool CanOpenEQPChangePanel() const;
    void OnChangeEQPCardConfirm(std::shared_ptr<PlayerBSCard> card);
    void ChangeEQPOutEvent(std::shared_ptr<PlayerBSCard> card);

    void Update() override;

    // The state names, as registered.
    static constexpr const char* kWaiting = "CardCtrlSTWaiting";
    static constexpr const char* kDraw = "CardCtrlSTDraw";
    static constexpr const char* kUsing = "CardCtrlSTUsing";
    static constexpr const char* kFolding = "CardCtrlSTFolding";
    static constexpr const char* kCardTemplate = "Prefabs/UI/UIPlayerBSCardObj";

protected:
    // The fight's round step is the player's.
    virtual bool IsPlayerRoundStep() const;

private:
    friend class CardCtrlSTDraw;
    friend class CardCtrlSTFolding;
    void RunDraw();
    void RunFold();
    // A state change made later by an animation: nothing once the hand has a new machine.
    std::function<void()> Later(std::function<void(UIPlayCardCtrlV2&)> fn);
    bool InState(const char* name) const { return FSM && FSM->GetCurrentStateName() == name; }
    void ChangeTo(const char* name);
    UIPlayCardSlotHandCard* HandSlotOf(const UIPlayerBSCardObj* card) const;
    void MoveCardY(UIPlayerBSCardObj* card, float y, float duration);
    // Closes the gap left by a used card (the last step of CheckAndKillCurrCard).
    void CloseHandGap(eng::Ref<UIPlayerBSCardObj> used);

    float cardAnchorY = 0;
    int fsmGeneration = 0;
};

void RegisterBSHandComponents();
