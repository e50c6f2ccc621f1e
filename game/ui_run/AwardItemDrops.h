#pragma once
// The item side of the fight-won awards: the items a won fight drops (the item producer's, or a
// test's) and the first free slot of the run's backpack.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ItemsV3Define;
class ItemV3Backpack;

namespace AwardItemDrops {
using ItemPtr = std::shared_ptr<ItemsV3Define>;

// The items a won fight drops: the item producer's, unless a test sets the hook.
inline std::function<std::vector<ItemPtr>()> ProduceItemsOnFightWin;
std::vector<ItemPtr> ProduceOnFightWin();
// Index of the first free slot, -1 when every slot holds an item (or there is no backpack).
int GetFreeSlotIdx(const ItemV3Backpack* bp);
// Puts the item into the first free slot (with the pick-up sound when asked); false when none.
bool AddItemToFreeSlot(ItemV3Backpack* bp, const ItemPtr& item, bool withSound);
}  // namespace AwardItemDrops
