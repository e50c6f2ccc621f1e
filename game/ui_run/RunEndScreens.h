#pragma once
// The table of the story, death and ending screens: their component entries, and their places
// on the game canvas (each made under the canvas when its template lacks it, so every canvas has
// them), hidden until opened.
namespace eng {
class GameObject;
}
class UIGameCanvas;

void RegisterRunEndScreens();
void BuildRunEndScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
