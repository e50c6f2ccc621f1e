#pragma once
// A cell effect made by name and parsed, at a cell, with its executor: what a card's release does
// before it runs the effect. The tests of cell effects run it themselves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/ObjectMaker.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/map/OnFloorThing.h"

inline std::unique_ptr<LogicEffectOnMapTile> MakeCellEffect(const std::string& cls, Param3Types p, Crdnt at,
                                                            OnFloorThing* executor) {
    auto let = ObjectMaker::MakeObjectByName<LogicEffectOnMapTile>(cls);
    EXPECT_NE(let, nullptr) << cls;
    if (!let) return nullptr;
    let->OftExecutor = executor;
    if (executor) let->executorCrdnt = executor->Crdnt;
    let->crdnt = at;
    let->ParseParams(p);
    return let;
}
