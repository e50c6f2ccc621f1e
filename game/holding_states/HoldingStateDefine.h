#pragma once
// The definition of one kind of holding state: how it is named and shown, how its value and
// countdown merge when the key is given again, which dealer class gives it behaviour, the sound
// played when it is gained and the states it removes. One definition is shared by every live
// state made from it and is never changed at run time (except the icon folder its list copies in).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Param3Types.h"

struct HoldingStateInfo_Base {
    enum class ETrend { Positive = 0, Negative = 1, Neutral = 2 };
    friend constexpr int CgEnumCount(ETrend) { return 3; }
    enum class EDuplicateStrategy { NoDuplication = 0, Independent = 1 };
    friend constexpr int CgEnumCount(EDuplicateStrategy) { return 2; }

    // The state key; also the translation key of its name, and with "_desc" of its description.
    std::string NameKey;
    bool IsAbstractLogic = false;
    // Overwritten with the list's folder on every lookup.
    std::string IconDir;
    bool ShouldShowIcon = true;
    ETrend Trend = ETrend::Neutral;
    EDuplicateStrategy DuplicateStrategy = EDuplicateStrategy::NoDuplication;
};

struct HoldingStateInfo_EffectValue {
    enum class EDealOnDuplicateEffectValue { Replace = 0, UseExistValue = 1, MaxOne = 2, Addition = 3, AddConst = 4 };
    friend constexpr int CgEnumCount(EDealOnDuplicateEffectValue) { return 5; }

    // Used when the giver passes no override of 1 or more.
    int DefaultEffectVal = 0;
    std::string EffectValDispTmplt = "{{v}}";
    bool UseCountdownIntAsEffectVal = false;
    bool AlwaysShowOnHead = false;
    EDealOnDuplicateEffectValue DealOnDuplicateEffectValue = EDealOnDuplicateEffectValue::Replace;
    int DupEffValConst = 1;
};

struct HoldingStateInfo_LastedMode {
    // A display hint only: whether a state counts down is decided by CountdownIntTriggerKey.
    enum class ELastedMode { Holding = 0, CountdownInt = 1, CountdownTime = 2, KillAfterEventTriggered = 3 };
    friend constexpr int CgEnumCount(ELastedMode) { return 4; }
    enum class EDealOnDuplicateCountdown { Replace = 0, UseExistValue = 1, Addition = 2, AddConst = 3 };
    friend constexpr int CgEnumCount(EDealOnDuplicateCountdown) { return 4; }

    ELastedMode LastedMode = ELastedMode::Holding;
    // The countdown drops by one when this key arrives; empty means the state never counts down.
    std::string CountdownIntTriggerKey;
    bool ShouldShowCountdownInt = true;
    // The countdown key ends the state at once.
    bool IsTriggerCountdownForClean = false;
    std::string CountdownDispPrefix = "L";
    EDealOnDuplicateCountdown DealOnDuplicateCountdown = EDealOnDuplicateCountdown::Addition;
    int DupCountdownConst = 1;
};

struct HoldingStateInfo_EventDealer {
    // A registered HSEvntDealer class; empty means no dealer.
    std::string DealerClassName;
    std::string TriggerKey;
    // Handed to every dealer of this definition as it stands; dealers only read it.
    Param3Types ExtParam;
};

struct HoldingStateInfo_InStageAudiovisual {
    // Played when the state is gained or stacked; empty means silence.
    std::string OnEnableSound;
};

struct HoldingStateInfo_ConflictionConf {
    // A held state naming a new key refuses it; an accepted state removes every held key it names.
    std::vector<std::string> KillList;
};

class HoldingStateDefine {
public:
    // An authoring label; nothing at run time reads it.
    std::string CmtNameDesc;
    HoldingStateInfo_Base InfoBase;
    HoldingStateInfo_EffectValue InfoEffectValue;
    HoldingStateInfo_LastedMode InfoLastedMode;
    // Absent: no dealer, no sound, no kills.
    std::optional<HoldingStateInfo_EventDealer> InfoEventDealer;
    std::optional<HoldingStateInfo_InStageAudiovisual> InStageAudiovisual;
    std::optional<HoldingStateInfo_ConflictionConf> ConflictionConf;
};

void from_json(const nlohmann::json& j, HoldingStateInfo_Base& c);
void to_json(nlohmann::json& j, const HoldingStateInfo_Base& c);
void from_json(const nlohmann::json& j, HoldingStateInfo_EffectValue& c);
void to_json(nlohmann::json& j, const HoldingStateInfo_EffectValue& c);
void from_json(const nlohmann::json& j, HoldingStateInfo_LastedMode& c);
void to_json(nlohmann::json& j, const HoldingStateInfo_LastedMode& c);
void from_json(const nlohmann::json& j, HoldingStateInfo_EventDealer& c);
void to_json(nlohmann::json& j, const HoldingStateInfo_EventDealer& c);
void from_json(const nlohmann::json& j, HoldingStateInfo_InStageAudiovisual& c);
void to_json(nlohmann::json& j, const HoldingStateInfo_InStageAudiovisual& c);
void from_json(const nlohmann::json& j, HoldingStateInfo_ConflictionConf& c);
void to_json(nlohmann::json& j, const HoldingStateInfo_ConflictionConf& c);
void from_json(const nlohmann::json& j, HoldingStateDefine& c);
void to_json(nlohmann::json& j, const HoldingStateDefine& c);
