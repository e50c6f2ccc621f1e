#pragma once
// Sound: clips by resource path, sources on scene objects, and a mixer of groups whose
// volumes are exposed in decibels ("MusicVolume" on the music group, "SoundFXVolume" on the
// sound-effect group above the UI and in-stage groups). The sound goes to a backend: SDL2_mixer
// when a device opens, else the silent one, which plays by the clock and records every call.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, std::string file, float length)
        : name_(std::move(name)), file_(std::move(file)), length_(length) {}
    const std::string& name() const { return name_; }
    // The file it was read from; empty for a missing clip.
    const std::string& file() const { return file_; }
    // Seconds; 0 for a missing clip.
    float length() const { return length_; }
    bool IsSilent() const { return file_.empty(); }

    // The backend's decoded data.
    std::shared_ptr<void> backendData;

private:
    std::string name_, file_;
    float length_;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent) : name_(std::move(name)), parent_(parent) {}
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    float volumeDb() const { return volumeDb_; }
    // The product of this group's gain and its parents'.
    float Gain() const;

private:
    friend class AudioMixer;
    std::string name_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0;
};

class AudioMixer {
public:
    static AudioMixerGroup* Master();
    static AudioMixerGroup* Music();
    static AudioMixerGroup* SoundFX();
    static AudioMixerGroup* UI();
    static AudioMixerGroup* InStage();
    // "Master", "Music", "SoundFX", "UI" or "InStage".
    static AudioMixerGroup* FindGroup(const std::string& name);

    // The exposed parameters "MusicVolume" and "SoundFXVolume", in dB (-80 mutes). False for
    // an unknown name.
    static bool SetFloat(const std::string& parameter, float decibels);
    static std::optional<float> GetFloat(const std::string& parameter);

    static float DbToGain(float decibels);
    static void ResetVolumes();
};

struct AudioVoiceRequest {
    const AudioClip* clip;
    bool loop;
    float gain;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Decodes the clip's file into clip.backendData; false when it cannot.
    virtual bool Prepare(AudioClip& clip) = 0;
    // A voice id (> 0), or 0 when nothing plays.
    virtual int Play(const AudioVoiceRequest& request) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
};

// Plays nothing; a voice sounds for its clip's length on the unscaled clock, for ever when
// looping. Every request is recorded for tests.
class SilentAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string what;  // "play", "stop", "gain", "loop"
        std::string clip;
        int voice = 0;
        bool loop = false;
        float gain = 0;
    };
    const char* Name() const override { return "silent"; }
    bool Prepare(AudioClip&) override { return true; }
    int Play(const AudioVoiceRequest& request) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void SetGain(int voice, float gain) override;
    void SetLoop(int voice, bool loop) override;

    const std::vector<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    float GainOf(int voice) const;

private:
    struct Voice {
        std::string clip;
        float length, start, gain;
        bool loop;
    };
    std::map<int, Voice> voices_;
    std::vector<Call> calls_;
    int next_ = 1;
};

class Audio {
public:
    // Opens the SDL2_mixer backend unless headless; falls back to the silent one (logged).
    static void Init(bool headless);
    static void Shutdown();
    static AudioBackend& Backend();
    // The silent backend when it is the current one, else null.
    static SilentAudioBackend* Silent();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);

    // A clip by resource path ("Audio/Music/Title"; ".ogg" or ".wav" may be left out), shared
    // between callers. A missing or unreadable clip is a silent clip of length 0 and one log line.
    static AudioClipPtr LoadClip(const std::string& resourcePath);
    static void ClearClips();
};

class AudioSource : public Component {
public:
    ~AudioSource() override;

    AudioClipPtr clip;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;  // null: the master group

    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Starts the clip from its beginning (a playing voice of this source is stopped first).
    void Play();
    void Stop();
    bool isPlaying() const;
    float clipLength() const { return clip ? clip->length() : 0.0f; }

    // Mixer changes reach the playing voices through this.
    void ApplyGain();

    void OnDisable() override;
    void OnDestroy() override;

private:
    bool loop_ = false;
    float volume_ = 1;
    int voice_ = 0;
};

// WAV or Ogg Vorbis length in seconds from the file's headers; nothing when unreadable.
std::optional<float> ReadClipLength(const std::string& file);

}  // namespace eng
