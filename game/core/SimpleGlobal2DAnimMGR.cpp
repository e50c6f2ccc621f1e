/*
 * Drives the frame channels from the game clock: Awake builds the two channels in the order of
 * EChannelNames, so an enum value is also the index into the list, and Update ticks a channel once
 * its due time has come. Animators join and leave a channel through the register calls, which do
 * nothing when the channel is not there.
 */
#include "game/core/SimpleGlobal2DAnimMGR.h"

#include <algorithm>

#include "engine/core/Time.h"

void SimpleGlobal2DAnimChannel::AddOnFrameChange(const EventCallback& cb) { OnFrameChange.push_back(cb); }

void SimpleGlobal2DAnimChannel::RemoveOnFrameChange(const EventCallback& cb) {
    auto it = std::find(OnFrameChange.begin(), OnFrameChange.end(), cb);
    if (it != OnFrameChange.end()) OnFrameChange.erase(it);
}

void SimpleGlobal2DAnimChannel::ResetNextFrameRunTime() {
    // At 10 frames a second and time 2.0 the next tick falls due at 2.1.
    nextFrameRunAt = eng::Time::time() + 1.0f / static_cast<float>(framePerSec);
}

void SimpleGlobal2DAnimChannel::GoNextFrame() {
    // A copy: a callback may register or unregister animators.
    auto callbacks = OnFrameChange;
    for (auto& cb : callbacks) cb.Invoke();
    // Counted from now, not from the due time that has passed, so a long frame gives one tick and
    // no burst of ticks to catch up.
    ResetNextFrameRunTime();
}

void SimpleGlobal2DAnimMGR::Awake() {
    // A repeated Awake must keep the channels, since they hold the registered callbacks.
    if (!channels.empty()) return;
    channels.emplace_back(6);
    channels.emplace_back(10);
    for (auto& c : channels) c.ResetNextFrameRunTime();
}

void SimpleGlobal2DAnimMGR::Update() {
    const float now = eng::Time::time();
    for (auto& c : channels)
        if (c.NextFrameRunAt() > 0 && now >= c.NextFrameRunAt()) c.GoNextFrame();
}

SimpleGlobal2DAnimChannel* SimpleGlobal2DAnimMGR::GetChannel(EChannelNames channel) {
    auto i = static_cast<size_t>(channel);
    return i < channels.size() ? &channels[i] : nullptr;
}

void SimpleGlobal2DAnimMGR::RegisterFrameNTF(EChannelNames channel, const EventCallback& cb) {
    if (auto* c = GetChannel(channel)) c->AddOnFrameChange(cb);
}

void SimpleGlobal2DAnimMGR::UnregisterFrameNTF(EChannelNames channel, const EventCallback& cb) {
    if (auto* c = GetChannel(channel)) c->RemoveOnFrameChange(cb);
}
