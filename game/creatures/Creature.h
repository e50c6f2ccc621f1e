#pragma once
// The base of every fighting actor on the grid (the player, enemies, neutral creatures and the
// stage's characters): its data, its virtual slots in the order kinds override them, and the
// base rules of walking (step points, paths, walkable and teleportable cells, walking a path)
// and of action points; its life in a fight (start, holding-state managers, trigger keys, turn
// start and end, death, fake death and rebirth) and its state machine; and the receiving side of
// effects: records are kept as they arrive and settled together in the creature's own tick,
// through the previews that also serve the screens showing a card's effect before play.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/HoldingStateOp.h"
#include "game/creatures/CreatureRecords.h"
#include "game/creatures/IHoldingStateOwnerV2.h"
#include "game/map/OFTCanBeHit.h"

template <class T>
class FiniteStateMachine;
class MapActorWalkPathfinder;
class HoldingState;
class HoldingStateMgr;
class CardV3Define;
class DelayDealerProxy;
class PlaceZoneParamsDefine;
class ReleaseZoneParamsDefine;
enum class EActionEffectContainerType;
class ActorStateHoldThenRelease;
class ActorShiftPropCtrl;
class ActorActAndSeriesContextUtil;
struct ActReleasePosPreview;

class Creature : public OFTCanBeHit, public IHoldingStateOwnerV2 {
public:
    enum class EMoveMethod { Walk = 0, Teleport = 1 };
    friend constexpr int CgEnumCount(EMoveMethod) { return 2; }

    using ToReceiveActEffect = CreatureToReceiveActEffect;
    using DamageEffectPreview = CreatureDamageEffectPreview;
    using DamageFilterResult = CreatureDamageFilterResult;
    using PropReducePreview = CreaturePropReducePreview;
    using PropRegenPreview = CreaturePropRegenPreview;
    using ToExeActEffectsPreview = CreatureToExeActEffectsPreview;
    using ReceiveActEffectPreview = CreatureReceiveActEffectPreview;
    using NTFParamsAfterActEffOnOtherCreature = CreatureNTFParamsAfterActEffOnOtherCreature;
    using MoveTargetPosInfo = CreatureMoveTargetPosInfo;
    using CrdntList = std::vector<::Crdnt>;
    using RecList = std::vector<std::shared_ptr<ToReceiveActEffect>>;
    using EffList = std::vector<std::shared_ptr<EffectsUtilToActor>>;

    Creature();
    ~Creature() override;

    bool CanDoMove = true;
    ::Crdnt PosCrdntOnMyTurnStart{0, 0};
    bool IsAnyMoveInTurn = false;
    bool IsAnyMoveInFight = false;
    int movedRoundCnt = 0;
    EMoveMethod MoveMethod = EMoveMethod::Walk;
    int WalkStepPoint = 3;
    int walkStepPointRuntime = 0;
    float WalkTileDuration = 0.3f;
    int ExtraWalkStepNextTurn = 0;
    int TeleportRadius = 3;
    ::Crdnt walkToCrdnt{0, 0};
    std::set<int> RoundThatAttRun;
    bool CanDoCoreAct = true;
    std::string CoreActAttSound = "AttMoveSounds/Sword";
    std::string CoreActAttContainerName = "EmptyActContainer";
    std::string CoreActAttAnimEffectOnTileName = "Slash";
    std::string CoreActSupContainerName = "EmptyActContainer";
    std::string CoreActSupAnimEffectOnTileName = "EmptyAnimEffect";
    // The play defaults of its attacks: launch method, place zone (none: a cross of length 1 at
    // distance 1) and release rule (none: the single placed cell).
    EActionEffectContainerType CoreActAttContainerType{};
    std::shared_ptr<PlaceZoneParamsDefine> CoreActPlaceZoneParams;
    std::shared_ptr<ReleaseZoneParamsDefine> CoreActReleaseZoneParams;
    // The release preview of its last play (a copy; none before the first). The value record is
    // the card actuator's, named here without its header.
    std::shared_ptr<ActReleasePosPreview> lastReleasePosPreview;
    std::vector<std::shared_ptr<CardV3Define>> LastPlayedCards;
    bool CanTalkThisTurn = true;
    std::vector<std::string> TalkWords;
    std::vector<std::string> MissTalkWords;
    std::vector<std::string> BornTipWords;
    int ActionPointMax = 2;
    int ActionPointCurr = 2;
    bool ShouldKeepActionPoint = false;
    int apExtraAddNextTurn = 0;
    std::vector<std::shared_ptr<CardV3Define>> CardsThatHitMeRecList;
    std::vector<std::shared_ptr<ToReceiveActEffect>> toRcvActEffRecsThisFrame;
    std::vector<std::shared_ptr<ToReceiveActEffect>> lastRcvActEffRecsThisFrame;
    std::map<std::string, int> hpLoseSourceCnt;
    // While TakeDamage reduces the HP: the loss the hit asked for before "hs_actBuff_noDeath"
    // capped its preview; 0 otherwise.
    int hpLossAskedByHit = 0;
    bool NoBuffDebuffTake = false;
    std::optional<DamageEffectPreview> lastDmgEffPreview;
    eng::Ref<OnFloorThing> killedBy;
    eng::Ref<DelayDealerProxy> DDProxy;
    // Made with their lists when the fight starts.
    std::unique_ptr<HoldingStateMgr> AbilityHSMgr, EnvBuffDebuffHSMgr, ActBuffDebuffHSMgr, LogicHSMgr;
    bool hasEndMyTurn = false;
    // An ActorStateFSM, made when the fight starts.
    std::unique_ptr<FiniteStateMachine<Creature>> StateFSM;
    eng::Ref<ActorShiftPropCtrl> ShiftPropCtrl;
    bool IsUndeadCreature = false;
    bool isInFakeDeath = false;
    int rebirthFromFakeDeathCountdown = 1;
    int angerBeforeUseCards = 0;
    bool hasStartMyTurn = false;
    bool isRunningInMyTurn = false;
    std::string ReplaceDeathFX;

    // Overrides of the thing bases.
    bool CanStepInto() override { return isInFakeDeath; }
    bool IsMovableReal() override { return true; }
    // The managers (ability, environment, act buff/debuff, logic), the state machine and the
    // helpers; a floating creature gets "hs_actBuff_fly".
    void RefreshOnPlayStart() override;
    // Every state's end runs, so no dealer keeps listening for a creature that is gone.
    void OnDestroy() override;
    // The runners first, then the settling of this frame's records, then the frozen tint.
    void Update() override;
    // Points refilled, moves and core action allowed, the blocking debuffs applied; a creature in
    // fake death counts down or tries to rise instead.
    void RefreshOnMyTurnStart() override;
    // An immortal creature sheds its negative states.
    void RefreshOnMyTurnEnd() override;
    bool HasActionDoneInMyTurn() override { return true; }
    void SetAllActionDoneInMyTurn() override {}
    void OnStandPosChanged(::Crdnt from) override;
    // Undead never die; otherwise HP below 1 (a creature being destroyed is not dead by this).
    bool HasDead() override;
    void Die() override;
    void DoAttackActAnim() override { OFTCanBeHit::DoAttackActAnim(); }
    // "hs_actBuff_noDeath" caps a loss above 1 at 1; "OnHPLose" follows every call.
    void ReduceHP(int reduce) override;
    int ReduceDefenseVal(int reduce) override;
    // A berserk creature gains anger in place of defence.
    void AddDefenseVal(int add) override;

    // Slots Creature adds, in slot order.
    HoldingStateMgr* GetHSMgr(const std::string& mgrName) override;
    virtual std::unique_ptr<MapActorWalkPathfinder> GetWalkStepPathFinder(const CrdntList* whtPosList,
                                                                          const CrdntList* blkPosList);
    virtual CrdntList GetWalkStepPath(::Crdnt startCrdnt, ::Crdnt toGoCrdnt, const CrdntList* whtPosList,
                                      const CrdntList* blkPosList, MapActorWalkPathfinder* replcFinder);
    // 1 when every step costs the walker 1, else the floor's step cost (0 without a floor).
    int GetStepCostIntoThisTile(::Crdnt crdnt);
    // GetStepCostIntoThisTile of every board cell (x * 8 + y), the walker's state asked once.
    std::array<int, 64> StepCostsOfBoard();
    // Whether every cell costs this walker 1 step point whatever its floor (floating, the dark king).
    virtual bool EveryStepCostsOne() const;
    virtual void DetectWalkableArea() {}
    virtual void DoWalkToCrdnt(std::function<void()> onEndDo);
    virtual void ExitWalkMode() {}
    virtual void NtfStandPosChangedByExternal() {}
    virtual void NtfMoveStoppedByExternal() {}
    virtual void GetReadyToDoCoreAct() {}
    // The base never calls onActEndDo.
    virtual void StartCoreAct(std::function<void()> onActEndDo) { (void)onActEndDo; }
    virtual void AfterEndCoreAct() {}
    virtual void ExitCoreActMode() {}
    // Nothing in the base; the player answers its hand and deck, an enemy its cards.
    virtual std::optional<std::vector<std::shared_ptr<CardV3Define>>> GetAllMyHandCardDefines() { return std::nullopt; }
    virtual std::optional<std::vector<std::shared_ptr<CardV3Define>>> GetAllMyCardDefines() { return std::nullopt; }
    virtual int GetActionPointMax() { return ActionPointMax; }
    // A copy of CoreActPlaceZoneParams, or the default cross.
    virtual PlaceZoneParamsDefine GetMyAttCoreActPlaceZone();
    // No cap at the maximum.
    virtual void RegenerateActionPoint(int amt);
    // Keeps the record for the creature's next settling (a record that is null is dropped).
    virtual void RecordActEffToRcvThisFrame(std::shared_ptr<ToReceiveActEffect> record);
    virtual bool IsMyOpponent(OnFloorThing* oft) {
        (void)oft;
        return false;
    }
    virtual bool IsMyTeammate(OnFloorThing* oft) {
        (void)oft;
        return false;
    }
    virtual bool IsFromOpponent(const ToReceiveActEffect& recEff) {
        (void)recEff;
        return true;
    }

    // Receiving and settling effects.
    virtual void SettleRecordedActEffThisFrame();
    // The batch is the creature's own pending list: records handed meanwhile join it.
    virtual void DealAllActEffResult(RecList& recList);
    virtual void MakePreviewEffect(const std::shared_ptr<ToReceiveActEffect>& orgRcvEff,
                                   const ReceiveActEffectPreview& preview);
    bool TakeDamage(const std::optional<DamageEffectPreview>& damagePreview, const ToReceiveActEffect& orgRcvEff,
                    const ReceiveActEffectPreview& preview);
    void DealDamageTransfer(const DamageEffectPreview& damagePreview);
    void ReducePropByPreview(const std::optional<PropReducePreview>& reducePreview);
    void RegenPropByPreview(const std::optional<PropRegenPreview>& regenPreview);
    void TakeAbilities(const std::vector<HoldingStatePreview>& abilityList, OnFloorThing* oftGiver);
    void TakeActBuffDebuff(const std::vector<HoldingStatePreview>& actBuffDebuffList, OnFloorThing* oftGiver,
                           const ToReceiveActEffect& orgRcvEff);
    void DealFirstLogicEffectOnActor(const ToReceiveActEffect& orgRcvEff);
    void DealLogicEffectOnActor(const ToReceiveActEffect& orgRcvEff);
    void ReceiveNTFBeforeActEffOnOtherCreature(const NTFParamsAfterActEffOnOtherCreature& ntfParams,
                                               const std::vector<CommClassWithStrParamsConf>& dealerList);
    void ReceiveNTFAfterActEffOnOtherCreature(const NTFParamsAfterActEffOnOtherCreature& ntfParams,
                                              const std::vector<CommClassWithStrParamsConf>& dealerList);
    virtual void ReceiveNTFAfterActEffOnOtherCreatureSTD(const NTFParamsAfterActEffOnOtherCreature& ntfParams);
    virtual void DealAfterTakeDamage(const DamageEffectPreview& damagePreview, const ToReceiveActEffect& orgRcvEff) {
        (void)damagePreview, (void)orgRcvEff;
    }
    virtual void SetKilledBy(OnFloorThing* oft, const ToReceiveActEffect* orgRecEff);
    OnFloorThing* KilledBy() const { return killedBy.Get(); }
    const std::optional<DamageEffectPreview>& LastDmgEffPreview() const { return lastDmgEffPreview; }
    void AddHPLoseSourceCnt(const std::string& key);
    int GetHPLoseSourceCnt(const std::string& key) const;
    static bool WithTheExecutor(const RecList* rcvEffList, const OnFloorThing* oftThing);
    void AddBuffDebuffWrap(OnFloorThing* oftGiver, const std::string& key, int ovEffVal, int countdownInt);
    void DealOnSomeBuffRemoved(const std::string& key) { (void)key; }

    // Previews: what a record would do; nothing here changes the creature.
    virtual ReceiveActEffectPreview CalculateToRcvActEffectPreview(const ToReceiveActEffect& recEff);
    DamageEffectPreview GetDamageEffectsPreviewOnMe(const EffList& effUtilList, const ToReceiveActEffect* recEff);
    virtual DamageFilterResult FilterDamageVal(int damageVal, const ToReceiveActEffect* recEff);
    PropReducePreview GetPropReducePreview(const EffList& effUtilList);
    // hp is not read.
    PropRegenPreview GetPropRegenPreview(int hp, int defenseVal, const EffList& effUtilList);

    // Life in a fight.
    // Sends the key to the environment, ability, act buff/debuff and logic managers, then counts
    // down the same but the abilities; a missing manager is skipped.
    void TriggerForHSMgrs(const std::string& actKey);
    virtual void DealOnEnvBuffDebuffChange(const std::shared_ptr<HoldingState>& hs, EHoldingStateOp op);
    virtual void DealOnActBuffDebuffChange(const std::shared_ptr<HoldingState>& hs, EHoldingStateOp op);
    virtual void EndMyTurn();
    bool HasEndMyTurn() const { return hasEndMyTurn; }
    void SetHasEndMyTurn(bool v) { hasEndMyTurn = v; }
    bool HasStartMyTurn() const { return hasStartMyTurn; }
    void SetHasStartMyTurn(bool v) { hasStartMyTurn = v; }
    bool IsRunningInMyTurn() const { return isRunningInMyTurn; }
    bool ShouldResumeCanDoMoveAfterMyTurn();
    void CleanAllDebuff();
    virtual void RcvNTFSomeCreatureDied(Creature* c);
    virtual void RunFakeDeath();
    virtual bool RebirthFromFakeDeath();
    int AngerBeforeUseCards() const { return angerBeforeUseCards; }
    void SetAngerBeforeUseCards(int v) { angerBeforeUseCards = v; }

    // The state machine.
    void InitStateFSM();
    ActorStateHoldThenRelease* GetStateHoldThenRelease();
    // The end call of a released attack: back to the normal state.
    virtual void OnHoldThenReleaseStateEndDo();

    // Queries and simple operations.
    int GetWalkStepPoint() const { return walkStepPointRuntime; }
    // True when the points covered the cost; the points never go below 0 either way.
    bool CostWalkStepPoint(int cost);
    void AddWalkStepPoint(int add);
    void AddAPMax(int add);
    int GetMaxUsableAP() { return ActionPointMax; }
    // Paid only in full: a shortfall takes nothing.
    void CostActionPoint(int cost);
    void CostActionPointOnStandCrdnt();
    void SetWalkToCrdnt(::Crdnt crdnt) { walkToCrdnt = crdnt; }
    bool IsHoldingActBuffDebuff(std::string_view key) const;
    std::optional<std::string> GetTranslatedTalkWords() const;
    std::optional<std::string> GetRandomBornTipWords() const;

    // Paths and reachable cells.
    int GetTotalStepPointCostOfPath(const CrdntList* pathNodes);
    CrdntList CropPathNodesByStepPoint(const CrdntList& pathNodes, int stepPointCanUse);
    std::vector<MoveTargetPosInfo> GetAllWalkablePos(::Crdnt startCrdnt, int stepPoint, const CrdntList* whtPosList,
                                                     const CrdntList* blkPosList, MapActorWalkPathfinder* replcFinder);
    std::vector<MoveTargetPosInfo> GetAllTeleportablePos(::Crdnt startCrdnt, int radius, const CrdntList* whtPosList,
                                                         const CrdntList* blkPosList);
    std::optional<std::vector<MoveTargetPosInfo>> GetAllMoveReachablePos(::Crdnt startCrdnt, int walkStepPoint,
                                                                         const CrdntList* whtPosList,
                                                                         const CrdntList* blkPosList);

protected:
    // The translation of key as a white floating text at the creature.
    void Tip(const std::string& key);
    eng::Routine DelayedTip(std::string key, float delay);
    // The value of the first state key in the manager, 0 without one (or without the manager).
    static int ValueOf(const HoldingStateMgr* mgr, std::string_view key);

private:
    void DealActorActAndSeries(OnFloorThing* executor, const std::vector<CommClassWithStrParamsConf>& actList,
                               const std::vector<CommClassWithStrParamsConf>& seriesList,
                               const std::shared_ptr<ActorActAndSeriesContextUtil>& context);
    int envListenerId = 0;
    int actListenerId = 0;
};
