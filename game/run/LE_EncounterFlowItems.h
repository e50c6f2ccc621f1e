#pragma once
// The run effects that put items into the run's item slots or take them out: given by name
// (closing the encounter or not), at random, filling every free slot, removed at random or
// chosen by the player.
#include <memory>
#include <string>

#include "game/logic_effects/LE_RunResources.h"

class ItemsV3Define;

// As LE_GetItemEnct, and every way out (taken, replaced, cancelled) ends the encounter.
class LE_GetItemEnctWithClose : public LogicEffect {
public:
    std::string itemKey;
    void ParseParamsStr(const std::string& s) override { itemKey = s; }
    void RunEffect() override;
};

// Gives amt different shop items in order; the first that finds no free slot opens the replace
// view and the rest are not given.
class LE_GetRandomItem : public LE_RunResourceBase {
public:
    int amt = 1;
    std::shared_ptr<ItemsV3Define> tempItem;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, amt); }
    void RunEffect() override;
};

// Fills every free slot with different shop items.
class LE_FillFreeItemSlots : public LogicEffect {
public:
    void RunEffect() override;
};

// Empties one random occupied slot, with the removed alert.
class LE_RandomItemRmv : public LE_RunResourceBase {
public:
    int amt = 1;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, amt); }
    void RunEffect() override;
};

// The remove view ("false" forbids cancelling); after a removal the encounter ends, or shows the
// encounter of the second item.
class LE_SelectAndRmvItem : public LogicEffect {
public:
    bool canCancel = true;
    std::string nextDialogContent;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

namespace LE_EncounterFlowItems {
void Register();
}
