// Item production: which items the run may produce, fight-win drops and shop stock.
#include <set>

#include "ItemsFixture.h"
#include "engine/core/Random.h"
#include "game/artifacts_items/ItemV3Producer.h"
#include "game/fight/StageCtrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "support/CurrentFight.h"

namespace {

// Sets up item production with a fixed random seed and five items that differ in weight and first
// chapter: item_a with the defaults, item_b with a low weight, item_c from chapter 2 on, and
// item_d and item_e with a zero and a negative weight.
class ItemProducerTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        eng::Random::InitState(64);
        WriteItem("item_a");
        WriteItem("item_b", {{"DropWeight", 10}});
        WriteItem("item_c", {{"DropStartChapter", 2}});
        WriteItem("item_d", {{"DropWeight", 0}});
        WriteItem("item_e", {{"DropWeight", -5}});
        LoadItems();
    }
    void TearDown() override {
        // Clears the current fight before the base class tears down, since the function set by
        // Fight holds a plain pointer to a stage component.
        MakeFightCurrent(nullptr);
        ItemsTest::TearDown();
    }
    // The current fight, using a configuration with these drop values.
    void Fight(int times, int percent) {
        auto* go = eng::GameObject::Create("FTStage");
        auto* conf = go->AddComponent<ConfStageFight>();
        conf->ItemDropCalTimes = times;
        conf->ItemDropPercent = percent;
        StageCtrl* s = go->AddComponent<StageCtrl>();
        s->UsingFightConf = conf;
        MakeFightCurrent([s] { return s; });
    }
};

TEST_F(ItemProducerTest, CandidatesKeepLoadOrderWithoutWeightlessLaterChapterAndBlackItems) {
    using Keys = std::vector<std::string>;
    chapter = 1;
    EXPECT_EQ(KeysOf(ItemV3Producer::GetCanProduceItemDefines("A")), (Keys{"item_a", "item_b"}));
    chapter = 2;
    EXPECT_EQ(KeysOf(ItemV3Producer::GetCanProduceItemDefines("A")), (Keys{"item_a", "item_b", "item_c"}));
    // The shop's whole stock comes in candidate order, without a draw.
    EXPECT_EQ(KeysOf(ItemV3Producer::ProduceOnShop(5)), (Keys{"item_a", "item_b", "item_c"}));
    // Asking for exactly as many items as there are candidates also takes them all in order;
    // asking for five gives the same three and no repeats to fill up.
    EXPECT_EQ(KeysOf(ItemV3Producer::ProduceOnShop(3)), (Keys{"item_a", "item_b", "item_c"}));
    Charactor("A").BlackItemsInLib = {"item_b"};
    EXPECT_EQ(KeysOf(ItemV3Producer::GetCanProduceItemDefines("A")), (Keys{"item_a", "item_c"}));
    // A character without a definition has no black list, so item_b is back, while the shop goes
    // by the session's character A and leaves it out.
    EXPECT_EQ(KeysOf(ItemV3Producer::GetCanProduceItemDefines("Nobody")), (Keys{"item_a", "item_b", "item_c"}));
    EXPECT_EQ(KeysOf(ItemV3Producer::ProduceOnShop(5)), (Keys{"item_a", "item_c"}));
    EXPECT_TRUE(ItemV3Producer::ProduceOnShop(0).empty());

    GameAPPGlobal::ItemV3Loader = std::make_shared<CachedConfLoaderUtil<ItemsV3Define>>();
    EXPECT_TRUE(ItemV3Producer::GetCanProduceItemDefines("A").empty());
    EXPECT_TRUE(ItemV3Producer::ProduceOnShop(2).empty());
    // The empty registry is reported once by each of the two calls, and both return an empty list.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "未加载物品配置错误！"), 2);
}

// Asking for two of three candidates forces a weighted draw. The weights add up to 2010, so item_b
// comes first in about one of 201 draws, or once in these 200 rounds; the limit of 20 leaves ample
// room.
TEST_F(ItemProducerTest, ShopStockIsDistinctWeightedPicksAndNeverAnUnproducibleItem) {
    WriteItem("item_f");
    LoadItems();  // candidates in chapter 1: a (1000), b (10), f (1000)
    std::map<std::string, int> firsts;
    for (int i = 0; i < 200; ++i) {
        auto two = ItemV3Producer::ProduceOnShop(2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0]->Key, two[1]->Key);
        for (const auto& item : two)
            EXPECT_TRUE(item->Key != "item_c" && item->Key != "item_d" && item->Key != "item_e");
        // Each pick must be a copy, because the item gets run-time objects in the backpack that do
        // not belong in the registry.
        EXPECT_NE(two[0], GameAPPGlobal::ItemV3Loader->GetDefine(two[0]->Key, false));  // fresh copies
        ++firsts[two[0]->Key];
    }
    EXPECT_LT(firsts["item_b"], 20);  // weight 10 against 1000s
}

// The fight gives the number of rolls and the percent chance of each, so two rolls at 100 always
// drop two items.
TEST_F(ItemProducerTest, FightWinDropsRollTheFightsValuesOrOneForTheBossArtifact) {
    Fight(2, 100);
    for (int i = 0; i < 20; ++i) {
        auto drops = ItemV3Producer::ProduceOnFightWin();
        ASSERT_EQ(drops.size(), 2u);
        EXPECT_NE(drops[0], drops[1]);  // separate copies even of one item
        for (const auto& item : drops) EXPECT_TRUE(item->Key == "item_a" || item->Key == "item_b") << item->Key;
    }
    struct Case {
        int times, percent;
        bool alwaysDrop;
        size_t drops;
    };
    // The artifact guarantees at least one drop and does not add one: no successful roll becomes
    // 1, while two drops stay 2. A negative number of rolls counts as none.
    const Case cases[] = {
        {0, 100, false, 0}, {3, 0, false, 0}, {-1, 100, false, 0},
        {0, 100, true, 1},  {3, 0, true, 1},  {2, 100, true, 2},
    };
    for (const Case& c : cases) {
        // Drops the artifact of an earlier case, so that each case owns only what it asks for.
        sess.LAInventory->LAList.clear();
        if (c.alwaysDrop) OwnLA("la_boss_alwaysDropItem");
        Fight(c.times, c.percent);
        EXPECT_EQ(ItemV3Producer::ProduceOnFightWin().size(), c.drops) << c.times << " " << c.percent;
    }
    // The artifact from the last case is still owned here, which is why one item drops without a
    // fight.
    MakeFightCurrent(nullptr);
    EXPECT_EQ(ItemV3Producer::ProduceOnFightWin().size(), 1u);  // no fight: the artifact still drops one
}

TEST_F(ItemProducerTest, ALaterChapterItemNeverDropsEarlyAndAWeightlessOneNever) {
    Fight(5, 100);
    std::set<std::string> seen;
    // The loop variable is the fixture's own chapter, which the game reads through its callback,
    // so each pass moves the run itself to the next chapter.
    for (chapter = 1; chapter <= 2; ++chapter)
        for (int i = 0; i < 40; ++i)
            for (const auto& item : ItemV3Producer::ProduceOnFightWin()) {
                EXPECT_TRUE(chapter >= 2 || item->Key != "item_c");
                seen.insert(item->Key);
            }
    EXPECT_TRUE(seen.count("item_a") && seen.count("item_c"));
    EXPECT_FALSE(seen.count("item_d") || seen.count("item_e"));
}

}  // namespace
