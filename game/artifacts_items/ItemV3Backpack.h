#pragma once
// The run's item slots; null is an empty slot. Until the item model lands an item is only its
// definition from the item loader, with no held effects.
#include <memory>
#include <string>
#include <vector>

#include "game/artifacts_items/ItemsV3Define.h"

class ItemV3Backpack {
public:
    std::vector<std::shared_ptr<ItemsV3Define>> ItemSlots;
    int MAX_SLOT = 2;

    // Empties the slots and puts the character's starting items, then the developer
    // configuration's debug items, into free slots: only the first MAX_SLOT keys are read, an
    // unknown one among them included. An unknown character logs "不存在角色定义错误" and does
    // nothing.
    void InitItemBackpack(const std::string& charactorKey);
    int CountItems() const;

    // "ItemBP_MAX_SLOT" and "ItemBP_itemList" (null for an empty slot).
    void SaveInterruptThings() const;
    // A missing or empty list logs "中断存档错误，没有道具信息" and keeps the slots.
    void LoadInterruptThings();
};
