/*
 * Turns a play (a user, a start cell and the cards to run) first into the cells that may be
 * picked, then into the cells it lands on once one is picked. PlaceZoneOf picks the placement rule
 * and runs that style's detector, which tags each cell with a slice name and often a group name.
 * The release half reads those tags back: ReleaseCellsOf finds a line's end by its slice and the
 * rest of the line by its group. So the placeable records must be made first and handed over
 * whole. The map comes from FightContext::CurrentMap() on each call, and two static buffers are
 * kept between calls.
 */
#include "game/cards/CardV3Actuator.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTGroupObstacle.h"

namespace {

using HLList = CardV3Actuator::HLList;
using CrdntList = CardV3Actuator::CrdntList;
using Zone = PlaceZoneParamsDefine::EZoneStyle;
using RelStyle = ReleaseZoneParamsDefine::EPlacePosRelStyle;

// Without a map no cell is walkable, and the detectors read "not walkable" as blocked.
bool Walkable(Map64Ctrl* map, Crdnt c) { return map && map->CanStepInto(c); }

// Null means either no map or nothing hittable on the cell. The detectors ask this after Walkable
// fails, to tell a blocker that can be struck from one that only stops the line.
OFTCanBeHit* HittableAt(Map64Ctrl* map, Crdnt c) {
    return map ? map->GetOnFloorThingTypeHere<OFTCanBeHit>(c) : nullptr;
}

template <class T>
T* TypeAt(Map64Ctrl* map, Crdnt c) {
    return map ? map->GetOnFloorThingTypeHere<T>(c) : nullptr;
}

HighlightTileInfo Info(Crdnt c, const std::string& slice, const std::string& group = "") {
    HighlightTileInfo info;
    info.SliceName = slice;
    info.Crdnt = c;
    if (!group.empty()) info.GroupName = group;
    return info;
}

// The group of the n-th of the four projectile lines.
const std::string& LineGroup(int n) {
    static const std::string lines[4] = {"Line0", "Line1", "Line2", "Line3"};
    if (n >= 0 && n < 4) return lines[n];
    // One string serves each number outside 0 to 3 and the next such call overwrites it, so the
    // reference has to be copied before asking again.
    static std::string other;
    other = "Line" + std::to_string(n);
    return other;
}

std::string CellText(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

bool HasCell(const HLList& list, Crdnt c) {
    return std::any_of(list.begin(), list.end(), [c](const HighlightTileInfo& i) { return i.Crdnt == c; });
}

// The entries of the group the last entry at the cell belongs to; nothing for an empty group.
// The infos of list in the group of the last info on c, in list order (pointers into list:
// the release rules read a few fields of each, and copying whole infos cost the AI dearly).
std::vector<const HighlightTileInfo*> SameGroupByCrdnt(const HLList& list, Crdnt c) {
    // The scan runs to the end of the list, so a later entry on the cell replaces an earlier one.
    // The pointers handed back stay valid only while the caller's list lives unchanged.
    const std::optional<std::string>* group = nullptr;
    for (const auto& i : list)
        if (i.Crdnt == c) group = &i.GroupName;
    std::vector<const HighlightTileInfo*> out;
    // Three cases give an empty result: no entry on the cell, an entry without a group, and a
    // group with an empty name. Ungrouped cells are thus not treated as one big group.
    if (!group || !*group || (*group)->empty()) return out;
    for (const auto& i : list)
        if (i.GroupName == **group) out.push_back(&i);
    return out;
}

bool IsInRowOrColumn(Crdnt a, Crdnt b) { return a.x == b.x || a.y == b.y; }

HLList Swoop(Creature* c, Map64Ctrl* map, int n, const std::vector<Crdnt>& line, const CrdntList* ignore, Crdnt start);

bool InList(const CardV3Actuator::CrdntList* l, Crdnt c) { return l && std::find(l->begin(), l->end(), c) != l->end(); }

}  // namespace

// The first card alone decides the type of the whole play. No cards, or a null first card, counts
// as an attack, so a bare core action goes through the attack rules and slices.
ECardMainType CardV3Actuator::GetMainActType(const CardList* cards) {
    if (!cards || cards->empty() || !cards->front()) return ECardMainType::Attack;
    return cards->front()->Base.MainType;
}

// The user's own container is the starting value and each overriding card replaces it, so the last
// such card wins. Without a user the cards are not looked at.
EActionEffectContainerType CardV3Actuator::GetContainerLaunchMethod(Creature* c, const CardList* cards) {
    if (!c) return EActionEffectContainerType::TargetPos;
    EActionEffectContainerType t = c->CoreActAttContainerType;
    if (cards)
        for (const auto& card : *cards)
            if (card && card->OvActContainerAndZones.IsOverrideActEffectContainer)
                t = card->OvActContainerAndZones.ActionEffectContainerType;
    return t;
}

namespace {
// A placement zone as its rule makes it: cells that all get the one slice, or the records a
// zone style's detector made. Asked for its cells only, a zone holds the detectors' cells
// instead of their records, in their order.
struct PlaceZone {
    bool cellsOnly = false;
    // Tells which half holds the answer: cells with the one slice while true, records once false.
    // A zone asked for cells only keeps it true, even for the styles that make records.
    bool byCells = true;
    std::vector<Crdnt> cells;
    HLList records;
    std::string slice;
};

// The single way a detector's result enters the zone. In cells-only mode the slice and group names
// are dropped here, so the result can no longer feed the release styles that read them.
void Detected(PlaceZone& z, HLList records) {
    if (z.cellsOnly) {
        for (const auto& i : records) z.cells.push_back(i.Crdnt);
        return;
    }
    z.byCells = false;
    z.records = std::move(records);
}

// The projectile lines' cells in order, each told to emit(cell, slice, line); the swooping
// lines are Swoop's.
template <class Emit>
void ProjectileLines(Creature* c, Crdnt startCrdnt, int length, bool ignoreTeammates,
                     const CrdntList* extraIgnorePosList, Emit&& emit);
void ProjectileLinesInto(Creature* c, Crdnt startCrdnt, int length, bool ignoreTeammates,
                         const CrdntList* extraIgnorePosList, bool isSwooping, HLList& out);

// Fills z afresh; its lists keep their storage, so a caller asking of many cells reuses them.
void PlaceZoneOf(Creature* c, Crdnt startCrdnt, const CardV3Actuator::CardList* toRunCards,
                 const CrdntList* whtPosList, PlaceZone& z) {
    using A = CardV3Actuator;
    // cellsOnly is left alone, being the caller's request. The rest is reset before the first
    // early return, so a play without a zone reads as an empty cell list and not as the previous
    // answer.
    z.byCells = true;
    z.cells.clear();
    z.records.clear();
    z.slice.clear();
    if (!toRunCards || toRunCards->empty()) return;
    const ECardMainType mainType = A::GetMainActType(toRunCards);
    const bool isAttack = mainType == ECardMainType::Attack;
    auto startCellOnly = [] {
        PlaceZoneParamsDefine r;
        r.ZoneStyle = Zone::Cross;
        r.Offset = 0;
        r.Length = 0;
        return r;
    };
    // Stays empty when an SP card that may not be played leads; the zone is then empty too, unless
    // some card in the list brings a placement rule of its own.
    std::optional<PlaceZoneParamsDefine> rule;
    if (isAttack) {
        rule = c ? c->GetMyAttCoreActPlaceZone() : startCellOnly();
    } else if (mainType == ECardMainType::SP) {
        const auto& first = toRunCards->front();
        if (first && first->Base.CanPlayThisSPCard) rule = startCellOnly();
    } else {
        rule = startCellOnly();
    }
    std::optional<std::string> ovSlice;
    int extraLen = 0;
    bool movingPlay = false;
    // Overrides do not combine: the last card that sets a rule or a slice wins. The extra lengths
    // do add up, and a single moving card marks the whole play as moving. A later override with an
    // empty slice name also wipes an earlier name, which brings the default slice back.
    for (const auto& card : *toRunCards) {
        if (!card) continue;
        const auto& ov = card->OvActContainerAndZones;
        if (ov.IsOverridePlaceZone) rule = ov.PlaceZoneParams;
        if (ov.IsOverrideHLTiles) ovSlice = ov.PlacableZoneHLTileName;
        extraLen += ov.ExtraPlaceZoneLen;
        if (card->OvCardUsable.IsWithAnyMapMoveForSelf) movingPlay = true;
    }
    if (!rule) return;
    // A copy: the card's own rule is never changed.
    PlaceZoneParamsDefine r = *rule;
    // The extra length goes onto whichever rule was chosen, the default one included: a Cross of
    // length 0 with two cards adding 1 and 2 is asked for with length 3.
    r.Length += extraLen;
    const int L = r.Length;
    // A card that moves its user cannot carry a rooted user far. The projectile styles and the
    // crossing slash shrink to length 1, and both flash styles to 0, which yields no target. The
    // other styles keep their length.
    const bool stuck = movingPlay && c && !c->CanDoMove;
    Map64Ctrl* map = FightContext::CurrentMap();

    std::vector<Crdnt>& cells = z.cells;
    // When only cells are wanted, the plain lines are walked without making a record. Swooping
    // lines cannot take that way, because Swoop decides its marks while building records, so these
    // are made first and then reduced to cells.
    auto projectile = [&](bool ignoreTeammates, bool isSwooping) {
        const int length = stuck ? 1 : L;
        if (z.cellsOnly && !isSwooping) {
            ProjectileLines(c, startCrdnt, length, ignoreTeammates, whtPosList,
                            [&z](Crdnt cell, const std::string&, int) { z.cells.push_back(cell); });
            return;
        }
        HLList& records = z.records;
        ProjectileLinesInto(c, startCrdnt, length, ignoreTeammates, whtPosList, isSwooping, records);
        if (z.cellsOnly) {
            for (const auto& i : records) z.cells.push_back(i.Crdnt);
            return;
        }
        z.byCells = false;
    };
    // The styles that return here skip everything below the switch: neither the two Ignore filters
    // nor the common slice touches them. Only the styles that break get those, so a new style has
    // to choose its exit with that in mind.
    switch (r.ZoneStyle) {
    case Zone::ProjectileLines: return projectile(false, false);
    case Zone::ProjectileLinesIgnoreTeammates: return projectile(true, false);
    case Zone::ProjectileLinesSwooping: return projectile(false, true);
    case Zone::Ribbon: return Detected(z, A::GetDetectedRibbonHLTileInfo(c, startCrdnt, L, 3, true));
    case Zone::CrossingSlash: return Detected(z, A::GetDetectedCrsSlshHLTileInfo(c, startCrdnt, stuck ? 1 : L));
    case Zone::GeShanDaNiu: return Detected(z, A::GetDetectedGeShanDaNiuHLTileInfo(c, startCrdnt));
    case Zone::FlashBackKick: return Detected(z, A::GetDetectedFlashBackHLTileInfo(c, startCrdnt, stuck ? 0 : L));
    case Zone::FlashFront: return Detected(z, A::GetDetectedFlashFrontHLTileInfo(c, startCrdnt, stuck ? 0 : L));
    case Zone::ProjectileLinePistol: return Detected(z, A::GetDetectedPistolHLTileInfo(c, startCrdnt, L));
    case Zone::DiagonalJump:
        // Tests the user's CanDoMove directly and not stuck, so a user who cannot move gets no
        // jump even if no card is flagged as moving its user.
        if (c && !c->CanDoMove) return Detected(z, {});
        return Detected(z, A::GetDetectedDiagonalJumpHLTileInfo(c, startCrdnt));
    case Zone::Cross: cells = GridMapUtils::GetCrossLines(startCrdnt, L, r.Offset); break;
    // Lays out the four lines without looking at what stands on them. The group names let a
    // SameGroup release take the whole line of the picked cell. The slice override is applied here
    // by hand, as this style returns before the common one.
    case Zone::CrossGrouped: {
        HLList records;
        auto lines = GridMapUtils::GetProjectile4Lines(startCrdnt, L);
        for (int n = 0; n < static_cast<int>(lines.size()); ++n)
            for (Crdnt cell : lines[n])
                records.push_back(Info(cell, isAttack ? "AttPlacable" : "SupPlacable", LineGroup(n)));
        if (ovSlice && !ovSlice->empty())
            for (auto& i : records) i.SliceName = *ovSlice;
        return Detected(z, std::move(records));
    }
    case Zone::Diagonal: cells = GridMapUtils::GetDiagonalCrossLines(startCrdnt, L, 1); break;
    case Zone::GridDistance: cells = GridMapUtils::GetAllGridsRadius(startCrdnt, L, isAttack); break;
    case Zone::Square: cells = GridMapUtils::GetNB8Grid(startCrdnt, true); break;
    case Zone::FullMap: cells = GridMapUtils::GetFullMapCrdnts(); break;
    case Zone::FullMapWithLETFilter: {
        // The filter's tile effect is made with the user; without one there is nothing to
        // filter by, so no cell is placeable.
        if (!c) {
            eng::Log::Warning("CardV3Actuator FullMapWithLETFilter needs a user: no placeable cells");
            return;
        }
        cells = GridMapUtils::GetFullMapCrdnts();
        std::optional<CommClassWith3TypesParamConf> filter;
        for (const auto& card : *toRunCards)
            if (card && card->TriggerEffectOnMapTile.IsValidConf()) filter = card->TriggerEffectOnMapTile;
        // The placement filter asks the last card's effect; a name that makes nothing filters nothing.
        if (filter) {
            auto kept = FilterCellsByTileEffect(*filter, c, c->Crdnt, cells);
            if (kept) cells = std::move(*kept);
        }
        break;
    }
    // The second radius is the offset plus the length, extra length included: offset 2 with length
    // 3 asks for the radii 2 and 5.
    case Zone::Cricle: cells = GridMapUtils::GetCircleGridsRadius(startCrdnt, r.Offset, r.Offset + L); break;
    default: return;
    }
    // Takes out the cell the user stands on, which need not be startCrdnt when the zone is asked
    // for from another cell. Only the first match goes.
    if (r.IgnoreExecutorPos && c) {
        auto it = std::find(cells.begin(), cells.end(), c->Crdnt);
        if (it != cells.end()) cells.erase(it);
    }
    // Walks backwards so that an erase shifts only cells already checked, and the remaining ones
    // keep their order.
    if (r.IgnoreNotMovablePos)
        for (int i = static_cast<int>(cells.size()) - 1; i >= 0; --i)
            if (!Walkable(map, cells[i])) cells.erase(cells.begin() + i);
    z.slice =
        ovSlice && !ovSlice->empty() ? *ovSlice : (isAttack ? std::string("AttPlacable") : std::string("SupPlacable"));
}
}  // namespace

HLList CardV3Actuator::GetPlaceableHLTilesUtil(Creature* c, Crdnt startCrdnt, const CardList* toRunCards,
                                               const CrdntList* whtPosList, const CrdntList* blkPosList) {
    (void)blkPosList;
    PlaceZone z;
    PlaceZoneOf(c, startCrdnt, toRunCards, whtPosList, z);
    // A record zone already carries its slices and groups and goes out as it is. A cell zone gets
    // one slice for the whole list and no group, so a SameGroup release finds nothing in it.
    if (!z.byCells) return std::move(z.records);
    return HighlightTileInfo::MakeSimpleHLTileInfoList(&z.cells, z.slice, "", "").value_or(HLList{});
}

void CardV3Actuator::GetPlaceableCells(Creature* c, Crdnt startCrdnt, const CardList* toRunCards,
                                       const CrdntList* whtPosList, CrdntList& out) {
    PlaceZone z;
    z.cellsOnly = true;
    // The cells go straight into the caller's list, whose storage serves call after call.
    std::swap(z.cells, out);
    // The caller's list is replaced, not added to: PlaceZoneOf clears the swapped-in list before
    // filling it, so leftovers from an earlier call do not survive.
    PlaceZoneOf(c, startCrdnt, toRunCards, whtPosList, z);
    std::swap(z.cells, out);
}

HLList CardV3Actuator::GetDetectedProjectileHLTileInfo(Creature* c, Crdnt startCrdnt, int length, bool ignoreTeammates,
                                                       const CrdntList* extraIgnorePosList, bool isSwooping) {
    HLList out;
    ProjectileLinesInto(c, startCrdnt, length, ignoreTeammates, extraIgnorePosList, isSwooping, out);
    return out;
}

namespace {

// GetDetectedProjectileHLTileInfo appended to out.
void ProjectileLinesInto(Creature* c, Crdnt startCrdnt, int length, bool ignoreTeammates,
                         const CrdntList* extraIgnorePosList, bool isSwooping, HLList& out) {
    // ignoreTeammates plays no part for swooping lines, since Swoop has its own treatment of
    // teammates.
    if (isSwooping) {
        Map64Ctrl* map = FightContext::CurrentMap();
        const auto lines = GridMapUtils::GetProjectile4Lines(startCrdnt, length);
        for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
            HLList part = Swoop(c, map, n, lines[n], extraIgnorePosList, startCrdnt);
            out.insert(out.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        }
        return;
    }
    // The records are made in place and never regrown.
    out.reserve(out.size() + 4 * static_cast<size_t>(std::clamp(length, 0, 8)));
    ProjectileLines(c, startCrdnt, length, ignoreTeammates, extraIgnorePosList,
                    [&out](Crdnt cell, const std::string& slice, int n) { out.emplace_back(slice, cell, LineGroup(n)); });
}

// Walks each line outwards until something stops it and reports the stopping cell too, under an
// end slice. With length 4, two free cells and a foe on the third, it emits AttPlacable,
// AttPlacable and AtPrjtlEndOK, and the fourth cell is not reported. A line that meets nothing has
// no end mark, so an end-of-line release finds no target on it.
template <class Emit>
void ProjectileLines(Creature* c, Crdnt startCrdnt, int length, bool ignoreTeammates,
                     const CrdntList* extraIgnorePosList, Emit&& emit) {
    Map64Ctrl* map = FightContext::CurrentMap();
    // An enemy's plan asks this for many cells a decision: the lines' storage is kept from call
    // to call.
    static std::vector<std::vector<Crdnt>> lines;
    // The buffer is static and being looped over below, so emit must not start another walk of the
    // same instantiation: that would rewrite the lines under the loop.
    GridMapUtils::GetProjectile4Lines(startCrdnt, length, lines);
    static const std::string kPlaceable = "AttPlacable", kEndOK = "AtPrjtlEndOK", kEndBad = "AtPrjtlEndBad";
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        for (Crdnt cell : lines[n]) {
            // The line's end, where the line stops: none while it goes on.
            const std::string* end = nullptr;
            // A cell on the extra list counts as free whatever stands there, which lets a caller
            // treat an occupied cell as if it were already vacated.
            if (!Walkable(map, cell) && !InList(extraIgnorePosList, cell)) {
                OFTCanBeHit* hit = HittableAt(map, cell);
                const bool hitBlocks = hit && !hit->CanStepInto();
                // The user's own cell is passed without being emitted. This matters when the lines
                // start somewhere other than where the user stands, as they may then run across
                // that cell.
                if (hitBlocks && c && hit == c) continue;  // the user itself never stops the line
                bool passes = false;
                // Two kinds of blocker are told apart here. A hittable one lets the line pass only
                // if it is the user's teammate. Otherwise the line passes unless something on the
                // cell is both blocking and High, so lower obstacles are flown over. A passed cell
                // is emitted as placeable like a free one.
                if (ignoreTeammates) {
                    if (hitBlocks) {
                        passes = c && c->IsMyTeammate(hit);
                    } else {
                        passes = true;
                        if (auto* list = map->GetOnFloorThingsByCrdnt(cell))
                            for (OnFloorThing* o : *list)
                                if (o && !o->CanStepInto() && o->Height == OnFloorThing::EHeight::High) passes = false;
                    }
                }
                // The two ends differ in whether something hittable is on the cell: AtPrjtlEndOK
                // is what the release rules strike, AtPrjtlEndBad only shows where the line died.
                if (!passes) end = hit ? &kEndOK : &kEndBad;
            }
            emit(cell, end ? *end : kPlaceable, n);
            if (end) break;
        }
    }
}

// Follows one line through a foe to the cell where the swoop ends. found turns true at the first
// foe that does not end the line itself, and from then on the last cell decides the outcome. For
// free, foe, free the slices are AttPlacable, AttPlacable, AtPrjtlEndOK. If no foe is met, no cell
// is marked as a good end.
HLList Swoop(Creature* c, Map64Ctrl* map, int n, const std::vector<Crdnt>& line,
             const CardV3Actuator::CrdntList* ignore, Crdnt start) {
    HLList out;
    eng::Log::Info("Swoop Line：" + std::to_string(n));
    bool found = false, afterTeammate = false;
    // The cell's number matters because last picks the end mark. It means the last cell of the
    // line as given, so a shorter line ends the swoop sooner.
    for (size_t i = 0; i < line.size(); ++i) {
        const Crdnt cell = line[i];
        const bool last = i + 1 == line.size();
        HighlightTileInfo info = Info(cell, "AttPlacable", LineGroup(n));
        if (Walkable(map, cell) || InList(ignore, cell)) {
            // A free cell gives room to stop, so the teammate flag lapses: it only tells whether
            // the cell just before the next foe is taken by a teammate.
            afterTeammate = false;
            if (found && last) {
                info.SliceName = "AtPrjtlEndOK";
                eng::Log::Info("Swoop 最后一块是空地：" + CellText(cell));
            }
            out.push_back(info);
            continue;
        }
        Creature* who = TypeAt<Creature>(map, cell);
        const bool bigObstacle = TypeAt<OFTGroupObstacle>(map, cell) != nullptr;
        // Past the target, creatures and ordinary obstacles in mid-line are flown over, friend or
        // foe alike, and only a large obstacle breaks the line. On the last cell a creature or a
        // large obstacle spoils the landing, while an ordinary obstacle still counts as a good
        // end.
        if (found) {
            if (last) {
                if (who) {
                    info.SliceName = "AtPrjtlEndBad";
                    eng::Log::Info("Swoop 最后一块是生物：" + CellText(cell));
                } else if (bigObstacle) {
                    info.SliceName = "AtPrjtlEndBad";
                    eng::Log::Info("Swoop 最后一块是大块障碍物：" + CellText(cell));
                } else {
                    info.SliceName = "AtPrjtlEndOK";
                    eng::Log::Info("Swoop 最后一块是普通障碍物：" + CellText(cell));
                }
                out.push_back(info);
                continue;
            }
            if (bigObstacle) {
                info.SliceName = "AtPrjtlEndBad";
                eng::Log::Info("Swoop 中途一块是大块障碍物：" + CellText(cell));
                out.push_back(info);
                break;
            }
            out.push_back(info);
            continue;
        }
        // Before a target is found, ordinary obstacles are passed and stay placeable. A large
        // obstacle closes the line with a bad end.
        if (!who) {
            if (bigObstacle) {
                info.SliceName = "AtPrjtlEndBad";
                eng::Log::Info("Swoop 中途一块是大块障碍物：" + CellText(cell));
                out.push_back(info);
                break;
            }
            out.push_back(info);
            continue;
        }
        if (who == c || (c && c->IsMyTeammate(who))) {
            afterTeammate = true;
            eng::Log::Info("Swoop 中途有队友：" + CellText(cell));
            out.push_back(info);
            continue;
        }
        // Repeats the last step to get the next cell along the line: from (5,3) to (6,3) it gives
        // (7,3). The first cell has no predecessor in the line, so the step is taken from start.
        const Crdnt beyond = cell + (cell - (i == 0 ? start : line[i - 1]));
        // With no cell left to fly on to, the foe itself becomes the good end. That needs the cell
        // in front of it free of a teammate. In free, teammate, foe with the foe last, the line
        // closes without an end mark, so an end-of-line release strikes nothing.
        if (!afterTeammate && ((IsInRowOrColumn(cell, start) && !GridMapUtils::IsInMap(beyond)) || last)) {
            info.SliceName = "AtPrjtlEndOK";
            eng::Log::Info("Swoop 抵到边界了：" + CellText(cell));
            out.push_back(info);
            break;
        }
        out.push_back(info);
        found = true;
        afterTeammate = false;
        eng::Log::Info("Swoop 执行目标在：" + CellText(cell));
    }
    return out;
}

}  // namespace

// Covers a band in each of the four directions, named by direction and not by line. Walkability is
// not tested, so blocked cells stay in the zone.
HLList CardV3Actuator::GetDetectedRibbonHLTileInfo(Creature* c, Crdnt startCrdnt, int length, int width,
                                                   bool ignoreTeammates) {
    Map64Ctrl* map = FightContext::CurrentMap();
    static constexpr EAxisDirection kDirs[] = {EAxisDirection::X_Positive, EAxisDirection::Y_Negative,
                                               EAxisDirection::X_Negative, EAxisDirection::Y_Positive};
    static constexpr const char* kNames[] = {"X_Positive", "Y_Negative", "X_Negative", "Y_Positive"};
    HLList out;
    const bool userIsEnemy = dynamic_cast<Enemy*>(c) != nullptr;
    for (int d = 0; d < 4; ++d) {
        int lineLen = 0;
        for (Crdnt cell : GridMapUtils::GetRibbonDirectionArea(startCrdnt, kDirs[d], length, width, lineLen)) {
            // Only for an enemy user: cells holding an Enemy, itself included, are left out.
            // Another user gets the full band.
            if (userIsEnemy && ignoreTeammates && TypeAt<Enemy>(map, cell)) continue;
            auto it =
                std::find_if(out.begin(), out.end(), [cell](const HighlightTileInfo& i) { return i.Crdnt == cell; });
            // A cell covered by two directions is listed once. The first direction stays in
            // GroupName and the later one goes into ParamStr: met under X_Positive and again under
            // Y_Negative, it holds both names. The RibbonDirection release matches either field,
            // so the cell belongs to both bands.
            if (it != out.end()) {
                it->ParamStr = kNames[d];
                continue;
            }
            out.push_back(Info(cell, "AttPlacable", kNames[d]));
        }
    }
    return out;
}

// Runs through hittable blockers and marks the free cells behind them as landings. For free, foe,
// free, free the slices are AttPlacable twice, then AttCrsSlshEndOK twice. A free cell before the
// first hittable blocker is no landing, and a blocker that cannot be hit ends the line with a bad
// end.
HLList CardV3Actuator::GetDetectedCrsSlshHLTileInfo(Creature* c, Crdnt startCrdnt, int length) {
    (void)c;
    Map64Ctrl* map = FightContext::CurrentMap();
    HLList out;
    auto lines = GridMapUtils::GetProjectile4Lines(startCrdnt, length);
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        std::vector<OFTCanBeHit*> passed;
        for (Crdnt cell : lines[n]) {
            HighlightTileInfo info = Info(cell, "AttPlacable", LineGroup(n));
            if (Walkable(map, cell)) {
                if (!passed.empty()) info.SliceName = "AttCrsSlshEndOK";
                out.push_back(info);
                continue;
            }
            OFTCanBeHit* hit = HittableAt(map, cell);
            if (!hit) {
                info.SliceName = "AttCrsSlshEndBad";
                out.push_back(info);
                break;
            }
            passed.push_back(hit);
            out.push_back(info);
        }
    }
    return out;
}

// Offers what stands behind cover. On each line the first blocked cell, hittable or not, only
// serves as cover and is not offered. With blockers on cells 2, 4 and 6, of which 4 and 6 are
// hittable, those two are offered. The rule's length has no effect here.
HLList CardV3Actuator::GetDetectedGeShanDaNiuHLTileInfo(Creature* c, Crdnt startCrdnt) {
    (void)c;
    Map64Ctrl* map = FightContext::CurrentMap();
    HLList out;
    auto lines = GridMapUtils::GetProjectile4Lines(startCrdnt, 8);
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        bool cover = false;
        for (Crdnt cell : lines[n]) {
            if (Walkable(map, cell)) continue;
            if (!cover) {
                cover = true;
                continue;
            }
            if (HittableAt(map, cell)) out.push_back(Info(cell, "AttPlacable", LineGroup(n)));
        }
    }
    return out;
}

namespace {

// The hittable blocked cells of the four lines of length + 1 with a free cell right behind them
// (flash-back, walked from the far end, the last cell only a landing) or right in front of them.
HLList FlashTargets(Crdnt startCrdnt, int length, bool back) {
    // Needed although the lines are one cell longer than length: without it a length of 0, which a
    // rooted user gets, would still test the adjacent cell.
    if (length == 0) return {};
    Map64Ctrl* map = FightContext::CurrentMap();
    HLList out;
    auto lines = GridMapUtils::GetProjectile4Lines(startCrdnt, length + 1);
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        const auto& line = lines[n];
        const int size = static_cast<int>(line.size());
        for (int k = 0; k < size; ++k) {
            const int i = back ? size - 1 - k : k;
            const Crdnt cell = line[i];
            if (Walkable(map, cell) || !HittableAt(map, cell)) continue;
            // With length 2 the line has cells 0, 1 and 2. Going back, 0 and 1 can be targets with
            // 1 and 2 as their landings, and cell 2 itself is ruled out by i != length. Going
            // front, all three can be targets: cell 0 needs no free cell before it, the others
            // need the one before them walkable.
            const bool ok =
                back ? i != length && i + 1 < size && Walkable(map, line[i + 1]) : i == 0 || Walkable(map, line[i - 1]);
            if (ok) out.push_back(Info(cell, "AttPlacable", LineGroup(n)));
        }
    }
    return out;
}

}  // namespace

HLList CardV3Actuator::GetDetectedFlashBackHLTileInfo(Creature* c, Crdnt startCrdnt, int length) {
    (void)c;
    return FlashTargets(startCrdnt, length, true);
}

HLList CardV3Actuator::GetDetectedFlashFrontHLTileInfo(Creature* c, Crdnt startCrdnt, int length) {
    (void)c;
    return FlashTargets(startCrdnt, length, false);
}

// Shoots through whatever can be hit: such cells stay placeable and the line goes on. Only a
// blocker that cannot be hit stops it, and that cell is kept with a bad end slice. The lines hold
// length + 1 cells, so length 0 is turned away first.
HLList CardV3Actuator::GetDetectedPistolHLTileInfo(Creature* c, Crdnt startCrdnt, int length) {
    (void)c;
    if (length == 0) return {};
    Map64Ctrl* map = FightContext::CurrentMap();
    HLList out;
    auto lines = GridMapUtils::GetProjectile4Lines(startCrdnt, length + 1);
    for (int n = 0; n < static_cast<int>(lines.size()); ++n)
        for (Crdnt cell : lines[n]) {
            HighlightTileInfo info = Info(cell, "AttPlacable", LineGroup(n));
            if (!Walkable(map, cell) && !HittableAt(map, cell)) {
                info.SliceName = "AttCrsSlshEndBad";
                out.push_back(info);
                break;
            }
            out.push_back(info);
        }
    return out;
}

// The cell offered is the one jumped over, not the landing. From (3,3) with an Enemy on (4,4),
// cell (4,4) is offered if (5,5) is on the map and walkable. The records carry no group, so a
// SameGroup release on them yields nothing.
HLList CardV3Actuator::GetDetectedDiagonalJumpHLTileInfo(Creature* c, Crdnt startCrdnt) {
    (void)c;
    Map64Ctrl* map = FightContext::CurrentMap();
    HLList out;
    for (Crdnt step : {Crdnt{1, 1}, Crdnt{1, -1}, Crdnt{-1, -1}, Crdnt{-1, 1}}) {
        const Crdnt one = startCrdnt + step, two = one + step;
        if (GridMapUtils::IsInMap(one) && TypeAt<Enemy>(map, one) && GridMapUtils::IsInMap(two) && Walkable(map, two))
            out.push_back(Info(one, "AttPlacable"));
    }
    return out;
}

CardV3Actuator::ActReleasePosPreview CardV3Actuator::GetActReleasePreview(
    Creature* c, Crdnt startCrdnt, Crdnt placeCrdnt, const CardList* toRunCards, const EffList* extraToTargetEffects,
    const HLList& placableTiles, const CrdntList* whtPosList, const CrdntList* blkPosList) {
    (void)whtPosList, (void)blkPosList;
    ReleaseSlices slices = GetActReleaseSlices(c, startCrdnt, placeCrdnt, toRunCards, placableTiles);
    ActReleasePosPreview p;
    p.ReleasePosHLSlices = std::move(slices.Slices);
    p.PlacableHLSlices = placableTiles;
    if (toRunCards) p.ToRunCards = *toRunCards;
    if (extraToTargetEffects) p.ExtraToTargetEffects = *extraToTargetEffects;
    p.Executor = c;
    p.ExecutorPosCrdnt = startCrdnt;
    p.PlaceAtCrdnt = placeCrdnt;
    p.ReleaseAtCrdnt = slices.ReleaseAt;
    p.ReleaseZoneParams = slices.Rule;
    // Being outside the zone is only reported, not refused: the release cells above are worked out
    // either way, and the flag tells whether the picked cell was allowed.
    p.IsInPlaceableZone = HasCell(placableTiles, placeCrdnt);
    return p;
}

// Builds the rule in layers: a single independent cell, then for an attack the user's own core
// rule, then the cards. The result does not depend on the picked cell, so a caller trying many
// cells can ask once and pass it to GetActReleaseCells.
CardV3Actuator::ReleaseRule CardV3Actuator::GetReleaseRule(Creature* c, const CardList* toRunCards) {
    const bool isAttack = GetMainActType(toRunCards) == ECardMainType::Attack;
    ReleaseRule out;
    ReleaseZoneParamsDefine& rule = out.Rule;
    rule.ReleaseZoneMethod = ReleaseZoneParamsDefine::EReleaseZoneMethod::Independent;
    rule.IndependentPosStyle = ReleaseZoneParamsDefine::EIndependentPosStyle::SinglePos;
    if (isAttack && c && c->CoreActReleaseZoneParams) rule = *c->CoreActReleaseZoneParams;
    out.Slice = isAttack ? "AttRelease" : "SupRelease";
    // A card has to beat the best priority so far, so the first card wins a tie: with priorities
    // 1, 3 and 3 the second card's rule is used. Starting at -1 lets priority 0 override, while a
    // negative priority has no effect.
    int best = -1;
    if (toRunCards)
        for (const auto& card : *toRunCards) {
            if (!card) continue;
            const auto& ov = card->OvActContainerAndZones;
            if (ov.IsOverrideReleaseZone && ov.ReleaseZoneParams.Priority > best) {
                best = ov.ReleaseZoneParams.Priority;
                rule = ov.ReleaseZoneParams;
            }
            // The slice is chosen apart from the rule: the last card with a non-empty name wins
            // whatever its priority, and an empty name leaves the earlier one in place.
            if (ov.IsOverrideHLTiles && !ov.ReleaseZoneHLTileName.empty()) out.Slice = ov.ReleaseZoneHLTileName;
        }
    return out;
}

namespace {
// Removes one entry at the user's present cell. It works on released cells alone, so cells merely
// passed over and the release position are unaffected.
void DropExecutor(Creature* c, const ReleaseZoneParamsDefine& rule, std::vector<Crdnt>& R) {
    if (rule.IgnoreExecutor && c) {
        auto it = std::find(R.begin(), R.end(), c->Crdnt);
        if (it != R.end()) R.erase(it);
    }
}
}  // namespace

void CardV3Actuator::GetIndependentReleaseCells(Creature* c, Crdnt placeCrdnt, const ReleaseZoneParamsDefine& rule,
                                                CrdntList& out) {
    using Indep = ReleaseZoneParamsDefine::EIndependentPosStyle;
    // Cleared first so that the list can be reused between calls. A style not handled below then
    // leaves it empty, which means nothing is released.
    out.clear();
    switch (rule.IndependentPosStyle) {
    case Indep::SinglePos: out.push_back(placeCrdnt); break;
    case Indep::Cross:
        out = GridMapUtils::GetCrossLines(placeCrdnt, rule.ReleasePosLength, rule.ReleasePosOffset);
        break;
    case Indep::GridDistance: out = GridMapUtils::GetAllGridsRadius(placeCrdnt, rule.ReleasePosLength, false); break;
    case Indep::Square: out = GridMapUtils::GetNB8Grid(placeCrdnt, true); break;
    default: break;
    }
    DropExecutor(c, rule, out);
}

// Gives the farthest distance, in steps, from the picked cell that GetIndependentReleaseCells can
// cover for the same rule. The two switches must stay in step: a style added only there falls to
// the default here and reports a reach of 0.
int CardV3Actuator::GetIndependentReleaseReach(const ReleaseZoneParamsDefine& rule) {
    using Indep = ReleaseZoneParamsDefine::EIndependentPosStyle;
    switch (rule.IndependentPosStyle) {
    case Indep::Cross: {
        // Its arms run from offset to offset + length - 1 steps out, a negative offset included.
        const int len = rule.ReleasePosLength, off = rule.ReleasePosOffset;
        if (len <= 0) return 0;
        // Both arm ends are measured because a negative offset can make the near end the farther
        // one. Offset 1 with length 3 spans 1 to 3 and gives 3; offset -2 with length 4 spans -2
        // to 1 and gives 2.
        return std::max(std::abs(off), std::abs(off + len - 1));
    }
    case Indep::GridDistance: return std::max(0, rule.ReleasePosLength);
    case Indep::Square: return 2;  // the corners of the block around the cell
    default: return 0;             // the cell itself, or nothing
    }
}

namespace {
// The release of one placement by its rule as cells: the released cells (R), those only passed
// over ("EmptyPath", P), and where the release happens.
Crdnt ReleaseCellsOf(Creature* c, Crdnt startCrdnt, Crdnt placeCrdnt, const ReleaseZoneParamsDefine& rule,
                     const HLList& placableTiles, CrdntList& R, CrdntList& P) {
    R.clear();
    P.clear();
    Crdnt releaseAt = placeCrdnt;
    using Method = ReleaseZoneParamsDefine::EReleaseZoneMethod;
    using Indep = ReleaseZoneParamsDefine::EIndependentPosStyle;
    if (rule.ReleaseZoneMethod == Method::Independent) {
        CardV3Actuator::GetIndependentReleaseCells(c, placeCrdnt, rule, R);
    } else if (rule.ReleaseZoneMethod == Method::RelToPlacePos) {
        // A cross replaces what R held, so when several end cells ask for one, the last decides
        // the area. The other styles append the cell itself.
        auto indepOrSelf = [&](Crdnt cell) {
            if (rule.IndependentPosStyle == Indep::Cross) {
                R = GridMapUtils::GetCrossLines(cell, rule.ReleasePosLength, rule.ReleasePosOffset);
            } else {
                R.push_back(cell);
            }
        };
        switch (rule.PlacePosRelStyle) {
        case RelStyle::PlaceZoneFullCover:
            for (const auto& i : placableTiles) R.push_back(i.Crdnt);
            break;
        // Picks by what stands on each placeable cell at this moment, leaving out enemies that are
        // immortal or hiding. The picked cell plays no part.
        case RelStyle::EveryEnemyInPlaceZone: {
            Map64Ctrl* map = FightContext::CurrentMap();
            for (const auto& i : placableTiles)
                if (Enemy* e = TypeAt<Enemy>(map, i.Crdnt); e && !e->IsImmortal && !e->IsHidingSomewhere)
                    R.push_back(i.Crdnt);
            break;
        }
        case RelStyle::AllCreatures: {
            Map64Ctrl* map = FightContext::CurrentMap();
            for (const auto& i : placableTiles)
                if (Creature* k = TypeAt<Creature>(map, i.Crdnt); k && !k->IsImmortal) {
                    // Hiding is read from Enemy, so it excludes enemies only; any other creature
                    // just has to be mortal.
                    auto* e = dynamic_cast<Enemy*>(k);
                    if (!e || !e->IsHidingSomewhere) R.push_back(i.Crdnt);
                }
            break;
        }
        case RelStyle::SameGroup:
            for (const HighlightTileInfo* i : SameGroupByCrdnt(placableTiles, placeCrdnt)) R.push_back(i->Crdnt);
            break;
        case RelStyle::ProjectileEndOKPos:
        case RelStyle::ProjectileEndOKPosOrTPS: {
            const std::vector<const HighlightTileInfo*> group = SameGroupByCrdnt(placableTiles, placeCrdnt);
            // Splits the picked line into path and target. With AttPlacable, AttPlacable,
            // AtPrjtlEndOK the first two cells go to P and the third to R. If the line closes with
            // a bad end, or without an end mark, the whole line goes to P and R stays empty.
            for (const HighlightTileInfo* i : group) {
                if (i->SliceName != std::string_view("AtPrjtlEndOK")) {
                    P.push_back(i->Crdnt);
                    continue;
                }
                if (rule.UseIndepStyleAsRlsStyle) indepOrSelf(i->Crdnt);
                R.push_back(i->Crdnt);
            }
            // The release happens at the line's last cell however the line ended, so the position
            // may lie on a cell that strikes nothing.
            if (!group.empty()) releaseAt = group.back()->Crdnt;
            if (rule.PlacePosRelStyle == RelStyle::ProjectileEndOKPosOrTPS && R.empty()) {
                const bool anyLine = std::any_of(group.begin(), group.end(), [](const HighlightTileInfo* i) {
                    return i->GroupName && i->GroupName->find("Line") != std::string::npos;
                });
                // The fallback is for picks that are not on a projectile line, such as an
                // ungrouped cell. A line that found no target keeps its empty release. Otherwise a
                // cross around the picked cell is released, and that cell is added if the cross
                // leaves it out.
                if (!anyLine) {
                    P.clear();
                    R = GridMapUtils::GetCrossLines(placeCrdnt, rule.ReleasePosLength, rule.ReleasePosOffset);
                    if (std::find(R.begin(), R.end(), placeCrdnt) == R.end()) R.push_back(placeCrdnt);
                }
            }
            break;
        }
        case RelStyle::RibbonDirection: {
            // The first entry on the picked cell gives the direction, so a cell shared by two
            // bands releases the band in its GroupName. Set but empty differs from unset: in a
            // zone without groups the empty name matches each ungrouped entry, while a pick
            // outside the zone releases nothing.
            std::optional<std::string> group;
            for (const auto& i : placableTiles)
                if (i.Crdnt == placeCrdnt) {
                    group = i.GroupName.value_or("");
                    break;
                }
            if (group)
                for (const auto& i : placableTiles)
                    if (i.GroupName.value_or("") == *group || i.ParamStr == *group) R.push_back(i.Crdnt);
            break;
        }
        case RelStyle::VerticalLine:
            // A pick that shares neither row nor column with the start has no direction to stand
            // across, so nothing is released.
            if (IsInRowOrColumn(placeCrdnt, startCrdnt))
                R = GridMapUtils::GetOddVerticalLineArea(placeCrdnt, placeCrdnt.y == startCrdnt.y,
                                                         rule.ReleasePosLength);
            break;
        case RelStyle::CrsSlshEndOKPos:
            // The release moves to the last landing cell of the line: for a line whose third and
            // fourth cells are landings it is the fourth. Cells are released only if the rule asks
            // for the independent style; otherwise R stays empty and only the position changes.
            for (const HighlightTileInfo* i : SameGroupByCrdnt(placableTiles, placeCrdnt)) {
                if (i->SliceName != std::string_view("AttCrsSlshEndOK")) continue;
                if (rule.UseIndepStyleAsRlsStyle) indepOrSelf(i->Crdnt);
                releaseAt = i->Crdnt;
            }
            break;
        default: break;
        }
    }
    // The independent branch has already dropped the user inside GetIndependentReleaseCells, so a
    // second pass is kept for the other methods.
    if (rule.ReleaseZoneMethod != Method::Independent) DropExecutor(c, rule, R);
    return releaseAt;
}
}  // namespace

CardV3Actuator::ReleaseSlices CardV3Actuator::GetActReleaseSlices(Creature* c, Crdnt startCrdnt, Crdnt placeCrdnt,
                                                                  const CardList* toRunCards,
                                                                  const HLList& placableTiles) {
    ReleaseRule released = GetReleaseRule(c, toRunCards);
    std::vector<Crdnt> R, P;
    ReleaseSlices out;
    out.ReleaseAt = ReleaseCellsOf(c, startCrdnt, placeCrdnt, released.Rule, placableTiles, R, P);
    out.Slices.reserve(P.size() + R.size());
    // Made in place: the records are large.
    for (Crdnt cell : P) out.Slices.emplace_back("EmptyPath", cell);
    for (Crdnt cell : R) out.Slices.emplace_back(released.Slice, cell);
    // Moved only now because ReleaseCellsOf reads the rule above. Slice is a separate member and
    // is still needed by the loop before this.
    out.Rule = std::move(released.Rule);
    return out;
}

bool CardV3Actuator::GetActReleaseCells(Creature* c, Crdnt startCrdnt, Crdnt placeCrdnt, const ReleaseRule& rule,
                                        const HLList& placableTiles, CrdntList& out) {
    // The released cells' storage is kept from call to call: the AI asks of thousands.
    static CrdntList R;
    // The caller's list stands in for the path list and is cleared in there. The released cells
    // are appended after the path, the same order GetActReleaseSlices uses.
    ReleaseCellsOf(c, startCrdnt, placeCrdnt, rule.Rule, placableTiles, R, out);
    out.insert(out.end(), R.begin(), R.end());
    // True only if something is really released. A play with just path cells, or with a card that
    // names its release slice "EmptyPath", gives false although out may hold cells.
    return !R.empty() && rule.Slice != std::string_view("EmptyPath");
}

// Makes one entry for each TargetActor group of each card, in card order, and puts the extra
// effects last. Groups of other categories are left out. Since the effect records belong to the
// cards, a change made through the result would show in the cards as well.
std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> CardV3Actuator::GetAllToTargetTrgrAndEffOnActorFromRlsPreview(
    const ActReleasePosPreview& preview) {
    std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> out;
    for (const auto& card : preview.ToRunCards) {
        if (!card) continue;
        for (const auto& g : card->TriggerAndRunList) {
            if (!g || g->TriggerCategory != CardV3Def_TriggerAndRun::ETriggerCategory::TargetActor) continue;
            auto t = std::make_shared<TriggerAndEffectsOnActor>();
            t->TriggerAt = g->TriggersOfActorTarget;
            t->TriggerForWho = g->TriggerForWho;
            t->EffectFrom = preview.EffectFrom;
            // The cards' own effect records, shared, not copied.
            static_cast<SharedRecordList<EffectsUtilToActor>::Base&>(t->EffList) = g->EffectsToActor;
            out.push_back(std::move(t));
        }
    }
    // The extra effects come from no card's group, so their trigger fields and EffectFrom keep the
    // defaults of a new entry.
    if (!preview.ExtraToTargetEffects.empty()) {
        auto t = std::make_shared<TriggerAndEffectsOnActor>();
        static_cast<SharedRecordList<EffectsUtilToActor>::Base&>(t->EffList) = preview.ExtraToTargetEffects;
        out.push_back(std::move(t));
    }
    return out;
}
