#pragma once
// Helpers the creature effects share: the fight they run in, parameter items read with one
// error line, and effect records made on a creature the way a hit would be.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/core/ActorProp.h"
#include "game/core/Crdnt.h"
#include "game/creatures/EffectRecords.h"

class Creature;
class Enemy;
class OnFloorThing;
class Player;
class StageCtrl;
class GameSessionData;
class HoldingStateMgr;

namespace lea {

StageCtrl* Stage();
GameSessionData* Session();
// The stage's player, when it is a Player.
Player* StagePlayer();
// The target when it is set and its scene object is not being destroyed.
Creature* Alive(Creature* c);

// The whole text as an integer; one error line naming the class otherwise.
std::optional<int> Int(const std::type_info& cls, const std::string& s);
// Exactly `count` (or at least `count` when !exact) integers of a ';' list, or one error line.
std::optional<std::vector<int>> Ints(const std::type_info& cls, const std::string& s, size_t count);
// The items at `at` as integers, from a list of at least `minItems` items; one error line naming
// the class otherwise.
std::optional<std::vector<int>> IntsAt(const std::type_info& cls, const std::string& s,
                                       const std::vector<std::string>& items, std::initializer_list<size_t> at,
                                       size_t minItems);
// The item as an integer; an absent item gives `absent`; a bad one logs and gives nothing.
std::optional<int> OptionalInt(const std::type_info& cls, const std::string& whole,
                               const std::vector<std::string>& items, size_t i, int absent);

// Records on `on` one effect from `executor` with that source, tagged by `tagFrom` when given.
void Record(Creature* on, OnFloorThing* executor, EEffectFrom from, std::shared_ptr<EffectsUtilToActor> eff,
            OnFloorThing* tagFrom = nullptr);
std::shared_ptr<EffectsUtilToActor> StateEff(const std::string& key, int countdown, int value);
// A regeneration of that property by a constant.
std::shared_ptr<EffectsUtilToActor> RegenEff(EActorProp prop, int val);
std::shared_ptr<EffectsUtilToActor> ForceDamageEff(int dmg, EAttackAttribute attr = EAttackAttribute::Force);

// The enemies standing on cells within radius r of the centre (the centre left out), cell by cell.
std::vector<Enemy*> EnemiesOnCellsAround(Crdnt centre, int r);

}  // namespace lea
