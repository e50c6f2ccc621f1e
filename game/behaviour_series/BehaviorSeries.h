#pragma once
// The acts of the earlier behaviour-series layer: one use of a behaviour-series card by a thing
// on the grid (its executor) toward a cell. An act queues timed behaviours and tile attacks and
// opens the stage's behaviour session; the session's end is how its caller learns it is over.
// The kinds (attacks, moves, support) derive from BSActorAct.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/behaviour_series/ActorBehavior.h"
#include "game/behaviour_series/BSHelper.h"
#include "game/creatures/ActorStateFSM.h"
#include "game/map/BodyPos.h"
#include "game/map/InStageDispUtil.h"

class OnFloorThing;

class BehaviorSeries {
public:
    struct InfoParamsDefine {
        std::string NameKey;
        std::string DescKey;
        std::string IconName;
        InfoParamsDefine() = default;
        InfoParamsDefine(std::string nameKey, std::string descKey, std::string iconName)
            : NameKey(std::move(nameKey)), DescKey(std::move(descKey)), IconName(std::move(iconName)) {}
        const std::string& GetIconName() const { return IconName.empty() ? NameKey : IconName; }
    };

    BehaviorSeries(OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams);
    virtual ~BehaviorSeries() = default;

    eng::Ref<OnFloorThing> Executor;
    bool ShouldCreateBSSession = true;
    int sessId = -1;
    std::shared_ptr<InfoParamsDefine> InfoParams;
    float OnExeJustWaitDuration = 0;
    std::string OnExeTxtTip;
    std::string OnExeSound;
    std::string OnExeFXOnExecutor;
    EBodyPos OnExeFXOnExecutorPos = EBodyPos::Head;

    // The act's class name, for its log lines and its session's name.
    virtual const char* ClassName() const { return "BehaviorSeries"; }
    virtual bool RunSeries(std::function<void()> seriesEndDo);
    // Opens (or, without ShouldCreateBSSession, joins) the stage's session. False, with one
    // warning, when the manager refuses a new one because another still runs: the caller then
    // refuses the run, as its end call would never come.
    bool CreateBSSession(std::function<void()> seriesEndDo);
    void ShowExeTxtTip();
    void PlayOnExeFXOnExecutor();
    void PlayExeSound();
};

class BSActorAct : public BehaviorSeries, public HeldBSAct {
public:
    BSActorAct(OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams);

    int CostAP = 1;
    int SellPrice = 10;
    int CDRound = 0;
    int lastRunRound = -9999;
    bool IsHoldReleaseType = false;
    std::string HoldAnimName;
    bool HoldWithRefreshView = false;

    const char* ClassName() const override { return "BSActorAct"; }
    // Null in the base: each kind says where it may be aimed and what it affects.
    virtual std::optional<HLInfoList> GetPlaceablePosList(Crdnt startCrdnt, const CrdntList* whtPosList,
                                                          const CrdntList* blkPosList);
    virtual std::optional<HLInfoList> GetExecutablePosList(Crdnt startCrdnt, Crdnt exeCrdnt,
                                                           const CrdntList* whtPosList, const CrdntList* blkPosList);
    virtual bool CanRunAt(Crdnt startCrdnt, Crdnt exeCrdnt);
    // True when the act started, false when it refused (nothing paid, no session).
    virtual bool RunSeriesAt(Crdnt startCrdnt, Crdnt exeCrdnt, std::function<void()> seriesEndDo);

    bool IsInPlaceableCrdnt(Crdnt startCrdnt, Crdnt check);
    static std::optional<std::string> GetGroupName(Crdnt crdnt, const HLInfoList& allInfoList);
    static std::vector<HighlightTileInfo*> GetSameGroupTiles(Crdnt crdnt, HLInfoList& allInfoList);
    void ResetCD() { lastRunRound = -9999; }
    void RecordUseAndSetCD();
    bool IsCDOK() const;

    // What the hold-then-release state asks of the act it holds.
    bool RunHeldAt(Crdnt startCrdnt, Crdnt exeCrdnt, std::function<void()> seriesEndDo) override {
        return RunSeriesAt(startCrdnt, exeCrdnt, std::move(seriesEndDo));
    }
    std::vector<Crdnt> HeldExecutableCells(Crdnt startCrdnt, Crdnt exeCrdnt) override;

protected:
    // Affected cell -> the aiming cells (place entries) whose execute list holds it, cells in
    // order of first appearance.
    std::vector<std::pair<Crdnt, CrdntList>> AimsByAffectedCell(Crdnt startCrdnt, const CrdntList* whtList,
                                                               const CrdntList* blkList, const CrdntList* exeWhtList,
                                                               const CrdntList* exeBlkList);
    // Whether a creature executor has the points a run takes (true for other executors).
    bool ExecutorCanPay(int cost) const;
};

class BSAttackAct : public BSActorAct {
public:
    using BSActorAct::BSActorAct;
    bool WillBurnOutAP = false;

    const char* ClassName() const override { return "BSAttackAct"; }
    bool CanRunAt(Crdnt startCrdnt, Crdnt exeCrdnt) override;
    bool RunSeriesAt(Crdnt startCrdnt, Crdnt exeCrdnt, std::function<void()> seriesEndDo) override;
    virtual int GetAttVal() { return 1; }
    virtual bool IsThisNotCanBeHitThingAttackable(OnFloorThing*) { return false; }
    virtual bool HasAttackableThingsHere(Crdnt exeCrdnt);
    // Hit cell -> the aiming cells that affect it, cells in order of first appearance.
    virtual std::vector<std::pair<Crdnt, CrdntList>> GetAllHitableCrdntDict(Crdnt startCrdnt, const CrdntList* whtList,
                                                                           const CrdntList* blkList,
                                                                           const CrdntList* exeWhtList,
                                                                           const CrdntList* exeBlkList);
    virtual std::optional<CrdntList> GetExePosToHitThere(Crdnt startCrdnt, Crdnt checkHitCrdnt,
                                                         const CrdntList* whtList, const CrdntList* blkList);
    virtual void LaunchAll(Crdnt, Crdnt, HLInfoList&) {}
    virtual void PlayAttAnim(Crdnt exeCrdnt);
    virtual void DealSelfExeBehavior(const std::optional<BehaviorExeParamDefine>& selfRunBahavior, Crdnt exeCrdnt);
};

