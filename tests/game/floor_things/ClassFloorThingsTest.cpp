// Stars, the drifting hazards and the small fire on the small fixture fight.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/services/Localization.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/combatants/PlayerHooks.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/WeatherCtrl.h"
#include "game/floor_things/FloorThingsTables.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/OFTStarWall.h"
#include "game/cards/CardTileEffects.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/core/RandomUtil.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HSFight.h"
#include "game/map/HighlightTiles.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/support/FightFixture.h"
#include "support/RunQueriesTap.h"

namespace {
using Rec = Creature::ToReceiveActEffect;

// Fixture for stars, hazards and small fires. It adds a round controller to the stage and answers
// artifact parameter queries from laParams. A test normally sets artifacts, parameters and
// abilities first, places things with Thing<T>, then drives them by hand: RefreshOnMyTurnStart
// stands for one environment step, TransOnFloorThing for a creature's step, and Frames for
// reactions that come with the frame update.
class ClassFloorThingsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
        stage->RoundCtrl = rounds;
        // A key without an entry gives nullopt rather than 0, so a missing parameter stays
        // distinct from one set to zero. The map is looked up at each query, so a test may fill it
        // after SetUp.
        TestRunQueries().LAHoldingIntParamHook = [this](const std::string& key) -> std::optional<int> {
            auto it = laParams.find(key);
            return it == laParams.end() ? std::nullopt : std::optional<int>(it->second);
        };
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to be cleared before the fixture and its map
        // are gone.
        TestRunQueries().LAHoldingIntParamHook = nullptr;
        FightFixture::TearDown();
    }
    // The running step points are filled from the enemy's own WalkStepPoint. Tests with several
    // victims pass names to tell them apart.
    RecordingEnemy* Victim(Crdnt at, const std::string& name = "Victim") {
        auto* e = Thing<RecordingEnemy>(name, at);
        e->walkStepPointRuntime = e->WalkStepPoint;
        return e;
    }
    // One environment step's refresh of the thing, then its move played out.
    void EnvStep(OFTTrap* t) {
        t->RefreshOnMyTurnStart();
        // The result of the wait is not checked: a move still running after 240 frames shows up in
        // the caller's check of the cell.
        FramesUntil([&] { return !t->IsAnyActOrSeriesRunning(); }, 240);
    }
    FTRoundCtrl* rounds = nullptr;
    std::map<std::string, int> laParams;
};

// ---- stars ----

TEST_F(ClassFloorThingsTest, AStarLastsItsRoundsAndTheStayAbilityAddsOne) {
    // With one round to stay, the first refresh already ends the star.
    auto* star = Thing<OFTStar>("Star", {5, 5});
    EXPECT_EQ(star->runtimeStayRound, 1);
    EXPECT_EQ(Count(sounds, "Misc/Star/Popup"), 1);
    EXPECT_FALSE(star->ActMgr);  // moved by tweens only
    star->RefreshOnMyTurnStart();
    EXPECT_TRUE(star->IsDestroying());

    // The ability has to be held before the star is placed, because the extra round is counted at
    // placement: 1 + 1 = 2, so one refresh leaves a round over.
    life::Give(player->AbilityHSMgr.get(), "hs_c1_ab_starStay");
    auto* longer = Thing<OFTStar>("Longer", {5, 4});
    EXPECT_EQ(longer->runtimeStayRound, 2);
    longer->RefreshOnMyTurnStart();
    EXPECT_FALSE(longer->IsDestroying());
}

TEST_F(ClassFloorThingsTest, TheLuckyStarStopsOnceThreeUltraStarsExistAndTheBanKeepsAStarPlain) {
    artifacts = {"la_c1B_luckyStar"};
    // At 100 percent each roll succeeds, so a star that stays plain can only have been stopped by
    // the limit or the ban.
    laParams["la_c1B_luckyStar"] = 100;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Thing<OFTStar>("S" + std::to_string(i), {i, 1})->IsUltraStar());
    EXPECT_EQ(stage->Stat.UltraStarAmt, 3);
    // The count stands at 3 now, so this star stays plain in spite of its certain roll.
    EXPECT_FALSE(Thing<OFTStar>("Fourth", {4, 1})->IsUltraStar());
    auto* banned = Thing<OFTStar>("Banned", {5, 1});
    banned->SetDoNotChangeToUltra(true);
    banned->ChangeToUltraStar();
    EXPECT_FALSE(banned->IsUltraStar());
    // The limit holds for the lucky roll only: with three ultra stars counted, a direct
    // ChangeToUltraStar still works unless the star is banned from it.
    auto* ultra = Thing<OFTStar>("Ultra", {6, 1});
    ultra->ChangeToUltraStar();
    EXPECT_TRUE(ultra->IsUltraStar());
    EXPECT_EQ(ultra->NameKey, "starLightUltra");
    EXPECT_EQ(ultra->DescKey, "starLightUltra_desc");
}

TEST_F(ClassFloorThingsTest, AStarSpikesAnEnemyOnTheWayInAndOut) {
    artifacts = {"la_spikeStar"};
    player->ActBuffDebuffHSMgr->AddState(player, "hs_actBuff_strikeBack", 3, -1);
    ASSERT_TRUE(player->IsHoldingActBuffDebuff("hs_actBuff_strikeBack"));
    auto* e = Victim({4, 4});
    Thing<OFTStar>("Star", {5, 4});
    map->TransOnFloorThing(e, {5, 4});
    // The enemy crosses the star from (4, 4) over (5, 4) to (6, 4). Entering gives one hit and
    // leaving another, which makes the two records below.
    map->TransOnFloorThing(e, {6, 4});
    ASSERT_EQ(e->got.size(), 2u);
    for (const auto& r : e->got) {
        EXPECT_EQ(r->TriggerAndEffects.front()->EffectFrom, EEffectFrom::LegendArtifact);
        ASSERT_TRUE(Eff(r).AttPreview);
        EXPECT_TRUE(Eff(r).AttPreview->HasThisTag(EAttackTag::Star));
    }
}

TEST_F(ClassFloorThingsTest, APoppedStarHoldsItsLandingCellUntilItLands) {
    auto* star = Thing<OFTStar>("Star", {1, 1});
    star->PopToFloor({1, 1}, {4, 1});
    // The star's cell is the landing cell at once, while the star is still in the air.
    EXPECT_EQ(star->Crdnt, (Crdnt{4, 1}));
    // The hold is kept under the group name "Star", so during the flight the cell is refused to
    // that group. It is released on landing, which the wait below looks for.
    EXPECT_FALSE(stage->IsGroupToGoPosHoldOK("Star", {4, 1}));
    ASSERT_TRUE(FramesUntil([&] { return stage->IsGroupToGoPosHoldOK("Star", {4, 1}); }, 240));
    EXPECT_EQ(star->Crdnt, (Crdnt{4, 1}));
}

TEST_F(ClassFloorThingsTest, ABrokenStarWallLeavesAStarOfOneMoreRoundAtItsChanceAndRollsOnce) {
    RegisterLogicEffectTables();
    CardTileEffects::Use(&LogicEffectTileEffects());
    std::vector<Crdnt> cells;
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts())
        if (map->CanStepInto(c) && cells.size() < 30) cells.push_back(c);
    // The draws a 20 % roll makes from this seed, then the walls breaking with that seed, each
    // destroyed twice: only the first call rolls.
    eng::Random::InitState(7);
    int expected = 0;
    // Draw i belongs to wall i. The comparison holds only if the walls break in the order of the
    // cells and nothing else draws in between.
    for (size_t i = 0; i < cells.size(); ++i) expected += RandomUtil::RandomPercent(20) ? 1 : 0;
    std::vector<OFTStarWall*> walls;
    // All walls are placed before the seed is set again, so draws made while placing them cannot
    // shift the sequence.
    for (Crdnt c : cells) walls.push_back(Thing<OFTStarWall>("Wall", c));
    eng::Random::InitState(7);
    for (OFTStarWall* w : walls) {
        EXPECT_EQ(w->ChangeToStarPercent, 20);
        w->DestroyMe();
        // A second roll here would use up a draw and hand each later wall the wrong result,
        // besides the chance of a second star.
        w->DestroyMe();
    }
    int stars = 0;
    for (OFTStar* star : map->GetAllOnMapByType<OFTStar>()) {
        ++stars;
        EXPECT_EQ(star->runtimeStayRound, star->StayRound + 1);
    }
    EXPECT_EQ(stars, expected);
    // These two bounds make sure that the seed gives both outcomes; with no star at all, or one
    // from each wall, the equality above would prove little.
    EXPECT_GT(stars, 0);
    EXPECT_LT(stars, static_cast<int>(cells.size()));
}

TEST_F(ClassFloorThingsTest, TheStarSeamsLengthenEveryStarAndReadTheStarshieldsRoundRecord) {
    auto* a = Thing<OFTStar>("A", {5, 5});
    auto* b = Thing<OFTStar>("B", {2, 2});
    // Compares addresses: the seam must already lead to the floor things' own implementation, or
    // the calls below would test something else.
    ASSERT_EQ(&HSFloorThings::Get(), &FloorThingsForDealers());
    HSFloorThings::Get().AllStarsStayOneRoundMore();
    EXPECT_EQ(a->runtimeStayRound, 2);
    EXPECT_EQ(b->runtimeStayRound, 2);
    EXPECT_FALSE(HSFloorThings::Get().StarProducedInRound(player, 0));  // no starshield
    // A star made in round 2 is what the no-star draw asks about the round after.
    StarshieldPlayerCtrl shield;
    // The shield lives on this test's stack while the player outlives the test body, so the
    // pointer is taken back at the end. The checks in between are EXPECTs, which do not return
    // early, so that line is reached.
    player->StarshieldCtrl = &shield;
    // The round number has to be set before the star is made, because the record is kept under the
    // round in force at that moment: asking for 2 finds it, asking for 1 does not.
    rounds->RoundNum = 2;
    Thing<OFTStar>("C", {6, 6});
    EXPECT_TRUE(HSFloorThings::Get().StarProducedInRound(player, 2));
    EXPECT_FALSE(HSFloorThings::Get().StarProducedInRound(player, 1));
    player->StarshieldCtrl = nullptr;
}

// ---- drifting hazards ----

TEST_F(ClassFloorThingsTest, ANewColdAirWaitsOneStepThenDriftsAndUnderTheWindOnlyDownwind) {
    // The first step uses up the wait and leaves the air in place. The second moves it by one cell
    // in a direction that is left to chance, so only the distance is checked.
    auto* air = Thing<OFTColdAir>("Cold", {2, 2});
    EnvStep(air);
    EXPECT_EQ(air->Crdnt, (Crdnt{2, 2}));
    EnvStep(air);
    EXPECT_EQ(GridMapUtils::GetBlockCntDistance(air->Crdnt, {2, 2}), 1);

    // A minimal weather that reports a wind towards positive x; the stage owns it once it is
    // assigned.
    struct EastWind : WeatherCtrl {
        std::string ClassName() const override { return "EastWind"; }
        std::optional<EAxisDirection> HighlandWindDirection() const override { return EAxisDirection::X_Positive; }
    };
    stage->WeatherC = std::make_unique<EastWind>();
    auto* windy = Thing<OFTColdAir>("Windy", {6, 5});
    // Clearing the stop count skips the waiting step, so the very first step drifts from (6, 5) to
    // (7, 5), the last column.
    windy->StopCnt = 0;
    EnvStep(windy);
    EXPECT_EQ(windy->Crdnt, (Crdnt{7, 5}));
    EnvStep(windy);  // downwind is off the grid: it stays
    EXPECT_EQ(windy->Crdnt, (Crdnt{7, 5}));
}

TEST_F(ClassFloorThingsTest, TwoGasesNeverDriftIntoTheSameCellInOneStep) {
    // Corners leave each gas two cells; the shared one can be taken only once.
    for (int seed = 1; seed <= 20; ++seed) {
        // Each seed gives another pair of choices, and the seed printed with a failure lets that
        // pair be run again.
        eng::Random::InitState(seed);
        auto* a = Thing<OFTMiasma>("A", {0, 1});
        auto* b = Thing<OFTMiasma>("B", {1, 0});
        a->RefreshOnMyTurnStart();
        b->RefreshOnMyTurnStart();
        FramesUntil([&] { return !a->IsAnyActOrSeriesRunning() && !b->IsAnyActOrSeriesRunning(); }, 240);
        EXPECT_FALSE(a->Crdnt == b->Crdnt) << seed;
        a->DestroyMe();
        b->DestroyMe();
        // The destroyed gases need frames to go before the next seed uses the same cells.
        Frames(2);
    }
}

TEST_F(ClassFloorThingsTest, MiasmaPoisonsWhoEntersAndExplodesOnceOnFire) {
    auto* e = Victim({4, 4});
    auto* gas = Thing<OFTMiasma>("Miasma", {5, 4});
    map->TransOnFloorThing(e, {5, 4});
    EXPECT_TRUE(e->IsHoldingActBuffDebuff("hs_actDebuff_poisoning"));
    // The victim leaves before the fire is laid, so the fire meets the gas alone.
    map->TransOnFloorThing(e, {5, 5});
    Thing<TrapFire>("Fire", {5, 4});
    // The gas answers to the fire in the frame update, not when the fire is placed.
    Frames(1);
    EXPECT_TRUE(gas->IsDestroying());
    EXPECT_EQ(Count(sounds, "AttMoveSounds/Explosion"), 0);  // no "nc_barrel_boom" card: nothing runs
}

TEST_F(ClassFloorThingsTest, SandDustDampsFires) {
    // The small fire has to lie there first, since the dust acts on what it finds at placement: a
    // life of 2 drops to 1, and the dust's own refresh takes the last step.
    auto* small = Thing<TrapSmallFire>("Small", {2, 5});
    auto* dust = Thing<OFTSandDust>("Dust", {2, 5});
    EXPECT_EQ(small->runtimeLifeTime, 1);  // a round less at placement
    dust->RefreshOnMyTurnStart();
    EXPECT_TRUE(small->IsDestroying());  // and again each round
    EXPECT_EQ(dust->runtimeLifeTime, 2);
    // One tip comes from the placement and one from the refresh.
    EXPECT_EQ(Count(tips, eng::Localization::Translate("hs_onFireDestroy")), 2);
}

TEST_F(ClassFloorThingsTest, SandDustPutsOutABigFireAndLeavesASmallOneOnlyWhereNoCreatureStands) {
    struct Case {
        Crdnt at;
        bool floaterThere;
    };
    for (Case k : {Case{{2, 5}, false}, Case{{4, 5}, true}}) {
        if (k.floaterThere) Victim(k.at, "Floater")->IsFloating = true;  // the fire lets it be
        auto* fire = Thing<TrapFire>("Fire", k.at);
        // Makes sure that the fire survived its own placement, so its end below is the dust's
        // doing.
        ASSERT_FALSE(fire->IsDestroying());
        Thing<OFTSandDust>("Dust", k.at);
        EXPECT_TRUE(fire->IsDestroying());
        auto* small = map->GetOnFloorThingTypeHere<TrapSmallFire>(k.at);
        // The floating victim counts as a creature on the cell although the fire spares it, so
        // there the big fire goes out without leaving a small one.
        ASSERT_EQ(small != nullptr, !k.floaterThere) << k.at.x;
        if (small) {
            EXPECT_EQ(small->runtimeLifeTime, 2);  // the template's life
            EXPECT_FALSE(small->IsFromPlayer);
        }
    }
}

TEST_F(ClassFloorThingsTest, AWaspStingsAndDiesInFire) {
    auto* e = Victim({4, 4});
    auto* wasp = Thing<OFTWasp>("Wasp", {5, 4});
    map->TransOnFloorThing(e, {5, 4});
    ASSERT_EQ(e->got.size(), 1u);
    EXPECT_EQ(e->got[0]->TriggerAndEffects.front()->EffectFrom, EEffectFrom::Env);
    EXPECT_EQ(Eff(e->got[0]).AttPreview->DamageConstVal, 6);
    EXPECT_EQ(Eff(e->got[0]).BuffDebuffToHold->KeyName, "hs_actDebuff_poisoning");
    EXPECT_EQ(Eff(e->got[0]).BuffDebuffToHold->OvCountdownInt, 2);
    // The enemy is moved off first, so the small fire is still burning when the wasp meets it; a
    // creature on the cell could put it out.
    map->TransOnFloorThing(e, {5, 5});
    Thing<TrapSmallFire>("Fire", {5, 4});
    Frames(1);
    EXPECT_TRUE(wasp->IsDestroying());
}

// ---- small fire ----

TEST_F(ClassFloorThingsTest, SmallFiresOnOneCellMergeTheirDamageButNotANegativeOne) {
    auto* a = Thing<TrapSmallFire>("A", {2, 2});
    a->ExtraDmg = 3;
    // The newcomer takes over the damage of the fire already there, 0 + 3 = 3, and the older one
    // is destroyed.
    auto* b = Thing<TrapSmallFire>("B", {2, 2});
    EXPECT_TRUE(a->IsDestroying());
    EXPECT_EQ(b->ExtraDmg, 3);
    EXPECT_EQ(Count(tips, eng::Localization::Translate("tip_merged")), 1);
    b->ExtraDmg = -5;
    auto* c = Thing<TrapSmallFire>("C", {2, 2});
    EXPECT_TRUE(b->IsDestroying());
    // The older fire gives way again, but its -5 is not carried over: the new fire stays at 0 and
    // no second merge tip is shown.
    EXPECT_EQ(c->ExtraDmg, 0);
    EXPECT_EQ(Count(tips, eng::Localization::Translate("tip_merged")), 1);
}

TEST_F(ClassFloorThingsTest, SteppingIntoASmallFireBurnsAndPutsItOut) {
    struct Case {
        int extra;
        bool damage;
    };
    int i = 0;
    // The damage is the extra value alone. With 0 the effect has no attack part and only sets the
    // victim on fire; with 4 it deals 4 as well.
    for (Case k : {Case{0, false}, Case{4, true}}) {
        auto* e = Victim({4, 4}, "V" + std::to_string(i));
        auto* fire = Thing<TrapSmallFire>("F" + std::to_string(i), {5, 4});
        // Set before the victim steps in, because the effect is built from the value at that
        // moment.
        fire->ExtraDmg = k.extra;
        map->TransOnFloorThing(e, {5, 4});
        ASSERT_EQ(e->got.size(), 1u);
        const auto& eff = Eff(e->got[0]);
        EXPECT_EQ(eff.AttPreview.has_value(), k.damage);
        if (k.damage) { EXPECT_EQ(eff.AttPreview->DamageConstVal, 4); }
        ASSERT_TRUE(eff.BuffDebuffToHold);
        EXPECT_EQ(eff.BuffDebuffToHold->KeyName, "hs_actDebuff_onFire");
        EXPECT_EQ(eff.BuffDebuffToHold->OvCountdownInt, 1);
        EXPECT_TRUE(fire->IsDestroying());
        e->DestroyMe();
        // Clears the victim off (5, 4), so the next case starts with an empty cell for its fire.
        Frames(2);
        ++i;
    }
}

TEST_F(ClassFloorThingsTest, TheArmourArtifactSparesTheFirstSmallFireOnly) {
    artifacts = {"la_c2A_firstSmallFireToArmor"};
    laParams["la_c2A_firstSmallFireToArmor"] = 5;
    int used = 0;
    // These two hooks act as the artifact's use counter: it may work while used is 0, and working
    // raises used to 1. The first fire is turned into armour and the second burns the player as
    // usual.
    TestRunQueries().LACounterCountOKHook = [&](const std::string&) { return used < 1; };
    TestRunQueries().LACounterAddCountHook = [&](const std::string&) { ++used; };
    auto* first = Thing<TrapSmallFire>("First", {4, 3});
    const int def = player->DefenseVal;
    map->TransOnFloorThing(player, {4, 3});
    // The gain equals the artifact's parameter of 5.
    EXPECT_EQ(player->DefenseVal, def + 5);
    EXPECT_TRUE(first->IsDestroying());
    auto* second = Thing<TrapSmallFire>("Second", {5, 3});
    map->TransOnFloorThing(player, {5, 3});
    EXPECT_TRUE(second->IsDestroying());
    // The burning state reaches the player a little later than the step itself, so it is waited
    // for.
    EXPECT_TRUE(FramesUntil([&] { return player->IsHoldingActBuffDebuff("hs_actDebuff_onFire"); }, 5));
}

TEST_F(ClassFloorThingsTest, TheSpreadArtifactSparesThePlayerAndPlantsOneStepFiresAroundTheFire) {
    artifacts = {"la_c2A_skipFireTrapAndSpread"};
    auto* fire = Thing<TrapSmallFire>("Fire", {4, 3});
    // Above the limit for spread fires on purpose: 15 is cut to 10 in the copies.
    fire->ExtraDmg = 15;
    auto* bigFire = Thing<TrapFire>("BigFire", {4, 4});
    // Emptied so that the check after the move sees only what that move brought.
    player->toRcvActEffRecsThisFrame.clear();
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
    // A fire that is skipped is not used up either, unlike one that burns whoever steps in.
    EXPECT_FALSE(fire->IsDestroying());
    EXPECT_EQ(map->GetOnFloorThingTypeHere<TrapSmallFire>({4, 4}), nullptr);  // a fire is there
    EXPECT_FALSE(bigFire->IsDestroying());
    // The other cross neighbours: damage up to 10 and one environment step of life.
    for (Crdnt c : {Crdnt{5, 3}, Crdnt{3, 3}, Crdnt{4, 2}}) {
        // (3, 3) counts as free because the player has just left it for (4, 3). Together with (4,
        // 4), where the big fire lies, these cells are the whole cross.
        auto* spread = map->GetOnFloorThingTypeHere<TrapSmallFire>(c);
        ASSERT_NE(spread, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(spread->ExtraDmg, 10);
        EXPECT_EQ(spread->LifeTime, 1);
        EXPECT_TRUE(spread->IsFromPlayer);
        // With a life of 1 the first refresh ends the copy, where a fire from the template lasts
        // two.
        spread->RefreshOnMyTurnStart();
        EXPECT_TRUE(spread->IsDestroying());
    }
}

TEST_F(ClassFloorThingsTest, ASmallFireLivesTwoEnvironmentSteps) {
    auto* fire = Thing<TrapSmallFire>("Fire", {1, 1});
    fire->RefreshOnMyTurnStart();
    EXPECT_FALSE(fire->IsDestroying());
    fire->RefreshOnMyTurnStart();
    EXPECT_TRUE(fire->IsDestroying());
}

TEST_F(ClassFloorThingsTest, TheFirePathAdjustsTheFireItsPlantingLeftAndPlantsNoneItself) {
    ASSERT_EQ(&HSFloorThings::Get(), &FloorThingsForDealers());
    // With no fire on the cell the adjustment does nothing, so the planting has to come first.
    HSFloorThings::Get().SetSmallFireOnCell({2, 2}, 2, 0);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<TrapSmallFire>({2, 2}), nullptr);
    LET_PlantTrapSmallFire plant;  // the path's planting, the template's life
    plant.OftExecutor = player;
    plant.crdnt = {2, 2};
    plant.ParseParams(Param3Types{"", 0, 0});
    plant.RunEffect();
    auto* fire = map->GetOnFloorThingTypeHere<TrapSmallFire>({2, 2});
    ASSERT_NE(fire, nullptr);
    // The planted fire's damage is remembered rather than assumed to be 0, and the later check is
    // relative to it.
    const int extra = fire->ExtraDmg;
    // Uses up one of the two steps, so that the adjustment has something to restore.
    fire->RefreshOnMyTurnStart();
    ASSERT_FALSE(fire->IsDestroying());
    // The adjustment keeps that fire, adds to its damage and gives it two steps again.
    HSFloorThings::Get().SetSmallFireOnCell({2, 2}, 2, 3);
    // Still a single fire: it was changed in place and not merged with a second one.
    EXPECT_EQ(map->GetAllOnFloorThingTypeHere<TrapSmallFire>({2, 2}).size(), 1u);
    EXPECT_EQ(fire->ExtraDmg, extra + 3);
    // Without the restored life this refresh would already end the fire; now it takes a second
    // one.
    fire->RefreshOnMyTurnStart();
    EXPECT_FALSE(fire->IsDestroying());
    fire->RefreshOnMyTurnStart();
    EXPECT_TRUE(fire->IsDestroying());
}

TEST_F(ClassFloorThingsTest, AFireGhostBurnsEnemiesWithinTwoCellsButNeverThePlayer) {
    auto* near = Victim({5, 5}, "Near");
    auto* far = Victim({6, 6}, "Far");
    // From (4, 4) the near enemy at (5, 5) is 1 + 1 = 2 blocks away and within reach. The player
    // at (3, 3) is also 2 away, so he is spared for who he is and not for the distance.
    auto* ghost = Thing<TrapFireGhost>("Ghost", {4, 4});  // the player stands at (3, 3)
    const int hp = player->HPCurr;
    ghost->RefreshOnMyTurnStart();
    ASSERT_EQ(near->got.size(), 1u);
    EXPECT_EQ(Eff(near->got[0]).AttPreview->DamageConstVal, 6);
    EXPECT_EQ(Eff(near->got[0]).AttPreview->AttAttribute, EAttackAttribute::Fire);
    EXPECT_EQ(Eff(near->got[0]).BuffDebuffToHold->KeyName, "hs_actDebuff_onFire");
    EXPECT_TRUE(far->got.empty());  // block distance 4
    // Gives a hit on the player a frame to take effect before his health is compared.
    Frames(1);
    EXPECT_EQ(player->HPCurr, hp);
    EXPECT_FALSE(ghost->IsDestroying());
    ghost->RefreshOnMyTurnStart();
    EXPECT_TRUE(ghost->IsDestroying());  // its second step is its last
}

TEST_F(ClassFloorThingsTest, TheWindCopiesASmallFireOneAndTwoCellsAwayFromThePlayerUntilSomethingStopsIt) {
    // The player stands at (3, 3); each case blows one fire in its own direction.
    struct Case {
        // first and second are the cells one and two steps beyond the fire on the line from the
        // player; the flags tell which of them must end up with a copy. For "open" the line runs
        // from (3, 3) over the fire at (4, 3) to (5, 3) and (6, 3).
        const char* what;
        Crdnt fire, first, second;
        std::function<void()> setUp;
        bool firstCopy, secondCopy;
    };
    // Filled by the setup of the last case, and kept outside the loop so that the search for
    // copies can leave it out and the checks after the loop can read it.
    TrapSmallFire* absorber = nullptr;
    // Each case uses another of the four directions, so the cases share one fight without clearing
    // up. An obstacle on the first cell also keeps the second one empty, while one on the second
    // leaves the first copy alone.
    const std::vector<Case> cases = {
        {"open", {4, 3}, {5, 3}, {6, 3}, [] {}, true, true},
        {"water second", {2, 3}, {1, 3}, {0, 3}, [&] { map->ChangeFloorRuntime({0, 3}, "Water"); }, true, false},
        {"wall first", {3, 4}, {3, 5}, {3, 6}, [&] { Thing<OnFloorThing>("Wall", {3, 5})->CanStepIn = false; }, false,
         false},
        {"fire first", {3, 2}, {3, 1}, {3, 0}, [&] { absorber = Thing<TrapSmallFire>("Absorber", {3, 1}); }, false,
         false},
    };
    for (const Case& k : cases) {
        k.setUp();
        auto* fire = Thing<TrapSmallFire>("Blown", k.fire);
        fire->ExtraDmg = 3;
        // Differs from the template's 2, so a copy with 3 must have taken the value from the blown
        // fire.
        fire->LifeTime = 3;
        fire->StartBlowCopy();
        EXPECT_TRUE(fire->hasStartBlowCopy) << k.what;
        Frames(20);
        EXPECT_FALSE(fire->hasStartBlowCopy) << k.what;
        EXPECT_FALSE(fire->IsDestroying()) << k.what;  // the blown fire stays
        for (auto [cell, wanted] : {std::pair{k.first, k.firstCopy}, std::pair{k.second, k.secondCopy}}) {
            TrapSmallFire* copy = nullptr;
            // The absorber lies on the first cell of its case and would otherwise pass for a copy.
            for (TrapSmallFire* f : map->GetAllOnFloorThingTypeHere<TrapSmallFire>(cell))
                if (f != absorber && !f->IsDestroying()) copy = f;
            ASSERT_EQ(copy != nullptr, wanted) << k.what << " at " << cell.x << "," << cell.y;
            if (copy) {
                EXPECT_EQ(copy->ExtraDmg, 3) << k.what;
                EXPECT_EQ(copy->LifeTime, 3) << k.what;
            }
        }
    }
    // The fire in the way took the blown one in and lives a step longer.
    ASSERT_NE(absorber, nullptr);
    // The merge gives 0 + 3 = 3 damage, and the life rises from the template's 2 to 3.
    EXPECT_EQ(absorber->ExtraDmg, 3);
    EXPECT_EQ(absorber->LifeTime, 3);
    EXPECT_EQ(absorber->runtimeLifeTime, 3);
    EXPECT_GE(Count(tips, eng::Localization::Translate("tip_merged")), 1);
    // Off the player's row and column the wind starts nothing.
    auto* diagonal = Thing<TrapSmallFire>("Diagonal", {5, 5});
    // At (5, 5) the fire is two columns and two rows away from the player, so there is no straight
    // direction to blow in and the flag stays down.
    diagonal->StartBlowCopy();
    EXPECT_FALSE(diagonal->hasStartBlowCopy);
}

TEST_F(ClassFloorThingsTest, OnlyAnAirProjectileOverTheFireStartsTheWindCopyAndOnlyWithTheArtifact) {
    LayCellsOneUnitApart();
    // Lies in the player's row, two cells from (3, 3), so the wind has a direction once the other
    // conditions are met.
    auto* fire = Thing<TrapSmallFire>("Fire", {5, 3});
    auto* shotGo = eng::GameObject::Create("Shot", stage->ActAnimEffectOnTileRuntimeParent.Get());
    auto* shot = shotGo->AddComponent<ActionEffectContainerProjectile>();
    shot->IsOvAttAttribute = true;
    shot->OvAttAttribute = EAttackAttribute::Air;
    shotGo->transform().SetPosition(map->GetPosOnTile({5, 3}, false));
    // Nothing calls the fire here: it looks for the projectile in its own frame update. The three
    // steps that follow each lack one condition, in turn the artifact, the air attribute and the
    // position, and the last step meets them all.
    Frames(2);
    EXPECT_FALSE(fire->hasStartBlowCopy);  // no artifact
    artifacts = {"la_c2A_blowSmallFire"};
    shot->OvAttAttribute = EAttackAttribute::Fire;
    Frames(2);
    EXPECT_FALSE(fire->hasStartBlowCopy);  // not air
    shot->OvAttAttribute = EAttackAttribute::Air;
    shotGo->transform().SetPosition(map->GetPosOnTile({1, 1}, false));
    Frames(2);
    EXPECT_FALSE(fire->hasStartBlowCopy);  // elsewhere
    shotGo->transform().SetPosition(map->GetPosOnTile({5, 3}, false));
    Frames(2);
    EXPECT_TRUE(fire->hasStartBlowCopy);
}

TEST_F(ClassFloorThingsTest, ASmallFireShowsItsExtraDamageOnHover) {
    RegisterLogicEffectTables();
    CardTileEffects::Use(&LogicEffectTileEffects());
    LET_PlantTrapSmallFireWithDmg plant;
    plant.crdnt = {2, 2};
    // The 5 is the extra damage, which the hover text shows below.
    plant.ParseParams({"", 5, 0});
    plant.RunEffect();
    auto* fire = map->GetOnFloorThingTypeHere<TrapSmallFire>({2, 2});
    ASSERT_NE(fire, nullptr);
    // The display parts come with the fire's template, and the checks below read through them, so
    // they must be there.
    ASSERT_TRUE(fire->DmgDispGO);
    ASSERT_TRUE(fire->TxtExtraDmgVal);
    EXPECT_FALSE(fire->DmgDispGO->activeSelf());
    fire->OnHoverDo();
    EXPECT_TRUE(fire->DmgDispGO->activeSelf());
    EXPECT_EQ(fire->TxtExtraDmgVal->text, "5");
    fire->OnHoverLeaveDo();
    EXPECT_FALSE(fire->DmgDispGO->activeSelf());
}

TEST_F(ClassFloorThingsTest, TheFireGhostsActionZoneShowsItsReachOnHoverInThePlayerStep) {
    auto* ghost = Thing<TrapFireGhost>("Ghost", {3, 5});
    const auto cells = ghost->GetToRunHighlightZone();
    // All cells within 2 blocks of (3, 5) lie on the grid and make 13; without the ghost's own
    // cell and the player's, 11 remain.
    EXPECT_EQ(cells.size(), 11u);  // within 2 of (3, 5), without it and the player's (3, 3)
    for (Crdnt c : cells) {
        EXPECT_LE(GridMapUtils::GetBlockCntDistance(c, ghost->Crdnt), 2);
        EXPECT_NE(c, ghost->Crdnt);
        EXPECT_NE(c, player->Crdnt);
    }
    ghost->OnHoverDo();  // not the player step
    EXPECT_FALSE(ghost->actionHLZoneCtrl);
    rounds->GoStep("FTRoundStepPlayerStep", false);
    // Lets the start of the step play out first, since the player is put back on the grid only
    // afterwards.
    FramesUntil([&] { return stage->IsNothingRunningByAction(true); }, 600);
    map->TransOnFloorThing(player, {3, 3});  // the bare step start takes him off the grid
    ghost->OnHoverDo();
    ASSERT_TRUE(ghost->actionHLZoneCtrl);
    EXPECT_EQ(ghost->actionHLZoneCtrl->HLSlices.size(), 11u);
    EXPECT_EQ(ghost->actionHLZoneCtrl->gameObject()->name().find("TrapPop Ghost HLActionZone") != std::string::npos,
              true);
    ghost->OnHoverLeaveDo();
    EXPECT_FALSE(ghost->actionHLZoneCtrl);
    // The zone is opened again and the ghost destroyed without a hover leave in between:
    // destroying it has to take the zone away as well.
    ghost->OnHoverDo();
    ghost->DestroyMe();
    EXPECT_FALSE(ghost->actionHLZoneCtrl);
    // With the player dead the ghost has no zone to show, even though its position is unchanged.
    player->HPCurr = 0;
    EXPECT_TRUE(ghost->GetToRunHighlightZone().empty());
}

}  // namespace
