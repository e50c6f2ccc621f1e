// The run-over panel after a death in a run played from the title through injected input: the
// fall count agrees in number with its count, and the money earned leaves out the money the run
// started with.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/ui_run/UIPanelGameOver.h"
#include "support/RunDriver.h"
#include "support/TempDirCase.h"

namespace {

struct Case {
    int fallenBefore;        // deaths the profile had counted before this run
    const char* fallenText;  // the panel's line in English
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.fallenBefore << " falls before"; }

using RunOverPanelTest = TempDirCase<Case>;

TEST_P(RunOverPanelTest, FallCountAgreesInNumberAndStartingMoneyIsNotEarned) {
    const Case c = GetParam();
    run_driver::Options o;
    o.seed = 3;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.frameSeconds = 0.1f;
    o.frameBound = 200'000;
    o.stopAtRunOverPanel = true;
    run_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Boot(why)) << why;
    eng::Localization::SetCurrentLanguage("English");
    GamePlayCtrl* gpc = driver.Ctrl();
    for (int i = 0; i < c.fallenBefore; ++i) gpc->GetProfileData()->AddDeathCount();
    ASSERT_TRUE(driver.StartRun(why)) << why;
    GameSessionData* sess = gpc->GetSessionData();
    ASSERT_NE(sess, nullptr);
    const int startMoney = sess->Money;
    ASSERT_GT(startMoney, 0);
    // Worn down to its last HP: the first hit it takes ends the run.
    sess->PlayerCurrHP = 1;
    const run_driver::Report r = driver.Play();
    ASSERT_EQ(r.end, run_driver::Report::End::Death) << r.Describe();

    auto* panel = dynamic_cast<UIPanelGameOver*>(UIGameCanvas::Existing()->PanelGameOver.Get());
    ASSERT_TRUE(panel && panel->gameObject()->activeInHierarchy());
    GameSessionData* ended = gpc->GetLastPlaySessData();
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(gpc->GetProfileData()->GetDeathCount(), c.fallenBefore + 1);
    EXPECT_EQ(panel->TxtKilledTimes->text, c.fallenText);
    EXPECT_EQ(panel->TxtTotalGold->text, std::to_string(ended->InSessStat.TotalMoneyGet - startMoney));
    EXPECT_EQ(panel->TxtGoldLeft->text, std::to_string(ended->Money));

    // Every shipped language has both numbers of the line, and names the panel's rows.
    for (const std::string& lang : eng::Localization::Languages()) {
        SCOPED_TRACE(lang);
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(lang));
        for (const char* key : {"ui_killedTimes", "ui_killedTimes_one"}) {
            EXPECT_TRUE(eng::Localization::HasTranslation(key)) << key;
            EXPECT_NE(eng::Localization::Translate(key).find("{{death}}"), std::string::npos) << key;
        }
        for (const char* key : {"ui_gameOverTitle", "ui_goGoldLeft", "ui_goTotalGold", "ui_newRecord", "w_minute"})
            EXPECT_TRUE(eng::Localization::HasTranslation(key)) << key;
    }
    eng::Localization::SetCurrentLanguage("English");
}

INSTANTIATE_TEST_SUITE_P(Falls, RunOverPanelTest,
                         ::testing::Values(Case{0, "Fallen 1 time in all"}, Case{1, "Fallen 2 times in all"}),
                         [](const auto& info) { return "FallenBefore" + std::to_string(info.param.fallenBefore); });

}  // namespace
