// Settling received records in the creature's own tick: the dodge rule, the batch, damage,
// the creature's own HP and defence rules, the explosion burn and damage transfer.
#include "engine/services/Localization.h"
#include "game/cards/CardV3Define.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActsHitBornAttack.h"
#include "game/creatures/CreatureDisplays.h"
#include "game/creatures/CreatureArtifactFilters.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/creatures/RunQueries.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

using namespace life;
using ETrend = HoldingStateInfo_Base::ETrend;

namespace {
// Hands its target one more attack of 4 while the target settles.
class LE_HandOneMoreHit : public LogicEffectOnActor {
public:
    void RunEffect() override {
        // The extra record has no executor and enters the queue while that queue is being settled,
        // so the batch grows during its own run.
        if (TargetC) TargetC->RecordActEffToRcvThisFrame(MakeRec(nullptr, {Att(4)}));
    }
};
}  // namespace

// The tests queue records on a creature, let Frames(n) run its tick, and only then compare HP,
// states, tips and the two record lists: toRcvActEffRecsThisFrame for what still waits,
// lastRcvActEffRecsThisFrame for what the last settling took in.
class CreatureSettleTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // A record names its logic effect by string, so the class has to be registered under that
        // exact name before a record using it is settled.
        ObjectMaker::Register<LogicEffectOnActor, LE_HandOneMoreHit>("LE_HandOneMoreHit");
        // Heard is static and outlives a test; counts left from an earlier one would add to those
        // expected here.
        KeyCounterDealer::Heard.clear();
        for (Creature* c :
             {static_cast<Creature*>(player), static_cast<Creature*>(enemyA), static_cast<Creature*>(enemyB)}) {
            // With 30 HP and no defence on all three, an expected HP reads as 30 minus the damage
            // taken.
            c->HPMax = c->HPCurr = 30;
            c->DefenseVal = 0;
        }
    }
    void TearDown() override {
        CreatureArtifactFilters::Use(nullptr);
        // A test may install a displays object that is a local of its own body, so the pointer
        // must be dropped here and not carried into the next test.
        CreatureDisplays::Use(nullptr);
        FightFixture::TearDown();
    }
    // The tips list holds translated text, so the key is translated before counting.
    int Tips(const std::string& key) const { return Count(tips, eng::Localization::Translate(key)); }
    // The hit acts the creature runs now, first to last (each is ended to reach the next).
    std::vector<int> HitActDamages(Creature* c) {
        std::vector<int> out;
        std::vector<ActorAct*> seen;
        c->ActMgr->RunOnUpdate();  // acts registered this frame start here
        // The bound stops the loop if a hit act never leaves the runner; it also limits the helper
        // to 16 rounds.
        for (int guard = 0; guard < 16; ++guard) {
            auto act = std::dynamic_pointer_cast<AABeHit>(c->ActMgr->GetOneRunningAct("AABeHit"));
            if (!act) break;
            // An act that was ended can still be handed out until the runner drops it, so one
            // already seen is not counted a second time.
            if (std::find(seen.begin(), seen.end(), act.get()) == seen.end()) {
                seen.push_back(act.get());
                out.push_back(act->GetParam().HPDmg);
                act->EndRun();
            }
            c->ActMgr->RunOnUpdate();
        }
        return out;
    }
};

// The attacks of 5 and 3 would leave 22 HP, but one dodge drops all three records. The poison goes
// too, although a debuff from the player is not dodged when it comes alone, as the next test
// shows.
TEST_F(CreatureSettleTest, OneDodgedRecordDropsTheWholeBatch) {
    auto* m = enemyA->ActBuffDebuffHSMgr.get();
    Give(m, "hs_actBuff_dodge", -1, 1);
    ListenKey(m, "OnDodged");
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {Att(5)}));
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {Att(3)}));
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {State("hs_actDebuff_poisoning", 2)}));
    Frames(1);
    EXPECT_EQ(enemyA->HPCurr, 30);
    EXPECT_FALSE(m->IsHoldingThisState("hs_actDebuff_poisoning"));
    // The trigger and the tip come once per batch, not once per record.
    EXPECT_EQ(KeyCounterDealer::Heard["OnDodged"], 1);
    EXPECT_EQ(Tips("hs_actBuff_dodge"), 1);
    EXPECT_TRUE(enemyA->toRcvActEffRecsThisFrame.empty());
    // Dodged records still count as received: they leave the waiting queue and appear in the last
    // batch.
    EXPECT_EQ(enemyA->lastRcvActEffRecsThisFrame.size(), 3u);
    EXPECT_TRUE(HitActDamages(enemyA).empty());
}

TEST_F(CreatureSettleTest, ADebuffFromAnEnemyIsDodgedTheSameFromThePlayerIsNot) {
    auto* m = enemyB->ActBuffDebuffHSMgr.get();
    Give(m, "hs_actBuff_dodge", -1, 1);
    enemyB->RecordActEffToRcvThisFrame(MakeRec(enemyA, {State("hs_actDebuff_poisoning", 2)}));
    Frames(1);
    EXPECT_FALSE(m->IsHoldingThisState("hs_actDebuff_poisoning"));
    EXPECT_EQ(Tips("hs_actBuff_dodge"), 1);
    // The same debuff now lands because its executor is the player, not because the dodge was used
    // up: the knife test below shows the state still working in a second frame.
    enemyB->RecordActEffToRcvThisFrame(MakeRec(player, {State("hs_actDebuff_poisoning", 2)}));
    Frames(1);
    EXPECT_TRUE(m->IsHoldingThisState("hs_actDebuff_poisoning"));
    EXPECT_EQ(Tips("hs_actBuff_dodge"), 1);
}

// Both knives are dodged, in two separate frames, so HP stays at 30. The card is still noted on
// the first one, and the second finds it already in the list.
TEST_F(CreatureSettleTest, AThrowingKnifeIsRecordedThoughDodgedAndOnlyOnce) {
    Give(enemyA->ActBuffDebuffHSMgr.get(), "hs_actBuff_dodge", -1, 1);
    auto knife = std::make_shared<CardV3Define>();
    knife->Base.LocNameKey = "pc_c1_throwingKnife";
    for (int i = 0; i < 2; ++i) {
        auto rec = MakeRec(player, {Att(5, {EAttackTag::ThrowingKnife})});
        // Both records carry the same card pointer, which is what makes the second entry a
        // duplicate.
        rec->FromCards.push_back(knife);
        enemyA->RecordActEffToRcvThisFrame(rec);
        Frames(1);
    }
    ASSERT_EQ(enemyA->CardsThatHitMeRecList.size(), 1u);
    EXPECT_EQ(enemyA->CardsThatHitMeRecList.front(), knife);
    EXPECT_EQ(enemyA->HPCurr, 30);
}

TEST_F(CreatureSettleTest, ARecordHandedDuringTheSettlingJoinsTheBatch) {
    auto first = MakeRec(player, {Att(5)});
    first->TriggerAndEffects.front()->EffList.front()->LogicEffOnActor =
        CommClassWithStrParamsConf{"LE_HandOneMoreHit", ""};
    enemyA->RecordActEffToRcvThisFrame(first);
    Frames(1);
    // Both attacks land in one frame: 30 - 5 - 4 = 21. If the added record waited for the next
    // tick, HP would be 25 here.
    EXPECT_EQ(enemyA->HPCurr, 21);
    EXPECT_EQ(enemyA->lastRcvActEffRecsThisFrame.size(), 2u);
    EXPECT_TRUE(enemyA->toRcvActEffRecsThisFrame.empty());
    // One hit act per damaging record, with the HP it took.
    EXPECT_EQ(HitActDamages(enemyA), (std::vector<int>{5, 4}));
    // These counters count losses, not points: 9 HP are gone in two losses. The hit without an
    // executor also counts as not by the creature itself.
    EXPECT_EQ(enemyA->GetHPLoseSourceCnt("HPLose"), 2);
    EXPECT_EQ(enemyA->GetHPLoseSourceCnt("HPLoseByHit"), 2);
    EXPECT_EQ(enemyA->GetHPLoseSourceCnt("HPLoseNotByMe"), 2);
}

// An attack of 8 against a defence of 3 spends the defence and takes the other 5 from HP, 30 to
// 25. Each of the five triggers is heard exactly once on the way.
TEST_F(CreatureSettleTest, DamageGoesThroughDefenceWithItsNumberAndTriggers) {
    auto* m = enemyA->ActBuffDebuffHSMgr.get();
    for (const char* k : {"OnDefTo0", "OnHPLose", "OnBeHit", "OnHPReduce", "AfterBeHit"}) ListenKey(m, k);
    // Replaces the on-screen number with a list, so the tests can read type, value and share of
    // each tip in order.
    struct Numbers : CreatureDisplays {
        std::vector<DamageTip> shown;
        void PlayDamageTip(Creature*, const DamageTip& t) override { shown.push_back(t); }
    } damageTips;
    CreatureDisplays::Use(&damageTips);
    std::vector<CreatureDisplays::DamageTip>& numbers = damageTips.shown;
    enemyA->DefenseVal = 3;
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {Att(8)}));
    Frames(1);
    EXPECT_EQ(enemyA->DefenseVal, 0);
    EXPECT_EQ(enemyA->HPCurr, 25);
    for (const char* k : {"OnDefTo0", "OnHPLose", "OnBeHit", "OnHPReduce", "AfterBeHit"})
        EXPECT_EQ(KeyCounterDealer::Heard[k], 1) << k;
    // A hit that breaks the defence and also costs HP shows one number, of the HP type; the 3
    // points of defence get none of their own.
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].DamageType, CreatureDisplays::DamageTip::EDamageType::HP);
    EXPECT_EQ(numbers[0].DamageVal, -5);
    EXPECT_FLOAT_EQ(numbers[0].DamagePercentOfMax, 5.0f / 30.0f);
    ASSERT_TRUE(enemyA->LastDmgEffPreview());
    // The preview keeps the attack's full 8, not the 5 that reached HP.
    EXPECT_EQ(enemyA->LastDmgEffPreview()->DamageVal, 8);

    // Only the defence: a defence number of a tenth.
    enemyA->DefenseVal = 5;
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {Att(2)}));
    Frames(1);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[1].DamageType, CreatureDisplays::DamageTip::EDamageType::DefenseVal);
    EXPECT_EQ(numbers[1].DamageVal, -2);
    // The share is a fixed 0.1 here, not 2 / 30.
    EXPECT_FLOAT_EQ(numbers[1].DamagePercentOfMax, 0.1f);

    // A thing without maximum HP has no share of it.
    enemyA->DefenseVal = 0;
    // HP is still 25, so the creature settles the hit; only the division by a maximum of 0 has to
    // be avoided.
    enemyA->HPMax = 0;
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {Att(1)}));
    Frames(1);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[2].DamagePercentOfMax, 0.0f);
}

TEST_F(CreatureSettleTest, NoDeathLeavesOneHPAndBerserkTurnsDefenceIntoAnger) {
    auto* m = enemyA->ActBuffDebuffHSMgr.get();
    Give(m, "hs_actBuff_noDeath", -1, 2);
    enemyA->HPMax = enemyA->HPCurr = 20;
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {Att(7)}));
    Frames(1);
    // While the state is held a loss costs a single point: the attack of 7 takes 20 to 19, and the
    // direct losses of 1 and 6 below take it to 18 and 17. The tip is shown once over all three.
    EXPECT_EQ(enemyA->HPCurr, 19);
    enemyA->ReduceHP(1);
    EXPECT_EQ(enemyA->HPCurr, 18);
    enemyA->ReduceHP(6);
    EXPECT_EQ(enemyA->HPCurr, 17);
    EXPECT_EQ(Tips("hs_actBuff_noDeath"), 1);

    Give(m, "hs_actBuff_berserk", 1, -1, ETrend::Positive);
    // Under berserk the 5 points never become defence; they turn up as the effect value of the
    // anger state. Adding 0 afterwards must not create a second anger entry.
    enemyA->AddDefenseVal(5);
    EXPECT_EQ(enemyA->DefenseVal, 0);
    ASSERT_TRUE(m->GetHSByKey("hs_actBuff_anger"));
    EXPECT_EQ(m->GetHSByKey("hs_actBuff_anger")->GetEffectValue(), 5);
    enemyA->AddDefenseVal(0);
    EXPECT_EQ(m->GetAllHSByKey("hs_actBuff_anger").size(), 1u);
}

TEST_F(CreatureSettleTest, TheExplosionBurnIsAppliedInTheSameSettlingAfterTheBatch) {
    artifacts = {"la_explosionBurn"};
    std::vector<std::string> played;
    // The callback holds a reference to the local list, so it is cleared again right after the
    // frame, before the list goes out of scope.
    TestRunQueries().PlayLAEffectAnim = [&](const std::string& k) { played.push_back(k); };
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {Att(3, {}, EAttackAttribute::Explosion)}));
    Frames(1);
    TestRunQueries().PlayLAEffectAnim = nullptr;
    EXPECT_EQ(enemyA->HPCurr, 27);
    auto fire = enemyA->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_onFire");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->RuntimeCountdownInt, 3);
    // One record was queued and two were settled: the burn joins as a record of its own in the
    // same batch. It costs no HP in this frame, so HP is 30 - 3 = 27.
    EXPECT_EQ(enemyA->lastRcvActEffRecsThisFrame.size(), 2u);
    EXPECT_EQ(played, std::vector<std::string>{"la_explosionBurn"});

    // With defence the burn does not come.
    enemyB->DefenseVal = 1;
    enemyB->RecordActEffToRcvThisFrame(MakeRec(player, {Att(3, {}, EAttackAttribute::Explosion)}));
    Frames(1);
    EXPECT_FALSE(enemyB->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_onFire"));
}

TEST_F(CreatureSettleTest, DamageTransferGoesToTheNearestLivingEnemyAndTheStateEndsEitherWay) {
    auto* m = player->ActBuffDebuffHSMgr.get();
    // The 50 is a percentage added to the damage handed on: 10 becomes 15, so enemyB drops from 30
    // to 15 while the player loses nothing.
    Give(m, "hs_actBuff_damageTransfer", 50);
    player->RecordActEffToRcvThisFrame(MakeRec(enemyA, {Att(10)}));
    Frames(1);
    EXPECT_EQ(player->HPCurr, 30);
    EXPECT_FALSE(m->IsHoldingThisState("hs_actBuff_damageTransfer"));
    EXPECT_EQ(Tips("hs_actBuff_damageTransfer"), 1);
    // The enemy at (1, 6) is nearer (5) than the one at (6, 0) (6); it settles in its own tick.
    Frames(1);
    EXPECT_EQ(enemyB->HPCurr, 15);
    // The attacker itself is spared, since the target is chosen by distance and not by who struck.
    EXPECT_EQ(enemyA->HPCurr, 30);
    ASSERT_EQ(enemyB->lastRcvActEffRecsThisFrame.size(), 1u);
    // The handed-on damage is marked as coming from a state, not from the original attack.
    EXPECT_TRUE(enemyB->lastRcvActEffRecsThisFrame.front()->IsFromBuffDebuff());

    // No living enemy: nothing is taken, nothing handed on, the state gone all the same.
    enemyA->HPCurr = enemyB->HPCurr = 0;
    Give(m, "hs_actBuff_damageTransfer", 50);
    player->RecordActEffToRcvThisFrame(MakeRec(enemyA, {Att(10)}));
    // The second frame gives a handed-on record time to show up. A dead creature keeps its queue,
    // as the last test shows, so the empty queues below mean that nothing was recorded.
    Frames(2);
    EXPECT_EQ(player->HPCurr, 30);
    EXPECT_FALSE(m->IsHoldingThisState("hs_actBuff_damageTransfer"));
    EXPECT_TRUE(enemyA->toRcvActEffRecsThisFrame.empty());
    EXPECT_TRUE(enemyB->toRcvActEffRecsThisFrame.empty());
}

TEST_F(CreatureSettleTest, SpecialContentsNeedACreatureExecutorAndADeadCreatureKeepsItsRecords) {
    // The sputter itself is the card actuator's; without a card loader it only says so, which
    // shows the settling reached it once per hit by a creature.
    LogCapture log(eng::LogLevel::Warning);
    auto hit = Att(6);
    // The content is attached to the attack effect, so it is reached while that hit settles.
    hit->SpTriggerContents = std::vector{EffectsUtilToActor::ESpecificTriggerContent::SputteringP30};
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {hit}));
    Frames(1);
    EXPECT_EQ(log.Count("no card loader"), 1);

    // The rock can be an executor but is not a creature: the settling logs that (the text means
    // "is not a creature") and the sputter count stays at 1.
    enemyA->RecordActEffToRcvThisFrame(MakeRec(rock, {hit}));
    Frames(1);
    EXPECT_EQ(log.Count("no card loader"), 1);
    EXPECT_EQ(log.Count("不是生物"), 1);

    enemyB->IsImmortal = true;  // stays on the grid with no HP
    enemyB->HPCurr = 0;
    enemyB->RecordActEffToRcvThisFrame(MakeRec(player, {Att(2)}));
    Frames(1);
    // With 0 HP the tick leaves the queue alone, so the record is still waiting after the frame.
    EXPECT_EQ(enemyB->toRcvActEffRecsThisFrame.size(), 1u);
}
