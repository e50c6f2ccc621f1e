#pragma once
// The enemy birth step of the round loop. The held list (StageCtrl::DelayToBornOFTList) waits
// here: the first pass gives the auto-calculated records their round countdowns, later passes
// count them down and release long-held enemies early while the board lacks fight power. A record
// at countdown 1 gets a born tip at a cell drawn by weight (a special debut enters at once); at
// 0 or below its enemy is created, from the map edge, out of a hideout, through the floor or by
// its special entrance.
//
// Promises:
// - Every search is bounded: the border search walks the ring at most once and answers the start
//   cell when nothing accepts a birth.
// - A record is only born on a cell the board accepts; otherwise it stays held and tries again
//   next round (a creature on a floor-break cell takes the born kick meanwhile).
// - A record whose template does not load or holds no Enemy is dropped with one error line: it
//   could never be born and would keep the stage from being won.
// - The step ends with its action phase, which cannot end before the tips' wait; the round
//   loop's watchdog bounds it.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/Crdnt.h"
#include "game/fight/FTRoundSteps.h"
#include "game/fight/RoundServices.h"
#include "game/map/DelayToBornOFTInfo.h"

class ConfStageFight;
class Enemy;
class OFTBornConf;
class OnFloorThing;


class FTRoundStepEnemyBorn : public FTRoundStep {
public:
    using EBornPosStyle = DelayToBornOFTInfo::EBornPosStyle;

    // One candidate born position.
    struct TempBornPosRec {
        ::Crdnt Crdnt{-1, -1};
        EBornPosStyle BornStyle = EBornPosStyle::MapEdge;
        int DistToPlayer = 0;
        int Weight = 100;
        virtual ~TempBornPosRec() = default;
        virtual int GetWeight() const { return Weight; }
    };

    // Taken from the stage when first needed; without one the board should hold 200.
    eng::Ref<ConfStageFight> confStageFight;
    bool hasInitDelayBornOFT = false;

    void Enter(FTRoundCtrl* entity) override;
    void Execute(FTRoundCtrl* entity) override;
    void GoNextStep();

    // One pass over the held list; with onlySummon only summoned records are looked at.
    void DealTipOrBorn(bool onlySummon);
    bool HasInitDelayBornOFT() const { return hasInitDelayBornOFT; }

    static int GetTotalFTVal(const std::vector<Enemy*>& list);
    static int GetTotalFTVal(const std::vector<DelayToBornOFTInfo>& list);
    // Consumes longHoldingEnemyList.
    static std::vector<DelayToBornOFTInfo> PickEarlyRlsEnemyList(std::vector<DelayToBornOFTInfo>& longHoldingEnemyList,
                                                                 int toFill);

    // Born positions.
    std::vector<TempBornPosRec> CalculatePossibleBornPosList(const OFTBornConf* bornConf, OnFloorThing* oft) const;
    ::Crdnt FindMapEdgeBorn(::Crdnt startPos, const OFTBornConf* bornConf) const;
    static eng::Vec2 GetComeOutPosOnEdge(::Crdnt bornPos);

    void OnStageRotate(bool isClockwise, const std::unordered_map<::Crdnt, ::Crdnt>& crdntMap);

private:
    static void ShowSpawnWord(::Crdnt at, const std::string& words, float delay,
                              SpawnWordPopPos::EPopPosType popType);
    // The countdown the first pass gives the i-th auto-calculated record.
    int InitialCountdown(int i, int livingEnemies) const;
    void InitCountdowns();
    void CountDownAndReleaseEarly();
    void DropRecordsThatCannotBeBorn();
    // Shows the tip of record idx; false when the record was created at once and removed.
    bool DealTip(int idx, float delay, SpawnWordPopPos::EPopPosType& popType);
    // Creates the enemy of record idx when its cell accepts it; true when it was removed.
    bool DealBorn(int idx, const std::vector<::Crdnt>& creatureCells);
};
