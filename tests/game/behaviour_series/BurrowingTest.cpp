/*
 * Runs the enemy's burrowing series by class name and parameter string and checks where the enemy
 * surfaces, what it hits and which cards it plays. The fixture takes over two exits: card plays
 * are recorded with their time and cell, and a tap on the series services counts hiding and
 * surfacing. The tap also supplies the warning zone that tells a drill-out which cell to strike.
 * The last test removes the tap so that the enemy's own hooks do the work.
 */
#include <gtest/gtest.h>

#include "SeriesFixture.h"
#include "engine/core/Time.h"
#include "game/behaviour_series/AAS_Burrowing.h"
#include "game/behaviour_series/BehaviourSeriesServices.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/HighlightTiles.h"

namespace {
// Counts the enemy's hiding and coming out, and answers the announcing zone a test gives.
struct BurrowTap : BehaviourSeriesServices {
    // Hiding is counted but not carried out, so with the tap in place the enemy's own hiding flag
    // says nothing.
    void HideMe(Enemy*, bool) override { ++hidden; }
    void ComeOutMe(Enemy*, bool) override { ++cameOut; }
    HSV3ZoneCtrl* EarlyHLZone(Enemy*) override { return zone; }
    int cameOut = 0, hidden = 0;
    // Null until a test sets it, meaning that no zone has been announced.
    HSV3ZoneCtrl* zone = nullptr;
};

class BurrowingTest : public SeriesFixture {
protected:
    void SetUp() override {
        SeriesFixture::SetUp();
        loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader = loader;
        // Plays are caught here, and each one must name enemyA as its executor, whichever test is
        // running.
        plays.Take([this](ActReleasePosPreview& p) {
            runs.push_back({eng::Time::time(), p.PlaceAtCrdnt});
            EXPECT_EQ(p.Executor.Get(), enemyA);
        });
        BehaviourSeriesServices::Use(&tap);
    }
    void TearDown() override {
        GameAPPGlobal::CardV3Loader = nullptr;
        // The services hold a plain pointer to a member of this fixture, so it is withdrawn before
        // the fixture goes away.
        BehaviourSeriesServices::Use(nullptr);
        SeriesFixture::TearDown();
    }
    // Runs one series until its end callback fires, for at most 600 frames. The count is returned,
    // not just a flag, so a test can require exactly one end.
    int Run(const std::string& cls, const std::string& str) {
        int ended = 0;
        enemyA->ActSeriesMgr->RegisterAndRun(
            cls, str, enemyA, [&] { ++ended; }, nullptr);
        EXPECT_TRUE(FramesUntil([&] { return ended > 0; }, 600));
        return ended;
    }
    std::shared_ptr<CardV3ConfLoader> loader;
    std::vector<std::pair<float, Crdnt>> runs;
    BurrowTap tap;
    // Short names for the tap's counters. Members initialise in declaration order, so both
    // references must stay below tap.
    int& cameOut = tap.cameOut;
    int& hidden = tap.hidden;
};
}  // namespace

TEST_F(BurrowingTest, ABurrowOutGoesToTheBetterDistanceAndRepeatsItsCardTwoTenthsApart) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = "ec_burrowSpit";
    card->Base.MainType = ECardMainType::Tactics;  // placed on the enemy's own cell
    card->Base.ExecuteTimes = 3;
    loader->EnemyCardsDict["ec_burrowSpit"] = card;
    EXPECT_EQ(Run("AAS_BurrowOutUseCard", "2;ec_burrowSpit"), 1);
    EXPECT_EQ(GridMapUtils::GetBlockCntDistance(enemyA->Crdnt, player->Crdnt), 2);
    // The series can end before its repeated plays are through. Forty frames, about 0.67 s, cover
    // the last one at 0.4 s.
    Frames(40);
    ASSERT_EQ(runs.size(), 3u);
    // Plays fall on frame boundaries, so a gap may be off by up to one frame. The third play is
    // measured from the first, which keeps two such errors from adding up.
    EXPECT_NEAR(runs[1].first - runs[0].first, 0.2f, 1.0f / 60 + 1e-4f);
    EXPECT_NEAR(runs[2].first - runs[0].first, 0.4f, 1.0f / 60 + 1e-4f);
    for (auto& r : runs) EXPECT_EQ(r.second, enemyA->Crdnt);
}

TEST_F(BurrowingTest, ABurrowOutCardInNeitherIndexEndsTheSeries) {
    // The series has to report its end even when it finds no card, or whoever waits for the
    // callback would wait on.
    EXPECT_EQ(Run("AAS_BurrowOutUseCard", "2;ec_nowhere"), 1);
    EXPECT_TRUE(runs.empty());
}

TEST_F(BurrowingTest, ADrillOutThrowsThePlayerAsideHurtsItAndComesOutOnTheCell) {
    auto* zoneGO = eng::GameObject::Create("EarlyZone", stage->gameObject());
    auto* zone = zoneGO->AddComponent<HSV3ZoneCtrl>();
    auto* slice = eng::GameObject::Create("Slice", zoneGO)->AddComponent<HighlightSliceV3>();
    HighlightTileInfo info;
    // The slice's cell is the target of the drill-out, here the one the player stands on.
    info.Crdnt = player->Crdnt;
    slice->Info = info;
    zone->HLSlices.push_back(slice);
    tap.zone = zone;
    const Crdnt at = player->Crdnt;
    EXPECT_EQ(Run("AAS_DrillOutAttack", "2;12"), 1);
    Frames(2);
    // The player has to leave the cell for the enemy to surface there. It lands at most two cells
    // away and still takes the full 12.
    EXPECT_NE(player->Crdnt, at);
    EXPECT_LE(GridMapUtils::GetBlockCntDistance(player->Crdnt, at), 2);
    EXPECT_EQ(player->HPCurr, 100 - 12);
    EXPECT_EQ(enemyA->Crdnt, at);
    EXPECT_EQ(cameOut, 1);
    EXPECT_EQ(hidden, 0);
}

TEST_F(BurrowingTest, AFarPlayerSendsTheEnemyUndergroundWithoutAttacking) {
    map->TransOnFloorThing(player, {1, 1});  // 5 cells from (6, 0)
    // The parameter 3 is less than the distance, so the series hides the enemy once and ends
    // without playing a card.
    EXPECT_EQ(Run("AAS_AttAndGoUnderground", "3"), 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(runs.empty());
}

namespace {
// A container that counts the hits it takes.
struct CountingJar : OFTContainer {
    // Replaces the container's own reaction, so the jar just records the hit. The leading :: names
    // the global type Crdnt, since things such as enemyA also have a member of that name.
    void HitByAtt(int reduce, EAttackAttribute, OnFloorThing*, ::Crdnt, const std::string&) override {
        hits.push_back(reduce);
    }
    std::vector<int> hits;
};
}  // namespace

TEST_F(BurrowingTest, ADrillOutHitsAJarOnItsCellAndDestroysOnlyTheDrillableTrap) {
    const Crdnt at{5, 5};
    auto* jar = Thing<CountingJar>("Jar", at);
    auto* drillable = Thing<OFTTrap>("Drillable", at);
    // Both flags are set on this trap. The other one has just the general flag, so the pair shows
    // that a drill needs its own permission.
    drillable->CanBeDestroyed = drillable->CanBeDestroyedByDrill = true;
    auto* sturdy = Thing<OFTTrap>("Sturdy", at);
    sturdy->CanBeDestroyed = true;  // not by a drill
    auto* zoneGO = eng::GameObject::Create("EarlyZone", stage->gameObject());
    auto* zone = zoneGO->AddComponent<HSV3ZoneCtrl>();
    auto* slice = eng::GameObject::Create("Slice", zoneGO)->AddComponent<HighlightSliceV3>();
    HighlightTileInfo info;
    info.Crdnt = at;
    slice->Info = info;
    zone->HLSlices.push_back(slice);
    tap.zone = zone;
    // The drill may destroy a trap during the run, so both are watched through Refs and the raw
    // pointers are not used again.
    eng::Ref<OFTTrap> drillRef(drillable), sturdyRef(sturdy);
    EXPECT_EQ(Run("AAS_DrillOutAttack", "2;12"), 1);
    Frames(2);
    EXPECT_EQ(jar->hits, std::vector<int>{12});
    // Depending on the frame, the trap is either gone already or marked for destruction; both
    // count as destroyed.
    EXPECT_TRUE(!drillRef || drillRef->IsDestroying());
    ASSERT_TRUE(sturdyRef);
    EXPECT_FALSE(sturdyRef->IsDestroying());
}

// Without a tap the hooks are the enemy's own: its early zone is where it comes out, and a failed
// drill-out hides it again under a new warning on the player's cell.
TEST_F(BurrowingTest, AFailedDrillOutHidesTheEnemyAgainUnderANewWarningOnThePlayersCell) {
    BehaviourSeriesServices::Use(nullptr);
    const Crdnt blocked{5, 5};
    // An obstacle that cannot be stepped into stands on the announced cell, which is what makes
    // the drill-out fail.
    Thing<OnFloorThing>("Block", blocked)->CanStepIn = false;
    enemyA->HideMe(false);
    const std::vector<HighlightTileInfo> list{{"ImpaleWarning", blocked}};
    enemyA->actionEarlyHLZoneCtrl = HSV3ZoneCtrl::CreateNew("Enemy_EnemyA HLActionEarlyZone", enemyA, &list, nullptr,
                                                            nullptr, nullptr, true);
    ASSERT_TRUE(enemyA->actionEarlyHLZoneCtrl);
    EXPECT_EQ(Run("AAS_DrillOutAttack", "2;12"), 1);
    Frames(2);
    EXPECT_TRUE(enemyA->IsHidingSomewhere);
    ASSERT_TRUE(enemyA->actionEarlyHLZoneCtrl);
    const auto warn = enemyA->actionEarlyHLZoneCtrl->GetAllInfoInSlices();
    ASSERT_EQ(warn.size(), 1u);
    // The old warning lay on (5, 5). The single slice found now lies on the player's cell, so the
    // zone was replaced and not merely kept.
    EXPECT_EQ(warn[0].Crdnt, player->Crdnt);
    EXPECT_EQ(warn[0].SliceName, "ImpaleWarning");
}
