/*
 * Drives timed behaviours through a creature's controller in a running fight and checks what each
 * leaves behind after a set number of frames. A test queues actions or additions on BehaviorCtrlr,
 * lets frames pass, then reads the controller's list, the callbacks that have fired and the
 * creature's cell or hit points. Nothing starts or ends inside the call that queues it, so the
 * frame counts between steps are part of what is tested. Sixty frames stand for one second
 * throughout. The session test uses the shared ActorBehaviorMGR instance, which watches whether
 * things are idle.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviorMGR.h"
#include "game/behaviour_series/ActorBehaviors.h"
#include "game/behaviour_series/ActorHoldingState.h"
#include "game/behaviour_series/BehaviorFX.h"
#include "game/support/FightFixture.h"
#include "support/CurrentFight.h"

namespace {
class BehavioursTest : public FightFixture {
protected:
    // Builds a sliding step to one cell that appends its tag to the log when it ends. The log is
    // kept as a plain pointer, so the vector has to outlive the behaviour; a null log records
    // nothing.
    std::shared_ptr<ABWalkStep> Walk(Crdnt to, std::vector<std::string>* log = nullptr, const std::string& tag = "") {
        return std::make_shared<ABWalkStep>(
            5.0f,
            [log, tag] {
                if (log) log->push_back(tag);
            },
            "", ABWalkStep::ParamsDefine{to, false, ABWalkStep::EWalkStepAnimStyle::Slide});
    }
};
}  // namespace

TEST_F(BehavioursTest, ABehaviourLastsAtMostFifteenSecondsAndIdsWrapAfterThirtyThousand) {
    // Read before the behaviour is built, in the same frame, so EndAt can be compared with now
    // plus 15 although 20 seconds were asked for.
    const float now = eng::Time::time();
    ABAJustWait longOne(20.0f, nullptr, "");
    EXPECT_FLOAT_EQ(longOne.EndAt, now + 15.0f);
    auto wait = std::make_shared<ABAJustWait>(20.0f, nullptr, "");
    enemyA->BehaviorCtrlr->AddAddition(wait);
    Frames(60 * 14);
    EXPECT_FALSE(enemyA->BehaviorCtrlr->IsAllBehaviorFinished());
    // The two waits add up to 902 frames. The cap falls at 900, so the wait is still busy after
    // 840 frames and over two frames past the cap.
    Frames(60 * 1 + 2);
    EXPECT_TRUE(enemyA->BehaviorCtrlr->IsAllBehaviorFinished());

    // The counter is static and shared by all behaviours, so it is set right before the two
    // constructions. Declarators initialise left to right: a takes 30000 and b is the first to get
    // the wrapped 0.
    ActorBehavior::GLOBAL_ID = 30000;
    ABAJustWait a(1, nullptr, ""), b(1, nullptr, "");
    EXPECT_EQ(a.ID, 30000);
    EXPECT_EQ(b.ID, 0);
}

TEST_F(BehavioursTest, ABeHitDropsTheWaitingStepsKeepsTheRunningOneAndRunsAfterIt) {
    std::vector<std::string> ended;
    auto* ctrl = enemyA->BehaviorCtrlr.get();
    ctrl->AddAction(Walk({6, 1}, &ended, "first"));
    ctrl->AddAction(Walk({6, 2}, &ended, "second"));
    ctrl->AddAction(Walk({6, 3}, &ended, "third"));
    // One frame is needed for the first step to start. Without it nothing would be running when
    // the hit arrives, and there would be no running step to keep.
    Frames(1);
    ASSERT_TRUE(ctrl->ActionList().front()->IsRunning());
    auto hit = std::make_shared<ABBeHit>(
        3.0f, [&] { ended.push_back("hit"); }, "", ABBeHit::DamageParamDefine{});
    ctrl->AddAction(hit);
    // Two entries are left: the running first step and the hit. The second and third steps are
    // gone before another frame has passed.
    ASSERT_EQ(ctrl->ActionList().size(), 2u);
    EXPECT_FALSE(hit->IsRunning());
    ASSERT_TRUE(FramesUntil([&] { return hit->IsRunning(); }, 120));
    // By the time the hit runs, the first step has finished normally: its callback has fired and
    // the enemy stands on (6, 1). The dropped steps never report an end, which the final check on
    // the log confirms.
    EXPECT_EQ(ended, (std::vector<std::string>{"first"}));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{6, 1}));
    ASSERT_TRUE(FramesUntil([&] { return ctrl->IsAllBehaviorFinished(); }, 240));
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "hit"}));
}

TEST_F(BehavioursTest, StopAllActionEndsTheRunningOneAtOnceAndDropsTheRest) {
    std::vector<std::string> ended;
    auto* ctrl = enemyA->BehaviorCtrlr.get();
    ctrl->AddAction(Walk({6, 1}, &ended, "first"));
    ctrl->AddAction(Walk({6, 2}, &ended, "second"));
    Frames(1);
    ctrl->StopAllAction();
    // The call itself removes just the waiting step. The running one stays listed with its
    // callback still unfired until the next frame ends it, so code that calls StopAllAction must
    // not expect the list to be empty straight away.
    EXPECT_EQ(ctrl->ActionList().size(), 1u);
    EXPECT_TRUE(ended.empty());
    Frames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(ctrl->IsAllBehaviorFinished());
}

TEST_F(BehavioursTest, ASessionEndsShortlyAfterItsThingsAreIdleAndASecondIsRefused) {
    ActorBehaviorMGR* mgr = ActorBehaviorMGR::Instance();
    int ended = 0;
    // The half-second wait keeps the enemy busy, so the session has something to wait for before
    // it can schedule its end.
    enemyA->BehaviorCtrlr->AddAddition(std::make_shared<ABAJustWait>(0.5f, nullptr, ""));
    const int id = mgr->StartNewABSession("Boss talk", [&] { ++ended; });
    EXPECT_GE(id, 0);
    // A refused session returns -1 and leaves the current one in place, as its unchanged name
    // shows.
    EXPECT_EQ(mgr->StartNewABSession("Another", nullptr), -1);
    EXPECT_EQ(mgr->CurrentSession->SessionName, "Boss talk");
    ASSERT_TRUE(FramesUntil([&] { return mgr->CurrentSession->IsWaitingEnd(); }, 60));
    // Taken as soon as the session is seen waiting, with no frame in between, so the planned end
    // must lie exactly 0.05 s later. That is about three frames, well inside the ten allowed
    // below.
    const float scheduledAt = eng::Time::time();
    EXPECT_FLOAT_EQ(mgr->CurrentSession->killSessionAt, scheduledAt + 0.05f);
    ASSERT_TRUE(FramesUntil([&] { return !mgr->CurrentSession; }, 10));
    EXPECT_GE(eng::Time::time(), scheduledAt + 0.05f);
    EXPECT_EQ(ended, 1);
    // Extra frames show that the end callback does not fire a second time once the session is
    // gone.
    Frames(5);
    EXPECT_EQ(ended, 1);

    // A session left when the stage goes is dropped without its callback.
    EXPECT_GE(mgr->StartNewABSession("Cut off", [&] { ++ended; }), 0);
    MakeFightCurrent(nullptr);
    Frames(2);
    EXPECT_FALSE(mgr->CurrentSession);
    EXPECT_EQ(ended, 1);
}

TEST_F(BehavioursTest, ABlownAwayThingMeetingABlockerHitsItAndIsHitBack) {
    map->TransOnFloorThing(enemyA, {4, 3});  // the player stands at (3, 3)
    auto blow = std::make_shared<ABBeBlownAway>(3.0f, nullptr, "",
                                                ABBeBlownAway::BlowAwayExeParamDefine{ECrossDirection::D3, 1});
    enemyA->BehaviorCtrlr->AddAction(blow);
    Frames(1);
    // The single cell of the blow is taken by the player, so there is no movement to wait for and
    // the behaviour is over within one frame.
    EXPECT_TRUE(blow->HasEnd());
    ASSERT_EQ(player->BehaviorCtrlr->ActionList().size(), 1u);
    // The cast gives null for another kind of behaviour, so the assertion below has to pass before
    // Param is read.
    auto* onPlayer = dynamic_cast<ABBeHit*>(player->BehaviorCtrlr->ActionList().front().get());
    ASSERT_TRUE(onPlayer);
    EXPECT_EQ(onPlayer->Param.Attacker.Get(), enemyA);
    EXPECT_EQ(onPlayer->Param.AttExe.AttackType, EAttackType::Force);
    EXPECT_EQ(onPlayer->Param.AttExe.Att, 5);
    // The player can't be stepped into, so the blown thing is hit back from its own cell.
    bool hitBack = false;
    // The enemy's list may hold other entries, so the hit is looked for by its attacker. Its
    // starting position must be (4, 3), the cell the enemy never left.
    for (auto& a : enemyA->BehaviorCtrlr->ActionList())
        if (auto* h = dynamic_cast<ABBeHit*>(a.get()); h && h->Param.Attacker.Get() == player)
            hitBack = h->Param.AttExe.StartingPos == (Crdnt{4, 3});
    EXPECT_TRUE(hitBack);
}

TEST_F(BehavioursTest, DashStringsAndPercentRegeneration) {
    ABDash::ExeParamDefine p;
    // The fields are read in the order attack, steps, push length, dizzy percent.
    p.ParseStrParams("12;2;1;50");
    EXPECT_EQ(p.Att, 12);
    EXPECT_EQ(p.StepAmt, 2);
    EXPECT_EQ(p.PushLength, 1);
    EXPECT_EQ(p.DizzPercent, 50);
    ABDash::ExeParamDefine q;
    // Two fields are too few, and the string is then not applied even in part: the results are 10
    // and 1, neither of them the 12 and 2 that were given.
    q.ParseStrParams("12;2");
    EXPECT_EQ(q.Att, 10);
    EXPECT_EQ(q.StepAmt, 1);

    enemyA->HPMax = 25;
    enemyA->HPCurr = 10;
    ABARegenProp::ParamsDefine rp;
    // Ten percent of a maximum of 25 is 2.5, which heals 3 points and not 2, so 10 becomes 13. The
    // behaviour is also finished after three frames, long before a full second has gone by.
    rp.RegenParam.RegenVal = 10;
    rp.RegenParam.IsPercentVal = true;
    enemyA->BehaviorCtrlr->AddAddition(std::make_shared<ABARegenProp>(1.0f, nullptr, "", rp));
    Frames(3);
    EXPECT_EQ(enemyA->HPCurr, 13);
    EXPECT_TRUE(enemyA->BehaviorCtrlr->IsAllBehaviorFinished());
}

TEST_F(BehavioursTest, AnUnknownStateClassFallsBackToAPlainStateWithThePrefixedKey) {
    auto hs = BuffDebuffExeParamDefine::GenByExeParam(BuffDebuffExeParamDefine("DebuffNoAct", 2, 7));
    ASSERT_TRUE(hs);
    EXPECT_EQ(hs->GetInfoNameKey(), "hs_DebuffNoAct");
    EXPECT_EQ(hs->RuntimeCountdownVal, 2);
    EXPECT_EQ(hs->RuntimeEffectVal, 7);
    // A key that already starts with the prefix is kept as it is, so the prefix is not doubled.
    EXPECT_EQ(BuffDebuffExeParamDefine::GenByExeParam(BuffDebuffExeParamDefine("hs_x", 1, -1))->GetInfoNameKey(),
              "hs_x");
}

TEST_F(BehavioursTest, ATweenedEffectKeepsItsThingBusyUntilItEndsAndThenGoes) {
    auto* go = eng::GameObject::Create("Sparkle", stage->gameObject());
    auto* sprite = eng::GameObject::Create("Sprite", go);
    auto* fx = go->AddComponent<BehaviorFX>();
    // The object is assembled in code, so the sprite renderer the effect works on has to be
    // assigned by hand before StartPlay.
    fx->SR = sprite->AddComponent<eng::SpriteRenderer>();
    fx->UseTween = true;
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    eng::Ref<BehaviorFX> alive = fx;
    fx->StartPlay(enemyA, enemyA);
    Frames(1);
    EXPECT_FALSE(enemyA->BehaviorCtrlr->IsAllBehaviorFinished());
    Frames(60 + 10);  // the 1 s tween, then less than its 0.2 s end delay
    EXPECT_TRUE(alive);
    // This brings the total to 81 frames, about 1.35 s, past the 1.2 s of tween and delay
    // together. At 71 frames, about 1.18 s, the effect was still there.
    Frames(10);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(enemyA->BehaviorCtrlr->IsAllBehaviorFinished());
}
