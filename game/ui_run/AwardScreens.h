#pragma once
// The fight-won panel "UIPanelLevelComplete" and the card pick "UICardAwardPickV3Ctrl" on the
// game canvas: the canvas template names them (with their template fields); what the template
// leaves out (the award area, the seven award item templates, the money breakdown, the pick's
// slots and buttons) is built here, once, when the canvas wakes.
namespace eng {
class GameObject;
}
class UIGameCanvas;

void BuildAwardScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
// The component registry's entries of the award screens.
void RegisterAwardScreenComponents();
