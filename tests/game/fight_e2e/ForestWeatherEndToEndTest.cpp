// Seeded chapter-one fights under each forest weather that acts every round, played by the
// driver to their end: the floods and strikes hold the environment step and let it go, so no
// fight stalls, and the weather acts in every environment step the fight reaches.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/WeatherCtrl.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"

namespace {

using W = StageKinds::EWeather;

struct Case {
    W weather;
    const char* className;
};

using ForestWeatherEndToEndTest = TempDirCase<Case>;

TEST_P(ForestWeatherEndToEndTest, AFightUnderTheWeatherEndsWithoutAStall) {
    fight_driver::Options o;
    o.seed = 20261229;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.weather = GetParam().weather;
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    ASSERT_TRUE(driver.Stage()->WeatherC);
    EXPECT_EQ(driver.Stage()->WeatherC->ClassName(), GetParam().className);
    int rounds = 0, strikes = 0;
    const int listener = eng::Log::AddListener([&](eng::LogLevel, const std::string& text, const std::string&) {
        if (text.find(std::string("天气的回合变化：") + GetParam().className) != std::string::npos) ++rounds;
        if (text.find("闪电落下") != std::string::npos) ++strikes;
    });
    const fight_driver::Report r = driver.Play();
    eng::Log::RemoveListener(listener);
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
