#pragma once
// STAND-IN for the special entrance controller an enemy template may carry: the birth step only
// asks it for the cells its entrance may use. The special entrances replace it with the full
// controller (its birth work, early zone and coming out).
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"

class SPDebutCtrl : public eng::Component {
public:
    // The cells the entrance may start from, in its own order; none by default.
    virtual std::vector<Crdnt> GetPossibleBornPosList() { return {}; }
};
