#include "game/cards/CardTables.h"

#include "game/cards/CardUpgradeDealers.h"

void RegisterCardTables() { RegisterCardUpgradeDealers(); }
