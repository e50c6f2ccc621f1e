#pragma once
// The card pickers, the upgrade list, the two upgrade previews and the upgrade and burn
// animations on the game canvas. Each comes from its template "Prefabs/UI/<class name>" (the
// component with its timings) unless the canvas template already holds an object of that name;
// what the template leaves out (titles, card layers, buttons, the animations' card parents, the
// burn's dissolve material) is built here, once, from the looks asset "UICardPickerLooks".
namespace eng {
class GameObject;
}
class UIGameCanvas;

// Under the backpack, which the one-pick panel can open over itself.
void BuildCardPickerPanels(eng::GameObject* canvasGo, UIGameCanvas& canvas);
// Over the backpack and the pickers that open them, under the card view.
void BuildCardUpgradeScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
void RegisterCardPickerComponents();
