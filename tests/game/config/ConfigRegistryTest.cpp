/*
 * Checks how the game's configuration gets from asset files into the static registry
 * GameAPPGlobal, into the cached item loader and into the developer configuration held by
 * GameDevCtrl. Most tests point the resource root at a folder, call Init and read the registry or
 * the captured log, so the root has to be set before Init. The fixture tree holds missing and
 * broken assets on purpose, while the real assets must load without a complaint. Root, registry
 * and log switch are shared by the whole process, which is why the fixture clears them around each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/DifficultyDefinesSO.h"
#include "support/LogCapture.h"

namespace {
// A small tree made for these tests: two characters, two good items, one broken item, and several
// assets missing or malformed.
const std::string kTree = std::string(CG_TEST_DATA) + "/config/tree";

// Gives each test an empty registry and a fresh engine. Without the Clear, Init would find the
// registry filled by an earlier test and return without loading.
class ConfigRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        GameAPPGlobal::Clear();
        // Several tests provoke errors on purpose; they are read through LogCapture and need not
        // fill the test output.
        eng::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        GameAPPGlobal::Clear();
        eng::Log::SetStderrEnabled(true);
        // The root goes back to the real assets, so a later test that does not set it is not left
        // on the small tree.
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Engine::Reset();
    }
};
}  // namespace

// Covers the normal load, the defaults of fields the file leaves out, and the rule that a second
// Init does nothing.
TEST_F(ConfigRegistry, FixtureTreeLoadsOnceAndKeepsDefaultsOfMissingFields) {
    eng::Resources::SetRoot(kTree);
    GameAPPGlobal::Init();
    ASSERT_TRUE(GameAPPGlobal::hasInited);

    auto chars = GameAPPGlobal::Conf_PlayerCharactorDefines;
    ASSERT_TRUE(chars);
    ASSERT_EQ(chars->CharactorDefines.size(), 2u);
    auto* warrior = chars->GetCharactorDefineByKey("Warrior_Test");
    ASSERT_TRUE(warrior);
    EXPECT_EQ(warrior->HPMax, 70);
    EXPECT_EQ(warrior->AP, 3);  // not in the file: the record's default
    EXPECT_EQ(warrior->Money, 60);
    EXPECT_EQ(warrior->InitCards, (std::vector<std::string>{"pc_c1_attMid", "pc_c1_defenseBase"}));
    auto* wizard = chars->GetCharactorDefineByKey("Wizard_Test");
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->AP, 4);
    EXPECT_EQ(wizard->HPMax, 1);
    EXPECT_EQ(wizard->ItemSlots, 2);
    EXPECT_TRUE(wizard->IsWizard());
    // An unknown key gives null and an unknown category an empty list, so callers have to check
    // the first but can loop over the second.
    EXPECT_EQ(chars->GetCharactorDefineByKey("Nobody"), nullptr);
    EXPECT_TRUE(chars->GetAllOfTheCategory("Trickster").empty());

    // The registry holds the loaded asset itself.
    EXPECT_EQ(chars, eng::Resources::Load<PlayerCharactorDefConf_SO>("Conf_Charactor/PlayerCharactorDefines"));
    ASSERT_TRUE(GameAPPGlobal::Conf_LAFragFormula);
    EXPECT_EQ(GameAPPGlobal::Conf_LAFragFormula->GetSyntheticNeedAmt(1), 5);
    ASSERT_TRUE(GameAPPGlobal::CardV3Loader && GameAPPGlobal::LegendArtifactLoader && GameAPPGlobal::EncounterLoader);
    ASSERT_TRUE(GameAPPGlobal::ItemV3Loader);

    // A second Init neither reloads nor logs, even with the assets changed under it.
    auto items = GameAPPGlobal::ItemV3Loader;
    auto cards = GameAPPGlobal::CardV3Loader;
    // The other root makes a reload visible: it would bring different objects or a different
    // number of characters.
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    // Captured from the lowest level used here, so that even a plain message from the second Init
    // would be seen.
    LogCapture log(eng::LogLevel::Log);
    GameAPPGlobal::Init();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(GameAPPGlobal::Conf_PlayerCharactorDefines, chars);
    EXPECT_EQ(GameAPPGlobal::ItemV3Loader, items);
    EXPECT_EQ(GameAPPGlobal::CardV3Loader, cards);
    EXPECT_EQ(chars->CharactorDefines.size(), 2u);
}

// Three kinds of damage have three results: a missing or unparsable asset leaves its pointer null,
// a field of the wrong kind keeps its default in a loaded asset, and a broken item is left out of
// its loader.
TEST_F(ConfigRegistry, MissingAndMalformedAssetsAreLoggedOnceAndLeftEmpty) {
    eng::Resources::SetRoot(kTree);
    // Two captures, as the total at the end counts error lines alone while the wrong field is
    // reported as a warning.
    LogCapture log(eng::LogLevel::Error);
    LogCapture warnings(eng::LogLevel::Warning);
    GameAPPGlobal::Init();

    // Missing: one line naming the path each.
    for (const char* path : {"ActorHoldingStateInfoConf", "DifficultyV2DefinesConf", "DifficultyChaosDefinesSO",
                             "AchievementDefinesConf", "Conf_Story/StoryPPTConf", "Conf_Story/DialogBunchConf",
                             "Conf_Chapter/StageMapEnvConf", "NextFightEffectDefines",
                             "Conf_BehaviourSeries/AttackBSDefine", "Conf_BehaviourSeries/MoveBSDefine",
                             "Conf_BehaviourSeries/SupBSDefine"})
        EXPECT_EQ(log.Count(std::string("\"") + path + "\""), 1) << path;
    EXPECT_FALSE(GameAPPGlobal::Conf_AHSInfo);
    EXPECT_FALSE(GameAPPGlobal::Conf_DifficultyV2);
    EXPECT_FALSE(GameAPPGlobal::Conf_NextFightEffects);
    EXPECT_FALSE(GameAPPGlobal::Conf_AttBS);

    // Malformed text: file and position. A member of the wrong kind only keeps its default, with
    // one warning naming asset, record and field; the asset still loads.
    EXPECT_EQ(log.Count("TalentUpgradeDefConf.json at line 3, column 16"), 1);
    // Text that cannot be parsed is treated like a missing asset: the pointer stays null.
    EXPECT_FALSE(GameAPPGlobal::Conf_Talent);
    EXPECT_EQ(log.Count("DifficultyDefinesConf"), 0);
    ASSERT_TRUE(GameAPPGlobal::Conf_Difficulty);
    // The field was given something other than a list, so it keeps its default, the empty list.
    EXPECT_TRUE(GameAPPGlobal::Conf_Difficulty->DifficultyItems.empty());
    EXPECT_EQ(warnings.Count("DifficultyDefinesConf: DifficultyDefinesSO.DifficultyItems: expected a list"), 1)
        << warnings.Joined();

    // A broken item is skipped; the others load.
    EXPECT_EQ(log.Count("item_c_broken.json"), 1);
    EXPECT_EQ(GameAPPGlobal::ItemV3Loader->GetAllConfs().size(), 2u);
    // The item with the parse error is unknown to the loader, just as if its file were not there.
    EXPECT_FALSE(GameAPPGlobal::ItemV3Loader->GetDefine("item_c_broken", false));

    // 11 missing assets, the malformed talent file and the broken item: 11 + 1 + 1 = 13. An error
    // logged twice, or a new one, changes the sum.
    EXPECT_EQ(log.lines.size(), 13u) << log.Joined();
}

TEST_F(ConfigRegistry, ATreeWithoutAnyAssetLogsEachPathOnce) {
    // A folder that exists but holds none of the assets at the expected paths, so each load fails
    // for the same plain reason.
    eng::Resources::SetRoot(kTree + "/Tables");
    LogCapture log(eng::LogLevel::Error);
    GameAPPGlobal::Init();
    EXPECT_EQ(log.lines.size(), 16u) << log.Joined();  // fifteen assets and the item folder
    // The items are loaded as a folder, which therefore gives a single line however many items it
    // might hold.
    EXPECT_EQ(log.Count("\"Conf_Items\""), 1);
    EXPECT_EQ(log.Count("\"Conf_Charactor/PlayerCharactorDefines\""), 1);
    EXPECT_FALSE(GameAPPGlobal::Conf_PlayerCharactorDefines);
    // The loaders exist even when nothing was found, so code that uses them gets empty results and
    // not a null loader.
    ASSERT_TRUE(GameAPPGlobal::ItemV3Loader);
    EXPECT_TRUE(GameAPPGlobal::ItemV3Loader->GetAllConfs().empty());
    EXPECT_TRUE(GameAPPGlobal::CardV3Loader && GameAPPGlobal::LegendArtifactLoader && GameAPPGlobal::EncounterLoader);
}

// Three objects have to be kept apart: the asset in Resources, the loader's stored copy and the
// clones. The flag of GetDefine chooses between the shared copy (false) and a new clone (true).
TEST_F(ConfigRegistry, CachedLoaderSharesItsCopyAndClonesOnRequest) {
    eng::Resources::SetRoot(kTree);
    GameAPPGlobal::Init();
    auto& loader = *GameAPPGlobal::ItemV3Loader;

    // The asset name overwrites the key written in the file.
    auto a = loader.GetDefine("item_a", false);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Key, "item_a");
    // The key written in the file is replaced on loading and leads nowhere; renaming an item's
    // asset therefore changes the key it is found by.
    EXPECT_FALSE(loader.GetDefine("some_other_key", false));
    EXPECT_EQ(a->DropWeight, 500);
    ASSERT_TRUE(a->LogicEff);
    EXPECT_EQ(a->LogicEff->ClassName, "LE_SessHP");
    EXPECT_EQ(loader.GetDefine("item_b", false)->Quality, ItemsV3Define::EQuality::Legend);
    // An item without an effect keeps a null LogicEff, which callers have to expect.
    EXPECT_FALSE(loader.GetDefine("item_b", false)->LogicEff);

    // Without a clone: the same stored copy every time, never the loaded asset.
    auto asset = eng::Resources::Load<ItemsV3Define>("Conf_Items/item_a");
    EXPECT_EQ(loader.GetDefine("item_a", false), a);
    EXPECT_NE(a, asset);
    // A change through the shared pointer reaches all later readers of the loader: 7 is read back,
    // while the asset below still has its 500.
    a->DropWeight = 7;
    EXPECT_EQ(loader.GetDefine("item_a", false)->DropWeight, 7);
    EXPECT_EQ(asset->DropWeight, 500);

    // With a clone: a new object each time, whose changes stay its own.
    auto c1 = loader.GetDefine("item_a", true);
    auto c2 = loader.GetDefine("item_a", true);
    ASSERT_TRUE(c1 && c2);
    EXPECT_NE(c1, c2);
    EXPECT_NE(c1, a);
    // Clones are made from the stored copy and not from the asset, so they carry the 7 written
    // above.
    EXPECT_EQ(c1->DropWeight, 7);
    c1->DropWeight = 99;
    // The effect hangs on a pointer, so a shallow copy would share it. The stored copy keeping
    // "10" shows that the clone has its own effect.
    c1->LogicEff->StrParams = "20";
    EXPECT_EQ(a->DropWeight, 7);
    EXPECT_EQ(a->LogicEff->StrParams, "10");

    // Asking for a clone of an unknown key gives null as well; nothing is made up for it.
    EXPECT_FALSE(loader.GetDefine("item_none", true));
    auto all = loader.GetAllConfs();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Key, "item_a");
    EXPECT_EQ(all[1]->Key, "item_b");
}

// Guards the real assets: the registry loads them without a warning, and the keys that the game
// reads by name exist with usable values.
TEST_F(ConfigRegistry, RealAssetsLoadWithoutAnErrorLine) {
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    LogCapture log(eng::LogLevel::Warning);
    GameAPPGlobal::Init();
    // The developer configuration is not part of Init and loads on this first access. It is
    // fetched before the log check so that its messages count too.
    auto* dev = GameDevCtrl::Instance()->DevConf();
    EXPECT_TRUE(log.lines.empty()) << log.Joined();

    EXPECT_TRUE(GameAPPGlobal::Conf_LAFragFormula && GameAPPGlobal::Conf_AHSInfo && GameAPPGlobal::Conf_Talent &&
                GameAPPGlobal::Conf_Difficulty && GameAPPGlobal::Conf_DifficultyV2 && GameAPPGlobal::Conf_Chaos &&
                GameAPPGlobal::Conf_Achievements && GameAPPGlobal::Conf_StoryPPT && GameAPPGlobal::Conf_DialogBunch &&
                GameAPPGlobal::Conf_ChapterStageMapEnv && GameAPPGlobal::Conf_NextFightEffects);
    EXPECT_TRUE(GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegen", false));
    EXPECT_TRUE(GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegenMid", false));

    // Every character the game names, playable: a class, HP, cards to start with.
    auto chars = GameAPPGlobal::Conf_PlayerCharactorDefines;
    ASSERT_TRUE(chars);
    for (const char* key : {"Warrior_Hero", "Warrior_Berserker", "Warrior_Defense", "Warrior_Vagrant", "Wizard_Normal",
                            "Wizard_Fire", "Wizard_Lightning", "Trickster_FS"}) {
        auto* c = chars->GetCharactorDefineByKey(key);
        ASSERT_TRUE(c) << key;
        // rfind with position 0 tests for a prefix: "Wizard_Fire" has to start with its category
        // "Wizard" and an underscore. It catches a character filed under the wrong class.
        EXPECT_EQ(std::string(key).rfind(c->CharactorCategoryKey + "_", 0), 0u) << key;
        EXPECT_GT(c->HPMax, 1) << key;
        EXPECT_FALSE(c->InitCards.empty()) << key;
        EXPECT_GT(c->AP, 0) << key;
        EXPECT_GT(c->WalkStepPoint, 0) << key;
    }
    for (const char* cls : {"Warrior", "Wizard", "Trickster"}) EXPECT_FALSE(chars->GetAllOfTheCategory(cls).empty());
    // The talents a new run reads.
    for (const char* key : {"talV3_initMaxHPPercentWarrior", "talV3_initMaxHPPercentWizard",
                            "talV3_initMaxHPPercentTrickster", "talV3_moreItemSlot", "talV3_initMoney"})
        EXPECT_TRUE(GameAPPGlobal::Conf_Talent->GetDefineByKey(key)) << key;

    // The shipped developer configuration plays normally.
    ASSERT_TRUE(dev);
    // From here on the developer settings are checked to be neutral, since a switch left on, a
    // preset chapter or a debug card would change normal play.
    EXPECT_EQ(dev->DevCharactorKey, "Warrior_Hero");
    EXPECT_TRUE(chars->GetCharactorDefineByKey(dev->DevCharactorKey));
    for (bool sw : {dev->IgnoreInterruptSave, dev->IsDebugStoryPPT, dev->IsFreeDifficultyLevel,
                    dev->IsEveryCardUpgraded, dev->SkipStepNode, dev->SkipFight, dev->AlwaysProduceSoulOrbs,
                    dev->AllEnemyNotMovable, dev->AlwaysMumateEnemy, dev->DebugBeSupiresedAttack, dev->IsDebugWeather})
        EXPECT_FALSE(sw);
    EXPECT_EQ(dev->ExtraMaxAP, 0);
    EXPECT_EQ(dev->DevChapterNo, 0);
    EXPECT_TRUE(dev->DevPathMapV3Node.empty() && dev->DebugManualStageConfName.empty() &&
                dev->DebugInteractivePrefabName.empty());
    EXPECT_TRUE(dev->DebugCards.empty() && dev->DebugItems.empty() && dev->DebugLegendArtifacts.empty());
}

// A failed load is not remembered, so the asset is looked for again at the next access; a
// successful one is kept and the same pointer returned. Init is not needed for any of this.
TEST_F(ConfigRegistry, DevConfMissingIsLoggedAndRetriedOnTheNextAccess) {
    eng::Resources::SetRoot(kTree);
    LogCapture log(eng::LogLevel::Error);
    EXPECT_EQ(GameDevCtrl::Instance()->DevConf(), nullptr);
    EXPECT_EQ(log.Count("\"DevConfSO\""), 1);

    eng::Resources::SetRoot(CG_TEST_ASSETS);
    auto* dev = GameDevCtrl::Instance()->DevConf();
    ASSERT_TRUE(dev);
    // The same pointer a second time: the asset is held after the first success.
    EXPECT_EQ(GameDevCtrl::Instance()->DevConf(), dev);
    // Changes of the developer panel live in the held asset.
    dev->DevChapterNo = 2;
    EXPECT_EQ(GameDevCtrl::Instance()->DevConf()->DevChapterNo, 2);
}

// The subsystems' tables are walked in the registry's order, whatever order the tables come in.
TEST_F(ConfigRegistry, AssetsLoadInTheRegistryOrder) {
    // With nothing to find, each attempt leaves an error line with its path, and the lines
    // together give the load order.
    eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/config/texts");  // none of the assets is there
    LogCapture log(eng::LogLevel::Error);
    GameAPPGlobal::Init();
    std::vector<std::string> paths;
    // Ends with the opening quote, so what follows it in a line is the path and one closing quote.
    const std::string prefix = "configuration asset missing: \"";
    for (auto& text : log.Texts(eng::LogLevel::Error))
        if (text.rfind(prefix, 0) == 0) paths.push_back(text.substr(prefix.size(), text.size() - prefix.size() - 1));
    const std::vector<std::string> order = {"Conf_Charactor/PlayerCharactorDefines",
                                            "Conf_LegendArtifacts/LAFragFormulaConf",
                                            "ActorHoldingStateInfoConf",
                                            "TalentUpgradeDefConf",
                                            "DifficultyDefinesConf",
                                            "DifficultyV2DefinesConf",
                                            "DifficultyChaosDefinesSO",
                                            "AchievementDefinesConf",
                                            "Conf_Story/StoryPPTConf",
                                            "Conf_Story/DialogBunchConf",
                                            "Conf_Chapter/StageMapEnvConf",
                                            "NextFightEffectDefines"};
    // Has to stop the test when there are too few lines, as begin() + order.size() would run past
    // the end of the list below.
    ASSERT_GE(paths.size(), order.size()) << log.Joined();
    // Compares the first 12 paths; what is loaded after them may come in any order as far as this
    // test goes.
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + order.size()), order) << log.Joined();
}
