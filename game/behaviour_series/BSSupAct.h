#pragma once
// The support act of the behaviour-series layer: it targets a creature (the user or a teammate)
// within reach, regenerates its hit points or action points and may run one logic effect. Its
// listed buffs make it runnable on any target the receiver test lets through; they are shown by
// the card, not given by the act.
#include <memory>
#include <vector>

#include "game/behaviour_series/ActorBehaviors.h"
#include "game/behaviour_series/BehaviorSeries.h"
#include "game/logic_effects/LogicEffect.h"

class Creature;

enum class ESupReceiver { Self = 0, Teammate = 1, SelfNTeammate = 2 };
inline int CgEnumCount(ESupReceiver) { return 3; }

using SupRegenPropParamsDefine = ABARegenProp::SupRegenPropParamsDefine;

class BSSupAct : public BSActorAct {
public:
    struct ParamsDefine {
        ESupReceiver Receiver = ESupReceiver::Self;
        int RngVal = 1;
        std::shared_ptr<const std::vector<SupRegenPropParamsDefine>> RegenProps;
        std::shared_ptr<const std::vector<BuffDebuffExeParamDefine>> BuffDebuffs;
        LogicEffectRunParam LogicEffectRun;
        ParamsDefine() = default;
        ParamsDefine(ESupReceiver receiver, int rngVal, std::shared_ptr<const std::vector<SupRegenPropParamsDefine>> regen,
                     std::shared_ptr<const std::vector<BuffDebuffExeParamDefine>> buffs)
            : Receiver(receiver), RngVal(rngVal), RegenProps(std::move(regen)), BuffDebuffs(std::move(buffs)) {}
    };

    BSSupAct(ParamsDefine p, int costAp, OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams);
    ParamsDefine Param;

    const char* ClassName() const override { return "BSSupAct"; }
    std::optional<HLInfoList> GetPlaceablePosList(Crdnt startCrdnt, const CrdntList* whtPosList,
                                                  const CrdntList* blkPosList) override;
    std::optional<HLInfoList> GetExecutablePosList(Crdnt startCrdnt, Crdnt exeCrdnt, const CrdntList* whtPosList,
                                                   const CrdntList* blkPosList) override;
    bool CanRunAt(Crdnt startCrdnt, Crdnt exeCrdnt) override;
    bool RunSeriesAt(Crdnt startCrdnt, Crdnt exeCrdnt, std::function<void()> seriesEndDo) override;
    virtual CrdntList GetAllExectablePosInPlacablePosList(Crdnt startCrdnt, const CrdntList* whtPosList,
                                                          const CrdntList* blkPosList);
    virtual std::vector<std::pair<Crdnt, CrdntList>> GetAllSupableCrdntDict(Crdnt startCrdnt, const CrdntList* whtList,
                                                                           const CrdntList* blkList,
                                                                           const CrdntList* exeWhtList,
                                                                           const CrdntList* exeBlkList);
    Creature* GetTargetCreatureInExePos(Crdnt exeCrdnt) const;
};
