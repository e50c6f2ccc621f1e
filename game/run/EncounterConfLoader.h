#pragma once
// Loads every encounter definition once, from the folders under "Conf_Encounter", into an index
// by key and, for those the path map may draw (a chapter and a weight above 0), a list per
// chapter in load order. Only the set of encounters drawn in this run changes during a run: the
// run controller clears it before each chapter's map and saves it with the run.
//
// A folder whose asset has no key or a key already loaded logs the asset and stops there; the
// encounters loaded before it stay usable and the next folder loads. A file that is not JSON is
// reported by the resource service and skipped.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/run/EncounterEventConfDefine.h"

class EncounterConfLoader {
public:
    using EncounterPtr = std::shared_ptr<const EncounterEventConfDefine>;

    std::string dirBase = "Conf_Encounter";
    std::map<std::string, EncounterPtr> dict;
    std::map<int, std::vector<EncounterPtr>> dictEncountersInPathMap;
    std::set<std::string> usedSet;

    static constexpr const char* kFolders[] = {"InStage_Chptr_1", "PathMap_Chptr_1", "PathMap_Chptr_2",
                                               "PathMap_Chptr_3", "Misc"};

    void Init();
    // The encounter of that key, or null.
    EncounterPtr GetByKey(const std::string& key) const;
    // The chapter's drawable encounters, or null when it has none.
    const std::vector<EncounterPtr>* GetToTriggerEncountersInChapter(int chapter) const;
    // A new list of the chapter's drawable encounters not drawn yet, in load order.
    std::vector<EncounterPtr> GetUnusedToTriggerEncountersInChapter(int chapter) const;
    void SetAsUsed(const std::string& key) { usedSet.insert(key); }
    void ResetAllEncounterUsedFlag() { usedSet = {}; }
};
