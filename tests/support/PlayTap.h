#pragma once
// Takes the card actuator's plays for a test: once taken, each play goes to the test's recorder
// instead of being run, until released (the tap's end releases it too).
#include <functional>
#include <utility>

#include "game/cards/CardV3Actuator.h"

class PlayTap : public CardV3Actuator::IPlayRunner {
public:
    using OnPlay = std::function<void(ActReleasePosPreview&)>;
    PlayTap() = default;
    PlayTap(const PlayTap&) = delete;
    PlayTap& operator=(const PlayTap&) = delete;
    ~PlayTap() override { Release(); }

    void Take(OnPlay onPlay) {
        onPlay_ = std::move(onPlay);
        CardV3Actuator::SetPlayRunner(this);
    }
    void Release() {
        if (!onPlay_) return;
        onPlay_ = nullptr;
        CardV3Actuator::SetPlayRunner(nullptr);
    }
    void RunPlay(ActReleasePosPreview& preview) override { onPlay_(preview); }

private:
    OnPlay onPlay_;
};
