// The stage's queries and services on the small test fight: turn order, death notices, delayed
// runs, group claims, the soul-orb budget and the write-back of HP when the stage goes.
#include <memory>
#include <string>
#include <vector>

#include "game/fight/FTRoundCtrl.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"

namespace {
// An enemy that records the deaths it hears of.
class ListeningEnemy : public Enemy {
public:
    // Not owned, and shared by several listeners so that one list shows the order of all notices.
    // Null means the enemy records nothing.
    std::vector<std::string>* heard = nullptr;
    void RcvNTFSomeCreatureDied(Creature* c) override {
        // The listener comes first and the dead creature second: "D<-C" says that D heard of the
        // death of C.
        if (heard) heard->push_back(name() + "<-" + c->name());
    }
};

class StageServicesTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // The casts give the braced list one element type, which its deduction needs. All three
        // start at 10 HP because 0 counts as dead in the stage's queries.
        for (Creature* c :
             {static_cast<Creature*>(player), static_cast<Creature*>(enemyA), static_cast<Creature*>(enemyB)})
            c->HPMax = c->HPCurr = 10;
    }
    // The handlers go first: the write-back test installs one that returns a local of its body,
    // which no longer exists here, and a stage that goes writes HP through it.
    void TearDown() override {
        TestGameCtrl().ClearAll();
        FightFixture::TearDown();
    }
};

TEST_F(StageServicesTest, FirstSiblingMoveReordersTurns) {
    EXPECT_EQ(stage->GetAllEnemies(true), (std::vector<Enemy*>{enemyA, enemyB}));
    // Turn order is the sibling order in the scene, so moving the object is enough and no list has
    // to be updated.
    enemyB->gameObject()->SetAsFirstSibling();
    EXPECT_EQ(stage->GetAllEnemies(true), (std::vector<Enemy*>{enemyB, enemyA}));
    EXPECT_TRUE(stage->GetAllEnemiesBeforeThis(enemyB).empty());
    EXPECT_TRUE(stage->GetAllEnemiesAfterThis(enemyA).empty());
    EXPECT_EQ(stage->GetAllEnemiesAfterThis(enemyB), (std::vector<Enemy*>{enemyA}));
    EXPECT_TRUE(stage->GetAllEnemiesBeforeThis(nullptr).empty());
    enemyA->HPCurr = 0;
    EXPECT_EQ(stage->GetAllEnemies(false).size(), 2u);
    EXPECT_EQ(stage->GetAllEnemies(true), (std::vector<Enemy*>{enemyB}));
    // With enemyA dead, only enemyB is left; the second argument adds the player and makes it 2.
    EXPECT_EQ(stage->GetAllCreatures(true, false).size(), 1u);
    EXPECT_EQ(stage->GetAllCreatures(true, true).size(), 2u);
    enemyB->IsHidingSomewhere = true;
    EXPECT_EQ(stage->GetAllAttackableCreatures(true), (std::vector<Creature*>{player}));
    // Duplicates are kept: the result has one cell for each entry passed in, in the same order.
    EXPECT_EQ(stage->GetCrdntOfEnemyList({enemyB, enemyB}), (std::vector<Crdnt>{{1, 6}, {1, 6}}));
}

TEST_F(StageServicesTest, DeathsAreToldToTheCreaturesLivingThen) {
    std::vector<std::string> heard;
    auto* c = Thing<ListeningEnemy>("C", {4, 4});
    auto* d = Thing<ListeningEnemy>("D", {5, 5});
    c->HPMax = c->HPCurr = d->HPMax = d->HPCurr = 5;
    c->heard = d->heard = &heard;
    c->HPCurr = 0;
    d->HPCurr = 0;
    // The notice is only queued here. Who is alive is decided when it goes out in the next frame,
    // not when it is registered.
    stage->NTFSomeCreatureDied(c);
    stage->NTFSomeCreatureDied(d);
    EXPECT_TRUE(heard.empty());
    Frames(1);
    // Both are dead when the notices go out, so neither hears of the other.
    EXPECT_TRUE(heard.empty());
    // D lives again while C stays at 0, so the repeated notice has exactly one listener. The frame
    // after that adds nothing, since a delivered notice leaves the queue.
    d->HPCurr = 5;
    stage->NTFSomeCreatureDied(c);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"D<-C"}));
    Frames(1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(StageServicesTest, DelayedRunsFallDueOnTheGameClockNewestFirst) {
    std::vector<int> ran;
    stage->RegisterDelayRun([&] { ran.push_back(1); }, 0.1f);
    stage->RegisterDelayRun([&] { ran.push_back(2); }, 0.1f);
    // An entry without a function must fall due like the others and leave the list, without being
    // called.
    stage->RegisterDelayRun(nullptr, 0.1f);
    // With the time scale at 0, 30 frames add no game time. At scale 1, 8 frames of 1/60 s make
    // about 0.13 s, just past the 0.1 s delay.
    eng::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_TRUE(ran.empty());
    eng::Time::SetTimeScale(1);
    Frames(8);
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
    EXPECT_TRUE(stage->drtList.empty());
}

TEST_F(StageServicesTest, GroupClaimsLastAFrameAndHoldsUntilReleased) {
    EXPECT_TRUE(stage->RecordGroupToGoPos("mist", {2, 2}));
    // A claim is refused even to the group that holds it, while another group may still claim the
    // same cell.
    EXPECT_FALSE(stage->RecordGroupToGoPos("mist", {2, 2}));
    EXPECT_FALSE(stage->IsGroupToGoPosOK("mist", {2, 2}));
    EXPECT_TRUE(stage->IsGroupToGoPosOK("other", {2, 2}));
    EXPECT_TRUE(stage->RecordGroupToGoPosHold("stars", {3, 3}));
    Frames(1);
    EXPECT_TRUE(stage->IsGroupToGoPosOK("mist", {2, 2}));
    EXPECT_FALSE(stage->IsGroupToGoPosHoldOK("stars", {3, 3}));
    EXPECT_FALSE(stage->RecordGroupToGoPosHold("stars", {3, 3}));
    EXPECT_TRUE(stage->RmvGroupToGoPosHold("stars", {3, 3}));
    // The first release has already removed the hold, so a second one finds nothing and returns
    // false.
    EXPECT_FALSE(stage->RmvGroupToGoPosHold("stars", {3, 3}));
    EXPECT_TRUE(stage->IsGroupToGoPosHoldOK("stars", {3, 3}));

    EXPECT_FALSE(stage->IsTheTagLocked("spirit"));
    stage->SetTheTagLocked("spirit", true);
    stage->DelayToUnlockTag("spirit", 0.5f);
    // At 60 frames a second the 0.5 s take 30 frames: after 20 the tag is still locked, after 40
    // it is free.
    Frames(20);
    EXPECT_TRUE(stage->IsTheTagLocked("spirit"));
    Frames(20);
    EXPECT_FALSE(stage->IsTheTagLocked("spirit"));
}

TEST_F(StageServicesTest, IdleTestCountsActsTileAnimationsHandAndPhase) {
    EXPECT_TRUE(stage->IsNothingRunningByAction(true));
    monitor->StartNewActionPhaseAct(player, "P", nullptr);
    // The argument decides whether an open action phase counts as running; nothing else is active
    // at this point.
    EXPECT_TRUE(stage->IsNothingRunningByAction(false));
    EXPECT_FALSE(stage->IsNothingRunningByAction(true));
    // The phase has to be over before the next checks, or they could not tell it from the tile
    // animation.
    FramesUntil([&] { return !monitor->IsAnyActRunning(); }, 30);
    auto* anim = eng::GameObject::Create("Anim", stage->ActAnimEffectOnTileRuntimeParent.Get());
    EXPECT_FALSE(stage->IsAllAnimEffOnTileClean());
    EXPECT_FALSE(stage->IsNothingRunningByAction(false));
    eng::DestroyImmediate(anim);
    // The hand's animation counts only in the player's steps of a round loop.
    stage->IsHandInCardAnim = true;
    EXPECT_TRUE(stage->IsNothingRunningByAction(true));
    auto* rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
    // The stage finds the loop through this field, so adding the component is not enough. Until a
    // step is entered, the hand's animation still does not count.
    stage->RoundCtrl = rounds;
    EXPECT_TRUE(stage->IsNothingRunningByAction(true));
    rounds->GoStep("FTRoundStepPlayerStep", false);
    EXPECT_FALSE(stage->IsNothingRunningByAction(true));
    stage->IsHandInCardAnim = false;
    stage->hasStageEnd = true;
    // An ended stage does not report itself idle, even with nothing left running.
    EXPECT_FALSE(stage->IsNothingRunningByAction(false));
}

TEST_F(StageServicesTest, HPIsWrittenBackOnlyWhenANonBossStageGoes) {
    GameSessionData sess;
    TestGameCtrl().GetSessionData = [&] { return &sess; };
    struct Case {
        StageCtrl::EStageType type;
        int expected;
    };
    // The session starts at 50 and the player ends at 7: the boss stage leaves 50 in place, the
    // normal one writes 7.
    for (Case k : {Case{StageCtrl::EStageType::Boss, 50}, Case{StageCtrl::EStageType::Normal, 7}}) {
        sess.PlayerCurrHP = 50;
        stage->StageType = k.type;
        player->HPCurr = 7;
        eng::GameObject* go = stage->gameObject();
        eng::Destroy(go);
        Frames(1);
        EXPECT_EQ(sess.PlayerCurrHP, k.expected);
        if (k.type == StageCtrl::EStageType::Boss) {
            // A fresh stage for the next case.
            TearDown();
            SetUp();
            // TearDown cleared the handlers, so without this the second case would have no session
            // to write to.
            TestGameCtrl().GetSessionData = [&] { return &sess; };
        }
    }
}
}  // namespace
