#pragma once
// A settings component of the run-mode configuration objects: the drop chance and amount of an
// item production step, looked up by path ("Chapter_" + chapter + "/StepPhase_ItemDrop_FightWin/
// Difficulty_" + level, ".../Elite", ".../Boss", "Chapter_" + chapter +
// "/StepPhase_ItemDrop_Shop/Produce"). No production step reads it: drops follow the fight's
// own configuration (ItemV3Producer).
#include "engine/core/GameObject.h"

class ItemV3ProduceConf : public eng::Component {
public:
    int ProducePercent = 0;
    int Amt = 1;
};
