#pragma once
// STAND-IN for the two bases that a record's effects name by class until the logic effect
// library and the card plug-ins land: an effect on one creature, and the notification dealer an
// executor runs about a creature it affected. Both are made by class name (ObjectMaker).
#include <string>

#include "engine/core/Log.h"
#include "game/core/FiniteStateMachine.h"
#include "game/creatures/Creature.h"

class LogicEffectOnActor {
public:
    virtual ~LogicEffectOnActor() = default;
    eng::Ref<Creature> TargetC;
    void Init(Creature* c, const std::string& strParam) {
        TargetC = c;
        ParseParam(strParam);
    }
    virtual void ParseParam(const std::string& strParam) { (void)strParam; }
    virtual void RunEffect() {}
};

class CardV3ExtNTFAfterHitDealer {
public:
    virtual ~CardV3ExtNTFAfterHitDealer() = default;
    eng::Ref<Creature> Executor;
    CreatureNTFParamsAfterActEffOnOtherCreature toDealNTF;
    virtual void ParseStrParam(const std::string& strParam) { (void)strParam; }
    virtual void DealNTF() { eng::Log::Info(PlainClassName(typeid(*this)) + " 收到了处理消息"); }
};
