#pragma once
// The plain records that carry every effect to a creature in a fight: the enumerations of
// sources, attack attributes, tags and properties; the attack, property-change, holding-state
// and extra-card parts of an effect; the trigger group; the keyed run-time additions; and the
// card act previews. Configuration stores enumerations by number, so the numbers never change.
//
// Records are shared by reference (std::shared_ptr) where the game shares them: a trigger group
// handed to a creature is the card's own group. Copying a record (ObjectMaker::DeepClone) copies
// every nested record and list, so two holders of one definition never change each other's.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ActorProp.h"
#include "game/core/CommClassWith3TypesParamConf.h"
#include "game/core/CommClassWithStrParamsConf.h"
#include "game/core/Crdnt.h"
#include "game/core/Param3Types.h"

// A list of shared records whose copy copies the records too: a copied definition shares
// nothing with its source, while holders of the same list object still share its records.
template <class T>
class SharedRecordList : public std::vector<std::shared_ptr<T>> {
public:
    using Base = std::vector<std::shared_ptr<T>>;
    using Base::Base;
    SharedRecordList() = default;
    SharedRecordList(const SharedRecordList& o) : Base() {
        this->reserve(o.size());
        for (const auto& e : o) this->push_back(e ? std::make_shared<T>(*e) : nullptr);
    }
    SharedRecordList(SharedRecordList&&) noexcept = default;
    SharedRecordList& operator=(const SharedRecordList& o) {
        if (this != &o) {
            SharedRecordList copy(o);
            this->swap(copy);
        }
        return *this;
    }
    SharedRecordList& operator=(SharedRecordList&&) noexcept = default;
};

enum class EEffectFrom {
    Card = 0,
    Equipment = 1,
    BuffDebuff = 2,
    Trap = 3,
    LogicOfCard = 4,
    LegendArtifact = 5,
    BuffAnger = 6,
    BornKick = 7,
    Interactive = 8,
    BuffMoneyVIP = 9,
    StrikeBack = 10,
    Env = 11,
    HoldingCard = 12,
    Chaos = 13,
    LightningBall = 14,
    Luopan = 15,
    BuffTrickCombo = 16,
};
constexpr int CgEnumCount(EEffectFrom) { return 17; }

enum class EAttackAttribute {
    Physical = 0,
    Force = 1,
    Fire = 2,
    Burn = 3,
    Ice = 4,
    Poison = 5,
    Bleed = 6,
    Empty = 7,
    Lightning = 8,
    Acid = 9,
    Explosion = 10,
    Air = 11,
};
constexpr int CgEnumCount(EAttackAttribute) { return 12; }

enum class EAttackTag {
    Critical = 0,
    ArmorIgnore = 1,
    ArmorBreak = 2,
    OnlyDmgArmor = 3,
    DoubleIfDebuff = 4,
    ThrowingKnife = 5,
    DoubleIfArmored = 6,
    TripleIfArmored = 7,
    Star = 8,
    ArmorIgnoreIfIndMark = 9,
    LightningSpread = 10,
    PullOutKnife = 11,
    PullOutKnifePlus = 12,
    Luopan = 13,
    TrapHitMarkStrike = 14,
    TrapHitMarkStrikePlus = 15,
};
constexpr int CgEnumCount(EAttackTag) { return 16; }


enum class EActorPropChangeType { Reduce = 0, Regeneration = 1 };
constexpr int CgEnumCount(EActorPropChangeType) { return 2; }

// When a trigger group applies.
enum class ETriggersOfActorTarget { OnHitTarget = 0, AfterHitTarget = 1 };
constexpr int CgEnumCount(ETriggersOfActorTarget) { return 2; }

// Whom a trigger group is for; the card definition names it CardV3Def_TriggerAndRun::ETriggerForWho.
enum class ETriggerForWho { TargetActor = 0, ExecutorActor = 1, PlayerCardPlaying = 2 };
constexpr int CgEnumCount(ETriggerForWho) { return 3; }

enum class ECardPickMethod { Manual = 0, Random = 1 };
constexpr int CgEnumCount(ECardPickMethod) { return 2; }

enum class ECardTypePickMethod { Any = 0, Attack = 1, AttackModelAndAct = 2, DefAux = 3, AttackModel = 4 };
constexpr int CgEnumCount(ECardTypePickMethod) { return 5; }

// The card model defines the values.
enum class ECardMainType : int;

// A state key that counts as a debuff: it contains "debuff", in any case.
bool IsDebuffKey(const std::string& key);

// Run-time bonuses on a value, one per source key.
struct RuntimeIntAddition {
    std::string SourceKey;
    int IntVal = 0;
};
struct RuntimeAttEffAdditions {
    std::string SourceKey;
    int DmgConstValAddition = 0;
    int DmgPercentAddition = 0;  // percent
};
struct RuntimePropChngAdditions {
    std::string SourceKey;
    int ConstValAddition = 0;
    int PercentAddition = 0;  // percent
};

// The attack part of an effect.
class AttEffPreview {
public:
    EAttackAttribute AttAttribute = EAttackAttribute::Physical;
    int DamageConstVal = 0;
    int DamageRcvrMaxHPRelRate = 0;      // percent of the receiver's maximum HP
    int DamagePercentAddition = 0;       // percent added to the damage summed so far
    int AtLeastDamageVal = 0;            // counts for validity only
    Crdnt RndConstDmgBeforeUse{-1, -1};  // inclusive range a card draws DamageConstVal from; (-1, -1): none
    std::vector<EAttackTag> TagList;
    bool IsAlwaysValid = false;
    SharedRecordList<RuntimeAttEffAdditions> RuntimeAdditionList;

    // Run-time additions never make an attack valid.
    bool IsValidAttEff() const;
    // The constant plus the constant additions, then plus the summed percent of that, rounded.
    int GetRuntimeDamageConstVal() const;
    // Replaces the entry of the same key (true when its values differed) or appends (true).
    bool AddOrRefreshRuntimeAddtion(std::shared_ptr<RuntimeAttEffAdditions> addition);
    std::shared_ptr<RuntimeAttEffAdditions> GetRuntimeAddition(const std::string& key) const;
    bool HasThisRuntimeAddition(const std::string& key) const { return GetRuntimeAddition(key) != nullptr; }
    bool RemoveRuntimeAddition(const std::string& key);
    bool HasThisTag(EAttackTag tag) const;
    // Everything but the run-time additions.
    AttEffPreview CloneMe() const;
};

// A change of one property of a creature.
class ActorPropChangePreview {
public:
    EActorPropChangeType ChangeType = EActorPropChangeType::Reduce;
    EActorProp Prop = EActorProp::HP;
    int ConstVal = 0;
    int MaxValRelPercentRate = 0;
    int PercentAddition = 0;
    Crdnt RndConstValBeforeUse{-1, -1};
    SharedRecordList<RuntimePropChngAdditions> RuntimePropChngAdditionList;

    // Unlike the attack: the high bound of the range counts, and so do additions.
    bool IsValid() const;
    int GetRuntimeConst() const;
    // Replaces the entry of the same key and answers false, or appends and answers true.
    bool AddOrRefreshRuntimeAddtion(std::shared_ptr<RuntimePropChngAdditions> addition);
    void RemoveRuntimeAddition(const std::string& key);
};

// A holding state to give; an override below 1 means the definition's value (or no countdown).
struct HoldingStatePreview {
    std::string KeyName;
    int OvCountdownInt = -1;
    int OvEffectVal = -1;
};

// Extra cards for the player.
struct XPlayerCardPreview {
    enum class EPutInto { DrawStack = 0, HandCards = 1 };
    friend constexpr int CgEnumCount(EPutInto) { return 2; }
    EPutInto PutInto = EPutInto::DrawStack;
    std::string CardKey;
    int Amount = 0;
    bool IsUpgraded = false;
};

// One effect on a creature; every part may be absent, and an absent or invalid part does nothing.
struct EffectsUtilToActor {
    enum class ESpecificTriggerContent { SputteringP30 = 0 };
    friend constexpr int CgEnumCount(ESpecificTriggerContent) { return 1; }

    std::optional<AttEffPreview> AttPreview;
    std::optional<ActorPropChangePreview> PropChangePreview;
    std::optional<HoldingStatePreview> AbilityToHold;
    std::optional<HoldingStatePreview> BuffDebuffToHold;
    std::optional<CommClassWithStrParamsConf> ActToRun;
    std::optional<CommClassWithStrParamsConf> ActSeriesToRun;
    std::optional<CommClassWithStrParamsConf> LogicEffOnActorFirst;
    std::optional<CommClassWithStrParamsConf> LogicEffOnActor;
    std::optional<CommClassWithStrParamsConf> ExtNTFToExecutorBeforeEffRun;
    std::optional<CommClassWithStrParamsConf> ExtNTFToExecutor;
    std::optional<XPlayerCardPreview> XPlayerCard;
    std::optional<std::vector<ESpecificTriggerContent>> SpTriggerContents;
};

// A trigger with its effects on creatures; the first group's EffectFrom is a record's source.
class TriggerAndEffectsOnActor {
public:
    ETriggersOfActorTarget TriggerAt = ETriggersOfActorTarget::OnHitTarget;
    ETriggerForWho TriggerForWho = ETriggerForWho::TargetActor;
    EEffectFrom EffectFrom = EEffectFrom::Card;
    SharedRecordList<EffectsUtilToActor> EffList;

    // Some effect deals valid damage or gives a state whose key contains "debuff" (any case).
    bool IsContainDamageEffect() const;
    // The first valid attack's attribute that is not Physical; Physical otherwise.
    EAttackAttribute GetAttackAttribute() const;
    // The first non-empty buff/debuff key, or "".
    std::string GetBuffDebuffName() const;
    // Every effect's special contents in order, whatever the groups' triggers; nothing for none.
    static std::optional<std::vector<EffectsUtilToActor::ESpecificTriggerContent>> GetSpTrgrContentsOnHitTarget(
        const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>* groups);
};

// Effects of a card on the card piles.
struct DrawCardActPreview {
    enum class EDrawFrom { FromToDrawStack = 0, FromDiscardStack = 1, FromSpecificPool = 2 };
    friend constexpr int CgEnumCount(EDrawFrom) { return 3; }
    EDrawFrom DrawFrom = EDrawFrom::FromToDrawStack;
    ECardPickMethod PickMethod = ECardPickMethod::Manual;
    ECardTypePickMethod TypePickMethod = ECardTypePickMethod::Any;
    int DrawAmt = 0;
    std::string SpecificPoolName;
    CommClassWith3TypesParamConf DealerAfterDraw;
};
struct DiscardCardActPreview {
    ECardPickMethod PickMethod = ECardPickMethod::Manual;
    int Amt = 0;
};
struct DestroyCardActPreview {
    ECardPickMethod PickMethod = ECardPickMethod::Manual;
    int Amt = 0;
};
struct UpgradeCardActPreview {
    ECardPickMethod PickMethod = ECardPickMethod::Manual;
    int Amt = 0;
};
struct CopyCardActPreview {
    enum class ECopyFrom { FromHandCards = 0 };
    friend constexpr int CgEnumCount(ECopyFrom) { return 1; }
    ECopyFrom CopyFrom = ECopyFrom::FromHandCards;
    int Amt = 0;
    std::vector<ECardMainType> MainTypesCanPick;
};
struct ExtPickCardActPreview {
    std::string ClassName;
    int Amt = 0;
    Param3Types ParamToParse;
};

// Records of the earlier behaviour-series layer that the present settling never reads.
struct AttExeEffect {
    EAttackAttribute AttAttribute = EAttackAttribute::Physical;
    int AttConstVal = 1;
    int ReceiverMaxHPRelRateVal = 0;
    int AtLeastAttVal = 0;
};
struct ActorBeHitPropResult {
    int ReduceHPVal = 0;
    int ReduceDefenseVal = 0;
};

// Readers, with each record's defaults for what a configuration leaves out (a cell is [x, y]).
void from_json(const nlohmann::json& j, RuntimeIntAddition& c);
void from_json(const nlohmann::json& j, RuntimeAttEffAdditions& c);
void from_json(const nlohmann::json& j, RuntimePropChngAdditions& c);
void from_json(const nlohmann::json& j, AttEffPreview& c);
void from_json(const nlohmann::json& j, ActorPropChangePreview& c);
void from_json(const nlohmann::json& j, HoldingStatePreview& c);
void from_json(const nlohmann::json& j, XPlayerCardPreview& c);
void from_json(const nlohmann::json& j, EffectsUtilToActor& c);
void from_json(const nlohmann::json& j, TriggerAndEffectsOnActor& c);
void from_json(const nlohmann::json& j, DrawCardActPreview& c);
void from_json(const nlohmann::json& j, DiscardCardActPreview& c);
void from_json(const nlohmann::json& j, DestroyCardActPreview& c);
void from_json(const nlohmann::json& j, UpgradeCardActPreview& c);
void from_json(const nlohmann::json& j, CopyCardActPreview& c);
void from_json(const nlohmann::json& j, ExtPickCardActPreview& c);
void from_json(const nlohmann::json& j, AttExeEffect& c);
void from_json(const nlohmann::json& j, ActorBeHitPropResult& c);
