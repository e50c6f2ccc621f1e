#pragma once
// STAND-IN for the older action-mode controllers shown on the map: the thing each acts for, and
// the highlight slices among its children. The behaviour-series subsystem replaces it.
#include <optional>

#include "engine/core/GameObject.h"
#include "game/map/HighlightTiles.h"

class OnFloorThing;

class HighlightTileSlice : public eng::Component {
public:
    std::optional<HighlightTileInfo> Info;
};

class ActionModeCtrlr : public eng::Component {
public:
    eng::Ref<OnFloorThing> Excutor;
};
