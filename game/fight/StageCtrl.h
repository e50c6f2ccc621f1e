#pragma once
// STAND-IN for the fight's stage controller: only the fields the grid and its things read. The
// fight flow replaces it with the real controller; the current stage is reached through
// StageCtrl::Current(), which the game-wide controller wires to its fight stage.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/map/DelayToBornOFTInfo.h"
#include "game/map/StageGenerator.h"
#include "game/map/StageKinds.h"

class Map64Ctrl;
class OnFloorThing;
class ActionPhaseActMonitor;
class Creature;
class Enemy;

class StageCtrl : public eng::Component {
public:
    using EStageType = StageKinds::EStageType;
    using EStartSituation = StageKinds::EStartSituation;
    using EWeather = StageKinds::EWeather;
    enum class EStageTask { KillingArena = 0, ProtectNPC = 1, ProtectNPCTrigger = 2, ProtectImportantItem = 3 };

    eng::Ref<Map64Ctrl> MapCtrl;
    eng::Ref<eng::GameObject> FloorRuntimeParent;
    eng::Ref<eng::GameObject> OnFloorThingRuntimeParent;
    eng::Ref<eng::GameObject> FXRuntimeParent;
    eng::Ref<eng::GameObject> ActAnimEffectOnTileRuntimeParent;
    eng::Ref<eng::GameObject> HLSlicesRuntimeParent;
    eng::Ref<OnFloorThing> PlayerRuntime;
    // A marker outside the map where the player waits at a normal start.
    eng::Ref<eng::GameObject> PlayerInitPos;
    EStartSituation StartSituation = EStartSituation::Normal;
    // Copied from the stage data when the run controller starts the fight.
    EStageType StageType = EStageType::Normal;
    int Difficulty = 1;
    std::string AwardType;
    eng::Ref<ConfStageFight> UsingFightConf;
    // Things that arrive later in the fight.
    std::vector<DelayToBornOFTInfo> DelayToBornOFTList;
    EStageTask CurrStageTask = EStageTask::KillingArena;
    // The fight's current weather.
    EWeather Weather = EWeather::None;
    std::vector<std::string> FloorThemeTags;
    // Stand-in for RoundCtrl->RoundNum: the round number from 1.
    int RoundNum = 1;
    // Ids of the tween sequences the stage started that are still running.
    std::set<std::string> RunningDotweenSeqIDSet;

    eng::Ref<ActionPhaseActMonitor> ActionPhaseMonitor;
    bool hasStageEnd = false;
    // The creatures show their turn order, points and HP above them.
    bool IsShiftPropOn = false;
    // The hand animates cards in the player's step (set by the hand while it does).
    bool IsHandInCardAnim = false;

    // The stage has not ended, no thing on it runs an act or series, the hand is not animating
    // and, when asked, no action phase is open.
    bool IsNothingRunningByAction(bool withActionPhase) const;

    // Builds the fight's grid from the stage data (the run controller's enemy records move on by
    // one fight first), then gives each owned artifact its stage-long dealer, in inventory
    // order; the rest of the fight start comes with the fight flow.
    void StartStage(const StageGenerator::StageGenerateData& genData);
    // The owned artifacts' stage-long dealers are finished and dropped.
    void OnDestroy() override;

    // Every thing under the things' parent, in hierarchy order.
    std::vector<OnFloorThing*> GetAllOFT() const;
    // The enemies in hierarchy order (their turn order), only the living ones when asked.
    std::vector<Enemy*> GetAllEnemies(bool shouldAlive) const;

    // Queues a creature that died; in the stage's next tick every other living creature hears of
    // each queued one (RcvNTFSomeCreatureDied), and the queue is cleared.
    void NTFSomeCreatureDied(Creature* creature);
    void Update() override;

    // The running fight stage, or nothing. Wired by the game-wide controller; tests set it.
    static inline std::function<StageCtrl*()> CurrentGetter;
    static StageCtrl* Current() { return CurrentGetter ? CurrentGetter() : nullptr; }
    // The current fight's grid, or nothing outside a fight.
    static Map64Ctrl* CurrentMap() {
        StageCtrl* s = Current();
        return s ? s->MapCtrl.Get() : nullptr;
    }

private:
    std::vector<eng::Ref<Creature>> diedQueue;
};
