#include "game/run/NormalModeCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/OnFloorThing.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/NormalModeSessionData.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_fight/UIPanel.h"
#include "game/ui_menus/UIPanelCover.h"

void NormalModeCtrl::Awake() { ConfMGR = GetComponent<NormalModeConfMGR>(); }

void NormalModeCtrl::StartNewGame(const std::string& charactorName) {
    PlayerCharactorDefine* def =
        GameAPPGlobal::Conf_PlayerCharactorDefines
            ? GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey(charactorName)
            : nullptr;
    if (!def) {
        eng::Log::Error("Can not find PlayerCharactorDefine:" + charactorName);
        return;
    }
    if (!PlayerCharactorDefine::InitGameSessDataOnSelectThis(def, SessData.get())) return;
    ChapterNo = 1;
}

void NormalModeCtrl::StartLoadInterrupt() {
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelLoading");
    StartRoutine(IEnmLoadInterrupt());
}

eng::Routine NormalModeCtrl::IEnmLoadInterrupt() {
    co_await eng::NextFrame{};
    const bool restored = RestoreInterruptedRun();
    auto* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->PanelLoading) canvas->PanelLoading->ClosePanel();
    if (restored) co_return;
    // The player is never left on a closed loading panel: without a run, back to the title, and
    // no run is being played.
    if (auto* gpc = GamePlayCtrl::Existing()) gpc->IsGamePlaying = false;
    if (canvas && canvas->PanelCover) canvas->PanelCover->ShowMenu();
}

bool NormalModeCtrl::RestoreInterruptedRun() {
    try {
        GameInterruptSaveLoad::LoadInterruptGamePlay();
        return true;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("the interrupted run cannot be restored; its file is set aside: ") + e.what());
    }
    GameInterruptSaveLoad::SetAsideDamagedFile();
    return false;
}

void NormalModeCtrl::SaveInterruptThings() {
    {
        GameInterruptSaveLoad::OwnerScope owner("the run controller");
        GameInterruptSaveLoad::Save("ModeBase_ChapterNo", ChapterNo);
        GameInterruptSaveLoad::Save("ModeBase_AppearedEnemyLastStage", AppearedEnemyLastStage);
        GameInterruptSaveLoad::Save("ModeBase_AppearedEnemyLastLastStage", AppearedEnemyLastLastStage);
    }
    if (SessData) SessData->SaveInterruptThings();
    if (PathMap) {
        GameInterruptSaveLoad::OwnerScope owner("the path map");
        PathMap->SaveInterruptThings();
    }
}

void NormalModeCtrl::LoadInterruptThings() {
    ChapterNo = GameInterruptSaveLoad::Load("ModeBase_ChapterNo", 1);
    AppearedEnemyLastStage = GameInterruptSaveLoad::Load("ModeBase_AppearedEnemyLastStage", std::set<std::string>{});
    AppearedEnemyLastLastStage =
        GameInterruptSaveLoad::Load("ModeBase_AppearedEnemyLastLastStage", std::set<std::string>{});
    if (SessData) SessData->LoadInterruptThings();
    if (PathMap) eng::DestroyImmediate(PathMap->gameObject());
    eng::GameObject* go = eng::Templates::Exists("Prefabs/PathMapV3Ctrl")
                              ? eng::Templates::Instantiate("Prefabs/PathMapV3Ctrl")
                              : nullptr;
    PathMap = go ? go->GetComponent<PathMapV3Ctrl>() : nullptr;
    if (!PathMap) {
        if (go) eng::DestroyImmediate(go);
        PathMap = eng::GameObject::Create("PathMapV3Ctrl")->AddComponent<PathMapV3Ctrl>();
    }
    PathMap->LoadInterruptThings();
}

void NormalModeCtrl::StartFightStage(const StageGenerator::StageGenerateData& genData,
                                     StageKinds::EStartSituation startSituation,
                                     const std::vector<DelayToBornOFTInfo>& delayToBornOFTList) {
    if (PathMap) PathMap->gameObject()->SetActive(false);
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    if (gpc) gpc->EndFightStage();
    eng::GameObject* go =
        eng::Templates::Exists("Prefabs/FTStageCtrl") ? eng::Templates::Instantiate("Prefabs/FTStageCtrl") : nullptr;
    StageCtrl* stage = go ? go->GetComponent<StageCtrl>() : nullptr;
    if (!stage) {
        if (go) eng::DestroyImmediate(go);
        go = eng::GameObject::Create("FTStageCtrl");
        stage = go->AddComponent<StageCtrl>();
        stage->MapCtrl = go->AddComponent<Map64Ctrl>();
        stage->FloorRuntimeParent = eng::GameObject::Create("Floors", go);
        stage->OnFloorThingRuntimeParent = eng::GameObject::Create("Things", go);
        stage->FXRuntimeParent = eng::GameObject::Create("FX", go);
        stage->ActAnimEffectOnTileRuntimeParent = eng::GameObject::Create("ActAnim", go);
        stage->HLSlicesRuntimeParent = eng::GameObject::Create("HLSlices", go);
        stage->PlayerRuntime =
            eng::GameObject::Create("Player", stage->OnFloorThingRuntimeParent.Get())->AddComponent<OnFloorThing>();
    }
    if (gpc) gpc->FTStage = stage;
    stage->StageType = genData.StageType;
    stage->Difficulty = genData.Difficulty;
    stage->AwardType = genData.AwardType;
    stage->UsingFightConf = genData.UsingFightConf;
    stage->StartSituation = startSituation;
    stage->DelayToBornOFTList = delayToBornOFTList;
    stage->StartStage(genData);
}

void NormalModeCtrl::RegisterComponent() {
    eng::ComponentRegistry::Register<NormalModeCtrl>("NormalModeCtrl");
    eng::ComponentRegistry::Register<PathMapV3Ctrl>("PathMapV3Ctrl");
    NormalModeConfMGR::RegisterComponents();
}
