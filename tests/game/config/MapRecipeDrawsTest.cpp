// The map recipe's draws on the shared random source, seeded.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/map/ChapterStageMapEnvConfSO.h"

namespace {
using EMapForm = ChapterStageTerrainBuildDef::EMapForm;

class MapRecipeDraws : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        // A fixed seed gives the frequency checks the same draws on each run, so their tolerances
        // cannot fail now and then by chance.
        eng::Random::InitState(20261227);
    }
    void TearDown() override { eng::Engine::Reset(); }

    // Whether `draw` left the shared source where it was.
    static bool DrawsNothing(const std::function<void()>& draw) {
        // Seeds, runs the draw and takes the next value, then seeds again and takes the first
        // value; the two agree when the draw took nothing. The source is left one value past seed
        // 5, so later draws in the same test continue from there.
        eng::Random::InitState(5);
        draw();
        const float after = eng::Random::Value();
        eng::Random::InitState(5);
        return after == eng::Random::Value();
    }
};

// The rates are relative weights, not percentages: 100, 300, 0 means 1 : 3 : 0, and they need not
// add up to 100.
ChapterStageTerrainBuildDef Rates(int single, int two, int overlay) {
    ChapterStageTerrainBuildDef r;
    r.MapFormRateSingle = single;
    r.MapFormRateTwoPieces = two;
    r.MapFormRateSubjectOverlay = overlay;
    return r;
}

OverlayFloor Floor(const char* name, int weight = 100) {
    OverlayFloor f;
    f.FloorName = name;
    f.Weight = weight;
    return f;
}

// A band holds heights up to and including its end; where it starts follows from the bands listed
// before it.
PerlinNoiseFloorHRegionDef Band(float to, std::vector<OverlayFloor> floors) {
    PerlinNoiseFloorHRegionDef b;
    b.ToHeight = to;
    b.PossibleFloorNames = std::move(floors);
    return b;
}
}  // namespace

TEST_F(MapRecipeDraws, MapFormFollowsTheRatesOrTheFixedForm) {
    // The rates give the overlay form no chance at all, so only the fixed form can explain that
    // result.
    ChapterStageTerrainBuildDef fixed = Rates(100, 100, 0);
    fixed.IsFixedMapForm = true;
    fixed.FixedMapForm = EMapForm::SubjectOverlay;
    struct Case {
        const char* title;
        ChapterStageTerrainBuildDef recipe;
        EMapForm always;
    } cases[] = {
        {"only two pieces", Rates(0, 100, 0), EMapForm::TwoPieces},
        {"only single", Rates(1, 0, 0), EMapForm::Single},
        {"all rates 0 fall to the last form", Rates(0, 0, 0), EMapForm::SubjectOverlay},
        {"fixed ignores the rates", fixed, EMapForm::SubjectOverlay},
    };
    // Repeated because a single random pick could hit the expected form by luck.
    for (const Case& c : cases)
        for (int i = 0; i < 50; ++i) EXPECT_EQ(c.recipe.GetRandomMapForm(), c.always) << c.title;
    EXPECT_TRUE(DrawsNothing([&] { fixed.GetRandomMapForm(); }));

    // Rates 1 : 3 : 0 over many seeded maps.
    std::map<EMapForm, int> seen;
    // A quarter of 4000 draws is 1000, with a standard deviation of about 27, so a margin of 120
    // is more than four deviations wide.
    const ChapterStageTerrainBuildDef mixed = Rates(100, 300, 0);
    for (int i = 0; i < 4000; ++i) ++seen[mixed.GetRandomMapForm()];
    EXPECT_NEAR(seen[EMapForm::Single], 1000, 120);
    EXPECT_NEAR(seen[EMapForm::TwoPieces], 3000, 120);
    EXPECT_EQ(seen[EMapForm::SubjectOverlay], 0);
}

TEST_F(MapRecipeDraws, HeightSegmentIsDrawnByWeight) {
    ChapterStageTerrainBuildDef r;
    // With no segments the pick returns null before it touches the random source.
    EXPECT_TRUE(DrawsNothing([&] { EXPECT_EQ(r.PickRandomHeightSeg(), nullptr); }));

    // Weights 0, 1 and 3 add up to 4, so "b" is expected in a quarter of the draws, "c" in three
    // quarters and "a" in none.
    r.HeightGroupDefList.resize(3);
    r.HeightGroupDefList[0].Name = "a";
    r.HeightGroupDefList[0].Weight = 0;
    r.HeightGroupDefList[1].Name = "b";
    r.HeightGroupDefList[1].Weight = 1;
    r.HeightGroupDefList[2].Name = "c";
    r.HeightGroupDefList[2].Weight = 3;
    std::map<std::string, int> seen;
    for (int i = 0; i < 4000; ++i) {
        const TerrainHeightSegDef* seg = r.PickRandomHeightSeg();
        ASSERT_NE(seg, nullptr);
        EXPECT_GE(seg, r.HeightGroupDefList.data());  // the recipe's own segment, not a copy
        EXPECT_LT(seg, r.HeightGroupDefList.data() + r.HeightGroupDefList.size());
        ++seen[seg->Name];
    }
    EXPECT_EQ(seen["a"], 0);
    EXPECT_NEAR(seen["b"], 1000, 120);
    EXPECT_NEAR(seen["c"], 3000, 120);
}

TEST_F(MapRecipeDraws, FloorOfAHeightComesFromItsBand) {
    PerlinNoiseFloorConfDef conf;
    // Sand has weight 0, so the middle band must give grass each time, although sand stands first
    // in its list.
    conf.RegionList = {Band(0.3f, {Floor("water")}), Band(0.6f, {Floor("sand", 0), Floor("grass")}),
                       Band(1.0f, {Floor("rock")})};
    struct Case {
        float h;
        const char* floor;
    } cases[] = {{-0.2f, "water"}, {0.3f, "water"}, {0.31f, "grass"}, {0.6f, "grass"},
                 {0.61f, "rock"},  {1.0f, "rock"},  {1.01f, ""}};
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) EXPECT_EQ(conf.GetFloorNameByHeight(c.h), c.floor) << c.h;
    EXPECT_TRUE(DrawsNothing([&] { conf.GetFloorNameByHeight(1.5f); }));

    // Bands out of order: a height above the first band fits none of them.
    PerlinNoiseFloorConfDef reversed;
    // Height 0.2 fits both bands and gets "high", which shows that the list is searched in its own
    // order and is not sorted first.
    reversed.RegionList = {Band(0.6f, {Floor("high")}), Band(0.3f, {Floor("low")})};
    EXPECT_EQ(reversed.GetFloorNameByHeight(0.2f), "high");
    EXPECT_EQ(reversed.GetFloorNameByHeight(0.7f), "");
    // A matching band without floors.
    PerlinNoiseFloorConfDef bare;
    bare.RegionList = {Band(1.0f, {})};
    EXPECT_TRUE(DrawsNothing([&] { EXPECT_EQ(bare.GetFloorNameByHeight(0.5f), ""); }));
}
