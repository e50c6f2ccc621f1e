// The SDL2_mixer backend: every clip is a decoded chunk on a mixer channel, music included, so
// two tracks can cross-fade.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Audio.h"

namespace eng {
namespace {

// Also the size of voices_, which is indexed by mixer channel, so the mixer must be given exactly
// this many channels.
constexpr int kChannels = 32;

class SdlAudioBackend : public AudioBackend {
public:
    // Undoes the setup in MakeSdlAudioBackend in reverse: channel -1 halts every channel before
    // the device closes and the subsystem is released.
    ~SdlAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* Name() const override { return "SDL2_mixer"; }

    bool Prepare(AudioClip& clip) override {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
        if (!chunk) {
            Log::Warning("SDL2_mixer cannot decode " + clip.file() + ": " + Mix_GetError());
            return false;
        }
        // The pointer carries its own deleter, so Audio.h needs no SDL types and the chunk is
        // freed when the last clip or voice holding it lets go.
        clip.backendData = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        return true;
    }

    int Play(const AudioVoiceRequest& r) override {
        auto* chunk = static_cast<Mix_Chunk*>(r.clip->backendData.get());
        if (!chunk) return 0;
        // Channel -1 takes any free channel, and the call fails when all 32 are busy. A loop count
        // of -1 repeats endlessly, 0 plays once.
        int channel = Mix_PlayChannel(-1, chunk, r.loop ? -1 : 0);
        if (channel < 0) return 0;
        // A channel keeps the volume of its previous voice, so every start has to set it.
        Mix_Volume(channel, ToMix(r.gain));
        int id = next_++;
        // Overwriting the slot releases the chunk of the finished voice that last used this
        // channel, and makes that voice's id unknown to ChannelOf.
        voices_[channel] = {id, r.clip->backendData};
        return id;
    }

    void Stop(int voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            voices_[ch] = {};
        }
    }

    bool IsPlaying(int voice) override {
        int ch = ChannelOf(voice);
        // A voice that ran out keeps its slot until the channel is reused, so the mixer has the
        // last word.
        return ch >= 0 && Mix_Playing(ch);
    }

    void SetGain(int voice, float gain) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMix(gain));
    }

    void SetLoop(int voice, bool loop) override {
        // SDL2_mixer cannot change the loop count of a playing chunk; turning looping off lets
        // the current pass end by expiring the channel after the chunk's remaining length.
        int ch = ChannelOf(voice);
        if (ch < 0 || loop) return;
        auto* chunk = static_cast<Mix_Chunk*>(voices_[ch].data.get());
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels)) return;
        int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
        int ms = int(double(chunk->alen) / bytesPerFrame * 1000.0 / frequency);
        Mix_ExpireChannel(ch, std::max(1, ms));
    }

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<void> data;  // keeps the chunk alive while it plays
    };
    std::vector<Voice> voices_ = std::vector<Voice>(kChannels);
    int next_ = 1;

    // Rounds to the mixer's 0 to 128 scale: 0.5 gives 64, and 1.5 is capped at 128.
    static int ToMix(float gain) { return std::clamp(int(gain * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }
    int ChannelOf(int voice) const {
        // Empty slots hold id 0, so without this check a request for voice 0 would match one of
        // them.
        if (voice <= 0) return -1;
        for (int i = 0; i < kChannels; ++i)
            if (voices_[i].id == voice) return i;
        return -1;
    }
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("no audio device: ") + Mix_GetError());
        // Balances the successful init above, since no backend exists whose destructor could do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace eng
