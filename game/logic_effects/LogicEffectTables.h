#pragma once
// The logic effect library's and the card plug-ins' start-up table: every member by class name
// under its family base (one line each) and the component LETRunOnObjDestroy; the card play's
// tile effects (LogicEffectTileEffects), which game/boot wires.
#include <optional>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"

class CommClassWith3TypesParamConf;
class OnFloorThing;

void RegisterLogicEffectTables();

// The cell-effect base as the card play's tile effects run it.
class CardTileEffects;
CardTileEffects& LogicEffectTileEffects();

// The cells of `cells` the configured cell effect accepts for a play by `executor` from
// `executorCrdnt`; none when the class name makes nothing (the placement then keeps every cell).
std::optional<std::vector<Crdnt>> FilterCellsByTileEffect(const CommClassWith3TypesParamConf& conf,
                                                          OnFloorThing* executor, Crdnt executorCrdnt,
                                                          const std::vector<Crdnt>& cells);

// The names each family's table enters, for checks of prefixes and uniqueness.
struct LogicEffectFamilyNames {
    std::string Prefix;
    std::vector<std::string> Names;
};
const std::vector<LogicEffectFamilyNames>& LogicEffectTableNames();
