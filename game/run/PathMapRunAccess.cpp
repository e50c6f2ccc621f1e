/*
 * Gives path-map code short ways to the run's state and its screens. The getters start from the
 * existing GamePlayCtrl and pass null on, which lets Chapter, LadderSum and HasLA fall back to 1,
 * 0 and false. Alerts and dialogues go to the canvas.
 */
#include "game/run/PathMapRunAccess.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIDialogCtrl.h"

namespace PathMapRun {

GamePlayCtrl* Game() { return GamePlayCtrl::Existing(); }

NormalModeCtrl* Run() {
    GamePlayCtrl* gpc = Game();
    return gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
}

GameSessionData* Session() {
    GamePlayCtrl* gpc = Game();
    return gpc ? gpc->GetSessionData() : nullptr;
}

GameProfileData* Profile() {
    GamePlayCtrl* gpc = Game();
    return gpc ? gpc->GetProfileData() : nullptr;
}

int Chapter() {
    NormalModeCtrl* run = Run();
    // A chapter number of 0 or less also reads as 1.
    return run && run->ChapterNo > 0 ? run->ChapterNo : 1;
}

int LadderSum(const std::string& key) {
    GameSessionData* sess = Session();
    if (!sess || !GameAPPGlobal::Conf_DifficultyV2) return 0;
    return GameAPPGlobal::Conf_DifficultyV2->GetSumIntByDiffLv(sess->DifficultyV2Lv, key);
}

bool HasLA(const std::string& key) {
    GameSessionData* sess = Session();
    return sess && sess->LAInventory && sess->LAInventory->HasThisLA(key);
}

bool TalentUpgraded(const std::string& key) { return TalentTreeManager::HaveThisTalentUpgraded(key); }

namespace {
// Takes f by value: the coroutine keeps its own copy through the wait, when the caller's is
// already gone.
eng::Routine CallAfter(float seconds, std::function<void()> f) {
    co_await eng::WaitSecondsRealtime{seconds};
    if (f) f();
}
}  // namespace

void ShowAlert(eng::Component* owner, const std::string& text, float stay, std::function<void()> onGone) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIAlertMgr* mgr = canvas ? canvas->AlertMgr.Get() : nullptr;
    // onGone isn't moved here, because the fallback below still needs it when the manager refuses
    // the alert.
    if (mgr && mgr->ShowAlert(text, true, stay, 0.1f, 0.2f, onGone)) return;
    eng::Log::Warning("path map alert without an alert manager: " + text);
    if (owner)
        owner->StartRoutine(CallAfter(stay + 0.3f, std::move(onGone)));
    else if (onGone)
        onGone();
}

void StartDialogueBunch(const std::string& bunchKey, const std::function<void()>& onEnd) {
    UIDialogCtrl::StartOnCanvas(bunchKey, onEnd);
}

}  // namespace PathMapRun
