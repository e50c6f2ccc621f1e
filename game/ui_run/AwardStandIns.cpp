#include "game/ui_run/AwardStandIns.h"

#include "engine/core/Log.h"
#include "game/artifacts_items/ItemV3Backpack.h"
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

void AwardStandIns::SetItemTip(const std::string& name, const std::string& desc, eng::GameObject* parent) {
    if (!parent) return;
    itemTip = {true, name, desc, {}};
}

void AwardStandIns::AddItemTipExtras(const std::vector<KeyDescParam>& tips) {
    itemTip.ExtraTips.insert(itemTip.ExtraTips.end(), tips.begin(), tips.end());
}

void AwardStandIns::HideItemTip() { itemTip.Shown = false; }

const AwardStandIns::ItemTipState& AwardStandIns::ItemTip() { return itemTip; }

void AwardStandIns::ShowItemReplaceSelection(const ItemPtr& item, const std::function<void()>&) {
    eng::Log::Info("the item backpack is full; the award " + std::string(item ? item->Key : "") + " stays");
}

std::vector<AwardStandIns::ItemPtr> AwardStandIns::ProduceOnFightWin() {
    return ProduceItemsOnFightWin ? ProduceItemsOnFightWin() : std::vector<ItemPtr>{};
}

int AwardStandIns::GetFreeSlotIdx(const ItemV3Backpack* bp) {
    if (!bp) return -1;
    for (size_t i = 0; i < bp->ItemSlots.size(); ++i)
        if (!bp->ItemSlots[i]) return static_cast<int>(i);
    return -1;
}

bool AwardStandIns::AddItemToFreeSlot(ItemV3Backpack* bp, const ItemPtr& item, bool withSound) {
    const int idx = GetFreeSlotIdx(bp);
    if (!item || idx < 0) return false;
    if (withSound) AwardRunAccess::PlayUISound("ItemsSounds/GetItem");
    if (GameProfileData* profile = PersistenceHooks::Profile(); profile && profile->ProfileStat)
        profile->ProfileStat->AddReceivedCount(GameStatDefines::ECategory::Item, item->Key);
    bp->ItemSlots[static_cast<size_t>(idx)] = item;
    return true;
}
