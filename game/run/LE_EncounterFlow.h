#pragma once
// The run effects that belong to the encounter flow: showing another encounter in the open
// dialog, the artifact and card offers that end the encounter when their screen closes, and an
// item given by name.
#include <memory>
#include <string>
#include <vector>

#include "game/logic_effects/LogicEffect.h"

class CardV3Define;

// Shows the encounter EvtKey in the open dialog; the dialog keeps its end callback.
class LE_EncounterEventDialog : public LogicEffect {
public:
    std::string EvtKey;
    void ParseParamsStr(const std::string& s) override { EvtKey = s; }
    void RunEffect() override;
};

// Offers the artifact LAKey ("key" or "key;false" to forbid giving up); taking it ends the
// encounter.
class LE_GetLAEnct : public LogicEffect {
public:
    std::string LAKey;
    bool canCancel = true;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Offers laAmt artifacts from the fragment pools; taking one ends the encounter.
class LE_GetRandomLAEnct : public LogicEffect {
public:
    int laAmt = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Offers PickPoolAmt cards of the character (no legend cards in chapter 1); the pick screen's
// close ends the encounter, taken or given up.
class LE_GetPickCardV3Enct : public LogicEffect {
public:
    int PickPoolAmt = 2;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Gives Amt cards of the character (no legend cards in chapter 1), upgraded once each when
// IsUpgraded, shown in the multi-card confirmation: with IsForceToGet it offers only closing,
// which takes them all; otherwise confirming takes them and closing without it takes none. Its
// close ends the encounter. Parameter: "Amt", or "Amt;IsUpgraded;IsForceToGet" ("true" sets a
// flag); two items set nothing.
class LE_GetRandomCardV3Enct : public LogicEffect {
public:
    int Amt = 1;
    bool IsUpgraded = false, IsForceToGet = false;
    std::vector<std::shared_ptr<CardV3Define>> cards;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Puts the item itemKey into a free slot with the received alert; with every slot full the
// replace view offers to give one up. The dialog stays open.
class LE_GetItemEnct : public LogicEffect {
public:
    std::string itemKey;
    void ParseParamsStr(const std::string& s) override { itemKey = s; }
    void RunEffect() override;
};

namespace LE_EncounterFlow {
void Register();
// Closes the encounter dialog when it is open.
void CloseEncounterDialog();
}  // namespace LE_EncounterFlow
