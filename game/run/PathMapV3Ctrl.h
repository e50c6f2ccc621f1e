#pragma once
// STAND-IN for the path-map controller: the nodes with their visit counts and cells, the cell
// being visited, the per-class node entry counts, and the fight a fight node holds while it
// lasts. It writes and reads these under "PathMap_" (the fight under "FTGenParams" and
// "FTGenData"). The path-map controller replaces it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/map/StageGenerator.h"

struct PathMapV3NodeData {
    int visitCnt = 0;
    ::Crdnt Crdnt{0, 0};
};

struct PathMapV3Node {
    // The node's class name, counted in the node statistics ("PMNFight", "PMNShop", ...).
    std::string ClassName;
    PathMapV3NodeData Data;
    // A fight node's parameters and generated stage, kept while its fight lasts.
    std::optional<StageGenParamDefine> StageGenParams;
    std::optional<StageGenerator::StageGenerateData> StageGenData;
};

class PathMapV3Ctrl : public eng::Component {
public:
    std::vector<PathMapV3Node> Nodes;
    Crdnt CurrVisitingCrdnt{-1, -1};
    // Entries per node class, in the order first entered.
    std::vector<std::pair<std::string, int>> NodeEnterCntDict;

    // The node at the cell being visited, or nothing.
    PathMapV3Node* GetCurrVisitingNode();
    void AddStat(const std::string& pmnClassName);

    void SaveInterruptThings() const;
    void LoadInterruptThings();
};
