#pragma once
// What the cell effects share: the cell's things as a list that survives things leaving it, the
// running fight's player, the player's wait that holds its next action, and the small tests of
// a cell's things.
#include <functional>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"

#include "engine/core/Math.h"

class Creature;
class OnFloorThing;
namespace eng {
class GameObject;
}

namespace let_cell {
std::string Text(::Crdnt c);
// The cell's things as they stand now; empty outside a fight.
std::vector<OnFloorThing*> ThingsOn(::Crdnt cell);
// The stage's player, none outside a fight.
Creature* FightPlayer();
// An act of that length on the player's act manager, without giver; nothing without a player.
void PlayerWait(float seconds, std::function<void()> onEnd = nullptr);
// A pooled effect under `parent` at a world position; nothing without the pool.
void SpawnEffect(const std::string& path, eng::GameObject* parent, eng::Vec2 at);
// A pop-up trap still hidden.
bool IsHiddenPop(OnFloorThing* t);
}  // namespace let_cell
