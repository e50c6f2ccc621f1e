// Seeded fights played by the driver under each highland weather, started on the stage before
// the first turn: the wind's knock-backs landing after the environment step and the hail's waits
// never stall a round, and the fight ends in a win or a defeat.
#include <gtest/gtest.h>

#include <string>

#include "game/fight/WeatherCtrl.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"

namespace {

using W = StageKinds::EWeather;
using HighlandWeatherEndToEndTest = TempDirCase<W>;

TEST_P(HighlandWeatherEndToEndTest, AFightUnderTheWeatherEndsWithoutAStall) {
    fight_driver::Options o;
    o.seed = 20261229;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    eng::Ref<StageCtrl> stage;
    int envSteps = 0;
    std::string lastStep;
    o.onFrame = [&] {
        if (!stage || !stage->RoundCtrl) return;
        const std::string step = stage->RoundStepName();
        if (step == "FTRoundStepENV" && lastStep != step) ++envSteps;
        lastStep = step;
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    stage = driver.Stage();
    ASSERT_TRUE(stage);
    stage->StartWeatherCtrl(GetParam());
    ASSERT_TRUE(stage->WeatherC);
    const std::string cls = stage->WeatherC->ClassName();
    const fight_driver::Report r = driver.Play();
    SCOPED_TRACE(cls + ": " + r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_NE(r.end, fight_driver::Report::End::None);
    EXPECT_GE(envSteps, 1) << "the weather never acted";
}

INSTANTIATE_TEST_SUITE_P(EachHighlandWeather, HighlandWeatherEndToEndTest,
                         ::testing::Values(W::Highland_PlateauWind, W::Highland_Hailstone,
                                           W::Extreme_Highland_WindHailstone),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)); });

}  // namespace
