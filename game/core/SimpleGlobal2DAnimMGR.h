#pragma once
// Global frame channels: every animator on a channel ticks in lockstep, on one timer per channel.
#include <vector>

#include "game/core/EventCallback.h"
#include "game/core/SceneSingleton.h"

class SimpleGlobal2DAnimChannel {
public:
    explicit SimpleGlobal2DAnimChannel(int framePerSec) : framePerSec(framePerSec) {}

    int FramePerSec() const { return framePerSec; }
    void SetFramePerSec(int fps) { framePerSec = fps; }
    float NextFrameRunAt() const { return nextFrameRunAt; }
    void AddOnFrameChange(const EventCallback& cb);
    void RemoveOnFrameChange(const EventCallback& cb);
    // Next tick one interval from now.
    void ResetNextFrameRunTime();
    // Ticks now: every callback, then the next tick one interval from now.
    void GoNextFrame();

private:
    int framePerSec;
    float nextFrameRunAt = -1;  // 0 or below: never
    std::vector<EventCallback> OnFrameChange;
};

class SimpleGlobal2DAnimMGR : public SceneSingleton<SimpleGlobal2DAnimMGR> {
public:
    enum class EChannelNames { Frame6 = 0, Frame10 = 1 };

    void Awake() override;
    void Update() override;

    void RegisterFrameNTF(EChannelNames channel, const EventCallback& cb);
    void UnregisterFrameNTF(EChannelNames channel, const EventCallback& cb);
    SimpleGlobal2DAnimChannel* GetChannel(EChannelNames channel);

private:
    std::vector<SimpleGlobal2DAnimChannel> channels;
};
