// The forest weathers on a generated chapter-one fight: the rain's floods and fires, the swamp
// share, the lightning's targets, strikes, flashes and holds, the thunderstorm's round, the bad
// templates; a fight under lightning chosen through the developer configuration is saved to
// build/<preset>/screens/weather_lightning.png.
#include <filesystem>
#include <set>

#include "InFightFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/WeatherForest.h"
#include "game/fight/WeatherMiasma.h"
#include "game/fight/WeatherThingsInStage.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorTile.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/WeatherChooser.h"
#include "support/LogCapture.h"
#include "support/PlayTap.h"
#include "support/SoundTap.h"
#include "support/TipTap.h"

namespace {

using W = StageKinds::EWeather;

// The floor kinds the tests treat as open to flooding; OnlyFloodable relies on this list to know
// which cells it must rename.
bool Floodable(const std::string& key) {
    return key == "flr_grassland" || key == "flr_greenland" || key == "flr_loessland";
}
// A flooded cell turns into water or swamp by chance, so tests accept either unless they measure
// the share.
bool Flooded(const std::string& key) { return key == "flr_water" || key == "flr_swamptland"; }
// Makes two cell lists comparable whatever their order. Duplicates collapse, so a test that cares
// about the count checks the size as well.
std::set<std::pair<int, int>> AsSet(const std::vector<Crdnt>& cells) {
    std::set<std::pair<int, int>> out;
    for (Crdnt c : cells) out.insert({c.x, c.y});
    return out;
}
// A destroyed fire may still exist for a while, marked as being destroyed, so both an empty
// reference and that mark count as gone.
bool Gone(const eng::Ref<TrapFire>& fire) { return !fire || fire->IsDestroying(); }

// Puts a weather on the stage by hand and calls its hooks directly, or lets the round loop call
// them through RunEnvStep. DealOnEnable sets up the first warning, DealOnPerRound acts on it, and
// DealAfterPerRoundEff puts up the next lightning warning once the strike is over.
class ForestWeatherTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        // The card index the running game loads at start-up (the strikes' card is in it).
        GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader->Init();
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
    }
    void TearDown() override {
        // The developer configuration is not made by this fixture, so a flag left on would go on
        // choosing the weather for later tests.
        if (DevConfSO* dev = GameDevCtrl::CurrDevConf()) dev->IsDebugWeather = false;
        InFightTest::TearDown();
        // Dropped only after the fight is torn down, so the card index is there for as long as the
        // fight is.
        GameAPPGlobal::CardV3Loader = nullptr;
    }
    Map64Ctrl* Map() const { return stage->MapCtrl.Get(); }
    // A cell without a floor gives an empty key, which is neither floodable nor flooded.
    std::string KeyAt(Crdnt c) const {
        FloorTile* f = Map()->GetFloorGOByCrdnt(c);
        return f ? f->NameKey : "";
    }
    // Leaves exactly these floodable cells: the others' keys read as a dry floor of no kind.
    void OnlyFloodable(const std::vector<Crdnt>& keep) {
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                // Only the key is changed, the tile itself stays. Floors that were not floodable
                // before are left as they are.
                FloorTile* f = Map()->GetFloorGOByCrdnt({x, y});
                if (f && Floodable(f->NameKey)) f->NameKey = "flr_testDry";
            }
        // Kept cells become grassland whatever they were, so each of them must have a floor; cells
        // from EmptyCells do.
        for (Crdnt c : keep) Map()->GetFloorGOByCrdnt(c)->NameKey = "flr_grassland";
    }
    // Cells with a floor and nothing on them.
    std::vector<Crdnt> EmptyCells() {
        // Scans x first, then y, so the order is fixed for a given board. Cells already under
        // water or swamp are left out, because they could not show a new flood.
        std::vector<Crdnt> out;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                auto* l = Map()->GetOnFloorThingsByCrdnt({x, y});
                if (Map()->GetFloorGOByCrdnt({x, y}) && (!l || l->empty()) && !Flooded(KeyAt({x, y})))
                    out.push_back({x, y});
            }
        return out;
    }
    // Spawns a thing from the pool and sets it on a cell the way a fight needs it: its prefab path
    // is noted, the map knows its cell, its position is refreshed and its play-start hook has run.
    // Gives null, with a failed expectation, when the path yields nothing.
    template <class T>
    T* Place(const std::string& path, Crdnt at) {
        auto* t = PoolFactory::Instance()->Spawn<T>(path, stage->OnFloorThingRuntimeParent.Get());
        EXPECT_TRUE(t) << path;
        if (!t) return nullptr;
        t->PrefabFrom = path;
        Map()->AddOnFloorThing(at, t);
        Map()->RefreshOnFloorThingsPos(at);
        t->RefreshOnPlayStart();
        return t;
    }
    // Reads the cells from the slices as they are now, so after a turn of the board it gives the
    // turned cells. No zone gives an empty list.
    static std::vector<Crdnt> ZoneCells(HSV3ZoneCtrl* zone) {
        std::vector<Crdnt> out;
        if (zone)
            for (const auto& info : zone->GetAllInfoInSlices()) out.push_back(info.Crdnt);
        return out;
    }
    // The stage takes ownership; the plain pointer is read before the move and holds until another
    // weather takes the place. DealOnEnable runs after the stage has the weather, so whatever it
    // looks up there finds it.
    template <class T>
    T* Run(std::unique_ptr<T> weather) {
        T* w = weather.get();
        stage->WeatherC = std::move(weather);
        w->DealOnEnable();
        return w;
    }
    // Seconds until the player's acts are over.
    float PlayerBusyFor() {
        // Measured in game time, not frames. The wait ends after 600 steps at the latest, so an
        // act that never ends still returns a number.
        const float from = eng::Time::time();
        StepUntil([&] { return !player->ActMgr->IsAnyActRunning(); }, 600);
        return eng::Time::time() - from;
    }
    // The environment step run by the round loop until it hands over to the next step.
    void RunEnvStep() {
        // Raises round 1 to 2 and leaves a later round alone.
        stage->RoundCtrl->RoundNum = std::max(stage->RoundCtrl->RoundNum, 2);
        stage->RoundCtrl->GoStep("FTRoundStepENV", false);
        ASSERT_TRUE(StepUntil([&] { return stage->RoundCtrl->CurrentStepName() != "FTRoundStepENV"; }, 900));
    }
};

TEST_F(ForestWeatherTest, RainFloodsItsTwoWarnedCellsOnceAndPutsOutFires) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    auto free = EmptyCells();
    // Two cells to flood and two that stay dry for the fires.
    ASSERT_GE(free.size(), 4u);
    const std::vector<Crdnt> cells{free[0], free[1]};
    OnlyFloodable(cells);
    std::vector<std::string> texts;
    TipTap tips;
    tips.onText = [&](const std::string& t, eng::Vec2, eng::Color) { texts.push_back(t); };
    // A fire present at the start, a burning enemy.
    eng::Ref<TrapFire> startFire(Place<TrapFire>("Prefabs/OnMapThings/Comm/Traps/Trap_Fire", free[2]));
    eng::Ref<Enemy> grunt(stage->GetAllEnemies(true).at(0));
    grunt->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_onFire", 2, 3, {});
    ASSERT_TRUE(grunt->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_onFire"));

    auto* rain = Run(std::make_unique<WeatherCtrl_ForestRain>());
    // Checked without a step: enabling the rain puts fires out at once, not at the next
    // environment step.
    EXPECT_TRUE(Gone(startFire));
    const std::string rainText = eng::Localization::Translate("hs_onFireDestroy") + "(" +
                                 eng::Localization::Translate("weather_forest_rain") + ")";
    // Exact equality, so a text for the trap would fail here. The enemy's text names the weather
    // in brackets; the round's text further down comes without them.
    EXPECT_EQ(texts, (std::vector<std::string>{rainText}));  // the trap went without a text
    EXPECT_FALSE(grunt->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_onFire"));
    ASSERT_TRUE(rain->Flood.noticeZone);
    const auto warned = rain->Flood.noticeZone->GetAllInfoInSlices();
    // A round warns three cells when it has more to choose from, as the next test shows; here only
    // two are floodable, so both are warned.
    ASSERT_EQ(warned.size(), 2u);
    for (const auto& info : warned) {
        EXPECT_EQ(info.SliceName, "RainFloorChangeWarning");
        EXPECT_EQ(info.WeatherAbtTip, "HLTip_Wthr_WaterOrMud");
    }
    EXPECT_EQ(AsSet(ZoneCells(rain->Flood.noticeZone.Get())), AsSet(cells));

    // Round 2: a fire lit since goes with the text; both cells flood; the step is held 1.5 s.
    eng::Ref<TrapFire> laterFire(Place<TrapFire>("Prefabs/OnMapThings/Comm/Traps/Trap_Fire", free[2]));
    // Emptied so that the count below covers only this round.
    texts.clear();
    std::vector<std::string> sounds;
    {
        SoundTap tap(sounds);
        ASSERT_NO_FATAL_FAILURE(RunEnvStep());
    }
    EXPECT_TRUE(Gone(laterFire));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), eng::Localization::Translate("hs_onFireDestroy")), 1);
    for (Crdnt c : cells) EXPECT_TRUE(Flooded(KeyAt(c))) << KeyAt(c);
    // Both cells were used up in one round, so no further warning is put up and the list of
    // candidates is empty.
    EXPECT_FALSE(rain->Flood.noticeZone);
    EXPECT_TRUE(rain->Flood.possibleTileList.empty());
    // One splash for the round, although two cells changed.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Weather/FloorToWater"), 1);

    // From then on nothing: a fire lit later stays, no wait, no sound.
    eng::Ref<TrapFire> lastFire(Place<TrapFire>("Prefabs/OnMapThings/Comm/Traps/Trap_Fire", free[3]));
    sounds.clear();
    SoundTap tap(sounds);
    // Called directly instead of through the step, so an act started by the rain would still be
    // running at the check below.
    rain->DealOnPerRound();
    EXPECT_FALSE(Gone(lastFire));
    EXPECT_FALSE(player->ActMgr->IsAnyActRunning());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ForestWeatherTest, RainFollowsTheTurnAndHoldsTheStepWhenItsCellsWereWaterAlready) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    auto free = EmptyCells();
    ASSERT_GE(free.size(), 6u);
    // Six cells give two rounds of three: the first floods after a turn, the second finds its
    // cells already changed.
    OnlyFloodable({free[0], free[1], free[2], free[3], free[4], free[5]});
    auto* rain = Run(std::make_unique<WeatherCtrl_ForestRain>());
    ASSERT_TRUE(rain->Flood.noticeZone);
    Map()->RotateMap(true);
    // Read after the turn, so these are the cells where the warnings now lie; the flood must look
    // up its entries by the same coordinates.
    const std::vector<Crdnt> turned = ZoneCells(rain->Flood.noticeZone.Get());
    ASSERT_EQ(turned.size(), 3u);
    for (Crdnt c : turned) ASSERT_TRUE(rain->Flood.GetChangeConfByCrdnt(c)) << "the entries follow the slices";
    rain->DealOnPerRound();
    for (Crdnt c : turned) EXPECT_TRUE(Flooded(KeyAt(c))) << KeyAt(c);
    // Six candidates less the three just flooded.
    EXPECT_EQ(rain->Flood.possibleTileList.size(), 3u);
    // The hold is 1.5 s; the bound leaves about three frames for where the steps fall.
    EXPECT_GE(PlayerBusyFor(), 1.45f);

    // The next warned cells turned to water by other means: dropped without a splash, and the
    // player still waits 1.5 s.
    for (Crdnt c : ZoneCells(rain->Flood.noticeZone.Get())) Map()->ChangeFloorRuntime(c, "Water");
    rain->DealOnPerRound();
    // The candidates leave the list although the rain changed none of them, otherwise they would
    // be warned again.
    EXPECT_TRUE(rain->Flood.possibleTileList.empty());
    const float held = PlayerBusyFor();
    EXPECT_GE(held, 1.45f);
    EXPECT_LE(held, 1.7f);
}

TEST_F(ForestWeatherTest, OverManyFloodsAboutSixtyPercentBecomeSwamp) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    auto free = EmptyCells();
    ASSERT_GE(free.size(), 20u);
    free.resize(20);
    // A fixed seed makes the share the same on each run.
    eng::Random::InitState(7);
    int swamp = 0, total = 0;
    for (int fight = 0; fight < 30; ++fight) {
        // The cells were flooded in the fight before, so they need real grass floors again before
        // their keys are set.
        for (Crdnt c : free) Map()->ChangeFloorRuntime(c, "GrassLand");
        OnlyFloodable(free);
        // Not handed to the stage: each fight has its own rain, which ends with the loop body.
        WeatherCtrl_ForestRain rain;
        rain.DealOnEnable();
        // Twenty cells at three a round take seven rounds, six of three and one of two. The limit
        // of ten only guards against a zone that never goes away.
        for (int round = 0; round < 10 && rain.Flood.noticeZone; ++round) rain.DealOnPerRound();
        for (Crdnt c : free) {
            swamp += KeyAt(c) == "flr_swamptland";
            total += Flooded(KeyAt(c));
        }
    }
    // 30 fights of 20 cells: a single cell left dry would show here and not blur the share.
    ASSERT_EQ(total, 600);
    const double share = static_cast<double>(swamp) / total;
    // With 600 draws at 0.6 the standard deviation is about 0.02, so the margin is three
    // deviations: 324 to 396 swamp cells pass.
    EXPECT_NEAR(share, 0.6, 0.06) << swamp << " of " << total;
}

TEST_F(ForestWeatherTest, LightningPicksInnerCellsNeverTwiceInARowAndWarnsTheBlock) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    eng::Random::InitState(11);
    ForestStrike strike;
    std::set<std::pair<int, int>> seen;
    // Lies off the board, so the first target cannot be taken for a repeat.
    Crdnt last{-1, -1};
    for (int i = 0; i < 300; ++i) {
        strike.DestroyHLAndDetectNew();
        const Crdnt t = strike.attackPos;
        // The block reaches one cell to each side, so a target from 1 to 6 keeps it on the board:
        // 1 covers 0 to 2, 6 covers 5 to 7.
        EXPECT_TRUE(t.x >= 1 && t.x <= 6 && t.y >= 1 && t.y <= 6) << t.x << "," << t.y;
        EXPECT_FALSE(t == last);
        last = t;
        seen.insert({t.x, t.y});
        ASSERT_TRUE(strike.noticeZone);
        const auto infos = strike.noticeZone->GetAllInfoInSlices();
        ASSERT_EQ(infos.size(), 9u);
        int marked = 0;
        for (const auto& info : infos) {
            EXPECT_LE(std::abs(info.Crdnt.x - t.x), 1);
            EXPECT_LE(std::abs(info.Crdnt.y - t.y), 1);
            EXPECT_EQ(info.SliceName, "LightningWarning");
            EXPECT_EQ(info.WeatherAbtTip, "HLTip_Wthr_Lightning");
            if (info.ParamStr == "AttPos") {
                // Exactly one of the nine slices carries the mark, and it must be the target; the
                // turn test finds the struck cell again through this mark.
                ++marked;
                EXPECT_EQ(info.Crdnt, t);
            }
        }
        EXPECT_EQ(marked, 1);
    }
    // All 6 x 6 inner cells come up within 300 picks. The seed keeps that repeatable, as chance
    // alone would now and then miss one.
    EXPECT_EQ(seen.size(), 36u);
}

TEST_F(ForestWeatherTest, LightningStrikesTheTurnedTargetShakesBackAndWaitsForTheChain) {
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    // Taken before the weather starts, so that its flicker can be told from sequences already
    // running.
    const size_t seqs = stage->RunningDotweenSeqIDSet.size();
    auto* lightning = Run(std::make_unique<WeatherCtrl_ForestLightning>());
    ASSERT_TRUE(lightning->Strike.srAirMask);
    ASSERT_TRUE(lightning->Strike.noticeZone);
    // The flicker is the stage's while it runs, then the storm sounds.
    ASSERT_EQ(stage->RunningDotweenSeqIDSet.size(), seqs + 1);
    std::vector<std::string> sounds;
    SoundTap tap(sounds);
    // The number falling back to the starting one means the flicker has ended and given its
    // sequence back.
    StepUntil([&] { return stage->RunningDotweenSeqIDSet.size() == seqs; }, 200);
    EXPECT_EQ(stage->RunningDotweenSeqIDSet.size(), seqs);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Weather/LightningStorm"}));
    // The flicker changes the mask's colour, so it has to end on the colour the mask had at first.
    const eng::Color back = lightning->Strike.srAirMask->color, org = lightning->Strike.orgAirMaskColor;
    EXPECT_NEAR(back.r, org.r, 1e-4f);
    EXPECT_NEAR(back.a, org.a, 1e-4f);

    Map()->RotateMap(true);
    Crdnt marked{-1, -1};
    for (const auto& info : lightning->Strike.noticeZone->GetAllInfoInSlices())
        if (info.ParamStr == "AttPos") marked = info.Crdnt;
    // The stored target must turn along with the slices; if it stayed behind, the bolt would miss
    // the marked cell.
    EXPECT_EQ(lightning->Strike.attackPos, marked);
    {
        PlayTap plays;
        std::vector<ActReleasePosPreview> seen;
        // The tap receives the play instead of the board, so the strike's data can be checked
        // without a bolt landing.
        plays.Take([&](ActReleasePosPreview& p) { seen.push_back(p); });
        lightning->DealOnPerRound();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].PlaceAtCrdnt, marked);
        EXPECT_EQ(seen[0].EffectFrom, EEffectFrom::Env);
        EXPECT_EQ(seen[0].ReleasePosHLSlices.size(), 9u);
        // The warning goes with the strike; the next one waits for DealAfterPerRoundEff.
        EXPECT_FALSE(lightning->Strike.noticeZone);
        // The flash sets the mask at the moment of the strike, so it is read before any step can
        // fade it.
        EXPECT_EQ(lightning->Strike.srAirMask->color, (eng::Color{1, 1, 1, 0.7f}));
        const float held = PlayerBusyFor();
        // The hold is 0.3 s; the upper bound tells it from the 1.5 s hold of a flood.
        EXPECT_GE(held, 0.28f);
        EXPECT_LE(held, 0.45f);
    }

    // The round loop: the real strike lands, shakes the camera back to rest and thunders; a
    // chain of three seconds holds the next warning until the board is idle.
    eng::Camera::main()->gameObject()->transform().SetPosition({0.3f, 0.2f});
    sounds.clear();
    eng::Ref<Enemy> grunt(stage->GetAllEnemies(true).at(0));
    stage->RoundCtrl->RoundNum = 2;
    stage->RoundCtrl->GoStep("FTRoundStepENV", false);
    grunt->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(3.0f), nullptr, nullptr);
    const float from = eng::Time::time();
    // The zone is empty since the strike above, so its return marks the moment the next warning is
    // put up.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(lightning->Strike.noticeZone); }, 900));
    EXPECT_GE(eng::Time::time() - from, 2.9f);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Weather/LightningStrike"), 1);
    EXPECT_EQ(eng::Camera::main()->gameObject()->transform().position(), (eng::Vec2{0, 0}));
}

TEST_F(ForestWeatherTest, WithoutTheCardNoStrikeNoWaitAndTheZoneIsStillReplaced) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    auto& cards = GameAPPGlobal::CardV3Loader->EnemyCardsDict;
    // Kept before the erase, because the entry is put back at the end of the test.
    auto kept = cards.at("nc_weather_lightning");
    cards.erase("nc_weather_lightning");
    auto* lightning = Run(std::make_unique<WeatherCtrl_ForestLightning>());
    // The reference turns empty when the first zone is destroyed, which is how its replacement is
    // seen.
    eng::Ref<HSV3ZoneCtrl> first = lightning->Strike.noticeZone;
    PlayTap plays;
    int played = 0;
    plays.Take([&](ActReleasePosPreview&) { ++played; });
    LogCapture log;
    lightning->DealOnPerRound();
    EXPECT_EQ(played, 0);
    EXPECT_EQ(log.Count("闪电落下"), 0);
    EXPECT_FALSE(player->ActMgr->IsAnyActRunning());
    // Without a strike the old warning is not taken down by the round itself, only by the hook
    // after it.
    EXPECT_TRUE(first);
    lightning->DealAfterPerRoundEff();
    // Destroying takes effect with the step, so the old zone is checked after it.
    eng::Engine::Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(lightning->Strike.noticeZone);
    cards["nc_weather_lightning"] = kept;
}

TEST_F(ForestWeatherTest, OnlyTheLightningWeathersAnswerALandedBolt) {
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    const struct {
        W weather;
        bool thunders;
    } cases[] = {{W::Forest_Lightning, true}, {W::Extreme_Forest_Thunderstorm, true}, {W::Forest_Miasma, false},
                 {W::Forest_Rain, false}};
    for (const auto& c : cases) {
        // Each start replaces the weather of the case before, so the landing is answered by one
        // weather at a time.
        stage->StartWeatherCtrl(c.weather);
        ASSERT_TRUE(stage->WeatherC) << static_cast<int>(c.weather);
        std::vector<std::string> sounds;
        SoundTap tap(sounds);
        // Reports a landed bolt directly, with no card played: it is the weather now on the stage
        // that decides whether there is thunder.
        CardPlayScreen::Get().WeatherLightningLanded();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Weather/LightningStrike"), c.thunders ? 1 : 0)
            << static_cast<int>(c.weather);
    }
}

TEST_F(ForestWeatherTest, ThunderstormFloodsThenStrikesOnDarkDayAndStrikesOnAlone) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    auto free = EmptyCells();
    ASSERT_GE(free.size(), 4u);
    // Four cells: three flood in the first round and one in the second, after which only the
    // strikes remain.
    OnlyFloodable({free[0], free[1], free[2], free[3]});
    auto* storm = Run(std::make_unique<WeatherCtrl_ExForestThunderstorm>());
    EXPECT_EQ(storm->GetWeatherCycleSoundFXName(), "Rain");
    ASSERT_TRUE(storm->Strike.srAirMask);
    EXPECT_EQ(storm->Strike.srAirMask->gameObject()->name(), "DarkDay");
    // Tests for a prefix, so the spawned object may have more after that name.
    EXPECT_EQ(storm->Strike.goLightningDay->name().rfind("Weather_Rain", 0), 0u);
    WeatherThingsInStage* things = stage->WThingsInStage.Get();
    things->PlayWeatherCycleSoundFX(storm, 1);
    things->PlayWindFX(storm, 1);
    // The storm has a cycle sound but no wind effect, so every wind child has to be off.
    for (auto& child : things->WindFXParent->children()) EXPECT_FALSE(child->activeSelf()) << child->name();
    for (auto& child : things->WeatherCycleSoundFXParent->children())
        EXPECT_EQ(child->activeSelf(), child->name() == "Rain") << child->name();

    const auto warned = ZoneCells(storm->Flood.noticeZone.Get());
    ASSERT_EQ(warned.size(), 3u);
    // Copied now, since the next warning picks another target.
    const Crdnt target = storm->Strike.attackPos;
    PlayTap plays;
    std::vector<Crdnt> struck;
    bool floodedBefore = false;
    plays.Take([&](ActReleasePosPreview& p) {
        struck.push_back(p.PlaceAtCrdnt);
        // Looked at while the strike is being played, which proves the order: all three warned
        // cells are flooded before the bolt.
        floodedBefore = Flooded(KeyAt(warned[0])) && Flooded(KeyAt(warned[1])) && Flooded(KeyAt(warned[2]));
    });
    storm->DealOnPerRound();
    EXPECT_EQ(struck, (std::vector<Crdnt>{target}));
    EXPECT_TRUE(floodedBefore);
    EXPECT_EQ(storm->Strike.srAirMask->color, (eng::Color{1, 1, 1, 0.7f}));
    // Both parts hold the player in this round, and the flood's longer 1.5 s must not be cut to
    // the strike's 0.3 s.
    EXPECT_GE(PlayerBusyFor(), 1.45f);
    storm->DealAfterPerRoundEff();
    EXPECT_TRUE(storm->Strike.noticeZone);

    // The last cell floods; then the strikes go on alone with 0.3 s holds.
    storm->DealOnPerRound();
    PlayerBusyFor();
    storm->DealAfterPerRoundEff();
    // No candidate is left, so the flood puts up no zone while the strike goes on getting one.
    EXPECT_FALSE(storm->Flood.noticeZone);
    for (int round = 0; round < 2; ++round) {
        struck.clear();
        storm->DealOnPerRound();
        EXPECT_EQ(struck.size(), 1u);
        const float held = PlayerBusyFor();
        EXPECT_GE(held, 0.28f);
        // A hold near 1.5 s here would mean that the finished flood still makes the player wait.
        EXPECT_LE(held, 0.45f);
        storm->DealAfterPerRoundEff();
    }
}

TEST_F(ForestWeatherTest, MissingTemplatesLogOneErrorAndTheWeathersStillAct) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    auto free = EmptyCells();
    ASSERT_GE(free.size(), 2u);
    OnlyFloodable({free[0], free[1]});
    {
        auto rain = std::make_unique<WeatherCtrl_ForestRain>();
        rain->RainTemplate = "Prefabs/Weather/NoSuchRain";
        LogCapture log(eng::LogLevel::Error);
        auto* w = Run(std::move(rain));
        // One error for the missing template, not one for each use of it.
        EXPECT_EQ(log.lines.size(), 1u) << log.Joined();
        // The rain's picture is missing, but the flooding does not depend on it.
        w->DealOnPerRound();
        for (Crdnt c : {free[0], free[1]}) EXPECT_TRUE(Flooded(KeyAt(c)));
    }
    // The first part flooded both cells, so they are made dry ground again for the second.
    for (Crdnt c : {free[0], free[1]}) Map()->ChangeFloorRuntime(c, "GrassLand");
    OnlyFloodable({free[0], free[1]});
    {
        auto rain = std::make_unique<WeatherCtrl_ForestRain>();
        rain->Flood.SliceName = "NoSuchSlice";
        LogCapture log(eng::LogLevel::Error);
        auto* w = Run(std::move(rain));
        EXPECT_EQ(log.lines.size(), 1u) << log.Joined();
        w->DealOnPerRound();
        // Without slices nothing warns the player, yet the chosen cells are kept and still flood.
        for (Crdnt c : {free[0], free[1]}) EXPECT_TRUE(Flooded(KeyAt(c)));
    }
    for (const char* what : {"sky", "slice"}) {
        auto lightning = std::make_unique<WeatherCtrl_ForestLightning>();
        if (std::string(what) == "sky") {
            lightning->SkyTemplate = "Prefabs/Weather/NoSuchSky";
        } else {
            lightning->Strike.SliceName = "NoSuchSlice";
        }
        LogCapture log(eng::LogLevel::Error);
        auto* w = Run(std::move(lightning));
        EXPECT_EQ(log.lines.size(), 1u) << what << ": " << log.Joined();
        // Without slices the target still turns with the board.
        const Crdnt before = w->Strike.attackPos;
        Map()->RotateMap(true);
        if (std::string(what) == "slice") {
            // A quarter turn of an 8 x 8 board has no fixed cell, so the target must change: (1,2)
            // goes to (2,6) or (5,1), depending on the direction.
            EXPECT_FALSE(w->Strike.attackPos == before);
        }
        PlayTap plays;
        std::vector<Crdnt> struck;
        plays.Take([&](ActReleasePosPreview& p) { struck.push_back(p.PlaceAtCrdnt); });
        w->DealOnPerRound();
        // The strike lands on the target as it is after the turn, whichever template is missing.
        EXPECT_EQ(struck, (std::vector<Crdnt>{w->Strike.attackPos})) << what;
        // Turned back so that the next case starts from the same board.
        Map()->RotateMap(false);
    }
}

TEST_F(ForestWeatherTest, AFightUnderLightningChosenByTheDeveloperShowsTheDarkSkyAndTheBlock) {
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_TRUE(dev);
    // Both fields are set before the choice is made, as ChooseWeather reads them at that moment;
    // TearDown clears the flag.
    dev->IsDebugWeather = true;
    dev->DebugWeather = static_cast<int>(W::Forest_Lightning);
    data->Weather = WeatherChooser::ChooseWeather(*data);
    ASSERT_EQ(data->Weather, W::Forest_Lightning);
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    // The weather is made by the fight's own start here and not by Run, so its type is checked
    // before its parts are used.
    auto* lightning = dynamic_cast<WeatherCtrl_ForestLightning*>(stage->WeatherC.get());
    ASSERT_TRUE(lightning);
    ASSERT_TRUE(lightning->Strike.noticeZone);
    EXPECT_EQ(lightning->Strike.noticeZone->HLSlices.size(), 9u);
    ASSERT_TRUE(lightning->Strike.goLightningDay);
    EXPECT_TRUE(lightning->Strike.goLightningDay->activeInHierarchy());
    for (int i = 0; i < 40; ++i) eng::Engine::Step();
    std::filesystem::create_directories(CG_SCREENS_DIR);
    // Draws the current state now, so the picture does not depend on when a frame was last drawn.
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/weather_lightning.png"));
}

}  // namespace
