#include "game/cards/CardTables.h"

#include "game/cards/CardPlayTables.h"
#include "game/cards/CardRefreshDealers.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/cards/CardUsableFilters.h"

void RegisterCardTables() {
    RegisterCardUpgradeDealers();
    RegisterCardRefreshDealers();
    RegisterCardUsableFilters();
    RegisterCardPlayComponents();
}
