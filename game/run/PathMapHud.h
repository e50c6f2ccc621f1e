#pragma once
// The path map's way up to its screen: the run layer calls these, the path-map HUD (a higher
// layer) installs the hooks. Without a HUD the tip is only remembered and the music still plays.
#include <functional>

#include "engine/core/Object.h"

class PathMapV3Node;

namespace PathMapHud {
struct Hooks {
    std::function<void()> showHud;
    std::function<void(PathMapV3Node&)> showNodeTip;
    std::function<void()> hideNodeTip;
};
inline Hooks hooks;

void ShowHud();
void ShowNodeTip(PathMapV3Node& node);
void HideNodeTip();
// The chapter's path-map music, "PathMap_Chapter" + chapter number.
void PlayBGM(float fadeDuration);
// The node whose tip is shown, or null.
PathMapV3Node* TipNode();
}  // namespace PathMapHud
