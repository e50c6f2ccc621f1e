#pragma once
// How a thing arriving during the fight is born: where it appears and whether the birth act puts
// it onto its cell. The grid reads it when it places the thing; the birth act of the creatures
// layer plays it.
#include "engine/core/Math.h"
#include "game/map/DelayToBornOFTInfo.h"

struct BornParam {
    DelayToBornOFTInfo::EBornPosStyle BornPosStyle = DelayToBornOFTInfo::EBornPosStyle::MapEdge;
    eng::Vec2 AnimStartPos{};
    bool IsSetPosAfterBorn = false;
    bool IsAsRebirth = false;
};
