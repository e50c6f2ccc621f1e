// The debuff dealers of marks, bombs and card penalties, and the dealer table itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ActDealerRows.h"
#include "ActDealerSupport.h"
#include "engine/core/Resources.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/holding_states/HSActorDebuffDealers.h"

using namespace life;
using Row = DealerRow<ActDealerFixture>;

// Googletest builds a new instance for each row, so definitions, spawned enemies and artifacts set
// on the fixture belong to one row only.
class MarkBombPenaltyDealers : public ActDealerFixture, public ::testing::WithParamInterface<Row> {};

namespace {
// Defines the mark, gives it with the wanted countdown and returns its dealer. The trigger key is
// "Never", so rows fire the dealer themselves through TryToTrigger. The pointer belongs to the
// held state and is valid only while that state exists; it is null when the table made another
// dealer type, which is why the first row asserts it.
HSActorDebuffDlr_IndMark* IndMark(ActDealerFixture& f, Creature* on, int countdown) {
    f.Define("hs_actDebuff_inductiveMarking", "HSActorDebuffDlr_IndMark", "Never");
    f.Give(on, "hs_actDebuff_inductiveMarking", -1, countdown);
    return dynamic_cast<HSActorDebuffDlr_IndMark*>(f.HS(on, "hs_actDebuff_inductiveMarking")->EvntDealer.get());
}

// The last argument is the effect value, here the base damage of 10 that the explosion rows
// subtract from 30 health.
void Timebomb(ActDealerFixture& f) { f.Define("test_timebomb", "HSActorDebuffDlr_Timebomb", "Tick", "", false, 10); }
}  // namespace

static const std::vector<Row> kMarkRows = {
    {"InductiveMarkOf9And17",
     [](ActDealerFixture& f) {
         auto* mark = IndMark(f, f.enemyA, 4);
         ASSERT_TRUE(mark);
         EXPECT_EQ(f.HS(f.enemyA, "hs_actDebuff_inductiveMarking")->RuntimeEffectValue, 9);
         // The bonus counts per stack, and the stacks are the countdown of 4: 9 + 2 * 4 = 17.
         f.GiveAbility(f.player, "hs_c2B_ab_indMarkDmgPerStack", 2);
         EXPECT_EQ(mark->GetDamage(), 17);
     }},
    {"InductiveMarkReach",
     [](ActDealerFixture& f) {
         // (3, 7) is 4 cells from the player at (3, 3).
         Enemy* far = f.Spawn("Far", {3, 7});
         // Nothing but the far player is near, so the trigger must refuse. The frames that follow
         // would let any queued damage land, so the unchanged 30 health means that none was sent.
         auto* mark = IndMark(f, far, 4);
         EXPECT_FALSE(mark->TryToTrigger());
         f.Frames(2);
         EXPECT_EQ(far->HPCurr, 30);
         // Other stands 2 cells from Far and carries a mark too, which is enough for Far's mark to
         // go off: 30 - 9 = 21.
         Enemy* other = f.Spawn("Other", {5, 7});
         IndMark(f, other, 1);
         EXPECT_TRUE(mark->TryToTrigger());
         f.Frames(2);
         EXPECT_EQ(far->HPCurr, 21);
         // (3, 5) is 2 cells from the player at (3, 3), so this mark is within reach where the one
         // at 4 cells was not.
         Enemy* near = f.Spawn("Near", {3, 5});
         auto* nearMark = IndMark(f, near, 1);
         EXPECT_TRUE(nearMark->TryToTrigger());
     }},
    {"TimebombExplodesOnceAndSparesThePlayer",
     [](ActDealerFixture& f) {
         Timebomb(f);
         Enemy* carrier = f.Spawn("Carrier", {3, 4});
         // Diagonal to the carrier at (3, 4), so the blast has to cover corner cells. The player
         // at (3, 3) stands right next to the carrier and must still keep full health.
         Enemy* beside = f.Spawn("Beside", {4, 5});
         f.Give(carrier, "test_timebomb");
         f.M(carrier)->TriggerOutAll("Tick");
         // Removes the bomb after its trigger has already fired. A second explosion on ending
         // would take the carrier from 20 to 10, so the 20 below proves there was one.
         f.M(carrier)->RemoveAllHSByKey("test_timebomb");
         f.Frames(3);
         EXPECT_EQ(f.player->HPCurr, 30);
         EXPECT_EQ(carrier->HPCurr, 20);
         EXPECT_EQ(beside->HPCurr, 20);
         EXPECT_EQ(f.enemyA->HPCurr, 30);
     }},
    {"TimebombGrowsAtEveryTickAndMarksForTheTrickster",
     [](ActDealerFixture& f) {
         f.Define("test_timebombCd", "HSActorDebuffDlr_Timebomb", "Tick", "AfterMyTurn", false, 10);
         // The explosion gives this mark by key, so its definition must exist before the trigger.
         f.Define("hs_actDebuff_trapHitMark", "HSActorDebuffDlr_TrapHitMark", "Never", "AfterMyTurn");
         f.charactorCategoryKey = "Trickster";
         Enemy* carrier = f.Spawn("Carrier", {6, 6});
         f.Give(carrier, "test_timebombCd", -1, 3);
         // One countdown step raises the stored damage from 10 to 15, and the explosion then takes
         // 15 of the carrier's 30 health.
         f.M(carrier)->DoAllIntCountdown("AfterMyTurn");
         EXPECT_EQ(f.HS(carrier, "test_timebombCd")->RuntimeEffectValue, 15);
         f.M(carrier)->TriggerOutAll("Tick");
         f.Frames(3);
         EXPECT_EQ(carrier->HPCurr, 15);
         auto mark = f.HS(carrier, "hs_actDebuff_trapHitMark");
         ASSERT_TRUE(mark);
         EXPECT_EQ(mark->RuntimeCountdownInt, 2);
     }},
    {"WeaknessMinus25OnAndOff",
     [](ActDealerFixture& f) {
         auto* e = f.Spawn<CardEnemy>("Weakling", {5, 5});
         // The second card deals no damage. It is there to show that the weakness attaches itself
         // only to cards that have some.
         e->cards = {AttackCard("ec_hit", 8), AttackCard("ec_none", 0)};
         f.Define("hs_actDebuff_weak", "HSActorDebuffDlr_Weak", "Never", "", false, -25);
         f.Give(e, "hs_actDebuff_weak");
         // A reference into the card itself, so the same preview can be read while the state is
         // held and again after it is removed.
         auto& att = *e->cards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview;
         auto add = att.GetRuntimeAddition("hs_actDebuff_weak");
         ASSERT_TRUE(add);
         EXPECT_EQ(add->DmgPercentAddition, -25);
         // 8 reduced by 25 percent is 6. The constant on the card is not rewritten; the cut sits
         // in the runtime addition, which is what allows the removal below to undo it.
         EXPECT_EQ(att.GetRuntimeDamageConstVal(), 6);
         EXPECT_TRUE(e->cards[1]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->RuntimeAdditionList.empty());
         f.M(e)->RemoveAllHSByKey("hs_actDebuff_weak");
         EXPECT_FALSE(att.HasThisRuntimeAddition("hs_actDebuff_weak"));
     }},
    {"TrapHitMarkStackedTo6Unlocks",
     [](ActDealerFixture& f) {
         f.Define("hs_actDebuff_trapHitMark", "HSActorDebuffDlr_TrapHitMark", "Never", "AfterMyTurn");
         // Makes a repeated mark add its effect value, so 5 and then 1 reach the 6 that the
         // achievement asks for. It must be set before the second mark is given. The change goes
         // through the player's manager while the enemy does the stacking, so the row relies on
         // both reading one definition.
         f.player->ActBuffDebuffHSMgr->defineConf->GetHSByKey("hs_actDebuff_trapHitMark")
             ->InfoEffectValue.DealOnDuplicateEffectValue =
             HoldingStateInfo_EffectValue::EDealOnDuplicateEffectValue::Addition;
         f.Give(f.enemyA, "hs_actDebuff_trapHitMark", 5, 2);
         f.Give(f.enemyA, "hs_actDebuff_trapHitMark", 1, 2);
         // Compares the whole list, so a second unlock or a different one would fail as well.
         EXPECT_EQ(f.ach.unlocked, std::vector<std::string>{"ACH_TRCKSTR_HITMARK6"});
         // The long combo mark undoes exactly one step of each countdown change.
         f.artifacts = {"la_c3_comboMarkExistLong"};
         // Read after the stacking above, because the two checks that follow are relative to it
         // and not to the countdown of 2 the marks were given with.
         const int before = f.HS(f.enemyA, "hs_actDebuff_trapHitMark")->RuntimeCountdownInt;
         f.M(f.enemyA)->DoAllIntCountdown("AfterMyTurn");
         EXPECT_EQ(f.HS(f.enemyA, "hs_actDebuff_trapHitMark")->RuntimeCountdownInt, before);
         // The enemy's new-state filter lengthens the incoming mark by one as well, so a mark of
         // countdown 1 stacks as 2 and the dealer adds its step on top.
         f.Give(f.enemyA, "hs_actDebuff_trapHitMark", 1, 1);
         EXPECT_EQ(f.HS(f.enemyA, "hs_actDebuff_trapHitMark")->RuntimeCountdownInt, before + 3);
     }},
    {"AHatredMarkThePlayerGaveEndsWithFourDefenceByTheArtifact",
     [](ActDealerFixture& f) {
         f.Define("hs_actDebuff_hatredMark", "HSActorDebuffDlr_HatredMark", "Never");
         // The defence needs both conditions at once. The second case takes away the artifact and
         // the third keeps it but lets another enemy give the mark; each must yield 0.
         const struct {
             bool artifact;
             OnFloorThing* giver;
             int defence;
         } cases[] = {{true, f.player, 4}, {false, f.player, 0}, {true, f.enemyB, 0}};
         for (const auto& c : cases) {
             // All cases share one fixture, so artifacts and defence are reset here, or the 4 from
             // the first case would leak into the next.
             f.artifacts.clear();
             if (c.artifact) f.artifacts.push_back("la_rmvHatredMarkAddMyDef");
             f.player->DefenseVal = 0;
             // Goes to the manager directly because the giver is what the case varies, and it has
             // to reach the state as its first argument.
             f.M(f.enemyA)->AddState(c.giver, "hs_actDebuff_hatredMark", 3, 2);
             ASSERT_TRUE(f.HS(f.enemyA, "hs_actDebuff_hatredMark"));
             EXPECT_EQ(f.player->DefenseVal, 0) << "nothing while the mark lasts";
             f.M(f.enemyA)->RemoveAllHSByKey("hs_actDebuff_hatredMark");
             EXPECT_EQ(f.player->DefenseVal, c.defence) << c.artifact << " " << c.giver->name();
         }
     }},
    {"DarkErosionAt5AddsFiveCards",
     [](ActDealerFixture& f) {
         for (const char* k : {"pc_x_darkAtt", "pc_x_darkDef", "pc_x_darkPower", "pc_x_darkPowerTrickster"})
             f.loader->Dict[k] = AttackCard(k, 1);
         // The shipped erosion runs its dealer at the end of its holder's turn.
         f.Define("hs_actDebuff_darkErosion", "HSActorDebuffDlr_DarkErosion", "AfterMyTurn");
         // The keys of the cards the fight's draw pile took.
         std::vector<std::string> added;
         // Moves the keys out and empties the draw pile, so each call sees only the cards added
         // since the last one.
         auto takeAdded = [&] {
             for (auto& c : f.stage->Deck.ToDrawList) added.push_back(c->Base.LocNameKey);
             f.stage->Deck.ToDrawList.clear();
         };
         // The trickster is known by its controller, not by the run's class.
         f.player->TricksterCtrl = f.player->gameObject()->AddComponent<TricksterPlayerCtrl>();
         // The countdown is the number of cards: 5 gives five. They begin with attack and defence,
         // and the third is the trickster's variant in place of the plain power card.
         f.Give(f.player, "hs_actDebuff_darkErosion", -1, 5);
         f.M(f.player)->TriggerOutAll("AfterMyTurn");
         takeAdded();
         // Stops the row here if the count is wrong, since the next lines index into the list.
         ASSERT_EQ(added.size(), 5u);
         EXPECT_EQ(added[0], "pc_x_darkAtt");
         EXPECT_EQ(added[1], "pc_x_darkDef");
         EXPECT_EQ(added[2], "pc_x_darkPowerTrickster");
         EXPECT_FALSE(f.HS(f.player, "hs_actDebuff_darkErosion"));
         // Below 3 it lengthens itself instead.
         added.clear();
         f.Give(f.enemyA, "hs_actDebuff_darkErosion", -1, 1);
         f.M(f.enemyA)->TriggerOutAll("AfterMyTurn");
         // Leaves time for cards that would be added late, so the empty pile afterwards means that
         // none were coming. The countdown has gone from 1 to 2 instead.
         f.Frames(2);
         takeAdded();
         EXPECT_TRUE(added.empty());
         EXPECT_EQ(f.HS(f.enemyA, "hs_actDebuff_darkErosion")->RuntimeCountdownInt, 2);
     }},
    {"ThreeKnivesDropAsThreePickables",
     [](ActDealerFixture& f) {
         f.Define("test_stabbed", "HSActorDebuffDlr_StabbedThrowingKnife", "Tick", "", false, 3);
         std::vector<std::shared_ptr<CardV3Define>> knives;
         for (int i = 0; i < 3; ++i) knives.push_back(AttackCard("pc_c1_throwingKnife", 4));
         // The dealer works from this record of cards that hit the enemy, and it must be empty
         // afterwards so that the same knives cannot drop twice.
         f.enemyA->CardsThatHitMeRecList = knives;
         std::vector<OnFloorThing*> dropped;
         std::vector<std::shared_ptr<CardV3Define>> given;
         // Each knife leaves whichever pile holds it (one was discarded); another card stays.
         auto other = AttackCard("pc_other", 1);
         // The knives are spread over two piles with a foreign card between them. Removing by
         // position or clearing a whole pile would lose that card, and only it may remain.
         f.stage->Deck.DestroyedList = {knives[0], other, knives[1]};
         f.stage->Deck.DiscardList = {knives[2]};
         // Both hooks are static and write into locals of this row, so they may be called only
         // while the row is running.
         TestHSHooks::TakePickableFromPool = [&](const std::string& path) -> OnFloorThing* {
             EXPECT_EQ(path, "Prefabs/OFTPickable/PickableThrowingKnife");
             auto* go = eng::GameObject::Create("Knife", f.stage->OnFloorThingRuntimeParent.Get());
             dropped.push_back(go->AddComponent<OnFloorThing>());
             return dropped.back();
         };
         TestHSHooks::SetPickableCard = [&](OnFloorThing*, std::shared_ptr<CardV3Define> c) { given.push_back(c); };
         f.Give(f.enemyA, "test_stabbed");
         f.M(f.enemyA)->TriggerOutAll("Tick");
         ASSERT_EQ(dropped.size(), 3u);
         // Compares shared pointers, so the pickables must carry the very same card objects, in
         // the order in which they hit, and not copies.
         EXPECT_EQ(given, knives);
         EXPECT_EQ(f.stage->Deck.DestroyedList, std::vector<std::shared_ptr<CardV3Define>>{other});
         EXPECT_TRUE(f.stage->Deck.DiscardList.empty());
         EXPECT_TRUE(f.enemyA->CardsThatHitMeRecList.empty());
         for (auto* d : dropped) EXPECT_EQ(d->Crdnt, f.enemyA->Crdnt);
     }},
    {"LessDefenceCutsDefenceCardsWhileItLasts",
     [](ActDealerFixture& f) {
         auto* e = f.Spawn<CardEnemy>("Shieldless", {5, 5});
         auto shield = AttackCard("ec_shield", 0, ECardMainType::DefRegenImprove);
         auto& eff = *shield->TriggerAndRunList[0]->EffectsToActor[0];
         // Turns the attack card into a pure defence card: the attack part goes, and a change that
         // restores 8 defence takes its place.
         eff.AttPreview.reset();
         eff.PropChangePreview.emplace();
         eff.PropChangePreview->ChangeType = EActorPropChangeType::Regeneration;
         eff.PropChangePreview->Prop = EActorProp::DefenseVal;
         eff.PropChangePreview->ConstVal = 8;
         e->cards = {shield};
         int plans = 0;
         TestHSHooks::RefreshEnemyPlan = [&](Enemy*) { ++plans; };
         // The value is given as a positive 50 and the dealer applies it as -50 percent, unlike
         // the weakness above, whose definition already carries the minus sign.
         f.Define("test_lessDef", "HSActorDebuffDlr_LessDef", "Never", "", false, 50);
         f.Give(e, "test_lessDef");
         ASSERT_EQ(eff.PropChangePreview->RuntimePropChngAdditionList.size(), 1u);
         EXPECT_EQ(eff.PropChangePreview->RuntimePropChngAdditionList[0]->PercentAddition, -50);
         // Giving the state again must not put a second addition on the card, or the cut would
         // apply twice.
         f.Give(e, "test_lessDef");
         EXPECT_EQ(eff.PropChangePreview->RuntimePropChngAdditionList.size(), 1u);
         f.M(e)->RemoveAllHSByKey("test_lessDef");
         EXPECT_TRUE(eff.PropChangePreview->RuntimePropChngAdditionList.empty());
         // Three operations but only two refreshed plans: the repeated give leaves the card as it
         // was and should not ask for another.
         EXPECT_EQ(plans, 2);
     }},
};

TEST_P(MarkBombPenaltyDealers, Scenario) { GetParam().run(*this); }
// RowName turns each row's name into the test's name. Googletest accepts only letters, digits and
// underscores there and wants each name once, so a new row needs a unique name without spaces.
INSTANTIATE_TEST_SUITE_P(Rows, MarkBombPenaltyDealers, ::testing::ValuesIn(kMarkRows), RowName<Row>);

// Reads the shipped lists instead of test definitions, so a dealer class that is named there but
// not registered fails here and not in a fight. It uses no fixture and therefore sets the resource
// root and registers the tables itself.
TEST(ActDealerTable, EveryDealerNamedInTheShippedListsIsInTheTable) {
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    RegisterHoldingStateTables();
    int named = 0;
    for (const char* list : {"CardAbilityHS", "EnvBuffDebuff", "ActBuffDebuff", "LogicHS"}) {
        auto json = eng::Resources::LoadJson(std::string("Conf_HoldingStates/") + list);
        ASSERT_TRUE(json) << list;
        for (auto& def : (*json)["DefineList"]) {
            // Tests for presence first, because operator[] on a mutable json object inserts a null
            // entry for a missing key. Null is skipped too, since value() throws on anything that
            // is not an object.
            if (!def.contains("InfoEventDealer") || def["InfoEventDealer"].is_null()) continue;
            const std::string cls = def["InfoEventDealer"].value("DealerClassName", "");
            if (cls.empty()) continue;
            ++named;
            // An expectation and not an assertion, so one run reports every missing class, each
            // with its name.
            EXPECT_TRUE(ObjectMaker::MakeObjectByName<HSEvntDealer>(cls)) << cls;
        }
    }
    // Without a lower bound the test would also pass on lists that name no dealer at all.
    EXPECT_GT(named, 10);
    // Drops the shipped lists from the cache so that later tests in the same process do not read
    // them in place of their own.
    eng::Resources::ClearCache();
}
