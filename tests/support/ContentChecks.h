#pragma once
// Pieces of a content check: an enemy template that makes a fighting enemy, the keys a shipped
// language lacks, a list of faults as one message, the states, cards and encounters a chapter's
// content names, the parties its fights draw, and a case that reads a chapter's shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "../game/boot/ShippedGame.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyAI.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "game/map/FTStageEnemyPicker.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenRecords.h"
#include "game/map/TemplateProtoCache.h"
#include "support/LogCapture.h"

inline const char* const kShippedLanguages[] = {"English", "ChineseS", "ChineseT", "Japanese"};

// "<language>: text <key>" for each key a language has no text for; English is current after.
inline std::vector<std::string> MissingTexts(const std::set<std::string>& keys) {
    std::vector<std::string> out;
    for (const char* language : kShippedLanguages) {
        if (!eng::Localization::SetCurrentLanguage(language)) {
            out.push_back(std::string(language) + ": not loaded");
            continue;
        }
        for (const auto& key : keys)
            if (!eng::Localization::HasTranslation(key)) out.push_back(std::string(language) + ": text " + key);
    }
    eng::Localization::SetCurrentLanguage("English");
    return out;
}

inline std::string OneLinePerFault(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
}

// The enemy of "Prefabs/Enemies/<name>", with its AI, a fight value and HP; null and a fault when
// the template does not load.
inline Enemy* FightingEnemyTemplate(const std::string& name, std::vector<std::string>& faults) {
    const std::string path = "Prefabs/Enemies/" + name;
    auto* enemy = TemplateProtoCache::Load<Enemy>(path);
    if (!enemy) {
        faults.push_back("enemy template " + path);
        return nullptr;
    }
    EXPECT_NE(TemplateProtoCache::LoadObject(path)->GetComponent<EnemyAISeqPickCard>(), nullptr) << name;
    EXPECT_GT(enemy->FTVal, 0) << name;
    EXPECT_GT(enemy->HPMax, 0) << name;
    return enemy;
}

inline const char* const kStateLists[] = {"Conf_HoldingStates/CardAbilityHS", "Conf_HoldingStates/EnvBuffDebuff",
                                          "Conf_HoldingStates/ActBuffDebuff", "Conf_HoldingStates/LogicHS"};

// A state of any of the four state lists.
inline bool StateInAnyList(const std::string& key) {
    for (const char* path : kStateLists)
        if (auto list = HSDefine_ListConf::LoadByPath(path); list && list->GetHSByKey(key)) return true;
    return false;
}

// What a chapter's content names, gathered as its enemies are read: the texts to find in each
// language and the faults found on the way.
struct ContentNames {
    std::set<std::string> texts;
    std::vector<std::string> faults;

    // A name shown with its description.
    void NeedNameAndDesc(const std::string& key) {
        texts.insert(key);
        texts.insert(key + "_desc");
    }
    void NeedState(const std::string& state, const std::string& who) {
        if (!StateInAnyList(state)) faults.push_back(who + ": state " + state);
        NeedNameAndDesc(state);
    }
    void NeedClass(const std::string& cls, const std::string& who) {
        if (!ObjectMaker::IsRegistered(cls)) faults.push_back(who + ": class " + cls);
    }
    // The enemy's cards, each found with its texts, the states it gives (directly or by its extra
    // dealer's first field), its classes, carrier and tile animation; the cards found, in order.
    std::vector<std::shared_ptr<CardV3Define>> EnemyCards(Enemy& enemy, CardV3ConfLoader& loader) {
        std::vector<std::shared_ptr<CardV3Define>> out;
        loader.LoadCardsOfEnemy(enemy.NameKey);
        for (const auto& key : enemy.CardKeysForAI) {
            auto card = loader.GetEnemyCardDefineByKey(key);
            if (!card) {
                faults.push_back(enemy.NameKey + ": card " + key);
                continue;
            }
            out.push_back(card);
            NeedNameAndDesc(key);
            for (const auto& pv : card->GetHoldingStates()) NeedState(pv.KeyName, key);
            if (!card->TriggerEffectOnMapTile.ClassName.empty()) NeedClass(card->TriggerEffectOnMapTile.ClassName, key);
            for (const auto& g : card->TriggerAndRunList) {
                if (!g) continue;
                // The act series and creature effects the card runs, made by class name.
                for (const auto& e : g->EffectsToActor)
                    if (e)
                        for (const auto* conf : {&e->ActSeriesToRun, &e->LogicEffOnActorFirst, &e->LogicEffOnActor})
                            if (*conf && !(*conf)->ClassName.empty()) NeedClass((*conf)->ClassName, key);
                if (g->ExtraDealerConf.ClassName.empty()) continue;
                NeedClass(g->ExtraDealerConf.ClassName, key);
                const std::string& params = g->ExtraDealerConf.StrParams;
                if (params.rfind("hs_", 0) == 0) NeedState(params.substr(0, params.find(';')), key);
            }
            const auto& zones = card->OvActContainerAndZones;
            const std::string carrier = "Prefabs/ActionEffectContainers/" + zones.ContainerPrafabName;
            if (!TemplateProtoCache::Exists(carrier)) faults.push_back(key + ": carrier " + carrier);
            if (!TemplateProtoCache::Exists("Prefabs/ActionAnimEffectOnTile/" + zones.ActAnimEffectOnTilePrafabName))
                faults.push_back(key + ": tile animation " + zones.ActAnimEffectOnTilePrafabName);
        }
        return out;
    }
    // The encounters of a chapter's path map with their options; how many were read.
    int Encounters(int chapter) {
        const std::string folder = "Conf_Encounter/PathMap_Chptr_" + std::to_string(chapter);
        int read = 0;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(CG_TEST_ASSETS) / folder)) {
            const auto raw = eng::Resources::LoadJson(folder + "/" + e.path().stem().string());
            if (!raw || !raw->contains("EncounterKey")) {
                faults.push_back("encounter " + e.path().filename().string());
                continue;
            }
            ++read;
            texts.insert((*raw)["EncounterKey"].get<std::string>());
            for (const auto& option : raw->value("Options", nlohmann::json::array()))
                texts.insert(option.value("OptionKey", std::string("(an option without a key)")));
        }
        return read;
    }
    // "<fight>: <template>" for each enemy, bonus ones included, of the fights whose template
    // does not load or whose name key is not one of the chapter's.
    void OnlyEnemiesOf(const std::vector<ConfStageFight*>& fights, const std::set<std::string>& chapterKeys) {
        for (ConfStageFight* f : fights)
            for (const auto* list : {&f->EnemyConfs, &f->BonusEnemyConfs})
                for (const StageEnemyConf& e : *list) {
                    auto* enemy = TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/" + e.EnemyName);
                    if (!enemy || !chapterKeys.count(enemy->NameKey)) faults.push_back(f->ConfName() + ": " + e.EnemyName);
                }
    }
};

// A chapter's normal, elite and boss fights, in that order.
inline std::vector<ConfStageFight*> FightsOfChapter(NormalModeConfMGR& confs, int chapter) {
    const std::string root = "Chapter_" + std::to_string(chapter) + "/EnemyAndDifficulty/";
    std::vector<ConfStageFight*> fights = confs.GetAllStageNormalFightConf(chapter);
    for (const char* kind : {"Elite", "Boss"})
        for (ConfStageFight* f : confs.GetAllConfMBByPath<ConfStageFight>(root + kind)) fights.push_back(f);
    return fights;
}

// Twenty seeded parties of the fight, each not empty and within the fight's budget; the template
// names drawn.
inline std::set<std::string> PartiesWithinBudget(ConfStageFight& f) {
    std::set<std::string> drawn;
    SCOPED_TRACE(f.ConfName());
    for (int seed = 1; seed <= 20; ++seed) {
        eng::Random::InitState(seed);
        auto party = FTStageEnemyPicker::PickEnemies(&f, StageGenParamDefine{});
        EXPECT_TRUE(party.has_value() && !party->empty()) << seed;
        if (!party) continue;
        int total = 0;
        for (const auto& e : *party) {
            total += e.FTVal;
            drawn.insert(e.FTEnemyConf.EnemyName);
        }
        EXPECT_LE(total, f.TotalFTPowThisFight) << seed;
    }
    return drawn;
}

// A chapter's content read from the shipped assets: the card index ready and warnings captured.
class ChapterContentCase : public ::testing::Test, protected ContentNames {
protected:
    void SetUp() override {
        GameAPPGlobal::Init();
        // The developer's configuration first: the card index reads its switches.
        ASSERT_TRUE(GameAPPGlobal::LoadConfAsset<DevConfSO>("DevConfSO"));
        ASSERT_NE(loader = GameAPPGlobal::CardV3Loader, nullptr);
    }
    ShippedGame game;
    LogCapture log{eng::LogLevel::Warning};
    std::shared_ptr<CardV3ConfLoader> loader;
};
