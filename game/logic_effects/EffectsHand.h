#pragma once
// What the creature effects and the card plug-ins ask of the fight's hand of cards
// (UICardPlayCtrlV3 and its draw and play states), its pick overlay and the player, and the cell
// effects of its item bar, beyond what the cards and holding states already declare; the piles
// themselves are the fight's FightDeck. The fight screen implements it and game/boot sets it;
// with none set the hand reads as absent: no slots, a card flying to the discard pile lands at
// once, the overlay opens nothing, no item replacement opens and a plug-in's resumed play does
// nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Crdnt.h"
#include "game/core/Param3Types.h"
#include "game/core/WiredInterface.h"

class CardV3Define;
class Creature;
class ItemsV3Define;
class OnFloorThing;
class TricksterEditConf;
class TricksterNaturePwrConf;

class EffectsHand : public WiredInterface<EffectsHand> {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using CardList = std::vector<CardPtr>;

    // One hand slot that holds a card widget, in slot order, with whether its lock is on.
    struct Slot {
        CardPtr Card;
        bool Locked = false;
    };
    virtual ~EffectsHand() = default;
    virtual std::vector<Slot> HandSlots() { return {}; }
    // GetAllHandCardDefineSeq: the hand's cards left to right.
    virtual CardList HandCardsOnScreen() { return {}; }
    // The slot of that card leaves CardSlots, its widget stops taking input and snapping, and it
    // flies to the discard pile in CardDiscardAnimDuration; onLanded runs once when it lands (the
    // pile's put-card animation is the hand's), then the slot is destroyed.
    virtual void FlyHandCardToDiscard(const CardPtr&, std::function<void()> onLanded) {
        if (onLanded) onLanded();
    }
    // The same flight, the widget shrinking to 0.3 of its size on the way (the first-round redraw).
    virtual void ShrinkHandCardToDiscard(const CardPtr& card, std::function<void()> onLanded) {
        FlyHandCardToDiscard(card, std::move(onLanded));
    }
    // The slot of that card leaves CardSlots, its widget stops taking input and snapping, moves to
    // the table's destroyed pile in 0.5 s and shrinks to 0.3 of its size in 0.45 s. At the end of
    // the move (or when the widget goes first) onLanded runs once, then the widget's tweens are
    // killed, the hand's card-animation flag is cleared and the slot is destroyed. Without a widget
    // onLanded runs at once.
    virtual void FlyHandCardToDestroyed(const CardPtr&, std::function<void()> onLanded) {
        if (onLanded) onLanded();
    }
    // CardStackOnDesktop::PlayCardsPutToStackAnim on the table's discard pile.
    virtual void PlayDiscardPutAnim(int /*cardAmt*/, float /*delay*/) {}
    // DestroySlotsWithTheCards for every widget showing one of the cards.
    virtual void DestroySlotsWithTheCards(const CardList&) {}
    // The hand's state machine is in the play state.
    virtual bool IsInPlayState() { return false; }
    // UICardPickCtrlUtil::StartPick.
    virtual void StartPick(const std::string& /*title*/, int /*amt*/, CardList /*cards*/,
                           std::function<void(CardList)> /*onConfirm*/, bool /*canLessAmt*/, bool /*canCancel*/) {}
    // Whether the pick overlay is showing, and hiding it (UICardPickCtrlUtil::HideCG).
    virtual bool IsPickOpen() { return false; }
    virtual void HidePick() {}
    // A plug-in's pick: the overlay with no title, the amount and no fewer, cancel offered.
    void OpenPickOverlay(int amt, CardList candidates, std::function<void(CardList)> onConfirm) {
        StartPick("", amt, std::move(candidates), std::move(onConfirm), false, true);
    }
    // UICardInputTipCtrl::ShowCardMigrateTip from the discard pile, pausing at `stay`, to the
    // destroyed pile.
    virtual void ShowDiscardToDestroyedTip(const CardList&, eng::Vec2 /*stay*/) {}
    // UICardV3ListPicker::ShowToPick: one card of `cards` to pick, texts already translated, the
    // right-click upgrade view when asked; onConfirm gets the card. False when no picker opens.
    virtual bool ShowListPicker(const std::string& /*title*/, const std::string& /*confirmTxt*/, const CardList&,
                                std::function<void(const CardPtr&)> /*onConfirm*/, bool /*canCancel*/,
                                bool /*canRClickViewUpgrade*/ = false) {
        return false;
    }
    // UIAlertMgr::ShowAlert of an already translated text, blocking input while it stays.
    virtual void ShowBlockingAlert(const std::string& /*text*/, float /*stay*/, float /*fadeIn*/, float /*fadeOut*/) {}
    // UICardInputTipCtrl::ShowCardDropToFloorTip: the cards rise from `from` by 0.8, stay, then each
    // flies to its cell; answers the display's total seconds (0.1 when no display is made).
    struct CardDrop {
        CardPtr Card;
        ::Crdnt To;
    };
    virtual float ShowCardDropToFloorTip(const std::vector<CardDrop>&, eng::Vec2 /*from*/) { return 0.1f; }
    // The hand's tip: a text key shown for some seconds.
    virtual void ShowTip(const std::string& /*key*/, float /*seconds*/) {}
    virtual void HideTip() {}
    // The charging-post upgrade picker for the post on that cell, with the calling effect's record.
    virtual void ShowChargePileUpgrade(::Crdnt, const Param3Types&) {}
    // The play resumed after a plug-in's pick (Player::RunCoreAct).
    virtual void RunCoreAct() {}
    // UIItemRmvSelection::ShowSelection with cancel offered: the player throws an item away, then
    // onConfirm takes the new one; false when there is no replacement view (nothing opens).
    virtual bool AskItemReplacement(std::shared_ptr<ItemsV3Define> /*item*/, std::function<void()> /*onConfirm*/) {
        return false;
    }
    // The trickster's direction picker at that thing
    // (UITricksterTriggerDirectional::OpenAndChooseDirection): onChosen gets the direction, or none
    // when the picker closes without one; false when no picker opens (onChosen is then never run).
    virtual bool ChooseDirection(OnFloorThing*, std::function<void(std::optional<EAxisDirection>)> /*onChosen*/) {
        return false;
    }
    // The trickster's edit menu (UITricksterEditTrapPanel::ShowEditMenu) and nature-power menu
    // (UITricksterNaturePwr::ShowMenu, with the card's extra damage to preview); each callback runs
    // at most once. False when no menu opens (neither callback is then run).
    virtual bool ShowTricksterEditMenu(TricksterEditConf*, std::function<void()> /*onConfirm*/,
                                       std::function<void()> /*onCancel*/) {
        return false;
    }
    virtual bool ShowTricksterNaturePwrMenu(TricksterNaturePwrConf*, int /*extraDmgPreview*/,
                                            std::function<void()> /*onConfirm*/, std::function<void()> /*onCancel*/) {
        return false;
    }
    // UIItemV3UsageCtrl::RefreshSlots: the fight screen's item slots show the backpack again.
    virtual void RefreshItemSlots() {}

    static void Reset() { Use(nullptr); }
};
