#pragma once
// Arranges the object's children in a grid in world space: MaxColumnCnt to a row, rows growing
// upwards, every row centred on the object as if it were full.
#include "engine/core/GameObject.h"

class GameWorldGridLayout : public eng::Component {
public:
    int MaxColumnCnt = 100;
    eng::Vec2 ItemSize;
    eng::Vec2 Space;

    void RefreshAlignment();
};
