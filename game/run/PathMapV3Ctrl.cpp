#include "game/run/PathMapV3Ctrl.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/core/GamePlayCtrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenHooks.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameSessionData.h"
#include "game/persistence/PersistenceHooks.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3StandInView.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_fight/UIPanel.h"

CG_RECORD(PathMapV3NodeData, visitCnt, Crdnt)

namespace {
// The nodes without their fights: the fight of the visited node goes under its own keys.
struct SavedNode {
    std::string ClassName;
    PathMapV3NodeData Data;
    std::string AwardType;
};
CG_RECORD(SavedNode, ClassName, Data, AwardType)
}  // namespace

PathMapV3Node* PathMapV3Ctrl::GetNode(Crdnt c) {
    for (auto& n : Nodes)
        if (n.Data.Crdnt == c) return &n;
    return nullptr;
}

PathMapV3Node* PathMapV3Ctrl::GetCurrVisitingNode() { return GetNode(CurrVisitingCrdnt); }

void PathMapV3Ctrl::AddStat(const std::string& pmnClassName) {
    for (auto& [name, cnt] : NodeEnterCntDict)
        if (name == pmnClassName) {
            ++cnt;
            return;
        }
    NodeEnterCntDict.emplace_back(pmnClassName, 1);
}

bool PathMapV3Ctrl::IsFightClass(const std::string& className) {
    return className == "PMN_Fight" || className == "PMN_Elite" || className == "PMN_Boss";
}

std::vector<Crdnt> PathMapV3Ctrl::GetFightNodeCrdnts() const {
    std::vector<Crdnt> out;
    for (const auto& n : Nodes)
        if (IsFightClass(n.ClassName)) out.push_back(n.Data.Crdnt);
    return out;
}

// ---- building ----

void PathMapV3Ctrl::GenMapObjectByData(const PathMapV3Generator::NodeMatrix& nodeMatrix) {
    Nodes.clear();
    NodeEnterCntDict.clear();
    CurrVisitingCrdnt = {-1, -1};
    startCrdnt = {-1, -1};
    canOpMove = false;
    for (int x = 0; x < nodeMatrix.Width(); ++x)
        for (int y = 0; y < nodeMatrix.Height(); ++y) {
            const PathMapV3Generator::NodeEntityData* cell = nodeMatrix.At(x, y);
            if (!cell || !cell->HasKind()) continue;
            PathMapV3Node node;
            node.ClassName = cell->TypeClassName;
            node.Data.Crdnt = {x, y};
            if (cell->ParamToParse) node.AwardType = cell->ParamToParse->StrParam;
            if (node.ClassName == "PMN_Start") startCrdnt = node.Data.Crdnt;
            Nodes.push_back(std::move(node));
        }
    if (startCrdnt == Crdnt{-1, -1} && !Nodes.empty()) startCrdnt = Nodes.front().Data.Crdnt;
    StartRoutine(IEnmMapReadyNextFrame());
}

eng::Routine PathMapV3Ctrl::IEnmMapReadyNextFrame() {
    co_await eng::NextFrame{};
    DealOnMapGenFinish();
}

void PathMapV3Ctrl::DealOnMapGenFinish() {
    if (auto* gpc = GamePlayCtrl::Existing()) gpc->IsReadyToPlay = true;
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelLoading) canvas->PanelLoading->ClosePanel();
    SetCanMove(true);
    // The start node enters and finishes at once.
    if (PathMapV3Node* start = GetNode(startCrdnt)) {
        CurrVisitingCrdnt = startCrdnt;
        ++start->Data.visitCnt;
        AddStat(start->ClassName);
    }
    ShowStandInView();
    GameSessionData* sess = PersistenceHooks::Session();
    if (sess) sess->InitAfterPathMapOK();
    // A run controller that still holds a tutorial comes back from the tutorial fight.
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    if (run && run->TutCtrl) {
        eng::Destroy(run->TutCtrl.Get());
        run->TutCtrl = nullptr;
        eng::Log::Info("dialogue bunch: TutorialFinish");
        if (sess) sess->SoulOrbsTemp += 2;
    }
    GameInterruptSaveLoad::SaveInterruptGamePlay();
}

// ---- visits ----

bool PathMapV3Ctrl::VisitNode(Crdnt c) {
    PathMapV3Node* node = GetNode(c);
    if (!node || !canOpMove) return false;
    CurrVisitingCrdnt = c;
    ++node->Data.visitCnt;
    AddStat(node->ClassName);
    if (IsFightClass(node->ClassName)) {
        SetCanMove(false);
        StartNodeFight(*node);
        return true;
    }
    // The other node kinds and their screens land with the path-map controller.
    LeaveNodeDo();
    return true;
}

void PathMapV3Ctrl::StartNodeFight(PathMapV3Node& node) {
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    if (!run) {
        eng::Log::Error("a fight node was entered without a run controller");
        SetCanMove(true);
        return;
    }
    StageGenParamDefine params;
    params.ChapterNo = run->ChapterNo;
    if (node.ClassName == "PMN_Elite") {
        params.StageType = StageKinds::EStageType::Elite;
    } else if (node.ClassName == "PMN_Boss") {
        params.StageType = StageKinds::EStageType::Boss;
        params.IsBossStage = true;
    } else {
        // Each normal fight of the chapter one difficulty step harder, up to the last one defined.
        const int defined =
            run->ConfMGR ? static_cast<int>(run->ConfMGR->GetAllStageNormalFightConf(run->ChapterNo).size()) : 1;
        const int next = run->GetStatChapter(NormalModeCtrl::EStatChapter::FightNormalEnterCnt) + 1;
        params.Difficulty = std::max(1, std::min(next, defined));
    }
    ConfStageFight* conf = StageGenerator::GetConfStageFight(params);
    std::optional<StageGenerator::StageGenerateData> data = StageGenerator::GenStageDataV2(params, conf);
    if (!data) {
        eng::Log::Error("the fight of node " + node.ClassName + " could not be generated; the node is left");
        LeaveNodeDo();
        return;
    }
    if (!node.AwardType.empty() && data->AwardType.empty()) data->AwardType = node.AwardType;
    node.StageGenParams = params;
    node.StageGenData = *data;
    node.StageGenData->UsingFightConf = nullptr;
    // The stage turns the held enemies into its delayed list itself.
    run->StartFightStage(*data, params.StartSituation, {});
}

void PathMapV3Ctrl::LeaveNodeDo() {
    if (PathMapV3Node* node = GetCurrVisitingNode()) {
        node->StageGenParams.reset();
        node->StageGenData.reset();
    }
    SetCanMove(true);
    PathMapV3StandInView::Refresh(this, standInView.Get());
    const GameSessionData* sess = PersistenceHooks::Session();
    if (!sess || sess->PlayerCurrHP > 0) GameInterruptSaveLoad::SaveInterruptGamePlay();
}

// ---- interrupted run ----

void PathMapV3Ctrl::SaveInterruptThings() const {
    std::vector<SavedNode> nodes;
    for (const auto& n : Nodes) nodes.push_back({n.ClassName, n.Data, n.AwardType});
    GameInterruptSaveLoad::Save("PathMap_Nodes", nodes);
    GameInterruptSaveLoad::Save("PathMap_CurrVisitingCrdnt", CurrVisitingCrdnt);
    GameInterruptSaveLoad::Save("PathMap_startCrdnt", startCrdnt);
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
        Nodes.push_back({n.ClassName, n.Data, std::nullopt, std::nullopt, n.AwardType});
    CurrVisitingCrdnt = GameInterruptSaveLoad::Load("PathMap_CurrVisitingCrdnt", Crdnt{-1, -1});
    startCrdnt = GameInterruptSaveLoad::Load("PathMap_startCrdnt", Crdnt{-1, -1});
    NodeEnterCntDict =
        GameInterruptSaveLoad::Load("PathMap_NodeEnterCntDict", std::vector<std::pair<std::string, int>>{});
    if (auto* gpc = GamePlayCtrl::Existing()) gpc->IsReadyToPlay = true;
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelLoading) canvas->PanelLoading->ClosePanel();
    SetCanMove(true);
    if (GameSessionData* sess = PersistenceHooks::Session()) sess->InitAfterPathMapInterruptLoadOK();
    ShowStandInView();
}

// ---- the stand-in view ----

void PathMapV3Ctrl::ShowStandInView() {
    if (standInView) eng::DestroyImmediate(standInView.Get());
    standInView = PathMapV3StandInView::Build(this);
    if (standInView) standInView->SetActive(gameObject()->activeInHierarchy());
}

void PathMapV3Ctrl::OnEnable() {
    if (!standInView) return;
    PathMapV3StandInView::Refresh(this, standInView.Get());
    standInView->SetActive(true);
}

void PathMapV3Ctrl::OnDisable() {
    if (standInView) standInView->SetActive(false);
}

void PathMapV3Ctrl::OnDestroy() {
    if (standInView) eng::Destroy(standInView.Get());
}
