/*
 * Plays clips through whichever AudioBackend is installed, a silent one unless Init finds a device
 * or SetBackend brings another, and reads a clip's length from its file. A source's Play asks the
 * backend for a voice and joins the shared playing set; Stop leaves it. The gain sent along is the
 * source's volume times the gains of its mixer group and that group's parents, so a mixer change
 * is pushed again to the sources in the set.
 */
#include "engine/services/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceState.h"

namespace eng {

std::unique_ptr<AudioBackend> MakeSdlAudioBackend();  // AudioSdl.cpp; null when no device opens

namespace {

struct Groups {
    AudioMixerGroup master{"Master", nullptr};
    AudioMixerGroup music{"Music", &master};
    AudioMixerGroup soundFx{"SoundFX", &master};
    AudioMixerGroup ui{"UI", &soundFx};
    AudioMixerGroup inStage{"InStage", &soundFx};
};

// False once the state is gone at exit, so sources freed after it leave it alone.
bool stateAlive = false;

struct AudioState {
    AudioState() { stateAlive = true; }
    ~AudioState() { stateAlive = false; }
    Groups groups;
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    std::unordered_map<std::string, AudioClipPtr> clips;
    // Not owned. A source stays in here while its voice_ is non-zero, even when its sound has run
    // out, until Stop or its destructor takes it out.
    std::set<AudioSource*> playing;
};

AudioState& AudioS() {
    return ServiceState<AudioState>([] {
        auto& st = AudioS();
        // Walks a copy because Stop erases from playing, which would invalidate the loop's
        // iterator.
        for (auto* src : std::set<AudioSource*>(st.playing)) src->Stop();
        st.clips.clear();
        AudioMixer::ResetVolumes();
        // Comes after the stops above, because the silent backend logs those as calls too.
        if (auto* silent = Audio::Silent()) silent->ClearCalls();
    });
}

AudioMixerGroup* ParameterGroup(const std::string& parameter) {
    if (parameter == "MusicVolume") return AudioMixer::Music();
    if (parameter == "SoundFXVolume") return AudioMixer::SoundFX();
    return nullptr;
}

// Little-endian: 44 AC 00 00 gives 44100. The top byte is widened first, as shifting it as an int
// could reach the sign bit.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

std::optional<float> WavLength(const std::string& bytes) {
    auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return std::nullopt;
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = Le32(b + at + 4);
        if (std::memcmp(b + at, "fmt ", 4) == 0 && at + 8 + 16 <= bytes.size()) byteRate = Le32(b + at + 8 + 8);
        if (std::memcmp(b + at, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A header may claim more than the file holds, so only bytes really there count.
            // 352800 bytes at 176400 a second give 2 seconds.
            uint32_t avail = static_cast<uint32_t>(std::min<size_t>(size, bytes.size() - at - 8));
            return float(double(avail) / byteRate);
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// Ogg Vorbis: the sample rate from the identification header, the length from the granule
// position of the last page.
std::optional<float> OggLength(const std::string& bytes) {
    auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 58 || std::memcmp(b, "OggS", 4) != 0) return std::nullopt;
    size_t id = bytes.find("\x01vorbis");
    if (id == std::string::npos || id + 16 > bytes.size()) return std::nullopt;
    uint32_t rate = Le32(b + id + 12);
    if (rate == 0) return std::nullopt;
    size_t last = bytes.rfind("OggS");
    if (last == std::string::npos || last + 14 > bytes.size()) return std::nullopt;
    uint64_t granule = 0;
    // The granule position is 8 little-endian bytes at offset 6 of the page, read from the top
    // byte down. For Vorbis it counts samples: 96000 at a rate of 48000 gives 2 seconds.
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | b[last + 6 + i];
    return float(double(granule) / rate);
}

}  // namespace

std::optional<float> ReadClipLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read: every clip is read at start, and byte-wise stream iteration is slow.
    auto size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    if (auto wav = WavLength(bytes)) return wav;
    return OggLength(bytes);
}

// Mixer.

float AudioMixerGroup::Gain() const {
    // Factors multiply up the parent chain: with SoundFX at -20 dB and the rest at 0, UI gets 1 *
    // 0.1 * 1 = 0.1.
    float g = AudioMixer::DbToGain(volumeDb_);
    return parent_ ? g * parent_->Gain() : g;
}

AudioMixerGroup* AudioMixer::Master() { return &AudioS().groups.master; }
AudioMixerGroup* AudioMixer::Music() { return &AudioS().groups.music; }
AudioMixerGroup* AudioMixer::SoundFX() { return &AudioS().groups.soundFx; }
AudioMixerGroup* AudioMixer::UI() { return &AudioS().groups.ui; }
AudioMixerGroup* AudioMixer::InStage() { return &AudioS().groups.inStage; }

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) {
    for (auto* g : {Master(), Music(), SoundFX(), UI(), InStage()})
        if (g->name() == name) return g;
    return nullptr;
}

float AudioMixer::DbToGain(float decibels) {
    // The bottom of the range is full silence, not the 0.0001 the formula would give; 0 dB gives 1
    // and -20 dB gives 0.1.
    if (decibels <= -80.0f) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto* g = ParameterGroup(parameter);
    if (!g) {
        Log::Warning("the mixer has no parameter " + parameter);
        return false;
    }
    g->volumeDb_ = std::clamp(decibels, -80.0f, 20.0f);
    // A voice plays at the gain it was last given, so sources already playing must send theirs
    // again.
    for (auto* src : std::set<AudioSource*>(AudioS().playing)) src->ApplyGain();
    return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& parameter) {
    auto* g = ParameterGroup(parameter);
    if (!g) return std::nullopt;
    return g->volumeDb();
}

void AudioMixer::ResetVolumes() {
    for (auto* g : {Master(), Music(), SoundFX(), UI(), InStage()}) g->volumeDb_ = 0;
}

// Silent backend.

int SilentAudioBackend::Play(const AudioVoiceRequest& r) {
    int id = next_++;
    // The start time and length are enough for IsPlaying to tell when the clip would have ended.
    // Unscaled time keeps this independent of the game's time scale.
    voices_[id] = {r.clip->name(), r.clip->length(), Time::unscaledTime(), r.gain, r.loop};
    calls_.push_back({"play", r.clip->name(), id, r.loop, r.gain});
    return id;
}

void SilentAudioBackend::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    calls_.push_back({"stop", it->second.clip, voice, it->second.loop, it->second.gain});
    voices_.erase(it);
}

bool SilentAudioBackend::IsPlaying(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    // A clip without length, such as the silent one LoadClip makes on failure, never counts as
    // playing, even when looping.
    if (v.length <= 0) return false;
    return v.loop || Time::unscaledTime() - v.start < v.length;
}

void SilentAudioBackend::SetGain(int voice, float gain) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.gain = gain;
    calls_.push_back({"gain", it->second.clip, voice, it->second.loop, gain});
}

void SilentAudioBackend::SetLoop(int voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    // A voice that stops looping ends at the end of its current pass.
    if (v.loop && !loop && v.length > 0) {
        // Skips the passes already finished: with a 2 second clip and 5 seconds elapsed, start
        // moves on by 4, so 1 second of the pass is gone and 1 remains. Otherwise IsPlaying would
        // report the end at once.
        float elapsed = Time::unscaledTime() - v.start;
        v.start += std::floor(elapsed / v.length) * v.length;
    }
    v.loop = loop;
    calls_.push_back({"loop", v.clip, voice, loop, v.gain});
}

float SilentAudioBackend::GainOf(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.gain;
}

// Service.

void Audio::Init(bool headless) {
    Shutdown();
    if (headless) return;
    if (auto sdl = MakeSdlAudioBackend()) {
        AudioS().backend = std::move(sdl);
        Log::Info("audio: SDL2_mixer");
    } else {
        Log::Info("audio: no device, sound is silent");
    }
}

void Audio::Shutdown() {
    // Sources stop first, while the backend that issued their voice numbers still exists. The
    // clips go too, since LoadClip prepared them with that backend.
    for (auto* src : std::set<AudioSource*>(AudioS().playing)) src->Stop();
    ClearClips();
    AudioS().backend = std::make_unique<SilentAudioBackend>();
}

AudioBackend& Audio::Backend() { return *AudioS().backend; }

SilentAudioBackend* Audio::Silent() { return dynamic_cast<SilentAudioBackend*>(AudioS().backend.get()); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    for (auto* src : std::set<AudioSource*>(AudioS().playing)) src->Stop();
    ClearClips();
    // Null installs the silent backend, so Backend() still has an object to return.
    AudioS().backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

AudioClipPtr Audio::LoadClip(const std::string& resourcePath) {
    auto& clips = AudioS().clips;
    if (auto it = clips.find(resourcePath); it != clips.end()) return it->second;
    auto silent = [&](const std::string& why) {
        Log::Warning("audio clip " + resourcePath + " " + why + "; it plays as silence");
        // The failure is cached as well: later loads return the same silent clip without a second
        // warning until ClearClips, and the caller gets a clip, not null.
        return clips[resourcePath] = std::make_shared<AudioClip>(resourcePath, "", 0.0f);
    };
    auto file = Resources::Resolve(resourcePath, {"", ".ogg", ".wav"});
    if (!file) return silent("not found");
    auto length = ReadClipLength(file->string());
    if (!length) return silent("is not a readable WAV or Ogg Vorbis file");
    auto clip = std::make_shared<AudioClip>(resourcePath, file->string(), *length);
    if (!Backend().Prepare(*clip)) return silent("cannot be decoded");
    return clips[resourcePath] = clip;
}

void Audio::ClearClips() { AudioS().clips.clear(); }

// Sources.

AudioSource::~AudioSource() {
    // Drops the raw pointer so no later walk over playing meets a freed source; stopping the voice
    // is the work of OnDisable and OnDestroy.
    if (voice_ && stateAlive) AudioS().playing.erase(this);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) Audio::Backend().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::ApplyGain() {
    if (!voice_) return;
    auto* group = outputAudioMixerGroup ? outputAudioMixerGroup : AudioMixer::Master();
    Audio::Backend().SetGain(voice_, volume_ * group->Gain());
}

void AudioSource::Play() {
    Stop();
    if (!clip) {
        Log::Warning("audio source on " + gameObject()->name() + " has no clip to play");
        return;
    }
    auto* group = outputAudioMixerGroup ? outputAudioMixerGroup : AudioMixer::Master();
    voice_ = Audio::Backend().Play({clip.get(), loop_, volume_ * group->Gain()});
    // Voice 0 means no voice, so the source stays out of the set.
    if (voice_) AudioS().playing.insert(this);
}

void AudioSource::Stop() {
    if (!voice_) return;
    Audio::Backend().Stop(voice_);
    voice_ = 0;
    AudioS().playing.erase(this);
}

// voice_ stays set after a clip runs out, so the backend has the last word.
bool AudioSource::isPlaying() const { return voice_ && Audio::Backend().IsPlaying(voice_); }

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
