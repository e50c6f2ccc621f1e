// Every boss fight brings a real boss: no template or fight configuration of any chapter is a
// stand-in, and each of chapter three's boss fights brings the boss it is named after (the dragon
// that the dark knight joins, or the dark mage) as its enemy's class says. The dragon's fight ships
// its full HP and blows, and the dark mage the fight's own numbers: its first rampage's gain and
// the pack of two wolves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Boss_DarkMage.h"
#include "game/combatants/Boss_DragonKnights.h"
#include "game/combatants/Enemy.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenRecords.h"
#include "game/map/TemplateProtoCache.h"
#include "support/ContentChecks.h"

namespace {

namespace fs = std::filesystem;

bool StandIn(const std::string& name) { return name.rfind("StandIn", 0) == 0; }

class BossFightsContent : public ChapterContentCase {
protected:
    void TearDown() override {
        if (ctrl) eng::DestroyImmediate(ctrl);
    }
    eng::GameObject* ctrl = nullptr;
};

TEST_F(BossFightsContent, NoTemplateOrFightIsAStandInAndChapterThreesBossFightsBringTheirBosses) {
    std::vector<std::string> faults;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(CG_TEST_ASSETS) / "Prefabs"))
        if (e.is_regular_file() && StandIn(e.path().stem().string()))
            faults.push_back("stand-in template " + fs::relative(e.path(), CG_TEST_ASSETS).string());
    ctrl = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
    ASSERT_TRUE(ctrl);
    auto* confs = ctrl->GetComponent<NormalModeConfMGR>();
    ASSERT_TRUE(confs);
    int bossFights = 0;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        for (ConfStageFight* f : FightsOfChapter(*confs, chapter))
            if (StandIn(f->ConfName()))
                faults.push_back("chapter " + std::to_string(chapter) + " stand-in fight " + f->ConfName());
        for (ConfStageFight* f : confs->GetAllConfMBByPath<ConfStageFight>("Chapter_" + std::to_string(chapter) + "/EnemyAndDifficulty/Boss")) {
            ++bossFights;
            // The boss an enemy of the fight is, by its template's class.
            std::string brought;
            for (const StageEnemyConf& e : f->EnemyConfs) {
                Enemy* enemy = TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/" + e.EnemyName);
                if (!enemy) {
                    faults.push_back(f->ConfName() + " names " + e.EnemyName + ", which has no enemy template");
                } else if (dynamic_cast<Boss_DarkMage*>(enemy)) {
                    brought = "Boss_DarkMage";
                } else if (dynamic_cast<Boss_TheDragon*>(enemy) || dynamic_cast<Boss_DarkKnight*>(enemy) ||
                           dynamic_cast<Boss_DarkDragonKnight*>(enemy)) {
                    brought = "Boss_DarkDragonKnight";
                }
            }
            if (chapter == 3 && brought != f->ConfName())
                faults.push_back("chapter three's boss fight " + f->ConfName() + " brings " +
                                 (brought.empty() ? std::string("no boss of chapter three") : brought));
        }
    }
    EXPECT_GE(bossFights, 7);
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
}

TEST_F(BossFightsContent, TheDarkMageShipsItsFirstRampagesGainAndTwoWolvesASummon) {
    // The first rampage style adds the fight's 120 to the mage's maximum, as the class does unset.
    auto* mage = TemplateProtoCache::Load<Boss_DarkMage>("Prefabs/Enemies/Boss_DarkMage");
    ASSERT_TRUE(mage);
    EXPECT_EQ(mage->Phase3StyleA_HPMaxAdd, 120);
    // The pack's summon names no number of wolves: the effect always brings two.
    loader->LoadCardsOfEnemy(mage->NameKey);
    auto summon = loader->GetEnemyCardDefineByKey("ec_boss_dm_p1_summon");
    ASSERT_TRUE(summon);
    int summons = 0;
    for (const auto& g : summon->TriggerAndRunList) {
        if (!g) continue;
        for (const auto& e : g->EffectsToActor) {
            if (!e || !e->LogicEffOnActor || e->LogicEffOnActor->ClassName != "LEA_DarkMageP1Summon") continue;
            ++summons;
            EXPECT_EQ(e->LogicEffOnActor->StrParams, "");
        }
    }
    EXPECT_EQ(summons, 1);
}

TEST_F(BossFightsContent, TheDragonTheKnightAndTheDarkDragonKnightShipTheirFullHPAndBlows) {
    std::vector<std::string> faults;
    const struct {
        const char* name;
        int hpMax;
    } bosses[] = {{"Boss_TheDragon", 180}, {"Boss_DarkKnight", 120}, {"Boss_DarkDragonKnight", 160}};
    for (const auto& b : bosses) {
        Enemy* enemy = FightingEnemyTemplate(b.name, faults);
        if (!enemy) continue;
        loader->LoadCardsOfEnemy(enemy->NameKey);
        if (enemy->HPMax != b.hpMax)
            faults.push_back(std::string(b.name) + " HP " + std::to_string(enemy->HPMax) + ", not " + std::to_string(b.hpMax));
    }
    const struct {
        const char* card;
        int damage;
    } blows[] = {{"ec_boss_theDragon_bite", 14},           {"ec_boss_theDragon_breatheFire", 10},
                 {"ec_boss_theDragon_tailWhirlwind", 16},  {"ec_boss_darkKnight_slash", 12},
                 {"ec_boss_darkKnight_jumpSlash", 14},     {"ec_boss_darkDragonKnight_lance", 18},
                 {"ec_boss_darkDragonKnight_darkFire", 12}};
    for (const auto& b : blows) {
        auto card = loader->GetEnemyCardDefineByKey(b.card);
        if (!card) {
            faults.push_back(std::string("card ") + b.card);
            continue;
        }
        if (const int damage = card->GetRuntimeConstAttDamageToTargetActor(); damage != b.damage)
            faults.push_back(std::string(b.card) + " deals " + std::to_string(damage) + ", not " + std::to_string(b.damage));
    }
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
}

}  // namespace
