#pragma once
// The artifact widgets on the game canvas: the pick list "UILAPickListCtrl" (the template names
// it; its title, entries' place, buttons and redraw area are built here once, the entry template
// is "Prefabs/UI/UILAToPick"), the run's artifact row on the path-map HUD, and the hooks through
// which the run state opens the pick list and the artifacts flash their icons in the fight
// screen's row. Places and sizes come from the "UILegendArtifactLooks" asset.
namespace eng {
class GameObject;
}
class UIGameCanvas;

void BuildArtifactScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);
// The fight's artifact row as the artifacts ask for it: its icons' flash (game/boot sets it).
class LegendArtifactHooks;
LegendArtifactHooks& FightRowLAFlash();
