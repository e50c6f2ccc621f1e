// The highland weathers on the small fixture fight: the wind's shelter, knock-back and turns, the
// cold air under it, the hail's warned plus and stones with their strike and next warning, the
// two-stone variant, and wind with hail; weather cards are recorded unless a case lets them run.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RumbleMgr.h"
#include "game/creatures/ActorActMgr.h"
#include "game/fight/FightComponents.h"
#include "game/fight/WeatherHighland.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/OFTInteractiveThing.h"
#include "game/map/HighlightTiles.h"
#include "game/map/MapRotateListeners.h"
#include "game/map/OFTGroupObstacle.h"
#include "game/support/TileEffectsFixture.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

namespace {

using D = EAxisDirection;

// Adds to the shared fixture a way to aim the wind, builders for things in its path and readers
// for the hail's warned cells. Rounds are started by hand with DealOnPerRound; what follows later,
// the knock-back and the next warning, needs the clock to run, so cases step it with Seconds or
// Settle.
class WeatherHighlandTest : public TileEffectsFixture {
protected:
    void SetUp() override {
        TileEffectsFixture::SetUp();
        // Carries RotateMap to the weather; without it neither the wind nor the warned cells would
        // turn with the board.
        MapRotateListeners::Use(&FightRotateListeners());
        // Replaces the artifact's animation with a record of its key, so a case can count how
        // often it was asked for.
        TestRunQueries().PlayLAEffectAnim = [this](const std::string& key) { flashes.push_back(key); };
    }
    void TearDown() override {
        // Both are static settings that would reach into the next case; one case here does slow
        // the clock to half speed.
        MapRotateListeners::Use(nullptr);
        eng::Time::SetTimeScale(1);
        TileEffectsFixture::TearDown();
    }
    template <class W>
    W* Install() {
        auto w = std::make_unique<W>();
        // The stage owns the weather, and the next Install destroys it, so pointers from an
        // earlier call must not be used after that.
        W* raw = w.get();
        stage->WeatherC = std::move(w);
        return raw;
    }
    static void Aim(HighlandWindBlow& wind, D d) {
        // Three quarter turns reach any direction from any other. The limit of four ends the loop
        // even if the wanted one never comes up, and the case then fails on its checks instead of
        // hanging.
        for (int i = 0; i < 4 && wind.BlowDirection() != d; ++i) wind.Turn(true);
    }
    // The wind weather started and blowing that way.
    WeatherCtrl_HighlandWind* WindTo(D d) {
        auto* wind = Install<WeatherCtrl_HighlandWind>();
        wind->DealOnEnable();
        // Aimed only once enabled, so that the effect created on enabling is turned too and its
        // name matches the final direction.
        Aim(wind->Wind, d);
        return wind;
    }
    // A thing that can be hit, alive, that may share its cell.
    OFTCanBeHit* Hittable(const std::string& name, Crdnt at, int hp = 10) {
        auto* t = Thing<OFTCanBeHit>(name, at);
        // Both values are set together, so the thing starts at full health. Setting HPCurr to 0
        // later makes it count as dead.
        t->HPMax = t->HPCurr = hp;
        return t;
    }
    // A thing on the cell without meeting what lies there.
    template <class T>
    T* Quietly(const std::string& name, Crdnt c) {
        T* t = eng::GameObject::Create(name, stage->OnFloorThingRuntimeParent.Get())->template AddComponent<T>();
        // Nothing already on the cell reacts, so markers and obstacles can be laid under creatures
        // and on one another.
        map->PutOnFloorThingQuietly(c, t);
        return t;
    }
    // Group obstacles on every cell but these.
    void GroupObstaclesExcept(const std::vector<Crdnt>& free) {
        // Occupied cells get an obstacle too. The hail does not take such a cell as a candidate,
        // which leaves only the listed cells for stones and centres.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (std::find(free.begin(), free.end(), Crdnt{x, y}) == free.end())
                    Quietly<OFTGroupObstacle>("Group", {x, y});
    }
    static std::vector<HighlightTileInfo> Warned(const HighlandHailBase& w) {
        // No zone gives an empty list, so a case can read the warning without checking first. The
        // order is that of the slices: for the single big hail the five cells of the plus, then
        // the small stones.
        return w.NoticeZone() ? w.NoticeZone()->GetAllInfoInSlices() : std::vector<HighlightTileInfo>{};
    }
    // The true brings in the cell itself, so an inner cell gives five cells.
    static std::vector<Crdnt> PlusOf(Crdnt c) { return GridMapUtils::GetNB4Grid(c, true); }
    // Past the knock-back's delayed start (a delayed run holds no act), until nothing moves.
    bool Settle(int frames = 300) {
        // The knock-back starts about 1 s after the round; waiting for stillness alone could
        // return before anything had moved.
        Seconds(1.2f);
        return UntilNothingMoves(frames);
    }
    int Shots(const std::string& card) const {
        int n = 0;
        for (const Shot& s : shots) n += s.card == card;
        return n;
    }
    std::vector<std::string> flashes;
};

// ---- the wind ----

TEST_F(WeatherHighlandTest, TheThreeKindsStartTheirClassesAndOnlyTheWindsAnswerADirection) {
    using W = StageKinds::EWeather;
    // The wind column tells whether HighlandWindDirection holds a value. Plain hail answers with
    // an empty optional, which is different from any real direction.
    const struct {
        W kind;
        const char* cls;
        bool wind;
    } cases[] = {{W::Highland_PlateauWind, "WeatherCtrl_HighlandWind", true},
                 {W::Highland_Hailstone, "WeatherCtrl_HighlandHail", false},
                 {W::Extreme_Highland_WindHailstone, "WeatherCtrl_ExHighlandWindAndHail", true}};
    for (const auto& c : cases) {
        auto w = WeatherCtrl::Create(c.kind);
        ASSERT_TRUE(w) << c.cls;
        EXPECT_EQ(w->ClassName(), c.cls);
        EXPECT_EQ(w->HighlandWindDirection().has_value(), c.wind) << c.cls;
    }
    // A kind can be listed in the enum and still have no class; Create then returns null.
    EXPECT_FALSE(WeatherCtrl::Create(W::Highland_Blizzard));
}

TEST_F(WeatherHighlandTest, TheWindKnocksTheUnshelteredMovableThingsOneCellDownwindAfterAShake) {
    auto* wind = WindTo(D::X_Positive);
    ASSERT_TRUE(wind->Wind.Effect());
    EXPECT_EQ(wind->Wind.Effect()->name(), "Weather_HighlandWind_XPositive");
    map->TransOnFloorThing(player, {0, 0});
    // The wind comes from lower x, so this boulder covers its row. Enemy A stands at x 3 with an
    // empty cell between them, which shows that shelter does not need contact.
    auto* shelter = Thing<OnFloorThing>("Boulder", {1, 5});
    shelter->CanStepIn = false;
    map->TransOnFloorThing(enemyA, {3, 5});  // behind the boulder
    map->TransOnFloorThing(enemyB, {3, 4});  // nothing upwind
    auto* twinA = Hittable("TwinA", {2, 1});  // two on one cell: the one does not shelter the other
    auto* twinB = Hittable("TwinB", {2, 1});
    auto* crate = Hittable("Crate", {5, 2});  // hittable, not interactive: IsMovable is not asked
    crate->IsMovable = false;
    // For an interactive thing IsMovable does count, so the table stays put. It also lets the wind
    // through, as does the floor-bound thing behind it; the canary at (6, 6) is blown only if both
    // are passed over in the search for shelter.
    auto* table = Thing<OFTInteractiveThing>("Table", {2, 6});
    table->IsMovable = false;
    table->CanBeBlownThroughVal = true;
    auto* bound = Hittable("Bound", {4, 6});
    bound->IsBindOnFloor = true;
    bound->CanBeBlownThroughVal = true;
    auto* canary = Hittable("Canary", {6, 6});  // what the two above do not shelter
    auto* doomed = Hittable("Doomed", {4, 3});
    // Lets everything set off by the placing come to rest, so later movement is the wind's alone.
    ASSERT_TRUE(Settle());

    wind->DealOnPerRound();
    EXPECT_EQ(Count(sounds, "Weather/HighlandWind"), 1);
    // The things to move are picked when the round starts, before the shake. What changes during
    // the shake cannot add anything to the list; it can only keep a listed thing from moving.
    std::set<OnFloorThing*> recorded;
    for (const auto& t : wind->Wind.ToMove()) recorded.insert(t.Get());
    for (OnFloorThing* t : {static_cast<OnFloorThing*>(enemyB), static_cast<OnFloorThing*>(twinA),
                            static_cast<OnFloorThing*>(twinB), static_cast<OnFloorThing*>(crate),
                            static_cast<OnFloorThing*>(canary), static_cast<OnFloorThing*>(doomed)})
        EXPECT_TRUE(recorded.count(t)) << t->gameObject()->name();
    for (OnFloorThing* t : {static_cast<OnFloorThing*>(enemyA), static_cast<OnFloorThing*>(table),
                            static_cast<OnFloorThing*>(bound), static_cast<OnFloorThing*>(shelter)})
        EXPECT_FALSE(recorded.count(t)) << t->gameObject()->name();
    EXPECT_TRUE(enemyB->ActMgr->IsRunningThis("AAJustShake"));
    Seconds(0.9f);
    EXPECT_TRUE(enemyB->ActMgr->IsRunningThis("AAJustShake"));
    Seconds(0.15f);
    // The shake lasts 1 s: still running at 0.9 s and over at 1.05 s. The enemy is on its old cell
    // at this moment, so shake and knock-back do not overlap.
    EXPECT_FALSE(enemyB->ActMgr->IsRunningThis("AAJustShake"));
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{3, 4}));
    // Already on the list, but dead by the time the knock-back comes, so it has to stay on (4, 3).
    doomed->HPCurr = 0;  // dies before the knock-back
    Seconds(0.1f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{4, 4}));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{3, 5}));
    // Things sharing a cell move together and land together on (3, 1); neither blocks the other.
    EXPECT_EQ(twinA->Crdnt, (Crdnt{3, 1}));
    EXPECT_EQ(twinB->Crdnt, (Crdnt{3, 1}));
    EXPECT_EQ(crate->Crdnt, (Crdnt{6, 2}));
    EXPECT_EQ(table->Crdnt, (Crdnt{2, 6}));
    EXPECT_EQ(bound->Crdnt, (Crdnt{4, 6}));
    EXPECT_EQ(canary->Crdnt, (Crdnt{7, 6}));
    EXPECT_EQ(doomed->Crdnt, (Crdnt{4, 3}));
    EXPECT_EQ(player->Crdnt, (Crdnt{1, 0}));
}

TEST_F(WeatherHighlandTest, ThePlayerWithTheArtifactGetsTheTextEveryRoundShelteredOrNotAndNeverMoves) {
    artifacts = {"la_noKnockBackOrDrag"};
    auto* wind = WindTo(D::X_Positive);
    // The tip shows translated text, so the key is translated the same way before the two are
    // compared.
    const std::string text = eng::Localization::Translate("la_noKnockBackOrDrag");
    for (int round = 1; round <= 2; ++round) {
        // The second round puts something upwind of the player at (3, 3). The player would now be
        // sheltered anyway, but the text must appear all the same, so the counts reach 2.
        if (round == 2) Thing<OnFloorThing>("Shelter", {1, 3});
        wind->DealOnPerRound();
        EXPECT_EQ(Count(tips, text), round);
        EXPECT_EQ(Count(flashes, "la_noKnockBackOrDrag"), round);
        // The player is not even listed, so the immunity is settled when the things are picked and
        // not when they are pushed.
        for (const auto& t : wind->Wind.ToMove()) EXPECT_NE(t.Get(), player);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(player->Crdnt, (Crdnt{3, 3}));
    }
}

TEST_F(WeatherHighlandTest, TheVibrationWaitsRunOnTheGameClockAndWithoutAPlayerThingsStillBlow) {
    auto* wind = WindTo(D::X_Positive);
    RumbleMgr* rumble = RumbleMgr::Instance();
    ASSERT_TRUE(rumble);
    rumble->IsRumbleOn = true;
    LogCapture log;
    auto asked = [&](const char* lv) { return log.Count(std::string("准备震动：Weather_HighlandWind_") + lv); };
    // At half speed a frame is worth half as much game time, which tells waits on the game clock
    // from waits on the real one.
    eng::Time::SetTimeScale(0.5f);
    wind->DealOnPerRound();
    EXPECT_EQ(asked("Lv1"), 1);
    // Both waits are started with the round: the first leads to Lv2, the second to the closing
    // Lv1.
    EXPECT_EQ(player->ActMgr->GetRunningActAmt("AAJustWait"), 2);
    Frames(30);  // 0.5 s of real time, 0.25 s of the game's
    EXPECT_EQ(player->ActMgr->GetRunningActAmt("AAJustWait"), 2);
    EXPECT_EQ(asked("Lv2"), 0);
    // 42 frames are now 0.7 s of real time and 0.35 s of the game's. The first wait ends between
    // 0.25 s and 0.35 s of game time; on the real clock it would have been over before frame 30.
    Frames(12);
    EXPECT_EQ(player->ActMgr->GetRunningActAmt("AAJustWait"), 1);
    EXPECT_EQ(asked("Lv2"), 1);
    // In total 112 frames, about 0.93 s of game time, by which the second wait has ended as well.
    Frames(70);
    EXPECT_EQ(player->ActMgr->GetRunningActAmt("AAJustWait"), 0);
    EXPECT_EQ(asked("Lv1"), 2);
    eng::Time::SetTimeScale(1);
    ASSERT_TRUE(Settle());

    // Only the stage forgets the player. The object is still there, so its acts can be counted to
    // show that no vibration wait was put on it.
    stage->PlayerRuntime = nullptr;
    map->TransOnFloorThing(enemyB, {0, 4});
    wind->DealOnPerRound();
    EXPECT_EQ(player->ActMgr->GetRunningActAmt("AAJustWait"), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{1, 4}));
}

TEST_F(WeatherHighlandTest, ATurnTurnsTheWindAndItsEffectAndColdAirDriftsOnlyDownwind) {
    auto* wind = WindTo(D::Y_Positive);
    eng::Ref<eng::GameObject> old = wind->Wind.Effect();
    ASSERT_TRUE(old);
    map->RotateMap(true);
    EXPECT_EQ(wind->BlowDirection(), D::X_Positive);
    EXPECT_EQ(wind->HighlandWindDirection(), D::X_Positive);
    // The old effect goes at the end of a frame, so the reference turns false only after one has
    // passed.
    Frames(1);
    EXPECT_FALSE(old);
    ASSERT_TRUE(wind->Wind.Effect());
    EXPECT_EQ(wind->Wind.Effect()->name(), "Weather_HighlandWind_XPositive");

    auto* air = Thing<OFTColdAir>("Cold", {2, 2});
    // Drawn freely among four ways, (3, 2) would come up three times running only once in 64. The
    // air is put back on (2, 2) with StopCnt at 0 each time, so every pass starts alike.
    for (int step = 0; step < 3; ++step) {
        air->StopCnt = 0;
        map->TransOnFloorThing(air, {2, 2});
        air->RefreshOnMyTurnStart();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(air->Crdnt, (Crdnt{3, 2})) << step;
    }
}

TEST_F(WeatherHighlandTest, AMissingWindOrSnowEffectLogsOneErrorAndTheWeatherStillActs) {
    LogCapture log;
    auto* wind = Install<WeatherCtrl_HighlandWind>();
    wind->Wind.EffectPrefix = "Prefabs/Weather/NoSuchWind_";
    wind->DealOnEnable();
    // A turn asks for the effect of the new direction, which is missing too; the count of one
    // shows that the error is not repeated.
    wind->DealOnStageMapRotate(true, {});
    EXPECT_FALSE(wind->Wind.Effect());
    EXPECT_EQ(log.Count("no effect Prefabs/Weather/NoSuchWind_"), 1);
    Aim(wind->Wind, D::X_Positive);
    map->TransOnFloorThing(enemyB, {0, 4});
    // The direction does not depend on the effect object, so the wind can still be aimed and still
    // pushes.
    wind->DealOnPerRound();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{1, 4}));

    // Installing the hail destroys the wind weather, so the wind pointer is finished from here on.
    // The log goes on counting, and the two messages are told apart by their paths.
    auto* hail = Install<WeatherCtrl_HighlandHail>();
    hail->SnowEffect = "Prefabs/Weather/NoSuchSnow";
    hail->DealOnEnable();
    EXPECT_FALSE(hail->SnowEffectObject());
    EXPECT_EQ(log.Count("no effect Prefabs/Weather/NoSuchSnow"), 1);
    ASSERT_FALSE(Warned(*hail).empty());
    hail->DealOnPerRound();
    EXPECT_EQ(Shots("nc_weather_bigHail"), 1);
}

// ---- hail ----

TEST_F(WeatherHighlandTest, TheShippedHailCardsHurtTheBigOneCarriesItsTileEffectAndTheTextsAreInEveryLanguage) {
    auto& loader = GameAPPGlobal::CardV3Loader;
    const struct {
        const char* key;
        const char* tileEffect;
    } cards[] = {{"nc_weather_bigHail", "LET_BigHailStone"},
                 {"nc_weather_bigHailSide", ""},
                 {"nc_weather_smallHail", "LET_SmallHailStone"}};
    for (const auto& c : cards) {
        auto card = loader->GetEnemyCardDefineByKey(c.key);
        ASSERT_TRUE(card) << c.key;
        EXPECT_GT(card->GetOrgConstAttDamageToTargetActor(), 0) << c.key;
        EXPECT_EQ(card->TriggerEffectOnMapTile.ClassName, c.tileEffect) << c.key;
    }
    EXPECT_GT(loader->GetEnemyCardDefineByKey("nc_weather_bigHail")->GetOrgConstAttDamageToTargetActor(),
              loader->GetEnemyCardDefineByKey("nc_weather_smallHail")->GetOrgConstAttDamageToTargetActor());
    // The language is a global setting and is put back after the loop.
    const std::string before = eng::Localization::CurrentLanguage();
    for (const std::string& language : eng::Localization::Languages()) {
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
        for (const char* key : {"nc_weather_bigHail", "nc_weather_bigHail_desc", "nc_weather_smallHail",
                                "nc_weather_smallHail_desc", "nc_weather_bigHailSide", "HLTip_Wthr_HailBigCenter",
                                "HLTip_Wthr_HailBigSide", "HLTip_Wthr_HailSmall", "la_noKnockBackOrDrag"})
            EXPECT_TRUE(eng::Localization::HasTranslation(key)) << language << " " << key;
    }
    eng::Localization::SetCurrentLanguage(before);
    // Also makes sure that the loop over the languages did not pass by having nothing to check.
    EXPECT_EQ(eng::Localization::Languages().size(), 4u);
}

TEST_F(WeatherHighlandTest, TheHailWarnsAPlusAndSmallStonesThreeCellsAwayOnDistinctCells) {
    for (int seed = 1; seed <= 25; ++seed) {
        // A new seed each time gives 25 different draws that can still be repeated one by one; the
        // seed is printed when a check fails.
        eng::Random::InitState(seed);
        auto* hail = Install<WeatherCtrl_HighlandHail>();
        hail->DealOnEnable();
        ASSERT_TRUE(hail->SnowEffectObject());
        const auto infos = Warned(*hail);
        ASSERT_GE(infos.size(), 5u + 4u) << seed;
        ASSERT_LE(infos.size(), 5u + 6u) << seed;
        // The slices come in a fixed order, with the centre third between the arms, so index 2
        // names the centre without looking at the slice names.
        const Crdnt centre = infos[2].Crdnt;
        const std::vector<std::pair<std::string, Crdnt>> plus = {{"BigHailXNg", {centre.x - 1, centre.y}},
                                                                 {"BigHailYNg", {centre.x, centre.y - 1}},
                                                                 {"BigHailCenter", centre},
                                                                 {"BigHailYPs", {centre.x, centre.y + 1}},
                                                                 {"BigHailXPs", {centre.x + 1, centre.y}}};
        std::set<std::pair<int, int>> cells;
        for (size_t i = 0; i < infos.size(); ++i) {
            const auto& info = infos[i];
            cells.insert({info.Crdnt.x, info.Crdnt.y});
            EXPECT_EQ(info.GroupName, "SmallHail");
            if (i < 5) {
                EXPECT_EQ(info.SliceName, plus[i].first) << seed;
                EXPECT_EQ(info.Crdnt, plus[i].second) << seed;
                EXPECT_EQ(info.WeatherAbtTip, i == 2 ? "HLTip_Wthr_HailBigCenter" : "HLTip_Wthr_HailBigSide");
            } else {
                EXPECT_EQ(info.SliceName, "SmallHailWarning");
                EXPECT_EQ(info.WeatherAbtTip, "HLTip_Wthr_HailSmall");
                // The arms lie 1 step from the centre, so a small stone at 3 or more is at least 2
                // steps from any cell of the plus and never touches it.
                EXPECT_GE(GridMapUtils::GetBlockCntDistance(info.Crdnt, centre), 3) << seed;
            }
        }
        EXPECT_EQ(cells.size(), infos.size()) << seed;
        // Centres come from the inner 6 by 6 cells only, so all four arms are on the board.
        EXPECT_TRUE(centre.x >= 1 && centre.x <= 6 && centre.y >= 1 && centre.y <= 6);
    }
}

TEST_F(WeatherHighlandTest, FewerCandidatesGiveFewerStonesAndNoneLeftGivesTheBigStoneAlone) {
    // Any of these five cells may become the centre, yet the small stones are the same each time:
    // two cells of one plus are at most 2 steps apart, as (2, 3) and (4, 3), and so too close.
    // Only the corners are left, and they cannot be centres themselves.
    std::vector<Crdnt> free = PlusOf({3, 3});
    free.push_back({7, 0});
    free.push_back({7, 7});
    GroupObstaclesExcept(free);
    auto* hail = Install<WeatherCtrl_HighlandHail>();
    hail->DealOnEnable();
    auto infos = Warned(*hail);
    ASSERT_EQ(infos.size(), 7u);
    std::set<std::pair<int, int>> small;
    for (size_t i = 5; i < infos.size(); ++i) small.insert({infos[i].Crdnt.x, infos[i].Crdnt.y});
    EXPECT_EQ(small, (std::set<std::pair<int, int>>{{7, 0}, {7, 7}}));

    // Only one plus free: whichever centre is drawn, nothing small is left.
    for (Crdnt c : {Crdnt{7, 0}, Crdnt{7, 7}}) Quietly<OFTGroupObstacle>("Group", c);
    for (int seed = 1; seed <= 6; ++seed) {
        eng::Random::InitState(seed);
        // The candidates were gathered before the corners were closed, so they have to be scanned
        // again for the change to count.
        hail->RescanAndWarning();
        infos = Warned(*hail);
        ASSERT_EQ(infos.size(), 5u) << seed;
        EXPECT_EQ(infos[2].SliceName, "BigHailCenter");
    }
    // No inner cell free: no warning and no strike.
    Quietly<OFTGroupObstacle>("Group", {3, 3});
    for (Crdnt c : PlusOf({3, 3})) Quietly<OFTGroupObstacle>("Group", c);
    hail->RescanAndWarning();
    EXPECT_FALSE(hail->NoticeZone());
    // With no zone there is nothing to strike; the round has to cope with a board that gave no
    // warning.
    hail->DealOnPerRound();
    EXPECT_TRUE(shots.empty());
}

TEST_F(WeatherHighlandTest, TheStrikeHitsTheCentreAndSmallCellsAndTheNextWarningWaitsForTheTwoSeconds) {
    auto* hail = Install<WeatherCtrl_HighlandHail>();
    hail->DealOnEnable();
    const auto infos = Warned(*hail);
    ASSERT_GE(infos.size(), 9u);
    LogCapture log;
    hail->DealOnPerRound();
    EXPECT_EQ(log.Count("落冰雹了！"), 1);
    // The big stone strikes once, on its centre, and the four arms get no card of their own: 9
    // warned cells give 5 shots.
    ASSERT_EQ(shots.size(), infos.size() - 4);
    EXPECT_EQ(shots[0].card, "nc_weather_bigHail");
    EXPECT_EQ(shots[0].at, infos[2].Crdnt);
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].card, "nc_weather_smallHail");
        // The centre takes shot 0 and the plus takes slices 0 to 4, so shot 1 belongs to slice 5,
        // shot 2 to slice 6 and so on.
        EXPECT_EQ(shots[i].at, infos[i + 4].Crdnt);
    }
    // The strike takes the zone away at once, and the new warning comes only when the player's 2 s
    // wait ends: nothing at 1.9 s, a zone at 2.1 s.
    EXPECT_FALSE(hail->NoticeZone());
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAJustWait"));
    Seconds(1.9f);
    EXPECT_FALSE(hail->NoticeZone());
    Seconds(0.2f);
    ASSERT_TRUE(hail->NoticeZone());
    EXPECT_GE(Warned(*hail).size(), 9u);

    // Cards missing from the index: no cell is struck, and the zone is still removed and renewed.
    auto loader = GameAPPGlobal::CardV3Loader;
    GameAPPGlobal::CardV3Loader = nullptr;
    shots.clear();
    hail->DealOnPerRound();
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(hail->NoticeZone());
    Seconds(2.1f);
    EXPECT_TRUE(hail->NoticeZone());
    GameAPPGlobal::CardV3Loader = loader;

    // Without a player the strike comes, and no warning after it, ever.
    shots.clear();
    // The next warning hangs on the player's wait. With no player to wait, it never comes, and so
    // the following round has no zone to strike either.
    stage->PlayerRuntime = nullptr;
    hail->DealOnPerRound();
    EXPECT_FALSE(shots.empty());
    Seconds(3);
    EXPECT_FALSE(hail->NoticeZone());
    hail->DealOnPerRound();
    Seconds(3);
    EXPECT_FALSE(hail->NoticeZone());
}

TEST_F(WeatherHighlandTest, AfterAClockwiseTurnTheArmOnceXPsIsYNgOnTheTurnedCell) {
    auto* hail = Install<WeatherCtrl_HighlandHail>();
    hail->DealOnEnable();
    const auto before = Warned(*hail);
    ASSERT_GE(before.size(), 9u);
    // Markers on every warned cell follow the turn.
    std::vector<OnFloorThing*> markers;
    // A marker is carried by the board itself, which gives an independent answer to where each
    // warned cell should be after the turn.
    for (const auto& info : before) markers.push_back(Quietly<OnFloorThing>("Marker", info.Crdnt));
    map->RotateMap(true);
    const auto after = Warned(*hail);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].Crdnt, markers[i]->Crdnt) << i;
        // The arms are named by their direction, so a turn has to rename them as well as move
        // them. With the centre on (3, 2), the XPs arm is (4, 2); the turn sends them to (2, 4)
        // and (2, 3), so the arm now lies on the lower y side and is YNg. The centre keeps its
        // name.
        const std::string want = before[i].SliceName == "BigHailXPs"   ? "BigHailYNg"
                                 : before[i].SliceName == "BigHailYNg" ? "BigHailXNg"
                                 : before[i].SliceName == "BigHailXNg" ? "BigHailYPs"
                                 : before[i].SliceName == "BigHailYPs" ? "BigHailXPs"
                                                                       : before[i].SliceName;
        EXPECT_EQ(after[i].SliceName, want) << i;
    }
    // The renamed arm lies where its new name says, from the turned centre.
    const Crdnt centre = after[2].Crdnt;
    for (const auto& info : after)
        if (info.SliceName == "BigHailYNg") {
            EXPECT_EQ(info.Crdnt, (Crdnt{centre.x, centre.y - 1}));
        }
}

TEST_F(WeatherHighlandTest, TheTwoStoneVariantWarnsTwoPlusesStrikesTheCentresAndWarnsAgainAtOnce) {
    for (int seed = 1; seed <= 10; ++seed) {
        eng::Random::InitState(seed);
        auto* big = Install<WeatherCtrl_HighlandHailBig>();
        big->DealOnEnable();
        const auto infos = Warned(*big);
        ASSERT_EQ(infos.size(), 10u) << seed;
        EXPECT_EQ(infos[2].SliceName, "BigHailCenter1");
        // Each plus takes five slices in the same order, so the centres are at 2 and 7.
        EXPECT_EQ(infos[7].SliceName, "BigHailCenter2");
        EXPECT_GE(GridMapUtils::GetBlockCntDistance(infos[2].Crdnt, infos[7].Crdnt), 3) << seed;
        for (const auto& info : infos) EXPECT_TRUE(info.WeatherAbtTip.empty());
    }
    // The stage still owns the weather of the last seed; the pointers from the loop are out of
    // scope.
    auto* big = static_cast<WeatherCtrl_HighlandHailBig*>(stage->WeatherC.get());
    const auto infos = Warned(*big);
    big->DealOnPerRound();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].card, "nc_weather_smallHail");
    EXPECT_EQ(shots[0].at, infos[2].Crdnt);
    EXPECT_EQ(shots[1].at, infos[7].Crdnt);
    // No time has passed since the strike, so the new warning is made in the same call, unlike the
    // single big hail. The player is held by a wait all the same.
    EXPECT_EQ(Warned(*big).size(), 10u);
    EXPECT_EQ(Count(sounds, "Weather/HotFire"), 1);
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAJustWait"));

    // One plus free: the second centre has no candidate and the first comes alone.
    GroupObstaclesExcept(PlusOf({3, 3}));
    // The scan refreshes the candidates and must come before the warning, which draws from them.
    // Cells of one plus are at most 2 steps apart, so no second centre at 3 or more exists.
    big->ScanPossibleCrdnt();
    big->HighlightFloorWarning();
    EXPECT_EQ(Warned(*big).size(), 5u);
}

// ---- wind and hail ----

TEST_F(WeatherHighlandTest, WindAndHailWarnsEveryFreeCellWhenFewAndAThingTheHailKillsIsNotKnockedBack) {
    // Both enemies will stand at x 0, where nothing can shelter them, and the cell downwind of
    // each is open. Enemy B staying on (0, 4) is then due to its death and not to a blocked way.
    const std::vector<Crdnt> free = {{0, 4}, {1, 4}, {0, 6}, {1, 6}, {2, 6}};
    GroupObstaclesExcept(free);
    map->TransOnFloorThing(enemyB, {0, 4});
    enemyB->HPCurr = 1;
    map->TransOnFloorThing(enemyA, {0, 6});
    // Enough health to outlive the hail, so this enemy shows that the wind still pushes a thing
    // that was struck and survived.
    enemyA->HPMax = enemyA->HPCurr = 100;
    auto* ex = Install<WeatherCtrl_ExHighlandWindAndHail>();
    ex->DealOnEnable();
    Aim(ex->Wind, D::X_Positive);
    std::set<std::pair<int, int>> warned;
    for (const auto& info : Warned(*ex)) {
        warned.insert({info.Crdnt.x, info.Crdnt.y});
        EXPECT_EQ(info.SliceName, "SmallHailWarning");
    }
    EXPECT_EQ(warned.size(), 5u);
    EXPECT_EQ(Warned(*ex).size(), 5u);

    // The enemy may be destroyed once it dies, so it is watched through a reference that turns
    // false and not through the raw pointer.
    eng::Ref<Enemy> victim(enemyB);
    LetPlaysRun();
    ex->DealOnPerRound();
    std::set<OnFloorThing*> recorded;
    for (const auto& t : ex->Wind.ToMove()) recorded.insert(t.Get());
    // Enemy B is on the list although the hail is about to kill it; whether a thing is still alive
    // is decided again when the knock-back comes.
    EXPECT_TRUE(recorded.count(enemyB));
    EXPECT_TRUE(recorded.count(enemyA));
    // Just past the 1 s shake, by which time the hail must have killed it.
    Seconds(1.05f);
    EXPECT_TRUE(!victim || victim->HasDead());
    ASSERT_TRUE(Settle(600));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{1, 6}));
    if (victim) {
        EXPECT_EQ(victim->Crdnt, (Crdnt{0, 4}));
    }
    // The next warning comes when the 2 s wait ends.
    Seconds(1.0f);
    EXPECT_EQ(Warned(*ex).size(), 5u);
}

TEST_F(WeatherHighlandTest, AfterACounterClockwiseTurnTheWindBlowsYPositiveAndTheWarnedCellsStandTurned) {
    auto* ex = Install<WeatherCtrl_ExHighlandWindAndHail>();
    ex->DealOnEnable();
    Aim(ex->Wind, D::X_Positive);
    const auto before = Warned(*ex);
    // The usual number is 7 to 9 small stones, with no big one. Fewer free cells than that, as the
    // five in the case before, are all warned.
    ASSERT_GE(before.size(), 7u);
    ASSERT_LE(before.size(), 9u);
    std::vector<OnFloorThing*> markers;
    for (const auto& info : before) markers.push_back(Quietly<OnFloorThing>("Marker", info.Crdnt));
    map->RotateMap(false);
    // Turning with false takes X_Positive to Y_Positive, one place back in the order of
    // directions.
    EXPECT_EQ(ex->BlowDirection(), D::Y_Positive);
    EXPECT_EQ(ex->HighlandWindDirection(), D::Y_Positive);
    ASSERT_TRUE(ex->Wind.Effect());
    EXPECT_EQ(ex->Wind.Effect()->name(), "Weather_HighlandWind_YPositive");
    const auto after = Warned(*ex);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].Crdnt, markers[i]->Crdnt) << i;
        EXPECT_EQ(after[i].SliceName, "SmallHailWarning");
    }
    // Without a player the hail stops after its strike; the wind still blows every round.
    stage->PlayerRuntime = nullptr;
    ex->DealOnPerRound();
    // Each warned cell gets one shot. The second round adds none, because no warning followed the
    // first strike, while the count of wind sounds still goes up to 2.
    EXPECT_EQ(shots.size(), before.size());
    Seconds(2.5f);
    EXPECT_FALSE(ex->NoticeZone());
    ex->DealOnPerRound();
    EXPECT_EQ(shots.size(), before.size());
    EXPECT_EQ(Count(sounds, "Weather/HighlandWind"), 2);
}

}  // namespace
