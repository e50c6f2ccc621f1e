/*
 * Passes the registration on to the title screen's component class.
 */
#include "game/ui_menus/MenuScreenTables.h"

#include "game/ui_menus/UIPanelCover.h"

void RegisterMenuScreenComponents() { UIPanelCover::RegisterComponent(); }
