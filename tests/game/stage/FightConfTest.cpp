// The configuration tree's lookups, the elite and boss choice, and the generation entry.
#include <map>

#include <nlohmann/json.hpp>

#include "StageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/map/DelayToBornOFTInfo.h"
#include "game/map/OnFloorThing.h"
#include "game/map/StageGenerator.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameStatIOMemCache.h"
#include "game/run/NormalModeCtrl.h"

// Checks how fight configurations are found, chosen and turned into stage data, first on small
// trees built in memory and then on the shipped one. Lookups go by path through the configuration
// manager, while the boss and elite choices also depend on the profile's statistics, the session
// and the random state. Tests therefore set up those shared objects before they draw. The
// generation entry is compared with the direct generator, and the records are sent through JSON
// and back.
class FightConfTest : public StageTest {
protected:
    // The enemy's name matters to the choice: the elite and boss rules look at the enemies of a
    // configuration as well as at its own name. The chapter is part of the path, so the same name
    // can exist in several chapters.
    void Boss(const std::string& name, const std::string& enemy, int chapter = 1) {
        auto* c = Fight("Chapter_" + std::to_string(chapter) + "/EnemyAndDifficulty/Boss/" + name);
        c->EnemyConfs = {E(enemy)};
    }
    // How often each boss configuration is chosen over n draws.
    std::map<std::string, int> BossDraws(int chapter, int n) {
        std::map<std::string, int> out;
        for (int i = 0; i < n; ++i)
            if (auto* c = mgr->GetBossStageFightConf(chapter, "")) ++out[c->ConfName()];
        return out;
    }
};

// The numbers are tried upwards from 1 until one is missing. Four load lines are expected: three
// hits and the miss at 4. Difficulty_5 exists but is never asked for.
TEST_F(FightConfTest, NormalDifficultiesStopAtTheFirstMissing) {
    for (int d : {1, 2, 3, 5}) Fight("Chapter_1/EnemyAndDifficulty/Difficulty_" + std::to_string(d));
    EXPECT_EQ(mgr->GetAllStageNormalFightConf(1).size(), 3u);
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "StageFightConf Load :"), 4);
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "Difficulty_5"), 0);
}

TEST_F(FightConfTest, DropSettingsFallBackThroughTheStepPhases) {
    auto* phase1 = Node("Chapter_2/StepPhase_CardDrop_Chest/StepPhase_1")->AddComponent<UtilProduceConfMB>();
    // No StepPhase_3 exists, so the search goes down to phase 1. Step 0 is already below that
    // phase and finds nothing.
    EXPECT_EQ(mgr->GetCardDropConf(2, 3, int(NormalModeConfMGR::EDropConfCategory::Chest)), phase1);
    EXPECT_EQ(mgr->GetCardDropConf(2, 0, int(NormalModeConfMGR::EDropConfCategory::Chest)), nullptr);
    auto* minus1 = Node("Chapter_2/StepPhase_CardDrop_Comm/StepPhase_-1")->AddComponent<UtilProduceConfMB>();
    // The fallback reaches as far as phase -1, which serves any step without a closer phase.
    EXPECT_EQ(mgr->GetChapterStepPhaseCommCardDropConf(2, 3), minus1);
    EXPECT_EQ(mgr->GetCardDropConf(1, 3, 1), nullptr);
    // The cached lookup keeps the last setting found under its key.
    auto* c = Node("Somewhere")->AddComponent<UtilProduceConfMB>();
    EXPECT_EQ(mgr->GetUtilProduceConfMBByPath("Somewhere", "k"), c);
    // The second argument is the cache key. The path is not found, but the key k still holds the
    // earlier setting, so this is returned without an error. That is why two lookups of Gone leave
    // just one error line.
    EXPECT_EQ(mgr->GetUtilProduceConfMBByPath("Gone", "k"), c);
    EXPECT_EQ(mgr->GetUtilProduceConfMBByPath("Gone", "other"), nullptr);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "找不到配置：Gone"), 1);
}

TEST_F(FightConfTest, TheWitchOpensByEntriesOrWinsButNotForTwoCharactersAtLowLevels) {
    EnemyTemplate("Boss005_Witch", 0, false, true);
    EnemyTemplate("Boss001_HugeBear", 0, false, true);
    Boss("Boss_HugeBear", "Boss001_HugeBear");
    Boss("Boss_Witch", "Boss005_Witch");
    // The witch needs at least 5 entries or 3 wins. For Wizard_Lightning level 2 is still too low
    // and level 3 is enough; Warrior_Defense at level 0 is refused even with 9 entries.
    struct Case {
        int enters, wins;
        std::string charactor;
        int lv;
        bool witchPossible;
    } cases[] = {{4, 0, "Warrior_Hero", 0, false},    {5, 0, "Warrior_Hero", 0, true},
                 {6, 0, "Warrior_Hero", 0, true},     {0, 3, "Wizard_Lightning", 2, false},
                 {0, 3, "Wizard_Lightning", 3, true}, {9, 0, "Warrior_Defense", 0, false}};
    for (auto& c : cases) {
        profile = std::make_unique<GameProfileData>();
        profile->Init(0);
        // A fresh statistics store per case.
        profile->ProfileStat = std::make_shared<GameStatCollectorORV>();
        profile->ProfileStat->InitLoad(std::make_shared<GameStatIOMemCache>());
        // The entries that count are those into chapter 2, although the boss is drawn for chapter
        // 1.
        for (int i = 0; i < c.enters; ++i) profile->ProfileStat->AddChapterEnterCnt(2);
        for (int i = 0; i < c.wins; ++i) profile->ProfileStat->AddProfileWinOrLoseStat(true);
        sess->CharactorNameKey = c.charactor;
        sess->DifficultyV2Lv = c.lv;
        // With sixty draws a boss that is allowed will almost surely turn up, so its absence can
        // be read as a refusal. The other boss has to appear in each case, which shows that the
        // draw itself works.
        auto draws = BossDraws(1, 60);
        EXPECT_EQ(draws.count("Boss_Witch") > 0, c.witchPossible) << c.enters << " " << c.charactor << c.lv;
        EXPECT_GT(draws["Boss_HugeBear"], 0);
    }
}

TEST_F(FightConfTest, ChapterThreePreviewAndLevelRules) {
    EnemyTemplate("Boss_DarkMage", 0, false, true);
    EnemyTemplate("Boss_TheDragon", 0, false, true);
    Boss("Boss_DarkMage", "Boss_DarkMage", 3);
    Boss("Boss_DarkDragonKnight", "Boss_TheDragon", 3);
    sess->Chapter3BossPreview = "Boss_DarkMage";
    // The preview stored in the session wins even over a boss asked for by name.
    EXPECT_EQ(mgr->GetBossStageFightConf(3, "Boss_DarkDragonKnight")->ConfName(), "Boss_DarkMage");
    sess->Chapter3BossPreview.clear();
    sess->DifficultyV2Lv = 0;
    // Comparing the whole map checks two things at once: the other boss never came up, and none of
    // the 30 draws returned null. Level 0 allows only the knight and level 1 only the mage.
    EXPECT_EQ(BossDraws(3, 30), (std::map<std::string, int>{{"Boss_DarkDragonKnight", 30}}));
    sess->DifficultyV2Lv = 1;
    EXPECT_EQ(BossDraws(3, 30), (std::map<std::string, int>{{"Boss_DarkMage", 30}}));
}

TEST_F(FightConfTest, AllBossesMetLastRunsBossWeighsAFifth) {
    Boss("Boss_A", "x", 2);
    Boss("Boss_B", "x", 2);
    const std::vector<std::string> met{"Boss_A", "Boss_B"};
    // Both bosses have to count as met, otherwise the preference for unseen ones would decide and
    // the weights would not show.
    profile->ProfileStat->AddMetBossConfStatBatch(&met);
    std::vector<std::string> last{"Boss_A"};
    profile->SaveLastPlayBossConfs(&last);
    auto draws = BossDraws(2, 1200);
    // 20 / 120 of the draws: about 200.
    EXPECT_GT(draws["Boss_A"], 150);
    EXPECT_LT(draws["Boss_A"], 250);
    EXPECT_EQ(draws["Boss_A"] + draws["Boss_B"], 1200);
}

// Elite configurations that still hold an unmet elite go first. Both enemies are recorded as met
// here, so Elite_Real counts as seen, while Elite_Plain has no elite enemy that could mark it so.
TEST_F(FightConfTest, EliteChoice) {
    EnemyTemplate("Elite", 100, true);
    EnemyTemplate("Minion", 50);
    auto* plain = Fight("Chapter_1/EnemyAndDifficulty/Elite/Elite_Plain");
    plain->EnemyConfs = {E("Minion")};
    auto* real = Fight("Chapter_1/EnemyAndDifficulty/Elite/Elite_Real");
    real->EnemyConfs = {E("Elite"), E("Minion")};
    profile->ProfileStat->MetEnemyInStage("Elite");
    profile->ProfileStat->MetEnemyInStage("Minion");
    // Only the configuration without elite enemies counts as unseen.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(mgr->GetEliteStageFightConf(1, ""), plain);
    // Asking by name skips the preference for unseen configurations.
    EXPECT_EQ(mgr->GetEliteStageFightConf(1, "Elite_Real"), real);
    // A configuration with an enemy that has no template makes the whole random choice return
    // null, although Elite_Plain would still be usable.
    real->EnemyConfs.push_back(E("Missing"));
    EXPECT_EQ(mgr->GetEliteStageFightConf(1, ""), nullptr);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Prefabs/Enemies/Missing"), 1);
}

TEST_F(FightConfTest, GetConfStageFightRecordsANewFightOnceAndARestoredOneNever) {
    EnemyTemplate("Elite", 100, true);
    // Two configurations are on offer, so getting the same one back after loading shows that the
    // saved name decided and not a lack of choice.
    Fight("Chapter_1/EnemyAndDifficulty/Elite/Elite_One")->EnemyConfs = {E("Elite")};
    Fight("Chapter_1/EnemyAndDifficulty/Elite/Elite_Two")->EnemyConfs = {E("Elite")};
    StageGenParamDefine p;
    p.StageType = StageKinds::EStageType::Elite;
    ConfStageFight* first = StageGenerator::GetConfStageFight(p);
    ASSERT_NE(first, nullptr);
    // Which one is drawn is left to chance, so the record is compared with the returned
    // configuration and not with a fixed name.
    EXPECT_EQ(sess->InSessStat.MetEliteConfGONames, std::vector<std::string>{first->ConfName()});
    // Saved and restored by name.
    p.SpecifyConfName = first->ConfName();
    nlohmann::json saved = p;
    StageGenParamDefine loaded = saved.get<StageGenParamDefine>();
    // The second argument marks a restored fight. The lookup then gives the same object but adds
    // no second entry to the session's list of met elites.
    EXPECT_EQ(StageGenerator::GetConfStageFight(loaded, true), first);
    EXPECT_EQ(sess->InSessStat.MetEliteConfGONames.size(), 1u);
}

TEST_F(FightConfTest, GenerationEntryChoosesHandMadeOrRandom) {
    auto* c = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
    StageGenParamDefine p;
    // Without a configuration there is no data, and the error names the stage type and the
    // difficulty.
    EXPECT_FALSE(StageGenerator::GenStageDataV2(p, nullptr));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "找不到战斗配置错误！Normal, 1"), 1);

    // 100 percent without keys: a random stage, and no number drawn for the choice.
    c->ManualStagePercent = 100;
    eng::Random::InitState(77);
    auto viaEntry = StageGenerator::GenStageDataV2(p, c);
    // Both calls start from seed 77. A single extra number drawn by the entry would shift all
    // later draws and make the two stages differ.
    eng::Random::InitState(77);
    auto direct = StageGenerator::GenRandomStageData(p, c);
    ASSERT_TRUE(viaEntry && direct);
    EXPECT_EQ(nlohmann::json(*viaEntry), nlohmann::json(*direct));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "无法加载人工关卡配置"), 0);

    // With a key the hand-made generator runs; a key without a file is named once, and the
    // fight gets a generated stage instead.
    WeightThing key;
    key.KeyStr = "S1";
    c->ManualStageKeys = {key};
    eng::Random::InitState(78);
    auto fallback = StageGenerator::GenStageDataV2(p, c);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->TileDataList.size(), 64u);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "无法加载人工关卡配置：ManualStages/Ch_1/S1"), 1);
    // The empty text matches every error line, so this counts them all: one from the null
    // configuration at the start and one from the missing stage file.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 2);
    // Takes the hand-made branch out of play, so the tutorial result comes from the generator.
    c->ManualStagePercent = 0;
    p.StageType = StageKinds::EStageType::Tutorial;
    auto tutorial = StageGenerator::GenStageDataV2(p, c);
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->IsTutorialStage);
}

// Each field gets a value of its own, including the optional loot and the zone list, so a field
// lost on the way is noticed.
TEST_F(FightConfTest, StageDataRoundTripsThroughTheSaveFormat) {
    StageGenerator::StageGenerateData d;
    MapGenTileData t;
    t.Crdnt = {3, 5};
    t.FloorName = "Snow";
    t.OnFloorThingPath = "Player";
    t.ContainThing = ProduceResult{4};
    t.IsFixedGenPos = true;
    d.TileDataList = {t};
    StageEnemyConf e = E("A");
    e.AtLeastInStageInitAmt = 2;
    d.HoldingEnemies = {FTEnemyPickInfo(e, 70, false)};
    d.StageType = StageKinds::EStageType::Boss;
    d.ManualEnemyZoneInit = std::vector<Crdnt>{{1, 1}};
    d.Weather = StageKinds::EWeather::Forbid;
    d.Difficulty = 3;
    d.AwardType = "Money";
    d.IsMumated = true;
    const nlohmann::json saved = d;
    // The fight configuration in use is a live object and stays out of the saved form.
    EXPECT_TRUE(saved.contains("TileDataList") && saved.contains("HoldingEnemies") &&
                !saved.contains("UsingFightConf"));
    const auto loaded = saved.get<StageGenerator::StageGenerateData>();
    // Comparing JSON with JSON finds what reading loses, but not a field missing from both
    // directions. The value checks that follow cover some of those.
    EXPECT_EQ(nlohmann::json(loaded), saved);
    ASSERT_EQ(loaded.TileDataList.size(), 1u);
    EXPECT_EQ(loaded.TileDataList[0].ContainThing->SoulOrbs, 4);
    EXPECT_EQ(loaded.HoldingEnemies[0].FTEnemyConf.AtLeastInStageInitAmt, 2);
    EXPECT_EQ(loaded.Weather, StageKinds::EWeather::Forbid);
}

TEST_F(FightConfTest, SmallRecords) {
    DelayToBornOFTInfo d;
    auto* go = eng::GameObject::Create("T");
    d.OFTOrgObj = go->AddComponent<OnFloorThing>();
    d.OnFloorThingPath = "Prefabs/Enemies/A";
    d.Trigger_RoundCountdown = 3;
    d.Trigger_AliveEnemyLeftAmt = 1;
    d.BornPosStyle = DelayToBornOFTInfo::EBornPosStyle::FloorBreak;
    d.PossibleBornAtPos = {2, 5};
    d.CanAutoCalculateBorn = false;
    d.IsBornAsRebirth = true;
    d.IsSummon = true;
    // The copy for saving keeps the plain values and drops the references to live objects, which
    // could not be restored from a save.
    DelayToBornOFTInfo c = d.CloneForSave();
    EXPECT_FALSE(c.OFTOrgObj);
    EXPECT_FALSE(c.BornHLZoneTip);
    EXPECT_EQ(c.OnFloorThingPath, d.OnFloorThingPath);
    EXPECT_EQ(c.Trigger_RoundCountdown, 3);
    EXPECT_EQ(c.Trigger_AliveEnemyLeftAmt, 1);
    EXPECT_EQ(c.BornPosStyle, d.BornPosStyle);
    EXPECT_EQ(c.PossibleBornAtPos, d.PossibleBornAtPos);
    EXPECT_FALSE(c.CanAutoCalculateBorn);
    EXPECT_TRUE(c.IsBornAsRebirth && c.IsSummon);

    ConfStageFight f;
    // The fight total is one and a half times the power on stage, with halves rounded to the even
    // number: 7.5 becomes 8, 10.5 becomes 10.
    for (auto [on, all] : {std::pair{200, 300}, {5, 8}, {7, 10}}) {
        f.TotalFTPowOnStage = on;
        f.AutoCalculateTotalFTPowThisFight();
        EXPECT_EQ(f.TotalFTPowThisFight, all);
    }
}

TEST_F(FightConfTest, ShippedTreeLoadsWithoutErrorsButMissingEnemies) {
    // From here on templates come from the shipped assets and not from the fixture's own folder,
    // so the numbers below depend on real content and may need changing along with it.
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    auto* go = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
    ASSERT_NE(go, nullptr);
    auto* shipped = go->GetComponent<NormalModeCtrl>();
    ASSERT_TRUE(shipped && shipped->ConfMGR);
    NormalModeConfMGR* m = shipped->ConfMGR.Get();
    for (int ch = 1; ch <= 3; ++ch) {
        EXPECT_GE(m->GetAllStageNormalFightConf(ch).size(), 3u);
        EXPECT_NE(m->GetChapterMapGenConfGO(ch), nullptr);
        EXPECT_GE(
            m->GetAllConfMBByPath<ConfStageFight>("Chapter_" + std::to_string(ch) + "/EnemyAndDifficulty/Boss").size(),
            2u);
        EXPECT_NE(m->GetCardDropConf(ch, 4, 1), nullptr);
    }
    EXPECT_NE(m->GetConfMBByPath<ConfStageFight>("Chapter_1/EnemyAndDifficulty/Boss/Boss_Witch"), nullptr);
    EXPECT_NE(m->GetConfMBByPath<ConfStageFight>("Chapter_3/EnemyAndDifficulty/Boss/Boss_DarkMage"), nullptr);
    EXPECT_NE(m->GetConfMBByPath<ConfStageFight>("Chapter_3/EnemyAndDifficulty/Boss/Boss_DarkDragonKnight"), nullptr);
    EXPECT_EQ(m->GetStageFightConf(1, 1)->EnemyConfs[0].EnemyName, "Enemy002_Skeleton");
    // Missing enemy templates are tolerated by leaving out lines with their path. Any other error
    // or warning fails the test, whatever its source.
    int errors = 0;
    for (auto& [l, t] : lines)
        if ((l == eng::LogLevel::Error || l == eng::LogLevel::Warning) &&
            t.find("Prefabs/Enemies/") == std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 0);
}

namespace {
// A damaged copy of the shipped run controller: numbers its fight configuration cannot use keep
// their defaults, one warning naming the asset and the field each, and the rest still loads.
TEST_F(FightConfTest, NumbersOutOfTheirRangeKeepTheirDefaults) {
    NormalModeConfMGR::RegisterComponents();
    const std::filesystem::path file = root / "Prefabs" / "NormalModeCtrl.json";
    nlohmann::json t = nlohmann::json::parse(ReadAll(file));
    // Points into the parsed document, so changes made through it are part of what is written
    // back. If the search finds no Difficulty_1 the pointer stays null and the assertion below
    // stops the test.
    nlohmann::json* fields = nullptr;
    for (auto& chapter : t["children"])
        if (chapter["name"] == "Chapter_1")
            for (auto& group : chapter["children"])
                if (group["name"] == "EnemyAndDifficulty")
                    for (auto& d : group["children"])
                        if (d["name"] == "Difficulty_1") fields = &d["components"][0]["fields"];
    ASSERT_TRUE(fields && fields->contains("EnemyConfs"));
    // A copy taken before the damage, used at the end to check the values that were not touched.
    const nlohmann::json shipped = *fields;
    struct Case {
        const char* field;
        nlohmann::json value;
    } cases[] = {
        {"ItemDropCalTimes", 2000000000}, {"ItemDropPercent", -5},        {"ManualStagePercent", 500},
        {"TotalFTPowOnStage", -1},        {"PickMeWeight", 2147483647}, {"EnemyTypePickRng", {{"x", -1}, {"y", 3}}},
        {"LAFragAwardRng", {{"x", 1}, {"y", 100000}}},
    };
    for (const auto& c : cases) (*fields)[c.field] = c.value;
    (*fields)["EnemyConfs"][0]["AtLeastAmt"] = 1000000000;
    (*fields)["EnemyConfs"][0]["IfChosenAtLeastAmt"] = -3;
    WriteAll(file, t.dump());
    // Drops what was logged so far, so the counts below belong to this one load.
    lines.clear();
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
    ASSERT_NE(go, nullptr);
    auto* m = go->GetComponent<NormalModeConfMGR>();
    ASSERT_NE(m, nullptr);
    ConfStageFight* conf = m->GetStageFightConfMBByPath("Chapter_1/EnemyAndDifficulty/Difficulty_1");
    ASSERT_NE(conf, nullptr);
    // A pair such as EnemyTypePickRng gets one warning as a whole, although it consists of two
    // numbers.
    for (const auto& c : cases)
        EXPECT_EQ(CountLines(eng::LogLevel::Warning,
                             std::string("Prefabs/NormalModeCtrl: ConfStageFight.") + c.field + ": outside"),
                  1)
            << c.field;
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "StageEnemyConf.AtLeastAmt: outside 0 to 64"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "StageEnemyConf.IfChosenAtLeastAmt: outside 0 to 64"), 1);
    // Seven damaged fields and two in the first enemy entry make nine. An empty text matches every
    // warning, so an additional one from anywhere in the tree fails the test.
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, ""), static_cast<int>(std::size(cases)) + 2);
    // A newly made configuration supplies the defaults, so the test need not repeat their numbers.
    const ConfStageFight d;
    EXPECT_EQ(conf->ItemDropCalTimes, d.ItemDropCalTimes);
    EXPECT_EQ(conf->ItemDropPercent, d.ItemDropPercent);
    EXPECT_EQ(conf->ManualStagePercent, d.ManualStagePercent);
    EXPECT_EQ(conf->TotalFTPowOnStage, d.TotalFTPowOnStage);
    EXPECT_EQ(conf->PickMeWeight, d.PickMeWeight);
    EXPECT_EQ(conf->EnemyTypePickRng.y, d.EnemyTypePickRng.y);
    EXPECT_EQ(conf->LAFragAwardRng.y, d.LAFragAwardRng.y);
    // What was in range is read as shipped.
    EXPECT_EQ(conf->TotalFTPowThisFight, shipped.value("TotalFTPowThisFight", d.TotalFTPowThisFight));
    ASSERT_EQ(conf->EnemyConfs.size(), shipped["EnemyConfs"].size());
    // The entry with the bad amounts is not dropped: the amount goes back to its default, while
    // the name is kept.
    EXPECT_EQ(conf->EnemyConfs[0].AtLeastAmt, StageEnemyConf{}.AtLeastAmt);
    EXPECT_EQ(conf->EnemyConfs[0].EnemyName, shipped["EnemyConfs"][0]["EnemyName"]);
    eng::Destroy(go);
}
}  // namespace
