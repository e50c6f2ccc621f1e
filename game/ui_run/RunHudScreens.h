#pragma once
// The table of the path-map HUD and the pause panel: their component entries, the canvas's
// references to those its template holds, and the path map's hooks up to the HUD.
#include <string>

namespace eng {
class GameObject;
}
class UIGameCanvas;
class PathMapV3Ctrl;

void RegisterRunHudScreens();
void BuildRunHudScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);

namespace RunHud {
// The path map of the run being played, or null.
PathMapV3Ctrl* RunPathMap();
// Activates the canvas child of that name; nothing while that screen is not in the game.
void ActivateCanvasChild(const std::string& name);
}  // namespace RunHud
