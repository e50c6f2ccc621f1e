// The statistics and history screen on the shipped game started to its title: the paged list, the
// details of a run, its deck and its texts; the screen and its pages saved to
// build/<preset>/screens/statistics.png and history_pages.png.
#include <set>

#include "MenuFixture.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/Param3Types.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_menus/UIStatAndHistory.h"

namespace {

// Drives the statistics screen through taps on a title that each test launches afresh. The tests
// either write history pages to storage or build records in memory, open the screen from the
// cover's button, and then read texts, active flags and record lists back from the live widgets. A
// record's duration doubles as its identity, so the content of a page can be compared as a plain
// list of ints.
class StatAndHistoryTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        LaunchToTitle();
    }
    static UIStatAndHistory* Screen() { return Canvas()->StatAndHistory.Get(); }
    static UIHistoryDetail* Detail() { return Screen()->HistoryDetail.Get(); }
    static UIHistoryPage* Pages() { return Detail()->PagePanel.Get(); }
    // A record told apart by its duration.
    static HistoryRecord Record(int id) {
        HistoryRecord r;
        r.PlayDurationSec = id;
        r.CharactorNameKey = "Warrior_Hero";
        r.CharactorCategoryKey = "Warrior";
        r.EndDateTime = LocalDateTime::Now();
        return r;
    }
    // Stored pages of the given sizes; records numbered 1, 2, ... oldest first.
    static void StorePages(std::initializer_list<int> sizes) {
        // The id runs on across pages while n numbers the pages from 0, so the highest id ends up
        // in the last stored page. Sizes {10, 10, 3} put records 21 to 23 in page 2.
        int id = 0, n = 0;
        for (int size : sizes) {
            HistoryPage page;
            for (int i = 0; i < size; ++i) page.HRList.push_back(Record(++id));
            GamePlayHistory::SaveHistoryPage(n++, page);
        }
        GamePlayHistory& h = *GamePlayHistory::Instance();
        h.Init();
        // The index must count exactly the pages written above, since an earlier case may have
        // stored more of them.
        h.GetHRI()->PageAmt = n;
        h.SaveIndex();
    }
    static std::vector<int> ShownIds() {
        std::vector<int> ids;
        for (const HistoryRecord* r : Pages()->ShownRecords()) ids.push_back(r->PlayDurationSec);
        return ids;
    }
    // Counts down with both ends included: Range(3, 1) gives 3, 2, 1, and a start below the end
    // gives an empty list.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> v;
        for (int i = from; i >= to; --i) v.push_back(i);
        return v;
    }
    // Asks for the whole parent chain, so an object under a hidden panel counts as not shown. A
    // null reference also gives false.
    static bool ShownGo(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
};

TEST_F(StatAndHistoryTest, PagesHoldTenNewestFirstTopUpTheNewestPageAndHideTheirEndButtons) {
    // Stored pages and shown pages are cut differently. With {10, 10, 3} the newest stored page
    // has only 3 records, so the first shown page takes 23 to 21 from it and 20 to 14 from the
    // page before, which leaves 3 to 1 for the last.
    const struct {
        std::initializer_list<int> stored;
        std::vector<std::vector<int>> shown;
    } cases[] = {
        {{10, 10, 3}, {Range(23, 14), Range(13, 4), Range(3, 1)}},
        {{10, 10}, {Range(20, 11), Range(10, 1)}},
        {{4}, {Range(4, 1)}},
    };
    // The cases share one launched title, so each has to close the screen and empty its pages
    // before the next one starts.
    for (const auto& c : cases) {
        StorePages(c.stored);
        Tap(CoverButton("BtnStat"));
        ASSERT_TRUE(Shown(Screen()));
        Tap(Screen()->gameObject()->Find("BtnPages"));
        ASSERT_TRUE(Shown(Pages()));
        const int count = static_cast<int>(c.shown.size());
        // Kept across the pages of a case: a record shown on two pages makes the insert fail.
        std::set<int> seen;
        for (int page = 0; page < count; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(Pages()->TxtPageInfo->text, std::to_string(page + 1) + "/" + std::to_string(count));
            EXPECT_EQ(ShownIds(), c.shown[page]);
            for (int id : ShownIds()) EXPECT_TRUE(seen.insert(id).second) << id;
            EXPECT_EQ(ShownGo(Pages()->BtnPrevPage), page > 0);
            EXPECT_EQ(ShownGo(Pages()->BtnNextPage), page < count - 1);
            // No step is taken from the last page, so the loop ends standing on it, and the tap on
            // the previous button below starts from there.
            if (page < count - 1) Tap(Pages()->BtnNextPage.Get());
        }
        // With several pages this goes back one, from 3 to 2 in the first case. With a single page
        // the button is hidden and the list must stay as it was, so the row tapped next is still
        // record 4.
        Tap(Pages()->BtnPrevPage.Get());
        if (count > 1) {
            EXPECT_EQ(ShownIds(), c.shown[count - 2]);
        }
        // A row shows its run in the details and closes the list.
        Tap(Pages()->HistoryPageRowParent->children().front().get());
        EXPECT_FALSE(Shown(Pages()));
        ASSERT_TRUE(Detail()->currHistory);
        // The first row is the newest run of its page: 13 in the first case, 10 in the second, 4
        // in the third.
        EXPECT_EQ(Detail()->currHistory->PlayDurationSec, count > 1 ? c.shown[count - 2].front() : c.shown[0].front());
        Screen()->CloseMe();
        // Four pages cover the longest case, which writes pages 0 to 2.
        for (int n = 0; n < 4; ++n) GamePlayHistory::SaveHistoryPage(n, {});
    }
}

TEST_F(StatAndHistoryTest, TheDetailsShowTheRunsTextsAndANoHistoryViewWithoutRuns) {
    Tap(CoverButton("BtnStat"));
    EXPECT_TRUE(ShownGo(Detail()->GONoHistory));
    EXPECT_FALSE(ShownGo(Detail()->GOHistory));
    Screen()->CloseMe();

    HistoryRecord lost = Record(125);
    lost.AppVersion = "1.2";
    // Differs from the lost run only in the killer's key, so the fail reason appearing in its text
    // can come from nothing else.
    HistoryRecord killed = lost;
    killed.KilledByKey = "e_008_goblin";
    HistoryRecord ladder = Record(60);
    ladder.DifficultyV2Level = 3;
    ladder.ChaosOptions = {"chaos_a"};
    HistoryRecord easy = Record(60);
    easy.DifficultyV2Level = -1;
    easy.IsWin = true;
    // Keeps the level 3 and the chaos option of the run it copies. Its text must still begin with
    // the difficulty option's name and leave chaos out, so the options list takes precedence over
    // both.
    HistoryRecord firstGen = ladder;
    ASSERT_TRUE(GameAPPGlobal::Conf_Difficulty && !GameAPPGlobal::Conf_Difficulty->DifficultyItems.empty());
    const auto& gen = GameAPPGlobal::Conf_Difficulty->DifficultyItems.front();
    Param3Types opt;
    opt.StrParam = gen.Key;
    opt.IntParam = 1;
    firstGen.DifficultyOptions = {opt};
    const std::string T = eng::Localization::Translate("ui_playEndFailReason");
    Tap(CoverButton("BtnStat"));
    Detail()->ShowHistory(lost);
    // 125 seconds split into 2 minutes and 5 seconds.
    EXPECT_EQ(Detail()->TxtValDuration->text, "2" + eng::Localization::Translate("w_minute") + " 5" +
                                                  eng::Localization::Translate("w_seconds"));
    EXPECT_EQ(Detail()->TxtVersion->text, "Ver 1.2");
    EXPECT_EQ(Detail()->TxtValBaseInfo->text.find(T), std::string::npos);
    EXPECT_NE(Detail()->TxtValBaseInfo->text.find("<color=#EE4513FF>"), std::string::npos);
    EXPECT_TRUE(Detail()->CharactorCategoryImgParent->Find("Warrior")->activeSelf());
    EXPECT_FALSE(Detail()->CharactorCategoryImgParent->Find("Wizard")->activeSelf());
    Detail()->ShowHistory(killed);
    EXPECT_NE(Detail()->TxtValBaseInfo->text.find(T + " " + eng::Localization::Translate("e_008_goblin")),
              std::string::npos);
    EXPECT_EQ(HistoryTexts::Difficulty(ladder), eng::Localization::Translate("ui_difficultyHard") + " 3; (" +
                                                    eng::Localization::Translate("ui_wordChaos") + ")" +
                                                    eng::Localization::Translate("chaos_a"));
    EXPECT_EQ(HistoryTexts::Difficulty(easy), eng::Localization::Translate("ui_difficultyEasy"));
    const std::string firstGenText = HistoryTexts::Difficulty(firstGen);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with check.
    EXPECT_EQ(firstGenText.rfind(eng::Localization::Translate(gen.Key), 0), 0u) << firstGenText;
    EXPECT_EQ(firstGenText.find(eng::Localization::Translate("ui_wordChaos")), std::string::npos);
    EXPECT_NE(HistoryTexts::Result(true).find("<color=#58814AFF>"), std::string::npos);
}

TEST_F(StatAndHistoryTest, TheDeckCountsCopiesRanksTypesAndLeavesOutCardsNoLongerInTheGame) {
    const auto& keys = GameAPPGlobal::CardV3Loader->GetAllCardKeys();
    std::string attack, model, tactics;
    for (const std::string& k : keys) {
        auto d = GameAPPGlobal::CardV3Loader->GetCardDefineByKey(k, false);
        if (!d) continue;
        if (d->Base.MainType == ECardMainType::Attack && d->Base.SubType == ECardSubType::Model && model.empty()) model = k;
        // Model cards are attack cards too, so they are excluded here; otherwise both keys could
        // name the same card and the deck below would have fewer entries.
        if (d->Base.MainType == ECardMainType::Attack && d->Base.SubType != ECardSubType::Model && attack.empty()) attack = k;
        if (d->Base.MainType == ECardMainType::Tactics && tactics.empty()) tactics = k;
    }
    ASSERT_FALSE(attack.empty() || model.empty() || tactics.empty());
    auto card = [](const std::string& key, int lv) {
        CardSaveLoadObj c;
        c.CardKey = key;
        c.UpgradeLv = lv;
        return c;
    };
    HistoryRecord r = Record(10);
    // Six cards make four entries: the plain attack twice, the upgraded attack, the model and the
    // tactics card, with the unknown key dropped. Tactics is listed first and the model last, so
    // the reversed order expected below can't come from the input.
    r.CardList = {card(tactics, 0), card(attack, 0), card(attack, 1), card("pc_gone_forever", 0), card(attack, 0),
                  card(model, 0)};
    const auto entries = UIHistoryDetail::DeckEntries(r.CardList);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].CardKey, model);
    EXPECT_EQ(entries[3].CardKey, tactics);
    Tap(CoverButton("BtnStat"));
    Detail()->ShowHistory(r);
    std::vector<std::string> names;
    for (auto& c : Detail()->StatCardParent->children())
        if (auto* e = c->GetComponent<UIStatCard>()) names.push_back(e->TxtCardName->text);
    const std::string attackName = eng::Localization::Translate(attack);
    // The names are searched for rather than indexed, which leaves the order of the two attack
    // entries open.
    EXPECT_NE(std::find(names.begin(), names.end(), "2x" + attackName), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), attackName + "+"), names.end());

    // The whole deck as cards, without the one no longer in the game and without an error line.
    lines.clear();
    Tap(Screen()->gameObject()->Find("BtnCards"));
    UICardListDispV3* list = Canvas()->CardListDispV3.Get();
    ASSERT_TRUE(Shown(list));
    // Here copies count one by one: six cards less the unknown one.
    EXPECT_EQ(list->ShownCards().size(), 5u);
    EXPECT_TRUE(Logged("pc_gone_forever"));
    list->CloseMe();
}

// Builds on the fixture above, so its launch and its helpers serve the screenshots as well.
class StatAndHistoryShotTest : public MenuShotTest<StatAndHistoryTest> {};

TEST_F(StatAndHistoryShotTest, TheDetailsAndThePages) {
    StorePages({10, 3});
    HistoryPage last = GamePlayHistory::LoadHistoryPage(1);
    // The newest run, record 13, held by reference: the edits below change the loaded page itself,
    // and they reach storage only when that page is saved again before the screen opens.
    HistoryRecord& r = last.HRList.back();
    r.KilledByKey = "e_008_goblin";
    r.EnemyKilledSum = 14;
    r.MoneyGetSum = 230;
    r.MaxHP = 80;
    r.Chap1PMNList = {"PMN_Fight", "PMN_Fight", "PMN_Shop"};
    r.LAList = {"la_firstRoundAP"};
    for (const std::string& k : {std::string("pc_c1_attLight"), std::string("pc_c1_attLight"), std::string("pc_c1_defenseBase")}) {
        CardSaveLoadObj c;
        c.CardKey = k;
        r.CardList.push_back(c);
    }
    GamePlayHistory::SaveHistoryPage(1, last);
    Tap(CoverButton("BtnStat"));
    Save("statistics.png");
    Tap(Screen()->gameObject()->Find("BtnPages"));
    Save("history_pages.png");
}

}  // namespace
