#pragma once
// What the act buff/debuff dealers reach of subsystems that are built later, as hooks: the card
// actuator's play, the enemy's shown plan, the hand of cards and the fight screen's displays.
// The composition root (or the subsystem that brings the service) sets them; unset, each does
// nothing, so a dealer still changes its state and its owner without the missing screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/holding_states/HSHand.h"

class CardV3Define;
class Creature;
class Enemy;
class OFTCanBeHit;
class OnFloorThing;
class Player;

struct HSDealerHooks {
    // An enemy redraws its shown plan.
    static inline std::function<void(Enemy*)> RefreshEnemyPlan;
    // The round loop's current step name ("FTRoundStepEnemyStep", ...); empty outside a fight.
    static inline std::function<std::string()> CurrentRoundStep;
    // An owned artifact's HoldingParam.IntParam; none when the run does not own it.
    static inline std::function<std::optional<int>(const std::string&)> LAHoldingInt;
    // A trickster player's threat grows; false when the player has no trickster controller.
    static inline std::function<bool(Player*, int)> AddTricksterThreat;
    // A pickable thing from the pool by resource path, active under the things' parent; none
    // when the pool gives none. Then the card it gives back when picked up (may be none).
    static inline std::function<OnFloorThing*(const std::string&)> TakePickableFromPool;
    static inline std::function<void(OnFloorThing*, std::shared_ptr<CardV3Define>)> SetPickableCard;
    // A card-play extra dealer made by class name and run with that parameter for no played
    // card and that creature.
    static inline std::function<void(const std::string&, const std::string&, Creature*)> RunCardPlayExtraDealer;
    // The small fire on a cell, when there is one, burns that many turns and deals that much more.
    static inline std::function<void(::Crdnt, int lifeTime, int extraDmgAdd)> SetSmallFireOnCell;
    // Every star of the fight stays one round longer.
    static inline std::function<void()> AllStarsStayOneRoundMore;
    // A lightning spirit from the pool put on the map at the cell with that damage and started.
    static inline std::function<void(::Crdnt, int damage)> SpawnLightningSpirit;
    // The player's starshield recorded stars produced in that round.
    static inline std::function<bool(Player*, int round)> StarProducedInRound;

    // Every hook unset, and no hand in use.
    static void Reset() {
        HSHand::Use(nullptr);
        RefreshEnemyPlan = nullptr;
        CurrentRoundStep = nullptr;
        LAHoldingInt = nullptr;
        RunCardPlayExtraDealer = nullptr;
        SetSmallFireOnCell = nullptr;
        TakePickableFromPool = nullptr;
        SetPickableCard = nullptr;
        AddTricksterThreat = nullptr;
        AllStarsStayOneRoundMore = nullptr;
        SpawnLightningSpirit = nullptr;
        StarProducedInRound = nullptr;
    }
};
