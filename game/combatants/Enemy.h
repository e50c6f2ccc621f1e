#pragma once
// The creature the game itself controls on the grid. Each enemy owns copies of its AI cards
// (made when it enters the fight, so changes to them touch no other enemy), keeps one of them as
// its plan (the card of its next turn, chosen by its EnemyAI and shown above it) and takes its
// turn when the round loop's enemy step hands it over:
//   SetReadyToStartAct -> one frame -> RefreshOnMyTurnStart, DoActionInMyTurn -> first idle
//   frame: the AI pump runs -> EndMyTurn -> first idle frame -> FTRoundCtrl::CheckAndRunNextEnemy.
//
// Promises:
// - The idle waits of the turn stop without effect when the stage is gone or has ended; they use
//   the round loop's idle test, so its watchdog bounds them.
// - An enemy dead, being destroyed or gone when its turn would end does not report; its death
//   has reported already.
// - Difficulty scaling changes only the enemy's own card copies; a template without an
//   EnemyDifficultyConf is not scaled.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/combatants/CombatantsComponents.h"
#include "game/combatants/EnemyAIRecords.h"
#include "game/creatures/Creature.h"
#include "game/map/HighlightTiles.h"

class AIActionCMD;
class CardV3Define;
class EnemyAI;
class HoldingState;
class HSV3ZoneCtrl;

class Enemy : public Creature {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;

    // The ways of entering the fight this enemy allows; the birth step reads the last two.
    struct BornConfDefine {
        bool CanBornFromMapEdge = true;
        bool CanBornFromHideOutOFT = true;
        bool CanBornFromFloor = false;
        bool UseSPDebutCtrlBorn = false;
    };

    // The placement weights of the AI's scoring; a template may set its own.
    struct EnemyAIConfDefineV4 {
        float ScoreWtAttDmgOpponentAmt = 1000.0f;
        float ScoreWtAttDmgTmtAmt = -500.0f;
    };
    // The older weights, carried for templates that name them; no decision reads them.
    struct EnemyAIConfDefine {
        float ScoreWtAttDistFromStandToTarget = 0.0f;
        float ScoreWtDistFromTeammateAfter = 1.0f;
        float ScoreWtFromStandPosToNextKeyStandPos = -20.0f;
        float ScoreWtAttDmgOpponentAmt = 1000.0f;
        float ScoreWtAttDmgTmtAmt = -500.0f;
    };
    using MoveList = std::vector<MoveTargetPosInfo>;

    Enemy();
    ~Enemy() override;

    bool IsElite = false;
    bool IsBoss = false;
    bool IsSummonLeader = false;
    bool IsBossFollower = false;
    bool IsEliteFollower = false;
    bool IsMutated = false;
    BornConfDefine BornConf;
    bool IsBornOnFighting = false;
    bool IsHidingSomewhere = false;
    // The enemy's fight value, counted against the fight-value budgets.
    int FTVal = 1;
    std::vector<HoldingStatePreview> TalentBuffList;
    // Effects on this enemy that the after-enemy step runs each round.
    std::vector<CommClassWithStrParamsConf> LEAOnEndStepList;
    std::string OnDeadBornOFTPath;
    // The AI cards' keys, in sequence order.
    std::vector<std::string> CardKeysForAI;
    std::vector<CardPtr> runtimeAICards;
    // The AI card keys the card index lacked when none was found (for the set-up's one line).
    std::string missingAICardKeys;
    bool ShowAICardsUnique = false;
    eng::Ref<EnemyAI> MyAI;
    // The plan: one of runtimeAICards, or none.
    CardPtr ToRunCard;
    eng::Ref<Enemy> SupTarget;
    // The AI pump runs while set: from the first idle frame after the action start to EndMyTurn.
    bool shouldRefreshAIAndCMD = false;
    int currCMDIdx = -1;
    bool hasRunCoreActThisTurn = false;
    // The command the pump runs next frame; none when nothing waits.
    std::shared_ptr<AIActionCMD> toRunActionCMD;
    EnemyAIConfDefineV4 EnemyAIConfV4;
    EnemyAIConfDefine EnemyAIConf;

    const std::vector<CardPtr>& RuntimeAICards() const { return runtimeAICards; }

    // Set-up when the enemy enters the fight, called once by whoever places it.
    void RefreshOnPlayStart() override;
    void DealDifficultyChangeThings(bool withHP);
    // The act buff/debuff manager's filter of new states; always accepts.
    bool BuffDebuffAddFilter(const std::shared_ptr<HoldingState>& hs);

    // The turn.
    void SetReadyToStartAct();
    void RefreshOnMyTurnStart() override;
    void DoActionInMyTurn() override;
    void EndMyTurn() override;
    virtual void StartCommAIPlayCardMyTurn() {}
    void Update() override;

    // The card choice.
    void DecideToUseCard();
    void RefreshDispPlan();
    bool IsOffensivePlan() const;
    std::optional<std::vector<CardPtr>> GetAllMyHandCardDefines() override;
    std::optional<std::vector<CardPtr>> GetAllMyCardDefines() override;

    // The decision cycle: one command (walk a cell, play the plan) or the turn's end.
    bool HasRunCoreActThisTurn() const { return hasRunCoreActThisTurn; }
    void SetCoreActHasRunThisTurn();
    void RunAICycleV4();
    // The value of the anger the enemy holds, 0 without.
    int AngerValue() const { return ValueOf(ActBuffDebuffHSMgr.get(), "hs_actBuff_anger"); }
    void TryAICycleCanDoCoreAct();
    void TryAICycleCanNotDoCoreAct();

    // Stand cells and their scores.
    virtual ::Crdnt GetBestToAttackCrdnt();
    virtual ::Crdnt GetActTargetPos(const CardPtr& card);
    AIStandTable GetStandPosInfoByKeyCard(const CardPtr& keyCard, bool mustRealReachable);
    static bool IsAnyOfStandPosReachable(const AIStandTable* table);
    std::shared_ptr<AIInfo_ActStandPos> DetectStandPosInfo(::Crdnt toStandCrdnt, const CardPtr& cardToExe);
    void ScoreThePlacePos(AIInfo_ActPlacePos& placePos, const CardPtr& cardToExe) const;

    // Turn-end cells.
    std::shared_ptr<AIInfo_CloseAttTurnEndStandPos> FindEndTurnStandPosOfCloseAttWarrior(
        const AIInfo_ActStandPos::List& toCheckStandPosList, bool isForRunCoreCard, const CardPtr& nextKeyCard,
        const AIStandTable* dictStandPosInfoNextKC);
    std::shared_ptr<AIInfo_AssistGlobalTurnEndStandPos> FindEndTurnStandPosOfAssistGlobal(
        const MoveList& moveReachablePos);
    std::shared_ptr<AIInfo_LongRngAttTurnEndStandPos> FindEndTurnStandPosOfLongRngAttWarriorV2(
        const MoveList& multiRoundReachablePos, AIStandTable& dictStandPosInfoKC, ::Crdnt actTargetCrdnt,
        bool teammateBlockMe);

    // The walk range of the next act, as the intent display shows it.
    int GetWalkStepsForNextAct();
    MoveList GetAllWalkableForNextAct(int walkStepForNextAct);
    virtual std::vector<::Crdnt> GetAllPossibleAttackCrdnts() { return {}; }
    virtual std::vector<::Crdnt> GetAllPossibleSupCrdnts() { return {}; }
    virtual std::vector<HighlightTileInfo> GetAllPossibleExeHighlightInfo();

    // The intent display (EnemyIntent): the plan's zone and the buff zone while hovered.
    eng::Ref<HSV3ZoneCtrl> actionHLZoneCtrl, actionHLZoneCtrl2, actionEarlyHLZoneCtrl;
    virtual void ShowHighlightActionZone();
    void DestroyHLActionZone();
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override;

    std::vector<Enemy*> GetWhoAreSupMe() const;
    // The creature's finder, walking around traps that call for attention.
    std::unique_ptr<MapActorWalkPathfinder> GetWalkStepPathFinder(const CrdntList* whtPosList,
                                                                  const CrdntList* blkPosList) override;
    bool IsMyOpponent(OnFloorThing* oft) override;
    bool IsMyTeammate(OnFloorThing* oft) override;

    // The end (EnemyDeath.cpp). Running out of HP decides the kill tip and the environment
    // award from the first record of the frame; death and fake death report to the round loop
    // like a turn end (only the report of the enemy whose turn runs hands over). An immortal
    // enemy survives Die.
    void OnHPEmptyDead() override;
    void Die() override;
    // Fake death hides the HUD and the plan's zones; the turn start's rebirth shows the HUD
    // again and plans anew from fresh, unscaled copies of the AI cards.
    void RunFakeDeath() override;
    bool RebirthFromFakeDeath() override;
    void NTFTeammateIDied();
    virtual void RcvAnyTeammateDied(Enemy* e);
    void OnDestroy() override;
    // The removal from the grid; a drop to come keeps the stage busy 1.3 s on the player (or,
    // without a living player, the first living enemy) until it has appeared.
    void DestroyMe() override;
    // The death thing at the enemy's cell, only for an enemy with no HP left.
    virtual void DropOnDeadV2();
    // The kill outside the player's steps counts towards the player's streak.
    void SetKilledBy(OnFloorThing* oft, const ToReceiveActEffect* orgRecEff) override;
    // Defence stealing, the core act's damage and the sting of a strike-back.
    void DealAfterTakeDamage(const DamageEffectPreview& damagePreview, const ToReceiveActEffect& orgRcvEff) override;
    // The damage and trap-kill achievements of one applied record.
    void MakePreviewEffect(const std::shared_ptr<ToReceiveActEffect>& orgRcvEff,
                           const ReceiveActEffectPreview& preview) override;
    // The kill tip's text of the record that killed, empty when the kill earns none.
    std::string KillTipTextOf(const ToReceiveActEffect& rec) const;
    // Off the grid, HUD off, invisible (fading over 1 s when asked), burning put out; and back
    // (fading in over 0.5 s when asked). Putting the enemy back on a cell is the caller's step.
    void HideMe(bool withSRFade);
    void ComeOutMe(bool withSRFade);

protected:
    // The AI pump: decision cycles and commands while shouldRefreshAIAndCMD is set.
    virtual void DealToRunCMDs();

private:
    eng::Routine RefreshAndDoActionInMyTurn();
    // From the next frame until the stage is idle; *stageOn false when it went or ended first.
    eng::Routine WaitForIdleStage(bool* stageOn);
    eng::Routine CheckAndStartCommAI();
    eng::Routine CheckAndEndMyTurn();
    // The cells of living enemies, or of living creatures (player included), with star walls.
    std::vector<::Crdnt> EnemyCellsForAI() const;
    std::vector<::Crdnt> CreatureCellsForAI() const;
    // This cycle's reachable cells with the current cell appended (cost 0, no path).
    MoveList ReachableWithOwnCell(int stepPoint, const CrdntList* whtPosList);
    void LeaveWalkCMD(::Crdnt to);
    void LeaveUseCardCMD(const CardPtr& card, ::Crdnt standAt, ::Crdnt placeAt);
    void ShowPlan();
    // Fresh copies of the AI cards from the card index (the enemy's folder loaded first), in
    // key order, unscaled.
    void BuildRuntimeAICards();
    void ReportToRoundLoop();
    // The artifact effects of a death (EnemyDeath.cpp).
    void RunPoisonExplosion();
    void RunIndMarkExplosion();
    void RunBurnKillJump();
    void AddChaosRoundDamage();
    void RecordVisitStat() const;
};

// The enemy template's fields besides the hittable thing's (the grid registers the component).
void ReadEnemyTemplateFields(Enemy& e, const nlohmann::json& j);
