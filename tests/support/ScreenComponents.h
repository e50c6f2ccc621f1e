#pragma once
// The screens' components, registered folder by folder as start-up does: the fight screen's,
// the run's screens' and the menus'; then the fight screen wired to the rules as start-up does.
#include "game/boot/GameScenes.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/MenuScreenTables.h"
#include "game/ui_run/RunScreenTables.h"

inline void RegisterScreenComponents() {
    UIGameCanvas::RegisterComponents();
    RegisterRunScreenComponents();
    RegisterMenuScreenComponents();
    WireFightScreen();
}
