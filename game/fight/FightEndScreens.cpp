/*
 * Carries a won, escaped, lost or reset fight over to its next screen, reaching the canvas, the
 * run and the profile through lookups that may give null. Where the death or easy-mode screen is
 * missing, CloseRun and then OpenTitle stand in for it, in that order, so the title opens with the
 * run already over.
 */
#include "game/fight/FightEndScreens.h"

#include "engine/core/Log.h"
#include "game/core/BGMMgr.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/StageGenHooks.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIDeadSpace.h"
#include "game/ui_run/UIPanelLevelComplete.h"

namespace {
void OpenTitle() {
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelCover");
}

// The run ends; a dead or finished run leaves no file to continue.
void CloseRun(bool isPassed) {
    if (GamePlayCtrl* gpc = GamePlayCtrl::Existing()) {
        gpc->RunGameOver(true, isPassed, false);
        gpc->IsReadyToPlay = false;
    }
    // Stands outside the check above, so the save file goes even when there is no GamePlayCtrl.
    GameInterruptSaveLoad::JustDeleteSaveFile(-1);
}
}  // namespace

void FightEndScreens::OpenAwardScreen(StageCtrl& stage) {
    eng::Log::Info("UIPanelLevelComplete: " + std::to_string(stage.GetTotalToGetMoney()) + " money");
    UIPanelLevelComplete::OpenAfterWonFight();
}

void FightEndScreens::RiseCurtainAndReturnToPathMap() {
    eng::Log::Info("an escaped fight returns to the path map");
    UIPanelLevelComplete::ReturnFromEscapedFight();
}

void FightEndScreens::CheckOnDeathStoryAndOpenRun() {
    eng::Log::Info("a lost fight: the death screen opens");
    auto* canvas = UIGameCanvas::Existing();
    // The death screen leads through the unlock step to the result; all three must be there.
    UIDeadSpace* dead = canvas ? canvas->DeadSpace.Get() : nullptr;
    if (dead && canvas->PanelUnlockThings && canvas->PanelGameOver) {
        dead->CheckOnDeathStoryAndOpenRun();
        return;
    }
    // Without the interface the run still ends, once.
    eng::Log::Warning("no death screen on the canvas: the run ends as a defeat and the title opens");
    CloseRun(false);
    OpenTitle();
}

void FightEndScreens::ResetFightInvoke() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    if (GameSessionData* sess = GameCtrlQueries::Get().Session()) {
        sess->CostFightReset(true);
        eng::Log::Info("the fight restarts from its saved start: " + std::to_string(sess->UsableResetAmt) +
                       " resets left");
    }
    if (!gpc) return;
    // The third flag marks a reset. Unlike CloseRun, this path keeps the save file, because
    // LoadGamePlay restarts the fight from it.
    gpc->RunGameOver(false, false, true);
    gpc->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
}

void FightEndScreens::AskConfirm(const std::string& text, std::function<void()> onConfirm,
                                  std::function<void()> onCancel) {
    auto* canvas = UIGameCanvas::Existing();
    // Both callbacks are moved into the dialog, so the return must keep them from being used again
    // below. Without a dialog onConfirm is dropped: a question nobody saw cannot count as agreed.
    if (UIConfirm* confirm = canvas ? canvas->Confirm.Get() : nullptr) {
        confirm->ShowConfirm(text, std::move(onConfirm), {}, std::move(onCancel));
        return;
    }
    eng::Log::Warning("no confirm dialog for \"" + text + "\"; taken as cancelled");
    if (onCancel) onCancel();
}

void FightEndScreens::EndTutorialFight() {
    // The stage ends before the run goes on to the path map. Each of the three steps checks its
    // own object, so a missing run controller still lets the profile record the tutorial.
    if (GamePlayCtrl* gpc = GamePlayCtrl::Existing()) gpc->EndFightStage();
    // The map's ready step ends the tutorial (it finds the run still holding it).
    if (NormalModeCtrl* run = StageGenHooks::RunCtrl()) run->StartGenPathMap();
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile()) profile->SetFinishedTutorialStage();
}

void FightEndScreens::OpenEasyModeFinish() {
    // The music stops before the panel is looked for, so the fallback below is silent too.
    if (BGMMgr* bgm = BGMMgr::Existing()) bgm->StopBGM(true, 1);
    auto* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->PanelEasyModeFinish) {
        canvas->OpenPanelByGOName("UIPanelEasyModeFinish");
        return;
    }
    CloseRun(true);
    OpenTitle();
}

void FightEndScreens::CloseRunAsPassed() { CloseRun(true); }
