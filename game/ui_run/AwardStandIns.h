#pragma once
// STAND-INS for the screens the fight-won awards open that are not built yet, each the least
// that lets the awards behave: the artifact pick list takes the first artifact offered, the
// shared item tooltip only remembers what it would show and the item replace dialog refuses (the
// award stays). The item calls go to the item producer and the run's backpack; tests may set
// the drops.
//   artifact pick list  -> UILAPickListCtrl::ShowLAAwardsToPick
//   tooltip             -> UIItemTip::SetDisp / AddExtraTips / HideMe
//   replace dialog      -> UIItemRmvSelection::ShowSelection
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/KeyDescParam.h"

namespace eng {
class GameObject;
}
class LegendArtifactDefine;
class ItemsV3Define;
class ItemV3Backpack;

namespace AwardStandIns {
using LAPtr = std::shared_ptr<LegendArtifactDefine>;
using ItemPtr = std::shared_ptr<ItemsV3Define>;

// Confirms the first artifact at once; an empty list is backed out of (nothing runs).
void ShowLAAwardsToPick(const std::vector<LAPtr>& laList, const std::function<void(LAPtr)>& onConfirmed);

struct ItemTipState {
    bool Shown = false;
    std::string Name, Desc;
    std::vector<KeyDescParam> ExtraTips;
};
void SetItemTip(const std::string& name, const std::string& desc, eng::GameObject* parent);
void AddItemTipExtras(const std::vector<KeyDescParam>& tips);
void HideItemTip();
const ItemTipState& ItemTip();

// The backpack is full: logs and leaves the award in place (the dialog's cancel).
void ShowItemReplaceSelection(const ItemPtr& item, const std::function<void()>& onConfirm);

// The items a won fight drops: the item producer's, unless a test sets the hook.
inline std::function<std::vector<ItemPtr>()> ProduceItemsOnFightWin;
std::vector<ItemPtr> ProduceOnFightWin();
// Index of the first free slot, -1 when every slot holds an item (or there is no backpack).
int GetFreeSlotIdx(const ItemV3Backpack* bp);
// Puts the item into the first free slot (with the pick-up sound when asked); false when none.
bool AddItemToFreeSlot(ItemV3Backpack* bp, const ItemPtr& item, bool withSound);
}  // namespace AwardStandIns
