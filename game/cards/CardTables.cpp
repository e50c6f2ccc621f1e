#include "game/cards/CardTables.h"

#include "game/cards/CardPlayTables.h"

#include "game/cards/CardUpgradeDealers.h"

void RegisterCardTables() {
    RegisterCardUpgradeDealers();
    RegisterCardPlayComponents();
}
