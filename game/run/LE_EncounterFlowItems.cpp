/*
 * Runs the item effects: they give, fill or take out items through the session's backpack, or
 * leave the choice to the item view on the canvas. The two gifts by name share one helper and
 * differ only in the callback, which for one of them closes the encounter. When the slots are
 * full, a gift goes to the replace view instead. The view's callbacks hold copies of keys and
 * texts, not the effect, so they don't depend on the effect object still being there.
 */
#include "game/run/LE_EncounterFlowItems.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemV3Producer.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/LocTextUtil.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/run/GameSessionData.h"
#include "game/run/LE_EncounterFlow.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
using ItemPtr = std::shared_ptr<ItemsV3Define>;

ItemV3Backpack* Slots() {
    GameSessionData* sess = PathMapRun::Session();
    return sess && sess->ItemBackpack ? sess->ItemBackpack.get() : nullptr;
}
UIItemRmvSelection* ItemView() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIItemRmvSelection* view = canvas ? canvas->ItemRmvSelection.Get() : nullptr;
    if (!view) eng::Log::Warning("item effect: no item replace view on the canvas");
    return view;
}

// The received or removed alert naming the item.
void ItemAlert(const char* textKey, const std::string& itemKey) {
    std::string text = eng::Localization::Translate(textKey);
    LocTextUtil::ReplaceAll(text, "{{itemName}}", eng::Localization::Translate(itemKey));
    PathMapRun::ShowAlert(nullptr, text, 1.5f, nullptr);
}

// Looks the slots up again instead of keeping a pointer, because the view calls this later and the
// session may have changed by then.
void AddByKey(const std::string& key) {
    if (ItemV3Backpack* bp = Slots()) bp->AddItemToFreeSlot(key, true);
}

// A copy of the item of the key; a key no item has logs one line.
ItemPtr ItemOf(const std::string& key, const char* who) {
    // An empty key is taken as "no item" and returns without a log line; only a key that finds
    // nothing is logged.
    if (key.empty()) return nullptr;
    ItemPtr item = GameAPPGlobal::ItemV3Loader ? GameAPPGlobal::ItemV3Loader->GetDefine(key, true) : nullptr;
    if (!item) eng::Log::Error(std::string(who) + ": no item has the key \"" + key + "\"");
    return item;
}

// The item into a free slot with its alert, or, with every slot full, the replace view; then
// `after` on every way out when given (the view's cancel included).
void GiveItem(const std::string& key, const char* who, const std::function<void()>& after) {
    ItemPtr item = ItemOf(key, who);
    ItemV3Backpack* bp = Slots();
    if (!item || !bp) return;
    // A negative index means that no slot is free.
    if (bp->GetFreeSlotIdx() < 0) {
        if (UIItemRmvSelection* view = ItemView()) {
            // The last argument is the cancel callback, so cancelling runs `after` without adding
            // the item. On a replacement the item is added first and `after` follows. AddByKey
            // needs a free slot, so it relies on the view having emptied one before calling back.
            view->ShowSelection(
                item,
                [key, after] {
                    AddByKey(key);
                    if (after) after();
                },
                true, after);
        }
        return;
    }
    ItemAlert("ui_alertItemReceived", key);
    bp->AddItemToFreeSlot(item, true);
    if (after) after();
}
}  // namespace

void LE_GetItemEnct::RunEffect() { GiveItem(itemKey, "LE_GetItemEnct", nullptr); }

void LE_GetItemEnctWithClose::RunEffect() {
    GiveItem(itemKey, "LE_GetItemEnctWithClose", [] { LE_EncounterFlow::CloseEncounterDialog(); });
}

// With amt 3 and one free slot, the first item goes in with its alert, the second opens the
// replace view, and the return drops the third. The free slot is looked for anew before each item,
// since the one before it may have taken the last.
void LE_GetRandomItem::RunEffect() {
    ItemV3Backpack* bp = Slots();
    if (malformed || !bp) return;
    for (const ItemPtr& item : ItemV3Producer::ProduceOnShop(amt)) {
        if (!item) continue;
        if (bp->GetFreeSlotIdx() < 0) {
            tempItem = item;
            if (UIItemRmvSelection* view = ItemView()) {
                const std::string key = item->Key;
                view->ShowSelection(item, [key] { AddByKey(key); }, true, nullptr);
            }
            return;
        }
        ItemAlert("ui_alertItemReceived", item->Key);
        bp->AddItemToFreeSlot(item->Key, true);
    }
}

// Asks for exactly as many items as there are free slots, so three free slots ask for three items
// and none needs the replace view. The slot display is refreshed once after the last item, and not
// at all when nothing was free.
void LE_FillFreeItemSlots::RunEffect() {
    ItemV3Backpack* bp = Slots();
    const int free = bp ? static_cast<int>(bp->GetAllFreeSlotIdxes().size()) : 0;
    if (free == 0) return;
    for (const ItemPtr& item : ItemV3Producer::ProduceOnShop(free))
        if (item) bp->AddItemToFreeSlot(item, true);
    EffectsHand::Get().RefreshItemSlots();
}

void LE_RandomItemRmv::RunEffect() {
    ItemV3Backpack* bp = Slots();
    if (malformed || !bp) return;
    // Collects slot indexes, not items, because the removal works by slot. With items in slots 0
    // and 2 and slot 1 empty the list is {0, 2}, so an empty slot can't be drawn.
    std::vector<int> occupied;
    for (int i = 0; i < static_cast<int>(bp->ItemSlots.size()); ++i)
        if (bp->ItemSlots[i]) occupied.push_back(i);
    if (occupied.empty()) return;
    const int idx = RandomUtil::RandomOneFromList(occupied);
    // The alert comes before the removal because it reads the key from the slot that is about to
    // be emptied.
    ItemAlert("ui_alertItemRemoved", bp->ItemSlots[idx]->Key);
    bp->RemoveItemAtSlot(idx);
}

void LE_SelectAndRmvItem::ParseParamsStr(const std::string& s) {
    const auto items = EffectParams::SplitList(s);
    // Only the exact text "false" turns cancelling off; any other first element leaves the
    // default.
    if (!items.empty() && items[0] == "false") canCancel = false;
    if (items.size() > 1) nextDialogContent = items[1];
}

void LE_SelectAndRmvItem::RunEffect() {
    UIItemRmvSelection* view = ItemView();
    if (!view) return;
    // Copied for the callback, which may run after this effect is gone.
    const std::string next = nextDialogContent;
    view->ShowRemoving(
        [next] {
            if (next.empty()) {
                LE_EncounterFlow::CloseEncounterDialog();
                return;
            }
            // The chained encounter is run as an effect on the stack, fed with the second
            // parameter as its own parameter text.
            LE_EncounterEventDialog chained;
            chained.ParseParamsStr(next);
            chained.RunEffect();
        },
        canCancel);
}

// The effects are created from these texts, so renaming a class must not change them without
// changing the configuration too.
void LE_EncounterFlowItems::Register() {
    ObjectMaker::Register<LogicEffect, LE_GetItemEnctWithClose>("LE_GetItemEnctWithClose");
    ObjectMaker::Register<LogicEffect, LE_GetRandomItem>("LE_GetRandomItem");
    ObjectMaker::Register<LogicEffect, LE_FillFreeItemSlots>("LE_FillFreeItemSlots");
    ObjectMaker::Register<LogicEffect, LE_RandomItemRmv>("LE_RandomItemRmv");
    ObjectMaker::Register<LogicEffect, LE_SelectAndRmvItem>("LE_SelectAndRmvItem");
}
