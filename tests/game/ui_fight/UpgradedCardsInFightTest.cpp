// Upgraded shipped cards played by hand in a started fight do what their upgraded texts say: the
// starshield's star toss reaches four cells, the trickster's slip aside two along a diagonal and
// its disarm draws a card, the starshield's star focus adds its combo and draws a card, and the
// lightning wizard's summoned spirit deals 9.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/GridMapUtils.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/OFTTrap.h"
#include "game/cards/CardTileEffects.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"

namespace {

// Builds a deck from card paths, upgrades every card in it, and plays the first one in a running
// fight. Each test compares the card's displayed text with what the play then does on the board,
// so text and effect cannot drift apart unnoticed. The order is fixed: deck, then start, then any
// moving of the player, then the play. Cells and card counts are read just before the play, since
// it changes them.
class UpgradedCardsInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        UseShippedEffects();
    }
    // The shipped cards as the run's deck, each upgraded once and the first of them drawn first.
    void UpgradedDeck(const std::vector<std::string>& paths) {
        ASSERT_NO_FATAL_FAILURE(ShippedDeck(paths));
        auto& cards = sess->CardBackpack->AllCards();
        // Empty entries in the backpack are skipped.
        for (const auto& card : cards)
            if (card) card->RunUpgrade();
        ASSERT_FALSE(cards.empty());
        // The card under test must therefore be the first path given. Without the mark it could
        // stay in the draw pile, and there would be nothing to play.
        cards.front()->RuntimeThings->MarkAsMustDrawFirst = true;
    }
    // Runs after the deck is set. The map belongs to the started stage, so it is fetched here, and
    // the action points are set by hand to cover the card.
    void Start(const std::string& category, const std::string& charactor) {
        ASSERT_NO_FATAL_FAILURE(StartAs(category, charactor));
        map = stage->MapCtrl.Get();
        player->ActionPointCurr = 3;
    }
    bool Empty(Crdnt c) {
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        return map->CanStepInto(c) && (!list || list->empty());
    }
    static int Distance(Crdnt a, Crdnt b) { return GridMapUtils::GetBlockCntDistance(a, b); }
    // The player moved to the first free cell from which some free cell passes `reaches`.
    void MovePlayerToReach(const std::function<bool(Crdnt from, Crdnt to)>& reaches) {
        for (Crdnt from : GridMapUtils::GetFullMapCrdnts()) {
            // The player is still on the old cell during the search, so only cells free at that
            // moment are considered for either end.
            if (!Empty(from)) continue;
            for (Crdnt to : GridMapUtils::GetFullMapCrdnts())
                if (Empty(to) && reaches(from, to)) {
                    // The player is taken off the old cell before being added to the new one, so
                    // it is never listed on two. The refresh then brings the things on that cell
                    // into position, and the assertion confirms that the player's own coordinate
                    // followed.
                    map->RemoveOnFloorThing(player);
                    map->AddOnFloorThing(from, player);
                    map->RefreshOnFloorThingsPos(from);
                    ASSERT_EQ(player->Crdnt, from);
                    return;
                }
        }
        // Fails the test here, since a later play would otherwise have no matching target.
        FAIL() << "no free cell reaches another";
    }
    // The text of the hand card of that key.
    std::string TextOf(const std::string& key) {
        for (UIPlayerCardV3* w : hand->GetAllHandCardSeq())
            if (w->CardDefine && w->CardDefine->Base.LocNameKey == key)
                return UIPlayerCardV3_FullDisp::GetCardDesc(*w->CardDefine);
        // An empty text matches no expected ending, so a card missing from the hand fails the
        // caller's check.
        return {};
    }

    Map64Ctrl* map = nullptr;
};

// The player is moved first because the start cell might have no free cell exactly 4 away. The
// same lambda picks the position and the target, so both use one meaning of distance.
TEST_F(UpgradedCardsInFightTest, TheUpgradedStarTossLandsAStarFourCellsAway) {
    ASSERT_NO_FATAL_FAILURE(UpgradedDeck({"Warrior_Defense/Tactics/pc_c1B_skl_throwStar"}));
    ASSERT_NO_FATAL_FAILURE(Start("Warrior", "Warrior_Vagrant"));
    const auto fourAway = [](Crdnt from, Crdnt to) { return Distance(from, to) == 4; };
    ASSERT_NO_FATAL_FAILURE(MovePlayerToReach(fourAway));
    EXPECT_TRUE(TextOf("pc_c1B_skl_throwStar").ends_with("Throw a star to a cell within 4.")) << TextOf("pc_c1B_skl_throwStar");
    // Copied before the play, so the target test and the final check measure from where the throw
    // began.
    const Crdnt from = player->Crdnt;
    const Crdnt at = PlayCard("pc_c1B_skl_throwStar", [&](Crdnt c) { return Empty(c) && fourAway(from, c); });
    EXPECT_EQ(Distance(at, from), 4);
    EXPECT_TRUE(map->GetOnFloorThingTypeHere<OFTStar>(at));
}

TEST_F(UpgradedCardsInFightTest, TheUpgradedSlipAsideStepsTwoCellsAlongADiagonal) {
    ASSERT_NO_FATAL_FAILURE(UpgradedDeck({"Trickster/Tactics/pc_c3_skl_sideStep"}));
    ASSERT_NO_FATAL_FAILURE(Start("Trickster", "Trickster"));
    const auto twoAlongADiagonal = [](Crdnt from, Crdnt to) {
        // Both coordinates must differ by exactly 2: from {3, 3} the matches are {1, 1}, {1, 5},
        // {5, 1} and {5, 5}. A one-cell diagonal, also allowed by the text, is left out on purpose
        // so that the longer reach is what gets tested.
        return std::abs(to.x - from.x) == 2 && std::abs(to.y - from.y) == 2;
    };
    ASSERT_NO_FATAL_FAILURE(MovePlayerToReach(twoAlongADiagonal));
    EXPECT_TRUE(TextOf("pc_c3_skl_sideStep").ends_with("Step to a free diagonal cell up to 2 away.")) << TextOf("pc_c3_skl_sideStep");
    const Crdnt from = player->Crdnt;
    const Crdnt at = PlayCard("pc_c3_skl_sideStep", [&](Crdnt c) { return Empty(c) && twoAlongADiagonal(from, c); });
    // An off-board cell is refused here, before the wait for the player to arrive.
    ASSERT_NE(at, (Crdnt{-1, -1}));
    // The step takes time to play out, so the player's coordinate is awaited and not read at once.
    ASSERT_TRUE(StepUntil([&] { return player->Crdnt == at; }, 240));
}

TEST_F(UpgradedCardsInFightTest, TheUpgradedDisarmRemovesATrapAndDrawsACard) {
    // Seven filler cards follow the disarm so that some are left to draw after the opening hand;
    // the check on the draw pile below makes sure of it.
    ASSERT_NO_FATAL_FAILURE(UpgradedDeck({"Trickster/Tactics/pc_c3_skl_rmvTrap", "Trickster/Tactics/pc_c3_skl_sneak",
                                          "Trickster/Tactics/pc_c3_skl_sneak", "Trickster/Tactics/pc_c3_skl_sneak",
                                          "Trickster/Tactics/pc_c3_skl_sneak", "Trickster/Tactics/pc_c3_skl_sneak",
                                          "Trickster/Tactics/pc_c3_skl_sneak", "Trickster/Tactics/pc_c3_skl_sneak"}));
    ASSERT_NO_FATAL_FAILURE(Start("Trickster", "Trickster"));
    EXPECT_TRUE(TextOf("pc_c3_skl_rmvTrap").ends_with("Remove a trap. Draw 1 card.")) << TextOf("pc_c3_skl_rmvTrap");
    Crdnt trap{-1, -1};
    // Takes the first free cell more than one step away, so the trap is neither under the player
    // nor right beside it.
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts())
        if (Empty(c) && Distance(c, player->Crdnt) > 1) {
            trap = c;
            break;
        }
    ASSERT_NE(trap, (Crdnt{-1, -1}));
    ASSERT_TRUE(LogicEffectTileEffects().RunTileEffect({"LET_PlantTrap", {"Trap_BearTrap", 0, 0}}, nullptr, trap));
    // Confirms the trap is there, or its absence after the play would mean nothing.
    ASSERT_TRUE(map->GetOnFloorThingTypeHere<OFTTrap>(trap));
    // Counted before the play. One card leaves and one arrives, so a hand of 5 with 3 to draw
    // should end as 5 and 2.
    const size_t inHand = hand->GetAllHandCardSeq().size();
    const size_t toDraw = stage->Deck.ToDrawList.size();
    ASSERT_GE(toDraw, 1u);
    EXPECT_EQ(PlayCard("pc_c3_skl_rmvTrap", [&](Crdnt c) { return c == trap; }), trap);
    EXPECT_FALSE(map->GetOnFloorThingTypeHere<OFTTrap>(trap));
    ASSERT_TRUE(StepUntil([&] { return hand->GetAllHandCardSeq().size() == inHand; }, 240))
        << "played one, drew one: " << hand->GetAllHandCardSeq().size();
    // The hand size alone would also match if no card had left it; the shorter draw pile proves
    // the draw.
    EXPECT_EQ(stage->Deck.ToDrawList.size(), toDraw - 1);
}

TEST_F(UpgradedCardsInFightTest, TheUpgradedStarFocusAddsItsComboAndDrawsACard) {
    // The fillers serve the draw here as well, with star focus first so that it is in the opening
    // hand.
    ASSERT_NO_FATAL_FAILURE(UpgradedDeck({"Warrior_Defense/Tactics/pc_c1B_skl_starFocus",
                                          "Warrior_Defense/Tactics/pc_c1B_skl_throwStar",
                                          "Warrior_Defense/Tactics/pc_c1B_skl_throwStar",
                                          "Warrior_Defense/Tactics/pc_c1B_skl_throwStar",
                                          "Warrior_Defense/Tactics/pc_c1B_skl_throwStar",
                                          "Warrior_Defense/Tactics/pc_c1B_skl_throwStar",
                                          "Warrior_Defense/Tactics/pc_c1B_skl_throwStar"}));
    ASSERT_NO_FATAL_FAILURE(Start("Warrior", "Warrior_Defense"));
    // The combo lives on this controller, which must exist before it is read.
    ASSERT_TRUE(player->StarshieldCtrl);
    EXPECT_TRUE(TextOf("pc_c1B_skl_starFocus").ends_with("Gain 1 star combo. Draw 1 card.")) << TextOf("pc_c1B_skl_starFocus");
    // Kept as a starting value, so the check asks for a gain of 1 whatever the fight began with.
    const int combo = player->StarshieldCtrl->CurrCombo();
    const size_t inHand = hand->GetAllHandCardSeq().size();
    const size_t toDraw = stage->Deck.ToDrawList.size();
    ASSERT_GE(toDraw, 1u);
    PlayCard("pc_c1B_skl_starFocus", [](Crdnt) { return true; });
    // The combo is expected as soon as PlayCard returns, while the drawn card is waited for below.
    EXPECT_EQ(player->StarshieldCtrl->CurrCombo(), combo + 1);
    ASSERT_TRUE(StepUntil([&] { return hand->GetAllHandCardSeq().size() == inHand; }, 240))
        << "played one, drew one: " << hand->GetAllHandCardSeq().size();
    EXPECT_EQ(stage->Deck.ToDrawList.size(), toDraw - 1);
}

// No filler is needed, since this card draws nothing. Any free cell among those offered will do,
// and the spirit is then looked up on the cell that was used.
TEST_F(UpgradedCardsInFightTest, TheUpgradedSummonPlantsASpiritOfNineDamage) {
    ASSERT_NO_FATAL_FAILURE(UpgradedDeck({"Wizard_Lightning/Tactics/pc_c2B_skl_plantLS"}));
    ASSERT_NO_FATAL_FAILURE(Start("Wizard", "Wizard_Lightning"));
    EXPECT_TRUE(TextOf("pc_c2B_skl_plantLS").ends_with("Summon a lightning spirit within 3 cells. It deals 9 damage.")) << TextOf("pc_c2B_skl_plantLS");
    const Crdnt at = PlayCard("pc_c2B_skl_plantLS", [&](Crdnt c) { return Empty(c); });
    auto* spirit = map->GetOnFloorThingTypeHere<OFTLightningSpirit>(at);
    ASSERT_TRUE(spirit);
    // Reads the damage held by the summoned spirit, so the 9 in the text is matched against the
    // value on the board.
    EXPECT_EQ(spirit->Damage, 9);
}

}  // namespace
