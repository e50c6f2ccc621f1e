/*
 * Looks up game-wide objects afresh on each call and caches nothing. Stage and Run go through
 * GamePlayCtrl, Sess and Profile through GameCtrlQueries, and the chapter and boss queries build
 * on the first two. A missing controller gives null, 0 or false, so callers must test the pointers
 * they get.
 */
#include "game/ui_run/AwardRunAccess.h"

#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GameSoundFXLib.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"

StageCtrl* AwardRunAccess::Stage() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    return gpc ? gpc->FTStage.Get() : nullptr;
}

NormalModeCtrl* AwardRunAccess::Run() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    return gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
}

GameSessionData* AwardRunAccess::Sess() { return GameCtrlQueries::Get().Session(); }

GameProfileData* AwardRunAccess::Profile() { return GameCtrlQueries::Get().Profile(); }

UIGameCanvas* AwardRunAccess::Canvas() { return UIGameCanvas::Existing(); }

int AwardRunAccess::ChapterNo() {
    NormalModeCtrl* run = Run();
    return run ? run->ChapterNo : 0;
}

// False also when there is no fight, so it does not prove that an ordinary stage is running.
bool AwardRunAccess::IsBossStage() {
    StageCtrl* stage = Stage();
    return stage && stage->StageType == StageKinds::EStageType::Boss;
}

void AwardRunAccess::PlayUISound(const char* path) {
    // Without a sound library the request is dropped.
    if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource(path, true, true, true);
}

void AwardRunAccess::CountCardSeen(const CardV3Define& card) { CardBackpackV3::CountCardSeen(card); }
