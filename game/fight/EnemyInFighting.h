#pragma once
// Things (usually enemies) that arrive during a fight: spawned from the pools under the stage's
// things and placed on the grid by their arrival style.
#include <optional>
#include <string>

#include "game/core/Crdnt.h"
#include "game/map/BornParam.h"

class Map64Ctrl;
class OnFloorThing;

// Without bp the thing is born onto its cell at once; with IsSetPosAfterBorn it goes into the
// cell's list invisible, without trampling anything, and its birth act shows it; a special debut
// only takes the cell as its position. Nothing, with a log line, when the template has no thing.
OnFloorThing* CreateEnemyInFighting(Map64Ctrl& map, const std::string& fullPath, Crdnt crdnt,
                                    const std::optional<BornParam>& bp = std::nullopt);
