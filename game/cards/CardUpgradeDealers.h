#pragma once
// The upgrade dealers: each changes the values of the one card object it is given (a clone)
// for one upgrade step, from the parameters of the card's UpgradeAndUnlock.UpgradeDealer.
// CUD_Comm is driven by a keyword; the other members are written for particular card designs.
// A dealer keeps no state. Members made by name are entered by RegisterCardUpgradeDealers.
//
// Bad parameters never stop an upgrade: an unknown keyword or tag, a number that does not read,
// or a fixed-position entry the card lacks logs one line and the rest of the step still runs.
#include "game/core/Param3Types.h"

class CardV3Define;

class CardUpgradeDealer {
public:
    virtual ~CardUpgradeDealer() = default;
    virtual void UpgradeCard(CardV3Define& card, const Param3Types& param3Types) { (void)card, (void)param3Types; }
};

// The family's table, called at start-up.
void RegisterCardUpgradeDealers();
