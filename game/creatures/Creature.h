#pragma once
// The base of every fighting actor on the grid (the player, enemies, neutral creatures and the
// stage's characters): its data, its virtual slots in the order kinds override them, and the
// base rules of walking (step points, paths, walkable and teleportable cells, walking a path)
// and of action points. Receiving and settling effects, turn hooks, death and the state machine
// build on this base; until they land those slots keep the base behaviour stated here.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/FiniteStateMachine.h"
#include "game/creatures/CreatureRecords.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/OFTCanBeHit.h"

class MapActorWalkPathfinder;
class CardV3Define;
class DelayDealerProxy;
class PlaceZoneParamsDefine;
class ReleaseZoneParamsDefine;
enum class EActionEffectContainerType;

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
    // STAND-IN for lastReleasePosPreview.ReleaseAtCrdnt until the release preview lands: the cell
    // at which the creature last released a card.
    ::Crdnt lastReleaseAtCrdnt{0, 0};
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
    bool NoBuffDebuffTake = false;
    std::optional<DamageEffectPreview> lastDmgEffPreview;
    eng::Ref<OnFloorThing> killedBy;
    eng::Ref<DelayDealerProxy> DDProxy;
    // Made with their lists when the fight starts.
    std::unique_ptr<HoldingStateMgr> AbilityHSMgr, EnvBuffDebuffHSMgr, ActBuffDebuffHSMgr, LogicHSMgr;
    bool hasEndMyTurn = false;
    // Empty until the actor states land.
    std::unique_ptr<FiniteStateMachine<Creature>> StateFSM;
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
    void RefreshOnPlayStart() override;
    // Every state's end runs, so no dealer keeps listening for a creature that is gone.
    void OnDestroy() override;

    // Slots Creature adds, in slot order.
    HoldingStateMgr* GetHSMgr(const std::string& mgrName) override;
    virtual std::unique_ptr<MapActorWalkPathfinder> GetWalkStepPathFinder(const CrdntList* whtPosList,
                                                                          const CrdntList* blkPosList);
    virtual CrdntList GetWalkStepPath(::Crdnt startCrdnt, ::Crdnt toGoCrdnt, const CrdntList* whtPosList,
                                      const CrdntList* blkPosList, MapActorWalkPathfinder* replcFinder);
    virtual int GetStepCostIntoThisTile(::Crdnt crdnt);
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
    bool IsHoldingActBuffDebuff(const std::string& key) const;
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
};
