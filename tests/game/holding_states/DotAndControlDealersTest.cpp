// The debuff dealers that hurt over time or take control away: burning, the cold chain, freeze,
// mind attack and poison.
#include <gtest/gtest.h>

#include "ActDealerRows.h"
#include "ActDealerSupport.h"
#include "game/core/GridMapUtils.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FightComponents.h"
#include "game/map/MapRotateListeners.h"
#include "game/holding_states/HSActorDebuffDealers.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

using namespace life;
using Row = DealerRow<ActDealerFixture>;

// Each row runs on a fixture of its own, and since it receives an ActDealerFixture&, it can use
// only what that class makes public.
class DotAndControlDealers : public ActDealerFixture, public ::testing::WithParamInterface<Row> {};

namespace {
// Artifacts and accompanying states are in place before the burn is given, because the value is
// read straight afterwards with no trigger or frame in between.
int BurnValue(ActDealerFixture& f, std::vector<std::string> artifacts, std::vector<std::string> states, int countdown) {
    f.artifacts = std::move(artifacts);
    f.Define("hs_actBuff_forceBody", "HSActorBuff");
    f.Define("hs_actBuff_autoArmor", "HSActorBuff");
    for (auto& s : states) f.Give(f.enemyA, s);
    f.Give(f.enemyA, "hs_actDebuff_onFire", -1, countdown);
    return f.HS(f.enemyA, "hs_actDebuff_onFire")->RuntimeEffectValue;
}

Row Burn(std::string name, std::vector<std::string> artifacts, std::vector<std::string> states, int countdown,
         int expected) {
    // Captures by copy: the row is stored in a static table and runs long after this function's
    // parameters are gone.
    return {std::move(name),
            [=](ActDealerFixture& f) { EXPECT_EQ(BurnValue(f, artifacts, states, countdown), expected); }};
}

// Mind attack of 2 steps and damage text on a state of countdown cd, triggered once.
void MindAttack(ActDealerFixture& f, int cd, const std::string& dmgText, int expectedCd, int expectedHP) {
    // The damage text is part of the key because Define keeps the first definition of a key; under
    // one shared key the "4x" case could end up running with "4".
    f.Define("test_mindAttack_" + dmgText, "HSActorDebuffDlr_MindAttack", "Tick", "", false, 0,
             Param3Types{dmgText, 2, 0});
    f.Give(f.enemyA, "test_mindAttack_" + dmgText, -1, cd);
    f.M(f.enemyA)->TriggerOutAll("Tick");
    f.Frames(2);
    auto hs = f.HS(f.enemyA, "test_mindAttack_" + dmgText);
    // A state that has ended counts as 0, so an expected countdown of 0 also covers its removal.
    EXPECT_EQ(hs ? hs->RuntimeCountdownInt : 0, expectedCd);
    EXPECT_EQ(f.enemyA->HPCurr, expectedHP);
}
}  // namespace

// The halving rows pin the rounding: 5 halves to 2.5 and must give 2, 7 halves to 3.5 and must
// give 4, so a half goes to the even neighbour. Cutting off would fail the second and rounding up
// the first. BothGive0 fits halving 5 to 2 before the armour takes its 2; taking 2 first would
// leave 3, whose half is not 0.
static const std::vector<Row> kDotRows = {
    Burn("Burning5", {}, {}, 2, 5),
    Burn("Burning7WithMoreDamage", {"la_c2_onFireMoreDmg"}, {}, 2, 7),
    Burn("Burning13AtCountdown7WithCountAddsDamage", {"la_c2A_burnCountAddDmg"}, {}, 7, 13),
    Burn("ForceBodyHalvesFiveTo2", {}, {"hs_actBuff_forceBody"}, 2, 2),
    Burn("ForceBodyHalvesSevenTo4", {"la_c2_onFireMoreDmg"}, {"hs_actBuff_forceBody"}, 2, 4),
    Burn("AutoArmorGives3", {}, {"hs_actBuff_autoArmor"}, 2, 3),
    Burn("BothGive0", {}, {"hs_actBuff_autoArmor", "hs_actBuff_forceBody"}, 2, 0),
    {"BurningHurtsOnItsKeyAndUnlocksAbove20",
     [](ActDealerFixture& f) {
         // Exactly 20 must not unlock yet; the achievement needs more than that.
         f.Give(f.enemyA, "hs_actDebuff_onFire", -1, 20);
         EXPECT_TRUE(f.ach.unlocked.empty());
         // Costs 5 HP and one step of countdown, 30 to 25 and 20 to 19, which is why the 2 given
         // below reach 21.
         f.enemyA->TriggerForHSMgrs("BeforeMyTurn");
         f.Frames(2);
         EXPECT_EQ(f.enemyA->HPCurr, 25);
         f.Give(f.enemyA, "hs_actDebuff_onFire", -1, 2);  // adds up to 21
         EXPECT_EQ(f.ach.unlocked, std::vector<std::string>{"ACH_BURNX"});
     }},
    {"TwoBurnsInRound6",
     [](ActDealerFixture& f) {
         f.artifacts = {"la_c2A_doubleFireTriggerPerN"};
         // The dealer's answer depends on the round number, so the stage gets a round controller
         // whose number the scenario sets by hand.
         auto* round = f.stage->gameObject()->AddComponent<FTRoundCtrl>();
         f.stage->RoundCtrl = round;
         round->RoundNum = 6;
         f.Give(f.enemyA, "hs_actDebuff_onFire", -1, 3);
         f.Give(f.player, "hs_actDebuff_onFire", -1, 3);
         f.M(f.enemyA)->TriggerOutAll("BeforeMyTurn");
         f.M(f.player)->TriggerOutAll("BeforeMyTurn");
         // Waits far longer than the usual two frames, to leave room for a second burn.
         f.Frames(40);
         // Two burns of 5 for the enemy, yet the countdown drops only from 3 to 2. The player,
         // burning in the same round, takes a single 5.
         EXPECT_EQ(f.enemyA->HPCurr, 20);
         EXPECT_EQ(f.HS(f.enemyA, "hs_actDebuff_onFire")->RuntimeCountdownInt, 2);
         EXPECT_EQ(f.player->HPCurr, 25);
         round->RoundNum = 7;
         f.M(f.enemyA)->TriggerOutAll("BeforeMyTurn");
         f.Frames(40);
         // In round 7 the enemy burns once again, 20 to 15, so the doubling hangs on the round and
         // not on the artifact alone.
         EXPECT_EQ(f.enemyA->HPCurr, 15);
     }},
    {"ColdAt2BecomesFrostbite1For3",
     [](ActDealerFixture& f) {
         f.Give(f.enemyA, "hs_actDebuff_cold", 1, 2);
         EXPECT_TRUE(f.HS(f.enemyA, "hs_actDebuff_cold"));
         // Value 1 stayed cold even with a countdown of 2. This second give changes the state
         // inside the call itself, without a trigger or a frame.
         f.Give(f.enemyA, "hs_actDebuff_cold", 2, 1);
         EXPECT_FALSE(f.HS(f.enemyA, "hs_actDebuff_cold"));
         auto fb = f.HS(f.enemyA, "hs_actDebuff_frostbite");
         ASSERT_TRUE(fb);
         EXPECT_EQ(fb->RuntimeEffectValue, 1);
         EXPECT_EQ(fb->RuntimeCountdownInt, 3);
     }},
    {"FrostbiteAt3BecomesFreezeFor2",
     [](ActDealerFixture& f) {
         // The freeze gets a countdown of its own: frostbite comes in with 1 and the freeze must
         // show 2.
         f.Give(f.enemyA, "hs_actDebuff_frostbite", 3, 1);
         EXPECT_FALSE(f.HS(f.enemyA, "hs_actDebuff_frostbite"));
         auto fr = f.HS(f.enemyA, "hs_actDebuff_freeze");
         ASSERT_TRUE(fr);
         EXPECT_EQ(fr->RuntimeCountdownInt, 2);
         EXPECT_FALSE(f.enemyA->CanDoMove);
         EXPECT_FALSE(f.enemyA->CanDoCoreAct);
         f.M(f.enemyA)->RemoveAllHSByKey("hs_actDebuff_freeze");
         EXPECT_TRUE(f.enemyA->CanDoMove);
         // Back at the 0 from SetUp, so no defence outlives the freeze.
         EXPECT_EQ(f.enemyA->DefenseVal, 0);
     }},
    {"FreezeHoldsTheFrameAnimatorOnItsFrameUntilItEnds",
     [](ActDealerFixture& f) {
         auto* anim = f.enemyA->gameObject()->AddComponent<SimpleGlobal2DAnimator>();
         SimpleGlobal2DAnimation idle;
         idle.Name = "Idle";
         idle.Cycle = true;
         idle.FrameSprites = FrameAnimStep::NumberedFrames("Sprites/Test/FrozenIdle", 4);
         anim->AnimDefList.push_back(idle);
         // Set before the freeze is given, so that the freeze finds an animator to hold.
         f.enemyA->SAnim = anim;
         anim->PlayAnimByName("Idle", true);
         const int held = anim->GetFrameIdx();
         f.Give(f.enemyA, "hs_actDebuff_freeze", -1, 2);
         // Three steps on a cycle of four frames: an animator that was not held would stand at
         // another frame, whereas a fourth step would bring it round to the same one and hide the
         // failure.
         for (int i = 0; i < 3; ++i) anim->OnChannelFrame();
         EXPECT_EQ(anim->GetFrameIdx(), held);
         f.M(f.enemyA)->TriggerOutAll("OnMyTurnInit");  // still frozen at its turn
         anim->OnChannelFrame();
         EXPECT_EQ(anim->GetFrameIdx(), held);
         f.M(f.enemyA)->RemoveAllHSByKey("hs_actDebuff_freeze");
         anim->OnChannelFrame();
         // One step on and no more: the steps swallowed during the freeze are not made up.
         EXPECT_EQ(anim->GetFrameIdx(), held + 1);
     }},
    {"FrostbiteDeals10StillAnd5Moved",
     [](ActDealerFixture& f) {
         // Value 1 keeps it frostbite; at 3 it would turn into a freeze.
         f.Give(f.enemyA, "hs_actDebuff_frostbite", 1, 3);
         f.M(f.enemyA)->TriggerOutAll("AfterMyTurn");
         f.Frames(2);
         EXPECT_EQ(f.enemyA->HPCurr, 20);
         // Set by hand in place of a real step. Standing still cost 10 (30 to 20), having moved
         // costs 5 (20 to 15).
         f.enemyA->IsAnyMoveInTurn = true;
         f.M(f.enemyA)->TriggerOutAll("AfterMyTurn");
         f.Frames(2);
         EXPECT_EQ(f.enemyA->HPCurr, 15);
     }},
    {"MindAttackAtCountdown5", [](ActDealerFixture& f) { MindAttack(f, 5, "4", 3, 26); }},
    {"MindAttackAtCountdown2", [](ActDealerFixture& f) { MindAttack(f, 2, "4", 0, 26); }},
    {"MindAttackAtCountdown1", [](ActDealerFixture& f) { MindAttack(f, 1, "4", 1, 30); }},
    {"MindAttackWithBadDamageWarnsAndDealsNone",
     [](ActDealerFixture& f) {
         LogCapture log(eng::LogLevel::Warning);
         // "4x" must not be read as 4, so HP stays 30, but the countdown is still paid, 5 to 3.
         MindAttack(f, 5, "4x", 3, 30);
         EXPECT_EQ(log.Count("HSActorDebuffDlr_MindAttack"), 1);
     }},
    {"OnlyANewPoisonIsLengthened",
     [](ActDealerFixture& f) {
         f.artifacts = {"la_c3_firstPoisonMore"};
         // Answers 2 for whatever name is asked. The new poison becomes 2 + 2 = 4, while the next
         // give adds just its own 1 and makes 5, not 7.
         TestRunQueries().LAHoldingIntParamHook = [](const std::string&) { return std::optional<int>(2); };
         f.Give(f.enemyA, "hs_actDebuff_poisoning", -1, 2);
         EXPECT_EQ(f.HS(f.enemyA, "hs_actDebuff_poisoning")->RuntimeCountdownInt, 4);
         f.Give(f.enemyA, "hs_actDebuff_poisoning", -1, 1);
         EXPECT_EQ(f.HS(f.enemyA, "hs_actDebuff_poisoning")->RuntimeCountdownInt, 5);
         // This poison is new as well, but on the player it keeps its 2: the artifact does not
         // lengthen it there.
         f.Give(f.player, "hs_actDebuff_poisoning", -1, 2);
         EXPECT_EQ(f.HS(f.player, "hs_actDebuff_poisoning")->RuntimeCountdownInt, 2);
     }},
    {"DizzinessAndNoMoveBlockMovingUntilTheLastEnds",
     [](ActDealerFixture& f) {
         f.Give(f.enemyA, "hs_actDebuff_dizzy", -1, 1);
         f.Give(f.enemyA, "hs_actDebuff_noMove", -1, 2);
         EXPECT_FALSE(f.enemyA->CanDoMove);
         f.M(f.enemyA)->RemoveAllHSByKey("hs_actDebuff_dizzy");
         // Two states block at once, so ending one must not simply set the flag back to true.
         EXPECT_FALSE(f.enemyA->CanDoMove);
         f.M(f.enemyA)->RemoveAllHSByKey("hs_actDebuff_noMove");
         EXPECT_TRUE(f.enemyA->CanDoMove);
     }},
    {"IntimidationMovesItsOwnerAwayFromTheGiver",
     [](ActDealerFixture& f) {
         f.Define("test_intimidate", "HSActorDebuffDlr_Intimidate", "Never", "", false, 2);
         Enemy* e = f.Spawn("Scared", {4, 3});
         e->walkStepPointRuntime = e->WalkStepPoint;
         // Calls the manager directly because Give passes no giver. The value of -1 leaves the
         // definition's default of 2 in force.
         f.M(e)->AddState(f.player, "test_intimidate", -1, -1);
         EXPECT_TRUE(
             f.FramesUntil([&] { return GridMapUtils::GetBlockCntDistance(e->Crdnt, f.player->Crdnt) == 3; }, 300));
         // Without a giver nothing moves.
         Enemy* calm = f.Spawn("Calm", {2, 3});
         f.Give(calm, "test_intimidate");
         // That nothing happens cannot be waited for as a condition, so a fixed stretch of frames
         // passes before the cell is checked.
         f.Frames(60);
         EXPECT_EQ(calm->Crdnt, (Crdnt{2, 3}));
     }},
    {"SevenStepsDizzinessLeavesDizzinessAndPoison",
     [](ActDealerFixture& f) {
         f.Define("test_7steps", "HSActorDebuffDlr_7StepsDizz", "Never", "", false, 4);
         f.Give(f.enemyA, "test_7steps");
         // The after-effects come from the removal: dizziness for 1, and poison for 4, the default
         // value in the definition.
         f.M(f.enemyA)->RemoveAllHSByKey("test_7steps");
         EXPECT_EQ(f.HS(f.enemyA, "hs_actDebuff_dizzy")->RuntimeCountdownInt, 1);
         EXPECT_EQ(f.HS(f.enemyA, "hs_actDebuff_poisoning")->RuntimeCountdownInt, 4);
         // Cleared before the second run; with the first 1 still there, a 2 could also come from 1
         // + 1 and would prove nothing about the enemy step.
         f.M(f.enemyA)->RemoveAllHSByKey("hs_actDebuff_dizzy");
         TestHSHooks::CurrentRoundStep = [] { return std::string("FTRoundStepEnemyStep"); };
         f.Give(f.enemyA, "test_7steps");
         f.M(f.enemyA)->RemoveAllHSByKey("test_7steps");
         EXPECT_EQ(f.HS(f.enemyA, "hs_actDebuff_dizzy")->RuntimeCountdownInt, 2);
     }},
    {"DarkBurnShrinksUnderForceBodyAndCountdownDeathKills",
     [](ActDealerFixture& f) {
         f.Define("hs_actBuff_forceBody", "HSActorBuff");
         f.Define("test_darkFire", "HSActorDebuffDlr_OnFireDark", "Tick", "AfterMyTurn", false, 8);
         f.Define("test_countdownDeath", "HSActorDebuffDlr_CountdownDeath", "Never", "AfterMyTurn");
         f.Give(f.enemyA, "hs_actBuff_forceBody");
         f.Give(f.enemyA, "test_darkFire", -1, 3);
         // The default 8 is halved by the force body.
         EXPECT_EQ(f.HS(f.enemyA, "test_darkFire")->RuntimeEffectValue, 4);
         // Steps the countdown without firing "Tick", so the value shrinks to 2 before any damage
         // is dealt; the one trigger below then takes 30 to 28.
         f.M(f.enemyA)->DoAllIntCountdown("AfterMyTurn");
         EXPECT_EQ(f.HS(f.enemyA, "test_darkFire")->RuntimeEffectValue, 2);
         f.M(f.enemyA)->TriggerOutAll("Tick");
         f.Frames(2);
         EXPECT_EQ(f.enemyA->HPCurr, 28);
         ListenKey(f.M(f.enemyB), "OnDie");
         // The counts are static and may hold those of an earlier scenario.
         KeyCounterDealer::Heard.clear();
         // With a countdown of 1 the single step below ends the state, and the death must be heard
         // once, not repeatedly.
         f.Give(f.enemyB, "test_countdownDeath", -1, 1);
         f.M(f.enemyB)->DoAllIntCountdown("AfterMyTurn");
         EXPECT_EQ(KeyCounterDealer::Heard["OnDie"], 1);
     }},
    {"DeterrenceStepsAlongItsMarker",
     [](ActDealerFixture& f) {
         f.Define("test_deterrent", "HSActorDebuffDlr_Deterrent", "Tick");
         Enemy* e = f.Spawn("Deterred", {4, 4});
         f.Give(e, "test_deterrent");
         auto* d = dynamic_cast<HSActorDebuffDlr_Deterrent*>(f.HS(e, "test_deterrent")->EvntDealer.get());
         ASSERT_TRUE(d && d->dirTip);
         // Fixes the direction, so the arrows and the step checked below do not depend on the one
         // the dealer picked.
         d->dirTip->Dir = EAxisDirection::X_Positive;
         f.Frames(1);
         auto shown = [&](const char* arrow) { return d->dirTip->gameObject()->Find(arrow)->activeSelf(); };
         EXPECT_TRUE(shown("DirParent/XPos"));
         EXPECT_FALSE(shown("DirParent/YNeg"));
         // A clockwise turn of the map turns the arrow (through the fight's turn listeners, as the
         // boot sets them); it follows on the next frame.
         MapRotateListeners::Use(&FightRotateListeners());
         f.map->RotateMap(true);
         EXPECT_EQ(d->dirTip->Dir, EAxisDirection::Y_Negative);
         f.Frames(1);
         EXPECT_TRUE(shown("DirParent/YNeg"));
         EXPECT_FALSE(shown("DirParent/XPos"));
         f.map->RotateMap(false);
         // An ASSERT because the step further down is expected at x + 1, which only holds for this
         // direction.
         ASSERT_EQ(d->dirTip->Dir, EAxisDirection::X_Positive);
         MapRotateListeners::Use(nullptr);
         // The enemy's cell turned with the map: it steps from where it now stands.
         const Crdnt from = e->Crdnt;
         f.M(e)->TriggerOutAll("Tick");
         EXPECT_TRUE(f.FramesUntil([&] { return e->Crdnt == Crdnt{from.x + 1, from.y}; }, 120));
         auto markers = [&] {
             int n = 0;
             // A removed marker can still be listed among the children while it is being
             // destroyed, so those are not counted.
             for (auto& child : e->gameObject()->children())
                 if (child->name() == "PlayerDirTip" && !child->IsDestroying()) ++n;
             return n;
         };
         // Still one after the trigger: stepping must not leave a second marker behind.
         EXPECT_EQ(markers(), 1);
         f.M(e)->RemoveAllHSByKey("test_deterrent");
         f.Frames(1);
         EXPECT_EQ(markers(), 0);
     }},
};

TEST_P(DotAndControlDealers, Scenario) { GetParam().run(*this); }
// RowName makes the row's name part of the test name, so names in the table must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, DotAndControlDealers, ::testing::ValuesIn(kDotRows), RowName<Row>);
