#pragma once
// A sprite animator that steps on a global frame channel, in lockstep with every other animator
// on that channel; it can skip ticks, pause, and start loops on a random frame.
#include <string>
#include <vector>

#include "game/core/FrameAnimDefs.h"
#include "game/core/SimpleGlobal2DAnimMGR.h"

struct SimpleGlobal2DAnimation : FrameAnimDef {
    using OnFrameEvent = FrameAnimEvent;
    bool IsRandomStartFrame = false;
};

class SimpleGlobal2DAnimator : public eng::Component {
public:
    SimpleGlobal2DAnimMGR::EChannelNames RunChannel = SimpleGlobal2DAnimMGR::EChannelNames::Frame6;
    std::string StartAtName;
    eng::Ref<eng::Image> Img;
    eng::Ref<eng::SpriteRenderer> SR;
    std::vector<SimpleGlobal2DAnimation> AnimDefList;

    virtual void Start() override;
    void OnDestroy() override;

    void PlayAnim(const SimpleGlobal2DAnimation* animation);
    void PlayAnimByName(const std::string& name, bool restartPlay);
    void PlayAnimByNameWithRestart(const std::string& name) { PlayAnimByName(name, true); }
    void StopAnim();
    bool HasStopped() const { return _currAnim == nullptr; }
    const SimpleGlobal2DAnimation* GetCurrentAnim() const { return _currAnim; }
    std::string GetCurrentAnimName() const { return _currAnim ? _currAnim->Name : std::string(); }
    const SimpleGlobal2DAnimation* GetAnimByName(const std::string& name) const;
    bool HasThisAnim(const std::string& name) const { return GetAnimByName(name) != nullptr; }
    int GetFrameIdx() const { return _frameIdx; }
    void SetFrameIdx(int idx) { _frameIdx = idx; }
    void PauseForFrames(int frameAmt) { leftSkipFrameAmt = frameAmt; }
    void PauseAnim() { isPaused = true; }
    void ResumeAnimPlay() { isPaused = false; }

    // One frame step; the channel calls it on every tick.
    void OnChannelFrame();

private:
    const SimpleGlobal2DAnimation* _currAnim = nullptr;
    int _frameIdx = 0;
    std::shared_ptr<eng::Sprite> _lastSprite;
    bool _hasRegister = false;
    int leftSkipFrameAmt = 0;
    bool isPaused = false;
};
