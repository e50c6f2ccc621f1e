#pragma once
// A list of assets to keep loaded. Nothing loads this asset; RunSetting does nothing.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class PreloadedAssetsConf {
public:
    std::vector<std::string> PreloadObjArr;  // resource paths

    void RunSetting() {}
};

void from_json(const nlohmann::json& j, PreloadedAssetsConf& c);
