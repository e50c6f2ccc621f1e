/*
 * Fills two indexes that share the same encounter objects, one by key and one by chapter, and
 * filters the chapter list by what the run has already drawn. Init must come before any look-up,
 * and before a saved usedSet is put back, since it clears that set.
 */
#include "game/run/EncounterConfLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/GameAPPGlobal.h"

void EncounterConfLoader::Init() {
    dict.clear();
    dictEncountersInPathMap.clear();
    usedSet.clear();
    GameAPPGlobal::EnsureConfLoader<EncounterEventConfDefine>();
    for (const char* folder : kFolders) {
        const std::string path = dirBase + "/" + folder + "/";
        for (auto& [name, asset] : eng::Resources::LoadAll<EncounterEventConfDefine>(path)) {
            if (asset->EncounterKey.empty()) {
                eng::Log::Error(path + "有未设置key的遭遇：" + name);
                break;
            }
            // Folder order decides between equal keys: the asset loaded first stays, and the later
            // one ends its own folder.
            if (dict.count(asset->EncounterKey)) {
                eng::Log::Error(path + "有重复key的遭遇：" + name);
                break;
            }
            dict[asset->EncounterKey] = asset;
            // Encounters with chapter or weight 0 stay out of the map's lists but can still be
            // reached by key.
            if (asset->ChapterNo > 0 && asset->Weight > 0) dictEncountersInPathMap[asset->ChapterNo].push_back(asset);
        }
    }
    eng::Log::Info("encounters loaded: " + std::to_string(dict.size()));
}

EncounterConfLoader::EncounterPtr EncounterConfLoader::GetByKey(const std::string& key) const {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : it->second;
}

const std::vector<EncounterConfLoader::EncounterPtr>* EncounterConfLoader::GetToTriggerEncountersInChapter(
    int chapter) const {
    auto it = dictEncountersInPathMap.find(chapter);
    // The pointer leads into the index itself and must not be kept across another Init.
    return it == dictEncountersInPathMap.end() ? nullptr : &it->second;
}

std::vector<EncounterConfLoader::EncounterPtr> EncounterConfLoader::GetUnusedToTriggerEncountersInChapter(
    int chapter) const {
    std::vector<EncounterPtr> out;
    if (const auto* all = GetToTriggerEncountersInChapter(chapter))
        for (const auto& e : *all)
            if (!usedSet.count(e->EncounterKey)) out.push_back(e);
    return out;
}
