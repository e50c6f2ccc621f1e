#pragma once
// Base of the stage-long artifact dealers: made afresh for every fight for each owned artifact
// that names one, Init()ed at the fight's start (members subscribe their events there) and
// OnFinish()ed when the fight's stage controller goes away or the artifact is removed (members
// unsubscribe exactly what Init subscribed). Its owner holds it, so Owner outlives it.
#include <string>

#include "game/core/IParam3TypesParser.h"
#include "game/core/Param3Types.h"

class LegendArtifactDefine;

class LAStayDealer : public IParam3TypesParser {
public:
    LegendArtifactDefine* Owner = nullptr;

    void ParseParams(const Param3Types&) override {}
    // Lets other code feed a value in during the fight.
    virtual void ParseParamsOut(const Param3Types&) {}
    virtual void Init() {}
    virtual void OnFinish() {}
    // A short progress text for the artifact's icon.
    virtual std::string GetTip() const { return ""; }

    // Flashes the owner's icon in the fight's artifact list; nothing without an owner.
    void PlayEffAnim() const;
};
