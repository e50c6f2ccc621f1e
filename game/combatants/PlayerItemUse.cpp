// The player's use of an aimed item: the item's card is placed like a one-card play from the
// player's cell, its release cells previewed on hover, and a click on one runs it inside an
// action phase. The item leaves the bar when the phase ends (or before the effects, when the
// item asks for that); the stage's use counter unlocks "ACH_USE_3ITEMS" at exactly three, and
// the run's counter grows with each use.
#include <algorithm>

#include "engine/core/Log.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/combatants/FightItemBar.h"
#include "game/combatants/PlayerHooks.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {

void DropZone(eng::Ref<HSV3ZoneCtrl>& zone) {
    HSV3ZoneCtrl* z = zone.Get();
    zone = nullptr;
    if (!z) return;
    if (Map64Ctrl* map = StageCtrl::CurrentMap())
        map->UnregisterHLSliceV3Ctrl(z, true);
    else
        eng::Destroy(z->gameObject());
}

template <class T>
bool AnyOnCells(const std::vector<HighlightTileInfo>& cells) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return false;
    return std::any_of(cells.begin(), cells.end(), [map](const HighlightTileInfo& t) {
        return t.SliceName != "EmptyPath" && !map->GetAllOnFloorThingTypeHere<T>(t.Crdnt).empty();
    });
}

}  // namespace

void Player::GetReadyToUseItem() {
    eng::Log::Info("GetReadyToUseItem");
    DropZone(ItemUsePlacableHLZoneCtrl);
    DropZone(ItemUseExecutableHLZoneCtrl);
    CancelAllCorePropPreview();
    const CardList cards = GetItemCardToUse();
    if (cards.empty()) return;
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(this, Crdnt, &cards, nullptr, nullptr);
    if (tiles.empty()) return;
    eng::Ref<Player> self(this);
    {
        // The hover refresh below runs the occlusion pass.
        const Map64Ctrl::OcclusionHold hold(StageCtrl::CurrentMap());
        ItemUsePlacableHLZoneCtrl = HSV3ZoneCtrl::CreateNew(
            "Item_Placable", this, &tiles,
            [self](HighlightSliceV3* s) {
                if (self) self->OnHoverItemUsePlacableDo(s);
            },
            nullptr, nullptr, true);
    }
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) map->RefreshMouseHover(true);
}

void Player::OnHoverItemUsePlacableDo(HighlightSliceV3* slice) {
    eng::Log::Info("OnHoverItemUsePlacableDo");
    DropZone(ItemUseExecutableHLZoneCtrl);
    CancelAllCorePropPreview();
    if (!slice || !slice->Info || !ItemUsePlacableHLZoneCtrl) return;
    const CardList cards = GetItemCardToUse();
    if (cards.empty()) return;
    const auto placeable = ItemUsePlacableHLZoneCtrl->GetAllInfoInSlices();
    auto preview = CardV3Actuator::GetActReleasePreview(this, Crdnt, slice->Info->Crdnt, &cards, nullptr, placeable,
                                                        nullptr, nullptr);
    lastItemRlsPosPreview = std::make_shared<ActReleasePosPreview>(preview);
    eng::Ref<Player> self(this);
    if (!preview.ReleasePosHLSlices.empty())
        ItemUseExecutableHLZoneCtrl = HSV3ZoneCtrl::CreateNew(
            "Item_ReleasePreview", this, &preview.ReleasePosHLSlices, nullptr, nullptr,
            [self](HighlightSliceV3* s) {
                if (self) self->OnClickItemExecutableDo(s);
            },
            true);
    std::vector<::Crdnt> cells;
    for (const auto& t : preview.ReleasePosHLSlices) cells.push_back(t.Crdnt);
    DetectCreatureToShowCorePropChangeTips(cells);
    ShowAllCorePropPreview();
}

void Player::OnClickItemExecutableDo(HighlightSliceV3* slice) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !stage->IsNothingRunningByAction(true)) return;
    eng::Log::Info("OnClickItemExecutableDo");
    const CardList cards = GetItemCardToUse();
    if (cards.empty() || !cards.front() || !lastItemRlsPosPreview) return;
    const CardV3Define& card = *cards.front();
    if (!card.Base.IgnoreRlsDetect) {
        const auto& cells = lastItemRlsPosPreview->ReleasePosHLSlices;
        switch (card.Base.MainType) {
        case ECardMainType::DefRegenImprove:
        case ECardMainType::Ability:
            if (!AnyOnCells<Creature>(cells)) return;
            break;
        case ECardMainType::Attack:
            // Immortal things count: the item's rule takes any hittable thing.
            if (!AnyOnCells<OFTCanBeHit>(cells)) return;
            break;
        default: break;
        }
    }
    DropZone(ItemUsePlacableHLZoneCtrl);
    lastClickedSlice = slice;
    RunItemUseAction();
}

void Player::RunItemUseAction() {
    eng::Log::Info("RunItemUseAction");
    TakeWalkSnapshot();
    CancelAllCorePropPreview();
    if (FightItemBar& bar = FightItemBar::Get(); bar.InUseRemovedBeforeEffects()) bar.RemoveCurrUsingItem();
    StageCtrl* stage = StageCtrl::Current();
    eng::Ref<Player> self(this);
    if (stage && stage->ActionPhaseMonitor)
        stage->ActionPhaseMonitor->StartNewActionPhaseAct(this, "PlayerUseItemOnMap", [self] {
            if (self) self->OnItemUseEnd();
        });
    ActReleasePosPreview toRun = lastItemRlsPosPreview ? *lastItemRlsPosPreview : ActReleasePosPreview{};
    CardV3Actuator::ExecuteCards(toRun);
    UnregistAndDestroyAllHLZone();
}

void Player::OnItemUseEnd() {
    eng::Log::Info("地图道具使用完毕");
    if (StageCtrl* stage = StageCtrl::Current())
        if (++stage->Stat.ItemUseCnt == 3)
            if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_USE_3ITEMS");
    // The run counts aimed uses too: the item-free run's achievement reads it.
    if (GameSessionData* sess = GameCtrlQueries::Get().Session()) ++sess->ItemUseCnt;
    // Nothing when the use already took it out.
    FightItemBar::Get().RemoveCurrUsingItem();
    UnregistAndDestroyAllHLZone();
    TakeWalkSnapshot();
    RefreshPlayerToDoActMode();
}

void Player::NTFHatredMarkEnd() {
    if (RunQueries::HasThisLA("la_rmvHatredMarkAddMyDef")) AddDefenseVal(4);
}
