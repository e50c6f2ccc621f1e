#pragma once
// Creature effects that give, lengthen, weaken, spread, trigger or remove holding states by key,
// on the act buff/debuff manager of the target (or of the enemies around it).
#include <string>

#include "game/creatures/EffectRecords.h"
#include "game/logic_effects/LogicEffect.h"

// range;key[;value[;countdown]] read at run: the living enemies within range get the state.
class LEA_AddEnemyHSInRange : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// keyA;keyB[;value[;countdown]]: key A to a target that holds key B.
class LEA_AddHSAIfHasHSB : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// keyA;keyB[;value[;countdown]]: key B to every living enemy that holds key A.
class LEA_AddHSBIfHasHSAAllEnemies : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// key;percent: the held state's countdown grows by that share of itself.
class LEA_AddHSCountdownPercent : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// key;value;countdown: the state to a target that does not hold it.
class LEA_AddHSIfNotHave : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// rng;key;countdown;value parsed at Init: the state recorded on the enemies around the target.
class LEA_AddHSToEnemyInRng : public LogicEffectOnActor {
public:
    int rng = 1;
    HoldingStatePreview buffP;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};
// Anger of effVal recorded on every other living creature.
class LEA_AllOthersAngry : public LogicEffectOnActor {
public:
    int effVal = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};
// Every negative state leaves the target.
class LEA_CleanDebuff : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// key;perN;dmg: force damage of (countdown / perN) * dmg.
class LEA_DamageByHSCountdown : public LogicEffectOnActor {
public:
    std::string hsKey;
    int perN = 1;
    int dmg = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};
// key;n;m: the state with countdown n, or m when already held.
class LEA_FillBuffCDTo : public LogicEffectOnActor {
public:
    std::string buffName;
    int n = 0;
    int m = 0;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};
// times;regen;rng;key;countdown;value: heals and spreads a state, both scaled on a debuffed target.
class LEA_HPRegenAndAddHSToEnemyInRng : public LogicEffectOnActor {
public:
    int timesIfDebuff = 2;
    int regenHP = 1;
    int rng = 1;
    HoldingStatePreview buffP;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};
// key;radius[;textKey]: the target's state countdown spread to the enemies around.
class LEA_HSSpreadCDEnemy : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// key;amount: the first state's value drops.
class LEA_ReduceHSEffectVal : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// range;key;amount: defence for each holder of the key around (and the target itself).
class LEA_ReduceRngEnemyHSGetArmor : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// key: every state of it leaves.
class LEA_RmvHS : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// key: the state's value healed, then every state of it leaves.
class LEA_RmvHSEffAsHPRegen : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// trigger key sent to the target's managers.
class LEA_TriggerHSEvent : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// key;count: the state's dealer triggered count times, 0.15 s apart.
class LEA_TriggerHSRunEff : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
