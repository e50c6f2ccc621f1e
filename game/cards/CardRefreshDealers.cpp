/*
 * Enters the refreshers into the object maker, one call per part of the family.
 */
#include "game/cards/CardRefreshDealers.h"

#include "game/cards/CardRefreshDealerUtil.h"

void RegisterCardRefreshDealers() {
    rfsh::RegisterKeyedDamageRefreshers();
    rfsh::RegisterBaseDamageRefreshers();
    rfsh::RegisterPropRefreshers();
    rfsh::RegisterOtherRefreshers();
}
