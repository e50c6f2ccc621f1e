// The dark mage fight's content read through the game's own loaders: the mage, its warriors and
// summons with their classes and cards, every card the fight's code names, the traps' templates,
// the states, the dialogue bunches, the texts in the four languages, and chapter three's boss
// fight naming the mage.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../boot/ShippedGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Boss_DarkMage.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/floor_things/TrapPopDarkMage.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenRecords.h"
#include "game/map/TemplateProtoCache.h"
#include "game/run/DialogBunchConfSO.h"
#include "support/ContentChecks.h"
#include "support/LogCapture.h"

namespace {

// Boots the shipped game for each test and keeps its card loader at hand. The first test walks
// from enemy templates to their cards, from cards to the classes and texts they name, and then to
// traps, states and dialogue, gathering what is missing before it judges. The second reads the
// boss fight records of chapter three. The log capture is a member declared after the game, so it
// hears warnings from SetUp and the test body but not those logged while the game object is being
// built.
class DarkMageContent : public ::testing::Test {
protected:
    void SetUp() override {
        GameAPPGlobal::Init();
        // A failed assertion in SetUp makes gtest skip the test body, so the bodies can use the
        // loader without checking it again.
        ASSERT_TRUE(GameAPPGlobal::LoadConfAsset<DevConfSO>("DevConfSO"));
        // The assignment sits inside the assertion, whose argument is evaluated once, so the
        // member is filled and checked in one step.
        ASSERT_NE(loader = GameAPPGlobal::CardV3Loader, nullptr);
    }
    ShippedGame game;
    LogCapture log{eng::LogLevel::Warning};
    std::shared_ptr<CardV3ConfLoader> loader;
};

TEST_F(DarkMageContent, TheMageItsServantsTrapsCardsStatesAndTextsAllResolve) {
    // Faults are gathered instead of asserted one at a time, so one run names every missing piece.
    // Text keys go into a set, so a card met twice asks for its texts once.
    std::vector<std::string> faults;
    std::set<std::string> texts;
    // Looks one card up and queues its name and description texts. A missing card is one fault and
    // returns early, so it does not also show up as two missing texts. For a found card, each
    // effect class it names must be registered with ObjectMaker, since the card refers to classes
    // by string.
    auto needCard = [&](const std::string& key) {
        auto card = loader->GetEnemyCardDefineByKey(key);
        if (!card) {
            faults.push_back("card " + key);
            return;
        }
        texts.insert(key);
        texts.insert(key + "_desc");
        for (const auto& g : card->TriggerAndRunList)
            if (g)
                for (const auto& e : g->EffectsToActor)
                    if (e && e->LogicEffOnActor && !ObjectMaker::IsRegistered(e->LogicEffOnActor->ClassName))
                        faults.push_back(key + ": class " + e->LogicEffOnActor->ClassName);
        // A card without an effect on a map tile has no valid conf here and is passed over; only a
        // conf that is filled in must name a registered class.
        if (card->TriggerEffectOnMapTile.IsValidConf() &&
            !ObjectMaker::IsRegistered(card->TriggerEffectOnMapTile.ClassName))
            faults.push_back(key + ": class " + card->TriggerEffectOnMapTile.ClassName);
    };
    for (const char* name : {"Boss_DarkMage", "Enemy_Servitor_XWarrior1", "Enemy_Servitor_XWarrior2",
                             "Enemy_Servitor_DemonWolf", "Enemy_Servitor_BoneDragon", "Enemy_Servitor_BlackShadow"}) {
        // A template that gives no enemy is skipped, so the remaining names are still checked in
        // the same run.
        Enemy* e = FightingEnemyTemplate(name, faults);
        if (!e) continue;
        texts.insert(e->NameKey);
        texts.insert(e->NameKey + "_desc");
        // The enemy's cards are loaded before its AI keys are looked up, because needCard asks the
        // loader for them straight away.
        loader->LoadCardsOfEnemy(e->NameKey);
        for (const auto& key : e->CardKeysForAI) needCard(key);
    }
    // The loop above only handles these as Enemy; loading them by type asks for the concrete class
    // the fight's code works with.
    EXPECT_TRUE(TemplateProtoCache::Load<Boss_DarkMage>("Prefabs/Enemies/Boss_DarkMage"));
    EXPECT_TRUE(TemplateProtoCache::Load<Servitor_X1>("Prefabs/Enemies/Enemy_Servitor_XWarrior1"));
    EXPECT_TRUE(TemplateProtoCache::Load<Servitor_X2>("Prefabs/Enemies/Enemy_Servitor_XWarrior2"));
    // What the code names: the mage's phase cards, the warriors' wait cards and the blast.
    loader->LoadCardsOfEnemy("e_boss_darkMage");
    // A key that is also in the mage's AI list is simply checked again. The wait cards of both
    // warriors are looked up here too, after the loop above loaded their owners' cards.
    for (const char* key :
         {"ec_boss_dm_wait", "ec_boss_dm_p2_circle", "ec_boss_dm_p2_mine", "ec_boss_dm_p2_plantBH",
          "ec_boss_dm_p2_cardDropLong", "ec_boss_dm_p3stlA_circle", "ec_boss_dm_p3stlA_mine", "ec_boss_dm_p3stlA_fire",
          "ec_boss_dm_p3stlA_powerUp", "ec_boss_dm_p3stlA_powerUpWeak", "ec_boss_dm_p3stlB_fullMap",
          "ec_boss_dm_p3stlB_meteor", "ec_boss_dm_p3stlB_dropCard", "ec_boss_dm_p3stlB_blackGasToEnemy",
          "ec_boss_dm_p3stlB_powerUp", "ec_xwarrior1_wait", "ec_xwarrior2_wait", "nc_darkmage_circle"})
        needCard(key);
    const std::string traps = "Prefabs/OnMapThings/Comm/Traps/";
    EXPECT_TRUE(TemplateProtoCache::Load<TrapPop_DarkMageBlackHole>(traps + "TrapPopDarkMageBlackHole"));
    EXPECT_TRUE(TemplateProtoCache::Load<TrapPop_DarkMageCircle>(traps + "TrapPopDarkMageCircle"));
    EXPECT_TRUE(TemplateProtoCache::Load<TrapPop_VoidBoom>(traps + "TrapPopVoidBoom"));
    EXPECT_TRUE(TemplateProtoCache::Load<TrapPop_DarkMageMine>(traps + "Trap_DarkMine"));
    EXPECT_TRUE(eng::Templates::Exists("Prefabs/FXEffectInStage/BlackHoleExp"));
    for (const char* key : {"oft_trapPop_darkMageBlackHole", "oft_trapPop_darkMageCircle", "oft_trapPop_voidBoom",
                            "oft_trap_darkMine", "trap_darkMineUp", "e_boss_darkMageRampageA", "e_boss_darkMageRampageB"}) {
        texts.insert(key);
        texts.insert(std::string(key) + "_desc");
    }
    auto states = HSDefine_ListConf::LoadByPath("Conf_HoldingStates/ActBuffDebuff");
    // Fatal, because the loop below dereferences the list.
    ASSERT_TRUE(states);
    for (const char* key : {"hs_actBuff_steelBody", "hs_actBuff_forceBody"}) {
        if (!states->GetHSByKey(key)) faults.push_back(std::string("state ") + key);
        texts.insert(key);
        texts.insert(std::string(key) + "_desc");
    }
    auto bunches = GameAPPGlobal::LoadConfAsset<DialogBunchConfSO>("Conf_Story/DialogBunchConf");
    ASSERT_TRUE(bunches);
    for (const char* key : {"BossX_Ph1", "BossX_Ph2_0", "BossX_Ph2_1", "BossX_Ph3_0", "BossX_Ph3_1", "XEndingVoidSpace"}) {
        // An invalid bunch is a fault, yet its definition is still asked for: if there is one, its
        // lines' text keys are checked as well, and if there is none the null test skips them.
        if (!bunches->IsThisBunchDefValid(key)) faults.push_back(std::string("bunch ") + key);
        if (const DialogBunchDef* b = bunches->GetDialogBunchDefByKey(key))
            for (const auto& d : b->Dialogs) texts.insert(d.ContentKey);
    }
    for (const char* key : {"tip_darkMageComeRnd", "ppt_x_01", "ppt_x_02", "ppt_x_03"}) texts.insert(key);
    // Runs after the last insert, so cards, enemies, traps, states and dialogue share one lookup
    // of texts.
    for (auto& f : MissingTexts(texts)) faults.push_back(f);
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
    // Content can resolve and still log a complaint on the way, so a single captured warning also
    // fails the test.
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// Both names must agree: a conf called Boss_DarkMage that fields some other enemy leaves the flag
// false. The flag is or-ed over the entries, so one matching entry among several is enough.
TEST_F(DarkMageContent, ChapterThreesBossFightNamesTheMageAndNoStandIn) {
    eng::GameObject* shipped = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
    ASSERT_TRUE(shipped);
    auto* mgr = shipped->GetComponent<NormalModeConfMGR>();
    ASSERT_TRUE(mgr);
    bool named = false;
    for (ConfStageFight* c : mgr->GetAllConfMBByPath<ConfStageFight>("Chapter_3/EnemyAndDifficulty/Boss"))
        if (c->ConfName() == "Boss_DarkMage")
            for (const auto& e : c->EnemyConfs) named = named || e.EnemyName == "Boss_DarkMage";
    EXPECT_TRUE(named);
    EXPECT_FALSE(eng::Templates::Exists("Prefabs/Enemies/StandInBoss3_Orc"));
    eng::DestroyImmediate(shipped);
}

}  // namespace
