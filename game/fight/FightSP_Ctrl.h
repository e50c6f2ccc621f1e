#pragma once
// The scripted boss-fight controller of a chapter-3 boss stage: a component that the boss starting
// the fight adds to the stage's object and stores in StageCtrl::SPCtrl. The bosses notify it when
// their HP crosses a phase threshold; the interactive round step gives it its per-round call, in
// which a pending phase change is carried out.
#include "engine/core/GameObject.h"

class Player;

class FightSP_Ctrl : public eng::Component {
public:
    virtual void RunOnRoundStep() {}

    // What the scripts and their bosses' traps share: the running fight's player while it lives,
    // else none; the stage's music changed (a name) or stopped (none) with that fade.
    static Player* LivingPlayer();
    static void SetBGM(const char* name, float fade);
};
