/*
 * Builds the tree of sounds from a configuration asset when the object has no children, and serves
 * sources from it by path. Awake settles the mixer groups and the finder first, then builds.
 * FetchAudioSource finds the definition, lets it choose a source, sets the mixer group and, if
 * asked, starts the timer and the clip.
 */
#include "game/core/GameSoundFXLib.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/CachedPathGOFinder.h"
#include "game/core/GameSoundFXCommDef.h"
#include "game/core/PoolItems.h"
#include "game/core/RecordListAsset.h"
#include "game/core/SelfActingBehaviours.h"

namespace {
struct SoundVariantConf {
    std::string Clip;
    float Volume = 1;
};
CG_RECORD_READ(SoundVariantConf, Clip, Volume)

struct SoundDefConf {
    std::string Path;
    int Style = 0;
    std::vector<SoundVariantConf> Variants;
};
CG_RECORD_READ(SoundDefConf, Path, Style, Variants)

// The object at path below root, making the missing links.
eng::GameObject* MakePath(eng::GameObject* root, const std::string& path) {
    eng::GameObject* at = root;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Empty parts are skipped, so "UI//Click" and "/UI/Click" both lead to the same object as
        // "UI/Click".
        if (part.empty()) continue;
        eng::GameObject* next = at->Find(part);
        at = next ? next : eng::GameObject::Create(part, at);
    }
    return at;
}
}  // namespace

void GameSoundFXLib::Awake() {
    if (!InStageMixerGroup) InStageMixerGroup = eng::AudioMixer::InStage();
    if (!UIMixerGroup) UIMixerGroup = eng::AudioMixer::UI();
    Finder = GetComponent<CachedPathGOFinder>();
    if (!Finder) Finder = gameObject()->AddComponent<CachedPathGOFinder>();
    // Children that are already present win: the configuration is then not read at all.
    if (gameObject()->childCount() == 0 && !LibraryConf.empty()) BuildLibrary(LibraryConf);
}

void GameSoundFXLib::BuildLibrary(const std::string& confPath) {
    for (auto& s : LoadRecordListAsset<SoundDefConf>(confPath, "Sounds")) {
        if (s.Path.empty()) continue;
        eng::GameObject* at = MakePath(gameObject(), s.Path);
        if (at->GetComponent<GameSoundFXCommDef>()) {
            eng::Log::Warning(confPath + ": the sound " + s.Path + " is defined twice; the first one is kept");
            continue;
        }
        // The variants exist before the definition, which lists them at creation.
        for (size_t i = 0; i < s.Variants.size(); ++i) {
            auto* src = eng::GameObject::Create("V" + std::to_string(i), at)->AddComponent<eng::AudioSource>();
            src->clip = eng::Audio::LoadClip(s.Variants[i].Clip);
            src->SetVolume(s.Variants[i].Volume);
        }
        // The style can be set after creation because it is read only at a fetch. 0 is random and
        // 1 is in turn; with another number ChooseIdx falls out of its switch and returns variant
        // 0.
        at->AddComponent<GameSoundFXCommDef>()->ShotSoundPlayStyle =
            static_cast<GameSoundFXCommDef::EFetchStyle>(s.Style);
    }
}

eng::AudioSource* GameSoundFXLib::FetchAudioSource(const std::string& path, bool useClone, bool withPlay, bool isUI) {
    auto* def = Finder ? Finder->FindByPath<GameSoundFXCommDef>(path) : nullptr;
    if (!def) {
        eng::Log::Warning("Can not find GameSoundFXCommDef component this path:" + path);
        return nullptr;
    }
    eng::AudioSource* src = def->GetSoundToPlay(useClone);
    if (!src) return nullptr;
    // Set on every fetch, since the same source may serve a UI call and then an in-stage one.
    src->outputAudioMixerGroup = isUI ? UIMixerGroup : InStageMixerGroup;
    if (withPlay) {
        // A pooled copy carries the recycle timer and a shared variant the hiding one. With
        // withPlay false neither is started here, so the caller has to do it.
        if (auto* back = src->GetComponent<AutoDelayRecyler>())
            back->StartDelayRecycle();
        else if (auto* hide = src->GetComponent<DelaySelfInactive>())
            hide->StartDelayInactive();
        src->Play();
    }
    return src;
}
