#pragma once
// The shipped game booted headless to its title in a save folder of its own, with fixture story
// shows and dialogue bunches, a run started on demand, and the run's end observed through the
// profile's counters.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/MainStoryPPTCtrl.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/StoryPPTConfSO.h"
#include "game/ui_menus/MenuFixture.h"
#include "game/ui_menus/UIPanelChooseCharactor.h"
#include "game/ui_run/UIDeadSpace.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UIPanelStory.h"

class RunEndTest : public MenuTest {
protected:
    static StoryPPTPage Page(const std::string& img, const std::string& txt) { return {img, txt}; }
    static StoryPPT Show(const std::string& key, std::vector<StoryPPTPage> pages) {
        return {key, "", std::move(pages)};
    }
    static DialogBunchDef Bunch(const std::string& key, int lines) {
        DialogBunchDef b{key, {}};
        for (int i = 0; i < lines; ++i) b.Dialogs.push_back({key + "_p_" + std::to_string(i)});
        return b;
    }
    // The title, with the fixture's shows and bunches in place of the shipped ones.
    void Launch() {
        LaunchToTitle();
        auto ppt = std::make_shared<StoryPPTConfSO>();
        ppt->PPTDefines = {Show("PPT_Two", {Page("Pic1", "txt_a"), Page("Pic1", "ppt_ch1_01")}),
                           Show("PPT_Three", {Page("Pic1", "txt_a"), Page("", "txt_b"), Page("Pic2", "txt_c")}),
                           Show("PPT_Empty", {}), Show("PPT_BadEnding1", {Page("", "txt_a")}),
                           Show("PPT_XEnding", {Page("", "txt_a")})};
        GameAPPGlobal::Conf_StoryPPT = ppt;
        auto bunches = std::make_shared<DialogBunchConfSO>();
        bunches->DialogBunchDefList = {Bunch("Die_1", 2), Bunch("Die_2", 1), Bunch("XEndingVoidSpace", 1),
                                       Bunch("Boss3Meet1_part3", 1)};
        GameAPPGlobal::Conf_DialogBunch = bunches;
    }
    // A new run of the hero whose chapter slides and tutorial were seen, on its path map.
    void StartRun() {
        Profile()->Save<bool>("PPT_BeforeChapter_1", true);
        Profile()->SetFinishedTutorialStage();
        Canvas()->PanelCover->ClosePanel();
        Gpc()->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
        // As every start on the title does (new game, tutorial, continue): the death space
        // learns the character's figure.
        PlayDeadSpaceAnim("Warrior_Hero");
        eng::Engine::StepFrames(6);
        ASSERT_NE(Sess(), nullptr);
        GameInterruptSaveLoad::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl);
    }
    static GameSessionData* Sess() { return Gpc()->GetSessionData(); }
    int Losses() { return Profile()->ProfileStat->GetCharactorWinOrLoseAmt("Warrior_Hero", false); }
    int Wins() { return Profile()->ProfileStat->GetCharactorWinOrLoseAmt("Warrior_Hero", true); }
    // Each end of a run writes one record to the play history.
    static int Records() {
        auto h = GamePlayHistory::Instance()->GetLatest10History();
        return h ? static_cast<int>(h->size()) : 0;
    }
    static UIPanelStory* Story() { return Canvas()->PanelStory.Get(); }
    // Time passing with a player who taps through any dialogue that plays meanwhile.
    static void Seconds(float s) {
        const float until = eng::Time::unscaledTime() + s;
        for (int frame = 1; eng::Time::unscaledTime() < until; ++frame) {
            eng::Engine::Step();
            UIDialogCtrl* dialog = Canvas()->DialogCtrl.Get();
            if (dialog && dialog->IsPlaying() && frame % 3 == 0) dialog->DoInputAction();
        }
    }
};
