// The deck a character's run holds on entering chapter two, as the run driver's picks made it
// through chapter one, wins a chapter-two normal fight of the first and of the last difficulty
// played by the fight driver: chapter two's fights are within reach of what chapter one gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "support/FightDriver.h"
#include "support/RunDriver.h"
#include "support/TempDirCase.h"

namespace {

// What a player earns before a character opens on the character page, given to the profile: a
// chapter one passed with the character it follows, the talent it asks for, or, for the
// trickster, twenty talent levels (whole talents in the list's order).
void EarnTheUnlock(GameProfileData& profile, const std::string& character) {
    if (character == "Warrior_Defense") profile.ProfileStat->AddCharactorChapterPassCnt("Warrior_Hero", 1);
    if (character == "Wizard_Lightning") profile.ProfileStat->AddCharactorChapterPassCnt("Wizard_Fire", 1);
    if (character == "Warrior_Berserker") profile.SaveTalent("talV3_restOrMeat", 1);
    if (character == "Trickster_FS" && GameAPPGlobal::Conf_Talent) {
        int levels = 0;
        for (const UpgradeItem& item : GameAPPGlobal::Conf_Talent->UpgradeItems) {
            if (levels >= 20) break;
            profile.SaveTalent(item.NameKey, item.GetMaxLevelCanUpgrade());
            levels += item.GetMaxLevelCanUpgrade();
        }
    }
}

struct Case {
    const char* character;
    uint64_t seed;  // a run of this seed reaches chapter two
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.character << " seed " << c.seed; }

using ChapterTwoDeckEndToEndTest = TempDirCase<Case>;

TEST_P(ChapterTwoDeckEndToEndTest, TheDeckOfChapterOneWinsAChapterTwoFightOfTheFirstAndTheLastDifficulty) {
    const std::string character = GetParam().character;
    std::vector<std::shared_ptr<CardV3Define>> deck;
    {
        run_driver::Options o;
        o.character = character;
        o.seed = GetParam().seed;
        o.assets = CG_TEST_ASSETS;
        o.saveDir = dir / "run";
        o.fewestFights = true;
        o.frameSeconds = 0.1f;
        o.takeResets = true;
        o.chapterLimit = 1;
        run_driver::Driver driver(o);
        std::string why;
        ASSERT_TRUE(driver.Boot(why)) << why;
        ASSERT_TRUE(driver.Ctrl() && driver.Ctrl()->GetProfileData() && driver.Ctrl()->GetProfileData()->ProfileStat);
        EarnTheUnlock(*driver.Ctrl()->GetProfileData(), character);
        ASSERT_TRUE(driver.StartRun(why)) << why;
        const run_driver::Report r = driver.Play();
        std::printf("%s to chapter two: %s\n", character.c_str(), r.Describe().c_str());
        ASSERT_EQ(r.end, run_driver::Report::End::Stopped) << r.Describe();
        ASSERT_EQ(r.chapter, 2);
        GameSessionData* sess = driver.Ctrl()->GetSessionData();
        ASSERT_TRUE(sess && sess->CardBackpack);
        for (const auto& card : sess->CardBackpack->allCards)
            if (card) deck.push_back(ObjectMaker::DeepClone(card));
    }
    ASSERT_FALSE(deck.empty());
    for (int difficulty : {1, 4}) {
        SCOPED_TRACE(character + " difficulty " + std::to_string(difficulty));
        fight_driver::Options o = fight_driver::ChapterTwoFight(character, difficulty, CG_TEST_ASSETS,
                                                                dir / ("fight" + std::to_string(difficulty)));
        o.deck = deck;
        fight_driver::Driver driver(o);
        std::string why;
        ASSERT_TRUE(driver.Start(why)) << why;
        const fight_driver::Report r = driver.Play();
        std::printf("%s, %zu cards, difficulty %d: %s\n", character.c_str(), deck.size(), difficulty,
                    r.Describe().c_str());
        EXPECT_TRUE(r.faults.empty());
        EXPECT_EQ(r.end, fight_driver::Report::End::Won) << r.Describe();
    }
}

// The wizards are missing: the automatic player's wizard dies in chapter one (every seed from 1 to
// 12 tried), so no run of theirs brings a deck to chapter two.
INSTANTIATE_TEST_SUITE_P(EachCharacter, ChapterTwoDeckEndToEndTest,
                         ::testing::Values(Case{"Warrior_Hero", 1}, Case{"Warrior_Berserker", 1},
                                           Case{"Warrior_Defense", 9}, Case{"Warrior_Vagrant", 1},
                                           Case{"Trickster_FS", 21}),
                         [](const auto& info) { return std::string(info.param.character); });

}  // namespace
