// The pool cards whose play runs a creature effect (an earthquake for everyone, kept or traded
// defence, max HP cut, step points, skipped enemy turns, fewer or more draws, states removed,
// spread or set off, the wizard's attack mode, knives pulled back, hand cards exhausted through
// the pick overlay), each played from its shipped asset by hand in a small fight of grunts and
// seen doing what its text says; and the enemy cards whose play moves the enemy or the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/cards/CardV3Actuator.h"
#include "game/core/GridMapUtils.h"
#include "game/map/FloorKinds.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"
#include "game/ui_fight/hand/UICardInputTipCtrl.h"
#include "game/cards/FightDeck.h"
#include "game/floor_things/OFTPickable.h"
#include "game/ui_fight/ShippedCardsInFight.h"

namespace {

// The shared fixture: helpers to start a fight, place enemies, play an enemy card and read states
// back. Tests call them through ASSERT_NO_FATAL_FAILURE, because a fatal assertion inside a helper
// returns from that helper alone and the test would otherwise run on with a half-built fight.
class CreatureEffectCardsInFightTest : public ShippedCardsInFightTest {
protected:
    // The base set-up runs first; the state and behaviour tables are registered on top of it,
    // before a test starts its fight.
    void SetUp() override {
        ShippedCardsInFightTest::SetUp();
        RegisterHoldingStateTables();
        RegisterBehaviourSeriesTables();
    }
    // The creature's state manager as a plain pointer, borrowed: the creature goes on owning it.
    HoldingStateMgr* Act(Creature* c) { return c->ActBuffDebuffHSMgr.get(); }
    // The value of that state on the creature, 0 without it.
    int Value(Creature* c, const std::string& key) {
        auto hs = Act(c)->GetHSByKey(key);
        return hs ? hs->GetEffectValue() : 0;
    }
    // Rounds left on that state. A result of 0 can also mean that the state is absent, so tests
    // that need to tell the two apart ask IsHoldingThisState as well.
    int Countdown(Creature* c, const std::string& key) {
        auto hs = Act(c)->GetHSByKey(key);
        return hs ? hs->RuntimeCountdownInt : 0;
    }

    // The hand's pick overlay, open; confirmed with the offered cards of those keys.
    void ConfirmPick(const std::vector<std::string>& keys) {
        // Plays the part of the player's click on the overlay. It needs a card already played that
        // opened the overlay, and it fails at once if none is open.
        UICardPickCtrlUtil* pick = panel->CardPickCtrlUtil.Get();
        ASSERT_TRUE(pick && pick->gameObject()->activeSelf()) << "the pick overlay opens";
        // The chosen cards are the very entries the overlay offers, found by key. Two offered
        // copies of one key would both be taken and break the size check below, so a test should
        // offer one copy of each key it names. An empty key list gives an empty pick.
        UICardPickCtrlUtil::CardList chosen;
        for (const auto& card : pick->ToPickCards())
            if (std::find(keys.begin(), keys.end(), card->Base.LocNameKey) != keys.end()) chosen.push_back(card);
        ASSERT_EQ(chosen.size(), keys.size());
        // Taken into a local first, so that the call doesn't hang on the overlay's member staying
        // set while the handler runs.
        auto confirm = pick->OnConfirmOut;
        ASSERT_TRUE(confirm);
        confirm(chosen);
        // The callback is called directly and not through the overlay's button, so the test hides
        // the overlay itself before it waits for the stage to settle.
        pick->gameObject()->SetActive(false);
        ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
        // One more frame after the stage reports idle, before the caller looks at hand and piles.
        eng::Engine::Step();
    }
    // Counts copies of a card by its key. Null entries in the pile are passed over.
    int Count(const UICardPickCtrlUtil::CardList& pile, const std::string& key) {
        return static_cast<int>(std::count_if(pile.begin(), pile.end(),
                                              [&](const auto& c) { return c && c->Base.LocNameKey == key; }));
    }

    // A warrior's fight with a grunt beside the player, to play an enemy card on the player.
    void GruntBesideThePlayer() {
        ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Warrior/Attack/pc_c1_attMid"}));
        ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero"));
        // The pointer is borrowed from the stage, so it must not be used after the enemy is
        // destroyed; tests in which it may die hold an eng::Ref beside it.
        grunt = stage->GetAllEnemies(true).front();
        ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(grunt));
        // With no defence left, a hit comes off HP in full and the tests can compare HP with exact
        // numbers.
        player->DefenseVal = 0;
    }
    // A warrior's fight with two grunts, the first as grunt and the second as other.
    void TwoGrunts() {
        // Unlike the single-grunt helper this one moves nobody: a test that cares about distance
        // places the two itself.
        ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Warrior/Attack/pc_c1_attMid"}));
        ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero", 2));
        const auto enemies = stage->GetAllEnemies(true);
        ASSERT_GE(enemies.size(), 2u);
        grunt = enemies[0];
        other = enemies[1];
    }
    // The enemy plays the shipped enemy card of that folder on that cell.
    void EnemyPlays(Enemy* e, const std::string& folder, const std::string& key, Crdnt at) {
        // The folder's cards have to be loaded before the lookup by key; the assertion two lines
        // down stops on a key that the folder doesn't have.
        loader->LoadCardsOfEnemy(folder);
        CardV3Actuator::CardList cards{loader->GetEnemyCardDefineByKey(key)};
        ASSERT_TRUE(cards.front()) << key;
        // Placeable cells are worked out from where the enemy stands now, so a test must finish
        // moving it, a frame step included, before it calls this.
        auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(e, e->Crdnt, &cards, nullptr, nullptr);
        // The release is built and executed directly, without waiting for an enemy turn: the
        // enemy's present cell is the origin and `at` the target, which may be its own cell for a
        // card played on itself.
        CardV3Actuator::ExecuteCards(
            CardV3Actuator::GetActReleasePreview(e, e->Crdnt, at, &cards, nullptr, tiles, nullptr, nullptr));
        // Returns once the stage is idle. Some effects start a little later than that, which is
        // why several tests step on for a fixed number of frames after this call.
        ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900)) << key;
    }
    // A free cell in a straight line `distance` from the player, or {-1, -1}.
    Crdnt FreeInLine(int distance) {
        Map64Ctrl* map = stage->MapCtrl.Get();
        const Crdnt dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const Crdnt d : dirs) {
            const Crdnt c{player->Crdnt.x + d.x * distance, player->Crdnt.y + d.y * distance};
            // The bounds check comes first, so the map is not asked about a cell outside it.
            if (!GridMapUtils::IsInMap(c) || !map->GetFloorGOByCrdnt(c) || !map->CanStepInto(c)) continue;
            // A cell with nothing on it may give a null list or an empty one; both count as free.
            Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(c);
            if (!l || l->empty()) return c;
        }
        return {-1, -1};
    }

    Enemy* grunt = nullptr;
    Enemy* other = nullptr;  // a second grunt two cells from the first, in a fight of two
};

// Declared ahead because the functions stored in Case take a reference to it, while the class
// itself needs Case as its parameter type.
class EachCreatureEffectCard;
// One row of the table. The test calls `before` once the creatures are placed and their defence is
// zero, then notes the starting values, plays the card, waits for the stage and calls `check`.
struct Case {
    const char* path;  // under Conf_CardV3/
    const char* category;
    const char* charactor;
    bool onGrunt;  // played on the grunt beside the player (else anywhere, on the player)
    // How many grunts the fight is started with. With more than one, the second is set two cells
    // from the first and reachable as `other`.
    int grunts;
    // May be null when the card needs no preparation; the test looks before it calls.
    std::function<void(EachCreatureEffectCard&)> before;
    // Must be set, as the test calls it without looking.
    std::function<void(EachCreatureEffectCard&)> check;
    // Becomes part of the test's name in GoogleTest, so it has to be unique in the table and made
    // of letters, digits and underscores. A card listed twice needs two names.
    const char* name;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages;
// without it a struct like this is shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The functions in the table are plain lambdas, not members, so they could not reach the fixtures'
// protected members. The using declarations below make the needed ones public here.
class EachCreatureEffectCard : public CreatureEffectCardsInFightTest, public ::testing::WithParamInterface<Case> {
public:
    // What a case's own steps reach.
    using CreatureEffectCardsInFightTest::Act;
    using CreatureEffectCardsInFightTest::Countdown;
    using CreatureEffectCardsInFightTest::grunt;
    using CreatureEffectCardsInFightTest::other;
    using CreatureEffectCardsInFightTest::Value;
    using InFightTest::hand;
    using InFightTest::player;
    using InFightTest::stage;
    // Values noted after `before` has run and just ahead of the play, so that a check measures the
    // card alone and not the preparation.
    int hp = 0, hpMax = 0, def = 0, gruntHp = 0, handSize = 0;
    // Filled in by the mode-switching case's own `before`; the common test body leaves it as it
    // is.
    EMageOffensiveMode mode = EMageOffensiveMode::Projectile;
};

// Runs once for each row of the table, and the order inside matters: deck, fight, positions,
// zeroed defence, `before`, noted values, play, wait, check.
TEST_P(EachCreatureEffectCard, PlayedByHandItDoesWhatItsTextSays) {
    const Case& c = GetParam();
    const std::string path = c.path;
    // The card's key is the last part of its path: "Warrior_Hero/Attack/pc_c1A_att_hamstring"
    // gives "pc_c1A_att_hamstring".
    const std::string key = path.substr(path.rfind('/') + 1);
    // Fillers to draw after the card.
    const std::vector<std::string> deck{path, "Warrior/Attack/pc_c1_attMid", "Warrior/Attack/pc_c1_attMid",
                                        "Warrior/Attack/pc_c1_attMid", "Warrior/Attack/pc_c1_attMid",
                                        "Warrior/Attack/pc_c1_attMid", "Warrior/Attack/pc_c1_attMid"};
    ASSERT_NO_FATAL_FAILURE(ShippedDeck(deck));
    ASSERT_NO_FATAL_FAILURE(StartAs(c.category, c.charactor, c.grunts));
    // A card that isn't in the opening hand could not be played, so the test stops here with its
    // key and not later with a puzzling failure.
    ASSERT_TRUE(Widget(key)) << key << " is in the first hand";
    // Enough points for the play. A case that depends on the points left sets its own number in
    // `before`, which runs later and wins.
    player->ActionPointCurr = 6;
    const auto enemies = stage->GetAllEnemies(true);
    ASSERT_GE(static_cast<int>(enemies.size()), c.grunts);
    grunt = enemies.front();
    // The grunt gets 60 HP so that it outlives the blows and the percentage checks have a round
    // base: a tenth of 60 is 6, leaving a maximum of 54.
    grunt->HPMax = grunt->HPCurr = 60;
    ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(grunt));
    if (c.grunts > 1) {
        other = enemies[1];
        other->HPMax = other->HPCurr = 60;
        // Two cells from the first grunt, not beside the player.
        Map64Ctrl* map = stage->MapCtrl.Get();
        // Goes over the board cell by cell and stops at the first fitting cell where the grunt
        // really ends up.
        bool placed = false;
        for (int x = 0; x < 8 && !placed; ++x)
            for (int y = 0; y < 8 && !placed; ++y) {
                const Crdnt at{x, y};
                // Two conditions at once: precisely two cells from the first grunt, so that
                // spreading effects have a gap to cross, and at least two from the player, so that
                // effects on the player's neighbours reach the first grunt alone.
                if (GridMapUtils::GetBlockCntDistance(at, grunt->Crdnt) != 2 ||
                    GridMapUtils::GetBlockCntDistance(at, player->Crdnt) < 2 || !map->GetFloorGOByCrdnt(at) ||
                    !map->CanStepInto(at))
                    continue;
                Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(at);
                if (l && !l->empty()) continue;
                map->TransOnFloorThing(other, at);
                // The move is read back after a frame, and the search goes on if the grunt isn't
                // on the wanted cell.
                eng::Engine::Step();
                placed = other->Crdnt == at;
            }
        ASSERT_TRUE(placed);
    }
    // Defence gained at the start of the fight would soak up damage and blur the sums in the
    // checks.
    player->DefenseVal = 0;
    grunt->DefenseVal = 0;
    // Has to come before the values are noted: a case that sets the player to 40 HP expects its
    // check to start from 40.
    if (c.before) c.before(*this);
    hp = player->HPCurr;
    hpMax = player->HPMax;
    def = player->DefenseVal;
    gruntHp = grunt->HPCurr;
    // Counted with the card still in hand, so a card that draws two is checked as `handSize - 1 +
    // 2`.
    handSize = static_cast<int>(hand->GetAllHandCardSeq().size());
    // The predicate says which cells the play may go to: the grunt's cell for a card aimed at it,
    // whichever cell is offered otherwise. The result is the cell used, or {-1, -1} if the card
    // could not be played.
    const Crdnt at = c.onGrunt ? PlayCard(key, [&](Crdnt cell) { return cell == grunt->Crdnt; })
                               : PlayCard(key, [](Crdnt) { return true; });
    ASSERT_NE(at, (Crdnt{-1, -1})) << key;
    // Damage, states and draws settle over several frames, so the check has to wait until the
    // stage is idle.
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
    c.check(*this);
}

using T = EachCreatureEffectCard;
// Paths, amounts and conditions follow the shipped assets, so a change of balance in an asset has
// to be matched here. Cards with a conditional bonus appear twice, once without the condition and
// once with it.
const Case kCases[] = {
    {"Warrior_Berserker/Tactics/pc_c1C_skl_groundQuake", "Warrior", "Warrior_Berserker", false, 1, nullptr,
     [](T& t) {
         EXPECT_EQ(t.grunt->HPCurr, t.gruntHp - 3);
         // Hitting the grunt alone would pass the line above, so the player's own loss is what
         // shows that the quake spares nobody.
         EXPECT_EQ(t.player->HPCurr, t.hp - 3) << "the player is on the board too";
     },
     "GroundQuakeHurtsEveryone"},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_entrench", "Warrior", "Warrior_Defense", false, 1, nullptr,
     [](T& t) {
         EXPECT_EQ(t.player->DefenseVal, t.def + 3);
         // The flag that keeps defence over the next turn start is read directly; no further turn
         // is played to see it work.
         EXPECT_TRUE(t.player->DoNotCleanDefenseNextTurnStart);
     },
     "EntrenchKeepsTheDefence"},
    {"Warrior_Hero/Attack/pc_c1A_att_sunderingBlow", "Warrior", "Warrior_Hero", true, 1, nullptr,
     [](T& t) {
         // The blow takes 60 to 57, then the maximum drops by 6 to 54 and the current HP is
         // clipped to it. Both numbers end at 54 for different reasons.
         EXPECT_EQ(t.grunt->HPMax, 54) << "a tenth of 60";
         EXPECT_EQ(t.grunt->HPCurr, 54) << "57 after the blow, cut to the new maximum";
     },
     "SunderingBlowCutsMaxHP"},
    {"Warrior_Berserker/DefRegenImprove/pc_c1C_def_bloodPact", "Warrior", "Warrior_Berserker", false, 1,
     [](T& t) {
         // Chosen so that each step shows: 15% of 80 heals 12 and gives 52, and 5% of 80 takes 4
         // and gives 76. The healed value stays under the lowered maximum, so clipping can't hide
         // a wrong heal.
         t.player->HPMax = 80;
         t.player->HPCurr = 40;
     },
     [](T& t) {
         EXPECT_EQ(t.player->HPCurr, 52) << "15% of 80";
         EXPECT_EQ(t.player->HPMax, 76) << "5% of 80";
     },
     "BloodPactHealsThenCutsMaxHP"},
    {"Trickster/Tactics/pc_c3_skl_lightFeet", "Trickster", "Trickster_FS", false, 1,
     [](T& t) { t.player->walkStepPointRuntime = 1; },
     [](T& t) { EXPECT_EQ(t.player->walkStepPointRuntime, 2); }, "LightFeetGivesAStep"},
    {"Warrior_Vagrant/Tactics/pc_c1_skl_findFooting", "Warrior", "Warrior_Vagrant", false, 1,
     [](T& t) { t.player->walkStepPointRuntime = 0; },
     [](T& t) {
         // Without this a step allowance of 0 would let the comparison below pass although nothing
         // was refilled.
         EXPECT_GT(t.player->WalkStepPoint, 0);
         EXPECT_EQ(t.player->walkStepPointRuntime, t.player->WalkStepPoint);
     },
     "CatchBreathRefillsTheSteps"},
    {"Trickster_FS/Tactics/pc_c3_lgd_timeStop", "Trickster", "Trickster_FS", false, 1,
     [](T& t) { t.stage->RoundCtrl->SkipNextEnemyTurnTimes = 0; },
     [](T& t) { EXPECT_EQ(t.stage->RoundCtrl->SkipNextEnemyTurnTimes, 1); }, "TimeStopSkipsTheEnemyTurn"},
    {"Warrior_Berserker/Attack/pc_c1C_att_wildSwing", "Warrior", "Warrior_Berserker", true, 1, nullptr,
     [](T& t) {
         EXPECT_EQ(t.grunt->HPCurr, t.gruntHp - 8);
         // The lost draw is kept as a negative extra amount on the player and not taken from the
         // present hand, so that is where it is checked.
         EXPECT_EQ(t.player->ExtraToDrawCardAmt(), -1);
     },
     "WildSwingDrawsOneFewer"},
    {"Wizard/Tactics/pc_c2_skl_deepThought", "Wizard", "Wizard_Normal", false, 1,
     [](T& t) { t.player->MaxSaveAP = 9; },
     [](T& t) { EXPECT_EQ(static_cast<int>(t.hand->GetAllHandCardSeq().size()), t.handSize - 1 + 2); },
     "DeepThoughtDrawsTwo"},
    {"Wizard/Tactics/pc_c2_skl_deepThought", "Wizard", "Wizard_Normal", false, 1,
     [](T& t) {
         // The same maximum as in the case above, which starts from 6 points. The smaller share
         // left after this play is what turns two drawn cards into three.
         t.player->MaxSaveAP = 9;
         t.player->ActionPointCurr = 3;  // 2 of 9 left after the play
     },
     [](T& t) { EXPECT_EQ(static_cast<int>(t.hand->GetAllHandCardSeq().size()), t.handSize - 1 + 3); },
     "DeepThoughtDrawsThreeOnLowPoints"},
    {"Warrior/DefRegenImprove/pc_c1_def_antidote", "Warrior", "Warrior_Hero", false, 1,
     [](T& t) { t.Act(t.player)->AddState(t.grunt, "hs_actDebuff_poisoning", 5, 3); },
     [](T& t) {
         // The poison goes from 5 to 2 and stays on the player: the card takes off 3 and doesn't
         // cure it outright.
         EXPECT_EQ(t.Value(t.player, "hs_actDebuff_poisoning"), 2);
         EXPECT_EQ(t.player->DefenseVal, t.def + 3);
     },
     "AntidoteLowersThePoison"},
    {"Warrior_Hero/DefRegenImprove/pc_c1A_def_shakeItOff", "Warrior", "Warrior_Hero", false, 1,
     [](T& t) { t.Act(t.player)->AddState(t.grunt, "hs_actDebuff_weak", -1, 2); },
     [](T& t) {
         // Here the state has to be gone altogether, so holding it is asked directly; a value of 0
         // from Value would not prove that.
         EXPECT_FALSE(t.Act(t.player)->IsHoldingThisState("hs_actDebuff_weak"));
         EXPECT_EQ(t.player->DefenseVal, t.def + 4);
     },
     "ShakeItOffEndsWeakness"},
    {"Warrior_Berserker/DefRegenImprove/pc_c1C_def_coolHead", "Warrior", "Warrior_Berserker", false, 1,
     [](T& t) {
         // Leaves room for the heal: at full HP the 4 points would be cut off at the maximum and
         // the check would fail.
         t.player->HPCurr = t.player->HPMax - 10;
         t.Act(t.player)->AddState(t.player, "hs_actBuff_anger", 4, -1);
     },
     [](T& t) {
         // The anger of 4 is used up and comes back as 4 HP; both halves of the trade are checked.
         EXPECT_FALSE(t.Act(t.player)->IsHoldingThisState("hs_actBuff_anger"));
         EXPECT_EQ(t.player->HPCurr, t.hp + 4);
     },
     "CoolHeadTradesAngerForHP"},
    {"Warrior_Hero/Attack/pc_c1A_att_hamstring", "Warrior", "Warrior_Hero", true, 1, nullptr,
     [](T& t) {
         EXPECT_EQ(t.grunt->HPCurr, t.gruntHp - 4);
         // The state's length is compared, since its strength isn't what this card's text is
         // about.
         EXPECT_EQ(t.Countdown(t.grunt, "hs_actDebuff_weak"), 2);
     },
     "HamstringWeakensForTwoRounds"},
    {"Trickster_FS/DefRegenImprove/pc_c3_def_venomMend", "Trickster", "Trickster_FS", false, 1,
     [](T& t) { t.player->HPCurr = t.player->HPMax - 10; },
     [](T& t) {
         EXPECT_EQ(t.player->HPCurr, t.hp + 2);
         // The grunt stands beside the player, which is what puts it in reach of a card played on
         // the player.
         EXPECT_EQ(t.Value(t.grunt, "hs_actDebuff_poisoning"), 2);
     },
     "VenomMendHealsAndPoisonsTheNeighbour"},
    {"Trickster_FS/DefRegenImprove/pc_c3_def_venomMend", "Trickster", "Trickster_FS", false, 1,
     [](T& t) {
         t.player->HPCurr = t.player->HPMax - 10;
         // A debuff already on the neighbour is the condition for the doubling, compared with the
         // case above: the heal goes from 2 to 4 and the poison from 2 to 4.
         t.Act(t.player)->AddState(t.grunt, "hs_actDebuff_weak", -1, 3);
     },
     [](T& t) {
         EXPECT_EQ(t.player->HPCurr, t.hp + 4);
         EXPECT_EQ(t.Value(t.grunt, "hs_actDebuff_poisoning"), 4);
         // The length of the poison is checked here as well as its strength.
         EXPECT_EQ(t.Countdown(t.grunt, "hs_actDebuff_poisoning"), 4);
     },
     "VenomMendDoublesUnderADebuff"},
    {"Trickster_FS/Attack/pc_c3_att_contagion", "Trickster", "Trickster_FS", true, 2,
     [](T& t) { t.Act(t.grunt)->AddState(t.player, "hs_actDebuff_poisoning", 3, 3); },
     [](T& t) {
         EXPECT_TRUE(t.Act(t.other)->IsHoldingThisState("hs_actDebuff_poisoning")) << "two cells away";
         // The second grunt gets the poison with the same 3 rounds that the first was given.
         EXPECT_EQ(t.Countdown(t.other, "hs_actDebuff_poisoning"), 3);
     },
     "ContagionSpreadsThePoison"},
    {"Trickster_FS/DefRegenImprove/pc_c3_def_venomWard", "Trickster", "Trickster_FS", false, 2,
     [](T& t) { t.Act(t.grunt)->AddState(t.player, "hs_actDebuff_poisoning", 3, 3); },
     [](T& t) { EXPECT_EQ(t.player->DefenseVal, t.def + 3) << "one of the two grunts is poisoned"; },
     "VenomWardCountsThePoisoned"},
    {"Trickster_FS/Attack/pc_c3_att_venomSurge", "Trickster", "Trickster_FS", true, 1,
     [](T& t) { t.Act(t.grunt)->AddState(t.player, "hs_actDebuff_poisoning", 3, 3); },
     [](T& t) { EXPECT_LE(t.grunt->HPCurr, t.gruntHp - 1 - 2 * 3) << "the blow and two bites of 3"; },
     "VenomSurgeBitesTwice"},
    {"Trickster_FS/Attack/pc_c3_att_hastenRot", "Trickster", "Trickster_FS", true, 1,
     [](T& t) { t.Act(t.grunt)->AddState(t.player, "hs_actDebuff_poisoning", 3, 3); },
     [](T& t) {
         // The blow of 2 and one bite of the poison's 3, together 5, from 60 to 55.
         EXPECT_EQ(t.grunt->HPCurr, t.gruntHp - 2 - 3);
         // Started at 3: the early bite uses up one round, so the card brings the damage forward
         // and doesn't add to it.
         EXPECT_EQ(t.Countdown(t.grunt, "hs_actDebuff_poisoning"), 2);
     },
     "HastenRotTicksNow"},
    {"Wizard/Tactics/pc_c2_skl_shiftFocus", "Wizard", "Wizard_Normal", false, 1,
     [](T& t) {
         // A player without a mage controller stops the lambda here, before the null pointer is
         // used.
         ASSERT_TRUE(t.player->MageCtrl);
         t.mode = t.player->MageCtrl->MageOffensiveMode();
     },
     [](T& t) {
         ASSERT_TRUE(t.player->MageCtrl);
         // Compared with the mode noted before the play and not with a fixed one, so the case
         // holds whichever mode the wizard starts in.
         EXPECT_NE(t.player->MageCtrl->MageOffensiveMode(), t.mode);
     },
     "ShiftFocusSwitchesTheMode"},
};
// Names each generated test after its row, which makes a single card easy to run by filter.
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachCreatureEffectCard, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one knife through its whole round: hand, stuck in the grunt, destroyed pile, and hand
// again.
TEST_F(CreatureEffectCardsInFightTest, PullOutKnivesBringsTheKnifeThatHitTheGruntBackToTheHand) {
    ASSERT_NO_FATAL_FAILURE(
        ShippedDeck({"Warrior_Vagrant/Attack/pc_c1_throwingKnife", "Warrior_Vagrant/Attack/pc_c1_att_pullOutKnives"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Vagrant"));
    player->ActionPointCurr = 6;
    grunt = stage->GetAllEnemies(true).front();
    grunt->HPMax = grunt->HPCurr = 60;
    ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(grunt));
    ASSERT_NE(PlayCard("pc_c1_throwingKnife", [&](Crdnt c) { return c == grunt->Crdnt; }), (Crdnt{-1, -1}));
    // The knife must have left the hand first, or the wait for its return further down would be
    // over at once without proving anything.
    ASSERT_FALSE(Widget("pc_c1_throwingKnife"));
    // Thrown, the knife stays in the enemy: out of the fight's piles until it is pulled out.
    ASSERT_EQ(Count(hand->Deck().DestroyedList, "pc_c1_throwingKnife"), 1);
    ASSERT_EQ(Count(hand->Deck().DiscardList, "pc_c1_throwingKnife"), 0);
    // Noted after the throw, so that the difference below is the pulling card's 2 damage alone.
    const int hp = grunt->HPCurr;
    ASSERT_NE(PlayCard("pc_c1_att_pullOutKnives", [&](Crdnt c) { return c == grunt->Crdnt; }), (Crdnt{-1, -1}));
    // The card comes back some frames after the play, so the test waits for its widget to appear
    // before it looks at the pile.
    ASSERT_TRUE(StepUntil([&] { return Widget("pc_c1_throwingKnife") != nullptr; }, 240));
    EXPECT_EQ(Count(hand->Deck().DestroyedList, "pc_c1_throwingKnife"), 0);
    EXPECT_EQ(grunt->HPCurr, hp - 2);
    // With the knife back in hand the mark on the grunt has to go too, or the same knife could be
    // fetched again.
    EXPECT_FALSE(Act(grunt)->IsHoldingThisState("hs_actDebuff_returnThrowingKnife"));
}

// A knife stuck in an enemy that dies falls on its cell, and walking there brings it back.
TEST_F(CreatureEffectCardsInFightTest, AKnifeStuckInAnEnemyThatDiesLiesOnItsCellToBePickedUp) {
    // Two copies of the knife, to see that they stay apart as two cards, and one plain strike for
    // the kill.
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Warrior_Vagrant/Attack/pc_c1_throwingKnife",
                                         "Warrior_Vagrant/Attack/pc_c1_throwingKnife", "Warrior/Attack/pc_c1_attMid"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Vagrant"));
    player->ActionPointCurr = 6;
    grunt = stage->GetAllEnemies(true).front();
    grunt->HPMax = grunt->HPCurr = 60;
    ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(grunt));
    // Copied while the grunt is alive: its cell is needed after its death, when the object may be
    // gone.
    const Crdnt at = grunt->Crdnt;
    ASSERT_NE(PlayCard("pc_c1_throwingKnife", [&](Crdnt c) { return c == at; }), (Crdnt{-1, -1}));
    ASSERT_NE(PlayCard("pc_c1_throwingKnife", [&](Crdnt c) { return c == at; }), (Crdnt{-1, -1}));
    // The state's value counts the knives in the enemy, so the second throw raises it and doesn't
    // replace the first.
    ASSERT_EQ(Value(grunt, "hs_actDebuff_returnThrowingKnife"), 2);
    ASSERT_EQ(Count(hand->Deck().DestroyedList, "pc_c1_throwingKnife"), 2);
    // Set after the throws, so that the next strike is sure to kill while the throws themselves
    // could not.
    grunt->HPCurr = 1;
    // A tracking reference that tests as null once the enemy is destroyed. The wait below accepts
    // either that or an enemy that is dead but still there.
    eng::Ref<Enemy> dying(grunt);
    ASSERT_NE(PlayCard("pc_c1_attMid", [&](Crdnt c) { return c == at; }), (Crdnt{-1, -1}));
    ASSERT_TRUE(StepUntil([&] { return (!dying || dying->HasDead()) && stage->IsNothingRunningByAction(true); }, 600));
    Map64Ctrl* map = stage->MapCtrl.Get();
    std::vector<OFTPickable*> knives;
    // The list may be null when nothing lies on the cell; then the vector stays empty and the size
    // assertion reports it.
    if (auto* list = map->GetOnFloorThingsByCrdnt(at))
        for (auto* thing : *list)
            if (auto* p = dynamic_cast<OFTPickable*>(thing)) knives.push_back(p);
    ASSERT_EQ(knives.size(), 2u) << "each stuck knife falls";
    // Two pickups pointing at the same card would give the player one knife twice and lose the
    // other.
    EXPECT_NE(knives[0]->PickUpInfo.RelOrgCard, knives[1]->PickUpInfo.RelOrgCard);
    EXPECT_EQ(Count(hand->Deck().DestroyedList, "pc_c1_throwingKnife"), 0) << "the knives left the destroyed pile";
    const int inHand = Count(hand->Deck().Hand, "pc_c1_throwingKnife");
    // Calls what happens when the player steps on the pickup, without walking there, so reach and
    // step points play no part.
    knives[0]->OnBeTrampled(player);
    // Measured against the count just before and with exactly one more expected: the second knife
    // stays on the floor.
    EXPECT_TRUE(StepUntil([&] { return Count(hand->Deck().Hand, "pc_c1_throwingKnife") == inHand + 1; }, 600));
}

// Cards of cell effects: a trap cleared two cells away, a poison patch planted there.
TEST_F(CreatureEffectCardsInFightTest, ClearTheWayRemovesATrapTwoCellsAwayAndDrawsTwo) {
    // Cards to draw after it.
    std::vector<std::string> deck{"Trickster/Tactics/pc_c3_skl_clearTheWay"};
    // Seven more cards, so that some are still in the draw pile after the opening hand and the
    // card has two to draw.
    deck.insert(deck.end(), 7, "Trickster/Tactics/pc_c3_skl_sneak");
    ASSERT_NO_FATAL_FAILURE(ShippedDeck(deck));
    ASSERT_NO_FATAL_FAILURE(StartAs("Trickster", "Trickster_FS"));
    player->ActionPointCurr = 6;
    const Crdnt trap = FreeInLine(2);
    ASSERT_NE(trap, (Crdnt{-1, -1}));
    Map64Ctrl* map = stage->MapCtrl.Get();
    // The trap is planted by the game's own tile effect with no creature behind it, so the test
    // doesn't depend on another card.
    ASSERT_TRUE(LogicEffectTileEffects().RunTileEffect({"LET_PlantTrap", {"Trap_BearTrap", 0, 0}}, nullptr, trap));
    // Makes sure that there is a trap to clear; otherwise the check for its absence after the play
    // would pass for nothing.
    ASSERT_TRUE(map->GetOnFloorThingTypeHere<OFTTrap>(trap));
    // Counts the card about to be played. One leaves and two arrive, so the hand ends one larger.
    const size_t inHand = hand->GetAllHandCardSeq().size();
    EXPECT_EQ(PlayCard("pc_c3_skl_clearTheWay", [&](Crdnt c) { return c == trap; }), trap);
    EXPECT_FALSE(map->GetOnFloorThingTypeHere<OFTTrap>(trap));
    EXPECT_TRUE(StepUntil([&] { return hand->GetAllHandCardSeq().size() == inHand + 1; }, 240))
        << "played one, drew two: " << hand->GetAllHandCardSeq().size();
}

TEST_F(CreatureEffectCardsInFightTest, PoisonCaltropPlantsAPatchTwoCellsAwayForTwoRounds) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Trickster/Tactics/pc_c3_skl_poisonCaltrop"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Trickster", "Trickster_FS"));
    const Crdnt at = FreeInLine(2);
    ASSERT_NE(at, (Crdnt{-1, -1}));
    EXPECT_EQ(PlayCard("pc_c3_skl_poisonCaltrop", [&](Crdnt c) { return c == at; }), at);
    // Looked up on the target cell itself, so a patch planted anywhere else counts as a failure.
    auto* patch = stage->MapCtrl->GetOnFloorThingTypeHere<TrapSPPoison>(at);
    ASSERT_TRUE(patch);
    // LifeTime is read right after the play, before a round has passed, so it still has the full
    // two rounds.
    EXPECT_EQ(patch->LifeTime, 2);
}

// Enemy cards of cell effects, played by a grunt from the shipped asset: the cold assistant's
// shield, the yeti's breath and snowdrift, the pickle drake's acid fountain and the black shadow's gas veil.
TEST_F(CreatureEffectCardsInFightTest, TheColdShieldCoversTheCasterAndItsAlliesWithinThreeCells) {
    ASSERT_NO_FATAL_FAILURE(TwoGrunts());
    const auto enemies = stage->GetAllEnemies(true);
    // Both beside the player: at most two cells apart.
    ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(grunt));
    ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(other));
    // Played on the caster's own cell, which makes it the centre of the three-cell reach.
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, "e_037_coldAssistant", "ec_coldAssistant_coldShield", grunt->Crdnt));
    EXPECT_TRUE(Act(grunt)->IsHoldingThisState("hs_actBuff_coldShield"));
    EXPECT_TRUE(Act(other)->IsHoldingThisState("hs_actBuff_coldShield"));
    for (Enemy* e : enemies) {
        const int away = GridMapUtils::GetBlockCntDistance(e->Crdnt, grunt->Crdnt);
        // Compares holding the state with being in reach, so the rule is tested in both
        // directions: inside has the shield, outside has not.
        EXPECT_EQ(Act(e)->IsHoldingThisState("hs_actBuff_coldShield"), away <= 3) << away << " cells away";
    }
    // The player stands right beside the caster and must still get nothing: the shield is for its
    // own side.
    EXPECT_FALSE(Act(player)->IsHoldingThisState("hs_actBuff_coldShield"));
}

TEST_F(CreatureEffectCardsInFightTest, TheTamersGoadAngersEveryOtherCreatureThePlayerIncluded) {
    ASSERT_NO_FATAL_FAILURE(TwoGrunts());
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, "e_038_tamer", "ec_038_goad", grunt->Crdnt));
    // The tamer settles its own effects in its next frame.
    ASSERT_TRUE(StepUntil([&] { return Value(player, "hs_actBuff_anger") > 0; }, 10));
    EXPECT_EQ(Value(grunt, "hs_actBuff_anger"), 0) << "not the tamer itself";
    EXPECT_EQ(Value(other, "hs_actBuff_anger"), 1);
    EXPECT_EQ(Value(player, "hs_actBuff_anger"), 1);
}

// The witch's tithe on the player beside her: with three cards or more in the discard pile the
// player destroys one of three offered and the card flies past the witch to the destroyed pile;
// with fewer the player takes the hit and 8 more.
TEST_F(CreatureEffectCardsInFightTest, TheWitchsTitheDestroysADiscardedCardOfThePlayersPickOrHurts) {
    // One number on each side of the limit of three: 5 leads to the pick, 2 to the extra damage.
    for (const int discarded : {5, 2}) {
        // Adds the present number to failure messages, since both passes run the same lines.
        SCOPED_TRACE(discarded);
        ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Warrior/Attack/pc_c1_attMid"}));
        // Category and character are set on the session by hand because this fight is built around
        // a boss and doesn't go through StartAs.
        sess->CharactorCategoryKey = "Warrior";
        sess->CharactorNameKey = "Warrior_Hero";
        ASSERT_NO_FATAL_FAILURE(GenerateShippedBossFight(1, "Boss_Witch"));
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
        Enemy* witch = stage->GetBoss();
        ASSERT_TRUE(witch);
        ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(witch));
        FightDeck& deck = hand->Deck();
        // Emptied and filled again so that the pile holds exactly the number under test, whatever
        // the opening of the fight left in it.
        deck.DiscardList.clear();
        for (int i = 0; i < discarded; ++i) deck.DiscardList.push_back(loader->GetCardDefineByKey("pc_c1_attMid", true));
        const size_t destroyed = deck.DestroyedList.size();
        player->DefenseVal = 0;
        const int hp = player->HPCurr;
        ASSERT_NO_FATAL_FAILURE(EnemyPlays(witch, "e_boss_witch", "ec_witch_tithe", player->Crdnt));
        if (discarded < 3) {
            // The hit of 4 and the 8 more come off together, 12 in all, and the two discarded
            // cards are left alone.
            EXPECT_EQ(player->HPCurr, hp - 4 - 8);
            EXPECT_EQ(deck.DiscardList.size(), 2u);
        } else {
            // With enough cards the price is paid by the pick, so the hit alone is taken.
            EXPECT_EQ(player->HPCurr, hp - 4);
            UICardPickCtrlUtil* pick = panel->CardPickCtrlUtil.Get();
            ASSERT_TRUE(pick && pick->gameObject()->activeSelf()) << "the pick overlay opens";
            const auto offered = pick->ToPickCards();
            ASSERT_EQ(offered.size(), 3u);
            ASSERT_TRUE(pick->OnConfirmOut);
            // Confirms with the first offered card. No frame is stepped from here to the end of
            // the branch, so the piles are seen as the handler leaves them.
            pick->OnConfirmOut({offered.front()});
            pick->gameObject()->SetActive(false);
            // Five less the one picked; the two other offered cards stay in the pile.
            EXPECT_EQ(deck.DiscardList.size(), 4u);
            ASSERT_EQ(deck.DestroyedList.size(), destroyed + 1);
            // Compares the entry itself and not its key, since the copies all share one key and a
            // wrong copy would go unnoticed.
            EXPECT_EQ(deck.DestroyedList.back(), offered.front());
            UICardInputTipCtrl* tip = UICardInputTipCtrl::OfFightPanel();
            ASSERT_TRUE(tip);
            // Has to be asked before more frames run, or the flight could already be over.
            EXPECT_TRUE(tip->IsMoving()) << "the card flies past the witch";
        }
        // The second pass needs a fresh fight, but GoogleTest sets up once per test. Tearing down
        // and setting up by hand gives one, and the last SetUp is matched by the framework's own
        // TearDown. Pointers and references from the old fight end with the pass.
        TearDown();
        SetUp();
    }
}

TEST_F(CreatureEffectCardsInFightTest, TheYetisFrostBreathHurtsThePlayerAndLeavesColdAirOnItsCell) {
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    const int hp = player->HPCurr;
    // Kept as a value, so the check looks at the cell that was aimed at.
    const Crdnt at = player->Crdnt;
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, "e_022_yeti", "ec_022_frostBreath", at));
    EXPECT_EQ(player->HPCurr, hp - 4);
    EXPECT_TRUE(stage->MapCtrl->GetOnFloorThingTypeHere<OFTColdAir>(at));
}

TEST_F(CreatureEffectCardsInFightTest, TheDrakesAcidFountainAlwaysHitsThePlayerNearbyAndLeavesAcidOnTheFloor) {
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    // Adds the common enemy cards, which EnemyPlays doesn't load: it loads the one folder it is
    // given.
    loader->LoadCardsOfEnemy("Comm");
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, "e_elite_001_suancailong", "ec_e001_acidFountain", grunt->Crdnt));
    // The condition is never true, so this simply runs 180 frames and its result is ignored on
    // purpose. It gives the late part of the effect time to start before the idle check that
    // follows.
    StepUntil([] { return false; }, 180);
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900));
    EXPECT_EQ(player->HPCurr, hp - 4 - 3) << "the spray's 4, and the acid it leaves under the player";
    EXPECT_TRUE(stage->MapCtrl->GetOnFloorThingTypeHere<TrapAcidOnFloor>(player->Crdnt));
    // Acid under the player alone would satisfy the line above; more than one patch shows that the
    // fountain spreads.
    EXPECT_GT(stage->GetAllOFTByType<TrapAcidOnFloor>().size(), 1u) << "more cells than the player's";
}

TEST_F(CreatureEffectCardsInFightTest, TheYetisSnowdriftTurnsThePlayersCellToDeepSnow) {
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    const int hp = player->HPCurr;
    const Crdnt at = player->Crdnt;
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, "e_022_yeti", "ec_022_snowdrift", at));
    EXPECT_EQ(player->HPCurr, hp - 3);
    // The snow replaces the floor tile itself and isn't a thing lying on it, so the floor object
    // is fetched and its type tested.
    EXPECT_TRUE(dynamic_cast<SnowThickTile*>(stage->MapCtrl->GetFloorGOByCrdnt(at)));
}

TEST_F(CreatureEffectCardsInFightTest, TheBlackShadowsGasVeilCoversThePlayersCellAndItsCross) {
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    const int hp = player->HPCurr;
    const Crdnt at = player->Crdnt;
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, "e_servitor_blackShadow", "ec_servitor_blackShadow_gasVeil", at));
    EXPECT_EQ(player->HPCurr, hp - 3);
    Map64Ctrl* map = stage->MapCtrl.Get();
    int gassed = 0;
    // Goes over the whole map, so that gas outside the cross is caught as well as gas missing from
    // it.
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
        const bool gas = map->GetOnFloorThingTypeHere<TrapBlackGas>(c) != nullptr;
        gassed += gas;
        if (gas) {
            EXPECT_LE(GridMapUtils::GetBlockCntDistance(c, at), 1);
        }
    }
    EXPECT_TRUE(map->GetOnFloorThingTypeHere<TrapBlackGas>(at));
    // A player in a corner has two neighbours inside the map, so three cells is the least that the
    // cross can cover.
    EXPECT_GE(gassed, 3) << "the player's cell and its neighbours inside the map";
}

// The ice bull's rush: a charge along the line, one more damage for each cell it runs.
TEST_F(CreatureEffectCardsInFightTest, TheIceBullsRushChargesDownTheLineAndHitsHarderForEachCellRun) {
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    // The grunt three cells down a free line from the player.
    Map64Ctrl* map = stage->MapCtrl.Get();
    // FreeInLine would not do here, as the charge needs the whole way free and not just its far
    // end.
    const Crdnt dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    bool placed = false;
    for (const Crdnt d : dirs) {
        bool free = true;
        for (int i = 1; i <= 3 && free; ++i) {
            const Crdnt c{player->Crdnt.x + d.x * i, player->Crdnt.y + d.y * i};
            Map64Ctrl::OFTList* l = GridMapUtils::IsInMap(c) ? map->GetOnFloorThingsByCrdnt(c) : nullptr;
            // The grunt still stands beside the player and may be on the very line being tried. A
            // cell that holds nothing but the grunt counts as free, since it is about to leave.
            free = GridMapUtils::IsInMap(c) && map->GetFloorGOByCrdnt(c) &&
                   (map->CanStepInto(c) || (l && l->size() == 1 && l->front() == grunt));
        }
        if (!free) continue;
        map->TransOnFloorThing(grunt, {player->Crdnt.x + d.x * 3, player->Crdnt.y + d.y * 3});
        eng::Engine::Step();
        // Confirmed after a frame; if the move didn't take, the next direction is tried.
        placed = GridMapUtils::GetBlockCntDistance(grunt->Crdnt, player->Crdnt) == 3;
        if (placed) break;
    }
    ASSERT_TRUE(placed);
    const int hp = player->HPCurr;
    // Shows below that the grunt moved at all.
    const Crdnt from = grunt->Crdnt;
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, "e_039_iceBull", "ec_039_bullRush", player->Crdnt));
    // Sixty frames for the run and the hit to play out.
    StepUntil([] { return false; }, 60);
    EXPECT_EQ(GridMapUtils::GetBlockCntDistance(grunt->Crdnt, player->Crdnt), 1) << "it ran up to the player";
    EXPECT_NE(grunt->Crdnt, from);
    // It starts three cells off and stops one cell off, so it runs two: 4 + 2 = 6.
    EXPECT_EQ(player->HPCurr, hp - 4 - 2) << "4, and 1 for each of the two cells it ran";
}

// The dark dragon knight's flying lance: from four cells off it flies in and throws from a cell
// one or two straight steps from the player, at the card's own damage.
TEST_F(CreatureEffectCardsInFightTest, TheDragonKnightsFlyingLanceFliesInAndThrowsFromAStraightLine) {
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    const Crdnt away = FreeInLine(4);
    // FreeInLine answers {-1, -1} when no direction fits, and that is outside the map.
    ASSERT_TRUE(GridMapUtils::IsInMap(away));
    stage->MapCtrl->TransOnFloorThing(grunt, away);
    eng::Engine::Step();
    ASSERT_EQ(grunt->Crdnt, away);
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(
        EnemyPlays(grunt, "e_boss_darkDragonKnight", "ec_boss_darkDragonKnight_flyLance", player->Crdnt));
    StepUntil([] { return false; }, 60);
    EXPECT_NE(grunt->Crdnt, away) << "it flew";
    // It begins four cells away and may fly three at most, so it can't be meant to land just
    // anywhere near the player.
    EXPECT_LE(GridMapUtils::GetBlockCntDistance(grunt->Crdnt, away), 3) << "no further than its flight radius";
    const bool inLine = grunt->Crdnt.x == player->Crdnt.x || grunt->Crdnt.y == player->Crdnt.y;
    // Both have to hold: a shared row or column, and a distance of one or two.
    EXPECT_TRUE(inLine && GridMapUtils::GetBlockCntDistance(grunt->Crdnt, player->Crdnt) <= 2) << "a throwing cell";
    EXPECT_EQ(player->HPCurr, hp - 12);
}

// The dragon knight's swoop: it flies down the line to the player and hits it, and each cell it
// takes off from is left in black gas that lasts three rounds.
TEST_F(CreatureEffectCardsInFightTest, TheDragonKnightsGloomSwoopHitsThePlayerAndLeavesGasWhereItFlew) {
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    const Crdnt from = FreeInLine(3);
    ASSERT_TRUE(GridMapUtils::IsInMap(from));
    Map64Ctrl* map = stage->MapCtrl.Get();
    map->TransOnFloorThing(grunt, from);
    eng::Engine::Step();
    ASSERT_EQ(grunt->Crdnt, from);
    // Three cells off: it takes off from its cell and the next, and stops beside the player.
    const Crdnt step{(player->Crdnt.x - from.x) / 3, (player->Crdnt.y - from.y) / 3};
    const Crdnt second{from.x + step.x, from.y + step.y};
    const Crdnt beside{from.x + step.x * 2, from.y + step.y * 2};
    // Gas already on the starting cell would make the later check meaningless.
    ASSERT_FALSE(map->GetOnFloorThingTypeHere<TrapBlackGas>(from));
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(
        EnemyPlays(grunt, "e_boss_darkDragonKnight", "ec_boss_darkDragonKnight_gloomSwoop", player->Crdnt));
    StepUntil([] { return false; }, 60);
    EXPECT_EQ(player->HPCurr, hp - 10);
    EXPECT_EQ(grunt->Crdnt, beside) << "it stops in front of the player";
    for (const Crdnt c : {from, second}) {
        TrapBlackGas* gas = map->GetOnFloorThingTypeHere<TrapBlackGas>(c);
        ASSERT_TRUE(gas) << c.x << "," << c.y;
        // The counter is read before a round has passed, so it still shows the full three.
        EXPECT_EQ(gas->CountToDestroy, 3);
    }
    EXPECT_FALSE(map->GetOnFloorThingTypeHere<TrapBlackGas>(beside)) << "none where it stands";
    EXPECT_FALSE(map->GetOnFloorThingTypeHere<TrapBlackGas>(player->Crdnt)) << "none under the player";
}

// The warrior's crossing slash: the player flies past the grunt beside it to the free cell beyond,
// and the grunt takes the card's damage on the way.
TEST_F(CreatureEffectCardsInFightTest, CrossingSlashFliesThePlayerPastTheGruntAndHitsItOnTheWay) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Warrior/Attack/pc_c1_crossingSlash"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero"));
    grunt = stage->GetAllEnemies(true).front();
    ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(grunt));
    const Crdnt from = player->Crdnt;
    // The player's cell mirrored through the grunt's: from (3,3) with the grunt on (4,3) the
    // landing cell is (5,3).
    const Crdnt beyond{grunt->Crdnt.x * 2 - from.x, grunt->Crdnt.y * 2 - from.y};
    grunt->HPMax = grunt->HPCurr = 30;
    const int hp = grunt->HPCurr;
    player->ActionPointCurr = 3;
    // Also fails if the cell beyond isn't a place where the card can be played, for PlayCard then
    // returns another value than `beyond`.
    ASSERT_EQ(PlayCard("pc_c1_crossingSlash", [&](Crdnt c) { return c == beyond; }), beyond);
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(player->Crdnt, beyond) << "it landed past the grunt";
    EXPECT_EQ(grunt->HPCurr, hp - 6);
}

// The dark mage's far strike hits the player wherever it stands and raises black gas on five
// random cells, never the player's: the gas its later card condenses into a shadow.
TEST_F(CreatureEffectCardsInFightTest, TheDarkMagesFarStrikeHitsThePlayerAndRaisesGasOnFiveOtherCells) {
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    // The fight must begin without gas, since the count of five below covers the whole board.
    ASSERT_TRUE(stage->GetAllOFTByType<TrapBlackGas>().empty());
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, "e_boss_darkMage", "ec_boss_dm_p3stlB_fullMap", player->Crdnt));
    // A fixed run of frames first, so that effects which begin late are under way before the stage
    // is asked whether it is idle.
    StepUntil([] { return false; }, 90);
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900));
    // 7 as shipped, or the 8 to 12 the mage rolls when it plans the card.
    EXPECT_GE(player->HPCurr, hp - 12);
    EXPECT_LE(player->HPCurr, hp - 7);
    EXPECT_EQ(stage->GetAllOFTByType<TrapBlackGas>().size(), 5u);
    EXPECT_FALSE(stage->MapCtrl->GetOnFloorThingTypeHere<TrapBlackGas>(player->Crdnt));
}

// The dark mage's meteor: black gas along the eight lines from the player's cell, each for two
// rounds, and no gas off those lines.
TEST_F(CreatureEffectCardsInFightTest, TheDarkMagesMeteorLeavesTwoRoundGasAlongTheEightLinesFromThePlayer) {
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    const Crdnt at = player->Crdnt;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, "e_boss_darkMage", "ec_boss_dm_p3stlB_meteor", at));
    // That the player is hurt is enough here; this test is about where the gas lies and how long
    // it lasts.
    EXPECT_LT(player->HPCurr, hp);
    Map64Ctrl* map = stage->MapCtrl.Get();
    int gassed = 0;
    for (const Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
        const int dx = c.x - at.x, dy = c.y - at.y;
        // Row, column and both diagonals through the player's cell. From (2,2), the cells (5,5)
        // and (0,4) are on a line, while (3,4), with dx 1 and dy 2, is not.
        const bool onLine = dx == 0 || dy == 0 || dx == dy || dx == -dy;
        TrapBlackGas* gas = map->GetOnFloorThingTypeHere<TrapBlackGas>(c);
        if (!onLine) {
            EXPECT_FALSE(gas) << c.x << "," << c.y;
            continue;
        }
        // A gap in a line is a failure too: each cell on the eight lines has to carry gas.
        ASSERT_TRUE(gas) << c.x << "," << c.y;
        EXPECT_EQ(gas->CountToDestroy, 2);
        ++gassed;
    }
    EXPECT_GE(gassed, 7) << "at least the cell and the three lines from a corner";
}

// The raid slashes: a dash down the line that cuts through the player to the free cell behind,
// then a status card shuffled into the player's draw pile.
struct RaidSlashCase {
    const char* folder;
    const char* key;
    // HP lost by a player without defence, compared exactly.
    int damage;
    // The key of the card that has to turn up once more in the draw pile.
    const char* cardGiven;
};
void PrintTo(const RaidSlashCase& c, std::ostream* os) { *os << c.key; }

class RaidSlashInFight : public CreatureEffectCardsInFightTest,
                         public ::testing::WithParamInterface<RaidSlashCase> {};

TEST_P(RaidSlashInFight, TheEnemyCutsThroughThePlayerToTheCellBehindAndLeavesACardInTheDrawPile) {
    const RaidSlashCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    loader->LoadCardsOfEnemy("Comm");
    // The grunt two cells down a line from the player, with a free cell on the player's far side.
    Map64Ctrl* map = stage->MapCtrl.Get();
    // Cells that hold just the grunt or just the player count as free, because both are about to
    // be moved. CanStepInto isn't asked for those, as their present occupant could make it refuse.
    auto freeCell = [&](Crdnt at) {
        if (!GridMapUtils::IsInMap(at) || !map->GetFloorGOByCrdnt(at)) return false;
        Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(at);
        if (!l || l->empty()) return map->CanStepInto(at);
        return l->size() == 1 && (l->front() == grunt || l->front() == player);
    };
    const Crdnt dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    Crdnt behind{-1, -1};
    // Looks for four free cells in a row anywhere on the board. With p (3,3) and d (1,0), the
    // grunt starts on (5,3), (4,3) lies between, the player stands on (3,3) and the landing cell
    // is (2,3).
    for (const Crdnt p : GridMapUtils::GetFullMapCrdnts()) {
        for (const Crdnt d : dirs) {
            const Crdnt from{p.x + d.x * 2, p.y + d.y * 2};
            const Crdnt back{p.x - d.x, p.y - d.y};
            if (!freeCell(p) || !freeCell({p.x + d.x, p.y + d.y}) || !freeCell(from) || !freeCell(back)) continue;
            map->TransOnFloorThing(grunt, from);
            map->TransOnFloorThing(player, p);
            eng::Engine::Step();
            // Set when both creatures are where they were sent. Otherwise it stays {-1, -1} and
            // the search goes on with the next player cell.
            if (grunt->Crdnt == from && player->Crdnt == p) behind = back;
            break;
        }
        if (GridMapUtils::IsInMap(behind)) break;
    }
    ASSERT_TRUE(GridMapUtils::IsInMap(behind));
    const int hp = player->HPCurr;
    // Counted beforehand, so the check doesn't depend on what the draw pile already held.
    const int given = Count(hand->Deck().ToDrawList, c.cardGiven);
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, c.folder, c.key, player->Crdnt));
    StepUntil([] { return false; }, 60);
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900));
    // Stopping in front of the player, or staying put, would both fail here.
    EXPECT_EQ(grunt->Crdnt, behind) << "it landed on the player's far side";
    EXPECT_EQ(player->HPCurr, hp - c.damage);
    EXPECT_EQ(Count(hand->Deck().ToDrawList, c.cardGiven), given + 1);
}

// The card's key serves as the test's name, which works because these keys have nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EnemyCards, RaidSlashInFight,
    ::testing::Values(RaidSlashCase{"e_boss_darkKnight", "ec_boss_darkKnight_raidSlash", 10, "spc_burden"},
                      RaidSlashCase{"e_elite_002_werewolf", "ec_ww_rushThrough", 4, "spc_tired"}),
    [](const auto& info) { return std::string(info.param.key); });

// The two that let the player pick hand cards to exhaust.
TEST_F(CreatureEffectCardsInFightTest, ReforgeExhaustsThePickedCardForAnUpgradedStrikeAtTheDrawPilesBottom) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Warrior/Tactics/pc_c1_skl_reforge", "Warrior/DefRegenImprove/pc_c1_defenseBase"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero"));
    player->ActionPointCurr = 6;
    // Playing the card opens the overlay; its effect waits for ConfirmPick on the next line.
    ASSERT_NE(PlayCard("pc_c1_skl_reforge", [](Crdnt) { return true; }), (Crdnt{-1, -1}));
    ASSERT_NO_FATAL_FAILURE(ConfirmPick({"pc_c1_defenseBase"}));
    const auto& deck = hand->Deck();
    EXPECT_EQ(Count(deck.DestroyedList, "pc_c1_defenseBase"), 1);
    EXPECT_FALSE(Widget("pc_c1_defenseBase")) << "it left the hand";
    // Guards the call to back() below, which an empty pile doesn't allow.
    ASSERT_FALSE(deck.ToDrawList.empty());
    // The end of the list is the bottom of the draw pile, so the new card is the last to be drawn.
    const auto& bottom = deck.ToDrawList.back();
    EXPECT_EQ(bottom->Base.LocNameKey, "pc_c1_attMid");
    // The key alone would also fit a plain strike; the level shows that it is the upgraded one.
    EXPECT_EQ(bottom->RuntimeThings->UpgradeLv, 1);
}

TEST_F(CreatureEffectCardsInFightTest, ShedGearGivesFourDefenceForEachPickedCardAndNoneForNoPick) {
    // Two copies of the card, one played without a pick and one with two picks, in the same fight.
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Warrior_Defense/DefRegenImprove/pc_c1B_def_shedGear",
                                         "Warrior_Defense/DefRegenImprove/pc_c1B_def_shedGear",
                                         "Warrior/DefRegenImprove/pc_c1_defenseBase", "Warrior/Attack/pc_c1_attMid"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Defense"));
    player->ActionPointCurr = 6;
    player->DefenseVal = 0;
    ASSERT_NE(PlayCard("pc_c1B_def_shedGear", [](Crdnt) { return true; }), (Crdnt{-1, -1}));
    ASSERT_NO_FATAL_FAILURE(ConfirmPick({}));
    // The empty pick also leaves both other cards in hand, which the second play needs.
    EXPECT_EQ(player->DefenseVal, 0) << "fewer are allowed, none gives nothing";
    ASSERT_NE(PlayCard("pc_c1B_def_shedGear", [](Crdnt) { return true; }), (Crdnt{-1, -1}));
    ASSERT_NO_FATAL_FAILURE(ConfirmPick({"pc_c1_defenseBase", "pc_c1_attMid"}));
    // Two cards at four defence each, starting from the 0 just checked.
    EXPECT_EQ(player->DefenseVal, 8);
    EXPECT_EQ(Count(hand->Deck().DestroyedList, "pc_c1_defenseBase") + Count(hand->Deck().DestroyedList, "pc_c1_attMid"), 2);
}

// The enemy cards whose play is a move: each is played by a grunt set that far from the player
// and must end where its text says, having dealt its blow.
struct MoveCase {
    const char* name;
    const char* folder;
    const char* key;
    int away;  // the grunt's distance from the player before the play; 1 leaves it beside
    bool diagonal;  // set on a diagonal from the player, with the cell beyond the player free
    bool onSelf;  // placed on the grunt's own cell (else on the player's)
    // `grunt` is null once it is gone from the stage.
    std::function<void(Enemy* grunt, Creature& player, int hpBefore, Crdnt gruntFrom)> check;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Adds nothing but the parameter: the checks get what they need as arguments, so no members have
// to be made public as in the player card table.
class EachEnemyMoveCard : public CreatureEffectCardsInFightTest, public ::testing::WithParamInterface<MoveCase> {};

const MoveCase kMoveCases[] = {
    {"WormTunnelsBesideThePlayerAndSpitsAcid", "e_019_worm", "ec_019_tunnelSpit", 4, false, true,
     [](Enemy* g, Creature& p, int hp, Crdnt) {
         // The pointer can be null if the grunt is gone, so the cases that go on to use it stop
         // here first.
         ASSERT_TRUE(g);
         EXPECT_EQ(GridMapUtils::GetBlockCntDistance(g->Crdnt, p.Crdnt), 1) << "it came up beside the player";
         EXPECT_EQ(p.HPCurr, hp - 5);
         EXPECT_TRUE(p.ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_poisoning"));
     }},
    {"BoomerLeapsOntoThePlayerAndBursts", "e_015_boomer", "ec_015_leapBlast", 2, false, false,
     [](Enemy* g, Creature& p, int hp, Crdnt) {
         EXPECT_EQ(p.HPCurr, hp - 10);
         // Both ends are accepted: the object already destroyed, or still there and dead.
         EXPECT_TRUE(!g || g->HasDead()) << "the leap destroys it";
     }},
    // Its flight lands it beside the player, where the common strike carries its damage.
    {"FatFlyFliesBesideThePlayerAndBites", "e_030_fatFly", "ec_030_buzzDive", 3, false, false,
     [](Enemy* g, Creature& p, int hp, Crdnt) {
         ASSERT_TRUE(g);
         EXPECT_EQ(GridMapUtils::GetBlockCntDistance(g->Crdnt, p.Crdnt), 1) << "it landed beside the player";
         EXPECT_EQ(p.HPCurr, hp - 5);
     }},
    {"GhoulsShriekSendsThePlayerFleeing", "e_020_ghoul", "ec_020_shriek", 1, false, false,
     [](Enemy* g, Creature& p, int hp, Crdnt) {
         ASSERT_TRUE(g);
         EXPECT_EQ(p.HPCurr, hp - 4);
         // It began at distance 1, and the grunt isn't expected to move, so 2 or more means that
         // the player was driven off.
         EXPECT_GE(GridMapUtils::GetBlockCntDistance(g->Crdnt, p.Crdnt), 2) << "the player ran from it";
     }},
    {"IceFrogVaultsOverThePlayer", "e_034_iceFrog", "ec_034_vaultStrike", 2, true, false,
     [](Enemy* g, Creature& p, int hp, Crdnt from) {
         ASSERT_TRUE(g);
         // The starting cell mirrored through the player's: from (2,2) over a player on (3,3) it
         // lands on (4,4).
         EXPECT_EQ(g->Crdnt, (Crdnt{2 * p.Crdnt.x - from.x, 2 * p.Crdnt.y - from.y})) << "it landed beyond the player";
         EXPECT_EQ(p.HPCurr, hp - 5);
     }},
};

TEST_P(EachEnemyMoveCard, PlayedByAGruntItMovesItAndLandsItsBlow) {
    const MoveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(GruntBesideThePlayer());
    // A case that starts side by side is already in place after GruntBesideThePlayer and skips the
    // search.
    if (c.away > 1 || c.diagonal) {
        Map64Ctrl* map = stage->MapCtrl.Get();
        // Stricter than the search in the raid slash test: a cell held by the grunt or the player
        // doesn't count as free here.
        auto free = [&](Crdnt cell) {
            Map64Ctrl::OFTList* l = GridMapUtils::IsInMap(cell) ? map->GetOnFloorThingsByCrdnt(cell) : nullptr;
            return GridMapUtils::IsInMap(cell) && map->GetFloorGOByCrdnt(cell) && map->CanStepInto(cell) &&
                   (!l || l->empty());
        };
        // A diagonal play needs the player off the edge, with a free cell on each side of it.
        Crdnt at = player->Crdnt, to{-1, -1};
        // Straight cases keep the player where it is and search for the grunt's cell alone. A
        // diagonal case may move the player too, because near an edge the landing cell could be
        // off the map.
        for (Crdnt p : c.diagonal ? GridMapUtils::GetFullMapCrdnts() : std::vector<Crdnt>{player->Crdnt}) {
            if (p != player->Crdnt && !free(p)) continue;
            for (Crdnt cell : GridMapUtils::GetFullMapCrdnts())
                if (GridMapUtils::GetBlockCntDistance(cell, p) == c.away && free(cell) &&
                    (!c.diagonal || (cell.x != p.x && free({2 * p.x - cell.x, 2 * p.y - cell.y})))) {
                    at = p;
                    to = cell;
                    break;
                }
            if (to != Crdnt{-1, -1}) break;
        }
        ASSERT_NE(to, (Crdnt{-1, -1}));
        if (at != player->Crdnt) map->TransOnFloorThing(player, at);
        map->TransOnFloorThing(grunt, to);
        // A frame for both moves; the positions are then confirmed, since the checks compute
        // landing cells from them.
        eng::Engine::Step();
        ASSERT_EQ(grunt->Crdnt, to);
        ASSERT_EQ(player->Crdnt, at);
    }
    const int hp = player->HPCurr;
    // Some of these cards destroy their user. The tracking reference then gives null where a plain
    // pointer would dangle.
    const eng::Ref<Enemy> played = grunt;
    const Crdnt from = grunt->Crdnt;
    // Some cards hand their blow to a common card, so those have to be loaded as well as the
    // enemy's own.
    loader->LoadCardsOfEnemy("Comm");
    ASSERT_NO_FATAL_FAILURE(EnemyPlays(grunt, c.folder, c.key, c.onSelf ? grunt->Crdnt : player->Crdnt));
    // The move and the blow can outlast the first idle moment, hence a fixed run of frames and
    // then a second wait.
    StepUntil([] { return false; }, 60);
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900));
    // Distances are measured from where the player is now, which after a card that drives it off
    // isn't the cell it was on at the start.
    c.check(played.Get(), *player, hp, from);
}

INSTANTIATE_TEST_SUITE_P(ShippedEnemyCards, EachEnemyMoveCard, ::testing::ValuesIn(kMoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

}  // namespace
