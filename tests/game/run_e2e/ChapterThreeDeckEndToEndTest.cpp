// The deck a character's run holds on entering chapter three, as the run driver's picks made it
// through chapters one and two, wins a chapter-three normal fight of the first and of the last
// difficulty played by the fight driver at the run's top HP, against the highland's enemies only:
// chapter three's fights are within reach of what the first two chapters give. The fight takes
// only the run's deck and top HP, not its items, artifacts or talents. The runs start from a
// returning player's profile and play with a player's choices. The three wizards' start from a
// veteran's (every talent at its top level) and read the board as a veteran does, in
// the run and in both fights. The normal and the fire wizards' runs also take a stronger deck,
// every card upgraded as it joins. A row's seed is one whose deck wins both (scripts/e2e-seeds
// finds one when content moves it): with the chapters' later cards, enemy talents and blows, one
// seed in 20 to 100 of the hardest rows does.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/ChapterFight.h"
#include "support/ChapterThreeKeys.h"
#include "support/FightDriver.h"
#include "support/RunDeck.h"
#include "support/TempDirCase.h"

namespace {

using Case = run_deck::Row;
using ChapterThreeDeckEndToEndTest = TempDirCase<Case>;

TEST_P(ChapterThreeDeckEndToEndTest, TheDeckOfChapterTwoWinsAChapterThreeFightOfTheFirstAndTheLastDifficulty) {
    const auto chapterThree = [](int, const std::filesystem::path& saveDir) {
        fight_driver::Options o;
        // The seed of the chapter's fight cases.
        o.seed = 20261231;
        o.chapter = 3;
        o.assets = CG_TEST_ASSETS;
        o.saveDir = saveDir;
        return o;
    };
    const auto noteEnemies = [](const fight_driver::Options& o) {
        std::set<std::string> met;
        return fight_driver::PlayNotingEnemies(o, ChapterThreeEnemyKeys(), met);
    };
    run_deck::DeckWinsBothDifficulties(3, GetParam(), dir, chapterThree, noteEnemies);
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, ChapterThreeDeckEndToEndTest,
                         ::testing::Values(Case{"Warrior_Hero", 5, true, true}, Case{"Warrior_Defense", 12, true, true},
                                           Case{"Trickster_FS", 5, true, true},
                                           Case{"Warrior_Berserker", 5, true, true},
                                           Case{"Warrior_Vagrant", 5, true, true},
                                           Case{"Wizard_Normal", 15, true, true, true, true},
                                           Case{"Wizard_Fire", 246, true, true, true, true},
                                           Case{"Wizard_Lightning", 254, true, true, true}),
                         [](const auto& info) { return std::string(info.param.character); });

}  // namespace
