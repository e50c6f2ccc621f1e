// The desert weathers on a generated fight with its stage template: the hot fire plays the
// chapter's ambience, the others "None", and none shows wind; a
// fight under the tornadoes chosen through the developer configuration, one tornado hovered, is
// saved to build/<preset>/screens/weather_tornado.png with the tornadoes and their arrows.
#include <filesystem>

#include "InFightFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Display.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/fight/WeatherDesert.h"
#include "game/fight/WeatherThingsInStage.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/run/WeatherChooser.h"

namespace {

using W = StageKinds::EWeather;

// The fight is generated here but not started, so a test can still choose the weather or open the
// view before StartFight.
class DesertWeatherScreenTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        // The loader is a global that has to stand before the fight is generated. TearDown drops
        // it after the base class has taken the fight down.
        GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader->Init();
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
    }
    void TearDown() override {
        // The flag sits in the developer configuration, outside the fixture, and would force the
        // weather of later tests if it stayed on. Clearing it here also covers a test that an
        // ASSERT ended early.
        if (DevConfSO* dev = GameDevCtrl::CurrDevConf()) dev->IsDebugWeather = false;
        InFightTest::TearDown();
        GameAPPGlobal::CardV3Loader = nullptr;
    }
    // Lists the active children only, in child order. Comparing the result with a list of one name
    // therefore also proves that no second sound is on.
    static std::vector<std::string> OnChildren(eng::GameObject* holder) {
        std::vector<std::string> on;
        for (auto& c : holder->children())
            if (c->activeSelf()) on.push_back(c->name());
        return on;
    }
};

TEST_F(DesertWeatherScreenTest, TheHotFirePlaysTheChaptersAmbienceTheOthersNoneAndNoneShowsWind) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    const struct {
        W weather;
        const char* sound;
    } cases[] = {{W::Desert_HotFire, "ChapterDefault_2"},
                 {W::Extreme_Desert_FireTornado, "None"},
                 {W::Desert_Wasp, "None"},
                 {W::Desert_TornadoA, "None"}};
    // The cases share one stage, so each also checks that the one before left nothing on: after
    // the hot fire's "ChapterDefault_2", the next weather must list "None" alone.
    for (const auto& c : cases) {
        WeatherThingsInStage* things = stage->WThingsInStage.Get();
        ASSERT_TRUE(things);
        // Turned off in each round so that the empty wind list below cannot be the flag's doing.
        things->doNotShowWindFX = false;
        stage->StartWeatherCtrl(c.weather);
        ASSERT_TRUE(stage->WeatherC);
        things->PlayWeatherCycleSoundFX(stage->WeatherC.get(), 2);
        things->PlayWindFX(stage->WeatherC.get(), 2);
        EXPECT_EQ(OnChildren(things->WeatherCycleSoundFXParent.Get()), (std::vector<std::string>{c.sound}))
            << static_cast<int>(c.weather);
        EXPECT_TRUE(OnChildren(things->WindFXParent.Get()).empty()) << static_cast<int>(c.weather);
    }
}

TEST_F(DesertWeatherScreenTest, AFightUnderTornadoesChosenByTheDeveloperShowsThemAndTheirArrows) {
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_TRUE(dev);
    dev->IsDebugWeather = true;
    dev->DebugWeather = static_cast<int>(W::Desert_TornadoA);
    // The choice has to be stored before StartFight, because the weather controller is read from
    // the stage right after it.
    data->Weather = WeatherChooser::ChooseWeather(*data);
    ASSERT_EQ(data->Weather, W::Desert_TornadoA);
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    auto* tornado = dynamic_cast<WeatherCtrl_DesertTornado*>(stage->WeatherC.get());
    ASSERT_TRUE(tornado);
    ASSERT_EQ(tornado->tornadoList.size(), 4u);
    for (int i = 0; i < 40; ++i) eng::Engine::Step();
    // Only the first tornado is hovered, yet the loop expects the arrows of all four, so they do
    // not depend on the hover.
    tornado->tornadoList[0]->OnHoverDo();
    for (auto& t : tornado->tornadoList) {
        ASSERT_TRUE(t->gameObject()->activeInHierarchy());
        ASSERT_TRUE(t->DirectionParent);
        EXPECT_TRUE(t->DirectionParent->activeInHierarchy());
        // The tornado's direction is the index into its tips, so this checks the arrow that
        // matches the coming move and not just some arrow.
        EXPECT_TRUE(t->DirectionTips[static_cast<size_t>(t->ToMoveDirection)]->activeInHierarchy());
    }
    // The folder may not exist on a fresh build, and the picture is written straight into it.
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/weather_tornado.png"));
}

}  // namespace
