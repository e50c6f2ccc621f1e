// The enemy birth step on the small test fight: first countdowns by stage kind, early release
// by fight power, born tips one second apart, births that wait for a free cell, and the born
// positions (weighted candidates, the border search, the entry start point).
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/services/Localization.h"
#include "game/combatants/SPDebutCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActMgr.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundStepEnemyBorn.h"
#include "game/map/OFTPlacementConfs.h"
#include "game/map/StageGenHooks.h"
#include "game/persistence/GameProfileData.h"
#include "support/GameCtrlTap.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/NormalModeCtrl.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"
#include "support/StageGenTap.h"

namespace {
// A debut controller that offers no cells, so the candidate search can be tested with a special
// debut that has nowhere to go.
struct NoCellDebut : SPDebutCtrl {
    std::vector<Crdnt> GetPossibleBornPosList() override { return {}; }
};

// Adds a round controller, a run and a recorder of arrival words to the small test fight. The
// tests mostly call the birth step directly and compare the held records left in
// DelayToBornOFTList.
class EnemyBornTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
        stage->RoundCtrl = rounds;
        rounds->CheckAndInit();
        auto* runGo = eng::GameObject::Create("Run");
        run = runGo->AddComponent<NormalModeCtrl>();
        run->ChapterNo = 1;
        // The hook reads run at each call, so a test may change ChapterNo later. It captures this
        // fixture, hence the reset in TearDown.
        TestStageGen().GetRunCtrl = [this] { return run.Get(); };
        recorder.pops = &pops;
        RoundServices::Use(&recorder);
        // Full HP lets an enemy count with its whole FTVal; the fight power test lowers HPCurr to
        // get the halved value.
        for (Enemy* e : {enemyA, enemyB}) e->HPMax = e->HPCurr = 10;
    }
    // The service pointer and hooks refer to members of this fixture, so they are cleared before
    // those members go.
    void TearDown() override {
        RoundServices::Use(nullptr);
        TestStageGen().GetRunCtrl = nullptr;
        TestGameCtrl().GetProfileData = nullptr;
        GameAPPGlobal::Conf_Difficulty = nullptr;
        FightFixture::TearDown();
    }
    // Looks the step up in the state machine, which SetUp has built through CheckAndInit. The same
    // object comes back each time, so its flags last between calls within a test.
    FTRoundStepEnemyBorn* Step() const { return rounds->StepFSM->GetStateObjByClass<FTRoundStepEnemyBorn>(); }
    // A held template enemy that is not on the grid.
    Enemy* Template(const std::string& name, int ftVal) {
        auto* go = eng::GameObject::Create(name);
        auto* e = go->AddComponent<Enemy>();
        e->FTVal = ftVal;
        e->HPMax = e->HPCurr = 10;
        e->NameKey = name;
        return e;
    }
    // Returns the stored record, not the local copy, so a test can still change its style or
    // position. Take the reference from the last Hold and finish with it before the step runs,
    // since the step may remove records.
    DelayToBornOFTInfo& Hold(Enemy* tmpl, int countdown = -1) {
        DelayToBornOFTInfo rec;
        rec.OFTOrgObj = tmpl;
        rec.OnFloorThingPath = "Prefabs/Enemies/None";
        rec.Trigger_RoundCountdown = countdown;
        stage->DelayToBornOFTList.push_back(rec);
        return stage->DelayToBornOFTList.back();
    }
    // A rock on the cell, unless something stands there already.
    void Block(Crdnt c) {
        // The lookup may give null as well as an empty list; both mean the cell is free and gets
        // the rock.
        if (auto* list = map->GetOnFloorThingsByCrdnt(c); list && !list->empty()) return;
        Thing<OFTCanBeHit>("Block", c)->CanStepIn = false;
    }
    std::vector<int> Countdowns() const {
        std::vector<int> out;
        for (auto& r : stage->DelayToBornOFTList) out.push_back(r.Trigger_RoundCountdown);
        return out;
    }
    // Builds a table with a single level holding value and selects level 1. The hook looks profile
    // up at each call, so a later case can replace the profile without setting a new hook.
    void SetEnemyHPDifficulty(int value) {
        auto conf = std::make_shared<DifficultyDefinesSO>();
        DifficultyDefineItem item;
        item.Key = "dif_enemyHP";
        item.IntForLevels = {value};
        conf->DifficultyItems.push_back(item);
        GameAPPGlobal::Conf_Difficulty = conf;
        profile = std::make_unique<GameProfileData>();
        TestGameCtrl().GetProfileData = [this] { return profile.get(); };
        profile->SetDifficultyLevel("dif_enemyHP", 1);
    }

    struct Pop {
        Crdnt at;
        float delay;
        SpawnWordPopPos::EPopPosType type;
    };
    FTRoundCtrl* rounds = nullptr;
    eng::Ref<NormalModeCtrl> run;
    std::unique_ptr<GameProfileData> profile;
    std::vector<Pop> pops;
    // The arrivals' words, recorded in place of the fight screen's bubbles.
    struct PopRecorder : RoundServices {
        // A nested struct has no access to the fixture's own members, so SetUp hands it the
        // vector's address.
        std::vector<Pop>* pops = nullptr;
        void ShowSpawnWord(Crdnt c, const std::string&, float delay, SpawnWordPopPos::EPopPosType t) override {
            pops->push_back({c, delay, t});
        }
    } recorder;
};

// The gap between countdowns depends on the stage: 3 rounds on a normal stage, 5 on an elite one
// in chapter 1 but 4 in chapter 2, and 4 on a boss stage. On normal stages the start moves too:
// five living with difficulty 30 begin at 3, three living with 0 begin at 1.
TEST_F(EnemyBornTest, FirstCountdownsFollowTheStageKind) {
    struct Case {
        StageCtrl::EStageType type;
        int chapter;
        int living;
        int difEnemyHP;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {StageCtrl::EStageType::Normal, 2, 5, 30, {3, 6, 9}}, {StageCtrl::EStageType::Normal, 2, 3, 0, {1, 4, 7}},
        {StageCtrl::EStageType::Elite, 1, 2, 0, {2, 7, 12}},  {StageCtrl::EStageType::Elite, 2, 2, 0, {2, 6, 10}},
        {StageCtrl::EStageType::Boss, 1, 2, 0, {3, 7, 11}},
    };
    for (const Case& k : cases) {
        stage->StageType = k.type;
        run->ChapterNo = k.chapter;
        SetEnemyHPDifficulty(k.difEnemyHP);
        std::vector<Enemy*> extra;
        // Starts at 2 because enemyA and enemyB already live: a living count of 5 adds three
        // extras, at x 2, 3 and 4.
        for (int i = 2; i < k.living; ++i) {
            auto* e = Thing<Enemy>("Extra" + std::to_string(i), {i, 7});
            e->HPMax = e->HPCurr = 10;
            extra.push_back(e);
        }
        stage->DelayToBornOFTList.clear();
        for (int i = 0; i < 3; ++i) Hold(Template("Held" + std::to_string(i), 1));
        DelayToBornOFTInfo& own = Hold(Template("Own", 1), 5);
        // This record opts out of the automatic countdown, so its own 5 must come through
        // unchanged at the end of the list.
        own.CanAutoCalculateBorn = false;
        // The step object outlives each case. With the flag still set, Enter would count the
        // records down instead of giving them their first countdowns.
        Step()->hasInitDelayBornOFT = false;
        Step()->Enter(rounds);
        std::vector<int> expected = k.expected;
        expected.push_back(5);
        EXPECT_EQ(Countdowns(), expected) << static_cast<int>(k.type) << " chapter " << k.chapter;
        EXPECT_TRUE(Step()->HasInitDelayBornOFT());
        for (Enemy* e : extra) {
            // The extras leave both the grid and the scene, so the next case starts from two
            // living enemies again.
            map->RemoveOnFloorThing(e);
            eng::Destroy(e->gameObject());
        }
        Frames(1);
    }
}

TEST_F(EnemyBornTest, FightPowerCountsWeakNormalEnemiesHalfRoundedToEven) {
    enemyA->FTVal = 5;
    enemyA->HPCurr = 4;
    enemyB->FTVal = 3;
    enemyB->HPCurr = 4;
    // At 4 of 10 HP a normal enemy counts half: 5 gives 2.5 and 3 gives 1.5, and both become 2.
    // Rounding halves up would make the first 3.
    EXPECT_EQ(FTRoundStepEnemyBorn::GetTotalFTVal(std::vector<Enemy*>{enemyA}), 2);
    EXPECT_EQ(FTRoundStepEnemyBorn::GetTotalFTVal(std::vector<Enemy*>{enemyB}), 2);
    enemyA->IsElite = true;
    // An elite is not halved, however weak: enemyA's full 5 plus enemyB's 2 make 7.
    EXPECT_EQ(FTRoundStepEnemyBorn::GetTotalFTVal(std::vector<Enemy*>{enemyA, enemyB}), 7);
}

TEST_F(EnemyBornTest, EarlyReleaseNeverTakesMoreThanIsLeftToFill) {
    Enemy* t40 = Template("T40", 40);
    Enemy* t30 = Template("T30", 30);
    Enemy* t60 = Template("T60", 60);
    // The pick is random, so several seeds are tried. With 50 to fill, 40 or 30 fits alone, 40 +
    // 30 = 70 does not, and 60 never fits, so each seed must give exactly one record.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        eng::Random::InitState(seed);
        std::vector<DelayToBornOFTInfo> list(3);
        list[0].OFTOrgObj = t40;
        list[1].OFTOrgObj = t30;
        list[2].OFTOrgObj = t60;
        auto picked = FTRoundStepEnemyBorn::PickEarlyRlsEnemyList(list, 50);
        ASSERT_EQ(picked.size(), 1u) << seed;
        EXPECT_NE(picked[0].OFTOrgObj.Get(), t60);
    }
}

TEST_F(EnemyBornTest, EarlyReleaseInTheStepGivesThePickedCountdownOne) {
    // Living 120 (two enemies of 60), one record about to be born worth 30: 50 left to fill.
    enemyA->FTVal = enemyB->FTVal = 60;
    // Marks the first countdowns as given, so Enter takes one off each record instead of
    // overwriting the numbers below.
    Step()->hasInitDelayBornOFT = true;
    Hold(Template("Soon", 30), 2);
    Hold(Template("L40", 40), 6);
    Hold(Template("L30", 30), 6);
    Hold(Template("L60", 60), 6);
    Step()->Enter(rounds);
    const std::vector<int> c = Countdowns();
    // The ordinary countdown takes 2 to 1 here and 6 to 5 for the 60, which is too big for the 50
    // left.
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[3], 5);
    // Either the 40 or the 30 may be picked, but not both, since 70 would overshoot.
    EXPECT_EQ((c[1] == 1) + (c[2] == 1), 1);
}

TEST_F(EnemyBornTest, TwoTipsComeOneSecondApartAndTheStepWaitsForThem) {
    Step()->hasInitDelayBornOFT = true;
    Hold(Template("H1", 10), 2);
    Hold(Template("H2", 10), 2);
    // Goes through the state machine rather than Enter, because the test later waits for the
    // current step's name to change.
    rounds->GoStep("FTRoundStepEnemyBorn", false);
    ASSERT_EQ(pops.size(), 2u);
    EXPECT_FLOAT_EQ(pops[0].delay, 0);
    EXPECT_FLOAT_EQ(pops[1].delay, 1);
    for (const Pop& p : pops) {
        // An edge word must lie on the outermost ring; words of other types may be anywhere.
        EXPECT_TRUE(GridMapUtils::IsBorderCrdnt(p.at, 0) || p.type != SpawnWordPopPos::EPopPosType::MapEdge8Pos);
        EXPECT_GE(stage->DelayToBornOFTList.front().PossibleBornAtPos.x, 0);
    }
    const float start = eng::Time::time();
    ASSERT_TRUE(FramesUntil([&] { return rounds->CurrentStepName() != "FTRoundStepEnemyBorn"; }, 600));
    // Two tips take one second each and 1.3 s follow, 3.3 s in all. The small margin below absorbs
    // float error, the 0.2 s above allows for frame steps.
    EXPECT_GE(eng::Time::time() - start, 2 + 1.3f - 1e-3f);
    EXPECT_LE(eng::Time::time() - start, 2 + 1.3f + 0.2f);
}

TEST_F(EnemyBornTest, ACreatureOnAFloorBreakCellIsKickedAndTheBirthWaits) {
    Step()->hasInitDelayBornOFT = true;
    // Countdown 0 makes the birth due in the first call, so only the player on the cell can hold
    // it back.
    DelayToBornOFTInfo& rec = Hold(Template("Breaker", 10), 0);
    rec.BornPosStyle = DelayToBornOFTInfo::EBornPosStyle::FloorBreak;
    rec.PossibleBornAtPos = player->Crdnt;
    player->HPMax = player->HPCurr = 50;
    Step()->DealTipOrBorn(false);
    ASSERT_EQ(stage->DelayToBornOFTList.size(), 1u);
    EXPECT_EQ(Count(tips, eng::Localization::Translate("stage_standOnBornPos")), 1);
    Frames(2);
    // The kick costs 10 of the 50 HP and is read after two frames. The player still stands there,
    // so the second call must leave the record held as well.
    EXPECT_EQ(player->HPCurr, 40);
    Step()->DealTipOrBorn(false);
    EXPECT_EQ(stage->DelayToBornOFTList.size(), 1u);
}

// Without a template object the step turns to the path. A prefab that fails to load can never be
// born, so the record is dropped, unlike one that merely lacks a free cell.
TEST_F(EnemyBornTest, ATemplateWithoutAnEnemyIsDroppedWithOneError) {
    LogCapture log;
    DelayToBornOFTInfo rec;
    rec.OnFloorThingPath = "Prefabs/Enemies/Missing";
    stage->DelayToBornOFTList.push_back(rec);
    Step()->Enter(rounds);
    EXPECT_TRUE(stage->DelayToBornOFTList.empty());
    EXPECT_EQ(log.Count("Prefabs/Enemies/Missing does not load"), 1);
}

TEST_F(EnemyBornTest, EntryStartsOneFifthFromTheOutsideNeighbour) {
    struct Case {
        Crdnt cell, outside;
    };
    // The corners fix which outside neighbour is used: (0, 0) is entered from y -1, but (0, 7)
    // from x -1.
    for (const Case& k : {Case{{0, 0}, {0, -1}}, Case{{7, 3}, {8, 3}}, Case{{0, 7}, {-1, 7}}}) {
        eng::Vec2 out = map->GetCenterPosByCrdnt(k.outside);
        // The 0.7 lift belongs to the outside point only, so a fifth of the way in 0.56 of it
        // remains. For (7, 3) the start is at x 7.8 in cell units, 0.56 above the row's centre.
        out.y += 0.7f;
        const eng::Vec2 c = map->GetCenterPosByCrdnt(k.cell);
        const eng::Vec2 got = FTRoundStepEnemyBorn::GetComeOutPosOnEdge(k.cell);
        EXPECT_NEAR(got.x, out.x + (c.x - out.x) * 0.2f, 1e-4f);
        EXPECT_NEAR(got.y, out.y + (c.y - out.y) * 0.2f, 1e-4f);
    }
}

TEST_F(EnemyBornTest, TheBorderSearchTriesNeighboursWithTheFloorListsFirst) {
    auto* go = eng::GameObject::Create("Conf");
    auto* conf = go->AddComponent<OFTBornConf>();
    // The floor lists name floors by their object names ("Floor" + x + y here).
    conf->BlacklistFloorNames = {"Floor20"};
    // With (2, 0) on the blacklist, the neighbour on the other side is taken.
    EXPECT_EQ(Step()->FindMapEdgeBorn({3, 0}, conf), (Crdnt{4, 0}));
    conf->BlacklistFloorNames = {"Floor20", "Floor40", "Floor10"};
    // Both direct neighbours are now listed. The answer is (1, 0) although Floor10 is listed too,
    // so a blacklisted floor can still be used once the neighbours have failed.
    EXPECT_EQ(Step()->FindMapEdgeBorn({3, 0}, conf), (Crdnt{1, 0}));
    // Every border cell refused, from a start off the ring: one pass, then the start.
    for (Crdnt c : GridMapUtils::GetMapBorderCrdnts()) Block(c);
    EXPECT_EQ(Step()->FindMapEdgeBorn({-1, -1}, conf), (Crdnt{-1, -1}));
}

TEST_F(EnemyBornTest, AMapEdgeRecordWithNoFreeBorderCellStaysHeld) {
    for (Crdnt c : GridMapUtils::GetMapBorderCrdnts()) Block(c);
    Step()->hasInitDelayBornOFT = true;
    Hold(Template("Edge", 10), 0);
    Step()->DealTipOrBorn(false);
    // The birth is due but the whole ring is refused; the record must survive, or the enemy would
    // be lost.
    EXPECT_EQ(stage->DelayToBornOFTList.size(), 1u);
}

TEST_F(EnemyBornTest, CandidatesKeepTheNearestThreeDistancesReweighted) {
    // Only four border cells free, at path lengths 2, 3, 4 and 6 from the player at (1, 1).
    map->TransOnFloorThing(player, {1, 1});
    map->TransOnFloorThing(enemyA, {5, 5});
    for (Crdnt c : GridMapUtils::GetMapBorderCrdnts())
        if (!(c == Crdnt{0, 1} || c == Crdnt{0, 2} || c == Crdnt{0, 3} || c == Crdnt{0, 5})) Block(c);
    const auto list = Step()->CalculatePossibleBornPosList(nullptr, Template("Cand", 10));
    std::vector<std::pair<int, int>> got;
    for (auto& r : list) got.push_back({r.DistToPlayer, r.GetWeight()});
    // Path length counts both end cells: (0, 1) is one step away and has length 2, (0, 5) is five
    // steps away and has length 6. The three nearest get 50, 100 and 20 in order of distance,
    // which favours the middle one; length 6 is dropped.
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{2, 50}, {3, 100}, {4, 20}}));
}

TEST_F(EnemyBornTest, ASpecialDebutWithoutCellsHasNoCandidate) {
    Enemy* t = Template("Debut", 10);
    t->BornConf.UseSPDebutCtrlBorn = true;
    t->gameObject()->AddComponent<NoCellDebut>();
    // The empty list is final: the search does not fall back to the border cells, which are not
    // blocked here.
    EXPECT_TRUE(Step()->CalculatePossibleBornPosList(nullptr, t).empty());
}
}  // namespace
