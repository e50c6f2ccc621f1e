#include "game/run/NormalModeCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/NormalModeSessionData.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_fight/UIPanel.h"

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
    LoadInterruptThings();
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelLoading) canvas->PanelLoading->ClosePanel();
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
