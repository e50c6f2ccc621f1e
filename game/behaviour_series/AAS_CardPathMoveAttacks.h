#pragma once
// A card play turned into a move of its user: the charge, the raid slashes, the jump slash, the
// diagonal jump and the two flashes. The card runner registers one on the user with a context
// holding the play's release preview and its held effect carrier; the series moves the user and
// decides when the carrier is released. A carrier still held at the end is destroyed unreleased,
// so its effect never happens. Without release slices in the context a member ends at once.
#include <memory>
#include <string>
#include <vector>

#include "game/creatures/AAS_MoveAlongPath.h"

class CardV3Define;
struct ActReleasePosPreview;

class AAS_MvAP_CardMoveBase : public AAS_MoveAlongPath {
public:
    AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() override { return AAMoveTo::ESRMoveAnimStyle::None; }
    bool ShouldCostStepPoint() override { return false; }
    // The play's release preview the series holds, or none.
    const ActReleasePosPreview* HeldPreview() const { return Preview(); }

protected:
    // The play's preview when the series may start (not running, release slices present); else
    // ends the series and answers none.
    const ActReleasePosPreview* CommonStart();
    const ActReleasePosPreview* Preview() const;
    bool HasCarrier() const;
    // The path: the cells of the placed cell's group among the placeable cells.
    std::vector<Crdnt> GroupPath() const;
    // A new path of `cells` at `secs` a cell, then the base run.
    void StartPath(std::vector<Crdnt> cells, float secs, bool snapshot = false);
    void SpendAllStepPoints();
    // Moves three quarters toward the obstacle, releasing the carrier there, then back with a hop;
    // the series ends when the sequence completes.
    void Lunge(OnFloorThing* obstacle);
};

class AAS_MvAP_ChargeMoveAttack : public AAS_MvAP_CardMoveBase {
public:
    int extraAttPerStep = 0;
    std::vector<std::shared_ptr<CardV3Define>> lastPlayedCards;
    bool hasMetOCB = false;

    // Empty or an integer: the extra damage per cell walked.
    void ParseStrParams(const std::string& strParams) override;
    void RunActSeries() override;
    void DealOnMoveOnStepEnd() override;
    void DealMeetObstacle(OnFloorThing* theObstacle) override;
    void EndSeries() override;
};

class AAS_MvAP_RaidSlashAttack : public AAS_MvAP_CardMoveBase {
public:
    int bleedCardAmt = 1;  // read from the string, never used: the bleed card is played once
    void ParseStrParams(const std::string& strParams) override;
    void RunActSeries() override;
    void DealMeetObstacle(OnFloorThing* theObstacle) override;

protected:
    virtual void AfterSlash();
    // Plays the enemy card at the stage's player, without a user.
    static void PlayAtPlayer(std::shared_ptr<CardV3Define> card);
};

class AAS_MvAP_RaidSlashAttackX : public AAS_MvAP_RaidSlashAttack {
public:
    std::string cardKey;
    void ParseStrParams(const std::string& strParams) override;

protected:
    void AfterSlash() override;
};

class AAS_MvAP_JumpSlash : public AAS_MvAP_CardMoveBase {
public:
    AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() override { return AAMoveTo::ESRMoveAnimStyle::MidJump; }
    bool ShouldForceRefreshToMove() override { return true; }
    void RunActSeries() override;
    void DealMeetObstacle(OnFloorThing* theObstacle) override;
    void EndSeries() override;
};

class AAS_MvAP_DiagonalJump : public AAS_MvAP_CardMoveBase {
public:
    AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() override { return AAMoveTo::ESRMoveAnimStyle::MidJump; }
    void RunActSeries() override;
    void EndSeries() override;
};

class AAS_MvAP_FlashToBack : public AAS_MvAP_CardMoveBase {
public:
    AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() override { return AAMoveTo::ESRMoveAnimStyle::Transport; }
    void RunActSeries() override;
    void EndSeries() override;
};

class AAS_MvAP_FlashToFront : public AAS_MvAP_CardMoveBase {
public:
    AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() override { return AAMoveTo::ESRMoveAnimStyle::Transport; }
    void RunActSeries() override;
    void EndSeries() override;
};
