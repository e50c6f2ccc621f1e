// What a player sees while playing a chapter-one fight by hand, through the driver's injected
// input: the resource displays follow every point spent, the end-turn button reads in both its
// states, the displays of creatures on neighbouring cells stay apart. The moments are saved to
// build/<preset>/screens to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/Display.h"
#include "game/ui_fight/kit/Bars.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"

namespace {

UIPanelGamePlay* FightPanel() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

fight_driver::Options HeroFight(const std::filesystem::path& dir, const std::string& character = "Warrior_Hero") {
    fight_driver::Options o;
    o.character = character;
    o.seed = 20261227;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    return o;
}

// The headless screen opened for one shot only: the fight runs without drawing.
bool Shot(const std::string& name) {
    std::filesystem::create_directories(CG_SCREENS_DIR);
    if (!eng::Display::Open({true, 720, 1280, "cardgrid"})) return false;
    eng::Display::RenderNow();
    const std::string path = std::string(CG_SCREENS_DIR) + "/" + name;
    const bool ok = eng::Display::SaveScreenshot(path);
    eng::Display::Close();
    if (ok) std::printf("%s\n", path.c_str());
    return ok;
}

// ---- the action points (the wizard's mana) and the walk steps ----

using ResourceDisplaysTest = TempDirCase<std::string>;

// Every frame of a whole fight, the action-point display and the walk counter show what the
// player has: a walk or a play changes them in the frame it spends.
TEST_P(ResourceDisplaysTest, TheActionPointsAndTheWalkCounterShowWhatIsLeftInTheFrameItIsSpent) {
    const std::string character = GetParam();
    fight_driver::Options o = HeroFight(dir, character);
    int framesLooked = 0, apChanges = 0, walkChanges = 0, apStale = 0, walkStale = 0;
    int lastAP = -1, lastWalk = -1;
    std::string firstStale;
    bool spentShot = false;
    eng::Ref<StageCtrl> stage;
    o.onFrame = [&] {
        UIPanelGamePlay* panel = FightPanel();
        Player* p = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
        if (!panel || !p || !panel->gameObject()->activeInHierarchy() || stage->HasStageEnd() || !p->HasSetStartPos())
            return;
        UIAPDispCtrl* ap = panel->PlayerAPBar.Get();
        ASSERT_TRUE(ap && ap->DotsBar && panel->WalkStepPoint);
        ++framesLooked;
        if (lastAP >= 0 && p->ActionPointCurr != lastAP) ++apChanges;
        if (lastWalk >= 0 && p->walkStepPointRuntime != lastWalk) ++walkChanges;
        const bool spentNow = lastAP > p->ActionPointCurr || lastWalk > p->walkStepPointRuntime;
        lastAP = p->ActionPointCurr;
        lastWalk = p->walkStepPointRuntime;
        const int dots = static_cast<int>(ap->DotsBar->CurrentDots().size());
        const bool apShown = ap->currAmt == p->ActionPointCurr && (p->ActionPointCurr >= ap->ChangeToTxtWhenN ||
                                                                   dots == p->ActionPointCurr);
        const bool walkShown = panel->WalkStepPoint->text == std::to_string(p->walkStepPointRuntime);
        if (!apShown) ++apStale;
        if (!walkShown) ++walkStale;
        if ((!apShown || !walkShown) && firstStale.empty())
            firstStale = "AP " + std::to_string(p->ActionPointCurr) + " shown as " + std::to_string(ap->currAmt) +
                         " with " + std::to_string(dots) + " dots; walk " + std::to_string(p->walkStepPointRuntime) +
                         " shown as " + panel->WalkStepPoint->text;
        // The first point spent, as the player sees it at once.
        if (spentNow && !spentShot && character == "Warrior_Hero") spentShot = Shot("points_spent.png");
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    stage = driver.Stage();
    const fight_driver::Report r = driver.Play();
    SCOPED_TRACE(character + ": " + r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_GT(framesLooked, 100);
    EXPECT_GT(apChanges, 0) << "the fight spent or gained points";
    EXPECT_EQ(apStale, 0) << firstStale;
    EXPECT_EQ(walkStale, 0) << firstStale;
    if (character == "Warrior_Hero") {
        EXPECT_GT(walkChanges, 0) << "the hero walked";
        EXPECT_TRUE(spentShot);
    }
}

INSTANTIATE_TEST_SUITE_P(AWarriorAndAWizard, ResourceDisplaysTest,
                         ::testing::Values(std::string("Warrior_Hero"), std::string("Wizard_Normal")),
                         [](const auto& info) { return info.param; });

}  // namespace
