// The buff dealers that answer their owner being hit: strike back and its helpers, dodge, cold
// shield, attack growth and evil charge.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ActDealerRows.h"
#include "ActDealerSupport.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/cards/CardTileEffects.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/holding_states/HSActorBuffDealers.h"
#include "game/logic_effects/LogicEffectTables.h"

using namespace life;

// The rows below take the plain fixture by reference and cast it to this class to reach Adjacent
// and Hit. That cast is valid because Scenario passes its own object, which is a
// HitReactionDealers. A suite built on another fixture could not run these rows.
class HitReactionDealers : public ActDealerFixture, public ::testing::WithParamInterface<DealerRow<ActDealerFixture>> {
public:
    // An enemy next to the player, at (3, 4).
    Enemy* Adjacent() { return Spawn("EnemyC", {3, 4}); }
    // Records a blow on the target without applying it: the damage and the dealers' answers show
    // up once frames have run, so rows step Frames before they read HP or states. The source
    // defaults to Card, which the plain strike back answers; ConstAnswersWhatStrikeBackIgnores
    // passes the sources it does not.
    void Hit(Creature* target, OnFloorThing* from, int dmg, EEffectFrom src = EEffectFrom::Card) {
        target->RecordActEffToRcvThisFrame(MakeRec(from, {Att(dmg)}, src));
    }
};

using F = HitReactionDealers;

// Each row is a title and a scenario that builds its own board on a fresh fixture, so rows share
// no creatures or states and their order does not matter. An EnemyC starts with 30 HP, the figure
// the HP expectations count down from.
static const std::vector<DealerRow<ActDealerFixture>> kHitRows = {
    {"StrikeBackOfValue1AnswersOnceThenGoes",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         Enemy* e = f.Adjacent();
         // The answer equals the state's value, not the damage taken: a blow of 3 against value 1
         // costs the attacker 1, so 30 becomes 29. Answering also spends 1 of the value, and at 0
         // the state goes. The second blow then finds nothing to answer it, and the HP stays at
         // 29.
         f.Give(f.player, "hs_actBuff_strikeBack", 1);
         f.Hit(f.player, e, 3);
         f.Frames(3);
         EXPECT_EQ(e->HPCurr, 29);
         EXPECT_FALSE(f.HS(f.player, "hs_actBuff_strikeBack"));
         EXPECT_EQ(f.TipCount("hs_actBuff_strikeBack"), 1);
         f.Hit(f.player, e, 3);
         f.Frames(3);
         EXPECT_EQ(e->HPCurr, 29);
     }},
    {"StrikeBackUpHeldAtEnableDoublesTheAnswer",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         Enemy* e = f.Adjacent();
         // The ability has to be held before the strike back is given, since this row is about
         // what the state finds when it is enabled. Value 3 is doubled to 6, so 30 falls to 24.
         // The cost is not doubled: the value drops by 1, to 2.
         f.GiveAbility(f.player, "hs_ab_strikeBackUp", 1);
         f.Give(f.player, "hs_actBuff_strikeBack", 3);
         f.Hit(f.player, e, 1);
         f.Frames(3);
         EXPECT_EQ(e->HPCurr, 24);
         ASSERT_TRUE(f.HS(f.player, "hs_actBuff_strikeBack"));
         EXPECT_EQ(f.HS(f.player, "hs_actBuff_strikeBack")->RuntimeEffectValue, 2);
     }},
    {"StrikeBackIsSilentTwoCellsAway",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         // The player stands at (3, 3), so this enemy is two cells off and out of reach. A blow
         // that cannot be answered must not use up the state either, which is why the value is
         // still 2 afterwards.
         Enemy* e = f.Spawn("EnemyC", {3, 5});
         f.Give(f.player, "hs_actBuff_strikeBack", 2);
         f.Hit(f.player, e, 1);
         f.Frames(3);
         EXPECT_EQ(e->HPCurr, 30);
         EXPECT_EQ(f.HS(f.player, "hs_actBuff_strikeBack")->RuntimeEffectValue, 2);
     }},
    {"LongSpikeReachesTheWholeGrid",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         // With this artifact held, distance no longer silences the answer: enemyA, which this row
         // does not move next to the player, takes the value of 2 and goes from 30 to 28.
         f.artifacts.push_back("la_longSpike");
         f.Give(f.player, "hs_actBuff_strikeBack", 2);
         f.Hit(f.player, f.enemyA, 1);
         f.Frames(3);
         EXPECT_EQ(f.enemyA->HPCurr, 28);
     }},
    {"ConstAnswersWhatStrikeBackIgnores",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         Enemy* e = f.Adjacent();
         // The last argument is the state's value, so each answer deals 2. Strike back is held
         // beside it with 5, so that any answer of its own would show up in the enemy's HP.
         f.Define("test_strikeBackConst", "HSActorBuffDlr_StrikeBackConst", "OnBeHit", "", false, 2);
         f.Give(f.player, "hs_actBuff_strikeBack", 5);
         f.Give(f.player, "test_strikeBackConst");
         int expected = 30;
         for (EEffectFrom from :
              {EEffectFrom::BuffDebuff, EEffectFrom::Trap, EEffectFrom::Env, EEffectFrom::StrikeBack}) {
             f.Hit(f.player, e, 1, from);
             f.Frames(3);
             // Four sources bring the enemy from 30 to 28, 26, 24 and 22. The constant answer does
             // not wear off between blows, as the same state serves the whole loop.
             expected -= 2;
             EXPECT_EQ(e->HPCurr, expected) << static_cast<int>(from);
         }
         // Still 5: none of the four sources spent any of the plain strike back, which agrees with
         // the HP showing no extra damage.
         EXPECT_EQ(f.HS(f.player, "hs_actBuff_strikeBack")->RuntimeEffectValue, 5);
     }},
    {"DodgeAtCountdown1EndsAndStrikeBackStillAnswers",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         Enemy* e = f.Adjacent();
         // Value -1 leaves the value to the definition, and countdown 1 makes this dodge good for
         // one blow.
         f.Give(f.player, "hs_actBuff_dodge", -1, 1);
         f.Give(f.player, "hs_actBuff_strikeBack", 2);
         // One record carries both damage and a poisoning state. The dodge cancels the 4 damage,
         // so the player keeps 30 HP, and is used up by it. The blow still counts as a hit for the
         // other dealers: strike back answers with 2 and the enemy drops to 28.
         f.player->RecordActEffToRcvThisFrame(MakeRec(e, {Att(4), State("hs_actDebuff_poisoning", 2)}));
         f.Frames(3);
         EXPECT_EQ(f.player->HPCurr, 30);
         EXPECT_FALSE(f.HS(f.player, "hs_actBuff_dodge"));
         EXPECT_EQ(e->HPCurr, 28);
     }},
    {"EvilChargeFrom2DamageIsNoneFrom5IsTwo",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         f.Define("test_evilChargeOnHit", "HSActorBuffDlr_AddEvilChargeOnHit", "OnBeHit");
         // The on-hit dealer gives this state by its key, and a manager ignores keys it has no
         // definition for, so the charge has to be defined here as well. Its trigger key is one
         // this row does not raise.
         f.Define("hs_actBuff_evilCharge", "HSActorBuffDlr_EvilCharge", "Never");
         f.Give(f.enemyA, "test_evilChargeOnHit");
         // The weak blow comes first, because a charge left by it would still be held when the
         // second is checked. Damage 2 gives no state at all, rather than one with value 0; damage
         // 5 gives a charge of 2.
         f.Hit(f.enemyA, f.player, 2);
         f.Frames(2);
         EXPECT_FALSE(f.HS(f.enemyA, "hs_actBuff_evilCharge"));
         f.Hit(f.enemyA, f.player, 5);
         f.Frames(2);
         auto charge = f.HS(f.enemyA, "hs_actBuff_evilCharge");
         ASSERT_TRUE(charge);
         EXPECT_EQ(charge->RuntimeEffectValue, 2);
         // The giver recorded on the charge is the creature that struck, not the holder whose
         // dealer added it.
         EXPECT_EQ(charge->OFTGiver.Get(), f.player);
     }},
    {"ColdShieldChillsTheAttacker",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         f.Define("test_coldShield", "HSActorBuffDlr_ColdShield", "OnBeHit");
         f.Give(f.enemyA, "test_coldShield");
         // The blow falls on the shield's holder, but the cold lands on the player who dealt it,
         // with a countdown of 2.
         f.Hit(f.enemyA, f.player, 1);
         f.Frames(3);
         auto cold = f.HS(f.player, "hs_actDebuff_cold");
         ASSERT_TRUE(cold);
         EXPECT_EQ(cold->RuntimeCountdownInt, 2);
         // The tip is counted under hs_actBuff_coldShield although the state held here is
         // test_coldShield, so the dealer does not take the tip's key from its own state.
         EXPECT_EQ(f.TipCount("hs_actBuff_coldShield"), 1);
     }},
    {"AttackGrowthPilesUpOnEveryHit",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         auto* e = f.Spawn<CardEnemy>("EnemyC", {5, 5});
         // One card attacks for 4 and the other for 0, to show that growth goes to cards that
         // already deal damage and leaves a zero attack alone.
         e->cards = {AttackCard("ec_a", 4), AttackCard("ec_zero", 0)};
         f.Define("test_addAtt", "HSActorBuffDlr_AddAttOnBeHit", "OnBeHit", "", false, 2);
         f.Give(e, "test_addAtt");
         f.Hit(e, f.player, 1);
         f.Frames(2);
         // The second blow comes after frames have run, so the two are taken as separate hits.
         // Each adds its own entry of 2 instead of raising an earlier one: two entries, and 4 + 2
         // + 2 = 8.
         f.Hit(e, f.player, 1);
         f.Frames(2);
         auto& att = *e->cards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview;
         EXPECT_EQ(att.RuntimeAdditionList.size(), 2u);
         EXPECT_EQ(att.GetRuntimeDamageConstVal(), 8);
         EXPECT_TRUE(e->cards[1]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->RuntimeAdditionList.empty());
     }},
    {"TwoTeleportsInOneFrameLandOnDifferentCells",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         f.Define("test_teleport", "HSActorBuffDlr_TeleportNB8OnBeHit", "OnBeHit");
         // Around the player only (4, 4) is free.
         for (Crdnt c : {Crdnt{2, 3}, Crdnt{2, 4}, Crdnt{3, 2}, Crdnt{4, 2}, Crdnt{4, 3}})
             f.Thing<OFTCanBeHit>("Rock", c)->CanStepIn = false;
         // These two enemies fill the last neighbour cells besides (4, 4): five rocks and two
         // enemies make seven of the eight. Both are hit in the same frame and would pick the same
         // free cell.
         Enemy* t1 = f.Spawn("T1", {3, 4});
         Enemy* t2 = f.Spawn("T2", {2, 2});
         for (Enemy* t : {t1, t2}) {
             f.Give(t, "test_teleport");
             f.Hit(t, f.player, 1);
         }
         // The teleports wait for the end of the action phase, so a phase has to be started for
         // them to run at all. The loop below allows up to 600 frames for it to finish.
         f.stage->ActionPhaseMonitor->StartNewActionPhaseAct(f.player, "TestHit", nullptr);
         EXPECT_TRUE(f.FramesUntil([&] { return !f.stage->ActionPhaseMonitor->IsAnyActRunning(); }, 600));
         EXPECT_NE(t1->Crdnt, t2->Crdnt);
         // Which enemy gets (4, 4) is left open, as the row fixes no order between them. It does
         // require that one of them moved there, so two enemies that both stayed put would fail.
         EXPECT_TRUE(t1->Crdnt == (Crdnt{4, 4}) || t2->Crdnt == (Crdnt{4, 4}));
         // Teleporting does not avoid the blow: the 1 damage is still taken.
         EXPECT_EQ(t1->HPCurr, 29);
     }},
    {"TheColdTeleportLeavesColdAirOnTheCellItLeft",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         RegisterLogicEffectTables();
         // The tile effects hang on a global pointer, set here so that the teleport can lay its
         // cold air and cleared in the last line so that later tests do not inherit it. The checks
         // between are EXPECTs, which carry on after a failure; an ASSERT would return early and
         // skip the clearing.
         CardTileEffects::Use(&LogicEffectTileEffects());
         f.Define("test_teleportEX", "HSActorBuffDlr_TeleportNB8OnBeHitEX", "OnBeHit");
         Enemy* t = f.Spawn("T", {3, 4});
         f.Give(t, "test_teleportEX");
         f.Hit(t, f.player, 1);
         f.stage->ActionPhaseMonitor->StartNewActionPhaseAct(f.player, "TestHit", nullptr);
         EXPECT_TRUE(f.FramesUntil([&] { return !f.stage->ActionPhaseMonitor->IsAnyActRunning(); }, 600));
         f.Frames(30);
         EXPECT_NE(t->Crdnt, (Crdnt{3, 4}));
         EXPECT_NE(f.map->GetOnFloorThingTypeHere<OFTColdAir>({3, 4}), nullptr);
         CardTileEffects::Use(nullptr);
     }},
    {"TheTeleportAfterAPlayersHitKeepsTheTrickstersRingByItsController",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         f.Define("test_tpDrop", "HSActorBuffDlr_TPAndDropCardOnHit", "OnBeHit");
         // Every free cell three steps from the player is blocked: the trickster's ring (2 to 3)
         // leaves distance 2, the others' (3 to 4) distance 4.
         for (Crdnt c : GridMapUtils::GetFullMapCrdnts())
             if (GridMapUtils::GetBlockCntDistance(c, f.player->Crdnt) == 3 && f.map->CanStepInto(c))
                 f.Thing<OFTCanBeHit>("Rock", c)->CanStepIn = false;
         // Returns the distance at which the enemy ends up. With distance 3 blocked, each ring has
         // a single distance left, so the result tells which ring was used whatever cell was
         // picked.
         auto hitAndTeleport = [&](Enemy* e) {
             f.Give(e, "test_tpDrop");
             f.Hit(e, f.player, 1);
             f.stage->ActionPhaseMonitor->StartNewActionPhaseAct(f.player, "TestHit", nullptr);
             EXPECT_TRUE(f.FramesUntil([&] { return !f.stage->ActionPhaseMonitor->IsAnyActRunning(); }, 600));
             f.Frames(30);
             return GridMapUtils::GetBlockCntDistance(e->Crdnt, f.player->Crdnt);
         };
         // The run's class alone does not make the player a trickster.
         f.charactorCategoryKey = "Trickster";
         EXPECT_EQ(hitAndTeleport(f.Spawn("Far", {3, 4})), 4);
         f.charactorCategoryKey = "Warrior";
         f.player->TricksterCtrl = f.player->gameObject()->AddComponent<TricksterPlayerCtrl>();
         // The cell (3, 4) is free again because the first enemy has moved to distance 4. The
         // category now says Warrior while the controller is present, so a result of 2 can come
         // from the controller alone.
         EXPECT_EQ(hitAndTeleport(f.Spawn("Near", {3, 4})), 2);
     }},
    {"ATeleportWhoseStateIsTakenOffBeforeThePhaseEndsStaysPut",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         f.Define("test_tpDrop", "HSActorBuffDlr_TPAndDropCardOnHit", "OnBeHit");
         Enemy* kept = f.Spawn("Kept", {3, 4});
         Enemy* gone = f.Spawn("Gone", {4, 3});
         // The states outlive their managers in someone's hands, as the fight's panels hold them.
         std::vector<std::shared_ptr<HoldingState>> held;
         for (Enemy* e : {kept, gone}) {
             f.Give(e, "test_tpDrop");
             held.push_back(f.HS(e, "test_tpDrop"));
             f.Hit(e, f.player, 1);
         }
         f.stage->ActionPhaseMonitor->StartNewActionPhaseAct(f.player, "TestHit", nullptr);
         // One frame is enough for the hits to be taken and the teleports queued, but not for the
         // phase to end. More frames here could let the teleports run before the states are
         // removed.
         f.Frames(1);
         // Both teleports are queued for the phase's end; then the states are taken off, and one
         // owner is destroyed with its manager before the phase ends.
         for (Enemy* e : {kept, gone}) EXPECT_TRUE(F::M(e)->RemoveAllHSByKey("test_tpDrop"));
         eng::Destroy(gone->gameObject());
         EXPECT_TRUE(f.FramesUntil([&] { return !f.stage->ActionPhaseMonitor->IsAnyActRunning(); }, 600));
         f.Frames(30);
         EXPECT_EQ(kept->Crdnt, (Crdnt{3, 4}));
         // Removal clears the state's pointer to its manager. A holder of the shared pointer
         // therefore reads null, not the address of a manager that died with its owner.
         for (const auto& hs : held) EXPECT_EQ(hs->BelongToMgr, nullptr);
     }},
    // A later blow of the same action kills the creature whose first blow queued the teleport: it
    // is destroyed before the phase ends while its head display still keeps the state, so the
    // queued step finds no owner.
    {"ATeleportQueuedByAKillingBlowFindsNoOwnerOnceTheOwnerIsGone",
     [](ActDealerFixture& base) {
         auto& f = static_cast<F&>(base);
         f.Define("test_tpDrop", "HSActorBuffDlr_TPAndDropCardOnHit", "OnBeHit");
         Enemy* e = f.Spawn("Frog", {3, 5});
         f.Give(e, "test_tpDrop");
         const auto shown = f.HS(e, "test_tpDrop");
         // The phase starts before the first blow here, so that both blows belong to one action.
         f.stage->ActionPhaseMonitor->StartNewActionPhaseAct(f.player, "TestHit", nullptr);
         f.Hit(e, f.player, 1);
         f.Frames(2);
         // The frog must have survived the first blow, or no teleport would have been queued by a
         // living owner. The next blow of 99 is far above the 29 left.
         ASSERT_EQ(e->HPCurr, 29);
         f.Hit(e, f.player, 99);
         // The chain goes on past the frog, so the phase outlasts its destruction.
         f.player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), nullptr, nullptr);
         EXPECT_TRUE(f.FramesUntil([&] { return !f.stage->ActionPhaseMonitor->IsAnyActRunning(); }, 600));
         f.Frames(30);
         EXPECT_EQ(f.map->GetOnFloorThingTypeHere<Enemy>({3, 5}), nullptr);
         // Nobody removed this state by key, unlike in the row above. Destroying the owner was
         // enough to empty both links, while the shared pointer kept the state itself alive.
         EXPECT_EQ(shown->Owner.Get(), nullptr);
         EXPECT_EQ(shown->BelongToMgr, nullptr);
         // With no owner left the answer is false, so false does not mean that the owner lives.
         // Code that needs the owner has to check the Owner handle itself.
         EXPECT_FALSE(shown->HasOwnerDead());
     }},
};

TEST_P(HitReactionDealers, Scenario) { GetParam().run(*this); }
// Googletest needs parameter names to be unique and free of spaces and punctuation, which is why
// the row titles are written as single words.
INSTANTIATE_TEST_SUITE_P(Rows, HitReactionDealers, ::testing::ValuesIn(kHitRows), RowName<DealerRow<ActDealerFixture>>);
