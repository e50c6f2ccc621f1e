/*
 * Answers the award screens' calls without opening any picker: an artifact offer is confirmed on
 * the spot, and item calls go on to the producer (or the test hook) and the given backpack. The
 * tip calls write one file-wide state that ItemTip hands out by reference.
 */
#include "game/ui_run/AwardStandIns.h"

#include "engine/core/Log.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemV3Producer.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/PersistenceHooks.h"
#include "game/ui_run/AwardRunAccess.h"

namespace {
AwardStandIns::ItemTipState itemTip;
}

void AwardStandIns::ShowLAAwardsToPick(const std::vector<LAPtr>& laList,
                                       const std::function<void(LAPtr)>& onConfirmed) {
    if (laList.empty() || !laList.front()) return;
    if (onConfirmed) onConfirmed(laList.front());
}

// Replaces the whole state, earlier extras included, so AddItemTipExtras has to come after it.
// Without a parent the previous tip stays as it was.
void AwardStandIns::SetItemTip(const std::string& name, const std::string& desc, eng::GameObject* parent) {
    if (!parent) return;
    itemTip = {true, name, desc, {}};
}

void AwardStandIns::AddItemTipExtras(const std::vector<KeyDescParam>& tips) {
    itemTip.ExtraTips.insert(itemTip.ExtraTips.end(), tips.begin(), tips.end());
}

// Clears just the flag; name, description and extras stay readable until the next SetItemTip.
void AwardStandIns::HideItemTip() { itemTip.Shown = false; }

const AwardStandIns::ItemTipState& AwardStandIns::ItemTip() { return itemTip; }

void AwardStandIns::ShowItemReplaceSelection(const ItemPtr& item, const std::function<void()>&) {
    eng::Log::Info("the item backpack is full; the award " + std::string(item ? item->Key : "") + " stays");
}

std::vector<AwardStandIns::ItemPtr> AwardStandIns::ProduceOnFightWin() {
    return ProduceItemsOnFightWin ? ProduceItemsOnFightWin() : ItemV3Producer::ProduceOnFightWin();
}

int AwardStandIns::GetFreeSlotIdx(const ItemV3Backpack* bp) { return bp ? bp->GetFreeSlotIdx() : -1; }

bool AwardStandIns::AddItemToFreeSlot(ItemV3Backpack* bp, const ItemPtr& item, bool withSound) {
    return bp && item && bp->AddItemToFreeSlot(item, withSound);
}
