#pragma once
// The earlier path-map view, as far as the live game reaches it: the movement switch other
// screens turn off while they are open.
#include "engine/core/GameObject.h"

class PathMapCtrl : public eng::Component {
public:
    bool canOpMove = false;
    void SetCanMove(bool canMove);
};
