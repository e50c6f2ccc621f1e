#pragma once
// The three round steps around the player's turn.
// - Before-player: a death decided last round is settled (or met by the resurrection item), the
//   player's round banner shows, and when it ends the turn-start triggers fire and the round's
//   waiting containers release; the step then ends by the idle poll.
// - Player: counts the round, refreshes the player and hands it control (the start-cell choice
//   in the first round, the turn afterwards). It ends only through CheckHoldEffCardsAndEndTurn
//   (the player ending its turn): the hold-on-end-turn cards of the hand run one after another,
//   each when the stage is idle and at least runInterval after the one before, and the step goes
//   on runInterval after the last, once no card animates, no pick panel shows and no action
//   phase is open.
// - After-player: the enemies' and the player's turn-end triggers, countdowns, artifacts, the
//   trickster's threat tiers and the chaos damage of every round; ends by the idle poll.
#include <memory>
#include <vector>

#include "game/fight/FTRoundSteps.h"

class CardV3Define;

class FTRoundStepBeforePlayerStep : public FTRoundStep {
public:
    void Enter(FTRoundCtrl* entity) override;
    void Execute(FTRoundCtrl* entity) override;
    // The end callback of the player's round banner.
    void DealBeforeStep();
    void GoNextStep();
};

class FTRoundStepPlayerStep : public FTRoundStep {
public:
    int totalDmgMade = 0;
    std::vector<std::shared_ptr<CardV3Define>> toRunHoldingCards;
    float lastRunHoldCardAt = 0;
    float runInterval = 0.35f;
    bool isCheckToGoNext = false;

    void Enter(FTRoundCtrl* entity) override;
    void Execute(FTRoundCtrl* entity) override;
    void ExecuteInUpdate(FTRoundCtrl* entity) override;
    void Exit(FTRoundCtrl* entity) override;

    void CheckHoldEffCardsAndEndTurn();
    void RunNextHoldingCard();
    void AddTotalDmgMade(int dmg);
    void CheckAndSaveDmgStat();
    void GoNextStep();
    // The running fight's player step, none outside it: the creatures' damage routine adds the
    // player's damage to it.
    static FTRoundStepPlayerStep* Current();
};

class FTRoundStepAfterPlayerStep : public FTRoundStep {
public:
    void Execute(FTRoundCtrl* entity) override;
    void DealAfterStep();
    void GoNextStep();
};
