#pragma once
// The run's item backpack (GameSessionData.ItemBackpack): MAX_SLOT numbered slots, null a free
// one. An item entering a slot builds its run-time objects there: its held effect (made by class
// name, parsed, then OnCarryDo) or else its own copy of its related card
// "Conf_Items/RelCards/" + key. After a reset the slot list holds exactly MAX_SLOT entries, and
// AddMaxItemSlot keeps the two equal; the slots never shrink during a run.
#include <memory>
#include <string>
#include <vector>

#include "game/artifacts_items/ItemsV3Define.h"

class ItemV3Backpack {
public:
    using ItemPtr = std::shared_ptr<ItemsV3Define>;
    static constexpr const char* ITRPT_SAVKEY = "ItemBP_";

    int MAX_SLOT = 2;
    std::vector<ItemPtr> ItemSlots;

    ItemV3Backpack() { ResetBackpack(); }

    // The current run's backpack, or null outside a run.
    static ItemV3Backpack* OfRun();

    // MAX_SLOT free slots (none when MAX_SLOT < 1).
    void ResetBackpack();
    // Resets the slots and fills the character's starting items, then the developer
    // configuration's debug items: only the first MAX_SLOT keys are read, an unknown one among
    // them included. An unknown character logs "不存在角色定义错误" and changes nothing.
    void InitItemBackpack(const std::string& charactorKey);
    // Into the first free slot; false (no sound, no statistic) for a null item or a full
    // backpack. With withSound the UI sound "ItemsSounds/GetItem" plays; the profile counts the
    // item as received.
    bool AddItemToFreeSlot(const ItemPtr& item, bool withSound);
    // A fresh copy from the item registry; an unknown key logs "找不到定义：" and answers false.
    bool AddItemToFreeSlot(const std::string& itemKey, bool withSound);
    // False for an index outside the slots, or an occupied slot with mustFreeSlot; otherwise the
    // slot takes the item (dropping what it held) and the item builds its run-time objects.
    bool SetItemToSlot(const ItemPtr& item, int slotIdx, bool mustFreeSlot);
    void AddMaxItemSlot();

    int GetItemCount() const;
    // The first free slot, or -1.
    int GetFreeSlotIdx() const;
    std::vector<int> GetAllFreeSlotIdxes() const;
    // The item in the lowest slot with that key, or null.
    ItemPtr GetItemByKey(const std::string& key) const;
    // The slot's shared hold on this very item object, or null.
    ItemPtr FindSlotHolding(const ItemsV3Define* item) const;
    // An index past the last slot (or below 0) does nothing.
    void RemoveItemAtSlot(int slotIdx);
    // Frees every slot holding this very item object.
    void RemoveItem(const ItemsV3Define* item);

    // "ItemBP_MAX_SLOT" and "ItemBP_itemList" (the keys in slot order, null for a free slot).
    void SaveInterruptThings() const;
    // A missing or empty list logs "中断存档错误，没有道具信息" and keeps MAX_SLOT and the slots.
    // Otherwise the slots are rebuilt (no sound, no statistic): a key the registry lacks is
    // skipped with a warning naming it, and a saved slot count below the list's length takes
    // that length, with a warning, so no saved item is lost.
    void LoadInterruptThings();

private:
    void BuildRelatedCard(ItemsV3Define& item);
};
