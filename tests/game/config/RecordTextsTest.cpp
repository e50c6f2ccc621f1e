// The records' display texts, translated in the current language with "{{v}}" filled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/persistence/AchievementDefineConfSO.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"

namespace {
// Runs the text tests against a small set of tables in the test data instead of the shipped ones,
// with log output to stderr turned off. TearDown undoes both, because the resource root and the
// log switch are global and would carry over into later tests in the same process.
class RecordTexts : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/config/texts");
        // Must follow the change of root, so that the tables are read from the test data.
        eng::Localization::Reload();
        eng::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        eng::Log::SetStderrEnabled(true);
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Engine::Reset();
    }
};

// A list of one record whose key field holds `key`.
template <class T>
std::vector<T> OneWith(std::string T::*field, const char* key) {
    // The member pointer chooses the key field, since the record types name it differently: Key,
    // NameKey or CharactorNameKey.
    std::vector<T> list(1);
    list[0].*field = key;
    return list;
}

// Level 1 has effect 5 and price 10, level 2 has effect 7 and price 20. The level passed in is the
// current one, with 0 for none taken yet.
UpgradeItem TwoLevelTalent(int level) {
    UpgradeItem t;
    t.NameKey = "talV3_initMoney";
    t.ParamForLevels = {{5, 10}, {7, 20}};
    t.CurrLevel = level;
    return t;
}
}  // namespace

TEST_F(RecordTexts, RefreshesFillTheDisplayTextsOfTheCurrentLanguage) {
    PlayerCharactorDefConf_SO chars;
    chars.CharactorDefines = OneWith(&PlayerCharactorDefine::CharactorNameKey, "Warrior_Test");
    AchievementDefineConfSO ach;
    ach.AchDefineList = OneWith(&AchievementDefine::Key, "ACH_first");
    DifficultyDefinesSO dif;
    dif.DifficultyItems = OneWith(&DifficultyDefineItem::Key, "dif_enemyHP");
    DifficultyV2DefinesSO v2;
    v2.EasyModeLevelDefine.RelDiffV2ItemList = OneWith(&DifficultyV2DefineItem::Key, "dfv2_item_enemyHPPrcnt");
    // The first level stays without items, so the refresh has to get past an empty level to reach
    // the second.
    v2.DifficultyLevels.resize(2);
    // Copied before any refresh, so this item's text is still empty and must be filled on its own.
    v2.DifficultyLevels[1].RelDiffV2ItemList = v2.EasyModeLevelDefine.RelDiffV2ItemList;
    ChaosDefinesSO chaos;
    chaos.ChaosOptionList = OneWith(&ChaosOption::Key, "chaos_moreTraps");
    LAFragFormulaConfSO frag;
    frag.ExtraFormulaList = OneWith(&LAFragFormulaDefine::NameKey, "laf_trade");
    UpgradeListDefConfSO talents;
    talents.UpgradeItems = {TwoLevelTalent(0), UpgradeItem{}};
    talents.UpgradeItems[1].DispName = "kept";  // no key: left as it is
    ItemsV3Define item;
    item.Key = "item_hpRegen";
    ActorHoldingStateInfoConfSO ahs;
    ahs.BuffInfoList = OneWith(&ActorHoldingStateInfo::NameKey, "hs_actBuff_anger");
    ahs.DebuffInfoList = OneWith(&ActorHoldingStateInfo::NameKey, "hs_actDebuff_hidePlan");

    // Captures the records by reference and runs twice on them, so the second run must replace
    // texts already filled in by the first.
    auto refreshAll = [&] {
        chars.RefreshKeyDisp();
        ach.RefreshAllDisp();
        dif.RefreshAllDisp();
        v2.RefreshAllItemDisp();
        chaos.RefreshAllChaosDescName();
        frag.RefreshAllDisp();
        talents.RefreshAllDispNames();
        item.RefreshDispName();
        ahs.CheckAndRefreshAllLocalName();
    };
    // The order here fixes the order of both expected lists below; the tenth entry is the talent
    // without a key, which reads "kept" in either language.
    auto shown = [&] {
        return std::vector<std::string>{chars.CharactorDefines[0].NameDisp,
                                        ach.AchDefineList[0].DispName,
                                        ach.AchDefineList[0].DispDesc,
                                        dif.DifficultyItems[0].Disp,
                                        v2.EasyModeLevelDefine.RelDiffV2ItemList[0].Disp,
                                        v2.DifficultyLevels[1].RelDiffV2ItemList[0].Disp,
                                        chaos.ChaosOptionList[0].Desc,
                                        frag.ExtraFormulaList[0].DispName,
                                        talents.UpgradeItems[0].DispName,
                                        talents.UpgradeItems[1].DispName,
                                        item.DispCmntName,
                                        ahs.BuffInfoList[0].CmtNameDesc,
                                        ahs.DebuffInfoList[0].CmtNameDesc};
    };
    refreshAll();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Brave", "First Blood", "Win one fight", "Enemy HP", "Tougher enemies",
                                                 "Tougher enemies", "More traps", "Trade", "Savings", "kept", "Potion",
                                                 "Anger", "Hidden plan"}));
    // The records store finished texts, so after a change of language they need another refresh to
    // show it.
    ASSERT_TRUE(eng::Localization::SetCurrentLanguage("ChineseS"));
    refreshAll();
    EXPECT_EQ(shown(), (std::vector<std::string>{"勇者", "首胜", "赢得一场战斗", "敌人生命", "更强的敌人", "更强的敌人",
                                                 "更多陷阱", "交易", "积蓄", "kept", "药水", "愤怒", "隐藏意图"}));
}

TEST_F(RecordTexts, DifficultyLevelTextsAreSwitchesOrFilledPatterns) {
    // One level and the default pattern make this a switch: Off at level 0, On at level 1 and also
    // at level 4, beyond the list.
    DifficultyDefineItem toggle;
    toggle.IntForLevels = {1};
    // Both places marked in the pattern are filled. Level 0 shows Lv0Val, and the plus sign
    // belongs to the pattern, hence "+-5% / -5"; level 7 stays at the last value, 20.
    DifficultyDefineItem percent;
    percent.ValDispStyle = "+{{v}}% / {{v}}";
    percent.Lv0Val = -5;
    percent.IntForLevels = {10, 20};
    // Same values as above, but the level number is filled in instead of the value: level 2 reads
    // "Lv 2", not "Lv 20".
    DifficultyDefineItem asLevel = percent;
    asLevel.ValDispStyle = "Lv {{v}}";
    asLevel.JustDispAsLv = true;
    struct Case {
        const DifficultyDefineItem* item;
        int lv;
        const char* text;
    } cases[] = {
        {&toggle, 0, "Off"},        {&toggle, 1, "On"},         {&toggle, 4, "On"},
        {&percent, 0, "+-5% / -5"}, {&percent, 1, "+10% / 10"}, {&percent, 2, "+20% / 20"},
        {&percent, 7, "+20% / 20"}, {&asLevel, 0, "Lv 0"},      {&asLevel, 2, "Lv 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.item->GetLevelValDisp(c.lv), c.text) << c.text;
    ASSERT_TRUE(eng::Localization::SetCurrentLanguage("ChineseS"));
    EXPECT_EQ(toggle.GetLevelValDisp(1), "开");
}

TEST_F(RecordTexts, UpgradeDescriptionShowsTheNextLevelUntilTheLast) {
    // The current level doubles as the index of the next level's entry: at level 0 it is entry 0,
    // effect 5, and at level 1 entry 1, effect 7. At level 2 there is no further entry, so the
    // last one is used.
    struct Case {
        int level;
        const char* desc;
    } cases[] = {
        {0, "Start with 5 more gold; 5 in all."},
        {1, "Start with 7 more gold; 7 in all."},
        {2, "Start with 7 more gold; 7 in all."},  // the last level shows its own value
    };
    for (const Case& c : cases) {
        UpgradeItem t = TwoLevelTalent(c.level);
        EXPECT_EQ(t.GetDispDesc(), c.desc) << c.level;
        EXPECT_EQ(t.GetDispName(), "Savings");
    }
    // With no levels there is no last entry to fall back on either, so the effect must come out as
    // 0.
    UpgradeItem noLevels = TwoLevelTalent(0);
    noLevels.ParamForLevels.clear();
    EXPECT_EQ(noLevels.GetNextUpgradeEffectVal(), 0);
    EXPECT_EQ(noLevels.GetDispDesc(), "Start with 0 more gold; 0 in all.");
}

// A key written twice in a shipped text table silently shows only its last text; merges of
// parallel work append keys, so the tables are checked here.
TEST(ShippedTextTables, HoldEachKeyOnce) {
    const std::string dir = std::string(CG_TEST_ASSETS) + "/Localization/";
    for (const char* name : {"English", "ChineseS", "ChineseT", "Japanese", "Languages"}) {
        std::ifstream in(dir + name + ".json");
        ASSERT_TRUE(in) << name;
        // Used as a stack, with one set per object still open, so the same key in two different
        // objects is not taken for a duplicate.
        std::vector<std::set<std::string>> open;  // the keys seen in each object being read
        std::vector<std::string> twice;
        // The duplicates have to be caught during parsing: the finished object holds one value per
        // key and no longer shows that a key came twice.
        const auto table =
            nlohmann::json::parse(in, [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                using E = nlohmann::json::parse_event_t;
                if (event == E::object_start) open.emplace_back();
                if (event == E::object_end) open.pop_back();
                // A key event occurs only inside an object, so the stack is not empty here. The
                // insert reports false when the set already holds the key.
                if (event == E::key && !open.back().insert(parsed.get<std::string>()).second)
                    twice.push_back(parsed.get<std::string>());
                // Returning true keeps each parsed value, so the table is complete for the check
                // after the parse.
                return true;
            });
        EXPECT_TRUE(table.is_object()) << name;
        EXPECT_TRUE(twice.empty()) << name << ": " << ::testing::PrintToString(twice);
    }
}

// The backpack, the artifact tips and the award pick lists show an artifact's key and its key +
// "_desc" translated; a record without both texts shows raw keys there. Those views fill no
// "{{...}}" into artifact texts, so a pattern would show as it stands.
TEST(ShippedTextTables, NameAndDescribeEveryArtifact) {
    namespace fs = std::filesystem;
    const fs::path assets(CG_TEST_ASSETS);
    std::ifstream in(assets / "Localization" / "English.json");
    ASSERT_TRUE(in);
    const auto english = nlohmann::json::parse(in);
    // A missing key and a value that is not a string both come back as empty text, so the callers
    // need just one test for emptiness.
    auto text = [&](const std::string& key) {
        const auto it = english.find(key);
        return it != english.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    int records = 0;
    std::vector<std::string> missing;
    for (const auto& entry : fs::recursive_directory_iterator(assets / "Conf_LegendArtifacts")) {
        // Artifacts live in the per-group folders; files at the top are other tables.
        if (!entry.is_regular_file() || entry.path().extension() != ".json" ||
            entry.path().parent_path() == assets / "Conf_LegendArtifacts")
            continue;
        std::ifstream rec(entry.path());
        // With exceptions turned off, a malformed file gives a discarded value that is not an
        // object, so the assertion below fails and names the file's path.
        const auto j = nlohmann::json::parse(rec, nullptr, false);
        // The order matters: indexing a const object with a key it lacks is undefined, so contains
        // must come before the type check.
        ASSERT_TRUE(j.is_object() && j.contains("Key") && j["Key"].is_string()) << entry.path();
        const std::string key = j["Key"].get<std::string>();
        ++records;
        if (text(key).empty()) missing.push_back(key);
        const std::string desc = text(key + "_desc");
        // An absent description and one with an unfilled pattern are both reported under the
        // description's key.
        if (desc.empty() || desc.find("{{") != std::string::npos) missing.push_back(key + "_desc");
    }
    // Without this, an empty artifact folder would leave nothing to check and the test would pass.
    EXPECT_GT(records, 0);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// A screen key ("ui_...") the code names outright but no table holds shows as the raw key to the
// player: every such key is in every shipped table. (Keys the code builds from a prefix, which
// end in "_", are the records' own and are checked with them.)
TEST(ShippedTextTables, HoldEveryScreenKeyTheCodeNames) {
    namespace fs = std::filesystem;
    const fs::path assets(CG_TEST_ASSETS);
    // Matches a whole quoted key and captures it without the quotes. The last character must be a
    // letter or digit right before the closing quote, so "ui_start" matches while a prefix such as
    // "ui_tab_" does not.
    const std::regex key(R"re("(ui_[A-Za-z0-9_]*[A-Za-z0-9])")re");
    std::set<std::string> named;
    // The sources are expected in a folder "game" beside the assets, so this test needs the source
    // tree at run time. CG_TEST_ASSETS must not end in a slash, or parent_path would give the
    // assets folder itself.
    for (const auto& entry : fs::recursive_directory_iterator(assets.parent_path() / "game")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream src(entry.path());
        // The search runs over the raw text, so a quoted key inside a code comment counts as named
        // too. The iterator below refers to this string and to the pattern, so both must outlive
        // the loop.
        const std::string text((std::istreambuf_iterator<char>(src)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it) named.insert((*it)[1]);
    }
    // Guards against an empty pass: if the folder or the pattern stopped matching, there would be
    // no keys left to look for.
    ASSERT_GT(named.size(), 50u);
    for (const char* name : {"English", "ChineseS", "ChineseT", "Japanese"}) {
        std::ifstream in(assets / "Localization" / (std::string(name) + ".json"));
        ASSERT_TRUE(in) << name;
        const auto table = nlohmann::json::parse(in);
        // Collected per table, so a failure lists the missing keys of that language together
        // instead of stopping at the first.
        std::vector<std::string> missing;
        for (const std::string& k : named)
            if (!table.contains(k)) missing.push_back(k);
        EXPECT_TRUE(missing.empty()) << name << ": " << ::testing::PrintToString(missing);
    }
}
