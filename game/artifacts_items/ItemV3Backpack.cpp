/*
 * Holds a run's items in numbered slots, where a null pointer is a free slot. New items are
 * fetched by key through CopyOf, and starting, adding and resuming all end in SetItemToSlot, which
 * gives the item either its held effect or its related card. The slots must first be sized by
 * ResetBackpack, which both InitItemBackpack and LoadInterruptThings call. Saving writes only the
 * slot limit and the keys in slot order; effects and cards are built anew on loading.
 */
#include "game/artifacts_items/ItemV3Backpack.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LogicEffectItemHold.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RoundUtil.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/core/AppFeedback.h"
#include "game/run/GameSessionData.h"

namespace {
const char* const kRelCardsFolder = "Conf_Items/RelCards/";

std::string SaveKey(const char* name) { return std::string(ItemV3Backpack::ITRPT_SAVKEY) + name; }

// Asks for a copy because SetItemToSlot writes the effect and card of this run into the item. Null
// when there is no loader.
ItemV3Backpack::ItemPtr CopyOf(const std::string& key) {
    auto& loader = GameAPPGlobal::ItemV3Loader;
    return loader ? loader->GetDefine(key, true) : nullptr;
}

// "la_doubleRestoreHP": an HP regeneration of the card's first effect is one and a half times
// as much, half to even.
void DoubleRestoreHP(CardV3Define& card) {
    // Only the first effect of the first trigger is looked at, and any missing link on the way
    // leaves the card as it is.
    if (card.TriggerAndRunList.empty() || !card.TriggerAndRunList[0]) return;
    const auto& effects = card.TriggerAndRunList[0]->EffectsToActor;
    if (effects.empty() || !effects[0] || !effects[0]->PropChangePreview) return;
    ActorPropChangePreview& change = *effects[0]->PropChangePreview;
    if (change.Prop != EActorProp::HP || change.ChangeType != EActorPropChangeType::Regeneration) return;
    // A value of 5 becomes 7.5 and rounds to 8, while 3 becomes 4.5 and rounds to 4.
    change.ConstVal = RoundUtil::HalfToEven(static_cast<float>(change.ConstVal) * 1.5f);
    change.MaxValRelPercentRate = RoundUtil::HalfToEven(static_cast<float>(change.MaxValRelPercentRate) * 1.5f);
}
}  // namespace

// Null when there is no session or it has no backpack; the session keeps ownership.
ItemV3Backpack* ItemV3Backpack::OfRun() {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    return sess ? sess->ItemBackpack.get() : nullptr;
}

// Drops every held item. The max keeps a negative MAX_SLOT from turning into a huge unsigned size.
void ItemV3Backpack::ResetBackpack() { ItemSlots.assign(static_cast<size_t>(std::max(MAX_SLOT, 0)), nullptr); }

void ItemV3Backpack::InitItemBackpack(const std::string& charactorKey) {
    auto& chars = GameAPPGlobal::Conf_PlayerCharactorDefines;
    const PlayerCharactorDefine* def = chars ? chars->GetCharactorDefineByKey(charactorKey) : nullptr;
    // An unknown character leaves the slots as they were, since the reset comes after this check.
    if (!def) {
        eng::Log::Error("不存在角色定义错误 " + charactorKey);
        return;
    }
    ResetBackpack();
    // Debug items go behind the character's own, so they are the first to fall away when MAX_SLOT
    // cuts the list.
    std::vector<std::string> keys = def->InitItems;
    if (const DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && !dev->DebugItems.empty())
        keys.insert(keys.end(), dev->DebugItems.begin(), dev->DebugItems.end());
    for (size_t i = 0; i < keys.size() && static_cast<int>(i) < MAX_SLOT; ++i)
        if (auto item = CopyOf(keys[i])) AddItemToFreeSlot(item, false);
}

// The slot check comes first, so a full backpack neither plays the sound nor counts the item as
// received. Starting items are counted too, only silently.
bool ItemV3Backpack::AddItemToFreeSlot(const ItemPtr& item, bool withSound) {
    const int idx = GetFreeSlotIdx();
    if (!item || idx < 0) return false;
    if (withSound) AppFeedback::Get().PlaySound("ItemsSounds/GetItem");
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile(); profile && profile->ProfileStat)
        profile->ProfileStat->AddReceivedCount(GameStatDefines::ECategory::Item, item->Key);
    return SetItemToSlot(item, idx, true);
}

bool ItemV3Backpack::AddItemToFreeSlot(const std::string& itemKey, bool withSound) {
    auto item = CopyOf(itemKey);
    if (!item) {
        eng::Log::Error("找不到定义：" + itemKey);
        return false;
    }
    return AddItemToFreeSlot(item, withSound);
}

// Every item placed by this class passes here. False means a bad index or, with mustFreeSlot, a
// taken slot, and nothing has changed then; a null item empties the slot and returns true.
bool ItemV3Backpack::SetItemToSlot(const ItemPtr& item, int slotIdx, bool mustFreeSlot) {
    if (slotIdx < 0 || slotIdx >= static_cast<int>(ItemSlots.size())) return false;
    if (mustFreeSlot && ItemSlots[slotIdx]) return false;
    ItemSlots[slotIdx] = item;
    if (!item) return true;
    if (item->HoldEff && !item->HoldEff->ClassName.empty())
        item->RT_LEIH = std::shared_ptr<LogicEffectItemHold>(
            ObjectMaker::MakeObjectByName<LogicEffectItemHold>(item->HoldEff->ClassName));
    if (item->RT_LEIH) {
        // The effect gets its item and parameters before OnCarryDo runs, which may need both. The
        // item owns the effect, so the pointer back is a plain one.
        item->RT_LEIH->ItemDefine = item.get();
        item->RT_LEIH->ParseParamsStr(item->HoldEff->StrParams);
        item->RT_LEIH->OnCarryDo();
        return true;
    }
    // Reached only without a held effect, so an item gets an effect or a card from here, not both.
    BuildRelatedCard(*item);
    return true;
}

void ItemV3Backpack::BuildRelatedCard(ItemsV3Define& item) {
    const std::string path = kRelCardsFolder + item.Key;
    // Most items have no related card: only their one-shot effects.
    if (!eng::Resources::Resolve(path, {".json", ""})) return;
    GameAPPGlobal::EnsureConfLoader<CardV3Define>();
    auto asset = eng::Resources::Load<CardV3Define>(path);
    if (!asset) return;
    // Named on the item's own copy, so the loaded asset stays as it was loaded.
    auto card = std::make_shared<CardV3Define>(ObjectMaker::DeepClone(*asset));
    card->Base.LocNameKey = item.Key;
    card->RefreshNameDisp();
    // The artifact is checked once, while the card is built. On a resumed run the artifacts must
    // therefore be in place before the items are loaded, or the amounts stay as defined.
    if (LegendArtifactInventory* inv = LegendArtifactInventory::OfRun(); inv && inv->HasThisLA("la_doubleRestoreHP"))
        DoubleRestoreHP(*card);
    item.RT_RelCardDefine = std::move(card);
}

// Limit and list grow together; a reset to the new size would throw the held items away.
void ItemV3Backpack::AddMaxItemSlot() {
    ++MAX_SLOT;
    ItemSlots.push_back(nullptr);
}

int ItemV3Backpack::GetItemCount() const {
    return static_cast<int>(std::count_if(ItemSlots.begin(), ItemSlots.end(), [](const ItemPtr& i) { return i; }));
}

// The lowest free index, so gaps left by removed items are filled first; -1 when the backpack is
// full or has no slots yet.
int ItemV3Backpack::GetFreeSlotIdx() const {
    for (size_t i = 0; i < ItemSlots.size(); ++i)
        if (!ItemSlots[i]) return static_cast<int>(i);
    return -1;
}

std::vector<int> ItemV3Backpack::GetAllFreeSlotIdxes() const {
    std::vector<int> out;
    for (size_t i = 0; i < ItemSlots.size(); ++i)
        if (!ItemSlots[i]) out.push_back(static_cast<int>(i));
    return out;
}

ItemV3Backpack::ItemPtr ItemV3Backpack::GetItemByKey(const std::string& key) const {
    for (const auto& item : ItemSlots)
        if (item && item->Key == key) return item;
    return nullptr;
}

// Compares addresses, not keys, so of two items with the same key it finds exactly the one meant.
// The result is an owning pointer, which RemoveItem uses to keep the item alive.
ItemV3Backpack::ItemPtr ItemV3Backpack::FindSlotHolding(const ItemsV3Define* item) const {
    for (const auto& held : ItemSlots)
        if (item && held.get() == item) return held;
    return nullptr;
}

void ItemV3Backpack::RemoveItemAtSlot(int slotIdx) {
    if (slotIdx < 0 || slotIdx >= static_cast<int>(ItemSlots.size())) return;
    ItemSlots[slotIdx] = nullptr;
}

void ItemV3Backpack::RemoveItem(const ItemsV3Define* item) {
    if (!item) return;
    // The last hold may take the item's held effect with it, and that may be the caller.
    const ItemPtr keep = FindSlotHolding(item);
    for (auto& held : ItemSlots)
        if (held.get() == item) held = nullptr;
}

void ItemV3Backpack::SaveInterruptThings() const {
    nlohmann::json list = nlohmann::json::array();
    // Free slots are written as null so positions survive: an item in slots 0 and 2 of three is
    // saved as key, null, key.
    for (const auto& item : ItemSlots) list.push_back(item ? nlohmann::json(item->Key) : nlohmann::json(nullptr));
    GameInterruptSaveLoad::Save(SaveKey("MAX_SLOT"), MAX_SLOT);
    GameInterruptSaveLoad::Save(SaveKey("itemList"), list);
}

void ItemV3Backpack::LoadInterruptThings() {
    const int savedMax = GameInterruptSaveLoad::Load<int>(SaveKey("MAX_SLOT"), 0);
    const auto list = GameInterruptSaveLoad::Load<nlohmann::json>(SaveKey("itemList"), nlohmann::json::array());
    // Without a usable list the method returns before touching MAX_SLOT or the slots.
    if (!list.is_array() || list.empty()) {
        eng::Log::Error("中断存档错误，没有道具信息");
        return;
    }
    MAX_SLOT = savedMax;
    // With a saved limit of 3 and a list of 5 the limit becomes 5, so each index in the loop below
    // has its slot.
    if (MAX_SLOT < static_cast<int>(list.size())) {
        eng::Log::Warning("interrupted run: " + std::to_string(MAX_SLOT) + " item slots saved beside " +
                          std::to_string(list.size()) + " saved items, the backpack keeps them all");
        MAX_SLOT = static_cast<int>(list.size());
    }
    ResetBackpack();
    for (size_t i = 0; i < list.size(); ++i) {
        // Null or empty entries are free slots; skipping them keeps i in step with the saved
        // position.
        if (!list[i].is_string() || list[i].get<std::string>().empty()) continue;
        const std::string key = list[i].get<std::string>();
        auto item = CopyOf(key);
        if (!item) {
            eng::Log::Warning("interrupted run: unknown item \"" + key + "\" skipped");
            continue;
        }
        // Goes straight to the slot, not through AddItemToFreeSlot: the item returns to its old
        // position, with no sound and without being counted as received again.
        SetItemToSlot(item, static_cast<int>(i), false);
    }
}
