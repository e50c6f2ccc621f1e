#pragma once
// A sprite animator with its own timing per animation, on game time or (UseUpdate) on the
// unscaled clock so it keeps running while the game is paused.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/FrameAnimDefs.h"

struct Simple2DAnimation : FrameAnimDef {
    using OnFrameEvent = FrameAnimEvent;
    float FrameRate = 6;
};

class Simple2DAnimator : public eng::Component {
public:
    std::string StartAtName;
    eng::Ref<eng::Image> Img;
    eng::Ref<eng::SpriteRenderer> SR;
    bool UseUpdate = false;
    std::vector<Simple2DAnimation> AnimDefList;

    virtual void Start() override;
    void Update() override;

    void PlayAnim(const Simple2DAnimation* animation);
    void PlayAnimByName(const std::string& name, bool restartPlay);
    void PlayAnimByNameWithRestart(const std::string& name) { PlayAnimByName(name, true); }
    void StopAnim();
    bool HasStopped() const { return _currAnim == nullptr; }
    const Simple2DAnimation* GetCurrentAnim() const { return _currAnim; }
    const Simple2DAnimation* GetLastAnim() const { return _lastAnim; }
    std::string GetCurrentAnimName() const { return _currAnim ? _currAnim->Name : std::string(); }
    // The next frame comes at the last frame's time + the interval + delay.
    void DelayFrameForWhile(float delay) { _nextSwitchTime = _lastFrameTimeAt + _deltaTime + delay; }
    float NextSwitchTime() const { return _nextSwitchTime; }

private:
    float Now() const;
    const Simple2DAnimation* _lastAnim = nullptr;
    const Simple2DAnimation* _currAnim = nullptr;
    int _frameIdx = 0;
    std::shared_ptr<eng::Sprite> _lastSprite;
    float _nextSwitchTime = 0;
    float _deltaTime = 0;
    float _lastFrameTimeAt = 0;
};
