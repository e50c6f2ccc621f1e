// A fight under hail chosen through the developer configuration, started as the game starts one:
// the snow, the warned plus and small stones on the board, the banner; saved to
// build/<preset>/screens/weather_hail.png.
#include <filesystem>

#include "InFightFixture.h"
#include "engine/render/Display.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/fight/WeatherHighland.h"
#include "game/map/HighlightTiles.h"
#include "game/run/WeatherChooser.h"
#include "game/ui_fight/panel/UIWeatherTips.h"

namespace {

class WeatherHailScreenTest : public InFightTest {
protected:
    void TearDown() override {
        if (DevConfSO* dev = GameDevCtrl::CurrDevConf()) dev->IsDebugWeather = false;
        InFightTest::TearDown();
    }
};

TEST_F(WeatherHailScreenTest, AFightUnderHailChosenByTheDeveloperShowsTheWarnedPlusAndStones) {
    FreeDeck(8);
    ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_TRUE(dev);
    dev->IsDebugWeather = true;
    dev->DebugWeather = static_cast<int>(StageKinds::EWeather::Highland_Hailstone);
    data->Weather = WeatherChooser::ChooseWeather(*data);
    ASSERT_EQ(data->Weather, StageKinds::EWeather::Highland_Hailstone);
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    auto* hail = dynamic_cast<WeatherCtrl_HighlandHail*>(stage->WeatherC.get());
    ASSERT_TRUE(hail);
    EXPECT_TRUE(hail->SnowEffectObject());
    ASSERT_TRUE(hail->NoticeZone());
    const auto infos = hail->NoticeZone()->GetAllInfoInSlices();
    ASSERT_GE(infos.size(), 9u);
    EXPECT_EQ(infos[2].SliceName, "BigHailCenter");
    EXPECT_EQ(hail->NoticeZone()->HLSlices.size(), infos.size());
    // The start cell taken, so its zone no longer covers the warning.
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    ASSERT_TRUE(hail->NoticeZone());
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/weather_hail.png"));
}

}  // namespace
