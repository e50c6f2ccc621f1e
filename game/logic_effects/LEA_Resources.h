#pragma once
// Creature effects on the resources of one creature or of the run: HP and maximum HP, death,
// action points, walk step points, threat, saved AP, defence, money and skipped enemy turns.
// A member that reads its number at Init runs nothing when the number is missing or malformed.
#include <string>

#include "game/logic_effects/LogicEffect.h"

// One integer read at Init; `low` 1 reads values below 2 as 1, `low` 0 reads negatives as 0.
class LEAWithInt : public LogicEffectOnActor {
public:
    void ParseParam(const std::string& s) override;

protected:
    enum class ELow { Keep, BelowTwoIsOne, NegativeIsZero };
    virtual ELow Low() const { return ELow::Keep; }
    // Set by the parse: the number after its low rule.
    int value = 1;
    bool parsed = false;
    Creature* Ready() const;
};

class LEA_AddAPForNextTurn : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::Keep; }
};
class LEA_AddAPIfEmpty : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::NegativeIsZero; }
};
class LEA_AddHPMax : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::BelowTwoIsOne; }
};
class LEA_AddHPMaxAndHP : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::BelowTwoIsOne; }
};
class LEA_AddHPMaxAndHPPercent : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::BelowTwoIsOne; }
};
class LEA_AddHPMaxAndHPWithSess : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::BelowTwoIsOne; }
};
class LEA_AddMaxMana : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::BelowTwoIsOne; }
};
class LEA_AddMOVPForNextTurn : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::Keep; }
};
class LEA_AddThreatForNextTurn : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::Keep; }
};
class LEA_DoubleDefWithMOVPLoseNext : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::NegativeIsZero; }
};
class LEA_EveryBodyTakeDamage : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::Keep; }
};
class LEA_KillUnderHP : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::Keep; }
};
class LEA_ReduceHPMax : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::BelowTwoIsOne; }
};
class LEA_RegenStepPoint : public LEAWithInt {
public:
    void RunEffect() override;

protected:
    ELow Low() const override { return ELow::Keep; }
};

class LEA_CostAllMOVP : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// The run's money spent, only when it holds that much.
class LEA_CostMoney : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// Kept as it is: the same spending as LEA_CostMoney; no card changes.
class LEA_EveryAttCardAddDmg : public LEA_CostMoney {};
// Dies after the given seconds.
class LEA_Die : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
class LEA_KeepDefenseVal : public LogicEffectOnActor {
public:
    void ParseParam(const std::string&) override {}
    void RunEffect() override;
};
// A template instantiated under the fight's effect parent at the target.
class LEA_PlayFXOnMe : public LogicEffectOnActor {
public:
    std::string fxPath;
    void ParseParam(const std::string& s) override {
        strParam = s;
        fxPath = s;
    }
    void RunEffect() override;
};
class LEA_RefillStepPoint : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// regen;reduce percents: heals a share of the maximum, then lowers the maximum.
class LEA_RegenHPThenReduceHPMax : public LogicEffectOnActor {
public:
    int regen = 1;
    int reduce = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool parsed = false;
};
class LEA_SkipEnemyTurn : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
