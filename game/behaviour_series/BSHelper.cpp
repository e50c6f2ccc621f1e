/*
 * Turns a start cell, a length and an offset into the list of tiles to highlight. Most shapes
 * first gather plain coordinates, from GridMapUtils or from RingCells, and FillAllCrdntToSame then
 * gives them one slice name. The ring and square shapes also ask the current fight's board which
 * cells are closed; without a fight that filter is left out and geometry alone decides. Directions
 * follow one convention throughout: D1 is +x, D2 is -y, D3 is -x, D4 is +y, and the Z values are
 * the diagonals.
 */
#include "game/behaviour_series/BSHelper.h"

#include <algorithm>

#include "game/core/AStarPathfindUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/OnFloorThing.h"
#include "game/map/FightContext.h"

namespace {
// Null outside a fight, so a caller must test the result before using it.
Map64Ctrl* Board() {
    FightContext* f = FightContext::Current();
    return f ? f->Board() : nullptr;
}

bool HoldsHittable(Map64Ctrl* map, Crdnt c) {
    if (Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(c))
        for (OnFloorThing* o : *l)
            if (o && dynamic_cast<OFTCanBeHit*>(o)) return true;
    return false;
}

// Steps 1 to 3 of the ring: candidates by rows, less the inner cells, less the closed empty ones.
CrdntList RingCells(Crdnt start, int lenth, int offset) {
    CrdntList out;
    Map64Ctrl* map = Board();
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(start, lenth, false)) {
        // With offset 2, cells at distance 0 and 1 are dropped and the ring starts at distance 2;
        // offset 0 drops none.
        if (offset > 0 && GridMapUtils::GetBlockCntDistance(c, start) <= offset - 1) continue;
        // A cell that can't be stepped into still counts when something hittable stands on it,
        // otherwise occupied targets would vanish from the ring.
        if (map && !map->CanStepInto(c) && !HoldsHittable(map, c)) continue;
        out.push_back(c);
    }
    return out;
}
}  // namespace

// Looks only at the signs of the differences, so every cell off both axes is a diagonal, however
// uneven: from (2,2) to (4,1) dx is 2 and dy is -1, giving Z2. Equal cells give D1.
ECrossDirection BSHelper::DetectDirection(Crdnt s, Crdnt e) {
    const int dx = e.x - s.x, dy = e.y - s.y;
    if (dx > 0) return dy > 0 ? ECrossDirection::Z1 : dy < 0 ? ECrossDirection::Z2 : ECrossDirection::D1;
    if (dx < 0) return dy > 0 ? ECrossDirection::Z4 : dy < 0 ? ECrossDirection::Z3 : ECrossDirection::D3;
    return dy < 0 ? ECrossDirection::D2 : dy > 0 ? ECrossDirection::D4 : ECrossDirection::D1;
}

// A diagonal leaves the cell unchanged, and the result isn't checked against the map's bounds.
Crdnt BSHelper::GetNextCrdntInCrossDir(Crdnt crdnt, ECrossDirection dir) {
    switch (dir) {
    case ECrossDirection::D1: return {crdnt.x + 1, crdnt.y};
    case ECrossDirection::D2: return {crdnt.x, crdnt.y - 1};
    case ECrossDirection::D3: return {crdnt.x - 1, crdnt.y};
    case ECrossDirection::D4: return {crdnt.x, crdnt.y + 1};
    default: return crdnt;
    }
}

const char* BSHelper::DirName(ECrossDirection dir) {
    // Indexed by the enum's number, so the order of names must follow the enum's values; a number
    // out of range falls back to "D1".
    static const char* const kNames[] = {"D1", "D2", "D3", "D4", "Z1", "Z2", "Z3", "Z4"};
    const int i = static_cast<int>(dir);
    return i >= 0 && i < 8 ? kNames[i] : "D1";
}

HLInfoList BSHelper::GetSingleCrdntHightlight(Crdnt startCrdnt, const std::string& hlSliceName) {
    return {HighlightTileInfo(hlSliceName, startCrdnt)};
}

HLInfoList BSHelper::FillAllCrdntToSame(const CrdntList& crdntList, const std::string& hlSliceName) {
    HLInfoList out;
    out.reserve(crdntList.size());
    for (Crdnt c : crdntList) out.emplace_back(hlSliceName, c);
    return out;
}

HLInfoList BSHelper::GetCrossLineHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth, int offset) {
    return FillAllCrdntToSame(GridMapUtils::GetCrossLines(startCrdnt, lenth, offset), hlSliceName);
}

HLInfoList BSHelper::GetGroupedCrossLineHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth,
                                                  int offset) {
    HLInfoList out = GetCrossLineHighlight(startCrdnt, hlSliceName, lenth, offset);
    // Tiles on the same arm share a group name: from (3,3), the tile (3,5) has dx 0 and dy 2 and
    // goes into "D4".
    for (auto& info : out) info.GroupName = DirName(DetectDirection(startCrdnt, info.Crdnt));
    return out;
}

HLInfoList BSHelper::GetDiagonalLineHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth, int offset,
                                              const CrdntList*, const CrdntList*) {
    return FillAllCrdntToSame(GridMapUtils::GetDiagonalCrossLines(startCrdnt, lenth, offset), hlSliceName);
}

HLInfoList BSHelper::GetRadiusHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth, int offset,
                                        const CrdntList*, const CrdntList*) {
    return FillAllCrdntToSame(RingCells(startCrdnt, lenth, offset), hlSliceName);
}

HLInfoList BSHelper::GetStepDistanceHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth, int offset,
                                              const CrdntList*, const CrdntList*) {
    CrdntList kept;
    for (Crdnt c : RingCells(startCrdnt, lenth, offset)) {
        MapActorMagicPathfinder finder;
        finder.Grid = Board();
        const CrdntList path = AStarPathfindUtil::StartFinding(finder, startCrdnt, c);
        // The path's size less one is its number of steps: with lenth 3 a path of 4 cells is kept
        // and one of 5 is dropped. This removes cells that are near in a straight count but need a
        // longer way round. A cell with an empty path is kept.
        if (!path.empty() && static_cast<int>(path.size()) - 1 > lenth) continue;
        kept.push_back(c);
    }
    return FillAllCrdntToSame(kept, hlSliceName);
}

HLInfoList BSHelper::GetSquareHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth,
                                        const CrdntList*, const CrdntList* blkPosList) {
    HLInfoList out;
    // The start cell counts towards the length: lenth 2 from (4,4) covers 3 to 5 on both axes, 9
    // cells before filtering. Lenth 1 leaves the start alone, and 0 makes the loops run no times.
    const int h = lenth - 1;
    Map64Ctrl* map = Board();
    for (int x = startCrdnt.x - h; x <= startCrdnt.x + h; ++x)
        for (int y = startCrdnt.y - h; y <= startCrdnt.y + h; ++y) {
            const Crdnt c{x, y};
            if (!GridMapUtils::IsInMap(c)) continue;
            if (blkPosList && std::find(blkPosList->begin(), blkPosList->end(), c) != blkPosList->end()) continue;
            if (map && map->HasNoneHitableAndNoneStepIntoThingHere(c)) continue;
            out.emplace_back(hlSliceName, c);
        }
    return out;
}

HLInfoList BSHelper::GetHori3Highlight(Crdnt startCrdnt, ECrossDirection dir, const std::string& hlSliceName) {
    // Relies on the diagonals being numbered from Z1 upwards; for them only the start tile is
    // answered.
    if (static_cast<int>(dir) >= static_cast<int>(ECrossDirection::Z1)) return {HighlightTileInfo(hlSliceName, startCrdnt)};
    const Crdnt first = GetNextCrdntInCrossDir(startCrdnt, dir);
    HLInfoList out{HighlightTileInfo(hlSliceName, first)};
    const bool alongX = dir == ECrossDirection::D1 || dir == ECrossDirection::D3;
    // The sides lie across the direction of travel. For D1 from (2,2) the middle is (3,2) and the
    // sides are (3,1) and (3,3). Beside the map's edge a side that falls outside is left out, so
    // the result can be shorter than three.
    const Crdnt sides[2] = {alongX ? Crdnt{first.x, first.y - 1} : Crdnt{first.x + 1, first.y},
                            alongX ? Crdnt{first.x, first.y + 1} : Crdnt{first.x - 1, first.y}};
    for (Crdnt c : sides)
        if (GridMapUtils::IsInMap(c)) out.emplace_back(hlSliceName, c);
    return out;
}
