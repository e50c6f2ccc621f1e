#pragma once
// What the player and its round steps reach of the fight screen, the hand, the item bar, the
// card play and the held item effects, as hooks. Each is set by the subsystem that brings the
// service; unset, the call does nothing (or answers the default named beside it), so a fight
// runs without a screen and tests record what they need.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/combatants/FightItemBar.h"
#include "game/combatants/HandStates.h"
#include "game/combatants/PlayerScreen.h"
#include "game/core/Crdnt.h"
#include "game/core/WiredInterface.h"

class CardV3Define;
class Creature;

// What the player, its round steps and the fight screen ask of the run's tutorial and of the
// artifacts' fight-long counters. A later folder implements it and game/boot sets it; with none
// set no counter may act, the tutorial's step is -1 and nothing advances.
class PlayerRunServices : public WiredInterface<PlayerRunServices> {
public:
    virtual ~PlayerRunServices() = default;
    // Advances the run's tutorial one step; the tutorial's current step number.
    virtual void TutorialGoNextStep() {}
    virtual int TutorialCurrentStep() { return -1; }
    // The tutorial monitor shows, closes all its tips and waits with no action.
    virtual void TutorialMonitorHoldStill() {}
    // The tutorial's step that asks to hover an enemy outside the player step (its zone shows).
    virtual bool IsTutorialTipRightClickEnemy() { return false; }
    // The tutorial's next step after delay seconds; its overlay's tips all closed.
    virtual void TutorialDelayAndGoNextStep(float /*delay*/) {}
    virtual void TutorialCloseAllTips() {}
};

struct PlayerHooks {
    using CardPtr = std::shared_ptr<CardV3Define>;
    using CardList = std::vector<CardPtr>;

    // The fight screen: the start-cell widgets, the play-start widgets, the player's round
    // banner (its end callback runs once; unset: at once), whether the card-pick panel shows,
    // and the refresh of all property widgets.

    // The hand hides its card-slot locks that are not in use.
    // The hand's one-line tip: a text key shown for some seconds.

    // The fight screen's kill tip with money over the player (the ultra star eaten at turn end);
    // unset, a plain text tip.

    // Every hook unset, and no hand nor item bar in use.
    static void Reset() {
        HandStates::Use(nullptr);
        FightItemBar::Use(nullptr);
        PlayerScreen::Use(nullptr);
        PlayerRunServices::Use(nullptr);
    }
};
