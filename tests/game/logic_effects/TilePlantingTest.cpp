// The cell effects that plant traps, fires, acid and stars, on the small fixture fight with the
// shipped templates.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Resources.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/OFTPickable.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapFires.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/logic_effects/LET_Stars.h"
#include "game/cards/CardTileEffects.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/FloorTile.h"
#include "game/map/TemplateProtoCache.h"
#include "game/support/FightFixture.h"
#include "game/support/CellEffectMaker.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

namespace {
// Runs the effects that plant traps, fires, acid and stars on single cells and reads the result
// back from the map. Let builds a parsed effect with the player as executor, so a test can ask
// IsThisPosValid or look at its fields; Run builds one and runs it at once. The two questions are
// separate, since some planters check the cell again when they run and others do not. Artifacts
// and their parameters reach the effects through a hook on the shared run queries, which SetUp
// installs and TearDown takes away. Things being destroyed may still be listed on a cell, so the
// counting helpers skip them.
constexpr const char* kSandDust = "Prefabs/OnMapThings/Env/OFT_SandDust";

// Counts the pick-ups and does nothing else, so it stays on its cell and can be picked again.
class CountingPickable : public OFTPickable {
public:
    int picks = 0;
    void OnPickBySomeone(Creature*) override { ++picks; }
};

class TilePlantingTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // The effects are built by class name, so their tables have to be registered before a test
        // calls Let or Run.
        RegisterLogicEffectTables();
        CardTileEffects::Use(&LogicEffectTileEffects());
        // Answers from laParams, and with no value for a key that the test did not set. The lambda
        // holds `this`.
        TestRunQueries().LAHoldingIntParamHook = [this](const std::string& key) -> std::optional<int> {
            auto it = laParams.find(key);
            return it == laParams.end() ? std::nullopt : std::optional<int>(it->second);
        };
    }
    void TearDown() override {
        // The hook object outlives the test and would keep a pointer to a fixture that is gone, so
        // it is cleared before the base class tears down.
        TestRunQueries().LAHoldingIntParamHook = nullptr;
        FightFixture::TearDown();
    }
    // A fresh effect of that class, parsed, at the cell, with the player as executor.
    std::unique_ptr<LogicEffectOnMapTile> Let(const std::string& cls, Param3Types p, Crdnt at = {0, 0}) {
        return MakeCellEffect(cls, p, at, player);
    }
    void Run(const std::string& cls, Param3Types p, Crdnt at) {
        // A class name that yields no effect is skipped without failing the test, so a check that
        // nothing was planted depends on the name being right.
        if (auto let = Let(cls, p, at)) let->RunEffect();
    }
    // The floor of the cell renamed, as the put configurations name floors.
    void NameFloor(Crdnt c, const std::string& name) { map->GetFloorGOByCrdnt(c)->gameObject()->SetName(name); }
    // Counts things of T and of types derived from it, so CountOn<OFTTrap> also finds fires and
    // acid.
    template <class T>
    int CountOn(Crdnt c) {
        int n = 0;
        for (T* t : map->GetAllOnFloorThingTypeHere<T>(c))
            if (!t->IsDestroying()) ++n;
        return n;
    }
    std::vector<OFTStar*> Stars() {
        std::vector<OFTStar*> out;
        for (OFTStar* s : map->GetAllOnMapByType<OFTStar>())
            if (!s->IsDestroying()) out.push_back(s);
        return out;
    }
    std::map<std::string, int> laParams;
};

// ---- the configured planter ----

TEST_F(TilePlantingTest, APlantTrapLoadsByNameOrFullPathAndRecordsWhereTheTemplateCameFrom) {
    // A bare name is looked up in the common trap folder and a full path is taken as it stands. In
    // both cases PrefabFrom holds the full path.
    auto bear = Let("LET_PlantTrap", {"Trap_BearTrap", 0, 0}, {2, 2});
    bear->RunEffect();
    auto* trap = map->GetOnFloorThingTypeHere<TrapBearTrap>({2, 2});
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->PrefabFrom, "Prefabs/OnMapThings/Comm/Traps/Trap_BearTrap");

    auto dust = Let("LET_PlantTrap", {kSandDust, 99, 0}, {4, 4});
    EXPECT_EQ(static_cast<LET_PlantTrap*>(dust.get())->trapPath, kSandDust);
    dust->RunEffect();
    auto* planted = map->GetOnFloorThingTypeHere<OFTTrap>({4, 4});
    ASSERT_NE(planted, nullptr);
    EXPECT_EQ(planted->PrefabFrom, kSandDust);
    EXPECT_EQ(planted->gameObject()->parent(), stage->OnFloorThingRuntimeParent.Get());
}

TEST_F(TilePlantingTest, AnEmptyOrUnknownTemplatePlantsNothingAndIsNotForced) {
    // The 99 asks for a forced plant, but without a template the force is dropped, so the ordinary
    // rules for a blocked cell apply.
    auto empty = Let("LET_PlantTrap", {"", 99, 0}, rock->Crdnt);
    EXPECT_FALSE(static_cast<LET_PlantTrap*>(empty.get())->isForcePut);
    EXPECT_FALSE(empty->IsThisPosValid(rock->Crdnt));  // not forced: the rock's cell is refused
    EXPECT_TRUE(empty->IsThisPosValid({2, 2}));        // no blacklist to ask
    empty->RunEffect();
    LogCapture log(eng::LogLevel::Warning);
    auto missing = Let("LET_PlantTrap", {"Trap_NoSuchThing", 99, 0}, {2, 2});
    missing->RunEffect();
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTTrap>({2, 2}), nullptr);
    // The warning repeats the name as it was given, not a path built from it.
    EXPECT_EQ(log.Count("LET_PlantTrap: no trap template at Trap_NoSuchThing"), 1) << log.Joined();
    // A template that is not a trap plants nothing either.
    auto star = Let("LET_PlantTrap", {"Prefabs/OnMapThings/SP/StarLight", 99, 0}, {2, 2});
    star->RunEffect();
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTStar>({2, 2}), nullptr);
    EXPECT_EQ(log.Count("no trap template at Prefabs/OnMapThings/SP/StarLight"), 1) << log.Joined();
}

TEST_F(TilePlantingTest, AFixedPlanterWithoutItsTemplatePlantsNothingWithOneWarning) {
    // Changed after SetUp, so the fixture itself was still built with the shipped templates and
    // just the planters below come up empty.
    eng::Resources::SetRoot(CG_TEST_DATA);  // no trap templates there
    LogCapture log(eng::LogLevel::Warning);
    Run("LET_PlantTrapSmallFire", {"", 0, 0}, {2, 2});
    Run("LET_PlantTrapAcid", {}, {4, 4});
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTTrap>({2, 2}), nullptr);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTTrap>({4, 4}), nullptr);
    // A fixed planter has no name parameter, so its warning carries its class and the full path it
    // looked for.
    EXPECT_EQ(log.Count("LET_PlantTrapSmallFire: no fitting template at Prefabs/OnMapThings/Comm/Traps/Trap_SmallFire"),
              1)
        << log.Joined();
    EXPECT_EQ(log.Count("LET_PlantTrapAcid: no fitting template at Prefabs/OnMapThings/Comm/Traps/Trap_AcidOnFloor"), 1)
        << log.Joined();
}

TEST_F(TilePlantingTest, AForcedPlantTakesABlockedCellButNotARevealedPopUpTrapOrABlacklistedFloor) {
    auto acid = Let("LET_PlantTrap", {"Trap_AcidOnFloor", 99, 0});
    // The put configuration comes with the template, and the floor refusal further down depends on
    // it, so the test stops here if there is none.
    ASSERT_NE(static_cast<LET_PlantTrap*>(acid.get())->putConf.Get(), nullptr);
    EXPECT_TRUE(acid->IsThisPosValid(rock->Crdnt));
    EXPECT_TRUE(acid->IsThisPosValid(player->Crdnt));
    // A pop-up trap that has not shown itself does not count as an obstacle. From Ready on it
    // blocks, even for a forced plant.
    auto* hidden = Thing<TrapPop>("Hidden", {2, 2});
    EXPECT_TRUE(acid->IsThisPosValid({2, 2}));
    for (auto st : {TrapPop::EState::Ready, TrapPop::EState::Fired}) {
        hidden->state = st;
        EXPECT_FALSE(acid->IsThisPosValid({2, 2}));
    }
    Thing<OFTTrap>("Plain", {4, 2});
    EXPECT_FALSE(acid->IsThisPosValid({4, 2}));  // any other trap blocks
    // The blacklist goes by the name of the floor object, so renaming it is enough to get the cell
    // refused.
    NameFloor({5, 5}, "Water");
    EXPECT_FALSE(acid->IsThisPosValid({5, 5}));
    // Not forced: the blocked cell is refused, yet running plants there all the same.
    auto unforced = Let("LET_PlantTrap", {"Trap_AcidOnFloor", 1, 0}, rock->Crdnt);
    EXPECT_FALSE(unforced->IsThisPosValid(rock->Crdnt));
    // RunEffect of this planter does not ask IsThisPosValid again; a caller that wants the rules
    // kept has to ask first.
    unforced->RunEffect();
    EXPECT_EQ(CountOn<TrapAcidOnFloor>(rock->Crdnt), 1);
}

TEST_F(TilePlantingTest, PlantInRangeCoversItsRadiusWithoutTheExecutorsCell) {
    const auto all = GridMapUtils::GetFullMapCrdnts();
    // The radius is measured from the executor at (3, 3), not from the effect's cell. At 0 the
    // sole cell in reach is the executor's own, which is left out, so nothing remains.
    auto none = Let("LET_PlantTrapInRange", {"Trap_BearTrap", 0, 0});
    EXPECT_TRUE(none->GetAllValidCrdntsInList(all).empty());
    auto whole = Let("LET_PlantTrapInRange", {"Trap_BearTrap", 99, 0});
    // No two cells of this map are 99 apart, so the radius takes in the whole of it.
    const auto cells = whole->GetAllValidCrdntsInList(all);
    EXPECT_EQ(cells.size(), all.size() - 1);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), player->Crdnt), 0);
    auto two = Let("LET_PlantTrapInRange", {"Trap_BearTrap", 2, 0});
    for (Crdnt c : two->GetAllValidCrdntsInList(all)) EXPECT_LE(GridMapUtils::GetBlockCntDistance(c, {3, 3}), 2);
    // Four cells lie at distance 1 and eight at distance 2, and all of them are on the map.
    EXPECT_EQ(two->GetAllValidCrdntsInList(all).size(), 12u);
}

// ---- fires and acid ----

TEST_F(TilePlantingTest, ASmallFiresLifeComesFromItsNumberWithOneReadAsTwo) {
    // Read from the template, so the cases for 0 and below follow the shipped life instead of
    // repeating it as a number.
    const int own = TemplateProtoCache::Load<TrapSmallFire>("Prefabs/OnMapThings/Comm/Traps/Trap_SmallFire")->LifeTime;
    struct Case {
        int intParam, life;
    };
    int x = 0;
    for (Case k : {Case{1, 2}, Case{3, 3}, Case{4, 4}, Case{0, own}, Case{-2, own}}) {
        // Each case gets a cell of its own along row 1, so no fire meets an earlier one.
        const Crdnt at{x++, 1};
        Run("LET_PlantTrapSmallFire", {"", k.intParam, 0}, at);
        auto* fire = map->GetOnFloorThingTypeHere<TrapSmallFire>(at);
        ASSERT_NE(fire, nullptr) << k.intParam;
        EXPECT_EQ(fire->LifeTime, k.life) << k.intParam;
        EXPECT_EQ(fire->runtimeLifeTime, k.life) << k.intParam;
        // The plain planter does not mark its fire as the player's, although Let made the player
        // its executor.
        EXPECT_FALSE(fire->IsFromPlayer);
    }
    // The damaging planter keeps a life of 1 given after parsing.
    LET_PlantTrapSmallFireWithDmg dmg;
    dmg.crdnt = {5, 1};
    dmg.ParseParams({"forcePlant", 4, 0});
    // Parsing turns a small fire's 1 into 2, but a life set afterwards is kept, so this call has
    // to follow ParseParams. The 4 parsed above is extra damage, not life.
    dmg.SetLifeTime(1);
    dmg.RunEffect();
    auto* fire = map->GetOnFloorThingTypeHere<TrapSmallFire>({5, 1});
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->LifeTime, 1);
    EXPECT_EQ(fire->ExtraDmg, 4);
    EXPECT_TRUE(fire->IsFromPlayer);
}

TEST_F(TilePlantingTest, OnlyForcePlantAmongTheTokensLetsADamagingFireUnderACreature) {
    const Crdnt at = enemyA->Crdnt;
    // An unknown token gives no force, so the occupied cell is refused.
    Run("LET_PlantTrapSmallFireWithDmg", {"hot", 3, 0}, at);
    EXPECT_EQ(CountOn<TrapSmallFire>(at), 0);
    Run("LET_PlantTrapSmallFire", {"", 0, 0}, at);  // the plain one never goes under a creature
    EXPECT_EQ(CountOn<TrapSmallFire>(at), 0);
    // Emptied so that the single record counted below can come from this fire alone.
    enemyA->toRcvActEffRecsThisFrame.clear();
    // The tokens are split at the semicolons; forcePlant counts in any place and its unknown
    // neighbours are ignored.
    Run("LET_PlantTrapSmallFireWithDmg", {"hot;forcePlant;x", 3, 0}, at);
    // Planted under it, the fire burns the creature at once and is used up.
    EXPECT_EQ(enemyA->toRcvActEffRecsThisFrame.size(), 1u);
    // An obstacle is refused even with force; a blacklisted floor by every fire.
    Run("LET_PlantTrapSmallFireWithDmg", {"forcePlant", 0, 0}, rock->Crdnt);
    EXPECT_EQ(CountOn<TrapSmallFire>(rock->Crdnt), 0);
    NameFloor({5, 5}, "Water");
    for (const char* cls : {"LET_PlantTrapSmallFire", "LET_PlantTrapSmallFireWithDmg", "LET_PlantTrapBlueFire",
                            "LET_PlantTrapDarkFire", "LET_PlantTrapAcid"}) {
        // These planters refuse the floor while running, unlike LET_PlantTrap, which plants on a
        // refused cell when it is run directly.
        Run(cls, {"forcePlant", 0, 0}, {5, 5});
        EXPECT_EQ(CountOn<OFTTrap>({5, 5}), 0) << cls;
    }
}

TEST_F(TilePlantingTest, AcidOnAcidAndBlueFireOnASmallFireOnlyRestartTheOldOne) {
    Run("LET_PlantTrapAcid", {}, {2, 2});
    auto* acid = map->GetOnFloorThingTypeHere<TrapAcidOnFloor>({2, 2});
    ASSERT_NE(acid, nullptr);
    // Set by hand so that a restart shows: the same acid has to climb back to its full life
    // without a second one appearing.
    acid->runtimeLifeTime = 0;
    Run("LET_PlantTrapAcid", {}, {2, 2});
    EXPECT_EQ(CountOn<TrapAcidOnFloor>({2, 2}), 1);
    EXPECT_EQ(acid->runtimeLifeTime, acid->LifeTime);

    Run("LET_PlantTrapSmallFire", {"", 0, 0}, {4, 5});
    auto* small = map->GetOnFloorThingTypeHere<TrapSmallFire>({4, 5});
    ASSERT_NE(small, nullptr);
    small->runtimeLifeTime = 1;
    // A small fire already on the cell wins over the blue one: it gets its full life back and no
    // blue fire is planted.
    Run("LET_PlantTrapBlueFire", {}, {4, 5});
    EXPECT_EQ(CountOn<TrapBlueFire>({4, 5}), 0);
    EXPECT_EQ(small->runtimeLifeTime, small->LifeTime);
    Run("LET_PlantTrapBlueFire", {}, {4, 6});
    EXPECT_EQ(CountOn<TrapBlueFire>({4, 6}), 1);

    // A thing that destroys acid refuses it; one destroyed by acid makes way.
    auto* guard = Thing<OFTTrap>("Guard", {6, 2});
    // The coexist type of the thing on the cell decides. DestroyAcid keeps the acid out, while
    // DestroyByAcid lets it in and removes the thing.
    guard->AcidCoexistType = OnFloorThing::EAcidCoexistType::DestroyAcid;
    Run("LET_PlantTrapAcid", {}, {6, 2});
    EXPECT_EQ(CountOn<TrapAcidOnFloor>({6, 2}), 0);
    auto* weed = Thing<OFTTrap>("Weed", {6, 3});
    weed->AcidCoexistType = OnFloorThing::EAcidCoexistType::DestroyByAcid;
    Run("LET_PlantTrapAcid", {}, {6, 3});
    EXPECT_TRUE(weed->IsDestroying());
    EXPECT_EQ(CountOn<TrapAcidOnFloor>({6, 3}), 1);
}

TEST_F(TilePlantingTest, ADarkFireIsRefusedOnBlackGasAndReplacesAnOlderOne) {
    Thing<TrapBlackGas>("Gas", {2, 2});
    Run("LET_PlantTrapDarkFire", {"", 3, 0}, {2, 2});
    EXPECT_EQ(CountOn<TrapDarkFire>({2, 2}), 0);
    Run("LET_PlantTrapDarkFire", {"", 3, 0}, {4, 5});
    auto* older = map->GetOnFloorThingTypeHere<TrapDarkFire>({4, 5});
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->LifeTime, 3);
    Run("LET_PlantTrapDarkFireBoss", {"", 0, 0}, {4, 5});  // 100 %: a fire of life 4
    EXPECT_TRUE(older->IsDestroying());
    // The older fire is replaced, not refreshed. It may still be listed on the cell, which is why
    // the loop below skips whatever is being destroyed.
    ASSERT_EQ(CountOn<TrapDarkFire>({4, 5}), 1);
    for (TrapDarkFire* f : map->GetAllOnFloorThingTypeHere<TrapDarkFire>({4, 5}))
        if (!f->IsDestroying()) {
            EXPECT_EQ(f->LifeTime, 4);
        }
    // The range variant refuses this cell although nothing in the test has touched it.
    EXPECT_FALSE(Let("LET_PlantTrapDarkFireRange", {"", 50, 0})->IsThisPosValid({1, 1}));
}

TEST_F(TilePlantingTest, TheFireCrossAtACornerLandsOnThreeCells) {
    Run("LET_PlantTrapSmallFireWithDmgCross", {"", 2, 0}, {0, 0});
    int fires = 0;
    for (TrapSmallFire* f : map->GetAllOnMapByType<TrapSmallFire>()) {
        ++fires;
        EXPECT_EQ(f->ExtraDmg, 2);
        EXPECT_LE(GridMapUtils::GetBlockCntDistance(f->Crdnt, {0, 0}), 1);
    }
    // A full cross has five cells. Around (0, 0) two of them are off the map, which leaves (0, 0),
    // (1, 0) and (0, 1).
    EXPECT_EQ(fires, 3);
}

// ---- stars ----

TEST_F(TilePlantingTest, OneStarWithRadiusZeroLandsOnTheCellOrTheNearestFreeOne) {
    // The text is the radius and the number is how many stars to pop.
    Run("LET_PopStar", {"0", 1, 0}, {5, 5});
    ASSERT_EQ(Stars().size(), 1u);
    EXPECT_EQ(Stars()[0]->Crdnt, (Crdnt{5, 5}));
    Run("LET_PopStar", {"0", 1, 0}, {5, 5});  // a star is there: one cell further
    ASSERT_EQ(Stars().size(), 2u);
    // Index 1 is read as the newer star, so this relies on the map listing the stars in the order
    // they came.
    EXPECT_EQ(GridMapUtils::GetBlockCntDistance(Stars()[1]->Crdnt, {5, 5}), 1);
    // A held landing cell is passed over the same way.
    stage->RecordGroupToGoPosHold("Star", {1, 1});
    Run("LET_PopStar", {"0", 1, 0}, {1, 1});
    EXPECT_EQ(CountOn<OFTStar>({1, 1}), 0);
    EXPECT_EQ(Stars().size(), 3u);
}

TEST_F(TilePlantingTest, PoppedStarsTakeDistinctCellsWithinTheRadiusTheArtifactsGive) {
    struct Case {
        std::vector<std::string> held;
        std::string str;
        int radius;
    };
    // Without an artifact the radius is 3. la_c1B_rngLess makes it 2, also when both are held, and
    // la_c1B_rngLessEX alone makes it 1. A radius written in the text is used instead, so the
    // third row gives 1 and not 2.
    for (const Case& k : {Case{{"la_c1B_rngLess", "la_c1B_rngLessEX"}, "", 2}, Case{{"la_c1B_rngLessEX"}, "", 1},
                          Case{{"la_c1B_rngLess"}, "1", 1}, Case{{}, "", 3}}) {
        for (OFTStar* s : Stars()) s->DestroyMe();
        Frames(90);  // the landing holds end with the flights
        artifacts = k.held;
        const auto ring = GridMapUtils::GetAllGridsRadius({3, 3}, k.radius, false);
        // As many stars are asked for as the ring has cells, so there is none to spare: two stars
        // on one cell would leave the set too small.
        Run("LET_PopStar", {k.str, static_cast<int>(ring.size()), 0}, {3, 3});
        std::set<std::pair<int, int>> cells;
        for (OFTStar* s : Stars()) {
            EXPECT_LE(GridMapUtils::GetBlockCntDistance(s->Crdnt, {3, 3}), k.radius) << k.radius;
            cells.insert({s->Crdnt.x, s->Crdnt.y});
        }
        EXPECT_EQ(cells.size(), ring.size()) << k.radius;
    }
}

TEST_F(TilePlantingTest, TwoPopsInOneFrameNeverShareACellAndABadRadiusPlacesNone) {
    Run("LET_PopStar", {"1", 3, 0}, {4, 4});
    // No frame passes between the two pops, so the second has to respect the cells taken by the
    // first. Just five cells lie within distance 1 of (4, 4), so six distinct cells mean that at
    // least one star went further out.
    Run("LET_PopStar", {"1", 3, 0}, {4, 4});
    std::set<std::pair<int, int>> cells;
    for (OFTStar* s : Stars()) cells.insert({s->Crdnt.x, s->Crdnt.y});
    EXPECT_EQ(Stars().size(), 6u);
    EXPECT_EQ(cells.size(), 6u);

    LogCapture log;
    Run("LET_PopStar", {"9", 1, 0}, {1, 1});
    // The message gives placed over asked: a radius of 9 places none of the one star.
    EXPECT_TRUE(log.Has("LET_PopStar 0/1")) << log.Joined();
    log.Clear();
    Run("LET_PopStar", {"two", 1, 0}, {1, 1});
    // A radius that is not a number is reported as one error, and the star count checked below
    // stays at the six from before.
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u) << log.Joined();
    EXPECT_EQ(Stars().size(), 6u);
}

TEST_F(TilePlantingTest, PlantedStarsStandAtOnceNormalNeverUltraAndUltraAlways) {
    // The lucky artifact is held with a parameter of 100, and the normal star must still come out
    // normal.
    artifacts = {"la_c1B_luckyStar"};
    laParams["la_c1B_luckyStar"] = 100;
    Run("LET_PlantStarNormalHere", {}, {2, 2});
    auto* normal = map->GetOnFloorThingTypeHere<OFTStar>({2, 2});
    ASSERT_NE(normal, nullptr);
    EXPECT_FALSE(normal->IsUltraStar());
    // A planted star has no flight, so its cell carries no landing hold.
    EXPECT_TRUE(stage->IsGroupToGoPosHoldOK("Star", {2, 2}));  // landed
    Run("LET_PlantStarHere", {}, {2, 2});
    EXPECT_EQ(CountOn<OFTStar>({2, 2}), 1);
    // Cleared so that the ultra star below owes nothing to the artifact.
    artifacts.clear();
    Run("LET_PlantStarUltraHere", {}, {4, 2});
    auto* ultra = map->GetOnFloorThingTypeHere<OFTStar>({4, 2});
    ASSERT_NE(ultra, nullptr);
    EXPECT_TRUE(ultra->IsUltraStar());
}

TEST_F(TilePlantingTest, AStarThrownFromThePlayerLandsWithinThreeOnAFreeOrHittableCell) {
    auto to = Let("LET_PopStarTo", {});
    EXPECT_TRUE(to->IsThisPosValid({6, 3}));
    EXPECT_FALSE(to->IsThisPosValid({7, 3}));      // four away
    // The crate and the wall both block their cells, and both cells are 2 away from the player.
    // What differs is the type: a thing that can be hit is a fair target, any other blocker is
    // not.
    Thing<OFTCanBeHit>("Crate", {3, 5})->CanStepIn = false;
    EXPECT_TRUE(to->IsThisPosValid({3, 5}));
    auto* wall = Thing<OnFloorThing>("Wall", {2, 4});
    wall->CanStepIn = false;
    EXPECT_FALSE(to->IsThisPosValid({2, 4}));
    to->crdnt = {5, 3};
    to->RunEffect();
    EXPECT_EQ(CountOn<OFTStar>({5, 3}), 1);
    // The star that has just landed makes its own cell invalid for the next throw.
    EXPECT_FALSE(to->IsThisPosValid({5, 3}));
}

TEST_F(TilePlantingTest, APickUpFromAfarTakesEveryPickUpOnTheCellForACreatureOnly) {
    auto* a = Thing<CountingPickable>("A", {5, 5});
    auto* b = Thing<CountingPickable>("B", {5, 5});
    // The casts give both entries the same pointer type, which the braced list needs. They stand
    // for no executor at all and for one that is not a creature.
    for (OnFloorThing* executor : {static_cast<OnFloorThing*>(nullptr), static_cast<OnFloorThing*>(rock)}) {
        auto let = Let("LET_PickUpItemOnFloor", {}, {5, 5});
        // Let has made the player the executor, so it is replaced before the run.
        let->OftExecutor = executor;
        let->RunEffect();
    }
    EXPECT_EQ(a->picks + b->picks, 0);
    Run("LET_PickUpItemOnFloor", {}, {5, 5});
    EXPECT_EQ(a->picks, 1);
    EXPECT_EQ(b->picks, 1);
}

}  // namespace
