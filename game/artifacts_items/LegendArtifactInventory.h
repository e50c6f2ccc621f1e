#pragma once
// The artifacts the run holds, in inventory order. Until the artifact model lands an artifact
// is rebuilt from its key alone, runs no dealers and plays no sound.
#include <memory>
#include <string>
#include <vector>

#include "game/artifacts_items/LegendArtifactDefine.h"

class LegendArtifactInventory {
public:
    std::vector<std::shared_ptr<LegendArtifactDefine>> LAList;  // entries may be null

    bool HasThisLA(const std::string& key) const;
    void AddLegendArtifactWithSound(std::shared_ptr<LegendArtifactDefine> def);
    // The character's starting artifacts, then the developer configuration's non-empty debug
    // artifact keys, replace the list, without sound.
    void InitCharactorLA(const std::string& charactorKey);

    // "LAInventory_laList": the artifact keys.
    void SaveInterruptThings() const;
    // A missing or empty list logs "中断存档错误，没有秘宝" and keeps the list.
    void LoadInterruptThings();
};
