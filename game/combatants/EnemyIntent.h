#pragma once
// The enemy's intent display: where its plan can strike from every cell it can stand on when it
// acts (cells it can also walk into marked "WalkableWarn"), the zones of two buffs, when a hover
// shows them, and the warning area that colours the plan's value while the player stands in it.
//
// Promises:
// - The zone is computed anew at every hover; a second hover without a hover end changes
//   nothing. A dizzy or frozen enemy, a dead one and one without a plan show nothing.
// - The warning area equals a fresh computation of the zone every time it is read.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Crdnt.h"
#include "game/map/HighlightTiles.h"

class Enemy;

struct EnemyIntent {
    using HLList = std::vector<HighlightTileInfo>;

    static std::optional<HLList> GetToRunHighlightZone(Enemy& e);
    static std::optional<HLList> GetActionHLInfoList(Enemy& e, bool skipActionHLZoneCtrl);
    static void ShowHighlightActionZone(Enemy& e);
    static void DestroyHLActionZone(Enemy& e);
    static void OnHoverDo(Enemy& e);
    // The hover test of action zones during the player step: the stage is idle with its action
    // phase, and the player is not choosing a target on the cell (the cell in the player's
    // placeable zone while an item is in use or a hand card is selected).
    static bool MayShowActionZoneOn(::Crdnt cell);
    static std::vector<Crdnt> WarningAreaForPlayer(Enemy& e);
    // Whether the cell is in WarningAreaForPlayer(e).
    static bool IsInWarningArea(Enemy& e, ::Crdnt cell);
    // The colour of the plan value on the head display (EnemyPlanHUD): orange while the player
    // stands in the enemy's warning area, else white.
    static eng::Color PlanValueColor(Enemy& e);

    // The cells the enemy can stand on when it next acts, its own cell first
    // (Enemy::GetAllWalkableForNextAct(GetWalkStepsForNextAct())).
    static std::vector<Crdnt> StandCellsForNextAct(Enemy& e);
};
