/*
 * Checks sound and vibration through the silent backends, which record each request instead of
 * playing it. Small WAV and Ogg files are built byte by byte, so the expected lengths follow from
 * the numbers put in. The audio tests start sources, step engine frames to move the clock, and
 * then read the recorded calls for order, gain and looping. The haptics tests do the same with
 * presets, emphasis, constant vibration and clips, and also cover a device that can play presets
 * only.
 */
#include <cmath>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/services/Audio.h"
#include "engine/services/Haptics.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A 16-bit mono PCM WAV of the given length.
std::string Wav(int rate, float seconds) {
    // Two bytes per sample: 22050 Hz for 0.5 s gives 11025 samples, so 22050 bytes.
    uint32_t dataSize = uint32_t(rate * seconds) * 2;
    std::string b;
    // WAV numbers are little-endian, so the low byte goes first whatever the byte order of the
    // machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b += char(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        b += char(v & 0xff);
        b += char(v >> 8);
    };
    b += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk header make 36, then the samples.
    u32(36 + dataSize);
    b += "WAVE";
    b += "fmt ";
    u32(16);
    // Format 1 is plain PCM; the next value is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three must agree
    // with 16-bit mono, or a reader that divides by them gets another length.
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(dataSize);
    b += std::string(dataSize, '\0');
    return b;
}

// Just the Ogg fields the length reader looks at: a first page with the Vorbis
// identification header and a last page with the final granule position.
std::string Ogg(uint32_t rate, uint64_t samples) {
    // "OggS" and 24 zero bytes stand for a 27-byte page header and one segment entry. Zero bytes
    // are added through std::string because a plain literal would end at the first one. After the
    // packet type, the name, the version and the channel count, the sample rate lands at byte 40.
    std::string page1 = "OggS" + std::string(24, '\0') + "\x01vorbis" + std::string(4, '\0') + "\x02";
    for (int i = 0; i < 4; ++i) page1 += char(rate >> (8 * i));
    page1 += std::string(20, '\0');
    std::string page2 = "OggS";
    // The version and flag bytes, which put the granule position at byte 6 of the page.
    page2 += std::string(2, '\0');
    for (int i = 0; i < 8; ++i) page2 += char(samples >> (8 * i));
    page2 += std::string(20, '\0');
    return page1 + page2;
}

// Fixture with two known clips, Click of 0.5 s and Theme of 3 s, played on the silent backend.
class AudioTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Resources::SetRoot(dir / "assets");
        WriteAll(dir / "assets/Audio/Click.wav", Wav(22050, 0.5f));
        // 132300 samples at 44100 per second give 3 s.
        WriteAll(dir / "assets/Audio/Theme.ogg", Ogg(44100, 44100 * 3));
        // Without a backend of its own, Audio uses the silent one. Silent() dereferences that
        // pointer unchecked, so this has to come first.
        Audio::SetBackend(nullptr);
    }
    SilentAudioBackend& Silent() { return *Audio::Silent(); }
    AudioSource* MakeSource(const std::string& clip, AudioMixerGroup* group) {
        auto* src = GameObject::Create("src")->AddComponent<AudioSource>();
        src->clip = Audio::LoadClip(clip);
        src->outputAudioMixerGroup = group;
        return src;
    }
};

TEST_F(AudioTest, ClipsByPathWithTheirLength) {
    auto click = Audio::LoadClip("Audio/Click");
    EXPECT_NEAR(click->length(), 0.5f, 1e-4);
    // Equal pointers: a second load of the same path hands out the same clip.
    EXPECT_EQ(Audio::LoadClip("Audio/Click"), click);  // shared
    EXPECT_NEAR(Audio::LoadClip("Audio/Theme")->length(), 3.0f, 1e-4);

    // A missing clip is an object of length 0, not null, so callers can use it without a check.
    auto missing = Audio::LoadClip("Audio/Nothing");
    EXPECT_TRUE(missing->IsSilent());
    EXPECT_EQ(missing->length(), 0.0f);
    WriteAll(dir / "assets/Audio/Junk.wav", "not audio");
    EXPECT_EQ(Audio::LoadClip("Audio/Junk")->length(), 0.0f);
    Audio::LoadClip("Audio/Nothing");
    // The path was loaded twice, yet one warning is expected.
    EXPECT_EQ(CountLines(LogLevel::Warning, "Audio/Nothing"), 1);
    EXPECT_EQ(CountLines(LogLevel::Warning, "Audio/Junk"), 1);
}

TEST_F(AudioTest, SilentBackendPlaysByTheClockAndRecords) {
    auto* once = MakeSource("Audio/Click", AudioMixer::UI());
    auto* looped = MakeSource("Audio/Click", AudioMixer::InStage());
    looped->SetLoop(true);
    once->SetVolume(0.5f);
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->isPlaying());
    Engine::StepFrames(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(once->isPlaying());
    // 31 frames are about 0.517 s, just past the end of the 0.5 s clip.
    Engine::StepFrames(2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    // The looped source is now about 0.017 s into its second pass. After 31 more frames it stands
    // at 62/60 s, past the end of that pass at 1.0 s.
    looped->SetLoop(false);  // ends with its current pass
    Engine::StepFrames(31);
    EXPECT_FALSE(looped->isPlaying());

    // Calls are recorded in the order of Play(), so index 0 is the single play at volume 0.5 and
    // index 1 the looped one.
    auto& calls = Silent().calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "play");
    EXPECT_EQ(calls[0].clip, "Audio/Click");
    EXPECT_FLOAT_EQ(calls[0].gain, 0.5f);
    EXPECT_FALSE(calls[0].loop);
    EXPECT_TRUE(calls[1].loop);

    // A silent clip never plays; stopping and deactivating end a voice.
    auto* none = MakeSource("Audio/Nothing", AudioMixer::UI());
    none->Play();
    EXPECT_FALSE(none->isPlaying());
    auto* music = MakeSource("Audio/Theme", AudioMixer::Music());
    music->Play();
    // The theme lasts 3 s and no frame has passed, so only the deactivation can have ended it.
    music->gameObject()->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Silent().calls().back().what, "stop");
}

TEST_F(AudioTest, DecibelParametersScaleTheirGroups) {
    auto* music = MakeSource("Audio/Theme", AudioMixer::Music());
    auto* ui = MakeSource("Audio/Click", AudioMixer::UI());
    auto* stage = MakeSource("Audio/Click", AudioMixer::InStage());
    // Looping keeps all three voices alive, so each change of a parameter has a voice to reach.
    for (auto* s : {music, ui, stage}) {
        s->SetLoop(true);
        s->Play();
    }
    // The gain last sent to the voices of a clip.
    auto gainOf = [&](const std::string& clip) {
        // -1 is no possible gain, so a clip without calls cannot pass for a muted one. "play"
        // counts too because it carries the starting gain.
        float g = -1;
        for (auto& c : Silent().calls())
            if (c.clip == clip && (c.what == "gain" || c.what == "play")) g = c.gain;
        return g;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1.
    ASSERT_TRUE(AudioMixer::SetFloat("MusicVolume", -20.0f));
    EXPECT_NEAR(gainOf("Audio/Theme"), 0.1f, 1e-5);
    // By the formula -80 dB would be 0.0001; the bottom of the scale is expected to be exactly 0.
    ASSERT_TRUE(AudioMixer::SetFloat("SoundFXVolume", -80.0f));
    EXPECT_EQ(gainOf("Audio/Click"), 0.0f);
    EXPECT_NEAR(gainOf("Audio/Theme"), 0.1f, 1e-5);  // music is not a sound effect
    EXPECT_EQ(AudioMixer::GetFloat("SoundFXVolume"), -80.0f);
    // An unknown parameter is refused on writing and gives an empty optional on reading.
    EXPECT_FALSE(AudioMixer::SetFloat("Volume", 0));
    EXPECT_FALSE(AudioMixer::GetFloat("Volume").has_value());
    AudioMixer::SetFloat("SoundFXVolume", 0.0f);
    EXPECT_NEAR(gainOf("Audio/Click"), 1.0f, 1e-5);
    EXPECT_NEAR(AudioMixer::DbToGain(-6.0206f), 0.5f, 1e-4);
}

using HapticsTest = ServicesTest;

TEST_F(HapticsTest, SilentBackendRecordsEachKindOfVibration) {
    Haptics::SetBackend(nullptr);
    // Each segment is duration, amplitude and frequency, so the clip lasts 0.2 + 0.3 = 0.5 s.
    HapticClip clip{"Haptics/Roar", {{0.2f, 1.0f, 0.3f}, {0.3f, 0.5f, 0.6f}}};
    // Differs from the preset played next, so a fallback used by mistake would show in the record.
    Haptics::SetFallbackPreset(HapticPreset::MediumImpact);
    Haptics::PlayPreset(HapticPreset::LightImpact);
    Haptics::PlayEmphasis(0.8f, 2.0f);  // frequency clamped to 1
    Haptics::PlayConstant(0.5f, 0.4f, 1.5f);
    Haptics::PlayConstant(0.5f, 0.4f, 0.0f);  // nothing to play
    Haptics::PlayClip(clip);
    auto& calls = Haptics::Silent()->calls();
    // Five requests were made, but the constant one of zero length leaves no record.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].what, "preset");
    EXPECT_EQ(calls[0].preset, HapticPreset::LightImpact);
    EXPECT_EQ(calls[1].what, "emphasis");
    EXPECT_FLOAT_EQ(calls[1].amplitude, 0.8f);
    EXPECT_FLOAT_EQ(calls[1].frequency, 1.0f);
    EXPECT_EQ(calls[2].what, "constant");
    EXPECT_FLOAT_EQ(calls[2].duration, 1.5f);
    EXPECT_EQ(calls[3].what, "clip");
    EXPECT_EQ(calls[3].clip, "Haptics/Roar");
    EXPECT_FLOAT_EQ(calls[3].duration, 0.5f);
}

TEST_F(HapticsTest, DevicesWithoutAdvancedPlaybackGetTheFallbackPreset) {
    // False makes the backend report no advanced playback, so all three kinds of request below
    // turn into the fallback preset.
    Haptics::SetBackend(std::make_unique<SilentHapticsBackend>(false));
    Haptics::SetFallbackPreset(HapticPreset::HeavyImpact);
    Haptics::PlayEmphasis(1, 1);
    Haptics::PlayConstant(1, 1, 1);
    Haptics::PlayClip(HapticClip{"c", {{1, 1, 1}}});
    auto& calls = Haptics::Silent()->calls();
    ASSERT_EQ(calls.size(), 3u);
    for (auto& c : calls) {
        EXPECT_EQ(c.what, "preset");
        EXPECT_EQ(c.preset, HapticPreset::HeavyImpact);
    }
}

TEST_F(HapticsTest, ClipsLoadFromAssets) {
    Resources::SetRoot(dir / "assets");
    WriteAll(dir / "assets/Haptics/Hit.json",
             R"({"Segments": [{"Duration": 0.1, "Amplitude": 0.9, "Frequency": 0.2}, {"Duration": "x"}]})");
    WriteAll(dir / "assets/Haptics/Bad.json", R"({"Segs": []})");
    auto hit = Haptics::LoadClip("Haptics/Hit");
    ASSERT_NE(hit, nullptr);
    // The segment with a text as duration is kept but adds no time, which leaves the total at 0.1
    // s.
    ASSERT_EQ(hit->segments.size(), 2u);
    EXPECT_FLOAT_EQ(hit->segments[0].amplitude, 0.9f);
    EXPECT_FLOAT_EQ(hit->Duration(), 0.1f);
    // Unlike audio clips, a haptic clip that is malformed or missing comes back as null, so
    // callers must check.
    EXPECT_EQ(Haptics::LoadClip("Haptics/Bad"), nullptr);
    EXPECT_EQ(Haptics::LoadClip("Haptics/None"), nullptr);
}

}  // namespace
