#pragma once
// The after-draw dealers a draw act names (DealerAfterDraw): made by class name each time a card
// whose draw yields cards runs, Deal changes the drawn list before the cards go to the hand.
// They keep nothing between uses. Members are entered by RegisterAfterDrawCardDealers.
#include <memory>
#include <vector>

#include "game/core/Param3Types.h"

class CardV3Define;

class AfterDrawCardDealer {
public:
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    virtual ~AfterDrawCardDealer() = default;

    Param3Types param;

    virtual void ParseParam(const Param3Types& p) { param = p; }
    // No caller asks it.
    virtual bool CheckCanDraw() { return true; }
    // Parses the record and logs the dealer's name; every member runs it first.
    virtual void Deal(CardList& cards, const Param3Types& p);
};

// Every drawn card costs 0 for the rest of the fight.
class ADCD_APFree : public AfterDrawCardDealer {
public:
    void Deal(CardList& cards, const Param3Types& p) override;
};

// Each drawn card is replaced in the list by a free copy destroyed after use and at turn end.
class ADCD_CopyTempAPFree : public AfterDrawCardDealer {
public:
    void Deal(CardList& cards, const Param3Types& p) override;
};

// The family's table, called at start-up.
void RegisterAfterDrawCardDealers();
