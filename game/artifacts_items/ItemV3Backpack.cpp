#include "game/artifacts_items/ItemV3Backpack.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"

namespace {
std::shared_ptr<ItemsV3Define> FindItem(const std::string& key) {
    auto& loader = GameAPPGlobal::ItemV3Loader;
    auto item = loader ? loader->GetDefine(key, true) : nullptr;
    if (!item) eng::Log::Error("item not found: " + key);
    return item;
}
}  // namespace

void ItemV3Backpack::InitItemBackpack(const std::string& charactorKey) {
    auto& chars = GameAPPGlobal::Conf_PlayerCharactorDefines;
    const PlayerCharactorDefine* def = chars ? chars->GetCharactorDefineByKey(charactorKey) : nullptr;
    if (!def) {
        eng::Log::Error("不存在角色定义错误 " + charactorKey);
        return;
    }
    ItemSlots.assign(static_cast<size_t>(std::max(MAX_SLOT, 0)), nullptr);
    std::vector<std::string> keys = def->InitItems;
    if (const DevConfSO* dev = GameDevCtrl::CurrDevConf())
        keys.insert(keys.end(), dev->DebugItems.begin(), dev->DebugItems.end());
    size_t free = 0;
    for (size_t i = 0; i < keys.size() && i < ItemSlots.size(); ++i)
        if (auto item = FindItem(keys[i])) ItemSlots[free++] = std::move(item);
}

int ItemV3Backpack::CountItems() const {
    int n = 0;
    for (const auto& item : ItemSlots) n += item != nullptr;
    return n;
}

void ItemV3Backpack::SaveInterruptThings() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : ItemSlots) list.push_back(item ? nlohmann::json(item->Key) : nlohmann::json(nullptr));
    GameInterruptSaveLoad::Save("ItemBP_MAX_SLOT", MAX_SLOT);
    GameInterruptSaveLoad::Save("ItemBP_itemList", list);
}

void ItemV3Backpack::LoadInterruptThings() {
    MAX_SLOT = GameInterruptSaveLoad::Load<int>("ItemBP_MAX_SLOT", 0);
    auto list = GameInterruptSaveLoad::Load<nlohmann::json>("ItemBP_itemList", nlohmann::json::array());
    if (!list.is_array() || list.empty()) {
        eng::Log::Error("中断存档错误，没有道具信息");
        return;
    }
    ItemSlots.clear();
    for (const auto& entry : list)
        ItemSlots.push_back(entry.is_string() ? FindItem(entry.get<std::string>()) : nullptr);
}
