// A won fight of chapter two and of chapter three drops by that chapter's own records: at the
// award the item roll reads the fight configuration of the chapter the fight was built from (not
// chapter one's), and the items it may draw are those of that chapter, later-chapter items
// included, never one from a chapter not reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/artifacts_items/ItemV3Producer.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/fight/StageCtrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_run/AwardItemDrops.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"

namespace {

using Report = fight_driver::Report;
// A chapter and a seeded fight of it that the character wins.
struct DropsFight {
    int chapter;
    const char* character;
    uint64_t seed;
};
void PrintTo(const DropsFight& f, std::ostream* os) { *os << "chapter " << f.chapter << " " << f.character; }
using ChapterDropsEndToEndTest = TempDirCase<DropsFight>;

// The chapter object the record stands under ("" when none).
std::string ChapterOf(const ConfStageFight* conf) {
    for (const eng::GameObject* go = conf ? conf->gameObject() : nullptr; go; go = go->parent())
        if (go->name().rfind("Chapter_", 0) == 0) return go->name();
    return {};
}

TEST_P(ChapterDropsEndToEndTest, TheWinsItemRollReadsTheChaptersOwnFightRecordAndItemPool) {
    const int chapter = GetParam().chapter;
    fight_driver::Options o;
    o.character = GetParam().character;
    o.seed = GetParam().seed;
    o.playerChoices = true;
    o.chapter = chapter;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    // A run that reached this chapter: more hit points than a first fight's and its cards upgraded.
    o.onRunStarted = [](GameSessionData& run) {
        run.PlayerMaxHP = run.PlayerCurrHP = 150;
        if (!run.CardBackpack) return;
        for (const auto& card : run.CardBackpack->allCards) {
            if (!card || card->UpgradeAndUnlock.UpgradeDealer.ClassName.empty()) continue;
            const int level = card->RuntimeThings ? card->RuntimeThings->UpgradeLv : 0;
            for (int l = level; l < card->UpgradeAndUnlock.MaxUpgradeLv; ++l) card->RunUpgrade();
        }
    };
    int rolls = 0, times = 0, percent = 0;
    std::string recordChapter;
    std::vector<std::shared_ptr<ItemsV3Define>> pool;
    AwardItemDrops::ProduceItemsOnFightWin = [&] {
        ++rolls;
        StageCtrl* stage = StageCtrl::Current();
        const ConfStageFight* conf = stage ? stage->UsingFightConf.Get() : nullptr;
        recordChapter = ChapterOf(conf);
        times = conf ? conf->ItemDropCalTimes : 0;
        percent = conf ? conf->ItemDropPercent : 0;
        GameSessionData* sess = GameCtrlQueries::Get().Session();
        pool = ItemV3Producer::GetCanProduceItemDefines(sess ? sess->CharactorNameKey : std::string());
        return ItemV3Producer::ProduceOnFightWin();
    };
    struct Reset {
        ~Reset() { AwardItemDrops::ProduceItemsOnFightWin = nullptr; }
    } reset;
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    const Report r = driver.Play();
    ASSERT_EQ(r.end, Report::End::Won) << r.Describe();
    EXPECT_TRUE(r.faults.empty()) << r.Describe();
    ASSERT_EQ(rolls, 1) << "the award rolls the items once";
    EXPECT_EQ(recordChapter, "Chapter_" + std::to_string(chapter));
    EXPECT_GE(times, 1);
    EXPECT_GE(percent, 1);
    bool laterItem = false;
    for (const auto& item : pool) {
        EXPECT_LE(item->DropStartChapter, chapter) << item->Key;
        laterItem = laterItem || item->DropStartChapter >= 2;
    }
    EXPECT_TRUE(laterItem) << "the items first found in chapter two can drop";
}

INSTANTIATE_TEST_SUITE_P(ChaptersTwoAndThree, ChapterDropsEndToEndTest,
                         ::testing::Values(DropsFight{2, "Warrior_Hero", 20261229},
                                           DropsFight{3, "Wizard_Lightning", 20261231}));

}  // namespace
