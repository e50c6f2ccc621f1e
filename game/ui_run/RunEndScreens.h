#pragma once
// The table of the story, death and ending screens: their component entries, and the canvas's
// references to those its template holds. A canvas without them (a bare one under test) plays
// no slides and ends a run through the stand-ins of the fight's end.
namespace eng {
class GameObject;
}
class UIGameCanvas;

void RegisterRunEndScreens();
void BuildRunEndScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
