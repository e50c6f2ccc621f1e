#include "game/ui_run/UIPanelSoulOrbsShop.h"

#include "game/core/GameSoundFXLib.h"

void UIPanelSoulOrbsShop::OnDisable() {
    UIPanel::OnDisable();
    if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource("UI/Click/Base", true, true, true);
}
