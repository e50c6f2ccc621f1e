/*
 * Plays what follows a chapter-3 ending as a chain of callbacks: slides, credits, title, then the
 * caller's afterTitle. A missing void space, credits roll or canvas is skipped and the next
 * callback still runs. The tips are separate calls that compare win counts from the profile with
 * 1, so the win must already be counted when they run.
 */
#include "game/fight/FightEndingScreens.h"

#include "engine/services/Localization.h"
#include "game/core/GamePlayCtrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/MainStoryPPTCtrl.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_kit/CanvasWidgets.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIMenuSmallScreens.h"
#include "game/ui_run/UIVoidEndingSpace.h"

namespace {
constexpr float kTipStay = 3, kTipFadeIn = 0.3f, kTipFadeOut = 0.3f;

void AlertWithCharactor(const std::string& key, const std::string& charactorKey) {
    auto* canvas = UIGameCanvas::Existing();
    if (!canvas || !canvas->AlertMgr) return;
    std::string text = eng::Localization::Translate(key);
    const std::string name = eng::Localization::Translate(charactorKey);
    // The search resumes behind the inserted name, so a name that held the placeholder itself
    // could not loop forever. The 8 below is the length of the placeholder.
    for (size_t at = text.find("{{char}}"); at != std::string::npos; at = text.find("{{char}}", at + name.size()))
        text.replace(at, 8, name);
    canvas->AlertMgr->ShowAlert(text, false, kTipStay, kTipFadeIn, kTipFadeOut);
}

int Chapter3Wins(const std::string& charactorKey, const std::string& boss) {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    // Answers 0 without a profile or its statistics, which keeps the callers' tests for exactly 1
    // false, so no tip shows.
    return profile && profile->ProfileStat ? profile->ProfileStat->GetCharactorChapter3BossKillCnt(charactorKey, boss)
                                           : 0;
}
}  // namespace

void FightEndingScreens::RunXEndingSpace(std::function<void()> onFadeEnd, std::function<void()> onEnd) {
    auto* canvas = UIGameCanvas::Existing();
    if (UIVoidEndingSpace* space = canvas ? canvas->VoidEndingSpace.Get() : nullptr) {
        space->RunFadeInThenDialog("XEndingVoidSpace", std::move(onFadeEnd), std::move(onEnd));
        return;
    }
    if (onFadeEnd) onFadeEnd();
    if (onEnd) onEnd();
}

void FightEndingScreens::PlaySlidesThenTitle(const std::string& showKey, std::function<void()> afterTitle) {
    // Holds afterTitle by value, since the run and this call are long over when the slides end.
    auto toTitle = [afterTitle = std::move(afterTitle)] {
        ShowCredits([afterTitle] {
            if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelCover");
            if (afterTitle) afterTitle();
        });
    };
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    NormalModeCtrl* run = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
    if (run && run->PPTCtrl) {
        run->PPTCtrl->CheckAndRunPPT(showKey, toTitle, true);
        return;
    }
    // The run has already ended: a player of its own plays the show and goes with it.
    auto* go = eng::GameObject::Create("EndingPPTCtrl");
    eng::Ref<eng::GameObject> holder = go;
    go->AddComponent<MainStoryPPTCtrl>()->CheckAndRunPPT(
        showKey,
        [holder, toTitle] {
            // The player goes before the title chain starts; the check covers a holder that
            // something else destroyed first.
            if (holder) eng::Destroy(holder.Get());
            toTitle();
        },
        true);
}

void FightEndingScreens::ShowCredits(std::function<void()> onClose) {
    auto* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->CreditInfo) {
        canvas->CreditInfo->OpenAndShow(std::move(onClose));
        return;
    }
    if (onClose) onClose();
}

void FightEndingScreens::TipAfterXEnding(const std::string& charactorKey) {
    // Exactly 1 means the win just counted was the first; from 2 on the tip stays away.
    if (Chapter3Wins(charactorKey, "DarkMage") == 1) AlertWithCharactor("tip_darkMageComeRnd", charactorKey);
}

void FightEndingScreens::TipsAfterBadEnding() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    GameSessionData* last = gpc ? gpc->GetLastPlaySessData() : nullptr;
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    if (!last) return;
    if (profile && profile->Load<int>("Tip_CardWinTag", 0) == 0) {
        if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->CardWinTip) canvas->CardWinTip->Open();
        // Saved even when the canvas has no tip to open, so the tip gets one try per profile.
        profile->Save<int>("Tip_CardWinTag", 1);
    }
    if (last->DifficultyV2Lv == 0 && Chapter3Wins(last->CharactorNameKey, "DarkDragonKnight") == 1)
        AlertWithCharactor("tip_unlockedHardMode", last->CharactorNameKey);
}
