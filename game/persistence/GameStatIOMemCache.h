/*
 * Counts in a hash map where a missing key reads as 0; Init and RunPersistence stay the base's
 * empty ones.
 */
#pragma once
// Counters kept in memory only, for the statistics of one run.
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "game/persistence/GameStatIO.h"

class GameStatIOMemCache : public GameStatIO {
public:
    void AddStat(const std::string& key, int add) override {
        // Indexing creates a new key at 0, so the first add needs no special case.
        int& v = cacheDict[key];
        v = eng::AddSaturated(v, add);
    }
    int GetStat(const std::string& key) override {
        // Looks up with find because indexing would add an entry for each key merely asked about.
        auto it = cacheDict.find(key);
        return it == cacheDict.end() ? 0 : it->second;
    }
    void CheckAndSaveMax(const std::string& key, int val) override {
        if (GetStat(key) < val) cacheDict[key] = val;
    }

    std::unordered_map<std::string, int> cacheDict;
};
