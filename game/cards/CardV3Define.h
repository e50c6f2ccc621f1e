#pragma once
// A card of the game (player, enemy, neutral and item cards) and its state while it lives in a
// deck, a hand or an enemy's plan. The loader keeps the pristine assets; every card that takes
// part in play is a clone (ObjectMaker::DeepClone, or the copy constructor): every nested record
// and list is copied, the run-time state too, while `RuntimeThings.Owner` and
// `RuntimeThings.CopyFrom` stay references and the cached refresher is never copied (a clone
// makes its own on first use). So changing a clone never changes the asset or another clone.
//
// Operations that find nothing return 0, false, (0, 0), an empty list or nothing; none throws.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/cards/CardKinds.h"
#include "game/cards/MageOffensiveMode.h"
#include "game/core/CommClassWith3TypesParamConf.h"
#include "game/core/CommClassWithStrParamsConf.h"
#include "game/core/Param3Types.h"
#include "game/creatures/EffectRecords.h"
#include "game/map/BodyPos.h"

class Creature;
class CardV3Define;

constexpr int CgEnumCount(EBodyPos) { return 3; }

// The card's refresher (the family is in CardRefreshDealers.h): recomputes run-time values from
// the fight while the card is in a hand. The owner may be none (the full card view).
class ICardV3RefreshDealer {
public:
    virtual ~ICardV3RefreshDealer() = default;
    virtual void ParseStrParam(const std::string& strParam) = 0;
    virtual void DealRefreshCard(CardV3Define* card, Creature* owner) = 0;
    virtual void RefreshOnDrawMe(CardV3Define* card, Creature* owner) = 0;
    virtual void RefreshOnDiscardMe(CardV3Define* card, Creature* owner) = 0;
};

// A refresher told when its card is played.
class ICardV3DlrSetCurrDrawPlayed {
public:
    virtual ~ICardV3DlrSetCurrDrawPlayed() = default;
    virtual void SetCurrDrawTimesPlayed(CardV3Define* card) = 0;
};

// A refresher that wrote a damage computed from a captured start value. Before the card forgets
// it (ResetAndDealOvCardRefresh) it takes its own contribution back off the damage, so the next
// refresher captures the card's own damage and not a value it had already raised.
class ICardV3DlrWithdrawOnReset {
public:
    virtual ~ICardV3DlrWithdrawOnReset() = default;
    virtual void WithdrawContribution(CardV3Define* card) = 0;
};

// A keyword tip shown with the card.
struct StCardKeyTip {
    std::string Key;
    std::string Desc;
    std::string OvEffectValStr;  // replaces "{{EffectVal}}" in the text when not empty
};

// A related card shown in the card's tips.
struct RelCardInfo {
    std::string Key;
    bool IsUpgraded = false;
    bool IsDestroyAfterUse = false;
    bool IsDestroyAfterTurnEnd = false;
};

class CardV3Def_Base {
public:
    enum class EAPCostType { Constant = 0, BurnX = 1 };
    friend constexpr int CgEnumCount(EAPCostType) { return 2; }

    std::string LocNameKey;  // the card's key (the asset name) and its name's translation key
    std::string OvLocNameKey;
    std::string IconName;
    ECardQuality Quality = ECardQuality::Normal;
    ECardMainType MainType = ECardMainType::Attack;
    ECardSubType SubType = ECardSubType::Model;
    ECardMagicSeries CardMagicSeries = ECardMagicSeries::None;
    int CardAsAmt = 1;
    bool CanPlayThisSPCard = false;
    bool CanUseOnSelf = false;
    bool CanUseOnOpponent = false;
    bool CanUseOnTeammate = false;
    bool IgnoreRlsDetect = false;
    bool RlsAsJumpSlashLike = false;
    bool IsMageOffensiveModeLimited = false;
    EMageOffensiveMode VallidMageOffensiveMode = EMageOffensiveMode::Projectile;
    bool IsMageDmgIgnoreMode = false;
    EAPCostType APCostType = EAPCostType::Constant;
    int APCostVal = 1;
    bool IsUseThreat = false;
    int ThreatVal = 0;
    int ExecuteTimes = 1;
    bool UseAsCloneOne = false;
    int MissRate = 0;  // thousandths
    bool SpreadAvoidMultiSame = false;
    bool DestroyAfterUseInStage = false;
    bool AddAPCostAfterUseInStage = false;
    bool DestroyAfterTurnEnd = false;
    bool HoldInHand = false;
    bool NotRemovable = false;
    std::vector<StCardKeyTip> KeyTips;
    std::vector<StCardKeyTip> OvUpKeyTips;
    std::vector<RelCardInfo> RelCardsInfo;
    std::vector<RelCardInfo> OvUpRelCardsInfo;
};

struct CardV3Def_CardAudiovisual {
    float DelayDuration = 0;
    std::string SoundOnExe;
    std::string HeadImageOnExe;
    std::string HeadImageSound;
    bool ShouldFacingPlacePos = true;
    bool DoNotPlayDefaultAct = false;
    std::string ExecutorFX;
    EBodyPos ExecutorFXPos = EBodyPos::Head;
    std::vector<std::string> ExecutorPopTxtKeys;
    std::vector<std::string> TxtTipKeys;
    std::string RumbleNameKey;
};

// Effects on the card piles; any part may be missing.
struct EffectsUtilToCardPlaying {
    std::optional<DrawCardActPreview> DrawCardAct;
    std::optional<DiscardCardActPreview> DiscardCardAct;
    std::optional<DestroyCardActPreview> DistroyCardAct;
    std::optional<UpgradeCardActPreview> UpgradeCardAct;
    std::optional<CopyCardActPreview> CopyCardAct;
    std::optional<ExtPickCardActPreview> ExtPickCardAct;
};

// One effect group of a card, bound to a trigger and a receiver.
class CardV3Def_TriggerAndRun {
public:
    enum class ETriggerCategory { TargetActor = 0, ExecutorActor = 1, PlayerCardPlaying = 2 };
    friend constexpr int CgEnumCount(ETriggerCategory) { return 3; }
    using ETriggerForWho = ::ETriggerForWho;

    ETriggerCategory TriggerCategory = ETriggerCategory::TargetActor;
    ETriggersOfActorTarget TriggersOfActorTarget = ETriggersOfActorTarget::OnHitTarget;
    ETriggersOfCardPlay TriggersOfCardPlay = ETriggersOfCardPlay::BeforeRunCards;
    ETriggerForWho TriggerForWho = ETriggerForWho::TargetActor;
    SharedRecordList<EffectsUtilToActor> EffectsToActor;
    SharedRecordList<EffectsUtilToCardPlaying> EffectsToCardPlaying;
    CommClassWithStrParamsConf ExtraDealerConf;

    // The card's main hit on its target.
    bool IsOnHitTargetGroup() const;
    // Category PlayerCardPlaying with this trigger and receiver.
    bool IsCardPlayingGroup(ETriggersOfCardPlay trigger, ETriggerForWho who) const;
};

struct CardV3Def_OvActContainerAndZones {
    bool IsOverrideActEffectContainer = false;
    EActionEffectContainerType ActionEffectContainerType = EActionEffectContainerType::Projectile;
    std::string ContainerPrafabName = "EmptyActContainer";
    int ProjectileFlyLenth = 8;
    bool CanContainerHitTeammate = false;
    int HitTeammatePercent = 100;
    bool IsOverrideActAnimEffectOnTile = false;
    std::string ActAnimEffectOnTilePrafabName = "EmptyAnimEffect";
    bool IsOvAnimEffLogicEffectTile = false;
    CommClassWith3TypesParamConf OvAnimEffOKLET;
    CommClassWith3TypesParamConf OvAnimEffFailLET;
    int ExtraPlaceZoneLen = 0;
    bool IsOverridePlaceZone = false;
    PlaceZoneParamsDefine PlaceZoneParams;
    bool IsOverrideReleaseZone = false;
    ReleaseZoneParamsDefine ReleaseZoneParams;
    bool IsOverrideHLTiles = false;
    std::string PlacableZoneHLTileName;
    std::string ReleaseZoneHLTileName;
    bool IsOverridePreviewZone = false;
    std::string PreviewHLZoneDealer;
    Param3Types ParamForPreviewHLZoneDealer;
    std::string PreviewHLTileName;
};

struct CardV3Def_OvCardUsable {
    bool IsOverrideCardUsableRules = false;
    std::string CardUsableFilter;
    bool IsWithAnyMapMoveForSelf = false;
    bool CanTacticEffectToContainer = false;
    bool IsTacticMustUseToCreature = false;
    std::vector<std::string> OtherCanEffThingClasses;
    bool CanAlwaysRClickAutoPlay = false;
};

struct CardV3Def_OvCardPlayMethod {
    bool IsOverrideCardPlayMethod = false;
    CommClassWithStrParamsConf ASWithActContainerToTarget;
    std::string CardRefresherDealer;
    std::string CardRefresherDealerStrParam;
    bool IsRefreshValidInNoneStage = false;
};

class CardV3Def_CardUIOptions {
public:
    enum class EDispQuality { Normal = 0, Advanced = 1, Rare = 2 };
    friend constexpr int CgEnumCount(EDispQuality) { return 3; }

    EDispQuality DispQuality = EDispQuality::Normal;
    bool NotShowDmgVal = false;
    bool ShowDmgValOfNoneAttCard = false;
    bool HideDmgValIfZero = true;
    std::string DmgValDisp = "{{dmg_constV}}";
    std::string DefenseValDisp = "{{defenseVal_constV}}";
    bool IsOverrideDispPlan = false;
    std::string PlanSpriteName;
    std::string PlanTipTxt;
    bool ShowInEnemyActList = true;
    std::string ActAreaAnimName = "ActAreaCrossD1";
    bool ShouldShowZoneTip = false;
    std::vector<std::string> ExtraZoneTips;
};

struct CardV3Def_CardPoolConf {
    int AmtInPool = 0;
    bool CleanIfTaken = false;
    bool ShowInLibIfAmt0 = false;
    int LeastChapter = 1;
    int LeastClassPlayedTimes = 0;
    int LeastCharPlayedTimes = 0;
    bool NoSelling = false;
};

struct CardV3Def_UpgradeAndUnlock {
    int UnlockActorGlbLv = 0;
    int UnlockPrice = 0;
    int MaxUpgradeLv = 1;
    CommClassWith3TypesParamConf UpgradeDealer;
};

struct CardV3Def_AIOptions {
    int WT_ActEffFromStandPosToTargetDist = 0;
    bool IsRankCrossD2 = false;
    bool ShouldChargeStepPointByDistToTarget = false;
    bool IsForPushImpact = false;
    bool IsAllSameScoreIfCanAtt = false;
    bool IsRepaceMovement = false;
    bool IsKeyCardForAI = false;
};

struct CardV3Def_CardInSessUseDealer {
    CommClassWith3TypesParamConf DealerAfterStageEnd;
};

// A change that can be applied to a card (RunChangeRecordEffects).
struct CardPropValChangeRecord {
    std::string Key;
    int APAddition = 0;
    int OnHitConstAttDmgAddition = 0;
};

class CardV3Define {
public:
    // The card's state during the run; a card's copy copies it (the references stay shared).
    class RuntimeThingsDefines {
    public:
        eng::Ref<Creature> Owner;
        int UpgradeLv = 0;
        int PlayedTimes = 0;
        int PlayedTimesSess = 0;
        int DrawToHandTimes = 0;
        std::shared_ptr<CardV3Define> CopyFrom;
        bool MarkAsMustDrawFirst = false;
        bool MarkAsHolding = false;
        int IntFlag1 = 0;
        int IDInBackpack = 0;
        int SaveInt1 = 0;
        std::vector<RuntimeIntAddition> APChangeAdditions;
        int PlayedAfterDrawnLastTimeFlag = 0;

        int GetTotalAPChangeAddition() const;
        // Nothing for an addition of 0 or an empty key; else the one record under the key.
        void AddOrRefreshAPAddition(const std::string& key, int addition);
        void RemoveAPAdditionByKey(const std::string& key);
        // The owner, the level and the additions; every other field at its default.
        std::shared_ptr<RuntimeThingsDefines> CloneMe() const;
    };
    // Reserved for per-turn state; nothing reads or writes it.
    class TurnRuntimeThingsDefines {};

    CardV3Define();
    CardV3Define(const CardV3Define& o);
    CardV3Define& operator=(const CardV3Define& o);
    CardV3Define(CardV3Define&&) noexcept = default;
    CardV3Define& operator=(CardV3Define&&) noexcept = default;
    ~CardV3Define();

    std::string Name;
    CardV3Def_Base Base;
    CardV3Def_CardAudiovisual Audiovisual;
    SharedRecordList<CardV3Def_TriggerAndRun> TriggerAndRunList;
    CommClassWith3TypesParamConf TriggerEffectOnMapTile;
    CommClassWithStrParamsConf TriggerEffectBeforeCardFly;
    CommClassWithStrParamsConf TriggerEffectOnPlayerCoreActEndDo;
    CommClassWith3TypesParamConf MultiCardPlayDealerBeforeRun;
    CommClassWithStrParamsConf TriggerEffectOnExhausted;
    CardV3Def_OvActContainerAndZones OvActContainerAndZones;
    CardV3Def_OvCardUsable OvCardUsable;
    CardV3Def_OvCardPlayMethod OvCardPlayMethod;
    CardV3Def_CardUIOptions CardUIOptions;
    CardV3Def_CardPoolConf CardPoolConf;
    CardV3Def_UpgradeAndUnlock UpgradeAndUnlock;
    CardV3Def_AIOptions AIOptions;
    CardV3Def_CardInSessUseDealer InSessUseDealer;
    std::shared_ptr<RuntimeThingsDefines> RuntimeThings;  // null only when a caller dropped it
    std::shared_ptr<TurnRuntimeThingsDefines> TurnRuntimeThings;

    void RefreshNameDisp();
    bool IsItemCard() const;
    bool IsAttMdlCard() const;
    // The cost to pay now: Constant pays APCostVal, BurnX pays leftAP, plus the additions, at
    // least 0. The least cost counts BurnX as 1.
    int GetAPCostRuntime(int leftAP) const;
    int GetLeastAPCostRuntime() const;
    // The points a burn-all card of a selection burns: those the selection's other cards leave.
    static int BurnXLeftAP(const std::vector<std::shared_ptr<CardV3Define>>& selection, int leftAP);
    int GetStepPointCostConstVal() const;
    std::vector<std::shared_ptr<CardV3Def_TriggerAndRun>> GetAllTrigerRunOnHitTargetActor() const;
    int GetOrgConstAttDamageToTargetActor() const;
    int GetRuntimeConstAttDamageToTargetActor() const;
    int GetRuntimeConstAttDamageToExecutorActor() const;
    EAttackAttribute GetAttAttackAttribute() const;
    std::pair<int, int> GetRuntimeRndAttDamageBeforeUse() const;
    int GetAttDamageAddPercentUse() const;
    std::pair<int, int> GetRuntimeRndDefenseBeforeUse() const;
    int GetBaseDispDefenseValToTargetActor() const;
    int GetBaseDispDefenseValToSelf() const;
    int GetHPRegenValToSelf() const;
    int GetPropAPRegenValToSelf() const;
    int GetPropWalkStepRegenValToSelf() const;
    int GetPropRegenValToSelf() const;
    std::vector<HoldingStatePreview> GetHoldingStates() const;
    std::vector<HoldingStatePreview> GetAbilityHoldingStates() const;
    int GetSumCountdownOfHS(const std::string& hsKey) const;
    std::optional<CommClassWithStrParamsConf> GetLogicEffectOnActor() const;
    std::string GetLogicToActorParam() const;
    // The card's own record (so an upgrade can change it), or null.
    CommClassWithStrParamsConf* GetExNTFToExecutor() const;
    std::optional<CommClassWithStrParamsConf> GetExtraDealer() const;
    bool IsHoldOnEndTurnCard() const;
    std::vector<std::shared_ptr<EffectsUtilToActor>> GetEffToTargetActorOnHoldAtTrunEnd() const;
    // Null when no group fits.
    const SharedRecordList<EffectsUtilToCardPlaying>* GetEffectsOnCardPlayingAct(ETriggersOfCardPlay trigger) const;
    int GetCardAmtToDraw() const;
    SharedRecordList<CardV3Def_TriggerAndRun> GetDeepCopiedTRList() const;
    // Rolls the random damage and property values of the on-hit groups before an enemy use.
    void DealBeforeUseCard();
    void DealBeforeAIRun();
    void RunChangeRecordEffects(const CardPropValChangeRecord& rec);

    ICardV3RefreshDealer* RuntimeRefreshDealer() const { return runtimeRefreshDealer.get(); }
    // Creates the refresher on first use (parsing its parameter text), then runs it; false when
    // the card names none or the name makes nothing (tried again next call).
    bool DealOvCardRefresh(Creature* owner);
    void ResetAndDealOvCardRefresh(Creature* owner);
    void DealOvCardRefreshOnDrawMe(Creature* owner);
    void DealOvCardRefreshOnDiscardMe(Creature* owner);
    // The wizard's projectile bonus: 20 % of the on-hit damage, replaced (never compounded) on
    // every call; removed in grid-target mode.
    bool DealMageCardRefresh(Creature* owner);
    int GetMagePrjctlAdditionPercent() const;
    int CalculatePriceInShop() const;
    // One upgrade step through the card's upgrade dealer; does not test MaxUpgradeLv.
    void RunUpgrade();

protected:
    std::unique_ptr<ICardV3RefreshDealer> runtimeRefreshDealer;

private:
    int TotalAPAddition() const;
};

void from_json(const nlohmann::json& j, StCardKeyTip& c);
void from_json(const nlohmann::json& j, RelCardInfo& c);
void from_json(const nlohmann::json& j, CardV3Define& c);
