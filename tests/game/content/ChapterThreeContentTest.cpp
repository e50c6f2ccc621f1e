// Chapter three's content read through the game's own loaders: the highland's enemies, elites and
// servitor with their cards, the states those give, the carriers and dealers the cards name, the
// chapter's fight configurations and hand-made stages, and the texts all of these show in the four
// languages, the boss fights' and the endings' dialogues and slides included.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/TricksterCompatibility.h"
#include "game/map/ManualStageConf.h"
#include "game/map/MSCCodeMapping.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/OnFloorThing.h"
#include "game/map/TemplateProtoCache.h"
#include "support/ChapterThreeKeys.h"
#include "support/ContentChecks.h"
#include "support/LogCapture.h"

namespace {
namespace fs = std::filesystem;

// Every template of the chapter: the normal enemies, the mutants, the servitor its fights bring as
// their bonus, the elites and the bosses.
const char* const kChapterThreeEnemies[] = {
    "Enemy022_Yeti",          "XEnemy022_Yeti",          "Enemy023_IceDemon",      "XEnemy023_IceDemon",
    "Enemy024_IceWolf",       "Enemy025_BoneDragon",     "Enemy031_ShadowInSnow",  "Enemy032_FrostBug",
    "XEnemy032_FrostBug",     "Enemy033_IcicleMonster",  "Enemy034_IceFrog",       "XEnemy034_IceFrog",
    "Enemy035_Beholder",      "XEnemy035_Beholder",      "Enemy036_EggOfFrostBug", "XEnemy036_EggOfFrostBug",
    "Enemy037_ColdAssistant", "XEnemy037_ColdAssistant", "Enemy038_Tamer",         "Enemy039_IceBull",
    "Enemy_Servitor_SnowWolf", "Elite004_Griffin",       "Elite006_MindKiller",
    // The dark dragon knight's fight: the dragon, the knight it turns into and the knight alone.
    "Boss_TheDragon",         "Boss_DarkDragonKnight",   "Boss_DarkKnight",
    // The dark mage's fight: the mage, its two warriors and the servitors it calls or condenses
    // (the demon wolf's key is its own: the compendium's chapter-three keys have none for it).
    "Boss_DarkMage",          "Enemy_Servitor_XWarrior1", "Enemy_Servitor_XWarrior2",
    "Enemy_Servitor_BoneDragon", "Enemy_Servitor_BlackShadow",
};

// Card keys and states the game's rules name for these enemies: each must be one of their cards.
const char* const kCardsTheRulesName[] = {"ec_iceFrog_posExchange", "ec_coldAssistant_coldToArmor",
                                          "ec_mindKiller_mindAttack", "ec_mindKiller_parasite",
                                          "ec_eggOfFrostBug_noMove", "ec_beholder_gaussianBlur"};

using ChapterThreeContent = ChapterContentCase;

}  // namespace

TEST_F(ChapterThreeContent, EveryKeyTheHighlandsEnemiesNameResolvesInEachLanguage) {
    std::set<std::string> cards, extraDealers, tileEffects, actorEffects;
    for (const char* name : kChapterThreeEnemies) {
        Enemy* enemy = FightingEnemyTemplate(name, faults);
        if (!enemy) continue;
        if (!ChapterThreeEnemyKeys().count(enemy->NameKey)) faults.push_back(std::string(name) + ": key " + enemy->NameKey);
        NeedNameAndDesc(enemy->NameKey);
        for (const auto& t : enemy->TalentBuffList) NeedState(t.KeyName, enemy->NameKey + " talent");
        if (!enemy->OnDeadBornOFTPath.empty()) {
            auto* left = TemplateProtoCache::Load<OnFloorThing>(enemy->OnDeadBornOFTPath);
            if (!left) {
                faults.push_back(enemy->NameKey + ": leaves " + enemy->OnDeadBornOFTPath);
            } else {
                NeedNameAndDesc(left->NameKey);
            }
        }
        // What an egg puts on the draw pile as it hatches is a card of the index.
        if (!enemy->DealerOnDestroyMe.empty()) {
            NeedClass(enemy->DealerOnDestroyMe, enemy->NameKey);
            if (!enemy->DealerParamOnDestroyMe.empty() && !loader->Dict.count(enemy->DealerParamOnDestroyMe))
                faults.push_back(enemy->NameKey + ": card " + enemy->DealerParamOnDestroyMe);
            // and so is the card a trickster gets in its place.
            if (auto* tc = enemy->GetComponent<TricksterCompatibility>();
                tc && !tc->OvOFTDealerParamOnDestroyMe.empty() && !loader->Dict.count(tc->OvOFTDealerParamOnDestroyMe))
                faults.push_back(enemy->NameKey + ": trickster's card " + tc->OvOFTDealerParamOnDestroyMe);
        }
        EXPECT_FALSE(enemy->CardKeysForAI.empty()) << name;
        for (const auto& card : EnemyCards(*enemy, *loader)) {
            cards.insert(card->Base.LocNameKey);
            if (!card->TriggerEffectOnMapTile.ClassName.empty()) tileEffects.insert(card->TriggerEffectOnMapTile.ClassName);
            for (const auto& g : card->TriggerAndRunList) {
                if (!g) continue;
                for (const auto& e : g->EffectsToActor)
                    if (e && e->LogicEffOnActor) actorEffects.insert(e->LogicEffOnActor->ClassName);
                if (!g->ExtraDealerConf.ClassName.empty()) extraDealers.insert(g->ExtraDealerConf.ClassName);
            }
        }
    }
    for (const char* key : kCardsTheRulesName)
        if (!cards.count(key)) faults.push_back(std::string("no enemy plays ") + key);
    // The yeti roars, the ice bull eats the thick snow, the cold assistant turns cold into armour,
    // the griffin charges its blue fire and the frog swaps places with the player.
    EXPECT_TRUE(extraDealers.count("CardPlayEXDlr_E_Yeti_roar"));
    EXPECT_TRUE(actorEffects.count("LEA_BullSnowMeat"));
    for (const char* tile : {"LET_ColdToArmorInZone", "LET_BlueFireInZone", "LET_TargetPosExchange"})
        EXPECT_TRUE(tileEffects.count(tile)) << tile;
    // The egg hatches frost bugs and a card as it dies; the mind killer's attack leaves its mark.
    auto* egg = TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/Enemy036_EggOfFrostBug");
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->DealerOnDestroyMe, "OFTD_BornPopFrostBugsEX");
    EXPECT_EQ(TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/Enemy032_FrostBug")->NameKey, "e_032_frostBug");
    auto* core = TemplateProtoCache::Load<OnFloorThing>("Prefabs/OnMapThings/Highland/OFT_IceCore");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->NameKey, "e_032_iceCore");
    for (const char* state : {"hs_actDebuff_mindAttack", "hs_actBuff_blueFireCharge"}) NeedState(state, "named");

    // The highland's floors, its traps, the slides, and the chapter's encounters with their options.
    for (const char* key : {"ppt_ch3_01", "ppt_ch3_02", "flr_water_ch3Desc"}) texts.insert(key);
    for (const char* floor : {"flr_snow", "flr_snowRoad", "flr_snowThick", "flr_ice", "flr_iceCracked"})
        NeedNameAndDesc(floor);
    for (const char* trap : {"Trap_IceLeafs", "Trap_Spike", "Trap_RuneStone"}) {
        auto* t = TemplateProtoCache::Load<OnFloorThing>(std::string("Prefabs/OnMapThings/Comm/Traps/") + trap);
        if (!t) {
            faults.push_back(std::string("trap ") + trap);
            continue;
        }
        NeedNameAndDesc(t->NameKey);
    }
    const int encounters = Encounters(3);
    EXPECT_GE(encounters, 5);
    // Every dialogue line (the bosses' meetings and the endings among them) and every slide page.
    const auto bunches = eng::Resources::LoadJson("Conf_Story/DialogBunchConf");
    ASSERT_TRUE(bunches);
    int bossThree = 0;
    for (const auto& bunch : bunches->value("DialogBunchDefList", nlohmann::json::array())) {
        bossThree += bunch.value("Key", std::string()).rfind("Boss3", 0) == 0;
        for (const auto& line : bunch.value("Dialogs", nlohmann::json::array()))
            texts.insert(line.value("ContentKey", std::string("(a line without a key)")));
    }
    EXPECT_GE(bossThree, 1);
    const auto slides = eng::Resources::LoadJson("Conf_Story/StoryPPTConf");
    ASSERT_TRUE(slides);
    for (const auto& ppt : slides->value("PPTDefines", nlohmann::json::array()))
        for (const auto& page : ppt.value("Pages", nlohmann::json::array()))
            texts.insert(page.value("TxtKey", std::string("(a page without a key)")));
    for (auto& f : MissingTexts(texts)) faults.push_back(f);
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// Every fight of chapter three names only the highland's enemies, each normal and elite fight
// draws a party within its budget, the elites are the griffin and the mind killer, the bonus enemy
// is the snow wolf, and only the witch's fight anywhere names the cauldron.
TEST_F(ChapterThreeContent, EveryFightOfTheChapterBringsOnlyTheHighlandsEnemiesWithinItsBudget) {
    eng::GameObject* ctrl = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
    ASSERT_NE(ctrl, nullptr);
    auto* confs = ctrl->GetComponent<NormalModeConfMGR>();
    ASSERT_NE(confs, nullptr);
    const std::string root = "Chapter_3/EnemyAndDifficulty/";
    std::vector<ConfStageFight*> drawn = confs->GetAllStageNormalFightConf(3);
    EXPECT_EQ(drawn.size(), 4u);
    for (ConfStageFight* f : drawn) {
        ASSERT_EQ(f->BonusEnemyConfs.size(), 1u) << f->ConfName();
        EXPECT_EQ(f->BonusEnemyConfs[0].EnemyName, "Enemy_Servitor_SnowWolf");
    }
    std::set<std::string> elites;
    for (ConfStageFight* f : confs->GetAllConfMBByPath<ConfStageFight>(root + "Elite")) {
        drawn.push_back(f);
        elites.insert(f->ConfName());
    }
    // The kill of an elite counts by the name of its fight.
    EXPECT_EQ(elites, (std::set<std::string>{"Elite_Griffin", "Elite_MindKiller"}));
    std::vector<ConfStageFight*> checked = drawn;
    // The dark dragon knight's fight is checked whole; the dark mage's joins it once its boss lands.
    ConfStageFight* knight = confs->GetConfMBByPath<ConfStageFight>(root + "Boss/Boss_DarkDragonKnight");
    ASSERT_NE(knight, nullptr);
    checked.push_back(knight);
    OnlyEnemiesOf(checked, ChapterThreeEnemyKeys());
    std::set<std::string> elitesMet;
    for (ConfStageFight* f : drawn)
        for (const auto& name : PartiesWithinBudget(*f))
            if (name.rfind("Elite", 0) == 0) elitesMet.insert(name);
    EXPECT_EQ(elitesMet, (std::set<std::string>{"Elite004_Griffin", "Elite006_MindKiller"}));
    // A chapter-three fight asks more than one of chapter two.
    const auto second = confs->GetAllStageNormalFightConf(2);
    const auto third = confs->GetAllStageNormalFightConf(3);
    ASSERT_EQ(second.size(), third.size());
    for (size_t i = 0; i < third.size(); ++i)
        EXPECT_GT(third[i]->TotalFTPowThisFight, second[i]->TotalFTPowThisFight) << third[i]->ConfName();
    // The cauldron never dies: a fight that brings it and is not the witch's could not be won.
    for (int chapter = 1; chapter <= 3; ++chapter)
        for (ConfStageFight* f : confs->GetAllConfMBByPath<ConfStageFight>("Chapter_" + std::to_string(chapter) +
                                                                             "/EnemyAndDifficulty"))
            for (const auto* list : {&f->EnemyConfs, &f->BonusEnemyConfs})
                for (const StageEnemyConf& e : *list)
                    if (e.EnemyName == "Enemy_Servitor_Guo" && f->ConfName() != "Boss_Witch")
                        faults.push_back(f->ConfName() + " of chapter " + std::to_string(chapter) + " names the cauldron");
    eng::DestroyImmediate(ctrl);
    // No stand-in is left among the templates.
    for (const auto& e : fs::directory_iterator(fs::path(CG_TEST_ASSETS) / "Prefabs" / "Enemies")) {
        const std::string name = e.path().stem().string();
        if (name.rfind("StandIn", 0) == 0) faults.push_back("stand-in " + name);
    }
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// The two hand-made highland stages read whole: snow, thick snow and ice, snowy trees, the
// chapter's traps, and only the highland's enemies in their random fill.
TEST_F(ChapterThreeContent, TheHighlandStagesHoldSnowIceTreesTheChaptersTrapsAndItsEnemies) {
    std::set<std::string> floors, obstacles, things;
    for (const char* key : {"Highland_Pass", "Highland_Frozen"}) {
        SCOPED_TRACE(key);
        const auto text = eng::Resources::LoadText(std::string("ManualStages/Ch_3/") + key);
        ASSERT_TRUE(text.has_value());
        const auto unreadable = ManualStageConf::FindUnreadable(*text);
        EXPECT_FALSE(unreadable.has_value()) << unreadable.value_or("");
        const ManualStageConf conf(*text, key);
        EXPECT_EQ(conf.ID, key);
        using F = ManualStageConf::EFixedMatrixConf;
        using D = ManualStageConf::EDynMatrixConf;
        auto codes = [](const MSC_MatrixConf* m, std::set<std::string>& into) {
            if (m)
                for (const auto& c : m->ValidCodeList) into.insert(c.Code);
        };
        auto weights = [](const std::vector<MSC_DynMC_WtList*>& blocks, std::set<std::string>& into) {
            for (const auto* b : blocks)
                if (b && b->WeightList)
                    for (const auto& w : *b->WeightList) into.insert(w.KeyStr);
        };
        codes(conf.Fixed(F::FixedFloors), floors);
        codes(conf.Fixed(F::FixedObstacles), obstacles);
        codes(conf.Fixed(F::FixedOFTsCanStepInto), things);
        codes(conf.Fixed(F::FixedOFTsNotStepInto), things);
        weights(conf.Dyn<MSC_DynMC_WtList>(D::DynObstacles), obstacles);
        weights(conf.Dyn<MSC_DynMC_WtList>(D::DynOFTsCanStepInto), things);
        weights(conf.Dyn<MSC_DynMC_WtList>(D::DynOFTsNotStepInto), things);
        const auto enemies = conf.Dyn<MSC_DynMC_Enemies>(D::DynEnemies);
        ASSERT_FALSE(enemies.empty());
        for (const auto* block : enemies) {
            ASSERT_TRUE(block->WeightList.has_value());
            for (const auto& w : *block->WeightList) {
                auto* enemy = TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/" + w.KeyStr);
                if (!enemy || !ChapterThreeEnemyKeys().count(enemy->NameKey)) faults.push_back(std::string(key) + ": " + w.KeyStr);
            }
        }
    }
    for (const char* floor : {"SN1", "SN3", "I01"}) EXPECT_TRUE(floors.count(floor)) << floor;
    // Snowy pines, whose snow the yeti's roar shakes down.
    for (const char* tree : {"T07", "T08"}) {
        EXPECT_TRUE(obstacles.count(tree)) << tree;
        EXPECT_EQ(MSCCodeMapping::GetEnvObstaclePath(tree).value_or("").rfind("Prefabs/OnMapThings/Highland/", 0), 0u);
    }
    for (const char* trap : {"Trap_IceLeafs", "Trap_Spike", "Trap_RuneStone"}) {
        bool placed = false;
        for (const auto& code : things) placed |= MSCCodeMapping::GetOFTPath(code) == std::string("Prefabs/OnMapThings/Comm/Traps/") + trap;
        EXPECT_TRUE(placed) << trap;
    }
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}
