/*
 * Computes the cells to highlight for a planned card on the current fight's map. Both dealers go
 * through candidate cells, keep those that pass the map's tests and turn each into a record
 * through Record; without a current map the list is empty. RegisterCardPreviewZoneDealers ties
 * each class name to its class in ObjectMaker, so it must run before a dealer is made by name.
 */
#include "game/cards/CardPreviewZoneDealers.h"

#include <algorithm>

#include "game/cards/CardV3Define.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/Creature.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"

namespace {

HighlightTileInfo Record(Crdnt c, const std::string& slice) {
    HighlightTileInfo info;
    info.SliceName = slice;
    info.Crdnt = c;
    return info;
}

}  // namespace

// Depends on the map alone: the thing, card and parameters are ignored. A free cell whose edge
// neighbours are all blocked is left out.
std::vector<HighlightTileInfo> CPZD_AnyNB4Walkable::GetHLTInfoList(OnFloorThing* oft,
                                                                   const std::shared_ptr<CardV3Define>& card,
                                                                   const std::string& hltileName,
                                                                   const Param3Types& param) {
    (void)oft, (void)card, (void)param;
    std::vector<HighlightTileInfo> out;
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return out;
    for (int x = 0; x <= 7; ++x)
        for (int y = 0; y <= 7; ++y) {
            const Crdnt c{x, y};
            if (!map->CanStepInto(c)) continue;
            const auto nbs = GridMapUtils::GetNB4Grid(c, false);
            if (std::any_of(nbs.begin(), nbs.end(), [map](Crdnt n) { return map->CanStepInto(n); }))
                out.push_back(Record(c, hltileName));
        }
    return out;
}

// Only a Creature with WalkAbout in StrParam has its radius cut; for anything else IntParam is
// used as given.
std::vector<HighlightTileInfo> CPZD_GridDistance::GetHLTInfoList(OnFloorThing* oft,
                                                                 const std::shared_ptr<CardV3Define>& card,
                                                                 const std::string& hltileName,
                                                                 const Param3Types& param) {
    (void)card;
    std::vector<HighlightTileInfo> out;
    if (!oft) return out;
    int radius = param.IntParam;
    const std::string& s = param.StrParam;
    auto* c = dynamic_cast<Creature*>(oft);
    if (!s.empty() && s.find("WalkAbout") != std::string::npos && c) {
        // A creature that cannot move loses its whole WalkStepPoint, and the two debuffs are not
        // looked at, so the loss is not taken twice.
        if (!c->CanDoMove) {
            radius -= c->WalkStepPoint;
        } else if (HoldingStateMgr* m = c->ActBuffDebuffHSMgr.get()) {
            // The two cuts add up: IntParam 4 and WalkStepPoint 2 give 3 under lessMove and 1 when
            // noMove is held too. JustAboutNoMove in the text turns off the lessMove cut only.
            if (m->IsHoldingThisState("hs_actDebuff_lessMove") && s.find("JustAboutNoMove") == std::string::npos)
                radius -= 1;
            if (m->IsHoldingThisState("hs_actDebuff_noMove")) radius -= c->WalkStepPoint;
        }
    }
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return out;
    // The cuts can go below zero, for example 1 - 3 = -2, so the radius is held at 0 or more.
    // Cells held by a creature are kept although nobody can step there, while cells blocked by
    // other things are dropped.
    for (Crdnt cell : GridMapUtils::GetAllGridsRadius(oft->Crdnt, std::max(0, radius), false))
        if (map->CanStepInto(cell) || map->GetOnFloorThingTypeHere<Creature>(cell))
            out.push_back(Record(cell, hltileName));
    return out;
}

void RegisterCardPreviewZoneDealers() {
    using B = ICardPreviewZoneDealer;
    ObjectMaker::Register<B, CPZD_AnyNB4Walkable>("CPZD_AnyNB4Walkable");
    ObjectMaker::Register<B, CPZD_GridDistance>("CPZD_GridDistance");
}
