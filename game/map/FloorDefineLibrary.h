#pragma once
// Every floor template under "Prefabs/FloorTiles", built once at start and kept by object name,
// so a floor's definition is found by name without a resource load.
#include <map>
#include <string>

#include "engine/core/Object.h"

class FloorTile;

class FloorDefineLibrary {
public:
    // Runs once; a second call finds every name present and adds nothing. Two templates of one
    // name: the first is kept.
    static void LoadCache();
    static FloorTile* GetFloorDefine(const std::string& name);

private:
    static std::map<std::string, eng::Ref<FloorTile>>& cacheDict();
};
