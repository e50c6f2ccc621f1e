/*
 * Turns the object by its current speed on each running update.
 */
#include "game/core/SelfTransformRotater.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

void SelfTransformRotater::RollSpeed() { speed = eng::Random::Range(SpeedRange.x, SpeedRange.y); }

void SelfTransformRotater::Update() {
    if (State != EState::Running) return;
    // Speed 3 at time scale 2 turns by 6, or by 3 with the flag off.
    const float turn = IsTimeScaleSence ? speed * eng::Time::timeScale() : speed;
    transform().SetLocalRotation(transform().localRotation() + turn);
}
