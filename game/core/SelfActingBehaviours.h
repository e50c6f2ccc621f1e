#pragma once
// Small behaviours that act on their own object: hide the children at creation, destroy or hide
// the object after a delay, and stop the object's tweens when it is destroyed.
#include "engine/core/GameObject.h"

namespace eng {
class SpriteRenderer;
class Image;
class TextMesh;
class Text;
class RectTransform;
}  // namespace eng

class ChildrenHider : public eng::Component {
public:
    void Awake() override;
};

class DelaySelfDestroy : public eng::Component {
public:
    float Delay = 5;
    void Start() override;
    void DestroySelf();
};

class DelaySelfInactive : public eng::Component {
public:
    float Delay = 5;
    void StartDelayInactive();
    void InactiveSelfNow();
};

class TweenSafeKeeper : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<eng::Image> Img;
    eng::Ref<eng::TextMesh> Txt;
    eng::Ref<eng::Text> UITxt;
    eng::Ref<eng::RectTransform> RectTrans;
    void OnDestroy() override;
};
