#pragma once
// What the folders below the fight (map, creatures, holding_states, cards) need of the running
// fight: the board, the player, the enemies, the things on the floor by type, the parents effects
// spawn under, the round step and a few services of the stage. StageCtrl (game/fight) implements
// it; these folders reach it through FightContext::Current() instead of including the stage.
//
// Current() answers the running fight of RunningFight, below: game/boot answers the game-wide
// controller's stage; a test makes its own stage current (tests/support/CurrentFight.h).
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/core/WiredInterface.h"
#include "game/map/StageKinds.h"

class Map64Ctrl;
class OnFloorThing;
class Creature;
class Enemy;
class ActionPhaseActMonitor;

class FightContext;

// Where the running fight comes from; with none set there is no fight.
class RunningFight : public WiredInterface<RunningFight> {
public:
    virtual ~RunningFight() = default;
    virtual FightContext* Fight() { return nullptr; }
};

class FightContext {
public:
    virtual ~FightContext() = default;

    // The running fight, or nothing outside one.
    static FightContext* Current() { return RunningFight::Get().Fight(); }
    // The running fight's grid, or nothing.
    static Map64Ctrl* CurrentMap() {
        FightContext* f = Current();
        return f ? f->Board() : nullptr;
    }

    // The stage's own component (routines of the fight run on it) and object.
    virtual eng::Component* StageComponent() const = 0;
    eng::GameObject* StageObject() const { return StageComponent()->gameObject(); }

    virtual Map64Ctrl* Board() const = 0;
    virtual OnFloorThing* PlayerThing() const = 0;
    // A marker outside the map where the player waits at a normal start (may be nothing).
    virtual eng::GameObject* PlayerStartMarker() const = 0;
    virtual ActionPhaseActMonitor* PhaseMonitor() const = 0;

    // ---- the parents things and effects are spawned under (each may be nothing) ----
    virtual eng::GameObject* FloorParent() const = 0;
    virtual eng::GameObject* HLSlicesParent() const = 0;
    virtual eng::GameObject* OnFloorThingParent() const = 0;
    virtual eng::GameObject* ActAnimEffectOnTileParent() const = 0;
    virtual eng::GameObject* FXParent() const = 0;
    // The effect parent, or the stage's object where the template has none.
    eng::GameObject* FXParentOrStage() const {
        eng::GameObject* fx = FXParent();
        return fx ? fx : StageObject();
    }

    // ---- how the fight stands ----
    virtual bool HasStageEnd() const = 0;
    virtual StageKinds::EStartSituation GetStartSituation() const = 0;
    virtual StageKinds::EWeather GetWeather() const = 0;
    virtual const std::vector<std::string>& GetFloorThemeTags() const = 0;
    virtual bool IsShiftPropShown() const = 0;
    virtual void SetStageTask(StageKinds::EStageTask task) = 0;
    // The round loop's round number and step name; nothing (or "") before the loop exists.
    virtual std::optional<int> RoundNum() const = 0;
    virtual std::string RoundStepName() const = 0;

    // ---- who is on the stage, in scene order (the enemies' turn order) ----
    virtual const std::vector<OnFloorThing*>& SceneOFTList() const = 0;
    virtual std::vector<Enemy*> GetAllEnemies(bool shouldAlive) const = 0;
    template <class T>
    std::vector<T*> GetAllOFTByType() const {
        std::vector<T*> out;
        if constexpr (std::is_base_of_v<OnFloorThing, T>) {
            // T's components in tree order are the things that are T, in theirs: picked from
            // the kept list of things instead of a walk of the tree.
            for (OnFloorThing* t : SceneOFTList())
                if (T* x = dynamic_cast<T*>(t)) out.push_back(x);
        } else if (eng::GameObject* parent = OnFloorThingParent()) {
            for (T* t : parent->GetComponentsInChildren<T>()) out.push_back(t);
        }
        return out;
    }

    // ---- services of the stage ----
    virtual bool IsNothingRunningByAction(bool withActionPhase) const = 0;
    virtual void NTFSomeCreatureDied(Creature* creature) = 0;
    virtual bool IsGroupToGoPosOK(const std::string& groupName, Crdnt pos) const = 0;
    virtual bool RecordGroupToGoPos(const std::string& groupName, Crdnt pos) = 0;
    // The ids of the tween sequences the acts started that still run.
    virtual std::set<std::string>& RunningSeqIDs() = 0;
    virtual void RefreshAllCardStackAmt() = 0;
};
