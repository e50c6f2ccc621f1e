#include "game/ui_fight/FightSceneSwitcherCircle.h"

void FightSceneSwitcherCircle::FadeOut(eng::Vec2 circleStartAt, const std::function<void()>& onEndDo) {
    gameObject()->SetActive(true);
    LastCircleStartAt = circleStartAt;
    ++FadeOutCount;
    if (onEndDo) onEndDo();
}
