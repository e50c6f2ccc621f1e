// Chapter one's content read through the game's own loaders: the characters and their decks,
// every card, the chapter's enemies with their cards, the states and things they give, the
// chapter's fight configurations and the texts all of these show. Every key one asset names must
// lead to another asset, and reading them all must log no error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "../boot/ShippedGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyAI.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/DevConfSO.h"
#include "game/core/ObjectMaker.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/FTStageEnemyPicker.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/UtilProduceDealer.h"
#include "game/map/StageGenRecords.h"
#include "game/map/TemplateProtoCache.h"
#include "game/run/NormalModeSessionData.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"
#include "support/ContentChecks.h"
#include "support/LogCapture.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Chapter one's enemy templates, the elites included.
const char* const kChapterOneEnemies[] = {"Enemy002_Skeleton", "Enemy003_FlyThing", "Enemy006_Frog", "Enemy008_Goblin",
                                          "Enemy009_Snake", "Enemy010_Wolf", "XEnemy010_Wolf", "Enemy011_WildBoar",
                                          "Enemy012_Gnoll", "Enemy013_Orc", "Enemy014_Hedgehog", "Enemy015_Boomer",
                                          "Elite001_Suancailong", "Elite002_Werewolf",
                                          // The bosses with their servants and what the cauldron pops.
                                          "Boss001_HugeBear", "Enemy_Servitor_SmallBear", "Boss002_TreeMan",
                                          "Boss005_Witch", "Enemy_Servitor_Guo", "Enemy_Servitor_Bat"};

// Classes the assets name whose families are still being written; each leaves this list when its
// family registers it.
const std::set<std::string> kClassesToCome = {"HSActorDebuffDlr_OnFire",
                                              "HSActorDebuffDlr_Poison",
                                              "HSActorBuffDlr_Dodge",
                                              "HSActorBuffDlr_StrikeBack",
                                              "HSActorBuffDlr_Anger",
                                              "HSActorBuffDlr_Guts",
                                              "HSActorDebuffDlr_Cold",
                                              "HSActorDebuffDlr_Frostbite",
                                              "HSActorDebuffDlr_Freeze",
                                              "HSActorDebuffDlr_Dizz",
                                              "HSActorDebuffDlr_NoMove",
                                              "HSActorDebuffDlr_LessStepPoints",
                                              "HSActorDebuffDlr_LegTorn",
                                              "HSActorBuffDlr_Fly",
                                              "HSActorDebuffDlr_StabbedThrowingKnife",
                                              "HSActorDebuffDlr_StabbedThrowingKnife2",
                                              "HSLgc_AddDefenseVal",
                                              "ActorAbHSDlr_BaseDefCardAddStarCombo"};

// Cards the game makes by key: while these cards play, and the piles' special cards.
const char* const kCardsMadeByCode[] = {"pc_c1A_skl_gutsBurst", "spc_shame", "spc_tired", "spc_burden", "spc_fat",
                                        "pc_c1_tr_defCrossAtt", "spc_witchBone"};

// Keys of the fight screen and the hand built so far, of the card face and of the monster pane.
const char* const kFixedTexts[] = {"ui_ok",
                                   "ui_cancelBtn",
                                   "ui_confirmBtn",
                                   "ui_cardv3type_defAux",
                                   "ui_cardv3type_tactic",
                                   "ui_cardv3type_ability",
                                   "ui_cardv3type_ability_desc",
                                   "ui_cardv3type_attAct",
                                   "ui_cardv3type_attAdd",
                                   "ui_cardv3type_attModel",
                                   "type_magic_model",
                                   "ui_tag_firstDraw",
                                   "pc_flag_canNotPlay",
                                   "pc_flag_destroyRoundEnd",
                                   "pc_flag_destroyRoundEnd_desc",
                                   "pc_flag_addAPCostAfterUse",
                                   "pc_flag_addAPCostAfterUse_desc",
                                   "pc_flag_hold",
                                   "pc_flag_hold_desc",
                                   "pc_flag_notRemovable",
                                   "pc_flag_notRemovable_desc",
                                   "pc_flag_destroyAfterUse",
                                   "pc_flag_destroyAfterUse_desc",
                                   "mageAttMode_targeted",
                                   "mageAttMode_targeted_desc",
                                   "mageAttMode_prjctl",
                                   "mageAttMode_prjctl_desc",
                                   "monstertype_Elite",
                                   "monstertype_Boss",
                                   "monstertype_Servate",
                                   "ui_wikiDeathKillStat",
                                   "ui_wikiChapterN",
                                   // The card plug-ins' picker and tips.
                                   "tip_discardToDraw",
                                   "ui_confirm_pickThisCard",
                                   "tip_noSpTypeCardFromDrawStack",
                                   "stage_attUp",
                                   "pc_c3_skl_getbackExhausted_desc2"};

// The JSON of a resource, for the keys no record of the loaders keeps.
json Raw(const std::string& resourcePath) {
    auto j = eng::Resources::LoadJson(resourcePath);
    return j ? *j : json();
}

// Every value under `name` anywhere in `j`.
void CollectStrings(const json& j, const std::string& name, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == name && it.value().is_string()) out.push_back(it.value().get<std::string>());
            CollectStrings(it.value(), name, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectStrings(e, name, out);
    }
}

// The card assets' resource paths by key, player and enemy folders alike.
std::map<std::string, std::string> CardAssetPaths() {
    std::map<std::string, std::string> out;
    const fs::path root = fs::path(CG_TEST_ASSETS);
    for (auto& e : fs::recursive_directory_iterator(root / "Conf_CardV3")) {
        if (e.path().extension() != ".json") continue;
        out[e.path().stem().string()] = fs::relative(e.path(), root).replace_extension().generic_string();
    }
    return out;
}

class ChapterOneContent : public ::testing::Test {
protected:
    void SetUp() override {
        GameAPPGlobal::Init();
        ASSERT_TRUE(GameAPPGlobal::LoadConfAsset<DevConfSO>("DevConfSO"));
        loader = GameAPPGlobal::CardV3Loader;
        ASSERT_NE(loader, nullptr);
        for (const char* path : kStateLists) lists[path] = HSDefine_ListConf::LoadByPath(path);
    }

    bool StateExists(const std::string& key) const {
        for (auto& [path, list] : lists)
            if (list && list->GetHSByKey(key)) return true;
        return false;
    }
    static bool ClassExists(const std::string& name) {
        return ObjectMaker::IsRegistered(name) || kClassesToCome.count(name) > 0;
    }
    // Records a text key every language must have.
    void NeedText(const std::string& key, const std::string& where) { texts.emplace(key, where); }
    // A card's name and its description (the level's own, or the common one).
    void NeedCardTexts(const std::string& key) {
        NeedText(key, "card");
        descs.insert(key);
    }

    // What one card asset names, checked against the assets it names.
    void CheckCard(const std::string& key, const json& raw, const CardV3Define& card) {
        for (const auto& pv : card.GetHoldingStates())
            if (!StateExists(pv.KeyName)) faults.push_back(key + ": state " + pv.KeyName);
        for (const auto& pv : card.GetAbilityHoldingStates())
            if (!StateExists(pv.KeyName)) faults.push_back(key + ": ability " + pv.KeyName);
        std::vector<std::string> classes;
        for (const char* field : {"ClassName", "CardRefresherDealer", "CardUsableFilter", "PreviewHLZoneDealer"})
            CollectStrings(raw, field, classes);
        for (const auto& c : classes)
            if (!c.empty() && !ClassExists(c)) faults.push_back(key + ": class " + c);
        const auto& zones = card.OvActContainerAndZones;
        for (const std::string& path : {"Prefabs/ActionEffectContainers/" + zones.ContainerPrafabName,
                                        "Prefabs/ActionAnimEffectOnTile/" + zones.ActAnimEffectOnTilePrafabName})
            if (!TemplateProtoCache::Exists(path)) faults.push_back(key + ": template " + path);
        for (const auto* rels : {&card.Base.RelCardsInfo, &card.Base.OvUpRelCardsInfo})
            for (const auto& rel : *rels)
                if (!rel.Key.empty()) relCards.insert(rel.Key);
        NeedCardTexts(card.Base.OvLocNameKey.empty() ? key : card.Base.OvLocNameKey);
    }

    ShippedGame game;
    LogCapture log{eng::LogLevel::Warning};
    std::vector<std::string> faults;
    std::set<std::string> relCards;
    std::shared_ptr<CardV3ConfLoader> loader;
    std::map<std::string, std::shared_ptr<HSDefine_ListConf>> lists;
    std::map<std::string, std::string> texts;  // key, what shows it
    std::set<std::string> descs;               // card name keys whose description must be found
};

}  // namespace

TEST_F(ChapterOneContent, EveryKeyTheContentNamesResolvesAndNothingLogsAnError) {
    const auto paths = CardAssetPaths();
    const auto checkCard = [&](const std::string& key, const CardV3Define& card) {
        auto at = paths.find(key);
        CheckCard(key, at == paths.end() ? json() : Raw(at->second), card);
    };

    // Characters: their decks come from the card index.
    const auto& defs = GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines;
    EXPECT_EQ(defs.size(), 8u);
    for (const auto& d : defs) {
        NeedText(d.CharactorNameKey, "character");
        NeedText(d.CharactorNameKey + "_desc", "character");
        EXPECT_FALSE(d.InitCards.empty()) << d.CharactorNameKey;
        for (const auto& key : d.InitCards)
            if (!loader->Dict.count(key)) faults.push_back(d.CharactorNameKey + ": starting card " + key);
    }
    for (const char* key : kCardsMadeByCode)
        if (!loader->Dict.count(key)) faults.push_back(std::string("card made by code: ") + key);

    // Every player, common and special card.
    for (const auto& key : loader->GetAllCardKeys()) checkCard(key, *loader->Dict.at(key));

    // Chapter one's enemies and their cards.
    for (const char* name : kChapterOneEnemies) {
        Enemy* enemy = FightingEnemyTemplate(name, faults);
        if (!enemy) continue;
        const std::string& key = enemy->NameKey;
        NeedText(key, "enemy");
        NeedText(key + "_desc", "enemy");
        loader->LoadCardsOfEnemy(key);
        EXPECT_FALSE(enemy->CardKeysForAI.empty()) << name;
        for (const auto& cardKey : enemy->CardKeysForAI) {
            auto card = loader->GetEnemyCardDefineByKey(cardKey);
            if (!card)
                faults.push_back(key + ": AI card " + cardKey);
            else
                checkCard(cardKey, *card);
        }
        for (const auto& talent : enemy->TalentBuffList) {
            if (!StateExists(talent.KeyName)) faults.push_back(key + ": talent " + talent.KeyName);
            NeedText(talent.KeyName, "state");
            NeedText(talent.KeyName + "_desc", "state");
        }
        if (!enemy->OnDeadBornOFTPath.empty() && !TemplateProtoCache::Exists(enemy->OnDeadBornOFTPath))
            faults.push_back(key + ": thing on death " + enemy->OnDeadBornOFTPath);
    }

    // The states the cards give show their names and descriptions; their dealers are made by name.
    std::set<std::string> states;
    for (const auto& key : loader->GetAllCardKeys())
        for (const auto& pv : loader->Dict.at(key)->GetHoldingStates()) states.insert(pv.KeyName);
    for (auto& [key, card] : loader->EnemyCardsDict)
        for (const auto& pv : card->GetHoldingStates()) states.insert(pv.KeyName);
    for (const auto& s : states) {
        NeedText(s, "state");
        NeedText(s + "_desc", "state");
    }
    // Every state of the lists can show up in a tip (a talent, an artifact, a dealer gives it), so
    // each has its name and description whatever gives it.
    for (auto& [path, list] : lists) {
        ASSERT_NE(list, nullptr) << path;
        for (const auto& def : list->DefineList) {
            if (def->InfoEventDealer && !def->InfoEventDealer->DealerClassName.empty() &&
                !ClassExists(def->InfoEventDealer->DealerClassName))
                faults.push_back(path + ": dealer " + def->InfoEventDealer->DealerClassName);
            NeedText(def->InfoBase.NameKey, "state");
            NeedText(def->InfoBase.NameKey + "_desc", "state");
        }
    }
    // The earlier layer's states: the name, the tip shown as one starts and the detailed display.
    const auto& earlier = GameAPPGlobal::Conf_AHSInfo;
    ASSERT_NE(earlier, nullptr);
    for (const auto* infos : {&earlier->BuffInfoList, &earlier->DebuffInfoList})
        for (const auto& info : *infos)
            for (const std::string& key : {info.NameKey, info.OnEnableTipTxt, info.EffectValDetailDispTmplt})
                if (!key.empty()) NeedText(key, "earlier state");
    for (const auto& rel : relCards)
        if (!loader->Dict.count(rel) && !loader->EnemyCardsDict.count(rel)) faults.push_back("related card " + rel);

    // Every chapter's normal, elite and boss fights name only enemies that load (the rare bonus
    // servitors aside), and every boss fight has a boss.
    eng::GameObject* ctrl = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
    ASSERT_NE(ctrl, nullptr);
    auto* confs = ctrl->GetComponent<NormalModeConfMGR>();
    ASSERT_NE(confs, nullptr);
    for (int chapter = 1; chapter <= 3; ++chapter) {
        const std::string root = "Chapter_" + std::to_string(chapter) + "/EnemyAndDifficulty/";
        std::vector<ConfStageFight*> fights = confs->GetAllStageNormalFightConf(chapter);
        EXPECT_GE(fights.size(), 1u) << chapter;
        const size_t normalFights = fights.size();
        for (ConfStageFight* elite : confs->GetAllConfMBByPath<ConfStageFight>(root + "Elite")) fights.push_back(elite);
        EXPECT_GE(fights.size(), normalFights + 2) << chapter;
        const auto bosses = confs->GetAllConfMBByPath<ConfStageFight>(root + "Boss");
        EXPECT_GE(bosses.size(), 1u) << chapter;
        for (ConfStageFight* boss : bosses) {
            fights.push_back(boss);
            bool hasBoss = false;
            for (const StageEnemyConf& e : boss->EnemyConfs)
                if (auto* enemy = TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/" + e.EnemyName);
                    enemy && enemy->IsBoss)
                    hasBoss = true;
            if (!hasBoss) faults.push_back(boss->ConfName() + ": no boss");
            for (int seed = 1; seed <= 5; ++seed) {
                eng::Random::InitState(seed);
                auto party = FTStageEnemyPicker::PickEnemies(boss, StageGenParamDefine{});
                int bossCount = 0;
                for (const auto& e : party.value_or(decltype(party)::value_type{}))
                    if (auto* enemy = TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/" + e.FTEnemyConf.EnemyName);
                        enemy && enemy->IsBoss)
                        ++bossCount;
                if (bossCount != 1)
                    faults.push_back(boss->ConfName() + ": a party with " + std::to_string(bossCount) + " bosses");
            }
        }
        for (ConfStageFight* f : fights)
            for (const auto* list : {&f->EnemyConfs, &f->BonusEnemyConfs})
                for (const StageEnemyConf& e : *list)
                    if (!TemplateProtoCache::Exists("Prefabs/Enemies/" + e.EnemyName))
                        faults.push_back(f->ConfName() + ": enemy " + e.EnemyName);
    }
    eng::DestroyImmediate(ctrl);

    for (const char* key : kFixedTexts) NeedText(key, "fight screen");

    // Texts, in each of the four languages.
    for (const char* language : kShippedLanguages) {
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
        for (auto& [key, where] : texts)
            if (!eng::Localization::HasTranslation(key))
                faults.push_back(std::string(language) + ": " + where + " text " + key);
        for (const auto& key : descs)
            if (!eng::Localization::HasTranslation(key + "_desc") && !eng::Localization::HasTranslation(key + "_desc1"))
                faults.push_back(std::string(language) + ": card description " + key);
    }
    eng::Localization::SetCurrentLanguage("English");

    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

TEST_F(ChapterOneContent, EveryCharactorStartsARunWithItsWholeDeck) {
    for (const auto& d : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines) {
        SCOPED_TRACE(d.CharactorNameKey);
        auto run = std::make_shared<NormalModeSessionData>();
        run->InitOnNewSession();
        PlayerCharactorDefine::InitGameSessDataOnSelectThis(&d, run.get());
        std::vector<std::string> deck;
        for (const auto& card : run->CardBackpack->allCards) deck.push_back(card->Base.LocNameKey);
        EXPECT_EQ(deck, d.InitCards);
        EXPECT_EQ(run->PlayerMaxHP, d.HPMax);
    }
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// Every player card a deck, a pool or an award can hold takes one upgrade through its dealer: a
// rest, the blacksmith or an award's upgraded card runs it, and a card without one logs
// "卡牌未配置升级处理对象:" and stays as it was. Burdens (SP cards) are never upgraded.
TEST_F(ChapterOneContent, EveryCardADeckOrAPoolHoldsUpgradesThroughItsDealer) {
    std::set<std::string> keys;
    for (const auto& d : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines) {
        keys.insert(d.InitCards.begin(), d.InitCards.end());
        keys.insert(d.AdditionCardsInLib.begin(), d.AdditionCardsInLib.end());
        if (const auto* library = loader->GetAllCardDefinesOfCharactor(d.CharactorNameKey))
            for (const auto& c : *library)
                if (c && c->CardPoolConf.AmtInPool > 0) keys.insert(c->Base.LocNameKey);
    }
    std::vector<std::string> upgradeFaults;
    for (const auto& key : keys) {
        auto card = loader->GetCardDefineByKey(key, true);
        if (card->Base.MainType == ECardMainType::SP) continue;
        if (!card->RuntimeThings) card->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
        if (!CardBackpackV3::CanUpgrade(card.get())) {
            upgradeFaults.push_back(key + ": not upgradable, MaxUpgradeLv " +
                                    std::to_string(card->UpgradeAndUnlock.MaxUpgradeLv));
            continue;
        }
        log.Clear();
        card->RunUpgrade();
        for (const auto& line : log.Texts(eng::LogLevel::Error)) upgradeFaults.push_back(key + ": " + line);
        if (card->RuntimeThings->UpgradeLv != 1) upgradeFaults.push_back(key + ": the upgrade left its level");
    }
    EXPECT_GT(keys.size(), 100u);
    EXPECT_TRUE(upgradeFaults.empty()) << OneLinePerFault(upgradeFaults);
}

// The tutorial draws these from the hero's deck by key, and its second round asks for three
// attacks to be chosen at once.
TEST_F(ChapterOneContent, TheHerosDeckHoldsWhatTheTutorialDraws) {
    const PlayerCharactorDefine* hero =
        GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey("Warrior_Hero");
    ASSERT_NE(hero, nullptr);
    std::map<std::string, int> count;
    int attacks = 0;
    for (const auto& key : hero->InitCards) {
        ++count[key];
        auto card = loader->GetCardDefineByKey(key, false);
        if (card->Base.MainType == ECardMainType::Attack) ++attacks;
    }
    const std::pair<const char*, int> wanted[] = {{"pc_c1_attMid", 3},
                                                  {"pc_c1_attLight", 1},
                                                  {"pc_c1_defenseBase", 3},
                                                  {"pc_c1_strikesFirstX", 1},
                                                  {"pc_c1_stabbingAction", 1}};
    for (auto& [key, n] : wanted) EXPECT_GE(count[key], n) << key;
    EXPECT_GE(attacks, 5);
}

// Every normal and elite fight of chapter one draws a party within its budget from enemies whose
// templates make a fighting enemy with its cards.
TEST_F(ChapterOneContent, EveryFightOfTheChapterDrawsEnemiesThatCanFight) {
    eng::GameObject* ctrl = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
    ASSERT_NE(ctrl, nullptr);
    auto* confs = ctrl->GetComponent<NormalModeConfMGR>();
    ASSERT_NE(confs, nullptr);
    std::vector<ConfStageFight*> fights = confs->GetAllStageNormalFightConf(1);
    for (ConfStageFight* elite : confs->GetAllConfMBByPath<ConfStageFight>("Chapter_1/EnemyAndDifficulty/Elite"))
        fights.push_back(elite);
    // No fight forces more than its budget, so every party fits it.
    std::set<std::string> drawn;
    for (ConfStageFight* f : fights) drawn.merge(PartiesWithinBudget(*f));
    eng::DestroyImmediate(ctrl);
    EXPECT_GE(drawn.size(), 10u);
    for (const auto& name : drawn) {
        SCOPED_TRACE(name);
        eng::GameObject* go = eng::Templates::Instantiate("Prefabs/Enemies/" + name);
        ASSERT_NE(go, nullptr);
        auto* enemy = go->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        EXPECT_GT(enemy->HPMax, 0);
        loader->LoadCardsOfEnemy(enemy->NameKey);
        int cards = 0;
        for (const auto& key : enemy->CardKeysForAI)
            if (loader->GetEnemyCardDefineByKey(key)) ++cards;
        EXPECT_EQ(cards, static_cast<int>(enemy->CardKeysForAI.size()));
        eng::DestroyImmediate(go);
    }
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// A player card's face shows its description with every pattern filled; a pattern no filler
// knows shows to the player as it stands ("{{rtparam}}"). Each level of each card, in every
// language.
TEST_F(ChapterOneContent, EveryPlayerCardDescriptionFillsItsPatterns) {
    std::vector<std::string> raw;
    for (const char* language : kShippedLanguages) {
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
        for (const auto& [key, pristine] : loader->Dict) {
            auto card = loader->GetCardDefineByKey(key, true);
            for (int level = 0; level < 3; ++level) {
                const std::string desc = UIPlayerCardV3_FullDisp::GetCardDesc(*card);
                if (desc.find("{{") != std::string::npos)
                    raw.push_back(std::string(language) + ": " + key + " level " + std::to_string(level) + ": " + desc);
                if (!CardBackpackV3::CanUpgrade(card.get())) break;
                card->RunUpgrade();
            }
        }
    }
    eng::Localization::SetCurrentLanguage("English");
    EXPECT_GT(loader->Dict.size(), 10u);
    std::string all;
    for (const auto& r : raw) all += r + "\n";
    EXPECT_TRUE(raw.empty()) << all;
}

// Draws that leave the hand's animation flag to the flight are named only before the cards fly,
// a card that exhausts the hand carries the end-of-play entry its count goes to, and every card
// plug-in of the tables is named by a shipped card (in a reward pool, but the wizard's eating
// card, a starting card).
TEST_F(ChapterOneContent, TheCardPlugInsAreNamedWhereTheyCanRun) {
    std::map<std::string, bool> named;  // class, named by a card in a pool
    std::vector<std::string> wrong;
    bool drawMarked = false;
    for (const auto& key : loader->GetAllCardKeys()) {
        const auto& card = *loader->Dict.at(key);
        std::vector<std::pair<std::string, std::string>> hooks = {
            {"before the flight", card.TriggerEffectBeforeCardFly.ClassName},
            {"end of the play", card.TriggerEffectOnPlayerCoreActEndDo.ClassName},
            {"destroyed", card.TriggerEffectOnExhausted.ClassName}};
        for (const auto& g : card.TriggerAndRunList) {
            if (!g) continue;
            hooks.push_back({"with its effects", g->ExtraDealerConf.ClassName});
            for (const auto& e : g->EffectsToCardPlaying)
                if (e && e->ExtPickCardAct) hooks.push_back({"pick", e->ExtPickCardAct->ClassName});
        }
        for (const auto& [hook, cls] : hooks) {
            if (cls.empty()) continue;
            named[cls] = named[cls] || card.CardPoolConf.AmtInPool > 0;
            if ((cls == "CBCF_DrawCards" || cls == "CBCF_DrawCardsAndUpgradeIfMulti") && hook != "before the flight")
                wrong.push_back(key + " names " + cls + " " + hook);
            if (cls == "CBCF_ExhaustAll" && card.TriggerEffectOnPlayerCoreActEndDo.ClassName.empty())
                wrong.push_back(key + " names CBCF_ExhaustAll without an end-of-play entry");
            if (cls == "CardPlayEXDlr_SetPlayedAtThisDraw" &&
                card.OvCardPlayMethod.CardRefresherDealer == "CardRfshDlr_DefBaseOnDrawTimes")
                drawMarked = true;
        }
    }
    for (const auto& family : LogicEffectTableNames()) {
        if (family.Prefix != "CAED_" && family.Prefix != "CBCF_" && family.Prefix != "CHED_" &&
            family.Prefix != "CPickDlr_" && family.Prefix != "CardPlayEXDlr_")
            continue;
        for (const auto& cls : family.Names) {
            if (cls.rfind("CardPlayEXDlr_E_", 0) == 0) continue;  // the enemy cards' own
            if (cls == "CardPlayEXDlr_SummonUnstablePillar") continue;  // the rune golem's, a later chapter's
            auto at = named.find(cls);
            if (at == named.end())
                wrong.push_back("no card names " + cls);
            else if (!at->second && cls != "CAED_DestroyOtherAddSelfMP")
                wrong.push_back("no card of a reward pool names " + cls);
        }
    }
    if (!drawMarked) wrong.push_back("no card with CardRfshDlr_DefBaseOnDrawTimes names CardPlayEXDlr_SetPlayedAtThisDraw");
    std::string all;
    for (const auto& w : wrong) all += w + "\n";
    EXPECT_TRUE(wrong.empty()) << all;
}

// Every after-hit dealer of the tables is named by a shipped player card of a reward pool (the
// boss's heal by a chapter-one enemy's card, and the two that do nothing on the run paths by
// none), and every enemy-card dealer by a chapter-one enemy's card.
TEST_F(ChapterOneContent, TheAfterHitAndEnemyCardDealersAreNamedByShippedCards) {
    std::map<std::string, bool> named;  // class, named by a player card in a pool
    const auto note = [&](const CardV3Define& card, bool inPool) {
        for (const auto& g : card.TriggerAndRunList) {
            if (!g) continue;
            if (!g->ExtraDealerConf.ClassName.empty()) named[g->ExtraDealerConf.ClassName] |= inPool;
            for (const auto& e : g->EffectsToActor)
                if (e && e->ExtNTFToExecutor && !e->ExtNTFToExecutor->ClassName.empty())
                    named[e->ExtNTFToExecutor->ClassName] |= inPool;
        }
    };
    for (const auto& key : loader->GetAllCardKeys()) {
        const auto& card = *loader->Dict.at(key);
        note(card, card.CardPoolConf.AmtInPool > 0);
    }
    for (const char* name : kChapterOneEnemies)
        if (auto* enemy = TemplateProtoCache::Load<Enemy>(std::string("Prefabs/Enemies/") + name)) {
            loader->LoadCardsOfEnemy(enemy->NameKey);
            for (const auto& cardKey : enemy->CardKeysForAI)
                if (auto card = loader->GetEnemyCardDefineByKey(cardKey)) note(*card, false);
        }
    const std::set<std::string> byEnemies = {"CardV3ExtNTF_BossHPReg"};
    const std::set<std::string> none = {"CardV3ExtNTF_AddAPCost", "CardV3ExtNTF_GuoAttack"};
    // Named by the yeti's card and the dark dragon knight's, which come with later chapters.
    const std::set<std::string> byLaterChapters = {"CardPlayEXDlr_E_Yeti_roar", "CardPlayEXDlr_E_DDK_DarkHug"};
    std::vector<std::string> wrong;
    for (const auto& family : LogicEffectTableNames()) {
        if (family.Prefix != "CardV3ExtNTF_" && family.Prefix != "CardPlayEXDlr_E_") continue;
        for (const auto& cls : family.Names) {
            auto at = named.find(cls);
            if (byLaterChapters.count(cls)) continue;
            if (none.count(cls)) {
                if (at != named.end()) wrong.push_back("a card names " + cls);
            } else if (at == named.end()) {
                wrong.push_back("no card names " + cls);
            } else if (!at->second && family.Prefix == "CardV3ExtNTF_" && !byEnemies.count(cls)) {
                wrong.push_back("no card of a reward pool names " + cls);
            }
        }
    }
    std::string all;
    for (const auto& w : wrong) all += w + "\n";
    EXPECT_TRUE(wrong.empty()) << all;
}

// The earlier step nodes' chest and shop (entered by the developer command and the run effect
// that makes a node) roll from chapter one's drop configurations over its common layer.
TEST_F(ChapterOneContent, TheEarlierStepNodesChestAndShopRollFromChapterOnesDrops) {
    eng::GameObject* ctrl = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
    ASSERT_NE(ctrl, nullptr);
    auto* confs = ctrl->GetComponent<NormalModeConfMGR>();
    ASSERT_NE(confs, nullptr);
    using Cat = NormalModeConfMGR::EDropConfCategory;
    UtilProduceConfMB* chest = confs->GetCardDropConf(1, 0, static_cast<int>(Cat::Chest));
    UtilProduceConfMB* shop = confs->GetCardDropConf(1, 0, static_cast<int>(Cat::Businessman));
    UtilProduceConfMB* comm = confs->GetChapterStepPhaseCommCardDropConf(1, 0);
    ASSERT_TRUE(chest && shop && comm);
    const std::vector<const UtilProduceResourceConf*> layers{&comm->OverrideResourceConf};
    LogCapture log;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        eng::Random::InitState(seed);
        const auto loot = UtilProduceDealer::Produce(chest, &layers);
        ASSERT_TRUE(loot.has_value()) << seed << " " << ::testing::PrintToString(log.Texts(eng::LogLevel::Error));
        const int draws = static_cast<int>(loot->EQPCardList.size());
        EXPECT_LE(draws, 3);
        EXPECT_TRUE(loot->NoneEQPCardList.empty());
        EXPECT_GE(loot->Money, (3 - draws) * 20);
        EXPECT_LE(loot->Money, (3 - draws) * 30);
        const auto cards = UtilProduceDealer::GetProducedPlayerCards(shop, &layers);
        EXPECT_EQ(cards.size(), 4u) << "every shipped key makes a card";
    }
    // A key that makes no card is passed over.
    UtilProduceResourceConf bogus;
    bogus.MoneyProduceRng = {-1, -1};
    bogus.NoneEQPCards = std::vector<NameKeyThingConf>{{"", "bs_no_such_card", 1'000'000}};
    const std::vector<const UtilProduceResourceConf*> withBogus{&comm->OverrideResourceConf, &bogus};
    int skipped = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        eng::Random::InitState(seed);
        const auto loot = UtilProduceDealer::Produce(shop, &withBogus);
        ASSERT_TRUE(loot.has_value());
        eng::Random::InitState(seed);
        const auto cards = UtilProduceDealer::GetProducedPlayerCards(shop, &withBogus);
        EXPECT_EQ(cards.size(), loot->EQPCardList.size()) << seed;
        skipped += static_cast<int>(loot->NoneEQPCardList.size());
    }
    EXPECT_GT(skipped, 0);
    eng::Destroy(ctrl);
}


// A legend card's upgrade raises what its text shows: its damage, its defence, the number its
// refresher reads, or its cost falls; a dealer that found nothing to change on the card would
// leave the card as it was.
TEST_F(ChapterOneContent, EveryLegendCardsUpgradeChangesWhatItsTextShows) {
    struct Shown {
        int damage, defence, cost;
        std::string refresherParam;
        bool operator==(const Shown&) const = default;
    };
    auto shown = [](const CardV3Define& c) {
        return Shown{c.GetOrgConstAttDamageToTargetActor(), c.GetBaseDispDefenseValToSelf(), c.GetAPCostRuntime(99),
                     c.OvCardPlayMethod.CardRefresherDealerStrParam};
    };
    int legends = 0;
    for (const auto& [key, def] : loader->Dict) {
        if (!def || def->Base.Quality != ECardQuality::Legend) continue;
        ++legends;
        auto card = loader->GetCardDefineByKey(key, true);
        if (!card->RuntimeThings) card->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
        const Shown before = shown(*card);
        card->RunUpgrade();
        EXPECT_FALSE(shown(*card) == before) << key << " upgraded shows what it showed";
    }
    EXPECT_GE(legends, 24);
}
