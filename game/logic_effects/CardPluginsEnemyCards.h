#pragma once
// The extra dealers enemy cards name (CardPlayEXDlr_E_): the playing enemy is the owner and the
// effect falls on the player's piles and states, or pulls the player towards the enemy.
#include <memory>
#include <string>

#include "game/logic_effects/ICardV3PlayExtraDealer.h"

class CardV3Define;
class Creature;

// `pick` random cards of the discard pile go to the destroyed pile. A parameter that is not an
// integer is one error line and the member does nothing.
class CardPlayEXDlr_E_CardFromDiscardToDestroyPile : public ICardV3PlayExtraDealer {
public:
    int pick = 1;
    void ParseStrParams(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;

private:
    bool bad = false;
};

// A fresh card of `cardKey` into the draw pile, above the bottom card.
class CardPlayEXDlr_E_CardToDrawStack : public ICardV3PlayExtraDealer {
public:
    std::string cardKey;
    void ParseStrParams(const std::string& s) override { cardKey = s; }
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;

protected:
    virtual bool OnTop() const { return false; }
};

// The same card on top of the draw pile: the player's next draw.
class CardPlayEXDlr_E_CardToDrawStackTop : public CardPlayEXDlr_E_CardToDrawStack {
protected:
    bool OnTop() const override { return true; }
};

// "key;value;countdown": the state given to the player as a hit from the enemy would give it.
// Another item count keeps the fields unset (one warning line); a non-integer is one error line.
class CardPlayEXDlr_E_DirectBuffDebuffForPlayer : public ICardV3PlayExtraDealer {
public:
    std::string hsClassName;
    int effVal = 0;
    int countdown = 0;
    void ParseStrParams(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

// The player walks towards the enemy by AAS_MvAP_BewitchingMove with the stored step count.
class CardPlayEXDlr_E_RunToMe : public ICardV3PlayExtraDealer {
public:
    std::string strParams;
    void ParseStrParams(const std::string& s) override { strParams = s; }
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};
