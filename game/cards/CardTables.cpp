/*
 * Runs the seven card registrations in a fixed order behind one call, so start-up code need not
 * know the separate tables; a new kind of card dealer joins by adding its registration function
 * here.
 */
#include "game/cards/CardTables.h"

#include "game/cards/AfterDrawCardDealers.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardPlayTables.h"
#include "game/cards/CardPreviewZoneDealers.h"
#include "game/cards/CardRefreshDealers.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/cards/CardUsableFilters.h"
#include "game/cards/MultiCardPlayDealers.h"
#include "game/holding_states/HSFight.h"

void RegisterCardTables() {
    RegisterCardUpgradeDealers();
    RegisterCardRefreshDealers();
    RegisterCardUsableFilters();
    RegisterAfterDrawCardDealers();
    RegisterMultiCardPlayDealers();
    RegisterCardPreviewZoneDealers();
    RegisterCardPlayComponents();
    // The holding states' dealers play their cards through the card runner.
}
