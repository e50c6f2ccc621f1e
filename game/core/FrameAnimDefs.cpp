#include "game/core/FrameAnimDefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace FrameAnimStep {

bool ShowFrame(const FrameAnimDef& anim, int& frameIdx, std::shared_ptr<eng::Sprite>& lastSprite,
               eng::Ref<eng::SpriteRenderer>& sr, eng::Ref<eng::Image>& img, eng::Component* owner) {
    if (!sr) sr = owner->GetComponent<eng::SpriteRenderer>();
    if (!img) img = owner->GetComponent<eng::Image>();
    const int count = static_cast<int>(anim.FrameSprites.size());
    if (count == 0) return false;
    if (frameIdx >= count) {
        if (!anim.Cycle) return false;
        frameIdx = 0;
    }
    const auto& sprite = anim.FrameSprites[static_cast<size_t>(frameIdx)];
    if (sprite != lastSprite) {
        lastSprite = sprite;
        if (sr) sr->sprite = sprite;
        if (img) img->sprite = sprite;
    }
    // Advanced before the events run: an event that plays an animation (the kill-weak slash
    // starting its "Death") has shown that one's first frame, and advancing after it would skip
    // its second.
    const int shown = frameIdx++;
    for (auto& ev : anim.OnFrameEventList) {
        if (ev.RunAtFrame != shown || ev.RunEvent.empty()) continue;
        if (shown == 0) eng::Log::Info("frame idx is zero and RunEvent:" + anim.Name);
        for (auto& fn : ev.RunEvent)
            if (fn) fn();
    }
    return true;
}

std::vector<std::shared_ptr<eng::Sprite>> NumberedFrames(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<eng::Sprite>> out;
    for (int i = 0; i < count; ++i) out.push_back(eng::Sprite::Load(prefix + "_" + std::to_string(i)));
    return out;
}

}  // namespace FrameAnimStep
