#pragma once
// Creature effects around particular states: strike-back from plans or dodge, guts spent or
// burst, the trickster's trap hit mark and weakness, poisoning, the inductive mark (fired once,
// for all enemies, or several times in a row) and the trickster's threat. A member whose number
// is malformed logs one error line naming its class and does not run.
#include <string>
#include <vector>

#include "game/logic_effects/LogicEffect.h"

class Enemy;

// Strike-back of (offensive plans within 3 cells) x addPerOffensive, for one round.
class LEA_AddStrikebackBaseOnOffensivePlan : public LEAOneInt {
public:
    LEA_AddStrikebackBaseOnOffensivePlan() : LEAOneInt(1, 1) {}
    void RunEffect() override;
};
// Strike-back of the dodge's countdown x addPerDodge, for one round.
class LEA_AddStrikebackByDodge : public LEAOneInt {
public:
    LEA_AddStrikebackByDodge() : LEAOneInt(1, 1) {}
    void RunEffect() override;
};
// Defence of defPerGuts per guts, then the guts are gone.
class LEA_CostGutsForArmor : public LEAOneInt {
public:
    LEA_CostGutsForArmor() : LEAOneInt(1, 1) {}
    void RunEffect() override;
};
// Heals the player by poisoning countdown + extraRegen, then the poisoning is gone.
class LEA_CostPoisonForHP : public LEAOneInt {
public:
    LEA_CostPoisonForHP() : LEAOneInt(0, kAnyInt) {}
    void RunEffect() override;
};
// Poisoning of poisonCD (0 read as 2) recorded on an enemy.
class LEA_PoisonIfIsEnemy : public LEAOneInt {
public:
    LEA_PoisonIfIsEnemy() : LEAOneInt(2, kAnyInt) {}
    void RunEffect() override;
};
// The trickster's threat drops by reduce.
class LEA_ReduceCurse : public LEAOneInt {
public:
    LEA_ReduceCurse() : LEAOneInt(1, 1) {}
    void RunEffect() override;
};
// Defence of defPerOK per fired mark.
class LEA_TriggerAllEnemyIndMarkDef : public LEAOneInt {
public:
    LEA_TriggerAllEnemyIndMarkDef() : LEAOneInt(5, kAnyInt) {}
    void RunEffect() override;
};
// Defence of defOK once and one card per fired mark.
class LEA_TriggerAllEnemyIndMarkDefDraw : public LEAOneInt {
public:
    LEA_TriggerAllEnemyIndMarkDefDraw() : LEAOneInt(5, kAnyInt) {}
    void RunEffect() override;
};
// The target's own mark fired up to `times` times, 0.2 s apart, while it keeps firing.
class LEA_TriggerEnemyIndMarkTimes : public LEAOneInt {
public:
    LEA_TriggerEnemyIndMarkTimes() : LEAOneInt(1, kAnyInt) {}
    void RunEffect() override;
};
// The target's poisoning dealt `times` times, 0.4 s apart, each costing one countdown.
class LEA_TriggerEnemyPoison : public LEAOneInt {
public:
    LEA_TriggerEnemyPoison() : LEAOneInt(1, kAnyInt) {}
    void RunEffect() override;
};

// dmgPerMark;hpPerMark: the trap hit mark turned into damage on the target and HP for the player.
class LEA_CostHitMarkForHP : public LogicEffectOnActor {
public:
    int dmgPerMark = 1;
    int hpPerMark = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};

// weakCountdown;markValue read at run: weakness and a trap hit mark recorded on an enemy.
class LEA_AddWeakAndHitMarkToEnemy : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// factor read at run: the trap hit mark becomes poisoning of factor x its value.
class LEA_ChangeHMToPoison : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// The guts burst: its trigger, the first burst's walk points with the artifact, the count, the effect.
class LEA_GutsBurstThings : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// A trap's hit on an enemy in a trickster's run leaves a trap hit mark of 1.
class LEA_TricksterTrapHitMark : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// Sets off the inductive marks of every living enemy.
class LEA_TriggerAllEnemyIndMark : public LogicEffectOnActor {
public:
    void RunEffect() override;
    // Needs no Init: the enemies whose marks fired, each having lost one countdown.
    std::vector<Enemy*> TriggerAllIndMarks();
};
// One card per fired mark.
class LEA_TriggerAllEnemyIndMarkDraw : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
