/*
 * Checks the history of finished runs, which is kept per profile slot as numbered pages of ten
 * records plus an index of those pages. RecordRuns changes the shared session and has
 * SavePlayRecord turn it into a record, and the tests then read pages back through LoadHistoryPage
 * or look at the files. They run on slot 1 with the play clock fixed at 100, so a duration depends
 * on StartTimeAt alone. Damage to a page or to the index must not stop later runs from being
 * recorded.
 */
#include "ProfileFixture.h"
#include "engine/services/SaveFileTyped.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/NormalModeSessionData.h"

namespace {

class GamePlayHistoryTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        OpenSlot(1);
        TestGameCtrl().GetLastSessionData = [this] { return &sess; };
        TestGameCtrl().GetPlayClock = [] { return 100.0f; };
        sess.InitOnNewSession();
        sess.CharactorNameKey = "Wizard_Fire";
        sess.CharactorCategoryKey = "Wizard";
        // The history is reached through a shared instance, so an index left from another test
        // would otherwise carry over.
        History().HRI.reset();
    }
    static GamePlayHistory& History() { return *GamePlayHistory::Instance(); }

    // Records runs whose soul orbs number them, so their order can be read back.
    void RecordRuns(int count) {
        for (int i = 0; i < count; ++i) {
            // The counter runs on across calls, so after RecordRuns(3) and RecordRuns(1) the last
            // record holds 4.
            sess.SoulOrbsTemp = ++recorded;
            History().SavePlayRecord(false);
        }
    }
    static std::string Page(int n) { return GamePlayHistory::GetPageFilePath(1, n); }

    NormalModeSessionData sess;
    int recorded = 0;
};

TEST_F(GamePlayHistoryTest, PagesHoldTenAndTheEleventhOpensPageOne) {
    RecordRuns(1);
    EXPECT_EQ(History().GetHRI()->PageAmt, 1);
    EXPECT_TRUE(Exists(Page(0)));
    // 1 + 9 fills page 0 exactly; a page is opened by the record that needs it, not by the one
    // that fills the page before.
    RecordRuns(9);
    EXPECT_EQ(History().GetHRI()->PageAmt, 1);
    EXPECT_FALSE(Exists(Page(1)));
    RecordRuns(1);
    EXPECT_EQ(History().GetHRI()->PageAmt, 2);
    EXPECT_EQ(GamePlayHistory::LoadHistoryPage(0).HRList.size(), 10u);
    EXPECT_EQ(GamePlayHistory::LoadHistoryPage(1).HRList.size(), 1u);
    EXPECT_EQ(History().GetHRI()->RecDateList.size(), 1u);  // all on one day

    // The index is read back by a later start; the pages it lists are the ones that exist.
    Restart();
    OpenSlot(1);
    History().Init();
    EXPECT_EQ(History().GetHRI()->PageAmt, 2);
    EXPECT_EQ(History().GetHRI()->ValidPageNumList, (std::vector<int>{0, 1}));
    EXPECT_FALSE(Exists(GamePlayHistory::GetIndexFilePath(0)));
}

TEST_F(GamePlayHistoryTest, LatestHistoryIsEveryRecordNewestFirst) {
    EXPECT_FALSE(History().GetLatest10History().has_value());
    RecordRuns(23);
    auto all = History().GetLatest10History();
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 23u);
    // The 23 records span three pages of 10, 10 and 3, and the result is not cut at ten: index 0
    // holds 23 and index 22 holds 1.
    for (int i = 0; i < 23; ++i) EXPECT_EQ((*all)[i].SoulOrbsGetSum, 23 - i);
}

TEST_F(GamePlayHistoryTest, ARecordDescribesTheRunWithoutChangingIt) {
    auto v2 = std::make_shared<DifficultyV2DefinesSO>();
    v2->DifficultyLevels.resize(3);
    v2->DifficultyLevels[0].ExtraSoulOrbsPercent = 10;
    v2->DifficultyLevels[1].ExtraSoulOrbsPercent = 15;
    v2->DifficultyLevels[2].ExtraSoulOrbsPercent = 50;
    GameAPPGlobal::Conf_DifficultyV2 = v2;
    const DifficultyDefineItem& oldDif = GameAPPGlobal::Conf_Difficulty->DifficultyItems.front();
    ASSERT_FALSE(oldDif.IntForLevels.empty());
    profile->SetDifficultyLevel(oldDif.Key, 2);

    // Level 2 adds up the first two entries, 10 + 15; the third entry's 50 must stay out.
    sess.DifficultyV2Lv = 2;  // 25 percent in sum
    sess.SoulOrbsTemp = 10;
    sess.StartTimeAt = 100.0f - 62.5f;
    sess.Money = 30;
    sess.InSessStat.TotalMoneyGet = 20;  // more held than received: no negative cost
    // PMN_Start appears twice here; the record holds it once, while the session must keep its
    // three entries.
    sess.InSessStat.Chap1PMNList = {"PMN_Start", "PMN_Fight", "PMN_Start"};
    sess.KilledByKey = "e_boss_witch";
    sess.ChaosOptions = {"chaos_moreTraps"};
    sess.ItemBackpack->ItemSlots.resize(3);
    auto card = AddDeckCard(*sess.CardBackpack, "pc_strike");
    card->RuntimeThings->UpgradeLv = 2;
    card->RuntimeThings->IDInBackpack = 9;
    sess.LAInventory->LAList.push_back(std::make_shared<LegendArtifactDefine>());
    sess.LAInventory->LAList.back()->Key = "la_one";

    HistoryRecord r;
    ASSERT_TRUE(r.RecordPlay(true));
    // 25 percent of 10 is 2.5, which becomes 2, and 10 + 2 = 12. Rounding the half up would give
    // 13.
    EXPECT_EQ(r.SoulOrbsGetSum, 12);  // the bonus 2.5 rounds to even
    EXPECT_EQ(r.PlayDurationSec, 62);
    EXPECT_EQ(r.MoneyCostSum, 0);
    EXPECT_EQ(r.MoneyGetSum, 20);
    EXPECT_EQ(r.Chap1PMNList, (std::vector<std::string>{"PMN_Fight", "PMN_Start"}));
    EXPECT_EQ(sess.InSessStat.Chap1PMNList.size(), 3u);
    EXPECT_EQ(r.ItemSlotAmt, 3);
    EXPECT_EQ(r.KilledByKey, "e_boss_witch");
    ASSERT_EQ(r.DifficultyOptions.size(), 1u);
    EXPECT_EQ(r.DifficultyOptions[0].StrParam, oldDif.Key);
    EXPECT_EQ(r.DifficultyOptions[0].IntParam, 2);
    ASSERT_EQ(r.CardList.size(), 1u);
    EXPECT_EQ(r.CardList[0].CardKey, "pc_strike");
    EXPECT_EQ(r.CardList[0].UpgradeLv, 2);
    EXPECT_EQ(r.CardList[0].IDInBackpack, 0);  // not part of a history card
    EXPECT_EQ(r.LAList, std::vector<std::string>{"la_one"});
    EXPECT_TRUE(r.IsWin);

    sess.SoulOrbsTemp = 14;  // 3.5 rounds to 4
    ASSERT_TRUE(r.RecordPlay(false));
    EXPECT_EQ(r.SoulOrbsGetSum, 18);

    // The record reads back field by field from its page.
    History().SavePlayRecord(true);
    auto back = GamePlayHistory::LoadHistoryPage(0).HRList;
    ASSERT_EQ(back.size(), 1u);
    // r has been filled twice by now, so matching the stored record also shows that RecordPlay
    // replaces its lists and does not append to them.
    EXPECT_EQ(back[0].CardList, r.CardList);
    EXPECT_EQ(back[0].DifficultyOptions, r.DifficultyOptions);
    EXPECT_EQ(back[0].Chap1PMNList, r.Chap1PMNList);
    EXPECT_EQ(back[0].SoulOrbsGetSum, 18);
    EXPECT_NE(back[0].EndDateTime, LocalDateTime::MinValue());
}

TEST_F(GamePlayHistoryTest, ADamagedPageIsSetAsideIntactBeforeTheNextRecord) {
    RecordRuns(3);
    const std::string damaged = "damaged bytes";
    Write(Page(0), damaged);
    EXPECT_TRUE(GamePlayHistory::LoadHistoryPage(0).HRList.empty());

    // The damaged page is moved aside and a new page 0 begins, so the unreadable file does not
    // stop the fourth run from being stored.
    EXPECT_NO_THROW(RecordRuns(1));
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(Full("History"))) names.push_back(e.path().filename().string());
    int asideCount = 0;
    for (const auto& n : names)
        if (n.rfind("Pf1_RecPage_0.damaged-", 0) == 0) {
            ++asideCount;
            EXPECT_EQ(Read("History/" + n), damaged);
        }
    EXPECT_EQ(asideCount, 1);
    ASSERT_EQ(GamePlayHistory::LoadHistoryPage(0).HRList.size(), 1u);
    EXPECT_EQ(GamePlayHistory::LoadHistoryPage(0).HRList[0].SoulOrbsGetSum, 4);
}

TEST_F(GamePlayHistoryTest, ADamagedIndexKeepsCountingAfterTheExistingPages) {
    RecordRuns(12);
    Write(GamePlayHistory::GetIndexFilePath(1), "broken index");
    Restart();
    OpenSlot(1);
    History().Init();
    // 12 records make pages of 10 and 2. With the index unreadable, the count of 2 comes from the
    // page files, and the next record goes to page 1 as its third.
    EXPECT_EQ(History().GetHRI()->PageAmt, 2);
    RecordRuns(1);
    EXPECT_EQ(GamePlayHistory::LoadHistoryPage(0).HRList.size(), 10u);
    EXPECT_EQ(GamePlayHistory::LoadHistoryPage(1).HRList.size(), 3u);
}

TEST_F(GamePlayHistoryTest, DeletingASlotsHistoryStopsAtPageNinetyNine) {
    RecordRuns(1);
    const auto pw = eng::SaveFile::BuildPassword(2);
    // These pages are written without the index knowing them, and pages 1 to 4 are missing, so
    // deletion must go by page number and may not stop at the first gap.
    for (int n : {5, 99, 100}) eng::SaveFile::Save("HistoryPage", 1, eng::SaveSettings::Encrypted(Page(n), pw));
    GamePlayHistory::DeleteAllOfProfile(1);
    EXPECT_FALSE(Exists(GamePlayHistory::GetIndexFilePath(1)));
    for (int n : {0, 5, 99}) EXPECT_FALSE(Exists(Page(n))) << n;
    EXPECT_TRUE(Exists(Page(100)));
}

TEST_F(GamePlayHistoryTest, WithoutALastRunNothingIsWritten) {
    // An empty function here means there is no last session to record.
    TestGameCtrl().GetLastSessionData = {};
    EXPECT_NO_THROW(History().SavePlayRecord(false));
    EXPECT_FALSE(Exists(Page(0)));
    EXPECT_FALSE(Exists(GamePlayHistory::GetIndexFilePath(1)));
}

}  // namespace
