#pragma once
// Placed on templates of things on the grid: when the object is destroyed during a fight that
// has not ended, the cell effect LETParamConf runs, with RunLETPercent chance, at the object's
// cell (its tile animation's cell when it is one, else the cell under it) with no executor.
#include "engine/core/GameObject.h"
#include "game/core/CommClassWith3TypesParamConf.h"

class LETRunOnObjDestroy : public eng::Component {
public:
    int RunLETPercent = 100;
    CommClassWith3TypesParamConf LETParamConf;

    void OnDestroy() override;
};
