#pragma once
// One sound of the sound library: its variants are the child objects that carry an
// AudioSource, in child order. A fetch picks one (at random by weight, or in turn) and hands
// out either the shared variant itself or a pooled copy of it, so the sound can overlap itself.
// The shared variant hides itself its clip's length + 0.1 s after each start; a copy goes back
// to its pool after the same time.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/Audio.h"

class GamePlayObjPool;

class GameSoundFXCommDef : public eng::Component {
public:
    enum class EFetchStyle : int { Random = 0, Sequence = 1 };

    struct MetaSound {
        eng::Ref<eng::AudioSource> Audio;
        int Weight = 100;
        float InitVolumeVal = 1;
    };

    std::vector<MetaSound> SoundList;
    EFetchStyle ShotSoundPlayStyle = EFetchStyle::Random;
    int _shotPlayIdx = 0;
    std::vector<eng::Ref<GamePlayObjPool>> runtimePools;
    eng::Ref<eng::GameObject> runtimeCloneParent;

    void Awake() override;
    // One variant, shared or pooled; null when the definition has none or a pool gave nothing.
    eng::AudioSource* GetSoundToPlay(bool useCloneOne);
    void InitPools();

private:
    int ChooseIdx();
};
