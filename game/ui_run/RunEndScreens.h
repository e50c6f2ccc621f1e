#pragma once
// The table of the story, death and ending screens: their component entries, and the canvas's
// references to those its template holds. A canvas without them (a bare one under test) plays
// no slides, and a lost fight then ends the run at once.
namespace eng {
class GameObject;
}
class UIGameCanvas;

void RegisterRunEndScreens();
void BuildRunEndScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
