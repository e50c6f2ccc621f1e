/*
 * Loads a named settings file as parsed JSON, from which PathMapDataConf fills a chapter record.
 */
#pragma once
// The earlier path map's fixture settings under tests/data/path_map.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/map/PathMapGenConfRecords.h"
#include "support/TestPaths.h"

// A file that cannot be opened leaves the text empty, and parsing that throws.
inline nlohmann::json PathMapDataJson(const std::string& name) {
    std::ifstream in(std::string(cg_test_data_dir) + "/path_map/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

inline PathMapChapterGenConf PathMapDataConf(const std::string& name) {
    PathMapChapterGenConf conf;
    from_json(PathMapDataJson(name), conf);
    return conf;
}
