/*
 * Loads the artifact assets folder by folder into lookup tables and answers queries from them.
 * Init builds the folder list from the character configuration, copies each accepted asset, and
 * files the same shared object both under its key and in the list its folder belongs to. The
 * queries read those tables, so they find nothing until Init has run. GetAllDefineToProduce copies
 * its candidates first and then filters the copies, leaving the tables untouched.
 */
#include "game/artifacts_items/LegendArtifactConfLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"

namespace {
const char* const kCommFolder = "Comm";
const char* const kBossFolder = "Boss";
const char* const kTalentCardLock = "talV3_cardLock";
const char* const kLockEveryFight = "la_lockEveryFight";

const std::vector<PlayerCharactorDefine>& Charactors() {
    // A static empty list lets the function return a reference when there is no configuration;
    // Init then loads just the common and boss folders.
    static const std::vector<PlayerCharactorDefine> none;
    auto& conf = GameAPPGlobal::Conf_PlayerCharactorDefines;
    return conf ? conf->CharactorDefines : none;
}
}  // namespace

LegendArtifactConfLoader::LAPtr LegendArtifactConfLoader::Clone(const LegendArtifactDefine& def) {
    return std::make_shared<LegendArtifactDefine>(ObjectMaker::DeepClone(def));
}

void LegendArtifactConfLoader::Init() {
    // All four tables share the same objects, so they are emptied together; clearing only some
    // would mix old definitions with reloaded ones.
    dict.clear();
    charactorLADict.clear();
    commLADict.clear();
    bossLADict.clear();
    GameAPPGlobal::EnsureConfLoader<LegendArtifactDefine>();

    const auto& chars = Charactors();
    std::vector<std::string> folders = {kCommFolder, kBossFolder};
    auto addFolder = [&](const std::string& f) {
        // Characters of one class name the same folder. Loading it twice would report its keys as
        // duplicates, so a folder is listed once.
        if (!f.empty() && std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
    };
    for (const auto& c : chars) {
        addFolder(c.CharactorNameKey);
        addFolder(c.CharactorCategoryKey);
    }

    for (const std::string& folder : folders) {
        const bool isCharactor = std::any_of(
            chars.begin(), chars.end(), [&](const PlayerCharactorDefine& c) { return c.CharactorNameKey == folder; });
        // A folder name that is both a character's and a class's counts as the character's, and
        // its artifacts go to that character alone.
        const bool isCategory =
            !isCharactor && std::any_of(chars.begin(), chars.end(), [&](const PlayerCharactorDefine& c) {
                return c.CharactorCategoryKey == folder;
            });
        // Gives the character an entry even if its folder turns out to hold nothing.
        if (isCharactor) charactorLADict.try_emplace(folder);

        const std::string path = dirBase + "/" + folder + "/";
        for (auto& [name, asset] : eng::Resources::LoadAll<LegendArtifactDefine>(path)) {
            if (asset->Key.empty()) {
                eng::Log::Error(path + "有未设置key的神器：" + name);
                continue;
            }
            // The earlier folder wins: a key found in "Comm" and again in a character's folder
            // stays a common artifact.
            if (dict.count(asset->Key)) {
                eng::Log::Error(path + "有重复key的神器：" + name + ", key=" + asset->Key);
                continue;
            }
            // Our own copy: the resource cache's object stays as the file gave it.
            LAPtr def = Clone(*asset);
            if (def->ProduceWeight < 0) {
                eng::Log::Warning(path + name + ": ProduceWeight " + std::to_string(def->ProduceWeight) +
                                  " is below 0, counted as 0");
                def->ProduceWeight = 0;
            }
            def->RefreshNameDisp();
            dict.emplace(def->Key, def);
            if (folder == kCommFolder) {
                commLADict.push_back(def);
            } else if (folder == kBossFolder) {
                bossLADict.push_back(def);
            } else if (isCharactor) {
                charactorLADict[folder].push_back(def);
            } else if (isCategory) {
                // The characters of the class share one definition object here, not a copy each.
                for (const auto& c : chars)
                    if (c.CharactorCategoryKey == folder) charactorLADict[c.CharactorNameKey].push_back(def);
            }
        }
    }
}

LegendArtifactConfLoader::LAPtr LegendArtifactConfLoader::GetDefine(const std::string& key, bool clone) const {
    auto it = dict.find(key);
    if (it == dict.end()) return nullptr;
    return clone ? Clone(*it->second) : it->second;
}

std::vector<LegendArtifactConfLoader::LAPtr> LegendArtifactConfLoader::GetAllDefineToProduce(
    const std::string& charactorKey) const {
    std::vector<LAPtr> list;
    // An unknown character key adds nothing at this step, so the result can still hold common and
    // boss artifacts.
    if (auto it = charactorLADict.find(charactorKey); it != charactorLADict.end())
        for (const auto& d : it->second) list.push_back(Clone(*d));
    for (const auto& d : commLADict) list.push_back(Clone(*d));
    for (const auto& d : bossLADict) list.push_back(Clone(*d));
    if (list.empty()) return list;

    auto& conf = GameAPPGlobal::Conf_PlayerCharactorDefines;
    if (const PlayerCharactorDefine* c = conf ? conf->GetCharactorDefineByKey(charactorKey) : nullptr;
        c && !c->BlackLAInLib.empty()) {
        const auto& black = c->BlackLAInLib;
        std::erase_if(list,
                      [&](const LAPtr& d) { return std::find(black.begin(), black.end(), d->Key) != black.end(); });
    }
    if (list.empty()) return list;

    const GameProfileData* profile = GameCtrlQueries::Get().Profile();
    // Without a profile the talent counts as missing, and the locked artifact is taken out.
    if (profile && profile->GetTalentLevel(kTalentCardLock) != 0) return list;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->Key == kLockEveryFight) {
            // A reverse iterator's base() points one element past the one it refers to, so it is
            // advanced first to erase the matched element and not its neighbour. The loop must
            // stop afterwards, as the erase invalidates its iterators.
            list.erase(std::next(it).base());
            break;
        }
    return list;
}
