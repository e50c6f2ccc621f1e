#pragma once
// STAND-IN for the path map's node views and touch input: one plain button per node on the
// game canvas, laid out by cell, naming the node's kind; a tap visits the node. It shows while
// the path map's object is active. The node view and touch input replace it.
#include "engine/core/GameObject.h"

class PathMapV3Ctrl;

class PathMapV3StandInView {
public:
    PathMapV3StandInView() = delete;
    // The view of the map's nodes under the game canvas; nothing without a canvas.
    static eng::GameObject* Build(PathMapV3Ctrl* map);
    // The buttons' colours follow the nodes' visits.
    static void Refresh(PathMapV3Ctrl* map, eng::GameObject* view);
};
