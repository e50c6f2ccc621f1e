// The deck a character's run holds on entering chapter two, as the run driver's picks made it
// through chapter one, wins a chapter-two normal fight of the first and of the last difficulty
// played by the fight driver at the run's top HP: chapter two's fights are within reach of what
// chapter one gives. The berserker, the vagrant and the wizards play with a player's choices from a
// returning player's profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FightDriver.h"
#include "support/RunDeck.h"
#include "support/TempDirCase.h"

namespace {

using Case = run_deck::Row;

using ChapterTwoDeckEndToEndTest = TempDirCase<Case>;

TEST_P(ChapterTwoDeckEndToEndTest, TheDeckOfChapterOneWinsAChapterTwoFightOfTheFirstAndTheLastDifficulty) {
    const std::string character = GetParam().character;
    run_deck::DeckWinsBothDifficulties(2, GetParam(), dir, [&](int difficulty, const std::filesystem::path& saveDir) {
        return fight_driver::ChapterTwoFight(character, difficulty, CG_TEST_ASSETS, saveDir);
    });
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, ChapterTwoDeckEndToEndTest,
                         ::testing::Values(Case{"Warrior_Hero", 5}, Case{"Warrior_Berserker", 1, true, true},
                                           Case{"Warrior_Defense", 9}, Case{"Warrior_Vagrant", 3, true, true},
                                           Case{"Trickster_FS", 12}, Case{"Wizard_Fire", 2, true, true},
                                           Case{"Wizard_Normal", 9, true, true},
                                           Case{"Wizard_Lightning", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.character); });

}  // namespace
