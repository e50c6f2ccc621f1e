// The lookups the registry's records offer, on records read from JSON as the assets are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"
#include "game/map/ChapterStageMapEnvConfSO.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "support/LogCapture.h"

namespace {
// Starts from a default-constructed record and lets its own from_json fill it, so a test can leave
// fields out of the JSON to see their defaults. Malformed text throws and fails the test.
template <class T>
T Read(const char* text) {
    T t;
    from_json(nlohmann::json::parse(text), t);
    return t;
}
}  // namespace

TEST(RecordLookups, LevelListsServeTheirLastEntryOutOfRange) {
    auto f = Read<LAFragFormulaConfSO>(R"({"MakeLALevels": [3, 5, 8], "ExtraFormulaList": [{"NameKey": "k"}]})");
    // This lookup counts from 0: index 2 is the third entry, 8. Both 3 and -1 lie outside the list
    // and also give 8, so a negative index does not fall back to the first entry.
    EXPECT_EQ(f.GetSyntheticNeedAmt(0), 3);
    EXPECT_EQ(f.GetSyntheticNeedAmt(2), 8);
    EXPECT_EQ(f.GetSyntheticNeedAmt(3), 8);
    EXPECT_EQ(f.GetSyntheticNeedAmt(-1), 8);
    EXPECT_EQ(f.GetRefreshLANeedAmt(0), 999);  // an empty list asks more than a run holds
    ASSERT_TRUE(f.GetLAFormulaDefineByKey("k"));
    // The formula in the JSON has no cost, so this is the field's default.
    EXPECT_EQ(f.GetLAFormulaDefineByKey("k")->Cost, 999);

    // Here levels count from 1: level 0 gives 0, level 2 the second entry, 20, and level 5 stays
    // at that last entry.
    auto d = Read<DifficultyDefinesSO>(R"({"DifficultyItems": [{"Key": "dif_enemyHP", "IntForLevels": [10, 20]}]})");
    auto* hp = d.GetDefineByKey("dif_enemyHP");
    ASSERT_TRUE(hp);
    EXPECT_EQ(hp->ValDispStyle, "{{v}}");
    EXPECT_EQ(hp->GetValOfLevel(0), 0);
    EXPECT_EQ(hp->GetValOfLevel(2), 20);
    EXPECT_EQ(hp->GetValOfLevel(5), 20);

    auto u = Read<UpgradeListDefConfSO>(
        R"({"UpgradeItems": [{"NameKey": "talV3_x", "ParamForLevels": [{"EffectVal": 10}, {"EffectVal": 15}, {"EffectVal": 20}]}]})");
    auto* tal = u.GetDefineByKey("talV3_x");
    ASSERT_TRUE(tal);
    EXPECT_EQ(tal->GetEffectVal(), 0);
    // The lookup returns a pointer into the list, so this changes the stored talent. Level 2 reads
    // index 1, which is 15; level 5 reads the last entry, 20.
    tal->CurrLevel = 2;
    EXPECT_EQ(tal->GetEffectVal(), 15);
    tal->CurrLevel = 5;
    EXPECT_EQ(tal->GetEffectVal(), 20);
    EXPECT_EQ(tal->GetMaxLevelCanUpgrade(), 3);
    EXPECT_FALSE(u.GetDefineByKey("talV3_none"));
}

// A talent or upgrade level whose effect or price no run can use (an HP grown by a percent that
// wraps int) keeps its default with one warning; the other levels and fields stay.
TEST(RecordLookups, LevelEffectsAndPricesOutsideTheirRangeKeepTheirDefaults) {
    // The capture is set up before the read, since the warnings are logged while the JSON is being
    // read.
    LogCapture log(eng::LogLevel::Warning);
    // The limits themselves are accepted: -1000 and 1000000 stay, while 1001 falls back to 0. A
    // bad effect leaves the price of the same level alone, as in the first entry with its price of
    // 40, and the reverse holds for the second.
    auto u = Read<UpgradeListDefConfSO>(R"({"UpgradeItems": [{"NameKey": "talV3_initMaxHPPercentWarrior",
        "ParamForLevels": [{"EffectVal": 2147483647, "Price": 40}, {"EffectVal": 15, "Price": -5},
                           {"EffectVal": -1000, "Price": 1000000}, {"EffectVal": 1001, "Price": 10}]}]})");
    auto* tal = u.GetDefineByKey("talV3_initMaxHPPercentWarrior");
    ASSERT_TRUE(tal);
    ASSERT_EQ(tal->ParamForLevels.size(), 4u);
    const int effects[] = {0, 15, -1000, 0}, prices[] = {40, 0, 1000000, 10};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tal->ParamForLevels[i].EffectVal, effects[i]) << i;
        EXPECT_EQ(tal->ParamForLevels[i].Price, prices[i]) << i;
    }
    EXPECT_EQ(log.Count("UpgradeItem::ParamPerLevel.EffectVal: outside -1000 to 1000"), 2) << log.Joined();
    EXPECT_EQ(log.Count("UpgradeItem::ParamPerLevel.Price: outside 0 to 1000000"), 1) << log.Joined();
    // Two effect warnings and one price warning make three, so no other line was captured.
    EXPECT_EQ(log.lines.size(), 3u) << log.Joined();
}

TEST(RecordLookups, LadderSumsCountTheLevelsUpToTheRunsLevel) {
    auto v2 = Read<DifficultyV2DefinesSO>(R"({
        "EasyModeLevelDefine": {"RelDiffV2ItemList": [{"Key": "k", "IntVal": -25}]},
        "DifficultyLevels": [
            {"ExtraSoulOrbsPercent": 10, "RelDiffV2ItemList": [{"Key": "k", "IntVal": 5}, {"Key": "k", "IntVal": 1}]},
            {"ExtraSoulOrbsPercent": 15, "RelDiffV2ItemList": [{"Key": "other", "IntVal": 7}]},
            {"ExtraSoulOrbsPercent": 20, "RelDiffV2ItemList": [{"Key": "k", "IntVal": 4}]}]})");
    // Level -1 takes the easy definition alone, -25. Level 1 adds both "k" entries, 5 + 1 = 6;
    // level 2 has no "k" and leaves 6, while its orbs grow to 10 + 15 = 25; level 3 gives 6 + 4 =
    // 10 and 45. Level 9 sums the three levels there are, and level 0 sums none.
    struct Case {
        int lv, sum, soul;
    } cases[] = {{-1, -25, 0}, {0, 0, 0}, {1, 6, 10}, {2, 6, 25}, {3, 10, 45}, {9, 10, 45}};
    for (auto& c : cases) {
        EXPECT_EQ(v2.GetSumIntByDiffLv(c.lv, "k"), c.sum) << c.lv;
        EXPECT_EQ(v2.GetSumExtraSoulOrbPercent(c.lv), c.soul) << c.lv;
    }
    EXPECT_EQ(v2.GetSumIntByDiffLv(3, "missing"), 0);
}

TEST(RecordLookups, KeyedLookupsTakeTheFirstMatch) {
    auto dialogs = Read<DialogBunchConfSO>(R"({"DialogBunchDefList": [
        {"Key": "b", "Dialogs": [{"ContentKey": "x"}]}, {"Key": "b", "Dialogs": []}]})");
    EXPECT_EQ(dialogs.GetDialogBunchDefByKey("b")->Dialogs.size(), 1u);
    EXPECT_FALSE(dialogs.IsThisBunchDefValid("b"));  // the last of a shared key is tested
    EXPECT_FALSE(dialogs.IsThisBunchDefValid("none"));
    // The speaker is worked out from the key's own text: "dlg_B0M_1" gives "Enemy_B0M", while
    // "dlg_1" has nothing between prefix and number and gives an empty name.
    struct Case {
        const char* key;
        const char* speaker;
    } speakers[] = {
        {"dlg_c_p_1", "CHRTR_Player"}, {"dlg_u_1", "CHRTR_Unknown"}, {"dlg_B0M_1", "Enemy_B0M"}, {"dlg_1", ""}};
    for (auto& s : speakers) EXPECT_EQ(DialogDef{s.key}.CharactorKey(), s.speaker) << s.key;

    auto env = Read<ChapterStageMapEnvConfSO>(R"({"ChapterStageTerrainBuildDefines": [
        {"ChapterNo": 2, "InteractiveGenPercent": 1, "TrapAmtRange": {"x": 1, "y": 3},
         "HeightGroupDefList": [{"Name": "a", "TerrainHeightDef": 1}, {"Name": "b"}, {"Name": "c", "TerrainHeightDef": 1}]},
        {"ChapterNo": 2, "InteractiveGenPercent": 2}]})");
    auto* ch2 = env.GetTerrainBuildDef(2);
    ASSERT_TRUE(ch2);
    // Two definitions share chapter 2; the value 1 shows that the first was returned.
    EXPECT_EQ(ch2->InteractiveGenPercent, 1);
    EXPECT_EQ(ch2->TrapAmtRange.y, 3);
    EXPECT_FLOAT_EQ(ch2->MainZoneObstacleDensityRng.y, 0.25f);
    // Segment "b" names no height and its default is not 1, so only "a" and "c" match, in list
    // order.
    auto medium = ch2->GetAllSegsByHeight(1);
    ASSERT_EQ(medium.size(), 2u);
    EXPECT_EQ(medium[1]->Name, "c");
    EXPECT_EQ(medium[0]->GetWeight(), 100);
    EXPECT_FALSE(env.GetTerrainBuildDef(1));

    auto ahs = Read<ActorHoldingStateInfoConfSO>(R"({
        "BuffInfoList": [{"NameKey": "hs_x", "DefaultEffectVal": 2}],
        "DebuffInfoList": [{"NameKey": "hs_x", "DefaultEffectVal": 3}, {"NameKey": "hs_y"}],
        "ListStyleFilters": [{"NameKey": "f1", "RelNameKeyList": ["hs_y"]}, {"NameKey": "f2"}]})");
    // The key stands in both lists, and the buff's value 2 wins over the debuff's 3.
    EXPECT_EQ(ahs.GetInfoByNameKey("hs_x")->DefaultEffectVal, 2);
    // Being in the debuff list does not set a trend; without one in the JSON it stays neutral.
    EXPECT_EQ(ahs.GetInfoByNameKey("hs_y")->Trend, ActorHoldingStateInfo::ETrend::Neutral);
    // Filter "f2" lists no keys, so it matches none here, yet it can still be found by its own key
    // below.
    EXPECT_EQ(ahs.GetKeyListFilterWithNameKeyInList("hs_y").size(), 1u);
    EXPECT_TRUE(ahs.GetKeyListFilterByNameKey("f2"));
}
