// Damaged copies of the shipped content, one value each, each of a kind that once crashed or held
// a fight or a run: a number read without its range (a weather's stacks, a talent's effect, a
// path map's node size), a count that multiplies work (a boss card's uses), a floor that forbids
// the end (a boss whose maximum HP is unreadable). Each gives one line naming the asset's field,
// and the fight, or the run through the character page and the path map into its first fight,
// still reaches its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/GamePlayCtrl.h"
#include "game/persistence/GameProfileData.h"
#include "support/FightDriver.h"
#include "support/LogCapture.h"
#include "support/RunDriver.h"
#include "support/TempDirCase.h"

namespace damaged_content {

using nlohmann::json;
using W = StageKinds::EWeather;

// What a row damages: values set in one asset file (a path ending in "/": in each card file below
// that folder), the edit answering how many; and the text of the one line each damaged value gives.
struct Damage {
    const char* what;
    const char* file;
    std::function<int(json&)> edit;
    const char* line;
};

// The fight a row plays: a weather's normal fight or a boss's, else a run from the title.
struct Play {
    enum class Kind { Fight, Run } kind = Kind::Fight;
    int chapter = 1;
    std::optional<W> weather;
    const char* boss = nullptr;
    // The run's player holds every talent a returning player bought.
    bool returning = false;
};

struct Row {
    Damage damage;
    Play play;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.damage.what; }

Play WeatherFight(int chapter, W weather) { return {Play::Kind::Fight, chapter, weather, nullptr, false}; }
Play BossFight(int chapter, const char* conf) { return {Play::Kind::Fight, chapter, std::nullopt, conf, false}; }
Play RunFromTheTitle(bool returning) { return {Play::Kind::Run, 1, std::nullopt, nullptr, returning}; }

// The value at a component's field of a template file.
std::function<int(json&)> Field(const char* key, json value) {
    return [key, value](json& t) {
        t["components"][0]["fields"][key] = value;
        return 1;
    };
}

// Every level of a talent of the talent table.
std::function<int(json&)> TalentLevels(const char* talent, const char* key, json value) {
    return [talent, key, value](json& t) {
        int n = 0;
        for (json& item : t["UpgradeItems"])
            if (item["NameKey"] == talent)
                for (json& level : item["ParamForLevels"]) level[key] = value, ++n;
        return n;
    };
}

// A field of one character of the character table.
std::function<int(json&)> Character(const char* name, const char* key, json value) {
    return [name, key, value](json& t) {
        int n = 0;
        for (json& c : t["CharactorDefines"])
            if (c["CharactorNameKey"] == name) c[key] = value, ++n;
        return n;
    };
}

// A field of the path map's node layout.
std::function<int(json&)> NodeLayout(const char* key, json value) {
    return [key, value](json& t) {
        int n = 0;
        for (json& child : t["children"])
            if (child["name"] == "NodeParent") child["components"][0]["fields"][key] = value, ++n;
        return n;
    };
}

std::filesystem::path CopyOfAssets(const std::filesystem::path& dir) {
    const std::filesystem::path root = dir / "assets";
    std::filesystem::copy(CG_TEST_ASSETS, root, std::filesystem::copy_options::recursive);
    return root;
}

// Applies the damage to the copy; answers the number of values damaged.
int ApplyDamage(const std::filesystem::path& root, const Damage& d) {
    int values = 0;
    auto edit = [&](const std::filesystem::path& p) {
        json t = json::parse(std::ifstream(p));
        values += d.edit(t);
        std::ofstream(p) << t.dump(2);
    };
    const std::string file = d.file;
    if (file.ends_with('/')) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(root / file))
            if (e.path().extension() == ".json") edit(e.path());
    } else {
        edit(root / file);
    }
    return values;
}

using DamagedContentEndToEndTest = TempDirCase<Row>;

TEST_P(DamagedContentEndToEndTest, TheDamagedValueGivesOneLineAndTheFightEnds) {
    const Row& row = GetParam();
    const std::filesystem::path root = CopyOfAssets(dir);
    const int lines = ApplyDamage(root, row.damage);
    ASSERT_GE(lines, 1);
    LogCapture log(eng::LogLevel::Warning);
    if (row.play.kind == Play::Kind::Fight) {
        fight_driver::Options o;
        o.seed = 20261230;
        o.assets = root;
        o.saveDir = dir / "save";
        o.chapter = row.play.chapter;
        o.weather = row.play.weather;
        if (row.play.boss) {
            o.stageType = StageKinds::EStageType::Boss;
            o.fightConfName = row.play.boss;
            // A player that lives through a boss's phases with the starting deck.
            o.onRunStarted = [](GameSessionData& run) { run.PlayerMaxHP = run.PlayerCurrHP = 2000; };
        }
        fight_driver::Driver driver(o);
        std::string why;
        ASSERT_TRUE(driver.Start(why)) << why;
        const fight_driver::Report r = driver.Play();
        SCOPED_TRACE(r.Describe());
        EXPECT_TRUE(r.faults.empty());
        EXPECT_TRUE(r.stageGone);
        // Chapter three's boss opens no award panel: its win shows as the closing story.
        GameProfileData* profile = GamePlayCtrl::Existing() ? GamePlayCtrl::Existing()->GetProfileData() : nullptr;
        const bool closingStory = profile && profile->IsThisStoryPlayed("Boss3Meet1_part3");
        EXPECT_TRUE(r.end != fight_driver::Report::End::None || closingStory);
    } else {
        run_driver::Options o;
        o.seed = 2;
        o.assets = root;
        o.saveDir = dir / "save";
        o.frameSeconds = 0.1f;
        o.fightLimit = 1;
        o.returningPlayer = row.play.returning;
        run_driver::Driver driver(o);
        std::string why;
        ASSERT_TRUE(driver.Boot(why)) << why;
        ASSERT_TRUE(driver.StartRun(why)) << why;
        const run_driver::Report r = driver.Play();
        SCOPED_TRACE(r.Describe());
        EXPECT_TRUE(r.faults.empty());
        // Stopped after the first fight, or a hero kept to the field's 1 HP dead in it.
        EXPECT_TRUE(r.end == run_driver::Report::End::Stopped || r.end == run_driver::Report::End::Death);
        EXPECT_EQ(r.fights, 1);
        EXPECT_GE(r.nodes, 1);
    }
    EXPECT_EQ(log.Count(row.damage.line), lines) << log.Joined();
}

const Row kRows[] = {
    {{"MiasmaStacks", "Prefabs/OnMapThings/Env/OFT_Miasma.json", Field("PoisonStacks", 2147483647),
      "OFTMiasma.PoisonStacks is 2147483647, above 9999; counts as 9999"},
     WeatherFight(1, W::Forest_Miasma)},
    {{"MiasmaEXStacks", "Prefabs/OnMapThings/Env/OFT_MiasmaEX.json", Field("PoisonStacks", 2147483647),
      "OFTMiasma.PoisonStacks is 2147483647, above 9999; counts as 9999"},
     WeatherFight(1, W::Extreme_Forest_MiasmaEX)},
    {{"WaspDamage", "Prefabs/OnMapThings/Env/OFT_Wasp.json", Field("Damage", 2147483647),
      "OFTWasp.Damage is 2147483647, above 9999; counts as 9999"},
     WeatherFight(2, W::Desert_Wasp)},
    {{"DragonHPUnreadable", "Prefabs/Enemies/Boss_TheDragon.json", Field("HPMax", "many"),
      "OFTCanBeHit.HPMax: expected a whole number, got \"many\", default kept"},
     BossFight(3, "Boss_DarkDragonKnight")},
    {{"DragonHPOutOfRange", "Prefabs/Enemies/Boss_TheDragon.json", Field("HPMax", 2147483647),
      "OFTCanBeHit.HPMax: outside 1 to"},
     BossFight(3, "Boss_DarkDragonKnight")},
    {{"KnightHPNone", "Prefabs/Enemies/Boss_DarkKnight.json", Field("HPMax", -40),
      "OFTCanBeHit.HPMax: outside 1 to"},
     BossFight(3, "Boss_DarkDragonKnight")},
    {{"BossCardUses", "Conf_CardV3/EnemyCards/e_boss_bear/",
      [](json& c) { return c["Base"]["ExecuteTimes"] = 1000000, 1; }, "CardV3Def_Base.ExecuteTimes: outside"},
     BossFight(1, "Boss_HugeBear")},
    {{"BossCardAsMany", "Conf_CardV3/EnemyCards/e_boss_bear/",
      [](json& c) { return c["Base"]["CardAsAmt"] = 1000000, 1; }, "CardV3Def_Base.CardAsAmt: outside"},
     BossFight(1, "Boss_HugeBear")},
    {{"TalentEffect", "TalentUpgradeDefConf.json",
      TalentLevels("talV3_initMaxHPPercentWarrior", "EffectVal", 2147483647),
      "UpgradeItem::ParamPerLevel.EffectVal: outside -1000 to 1000"},
     RunFromTheTitle(true)},
    {{"TalentPrice", "TalentUpgradeDefConf.json", TalentLevels("talV3_initMoney", "Price", -2147483647),
      "UpgradeItem::ParamPerLevel.Price: outside 0 to 1000000"},
     RunFromTheTitle(true)},
    {{"CharacterHP", "Conf_Charactor/PlayerCharactorDefines.json", Character("Warrior_Hero", "HPMax", 2147483647),
      "PlayerCharactorDefine.HPMax: outside 1 to 100000"},
     RunFromTheTitle(true)},
    {{"CharacterHand", "Conf_Charactor/PlayerCharactorDefines.json",
      Character("Warrior_Hero", "HandCardAmt", 1000000000), "PlayerCharactorDefine.HandCardAmt: outside 0 to 10"},
     RunFromTheTitle(false)},
    {{"PathMapNodeSize", "Prefabs/PathMapV3Ctrl.json", NodeLayout("ItemSize", json::array({1e12, -1})),
      "GameWorldGridLayout.ItemSize: outside"},
     RunFromTheTitle(false)},
    {{"PathMapGap", "Prefabs/PathMapV3Ctrl.json", NodeLayout("Space", json::array({-1e30, 2})),
      "GameWorldGridLayout.Space: outside"},
     RunFromTheTitle(false)},
    {{"PathMapColumns", "Prefabs/PathMapV3Ctrl.json", NodeLayout("MaxColumnCnt", 0),
      "GameWorldGridLayout.MaxColumnCnt: outside"},
     RunFromTheTitle(false)},
};

INSTANTIATE_TEST_SUITE_P(Rows, DamagedContentEndToEndTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.damage.what); });

}  // namespace damaged_content
