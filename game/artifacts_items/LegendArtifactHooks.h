#pragma once
// What the artifacts need of the game-wide controller and of the fight screen built later. Each
// hook left unset reads as its default below, so the artifacts also work alone in tests and tools.
#include <functional>
#include <string>

class LegendArtifactHooks {
public:
    LegendArtifactHooks() = delete;

    // Whether get effects may run (GamePlayCtrl::IsReadyToPlay); unset: the game-wide
    // controller's flag, false without one.
    static inline std::function<bool()> IsReadyToPlay;
    // The trigger animation of the icon of that key in the fight's artifact list
    // (UILegendArtifactList::PlayEffectAnim); unset: nothing.
    static inline std::function<void(const std::string& key)> PlayEffectAnim;

    static bool ReadyToPlay();
    static void PlayIconAnim(const std::string& key) {
        if (PlayEffectAnim) PlayEffectAnim(key);
    }
    static void ClearAll() {
        IsReadyToPlay = {};
        PlayEffectAnim = {};
    }
};
