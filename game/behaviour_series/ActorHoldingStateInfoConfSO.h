/*
 * Holds the records that describe each buff or debuff: its texts, start presentation, default
 * values, trigger moments and the handling of duplicates. A live state finds its record by
 * NameKey, copies the two defaults and keeps a pointer to the record for the rest. The lists must
 * therefore outlive the states and stay unmodified while states point into them.
 */
#pragma once
// The earlier model's buff and debuff information, looked up by key.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// Shared by two separate settings of a record: when the effect runs and when the countdown moves.
enum class EHoldingStateTriggerAt {
    None = 0,
    BeforeOwnerRound = 1,
    AfterOwnerRound = 2,
    AfterActionTurn = 3,
    StepOutOfGrid = 4,
};

class ActorHoldingStateInfo {
public:
    enum class ETrend { Positive = 0, Negative = 1, Neutral = 2 };
    enum class ELastedMode { Countdown = 0, Time = 1 };
    enum class EDuplicateStrategy { NoDuplication = 0, Independent = 1 };
    enum class EDuplicateEffectValueDeal { Replace = 0, MaxOne = 1, Addition = 2, AddConst = 3 };
    enum class EDuplicateCountdownDeal { Replace = 0, Addition = 1, AddConst = 2 };

    // Filled from the translation of NameKey on refresh, so text entered here by hand is
    // overwritten.
    std::string CmtNameDesc;
    std::string NameKey;
    std::string IconName;
    ETrend Trend = ETrend::Neutral;
    bool IsBreakActorState = false;
    std::string OnEnableSound;
    std::string OnEnableTipTxt;
    std::string OnEnableBodyDispEffName;
    // Kept as a plain int and cast to the enum when the effect is added, so the value has to stay
    // within 0 to 2.
    int OnEnableBodyDispPos = 1;  // an OnFloorThing::EBodyPos value: Head 0, Body 1, Foot 2
    // Starting value of a live state; an effect value above 0 given to the state's constructor
    // replaces it.
    int DefaultEffectVal = 1;
    EHoldingStateTriggerAt RunEffectTriggerAt = EHoldingStateTriggerAt::None;
    // "{{v}}" stands for the effect value, so this default shows the bare number.
    std::string EffectValSimpleDispTmplt = "{{v}}";
    // Passed through translation first, then "{{sdisp}}" is replaced by the finished simple text
    // and "{{v}}" by the value.
    std::string EffectValDetailDispTmplt = "{{sdisp}}";
    ELastedMode ExecutionMode = ELastedMode::Countdown;
    EHoldingStateTriggerAt CountdownTriggerAt = EHoldingStateTriggerAt::BeforeOwnerRound;
    int DefaultCountdown = 1;
    bool ShouldShowCountdown = true;
    EDuplicateStrategy DuplicateStrategy = EDuplicateStrategy::NoDuplication;
    EDuplicateEffectValueDeal DuplicateEffectValueDeal = EDuplicateEffectValueDeal::Replace;
    int DupEffValConst = 1;
    EDuplicateCountdownDeal DuplicateCountdownDeal = EDuplicateCountdownDeal::Replace;
    int DupCountdownConst = 1;
};

class AHSKeyListFilter {
public:
    enum class EListUsage { ImmunityBlackList = 0, ImmunityWhiteList = 1 };

    std::string Cmt;
    std::string NameKey;
    // Keys of the states this filter speaks about, as opposed to NameKey, which identifies the
    // filter itself.
    std::vector<std::string> RelNameKeyList;
    EListUsage ListUsage = EListUsage::ImmunityBlackList;
};

class ActorHoldingStateInfoConfSO {
public:
    std::vector<ActorHoldingStateInfo> BuffInfoList;
    std::vector<ActorHoldingStateInfo> DebuffInfoList;
    std::vector<AHSKeyListFilter> ListStyleFilters;

    // The first buff with that key, else the first debuff, else null.
    const ActorHoldingStateInfo* GetInfoByNameKey(const std::string& key) const;
    const AHSKeyListFilter* GetKeyListFilterByNameKey(const std::string& key) const;
    // Every filter whose related keys hold the key, in list order.
    std::vector<const AHSKeyListFilter*> GetKeyListFilterWithNameKeyInList(const std::string& key) const;
    // Every info's CmtNameDesc becomes the translation of its NameKey.
    void CheckAndRefreshAllLocalName();
};

// Free functions beside their types, so that the JSON library finds them through
// argument-dependent lookup, also for elements of the lists.
void from_json(const nlohmann::json& j, ActorHoldingStateInfo& c);
void from_json(const nlohmann::json& j, AHSKeyListFilter& c);
void from_json(const nlohmann::json& j, ActorHoldingStateInfoConfSO& c);
