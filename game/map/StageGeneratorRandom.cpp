// The random stage generator: terrain, floors and smears, things, the player, enemies and traps,
// then the final check with a few retries and the plain stage as the last resort.
#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/map/Noise.h"
#include "game/map/OFTGroupObstacle.h"
#include "game/map/OFTPlacementConfs.h"
#include "game/map/StageGenHooks.h"
#include "game/map/StageGenerator.h"
#include "game/map/TemplateProtoCache.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"

using TileList = StageGenerator::TileList;
using TileDict = StageGenerator::TileDict;
using SmearTileInfo = StageGenerator::SmearTileInfo;
using ETag = SmearTileInfo::ETag;

namespace {
// Floors that PutObstacles, PutPlayer and PutEnemies keep off. CheckFinishedStage rejects a player
// or an enemy found on one of them. The connectivity tests look at the things on the cells and not
// at the floors, so a water cell without a thing still counts as open land there.
const std::vector<std::string> kWaterFloors{"Water", "SwamptLand"};
// Fragments searched for anywhere in a path, so "OFT_Shrub" also matches a path holding
// "OFT_ShrubSnow". Things matched here count as passable without a look at their template.
const char* const kStepIntoNames[] = {"OFT_Shrub", "OFT_Thorns", "OFT_ShrubSnow", "OFT_SnowPlant"};
// Stands on the cells of a group obstacle other than its first, so that they count as occupied.
const std::string kGroupSlavePath = "Prefabs/OnMapThings/Comm/Utils/GroupObstacleSlave";
const std::string kTrapFolder = "Prefabs/OnMapThings/Comm/Traps/";
// RefreshObstaclePutable recognises interactive things by the word "Interactive" in their path. A
// folder name without that word would silently switch off the rule that keeps one neighbour of
// such a thing free.
const std::string kInteractiveFolder = "Prefabs/OnMapThings/Interactive/";

bool IsStepIntoPath(const std::string& path) {
    for (const char* n : kStepIntoNames)
        if (path.find(n) != std::string::npos) return true;
    return false;
}
std::string CrdntText(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// The board as 64 bits, bit x + 8 * y for the cell (x, y), for the connectivity tests that run
// after every placement.
uint64_t Bit(Crdnt c) { return uint64_t{1} << (c.x + 8 * c.y); }
// Must hold before Bit is used: (8, 0) would give bit 8, which belongs to (0, 1), and a negative
// sum would be an undefined shift.
bool OnBoard(Crdnt c) { return c.x >= 0 && c.x < 8 && c.y >= 0 && c.y < 8; }
// Every cell of `open` 4-connected to `start` through `open`, with start itself.
uint64_t FloodFill(uint64_t start, uint64_t open) {
    // A shift by one moves along x and a shift by eight along y. The masks stop a step along x
    // from wrapping into the next row: (7, 0) is bit 7, shifted left it becomes bit 8, which is
    // (0, 1), and notFirstColumn drops it. Shifts by eight need no mask, as bits pushed past
    // either end are lost.
    constexpr uint64_t notFirstColumn = 0xfefefefefefefefeULL;  // x > 0
    constexpr uint64_t notLastColumn = 0x7f7f7f7f7f7f7f7fULL;   // x < 7
    // Keeps start in the result even when the caller's mask lacks it; otherwise the first masking
    // with open would drop it.
    open |= start;
    uint64_t reach = start;
    // Each round adds the open neighbours of what is reached so far. Since next contains reach,
    // the set can only grow, and the loop ends in the first round that adds nothing.
    while (true) {
        uint64_t next =
            reach | ((reach << 1) & notFirstColumn) | ((reach >> 1) & notLastColumn) | (reach << 8) | (reach >> 8);
        next &= open;
        if (next == reach) return reach;
        reach = next;
    }
}
int Bits(uint64_t v) { return __builtin_popcountll(v); }

template <class T>
T* RandomOf(const std::vector<T*>& list) {
    // Null for an empty list, so a caller has to test something: PutPlayer and PutOneThingByConf
    // test the result, PutObstacles and PutTraps test the list beforehand.
    return list.empty() ? nullptr
                        : list[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(list.size()), false))];
}

float DrawFloat(FloatPair r) { return eng::Random::Range(r.x, r.y); }

// The things a walker passes: nothing, the player, enemies, bushes, and any thing whose
// template can be stepped into.
bool IsFreeThing(const std::string& path) {
    // rfind with position 0 matches only at the start of the path. The string tests come first, so
    // the template cache is asked just for the remaining paths. A path whose template does not
    // load counts as blocking.
    if (path.empty() || path == "Player" || path.rfind("Prefabs/Enemies/", 0) == 0 || IsStepIntoPath(path)) return true;
    auto* oft = TemplateProtoCache::Load<OnFloorThing>(path);
    return oft && oft->CanStepInto();
}
}  // namespace

// ---- filters ----

TileList StageGenerator::AllTiles(std::vector<MapGenTileData>& fullMap) {
    // The pointers lead into fullMap itself, so a change made through a filtered list reaches the
    // stage. fullMap must not grow or shrink while such lists are in use, or they dangle.
    TileList out;
    for (auto& t : fullMap) out.push_back(&t);
    return out;
}

// Keeps the tiles whose floor is not named; an empty name list keeps the whole input.
TileList StageGenerator::FilterBlackListFloors(const TileList& fullMap, const std::vector<std::string>& names) {
    TileList out;
    for (auto* t : fullMap)
        if (std::find(names.begin(), names.end(), t->FloorName) == names.end()) out.push_back(t);
    return out;
}

// Drops the outer ring and keeps x and y from 1 to 6. PutTraps applies it to traps whose settings
// avoid the border.
TileList StageGenerator::FilterOutBorderFloors(const TileList& fullMap) {
    TileList out;
    for (auto* t : fullMap)
        if (t->Crdnt.x >= 1 && t->Crdnt.x <= 6 && t->Crdnt.y >= 1 && t->Crdnt.y <= 6) out.push_back(t);
    return out;
}

// Keeps the central 4 by 4: (2, 3) stays, (1, 3) goes. CheckFinishedStage tests a surprised player
// against the same limits, so both have to change together.
TileList StageGenerator::CutOffEdgeC2TileData(const TileList& fullMap) {
    TileList out;
    for (auto* t : fullMap)
        if (t->Crdnt.x >= 2 && t->Crdnt.x <= 5 && t->Crdnt.y >= 2 && t->Crdnt.y <= 5) out.push_back(t);
    return out;
}

TileList StageGenerator::FilterAllNoneOFTTileData(const TileList& fullMap) {
    TileList out;
    for (auto* t : fullMap)
        if (!t->HasAnyOFT()) out.push_back(t);
    return out;
}

// Stricter than FilterAllNoneOFTTileData, as it also drops empty cells marked DoNotPutObstacle.
// The marks are as fresh as the last RefreshObstaclePutable call, which is why the placing methods
// refresh after putting down something that blocks.
TileList StageGenerator::FilterAllCanPutObastacleFloors(const TileList& fullMap) {
    TileList out;
    for (auto* t : fullMap)
        if (!t->HasAnyOFT() && !t->DoNotPutObstacle) out.push_back(t);
    return out;
}

// Cells for traps that can be walked over. An empty cell qualifies even with DoNotPutObstacle set,
// since such a trap closes no way. An occupied cell qualifies when its thing can be stepped into
// and accepts a trap; PutTraps then overwrites that thing's path with the trap's.
TileList StageGenerator::FilterTileThatCanPutStapableTrap(const TileList& fullMap) {
    TileList out;
    for (auto* t : fullMap) {
        if (!t->HasAnyOFT()) {
            out.push_back(t);
            continue;
        }
        // Ruled out before the template lookup, so a trap cannot replace the player's start.
        if (t->OnFloorThingPath == "Player") continue;
        auto* oft = TemplateProtoCache::Load<OnFloorThing>(t->OnFloorThingPath);
        if (oft && oft->CanStepInto() && oft->CanPutTrapInMe) out.push_back(t);
    }
    return out;
}

// emplace keeps the first tile of a coordinate and ignores a later one with the same coordinate.
TileDict StageGenerator::GetFullMapDict(const TileList& fullMap) {
    TileDict d;
    for (auto* t : fullMap) d.emplace(t->Crdnt, t);
    return d;
}

// ---- connectivity ----

void StageGenerator::GetWalkableTilesFromHere(Crdnt crdnt, std::unordered_map<Crdnt, bool>& result,
                                              const TileDict& fullMapDict,
                                              const std::unordered_map<Crdnt, bool>& canStepInto) {
    // Depth-first without recursion; the set reached is the same.
    result[crdnt] = true;
    // A frame holds a cell and the index of the neighbour to try next, so a cell resumes where it
    // stopped once the deeper cells are done.
    std::vector<std::pair<Crdnt, size_t>> frames{{crdnt, 0}};
    while (!frames.empty()) {
        auto& [at, next] = frames.back();
        const auto nbs = GridMapUtils::GetNB4Grid(at, false);
        if (next >= nbs.size()) {
            frames.pop_back();
            continue;
        }
        // next is advanced before the push_back at the end of the loop, because that call may move
        // the frames and leave at and next dangling.
        const Crdnt n = nbs[next++];
        if (result.count(n)) continue;
        auto it = fullMapDict.find(n);
        if (it == fullMapDict.end()) continue;
        // Membership in canStepInto decides, not the stored bool. The start cell is entered
        // without this test.
        if (it->second->HasAnyOFT() && !canStepInto.count(n)) continue;
        result[n] = true;
        frames.push_back({n, 0});
    }
}

// Marks the cells where a blocking thing must not go: step-into things, the last empty neighbour
// of an interactive thing, and empty cells whose loss would cut the open land. Marks are set here
// and not taken back, so a cell stays marked even if an obstacle nearby is removed later. It has
// to run again after a blocking placement, because that changes which cells hold the land
// together.
void StageGenerator::RefreshObstaclePutable(const TileList& fullMap) {
    std::unordered_map<Crdnt, bool> stepInto;
    for (auto* t : fullMap)
        if (IsStepIntoPath(t->OnFloorThingPath)) {
            eng::Log::Info("特殊算入不放东西的点位：" + CrdntText(t->Crdnt));
            t->DoNotPutObstacle = true;
            stepInto[t->Crdnt] = true;
        }
    const int s = static_cast<int>(stepInto.size());
    TileDict dict = GetFullMapDict(fullMap);
    for (auto* t : fullMap) {
        if (t->OnFloorThingPath.find("Interactive") == std::string::npos) continue;
        MapGenTileData* onlyFree = nullptr;
        int freeCount = 0;
        for (Crdnt n : GridMapUtils::GetNB4Grid(t->Crdnt, false))
            if (auto it = dict.find(n); it != dict.end() && !it->second->HasAnyOFT()) {
                ++freeCount;
                onlyFree = it->second;
            }
        // One empty neighbour left means that it is reserved. With two left nothing is marked yet,
        // but once an obstacle takes one of them, the next refresh finds a count of 1 and reserves
        // the other.
        if (freeCount == 1) {
            eng::Log::Info("避免可交互对象被围堵的点位：" + CrdntText(onlyFree->Crdnt));
            onlyFree->DoNotPutObstacle = true;
        }
    }
    const TileList F = FilterAllNoneOFTTileData(fullMap);
    const TileList C = FilterAllCanPutObastacleFloors(fullMap);
    if (F.empty() || C.empty()) return;
    // The walk of GetWalkableTilesFromHere on bits: cells without a thing, and step-into cells.
    uint64_t open = 0;
    for (auto* t : fullMap)
        if (OnBoard(t->Crdnt) && (!t->HasAnyOFT() || stepInto.count(t->Crdnt))) open |= Bit(t->Crdnt);
    for (auto* t : C) {
        MapGenTileData* from = nullptr;
        for (auto* f : F)
            if (f != t) {
                from = f;
                break;
            }
        // Without another empty cell, t is the sole member of F. C is a part of F, so no further
        // candidate is left to test.
        if (!from) return;
        if (!OnBoard(t->Crdnt) || !OnBoard(from->Crdnt)) continue;
        // t is taken out of the open cells as if an obstacle already stood on it, then the flood
        // starts from some other empty cell.
        const int reached = Bits(FloodFill(Bit(from->Crdnt), open & ~Bit(t->Crdnt)));
        // Example: 50 empty and 3 step-into cells make 53 open ones. With t blocked, a whole land
        // gives 52 reached cells, and 52 + 1 equals 53, so t stays usable. Were 40 reached, t
        // would be a bridge and gets marked. This count is stricter than IsFreeThing: the player,
        // enemies and walkable things outside kStepIntoNames count as blocked here.
        if (reached + 1 != static_cast<int>(F.size()) + s) t->DoNotPutObstacle = true;
    }
}

// Returns the cells at which a whole block fits into okLands; the list must already be filtered
// for free and permitted cells. A style other than Group4x4 gives an empty result.
std::vector<Crdnt> StageGenerator::DetectGroupObsOFTBuildablePos(int groupStyle, const TileList& okLands) {
    std::vector<Crdnt> out;
    if (groupStyle != static_cast<int>(OFTGroupObstacle::EGroupStyle::Group4x4)) return out;
    std::unordered_set<Crdnt> ok;
    for (auto* t : okLands) ok.insert(t->Crdnt);
    for (auto* t : okLands) {
        const auto block = GridMapUtils::Get4x4Grids(t->Crdnt);
        // Despite the helper's name a block has four cells here, and one that comes out with
        // another size is not used.
        if (block.size() != 4) continue;
        if (std::all_of(block.begin(), block.end(), [&](Crdnt c) { return ok.count(c) > 0; })) out.push_back(t->Crdnt);
    }
    return out;
}

// The first cell of the block carries the obstacle's path and the others the slave path, so the
// obstacle appears once while its whole block counts as occupied. Existing paths are overwritten
// without a test, so buildAt has to come from DetectGroupObsOFTBuildablePos.
void StageGenerator::BuildGroupObsOFTAt(Crdnt buildAt, const std::string& OFTPath, TileDict& tileDataMap) {
    const auto block = GridMapUtils::Get4x4Grids(buildAt);
    for (size_t i = 0; i < block.size(); ++i)
        if (auto it = tileDataMap.find(block[i]); it != tileDataMap.end())
            it->second->OnFloorThingPath = i == 0 ? OFTPath : kGroupSlavePath;
}

namespace {
// True when the free land (things a walker passes counted free) stays one 4-connected piece
// with the cells of `blocked` taken away.
bool FreeLandStaysWhole(const TileList& fullMap, const std::vector<Crdnt>& blocked) {
    uint64_t free = 0;
    for (auto* t : fullMap)
        if (OnBoard(t->Crdnt) && IsFreeThing(t->OnFloorThingPath)) free |= Bit(t->Crdnt);
    // An empty blocked list tests the board as it stands, which is how CheckFinishedStage uses
    // this.
    for (Crdnt c : blocked)
        if (OnBoard(c)) free &= ~Bit(c);
    if (free == 0) return true;
    // free & (~free + 1) leaves the lowest set bit, which serves as the start cell: 0110 gives
    // 0010. The land is one piece when the flood from there covers free exactly.
    return FloodFill(free & (~free + 1), free) == free;
}
}  // namespace

// ---- water shapes ----

std::vector<MapGenTileData> RandomMapSubjectGenerator::GenARiverCross() {
    // Walks a line of cells from column 0 at height a to column 7 at height b, then maps it
    // through a randomly chosen rotation table, so the river can cross the board in other
    // directions too. The table is indexed with both coordinates, so the line has to stay on the
    // board.
    const int a = eng::Random::Range(1, 8);
    int b = eng::Random::Range(1, 8);
    if (b == a) b = a >= 4 ? eng::Random::Range(1, 4) : eng::Random::Range(3, 8);
    const auto line = GridMapUtils::WalkLineGrids({0, a}, {7, b});
    const auto m = GridMapUtils::GetClockwiseRotateCrdntsAtRightAngles(RandomUtil::RandomIdx(4, false));
    std::vector<MapGenTileData> out;
    for (Crdnt c : line) {
        MapGenTileData t;
        t.Crdnt = m[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)];
        t.FloorName = "Water";
        out.push_back(t);
    }
    return out;
}

// Floods a side of the board: a sloping line is drawn, and each column is filled from y = 0 up to
// the line. A line cell (5, 2) fills (5, 0), (5, 1) and (5, 2). The rotation table then decides
// which side this becomes.
std::vector<MapGenTileData> RandomMapSubjectGenerator::GenRiverOrSwamptSides() {
    const auto m = GridMapUtils::GetClockwiseRotateCrdntsAtRightAngles(RandomUtil::RandomIdx(4, false));
    const int style = RandomUtil::RandomIdxUseWeight({10, 10});
    const int content = RandomUtil::RandomIdxUseWeight({80, 20});
    const std::string floor = content == 1 ? "SwamptLand" : "Water";
    std::vector<MapGenTileData> out;
    std::unordered_set<Crdnt> done;
    auto fill = [&](Crdnt from, Crdnt to) {
        for (Crdnt c : GridMapUtils::WalkLineGrids(from, to))
            for (int y = 0; y <= c.y; ++y) {
                // done works on the coordinates before rotation. The two fills of the L style can
                // overlap, and a cell pushed twice would make CheckFinishedStage reject the stage
                // for two floors.
                if (!done.insert({c.x, y}).second) continue;
                MapGenTileData t;
                t.Crdnt = m[static_cast<size_t>(c.x)][static_cast<size_t>(y)];
                t.FloorName = floor;
                out.push_back(t);
            }
    };
    if (style == static_cast<int>(ESideStyle::LStyle)) {
        // The first fill is a low strip that reaches height 1 at x = 7, the second a steep one
        // close to x = 7; together they form the L. The other style is a single wedge, for example
        // from (2, 0) up to (7, 3) when p is 2.
        const int x0 = eng::Random::Range(0, 3);
        fill({x0, 0}, {7, 1});
        const int x1 = eng::Random::Range(6, 8);
        const int y1 = eng::Random::Range(5, 8);
        fill({x1, 0}, {7, y1});
    } else {
        const int p = eng::Random::Range(0, 7);
        fill({p, 0}, {7, p + 1});
    }
    return out;
}

// ---- smears ----

StageGenerator::SmearDict StageGenerator::InitSmearDict(const std::vector<Crdnt>& crdnts) {
    // d.order keeps the cells in input order, and the loops that number and list areas go through
    // it. A repeated coordinate is dropped.
    SmearDict d;
    for (Crdnt c : crdnts) {
        if (d.info.count(c)) continue;
        SmearTileInfo i;
        i.Crdnt = c;
        d.order.push_back(c);
        d.info.emplace(c, i);
    }
    // Numbers start at 1, because a DetectGroupNo of 1 or more means that the cell has been
    // handled.
    int next = 1;
    for (Crdnt c : d.order) DetectPossibleNewGroups(c, d, next);
    return d;
}

// Numbers the connected open area around c by recursion. The first cell of an area finds no
// numbered neighbour and takes next; the recursion then passes that number on from neighbour to
// neighbour. So (0, 0) with (1, 0) would get 1, and a separate pair (5, 5) with (5, 6) would get
// 2. A cell that already has a number returns at once, which ends the recursion.
void StageGenerator::DetectPossibleNewGroups(Crdnt c, SmearDict& d, int& next) {
    SmearTileInfo* self = d.Find(c);
    if (!self || self->DetectGroupNo >= 1) return;
    auto isOpen = [](const SmearTileInfo* i) { return i->Tag == ETag::Unknown || i->Tag == ETag::SmearAsNew; };
    std::vector<Crdnt> kept = GridMapUtils::GetNB4Grid(c, false);
    int areaNo = -1;
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (int i = static_cast<int>(kept.size()) - 1; i >= 0; --i) {
        SmearTileInfo* n = d.Find(kept[static_cast<size_t>(i)]);
        if (!n || !isOpen(n)) {
            kept.erase(kept.begin() + i);
            continue;
        }
        if (n->DetectGroupNo > 0) areaNo = n->DetectGroupNo;
    }
    if (!isOpen(self)) return;
    // A cell without an open neighbour cannot grow into a group of two, the smallest size RunSmear
    // asks for. InvalidSmear is not an open tag, so the cell stays out of later rounds.
    if (kept.empty()) {
        self->Tag = ETag::InvalidSmear;
        return;
    }
    self->Tag = ETag::SmearAsNew;
    self->DetectGroupNo = areaNo > 0 ? areaNo : next++;
    for (Crdnt n : kept) DetectPossibleNewGroups(n, d, next);
}

// Collects the cells of equal DetectGroupNo, in the order in which the numbers first appear.
// numbers and groups run in parallel, and the pointers lead into d.
std::vector<std::vector<SmearTileInfo*>> StageGenerator::GetAllSmearAsNewGroups(SmearDict& d) {
    std::vector<std::vector<SmearTileInfo*>> groups;
    std::vector<int> numbers;
    for (Crdnt c : d.order) {
        SmearTileInfo* i = d.Find(c);
        if (i->Tag != ETag::SmearAsNew) continue;
        auto it = std::find(numbers.begin(), numbers.end(), i->DetectGroupNo);
        if (it == numbers.end()) {
            numbers.push_back(i->DetectGroupNo);
            groups.push_back({i});
        } else {
            groups[static_cast<size_t>(it - numbers.begin())].push_back(i);
        }
    }
    return groups;
}

// Needed before areas are detected again. A new group may have split an area in two, and since a
// numbered cell is skipped by DetectPossibleNewGroups, both halves would otherwise keep the old
// number and pass for one area.
void StageGenerator::CleanAllDetectGroupNo(SmearDict& d) {
    for (auto& [c, i] : d.info)
        if (i.Tag == ETag::SmearAsNew) i.DetectGroupNo = -1;
}

namespace {
// Adds c to group g, uses up one unit of fill and offers the open neighbours of c as cells to grow
// into. Those still tagged SmearToGroup when fill runs out are no longer open to later groups, so
// two groups never share an edge.
void TagSmearGridInGroup(Crdnt c, int g, const std::unordered_set<Crdnt>& area, StageGenerator::SmearDict& d,
                         int& fill) {
    if (!area.count(c) || fill < 1) return;
    --fill;
    SmearTileInfo* i = d.Find(c);
    i->Tag = ETag::Smeared;
    i->GroupNo = g;
    i->DetectGroupNo = -1;
    for (Crdnt n : GridMapUtils::GetNB4Grid(c, false)) {
        if (!area.count(n)) continue;
        SmearTileInfo* ni = d.Find(n);
        if (ni->Tag == ETag::SmearAsNew) {
            ni->Tag = ETag::SmearToGroup;
            ni->GroupNo = g;
        }
    }
}
}  // namespace

// Grows one connected group of up to n cells in a randomly picked area and returns its cells, the
// starting cell first. No open area gives an empty result. Afterwards the rest of the zone is
// divided into areas again, so the next call sees the current state.
std::vector<Crdnt> StageGenerator::MakeNewSmearGroupRandom(int g, int n, SmearDict& d) {
    std::vector<Crdnt> result;
    auto areas = GetAllSmearAsNewGroups(d);
    if (areas.empty()) return result;
    size_t largest = 0;
    std::vector<size_t> bigEnough;
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].size() > areas[largest].size()) largest = i;
        if (static_cast<int>(areas[i].size()) >= n) bigEnough.push_back(i);
    }
    // Areas with room for n cells are preferred. Without one, the largest area is filled
    // completely and the group comes out smaller: n = 6 with areas of 3 and 4 cells gives 4.
    int fill = n;
    size_t pick = largest;
    if (!bigEnough.empty())
        pick = bigEnough[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(bigEnough.size()), false))];
    else
        fill = static_cast<int>(areas[largest].size());
    std::vector<Crdnt> areaCells;
    for (auto* i : areas[pick]) areaCells.push_back(i->Crdnt);
    const std::unordered_set<Crdnt> area(areaCells.begin(), areaCells.end());
    Crdnt first = areaCells[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(areaCells.size()), false))];
    TagSmearGridInGroup(first, g, area, d, fill);
    result.push_back(first);
    // The cells next to the group are collected anew each round, because the last added cell may
    // have opened more of them. The random choice among them gives the group its irregular
    // outline.
    while (fill > 0) {
        std::vector<Crdnt> frontier;
        for (Crdnt c : areaCells)
            if (d.Find(c)->Tag == ETag::SmearToGroup) frontier.push_back(c);
        if (frontier.empty()) break;
        Crdnt c = frontier[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(frontier.size()), false))];
        TagSmearGridInGroup(c, g, area, d, fill);
        result.push_back(c);
    }
    CleanAllDetectGroupNo(d);
    int next = 1;
    for (Crdnt c : d.order) DetectPossibleNewGroups(c, d, next);
    return result;
}

namespace {
// Smears patches of another floor over a zone that already has its floors. One definition is drawn
// by weight, the groups and their inner patches are worked out on a SmearDict, and the tiles are
// written at the end. LayZoneFloors must have run before, as this changes existing tiles and adds
// none.
void RunSmear(const TerrainHeightSegDef& seg, const GenMapZone& zone, std::vector<MapGenTileData>& tiles) {
    const TerrainFloorSmearDef* def = nullptr;
    {
        const int idx = RandomUtil::RandomIdxUseWeightList(seg.FloorSmearDefList);
        if (idx < 0) return;
        def = &seg.FloorSmearDefList[static_cast<size_t>(idx)];
    }
    const int total = RandomUtil::RangeInclude(def->TotalAmountRng.x, def->TotalAmountRng.y);
    StageGenerator::SmearDict state = StageGenerator::InitSmearDict(zone.CrdntList);
    std::vector<std::vector<Crdnt>> groups;
    for (int g = 0, sum = 0; sum < total;) {
        ++g;
        int n = RandomUtil::RangeInclude(def->AmountPerGroupRng.x, def->AmountPerGroupRng.y);
        // The last group is cut to what is left, and a rest below two is given up. With groups of
        // 4, a total of 10 gives 4, 4 and 2, while a total of 9 gives 4 and 4.
        if (sum + n > total) n = total - sum;
        if (n < 2) break;
        auto group = StageGenerator::MakeNewSmearGroupRandom(g, n, state);
        if (!group.empty()) {
            eng::Log::Info("[StageGenerator]涂抹区域组" + std::to_string(g) + "地块个数" +
                           std::to_string(group.size()) + ", 点位" + CrdntText(group.front()));
            groups.push_back(group);
        }
        // Adds the requested size and not the size reached, so the loop also ends when the zone
        // has no room left and the groups come back empty.
        sum += n;
    }
    if (!def->SubFloorName.empty() && def->SubFloorPercent.y >= 1) {
        for (size_t h = 0; h < groups.size(); ++h) {
            const auto& group = groups[h];
            const int p = RandomUtil::RangeInclude(def->SubFloorPercent.x, def->SubFloorPercent.y);
            // A share of the group, for example 40 percent of 5 cells is 2. Small groups can round
            // to 0 and then get no second floor.
            int r = RoundUtil::HalfToEven(static_cast<double>(p) * static_cast<double>(group.size()) / 100.0);
            if (r < 1) continue;
            Crdnt at = group[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(group.size()), false))];
            eng::Log::Info("[StageGenerator]涂抹区域组" + std::to_string(h + 1) + "二层涂抹地块个数" +
                           std::to_string(r) + ", 始于" + CrdntText(at));
            std::unordered_set<Crdnt> painted;
            // Grows one connected patch inside the group: each further cell is drawn from the
            // unpainted ones that touch a painted one. It stops after r cells or when none is
            // left.
            while (true) {
                state.Find(at)->SubSmearFloorName = def->SubFloorName;
                painted.insert(at);
                if (--r <= 0) break;
                std::vector<Crdnt> next;
                for (Crdnt c : group) {
                    if (painted.count(c)) continue;
                    for (Crdnt nb : GridMapUtils::GetNB4Grid(c, false))
                        if (painted.count(nb)) {
                            next.push_back(c);
                            break;
                        }
                }
                if (next.empty()) break;
                at = next[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(next.size()), false))];
            }
        }
    }
    for (const auto& group : groups)
        for (Crdnt c : group) {
            // The second floor wins over the smear's main floor where both apply.
            const std::string& sub = state.Find(c)->SubSmearFloorName;
            for (auto& t : tiles)
                if (t.Crdnt == c) t.FloorName = sub.empty() ? def->FloorName : sub;
        }
}

// The floors of one zone; false (with a log line) when the segment cannot floor it.
bool LayZoneFloors(const ChapterStageTerrainBuildDef& recipe, const GenMapZone& zone,
                   std::vector<MapGenTileData>& tiles) {
    // The segment pointer must be set before this call; GenMapEnvRandom chooses it just ahead.
    const TerrainHeightSegDef& seg = *zone.UsingTerrainHeightSeg;
    if (seg.FloorMethod == TerrainHeightSegDef::EFloorMethod::UseDefList) {
        struct Entry : IWeight {
            std::string name;
            int weight = 0, cap = 0, count = 0;
            int GetWeight() const override { return weight; }
        };
        std::vector<Entry> entries;
        for (const auto& f : seg.FloorsToUse) {
            // The weight is drawn once for the zone and not per cell, so the mix of floors varies
            // between stages. A drawn weight of 0 leaves the floor out, and a cap of 0 means no
            // limit.
            const int w = RandomUtil::RangeInclude(f.UseWeightRng.x, f.UseWeightRng.y);
            if (w == 0) continue;
            Entry e;
            e.name = f.FloorName;
            e.weight = w;
            e.cap = f.AtMostIfPick > 0 ? f.AtMostIfPick : 0;
            entries.push_back(e);
        }
        for (Crdnt c : zone.CrdntList) {
            const int idx = RandomUtil::RandomIdxUseWeightList(entries);
            if (idx < 0) {
                eng::Log::Error("[StageGenerator] the floor list of segment " + seg.Name + " ran empty");
                return false;
            }
            Entry& e = entries[static_cast<size_t>(idx)];
            MapGenTileData t;
            t.Crdnt = c;
            t.FloorName = e.name;
            tiles.push_back(t);
            // A floor leaves the draw once it reaches its cap. If each floor has one, the list can
            // run out before the zone is covered: caps of 20 and 30 serve 50 cells, and the next
            // cell makes the method return false.
            if (e.cap > 0 && ++e.count >= e.cap) entries.erase(entries.begin() + idx);
        }
        return true;
    }
    if (seg.FloorMethod == TerrainHeightSegDef::EFloorMethod::UseNoiseFloor) {
        const auto& conf = recipe.PerlinNoiseFloorConf;
        const int ox = RandomUtil::RangeInclude(1, 1000);
        const int oy = RandomUtil::RangeInclude(1, 1000);
        const float scale = DrawFloat(conf.ScaleRng);
        const int seed = RandomUtil::RangeInclude(1, 30000);
        if (conf.RegionList.empty()) {
            eng::Log::Error("[StageGenerator] the height bands of the noise floors are empty");
            return false;
        }
        const auto heights = Noise::GenerateNoiseMap(8, 8, seed, scale, conf.Octaves, conf.Persistance, conf.Lacunarity,
                                                     {static_cast<float>(ox), static_cast<float>(oy)});
        // Only the zone's own cells, so no cell of another zone gets a second floor.
        bool loggedOutside = false;
        // The noise covers the whole 8 by 8 board and is indexed by the cell's own coordinates.
        for (Crdnt c : zone.CrdntList) {
            const float h = heights[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)];
            std::string floor = conf.GetFloorNameByHeight(h);
            if (floor.empty()) {
                const auto& last = conf.RegionList.back();
                bool inSomeBand = false;
                // Band i reaches from the ToHeight before it, exclusive, to its own, inclusive.
                // With limits 0.3 and 0.7 a height of 0.5 lies in the second band and 0.9 in none.
                // An empty name for a height inside a band is an error in the recipe, while a
                // height outside the bands takes a floor of the last one.
                for (size_t i = 0; i < conf.RegionList.size(); ++i)
                    if (h <= conf.RegionList[i].ToHeight && (i == 0 || h > conf.RegionList[i - 1].ToHeight))
                        inSomeBand = true;
                if (inSomeBand || last.PossibleFloorNames.empty()) {
                    eng::Log::Error("[StageGenerator] a height band lists no floor");
                    return false;
                }
                if (!loggedOutside) {
                    eng::Log::Warning("[StageGenerator] height " + std::to_string(h) +
                                      " lies in no band: the last band's floor is used");
                    loggedOutside = true;
                }
                floor = RandomUtil::RandomItemUseWeightList(last.PossibleFloorNames).FloorName;
            }
            MapGenTileData t;
            t.Crdnt = c;
            t.FloorName = floor;
            tiles.push_back(t);
        }
        return true;
    }
    eng::Log::Error("[StageGenerator] segment " + seg.Name + " has the floor method " +
                    std::to_string(static_cast<int>(seg.FloorMethod)) + ", not 1 or 2");
    return false;
}
}  // namespace

std::optional<std::vector<MapGenTileData>> StageGenerator::GenMapEnvRandom(const StageGenParamDefine& params,
                                                                           const ChapterStageTerrainBuildDef& recipe,
                                                                           std::vector<GenMapZone>& zones) {
    using EMapForm = ChapterStageTerrainBuildDef::EMapForm;
    // Divides the board into zones, gives each a height segment and lays the floors. zones is
    // filled for the later steps, which read the segment and the obstacle density from it. No
    // result means that the recipe itself cannot floor a map, and the caller then does not retry.
    std::vector<MapGenTileData> tiles;
    zones.clear();
    GenMapZone zoneMain, zoneSub;
    const EMapForm form = recipe.GetRandomMapForm();
    zoneMain.ObstacleDensityPercent = DrawFloat(recipe.MainZoneObstacleDensityRng);
    if (form == EMapForm::SubjectOverlay) {
        eng::Log::Info("[StageGenerator] 执行特定主体内容地图");
        std::vector<MapGenTileData> shape;
        // In other chapters the shape stays empty and the main zone covers the whole board.
        if (params.ChapterNo == 1)
            shape = RandomUtil::RandomIdxUseWeight({10, 10}) == 1 ? RandomMapSubjectGenerator::GenRiverOrSwamptSides()
                                                                  : RandomMapSubjectGenerator::GenARiverCross();
        // The cells of the shape already have a floor, so they are kept out of the main zone;
        // LayZoneFloors would give them a second one. This also keeps PutObstacles,
        // PutGroupObstacle and the player off them, as those work through the zones.
        std::unordered_set<Crdnt> taken;
        for (auto& t : shape) {
            taken.insert(t.Crdnt);
            tiles.push_back(t);
        }
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (!taken.count({x, y})) zoneMain.CrdntList.push_back({x, y});
        eng::Log::Info("[StageGenerator] River tile count = " + std::to_string(shape.size()) +
                       ", zoneMain.Count = " + std::to_string(zoneMain.CrdntList.size()));
        zones.push_back(zoneMain);
    } else if (form == EMapForm::TwoPieces) {
        GridMapUtils::MakeTwoPartsMapHori(RandomUtil::RandomIdx(3, true), zoneMain.CrdntList, zoneSub.CrdntList);
        zoneSub.ObstacleDensityPercent = DrawFloat(recipe.SubZoneObstacleDensityRng);
        zones.push_back(zoneMain);
        zones.push_back(zoneSub);
        eng::Log::Info("[StageGenerator] mainZoneCrdnt Count = " + std::to_string(zoneMain.CrdntList.size()) +
                       ", subZoneCrdnt Count =" + std::to_string(zoneSub.CrdntList.size()));
        eng::Log::Info(
            "[StageGenerator] zoneSub.ObstacleDensityPercent = " + std::to_string(zoneSub.ObstacleDensityPercent) +
            "; (" + std::to_string(recipe.SubZoneObstacleDensityRng.x) + ", " +
            std::to_string(recipe.SubZoneObstacleDensityRng.y) + ")");
    } else {
        zoneMain.CrdntList = GridMapUtils::GetFullMapCrdnts();
        zones.push_back(zoneMain);
    }
    eng::Log::Info("[StageGenerator] zone cout = " + std::to_string(zones.size()));
    eng::Log::Info("[StageGenerator] zoneMain.ObstacleDensityPercent = " +
                   std::to_string(zones[0].ObstacleDensityPercent));

    if (recipe.HeightGroupDefList.empty()) {
        eng::Log::Error("[StageGenerator] the recipe of chapter " + std::to_string(recipe.ChapterNo) +
                        " has no height segment");
        return std::nullopt;
    }
    for (size_t i = 0; i < zones.size(); ++i) {
        std::vector<const TerrainHeightSegDef*> candidates;
        // A zone avoids the segment of the zone before it, compared by name, so that two pieces
        // look different. If this leaves no candidate, for example with a single segment, the full
        // list is used again.
        for (const auto& seg : recipe.HeightGroupDefList)
            if (i == 0 || seg.Name != zones[i - 1].UsingTerrainHeightSeg->Name) candidates.push_back(&seg);
        if (candidates.empty())
            for (const auto& seg : recipe.HeightGroupDefList) candidates.push_back(&seg);
        // The pointer leads into recipe.HeightGroupDefList, so the recipe has to outlive the
        // zones.
        zones[i].UsingTerrainHeightSeg = RandomUtil::RandomItemUseWeightList(candidates);
        if (!zones[i].UsingTerrainHeightSeg) zones[i].UsingTerrainHeightSeg = candidates.front();
        eng::Log::Info("[StageGenerator] Zone" + std::to_string(i + 1) + "使用段 " +
                       zones[i].UsingTerrainHeightSeg->Name);
        if (!LayZoneFloors(recipe, zones[i], tiles)) return std::nullopt;
    }
    // With two pieces no smear is laid. The other forms have one zone, so zones[0] is the one to
    // smear.
    if (form != EMapForm::TwoPieces) {
        const TerrainHeightSegDef& seg = *zones[0].UsingTerrainHeightSeg;
        if (!seg.FloorSmearDefList.empty() && RandomUtil::RandomIdx(100, false) < seg.FloorSmearChancePercent)
            RunSmear(seg, zones[0], tiles);
    }
    return tiles;
}

// ---- things ----

namespace {
// The working set shared by the placing steps of one stage. all and dict hold pointers into tiles,
// so they are filled once the floors are complete, and tiles must not change its size afterwards.
struct GenRun {
    const StageGenParamDefine& params;
    ConfStageFight* conf;
    const ChapterStageTerrainBuildDef& recipe;
    std::vector<MapGenTileData>& tiles;
    std::vector<GenMapZone>& zones;
    TileList all;
    TileDict dict;

    TileList ZoneTiles(const GenMapZone& z) const {
        TileList out;
        for (Crdnt c : z.CrdntList)
            if (auto it = dict.find(c); it != dict.end()) out.push_back(it->second);
        return out;
    }
};

// A random usable tile (after the put settings' floor blacklist) gets the thing at path.
void PutOneThingByConf(GenRun& g, const std::string& path, const OFTPutConf* put, const char* what) {
    // Without put settings no floor is excluded. If no usable cell is left the method returns
    // without placing anything, and the stage goes on without the thing.
    TileList land = StageGenerator::FilterAllCanPutObastacleFloors(
        StageGenerator::FilterBlackListFloors(g.all, put ? put->BlacklistFloorNames : std::vector<std::string>{}));
    MapGenTileData* t = RandomOf(land);
    if (!t) return;
    t->OnFloorThingPath = path;
    StageGenerator::RefreshObstaclePutable(g.all);
    if (what) eng::Log::Info(std::string(what) + path + "于：" + CrdntText(t->Crdnt));
}

// Runs before the obstacles, so that the refresh after each placement already protects the last
// free neighbour of an interactive thing when the obstacles are put down.
void PutNPCAndInteractive(GenRun& g) {
    if (g.params.IsContainNPC) {
        const std::string path = "Prefabs/NPC/NPC_Girl_01";
        auto* put = TemplateProtoCache::Load<OFTPutConf>(path);
        if (!put)
            eng::Log::Warning("[StageGenerator] no template " + path + ": no NPC on this stage");
        else
            PutOneThingByConf(g, path, put, nullptr);
    }
    if (g.params.StageType != StageKinds::EStageType::Boss && g.recipe.InteractiveGenPercent > 0 &&
        !g.recipe.InteractivePutConfList.empty() &&
        RandomUtil::RandomIdx(100, false) < g.recipe.InteractiveGenPercent) {
        // puts and names are filled in pairs, so the index drawn by weight from puts also finds
        // the name. Names without a template enter neither list.
        std::vector<const OFTPutConf*> puts;
        std::vector<std::string> names;
        for (const auto& name : g.recipe.InteractivePutConfList)
            if (auto* put = TemplateProtoCache::Load<OFTPutConf>(kInteractiveFolder + name)) {
                puts.push_back(put);
                names.push_back(name);
            } else {
                eng::Log::Warning("[StageGenerator] no template " + kInteractiveFolder + name + ": skipped");
            }
        const int idx = RandomUtil::RandomIdxUseWeightList(puts);
        if (idx >= 0)
            PutOneThingByConf(g, kInteractiveFolder + names[static_cast<size_t>(idx)], puts[static_cast<size_t>(idx)],
                              nullptr);
    }
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    // Placed in addition to the recipe's thing, without a chance roll and on boss stages too.
    if (dev && !dev->DebugInteractivePrefabName.empty()) {
        const std::string path = kInteractiveFolder + dev->DebugInteractivePrefabName;
        PutOneThingByConf(g, path, TemplateProtoCache::Load<OFTPutConf>(path), "生成Debug交互对象");
    }
}

// At most one group obstacle; returns whether one was built.
bool PutGroupObstacle(GenRun& g) {
    // Each zone rolls its own chance, and the first one that wins the roll and has room ends the
    // search. A missing template or a lack of room moves on to the next zone.
    for (const GenMapZone& zone : g.zones) {
        const TerrainHeightSegDef* seg = zone.UsingTerrainHeightSeg;
        if (!seg || seg->GroupObsOFTBuildPercent <= 0 || seg->GroupObsOFTBuildConfs.empty() ||
            RandomUtil::RandomIdx(100, false) >= seg->GroupObsOFTBuildPercent)
            continue;
        const TerrainBuildGroupDef& group = RandomUtil::RandomItemUseWeightList(seg->GroupObsOFTBuildConfs);
        const TerrainBuildDef def = RandomUtil::RandomItemUseWeightList(group.BuildDefines);
        auto* groupObs = TemplateProtoCache::Load<OFTGroupObstacle>(def.OFTPath);
        if (!groupObs) continue;
        auto* put = TemplateProtoCache::Load<OFTPutConf>(def.OFTPath);
        TileList land = StageGenerator::FilterAllCanPutObastacleFloors(StageGenerator::FilterBlackListFloors(
            g.ZoneTiles(zone), put ? put->BlacklistFloorNames : std::vector<std::string>{}));
        // Each block is tested whole: one that would cut the free land is not used.
        std::vector<Crdnt> fits;
        for (Crdnt c : StageGenerator::DetectGroupObsOFTBuildablePos(static_cast<int>(groupObs->GroupStyle), land))
            if (FreeLandStaysWhole(g.all, GridMapUtils::Get4x4Grids(c))) fits.push_back(c);
        // DoNotPutObstacle judges one cell at a time. Four cells that are each harmless alone can
        // still cut the land together, so the marks in land do not replace the test of the whole
        // block.
        if (fits.empty()) continue;
        const Crdnt at = fits[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(fits.size()), false))];
        eng::Log::Info("BuildGroupObs at " + CrdntText(at));
        StageGenerator::BuildGroupObsOFTAt(at, def.OFTPath, g.dict);
        StageGenerator::RefreshObstaclePutable(g.all);
        return true;
    }
    return false;
}

// Fills each zone with single obstacles up to its density. banned and placed live outside the zone
// loop, so a forbidden combination and the cap count across zones. The refresh after each
// placement keeps the open land in one piece for the next choice.
void PutObstacles(GenRun& g, bool hasGroupObstacle) {
    std::set<std::string> banned;
    std::vector<Crdnt> placed;
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    const int runChapter = run ? run->ChapterNo : 0;
    // The cap takes effect only when a group obstacle was built; -1 stands for no cap. It counts
    // the obstacles placed here over the whole board, without the group obstacle itself.
    const int cap = runChapter == 2 ? 5 : (runChapter == 3 || runChapter == 4) ? 7 : -1;
    for (size_t i = 0; i < g.zones.size(); ++i) {
        GenMapZone& zone = g.zones[i];
        const TerrainHeightSegDef* seg = zone.UsingTerrainHeightSeg;
        const TileList zoneTiles = g.ZoneTiles(zone);
        const std::string zoneNo = std::to_string(i);
        if (zoneTiles.empty() || !seg) {
            eng::Log::Info("区域" + zoneNo + "内，tileDataListInZone为空");
            continue;
        }
        const TileList usable = StageGenerator::FilterAllCanPutObastacleFloors(
            StageGenerator::FilterBlackListFloors(zoneTiles, kWaterFloors));
        // A zone with fewer than ten usable cells gets no obstacles. This also keeps the divisions
        // by usable.size() below away from zero.
        if (usable.size() < 10) {
            eng::Log::Info("区域" + zoneNo + "内，可放置环境障碍物对象的地块数低于10");
            continue;
        }
        eng::Log::Info("区域" + zoneNo + "内，可放置环境障碍物对象的地块数：" + std::to_string(usable.size()));

        struct Picked : IWeight {
            int rate = 0;
            std::vector<TerrainBuildDef> defs;
            int GetWeight() const override { return rate; }
        };
        std::vector<Picked> groups;
        for (const auto& bg : seg->OFTBuildGroups) {
            std::vector<TerrainBuildDef> left;
            // Kinds banned by an earlier zone are left out before the group draws, so they use up
            // none of its picks.
            for (const auto& d : bg.BuildDefines)
                if (!banned.count(d.OFTPath)) left.push_back(d);
            if (left.empty()) continue;
            const int m = RandomUtil::RangeInclude(bg.PickAmtRng.x, bg.PickAmtRng.y);
            if (m < 1) continue;  // a group drawing no kind takes no part
            std::vector<int> weights;
            for (const auto& d : left) weights.push_back(d.Weight);
            Picked p;
            p.rate = bg.UseRate;
            for (int idx : RandomUtil::RandomIdxListUseWeight(weights, m))
                p.defs.push_back(left[static_cast<size_t>(idx)]);
            groups.push_back(p);
        }
        eng::Log::Info("pickedOFTGroups 个数" + std::to_string(groups.size()));
        // A segment range with a low end above 0 replaces the density that the zone was given by
        // the recipe.
        if (seg->OvObstacleDensityRng.x > 0) zone.ObstacleDensityPercent = DrawFloat(seg->OvObstacleDensityRng);

        int k = 0;
        float r = 0;
        // The density is compared as a fraction, despite its name: with 40 usable cells and 0.25
        // the loop ends after 10 obstacles, when 10 / 40 is no longer below 0.25. The 40 is fixed
        // at the start, although fewer cells stay usable as obstacles go down.
        while (r < zone.ObstacleDensityPercent && !groups.empty() &&
               !(hasGroupObstacle && cap >= 0 && static_cast<int>(placed.size()) >= cap)) {
            // usable was filtered before the first obstacle. It is filtered again each round
            // because cells have since been occupied or marked.
            TileList land = StageGenerator::FilterAllCanPutObastacleFloors(
                StageGenerator::FilterBlackListFloors(usable, kWaterFloors));
            if (land.empty()) {
                eng::Log::Info("没地方放了，放弃继续铺设障碍物");
                break;
            }
            Picked& group = groups[static_cast<size_t>(std::max(0, RandomUtil::RandomIdxUseWeightList(groups)))];
            const TerrainBuildDef def = RandomUtil::RandomItemUseWeightList(group.defs);
            if (auto* put = TemplateProtoCache::Load<OFTPutConf>(def.OFTPath))
                land = StageGenerator::FilterBlackListFloors(land, put->BlacklistFloorNames);
            // The blacklist of the drawn kind can empty the list as well; RandomOf would then
            // return null. The break ends the filling of this zone.
            if (land.empty()) {
                eng::Log::Info("没地方放了，放弃继续铺设障碍物");
                break;
            }
            MapGenTileData* t = RandomOf(land);
            t->OnFloorThingPath = def.OFTPath;
            placed.push_back(t->Crdnt);
            StageGenerator::RefreshObstaclePutable(g.all);
            ++k;
            // Placing one member of a bad combination bans the others, not the placed one: with A,
            // B and C in a list, A on the board rules out B and C.
            for (const auto& combo : g.recipe.BadOFTCombinations) {
                if (std::find(combo.OFTPaths.begin(), combo.OFTPaths.end(), def.OFTPath) == combo.OFTPaths.end())
                    continue;
                eng::Log::Info("[GenRandomStageData]可能出现坏组合的key:" + def.OFTPath);
                for (const auto& other : combo.OFTPaths)
                    if (other != def.OFTPath) {
                        banned.insert(other);
                        eng::Log::Info("[GenRandomStageData]剔除坏组合:" + other);
                    }
            }
            // Takes the banned kinds out of the groups already picked and removes groups left
            // without a kind, so the next weighted draw cannot land on an empty group. Both loops
            // run backwards because they erase.
            if (!banned.empty()) {
                for (int gi = static_cast<int>(groups.size()) - 1; gi >= 0; --gi) {
                    auto& defs = groups[static_cast<size_t>(gi)].defs;
                    for (int di = static_cast<int>(defs.size()) - 1; di >= 0; --di)
                        if (banned.count(defs[static_cast<size_t>(di)].OFTPath)) defs.erase(defs.begin() + di);
                    if (defs.empty()) groups.erase(groups.begin() + gi);
                }
            }
            r = static_cast<float>(k) / static_cast<float>(usable.size());
        }
        eng::Log::Info("obstacleSetAmt 个数" + std::to_string(k) + ", 铺设率 " +
                       std::to_string(static_cast<float>(k) / static_cast<float>(usable.size())));
    }
    // The centre 4 by 4 keeps at most four of these obstacles.
    std::vector<MapGenTileData*> centre;
    for (int x = 2; x <= 5; ++x)
        for (int y = 2; y <= 5; ++y)
            if (std::find(placed.begin(), placed.end(), Crdnt{x, y}) != placed.end()) centre.push_back(g.dict[{x, y}]);
    while (centre.size() >= 5) {
        const int idx = RandomUtil::RandomIdx(static_cast<int>(centre.size()), false);
        centre[static_cast<size_t>(idx)]->OnFloorThingPath.clear();
        centre[static_cast<size_t>(idx)]->ContainThing.reset();
        centre.erase(centre.begin() + idx);
    }
}

// Chooses the start among cells of zone 0 that hold nothing and are not water. DoNotPutObstacle is
// ignored, since the player blocks no way in the final check. Without a candidate there is only a
// warning; GenRandomStageData then fails the check for a missing player and tries again.
void PutPlayer(GenRun& g) {
    TileList land =
        StageGenerator::FilterAllNoneOFTTileData(StageGenerator::FilterBlackListFloors(g.all, kWaterFloors));
    if (g.params.StartSituation == StageKinds::EStartSituation::BeSurpriseAttack)
        land = StageGenerator::CutOffEdgeC2TileData(land);
    const std::unordered_set<Crdnt> zone0(g.zones[0].CrdntList.begin(), g.zones[0].CrdntList.end());
    TileList candidates;
    for (auto* t : land)
        if (zone0.count(t->Crdnt)) candidates.push_back(t);
    if (MapGenTileData* t = RandomOf(candidates))
        t->OnFloorThingPath = "Player";
    else
        eng::Log::Warning("[StageGenerator] zone 0 has no free land for the player");
}

// Places the starting enemies and fills HoldingEnemies with those that come later. It runs after
// PutPlayer, so the player's cell already counts as occupied. metEnemies is filled for the caller,
// which counts the names once the stage is accepted.
void PutEnemies(GenRun& g, StageGenerator::StageGenerateData& data, std::vector<std::string>& metEnemies) {
    TileList ready = StageGenerator::CutOffEdgeTileData(
        StageGenerator::FilterAllNoneOFTTileData(StageGenerator::FilterBlackListFloors(g.all, kWaterFloors)));
    data.UsingFightConf = g.conf;
    auto all = FTStageEnemyPicker::PickEnemies(g.conf, g.params);
    // Without a pick the stage gets no enemies, but data already carries the fight configuration.
    if (!all) return;
    FTStageEnemyPicker::PickList onMap, holding;
    FTStageEnemyPicker::PickOnStageEnemyList(*all, g.conf ? g.conf->TotalFTPowOnStage : 0, onMap, holding);
    eng::Log::Info("敌人总个数:" + std::to_string(all->size()) + "， 场内产生个数:" + std::to_string(onMap.size()) +
                   "，候场个数:" + std::to_string(holding.size()));
    if (g.params.IsMumate) {
        // Only enemies whose "X" variant has a template can mutate, and at most one does. The
        // variant replaces the enemy in its place, so the number on the map stays the same.
        std::vector<int> candidates;
        for (size_t i = 0; i < onMap.size(); ++i)
            if (TemplateProtoCache::Exists("Prefabs/Enemies/X" + onMap[i].FTEnemyConf.EnemyName))
                candidates.push_back(static_cast<int>(i));
        if (!candidates.empty()) {
            const int at = RandomUtil::RandomOneFromList(candidates);
            StageEnemyConf mutated;
            mutated.EnemyName = "X" + onMap[static_cast<size_t>(at)].FTEnemyConf.EnemyName;
            onMap[static_cast<size_t>(at)] = FTEnemyPickInfo(mutated, 0, true);
            data.IsMumated = true;
            eng::Log::Info("产生异变敌人OK：" + mutated.EnemyName);
        }
    }
    size_t j = 0;
    for (; j < onMap.size() && !ready.empty(); ++j) {
        const int idx = RandomUtil::RandomIdx(static_cast<int>(ready.size()), false);
        ready[static_cast<size_t>(idx)]->OnFloorThingPath = onMap[j].GetPrefabPath();
        // A used cell leaves the list, so no two enemies share one.
        ready.erase(ready.begin() + idx);
    }
    if (j < onMap.size()) {
        // Without a cell they arrive later instead of vanishing.
        eng::Log::Info("[StageGenerator] " + std::to_string(onMap.size() - j) +
                       " enemies found no start cell and are held back");
        for (; j < onMap.size(); ++j) holding.push_back(onMap[j]);
    }
    data.HoldingEnemies = holding;
    std::set<std::string> seen;
    // Names come from the full pick and not from onMap, so held enemies are included and a mutated
    // one appears under its original name, each name once.
    for (const auto& e : *all)
        if (seen.insert(e.FTEnemyConf.EnemyName).second) metEnemies.push_back(e.FTEnemyConf.EnemyName);
}
}  // namespace

// Draws traps by weight until amount is used up, no kind is left or a drawn kind finds no cell.
// Returns the slots used, which can exceed the number of traps, as one trap may take several
// slots.
int StageGenerator::PutTraps(std::vector<std::string> putList, int amount, const TileList& candidates) {
    struct Put {
        std::string name;
        const OFTPutConf* conf;
        bool canStepInto;
    };
    std::vector<Put> puts;
    for (const auto& name : putList) {
        const std::string path = kTrapFolder + name;
        auto* conf = TemplateProtoCache::Load<OFTPutConf>(path);
        if (!conf) {
            eng::Log::Warning("[StageGenerator] no trap template " + path + ": skipped");
            continue;
        }
        auto* oft = TemplateProtoCache::Load<OnFloorThing>(path);
        // A kind whose OnFloorThing does not load counts as blocking and follows the stricter
        // rules for cells.
        puts.push_back({name, conf, oft && oft->CanStepInto()});
    }
    int q = 0;
    std::map<std::string, int> counts;
    if (amount > 0 && !puts.empty()) {
        do {
            std::vector<const OFTPutConf*> weights;
            for (auto& p : puts) weights.push_back(p.conf);
            const int idx = std::max(0, RandomUtil::RandomIdxUseWeightList(weights));
            const Put p = puts[static_cast<size_t>(idx)];
            // A trap larger than what is left is taken out of the draw: with amount 5 and 4 slots
            // used, a trap of 2 slots needs 6 and goes. continue in a do loop jumps to the
            // condition, so the loop still ends when puts becomes empty.
            if (p.conf->AmtSlot > 1 && amount < p.conf->AmtSlot + q) {
                puts.erase(puts.begin() + idx);
                continue;
            }
            TileList cells = FilterBlackListFloors(candidates, p.conf->BlacklistFloorNames);
            if (p.conf->IsAvoidOutBorder) cells = FilterOutBorderFloors(cells);
            // A trap that can be walked over may go on marked cells and on suitable step-into
            // things. A blocking one needs an empty, unmarked cell and is followed by a refresh,
            // just like an obstacle.
            cells = p.canStepInto ? FilterTileThatCanPutStapableTrap(cells) : FilterAllCanPutObastacleFloors(cells);
            if (cells.empty()) break;
            RandomOf(cells)->OnFloorThingPath = kTrapFolder + p.name;
            if (!p.canStepInto) RefreshObstaclePutable(candidates);
            // A slot size below 2 counts as one, so each placement moves q forward and the loop
            // cannot stall.
            q += p.conf->AmtSlot < 2 ? 1 : p.conf->AmtSlot;
            if (++counts[p.name] >= p.conf->MaxAmt) puts.erase(puts.begin() + idx);
        } while (q < amount && !puts.empty());
    }
    eng::Log::Info("生成的陷阱数量是：" + std::to_string(q) + "/" + std::to_string(amount));
    return q;
}

namespace {
void PutRandomStageTraps(GenRun& g) {
    std::vector<std::string> list = g.recipe.TrapPutConfList;
    if (g.conf)
        for (const auto& name : g.conf->BlacklistTrapPrefabNames) {
            auto it = std::find(list.rbegin(), list.rend(), name);
            // The search runs from the back, and std::next(it).base() is the forward iterator to
            // the very element that it refers to; it.base() alone would be the one behind it.
            if (it != list.rend()) list.erase(std::next(it).base());
        }
    int amount = RandomUtil::RangeInclude(g.recipe.TrapAmtRange.x, g.recipe.TrapAmtRange.y);
    // The chaos option adds to the drawn amount. Without a session or without that option the
    // recipe's range stands.
    if (GameSessionData* sess = GameCtrlQueries::Get().Session())
        if (const ChaosOption* chaos = sess->GetUsingChaos("chaos_moreTraps")) amount += chaos->IntVal1;
    StageGenerator::PutTraps(list, amount, g.all);
}

void CountMetEnemies(const std::vector<std::string>& names) {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    if (profile && profile->ProfileStat && !names.empty()) profile->ProfileStat->AddMetEnemyStatBatch(&names);
}
}  // namespace

// Returns an empty text when the stage is acceptable, otherwise the reason, which the caller logs.
// It repeats the rules of the placing steps on the finished data, so a change to where the player
// or the enemies may stand has to be made here too.
std::string StageGenerator::CheckFinishedStage(const StageGenerateData& data, const StageGenParamDefine& params,
                                               const std::vector<Crdnt>& zone0) {
    std::unordered_set<Crdnt> cells;
    for (const auto& t : data.TileDataList) {
        if (!GridMapUtils::IsCrdntInMapRange({0, 7}, {0, 7}, t.Crdnt)) return "a tile outside the board";
        if (!cells.insert(t.Crdnt).second) return "two floors on " + CrdntText(t.Crdnt);
        if (t.FloorName.empty()) return "no floor on " + CrdntText(t.Crdnt);
        if (t.OnFloorThingPath == "ObstacleTest") return "a test marker left on " + CrdntText(t.Crdnt);
    }
    // The loop above has rejected cells off the board and duplicates, so 64 distinct cells mean
    // that the whole board is floored.
    if (cells.size() != 64) return "not every cell has a floor";
    // A copy, because AllTiles hands out pointers to changeable tiles and data is const.
    auto tiles = data.TileDataList;
    TileList all = AllTiles(tiles);
    if (!FreeLandStaysWhole(all, {})) return "the free land is cut in pieces";
    const std::unordered_set<Crdnt> z0(zone0.begin(), zone0.end());
    int players = 0;
    for (const auto& t : data.TileDataList) {
        const Crdnt c = t.Crdnt;
        const bool water = std::find(kWaterFloors.begin(), kWaterFloors.end(), t.FloorName) != kWaterFloors.end();
        if (t.OnFloorThingPath == "Player") {
            ++players;
            if (water || !z0.count(c)) return "the player starts off the free land of zone 0";
            if (params.StartSituation == StageKinds::EStartSituation::BeSurpriseAttack &&
                (c.x < 2 || c.x > 5 || c.y < 2 || c.y > 5))
                return "a surprised player starts outside the centre";
        } else if (t.OnFloorThingPath.rfind("Prefabs/Enemies/", 0) == 0) {
            if (water || c.x < 1 || c.x > 6 || c.y < 1 || c.y > 6) return "an enemy on the outer ring or on water";
        }
    }
    if (players != 1) return "no start cell for the player";
    return {};
}

// Builds a board of one floor with the player and enemies, without obstacles, traps or interactive
// things. With the whole board as zone 0 nothing can cut the land, and the result is returned
// without CheckFinishedStage.
StageGenerator::StageGenerateData StageGenerator::GenPlainStageData(const StageGenParamDefine& params,
                                                                    ConfStageFight* ftConf,
                                                                    const ChapterStageTerrainBuildDef* recipe,
                                                                    std::vector<std::string>& metEnemies) {
    std::string floor = "GrassLand";
    if (recipe && !recipe->HeightGroupDefList.empty()) {
        const auto& seg = recipe->HeightGroupDefList.front();
        if (!seg.FloorsToUse.empty() && !seg.FloorsToUse.front().FloorName.empty())
            floor = seg.FloorsToUse.front().FloorName;
        else if (!recipe->PerlinNoiseFloorConf.RegionList.empty() &&
                 !recipe->PerlinNoiseFloorConf.RegionList.front().PossibleFloorNames.empty())
            floor = recipe->PerlinNoiseFloorConf.RegionList.front().PossibleFloorNames.front().FloorName;
        // The player and the enemies need land to stand on.
        if (std::find(kWaterFloors.begin(), kWaterFloors.end(), floor) != kWaterFloors.end()) floor = "GrassLand";
    }
    StageGenerateData data;
    data.StageType = params.StageType;
    std::vector<GenMapZone> zones(1);
    zones[0].CrdntList = GridMapUtils::GetFullMapCrdnts();
    for (Crdnt c : zones[0].CrdntList) {
        MapGenTileData t;
        t.Crdnt = c;
        t.FloorName = floor;
        data.TileDataList.push_back(t);
    }
    // Stands in for a missing recipe, because GenRun holds a reference. It must live as long as g.
    ChapterStageTerrainBuildDef none;
    GenRun g{params, ftConf, recipe ? *recipe : none, data.TileDataList, zones, {}, {}};
    g.all = AllTiles(data.TileDataList);
    g.dict = GetFullMapDict(g.all);
    PutPlayer(g);
    PutEnemies(g, data, metEnemies);
    return data;
}

// Makes up to kMaxGenAttempts stages and returns the first that passes the check. A missing
// recipe, or one that cannot floor a map, goes to the plain stage at once, since another try would
// meet the same recipe.
std::optional<StageGenerator::StageGenerateData> StageGenerator::GenRandomStageData(const StageGenParamDefine& params,
                                                                                    ConfStageFight* ftConf) {
    eng::Log::Info("即将生成随机地图");
    const ChapterStageTerrainBuildDef* recipe =
        GameAPPGlobal::Conf_ChapterStageMapEnv
            ? GameAPPGlobal::Conf_ChapterStageMapEnv->GetTerrainBuildDef(params.ChapterNo)
            : nullptr;
    std::vector<std::string> met;
    auto plain = [&](const std::string& why) {
        eng::Log::Warning("[StageGenerator] " + why + ": a plain stage is used");
        ++PlainStageCount;
        // Drops the names of rejected attempts; the plain stage picks its enemies anew.
        met.clear();
        StageGenerateData data = GenPlainStageData(params, ftConf, recipe, met);
        CountMetEnemies(met);
        return data;
    };
    if (!recipe) return plain("no terrain recipe for chapter " + std::to_string(params.ChapterNo));

    std::string lastFailure;
    for (int attempt = 0; attempt < kMaxGenAttempts; ++attempt) {
        StageGenerateData data;
        data.StageType = params.StageType;
        std::vector<GenMapZone> zones;
        auto tiles = GenMapEnvRandom(params, *recipe, zones);
        if (!tiles) return plain("the recipe of chapter " + std::to_string(params.ChapterNo) + " cannot floor a map");
        data.TileDataList = std::move(*tiles);
        // Built after the floors have moved into data.TileDataList, so the tile pointers refer to
        // the stage that is returned. The steps below change its tiles in place.
        GenRun g{params, ftConf, *recipe, data.TileDataList, zones, {}, {}};
        g.all = AllTiles(data.TileDataList);
        g.dict = GetFullMapDict(g.all);
        PutNPCAndInteractive(g);
        // The argument is evaluated first, so the group obstacle stands before the single
        // obstacles. It needs a free block of four cells, which would be harder to find
        // afterwards.
        PutObstacles(g, PutGroupObstacle(g));
        PutPlayer(g);
        // met starts empty for each attempt and is counted only for the accepted stage, so
        // rejected ones leave no trace in the player's statistics.
        met.clear();
        PutEnemies(g, data, met);
        PutRandomStageTraps(g);
        lastFailure = CheckFinishedStage(data, params, zones[0].CrdntList);
        if (lastFailure.empty()) {
            CountMetEnemies(met);
            return data;
        }
        eng::Log::Info("[StageGenerator] generated stage rejected (" + lastFailure + "), made again");
    }
    return plain("no stage passed the check in " + std::to_string(kMaxGenAttempts) + " attempts (" + lastFailure + ")");
}
