// Chapter two's content read through the game's own loaders: the desert's enemies, elites and
// bosses with their cards, the states those give, the carriers and dealers the cards name, the
// chapter's fight configurations and the texts all of these show in the four languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyAI.h"
#include "game/combatants/SPDebutCtrl.h"
#include "game/map/FTStageEnemyPicker.h"
#include "game/map/ManualStageConf.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenRecords.h"
#include "game/map/TemplateProtoCache.h"
#include "support/ChapterTwoKeys.h"
#include "support/ContentChecks.h"
#include "support/LogCapture.h"

namespace {

// Every template of the chapter: the normal enemies, the mutants, the bonus servitor, the elites
// and the bosses.
const char* const kChapterTwoEnemies[] = {
    "Enemy016_Lizard",       "Enemy017_Scorpion",        "Enemy018_Scarab",    "Enemy019_Worm",
    "Enemy020_Ghoul",        "Enemy021_Mummy",           "Enemy026_FireSkull", "Enemy027_DesertEagle",
    "Enemy028_Tremorg",      "Enemy029_FireSala",        "Enemy030_FatFly",    "XEnemy016_Lizard",
    "XEnemy017_Scorpion",    "XEnemy018_Scarab",         "XEnemy019_Worm",     "XEnemy020_Ghoul",
    "XEnemy021_Mummy",       "Enemy_Servitor_DryZombie", "Elite003_Centipede", "Elite005_LizardQueen",
    "Elite005_LizardTyrant", "Boss003_ShamanKing",       "Boss004_RuneGolem"};

class ChapterTwoContent : public ChapterContentCase {
protected:
    // The shipped fight configurations, made once per case and destroyed with it.
    NormalModeConfMGR* Confs() {
        if (!ctrl) ctrl = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
        return ctrl ? ctrl->GetComponent<NormalModeConfMGR>() : nullptr;
    }
    void TearDown() override {
        if (ctrl) eng::DestroyImmediate(ctrl);
    }

    eng::GameObject* ctrl = nullptr;
};

}  // namespace

TEST_F(ChapterTwoContent, EveryKeyTheDesertsEnemiesNameResolvesInEachLanguage) {
    std::set<std::string> cameraCarriers;
    for (const char* name : kChapterTwoEnemies) {
        Enemy* enemy = FightingEnemyTemplate(name, faults);
        if (!enemy) continue;
        if (!ChapterTwoEnemyKeys().count(enemy->NameKey))
            faults.push_back(std::string(name) + ": key " + enemy->NameKey);
        NeedNameAndDesc(enemy->NameKey);
        for (const auto& t : enemy->TalentBuffList) NeedState(t.KeyName, enemy->NameKey + " talent");
        EXPECT_FALSE(enemy->CardKeysForAI.empty()) << name;
        for (const auto& card : EnemyCards(*enemy, *loader))
            if (card->OvActContainerAndZones.ContainerPrafabName == "ShamanHallucination")
                cameraCarriers.insert(card->Base.LocNameKey);
    }
    // The Tremorg's attack in reach, which its burrowing series plays by key, not from its list.
    for (const char* key : {"ec_tremorg_attRangeDo"}) {
        if (!loader->GetEnemyCardDefineByKey(key)) faults.push_back(std::string("card ") + key);
        NeedNameAndDesc(key);
    }
    // The shaman's curses carry the camera's hallucination; the rune golem enters with its own debut.
    EXPECT_FALSE(cameraCarriers.empty());
    EXPECT_NE(TemplateProtoCache::LoadObject("Prefabs/Enemies/Boss004_RuneGolem")->GetComponent<RuneGolemDebutCtrl>(),
              nullptr);
    for (const char* state : {"hs_actDebuff_noBreath", "hs_actBuff_acidImmunity", "hs_actDebuff_deterrent"})
        NeedState(state, "named");
    // The slides, the desert's floors, and the chapter's encounters with their options.
    for (const char* key : {"ppt_ch2_01", "ppt_ch2_02"}) texts.insert(key);
    for (const char* floor : {"flr_sand", "flr_blackSand", "flr_desertBrick", "flr_loessland"}) NeedNameAndDesc(floor);
    EXPECT_GE(Encounters(2), 5);
    for (auto& f : MissingTexts(texts)) faults.push_back(f);
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// Every fight of chapter two names only the desert's enemies (no stand-in), each normal and elite
// fight draws a party within its budget, the elites are the centipede and the lizard pair and the
// bosses the shaman king and the rune golem.
TEST_F(ChapterTwoContent, EveryFightOfTheChapterBringsOnlyTheDesertsEnemiesWithinItsBudget) {
    NormalModeConfMGR* confs = Confs();
    ASSERT_NE(confs, nullptr);
    const std::string root = "Chapter_2/EnemyAndDifficulty/";
    std::vector<ConfStageFight*> drawn = confs->GetAllStageNormalFightConf(2);
    EXPECT_EQ(drawn.size(), 4u);
    std::set<std::string> elites, bosses;
    for (ConfStageFight* f : confs->GetAllConfMBByPath<ConfStageFight>(root + "Elite")) {
        drawn.push_back(f);
        elites.insert(f->ConfName());
    }
    std::vector<ConfStageFight*> all = drawn;
    for (ConfStageFight* f : confs->GetAllConfMBByPath<ConfStageFight>(root + "Boss")) {
        all.push_back(f);
        bosses.insert(f->ConfName());
    }
    EXPECT_EQ(elites, (std::set<std::string>{"Elite_Centipede", "Elite_LizardTyrant"}));
    EXPECT_EQ(bosses, (std::set<std::string>{"Boss_ShamanKing", "Boss_RuneGolem"}));
    OnlyEnemiesOf(all, ChapterTwoEnemyKeys());
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
    for (ConfStageFight* f : drawn) PartiesWithinBudget(*f);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// The Tremorg enters under the player: its template carries the special entrance and allows it,
// its cards burst out at the warned cell (with the defence a Tremorg placed at the start begins
// with), spike and burrow, and mark the next cell; the fights that name it hold it back, and
// always with a party of others on the board when the fight begins.
TEST_F(ChapterTwoContent, TheTremorgIsHeldBackAndRisesUnderThePlayerThroughItsCards) {
    const std::string path = "Prefabs/Enemies/Enemy028_Tremorg";
    auto* tremorg = TemplateProtoCache::Load<Enemy>(path);
    ASSERT_NE(tremorg, nullptr);
    EXPECT_NE(TemplateProtoCache::LoadObject(path)->GetComponent<TremorgDebutCtrl>(), nullptr);
    EXPECT_TRUE(tremorg->BornConf.UseSPDebutCtrlBorn);
    loader->LoadCardsOfEnemy(tremorg->NameKey);
    // Every class the Tremorg's cards run, by card.
    std::set<std::string> classes;
    for (const auto& key : tremorg->CardKeysForAI) {
        auto card = loader->GetEnemyCardDefineByKey(key);
        ASSERT_NE(card, nullptr) << key;
        for (const auto& g : card->TriggerAndRunList)
            for (const auto& eff : g->EffectsToActor)
                for (const auto* conf : {&eff->ActSeriesToRun, &eff->LogicEffOnActor})
                    if (*conf) classes.insert(key + " " + (*conf)->ClassName);
    }
    EXPECT_TRUE(classes.count("ec_tremorg_attUnderground AAS_DrillOutAttack"));
    EXPECT_TRUE(classes.count("ec_tremorg_attRange AAS_AttAndGoUnderground"));
    EXPECT_TRUE(std::any_of(classes.begin(), classes.end(), [](const std::string& c) {
        return c.size() > 25 && c.compare(c.size() - 25, 25, " LEA_DrillOutLocatePlayer") == 0;
    })) << "no card marks where it comes out";
    // Bursting out comes first, so a Tremorg born under the player comes out at the warning.
    ASSERT_FALSE(tremorg->CardKeysForAI.empty());
    EXPECT_EQ(tremorg->CardKeysForAI.front(), "ec_tremorg_attUnderground");
    auto burst = loader->GetEnemyCardDefineByKey("ec_tremorg_attUnderground");
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(burst->GetBaseDispDefenseValToSelf(), 0);
    // No key card: a hidden enemy plays its card where it is instead of seeking a stand cell.
    for (const auto& key : tremorg->CardKeysForAI)
        EXPECT_FALSE(EnemyAI::IsKeyActCard(loader->GetEnemyCardDefineByKey(key))) << key;

    NormalModeConfMGR* confs = Confs();
    ASSERT_NE(confs, nullptr);
    int holding = 0, drawnHeld = 0;
    for (ConfStageFight* f : confs->GetAllStageNormalFightConf(2)) {
        const bool names = std::any_of(f->EnemyConfs.begin(), f->EnemyConfs.end(),
                                       [](const StageEnemyConf& e) { return e.EnemyName == "Enemy028_Tremorg"; });
        if (!names) continue;
        ++holding;
        SCOPED_TRACE(f->ConfName());
        for (int seed = 1; seed <= 60; ++seed) {
            eng::Random::InitState(seed);
            auto party = FTStageEnemyPicker::PickEnemies(f, StageGenParamDefine{});
            ASSERT_TRUE(party.has_value());
            FTStageEnemyPicker::PickList onStage, held;
            FTStageEnemyPicker::PickOnStageEnemyList(*party, f->TotalFTPowOnStage, onStage, held);
            for (const auto& e : onStage) EXPECT_NE(e.FTEnemyConf.EnemyName, "Enemy028_Tremorg") << seed;
            const auto tremorgs = std::count_if(
                held.begin(), held.end(), [](const auto& e) { return e.FTEnemyConf.EnemyName == "Enemy028_Tremorg"; });
            EXPECT_LE(tremorgs, 1) << seed;
            if (tremorgs) {
                ++drawnHeld;
                EXPECT_FALSE(onStage.empty()) << seed << ": the fight would begin with an empty board";
            }
        }
    }
    EXPECT_GE(holding, 1);
    EXPECT_GE(drawnHeld, 1);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// No fight of any chapter names a stand-in enemy.
TEST_F(ChapterTwoContent, NoFightOfAnyChapterNamesAStandIn) {
    NormalModeConfMGR* confs = Confs();
    ASSERT_NE(confs, nullptr);
    int fights = 0;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        const std::vector<ConfStageFight*> all = FightsOfChapter(*confs, chapter);
        for (ConfStageFight* f : all) {
            ++fights;
            for (const auto* list : {&f->EnemyConfs, &f->BonusEnemyConfs})
                for (const StageEnemyConf& e : *list) {
                    auto* enemy = TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/" + e.EnemyName);
                    const bool standIn =
                        e.EnemyName.rfind("StandIn", 0) == 0 || (enemy && enemy->NameKey.rfind("e_standIn", 0) == 0);
                    if (standIn)
                        faults.push_back("chapter " + std::to_string(chapter) + " " + f->ConfName() + ": " +
                                         e.EnemyName);
                }
        }
    }
    EXPECT_GE(fights, 20);
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
}

// The hand-made desert stages fill their random enemy cells, and the enemy kinds they limit a
// fight to, with the desert's enemies only.
TEST_F(ChapterTwoContent, TheDesertStagesFillTheirEnemyCellsWithTheDesertsEnemies) {
    int named = 0;
    for (const char* key : {"Desert_Oasis", "Desert_Ruins"}) {
        const auto text = eng::Resources::LoadText(std::string("ManualStages/Ch_2/") + key);
        ASSERT_TRUE(text.has_value()) << key;
        const ManualStageConf conf(*text, key);
        for (const auto& limit : conf.EnemyLimits) {
            auto* enemy = TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/" + limit.EnemyName);
            if (!enemy || !ChapterTwoEnemyKeys().count(enemy->NameKey))
                faults.push_back(std::string(key) + " limits to " + limit.EnemyName);
        }
        for (const auto* block : conf.Dyn<MSC_DynMC_Enemies>(ManualStageConf::EDynMatrixConf::DynEnemies))
            if (block && block->WeightList)
                for (const auto& w : *block->WeightList) {
                    ++named;
                    auto* enemy = TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/" + w.KeyStr);
                    if (!enemy || !ChapterTwoEnemyKeys().count(enemy->NameKey))
                        faults.push_back(std::string(key) + ": " + w.KeyStr);
                }
    }
    EXPECT_GT(named, 0);
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
}
