// Chapter three's dark mage fight on the fixture fight with the shipped templates and cards: the
// mage's HP rule, rest and rampage styles, the warriors' rest and report of their fall, and the
// script's flight, choice of the warrior to absorb and rampage cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Boss_DarkMage.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/fight/EnemyInFighting.h"
#include "game/fight/FightSP_BossDarkMage.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LEA_DarkMage.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/persistence/AchievementMgr.h"
#include "game/run/GameSessionData.h"
#include "game/support/BossFightFixture.h"
#include "support/GameCtrlTap.h"
#include "support/LogCapture.h"

namespace {

// Each test builds its own fight: Mage sets up the boss, Warrior adds servants where they matter,
// and both register with the script on the stage through RefreshOnPlayStart. The test then strikes
// blows or calls the script directly, and runs frames before it checks anything that happens over
// time, such as the flight or a destruction. State is shared through the script object in
// stage->SPCtrl, so tests that run several cases clear it at the end of a round and the next mage
// does not meet the previous round's script.
class DarkMageFightTest : public BossFightFixture {
protected:
    // A mage set up as the fight starts it: the script on the stage names it.
    Boss_DarkMage* Mage(Crdnt at = {4, 4}, int hp = 300, int hpMax = 300) {
        // Name, maximum HP and cards must be in place before RefreshOnPlayStart, which sets the
        // mage up from them. The current HP is written after it, so the value asked for holds
        // whatever the refresh does.
        auto* m = Thing<Boss_DarkMage>("Mage", at);
        m->NameKey = "e_boss_darkMage";
        m->IsBoss = true;
        m->HPMax = hpMax;
        m->CardKeysForAI = {"ec_boss_dm_p1_darkBolt"};
        m->RefreshOnPlayStart();
        m->HPCurr = hp;
        return m;
    }
    // The HP is full and set before the refresh. A warrior made after the mage is picked up by the
    // script as its X1 or X2, so the mage has to be made first.
    template <class T>
    T* Warrior(const std::string& key, Crdnt at, int hp = 50) {
        auto* w = Thing<T>(key, at);
        w->NameKey = key;
        w->HPMax = w->HPCurr = hp;
        w->RefreshOnPlayStart();
        return w;
    }
    // Null when the stage has no script or one of another kind. It is read anew on every call, so
    // it follows changes to stage->SPCtrl.
    FightSP_BossDarkMage* Script() const { return dynamic_cast<FightSP_BossDarkMage*>(stage->SPCtrl.Get()); }
    // The thing leaves its old cell before it joins the new one, so it is never listed in two
    // cells. Only the new cell's positions are refreshed.
    void Place(OnFloorThing* t, Crdnt at) {
        map->RemoveOnFloorThing(t);
        map->AddOnFloorThing(at, t);
        map->RefreshOnFloorThingsPos(at);
    }
};

TEST_F(DarkMageFightTest, APowerTestHitKeepsOneHPAndRestsWhileTheRampagesHitKills) {
    struct Case {
        bool rampage;
        int left;
    };
    // From 5 HP a blow of 20 would go to -15: the power test stops it at 1, the rampage lets the
    // mage die at 0.
    for (const Case& k : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(k.rampage ? "rampage" : "power test");
        Boss_DarkMage* mage = Mage({4, 4}, 300);
        ASSERT_TRUE(Script());
        EXPECT_EQ(Script()->DarkMage.Get(), mage);
        EXPECT_EQ(run.Chapter3BossName, "DarkMage");
        if (k.rampage) {
            mage->StartPhaseMagicRampage(2);
            // Style 2 brings this state with it; taking it off lets the blow meet the HP rule
            // alone.
            mage->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_forceBody");
        }
        // Set after the branch, because starting the rampage fills the HP.
        mage->HPCurr = 5;
        mage->ReduceHP(20);
        EXPECT_EQ(mage->HPCurr, k.left);
        EXPECT_EQ(mage->IsImmortal, !k.rampage);
        EXPECT_EQ(Script()->shouldGoPortalAndServant, !k.rampage);
        if (!k.rampage) {
            EXPECT_TRUE(Queued(mage, "Immortal"));
            EXPECT_EQ(Keys(mage), std::vector<std::string>{"ec_boss_dm_wait"});
            EXPECT_EQ(mage->WalkStepPoint, 0);
            // Every later hit at 1 HP repeats the notice; the rest happens once.
            Script()->shouldGoPortalAndServant = false;
            // The flag was cleared by hand, so finding it true again can only come from this
            // second hit.
            mage->ReduceHP(3);
            EXPECT_EQ(mage->HPCurr, 1);
            EXPECT_TRUE(Script()->shouldGoPortalAndServant);
        } else {
            // Death at 0 HP is carried out over the following frames, not inside ReduceHP.
            Frames(3);
            EXPECT_TRUE(mage->IsDestroying());
        }
        stage->SPCtrl = nullptr;
    }
}

// The power test's floor against the blows around it: one equal to the HP, one a point short
// (both leave the last point, and the rest starts), and one that leaves two points.
TEST_F(DarkMageFightTest, APowerTestBlowEqualToTheHPLeavesOnePointAndStartsTheRest) {
    struct Case {
        int hp, blow, left;
        bool rests;
    };
    // The rest depends on the HP that results, not on whether the floor had to step in: 5 - 4 is
    // exactly 1 and rests, 5 - 3 is 2 and does not, and 1 - 1 is lifted back to 1 and rests.
    for (const Case& k : {Case{5, 5, 1, true}, Case{5, 4, 1, true}, Case{5, 3, 2, false}, Case{1, 1, 1, true}}) {
        SCOPED_TRACE(std::to_string(k.blow) + " on " + std::to_string(k.hp));
        Boss_DarkMage* mage = Mage({4, 4}, 300);
        ASSERT_TRUE(Script());
        mage->HPCurr = k.hp;
        mage->ReduceHP(k.blow);
        EXPECT_EQ(mage->HPCurr, k.left);
        EXPECT_FALSE(mage->HasDead());
        EXPECT_EQ(mage->IsImmortal, k.rests);
        EXPECT_EQ(Script()->shouldGoPortalAndServant, k.rests);
        // The next round builds its mage on the same cell, so this one is destroyed and a frame is
        // run to carry that out.
        eng::Destroy(mage->gameObject());
        Frames(1);
        stage->SPCtrl = nullptr;
    }
}

TEST_F(DarkMageFightTest, StyleARaisesAndHealsToFourTwentyStyleBHealsToThreeHundredAndAsDeathUnlocksItsAchievement) {
    struct Case {
        int style, hpMax;
        const char* key;
        const char* state;
        const char* firstCard;
    };
    // From 50 of 300, style 1 raises the maximum by 120 and fills it to 420, while style 2 keeps
    // 300 and only fills it.
    for (const Case& k : {Case{1, 420, "e_boss_darkMageRampageA", "hs_actBuff_steelBody", "ec_boss_dm_p3stlA_circle"},
                          Case{2, 300, "e_boss_darkMageRampageB", "hs_actBuff_forceBody", "ec_boss_dm_p3stlB_fullMap"}}) {
        SCOPED_TRACE(k.key);
        Boss_DarkMage* mage = Mage({4, 4}, 50, 300);
        // The rampage follows a rest, so the mage is put into one by hand and StopImmortal ends it
        // before the style starts.
        mage->IsImmortal = true;
        mage->StopImmortal();
        mage->StartPhaseMagicRampage(k.style);
        EXPECT_EQ(mage->Phase, Boss_DarkMage::EPhase::MagicRampage);
        EXPECT_EQ(mage->HPMax, k.hpMax);
        EXPECT_EQ(mage->HPCurr, k.hpMax);
        EXPECT_EQ(mage->NameKey, k.key);
        EXPECT_TRUE(mage->ActBuffDebuffHSMgr->IsHoldingThisState(k.state));
        EXPECT_EQ(mage->WalkStepPoint, 3);
        ASSERT_EQ(mage->runtimeAICards.size(), 5u);
        EXPECT_EQ(Keys(mage).front(), k.firstCard);
        EXPECT_FLOAT_EQ(mage->SRShadowDistance, 0.2f);
        // The style's own state is still on for this blow, and a blow of 5 on the last point kills
        // all the same.
        mage->HPCurr = 1;
        mage->ReduceHP(5);
        Frames(3);
        EXPECT_TRUE(mage->IsDestroying());
        const bool unlockedA = std::count(achs.unlocked.begin(), achs.unlocked.end(), "ACH_KILL_DM_STYLE_A") > 0;
        EXPECT_EQ(unlockedA, k.style == 1);
        // Without this, style 1's unlock would still be in the list when style 2's round checks
        // that there is none.
        achs.unlocked.clear();
        stage->SPCtrl = nullptr;
    }
}

TEST_F(DarkMageFightTest, WithThePlayerInACornerQuarterTheMageFliesToTheOppositeGroup) {
    struct Case {
        // groupCorner is the cell with the lowest x and y of a two by two group, so {5, 5} stands
        // for x and y from 5 to 6.
        Crdnt player, groupCorner;
    };
    for (const Case& k : {Case{{1, 1}, {5, 5}}, Case{{6, 1}, {1, 5}}, Case{{1, 6}, {5, 1}}, Case{{6, 6}, {1, 1}}}) {
        SCOPED_TRACE(testing::Message() << k.player.x << "," << k.player.y);
        Place(player, k.player);
        Boss_DarkMage* mage = Mage({3, 4});
        FightSP_BossDarkMage* script = Script();
        // Phase, HP and immortality change within this call; the move and the summoning take
        // frames, which is why the landing cell is checked only once the script reaches Servants.
        script->FlyAndSummonServants();
        EXPECT_EQ(mage->Phase, Boss_DarkMage::EPhase::FloatAndGod);
        EXPECT_EQ(mage->HPCurr, mage->HPMax);
        EXPECT_TRUE(mage->IsImmortal);
        ASSERT_TRUE(FramesUntil([&] { return script->Phase == FightSP_BossDarkMage::EPhase::Servants; }, 120));
        const int dx = mage->Crdnt.x - k.groupCorner.x, dy = mage->Crdnt.y - k.groupCorner.y;
        EXPECT_TRUE(dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1) << mage->Crdnt.x << "," << mage->Crdnt.y;
        // The two warriors stand in two of the three groups left, apart from the mage.
        ASSERT_TRUE(script->X1 && script->X2);
        EXPECT_NE(script->X1->Crdnt, script->X2->Crdnt);
        for (Enemy* w : {static_cast<Enemy*>(script->X1.Get()), static_cast<Enemy*>(script->X2.Get())}) {
            w->DestroyMe();
        }
        mage->DestroyMe();
        stage->SPCtrl = nullptr;
        Frames(2);
    }
}

TEST_F(DarkMageFightTest, ThePowerTestsSummonsLeaveWithItAndOtherEnemiesStay) {
    Place(player, {1, 1});
    ASSERT_TRUE(Mage({3, 4}));
    // Held by eng::Ref rather than raw pointers, because the flight may destroy these two while
    // the test still has to ask about them.
    const eng::Ref<Enemy> wolf(dynamic_cast<Enemy*>(
        CreateEnemyInFighting(*map, LEA_DarkMageP1Summon::kWolfTemplate, {2, 2})));
    const eng::Ref<Enemy> dragon(dynamic_cast<Enemy*>(
        CreateEnemyInFighting(*map, LEA_DarkMageP1Summon::kDragonTemplate, {6, 2})));
    ASSERT_TRUE(wolf && dragon);
    FightSP_BossDarkMage* script = Script();
    script->FlyAndSummonServants();
    ASSERT_TRUE(FramesUntil([&] { return script->Phase == FightSP_BossDarkMage::EPhase::Servants; }, 120));
    // Either outcome counts as gone: the reference is already empty, or the object is still there
    // but marked for destruction. The assertion above rules out that it was empty from the start.
    EXPECT_TRUE(!wolf || wolf->IsDestroying());
    EXPECT_TRUE(!dragon || dragon->IsDestroying());
    EXPECT_FALSE(enemyA->IsDestroying()) << "only the test's own summons go";
    ASSERT_TRUE(script->X1 && script->X2);
    EXPECT_FALSE(script->X1->IsDestroying());
}

TEST_F(DarkMageFightTest, AWalledOffFarthestGroupSendsTheMageToTheFarthestWithACellOrKeepsItWhereItIs) {
    const auto groups = FightSP_BossDarkMage::GetFourNearCorner(false, {});
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(FightSP_BossDarkMage::GetFarthestGroupIdx(groups, {1, 1}), 3);
    // The farthest group's cells all blocked: the mage goes to one of the next farthest.
    std::vector<OFTCanBeHit*> walls;
    for (Crdnt c : groups[3]) {
        walls.push_back(Thing<OFTCanBeHit>("Wall", c));
        walls.back()->CanStepIn = false;
    }
    Place(player, {1, 1});
    Boss_DarkMage* mage = Mage({3, 3});
    Script()->FlyAndSummonServants();
    ASSERT_TRUE(FramesUntil([&] { return Script()->Phase == FightSP_BossDarkMage::EPhase::Servants; }, 120));
    // Seen from {1, 1} the two remaining side groups are equally far, so either one is accepted.
    const bool inSecond = (mage->Crdnt.x >= 5 && mage->Crdnt.y <= 2) || (mage->Crdnt.x <= 2 && mage->Crdnt.y >= 5);
    EXPECT_TRUE(inSecond) << mage->Crdnt.x << "," << mage->Crdnt.y;
    // No group has a cell and no inner cell is free: the mage stays and no warrior comes, so
    // both count as fallen and the rampage is pending at once.
    FightFixture::TearDown();
    // Rebuilding the fixture removes the first half's walls. Pointers taken before this, such as
    // mage and walls, must not be used afterwards, and the rule tables have to be registered
    // again.
    FightFixture::SetUp();
    RegisterRuleTables();
    Place(player, {0, 0});
    // Walls go only on inner cells that hold nothing yet. The player at {0, 0} and the mage at {0,
    // 3} stand on the outer edge, outside this range.
    for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 6; ++y)
            if (!map->GetOnFloorThingTypeHere<OnFloorThing>({x, y})) Thing<OFTCanBeHit>("Wall", {x, y})->CanStepIn = false;
    Boss_DarkMage* stuck = Mage({0, 3});
    Script()->FlyAndSummonServants();
    Frames(5);
    EXPECT_EQ(stuck->Crdnt, Crdnt(0, 3));
    EXPECT_FALSE(Script()->X1);
    EXPECT_FALSE(Script()->X2);
    EXPECT_TRUE(Script()->shouldGoMagicRampage);
}

TEST_F(DarkMageFightTest, AMissingWarriorTemplateLogsOneErrorAndThatWarriorCountsAsFallen) {
    Place(player, {1, 1});
    Boss_DarkMage* mage = Mage({3, 4});
    // Replaced before the flight starts, because the template is looked up when the warriors are
    // summoned.
    Script()->X1TemplatePath = "Prefabs/Enemies/NoSuchWarrior";
    LogCapture log(eng::LogLevel::Error);
    Script()->FlyAndSummonServants();
    ASSERT_TRUE(FramesUntil([&] { return Script()->Phase == FightSP_BossDarkMage::EPhase::Servants; }, 120));
    EXPECT_EQ(log.Count("NoSuchWarrior"), 1);
    EXPECT_FALSE(Script()->X1);
    ASSERT_TRUE(Script()->X2);
    // The one summoned is the one left standing: it rests and the rampage is pending.
    EXPECT_EQ(Script()->rampageBranchIdx, 2);
    EXPECT_TRUE(Script()->X2->IsImmortal);
    EXPECT_TRUE(Script()->shouldGoMagicRampage);
    // The pending flag alone does not start the rampage; the mage stays in its floating phase.
    EXPECT_EQ(mage->Phase, Boss_DarkMage::EPhase::FloatAndGod);
}

TEST_F(DarkMageFightTest, OneBlowOnBothAbsorbsEitherWithEvenChanceAndALoneFallAbsorbsTheOther) {
    struct Case {
        bool x1Falls, x2Falls;
        // The number of the warrior that is absorbed, so when X1 falls alone the branch is 2.
        int branch;  // 0: either
    };
    for (const Case& k : {Case{true, false, 2}, Case{false, true, 1}, Case{true, true, 0}}) {
        SCOPED_TRACE(testing::Message() << k.x1Falls << k.x2Falls);
        int seen[3] = {0, 0, 0};
        // A lone fall has a fixed result and needs one round; a double fall is random and gets 40,
        // seeded 7 to 46 so that each run repeats the same draws.
        for (int round = 0; round < (k.branch ? 1 : 40); ++round) {
            eng::Random::InitState(static_cast<uint64_t>(round) + 7);
            Boss_DarkMage* mage = Mage({4, 4});
            auto* x1 = Warrior<Servitor_X1>("e_servitor_xwarrior1", {5, 1});
            auto* x2 = Warrior<Servitor_X2>("e_servitor_xwarrior2", {1, 5});
            ASSERT_EQ(Script()->X1.Get(), x1);
            ASSERT_EQ(Script()->X2.Get(), x2);
            // Both blows of 100 on 50 HP land before any frame runs, so the script finds both
            // warriors beaten together instead of one after the other.
            if (k.x1Falls) x1->ReduceHP(100);
            if (k.x2Falls) x2->ReduceHP(100);
            Frames(3);
            const int b = Script()->rampageBranchIdx;
            ++seen[b];
            EXPECT_TRUE(Script()->shouldGoMagicRampage);
            EXPECT_EQ(Keys(mage), std::vector<std::string>{"ec_boss_dm_wait"});
            // The absorbed warrior rests with at least 1 HP, waiting; the other fell.
            Enemy* kept = b == 1 ? static_cast<Enemy*>(x1) : static_cast<Enemy*>(x2);
            Enemy* other = b == 1 ? static_cast<Enemy*>(x2) : static_cast<Enemy*>(x1);
            EXPECT_TRUE(kept->IsImmortal);
            EXPECT_FALSE(kept->IsDestroying());
            EXPECT_GE(kept->HPCurr, 1);
            EXPECT_EQ(Keys(kept), std::vector<std::string>{b == 1 ? "ec_xwarrior1_wait" : "ec_xwarrior2_wait"});
            EXPECT_TRUE(other->IsDestroying());
            if (k.branch) {
                EXPECT_EQ(b, k.branch);
            }
            kept->DestroyMe();
            mage->DestroyMe();
            stage->SPCtrl = nullptr;
            Frames(2);
        }
        if (!k.branch) {
            // An even chance gives about 20 of 40 each; the bound of 10 leaves wide room for the
            // spread.
            EXPECT_GE(seen[1], 10);
            EXPECT_GE(seen[2], 10);
        }
    }
}

TEST_F(DarkMageFightTest, AServantWhoseHPRunsOutAsItIsPutToRestKeepsOneHP) {
    // Made for the script it brings to the stage, which the warrior needs; the mage itself is not
    // checked.
    Mage();
    auto* x1 = Warrior<Servitor_X1>("e_servitor_xwarrior1", {5, 1}, 10);
    x1->ActBuffDebuffHSMgr->AddState(player, "hs_actDebuff_weak", -25, 2);
    // Written directly instead of through ReduceHP, so lifting 0 to 1 has to come from
    // EnterImmortalStateToRest itself.
    x1->HPCurr = 0;
    x1->EnterImmortalStateToRest();
    EXPECT_EQ(x1->HPCurr, 1);
    EXPECT_TRUE(x1->IsImmortal);
    EXPECT_FALSE(x1->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_weak"));
    // A resting warrior ignores even a direct Die, so after two frames it is still not being
    // destroyed.
    x1->Die();
    Frames(2);
    EXPECT_FALSE(x1->IsDestroying());
}

TEST_F(DarkMageFightTest, TheRampageCellIsNeverInLineWithThePlayerNorOnTheTwoOuterRings) {
    Boss_DarkMage* mage = Mage({0, 0});
    for (Crdnt p : {Crdnt{3, 3}, Crdnt{0, 0}, Crdnt{7, 2}, Crdnt{4, 5}, Crdnt{2, 6}}) {
        Place(player, p);
        // The cell is drawn at random, so each player position is tried with 20 fixed seeds.
        for (int i = 0; i < 20; ++i) {
            eng::Random::InitState(static_cast<uint64_t>(i) + 100);
            const Crdnt c = Script()->FindRampageStartAtPos();
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " -> " << c.x << "," << c.y);
            EXPECT_TRUE(c.x >= 2 && c.x <= 5 && c.y >= 2 && c.y <= 5);
            const int dx = c.x - p.x, dy = c.y - p.y;
            // Rows, columns and both diagonals through the player are barred. With the player at
            // {3, 3} that leaves four of the sixteen inner cells: {2, 5}, {4, 5}, {5, 2} and {5,
            // 4}.
            EXPECT_FALSE(dx == 0 || dy == 0 || dx == dy || dx == -dy);
            EXPECT_NE(c, mage->Crdnt);
        }
    }
}

TEST_F(DarkMageFightTest, TheRampageAbsorbsTheRestingWarriorAndStartsItsStyle) {
    Boss_DarkMage* mage = Mage({0, 0});
    mage->EnterImmortalStateToRest();
    auto* x1 = Warrior<Servitor_X1>("e_servitor_xwarrior1", {5, 1});
    auto* x2 = Warrior<Servitor_X2>("e_servitor_xwarrior2", {1, 5});
    // X1 falls alone, so X2 is the one kept for absorbing and the branch is 2, which leads to
    // style B below.
    x1->ReduceHP(100);
    Frames(3);
    ASSERT_EQ(Script()->rampageBranchIdx, 2);
    Script()->MageToRampageStartPos();
    ASSERT_TRUE(FramesUntil([&] { return mage->Phase == Boss_DarkMage::EPhase::MagicRampage; }, 180));
    EXPECT_FALSE(mage->IsImmortal);
    EXPECT_EQ(mage->NameKey, "e_boss_darkMageRampageB");
    EXPECT_EQ(mage->Crdnt, Script()->rampageStartAt);
    // The absorbed warrior's destruction is given two more frames after the phase change before it
    // is checked.
    Frames(2);
    EXPECT_TRUE(x2->IsDestroying());
}

}  // namespace
