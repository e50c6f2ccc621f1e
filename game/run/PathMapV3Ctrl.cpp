#include "game/run/PathMapV3Ctrl.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"

CG_RECORD(PathMapV3NodeData, visitCnt, Crdnt)

namespace {
// The nodes without their fights: the fight of the visited node goes under its own keys.
struct SavedNode {
    std::string ClassName;
    PathMapV3NodeData Data;
};
CG_RECORD(SavedNode, ClassName, Data)
}  // namespace

PathMapV3Node* PathMapV3Ctrl::GetCurrVisitingNode() {
    for (auto& n : Nodes)
        if (n.Data.Crdnt == CurrVisitingCrdnt) return &n;
    return nullptr;
}

void PathMapV3Ctrl::AddStat(const std::string& pmnClassName) {
    for (auto& [name, cnt] : NodeEnterCntDict)
        if (name == pmnClassName) {
            ++cnt;
            return;
        }
    NodeEnterCntDict.emplace_back(pmnClassName, 1);
}

void PathMapV3Ctrl::SaveInterruptThings() const {
    std::vector<SavedNode> nodes;
    for (const auto& n : Nodes) nodes.push_back({n.ClassName, n.Data});
    GameInterruptSaveLoad::Save("PathMap_Nodes", nodes);
    GameInterruptSaveLoad::Save("PathMap_CurrVisitingCrdnt", CurrVisitingCrdnt);
    GameInterruptSaveLoad::Save("PathMap_NodeEnterCntDict", NodeEnterCntDict);
    const auto* node = const_cast<PathMapV3Ctrl*>(this)->GetCurrVisitingNode();
    if (node && node->StageGenParams && node->StageGenData) {
        GameInterruptSaveLoad::Save("FTGenParams", *node->StageGenParams);
        GameInterruptSaveLoad::Save("FTGenData", *node->StageGenData);
    }
}

void PathMapV3Ctrl::LoadInterruptThings() {
    Nodes.clear();
    for (auto& n : GameInterruptSaveLoad::Load("PathMap_Nodes", std::vector<SavedNode>{}))
        Nodes.push_back({n.ClassName, n.Data, std::nullopt, std::nullopt});
    CurrVisitingCrdnt = GameInterruptSaveLoad::Load("PathMap_CurrVisitingCrdnt", Crdnt{-1, -1});
    NodeEnterCntDict =
        GameInterruptSaveLoad::Load("PathMap_NodeEnterCntDict", std::vector<std::pair<std::string, int>>{});
}
