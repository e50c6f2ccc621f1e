#pragma once
// The table of the path-map HUD and the pause panel: their component entries, the canvas's
// references to those its template holds, and the path map's hooks up to the HUD.
namespace eng {
class GameObject;
}
class UIGameCanvas;

void RegisterRunHudScreens();
void BuildRunHudScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
