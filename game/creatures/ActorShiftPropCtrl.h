#pragma once
// STAND-IN for the fight screen's small display above a creature that shows its turn order,
// action points and HP while the stage's shift display is on. Until the fight screen lands it
// only counts its refreshes.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

class Creature;

class ActorShiftPropCtrl : public eng::Component {
public:
    eng::Ref<Creature> Owner;
    int RefreshSeqCnt = 0;
    int RefreshAPHPCnt = 0;
    void RefreshSeq() { ++RefreshSeqCnt; }
    void RefreshAPHP() { ++RefreshAPHPCnt; }

    // Its template names it by class: registered by the creatures' table, and before the first
    // spawn by a creature that starts without that table.
    static void EnsureRegistered() {
        if (!eng::ComponentRegistry::Has("ActorShiftPropCtrl"))
            eng::ComponentRegistry::Register<ActorShiftPropCtrl>("ActorShiftPropCtrl");
    }
};
