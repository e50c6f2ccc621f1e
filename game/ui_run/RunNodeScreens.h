#pragma once
// The screens of the chest, legacy, forge, rest site and blacksmith on the game canvas:
// "UILAChestPanel", "UILegacyPicker", "UILAFragProgress", "UIPanelRest" and "UIPanelBlacksmith",
// each from its template "Prefabs/UI/<name>" (the component and its numbers) unless the canvas
// template holds an object of that name; the rest's and the blacksmith's places come from the
// "UIRestLooks" asset; their
// controls, the picker buttons' and the formula button's templates are built here once. They
// sit under the card pick and the artifact pick list, which they open over themselves. Also
// wires the run state's fragment gains to the forge's progress.
namespace eng {
class GameObject;
}
class UIGameCanvas;

void BuildRunNodeScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
void RegisterRunNodeScreens();
