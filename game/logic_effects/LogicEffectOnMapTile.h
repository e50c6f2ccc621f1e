#pragma once
// The base of the configurable effects at one cell of the fight grid, made by class name
// (ObjectMaker) from a CommClassWith3TypesParamConf. A caller makes a fresh object, sets the
// executor and cells as far as it knows them, parses the parameter record, then either asks the
// validity questions or runs it once, and drops it. The base answers no cell valid and runs
// nothing.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/core/Param3Types.h"

class OnFloorThing;

class LogicEffectOnMapTile {
public:
    virtual ~LogicEffectOnMapTile() = default;

    // Empty when the effect comes from a tile animation or a destroyed object.
    eng::Ref<OnFloorThing> OftExecutor;
    ::Crdnt executorCrdnt{0, 0};
    ::Crdnt crdnt{0, 0};
    Param3Types param;

    virtual void ParseParams(const Param3Types& p) { param = p; }
    // The cells of checkList that IsThisPosValid accepts, in order, repetitions kept.
    virtual std::vector<::Crdnt> GetAllValidCrdntsInList(const std::vector<::Crdnt>& checkList);
    virtual bool IsThisPosValid(::Crdnt c) {
        (void)c;
        return false;
    }
    virtual void RunEffect() {}

    void SetPos(::Crdnt c) { crdnt = c; }
    void SetExecutorPos(::Crdnt c) { executorCrdnt = c; }
};
