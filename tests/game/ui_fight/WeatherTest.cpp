// The weather of a fight: the chooser's chance table on driven draws, the stage's start of a
// controller by value (and none for values without one), the miasma's clouds on free cells, the
// ambience and wind children, the quarter turn reaching the weather, and the two tips; a fight
// under miasma chosen through the developer configuration is saved to
// build/<preset>/screens/weather_miasma.png, one under tornadoes (one hovered, so every arrow
// shows) to weather_tornado.png.
#include <filesystem>
#include <set>

#include "InFightFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/WeatherDesert.h"
#include "game/fight/WeatherMiasma.h"
#include "game/fight/WeatherThingsInStage.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/HighlightTiles.h"
#include "game/run/WeatherChooser.h"
#include "game/ui_fight/panel/UIWeatherTips.h"
#include "support/LogCapture.h"

namespace {

using W = StageKinds::EWeather;
using Roll = WeatherChooser::Roll;

// A draw brings weather when it lies below the chance. The cases pin both sides of each limit: 16
// for a plain later fight, 32 at BadWeatherLv 1, and 96 when MoreWeatherFactor triples that. A
// factor of 4 gives 128, so even a draw of 99 passes.
TEST(WeatherChooserTest, TheChanceTableOnDrivenDraws) {
    Roll later;
    later.Chapter = 1;
    later.FightEnterCnt = 2;
    Roll bad = later;
    bad.BadWeatherLv = 1;
    Roll badTimes3 = bad;
    badTimes3.MoreWeatherFactor = 3;
    Roll times4 = bad;
    times4.MoreWeatherFactor = 4;
    // Copied from the tripled roll on purpose: the chapter's first fight must stay at zero even
    // where a later one would have 96. It is tried with draw 0, which any chance above zero would
    // let through.
    Roll first = badTimes3;
    first.FightEnterCnt = 1;
    Roll ch4 = later;
    ch4.Chapter = 4;
    const struct {
        const char* what;
        Roll roll;
        int draw;
        bool weather;
    } cases[] = {{"a later fight below 16", later, 15, true},       {"a later fight at 16", later, 16, false},
                 {"bad weather below 32", bad, 31, true},           {"bad weather at 32", bad, 32, false},
                 {"bad weather times 3 below 96", badTimes3, 95, true}, {"times 3 at 96", badTimes3, 96, false},
                 {"times 4 always", times4, 99, true},              {"the chapter's first fight", first, 0, false},
                 {"chapter 4", ch4, 0, false}};
    for (const auto& c : cases) {
        // The pick stays at 1, which is Forest_Miasma in the chapter-one list, so the result
        // depends on the roll and the draw alone.
        const W w = WeatherChooser::Choose(c.roll, c.draw, 1);
        EXPECT_EQ(w != W::None, c.weather) << c.what;
        if (c.weather) {
            EXPECT_EQ(w, W::Forest_Miasma) << c.what;
        }
    }
    // The developer's weather wins over the first fight's 0 %.
    first.DevWeather = static_cast<int>(W::Forest_Miasma);
    // Draw 99 would fail even the tripled chance of 96, so a miasma here can come from nowhere but
    // DevWeather.
    EXPECT_EQ(WeatherChooser::Choose(first, 99, 0), W::Forest_Miasma);
    // The extreme list of chapter 2 has one member.
    Roll extreme = later;
    extreme.Chapter = 2;
    extreme.ExtremeOnly = true;
    // Draw 0 passes the chance, so the picks 0, 1 and 2 all reach a list with one entry. A pick
    // past the end must still land on that entry instead of reading beyond it.
    for (int pick = 0; pick < 3; ++pick)
        EXPECT_EQ(WeatherChooser::Choose(extreme, 0, pick), W::Extreme_Desert_FireTornado);
    EXPECT_EQ(WeatherChooser::ListOf(later).size(), 3u);
}

// A weather of the test's own: it counts its calls and looks at its warned cell at each turn.
struct FakeWeather : WeatherCtrl {
    std::string sound;
    // When set, enabling this weather also stops the stage's wind, as a weather that brings its
    // own air would.
    bool stopWind = false;
    int rotations = 0;
    // Starts true and is and-ed with every slice at every turn, so one slice found on the wrong
    // cell leaves it false for good. Without a zone nothing is compared and it stays true.
    bool sliceMoved = true;
    eng::Ref<HSV3ZoneCtrl> zone;
    Crdnt warned{1, 2};
    std::string ClassName() const override { return "FakeWeather"; }
    std::string GetWeatherCycleSoundFXName() const override { return sound; }
    // The base enable runs first, then the wind is stopped through the current stage. The guards
    // let this weather be enabled without a stage or without its weather things.
    void DealOnEnable() override {
        WeatherCtrl::DealOnEnable();
        StageCtrl* stage = StageCtrl::Current();
        if (stopWind && stage && stage->WThingsInStage) stage->WThingsInStage->StopWindFX();
    }
    // The map pairs each old cell with its new one. By the time this is called the zone's slices
    // must already carry their new cells, because they are compared with the target of the warned
    // cell's pair.
    void DealOnStageMapRotate(bool, const std::vector<std::pair<Crdnt, Crdnt>>& map) override {
        ++rotations;
        for (const auto& [from, to] : map)
            if (from == warned) {
                warned = to;
                if (zone)
                    for (auto& s : zone->HLSlices)
                        sliceMoved = sliceMoved && s && s->Info && s->Info->Crdnt == to;
                // Leaving the loop is needed, not just quicker: warned now holds the new cell, and
                // a later pair starting from that cell would move it a second time in the same
                // turn.
                break;
            }
    }
};

class WeatherTest : public InFightTest {
protected:
    // The fight is generated here but not started. Each test opens the view if it needs one and
    // starts the fight itself, which leaves room to set data->Weather in between.
    void SetUp() override {
        InFightTest::SetUp();
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
    }
    void TearDown() override {
        // The developer configuration is reached through a static call and not through the
        // fixture, so the flag is switched off here before it can decide the weather of another
        // test. DebugWeather may keep its value, since the flag is what the tests switch on to use
        // it.
        if (DevConfSO* dev = GameDevCtrl::CurrDevConf()) dev->IsDebugWeather = false;
        InFightTest::TearDown();
    }
    // Walks the whole 8 by 8 board and lists every cloud by its cell. Two clouds on one cell both
    // appear, which is how the placement test can notice a doubled cell.
    std::vector<OFTMiasma*> Clouds() const {
        std::vector<OFTMiasma*> out;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                for (auto* m : stage->MapCtrl->GetAllOnFloorThingTypeHere<OFTMiasma>({x, y})) out.push_back(m);
        return out;
    }
    // Looks at direct children alone and returns the first with that name, or null when there is
    // none.
    static eng::GameObject* Child(eng::GameObject* holder, const std::string& name) {
        for (auto& c : holder->children())
            if (c->name() == name) return c.get();
        return nullptr;
    }
    // Names the direct children that are switched on themselves, whatever the state of their
    // parents. The names come in child order, so comparing with a one-name list also proves that
    // no other child is on.
    static std::vector<std::string> OnChildren(eng::GameObject* holder) {
        std::vector<std::string> on;
        for (auto& c : holder->children())
            if (c->activeSelf()) on.push_back(c->name());
        return on;
    }
};

TEST_F(WeatherTest, TheChapterTwoValuesStartTheirWeathers) {
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    // Every class of the table is in the game: the chapter-two values start theirs.
    const struct {
        W weather;
        const char* className;
    } desert[] = {{W::Desert_HotFire, "WeatherCtrl_DesertHotFire"},
                  {W::Desert_Wasp, "WeatherCtrl_DesertWasp"},
                  {W::Desert_TornadoA, "WeatherCtrl_DesertTornado"},
                  {W::Extreme_Desert_FireTornado, "WeatherCtrl_ExDesertFireTornado"}};
    for (const auto& c : desert) {
        // A fresh capture for each value, so the counts of 1 and 0 belong to this start and not to
        // an earlier one.
        LogCapture log;
        // Nothing stops the previous weather in between: from the second turn on, each start has
        // to replace the controller that is still running.
        stage->StartWeatherCtrl(c.weather);
        ASSERT_TRUE(stage->WeatherC) << c.className;
        EXPECT_EQ(stage->WeatherC->ClassName(), c.className);
        EXPECT_EQ(stage->Weather, c.weather);
        EXPECT_EQ(log.Count(std::string("起用天气：") + c.className), 1);
        EXPECT_EQ(log.Count("not in the game yet"), 0);
    }
}

TEST_F(WeatherTest, ValuesWithoutAClassStartNothingAndMiasmaStartsWithItsBanner) {
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    // The value 42 lies outside the table and is the one that must log a complaint. The other
    // four, None and Forbid among them, are refused without that line, and all five leave the
    // stage with no controller and the weather None.
    for (W w : {W::Desert_TornadoB, W::Highland_Blizzard, W::Forbid, static_cast<W>(42), W::None}) {
        LogCapture log;
        stage->StartWeatherCtrl(w);
        EXPECT_FALSE(stage->WeatherC) << static_cast<int>(w);
        EXPECT_EQ(stage->Weather, W::None);
        EXPECT_FALSE(panel->WeatherTip->gameObject()->activeSelf());
        EXPECT_EQ(log.Count("起用天气"), 0);
        EXPECT_EQ(log.Count("no weather has the value"), static_cast<int>(w) == 42 ? 1 : 0);
    }
    // The captures of the loop are gone by now, so these counts cover the miasma's start alone.
    // One title line means that the banner was shown once.
    LogCapture log;
    stage->StartWeatherCtrl(W::Forest_Miasma);
    ASSERT_TRUE(stage->WeatherC);
    EXPECT_EQ(stage->Weather, W::Forest_Miasma);
    EXPECT_EQ(log.Count("起用天气：WeatherCtrl_ForestMiasma"), 1);
    EXPECT_EQ(log.Count("UIWeatherTip title key:weather_forest_miasma"), 1);
    UIWeatherTip* tip = panel->WeatherTip.Get();
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_EQ(tip->TxtTitle->text, eng::Localization::Translate("weather_forest_miasma"));
    EXPECT_EQ(tip->TxtDesc->text, eng::Localization::Translate("weather_forest_miasma_desc"));
    // In over 0.5 s, 4 s on screen, out over 0.5 s, then hidden.
    auto y = [tip] { return eng::RectTransform::Of(tip->gameObject())->anchoredPosition.y; };
    // Steps until the game clock passes the mark, so it can overshoot by part of a frame. The
    // waits below leave room for that: 0.6 s is past the 0.5 s slide in, 4.4 s in all is still
    // before the slide out at 4.5 s, and 5.2 s is past the end at 5 s.
    auto stepFor = [](float seconds) {
        const float until = eng::Time::time() + seconds;
        while (eng::Time::time() < until) eng::Engine::Step();
    };
    stepFor(0.6f);
    EXPECT_FLOAT_EQ(y(), tip->AnimEndY);
    stepFor(3.8f);
    EXPECT_FLOAT_EQ(y(), tip->AnimEndY);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    stepFor(0.8f);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}

TEST_F(WeatherTest, MiasmaPlacesItsCloudsOnlyOnFreeDryCellsAndFewerWhenFewAreFree) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    Map64Ctrl* map = stage->MapCtrl.Get();
    // Several seeds, because one lucky layout could hide a cloud placed on a taken or wet cell.
    for (int seed : {1, 2, 3}) {
        // Clouds() returns its own list, so taking clouds off the map does not disturb this loop.
        // Clearing first keeps the count below to the clouds of one enable.
        for (OFTMiasma* m : Clouds()) map->RemoveOnFloorThing(m);
        eng::Random::InitState(seed);
        // This controller lives on the stack and is never handed to the stage. Its enable is
        // called by hand and still places its clouds on the running fight's map.
        WeatherCtrl_ForestMiasma weather;
        weather.DealOnEnable();
        const auto clouds = Clouds();
        EXPECT_GE(clouds.size(), 7u);
        EXPECT_LE(clouds.size(), 8u);
        std::set<std::pair<int, int>> cells;
        for (OFTMiasma* m : clouds) {
            cells.insert({m->Crdnt.x, m->Crdnt.y});
            EXPECT_NE(map->GetFloorGOByCrdnt(m->Crdnt)->NameKey, "flr_water");
            // The cell's list holds the cloud itself too, so that one and other clouds are let
            // through here. Clouds sharing a cell are caught by the set of cells further down.
            for (OnFloorThing* other : *map->GetOnFloorThingsByCrdnt(m->Crdnt))
                EXPECT_TRUE(other == m || dynamic_cast<OFTMiasma*>(other)) << "a cloud on a taken cell";
            EXPECT_EQ(m->PrefabFrom, "Prefabs/OnMapThings/Env/OFT_Miasma");
        }
        // The set drops repeated cells, so equal sizes mean that no two clouds share one.
        EXPECT_EQ(cells.size(), clouds.size());
    }
    // Only five dry free cells left: five clouds, there.
    for (OFTMiasma* m : Clouds()) map->RemoveOnFloorThing(m);
    std::vector<Crdnt> free;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (map->CanStepInto({x, y})) free.push_back({x, y});
    ASSERT_GE(free.size(), 5u);
    // The first five free cells keep their tiles and every later one is renamed to water, which
    // the placement must avoid. That leaves fewer cells than the usual seven or eight clouds.
    for (size_t i = 5; i < free.size(); ++i) map->GetFloorGOByCrdnt(free[i])->NameKey = "flr_water";
    // The other miasma class differs here in its prefab. With five cells left it has to stop at
    // five clouds, not double up or spill onto water.
    WeatherCtrl_ExForestMiasma ex;
    ex.DealOnEnable();
    const auto clouds = Clouds();
    EXPECT_EQ(clouds.size(), 5u);
    for (OFTMiasma* m : clouds) EXPECT_EQ(m->PrefabFrom, "Prefabs/OnMapThings/Env/OFT_MiasmaEX");
}

TEST_F(WeatherTest, AmbienceAndWindFollowTheWeatherAndTheTurnReachesIt) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    WeatherThingsInStage* things = stage->WThingsInStage.Get();
    ASSERT_TRUE(things);
    eng::GameObject* sounds = things->WeatherCycleSoundFXParent.Get();
    eng::GameObject* winds = things->WindFXParent.Get();
    // No weather: the chapter's ambience and wind.
    EXPECT_EQ(OnChildren(sounds), (std::vector<std::string>{"ChapterDefault_1"}));
    EXPECT_EQ(OnChildren(winds), (std::vector<std::string>{"ChapterDefault_1"}));
    // Being switched on is not enough: the child's loop must really be playing.
    EXPECT_TRUE(Child(sounds, "ChapterDefault_1")->GetComponent<WeatherLoopSound>()->IsPlaying());

    FakeWeather rain;
    rain.sound = "Rain";
    // The name returned by the weather picks the child to switch on, and it takes the place of the
    // chapter's own ambience. The wind call with the same weather leaves no wind child on.
    things->PlayWeatherCycleSoundFX(&rain, 1);
    things->PlayWindFX(&rain, 1);
    EXPECT_EQ(OnChildren(sounds), (std::vector<std::string>{"Rain"}));
    EXPECT_TRUE(OnChildren(winds).empty());

    // A weather that stops the wind in its enable: no wind child comes on afterwards.
    auto fake = std::make_unique<FakeWeather>();
    fake->stopWind = true;
    // Taken before the move, because the stage owns the weather afterwards. It stays usable for as
    // long as the stage keeps this controller.
    FakeWeather* weather = fake.get();
    // Puts the chapter's wind back on first, so that the enable below has something to stop.
    things->PlayWindFX(nullptr, 1);
    stage->WeatherC = std::move(fake);
    stage->WeatherC->DealOnEnable();
    // The same call that would normally bring the chapter's wind back. It must have no effect now,
    // which shows that the stop lasts beyond the moment it was made.
    things->PlayWindFX(nullptr, 1);
    EXPECT_TRUE(OnChildren(winds).empty());
    things->StopAllSoundFX();
    EXPECT_TRUE(OnChildren(sounds).empty());

    // Each quarter turn reaches the weather once, its warned cell already moved.
    std::vector<HighlightTileInfo> infos(1);
    infos[0].SliceName = "AttackWarning";
    infos[0].Crdnt = weather->warned;
    infos[0].WeatherAbtTip = "tip_snow";
    // The zone holds one slice on the warned cell, so the fake weather can compare every slice
    // with a single target when the map turns.
    weather->zone = HSV3ZoneCtrl::CreateNew("WeatherZone", nullptr, &infos, nullptr, nullptr, nullptr, false);
    // A turn one way and then the other: two calls reach the weather, and the warned cell ends
    // where it began, at {1, 2}. A call that came twice, or a cell moved twice, would break one of
    // these checks.
    stage->MapCtrl->RotateMap(true);
    stage->MapCtrl->RotateMap(false);
    EXPECT_EQ(weather->rotations, 2);
    EXPECT_TRUE(weather->sliceMoved);
    EXPECT_EQ(weather->warned, (Crdnt{1, 2}));
}

// A weather that uses the shared routines.
struct Striker : WeatherCtrl {
    // The using lines below make these routines of the base callable as Striker::..., so the test
    // can run each one without creating or enabling a weather.
    std::string ClassName() const override { return "Striker"; }
    using WeatherCtrl::CreateWarningZone;
    using WeatherCtrl::HoldEnvStep;
    using WeatherCtrl::RemoveWarningZone;
    using WeatherCtrl::RunWeatherCard;
};

TEST_F(WeatherTest, TheSharedRoutinesWarnSkipAnUnknownCardAndHoldTheStep) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    eng::Ref<Enemy> grunt(stage->GetAllEnemies(true).at(0));
    std::vector<HighlightTileInfo> infos(1);
    infos[0].SliceName = "AttackWarning";
    infos[0].Crdnt = grunt->Crdnt;
    infos[0].WeatherAbtTip = "tip_snow";
    eng::Ref<HSV3ZoneCtrl> zone = Striker::CreateWarningZone("StrikeZone", infos);
    ASSERT_TRUE(zone);
    ASSERT_EQ(zone->GetAllInfoInSlices().size(), 1u);
    EXPECT_EQ(zone->GetAllInfoInSlices()[0].WeatherAbtTip, "tip_snow");
    // The zone's object goes with the next step, not at once. The Ref then reads as empty, which a
    // plain pointer could not show.
    Striker::RemoveWarningZone(zone);
    eng::Engine::Step();
    EXPECT_FALSE(zone);

    EXPECT_FALSE(Striker::RunWeatherCard("ec_noSuchCard", grunt->Crdnt, EEffectFrom::Env));
    // The stage has to be idle before the hold. If it were still busy for another reason, the last
    // check would pass without the hold doing anything.
    ASSERT_TRUE(StepUntil([&] { return stage->RoundCtrl->IsStageIdleForStep(); }, 300));
    Striker::HoldEnvStep(1);
    eng::Engine::Step();
    EXPECT_FALSE(stage->RoundCtrl->IsStageIdleForStep());
}

TEST_F(WeatherTest, TheGridTipStaysInPlaceAcrossThreeWarnedCells) {
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    // The start's own hover refreshes are over first.
    for (int i = 0; i < 60; ++i) eng::Engine::Step();
    UIWeatherAboutGridTip* tip = panel->WeatherGridTip.Get();
    tip->ShowWeatherTip(W::Forest_Miasma, "tip_snow");
    // Lets the slide in finish, so the height noted next is the resting one and equals AnimEndY.
    for (int i = 0; i < 40; ++i) eng::Engine::Step();
    const float shown = eng::RectTransform::Of(tip->gameObject())->anchoredPosition.y;
    EXPECT_FLOAT_EQ(shown, tip->AnimEndY);
    // Each pass is the pointer leaving one warned cell and entering the next: the tip starts to go
    // back and is asked for again before a frame has passed. The new request must cancel the way
    // back, and after a step the height must be unchanged, so the slide has not begun anew.
    for (int cell = 0; cell < 3; ++cell) {
        tip->GoBack();
        EXPECT_TRUE(tip->IsGoingBack());
        tip->ShowWeatherTip(W::Forest_Miasma, "tip_snow");
        EXPECT_FALSE(tip->IsGoingBack());
        eng::Engine::Step();
        EXPECT_FLOAT_EQ(eng::RectTransform::Of(tip->gameObject())->anchoredPosition.y, shown);
    }
    // This time no new request follows, so the tip completes its way out and hides.
    tip->GoBack();
    for (int i = 0; i < 60; ++i) eng::Engine::Step();
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}

TEST_F(WeatherTest, AFightUnderMiasmaChosenByTheDeveloperShowsTheBannerAndTheClouds) {
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_TRUE(dev);
    dev->IsDebugWeather = true;
    dev->DebugWeather = static_cast<int>(W::Forest_Miasma);
    // The choice goes through the chooser, which reads the developer's setting, and is stored in
    // the fight's data before StartFight takes the weather from there.
    data->Weather = WeatherChooser::ChooseWeather(*data);
    ASSERT_EQ(data->Weather, W::Forest_Miasma);
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    EXPECT_GE(Clouds().size(), 7u);
    // Gives the banner time to slide in, so that it can be seen in the picture.
    for (int i = 0; i < 40; ++i) eng::Engine::Step();
    EXPECT_TRUE(panel->WeatherTip->gameObject()->activeSelf());
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/weather_miasma.png"));
}

TEST_F(WeatherTest, TheHotFirePlaysTheChaptersAmbienceTheOthersNoneAndNoneShowsWind) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    const struct {
        W weather;
        // "None" is the name of a real child that is switched on, not a sign for an empty list.
        const char* sound;
    } cases[] = {{W::Desert_HotFire, "ChapterDefault_2"},
                 {W::Extreme_Desert_FireTornado, "None"},
                 {W::Desert_Wasp, "None"},
                 {W::Desert_TornadoA, "None"}};
    for (const auto& c : cases) {
        WeatherThingsInStage* things = stage->WThingsInStage.Get();
        ASSERT_TRUE(things);
        // Cleared on every turn, since a weather started earlier may have set it. The empty wind
        // list then speaks for the weather under test and not for a flag left over from the one
        // before.
        things->doNotShowWindFX = false;
        stage->StartWeatherCtrl(c.weather);
        ASSERT_TRUE(stage->WeatherC);
        // Called with chapter 2, which is why the hot fire's ambience is the child
        // ChapterDefault_2.
        things->PlayWeatherCycleSoundFX(stage->WeatherC.get(), 2);
        things->PlayWindFX(stage->WeatherC.get(), 2);
        EXPECT_EQ(OnChildren(things->WeatherCycleSoundFXParent.Get()), (std::vector<std::string>{c.sound}))
            << static_cast<int>(c.weather);
        EXPECT_TRUE(OnChildren(things->WindFXParent.Get()).empty()) << static_cast<int>(c.weather);
    }
}

TEST_F(WeatherTest, AFightUnderTornadoesChosenByTheDeveloperShowsThemAndTheirArrows) {
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_TRUE(dev);
    dev->IsDebugWeather = true;
    dev->DebugWeather = static_cast<int>(W::Desert_TornadoA);
    data->Weather = WeatherChooser::ChooseWeather(*data);
    ASSERT_EQ(data->Weather, W::Desert_TornadoA);
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    // The cast both checks the class and gives access to tornadoList, which the base pointer does
    // not offer.
    auto* tornado = dynamic_cast<WeatherCtrl_DesertTornado*>(stage->WeatherC.get());
    ASSERT_TRUE(tornado);
    ASSERT_EQ(tornado->tornadoList.size(), 4u);
    for (int i = 0; i < 40; ++i) eng::Engine::Step();
    // Hovering over the first tornado alone must show the arrows of all four, as the loop below
    // checks.
    tornado->tornadoList[0]->OnHoverDo();
    for (auto& t : tornado->tornadoList) {
        ASSERT_TRUE(t->gameObject()->activeInHierarchy());
        ASSERT_TRUE(t->DirectionParent);
        EXPECT_TRUE(t->DirectionParent->activeInHierarchy());
        // DirectionTips is indexed by the direction's number, so the arrow looked up is the one
        // for the way this tornado will move.
        EXPECT_TRUE(t->DirectionTips[static_cast<size_t>(t->ToMoveDirection)]->activeInHierarchy());
    }
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/weather_tornado.png"));
}

}  // namespace
