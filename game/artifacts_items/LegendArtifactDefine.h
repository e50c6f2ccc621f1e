#pragma once
// A legend artifact: only its key, until the artifact model lands.
#include <string>

class LegendArtifactDefine {
public:
    virtual ~LegendArtifactDefine() = default;
    std::string Key;
};
