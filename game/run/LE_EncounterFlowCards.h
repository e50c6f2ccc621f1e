#pragma once
// The run effects on the deck that open the card screens: cards given after a removal, the
// random upgrade, the random and picked removals, the down-level, the removal and upgrade
// screens of encounters and of the soul-orb stall; and three award names that change nothing.
#include <memory>
#include <string>
#include <vector>

#include "game/logic_effects/LE_RunResources.h"

class CardV3Define;

// Opens the removal screen; once a card is confirmed (removed or refused), the cards of the
// list ("key-count;...") are shown, and closing that shows adds them all and ends the encounter.
class LE_GetCardV3ForceAfterRmvCardEnct : public LE_GetCardV3ForceEnct {
public:
    std::vector<std::shared_ptr<CardV3Define>> cards;
    void RunEffect() override;
};

// Upgrades Amt random upgradable deck cards with their animation, whose end ends the encounter;
// with none upgradable the encounter ends at once.
class LE_GetRndmUpCardV3Enct : public LE_RunResourceBase {
public:
    int Amt = 1;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, Amt); }
    void RunEffect() override;
};

// Award names the configuration may use; they read their parameters and change nothing.
class LE_CardAwards : public LogicEffect {
public:
    std::vector<std::string> CardNames;
    void ParseParamsStr(const std::string& s) override;
};
class LE_RandomCardAwards : public LE_RunResourceBase {
public:
    int Amt = 1;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, Amt); }
};
class LE_RandomAwards : public LE_RunResourceBase {
public:
    int Amt = 1;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, Amt); }
};

// Removes amt random deck cards (at most all but one), not forced, and burns those that left.
class LE_RandomRmvCards : public LE_RunResourceBase {
public:
    int amt = 1;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, amt); }
    void RunEffect() override;

protected:
    virtual bool Forced() const { return false; }
    virtual bool OnlyRemovable() const { return false; }
};
// The same, forced: every picked card goes.
class LE_RandomRmvCardsForce : public LE_RandomRmvCards {
protected:
    bool Forced() const override { return true; }
};
// Forced, among the cards not marked NotRemovable.
class LE_RandomRmvCardsForceX : public LE_RandomRmvCardsForce {
protected:
    bool OnlyRemovable() const override { return true; }
};

// Offers amt random deck cards (at most all but one) in the one-card pick, without cancel; the
// chosen card is removed (not forced) and burns when it left.
class LE_RandomPickToRmvCard : public LE_RunResourceBase {
public:
    int amt = 1;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, amt); }
    void RunEffect() override;

protected:
    virtual bool OnlyRemovable() const { return false; }
};
// The same among the cards not marked NotRemovable.
class LE_RandomPickToRmvCardX : public LE_RandomPickToRmvCard {
protected:
    bool OnlyRemovable() const override { return true; }
};

// Puts one random upgraded deck card back to a fresh base copy (keeping hold-in-hand and
// must-draw-first), shown in the down-level preview.
class LE_RandomDownCardsEcnt : public LogicEffect {
public:
    void RunEffect() override;
};

// The removal screen over the whole deck without cancel; after the removal the encounter ends
// unless the parameter is exactly "false".
class LE_OpenRemoveCardLayerEnct : public LogicEffect {
public:
    bool shouldCloseEventDialog = true;
    void ParseParamsStr(const std::string& s) override {
        if (s == "false") shouldCloseEventDialog = false;
    }
    void RunEffect() override;
};

// The soul-orb stall's removal: opens only when the profile holds price soul orbs; pays them and
// marks the stall's ware of this class sold out only when the confirmed card left the deck.
class LE_OpenRemoveCardLayerCS : public LE_RunResourceBase {
public:
    int price = 24;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, price); }
    void RunEffect() override;
};

// The deck's upgrade screen when any card can be upgraded; the encounter stays open.
class LE_OpenCardUpgradeEnct : public LogicEffect {
public:
    void RunEffect() override;
};

namespace LE_EncounterFlowCards {
void Register();
}
