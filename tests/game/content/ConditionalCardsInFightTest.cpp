// The pool cards whose numbers follow the fight (HP lost, last round's attack, defence held,
// step points left, plays this fight) and the ones a condition lets into play (defence, a
// star's light, a hand without attacks), played by hand from the shipped assets in a fight of
// one grunt; and the enemy blows that move the player (shove, drag, hurl, stomp), played by a
// grunt on the player from the shipped enemy cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/ShippedCardsInFight.h"

namespace {

// A test runs in a fixed order: Start deals the deck and sets grunt, SideBySide or
// PlayerBesideGrunt places the pair, then OnGrunt, AnyCell or GruntPlays acts. Everything after
// Start dereferences grunt, which is null until then.
class RuleCardsInFight : public ShippedCardsInFightTest {
protected:
    void SetUp() override {
        ShippedCardsInFightTest::SetUp();
        // Both tables are registered after the base set-up and before a test body deals a deck or
        // runs a card.
        RegisterHoldingStateTables();
        RegisterBehaviourSeriesTables();
    }
    // A fatal assertion leaves only the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would run on with grunt still null.
    void Start(const std::vector<std::string>& paths, const std::string& category, const std::string& charactor) {
        ASSERT_NO_FATAL_FAILURE(ShippedDeck(paths));
        ASSERT_NO_FATAL_FAILURE(StartAs(category, charactor));
        player->ActionPointCurr = 6;
        const auto enemies = stage->GetAllEnemies(true);
        ASSERT_FALSE(enemies.empty());
        grunt = enemies.front();
        // Sixty HP outlasts the expected blows, the largest being 9, so the loss read afterwards
        // is the card's full number and the grunt is still there to be read.
        grunt->HPMax = grunt->HPCurr = 60;
    }
    // The map bounds are tested first, so the lookups after them get only cells on the map. A
    // missing list and an empty one both count as nobody standing there.
    bool Free(Crdnt c) {
        Map64Ctrl* map = stage->MapCtrl.Get();
        if (!GridMapUtils::IsInMap(c) || !map->GetFloorGOByCrdnt(c) || !map->CanStepInto(c)) return false;
        Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(c);
        return !l || l->empty();
    }
    // The grunt and the player side by side on a line with `ahead` free cells beyond the player
    // and `behind` beyond the grunt; answers the way from the grunt to the player ({0, 0}: none).
    Crdnt SideBySide(int ahead, int behind) {
        // Only straight neighbours are tried, so a real way is never {0, 0} and that value can
        // stand for no place found.
        const Crdnt dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                for (const Crdnt d : dirs) {
                    const Crdnt g{x, y};
                    bool ok = Free(g) || g == grunt->Crdnt;
                    // The player's present cell counts as free here, as the grunt's does for g,
                    // because each is about to be placed anew. With ahead 2, g {2, 3} and d {1,
                    // 0}, the cells checked are {3, 3}, {4, 3} and {5, 3}: the player's place and
                    // two beyond it.
                    for (int i = 1; i <= ahead + 1 && ok; ++i) ok = Free({g.x + d.x * i, g.y + d.y * i}) || Crdnt{g.x + d.x * i, g.y + d.y * i} == player->Crdnt;
                    // No exception is made behind the grunt: a cell where either of them stands
                    // now rules the candidate out, and the search goes on.
                    for (int i = 1; i <= behind && ok; ++i) ok = Free({g.x - d.x * i, g.y - d.y * i});
                    if (!ok) continue;
                    // The checks above keep g off the player's cell and the player's target off
                    // the grunt's, so neither move lands on the other piece, whichever goes first.
                    stage->MapCtrl->TransOnFloorThing(grunt, g);
                    stage->MapCtrl->TransPlayer({g.x + d.x, g.y + d.y});
                    eng::Engine::Step();
                    // The positions are read back after one engine step; if a move did not take,
                    // the search continues from wherever the two now stand.
                    if (grunt->Crdnt == g && player->Crdnt == Crdnt{g.x + d.x, g.y + d.y}) return d;
                }
        return {0, 0};
    }
    void PlayerBesideGrunt() {
        ASSERT_NE(SideBySide(0, 0), (Crdnt{0, 0})) << "no two free cells side by side";
    }
    // The choice is made by comparing with the grunt's cell at the moment it is asked, so a grunt
    // that has moved is still found. The tests read {-1, -1} as a card that was not played.
    Crdnt OnGrunt(const std::string& key) {
        return PlayCard(key, [&](Crdnt c) { return c == grunt->Crdnt; });
    }
    Crdnt AnyCell(const std::string& key) {
        return PlayCard(key, [](Crdnt) { return true; });
    }
    // The grunt plays the shipped enemy card of that folder on the player's cell.
    void GruntPlays(const std::string& folder, const std::string& key) {
        // The folder's cards are loaded before the key is looked up. The card then runs straight
        // through the actuator, from the grunt's cell to the player's, without the enemy's own
        // choice of card.
        loader->LoadCardsOfEnemy(folder);
        CardV3Actuator::CardList cards{loader->GetEnemyCardDefineByKey(key)};
        ASSERT_TRUE(cards.front()) << key;
        auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(grunt, grunt->Crdnt, &cards, nullptr, nullptr);
        CardV3Actuator::ExecuteCards(CardV3Actuator::GetActReleasePreview(grunt, grunt->Crdnt, player->Crdnt,
                                                                          &cards, nullptr, tiles, nullptr, nullptr));
        ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900)) << key;
        // The condition is never true, so this simply runs 30 more steps after the action has
        // ended, letting late effects settle before the test reads positions and HP.
        StepUntil([] { return false; }, 30);
    }

    // Set by Start to the first enemy on the stage; the fixture does not own it.
    Enemy* grunt = nullptr;
};

// ---- Cards whose numbers follow the fight ----------------------------------------------------

struct Grows {
    const char* path;  // under Conf_CardV3/
    const char* charactor;
    // A plain function pointer, so the rows' lambdas capture nothing and reach the fight through
    // the two arguments or through globals.
    void (*prep)(Player*, CardV3Define*);  // the condition made true, on the player and the hand card
    // Above zero it also decides that the card is played on the grunt; at zero the card goes to
    // any cell and the grunt's HP is not checked.
    int gruntLoss;                         // with the condition: the blow's damage
    int defGain;                           // or the defence the card gives
};
void PrintTo(const Grows& c, std::ostream* os) { *os << c.path; }

class EachGrowingCard : public RuleCardsInFight, public ::testing::WithParamInterface<Grows> {};

TEST_P(EachGrowingCard, PlayedWithItsConditionItGivesItsRaisedNumber) {
    const Grows& c = GetParam();
    const std::string path = c.path;
    // The key is the last part of the path: "Warrior/Attack/pc_c1_att_followUp" gives
    // "pc_c1_att_followUp".
    const std::string key = path.substr(path.rfind('/') + 1);
    ASSERT_NO_FATAL_FAILURE(Start({path}, "Warrior", c.charactor));
    ASSERT_NO_FATAL_FAILURE(PlayerBesideGrunt());
    UIPlayerCardV3* w = Widget(key);
    ASSERT_TRUE(w && w->CardDefine);
    player->DefenseVal = 0;
    c.prep(player, w->CardDefine.get());
    // Read after prep, which may itself set the defence, so the difference is the card's doing
    // alone. With defence prepared at 5, a gain would be counted from 5, not from 0.
    const int hp = grunt->HPCurr, def = player->DefenseVal;
    ASSERT_NE(c.gruntLoss > 0 ? OnGrunt(key) : AnyCell(key), (Crdnt{-1, -1}));
    if (c.gruntLoss > 0) {
        EXPECT_EQ(grunt->HPCurr, hp - c.gruntLoss) << key;
    }
    if (c.defGain > 0) {
        EXPECT_EQ(player->DefenseVal, def + c.defGain) << key;
    }
}

// Rows sharing a path pin both sides of a condition. The braced strike deals 3 at defence 4 and 6
// at defence 5, so its step lies exactly there; the last stand deals 3, 6 and 9 at untouched, two
// fifths and one fifth HP. The drilled guard gives 1 unplayed and 5 after two plays.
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
     [](Player*, CardV3Define* c) { c->RuntimeThings->PlayedTimesSess = 2; }, 0, 5},
    {"Warrior_Berserker/DefRegenImprove/pc_c1C_def_woundGuard", "Warrior_Berserker",
     [](Player* p, CardV3Define*) { p->HPCurr = p->HPMax / 2; }, 0, 8},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachGrowingCard, ::testing::ValuesIn(kGrows));

// ---- Cards a condition lets into play ----------------------------------------------------------

struct Gated {
    const char* path;
    const char* charactor;
    const char* other;                    // a second deck card, or empty
    // Takes the base fixture because EachGatedCard is declared further down; the rows cast it
    // back, which holds only while that class is the one passing itself in.
    void (*open)(RuleCardsInFight*);      // makes the condition true
    int gruntLoss, defGain;
};
void PrintTo(const Gated& c, std::ostream* os) { *os << c.path; }

// The helpers are protected in the base, so they are made public here for the table's lambdas,
// which are not members.
class EachGatedCard : public RuleCardsInFight, public ::testing::WithParamInterface<Gated> {
public:
    using RuleCardsInFight::AnyCell;
    using RuleCardsInFight::OnGrunt;
    Player* Me() { return player; }
};

TEST_P(EachGatedCard, ItIsRefusedUntilItsConditionHoldsAndThenPlays) {
    const Gated& c = GetParam();
    const std::string path = c.path;
    const std::string key = path.substr(path.rfind('/') + 1);
    std::vector<std::string> deck{path};
    if (*c.other) deck.push_back(c.other);
    ASSERT_NO_FATAL_FAILURE(Start(deck, "Warrior", c.charactor));
    ASSERT_NO_FATAL_FAILURE(PlayerBesideGrunt());
    player->DefenseVal = 0;
    UIPlayerCardV3* w = Widget(key);
    ASSERT_TRUE(w);
    // A tap on the refused card selects nothing: no placing zone opens.
    ASSERT_TRUE(StepUntil([&] { return w->IsUsable(); }));
    w->RunTapEvent();
    StepUntil([] { return false; }, 10);
    EXPECT_FALSE(player->CoreActionPlacableHLZoneCtrl) << key << " before its condition";
    c.open(this);
    // Read only after the condition is opened, since opening can play a card of its own: the quiet
    // study's row first strikes the grunt with the deck's attack.
    const int hp = grunt->HPCurr, def = player->DefenseVal;
    ASSERT_NE(c.gruntLoss > 0 ? OnGrunt(key) : AnyCell(key), (Crdnt{-1, -1}));
    if (c.gruntLoss > 0) {
        EXPECT_EQ(grunt->HPCurr, hp - c.gruntLoss) << key;
    }
    if (c.defGain > 0) {
        EXPECT_EQ(player->DefenseVal, def + c.defGain) << key;
    }
}

// Each row opens its card differently: by setting defence to 2, by playing the star card first, or
// by playing the only attack out of the hand.
const Gated kGated[] = {
    {"Warrior_Defense/Attack/pc_c1B_att_shieldCharge", "Warrior_Defense", "",
     [](RuleCardsInFight* t) { static_cast<EachGatedCard*>(t)->Me()->DefenseVal = 2; }, 7, 0},
    {"Warrior_Defense/DefRegenImprove/pc_c1B_def_starlitGuard", "Warrior_Defense", "Warrior_Defense/Tactics/pc_c1B_skl_starAtFeet",
     [](RuleCardsInFight* t) { static_cast<EachGatedCard*>(t)->AnyCell("pc_c1B_skl_starAtFeet"); }, 0, 8},
    {"Wizard/Tactics/pc_c2_skl_quietStudy", "Warrior_Hero", "Warrior/Attack/pc_c1_attMid",
     [](RuleCardsInFight* t) { static_cast<EachGatedCard*>(t)->OnGrunt("pc_c1_attMid"); }, 0, 3},
};
INSTANTIATE_TEST_SUITE_P(ShippedCards, EachGatedCard, ::testing::ValuesIn(kGated));

// ---- Enemy blows that move the player ---------------------------------------------------------

TEST_F(RuleCardsInFight, TheOrcsShovePushesThePlayerOneCellAndTheOrcStepsAfter) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    // One free cell is enough for the shove; the second shows that it stops after one. From grunt
    // {2, 3} and player {3, 3} with d {1, 0}, the player ends on {4, 3} and the grunt on {3, 3}.
    const Crdnt d = SideBySide(2, 0);
    ASSERT_NE(d, (Crdnt{0, 0}));
    const Crdnt was = player->Crdnt, gruntWas = grunt->Crdnt;
    // With no defence to absorb it, the whole blow shows in HP.
    player->DefenseVal = 0;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_013_orc", "ec_013_shove"));
    EXPECT_EQ(player->Crdnt, (Crdnt{was.x + d.x, was.y + d.y}));
    EXPECT_EQ(grunt->Crdnt, was) << "the orc follows into the cell it emptied";
    EXPECT_NE(grunt->Crdnt, gruntWas);
    EXPECT_EQ(player->HPCurr, hp - 6);
}

TEST_F(RuleCardsInFight, TheMummysDragWalksItBackTwoCellsPullingThePlayerAndHurtingEachStep) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    // The two free cells lie behind the grunt, where it walks. From grunt {4, 3} and player {5, 3}
    // with d {1, 0}, they end on {2, 3} and {3, 3}, and the player loses 4 + 2 * 2 = 8.
    const Crdnt d = SideBySide(0, 2);
    ASSERT_NE(d, (Crdnt{0, 0}));
    const Crdnt was = player->Crdnt, gruntWas = grunt->Crdnt;
    player->DefenseVal = 0;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_021_mummy", "ec_021_dragAway"));
    EXPECT_EQ(grunt->Crdnt, (Crdnt{gruntWas.x - 2 * d.x, gruntWas.y - 2 * d.y}));
    EXPECT_EQ(player->Crdnt, (Crdnt{was.x - 2 * d.x, was.y - 2 * d.y}));
    EXPECT_EQ(player->HPCurr, hp - 4 - 2 * 2) << "the blow, then 2 a cell";
}

TEST_F(RuleCardsInFight, TheYetisHurlThrowsThePlayerOneOrTwoCellsAway) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    // Two free cells beyond the player leave room for either length of throw.
    const Crdnt d = SideBySide(2, 0);
    ASSERT_NE(d, (Crdnt{0, 0}));
    const Crdnt was = player->Crdnt;
    player->DefenseVal = 0;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_022_yeti", "ec_022_hurl"));
    // Both distances are accepted, so the test does not depend on which one this run gives; the
    // damage is the same 7 for either.
    const bool one = player->Crdnt == Crdnt{was.x + d.x, was.y + d.y};
    const bool two = player->Crdnt == Crdnt{was.x + 2 * d.x, was.y + 2 * d.y};
    EXPECT_TRUE(one || two) << player->Crdnt.x << "," << player->Crdnt.y;
    EXPECT_EQ(player->HPCurr, hp - 7);
}

TEST_F(RuleCardsInFight, TheIceBullsStompTossesThePlayerInPlaceHurtsItOnLandingAndShakesIt) {
    ASSERT_NO_FATAL_FAILURE(Start({"Warrior/Attack/pc_c1_attMid"}, "Warrior", "Warrior_Hero"));
    ASSERT_NO_FATAL_FAILURE(PlayerBesideGrunt());
    const Crdnt was = player->Crdnt;
    player->DefenseVal = 0;
    const int hp = player->HPCurr;
    ASSERT_NO_FATAL_FAILURE(GruntPlays("e_039_iceBull", "ec_039_stomp"));
    EXPECT_EQ(player->Crdnt, was);
    EXPECT_EQ(player->HPCurr, hp - 6);
    // Checked after GruntPlays has let the action finish, so the state must outlast the stomp
    // itself.
    EXPECT_TRUE(player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_deterrent"));
}

}  // namespace
