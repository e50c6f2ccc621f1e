/*
 * Steps a sprite animation from a channel's ticks instead of a timer of its own. Start finds the
 * renderers, plays the start animation and only then registers OnChannelFrame; PlayAnim calls that
 * same method to show a frame at once, so the skip count, the pause and the enabled check hold
 * there too. OnDestroy takes the registration back.
 */
#include "game/core/SimpleGlobal2DAnimator.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/RandomUtil.h"

void SimpleGlobal2DAnimator::Start() {
    if (!SR) SR = GetComponent<eng::SpriteRenderer>();
    if (!Img) Img = GetComponent<eng::Image>();
    // With no animations at this point the animator never joins the channel, so a list filled
    // later gets no ticks.
    if (AnimDefList.empty()) return;
    if (!StartAtName.empty())
        for (auto& a : AnimDefList)
            if (a.Name == StartAtName) PlayAnim(&a);
    if (auto* mgr = SimpleGlobal2DAnimMGR::Instance()) {
        mgr->RegisterFrameNTF(RunChannel, EventCallback(this, &SimpleGlobal2DAnimator::OnChannelFrame));
        _hasRegister = true;
    }
}

void SimpleGlobal2DAnimator::OnDestroy() {
    if (!_hasRegister || SimpleGlobal2DAnimMGR::IsQuitting()) return;
    // RunChannel must still be the one used in Start, as the callback is looked for on that
    // channel alone.
    if (auto* mgr = SimpleGlobal2DAnimMGR::Instance())
        mgr->UnregisterFrameNTF(RunChannel, EventCallback(this, &SimpleGlobal2DAnimator::OnChannelFrame));
}

const SimpleGlobal2DAnimation* SimpleGlobal2DAnimator::GetAnimByName(const std::string& name) const {
    for (auto& a : AnimDefList)
        if (a.Name == name) return &a;
    return nullptr;
}

void SimpleGlobal2DAnimator::PlayAnim(const SimpleGlobal2DAnimation* animation) {
    _currAnim = animation;
    _lastSprite.reset();
    _frameIdx = 0;
    // Only loops of two or more frames start at random: with 4 frames the index is drawn from 0 to
    // 3.
    if (animation && animation->Cycle && animation->IsRandomStartFrame && animation->FrameSprites.size() > 1)
        _frameIdx = RandomUtil::RangeInclude(0, static_cast<int>(animation->FrameSprites.size()) - 1);
    // Shows a frame without waiting for the tick. With skips left, this call uses one up and shows
    // nothing.
    OnChannelFrame();
}

void SimpleGlobal2DAnimator::PlayAnimByName(const std::string& name, bool restartPlay) {
    if (name.empty()) return;
    if (_currAnim && _currAnim->Name == name) {
        if (restartPlay) PlayAnim(_currAnim);
        return;
    }
    const SimpleGlobal2DAnimation* a = GetAnimByName(name);
    if (!a) {
        eng::Log::Error("can not find anim name:" + name);
        return;
    }
    PlayAnim(a);
}

void SimpleGlobal2DAnimator::StopAnim() {
    _currAnim = nullptr;
    eng::Log::Info("AnimStopped");
}

void SimpleGlobal2DAnimator::OnChannelFrame() {
    if (!isActiveAndEnabled()) return;
    // After PauseForFrames(2) the next two calls show nothing and the third steps. Skips are used
    // up even while paused, but not while the component is disabled.
    if (leftSkipFrameAmt > 0) {
        --leftSkipFrameAmt;
        return;
    }
    if (isPaused || !_currAnim) return;
    FrameAnimStep::ShowFrame(*_currAnim, _frameIdx, _lastSprite, SR, Img, this);
}
