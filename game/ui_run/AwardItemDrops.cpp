/*
 * Thin functions between the award screens and the item code: one fetches a won fight's items, the
 * others reach the backpack and accept a null one.
 */
#include "game/ui_run/AwardItemDrops.h"

#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemV3Producer.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/ui_run/AwardRunAccess.h"

std::vector<AwardItemDrops::ItemPtr> AwardItemDrops::ProduceOnFightWin() {
    return ProduceItemsOnFightWin ? ProduceItemsOnFightWin() : ItemV3Producer::ProduceOnFightWin();
}

int AwardItemDrops::GetFreeSlotIdx(const ItemV3Backpack* bp) { return bp ? bp->GetFreeSlotIdx() : -1; }

bool AwardItemDrops::AddItemToFreeSlot(ItemV3Backpack* bp, const ItemPtr& item, bool withSound) {
    // A null backpack or item gives false before anything is added.
    return bp && item && bp->AddItemToFreeSlot(item, withSound);
}
