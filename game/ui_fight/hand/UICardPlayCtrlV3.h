#pragma once
// The hand of cards of a fight: the screen of the fight's deck (game/cards/FightDeck, owned by
// the stage), which it shows, animates and keeps in step with its slots. One lives on the fight
// panel for the application's life and is reset at every fight's start (ResetBeforePlay), when
// it attaches itself to the running fight's deck as its view.
//
// A hand card is found through its widget here; the rules read the deck. The hand's five states (CardCtrlV3States.h) build the draw pile, draw at each player turn, let the
// player select and play, and discard at the turn's end; the machine is driven from outside
// (the player's turn start, the round loop's player step) and only ticks here.
//
// Two orders of the hand: slot-list order (CardSlots, the order slots were added) and screen
// order (the slots' sibling order under SlotsParent, left to right).
//
// IsInCardAnim is the hand's one gate seen from outside: while it is set the player cannot end
// his turn and, in the player's steps, the stage counts as running (mirrored into
// StageCtrl::IsHandInCardAnim).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/cards/FightDeck.h"
#include "game/core/FiniteStateMachine.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"

class CardV3Define;
class Player;
class UICardListDispV3;
class UICardPlayTip;
class UITotalEffectPreviewCtrl;
class UIPlayerCardV3Slot_PlayUI;
namespace eng {
class HorizontalLayoutGroup;
class Sprite;
}

class UICardPlayCtrlV3;
using CardCtrlV3FSM = FiniteStateMachine<UICardPlayCtrlV3>;

class UICardPlayCtrlV3 : public eng::Component, public FightDeck::View {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using CardList = std::vector<CardPtr>;

    static constexpr int kHandLimit = FightDeck::kHandLimit;
    static constexpr const char* kCardPrefab = "Prefabs/UI/UIPlayerCardV3";
    static constexpr const char* kSlotPrefab = "Prefabs/UI/UIPlayerCardV3Slot_PlayUI";

    std::unique_ptr<CardCtrlV3FSM> FSM;
    // Grows with every new machine, so a late tween callback of an old state does nothing.
    int FsmGeneration = 0;

    // From the panel's template (found by child name when not set).
    std::string HandCardSlotTmplt = kSlotPrefab;
    std::vector<eng::Ref<UIPlayerCardV3Slot_PlayUI>> CardSlots;
    eng::Ref<eng::GameObject> SlotsParent;
    eng::Ref<eng::GameObject> CardsParent;
    eng::Ref<eng::GameObject> FullCardDispParent;
    eng::Ref<eng::HorizontalLayoutGroup> SlotHoriLayoutGroup;
    eng::Ref<UICardPlayTip> CardPlayTip;
    // The pile viewer; the canvas's when the panel gives none.
    eng::Ref<UICardListDispV3> CardListDisp;
    // The total effect of the selection; built in code when the template has no "TotalEffectPreview".
    eng::Ref<UITotalEffectPreviewCtrl> TotalEffectPreviewCtrl;
    eng::Ref<eng::GameObject> BtnUnselectCards;

    float DrawOneAnimDuration = 0.3f;
    float CardAnimInterval = 0.1f;
    float CardFadeYOffset = 0;
    float CardDiscardAnchorY = -200;
    float CardFlyDuration = 1;
    float CardDiscardAnimDuration = 0.5f;
    // A hand card destroyed by a play's extra dealer: its move to the destroyed pile, its shrink.
    float CardDestroyFlyDuration = 0.5f;
    float CardDestroyShrinkDuration = 0.45f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // The running fight's deck; without a fight, one of the hand's own.
    FightDeck& Deck();
    const FightDeck& Deck() const { return const_cast<UICardPlayCtrlV3*>(this)->Deck(); }
    // The deck's hand follows the slots (slot-list order), after every change of them.
    void HandChanged();
    // FightDeck::View.
    void InsertCardsToHand(CardList cards, std::function<void()> endDo) override;
    void FlySelectedCards(::Crdnt at, std::function<void()> onEnd) override;
    void OnDrawCardAnimEnd() override;
    void SetHoldAfterDraw() override;
    void BindAllCardsEvents() override;
    void SetCardAnimFinish() override;
    void SetInCardAnim(bool on) override { SetIsInCardAnim(on); }

    void ResetBeforePlay();
    void ResetCardAndSlot();
    void ForceCleanHandCardSlots();
    void DestroySlotsWithTheCards(const std::vector<UIPlayerCardV3*>& cards);
    void RefreshCardIdxAsSlots();
    void RefreshAllHandCardsDisp();
    bool IsInCardAnim() const { return isInCardAnim; }
    void SetIsInCardAnim(bool v);
    std::vector<UIPlayerCardV3*> GetAllHandCard() const;
    std::vector<UIPlayerCardV3*> GetAllHandCardSeq() const;
    CardList GetAllHandCardDefine() const;
    CardList GetAllHandCardDefineSeq() const;
    CardList GetAllMyCards(bool withDestroyed) const;
    UIPlayerCardV3Slot_PlayUI* GetSlotOfCard(const UIPlayerCardV3* card) const;
    UIPlayerCardV3Slot_PlayUI* GetSlotOfCardDefine(const CardV3Define* card) const;
    // The Play state's selection list itself; an empty list when there is no Play state.
    std::vector<UIPlayerCardV3*>& GetAllSelectedCards();
    CardList GetAllSelectedCardDefines() const;
    bool IsNoCardSelected() const;
    bool IsAnyCardFullDisp() const;
    void UnselectAllCards();
    // The tutorial's card-play steps keep the selection (and the unselect button).
    static bool TutorialKeepsSelection();
    void ShuffleToDrawCards();
    void LetThisDiscardCardToDrawTop(const CardPtr& card);
    bool LetThisDiscardCardToHandCard(const CardPtr& card);
    void RefreshCardAboutAmt() {}
    void ShowAllCardLocks();
    void HideAllCardSlotLocksIfNotUsing();
    void SetLockAsUsed();

    // The slots that still exist, in slot-list order.
    std::vector<UIPlayerCardV3Slot_PlayUI*> LiveSlots() const;
    // Runs relayout (the screen's layout changing under the hand), then puts every card where it
    // stood against its slot, in the hand's new size, and measures the rest height again.
    void KeepCardsOnSlotsThrough(const std::function<void()>& relayout);
    // Drops a destroyed widget from the selection (the widget calls it when it goes).
    void ForgetCard(UIPlayerCardV3* card);
    // The pile viewer in use, or none.
    UICardListDispV3* ListDisp() const;
    // Shows a translated key in the fight's message.
    void ShowTipKey(const std::string& key, float duration);
    void ShowTipText(const std::string& text, float duration);
    // The player of the current fight, or none.
    static Player* CurrPlayer();

private:
    // At a fight's start, with its draw pile built: the pool holds the widgets a turn's draw
    // takes, woken and with their looks taken, and the faces of the deck's cards are loaded and
    // held for the fight, so a turn's draw seldom clones a widget and never reads a picture of
    // the deck from disk (nor again one the sprite cache let go).
    void ReadyDrawsOfFight();

    bool isInCardAnim = true;
    std::vector<UIPlayerCardV3*> noSelection_;
    FightDeck ownDeck_;
    std::vector<std::shared_ptr<eng::Sprite>> heldFaces_;
};

void RegisterHandComponents();
