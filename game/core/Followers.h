#pragma once
// Small components that keep their object in step with something else each frame: the mouse,
// another object, another sprite, or a fixed world rotation.
#include "engine/core/GameObject.h"

namespace eng {
class Camera;
class SpriteRenderer;
class SpriteMask;
}  // namespace eng

// Stands at Cam's world point of the mouse plus Offset; nothing without Cam.
class MouseFollower : public eng::Component {
public:
    eng::Vec2 Offset;
    eng::Ref<eng::Camera> Cam;
    void FollowMouse();
    void OnEnable() override { FollowMouse(); }
    void Update() override { FollowMouse(); }
};

// Stands at ToFollow's position plus Offset; nothing without ToFollow.
class PositionFollower : public eng::Component {
public:
    eng::Ref<eng::GameObject> ToFollow;
    eng::Vec2 Offset;
    void RefreshToFollowPos();
    void Start() override { RefreshToFollowPos(); }
    void Update() override { RefreshToFollowPos(); }
};

// Copies ToFollow's sprite onto its own mask and renderer when it changes; with
// WithColorFollow the colour comes along, only in a frame in which the sprite changes.
class SpriteFollower : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> ToFollow;
    eng::Ref<eng::SpriteMask> SM;
    eng::Ref<eng::SpriteRenderer> SR;
    bool WithColorFollow = false;
    void Awake() override;
    void Update() override;
};

// Keeps the world rotation at ToKeepAngle (Euler degrees; the flat world turns about z).
class AlwaysKeepDirTransform : public eng::Component {
public:
    eng::Vec3 ToKeepAngle;
    void Update() override;
};

class AlwaysUp : public eng::Component {
public:
    void SetMeUp();
    void Update() override { SetMeUp(); }
};
