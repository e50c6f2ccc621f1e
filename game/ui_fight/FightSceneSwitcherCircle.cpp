#include "game/ui_fight/FightSceneSwitcherCircle.h"

void FightSceneSwitcherCircle::FadeOut(eng::Vec2 circleStartAt, const std::function<void()>& onEndDo) {
    gameObject()->SetActive(true);
    LastCircleStartAt = circleStartAt;
    ++FadeOutCount;
    if (onEndDo) onEndDo();
}

void FightSceneSwitcherCircle::FadeIn(eng::Vec2 circleMoveTo, const std::function<void()>& onEndDo) {
    LastCircleMoveTo = circleMoveTo;
    ++FadeInCount;
    if (onEndDo) onEndDo();
}
