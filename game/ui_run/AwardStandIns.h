#pragma once
// STAND-IN for the artifact pick list the fight-won awards open (UILAPickListCtrl::
// ShowLAAwardsToPick): it takes the first artifact offered. The item calls go to the item
// producer and the run's backpack; tests may set the drops.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LegendArtifactDefine;
class ItemsV3Define;
class ItemV3Backpack;

namespace AwardStandIns {
using LAPtr = std::shared_ptr<LegendArtifactDefine>;
using ItemPtr = std::shared_ptr<ItemsV3Define>;

// Confirms the first artifact at once; an empty list is backed out of (nothing runs).
void ShowLAAwardsToPick(const std::vector<LAPtr>& laList, const std::function<void(LAPtr)>& onConfirmed);

// The items a won fight drops: the item producer's, unless a test sets the hook.
inline std::function<std::vector<ItemPtr>()> ProduceItemsOnFightWin;
std::vector<ItemPtr> ProduceOnFightWin();
// Index of the first free slot, -1 when every slot holds an item (or there is no backpack).
int GetFreeSlotIdx(const ItemV3Backpack* bp);
// Puts the item into the first free slot (with the pick-up sound when asked); false when none.
bool AddItemToFreeSlot(ItemV3Backpack* bp, const ItemPtr& item, bool withSound);
}  // namespace AwardStandIns
