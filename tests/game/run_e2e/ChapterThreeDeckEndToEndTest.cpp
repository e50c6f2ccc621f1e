// The deck a character's run holds on entering chapter three, as the run driver's picks made it
// through chapters one and two, wins a chapter-three normal fight of the first and of the last
// difficulty played by the fight driver at the run's top HP, against the highland's enemies only:
// chapter three's fights are within reach of what the first two chapters give. The runs start
// from a returning player's profile and play with a player's choices. The berserker, the vagrant
// and the three wizards have no row: no seed tried brings their runs to chapter three, and the
// chapter's fight cases (fight_e2e/ChapterThreeFightEndToEndTest) give them a stand-in deck.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game/run/GameSessionData.h"
#include "support/ChapterFight.h"
#include "support/ChapterThreeKeys.h"
#include "support/FightDriver.h"
#include "support/RunDeck.h"
#include "support/TempDirCase.h"

namespace {

using Case = run_deck::Row;
using ChapterThreeDeckEndToEndTest = TempDirCase<Case>;

TEST_P(ChapterThreeDeckEndToEndTest, TheDeckOfChapterTwoWinsAChapterThreeFightOfTheFirstAndTheLastDifficulty) {
    const Case c = GetParam();
    const std::string character = c.character;
    const run_deck::Entering run = run_deck::OnEntering(3, c, dir / "run");
    ASSERT_FALSE(run.deck.empty()) << run.why;
    for (int difficulty : {1, 4}) {
        SCOPED_TRACE(character + " difficulty " + std::to_string(difficulty));
        fight_driver::Options o;
        o.character = character;
        // The seed of the chapter's fight cases.
        o.seed = 20261231;
        o.chapter = 3;
        o.difficulty = difficulty;
        o.assets = CG_TEST_ASSETS;
        o.saveDir = dir / ("fight" + std::to_string(difficulty));
        o.deck = run.deck;
        o.playerChoices = c.playerChoices;
        o.onRunStarted = [hp = run.maxHP](GameSessionData& s) { s.PlayerMaxHP = s.PlayerCurrHP = hp; };
        std::set<std::string> met;
        const fight_driver::Report r = fight_driver::PlayNotingEnemies(o, ChapterThreeEnemyKeys(), met);
        std::printf("%s, %zu cards, %d HP, difficulty %d: %s\n", character.c_str(), run.deck.size(), run.maxHP,
                    difficulty, r.Describe().c_str());
        EXPECT_EQ(r.end, fight_driver::Report::End::Won) << r.Describe();
    }
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, ChapterThreeDeckEndToEndTest,
                         ::testing::Values(Case{"Warrior_Hero", 2, true, true}, Case{"Warrior_Defense", 3, true, true},
                                           Case{"Trickster_FS", 1, true, true}),
                         [](const auto& info) { return std::string(info.param.character); });

}  // namespace
