#pragma once
// Held-item effects: a handler an item names in its HoldEff, made by class name when the item
// enters a backpack slot (parsed, then OnCarryDo), living as long as the item stays there. The
// code that owns the moment runs it; RunEffect ends by taking its item out of the run, so a
// held effect works once.
#include <functional>
#include <string>

class ItemsV3Define;

class LogicEffectItemHold {
public:
    virtual ~LogicEffectItemHold() = default;

    // The carried item this handler belongs to (it owns the handler); set before parsing.
    ItemsV3Define* ItemDefine = nullptr;

    virtual void ParseParamsStr(const std::string& paramsStr) { (void)paramsStr; }
    virtual void OnCarryDo() {}
    virtual void OnStageUpdateDo() {}  // nothing calls it
    virtual void OnEnterShopDo() {}    // nothing calls it
    // Removes the item: the fight's item bar drops its widget when there is one, and the run's
    // backpack frees the item's slot either way. The handler may be gone once this returns.
    virtual void RunEffect();
};

// The resurrection charm: when the player would die, it brings the player back with part of the
// maximum HP and is used up.
class LEIH_Resurrection : public LogicEffectItemHold {
public:
    static constexpr const char* kItemKey = "item_hld_resurrect";

    int RegenPercent = 35;  // percent of the maximum HP restored

    // A decimal integer; anything else keeps 35, with one warning.
    void ParseParamsStr(const std::string& paramsStr) override;
    // On the current fight's player: the "Resurrection" body effect, the "stage_resurrection"
    // tip, HP to 0 and then RegenPercent of the maximum (half to even), then the item leaves.
    void RunEffect() override;

    // Where the player would die: when the run's backpack holds the charm (its lowest copy) with
    // a handler, runs it and answers true; otherwise false and the death goes on.
    static bool SaveThePlayerOfRun();
};

// The held-effect family by class name, called at start-up.
void RegisterItemTables();
