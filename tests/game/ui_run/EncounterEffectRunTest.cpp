// A seeded run from the title takes the rest of chapter 1's shipped spring: the run heals and the
// alert names the percentage. Saves build/<preset>/screens/encounter_effect.png with the alert up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/services/Localization.h"
#include "game/run/EncounterConfLoader.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_run/UIEventDialogOption.h"
#include "game/ui_run/UIPanelEventDialog.h"
#include "support/RunDriver.h"
#include "support/ScreenShot.h"
#include "support/TempDirCase.h"
#include "support/UiClicks.h"

namespace {

using EncounterEffectRunTest = TempDirCase<uint64_t>;

// Boots the game through the driver, starts a run and waits for the path map, then opens the
// spring by its key, so the result does not depend on which encounter a node would draw. The heal
// and the alert are both worked out from the shipped percentage, which may be changed without
// touching the test.
TEST_P(EncounterEffectRunTest, TheSpringsRestHealsTheRunWithItsAlert) {
    run_driver::Options o;
    o.seed = GetParam();
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.frameSeconds = 0.1f;
    run_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Boot(why)) << why;
    ASSERT_TRUE(driver.StartRun(why)) << why;
    GamePlayCtrl* gpc = driver.Ctrl();
    // The mode and its map may not exist yet in the first frames after the start, so each pointer
    // is checked on the way.
    auto onMap = [gpc] {
        NormalModeCtrl* run = gpc->ModeNormalCtrl.Get();
        return run && run->PathMapV3 && run->PathMapV3->CanMove();
    };
    // Waits at most 600 frames of 0.1 s, a minute of game time, so a run that hangs fails instead
    // of looping.
    for (int i = 0; i < 600 && !onMap(); ++i) eng::Engine::Step(o.frameSeconds);
    ASSERT_TRUE(onMap());
    GameSessionData* sess = gpc->GetSessionData();
    // A quarter of the maximum leaves room for the heal, which a nearly full run would cut off.
    sess->PlayerCurrHP = sess->PlayerMaxHP / 4;

    auto spring = GameAPPGlobal::EncounterLoader->GetByKey("ecnt_c1_spring");
    ASSERT_NE(spring, nullptr);
    bool ended = false;
    UIPanelEventDialog::ShowOnCanvas(*spring, spring->EnctrCardToShow, [&ended] { ended = true; });
    UIPanelEventDialog* dialog = UIPanelEventDialog::OnCanvas();
    ASSERT_TRUE(dialog && dialog->gameObject()->activeInHierarchy());
    UIEventDialogOption* rest = nullptr;
    for (auto& row : dialog->AllOptions)
        if (row && row->Data.OptionKey == "ecnt_c1_spring_op3") rest = row.Get();
    ASSERT_NE(rest, nullptr);
    // The amount below is worked out for this effect alone; another first effect would make the
    // number mean something else.
    ASSERT_EQ(rest->Data.FixedToRunResults.at(0).LEClass, "LE_RestOnPathMap");
    const int percent = std::stoi(rest->Data.FixedToRunResults.at(0).LEParamsStr);
    const int before = sess->PlayerCurrHP;
    UiClickOrTap(rest->gameObject(), true);
    for (int i = 0; i < 3; ++i) eng::Engine::Step(o.frameSeconds);
    // The heal is rounded up and stops at the maximum. For example, 25 percent of 70 is 17.5, so
    // 18 is added: 17 becomes 35.
    EXPECT_EQ(sess->PlayerCurrHP, std::min(sess->PlayerMaxHP, before + static_cast<int>(std::ceil(static_cast<float>(percent) / 100.0f * static_cast<float>(sess->PlayerMaxHP)))));
    EXPECT_TRUE(ended) << "the option closes the encounter";
    std::string expected = eng::Localization::Translate("tip_restRegenHP");
    expected.replace(expected.find("{{v}}"), 5, std::to_string(percent));
    bool alerted = false;
    // Other alerts may be up as well, so all are searched for one whose whole text matches.
    for (auto& child : UIGameCanvas::Existing()->AlertMgr->gameObject()->children())
        if (auto* alert = child->GetComponent<UIAlert>(); alert && alert->TxtContent)
            alerted = alerted || alert->TxtContent->text == expected;
    EXPECT_TRUE(alerted) << expected;
    EXPECT_TRUE(Shot("encounter_effect.png"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, EncounterEffectRunTest, ::testing::Values(uint64_t{3}));

}  // namespace
