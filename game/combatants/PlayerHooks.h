#pragma once
// What the player and its round steps reach of the fight screen, the hand, the item bar, the
// card play and the held item effects, as hooks. Each is set by the subsystem that brings the
// service; unset, the call does nothing (or answers the default named beside it), so a fight
// runs without a screen and tests record what they need.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"

class CardV3Define;
class Creature;

struct PlayerHooks {
    using CardPtr = std::shared_ptr<CardV3Define>;
    using CardList = std::vector<CardPtr>;

    // The hand's state machine: to the draw state (it deals the turn's cards), told to hold after
    // dealing; to the play state; to the discard state (each entered with execution).
    static inline std::function<void()> HandToDrawState;
    static inline std::function<void()> HandHoldAfterDraw;
    static inline std::function<void()> HandToPlayState;
    static inline std::function<void()> HandToDiscardState;
    // The draw state stores the dealt hand and the piles for an interrupted run.
    static inline std::function<void()> HandSaveInterruptCards;
    // The hand is in its play state with no card selected (unset: false).
    static inline std::function<bool()> HandInPlayStateWithNoSelection;
    // Unbinds all card events of the play state; finishes a discard animation at once; marks the
    // slot locks as used and hides those not in use.
    static inline std::function<void()> HandUnbindAllCardsEvents;
    static inline std::function<void()> HandFinishDiscardAnim;
    static inline std::function<void()> HandMarkSlotLocksUsed;
    // Finds the card's hand slot, stops its pull and shakes the card for `seconds`; false when
    // the slot is gone (unset: true).
    static inline std::function<bool(const CardPtr&, float seconds)> PrepareHoldCardSlot;
    // Asks the hand's play state to choose the player's action mode again.
    static inline std::function<void()> RefreshPlayerTodoAct;
    // The hand unselects all cards and the item bar its item (without using it).
    static inline std::function<void()> UnselectAllCardsAndItem;

    // The item bar: the card of the item in use (unset: none), unselecting the current item,
    // and setting the bar up for the fight.
    static inline std::function<CardPtr()> ItemCardInUse;
    static inline std::function<void(bool use)> ItemBarUnselectCurrItem;
    static inline std::function<void()> ItemBarInit;
    // Frees the slot of the item in use and drops its widget; nothing without one.
    static inline std::function<void()> ItemBarRemoveCurrUsingItem;
    // The item in use leaves the backpack before its effects run (unset: false).
    static inline std::function<bool()> ItemInUseRemovedBeforeEffects;

    // The fight screen: the start-cell widgets, the play-start widgets, the player's round
    // banner (its end callback runs once; unset: at once), whether the card-pick panel shows,
    // and the refresh of all property widgets.
    static inline std::function<void()> ShowAsPlayerSetPosToStart;
    static inline std::function<void()> ShowPlayStartWidgets;
    static inline std::function<void(std::function<void()> onEnd)> ShowPlayerRoundTip;
    static inline std::function<bool()> IsCardPickPanelShown;
    static inline std::function<void()> RefreshAllPropWidgets;

    // The hand hides its card-slot locks that are not in use.
    static inline std::function<void()> HideAllCardSlotLocksIfNotUsing;
    // The hand's one-line tip: a text key shown for some seconds.
    static inline std::function<void(const std::string& key, float seconds)> ShowHandTip;

    // The fight-long counter of an owned artifact (LASD_JustCounter): whether it may still act
    // (unset: false), and counting one use.
    static inline std::function<bool(const std::string& laKey)> LACounterCountOK;
    static inline std::function<void(const std::string& laKey)> LACounterAddCount;

    // Advances the run's tutorial one step; the tutorial's current step number (unset: -1).
    static inline std::function<void()> TutorialGoNextStep;
    static inline std::function<int()> TutorialCurrentStep;
    // The tutorial monitor shows, closes all its tips and waits with no action.
    static inline std::function<void()> TutorialMonitorHoldStill;

    // The fight screen's kill tip with money over the player (the ultra star eaten at turn end);
    // unset, a plain text tip.
    static inline std::function<void(const std::string& text, int money, Creature* at)> ShowEnvKillTip;

    static void Reset() {
        ShowEnvKillTip = nullptr;
        HandToDrawState = nullptr;
        HandHoldAfterDraw = nullptr;
        HandToPlayState = nullptr;
        HandToDiscardState = nullptr;
        HandSaveInterruptCards = nullptr;
        HandInPlayStateWithNoSelection = nullptr;
        HandUnbindAllCardsEvents = nullptr;
        HandFinishDiscardAnim = nullptr;
        HandMarkSlotLocksUsed = nullptr;
        PrepareHoldCardSlot = nullptr;
        RefreshPlayerTodoAct = nullptr;
        UnselectAllCardsAndItem = nullptr;
        ItemCardInUse = nullptr;
        ItemBarUnselectCurrItem = nullptr;
        ItemBarInit = nullptr;
        ItemBarRemoveCurrUsingItem = nullptr;
        ItemInUseRemovedBeforeEffects = nullptr;
        ShowAsPlayerSetPosToStart = nullptr;
        ShowPlayStartWidgets = nullptr;
        ShowPlayerRoundTip = nullptr;
        IsCardPickPanelShown = nullptr;
        RefreshAllPropWidgets = nullptr;
        HideAllCardSlotLocksIfNotUsing = nullptr;
        ShowHandTip = nullptr;
        LACounterCountOK = nullptr;
        LACounterAddCount = nullptr;
        TutorialGoNextStep = nullptr;
        TutorialCurrentStep = nullptr;
        TutorialMonitorHoldStill = nullptr;
    }
};
