#pragma once
// The configurable one-shot effects: run effects on the run as a whole (LogicEffect, LE_
// members) and effects on one creature (LogicEffectOnActor, LEA_ members and
// LEAF_CheckAndAddMoreMarks); the cell effects are in LogicEffectOnMapTile.h. A caller makes a
// fresh object by exact class name, prepares it, parses its parameters and runs it once; the
// bases do nothing. A name no class bears makes nothing; the caller skips that entry only.
#include <limits>
#include <string>

#include "engine/core/GameObject.h"

class Creature;
class OnFloorThing;

// The record behaviour-series supply acts carry; an empty class name names nothing.
struct LogicEffectRunParam {
    std::string LEClassName;
    std::string ParamsStr;
};

class LogicEffect {
public:
    virtual ~LogicEffect() = default;
    virtual void ParseParamsStr(const std::string& paramsStr) { (void)paramsStr; }
    virtual void RunEffect() {}

    // Made by name, parsed and run; nothing for an empty name or one that makes nothing.
    static void RunByParam(const LogicEffectRunParam& param);
};

class LogicEffectOnActor {
public:
    virtual ~LogicEffectOnActor() = default;

    // Set only by callers that know a source; empty for effects of received records.
    eng::Ref<OnFloorThing> FromOFT;
    eng::Ref<Creature> TargetC;
    std::string strParam;

    virtual void ParseParam(const std::string& s) { strParam = s; }
    virtual void Init(Creature* c, const std::string& s);
    virtual void RunEffect() {}
};

inline constexpr int kAnyInt = std::numeric_limits<int>::min();

// A member whose parameter is one integer, read at Init and raised to `least`; a malformed one
// logs one error line naming the class, and RunEffect should then do nothing.
class LEAOneInt : public LogicEffectOnActor {
public:
    void ParseParam(const std::string& s) override;

protected:
    LEAOneInt(int def, int least) : value(def), least(least) {}
    int value;
    int least;
    bool malformed = false;
};

// Adds `layers` (at least 1) to the first hatred mark of the target; a target without one is
// left as it is.
class LEAF_CheckAndAddMoreMarks : public LogicEffectOnActor {
public:
    int layers = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};
