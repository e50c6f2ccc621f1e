#pragma once
// Arranges the object's children in a grid in world space: MaxColumnCnt to a row, rows growing
// upwards, every row centred on the object as if it were full.
#include "engine/core/GameObject.h"

class GameWorldGridLayout : public eng::Component {
public:
    int MaxColumnCnt = 100;
    // World units; without a template's own, the path map's node and gap.
    eng::Vec2 ItemSize{0.8f, 0.8f};
    eng::Vec2 Space{0.12f, 0.5f};

    void RefreshAlignment();
};
