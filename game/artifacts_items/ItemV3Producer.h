#pragma once
// Production of items: fight-win drops and shop stock, weighted random picks over the items the
// run may produce now. Stateless; every item handed out is a fresh copy, ready for a slot.
#include <memory>
#include <string>
#include <vector>

#include "game/artifacts_items/ItemsV3Define.h"

class ItemV3Producer {
public:
    using ItemList = std::vector<std::shared_ptr<ItemsV3Define>>;

    ItemV3Producer() = delete;

    // The registry's stored copies, in load order, without those of DropWeight below 1, those
    // whose DropStartChapter is past the run's chapter and the character's BlackItemsInLib. An
    // empty registry logs "未加载物品配置错误！" and gives none.
    static ItemList GetCanProduceItemDefines(const std::string& charactorKey);
    // ItemDropCalTimes rolls of ItemDropPercent on the current fight's configuration; with none
    // won, "la_boss_alwaysDropItem" makes it one. Each drop is a weighted pick (repeats allowed).
    static ItemList ProduceOnFightWin();
    // itemAmt different candidates by weight, in the order picked; all of them, in candidate
    // order and without a draw, when itemAmt reaches their number.
    static ItemList ProduceOnShop(int itemAmt);
};
