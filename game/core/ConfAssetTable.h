#pragma once
// What a subsystem registers of the configuration registry: each configuration asset it loads,
// by the registry field it fills and its resource path. Each subsystem keeps its own table, so a
// new asset is added in the folder that reads it; the registry walks the tables at start-up.
#include <vector>

struct ConfAssetEntry {
    const char* Field;               // the registry field, as GameAPPGlobal names it
    const char* Path;                // the resource path of the asset
    void (*Load)(const char* path);  // loads the asset into its field
};

using ConfAssetTable = std::vector<ConfAssetEntry>;
