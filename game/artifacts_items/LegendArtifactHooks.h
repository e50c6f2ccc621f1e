#pragma once
// What the artifacts ask of the game-wide controller and of the fight screen's artifact list.
// With none set, get effects wait for the game-wide controller's flag and no icon flashes; the
// run screens bring the list's flash (game/boot sets it), tests put their own in place.
#include <string>

#include "game/core/WiredInterface.h"

class LegendArtifactHooks : public WiredInterface<LegendArtifactHooks> {
public:
    virtual ~LegendArtifactHooks() = default;
    // Whether get effects may run: the game-wide controller's flag (GamePlayCtrl::IsReadyToPlay),
    // false without one.
    virtual bool IsReadyToPlay();
    // The trigger animation of the icon of that key in the fight's artifact list
    // (UILegendArtifactList::PlayEffectAnim).
    virtual void PlayEffectAnim(const std::string& /*key*/) {}
    // Every icon of the fight's artifact list rewrites its tip (UILegendArtifactList::RefreshAllTips).
    virtual void RefreshAllTips() {}

    static bool ReadyToPlay() { return Get().IsReadyToPlay(); }
    static void PlayIconAnim(const std::string& key) { Get().PlayEffectAnim(key); }
};
