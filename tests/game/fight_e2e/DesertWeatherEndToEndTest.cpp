// Seeded fights played by the driver to their end under each chapter-two weather: the fires'
// holds, the swarms' moves, the tornadoes' two moves a round and their throw-outs (the player
// walking into a tornado included) let every environment step go, so no fight stalls, and the
// weather acts in every environment step the fight reaches.
#include <gtest/gtest.h>

#include <string>

#include "support/TempDirCase.h"
#include "support/WeatherFight.h"

namespace {

using W = StageKinds::EWeather;

struct Case {
    W weather;
    const char* className;
    uint64_t seed;
};

using DesertWeatherEndToEndTest = TempDirCase<Case>;

TEST_P(DesertWeatherEndToEndTest, AFightUnderTheWeatherEndsWithoutAStall) {
    const Case& c = GetParam();
    const WeatherFight f = PlayUnderWeather(dir, c.weather, c.className, c.seed, {"龙卷风检查到内容已完成"});
    SCOPED_TRACE(f.report.Describe());
    EXPECT_TRUE(f.report.faults.empty());
    EXPECT_NE(f.report.end, fight_driver::Report::End::None);
    // The environment step comes from round 2 on; the fight's last round may end before it.
    ASSERT_GE(f.report.rounds, 2);
    EXPECT_GE(f.rounds, f.report.rounds - 1);
    // The tornadoes' two moves and next directions settle within each environment step (the
    // fight may end inside the last one).
    const bool tornadoes = c.weather == W::Desert_TornadoA || c.weather == W::Extreme_Desert_FireTornado;
    if (tornadoes) {
        EXPECT_GE(f.counts[0], f.rounds - 1);
    } else {
        EXPECT_EQ(f.counts[0], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Weathers, DesertWeatherEndToEndTest,
    ::testing::Values(Case{W::Desert_HotFire, "WeatherCtrl_DesertHotFire", 20261229},
                      Case{W::Desert_HotFire, "WeatherCtrl_DesertHotFire", 7},
                      Case{W::Desert_Wasp, "WeatherCtrl_DesertWasp", 20261229},
                      Case{W::Desert_Wasp, "WeatherCtrl_DesertWasp", 7},
                      Case{W::Desert_TornadoA, "WeatherCtrl_DesertTornado", 20261229},
                      Case{W::Desert_TornadoA, "WeatherCtrl_DesertTornado", 7},
                      Case{W::Extreme_Desert_FireTornado, "WeatherCtrl_ExDesertFireTornado", 20261229},
                      Case{W::Extreme_Desert_FireTornado, "WeatherCtrl_ExDesertFireTornado", 7}),
    [](const ::testing::TestParamInfo<Case>& info) {
        return std::string(info.param.className) + "_" + std::to_string(info.param.seed);
    });

}  // namespace
