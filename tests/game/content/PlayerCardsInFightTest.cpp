// The player cards a rule of the code reads, played from a shipped asset by hand in a small fight
// of grunts: each gives the state its rule reads to the creature and manager the rule looks in,
// and a few rules are seen firing: the trick combo gained on tactics (once more with the ability)
// and spent by an attack, the axe's gold, the warrior's guard that strikes around, the
// overload arc on an action point that cannot be kept, and the plays after the wizard's eating
// card ate a card of its play.
// Then the pool cards whose numbers follow the fight (HP lost, last round's attack, defence held,
// step points left, plays this fight) and those a condition lets into play (defence, a star's
// light, a hand without attacks), each with and without it; and the enemy blows that move the
// player (shove, drag, hurl, stomp), played by the grunt from the shipped enemy cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/behaviour_series/SeriesEffectUtil.h"
#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/combatants/Enemy.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"
#include "engine/services/Localization.h"
#include "game/ui_fight/ShippedCardsInFight.h"
#include "game/ui_fight/hand/UICardPlayTip.h"

namespace {

// Plays shipped cards in a small running fight and compares the fight before and after. Start
// builds the deck and the fight and picks a grunt; a placing helper (PlayerAt,
// PlayerInLineWithAGrunt or SideBySide) then sets the distance the card needs; OnGrunt, AnyCell or
// GruntPlays carries out the play. The helpers share the grunt pointer, which
// PlayerInLineWithAGrunt may turn to another enemy, so a test reads cells and HP only after
// placing. Expected numbers are mostly differences from values read just before the play.
class PlayerCardsInFightTest : public ShippedCardsInFightTest {
protected:
    void SetUp() override {
        // The base set-up runs first; the tables below are added to the game it has prepared.
        ShippedCardsInFightTest::SetUp();
        // The states' dealers and the act series, as the game registers them at boot.
        RegisterHoldingStateTables();
        RegisterBehaviourSeriesTables();
    }

    // The shipped cards as the deck, a fight of one grunt as that class, and points to spare.
    void Start(const std::vector<std::string>& paths, const std::string& category, const std::string& charactor) {
        // A fatal assertion inside a helper only leaves that helper. The wrapper makes the caller
        // stop too, which is why calls to Start and PlayerAt are wrapped the same way throughout.
        ASSERT_NO_FATAL_FAILURE(ShippedDeck(paths));
        ASSERT_NO_FATAL_FAILURE(StartAs(category, charactor));
        // Set after the fight has started, so that several cards can be paid for in one turn
        // without ending it.
        player->ActionPointCurr = 6;
        const auto enemies = stage->GetAllEnemies(true);
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(enemies.empty());
        grunt = enemies.front();
        // Sturdy enough to take every blow of a case.
        grunt->HPMax = grunt->HPCurr = 60;
    }
    // A cell counts as free when it has a floor, can be stepped into and holds no things. The
    // floor is asked first, so a cell without one is turned down before the other lookups. The
    // list of things may be null or empty, and both mean that nothing stands there.
    bool Free(Crdnt c) {
        Map64Ctrl* map = stage->MapCtrl.Get();
        if (!map->GetFloorGOByCrdnt(c) || !map->CanStepInto(c)) return false;
        Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(c);
        return !l || l->empty();
    }
    // The player moved onto a free cell at that block distance from the grunt.
    void PlayerAt(int distance) {
        // Takes the first match in a fixed scan, x outside and y inside, so the same board gives
        // the same cell on each run.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                const Crdnt c{x, y};
                if (GridMapUtils::GetBlockCntDistance(c, grunt->Crdnt) != distance || !Free(c)) continue;
                stage->MapCtrl->TransPlayer(c);
                // One engine step lets the move take effect before the player's cell is compared
                // with the wanted one.
                eng::Engine::Step();
                ASSERT_EQ(player->Crdnt, c);
                return;
            }
        // Reached only when the scan found no cell. It is a fatal failure, so a wrapped call ends
        // the test instead of playing a card from the wrong distance.
        FAIL() << "no free cell at " << distance << " from the grunt";
    }
    // Picks as the grunt the first enemy with a free straight line of `distance` cells out from
    // it (and, with freeBehind, a free cell on its other side), and puts the player at the line's
    // end; false when no enemy has one.
    bool PlayerInLineWithAGrunt(int distance, bool freeBehind) {
        // Only the four straight directions are tried, since the cards using this helper work
        // along a line.
        const Crdnt dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (Enemy* e : stage->GetAllEnemies(true))
            for (const Crdnt d : dirs) {
                bool ok = true;
                // Checks cells 1 to distance counted from the enemy, the player's future cell
                // included. With distance 3 and an enemy at (2,4) facing {1,0}, the cells (3,4),
                // (4,4) and (5,4) must all be free and the player ends on (5,4).
                for (int i = 1; i <= distance && ok; ++i) ok = Free({e->Crdnt.x + d.x * i, e->Crdnt.y + d.y * i});
                if (freeBehind) ok = ok && Free({e->Crdnt.x - d.x, e->Crdnt.y - d.y});
                if (!ok) continue;
                grunt = e;
                // Start raised the HP of the first enemy only, so the newly chosen one gets the
                // same 60 to live through the blows.
                grunt->HPMax = grunt->HPCurr = 60;
                stage->MapCtrl->TransPlayer({e->Crdnt.x + d.x * distance, e->Crdnt.y + d.y * distance});
                eng::Engine::Step();
                return true;
            }
        // Answers false instead of failing, so the calling test asserts on the result.
        return false;
    }
    // Plays the card on the grunt's cell as it is at that moment. The answer is the cell used; the
    // tests treat {-1, -1} as a play that did not take place.
    Crdnt OnGrunt(const std::string& key) {
        return PlayCard(key, [&](Crdnt c) { return c == grunt->Crdnt; });
    }
    // Accepts whichever cell is offered, for cards whose result does not depend on the cell
    // chosen, such as guards, abilities and draws.
    Crdnt AnyCell(const std::string& key) {
        return PlayCard(key, [](Crdnt) { return true; });
    }

    // The grunt and the player side by side on a line with `ahead` free cells beyond the player
    // and `behind` beyond the grunt; answers the way from the grunt to the player ({0, 0}: none).
    Crdnt SideBySide(int ahead, int behind) {
        const Crdnt dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        // The cells under the player and the grunt count as open although things stand on them,
        // because both are about to be moved. The bounds check comes first, as the scan below also
        // builds cells beyond the board's edge.
        auto open = [&](Crdnt c) {
            return GridMapUtils::IsInMap(c) && (Free(c) || c == player->Crdnt || c == grunt->Crdnt);
        };
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                for (const Crdnt d : dirs) {
                    const Crdnt g{x, y};
                    bool ok = open(g);
                    // Step 1 is the player's cell and the following steps are the cells beyond it,
                    // hence ahead + 1. With ahead 2 and the grunt at (1,3) facing {1,0}, the
                    // player's cell is (2,3) and (3,3) and (4,3) must be open.
                    for (int i = 1; i <= ahead + 1 && ok; ++i) ok = open({g.x + d.x * i, g.y + d.y * i});
                    // Counts the other way, from the grunt's back, for blows that make it retreat.
                    for (int i = 1; i <= behind && ok; ++i) ok = open({g.x - d.x * i, g.y - d.y * i});
                    if (!ok) continue;
                    // The grunt moves first and the player second, then one step settles both
                    // moves.
                    stage->MapCtrl->TransOnFloorThing(grunt, g);
                    stage->MapCtrl->TransPlayer({g.x + d.x, g.y + d.y});
                    eng::Engine::Step();
                    // Both places are read back, and a pair that did not land as planned is
                    // dropped and the scan goes on. Callers can therefore work out expected cells
                    // from the returned direction.
                    if (grunt->Crdnt == g && player->Crdnt == Crdnt{g.x + d.x, g.y + d.y}) return d;
                }
        // No real direction is {0, 0}, so it serves as the answer for failure, and each caller
        // asserts against it.
        return {0, 0};
    }
    // The card played on the grunt (a blow) or anywhere (a guard): the grunt's loss and the
    // player's gain of defence as given (0: not looked at).
    void PlayExpecting(const std::string& key, int gruntLoss, int defGain) {
        // Both numbers are read before the play because the checks are about the change. A defence
        // already held, as after a card that opened the way for this one, does not disturb the
        // result.
        const int hp = grunt->HPCurr, def = player->DefenseVal;
        // The expected loss also picks the target: above 0 the card goes to the grunt's cell,
        // otherwise to whichever cell is offered. A loss or gain given as 0 is not checked, so it
        // does not prove that nothing changed.
        ASSERT_NE(gruntLoss > 0 ? OnGrunt(key) : AnyCell(key), (Crdnt{-1, -1}));
        if (gruntLoss > 0) {
            EXPECT_EQ(grunt->HPCurr, hp - gruntLoss) << key;
        }
        if (defGain > 0) {
            EXPECT_EQ(player->DefenseVal, def + defGain) << key;
        }
    }
    // The grunt plays the shipped enemy card of that folder on the player's cell.
    void GruntPlays(const std::string& folder, const std::string& key) {
        // Loading comes before the lookup by key. The fight's own grunt plays the card, whatever
        // enemy the folder belongs to, so these tests cover the card's effect and not that enemy's
        // own class.
        loader->LoadCardsOfEnemy(folder);
        CardV3Actuator::CardList cards{loader->GetEnemyCardDefineByKey(key)};
        // A key that was not found leaves a null in the list; the test ends here, before the
        // actuator is handed it.
        ASSERT_TRUE(cards.front()) << key;
        // The placeable cells are worked out from where the grunt stands now, then passed into the
        // preview with the player's cell as target. Both people must therefore be in place before
        // this call.
        auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(grunt, grunt->Crdnt, &cards, nullptr, nullptr);
        CardV3Actuator::ExecuteCards(CardV3Actuator::GetActReleasePreview(grunt, grunt->Crdnt, player->Crdnt, &cards,
                                                                          nullptr, tiles, nullptr, nullptr));
        ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900)) << key;
        // The condition is never true, so this only lets 30 more steps pass for what follows the
        // action. The answer is always false and is ignored on purpose.
        StepUntil([] { return false; }, 30);
    }

    // Not owned, and null until Start has run. A grunt that dies may be taken off the board, which
    // is why the boomer test holds it through a Ref.
    Enemy* grunt = nullptr;
};

// Names which of a creature's three state managers a rule looks in. A state given to the wrong one
// would not be found there, so each case states it.
enum class Mgr { Act, Ability, Logic };
// One row of the table below. The last part of the path is the card's key:
// "Trickster/Tactics/pc_c3_skl_vanish" gives "pc_c3_skl_vanish". Category and charactor choose the
// class the fight is started as.
struct Case {
    const char* path;  // under Conf_CardV3/
    const char* category;
    const char* charactor;
    bool onGrunt;  // played on the grunt's cell (else anywhere, on the player)
    const char* state;
    Mgr mgr;
};
// gtest finds this overload through the type's namespace and prints the card's path for a failing
// row instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.path; }

// Hands out a plain pointer that the creature keeps owning; it is valid only as long as the
// creature is.
HoldingStateMgr* MgrOf(Creature* c, Mgr m) {
    switch (m) {
        case Mgr::Act: return c->ActBuffDebuffHSMgr.get();
        case Mgr::Ability: return c->AbilityHSMgr.get();
        case Mgr::Logic: return c->LogicHSMgr.get();
    }
    // Reached only by a value outside the enumerators. The test asserts on the pointer, so a null
    // ends the case cleanly.
    return nullptr;
}

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class EachCardGivesItsState : public PlayerCardsInFightTest, public ::testing::WithParamInterface<Case> {};

// Plays the card once and looks for the state in exactly one manager of one creature: the grunt
// when the card is played on it, otherwise the player. It asks only whether the state is held, not
// its strength or how long it lasts.
TEST_P(EachCardGivesItsState, PlayedByHandTheStateLandsWhereItsRuleLooks) {
    const Case& c = GetParam();
    const std::string path = c.path;
    // Keeps what follows the last slash. Without a slash, rfind gives npos, and npos + 1 wraps to
    // 0, so the whole string would be the key.
    const std::string key = path.substr(path.rfind('/') + 1);
    ASSERT_NO_FATAL_FAILURE(Start({path}, c.category, c.charactor));
    // A thrown card reaches 3 cells: stand 2 away; a blow needs the grunt next to the player.
    ASSERT_NO_FATAL_FAILURE(PlayerAt(c.onGrunt && path.find("Grenade") != std::string::npos ? 2 : 1));
    const Crdnt at = c.onGrunt ? OnGrunt(key) : AnyCell(key);
    ASSERT_NE(at, (Crdnt{-1, -1}));
    // The two branches point to different classes. Casting one to the shared base gives the
    // conditional a common type, and the other then converts by itself.
    Creature* holder = c.onGrunt ? static_cast<Creature*>(grunt) : player;
    HoldingStateMgr* m = MgrOf(holder, c.mgr);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->IsHoldingThisState(c.state)) << key << " gives " << c.state;
}

// A card that gives two states has one row for each: doubleRiposte is listed once for the logic
// manager and once for the act manager. A new card needs the right manager as well as the right
// state, or its row fails although the card works.
const Case kCases[] = {
    {"Trickster/Tactics/pc_c3_skl_smokeGrenade", "Trickster", "Trickster_FS", true, "hs_actDebuff_dizzy", Mgr::Act},
    {"Trickster/Tactics/pc_c3_skl_sequinGrenade", "Trickster", "Trickster_FS", true, "hs_actDebuff_weak", Mgr::Act},
    {"Trickster/Tactics/pc_c3_skl_poisonGrenade", "Trickster", "Trickster_FS", true, "hs_actDebuff_poisoning", Mgr::Act},
    {"Trickster/Tactics/pc_c3_skl_skipEnemyTurn", "Trickster", "Trickster_FS", true, "hs_actDebuff_dizzy", Mgr::Act},
    {"Trickster/Attack/pc_c3_att_weakIfNot", "Trickster", "Trickster_FS", true, "hs_actDebuff_weak", Mgr::Act},
    {"Trickster/Tactics/pc_c3_skl_vanish", "Trickster", "Trickster_FS", false, "hs_actBuff_sneak", Mgr::Act},
    {"Trickster/Tactics/pc_c3_skl_scapegoat", "Trickster", "Trickster_FS", false, "hs_actBuff_damageTransfer", Mgr::Act},
    {"Trickster/Tactics/pc_c3_skl_spotlight", "Trickster", "Trickster_FS", false, "hs_actBuff_vip", Mgr::Act},
    {"Trickster/Tactics/pc_c3_skl_holdCombo", "Trickster", "Trickster_FS", false, "hs_lgc_keepTrickCombo", Mgr::Logic},
    {"Trickster/Tactics/pc_c3_skl_quietHands", "Trickster", "Trickster_FS", false, "hs_lgc_sklNoThreat", Mgr::Logic},
    {"Trickster/Ability/pc_c3_ab_trickCombo", "Trickster", "Trickster_FS", false, "hs_c3_ab_trickCombo", Mgr::Ability},
    {"Trickster_FS/Ability/pc_c3_ab_luopanAddPoison", "Trickster", "Trickster_FS", false, "hs_c3_ab_luopanAddPoison", Mgr::Ability},
    {"Trickster_FS/Ability/pc_c3_ab_luopanDouble", "Trickster", "Trickster_FS", false, "hs_c3_ab_luopanDouble", Mgr::Ability},
    {"Warrior/Tactics/pc_c1_stepAddAtt", "Warrior", "Warrior_Hero", false, "hs_lgc_stepAddAtt", Mgr::Logic},
    {"Warrior/Ability/pc_ab_attModelReturnOnKill", "Warrior", "Warrior_Hero", false, "hs_ab_attModelReturnOnKill", Mgr::Ability},
    {"Warrior_Defense/Tactics/pc_c1_skl_doubleRiposte", "Warrior", "Warrior_Defense", false, "hs_lgc_strikebackDouble", Mgr::Logic},
    {"Warrior_Defense/Tactics/pc_c1_skl_doubleRiposte", "Warrior", "Warrior_Defense", false, "hs_actBuff_strikeBack", Mgr::Act},
    {"Warrior_Defense/Ability/pc_ab_strikeBackUp", "Warrior", "Warrior_Defense", false, "hs_ab_strikeBackUp", Mgr::Ability},
    {"Warrior_Defense/Ability/pc_ab_strikeBackAddDef", "Warrior", "Warrior_Defense", false, "hs_ab_strikeBackAddDef", Mgr::Ability},
    {"Warrior_Defense/Ability/pc_ab_defAddStrikeBack", "Warrior", "Warrior_Defense", false, "hs_ab_defAddStrikeBack", Mgr::Ability},
    {"Warrior_Defense/Ability/pc_ab_deployDef", "Warrior", "Warrior_Defense", false, "hs_ab_deployDef", Mgr::Ability},
    {"Warrior_Defense/Ability/pc_c1_ab_starStay", "Warrior", "Warrior_Defense", false, "hs_c1_ab_starStay", Mgr::Ability},
    {"Warrior_Defense/Ability/pc_c1_ab_def0ToAtt", "Warrior", "Warrior_Defense", false, "hs_c1_ab_def0ToAtt", Mgr::Ability},
    {"Warrior_Berserker/Ability/pc_ab_endlessAnger", "Warrior", "Warrior_Berserker", false, "hs_ab_endlessAnger", Mgr::Ability},
    {"Warrior_Berserker/Ability/pc_ab_addMoreHatredEffect", "Warrior", "Warrior_Berserker", false, "hs_ab_addMoreHatredEffect", Mgr::Ability},
    {"Trickster/Ability/pc_c3_ab_flyCard", "Trickster", "Trickster_FS", false, "hs_c3_ab_flyCard", Mgr::Ability},
    {"Trickster_FS/Tactics/pc_c3_skl_huntZone", "Trickster", "Trickster_FS", false, "hs_actBuff_huntZone", Mgr::Act},
    {"Wizard_Lightning/Ability/pc_c2B_ab_indMarkDist", "Wizard", "Wizard_Lightning", false, "hs_c2B_ab_indMarkDist", Mgr::Ability},
    {"Wizard_Lightning/Ability/pc_c2B_ab_indMarkDmgPerStack", "Wizard", "Wizard_Lightning", false, "hs_c2B_ab_indMarkDmgPerStack", Mgr::Ability},
    {"Wizard_Lightning/Ability/pc_c2B_ab_mpOverloadAttRandom", "Wizard", "Wizard_Lightning", false, "hs_c2B_ab_mpOverloadAttRandom", Mgr::Ability},
};
// Makes a separate test of each row, so one failing card does not hide the ones after it.
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachCardGivesItsState, ::testing::ValuesIn(kCases));

// One row for a card that puts copies of another card into the draw pile; amount is the exact
// number of copies expected.
struct ShuffleCase {
    const char* path;
    const char* category;
    const char* charactor;
    const char* rel;  // the card it shuffles in, named as its related card
    int amount;
};
void PrintTo(const ShuffleCase& c, std::ostream* os) { *os << c.path; }
class EachCardShufflesItsRelatedCard : public PlayerCardsInFightTest, public ::testing::WithParamInterface<ShuffleCase> {};

// Checks the link and the play. The card must name exactly one related card, the expected one, and
// that card must itself be found by the loader. Then the play must leave the given number of
// copies in the draw pile.
TEST_P(EachCardShufflesItsRelatedCard, PlayedByHandItsRelatedCardJoinsTheDrawPile) {
    const ShuffleCase& c = GetParam();
    const std::string path = c.path;
    const std::string key = path.substr(path.rfind('/') + 1);
    // The exhausting one takes the other hand card, its only candidate.
    ASSERT_NO_FATAL_FAILURE(Start({path, "Trickster/Attack/pc_c3_att_weakIfNot"}, c.category, c.charactor));
    auto card = loader->GetCardDefineByKey(key, false);
    ASSERT_TRUE(card);
    // Fatal, since front() is read on the next line.
    ASSERT_EQ(card->Base.RelCardsInfo.size(), 1u);
    EXPECT_EQ(card->Base.RelCardsInfo.front().Key, c.rel);
    ASSERT_TRUE(loader->GetCardDefineByKey(c.rel, false)) << c.rel;
    ASSERT_NE(AnyCell(key), (Crdnt{-1, -1}));
    // Waits until the action has run out, as the copies are counted in the pile it leaves behind.
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
    const auto& pile = hand->Deck().ToDrawList;
    // The whole pile is counted, not the difference. That works because neither of the two deck
    // cards is the related card, so each copy found came from this play. Null entries are skipped.
    EXPECT_EQ(std::count_if(pile.begin(), pile.end(), [&](const auto& p) { return p && p->Base.LocNameKey == c.rel; }),
              c.amount);
}

// The amount is the number in the card's shipped definition. Changing that content means changing
// this row, for example 3 for attLightGroup and 1 for exhForAssassinate.
const ShuffleCase kShuffles[] = {
    {"Warrior_Hero/Tactics/pc_c1A_skl_attLightGroup", "Warrior", "Warrior_Hero", "pc_c1_attLight", 3},
    {"Trickster/Tactics/pc_c3_skl_voidSpikeMulti", "Trickster", "Trickster_FS", "pc_c3_att_voidSpike", 3},
    {"Trickster_FS/Tactics/pc_c3_skl_anqiPack", "Trickster", "Trickster_FS", "pc_c3_att_poisonDart", 2},
    {"Trickster_FS/Tactics/pc_c3_skl_exhForAssassinate", "Trickster", "Trickster_FS", "pc_c3_att_assassinate", 1},
    {"Trickster/Tactics/pc_c3_skl_exhForDrawMore", "Trickster", "Trickster_FS", "pc_c3_def_sortOut", 2},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachCardShufflesItsRelatedCard, ::testing::ValuesIn(kShuffles));

// Follows the combo through four plays in a row. The ability card itself gives none, the first
// tactics card brings it to 2, the second doubles that to 4, and the attack removes the state. The
// order matters, because the ability must be in force before the first tactics play for its extra
// stack to count.
TEST_F(PlayerCardsInFightTest, TacticsPlaysBuildTheTrickComboAndAnAttackSpendsIt) {
    ASSERT_NO_FATAL_FAILURE(Start({"Trickster/Ability/pc_c3_ab_trickCombo", "Trickster/Tactics/pc_c3_skl_quietHands",
                                   "Trickster/Tactics/pc_c3_skl_spotlight", "Trickster/Attack/pc_c3_att_weakIfNot"},
                                  "Trickster", "Trickster_FS"));
    ASSERT_NO_FATAL_FAILURE(PlayerAt(1));
    HoldingStateMgr* act = player->ActBuffDebuffHSMgr.get();
    AnyCell("pc_c3_ab_trickCombo");
    EXPECT_FALSE(act->IsHoldingThisState("hs_actBuff_trickCombo")) << "an ability card is no tactics play";
    AnyCell("pc_c3_skl_quietHands");
    auto combo = act->GetHSByKey("hs_actBuff_trickCombo");
    ASSERT_TRUE(combo) << "a tactics play gains the combo";
    // Copied as a number before the next play, since the state object it is read from may itself
    // grow with the second stack.
    const int once = combo->GetEffectValue();
    EXPECT_EQ(once, 2) << "the trickster's own stack and the ability's";
    AnyCell("pc_c3_skl_spotlight");
    ASSERT_TRUE(act->GetHSByKey("hs_actBuff_trickCombo"));
    // Compared with twice the first gain, 2 x 2 = 4, so the second play must give the same amount
    // as the first.
    EXPECT_EQ(act->GetHSByKey("hs_actBuff_trickCombo")->GetEffectValue(), 2 * once) << "a second one stacks";
    const int hp = grunt->HPCurr;
    OnGrunt("pc_c3_att_weakIfNot");
    EXPECT_LT(grunt->HPCurr, hp);
    EXPECT_FALSE(act->IsHoldingThisState("hs_actBuff_trickCombo")) << "the attack spends the combo";
}

// The deck holds the kick twice because each play uses up one copy. The first blow takes 3; after
// the weakness is added, the second takes 3 x 3 = 9.
TEST_F(PlayerCardsInFightTest, KickTheFallenHitsAWeakenedGruntThreeTimesAsHard) {
    const char* kick = "Warrior_Berserker/Attack/pc_c1C_att_moreHitIfDebuff";
    ASSERT_NO_FATAL_FAILURE(Start({kick, kick}, "Warrior", "Warrior_Berserker"));
    ASSERT_NO_FATAL_FAILURE(PlayerAt(1));
    int hp = grunt->HPCurr;
    OnGrunt("pc_c1C_att_moreHitIfDebuff");
    EXPECT_EQ(grunt->HPCurr, hp - 3) << "no debuff: the blow alone";
    // The last two numbers are the state's strength and its countdown, with -1 for the one left
    // out. This is a weakness with a countdown of 2.
    grunt->ActBuffDebuffHSMgr->AddState(player, "hs_actDebuff_weak", -1, 2);
    // Read again, so the second check measures the second blow alone and not both together.
    hp = grunt->HPCurr;
    OnGrunt("pc_c1C_att_moreHitIfDebuff");
    EXPECT_EQ(grunt->HPCurr, hp - 9);
}

// The card is placed on a cell, not on the grunt: the player flies there and then hits what stands
// beside it. Having the grunt at one end and the player three cells away makes the landing cell
// both next to the grunt and two cells from the start.
TEST_F(PlayerCardsInFightTest, TheJumpSlashLandsOnAFreeCellAndSlashesTheGruntBesideIt) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_jumpSlash"}, "Warrior", "Warrior_Hero"));
    // Three cells of a line: the player at its end lands on the middle one, beside the grunt.
    ASSERT_TRUE(PlayerInLineWithAGrunt(3, false));
    const int hp = grunt->HPCurr;
    // Kept because the player has moved by the time the length of the jump is checked.
    const Crdnt from = player->Crdnt;
    const Crdnt at = PlayCard("pc_c1_jumpSlash", [&](Crdnt c) {
        return GridMapUtils::GetBlockCntDistance(c, grunt->Crdnt) == 1;
    });
    ASSERT_NE(at, (Crdnt{-1, -1}));
    EXPECT_EQ(GridMapUtils::GetBlockCntDistance(from, at), 2);
    EXPECT_EQ(player->Crdnt, at) << "the player lands where the card was placed";
    EXPECT_EQ(grunt->HPCurr, hp - 5);
}

// Checks the reach before the play: every cell offered from the player's place must be exactly two
// away. The play then uses one of them that lies next to the grunt.
TEST_F(PlayerCardsInFightTest, TheLeapSmashReachesFreeCellsTwoAwayAndHitsTheGruntBesideOne) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_leapSmash"}, "Warrior", "Warrior_Hero"));
    ASSERT_TRUE(PlayerInLineWithAGrunt(3, false));
    const Crdnt from = player->Crdnt;
    CardV3Actuator::CardList card{loader->GetCardDefineByKey("pc_c1_leapSmash", false)};
    const auto zone = CardV3Actuator::GetPlaceableHLTilesUtil(player, from, &card, nullptr, nullptr);
    // An empty zone would let the loop below pass without checking a single cell.
    ASSERT_FALSE(zone.empty());
    for (const auto& info : zone) EXPECT_EQ(GridMapUtils::GetBlockCntDistance(info.Crdnt, from), 2) << "its text says 2 away";
    const int hp = grunt->HPCurr;
    const Crdnt at = PlayCard("pc_c1_leapSmash", [&](Crdnt c) { return GridMapUtils::GetBlockCntDistance(c, grunt->Crdnt) == 1; });
    ASSERT_NE(at, (Crdnt{-1, -1}));
    EXPECT_EQ(grunt->HPCurr, hp - 5);
}

// A face shows its numbers of damage and defence beside the text; reach, draws and turns are
// only in the text, so an upgrade of one of them must change the text.
TEST_F(PlayerCardsInFightTest, AnUpgradeOfReachDrawOrTurnsChangesTheCardsText) {
    using Zone = PlaceZoneParamsDefine::EZoneStyle;
    // The upgrade dealers are registered by this test alone, as the fixture's SetUp adds only the
    // state and series tables, and RunUpgrade is called further down.
    RegisterCardUpgradeDealers();
    std::vector<std::string> keys;
    for (const auto& [key, card] : loader->Dict) keys.push_back(key);
    // Sorted so that failures come out in the same order each run, whatever order the dictionary
    // gives.
    std::sort(keys.begin(), keys.end());
    int checked = 0;
    for (const std::string& key : keys) {
        const auto& base = loader->Dict.at(key);
        const auto& dealer = base->UpgradeAndUnlock.UpgradeDealer;
        // Only cards handled by this common dealer are looked at, because the next line reads its
        // string parameter as the name of the number it raises.
        if (dealer.ClassName != "CUD_Comm") continue;
        const std::string& kind = dealer.Param.StrParam;
        const auto& zones = base->OvActContainerAndZones;
        const Zone style = zones.PlaceZoneParams.ZoneStyle;
        // Only zones whose cells follow their length grow with it.
        const bool reach = kind == "ExtraPlaceZoneLen" && zones.IsOverridePlaceZone &&
                           (style == Zone::Cross || style == Zone::CrossGrouped || style == Zone::Diagonal ||
                            style == Zone::GridDistance || style == Zone::Cricle);
        // Leaves just the three kinds whose effect shows in the text alone: a longer reach, more
        // draws and a longer countdown. A reach upgrade on a zone style outside the list above is
        // skipped, as there the length would not change the cells.
        if (!reach && kind != "DrawCardActAmtIgnoreZero" && kind != "BuffDebuffCountdown") continue;
        auto card = loader->GetCardDefineByKey(key, true);
        // Taken before RunUpgrade, which works on this same card object; read later, the two texts
        // would be equal.
        const std::string before = UIPlayerCardV3_FullDisp::GetCardDesc(*card);
        card->RunUpgrade();
        const std::string after = UIPlayerCardV3_FullDisp::GetCardDesc(*card);
        EXPECT_NE(after, before) << key << " (" << kind << ")";
        // Double braces left in the finished text would mean that a placeholder was not filled in.
        EXPECT_EQ(after.find("{{"), std::string::npos) << key << ": " << after;
        ++checked;
    }
    // Guards the filters above. If a renamed dealer or kind made them match nothing, the loop
    // would run through with no failures, and this count would still report it.
    EXPECT_GE(checked, 10);
}

// The starting distance decides the damage. From three cells away the drag has three steps, so the
// total is 4 + 3 x 2 = 10; from a shorter line the number would be smaller.
TEST_F(PlayerCardsInFightTest, TheHookPullDragsTheGruntToThePlayerHurtingItOnTheWay) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_pullAtt"}, "Warrior", "Warrior_Hero"));
    ASSERT_TRUE(PlayerInLineWithAGrunt(3, false));
    const int hp = grunt->HPCurr;
    ASSERT_NE(OnGrunt("pc_c1_pullAtt"), (Crdnt{-1, -1}));
    EXPECT_EQ(GridMapUtils::GetBlockCntDistance(player->Crdnt, grunt->Crdnt), 1) << "dragged up to the player";
    // The hit of 4, and half of it at the end of each of the three steps of the drag (the last
    // one ending on the player).
    EXPECT_EQ(grunt->HPCurr, hp - 10);
}

// Needs a free cell on the far side of the grunt, which the second argument asks for. The player
// and the grunt end up having changed sides: the player stands behind, and the grunt is on the
// cell the player left.
TEST_F(PlayerCardsInFightTest, SlipBehindPutsThePlayerBehindTheGruntAndKicksItTowardsWhereThePlayerStood) {
    ASSERT_NO_FATAL_FAILURE(Start({"Trickster/Attack/pc_c3_mdl_moveToBackAndKick"}, "Trickster", "Trickster_FS"));
    ASSERT_TRUE(PlayerInLineWithAGrunt(1, true));
    // Both starting cells are copied before the play, since it moves both of them.
    const Crdnt cell = player->Crdnt, was = grunt->Crdnt;
    // Mirrors the player's cell through the grunt's. With the player at (3,2) and the grunt at
    // (4,2) it gives (2 x 4 - 3, 2 x 2 - 2) = (5,2).
    const Crdnt behind{2 * was.x - cell.x, 2 * was.y - cell.y};
    const int hp = grunt->HPCurr;
    ASSERT_NE(OnGrunt("pc_c3_mdl_moveToBackAndKick"), (Crdnt{-1, -1}));
    EXPECT_EQ(player->Crdnt, behind);
    EXPECT_EQ(grunt->Crdnt, cell) << "kicked onto the cell the player left";
    EXPECT_EQ(grunt->HPCurr, hp - 4);
}

// Sets up the grunt, the player and a free landing cell in one line. The helper first puts the
// player on the far end two cells away; moving it to the middle then frees that end, which is
// where the grunt must come down.
TEST_F(PlayerCardsInFightTest, TheShoulderThrowLandsTheGruntBehindThePlayerWithTheAngerAsDamage) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior_Berserker/Attack/pc_c1_throwBack"}, "Warrior", "Warrior_Berserker"));
    // The grunt beside the player, a free cell on the player's other side to land on.
    ASSERT_TRUE(PlayerInLineWithAGrunt(2, false));
    const Crdnt at = player->Crdnt, was = grunt->Crdnt;
    // The two cells are two apart on a straight line, so both sums are even and the division is
    // exact: (5,2) and (3,2) give (4,2).
    const Crdnt mid{(at.x + was.x) / 2, (at.y + was.y) / 2};
    stage->MapCtrl->TransPlayer(mid);
    eng::Engine::Step();
    // Gives anger with a strength of 3 and no countdown. Without it the damage check below would
    // have nothing of the anger to show.
    player->ActBuffDebuffHSMgr->AddState(player, "hs_actBuff_anger", 3, -1);
    const int hp = grunt->HPCurr;
    ASSERT_NE(OnGrunt("pc_c1_throwBack"), (Crdnt{-1, -1}));
    EXPECT_EQ(grunt->Crdnt, at) << "thrown over the player";
    // Asks for a loss of more than 5 and not for an exact number, so it proves that the landing
    // adds something, but not how much.
    EXPECT_LT(grunt->HPCurr, hp - 5) << "the landing hurts it by the anger";
}

// The dark mage's second rampage holds force body: the player's blows charge it with evil.
TEST_F(PlayerCardsInFightTest, ABlowOnAForceBodyLeavesEvilChargeOfTwoFifthsOfItsDamage) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    ASSERT_NO_FATAL_FAILURE(PlayerAt(1));
    grunt->ActBuffDebuffHSMgr->AddState(grunt, "hs_actBuff_forceBody", -1, -1);
    const int hp = grunt->HPCurr;
    OnGrunt("pc_c1_attMid");
    // Fatal, because the charge is worked out from this damage. With another number the check of 2
    // below would say nothing.
    ASSERT_EQ(grunt->HPCurr, hp - 6);
    auto charge = grunt->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_evilCharge");
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->GetEffectValue(), 2) << "floor(6 x 40 / 100)";
}

// Takes two halves of one rule in turn. First a hurt from the grunt must put the player's mark on
// it, then the player's next blow must be stronger for that mark. The ability is played first, as
// it is what makes the hurt leave a mark.
TEST_F(PlayerCardsInFightTest, WithTheGrudgeAGruntThatHurtsThePlayerIsMarkedAndTakesMoreFromIt) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior_Berserker/Ability/pc_ab_addMoreHatredEffect", "Warrior/Attack/pc_c1_attMid"},
                                  "Warrior", "Warrior_Berserker"));
    ASSERT_NO_FATAL_FAILURE(PlayerAt(1));
    AnyCell("pc_ab_addMoreHatredEffect");
    ASSERT_TRUE(player->AbilityHSMgr->IsHoldingThisState("hs_ab_addMoreHatredEffect"));
    // With no defence left, the 5 damage goes to the player's HP, so that the grunt really hurts
    // it.
    player->DefenseVal = 0;
    // Hands the player a damage record with the grunt as its source, so the test needs no enemy
    // turn to get the player hurt.
    player->RecordActEffToRcvThisFrame(SeriesEffectUtil::MakeRecord(grunt, SeriesEffectUtil::DamageEffect(5)));
    ASSERT_TRUE(StepUntil([&] { return grunt->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_hatredMark"); }, 60));
    auto mark = grunt->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_hatredMark");
    EXPECT_EQ(mark->OFTGiver.Get(), player);
    // The blow is played only after the reaction to the hurt has ended.
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900)) << "the player's hurt is over";
    const int hp = grunt->HPCurr;
    OnGrunt("pc_c1_attMid");
    // 6 x (1 + (0.1 + 2 / 100) x 2) = 7.44: one more than the card's 6.
    EXPECT_EQ(grunt->HPCurr, hp - 7);
}

// The gold goes to the fight's running award, so the test compares that total before and after the
// hit: 5 damage and 5 gold.
TEST_F(PlayerCardsInFightTest, TheSilverAxesHitAddsItsGoldToTheFightsAward) {
    ASSERT_NO_FATAL_FAILURE(Start({"SPCards/spc_axeSilver"}, "Warrior", "Warrior_Hero"));
    ASSERT_NO_FATAL_FAILURE(PlayerAt(1));
    const int before = stage->GetTotalToGetMoney();
    const int hp = grunt->HPCurr;
    OnGrunt("spc_axeSilver");
    EXPECT_EQ(grunt->HPCurr, hp - 5);
    EXPECT_EQ(stage->GetTotalToGetMoney(), before + 5);
}

// Both checks at the end are measured from the start of the test. The guard gives 4 defence and 2
// damage; the second card brings the totals to 8 and 7, so it adds another 4 defence and 5 damage.
TEST_F(PlayerCardsInFightTest, TheBladedGuardGivesDefenceThenStrikesTheGruntBesideThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/DefRegenImprove/pc_c1_defCardMakeCrossAtt", "Warrior/Attack/pc_c1_attAndDefSelf"},
                                  "Warrior", "Warrior_Hero"));
    ASSERT_NO_FATAL_FAILURE(PlayerAt(1));
    const int def = player->DefenseVal, hp = grunt->HPCurr;
    AnyCell("pc_c1_defCardMakeCrossAtt");
    EXPECT_EQ(player->DefenseVal, def + 4);
    EXPECT_EQ(grunt->HPCurr, hp - 2) << "one card played: 2 damage around";
    OnGrunt("pc_c1_attAndDefSelf");
    EXPECT_EQ(player->DefenseVal, def + 8);
    EXPECT_EQ(grunt->HPCurr, hp - 7);
}

// Makes the overload happen by hand: the limit of kept points is lowered to what the player has,
// and then one more point is given, which has no room.
TEST_F(PlayerCardsInFightTest, AnActionPointThatCannotBeKeptStrikesTheGruntWithTheOverloadArc) {
    ASSERT_NO_FATAL_FAILURE(Start({"Wizard_Lightning/Ability/pc_c2B_ab_mpOverloadAttRandom"}, "Wizard", "Wizard_Lightning"));
    ASSERT_NO_FATAL_FAILURE(PlayerAt(2));
    AnyCell("pc_c2B_ab_mpOverloadAttRandom");
    // Read after the ability was played, so only the arc is measured.
    const int hp = grunt->HPCurr;
    player->MaxSaveAP = player->ActionPointCurr;
    player->RegenerateActionPoint(1);
    // Waits for both signs at once. An idle stage alone could be seen before the arc has started,
    // and the loss of HP alone before it has finished.
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true) && grunt->HPCurr < hp; }, 600));
    EXPECT_EQ(grunt->HPCurr, hp - 4);
}

// The mana shield eats the other defence card played with it; every card played after is still in
// exactly one pile (or the hand), and the eaten one in the destroyed pile only.
TEST_F(PlayerCardsInFightTest, AfterTheManaShieldEatsACardLaterPlaysKeepEveryCardInOnePile) {
    // The deck is exactly the four cards this test follows, by pointer, from pile to pile: one
    // that eats, one that is eaten and two attacks to be played afterwards.
    ASSERT_NO_FATAL_FAILURE(Start(
        {"Wizard/DefRegenImprove/pc_c2_def_eatCardsToGainSelf", "Wizard_Normal/DefRegenImprove/pc_c2_def_arcaneWard",
         "Wizard/Attack/pc_c2_att_magicMissile", "Wizard/Attack/pc_c2_att_addDist"},
        "Wizard", "Wizard_Normal"));
    ASSERT_NO_FATAL_FAILURE(PlayerAt(2));
    FightDeck& deck = hand->Deck();
    // A copy of the hand's list with the other piles added. The copied pointers keep following the
    // same cards while the real piles change. The count of 4 proves that none was missed at the
    // start.
    FightDeck::CardList all = deck.Hand;
    for (const FightDeck::CardList* pile : {&deck.ToDrawList, &deck.DiscardList, &deck.DestroyedList})
        all.insert(all.end(), pile->begin(), pile->end());
    ASSERT_EQ(all.size(), 4u);
    // Joins the names of all piles that hold the card. One name means exactly one place, an empty
    // string means the card was lost, and "hand discard " means that it is in two piles. Comparing
    // the whole string therefore checks both presence and uniqueness.
    auto where = [&](const std::shared_ptr<CardV3Define>& card) {
        std::string at;
        const std::pair<const char*, const FightDeck::CardList*> piles[] = {{"hand ", &deck.Hand},
                                                                            {"draw ", &deck.ToDrawList},
                                                                            {"discard ", &deck.DiscardList},
                                                                            {"destroyed ", &deck.DestroyedList},
                                                                            {"ability ", &deck.AbilityList}};
        for (const auto& [name, pile] : piles)
            for (const auto& c : *pile)
                if (c == card) at += name;
        return at;
    };
    UIPlayerCardV3* shield = Widget("pc_c2_def_eatCardsToGainSelf");
    UIPlayerCardV3* ward = Widget("pc_c2_def_arcaneWard");
    ASSERT_TRUE(shield && ward);
    // Both cards must be usable before they are tapped, as they have to be selected together.
    ASSERT_TRUE(StepUntil([&] { return shield->IsUsable() && ward->IsUsable(); }));
    ward->RunTapEvent();
    shield->RunTapEvent();
    // Confirms that the two taps made one selection. Otherwise the shield would be played alone,
    // with no second card to eat.
    ASSERT_EQ(hand->GetAllSelectedCards().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(PlaySelection());
    for (const auto& c : all)
        EXPECT_EQ(where(c), c->Base.LocNameKey == "pc_c2_def_arcaneWard"           ? "destroyed "
                            : c->Base.LocNameKey == "pc_c2_def_eatCardsToGainSelf" ? "discard "
                                                                                   : "hand ")
            << c->Base.LocNameKey << " after the eating play";
    // Refilled so that the two later plays do not fail for lack of points.
    player->ActionPointCurr = 6;
    OnGrunt("pc_c2_att_magicMissile");
    AnyCell("pc_c2_att_addDist");
    // Now only the eaten card may differ: it must still be in the destroyed pile, while the other
    // three, the attacks included, have reached the discard pile.
    for (const auto& c : all)
        EXPECT_EQ(where(c), c->Base.LocNameKey == "pc_c2_def_arcaneWard" ? "destroyed " : "discard ")
            << c->Base.LocNameKey << " after the single plays";
}

}  // namespace

// The legend cards' blows follow what their refreshers read from the fight: the player's max HP,
// the HP it lost, its defence, the first round; a blow that needs a neighbour lands beside it.
struct LegendBlow {
    // The part after the last slash is the card's key, as in the other tables.
    const char* path;
    const char* category;
    const char* charactor;
    std::function<void(Player&)> shape;  // the fight as the case wants it, before the card is drawn
    int damage;
};
void PrintTo(const LegendBlow& c, std::ostream* os) { *os << c.path; }
class EachLegendBlow : public PlayerCardsInFightTest, public ::testing::WithParamInterface<LegendBlow> {};

// Brings the fight into the row's shape, then stands next to the grunt and plays the card. The
// damage must match exactly, so the refresher has to read the values set here and not those the
// fight started with.
TEST_P(EachLegendBlow, PlayedByHandItHitsTheGruntAsHardAsItsRefresherReads) {
    const LegendBlow& c = GetParam();
    const std::string path = c.path;
    const std::string key = path.substr(path.rfind('/') + 1);
    ASSERT_NO_FATAL_FAILURE(Start({path}, c.category, c.charactor));
    // Called after Start, because starting the fight creates the player whose values it changes.
    c.shape(*player);
    ASSERT_NO_FATAL_FAILURE(PlayerAt(1));
    const int before = grunt->HPCurr;
    ASSERT_NE(OnGrunt(key), (Crdnt{-1, -1}));
    EXPECT_EQ(before - grunt->HPCurr, c.damage) << key;
}

// Each row gives the state a refresher reads and the damage that follows from it. Changing a
// card's shipped numbers means working out its row again.
const LegendBlow kLegendBlows[] = {
    // A fifth of 70 max HP.
    {"Warrior_Hero/Attack/pc_c1A_lgd_titanBlow", "Warrior", "Warrior_Hero", [](Player& p) { p.HPMax = p.HPCurr = 70; }, 14},
    // 4, and 2 for each tenth lost: half of 70 lost.
    {"Warrior_Hero/Attack/pc_c1A_lgd_lastStand", "Warrior", "Warrior_Hero",
     [](Player& p) {
         // 35 lost of 70 is five tenths, so the blow is 4 + 5 x 2 = 14.
         p.HPMax = 70;
         p.HPCurr = 35;
     },
     14},
    // 2 and the player's defence of 6.
    {"Warrior_Defense/Attack/pc_c1B_lgd_bulwarkSlam", "Warrior", "Warrior_Defense", [](Player& p) { p.DefenseVal = 6; }, 8},
    // Double in the first round.
    {"Trickster_FS/Attack/pc_c3_lgd_ambush", "Trickster", "Trickster_FS", [](Player&) {}, 14},
    {"Trickster_FS/Attack/pc_c3_lgd_throatCut", "Trickster", "Trickster_FS", [](Player&) {}, 11},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachLegendBlow, ::testing::ValuesIn(kLegendBlows));

namespace {

// ---- Cards whose numbers follow the fight ----------------------------------------------------

struct Grows {
    const char* path;  // under Conf_CardV3/
    const char* charactor;
    void (*prep)(Player*, CardV3Define*);  // the condition made true, on the player and the hand card
    int gruntLoss;                         // with the condition: the blow's damage
    int defGain;                           // or the defence the card gives
};
void PrintTo(const Grows& c, std::ostream* os) { *os << c.path; }

class EachGrowingCard : public PlayerCardsInFightTest, public ::testing::WithParamInterface<Grows> {};

// Stands the two side by side, makes the condition true and plays the card. Rows whose preparation
// does nothing show the plain number, which the raised rows of the same card are compared with by
// eye.
TEST_P(EachGrowingCard, PlayedWithItsConditionItGivesItsRaisedNumber) {
    const Grows& c = GetParam();
    const std::string path = c.path;
    const std::string key = path.substr(path.rfind('/') + 1);
    ASSERT_NO_FATAL_FAILURE(Start({path}, "Warrior", c.charactor));
    ASSERT_NE(SideBySide(0, 0), (Crdnt{0, 0}));
    UIPlayerCardV3* w = Widget(key);
    // The preparation is given the card in the hand itself, so both the widget and its definition
    // must exist.
    ASSERT_TRUE(w && w->CardDefine);
    // Cleared before the preparation runs and not after it, because some rows set a defence as
    // their condition.
    player->DefenseVal = 0;
    c.prep(player, w->CardDefine.get());
    PlayExpecting(key, c.gruntLoss, c.defGain);
}

// Rows of one card stand together to show where its number jumps. lastStand deals 3 at full HP, 6
// at two fifths and 9 at one fifth; bracedStrike deals 3 with 4 defence and 6 with 5, so the limit
// lies between them. drilledGuard gives 1 on its first play and 7 after two earlier ones.
const Grows kGrows[] = {
    {"Warrior_Berserker/Attack/pc_c1C_att_lastStand", "Warrior_Berserker", [](Player*, CardV3Define*) {}, 3, 0},
    {"Warrior_Berserker/Attack/pc_c1C_att_lastStand", "Warrior_Berserker",
     [](Player* p, CardV3Define*) { p->HPCurr = p->HPMax * 2 / 5; }, 6, 0},
    {"Warrior_Berserker/Attack/pc_c1C_att_lastStand", "Warrior_Berserker",
     [](Player* p, CardV3Define*) { p->HPCurr = p->HPMax / 5; }, 9, 0},
    {"Warrior/Attack/pc_c1_att_followUp", "Warrior_Hero", [](Player*, CardV3Define*) {}, 3, 0},
    {"Warrior/Attack/pc_c1_att_followUp", "Warrior_Hero",
     [](Player* p, CardV3Define*) { p->RoundThatAttCardsPlay.insert(FightContext::Current()->RoundNum().value_or(1) - 1); }, 6, 0},
    {"Warrior_Defense/Attack/pc_c1B_att_bracedStrike", "Warrior_Defense", [](Player* p, CardV3Define*) { p->DefenseVal = 4; }, 3, 0},
    {"Warrior_Defense/Attack/pc_c1B_att_bracedStrike", "Warrior_Defense", [](Player* p, CardV3Define*) { p->DefenseVal = 5; }, 6, 0},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_marchGuard", "Warrior_Defense",
     [](Player* p, CardV3Define*) { p->walkStepPointRuntime = 3; }, 0, 6},
    {"Warrior/DefRegenImprove/pc_c1_def_drilledGuard", "Warrior_Hero", [](Player*, CardV3Define*) {}, 0, 1},
    {"Warrior/DefRegenImprove/pc_c1_def_drilledGuard", "Warrior_Hero",
     [](Player*, CardV3Define* c) { c->RuntimeThings->PlayedTimesSess = 2; }, 0, 7},
    {"Warrior_Berserker/DefRegenImprove/pc_c1C_def_woundGuard", "Warrior_Berserker",
     [](Player* p, CardV3Define*) { p->HPCurr = p->HPMax / 2; }, 0, 8},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachGrowingCard, ::testing::ValuesIn(kGrows));

// ---- Cards a condition lets into play ----------------------------------------------------------

struct Gated {
    const char* path;
    const char* charactor;
    const char* other;                    // a second deck card, or empty
    void (*open)(PlayerCardsInFightTest*);      // makes the condition true
    int gruntLoss, defGain;
};
void PrintTo(const Gated& c, std::ostream* os) { *os << c.path; }

// The placing and playing helpers are protected in the fixture. The using lines and Me() make
// public what the table's lambdas need, since those are not members of the class.
class EachGatedCard : public PlayerCardsInFightTest, public ::testing::WithParamInterface<Gated> {
public:
    using PlayerCardsInFightTest::AnyCell;
    using PlayerCardsInFightTest::OnGrunt;
    Player* Me() { return player; }
};

// Tries the same card twice in one fight. The first tap must open nothing; after the row's opening
// step the same card must play with its full number. A gate that lets the card through early and
// one that never opens both fail.
TEST_P(EachGatedCard, ItIsRefusedUntilItsConditionHoldsAndThenPlays) {
    const Gated& c = GetParam();
    const std::string path = c.path;
    const std::string key = path.substr(path.rfind('/') + 1);
    std::vector<std::string> deck{path};
    // Tests the first character, so an empty string adds no second card.
    if (*c.other) deck.push_back(c.other);
    ASSERT_NO_FATAL_FAILURE(Start(deck, "Warrior", c.charactor));
    ASSERT_NE(SideBySide(0, 0), (Crdnt{0, 0}));
    // Takes away any defence from the start of the fight, so that a condition on defence cannot
    // already be true at the first tap.
    player->DefenseVal = 0;
    UIPlayerCardV3* w = Widget(key);
    ASSERT_TRUE(w);
    // A tap on the refused card selects nothing: no placing zone opens.
    ASSERT_TRUE(StepUntil([&] { return w->IsUsable(); }));
    w->RunTapEvent();
    StepUntil([] { return false; }, 10);
    // Selecting a card would have created the controller of the placing zone. Its absence after
    // ten steps is the sign that the tap was refused.
    EXPECT_FALSE(player->CoreActionPlacableHLZoneCtrl) << key << " before its condition";
    // Passes the fixture as its base type, which is what the table's function takes. The lambdas
    // cast it back, and that cast is valid because only an EachGatedCard calls them.
    c.open(this);
    PlayExpecting(key, c.gruntLoss, c.defGain);
}

// shieldCharge is opened by setting 2 defence directly; the other three rows play their second
// card first. PlayExpecting reads defence after that, so what the opening card gave is not counted
// into the 8 or the 3.
const Gated kGated[] = {
    {"Warrior_Defense/Attack/pc_c1B_att_shieldCharge", "Warrior_Defense", "",
     [](PlayerCardsInFightTest* t) { static_cast<EachGatedCard*>(t)->Me()->DefenseVal = 2; }, 7, 0},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_starlitGuard", "Warrior_Defense", "Warrior_Defense/Tactics/pc_c1B_skl_starAtFeet",
     [](PlayerCardsInFightTest* t) { static_cast<EachGatedCard*>(t)->AnyCell("pc_c1B_skl_starAtFeet"); }, 0, 8},
    {"Warrior_Berserker/Attack/pc_c1C_att_recklessBlow", "Warrior_Berserker", "Warrior/DefRegenImprove/pc_c1_defenseBase",
     [](PlayerCardsInFightTest* t) { static_cast<EachGatedCard*>(t)->AnyCell("pc_c1_defenseBase"); }, 8, 0},
    {"Wizard/Tactics/pc_c2_skl_quietStudy", "Warrior_Hero", "Warrior/Attack/pc_c1_attMid",
     [](PlayerCardsInFightTest* t) { static_cast<EachGatedCard*>(t)->OnGrunt("pc_c1_attMid"); }, 0, 3},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachGatedCard, ::testing::ValuesIn(kGated));

// A card that costs gold, refused without it: the run's money is the fight's run state, asked
// through the game controller's queries with no game-wide controller in the fight.
TEST_F(PlayerCardsInFightTest, BoughtSecretsIsRefusedOneGoldShortThenSpendsItsPriceAndDraws) {
    // The key is reused for the path, the widget and the play, as this test handles a single card.
    const std::string key = "pc_c3_skl_boughtSecrets";
    ASSERT_NO_FATAL_FAILURE(Start({"Trickster/Tactics/" + key}, "Trickster", "Trickster_FS"));
    // Two cards are put on the draw pile so that there is something to draw. Without them the last
    // check could not tell a failed draw from an empty pile.
    for (int i = 0; i < 2; ++i) hand->Deck().ToDrawList.push_back(loader->GetCardDefineByKey("pc_c3_att_trickAtt", true));
    UIPlayerCardV3* w = Widget(key);
    ASSERT_TRUE(w);
    // One less than the price of 12, to catch a comparison that is off by one.
    sess->Money = 11;
    ASSERT_TRUE(StepUntil([&] { return w->IsUsable(); }));
    w->RunTapEvent();
    StepUntil([] { return false; }, 10);
    EXPECT_FALSE(player->CoreActionPlacableHLZoneCtrl) << "one gold short";
    ASSERT_TRUE(hand->CardPlayTip);
    // Compares with the translated text, so the check holds in whichever language the fight runs.
    EXPECT_EQ(hand->CardPlayTip->ShownText(), eng::Localization::Translate("alert_notEnoughMoney"));
    // The refusal must cost nothing.
    EXPECT_EQ(sess->Money, 11);

    // Exactly the price: the card must be allowed and leave 0, so having just enough counts as
    // enough.
    sess->Money = 12;
    const int handSize = static_cast<int>(hand->GetAllHandCardSeq().size());
    ASSERT_NE(AnyCell(key), (Crdnt{-1, -1}));
    EXPECT_EQ(sess->Money, 0);
    // The card played leaves the hand and two drawn ones join it.
    EXPECT_EQ(static_cast<int>(hand->GetAllHandCardSeq().size()), handSize - 1 + 2);
}

TEST_F(PlayerCardsInFightTest, SecondWindHealsTwoForEachOfItsDrawsThisFight) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/DefRegenImprove/pc_c1_def_secondWind"}, "Warrior", "Warrior_Hero"));
    // Leaves ten points of room below the maximum, so the heal of 2 is not cut short by it.
    player->HPCurr = player->HPMax - 10;
    const int hp = player->HPCurr;
    ASSERT_NE(AnyCell("pc_c1_def_secondWind"), (Crdnt{-1, -1}));
    EXPECT_EQ(player->HPCurr, hp + 2) << "drawn once, into the first hand";
}

// ---- Enemy blows that move the player ---------------------------------------------------------

TEST_F(PlayerCardsInFightTest, TheOrcsShovePushesThePlayerOneCellAndTheOrcStepsAfter) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    // Two open cells beyond the player, so the push has somewhere to go.
    const Crdnt d = SideBySide(2, 0);
    ASSERT_NE(d, (Crdnt{0, 0}));
    // Taken before the blow, as it moves both. With the grunt at (2,2) and the player at (3,2),
    // the player ends on (4,2) and the grunt on (3,2).
    const Crdnt was = player->Crdnt, gruntWas = grunt->Crdnt;
    // Defence would soak up part of the blow; at 0 the loss of HP is the card's whole damage. The
    // other enemy tests do the same.
    player->DefenseVal = 0;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_013_orc", "ec_013_shove"));
    EXPECT_EQ(player->Crdnt, (Crdnt{was.x + d.x, was.y + d.y}));
    EXPECT_EQ(grunt->Crdnt, was) << "the orc follows into the cell it emptied";
    EXPECT_NE(grunt->Crdnt, gruntWas);
    EXPECT_EQ(player->HPCurr, hp - 6);
}

TEST_F(PlayerCardsInFightTest, TheMummysDragWalksItBackTwoCellsPullingThePlayerAndHurtingEachStep) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    // The free cells are asked for behind the grunt this time, since it walks backwards and pulls
    // the player after it.
    const Crdnt d = SideBySide(0, 2);
    ASSERT_NE(d, (Crdnt{0, 0}));
    const Crdnt was = player->Crdnt, gruntWas = grunt->Crdnt;
    player->DefenseVal = 0;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_021_mummy", "ec_021_dragAway"));
    // Both move two cells against the direction from grunt to player. From (4,2) and (5,2) they
    // come to (2,2) and (3,2), still side by side.
    EXPECT_EQ(grunt->Crdnt, (Crdnt{gruntWas.x - 2 * d.x, gruntWas.y - 2 * d.y}));
    EXPECT_EQ(player->Crdnt, (Crdnt{was.x - 2 * d.x, was.y - 2 * d.y}));
    EXPECT_EQ(player->HPCurr, hp - 4 - 2 * 2) << "the blow, then 2 a cell";
}

// The card may throw one cell or two, so both landings are accepted and the found cell is printed
// when it is neither. The damage is the same 7 in both cases.
TEST_F(PlayerCardsInFightTest, TheYetisHurlThrowsThePlayerOneOrTwoCellsAway) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    const Crdnt d = SideBySide(2, 0);
    ASSERT_NE(d, (Crdnt{0, 0}));
    const Crdnt was = player->Crdnt;
    player->DefenseVal = 0;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_022_yeti", "ec_022_hurl"));
    const bool one = player->Crdnt == Crdnt{was.x + d.x, was.y + d.y};
    const bool two = player->Crdnt == Crdnt{was.x + 2 * d.x, was.y + 2 * d.y};
    EXPECT_TRUE(one || two) << player->Crdnt.x << "," << player->Crdnt.y;
    EXPECT_EQ(player->HPCurr, hp - 7);
}

// The toss brings the player down on the cell it left, so the position is checked to stay the same
// while the damage and the state show that the blow took place.
TEST_F(PlayerCardsInFightTest, TheIceBullsStompTossesThePlayerInPlaceHurtsItOnLandingAndShakesIt) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    ASSERT_NE(SideBySide(0, 0), (Crdnt{0, 0}));
    const Crdnt was = player->Crdnt;
    player->DefenseVal = 0;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_039_iceBull", "ec_039_stomp"));
    EXPECT_EQ(player->Crdnt, was);
    EXPECT_EQ(player->HPCurr, hp - 6);
    EXPECT_TRUE(player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_deterrent"));
}

// The blast takes the boomer with it whatever HP it has left.
TEST_F(PlayerCardsInFightTest, TheBoomersSelfDestructHitsThePlayerAndDestroysTheBoomerEvenWithHPToSpare) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    ASSERT_NE(SideBySide(0, 0), (Crdnt{0, 0}));
    // Far more HP than the blast could plausibly need to take, so the boomer's end must come from
    // the card itself and not from damage.
    grunt->HPMax = grunt->HPCurr = 150;
    player->DefenseVal = 0;
    // A round number that the blast of 12 cannot use up, so the player is still alive for the
    // check.
    player->HPMax = player->HPCurr = 60;
    // The pointer may outlive the enemy, which can be taken off the board. The Ref answers null in
    // that case, so the last check can ask without touching a removed object.
    eng::Ref<Enemy> boomer(grunt);
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_015_boomer", "ec_015_explode"));
    EXPECT_EQ(player->HPCurr, 60 - 12);
    // Dead, or already taken off the board.
    EXPECT_TRUE(StepUntil([&] { return !boomer.Get() || boomer->HasDead(); }, 120));
}

}  // namespace

// ---- Enemy blows that move the enemy to the player ---------------------------------------------

namespace {

TEST_F(PlayerCardsInFightTest, TheEaglesSwoopFliesThroughThePlayerHittingItOnTheWay) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    // The player beside the eagle with two free cells beyond it to fly on.
    const Crdnt d = SideBySide(2, 0);
    ASSERT_NE(d, (Crdnt{0, 0}));
    // Only the start is kept. The test does not fix where the flight ends, just that it is neither
    // the start nor the player's cell.
    const Crdnt gruntWas = grunt->Crdnt;
    player->DefenseVal = 0;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_027_desertEagle", "ec_027_swoop"));
    EXPECT_EQ(player->HPCurr, hp - 7);
    EXPECT_NE(grunt->Crdnt, gruntWas) << "the eagle flew on";
    EXPECT_NE(grunt->Crdnt, player->Crdnt);
    // The flying state belongs to the swoop alone; left behind, it would go on affecting the grunt
    // after its move.
    EXPECT_FALSE(grunt->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_fly")) << "it lands at the end";
}

TEST_F(PlayerCardsInFightTest, TheShadowsFlashStrikeLandsInFrontOfThePlayerAndHitsIt) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    // Three cells apart, so the strike has to cross a gap to reach the player.
    ASSERT_TRUE(PlayerInLineWithAGrunt(3, false));
    const Crdnt at = player->Crdnt, was = grunt->Crdnt;
    // The two stand exactly three apart on a line, so dividing by 3 gives a unit step from the
    // player towards the grunt. With the grunt at (5,2) and the player at (2,2) it is (1,0), and
    // the landing cell is (3,2).
    const Crdnt d{(was.x - at.x) / 3, (was.y - at.y) / 3};
    player->DefenseVal = 0;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_031_shadowInSnow", "ec_031_flashStrike"));
    EXPECT_EQ(grunt->Crdnt, (Crdnt{at.x + d.x, at.y + d.y})) << "the cell in front of the player";
    EXPECT_EQ(player->HPCurr, hp - 6);
}

}  // namespace

// ---- Cards that run a creature effect ----------------------------------------------------------

namespace {

// What a case's preparation and check reach: the fight's pieces and its plays.
struct EffectFight {
    Player* player;
    Enemy* grunt;
    UICardPlayCtrlV3* hand;
    CardV3ConfLoader* loader;
    std::function<void(const std::string&)> onGrunt, anyCell;


    // Counts by the card's key through the widgets shown in the hand, skipping widgets without a
    // definition.
    int HandCount(const std::string& key) const {
        int n = 0;
        for (UIPlayerCardV3* w : hand->GetAllHandCardSeq())
            if (w->CardDefine && w->CardDefine->Base.LocNameKey == key) ++n;
        return n;
    }
    int HandSize() const { return static_cast<int>(hand->GetAllHandCardSeq().size()); }
    // Shipped cards put on the draw pile, for a card that draws from it.
    void OnDrawPile(const std::string& key, int n) const {
        // Const only concerns this struct's own members; the deck behind the hand pointer does
        // change.
        for (int i = 0; i < n; ++i) hand->Deck().ToDrawList.push_back(loader->GetCardDefineByKey(key, true));
    }
    HoldingStateMgr* Act(Creature* c) const { return c->ActBuffDebuffHSMgr.get(); }
};
// The fight as the card found it.
struct Before {
    // All values are read after the preparation and before the play. The field mark carries the
    // number the preparation answered, and what it means is up to the row.
    int hp, hpMax, gruntHP, def, handSize, mark;
};

// One row pairs a preparation with a check. The same card may have two rows, one where its
// condition holds and one where it does not, so that both sides of the rule are seen.
struct EffectCard {
    const char* path;  // under Conf_CardV3/
    const char* category;
    const char* charactor;
    bool onGrunt;
    std::vector<std::string> deck;  // more deck cards, under Conf_CardV3/
    // The fight made ready; answers a number the check compares with (0 when none).
    int (*prep)(EffectFight&);
    // Gets the fight after the play and the numbers from before it. A check may go on to play
    // further cards when the effect shows only on a later blow.
    void (*check)(const EffectFight&, const Before&);
};
void PrintTo(const EffectCard& c, std::ostream* os) { *os << c.path; }

class EachEffectCard : public PlayerCardsInFightTest, public ::testing::WithParamInterface<EffectCard> {};

// Runs preparation, snapshot, play, wait and check, in that order. The snapshot comes after the
// preparation, so that what the preparation itself did, such as playing another card, is not taken
// for the card's effect.
TEST_P(EachEffectCard, PlayedByHandItsCreatureEffectChangesTheFight) {
    const EffectCard& c = GetParam();
    const std::string path = c.path;
    const std::string key = path.substr(path.rfind('/') + 1);
    std::vector<std::string> deck{path};
    deck.insert(deck.end(), c.deck.begin(), c.deck.end());
    ASSERT_NO_FATAL_FAILURE(Start(deck, c.category, c.charactor));
    ASSERT_NO_FATAL_FAILURE(PlayerAt(1));
    // Both defences are cleared before the preparation, which may set them again. A blow then
    // shows in full as lost HP.
    player->DefenseVal = 0;
    grunt->DefenseVal = 0;
    EffectFight f{player, grunt, hand, loader.get(),
                  [this](const std::string& k) { ASSERT_NE(OnGrunt(k), (Crdnt{-1, -1})) << k; },
                  [this](const std::string& k) { ASSERT_NE(AnyCell(k), (Crdnt{-1, -1})) << k; }};
    // A row without a preparation gives nullptr here and gets 0 as its number.
    const int mark = c.prep ? c.prep(f) : 0;
    const Before before{player->HPCurr, player->HPMax, grunt->HPCurr, player->DefenseVal,
                        f.HandSize(),   mark};
    if (c.onGrunt)
        f.onGrunt(key);
    else
        f.anyCell(key);
    // Effects that follow the play must have ended before the check reads the fight.
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
    c.check(f, before);
}

// Poisons the grunt with a countdown of 4 and answers the countdown as the state holds it. Rows
// compare with this read-back number, so they stay right if adding the state changes it.
int Poisoned(EffectFight& f) {
    f.Act(f.grunt)->AddState(f.player, "hs_actDebuff_poisoning", -1, 4);
    return f.Act(f.grunt)->GetHSByKey("hs_actDebuff_poisoning")->GetCountdownInt();
}
// Shared by the rows that only ask whether the grunt was weakened, whatever their cards' other
// effects.
void GruntWeak(const EffectFight& f, const Before&) {
    EXPECT_TRUE(f.Act(f.grunt)->IsHoldingThisState("hs_actDebuff_weak"));
}

// Each row is one card in one situation. Many cards appear twice, with and without what their
// effect depends on, because a condition that is ignored would pass the first row and fail only
// the second.
const EffectCard kEffectCards[] = {
    // The player's hatred mark on the grunt gains two layers for its next blow to cash in; an
    // unmarked grunt is given none.
    {"Warrior_Berserker/Tactics/pc_c1C_skl_nurseGrudge", "Warrior", "Warrior_Berserker", true, {},
     [](EffectFight& f) {
         // Starts with one layer given by the player, so the play must bring it to 1 + 2 = 3.
         f.Act(f.grunt)->AddState(f.player, "hs_actDebuff_hatredMark", 1, -1);
         return f.Act(f.grunt)->GetHSByKey("hs_actDebuff_hatredMark")->GetEffectValue();
     },
     [](const EffectFight& f, const Before& b) {
         auto m = f.Act(f.grunt)->GetHSByKey("hs_actDebuff_hatredMark");
         ASSERT_TRUE(m);
         EXPECT_EQ(m->GetEffectValue(), b.mark + 2);
     }},
    {"Warrior_Berserker/Tactics/pc_c1C_skl_nurseGrudge", "Warrior", "Warrior_Berserker", true, {}, nullptr,
     [](const EffectFight& f, const Before&) {
         EXPECT_FALSE(f.Act(f.grunt)->IsHoldingThisState("hs_actDebuff_hatredMark"));
     }},
    {"Wizard/Tactics/pc_c2_skl_storeMana", "Wizard", "Wizard_Normal", false, {}, nullptr,
     [](const EffectFight& f, const Before&) { EXPECT_EQ(f.player->apExtraAddNextTurn, 2); }},
    // Only with no action point left.
    {"Wizard/Tactics/pc_c2_skl_lastSpark", "Wizard", "Wizard_Normal", false, {},
     [](EffectFight& f) { return f.player->ActionPointCurr = 0; },
     [](const EffectFight& f, const Before&) { EXPECT_EQ(f.player->ActionPointCurr, 1); }},
    {"Wizard/Tactics/pc_c2_skl_lastSpark", "Wizard", "Wizard_Normal", false, {},
     [](EffectFight& f) { return f.player->ActionPointCurr = 2; },
     [](const EffectFight& f, const Before&) { EXPECT_EQ(f.player->ActionPointCurr, 2); }},
    {"Trickster/Tactics/pc_c3_skl_dazzlePowder", "Trickster", "Trickster_FS", false, {}, nullptr, GruntWeak},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_broadGuard", "Warrior", "Warrior_Defense", false, {}, nullptr,
     [](const EffectFight& f, const Before& b) {
         EXPECT_EQ(f.player->HPMax, b.hpMax + 3);
         // Sets this card apart from ironHide below, which raises current HP together with the
         // maximum.
         EXPECT_EQ(f.player->HPCurr, b.hp) << "a larger maximum, no heal";
         EXPECT_EQ(f.player->DefenseVal, b.def + 4);
     }},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_ironHide", "Warrior", "Warrior_Defense", false, {}, nullptr,
     [](const EffectFight& f, const Before& b) {
         EXPECT_EQ(f.player->HPMax, b.hpMax + 4);
         EXPECT_EQ(f.player->HPCurr, b.hp + 4);
     }},
    {"Warrior_Berserker/DefRegenImprove/pc_c1C_def_swellingRage", "Warrior", "Warrior_Berserker", false, {},
     [](EffectFight& f) { return f.player->HPMax = f.player->HPCurr = 60; },
     [](const EffectFight& f, const Before&) {
         // 60 and a tenth of it, 6. The preparation fixes the maximum at 60 so that the share
         // comes out as a whole number.
         EXPECT_EQ(f.player->HPMax, 66);
         EXPECT_EQ(f.player->HPCurr, 66);
     }},
    {"Warrior_Hero/DefRegenImprove/pc_c1A_def_heroicFeast", "Warrior", "Warrior_Hero", false, {},
     [](EffectFight& f) {
         // Starts five below the maximum, so a full heal would give more than the 2 the check
         // allows.
         f.player->HPCurr = f.player->HPMax - 5;
         return 0;
     },
     [](const EffectFight& f, const Before& b) {
         EXPECT_EQ(f.player->HPMax, b.hpMax + 2);
         EXPECT_EQ(f.player->HPCurr, b.hp + 2);
     }},
    {"Trickster/Attack/pc_c3_att_exploitVenom", "Trickster", "Trickster_FS", true, {}, Poisoned, GruntWeak},
    {"Trickster/Attack/pc_c3_att_exploitVenom", "Trickster", "Trickster_FS", true, {}, nullptr,
     [](const EffectFight& f, const Before& b) {
         EXPECT_FALSE(f.Act(f.grunt)->IsHoldingThisState("hs_actDebuff_weak")) << "not poisoned: no weakness";
         EXPECT_EQ(f.grunt->HPCurr, b.gruntHP - 4);
     }},
    {"Trickster_FS/Tactics/pc_c3_skl_spreadDread", "Trickster", "Trickster_FS", false, {}, Poisoned, GruntWeak},
    // Half as long again: 4 rounds become 6.
    {"Trickster_FS/Attack/pc_c3_att_festerCut", "Trickster", "Trickster_FS", true, {}, Poisoned,
     [](const EffectFight& f, const Before& b) {
         auto hs = f.Act(f.grunt)->GetHSByKey("hs_actDebuff_poisoning");
         ASSERT_TRUE(hs);
         // Whole-number division: 4 + 4 / 2 = 6.
         EXPECT_EQ(hs->GetCountdownInt(), b.mark + b.mark / 2);
     }},
    // Strike Back is given only to a player without it.
    {"Warrior_Defense/Tactics/pc_c1B_skl_readyRiposte", "Warrior", "Warrior_Defense", false, {}, nullptr,
     [](const EffectFight& f, const Before&) {
         auto hs = f.Act(f.player)->GetHSByKey("hs_actBuff_strikeBack");
         ASSERT_TRUE(hs);
         EXPECT_EQ(hs->GetEffectValue(), 3);
     }},
    {"Warrior_Defense/Tactics/pc_c1B_skl_readyRiposte", "Warrior", "Warrior_Defense", false, {},
     [](EffectFight& f) {
         // Gives a strength of 1, different from the 3 the card would give, so the check can tell
         // an untouched state from one replaced or added to.
         f.Act(f.player)->AddState(f.player, "hs_actBuff_strikeBack", 1, -1);
         return 0;
     },
     [](const EffectFight& f, const Before&) {
         EXPECT_EQ(f.Act(f.player)->GetHSByKey("hs_actBuff_strikeBack")->GetEffectValue(), 1);
     }},
    {"Wizard_Lightning/Tactics/pc_c2B_skl_staticField", "Wizard", "Wizard_Lightning", false, {}, nullptr, GruntWeak},
    {"Warrior/Tactics/pc_c1_skl_scoutPath", "Warrior", "Warrior_Hero", false, {}, nullptr,
     [](const EffectFight& f, const Before&) { EXPECT_EQ(f.player->ExtraWalkStepNextTurn, 2); }},
    {"Trickster/Tactics/pc_c3_skl_riskyHaste", "Trickster", "Trickster_FS", false, {},
     [](EffectFight& f) {
         f.OnDrawPile("pc_c3_att_weakIfNot", 2);
         // The -100 only fills in for a player without the trickster's controller; the check then
         // fails on its own assertion before the number is used.
         return f.player->TricksterCtrl ? f.player->TricksterCtrl->NextInitThreatVal : -100;
     },
     [](const EffectFight& f, const Before& b) {
         // One card played and two drawn from those put on the pile.
         EXPECT_EQ(f.HandSize(), b.handSize - 1 + 2);
         ASSERT_TRUE(f.player->TricksterCtrl);
         EXPECT_EQ(f.player->TricksterCtrl->NextInitThreatVal, b.mark + 2);
     }},
    {"Warrior_Hero/Tactics/pc_c1A_skl_drillBasics", "Warrior", "Warrior_Hero", false, {"Warrior/Attack/pc_c1_attMid"}, nullptr,
     [](const EffectFight& f, const Before& b) {
         // The effect waits for a later attack, so the check plays one itself. It compares with
         // the HP before both plays: 6 + 1 = 7.
         f.onGrunt("pc_c1_attMid");
         EXPECT_EQ(f.grunt->HPCurr, b.gruntHP - 7) << "the Strike's 6 and one";
     }},
    {"Warrior_Berserker/Tactics/pc_c1C_skl_battleRhythm", "Warrior", "Warrior_Berserker", false,
     {"Warrior/Attack/pc_c1_attMid"}, nullptr,
     [](const EffectFight& f, const Before&) {
         // A player without the anger state counts as having 0, so the rise by one can be measured
         // whether or not there was some before.
         auto anger = [&] {
             auto hs = f.Act(f.player)->GetHSByKey("hs_actBuff_anger");
             return hs ? hs->GetEffectValue() : 0;
         };
         const int was = anger();
         f.onGrunt("pc_c1_attMid");
         EXPECT_EQ(anger(), was + 1);
     }},
    {"Warrior/Tactics/pc_c1_skl_shakeOff", "Warrior", "Warrior_Hero", false, {},
     [](EffectFight& f) {
         // The weakness comes from the grunt, as it would in a fight, and must be gone together
         // with other negative states.
         f.Act(f.player)->AddState(f.grunt, "hs_actDebuff_weak", -1, 2);
         return 0;
     },
     [](const EffectFight& f, const Before&) { EXPECT_FALSE(f.Act(f.player)->IsAnyNegativeHS()); }},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_digIn", "Warrior", "Warrior_Defense", false, {}, nullptr,
     [](const EffectFight& f, const Before& b) {
         EXPECT_EQ(f.player->DefenseVal, b.def + 8);
         EXPECT_EQ(f.player->walkStepPointRuntime, 0);
     }},
    // 2, and 2 for each of the four rounds of poisoning.
    {"Trickster_FS/Attack/pc_c3_att_venomRupture", "Trickster", "Trickster_FS", true, {}, Poisoned,
     [](const EffectFight& f, const Before& b) { EXPECT_EQ(f.grunt->HPCurr, b.gruntHP - 2 - 2 * b.mark); }},
    // The card played before leaves the discard pile, and a card is drawn in the reshuffle's place.
    {"Wizard/Tactics/pc_c2_skl_reshuffle", "Wizard", "Wizard_Normal", false, {"Wizard/Tactics/pc_c2_skl_planAhead"},
     [](EffectFight& f) {
         // Playing the other card first puts it on the discard pile, and the answer records that
         // none of it is in the hand. A later draw may bring it back, so the check looks only at
         // the discard pile and the hand's size.
         f.anyCell("pc_c2_skl_planAhead");
         return f.HandCount("pc_c2_skl_planAhead");
     },
     [](const EffectFight& f, const Before& b) {
         EXPECT_EQ(b.mark, 0);
         const auto& discard = f.hand->Deck().DiscardList;
         EXPECT_EQ(std::count_if(discard.begin(), discard.end(),
                                 [](const auto& c) { return c && c->Base.LocNameKey == "pc_c2_skl_planAhead"; }),
                   0);
         // The reshuffle leaves the hand and one drawn card takes its place.
         EXPECT_EQ(f.HandSize(), b.handSize - 1 + 1);
     }},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_turtleUp", "Warrior", "Warrior_Defense", false, {},
     [](EffectFight& f) { return f.player->DefenseVal = 5; },
     [](const EffectFight& f, const Before&) {
         // Doubled from the 5 set by the preparation, at the price of two steps in the next turn.
         EXPECT_EQ(f.player->DefenseVal, 10);
         EXPECT_EQ(f.player->ExtraWalkStepNextTurn, -2);
     }},
    {"Trickster_FS/Tactics/pc_c3_skl_callBlades", "Trickster", "Trickster_FS", false, {},
     [](EffectFight& f) {
         // Two cards of the wanted kind and one other, so that a draw that ignores the kind would
         // bring the wrong card into the hand.
         f.OnDrawPile("pc_c3_att_assassinate", 2);
         f.OnDrawPile("pc_c3_att_weakIfNot", 1);
         return 0;
     },
     [](const EffectFight& f, const Before&) {
         EXPECT_EQ(f.HandCount("pc_c3_att_assassinate"), 2);
         EXPECT_EQ(f.HandCount("pc_c3_att_weakIfNot"), 0);
     }},
    {"Warrior/Tactics/pc_c1_skl_readyBlade", "Warrior", "Warrior_Hero", false, {},
     [](EffectFight& f) {
         // A defence card and an attack lie on the pile. Only the attack may be drawn, which the
         // check shows by looking for both.
         f.OnDrawPile("pc_c1_defenseBase", 1);
         f.OnDrawPile("pc_c1_attMid", 1);
         return 0;
     },
     [](const EffectFight& f, const Before&) {
         EXPECT_EQ(f.HandCount("pc_c1_defenseBase"), 0);
         UIPlayerCardV3* strike = nullptr;
         for (UIPlayerCardV3* w : f.hand->GetAllHandCardSeq())
             if (w->CardDefine && w->CardDefine->Base.LocNameKey == "pc_c1_attMid") strike = w;
         // Fatal, as the cost is read from this widget next.
         ASSERT_TRUE(strike);
         EXPECT_EQ(strike->CardDefine->GetAPCostRuntime(f.player->ActionPointCurr), 0) << "one less this turn";
     }},
    // Beside the fire ring's flames.
    {"Wizard_Fire/Tactics/pc_c2A_skl_kindleThought", "Wizard", "Wizard_Fire", false, {"Wizard_Fire/Tactics/pc_c2A_skl_fireRing"},
     [](EffectFight& f) {
         f.anyCell("pc_c2A_skl_fireRing");
         // Three cards are on offer but two may be drawn, so the check also catches a card that
         // draws too many.
         f.OnDrawPile("pc_c2_skl_planAhead", 3);
         return 0;
     },
     [](const EffectFight& f, const Before& b) { EXPECT_EQ(f.HandSize(), b.handSize - 1 + 2); }},
    {"Wizard_Fire/Tactics/pc_c2A_skl_kindleThought", "Wizard", "Wizard_Fire", false, {},
     [](EffectFight& f) {
         // The same three cards lie ready as in the row above. The hand staying one smaller
         // therefore comes from the missing fire and not from an empty pile.
         f.OnDrawPile("pc_c2_skl_planAhead", 3);
         return 0;
     },
     [](const EffectFight& f, const Before& b) { EXPECT_EQ(f.HandSize(), b.handSize - 1) << "no fire: no draw"; }},
    // Two drawn, one of the hand discarded.
    {"Trickster/Tactics/pc_c3_skl_blindShuffle", "Trickster", "Trickster_FS", false, {"Trickster/Attack/pc_c3_att_weakIfNot"},
     [](EffectFight& f) {
         // Gives two cards to draw and answers the size of the discard pile, which the check
         // expects to grow by two.
         f.OnDrawPile("pc_c3_def_sortOut", 2);
         return static_cast<int>(f.hand->Deck().DiscardList.size());
     },
     [](const EffectFight& f, const Before& b) {
         EXPECT_EQ(f.HandSize(), b.handSize - 1 + 2 - 1);
         EXPECT_EQ(static_cast<int>(f.hand->Deck().DiscardList.size()), b.mark + 2) << "the card played and the one thrown";
     }},
    {"Trickster/Tactics/pc_c3_skl_scoutAhead", "Trickster", "Trickster_FS", false, {}, nullptr,
     [](const EffectFight& f, const Before&) {
         // Both effects wait for the next turn, so the test reads the stored amounts and does not
         // play on to see them used.
         EXPECT_EQ(f.player->extraToDrawCardAmt, 1);
         EXPECT_EQ(f.player->ExtraWalkStepNextTurn, 2);
     }},
    {"Wizard/Tactics/pc_c2_skl_planAhead", "Wizard", "Wizard_Normal", false, {}, nullptr,
     [](const EffectFight& f, const Before&) { EXPECT_EQ(f.player->extraToDrawCardAmt, 2); }},
    {"Warrior/Tactics/pc_c1_skl_catchBreath", "Warrior", "Warrior_Hero", false, {}, nullptr,
     [](const EffectFight& f, const Before&) { EXPECT_EQ(f.player->extraToDrawCardAmt, 1); }},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachEffectCard, ::testing::ValuesIn(kEffectCards));

}  // namespace
