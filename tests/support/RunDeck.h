#pragma once
// The deck a character's run holds on entering a chapter, as the run driver's picks made it
// through the chapters before: the run is played from New Game until the chapter's map is
// ready, and its cards are cloned off the run (upgrades kept), with the run's top HP.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/GameSessionData.h"
#include "support/FightDriver.h"
#include "support/RowSeed.h"
#include "support/RunDriver.h"

namespace run_deck {

// What a player earns before a character opens on the character page, given to the profile: a
// chapter one passed with the character it follows, the talent it asks for, or, for the
// trickster, twenty talent levels (whole talents in the list's order).
inline void EarnTheUnlock(GameProfileData& profile, const std::string& character) {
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

// A row of the deck tests: the character and a seed whose run reaches the chapter.
struct Row {
    const char* character;
    uint64_t seed;
    // The run and its fights played with a player's choices (run_driver::Options::playerChoices):
    // a wizard feeds and plays its mana cards first, fights in the mode its deck asks for and
    // saves its points for strikes.
    bool playerChoices = false;
    // From a returning player's profile (run_driver::ReturningPlayer): its talents (more HP, a
    // fuller rest, the boss's heal) carry more runs through the bosses.
    bool returning = false;
    // From a veteran's profile instead (run_driver::VeteranPlayer, every talent at its top level),
    // the run and the deck's fights read as a veteran reads the board
    // (fight_driver::Options::veteranTactics).
    bool veteran = false;
    // A stronger deck: every card of the run upgraded as it joins (run_driver::Options::upgradedDeck).
    bool upgradedDeck = false;
};
inline void PrintTo(const Row& r, std::ostream* os) { *os << r.character << " seed " << r.seed; }

struct Entering {
    std::vector<std::shared_ptr<CardV3Define>> deck;
    int maxHP = 0;
    // Why no deck was taken (the run died on the way, or did not start).
    std::string why;
};

// The run of the row's character from its seed, on the fewest fights, a lost fight retried while
// resets last, stopped once chapter `chapter`'s map is ready.
inline Entering OnEntering(int chapter, const Row& row, const std::filesystem::path& saveDir) {
    const std::string character = row.character;
    Entering out;
    run_driver::Options o;
    o.character = character;
    o.seed = row_seed::Played(row.seed);
    o.assets = CG_TEST_ASSETS;
    o.saveDir = saveDir;
    o.fewestFights = true;
    o.frameSeconds = 0.1f;
    o.takeResets = true;
    o.chapterLimit = chapter - 1;
    o.playerChoices = row.playerChoices;
    o.returningPlayer = row.returning;
    o.veteranPlayer = row.veteran;
    o.veteranTactics = row.veteran;
    o.upgradedDeck = row.upgradedDeck;
    run_driver::Driver driver(o);
    if (!driver.Boot(out.why)) return out;
    GameProfileData* profile = driver.Ctrl() ? driver.Ctrl()->GetProfileData() : nullptr;
    if (!profile || !profile->ProfileStat) return out.why = "no profile", out;
    EarnTheUnlock(*profile, character);
    if (!driver.StartRun(out.why)) return out;
    const run_driver::Report r = driver.Play();
    std::printf("%s seed %llu to chapter %d: %s\n", character.c_str(), static_cast<unsigned long long>(o.seed),
                chapter, r.Describe().c_str());
    if (r.end != run_driver::Report::End::Stopped || r.chapter != chapter) return out.why = r.Describe(), out;
    GameSessionData* sess = driver.Ctrl()->GetSessionData();
    if (!sess || !sess->CardBackpack) return out.why = "no run to take the deck of", out;
    for (const auto& card : sess->CardBackpack->allCards)
        if (card) out.deck.push_back(ObjectMaker::DeepClone(card));
    out.maxHP = sess->PlayerMaxHP;
    if (out.deck.empty()) out.why = "the run holds no card";
    return out;
}

// The row's deck on entering `chapter`, at the run's top HP, in the fight `fightOf` gives for the
// first and for the last difficulty (a save folder of each under `dir`), played by `play`: each
// fight is won, without a fault.
using FightOf = std::function<fight_driver::Options(int difficulty, const std::filesystem::path& saveDir)>;
using Play = std::function<fight_driver::Report(const fight_driver::Options&)>;
inline fight_driver::Report PlayPlainly(const fight_driver::Options& o) {
    fight_driver::Driver driver(o);
    std::string why;
    if (!driver.Start(why)) {
        ADD_FAILURE() << why;
        return {};
    }
    const fight_driver::Report r = driver.Play();
    EXPECT_TRUE(r.faults.empty()) << r.Describe();
    return r;
}
inline void DeckWinsBothDifficulties(int chapter, const Row& row, const std::filesystem::path& dir,
                                     const FightOf& fightOf, const Play& play = PlayPlainly) {
    const std::string character = row.character;
    const Entering run = OnEntering(chapter, row, dir / "run");
    ASSERT_FALSE(run.deck.empty()) << run.why;
    for (int difficulty : {1, 4}) {
        SCOPED_TRACE(character + " difficulty " + std::to_string(difficulty));
        fight_driver::Options o = fightOf(difficulty, dir / ("fight" + std::to_string(difficulty)));
        o.character = character;
        o.difficulty = difficulty;
        o.deck = run.deck;
        o.playerChoices = row.playerChoices;
        o.veteranTactics = row.veteran;
        o.onRunStarted = [hp = run.maxHP](GameSessionData& s) { s.PlayerMaxHP = s.PlayerCurrHP = hp; };
        const fight_driver::Report r = play(o);
        std::printf("%s, %zu cards, %d HP, difficulty %d: %s\n", character.c_str(), run.deck.size(), run.maxHP,
                    difficulty, r.Describe().c_str());
        EXPECT_EQ(r.end, fight_driver::Report::End::Won) << r.Describe();
    }
}

}  // namespace run_deck
