#pragma once
// The records of an encounter: its definition (picture, chapter, weight, availability filters,
// fixed preview card, options), an option with its validity rules and its fixed and weighted
// results, and the base of the run-time option dealers, which a shown option makes by name on
// its own copy to pick something (an item, an artifact) at display time.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/core/CommClassWith3TypesParamConf.h"
#include "game/core/IWeight.h"
#include "game/core/Param3Types.h"

class EEOptionResEffConfDefine {
public:
    std::string LEClass;
    std::string LEParamsStr;

    // The one-shot effect named by LEClass, parsed and run; nothing for an empty or unknown name.
    void Run() const;
};

class EEOptionResEffGroupDefine : public IWeight {
public:
    int Weight = 100;
    std::vector<EEOptionResEffConfDefine> ToRunResults;

    int GetWeight() const override { return Weight; }
};

class EEOptionValidRules {
public:
    enum class ERuleProp {
        HP = 0,
        Money = 1,
        InStageAP = 2,
        InStageHP = 3,
        HPPercent = 4,
        InStageHPPercent = 5,
        ItemAmt = 6,
        CardAmt = 7,
        LAFragAmt = 8,
        Str_HasTheLA = 9,
        Str_NotAllThisPMNVisible = 10,
    };
    ERuleProp RuleProp = ERuleProp::HP;
    int AtLeastVal = 0;
    std::string StrVal;
};

class EncounterEventOptionConfDefine {
public:
    std::string OptionKey;
    bool ShouldCloseDialog = true;
    std::string CardToShow, ItemToShow, LAToShow;
    std::string RuntimeDealerClass;
    Param3Types RuntimeDealerParam;
    std::vector<EEOptionValidRules> ValidRules;
    std::vector<EEOptionResEffConfDefine> FixedToRunResults;
    std::vector<EEOptionResEffGroupDefine> RandomRunResults;
};

class EncounterEventConfDefine : public IWeight {
public:
    std::string EncounterKey;
    std::string ImgName;
    int ChapterNo = 0;
    int Weight = 1000;
    CommClassWith3TypesParamConf ValiableFilter, ValiableFilter2;
    std::string EnctrCardToShow;
    std::vector<EncounterEventOptionConfDefine> Options;

    int GetWeight() const override { return Weight; }
    // ImgName, or the key when it is empty.
    std::string GetImgName() const { return ImgName.empty() ? EncounterKey : ImgName; }
};

// Base of the run-time option dealers: made by class name for each display of an option, on
// the row's own copy of it. The base changes nothing and names nothing.
class EncounterOptionRuntimeDealer {
public:
    EncounterEventOptionConfDefine* BelongToOption = nullptr;
    Param3Types param;

    virtual ~EncounterOptionRuntimeDealer() = default;
    void Init(EncounterEventOptionConfDefine* belongTo, const Param3Types& p) {
        BelongToOption = belongTo;
        param = p;
    }
    virtual void DealAtRuntime() {}
    virtual std::string DealOptionDispText(const std::string& txt) { return txt; }
    virtual std::string GetRTCardToShow() { return {}; }
    virtual std::string GetRTItemToShow() { return {}; }
    virtual std::string GetRTLAToShow() { return {}; }
};

// Draws one item as a shop would and names it in the option's text and first fixed result.
class EORD_ShowRandomItem : public EncounterOptionRuntimeDealer {
public:
    std::string key;
    void DealAtRuntime() override;
    std::string DealOptionDispText(const std::string& txt) override;
    std::string GetRTItemToShow() override { return key; }
};

// Draws one artifact from the fragment pools and names it as above.
class EORD_ShowRandomLA : public EncounterOptionRuntimeDealer {
public:
    std::string laKey;
    void DealAtRuntime() override;
    std::string DealOptionDispText(const std::string& txt) override;
    std::string GetRTLAToShow() override { return laKey; }
};

void from_json(const nlohmann::json& j, EEOptionResEffConfDefine& c);
void from_json(const nlohmann::json& j, EEOptionResEffGroupDefine& c);
void from_json(const nlohmann::json& j, EEOptionValidRules& c);
void from_json(const nlohmann::json& j, EncounterEventOptionConfDefine& c);
void from_json(const nlohmann::json& j, EncounterEventConfDefine& c);
