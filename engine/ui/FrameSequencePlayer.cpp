/*
 * Works the frame out from the time since activation instead of counting updates, so a slow update
 * skips frames and playback keeps its speed.
 */
#include "engine/ui/FrameSequencePlayer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"

namespace eng {

void FrameSequencePlayer::SetFramePaths(const std::vector<std::string>& paths) {
    Frames.clear();
    for (const std::string& p : paths) Frames.push_back(Sprite::Load(p));
}

void FrameSequencePlayer::OnEnable() {
    frame_ = 0;
    startedAt_ = Time::unscaledTime();
    playing_ = true;
    Show();
}

void FrameSequencePlayer::OnDisable() { playing_ = false; }

void FrameSequencePlayer::Update() {
    if (!playing_ || Frames.empty() || FrameRate <= 0) return;
    const int n = static_cast<int>(Frames.size());
    // The 1e-4 lifts a product that rounding left just under a whole number. At 8 frames a second,
    // 0.5 s gives step 4: of 3 frames, a looping player shows 4 % 3 = 1, another holds 2.
    const int step = static_cast<int>(std::floor((Time::unscaledTime() - startedAt_) * FrameRate + 1e-4f));
    const int next = Loop ? step % n : (step < n ? step : n - 1);
    if (next == frame_) return;
    frame_ = next;
    Show();
}

void FrameSequencePlayer::Show() {
    if (frame_ < 0 || frame_ >= static_cast<int>(Frames.size()) || !Frames[frame_]) return;
    Image* img = Target ? Target.Get() : gameObject()->GetComponent<Image>();
    if (img) img->sprite = Frames[frame_];
}

}  // namespace eng
