/*
 * Turns the child audio sources of one object into a sound with interchangeable variants. Awake
 * records each variant with its starting volume, then stops and hides it. GetSoundToPlay picks an
 * index and returns either that variant or a copy from the pool with the same index. The pools are
 * built at the first request for a copy, so a sound that is only shared never creates them.
 * Starting the source and its timer is left to the caller.
 */
#include "game/core/GameSoundFXCommDef.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/GamePlayObjPool.h"
#include "game/core/PoolItems.h"
#include "game/core/RandomUtil.h"
#include "game/core/SelfActingBehaviours.h"

namespace {
// Both the copies and the shared variant wait this long past their clip's end.
constexpr float kAfterClipEnd = 0.1f;
}  // namespace

void GameSoundFXCommDef::Awake() {
    // Made before the variants are listed, so it is the last child and never a variant.
    runtimeCloneParent = eng::GameObject::Create("CloneRuntimeParent", gameObject());
    SoundList.clear();
    for (auto& ch : gameObject()->children()) {
        auto* src = ch->GetComponent<eng::AudioSource>();
        if (!src) continue;
        // The volume recorded here is the one each later fetch restores.
        SoundList.push_back({src, 100, src->volume()});
    }
    for (auto& meta : SoundList) {
        meta.Audio->Stop();
        meta.Audio->gameObject()->SetActive(false);
    }
}

int GameSoundFXCommDef::ChooseIdx() {
    switch (ShotSoundPlayStyle) {
    case EFetchStyle::Sequence: {
        int idx = _shotPlayIdx;
        // Returns the old index and then advances: three variants give 0, 1, 2, 0. The empty case
        // avoids a remainder by zero.
        _shotPlayIdx = SoundList.empty() ? 0 : (_shotPlayIdx + 1) % static_cast<int>(SoundList.size());
        return idx;
    }
    case EFetchStyle::Random: {
        std::vector<int> weights;
        for (auto& meta : SoundList) weights.push_back(meta.Weight);
        return RandomUtil::RandomIdxUseWeight(weights);
    }
    }
    return 0;
}

void GameSoundFXCommDef::InitPools() {
    // Pool i serves SoundList[i], and this runs only once, so the list must keep its size and
    // order afterwards.
    if (!runtimePools.empty()) return;
    for (size_t i = 0; i < SoundList.size(); ++i) {
        auto* holder = eng::GameObject::Create("SoundPool" + std::to_string(i), gameObject());
        auto* pool = holder->AddComponent<GamePlayObjPool>();
        pool->Template = SoundList[i].Audio ? SoundList[i].Audio->gameObject() : nullptr;
        // Variants are built in code, so a copy is a new source with the variant's settings.
        pool->MakeCopy = [variant = SoundList[i].Audio](eng::GameObject* parent) -> eng::GameObject* {
            if (!variant) return nullptr;
            auto* go = eng::GameObject::Create(variant->gameObject()->name(), parent);
            go->SetActive(false);
            auto* src = go->AddComponent<eng::AudioSource>();
            src->clip = variant->clip;
            src->outputAudioMixerGroup = variant->outputAudioMixerGroup;
            src->SetLoop(variant->loop());
            src->SetVolume(variant->volume());
            return go;
        };
        runtimePools.emplace_back(pool);
    }
}

eng::AudioSource* GameSoundFXCommDef::GetSoundToPlay(bool useCloneOne) {
    if (SoundList.empty()) return nullptr;
    int idx = ChooseIdx();
    if (idx < 0 || idx >= static_cast<int>(SoundList.size())) idx = 0;
    const MetaSound& meta = SoundList[idx];
    if (!meta.Audio) return nullptr;
    if (useCloneOne) {
        InitPools();
        GamePlayObjPool* pool = runtimePools[idx].Get();
        eng::GameObject* go = pool ? pool->Fetch(runtimeCloneParent.Get(), true) : nullptr;
        auto* src = go ? go->GetComponent<eng::AudioSource>() : nullptr;
        if (!src) {
            eng::Log::Error("fetched a null");
            return nullptr;
        }
        // A reused copy already has its timer, so it is added only once; a 1.5 s clip gives 1.6 s.
        if (!go->GetComponent<AutoDelayRecyler>())
            go->AddComponent<AutoDelayRecyler>()->DelayTime = src->clipLength() + kAfterClipEnd;
        // GameSoundFXPlayer scales the volume on the source itself. Without this reset the factor
        // would compound: 0.8 at factor 0.5 gives 0.4, then 0.2.
        src->SetVolume(meta.InitVolumeVal);
        return src;
    }
    eng::GameObject* go = meta.Audio->gameObject();
    if (!go->GetComponent<DelaySelfInactive>())
        go->AddComponent<DelaySelfInactive>()->Delay = meta.Audio->clipLength() + kAfterClipEnd;
    meta.Audio->SetVolume(meta.InitVolumeVal);
    return meta.Audio.Get();
}
