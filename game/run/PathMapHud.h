#pragma once
// STAND-IN for the path-map screen's node tip and music: it keeps the node whose tip is shown
// (title and, unless the icon is unknown, its extra) and the music asked for, and logs them.
// The path-map HUD replaces it.
#include <string>

#include "engine/core/Object.h"

class PathMapV3Node;

namespace PathMapHud {
void ShowNodeTip(PathMapV3Node& node);
void HideNodeTip();
void PlayBGM(const std::string& key);
// The node of the tip shown, or null; the tip's text.
PathMapV3Node* TipNode();
const std::string& TipText();
}  // namespace PathMapHud
