/*
 * Keeps one music source current among the child sources and moves between them with volume
 * tweens. PlayBGM finds a track by child name and hands over through SwitchTo, either at once or
 * when the old track's fade-out completes; Update starts a queued name once the current source is
 * silent. CurrentPlay is the shared state: fading, dipping, stopping and queueing act on it, and
 * it stays set after a stop. Tween callbacks test their Refs, because a source may be gone before
 * its fade ends.
 */
#include "game/core/BGMMgr.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/core/RecordListAsset.h"

namespace {
struct BGMTrackConf {
    std::string Name;
    std::string Clip;
    float Volume = 1;
};
CG_RECORD_READ(BGMTrackConf, Name, Clip, Volume)

// A volume tween of one source on the unscaled clock; the source is its target, so killing the
// source's tweens stops it.
eng::Tween* FadeTo(eng::AudioSource* src, float to, float duration) {
    // The tween may outlast the source, so both lambdas go through this Ref: a source that is gone
    // reads as 0 and takes no more writes.
    eng::Ref<eng::AudioSource> ref = src;
    return eng::Tweens::To([ref] { return ref ? ref->volume() : 0.0f; },
                           [ref](float v) {
                               if (ref) ref->SetVolume(v);
                           },
                           to, duration)
        ->SetTarget(src)
        ->SetUpdate(true);
}
}  // namespace

void BGMMgr::Awake() {
    if (!BGMMixerGroup) BGMMixerGroup = eng::AudioMixer::Music();
    if (gameObject()->childCount() == 0 && !TracksConf.empty()) BuildTracks(TracksConf);
    for (auto* src : gameObject()->GetComponentsInChildren<eng::AudioSource>(true)) src->Stop();
}

void BGMMgr::BuildTracks(const std::string& confPath) {
    for (auto& t : LoadRecordListAsset<BGMTrackConf>(confPath, "Tracks")) {
        // Tracks are found by their object's name, so a record without one is left out.
        if (t.Name.empty()) continue;
        auto* src = eng::GameObject::Create(t.Name, gameObject())->AddComponent<eng::AudioSource>();
        src->clip = eng::Audio::LoadClip(t.Clip);
        src->SetVolume(t.Volume);
    }
}

eng::AudioSource* BGMMgr::GetBGMByName(const std::string& name) const {
    // A child under destruction is passed over, so a new child of the same name can be found.
    // Among duplicates the first one decides, even when it has no AudioSource and the result is
    // null.
    for (auto& ch : gameObject()->children())
        if (ch->name() == name && !ch->IsDestroying()) return ch->GetComponent<eng::AudioSource>();
    return nullptr;
}

void BGMMgr::SwitchTo(eng::AudioSource* next) {
    // Stopping the previous source is the caller's part. Looping is set again here because
    // PlayAfterCurrentEnd or a soft stop may have turned it off.
    CurrentPlay = next;
    next->outputAudioMixerGroup = BGMMixerGroup;
    next->SetLoop(true);
    next->Play();
}

void BGMMgr::PlayBGM(const std::string& name, float fadeDuration, bool forece) {
    eng::Log::Info("BGM play:" + name);
    // The current track is kept even when it no longer sounds: only force restarts it.
    if (CurrentPlay && CurrentPlay->gameObject()->name() == name && !forece) return;
    eng::AudioSource* next = GetBGMByName(name);
    if (!next) return;
    eng::Ref<eng::AudioSource> nextRef = next;
    if (fadeDuration <= 0.01f) {
        if (CurrentPlay) {
            LastPlay = CurrentPlay;
            CurrentPlay->Stop();
        }
        SwitchTo(next);
    } else if (CurrentPlay) {
        eng::AudioSource* old = CurrentPlay.Get();
        // Ends a fade or dip still running on the old source, so that two tweens do not write its
        // volume at once.
        eng::Tweens::Kill(old);
        eng::Ref<BGMMgr> self = this;
        FadeTo(old, 0, fadeDuration)
            ->OnComplete([self, oldRef = eng::Ref<eng::AudioSource>(old), nextRef, fadeDuration] {
                // CurrentPlay remains the old track until this callback runs. The two fades follow
                // each other, so a fadeDuration of 2 takes about 4 seconds in all.
                if (!self || !nextRef) return;
                self->LastPlay = oldRef;
                if (oldRef) oldRef->Stop();
                self->SwitchTo(nextRef.Get());
                nextRef->SetVolume(0);
                FadeTo(nextRef.Get(), 1, fadeDuration);
            });
    } else {
        SwitchTo(next);
        next->SetVolume(0);
        FadeTo(next, 1, fadeDuration);
    }
    eng::Log::Info("BGM played:" + name);
}

void BGMMgr::PlayAfterCurrentEnd(const std::string& name) {
    // Without looping the track runs to its natural end, which Update notices through isPlaying.
    if (CurrentPlay) CurrentPlay->SetLoop(false);
    nextPlayAtCurrEnd = name;
}

void BGMMgr::FadeVolumn(float lowVolumn, float durationIn, float durationStay, float durationOut) {
    eng::AudioSource* cur = CurrentPlay.Get();
    if (!cur) return;
    auto* seq = eng::Tweens::NewSequence();
    seq->SetTarget(cur);
    seq->SetUpdate(true);
    // Appended parts run one after the other: FadeVolumn(0.3, 0.5, 2, 1) takes 3.5 seconds.
    seq->Append(FadeTo(cur, lowVolumn, durationIn))->AppendInterval(durationStay)->Append(FadeTo(cur, 1, durationOut));
}

void BGMMgr::StopBGM(bool realStop, float fadeOutDuration) {
    eng::AudioSource* cur = CurrentPlay.Get();
    if (!cur) return;
    // A soft stop only ends the looping and lets the track play out.
    if (!realStop) {
        cur->SetLoop(false);
    } else if (fadeOutDuration <= 0.1f) {
        cur->Stop();
    } else {
        FadeTo(cur, 0, fadeOutDuration)->OnComplete([ref = eng::Ref<eng::AudioSource>(cur)] {
            if (ref) ref->Stop();
        });
    }
}

void BGMMgr::Update() {
    if (CurrentPlay && !nextPlayAtCurrEnd.empty() && !CurrentPlay->isPlaying()) {
        // Copied before the clear, since PlayBGM takes a reference; cleared before the call, so a
        // queued name is used once.
        std::string next = nextPlayAtCurrEnd;
        nextPlayAtCurrEnd.clear();
        PlayBGM(next, 0, false);
    }
}
