#pragma once
// Spins its object about z by Speed degrees a frame while running (scaled by the game's time
// scale when IsTimeScaleSence). The speed is drawn from SpeedRange at creation.
#include "engine/core/GameObject.h"

class SelfTransformRotater : public eng::Component {
public:
    enum class EState { Idle = 0, Running = 1 };
    eng::Vec2 SpeedRange;
    EState State = EState::Idle;
    bool IsTimeScaleSence = true;

    float Speed() const { return speed; }
    void SetSpeed(float newSpeed) { speed = newSpeed; }
    void StartRotate() { State = EState::Running; }
    void StopRotate() { State = EState::Idle; }
    void RollSpeed();
    // Mirrored sprites turn the other way.
    void ReverseRotate() { speed = -speed; }

    void Awake() override { RollSpeed(); }
    void Update() override;

private:
    float speed = 1;
};
