#pragma once
// The run effects that change one value of the run state (HP, maximum HP, money, artifact
// fragments) and the one that adds named cards to the deck; encounter options, items and
// the rest site name them. Each finishes within RunEffect and opens nothing. A parameter that
// is not an integer logs once and the effect does not run.
#include <string>
#include <vector>

#include "game/core/Param3Types.h"
#include "game/logic_effects/LogicEffect.h"

// Their shared parse state.
class LE_RunResourceBase : public LogicEffect {
public:
    bool malformed = false;

protected:
    // One integer into field; empty keeps the default, anything else marks the effect malformed.
    void ReadInt(const std::string& s, int& field);
};

// Heals (above 0) or loses (below 0) Val run HP; in a fight the player actor follows.
class LE_SessHP : public LE_RunResourceBase {
public:
    int Val = 0;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Heals or loses Percent percent of the run's maximum HP; a fight keeps its own copy.
class LE_SessHPPercent : public LE_RunResourceBase {
public:
    int Percent = 0;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Raises (with current HP) or lowers (capping current HP) the run's maximum HP by Val.
class LE_SessMaxHP : public LE_RunResourceBase {
public:
    int Val = 0;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// The same by Percent percent of the maximum, halves to even.
class LE_SessMaxHPPercent : public LE_RunResourceBase {
public:
    int Percent = 0;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Adds Amt money (above 0) or spends its magnitude when the run can pay (below 0).
class LE_Money : public LE_RunResourceBase {
public:
    int Amt = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Adds Amt money whatever its sign.
class LE_MoneyAward : public LE_RunResourceBase {
public:
    int Amt = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Adds amt fragments (above 0) or removes its magnitude, never below 0.
class LE_LAFrag : public LE_RunResourceBase {
public:
    int amt = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Adds amt fragments whatever its sign.
class LE_GetLAFrags : public LE_RunResourceBase {
public:
    int amt = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Heals RegenPercent percent of the run's maximum HP (at most 100) with the alert
// "tip_restRegenHP"; 0 or less does nothing. The parameter is required.
class LE_RestOnPathMap : public LE_RunResourceBase {
public:
    int RegenPercent = 30;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Adds amt soul orbs to the run, drawn once at parse time from "a-b" (both included).
class LE_GetSoulOrbs : public LE_RunResourceBase {
public:
    int amt = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Adds formulaKey to the run's known fragment formulas (a set).
class LE_GetLAFormula : public LogicEffect {
public:
    std::string formulaKey;
    void ParseParamsStr(const std::string& s) override { formulaKey = s; }
    void RunEffect() override;
};

// Appends the next-fight effect "key" or "key;countdown"; three or more items take nothing.
class LE_AddNextFightEffect : public LE_RunResourceBase {
public:
    std::string key;
    int countdown = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Adds "key-count" cards (items separated by ';') to the deck; no screen, the dialog stays.
class LE_GetCardV3ForceEnct : public LogicEffect {
public:
    std::vector<Param3Types> forceRcvCards;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

void RegisterRunResourceEffects();
