#pragma once
// STAND-IN for the path-map controller: the nodes with their visit counts and cells, the cell
// being visited, the per-class node entry counts, and the fight a fight node holds while it
// lasts. It takes the generator's node matrix, reports the map ready one frame later (the run
// may play, the loading panel closes, the start node is visited, the run's initial artifacts
// and items are given, and the run is saved in full), and a visit to a fight, elite or boss
// node builds that fight and opens it through the run controller. It writes and reads its
// state under "PathMap_" (the fight under "FTGenParams" and "FTGenData"). The path-map
// controller replaces it, node views, touch input and the other node kinds included.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/core/Crdnt.h"
#include "game/map/StageGenerator.h"
#include "game/run/PathMapV3Generator.h"

struct PathMapV3NodeData {
    int visitCnt = 0;
    ::Crdnt Crdnt{0, 0};
};

struct PathMapV3Node {
    // The node's class name, counted in the node statistics ("PMN_Fight", "PMN_Start", ...).
    std::string ClassName;
    PathMapV3NodeData Data;
    // A fight node's parameters and generated stage, kept while its fight lasts.
    std::optional<StageGenParamDefine> StageGenParams;
    std::optional<StageGenerator::StageGenerateData> StageGenData;
    // A fight node's award type, from the generator.
    std::string AwardType;
};

class PathMapV3Ctrl : public eng::Component {
public:
    std::vector<PathMapV3Node> Nodes;
    Crdnt CurrVisitingCrdnt{-1, -1};
    Crdnt startCrdnt{-1, -1};
    // Entries per node class, in the order first entered.
    std::vector<std::pair<std::string, int>> NodeEnterCntDict;

    // The node at the cell being visited, or nothing.
    PathMapV3Node* GetCurrVisitingNode();
    PathMapV3Node* GetNode(Crdnt c);
    void AddStat(const std::string& pmnClassName);
    bool CanMove() const { return canOpMove; }
    void SetCanMove(bool canMove) { canOpMove = canMove; }

    // One node per cell that has a kind; the map is ready one frame later.
    void GenMapObjectByData(const PathMapV3Generator::NodeMatrix& nodeMatrix);
    void DealOnMapGenFinish();
    // Enters the node: the start node finishes at once, a fight, elite or boss node opens its
    // fight; any other kind finishes at once. False (nothing happens) for a cell without a
    // node or while the map does not take moves.
    bool VisitNode(Crdnt c);
    // The visit of the current node ends: the map takes moves again and the run is saved.
    void LeaveNodeDo();
    // The nodes of a fight kind, in matrix order (x outer, y inner).
    std::vector<Crdnt> GetFightNodeCrdnts() const;

    void SaveInterruptThings() const;
    void LoadInterruptThings();

    static bool IsFightClass(const std::string& className);

    // The stand-in view shows with the map.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    eng::Ref<eng::GameObject> standInView;
    void ShowStandInView();
    bool canOpMove = false;
    eng::Routine IEnmMapReadyNextFrame();
    void StartNodeFight(PathMapV3Node& node);
};
