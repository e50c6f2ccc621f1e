// The buff dealers of turns, cards and the grid: guts, dark armour, anger and berserk, the enemy
// power-ups, the hunt zone and the smaller buffs.
#include <gtest/gtest.h>

#include "ActDealerRows.h"
#include "ActDealerSupport.h"
#include "game/cards/FightDeck.h"
#include "game/holding_states/HSActorBuffDealers.h"
#include "support/LogCapture.h"

using namespace life;
using Row = DealerRow<ActDealerFixture>;

// The rows take the base fixture as their argument, so the helpers below can be written as plain
// functions on it.
class TurnCardGridDealers : public ActDealerFixture, public ::testing::WithParamInterface<Row> {};

namespace {
// The card needs at least one run entry with one effect whose attack part is set; nothing is
// checked here. The result refers into the card, so writing through it changes the card and it
// dies with that attack part.
AttEffPreview& FirstAttOf(const std::shared_ptr<CardV3Define>& card) {
    return *card->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview;
}

// Guts given at from, then stacked up to to; the cards released and the countdown left (0: gone).
void Guts(ActDealerFixture& f, int from, int to, int cards, int left) {
    // Supplies the card that a burst releases. The row without this line shows what happens when
    // it cannot be found.
    f.loader->Dict["pc_c1A_skl_gutsBurst"] = AttackCard("pc_c1A_skl_gutsBurst", 6);
    // Given now or left to the next draw: the fight's hand or its next-draw queue.
    FightDeck& deck = f.stage->Deck;
    auto given = [&deck] { return static_cast<int>(deck.Hand.size() + deck.ExtraCardsDrawState.size()); };
    // The listener has to be in place before the first give, since the bursts happen inside the
    // gives. The Heard counts are static and are cleared for the same reason.
    ListenKey(f.M(f.player), "OnGuts10");
    KeyCounterDealer::Heard.clear();
    f.Give(f.player, "hs_actBuff_guts", -1, from);
    // The second give adds only the difference, as the countdown itself stacks. Each full 10 is
    // exchanged for one card: 9 + 22 = 31 releases three and leaves 1.
    f.Give(f.player, "hs_actBuff_guts", -1, to - from);
    EXPECT_EQ(given(), cards);
    // The key is raised once per released card, not once per give, so 31 must be heard three
    // times.
    EXPECT_EQ(KeyCounterDealer::Heard["OnGuts10"], cards);
    auto hs = f.HS(f.player, "hs_actBuff_guts");
    // A state that has ended is not found and counts as 0. This is how the row from 5 to 10
    // passes, where nothing is left over.
    EXPECT_EQ(hs ? hs->RuntimeCountdownInt : 0, left);
}

Row GutsRow(std::string name, int from, int to, int cards, int left) {
    // Captures by value because the row is stored and runs long after this function's arguments
    // are gone.
    return {std::move(name), [=](ActDealerFixture& f) { Guts(f, from, to, cards, left); }};
}
}  // namespace

static const std::vector<Row> kBuffRows = {
    GutsRow("Guts8To12ReleasesOneLeaves2", 8, 12, 1, 2),
    GutsRow("Guts9To31ReleasesThreeLeaves1", 9, 31, 3, 1),
    GutsRow("Guts5To10ReleasesOneAndEnds", 5, 10, 1, 0),
    {"GutsWithoutItsCardLogsAndStillCounts",
     [](ActDealerFixture& f) {
         LogCapture log(eng::LogLevel::Warning);
         f.Give(f.player, "hs_actBuff_guts", -1, 8);
         f.Give(f.player, "hs_actBuff_guts", -1, 4);
         // 8 + 4 = 12 makes one burst. The card is not in the loader, so one warning names it, yet
         // the 10 is still paid and 2 remain.
         EXPECT_EQ(log.Count("pc_c1A_skl_gutsBurst"), 1);
         EXPECT_EQ(f.HS(f.player, "hs_actBuff_guts")->RuntimeCountdownInt, 2);
     }},
    {"DarkArmourRaises7To10Once",
     [](ActDealerFixture& f) {
         auto* boss = f.Spawn<CardEnemy>("Boss", {5, 5});
         boss->cards = {AttackCard("ec_claw", 7)};
         auto rnd = AttackCard("ec_rnd", 0);
         // This card has no fixed damage but a random range of 4 to 6, stored as a coordinate
         // pair, so the armour must raise both ends.
         FirstAttOf(rnd).RndConstDmgBeforeUse = {4, 6};
         boss->cards.push_back(rnd);
         f.Define("test_bossDarkArmor", "HSActorBuffDlr_BossDarkArmor", "Tick", "", false, 50);
         f.Give(boss, "test_bossDarkArmor");
         // Gains the defence and loses all of it again, which is the full cycle the armour reacts
         // to. At 50 percent the attack goes from 7 to 10 with the half dropped, and both ends of
         // the range rise by the same 2, giving 6 to 8 and not 6 to 9.
         boss->AddDefenseVal(5);
         boss->ReduceDefenseVal(5);
         EXPECT_EQ(FirstAttOf(boss->cards[0]).GetRuntimeDamageConstVal(), 10);
         EXPECT_EQ(FirstAttOf(boss->cards[1]).RndConstDmgBeforeUse, (Crdnt{6, 8}));
         // A second identical cycle must change nothing, or the damage would grow with every
         // broken defence.
         boss->AddDefenseVal(5);
         boss->ReduceDefenseVal(5);
         EXPECT_EQ(FirstAttOf(boss->cards[0]).GetRuntimeDamageConstVal(), 10);
         EXPECT_EQ(FirstAttOf(boss->cards[1]).RndConstDmgBeforeUse, (Crdnt{6, 8}));
         f.M(boss)->TriggerOutAll("Tick");
         EXPECT_TRUE(boss->DoNotCleanDefenseNextTurnStart);
     }},
    {"EndlessAnger10Becomes5AndItemCardsLeaveIt",
     [](ActDealerFixture& f) {
         // The ability's 50 is the percentage of anger that goes after an attack.
         f.GiveAbility(f.enemyA, "hs_ab_endlessAnger", 50);
         f.Give(f.enemyA, "hs_actBuff_anger", 10);
         // The dealer looks at the cards played last. A defence card is no attack, so the anger
         // stays at 10.
         f.enemyA->LastPlayedCards = {AttackCard("ec_def", 0, ECardMainType::DefRegenImprove)};
         f.M(f.enemyA)->TriggerOutAll("AfterUseCards");
         EXPECT_EQ(f.HS(f.enemyA, "hs_actBuff_anger")->RuntimeEffectValue, 10);
         // Now an attack was played, and 10 is halved to 5.
         f.enemyA->LastPlayedCards = {AttackCard("ec_hit", 3)};
         f.M(f.enemyA)->TriggerOutAll("AfterUseCards");
         EXPECT_EQ(f.HS(f.enemyA, "hs_actBuff_anger")->RuntimeEffectValue, 5);
         f.M(f.enemyA)->RemoveAllHSByKey("hs_actBuff_anger");
         // Starts again from 1, where half is 0 in whole numbers. Anger with nothing left must end
         // and not linger at zero.
         f.Give(f.enemyA, "hs_actBuff_anger", 1);
         f.M(f.enemyA)->TriggerOutAll("AfterUseCards");
         EXPECT_FALSE(f.HS(f.enemyA, "hs_actBuff_anger"));
     }},
    {"BerserkAt7DefenceOnThePlayer",
     [](ActDealerFixture& f) {
         f.Define("test_berserk", "HSActorBuffDlr_Berserk", "Tick", "", false, 1);
         std::vector<std::shared_ptr<CardV3Define>> hand = {AttackCard("pc_def1", 0, ECardMainType::DefRegenImprove),
                                                            AttackCard("pc_def0", 0, ECardMainType::DefRegenImprove),
                                                            AttackCard("pc_att", 5)};
         // Different costs tell the cards apart: the attack must keep its 2, and a defence card
         // that is already free must stay at 0 and not go below.
         hand[2]->Base.APCostVal = 2;
         hand[1]->Base.APCostVal = 0;
         int drawn = 0;
         f.stage->Deck.Hand = hand;
         // Stands in for the hand and counts the requested draws. Use returns the hand that was
         // active before, and the destructor puts it back, so the replacement ends with the row
         // even when an assertion leaves early. The counter is declared first and so is set before
         // the object is installed.
         struct DrawTap : HSHand {
             int* n;
             HSHand* before;
             explicit DrawTap(int* count) : n(count), before(HSHand::Use(this)) {}
             ~DrawTap() override { HSHand::Use(before); }
             void DrawDefAuxCard() override { ++*n; }
         } tap(&drawn);
         // Set before the state is given, because berserk converts the defence as it starts and
         // needs no trigger: 7 defence becomes anger of 7 for a countdown of 1, and 0 defence
         // remains.
         f.player->DefenseVal = 7;
         f.Give(f.player, "test_berserk");
         EXPECT_EQ(f.player->DefenseVal, 0);
         auto anger = f.HS(f.player, "hs_actBuff_anger");
         ASSERT_TRUE(anger);
         EXPECT_EQ(anger->RuntimeEffectValue, 7);
         EXPECT_EQ(anger->RuntimeCountdownInt, 1);
         // The local vector shares its cards with the deck's hand, so the change made there is
         // visible here.
         EXPECT_EQ(hand[0]->Base.APCostVal, 0);
         EXPECT_EQ(hand[1]->Base.APCostVal, 0);
         EXPECT_EQ(hand[2]->Base.APCostVal, 2);
         EXPECT_TRUE(hand[0]->Base.DestroyAfterUseInStage);
         EXPECT_FALSE(hand[2]->Base.DestroyAfterUseInStage);
         EXPECT_EQ(drawn, 1);
         // An enemy's berserk leaves the player's hand alone.
         hand[0]->Base.APCostVal = 1;
         // The first card's cost was put back to 1 just above, so if this berserk touched the
         // hand, the cost would visibly drop to 0.
         f.enemyA->DefenseVal = 3;
         f.Give(f.enemyA, "test_berserk");
         EXPECT_EQ(hand[0]->Base.APCostVal, 1);
         EXPECT_EQ(f.HS(f.enemyA, "hs_actBuff_anger")->RuntimeEffectValue, 3);
     }},
    {"DeathGain4And6OnAThreeTimesCard",
     [](ActDealerFixture& f) {
         auto* e = f.Spawn<CardEnemy>("Zombie", {5, 5});
         // The card strikes three times, which matters for how the gain is split below.
         e->cards = {AttackCard("ec_bite", 5, ECardMainType::Attack, 3)};
         f.Define("test_deathGain", "HSActorBuffDlr_DeathGainPwr", "Tick", "", false, 0, Param3Types{"4;6", 0, 0});
         f.Give(e, "test_deathGain");
         f.M(e)->TriggerOutAll("Tick");
         // In "4;6" the 4 goes to health and the 6 to power. Power is shared among the strikes: 6
         // / 3 = 2, so 5 becomes 7, while health rises from 30 to 34.
         EXPECT_EQ(FirstAttOf(e->cards[0]).DamageConstVal, 7);
         EXPECT_EQ(e->HPMax, 34);
         EXPECT_EQ(e->HPCurr, 34);
     }},
    {"DeathGainWithBadPairWarnsAndKeepsOnes",
     [](ActDealerFixture& f) {
         LogCapture log(eng::LogLevel::Warning);
         auto* e = f.Spawn<CardEnemy>("Zombie", {5, 5});
         e->cards = {AttackCard("ec_bite", 5)};
         f.Define("test_deathGainBad", "HSActorBuffDlr_DeathGainPwr", "Tick", "", false, 0, Param3Types{"4;x", 0, 0});
         f.Give(e, "test_deathGainBad");
         f.M(e)->TriggerOutAll("Tick");
         EXPECT_EQ(log.Count("HSActorBuffDlr_DeathGainPwr"), 1);
         // One unreadable half discards the whole pair. Both gains fall back to 1, so damage is 5
         // + 1 and health is 30 + 1, and the readable 4 is not used.
         EXPECT_EQ(FirstAttOf(e->cards[0]).DamageConstVal, 6);
         EXPECT_EQ(e->HPMax, 31);
     }},
    {"HuntZoneReach2And24WithAMarkOf2",
     [](ActDealerFixture& f) {
         f.AddEnemyCard(AttackCard("nc_voidHunt", 1));
         f.Define("hs_actDebuff_trapHitMark", "HSActorDebuffDlr_TrapHitMark", "Never");
         f.Define("test_huntZone", "HSActorBuffDlr_HuntZone", "Tick", "", false, 2);
         // Counted in steps from the player at (3, 3), this one is 2 away and Far at (5, 4) is 3
         // away, so a reach of 2 hits exactly one of them.
         Enemy* near = f.Spawn("Near", {3, 5});
         f.Spawn("Far", {5, 4});
         f.Give(f.player, "test_huntZone");
         auto* dealer = dynamic_cast<HSActorBuffDlr_HuntZone*>(f.HS(f.player, "test_huntZone")->EvntDealer.get());
         ASSERT_TRUE(dealer);
         // Called directly so that the hunt can be seen without its usual occasion. The damage of
         // 12 comes from the dealer and replaces the 1 on the card.
         dealer->Hunt();
         ASSERT_EQ(f.executed.size(), 1u);
         EXPECT_EQ(f.executed[0].PlaceAtCrdnt, (Crdnt{3, 5}));
         EXPECT_EQ(f.executed[0].ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal,
                   12);
         // The artifact makes the mark count for the hunt zone. With a mark of 2 on the target the
         // damage goes from 12 to 24.
         f.artifacts = {"la_c3_hitMarkEffToTBAndHZ"};
         f.Give(near, "hs_actDebuff_trapHitMark", 2, 2);
         f.M(f.player)->TriggerOutAll("Tick");
         dealer->Hunt();  // the trigger skipped exactly this one
         EXPECT_EQ(f.executed.size(), 1u);
         dealer->Hunt();
         // Only the second of the two calls after the trigger ran a card, so the skip is used up
         // after one hunt.
         ASSERT_EQ(f.executed.size(), 2u);
         EXPECT_EQ(f.executed[1].ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal,
                   24);
     }},
    {"EvilChargeRunsItsCardAtThePlayerAndGoes",
     [](ActDealerFixture& f) {
         f.AddEnemyCard(AttackCard("ec_evilCharge", 1));
         f.Define("test_evilCharge", "HSActorBuffDlr_EvilCharge", "Tick");
         // The effect value of 4 becomes the damage of the card that is run, in place of its own
         // 1.
         f.Give(f.enemyA, "test_evilCharge", 4);
         f.M(f.enemyA)->TriggerOutAll("Tick");
         ASSERT_EQ(f.executed.size(), 1u);
         EXPECT_EQ(f.executed[0].PlaceAtCrdnt, f.player->Crdnt);
         EXPECT_EQ(f.executed[0].ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 4);
         EXPECT_FALSE(f.HS(f.enemyA, "test_evilCharge"));
         // Without its card it still goes.
         f.loader->EnemyCardsDict.clear();
         // With the card dictionary empty nothing can be run, so the count of executed cards stays
         // at 1, but the state must not stay on the enemy for good.
         f.Give(f.enemyA, "test_evilCharge", 4);
         f.M(f.enemyA)->TriggerOutAll("Tick");
         EXPECT_FALSE(f.HS(f.enemyA, "test_evilCharge"));
         EXPECT_EQ(f.executed.size(), 1u);
     }},
    {"InCrossGainOnlyInLineWithThePlayer",
     [](ActDealerFixture& f) {
         auto* e = f.Spawn<CardEnemy>("Liner", {5, 5});
         e->cards = {AttackCard("ec_line", 3)};
         f.Define("test_inCross", "HSActorBuffDlr_InCrossGainPwr", "Tick", "", false, 0, Param3Types{"", 2, 0});
         f.Give(e, "test_inCross");
         // (5, 5) shares neither row nor column with the player at (3, 3), so the damage stays at
         // 3.
         f.M(e)->TriggerOutAll("Tick");
         EXPECT_EQ(FirstAttOf(e->cards[0]).DamageConstVal, 3);
         // (3, 6) has the same first coordinate as the player, so the 2 from the parameters is
         // added: 3 + 2 = 5.
         auto* inLine = f.Spawn<CardEnemy>("InLine", {3, 6});
         inLine->cards = {AttackCard("ec_line", 3)};
         f.Give(inLine, "test_inCross");
         f.M(inLine)->TriggerOutAll("Tick");
         EXPECT_EQ(FirstAttOf(inLine->cards[0]).DamageConstVal, 5);
     }},
    {"FlyImmunityAndDefenceRegen",
     [](ActDealerFixture& f) {
         f.Define("test_immune", "HSActorBuffDlr_ImmuneToDebuff");
         f.Define("test_regenDef", "HSActorBuffDlr_RegenDefenseVal", "Tick", "", false, 4);
         f.Give(f.enemyA, "hs_actBuff_fly", -1, 2);
         EXPECT_TRUE(f.enemyA->IsFloating);
         f.M(f.enemyA)->RemoveAllHSByKey("hs_actBuff_fly");
         EXPECT_FALSE(f.enemyA->IsFloating);
         // Poison is given on both sides of the immunity. The first must be cleared when the
         // immunity arrives, the second must be refused while it lasts.
         f.Give(f.enemyA, "hs_actDebuff_poisoning", -1, 2);
         f.Give(f.enemyA, "test_immune");
         EXPECT_FALSE(f.HS(f.enemyA, "hs_actDebuff_poisoning"));
         f.Give(f.enemyA, "hs_actDebuff_poisoning", -1, 2);
         EXPECT_FALSE(f.HS(f.enemyA, "hs_actDebuff_poisoning"));
         f.Give(f.enemyA, "test_regenDef");
         f.M(f.enemyA)->TriggerOutAll("Tick");
         // The defence is not there right after the trigger; it arrives within the next frames.
         f.Frames(2);
         EXPECT_EQ(f.enemyA->DefenseVal, 4);
     }},
    {"EvilChargeWithACardWithoutAttackLogsAndRunsNothing",
     [](ActDealerFixture& f) {
         LogCapture log(eng::LogLevel::Warning);
         auto card = AttackCard("ec_evilCharge", 1);
         // Takes away the part the charge writes its damage into. The dealer must notice this, log
         // the card's key, run nothing and still remove its state.
         card->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview.reset();
         f.AddEnemyCard(card);
         f.Define("test_evilCharge", "HSActorBuffDlr_EvilCharge", "Tick");
         f.Give(f.enemyA, "test_evilCharge", 4);
         f.M(f.enemyA)->TriggerOutAll("Tick");
         EXPECT_TRUE(f.executed.empty());
         EXPECT_EQ(log.Count("ec_evilCharge"), 1);
         EXPECT_FALSE(f.HS(f.enemyA, "test_evilCharge"));
     }},
    {"TreeTeamHealsOncePerTrigger",
     [](ActDealerFixture& f) {
         f.Define("test_treeTeam", "HSActorBuffDlr_TreeTeam", "Tick", "", false, 0, Param3Types{"", 3, 0});
         // Two trees, but one heal: 20 + 3 = 23, where a heal per tree would give 26.
         for (Crdnt c : {Crdnt{5, 0}, Crdnt{7, 0}}) f.Thing<OFTCanBeHit>("Tree", c)->NameKey = "oft_big_tree";
         f.enemyA->HPCurr = 20;
         f.Give(f.enemyA, "test_treeTeam");
         f.M(f.enemyA)->TriggerOutAll("Tick");
         f.Frames(2);
         EXPECT_EQ(f.enemyA->HPCurr, 23);
     }},
    {"TrickComboGoesOnAnAttackUnlessKept",
     [](ActDealerFixture& f) {
         f.Define("test_trickCombo", "HSActorBuffDlr_TrickCombo", "AfterUseCards");
         f.Give(f.player, "test_trickCombo", 1);
         // Three passes follow: a defence card leaves the combo, an attack leaves it while the
         // keeping state is held, and the same attack ends it once that state is gone.
         f.player->LastPlayedCards = {AttackCard("pc_def", 0, ECardMainType::DefRegenImprove)};
         f.M(f.player)->TriggerOutAll("AfterUseCards");
         EXPECT_TRUE(f.HS(f.player, "test_trickCombo"));
         f.player->LastPlayedCards = {AttackCard("pc_hit", 3)};
         // The keeping state belongs to the logic manager, so it is given there directly, past the
         // fixture's own helper.
         life::Give(f.player->LogicHSMgr.get(), "hs_lgc_keepTrickCombo");
         f.M(f.player)->TriggerOutAll("AfterUseCards");
         EXPECT_TRUE(f.HS(f.player, "test_trickCombo"));
         f.player->LogicHSMgr->RemoveAllHSByKey("hs_lgc_keepTrickCombo");
         f.M(f.player)->TriggerOutAll("AfterUseCards");
         EXPECT_FALSE(f.HS(f.player, "test_trickCombo"));
     }},
    {"SneakingThreatGrowsBy2Then3",
     [](ActDealerFixture& f) {
         f.Define("test_sneak", "HSActorBuffDlr_Sneak", "Tick", "", false, 2);
         std::vector<int> threat;
         TestHSHooks::AddTricksterThreat = [&](Player*, int add) {
             threat.push_back(add);
             return true;
         };
         // Read before the state is given, because the final check is relative to the player's
         // normal steps.
         const int steps = f.player->GetWalkStepPoint();
         f.Give(f.player, "test_sneak");
         EXPECT_TRUE(f.HS(f.player, "hs_actBuff_dodge"));
         f.M(f.player)->TriggerOutAll("Tick");
         f.M(f.player)->TriggerOutAll("Tick");
         // The effect value of 2 is the first threat, and each trigger raises the next one by 1.
         EXPECT_EQ(threat, (std::vector<int>{2, 3}));
         f.M(f.player)->RemoveAllHSByKey("test_sneak");
         // Checked after the removal on purpose: the extra steps are still there when the sneaking
         // is over.
         EXPECT_EQ(f.player->GetWalkStepPoint(), steps + 3 + 2);
     }},
    {"ArmourFromHPTakenInAndOutOfTurn",
     [](ActDealerFixture& f) {
         f.Define("test_loseHPArmor", "HSActorBuffDlr_LoseHPAsArmor", "OnHPLose");
         f.Define("hs_lgc_addDefenseValNextTurn", "HSActorBuff");
         f.Give(f.enemyA, "test_loseHPArmor");
         // The recorded hit is worked off over the following frames, and only then has the health
         // been lost and the dealer's trigger fired.
         f.enemyA->RecordActEffToRcvThisFrame(MakeRec(f.player, {Att(4)}));
         f.Frames(3);
         auto next = f.HS(f.enemyA, "hs_lgc_addDefenseValNextTurn");
         ASSERT_TRUE(next);
         // The 4 lost health waits in a separate state for the next turn, so the enemy's defence
         // is still 0 now.
         EXPECT_EQ(next->RuntimeEffectValue, 4);
         EXPECT_EQ(f.enemyA->DefenseVal, 0);
     }},
    {"ColdInRangeChillsOthersWithinTwoNeverTheOwner",
     [](ActDealerFixture& f) {
         f.Define("test_coldInRange", "HSActorBuffDlr_ColdInRange", "Tick");
         Enemy* ally = f.Spawn("Ally", {6, 2});
         f.Give(f.enemyA, "test_coldInRange");
         f.M(f.enemyA)->TriggerOutAll("Tick");
         EXPECT_TRUE(f.HS(ally, "hs_actDebuff_cold"));
         // The owner is at distance 0 from itself, so it would be chilled if the range were the
         // only test.
         EXPECT_FALSE(f.HS(f.enemyA, "hs_actDebuff_cold"));
         EXPECT_FALSE(f.HS(f.player, "hs_actDebuff_cold"));
     }},
    {"MindLinkRewritesItsCardsAndWarnsOnBadParts",
     [](ActDealerFixture& f) {
         LogCapture log(eng::LogLevel::Warning);
         auto* e = f.Spawn<CardEnemy>("MindKiller", {5, 5});
         auto attack = AttackCard("ec_mindKiller_mindAttack", 0);
         attack->TriggerAndRunList[0]->ExtraDealerConf.StrParams = "hs_x;2;3";
         auto bad = AttackCard("ec_mindKiller_mindAttack", 0);
         // One part short on purpose. It sits between the two good cards, so the row also shows
         // that a bad card does not stop the ones after it.
         bad->TriggerAndRunList[0]->ExtraDealerConf.StrParams = "hs_x;2";
         auto parasite = AttackCard("ec_mindKiller_parasite", 0);
         parasite->TriggerAndRunList[0]->EffectsToActor[0]->XPlayerCard = XPlayerCardPreview{};
         parasite->TriggerAndRunList[0]->EffectsToActor[0]->XPlayerCard->Amount = 1;
         e->cards = {attack, bad, parasite};
         f.Define("test_mindLink", "HSActorBuffDlr_MindLink", "Tick");
         f.Give(e, "test_mindLink");
         f.M(e)->TriggerOutAll("Tick");
         // Only the last number of the three parts goes up, from 3 to 4, and the tip shows the new
         // value. The short one is left as it was, with one warning.
         EXPECT_EQ(attack->TriggerAndRunList[0]->ExtraDealerConf.StrParams, "hs_x;2;4");
         EXPECT_EQ(attack->CardUIOptions.PlanTipTxt, "↓4");
         EXPECT_EQ(bad->TriggerAndRunList[0]->ExtraDealerConf.StrParams, "hs_x;2");
         EXPECT_EQ(log.Count("HSActorBuffDlr_MindLink"), 1);
         // The parasite card has no such text. Its amount grows from 1 to 2 instead, and its tip
         // follows.
         EXPECT_EQ(parasite->TriggerAndRunList[0]->EffectsToActor[0]->XPlayerCard->Amount, 2);
         EXPECT_EQ(parasite->CardUIOptions.PlanTipTxt, "x2");
     }},
};

// A failed assertion inside a row returns from the row's function only. Nothing follows it here,
// so the scenario still ends at that point.
TEST_P(TurnCardGridDealers, Scenario) { GetParam().run(*this); }
INSTANTIATE_TEST_SUITE_P(Rows, TurnCardGridDealers, ::testing::ValuesIn(kBuffRows), RowName<Row>);
