#pragma once
// The usable filters: a card names one (OvCardUsable.CardUsableFilter) when it may be chosen
// only under some condition of the fight. The hand makes the filter by name each time the card
// is tapped (with the hand's cards in the context), the item bar when an item's card is used
// directly (without them). A refusal is no error: the caller shows RefErrInfo, which every
// member fills with its translated tip whatever its answer.
//
// A member needing the player, its class controller or a stage answers false without it. A
// number a member must read from the card's first effect that is missing or not an integer
// refuses with the tip and one warning naming the filter and the card.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Param3Types.h"

class CardV3Define;
class Creature;

class CardUsableFilter {
public:
    struct ContextParams {
        Creature* CardOwner = nullptr;
        // The hand's cards; none when an item is used.
        std::optional<std::vector<std::shared_ptr<CardV3Define>>> AllCardsInHand;
        Param3Types CUFParam;  // reserved: nothing fills or reads it
        std::string RefErrInfo;
    };

    virtual ~CardUsableFilter() = default;
    virtual bool CanUseThisCard(CardV3Define* card, ContextParams& context) {
        (void)card, (void)context;
        return true;
    }
};

// The family's table, called at start-up (RegisterCardTables).
void RegisterCardUsableFilters();
