#pragma once
// An item definition: one asset per item under "Conf_Items", keyed by its asset name (which
// begins with "item_"). The registry keeps one copy of each; whatever feeds a backpack slot takes
// a further copy, and only that carried copy builds the run-time objects below.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/CommClassWithStrParamsConf.h"
#include "game/core/KeyDescParam.h"
#include "game/core/KeyedConfSO.h"

class CardV3Define;
class LogicEffectItemHold;

// A run-time object of one carried item. Copying the item gives a copy without it, so a copy
// never shares (or runs) the original's related card or held effect.
template <class T>
class CarriedOnly {
public:
    CarriedOnly() = default;
    CarriedOnly(const CarriedOnly&) {}
    CarriedOnly& operator=(const CarriedOnly&) {
        obj.reset();
        return *this;
    }
    CarriedOnly(CarriedOnly&&) noexcept = default;
    CarriedOnly& operator=(CarriedOnly&&) noexcept = default;
    CarriedOnly& operator=(std::shared_ptr<T> o) {
        obj = std::move(o);
        return *this;
    }
    T* get() const { return obj.get(); }
    T* operator->() const { return obj.get(); }
    T& operator*() const { return *obj; }
    explicit operator bool() const { return obj != nullptr; }
    // A hold that keeps the object alive while it runs (it may free its own item's slot).
    std::shared_ptr<T> Shared() const { return obj; }

private:
    std::shared_ptr<T> obj;
};

class ItemsV3Define : public KeyedConfSO {
public:
    enum class EUsageMethod { Proactive = 0, JustHolding = 1 };
    enum class EQuality { Normal = 0, Rare = 1, Legend = 2 };

    std::string DispCmntName;
    std::vector<KeyDescParam> ExtraTips;
    EUsageMethod UsageMethod = EUsageMethod::Proactive;
    EQuality Quality = EQuality::Normal;
    bool ShouldRmvBeforUseEffects = false;
    bool CanUseOutOfStage = false;  // carried by the asset; nothing reads it
    std::string RelatedCardKey;     // carried by the asset; the related card is found by Key
    std::optional<CommClassWithStrParamsConf> LogicEff;
    std::optional<CommClassWithStrParamsConf> LogicEffOnNoneFT;
    std::optional<CommClassWithStrParamsConf> HoldEff;
    int DropWeight = 1000;  // below 1: never produced
    int DropStartChapter = 1;
    int MaxToOwn = 99;  // carried by the asset; nothing reads it
    int FloatPriceInShop = 0;
    // Built when the item enters a slot (ItemV3Backpack::SetItemToSlot); they die with it.
    CarriedOnly<CardV3Define> RT_RelCardDefine;
    CarriedOnly<LogicEffectItemHold> RT_LEIH;

    ItemsV3Define();
    ItemsV3Define(const ItemsV3Define&);
    ItemsV3Define& operator=(const ItemsV3Define&);
    ~ItemsV3Define() override;

    // Base by quality (Normal 40, Rare 60, Legend 95) plus FloatPriceInShop percent of it,
    // rounded half to even; never below 0.
    int GetPrice() const;
    // No target needed: with a related card, when it is a DefRegenImprove card; else when
    // LogicEff is a valid configuration.
    bool CanUseDirectly() const;
    bool CanUseInNoneFight() const { return LogicEffOnNoneFT && !LogicEffOnNoneFT->ClassName.empty(); }
    // Something to run when used in a fight: a related card or a valid LogicEff. An item made
    // only for use outside fights has neither, and the fight offers no use of it.
    bool HasUseInFight() const { return RT_RelCardDefine || (LogicEff && LogicEff->IsValidConf()); }
    // DispCmntName becomes the translation of Key.
    void RefreshDispName();
};

void from_json(const nlohmann::json& j, ItemsV3Define& c);
