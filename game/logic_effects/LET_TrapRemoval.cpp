/*
 * Destroys traps, pays money or an item for them, runs a stored edit command, or swaps a fire for
 * another trap. The validity tests keep no result, so each RunEffect looks the cell up again and
 * copes with finding nothing. Where there is a reward or a replacement, the old trap goes first.
 * An item is passed on by its key, and both the direct take and the confirm of the replacement
 * view end in TakeItemByKey.
 */
#include "game/logic_effects/LET_TrapRemoval.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemV3Producer.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/map/FightContext.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LETCells.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {
OFTTrap* TrapOn(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return map ? map->GetOnFloorThingTypeHere<OFTTrap>(c) : nullptr;
}

bool IsSandFloor(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    FloorTile* floor = map ? map->GetFloorGOByCrdnt(c) : nullptr;
    return floor && (floor->NameKey == "flr_sand" || floor->NameKey == "flr_blackSand");
}

// Null when the loader is absent or the key is empty; the callers take null to mean that there is
// no item to give.
std::shared_ptr<ItemsV3Define> ItemCopy(const std::string& key) {
    auto& loader = GameAPPGlobal::ItemV3Loader;
    return loader && !key.empty() ? loader->GetDefine(key, true) : nullptr;
}

// Needs nothing but the key and looks the backpack up again, so it can still run from a view's
// callback after the effect is gone.
void TakeItemByKey(const std::string& key) {
    ItemV3Backpack* bp = ItemV3Backpack::OfRun();
    auto item = ItemCopy(key);
    if (!bp || !item) return;
    bp->AddItemToFreeSlot(item, true);
    EffectsHand::Get().RefreshItemSlots();
}

}  // namespace

bool LET_RemoveTrap::IsThisPosValid(::Crdnt c) { return TrapOn(c) != nullptr; }

void LET_RemoveTrap::RunEffect() {
    if (OFTTrap* trap = TrapOn(crdnt)) trap->DestroyMe();
}

bool LET_RemoveTrapGetMoney::IsThisPosValid(::Crdnt c) {
    OFTTrap* trap = TrapOn(c);
    return trap && trap->CanBeDestroyed;
}

void LET_RemoveTrapGetMoney::RunEffect() {
    OFTTrap* trap = TrapOn(crdnt);
    if (!trap) return;
    trap->DestroyMe();
    // The trap is already gone at this point, so without a session it is removed and nothing is
    // paid.
    if (GameSessionData* sess = GameCtrlQueries::Get().Session()) sess->AddMoney(Money, "LET_RemoveTrapGetMoney");
}

bool LET_RemoveTrapGetTrap::IsThisPosValid(::Crdnt c) {
    OFTTrap* trap = TrapOn(c);
    // Sand is enough by itself, even under a trap that hides no item; RunEffect then digs and
    // leaves that trap standing.
    return (trap && !trap->ItemToGetOnBeenPoached.empty()) || IsSandFloor(c);
}

void LET_RemoveTrapGetTrap::RunEffect() {
    eng::Log::Info("移除陷阱获得对应道具");
    OFTTrap* trap = TrapOn(crdnt);
    if (trap && !trap->ItemToGetOnBeenPoached.empty()) {
        // The key is copied out before DestroyMe, because the trap should not be read after that
        // call.
        toGetItemKey = trap->ItemToGetOnBeenPoached;
        trap->DestroyMe();
    } else {
        // Checked again because a direct run may come here without the validity test.
        if (!IsSandFloor(crdnt)) return;
        std::string tipKey;
        if (RandomUtil::RandomPercent(30)) {
            // A failed dig chooses only the tip. toGetItemKey starts out empty, so the run shows
            // the tip and then stops at the empty check below.
            tipKey = "tip_diggedFail";
        } else {
            auto items = ItemV3Producer::ProduceOnShop(1);
            // When the shop draw yields no item the dig ends here, without a tip.
            if (items.empty() || !items.front()) return;
            toGetItemKey = items.front()->Key;
            tipKey = "tip_digged";
        }
        Map64Ctrl* map = FightContext::CurrentMap();
        if (map) {
            eng::Vec2 at = map->GetPosOnTile(crdnt, false);
            at.y -= 0.6f;
            MapFeedbackHooks::DelayedTextTip(eng::Localization::Translate(tipKey), at, eng::Color::White());
        }
        if (toGetItemKey.empty()) return;
    }
    auto item = ItemCopy(toGetItemKey);
    if (!item) return;
    ItemV3Backpack* bp = ItemV3Backpack::OfRun();
    if (!bp) return;
    // A negative index means that no slot is free, and the choice then passes to the replacement
    // view.
    if (bp->GetFreeSlotIdx() >= 0) {
        TakeItem();
        return;
    }
    // The view outlives this effect: it keeps the key, not the effect.
    const std::string key = toGetItemKey;
    if (!EffectsHand::Get().AskItemReplacement(item, [key] { TakeItemByKey(key); }))
        eng::Log::Warning("LET_RemoveTrapGetTrap: item slots full and no replacement view; " + key + " is lost");
}

void LET_RemoveTrapGetTrap::TakeItem() { TakeItemByKey(toGetItemKey); }

bool LET_EditTrap::IsThisPosValid(::Crdnt c) {
    if (!GridMapUtils::IsInMap(c)) return false;
    // The distance is limited only when there is an executor. With IntParam 0 only the executor's
    // own cell is left.
    if (OnFloorThing* exe = OftExecutor.Get())
        if (GridMapUtils::GetBlockCntDistance(exe->Crdnt, c) > param.IntParam) return false;
    // A thing whose conf has no pending command is offered as well; RunEffect passes over it.
    for (OnFloorThing* t : let_cell::ThingsOn(c))
        if (t->gameObject()->GetComponent<TricksterEditConf>() && !let_cell::IsHiddenPop(t)) return true;
    return false;
}

void LET_EditTrap::RunEffect() {
    for (OnFloorThing* t : let_cell::ThingsOn(crdnt)) {
        auto* tec = t->gameObject()->GetComponent<TricksterEditConf>();
        if (!tec || !tec->ToRunCMD) continue;
        // Held here while it runs, since clearing the pending one afterwards would drop it.
        std::shared_ptr<I_TE_CMD> cmd = tec->ToRunCMD;
        cmd->Execute(tec, t);
        // Cleared after the run, so that a pending edit is carried out once and a second use finds
        // nothing to do.
        tec->ToRunCMD.reset();
    }
}

OFTTrap* LET_FireMakeTrap::GetValidTrap(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return nullptr;
    // The order sets the priority: on a cell with both a small fire and a blue fire, the small one
    // is returned, and RunEffect destroys only that one.
    if (auto* small = map->GetOnFloorThingTypeHere<TrapSmallFire>(c)) return small;
    if (auto* fire = map->GetOnFloorThingTypeHere<TrapFire>(c)) return fire;
    return map->GetOnFloorThingTypeHere<TrapBlueFire>(c);
}

bool LET_FireMakeTrap::IsThisPosValid(::Crdnt c) { return GetValidTrap(c) != nullptr; }

void LET_FireMakeTrap::RunEffect() {
    OFTTrap* fire = GetValidTrap(crdnt);
    if (!fire) return;
    fire->DestroyMe();
    LET_PlantTrap plant;
    plant.ParseParams(Param3Types{param.StrParam, 0, 0});
    // This planter is built by hand, so its cell and the executor's cell must be set here before
    // RunEffect. Only StrParam is passed on from this effect; the two other parameters are 0.
    plant.crdnt = crdnt;
    plant.executorCrdnt = executorCrdnt;
    plant.RunEffect();
    Map64Ctrl* map = FightContext::CurrentMap();
    // A fire ghost on the cell gets its turn-start refresh at once; a trap of another kind gets no
    // such call.
    if (auto* ghost = map ? map->GetOnFloorThingTypeHere<TrapFireGhost>(crdnt) : nullptr) ghost->RefreshOnMyTurnStart();
}

void RegisterTrapRemovalEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_RemoveTrap>("LET_RemoveTrap");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_RemoveTrapDrawCard>("LET_RemoveTrapDrawCard");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_RemoveTrapGetMoney>("LET_RemoveTrapGetMoney");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_RemoveTrapGetTrap>("LET_RemoveTrapGetTrap");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_EditTrap>("LET_EditTrap");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_FireMakeTrap>("LET_FireMakeTrap");
}
