/*
 * Checks which artifacts a draw may offer, how fragment prices are looked up, and that play leaves
 * the loader's definitions unchanged. The tests write small definition files, load them, then
 * compare the keys a draw returns with the expected ones. Draws take no inventory or chapter
 * argument, so a test changes that shared state between calls and draws again. Files have to be
 * written before the load that reads them. The last test uses the game's own data and checks that
 * each character finds enough to be offered.
 */
#include <algorithm>
#include <set>

#include "ArtifactsFixture.h"
#include "engine/core/Random.h"
#include "game/artifacts_items/ArtifactsItemsConfAssets.h"
#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/artifacts_items/LegendArtifactProducer.h"

namespace {

using EPool = LegendArtifactDefine::EProducePool;
using Producer = LegendArtifactProducer;

class ProducerTest : public ArtifactsTest {
protected:
    // Extra fields are merged last, so they win over the pool set here. Without extras the json is
    // null rather than an object, and update() would throw on it, hence the check.
    void Pool(const std::string& folder, const std::string& key, EPool pool, nlohmann::json extra = {}) {
        nlohmann::json j = {{"ProducePool", int(pool)}};
        if (extra.is_object()) j.update(extra);
        WriteLA(folder, key, j);
    }
    static Producer::ProduceParam Param(int amount, std::vector<EPool> pools, std::set<std::string> black = {}) {
        Producer::ProduceParam p;
        p.Amount = amount;
        p.PoolKeyFilters = std::move(pools);
        p.BlackSet = std::move(black);
        return p;
    }
    // Drops order and duplicates, for tests that care only about which keys are on offer.
    static std::set<std::string> SetOf(const Producer::LAList& list) {
        std::set<std::string> out;
        for (const auto& la : list) out.insert(la->Key);
        return out;
    }
};

TEST_F(ProducerTest, AllCandidatesComeInCandidateOrderAndNeverOneOfWeightZero) {
    Pool("Boss", "la_aBoss", EPool::JustBoss);
    Pool("Comm", "la_comm", EPool::Common);
    Pool("Comm", "la_zero", EPool::Common, {{"ProduceWeight", 0}});
    Pool("Comm", "la_negative", EPool::Common, {{"ProduceWeight", -3}});
    Pool("A", "la_zChar", EPool::Common);
    auto& loader = Load();
    // This is neither key order nor writing order: la_aBoss sorts first yet comes last, and
    // la_zChar is written last yet comes first.
    const std::vector<std::string> order = {"la_zChar", "la_comm", "la_aBoss"};
    EXPECT_EQ(KeysOf(Producer::Produce(Param(3, {EPool::Common, EPool::JustBoss}))), order);
    // Asking for 9 with 3 candidates gives those 3 in the same order. The places left over are not
    // filled with la_zero or la_negative.
    EXPECT_EQ(KeysOf(Producer::Produce(Param(9, {EPool::Common, EPool::JustBoss}))), order);
    EXPECT_TRUE(Producer::Produce(Param(0, {EPool::Common})).empty());
    // No definition is in the JustElite pool, so the draw comes back empty instead of falling back
    // to another pool.
    EXPECT_TRUE(Producer::Produce(Param(3, {EPool::JustElite})).empty());
    auto offered = Producer::Produce(Param(3, {EPool::Common, EPool::JustBoss}));
    EXPECT_NE(offered[0], loader.GetDefine("la_zChar", false));  // copies, ready for the inventory

    // Two out of three candidates forces a real choice. The fixed seed makes the 50 rounds repeat
    // the same way on each run.
    eng::Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        auto two = Producer::Produce(Param(2, {EPool::Common, EPool::JustBoss}));
        // Has to stop the test on failure, because the next line indexes both entries.
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0]->Key, two[1]->Key);
        for (const auto& la : two) EXPECT_TRUE(la->Key != "la_zero" && la->Key != "la_negative");
    }
}

TEST_F(ProducerTest, OwnedKeysTheirBlackListsAndTheDrawsBlackSetStayOut) {
    Pool("Comm", "la_a", EPool::Common);
    Pool("Comm", "la_b", EPool::Common);
    Pool("Comm", "la_c", EPool::Common);
    Pool("Comm", "la_d", EPool::Common);
    Pool("Comm", "la_blocker", EPool::Common, {{"BlackList", {"la_b"}}});
    Load();
    const auto all = Param(9, {EPool::Common});
    // A black list counts only once its artifact is owned: la_blocker is merely a candidate here,
    // so la_b is still offered.
    EXPECT_EQ(KeysOf(Producer::Produce(all)), (std::vector<std::string>{"la_a", "la_b", "la_blocker", "la_c", "la_d"}));
    Inv().AddLegendArtifact("la_blocker");
    Inv().AddLegendArtifact("la_d");
    // Five candidates lose la_blocker and la_d, which are owned, and la_b, which the owned
    // la_blocker lists. That leaves la_a and la_c.
    EXPECT_EQ(KeysOf(Producer::Produce(all)), (std::vector<std::string>{"la_a", "la_c"}));
    // The draw's own black set comes on top of the inventory's exclusions and holds for this call
    // alone: la_c returns as soon as a draw does not name it.
    EXPECT_EQ(KeysOf(Producer::Produce(Param(9, {EPool::Common}, {"la_a"}))), std::vector<std::string>{"la_c"});
    std::set<std::string> black = {"la_c"};
    EXPECT_EQ(KeysOf(Producer::ProduceFroLAFrag(9, &black)), std::vector<std::string>{"la_a"});
    Inv().RemoveLegendArtifact("la_blocker");
    // Exclusions follow the current inventory. With la_blocker gone, both it and la_b are
    // candidates again, while la_d is still owned and la_c is still in the black set.
    EXPECT_EQ(KeysOf(Producer::ProduceFroLAFrag(9, &black)), (std::vector<std::string>{"la_a", "la_b", "la_blocker"}));
}

TEST_F(ProducerTest, EachSourceDrawsItsFixedPoolsAndTheChaptersOwn) {
    const std::pair<const char*, EPool> fixed[] = {{"la_common", EPool::Common},
                                                   {"la_shop", EPool::JustInShop},
                                                   {"la_elite", EPool::JustElite},
                                                   {"la_boss", EPool::JustBoss}};
    for (const auto& [key, pool] : fixed) Pool("Comm", key, pool);
    for (int n = 1; n <= 4; ++n) {
        const std::string c = std::to_string(n);
        // The arithmetic needs the four chapter pools of a kind to be consecutive enum values: for
        // n = 3 it is CommonChap1 + 2, which must be CommonChap3. Inserting a value between them
        // would put keys in the wrong pool.
        Pool("Comm", "la_commonChap" + c, EPool(int(EPool::CommonChap1) + n - 1));
        Pool("Comm", "la_shopChap" + c, EPool(int(EPool::JustInShopChap1) + n - 1));
        Pool("Comm", "la_eliteChap" + c, EPool(int(EPool::JustEliteChap1) + n - 1));
        Pool("Boss", "la_bossChap" + c, EPool(int(EPool::JustBossChap1) + n - 1));
    }
    Load();
    using S = std::set<std::string>;
    struct Case {
        int chapter;
        S elite, boss, frag, shop;
    };
    // Chapters 0 and 5 lie just outside the range 1 to 4 that has pools of its own, so they draw
    // from the fixed pools alone. Chapter 2 adds the Chap2 keys and none of another chapter's.
    const Case cases[] = {
        {0, {"la_common", "la_elite"}, {"la_boss"}, {"la_common"}, {"la_common", "la_shop"}},
        {2,
         {"la_common", "la_elite", "la_commonChap2", "la_eliteChap2"},
         {"la_boss", "la_bossChap2"},
         {"la_common", "la_commonChap2"},
         {"la_common", "la_shop", "la_commonChap2", "la_shopChap2"}},
        {4,
         {"la_common", "la_elite", "la_commonChap4", "la_eliteChap4"},
         {"la_boss", "la_bossChap4"},
         {"la_common", "la_commonChap4"},
         {"la_common", "la_shop", "la_commonChap4", "la_shopChap4"}},
        {5, {"la_common", "la_elite"}, {"la_boss"}, {"la_common"}, {"la_common", "la_shop"}},
    };
    // Asking for 99 when 4 fixed and 16 chapter definitions exist returns every candidate, so the
    // comparison does not depend on chance.
    for (const Case& c : cases) {
        // The chapter is read at each draw, which lets one load serve all the cases.
        chapter = c.chapter;
        EXPECT_EQ(SetOf(Producer::ProduceFromElite(99)), c.elite) << c.chapter;
        EXPECT_EQ(SetOf(Producer::ProduceFromBossToPick(99)), c.boss) << c.chapter;
        EXPECT_EQ(SetOf(Producer::ProduceFroLAFrag(99, nullptr)), c.frag) << c.chapter;
        EXPECT_EQ(SetOf(Producer::ProduceInShop(99, nullptr)), c.shop) << c.chapter;
    }
    chapter = 3;
    // Compared as a vector, so order counts: the fixed pools first, then those of chapter 3.
    EXPECT_EQ(Producer::GetProduceParmInShop(2).PoolKeyFilters,
              (std::vector<EPool>{EPool::Common, EPool::JustInShop, EPool::CommonChap3, EPool::JustInShopChap3}));
    EXPECT_EQ(Producer::GetProduceParmInShop(2).Amount, 2);
}

TEST_F(ProducerTest, FragmentPriceListsServeTheirLastEntryAndAnEmptyOneAsksTooMuch) {
    LAFragFormulaConfSO f;
    f.MakeLALevels = {3, 5, 8};
    f.LARefreshPriceList = {1};
    // The level is an index into the list: 0 gives 3 and 2 gives 8. An index outside it on either
    // side, such as -1, 3 or 100, gets the last entry, 8.
    for (const auto& [lv, need] : std::vector<std::pair<int, int>>{{-1, 8}, {0, 3}, {2, 8}, {3, 8}, {100, 8}})
        EXPECT_EQ(f.GetSyntheticNeedAmt(lv), need) << lv;
    EXPECT_EQ(f.GetRefreshLANeedAmt(7), 1);

    // One list is present but empty and the other is left out altogether. Both count as empty and
    // log one error each. The formula row leaves out its cost on purpose.
    WriteAll(res / "Conf_LegendArtifacts" / "LAFragFormulaConf.json",
             R"({"MakeLALevels": [], "ExtraFormulaList": [{"NameKey": "laf_x", "ToGetLAKey": "la_y"}]})");
    for (const auto& e : ArtifactsItemsConfAssets()) e.Load(e.Path);
    auto& conf = GameAPPGlobal::Conf_LAFragFormula;
    ASSERT_NE(conf, nullptr);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "MakeLALevels is empty"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "LARefreshPriceList is empty"), 1);
    // With no entry to fall back on the price is 999, whatever the index.
    EXPECT_EQ(conf->GetSyntheticNeedAmt(0), 999);
    EXPECT_EQ(conf->GetRefreshLANeedAmt(-1), 999);
    ASSERT_NE(conf->GetLAFormulaDefineByKey("laf_x"), nullptr);
    // A row without a cost gets the same 999, so a forgotten price does not make the formula free.
    EXPECT_EQ(conf->GetLAFormulaDefineByKey("laf_x")->Cost, 999);
    EXPECT_EQ(conf->GetLAFormulaDefineByKey("laf_none"), nullptr);
}

// What a run does to its artifacts never reaches the loader's definitions.
TEST_F(ProducerTest, ARunLeavesTheLoadersDefinitionsAsAFreshLoadGivesThem) {
    for (const char* key : {"la_one", "la_two", "la_three"}) WriteLA("Comm", key, Recording());
    WriteLA("A", "la_own", Recording());
    Load();
    // The hook changes the parameters a dealer works with and those of its owner. If either were
    // shared with the loader's definition, the comparison at the end would show it.
    OnDealerRun = [](LAEffectDealer& d) {
        d.orgParams.IntParam += 100;
        d.orgParams.StrParam = "changed";
        if (d.Owner) d.Owner->HoldingParam.IntParam = 5;  // the run's own copy may change
    };
    for (const auto& la : Producer::ProduceFroLAFrag(2, nullptr)) Inv().AddLegendArtifactWithSound(la);
    Inv().AddLegendArtifact("la_own");
    Inv().InitStayDealersInStage();
    // Fires each trigger by number, so a trigger added below kTriggerAtCount is covered without a
    // change here.
    for (int t = 0; t < LegendArtifactDefine::kTriggerAtCount; ++t) Inv().NTFAndRunEffect(ETrigger(t));
    Inv().RemoveLegendArtifact("la_own");
    Inv().SaveInterruptThings();
    // A new inventory replaces the old one between save and load, so what it holds afterwards
    // comes from the saved data.
    sess.LAInventory = std::make_shared<LegendArtifactInventory>();
    Inv().LoadInterruptThings();
    Inv().InitStayDealersInStage();
    Inv().FinishStayDealersInStage();
    // Two were drawn and la_own was added and removed again, so two must come back from the save.
    ASSERT_EQ(Inv().LAList.size(), 2u);

    // Taken before Load(), which supplies the fresh loader to compare with.
    auto used = GameAPPGlobal::LegendArtifactLoader;
    auto& fresh = Load();
    ASSERT_EQ(used->Dict().size(), fresh.Dict().size());
    // Compares field by field, so a new field of the definition has to be added here to be
    // covered. A definition must also never hold a running stage dealer, hence the two null
    // checks.
    auto same = [](const LegendArtifactDefine& a, const LegendArtifactDefine& b) {
        return a.DispName == b.DispName && a.Key == b.Key && a.ExtraTips == b.ExtraTips &&
               a.DealerList == b.DealerList && a.DealerStayInStage == b.DealerStayInStage &&
               a.HoldingParam == b.HoldingParam && a.ProducePool == b.ProducePool &&
               a.ProduceWeight == b.ProduceWeight && a.PriceDisp == b.PriceDisp && a.BlackList == b.BlackList &&
               a.UpgradeFormulaList == b.UpgradeFormulaList && !a.RuntimeStayDealerInStage &&
               !b.RuntimeStayDealerInStage;
    };
    // The sizes are equal, so finding each used key in the fresh loader also proves that the fresh
    // one has no extra keys.
    for (const auto& [key, def] : used->Dict()) {
        auto other = fresh.GetDefine(key, false);
        ASSERT_NE(other, nullptr) << key;
        EXPECT_TRUE(same(*def, *other)) << key;
    }
}

// The shipped artifacts: every key the code reads by name, and enough in each pool for the
// awards, the boss pick, the store and a synthesis in chapters 1 to 3, for every character.
class ShippedArtifactsTest : public ProfileTest {};

TEST_F(ShippedArtifactsTest, EveryCharactorCanBeOfferedWhatEachSourceOffers) {
    OpenSlot(0);
    auto& loader = *GameAPPGlobal::LegendArtifactLoader;
    for (const char* key : {"la_beRaidedNotReduceAP",
                            "la_boss_addAP",
                            "la_boss_addAPPerOddTurns",
                            "la_boss_alwaysDropItem",
                            "la_boss_initPosFullMap",
                            "la_c1_addAPFirstRound",
                            "la_c3_boss_luopanCombo",
                            "la_doubleRestoreHP",
                            "la_extraMoney",
                            "la_firstIsBetter",
                            "la_firstIsBetter2",
                            "la_ignoreDebuff",
                            "la_ignoreDebuffEX",
                            "la_lockEveryFight",
                            "la_moreCardAwardOption",
                            "la_noPriceIncrease",
                            "la_noUnknownPMN",
                            "la_noUnknownPMN2",
                            "la_reduceLowDmg",
                            "la_regenHPBeforeHardFight",
                            "la_c2A_firstSmallFireToArmor"})
        EXPECT_NE(loader.GetDefine(key, false), nullptr) << key;
    ASSERT_TRUE(GameAPPGlobal::Conf_PlayerCharactorDefines);
    NormalModeSessionData sess;
    sess.InitOnNewSession();
    // Captured by reference below. The loop over chapters must reuse this variable: declaring its
    // own would leave GetChapterNo at 1.
    int chapter = 1;
    TestGameCtrl().GetSessionData = [&] { return &sess; };
    TestGameCtrl().GetChapterNo = [&] { return chapter; };
    for (const auto& c : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines) {
        sess.CharactorNameKey = c.CharactorNameKey;
        sess.LAInventory->InitCharactorLA(c.CharactorNameKey);
        // One session serves all characters, so this also fails if the previous character's
        // starting artifacts stay in the list.
        EXPECT_EQ(sess.LAInventory->LAList.size(), c.InitLA.size()) << c.CharactorNameKey;
        for (chapter = 1; chapter <= 3; ++chapter) {
            // Owned artifacts are not offered, so each character's starting set shrinks the pools
            // differently. That is why the amounts are checked per character and chapter.
            EXPECT_EQ(LegendArtifactProducer::ProduceFromBossToPick(3).size(), 3u) << c.CharactorNameKey << chapter;
            EXPECT_EQ(LegendArtifactProducer::ProduceFromElite(1).size(), 1u) << c.CharactorNameKey << chapter;
            EXPECT_EQ(LegendArtifactProducer::ProduceInShop(3, nullptr).size(), 3u) << c.CharactorNameKey << chapter;
            EXPECT_EQ(LegendArtifactProducer::ProduceFroLAFrag(2, nullptr).size(), 2u) << c.CharactorNameKey << chapter;
        }
    }
    auto& formulas = GameAPPGlobal::Conf_LAFragFormula;
    ASSERT_TRUE(formulas);
    for (const auto& f : formulas->ExtraFormulaList) {
        // Either key may be empty, but one that is given must name an existing artifact.
        EXPECT_TRUE(f.DestroyLAKey.empty() || loader.GetDefine(f.DestroyLAKey, false)) << f.NameKey;
        EXPECT_TRUE(f.ToGetLAKey.empty() || loader.GetDefine(f.ToGetLAKey, false)) << f.NameKey;
    }
}

}  // namespace
