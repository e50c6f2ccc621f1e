#pragma once
// The objects of a fight stage as the tests need them: the stage controller with its grid on
// one object and the parents of floors, things and effects below it.
#include "engine/core/GameObject.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"

inline StageCtrl* MakeFightStageObjects() {
    auto* go = eng::GameObject::Create("FTStageCtrl");
    auto* stage = go->AddComponent<StageCtrl>();
    stage->MapCtrl = go->AddComponent<Map64Ctrl>();
    stage->FloorRuntimeParent = eng::GameObject::Create("Floors", go);
    stage->OnFloorThingRuntimeParent = eng::GameObject::Create("Things", go);
    stage->FXRuntimeParent = eng::GameObject::Create("FX", go);
    return stage;
}
