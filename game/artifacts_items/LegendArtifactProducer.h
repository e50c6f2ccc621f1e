#pragma once
// Artifact production. Until the artifact model lands nothing is produced unless a source is
// set: whoever can offer artifacts (a developer tool, a test) sets StandInSource.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/artifacts_items/LegendArtifactDefine.h"

class LegendArtifactProducer {
public:
    using LAList = std::vector<std::shared_ptr<LegendArtifactDefine>>;

    static inline std::function<LAList(int amount, const std::set<std::string>* blackSet)> StandInSource;

    // `amount` artifacts for a fragment synthesis, none of the keys of blackSet when given.
    static LAList ProduceFroLAFrag(int amount, const std::set<std::string>* blackSet) {
        return StandInSource ? StandInSource(amount, blackSet) : LAList{};
    }
};
