#pragma once
// A simple mover: travels along Direction at VelocityValue units a second, by script each
// physics step or through a 2D rigid body, optionally slowing by a fixed amount every frame
// down to a floor. A zero direction never moves.
#include "engine/core/GameObject.h"

namespace eng {
class Rigidbody2D;
}

class Movement : public eng::Component {
public:
    eng::Vec2 Direction;
    float VelocityValue = 0;
    bool UseRandomStartVelocity = false;
    float RandomMinVel = 0, RandomMaxVel = 0;
    bool UseRigidbodyPostion = true;
    bool UseLocalPostion = true;
    eng::Ref<eng::Rigidbody2D> _rigidbody;
    eng::Vec2 _movement;
    bool Runable = true;
    bool UseReduceVelocity = false;
    float ReduceDeltaVelocity = 0;
    float ReduceAtLeastKeepV = 0;
    bool ScaleCase = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // One step of the fixed physics interval; none while the game is paused.
    void MoveByScript();
    void MoveByRigidbody();
};

// Points the object's Movement in a random direction at start.
class RandomMovementStartDirection : public eng::Component {
public:
    void Start() override;
};
