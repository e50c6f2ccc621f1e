/*
 * Turns a direction and a speed into motion in two stages: the frame update computes the velocity
 * vector _movement, and a move step applies it by script or through the rigid body. Clearing
 * Runable halts both stages.
 */
#include "game/core/Movement.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Physics2D.h"

void Movement::Awake() {
    if (!_rigidbody) _rigidbody = gameObject()->GetComponent<eng::Rigidbody2D>();
}

void Movement::Start() {
    if (UseRandomStartVelocity) VelocityValue = eng::Random::Range(RandomMinVel, RandomMaxVel);
}

void Movement::Update() {
    if (!Runable) return;
    // The reduction is per frame, not per second. With speed 5, reduction 2 and floor 2 the speed
    // goes 5, 3, then 1 raised to 2, where it stays.
    if (UseReduceVelocity && ReduceDeltaVelocity > 0) {
        VelocityValue -= ReduceDeltaVelocity;
        if (VelocityValue <= ReduceAtLeastKeepV) VelocityValue = ReduceAtLeastKeepV;
    }
    float speed = 0;
    if (VelocityValue <= 0) {
        VelocityValue = 0;
    } else {
        speed = VelocityValue;
        // Divides by the local x scale, which must not be 0: at scale 2 a speed of 6 becomes 3.
        if (ScaleCase) speed = VelocityValue * (1 / transform().localScale().x);
    }
    const float len = std::sqrt(Direction.x * Direction.x + Direction.y * Direction.y);
    // Only the direction's angle matters, not its length: (3, 4) at speed 10 gives (6, 8). The
    // threshold keeps a near-zero vector from being divided by its length.
    const eng::Vec2 dir = len > 1e-5f ? eng::Vec2{Direction.x / len, Direction.y / len} : eng::Vec2{0, 0};
    _movement = {dir.x * speed, dir.y * speed};
    // A slowing object takes its script step here, once per frame; FixedUpdate leaves that step
    // out in this mode so it is not taken twice.
    if (UseReduceVelocity) MoveByScript();
}

void Movement::FixedUpdate() {
    if (!Runable) return;
    if (_rigidbody)
        MoveByRigidbody();
    else if (!UseReduceVelocity)
        MoveByScript();
}

void Movement::MoveByScript() {
    if (eng::Time::timeScale() == 0) return;
    const float dt = eng::Time::fixedDeltaTime();
    const eng::Vec2 step{_movement.x * dt, _movement.y * dt};
    if (UseLocalPostion) {
        const eng::Vec2 p = transform().localPosition();
        transform().SetLocalPosition({p.x + step.x, p.y + step.y});
    } else {
        const eng::Vec2 p = transform().position();
        transform().SetPosition({p.x + step.x, p.y + step.y});
    }
}

void Movement::MoveByRigidbody() {
    eng::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    if (!UseRigidbodyPostion) {
        body->velocity = _movement;
        return;
    }
    const float dt = eng::Time::fixedDeltaTime();
    const eng::Vec2 step{_movement.x * dt, _movement.y * dt};
    if (UseLocalPostion) {
        // MovePosition wants a world point, so the step is read as a point in the object's own
        // space, whose origin is the object itself, and converted.
        body->MovePosition(transform().TransformPoint(step));
    } else {
        const eng::Vec2 p = body->position();
        body->MovePosition({p.x + step.x, p.y + step.y});
    }
}

void RandomMovementStartDirection::Start() {
    if (auto* m = gameObject()->GetComponent<Movement>()) {
        const float x = eng::Random::Range(-1.0f, 1.0f);
        const float y = eng::Random::Range(-1.0f, 1.0f);
        // The pair needs no normalizing, since Movement does that on every update.
        m->Direction = {x, y};
    }
}
