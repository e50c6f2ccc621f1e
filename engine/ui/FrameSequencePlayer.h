#pragma once
// Plays a list of sprites on the image of its object, like a short silent video: each activation
// starts again at the first frame, the frames advance on the unscaled clock (so a paused game
// still plays them), and playback stops with the object's deactivation. A looping player wraps
// to the first frame; otherwise it holds the last. Null frames are skipped when drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class Image;
class Sprite;

class FrameSequencePlayer : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> Frames;
    float FrameRate = 8;  // frames a second
    bool Loop = true;
    Ref<Image> Target;    // the image on its own object when unset

    // Frames loaded by resource path, in order.
    void SetFramePaths(const std::vector<std::string>& paths);
    int CurrentFrame() const { return frame_; }
    bool IsPlaying() const { return playing_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show();
    int frame_ = 0;
    float startedAt_ = 0;
    bool playing_ = false;
};

}  // namespace eng
