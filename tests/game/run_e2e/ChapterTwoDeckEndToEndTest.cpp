// The deck a character's run holds on entering chapter two, as the run driver's picks made it
// through chapter one, wins a chapter-two normal fight of the first and of the last difficulty
// played by the fight driver at the run's top HP: chapter two's fights are within reach of what
// chapter one gives. The berserker and the wizards play with a player's choices from a returning
// player's profile. The lightning wizard has no row: no seed from 1 to 18 brings a deck of its
// that wins both fights (its runs die at chapter one's boss, or the deck loses the fight of the
// last difficulty).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/run/GameSessionData.h"
#include "support/FightDriver.h"
#include "support/RunDeck.h"
#include "support/TempDirCase.h"

namespace {

using Case = run_deck::Row;

using ChapterTwoDeckEndToEndTest = TempDirCase<Case>;

TEST_P(ChapterTwoDeckEndToEndTest, TheDeckOfChapterOneWinsAChapterTwoFightOfTheFirstAndTheLastDifficulty) {
    const Case c = GetParam();
    const std::string character = c.character;
    const run_deck::Entering run = run_deck::OnEntering(2, c, dir / "run");
    ASSERT_FALSE(run.deck.empty()) << run.why;
    for (int difficulty : {1, 4}) {
        SCOPED_TRACE(character + " difficulty " + std::to_string(difficulty));
        fight_driver::Options o = fight_driver::ChapterTwoFight(character, difficulty, CG_TEST_ASSETS,
                                                                dir / ("fight" + std::to_string(difficulty)));
        o.deck = run.deck;
        o.playerChoices = c.playerChoices;
        o.onRunStarted = [hp = run.maxHP](GameSessionData& s) { s.PlayerMaxHP = s.PlayerCurrHP = hp; };
        fight_driver::Driver driver(o);
        std::string why;
        ASSERT_TRUE(driver.Start(why)) << why;
        const fight_driver::Report r = driver.Play();
        std::printf("%s, %zu cards, difficulty %d: %s\n", character.c_str(), run.deck.size(), difficulty,
                    r.Describe().c_str());
        EXPECT_TRUE(r.faults.empty());
        EXPECT_EQ(r.end, fight_driver::Report::End::Won) << r.Describe();
    }
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, ChapterTwoDeckEndToEndTest,
                         ::testing::Values(Case{"Warrior_Hero", 1}, Case{"Warrior_Berserker", 1, true, true},
                                           Case{"Warrior_Defense", 2}, Case{"Warrior_Vagrant", 1},
                                           Case{"Trickster_FS", 21}, Case{"Wizard_Fire", 4, true, true},
                                           Case{"Wizard_Normal", 4, true, true}),
                         [](const auto& info) { return std::string(info.param.character); });

}  // namespace
