#pragma once
// The enemy AI's cell records: where a card can be played from (a stand cell and its placements)
// and where a turn can end. All are built afresh by one decision cycle and dropped after it; the
// searches of one cycle share the stand records of a table and add paths, costs and scores.
//
// A stand table keeps its cells in insertion order (x outer, y inner as built); every "first" or
// "last" among equals in the searches follows that order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"

// A cell as the AI's trace prints it: "(x, y)".
inline std::string AICellText(::Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

struct AIInfo_StandPos {
    virtual ~AIInfo_StandPos() = default;
    ::Crdnt StandPos{0, 0};
    bool IsStandPosOccByTmt = false;
    std::int64_t score = 0;

    void SetScore(std::int64_t s) { score = s; }
    void AddScore(std::int64_t s) { score += s; }
    virtual std::int64_t GetScore() const { return score; }
};

struct AIInfo_ActPlacePos {
    ::Crdnt PlaceAtPos{0, 0};
    int InReleaseZoneOpponentAmt = 0;
    int InReleaseZoneTeammateAmt = 0;
    int ScoreForCardPlayEff = 0;
};

struct AIInfo_TurnEndStandPos : AIInfo_StandPos {
    std::vector<::Crdnt> PathNodesToTarget;
    int CostStepPointToTarget = 0;
    int TotalStepPointCostToTeammates = 0;
};

struct AIInfo_CloseAttTurnEndStandPos : AIInfo_TurnEndStandPos {
    std::int64_t ScoreOfNextKCStandPos = 0;
    std::int64_t ScoreOfCoverTmt = 0;
    std::int64_t ScoreOfDistToTmt = 0;
};

struct AIInfo_AssistGlobalTurnEndStandPos : AIInfo_TurnEndStandPos {
    int CostToOthers = 9999;
    int CostToPlayer = 0;
    std::vector<::Crdnt> PathNodesToStandPos;
    int GetCostScore() const { return CostToPlayer - 10 * CostToOthers + 99990; }
};

struct AIInfo_LongRngAttTurnEndStandPos : AIInfo_TurnEndStandPos {
    std::vector<::Crdnt> PathNodesToCurrStandPos;
    int CostStepPointToCurrStandPost = 0;
};

struct AIInfo_ActStandPos : AIInfo_StandPos {
    int MoveCostToStandPos = 0;
    std::vector<::Crdnt> WalkPathNodesToStandPos;
    ::Crdnt TargetPos{0, 0};
    int ScoreOfActEffOnStandHere = 0;
    int ScoreOfActEffOnStandHere2 = 0;
    std::vector<AIInfo_ActPlacePos> PlacePosList;
    std::vector<std::shared_ptr<AIInfo_CloseAttTurnEndStandPos>> possibleCloseAttTurnEndPosList;

    std::int64_t GetScore() const override { return score + ScoreOfActEffOnStandHere + ScoreOfActEffOnStandHere2; }
    bool IsValidStandPos() const { return !PlacePosList.empty(); }
    int GetBestScoreOfPlacePos() const;
    std::vector<AIInfo_ActPlacePos> GetPlacePosListOfScore(int s) const;

    using List = std::vector<std::shared_ptr<AIInfo_ActStandPos>>;
    // The records whose total score equals the best total among those with a placement, in order.
    static List GetStandPosListWithBestScorePlacePos(const List* list);
};

// A map from cell to stand record that iterates in insertion order.
class AIStandTable {
public:
    using Ptr = std::shared_ptr<AIInfo_ActStandPos>;
    void Add(Ptr rec);
    Ptr Find(::Crdnt c) const;
    bool Contains(::Crdnt c) const { return Find(c) != nullptr; }
    const std::vector<Ptr>& Records() const { return records; }
    size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }

private:
    std::vector<Ptr> records;
    // Index by cell (x * 8 + y) on the 8 by 8 grid; -1 for none.
    std::vector<int> index = std::vector<int>(64, -1);
};
