#include "game/run/NormalModeCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/NormalModeSessionData.h"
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
    PlayerCharactorDefine::InitGameSessDataOnSelectThis(def, SessData.get());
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
        GameInterruptSaveLoad::CacheInterruptFile();
        LoadInterruptThings();
        return true;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("the interrupted run cannot be restored; its file is set aside: ") + e.what());
    }
    GameInterruptSaveLoad::SetAsideDamagedFile();
    return false;
}

void NormalModeCtrl::SaveInterruptThings() {
    GameInterruptSaveLoad::Save("ModeBase_ChapterNo", ChapterNo);
    GameInterruptSaveLoad::Save("ModeBase_AppearedEnemyLastStage", AppearedEnemyLastStage);
    GameInterruptSaveLoad::Save("ModeBase_AppearedEnemyLastLastStage", AppearedEnemyLastLastStage);
    if (SessData) SessData->SaveInterruptThings();
}

void NormalModeCtrl::LoadInterruptThings() {
    ChapterNo = GameInterruptSaveLoad::Load("ModeBase_ChapterNo", 1);
    AppearedEnemyLastStage = GameInterruptSaveLoad::Load("ModeBase_AppearedEnemyLastStage", std::set<std::string>{});
    AppearedEnemyLastLastStage =
        GameInterruptSaveLoad::Load("ModeBase_AppearedEnemyLastLastStage", std::set<std::string>{});
    if (SessData) SessData->LoadInterruptThings();
}

void NormalModeCtrl::RegisterComponent() {
    eng::ComponentRegistry::Register<NormalModeCtrl>("NormalModeCtrl");
    NormalModeConfMGR::RegisterComponents();
}
