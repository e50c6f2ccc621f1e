// Seeded chapter-one fights under each forest weather that acts every round, played by the
// driver to their end: the floods and strikes hold the environment step and let it go, so no
// fight stalls, and the weather acts in every environment step the fight reaches.
#include <gtest/gtest.h>

#include <string>

#include "support/TempDirCase.h"
#include "support/WeatherFight.h"

namespace {

using W = StageKinds::EWeather;

struct Case {
    W weather;
    const char* className;
};

using ForestWeatherEndToEndTest = TempDirCase<Case>;

TEST_P(ForestWeatherEndToEndTest, AFightUnderTheWeatherEndsWithoutAStall) {
    const WeatherFight f = PlayUnderWeather(dir, GetParam().weather, GetParam().className, 20261229, {"闪电落下"});
    const int rounds = f.rounds, strikes = f.counts.empty() ? 0 : f.counts[0];
    const fight_driver::Report& r = f.report;
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_NE(r.end, fight_driver::Report::End::None);
    // The environment step comes from round 2 on; the fight's last round may end before it.
    ASSERT_GE(r.rounds, 2);
    EXPECT_GE(rounds, r.rounds - 1);
    EXPECT_EQ(strikes, GetParam().weather == W::Forest_Rain ? 0 : rounds);
}

INSTANTIATE_TEST_SUITE_P(Weathers, ForestWeatherEndToEndTest,
                         ::testing::Values(Case{W::Forest_Rain, "WeatherCtrl_ForestRain"},
                                           Case{W::Forest_Lightning, "WeatherCtrl_ForestLightning"},
                                           Case{W::Extreme_Forest_Thunderstorm, "WeatherCtrl_ExForestThunderstorm"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.className); });

}  // namespace
