#pragma once
// Pieces of a content check: an enemy template that makes a fighting enemy, the keys a shipped
// language lacks, and a list of faults as one message.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/services/Localization.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyAI.h"
#include "game/map/TemplateProtoCache.h"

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
