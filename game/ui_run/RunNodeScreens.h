#pragma once
// The screens of the chest, legacy and forge on the game canvas: "UILAChestPanel",
// "UILegacyPicker" and "UILAFragProgress", each from its template "Prefabs/UI/<name>" (the
// component and its timings) unless the canvas template holds an object of that name; their
// controls, the picker buttons' and the formula button's templates are built here once. They
// sit under the card pick and the artifact pick list, which they open over themselves. Also
// wires the run state's fragment gains to the forge's progress.
namespace eng {
class GameObject;
}
class UIGameCanvas;

void BuildRunNodeScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
void RegisterRunNodeScreens();
