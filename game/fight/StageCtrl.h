#pragma once
// STAND-IN for the fight's stage controller: only the fields the grid and its things read. The
// fight flow replaces it with the real controller; the current stage is reached through
// StageCtrl::Current(), which the game-wide controller wires to its fight stage.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class Map64Ctrl;
class OnFloorThing;

class StageCtrl : public eng::Component {
public:
    eng::Ref<Map64Ctrl> MapCtrl;
    eng::Ref<eng::GameObject> FloorRuntimeParent;
    eng::Ref<eng::GameObject> OnFloorThingRuntimeParent;
    eng::Ref<eng::GameObject> FXRuntimeParent;
    eng::Ref<eng::GameObject> ActAnimEffectOnTileRuntimeParent;
    eng::Ref<eng::GameObject> HLSlicesRuntimeParent;
    eng::Ref<OnFloorThing> PlayerRuntime;
    std::vector<std::string> FloorThemeTags;
    // Stand-in for RoundCtrl->RoundNum: the round number from 1.
    int RoundNum = 1;
    // Ids of the tween sequences the stage started that are still running.
    std::set<std::string> RunningDotweenSeqIDSet;

    // The fight's start: every owned artifact gets its stage-long dealer, in inventory order
    // (StartStage takes this over once the player and the grid are up). The stage's destruction
    // finishes and drops them.
    void Start() override;
    void OnDestroy() override;

    // Every thing under the things' parent, in hierarchy order.
    std::vector<OnFloorThing*> GetAllOFT() const;

    // The running fight stage, or nothing. Wired by the game-wide controller; tests set it.
    static inline std::function<StageCtrl*()> CurrentGetter;
    static StageCtrl* Current() { return CurrentGetter ? CurrentGetter() : nullptr; }
};
