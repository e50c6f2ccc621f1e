#pragma once
// STAND-IN for the story slide player until the slides land: every show counts as one without
// slides, so the end callback runs at once and nothing is marked seen. The story slides replace it.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

class MainStoryPPTCtrl : public eng::Component {
public:
    // Calls onPPTFinishDo at once; false: no show started.
    bool CheckAndRunPPT(const std::string& triggerEventKey, const std::function<void()>& onPPTFinishDo,
                        bool skipIsPlayed);
};
