#pragma once
// Loads the encounter definitions into its indexes; built once by the configuration registry.
// STAND-IN until the encounters land: Init loads nothing; only the set of encounters used in
// this run is real, which the run controller clears per chapter and saves with the run.
#include <set>
#include <string>

class EncounterConfLoader {
public:
    std::set<std::string> usedSet;

    void Init() {}
    void ResetAllEncounterUsedFlag() { usedSet = {}; }
};
