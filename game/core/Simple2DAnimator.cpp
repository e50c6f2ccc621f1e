/*
 * Plays frame animations against a clock that is either scaled or unscaled. PlayAnim selects an
 * animation, resets the frame state and shows a frame at once; Update then shows another whenever
 * _nextSwitchTime is reached. Start looks up the render targets before it plays the starting
 * animation, because showing a frame uses them.
 */
#include "game/core/Simple2DAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

float Simple2DAnimator::Now() const { return UseUpdate ? eng::Time::unscaledTime() : eng::Time::time(); }

void Simple2DAnimator::Start() {
    if (!SR) SR = GetComponent<eng::SpriteRenderer>();
    if (!Img) Img = GetComponent<eng::Image>();
    if (StartAtName.empty()) return;
    for (auto& a : AnimDefList)
        if (a.Name == StartAtName) PlayAnim(&a);
}

void Simple2DAnimator::PlayAnim(const Simple2DAnimation* animation) {
    _lastAnim = _currAnim;
    // The pointer is kept, not a copy, so the animation must outlive its playback.
    _currAnim = animation;
    _lastSprite.reset();
    if (!animation) return;
    const float now = Now();
    _deltaTime = animation->FrameRate > 0 ? 1.0f / animation->FrameRate : 0;
    _nextSwitchTime = now + _deltaTime;
    _lastFrameTimeAt = now;
    _frameIdx = 0;
    FrameAnimStep::ShowFrame(*animation, _frameIdx, _lastSprite, SR, Img, this);
}

void Simple2DAnimator::PlayAnimByName(const std::string& name, bool restartPlay) {
    if (name.empty()) return;
    // An animation already playing runs on undisturbed unless a restart is asked for.
    if (_currAnim && _currAnim->Name == name) {
        if (restartPlay) PlayAnim(_currAnim);
        return;
    }
    for (auto& a : AnimDefList) {
        if (a.Name == name) {
            PlayAnim(&a);
            return;
        }
    }
    eng::Log::Error("can not find anim name:" + name);
}

void Simple2DAnimator::StopAnim() {
    _lastAnim = _currAnim;
    _currAnim = nullptr;
    eng::Log::Info("AnimStopped");
}

void Simple2DAnimator::Update() {
    if (!_currAnim) return;
    const float now = Now();
    if (now < _nextSwitchTime) return;
    // The rate is read again at each switch, so a change applies from the next one. A rate of 10
    // waits 0.1 s; 0 or less switches on every Update.
    _deltaTime = _currAnim->FrameRate > 0 ? 1.0f / _currAnim->FrameRate : 0;
    // Counting from now means a late Update shows one frame and does not catch up on missed ones.
    _nextSwitchTime = now + _deltaTime;
    _lastFrameTimeAt = now;
    FrameAnimStep::ShowFrame(*_currAnim, _frameIdx, _lastSprite, SR, Img, this);
}
