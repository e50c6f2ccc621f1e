#pragma once
// What the two frame animators share: a named list of frames with events on given frames, and
// the step that shows one frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace eng {
class Component;
class SpriteRenderer;
class Image;
}  // namespace eng

struct FrameAnimEvent {
    int RunAtFrame = 0;
    // The operation a template names for this frame ("Call"); the component that owns the
    // operation binds it into RunEvent.
    std::string Call;
    std::vector<std::function<void()>> RunEvent;
};

struct FrameAnimDef {
    std::string Name;
    bool Cycle = false;
    std::vector<std::shared_ptr<eng::Sprite>> FrameSprites;
    std::vector<FrameAnimEvent> OnFrameEventList;
};

namespace FrameAnimStep {
// Steps 4 to 8 of a frame: wraps or holds at the end, sets the sprite when it changed, advances,
// then fires the events of the frame shown (an event may play another animation, whose index
// stays as that play left it). False when nothing was shown.
bool ShowFrame(const FrameAnimDef& anim, int& frameIdx, std::shared_ptr<eng::Sprite>& lastSprite,
               eng::Ref<eng::SpriteRenderer>& sr, eng::Ref<eng::Image>& img, eng::Component* owner);
// The numbered frames prefix + "_0" ... prefix + "_" + (count - 1); each is the art of that path
// or, without art, a labelled placeholder, so timing shows before the art exists.
std::vector<std::shared_ptr<eng::Sprite>> NumberedFrames(const std::string& prefix, int count);
}  // namespace FrameAnimStep
