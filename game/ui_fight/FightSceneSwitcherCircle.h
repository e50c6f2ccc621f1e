#pragma once
// STAND-IN for the circle transition into and out of a fight: it records where the circle
// starts or ends and calls back at once (no mask, no tween). The fight screen's transition
// replaces it.
#include <functional>

#include "engine/core/Math.h"
#include "game/core/SceneSingleton.h"

class FightSceneSwitcherCircle : public SceneSingleton<FightSceneSwitcherCircle> {
public:
    eng::Vec2 LastCircleStartAt{0, 0};
    eng::Vec2 LastCircleMoveTo{0, 0};
    int FadeOutCount = 0;
    int FadeInCount = 0;
    int CloseDispCount = 0;

    // Shows the transition from circleStartAt and calls onEndDo (may be null) at its end.
    void FadeOut(eng::Vec2 circleStartAt, const std::function<void()>& onEndDo);
    // Closes the screen with the circle moving to circleMoveTo, then calls onEndDo (may be null).
    void FadeIn(eng::Vec2 circleMoveTo, const std::function<void()>& onEndDo);
    // Hides the curtain at once (nothing is drawn to hide).
    void CloseDisp() { ++CloseDispCount; }
};
