/*
 * Fetches a source without starting it, so that its volume can be scaled before it plays.
 */
#include "game/core/GameSoundFXPlayer.h"

#include "game/core/GameSoundFXLib.h"
#include "game/core/PoolItems.h"

void GameSoundFXPlayer::PlaySoundFX(GameSoundFXLib* lib, const std::string& path, bool useClone) {
    if (!lib) return;
    eng::AudioSource* src = lib->FetchAudioSource(path, useClone, false, false);
    if (!src) return;
    if (useClone) src->Stop();
    // The fetch has just reset the volume, so the factor applies once.
    src->SetVolume(src->volume() * VolumnPercentCtrl);
    if (useClone || !src->isPlaying()) src->Play();
    if (auto* back = src->GetComponent<AutoDelayRecyler>()) back->StartDelayRecycle();
}
