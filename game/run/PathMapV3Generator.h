#pragma once
// Builds one chapter's path map: a grid of 4 rows whose width follows from the number of nodes
// the chapter needs, walls that never split it, a maze over the rest with extra links, and a
// node kind on every cell the kinds need. Stateless: every operation is static and every draw
// goes through RandomUtil on the shared source, in a fixed order, so one seed gives one map.
//
// The node matrix owns its cells; links point at cells of the same matrix and stay valid for
// as long as it lives (it can be moved, not copied). A step that finds too few cells logs an
// error and places none of its kind; cells left without kind become hidden empty nodes.
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/IAStarMapPathfinder.h"
#include "game/core/Param3Types.h"

class RecursiveBacktrackerMazeGenerator;

class PathMapV3Generator {
public:
    // One cell of the node matrix. A link is stored once, on the right-hand or upper cell.
    class NodeEntityData {
    public:
        std::string TypeClassName;  // empty: no node on this cell
        ::Crdnt Crdnt{};
        bool RemoveFlag = false;  // a wall: never a kind, never a link
        int DistanceFromStart = -1;
        int DistanceFromBoss = -1;
        bool WillBlockOthers = false;  // taking this cell out splits the others
        std::optional<Param3Types> ParamToParse;
        NodeEntityData* LinkLeft = nullptr;  // the cell at (x - 1, y) when linked
        NodeEntityData* LinkDown = nullptr;  // the cell at (x, y - 1) when linked

        bool HasKind() const { return !TypeClassName.empty(); }
    };

    // [x, y] over Width() columns and Height() rows; every cell is set, walls included.
    class NodeMatrix {
    public:
        NodeMatrix() = default;
        NodeMatrix(int width, int height);
        NodeMatrix(NodeMatrix&&) = default;
        NodeMatrix& operator=(NodeMatrix&&) = default;
        NodeMatrix(const NodeMatrix&) = delete;
        NodeMatrix& operator=(const NodeMatrix&) = delete;

        int Width() const { return width; }
        int Height() const { return height; }
        bool Contains(Crdnt c) const { return c.x >= 0 && c.x < width && c.y >= 0 && c.y < height; }
        // Null outside the matrix.
        NodeEntityData* At(Crdnt c) const { return Contains(c) ? cells[Index(c)].get() : nullptr; }
        NodeEntityData* At(int x, int y) const { return At(Crdnt{x, y}); }

    private:
        int Index(Crdnt c) const { return c.x * height + c.y; }
        int width = 0;
        int height = 0;
        std::vector<std::unique_ptr<NodeEntityData>> cells;
    };

    // Normal fights by award type.
    class NormalFightAmountsConf {
    public:
        int FightForCardAmt = 0;
        int FightForLAFragAmt = 0;
        int FightForMoneyAmt = 0;
        int MergeFightForCardLAFragAmt = 0;
        int MergeFightForCardMoneyAmt = 0;
        int MergeFightForMoneyLAFragAmt = 0;

        int GetTotalAmt() const;
        // Turns separate fights into exactly two merged ones (two draws).
        void GenMergeFightAmt();
    };

    // One weighted row of chest and artifact-store amounts.
    struct LgdAtifactAndChestGenConf {
        int Weight = 0;
        int AmtLgdArtifactChest = 0;
        int AmtMoneyChest = 0;
        int AmtLgdArtifactStore = 0;
        int GetWeight() const { return Weight; }
    };

    // How many nodes of each kind a chapter gets; drawn by GenNodeCounts.
    struct NodeCounts {
        int ChapterNo = 1;
        int Elite = 1;
        int CardStore = 1;
        int Rest = 3;  // the amount handed to the rest step
        int Blacksmith = 1;
        int Event = 3;
        int Legacy = 0;
        int LgdArtifactChest = 1;
        int MoneyChest = 0;
        int LgdArtifactStore = 1;
        NormalFightAmountsConf Fights;
        // Nodes the rest step places: a count of 1 still places both anchors.
        int RestPlaced() const { return Rest == 1 ? 2 : Rest; }
        int Total() const;
    };

    // The A* search's view of the matrix: linked neighbours, one per step.
    class MapPathFinder : public IAStarMapPathfinder {
    public:
        explicit MapPathFinder(const NodeMatrix& matrix) : nodeMatrix(matrix) {}
        void SetTargetCrdnt(Crdnt) override {}
        std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) override;
        int GetGVal(Crdnt, int costSoFar) override { return costSoFar + 1; }
        int GetGVal(Crdnt, int costSoFar, Crdnt) override { return costSoFar + 1; }
        int GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) override;

        const NodeMatrix& nodeMatrix;
    };

    using CrdntSet = std::unordered_set<Crdnt>;
    using NodeList = std::vector<NodeEntityData*>;

    PathMapV3Generator() = delete;

    // The widest grid the generator builds (44 cells).
    static constexpr int kMaxColumns = 11;
    static constexpr int kRows = 4;
    // The most nodes a map of kMaxColumns holds, with the fewest walls the maze leaves.
    static constexpr int kMaxNodes = kMaxColumns * kRows - 4;
    // A finished map without boss or normal fight, or with a node cut off, is generated again.
    static constexpr int kMaxRegenerations = 10;

    // Both arguments are ignored: the chapter is the run controller's.
    static NodeMatrix GenPathMapData(int chapterNo, GamePlayCtrl::EDifficulty diffculty);
    // The counting half of GenPathMapData: every draw before the grid.
    static NodeCounts GenNodeCounts();
    // The grid half: start cell, walls, maze, links and placements, generated again (at most
    // kMaxRegenerations times) while the map is unusable.
    static NodeMatrix GenMapByCounts(const NodeCounts& counts);
    // One pass of the grid half, kept whatever it gives.
    static NodeMatrix GenMapOnce(const NodeCounts& counts);
    // Empty when the map is usable, else why not.
    static std::string FindUnusableReason(const NodeMatrix& matrix);

    static std::vector<LgdAtifactAndChestGenConf> GetChestAndLgdArtifactStoreGenConfs();

    // Walls, maze and links.
    // The wall cells in the order they were cut; empty for no walls.
    static std::vector<Crdnt> CalculateCutNodes(int amtPerRow, int amtPerCol, Crdnt startCrdnt, int needToCutAmt);
    static std::vector<Crdnt> GetCircleNodes(int amtPerRow, int amtPerCol, int offset);
    static std::vector<Crdnt> GetPathNBGridPos(int amtPerRow, int amtPerCol, Crdnt checkPos, const CrdntSet& wallSet);
    static bool IsCornerNode(int amtPerRow, int amtPerCol, Crdnt crdnt);
    static void CheckWillThePosSplitMap(int amtPerRow, int amtPerCol, const CrdntSet& wallSet, Crdnt checkPos,
                                        Crdnt badPos, CrdntSet& resultSet);
    static Crdnt GetNextEdgePos(int amtPerRow, int amtPerCol, Crdnt crdnt, int offset);
    static NodeMatrix TranslateFromMazeToNodeMap(const RecursiveBacktrackerMazeGenerator& mazeGen);
    static NodeList GetNBNodes(const NodeMatrix& matrix, Crdnt crdnt);
    static void MakeMorePathsV2(NodeMatrix& matrix, int pathPercent);
    static void MakeMorePathsRandom(NodeMatrix& matrix, int toMakePathAmt);
    static void RecursiveGetLongLinkedNodes(const NodeMatrix& matrix, CrdntSet& coverSet, Crdnt checkNext,
                                            std::vector<Crdnt>& retList);
    // Logs the matrix as text, top row first, and returns that text.
    static std::string DebugLogNodeMatrix(const NodeMatrix& matrix);

    // Distances, blocking cells, boss, elites, rests and legacy.
    // Links on the search's path between two cells; -1 without a path.
    static int GetDistance(const NodeMatrix& matrix, Crdnt from, Crdnt to);
    static int ScanAndSetNodeDistance(NodeMatrix& matrix, Crdnt startPos);
    static int ScanAndSetNodeDistanceFromBoss(NodeMatrix& matrix, Crdnt bossPos);
    static void ScanNodesBlockOthers(NodeMatrix& matrix);
    static void RecursiveWalkAllNodes(const NodeMatrix& matrix, CrdntSet& coverSet, Crdnt checkNext,
                                      const std::vector<Crdnt>& blackPosList);
    // The boss cell, or (0, 0) with no boss placed.
    static Crdnt SetBossNodePos(NodeMatrix& matrix, Crdnt startPos, int furtherestDistance);
    static void SetEliteFightNodePos(NodeMatrix& matrix, Crdnt bossPos, int mapFurtherestDistance);
    static void SetEliteFightNodePosMayBlockPath(NodeMatrix& matrix, int amount);
    static void SetRestNodePos(NodeMatrix& matrix, Crdnt bossPos, int amount);
    // Score of a further rest from its distances to the two anchors: low between them.
    static int GetRestScore(int d1, int d2);
    static void SetLegacyNodePos(NodeMatrix& matrix, int amount);
    static NodeList GetPosMaySetNode(const NodeMatrix& matrix, bool shouldNoBlock, bool withSort);
    static int GetPathNodeCount(const NodeMatrix& matrix);

    // Chests, stores, blacksmiths, fights and events.
    static void SetLgdArtifactChestNodePos(NodeMatrix& matrix, int amount);
    static void SetMoneyChestNodePos(NodeMatrix& matrix, int amount);
    static void SetLgdArtifactStoreNodePos(NodeMatrix& matrix, int amount);
    static void SetCardStoreNodePos(NodeMatrix& matrix, int amount);
    static void SetBlacksmithNodePos(NodeMatrix& matrix, int amount);
    static void SetNormalFightNodePosV2(NodeMatrix& matrix, NormalFightAmountsConf conf);
    static void SetEventNodePos(NodeMatrix& matrix, int amount);
    static std::vector<std::vector<Crdnt>> GetSplitSegList(const std::vector<Crdnt>& posList, int splitAmt);
    static bool IsChestNode(const NodeEntityData& node);
    // The index of a far pick with fraction q over n cells: drawn from [floor(q n), n - 1].
    static int FarPickIdx(int n, float q);
};
