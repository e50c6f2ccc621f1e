#pragma once
// STAND-IN for the circle transition into a fight: it records where the circle starts and ends
// at once (no mask, no tween). The fight screen's transition replaces it.
#include <functional>

#include "engine/core/Math.h"
#include "game/core/SceneSingleton.h"

class FightSceneSwitcherCircle : public SceneSingleton<FightSceneSwitcherCircle> {
public:
    eng::Vec2 LastCircleStartAt{0, 0};
    int FadeOutCount = 0;

    // Shows the transition from circleStartAt and calls onEndDo (may be null) at its end.
    void FadeOut(eng::Vec2 circleStartAt, const std::function<void()>& onEndDo);
};
