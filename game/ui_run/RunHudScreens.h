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
// Whether the path-map HUD shows.
bool PathMapHudShown();
// Activates the canvas child of that name; nothing while that screen is not in the game.
void ActivateCanvasChild(const std::string& name);
}  // namespace RunHud

// What an overlay holds while open: the path map's movement while the HUD shows, the fight grid's
// input and stack view during a fight; given back as found, and nothing for what was not there.
struct RunInputHold {
    bool orgCanOpInPathMap = true;
    bool orgCanOpInStage = true;
    bool orgCanViewStack = false;
    bool heldPathMap = false;
    bool heldStage = false;
    void Hold();
    // The grid's input comes back a frame later, and only when it was on.
    void GiveBack();
};
