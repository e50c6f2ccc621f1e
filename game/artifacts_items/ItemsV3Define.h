#pragma once
// An item definition: one asset per item under "Conf_Items", keyed by its asset name.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/core/CommClassWithStrParamsConf.h"
#include "game/core/KeyDescParam.h"
#include "game/core/KeyedConfSO.h"

class CardV3Define;
class LogicEffectItemHold;

class ItemsV3Define : public KeyedConfSO {
public:
    enum class EUsageMethod { Proactive = 0, JustHolding = 1 };
    enum class EQuality { Normal = 0, Rare = 1, Legend = 2 };

    std::string DispCmntName;
    std::vector<KeyDescParam> ExtraTips;
    EUsageMethod UsageMethod = EUsageMethod::Proactive;
    EQuality Quality = EQuality::Normal;
    bool ShouldRmvBeforUseEffects = false;
    bool CanUseOutOfStage = false;
    std::string RelatedCardKey;
    std::optional<CommClassWithStrParamsConf> LogicEff;
    std::optional<CommClassWithStrParamsConf> LogicEffOnNoneFT;
    std::optional<CommClassWithStrParamsConf> HoldEff;
    int DropWeight = 1000;
    int DropStartChapter = 1;
    int MaxToOwn = 99;
    int FloatPriceInShop = 0;
    // Run time only: built when the item enters a slot, so they belong to one carried copy.
    // TODO(items): a copy must not share these once the item and card models land.
    std::shared_ptr<CardV3Define> RT_RelCardDefine;
    std::shared_ptr<LogicEffectItemHold> RT_LEIH;

    // DispCmntName becomes the translation of Key.
    void RefreshDispName();
    bool CanUseInNoneFight() const { return LogicEffOnNoneFT && !LogicEffOnNoneFT->ClassName.empty(); }
};

void from_json(const nlohmann::json& j, ItemsV3Define& c);
