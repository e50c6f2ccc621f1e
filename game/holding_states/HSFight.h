#pragma once
// What the holding-state dealers ask of folders built later: of the fight (an enemy's shown
// plan, a trickster's threat, a card-play extra dealer by name, the round step, a lightning
// spirit) and of the floor things (pickables, the small fire, the stars). The combatants' side
// is implemented with the fight screen, the floor things' side by game/floor_things; game/boot
// sets both. With none set each call does nothing and each answer is "none", so a dealer still
// changes its state and its owner; the round step is then the running fight's own.
#include <memory>
#include <string>

#include "game/core/Crdnt.h"
#include "game/core/WiredInterface.h"
#include "game/holding_states/HSHand.h"
#include "game/map/FightContext.h"

class CardV3Define;
class Creature;
class Enemy;
class OnFloorThing;
class Player;

class HSFight : public WiredInterface<HSFight> {
public:
    virtual ~HSFight() = default;
    // An enemy redraws its shown plan.
    virtual void RefreshEnemyPlan(Enemy*) {}
    // A trickster player's threat grows; false when the player has no trickster controller.
    virtual bool AddTricksterThreat(Player*, int /*add*/) { return false; }
    // A card-play extra dealer made by class name and run with that parameter for no played
    // card and that creature.
    virtual void RunCardPlayExtraDealer(const std::string& /*cls*/, const std::string& /*params*/, Creature*) {}
    // The round loop's current step name ("FTRoundStepEnemyStep", ...); empty outside a fight.
    virtual std::string CurrentRoundStep() {
        FightContext* f = FightContext::Current();
        return f ? f->RoundStepName() : std::string();
    }
    // A lightning spirit from the pool put on the map at the cell with that damage and started.
    virtual void SpawnLightningSpirit(::Crdnt, int /*damage*/) {}
};

class HSFloorThings : public WiredInterface<HSFloorThings> {
public:
    virtual ~HSFloorThings() = default;
    // A pickable thing from the pool by resource path, active under the things' parent; none
    // when the pool gives none. Then the card it gives back when picked up (may be none).
    virtual OnFloorThing* TakePickableFromPool(const std::string& /*path*/) { return nullptr; }
    virtual void SetPickableCard(OnFloorThing*, std::shared_ptr<CardV3Define>) {}
    // The small fire on a cell, when there is one, burns that many turns and deals that much more.
    virtual void SetSmallFireOnCell(::Crdnt, int /*lifeTime*/, int /*extraDmgAdd*/) {}
    // Every star of the fight stays one round longer.
    virtual void AllStarsStayOneRoundMore() {}
    // The player's starshield recorded stars produced in that round.
    virtual bool StarProducedInRound(Player*, int /*round*/) { return false; }
};

// No hand, fight or floor things in use.
inline void ResetHSServices() {
    HSHand::Use(nullptr);
    HSFight::Use(nullptr);
    HSFloorThings::Use(nullptr);
}
