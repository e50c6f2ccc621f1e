#pragma once
// The run mode's developer settings object: a chapter and stage to start at. It never turns the
// developer mode on (IsDev answers false), and nothing reads it; the game-wide controller keeps
// it as its Dev.
#include "engine/core/GameObject.h"

class ModeDev : public eng::Component {
public:
    bool UseDev = false;
    int DevChapterNo = 1;
    int DevStageNo = 1;

    bool IsDev() const { return false; }

    static void RegisterComponent();
};
