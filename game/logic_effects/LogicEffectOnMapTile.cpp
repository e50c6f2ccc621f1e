/*
 * Filters cells through the virtual IsThisPosValid, so a subclass can override only that.
 */
#include "game/logic_effects/LogicEffectOnMapTile.h"

std::vector<Crdnt> LogicEffectOnMapTile::GetAllValidCrdntsInList(const std::vector<Crdnt>& checkList) {
    std::vector<Crdnt> out;
    for (Crdnt c : checkList)
        if (IsThisPosValid(c)) out.push_back(c);
    return out;
}
