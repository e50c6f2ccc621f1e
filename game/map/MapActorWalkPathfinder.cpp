#include "game/map/MapActorWalkPathfinder.h"

#include <algorithm>

#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"

namespace {
Map64Ctrl* Grid() {
    StageCtrl* s = StageCtrl::Current();
    return s ? s->MapCtrl.Get() : nullptr;
}
bool Holds(const std::optional<std::vector<Crdnt>>& list, Crdnt c) {
    return list && std::find(list->begin(), list->end(), c) != list->end();
}
}  // namespace

std::vector<Crdnt> MapActorWalkPathfinder::GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) {
    std::vector<Crdnt> out;
    Map64Ctrl* map = Grid();
    if (!map) return out;
    const bool avoidMustTraps = creature && dynamic_cast<Enemy*>(creature) && !TrapAttention;
    for (Crdnt n : GridMapUtils::GetCrossLines(crdnt, 1, 1)) {
        if (Holds(WhtPosList, n)) {
            out.push_back(n);
            continue;
        }
        if (Holds(BlkPosList, n)) continue;
        if (avoidMustTraps) {
            auto* trap = map->GetOnFloorThingTypeHere<OFTTrap>(n);
            if (trap && trap->AttentionLv == OFTTrap::EAttentionLv::MustAttention) continue;
        }
        if (map->CanStepInto(n)) out.push_back(n);
    }
    return out;
}

int MapActorWalkPathfinder::GetGVal(Crdnt crdnt, int costSoFar) {
    if (SkipStepCost) return costSoFar + 100;
    Map64Ctrl* map = Grid();
    if (!map) return costSoFar + 100;
    int step = 100;
    if (FloorTile* ft = map->GetFloorGOByCrdnt(crdnt)) {
        int s = ft->StepCost;
        if (creature && (creature->IsFloating || creature->IsHoldingActBuffDebuff("hs_actBuff_darkKing"))) s = 1;
        step = s * 100;
        if (WithFloorExtraCost) step += ft->PathFindExtraCost;
    }
    const auto traps = map->GetAllOnFloorThingTypeHere<OFTTrap>(crdnt);
    if (!traps.empty()) {
        const auto lv = traps.front()->AttentionLv;
        if (TrapAttention) {
            if (lv != OFTTrap::EAttentionLv::Ignore) step += 1000;
            if (traps.size() >= 2) step += static_cast<int>(traps.size());
        } else if (lv == OFTTrap::EAttentionLv::MustAttention) {
            step += 1000;
        }
    }
    int playerExtra = 0;
    if (creature && dynamic_cast<Player*>(creature))
        if (auto* list = map->GetOnFloorThingsByCrdnt(crdnt))
            for (OnFloorThing* o : *list)
                if (o && o->ExtraPlayerPathFindingG > 0) playerExtra += o->ExtraPlayerPathFindingG;
    return costSoFar + step + playerExtra;
}

int MapActorWalkPathfinder::GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) {
    return GridMapUtils::GetBlockCntDistance(fromCrdnt, toCrdnt);
}
