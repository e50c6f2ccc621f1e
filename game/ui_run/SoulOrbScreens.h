#pragma once
// The soul-orb screens on the game canvas, built in code from the "UISoulOrbShopLooks" asset
// (places, sizes, colours, and where each talent's node sits in the tree): the soul-orb shop
// "UIPanelSoulOrbsShop" (a node per placed talent), the stall "UISoulOrbCSCtrl" and the run
// upgrade panel "UIPanelUpgradeCtrl" (their wares and tabs from the same asset).
namespace eng {
class GameObject;
}
class UIGameCanvas;

void BuildSoulOrbScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
