// The hand-made stage generator: fixed blocks put exact things on exact cells, dynamic blocks
// fill some of their marked cells from weighted lists within the fight's budget, filling spends
// what is left on the configuration's enemies, then the player, a mutated enemy and traps as in
// random stages. A file that cannot be read (a code the tables do not know, a bad line) or cannot
// make a stage gives nothing, with one error line; the entry then generates a random stage.
#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/combatants/Enemy.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/RandomUtil.h"
#include "game/map/MSCCodeMapping.h"
#include "game/map/ManualStageConf.h"
#include "game/map/StageGenerator.h"
#include "game/map/TemplateProtoCache.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/GameSessionData.h"

using TileList = StageGenerator::TileList;
using EFixed = ManualStageConf::EFixedMatrixConf;
using EDyn = ManualStageConf::EDynMatrixConf;
using PickList = FTStageEnemyPicker::PickList;

namespace {
// Swamp counts as water here. Dynamic enemies, the filling enemies and the player's first choice
// of cells all rely on this test.
bool IsWaterFloor(const MapGenTileData& t) { return t.FloorName == "Water" || t.FloorName == "SwamptLand"; }

// The working state of one generation.
struct ManualGen {
    // The references are not owned: the file and the stage data are locals of GenManualStageData,
    // so this struct must not outlive that call.
    const StageGenParamDefine& params;
    const ConfStageFight& conf;
    const ManualStageConf& file;
    const ChapterStageTerrainBuildDef* recipe;
    StageGenerator::StageGenerateData& data;
    // Points into data.TileDataList, as `all` does. Once Index has run, that vector must not grow,
    // shrink or be replaced, or both hold dangling pointers.
    std::unordered_map<Crdnt, MapGenTileData*> dict;
    TileList all;
    // Both counters are taken off the fight's total before more enemies are bought. With a total
    // of 1000, V at 600 and H at 100, 300 is left to spend.
    int V = 0;  // fight value placed on the map
    int H = 0;  // fight value held back for want of a cell
    // Cells that received an enemy, fixed or picked; Mutate chooses among them.
    std::vector<Crdnt> E;
    // Marked cells of the dynamic enemy blocks in the order met; zoneSet keeps a cell marked by
    // two blocks from entering twice. FillEnemies uses it as its area.
    std::vector<Crdnt> Z;
    std::unordered_set<Crdnt> zoneSet;
    // Enemy names without duplicates, handed to the profile's statistics in one batch.
    std::vector<std::string> N;
    std::set<std::pair<int, std::string>> reported;

    MapGenTileData* At(Crdnt c) const {
        auto it = dict.find(c);
        return it == dict.end() ? nullptr : it->second;
    }
    void Met(const std::string& name) {
        if (std::find(N.begin(), N.end(), name) == N.end()) N.push_back(name);
    }
    // One line per code and file line, however often the code is drawn.
    void UnknownCode(int line, const std::string& code, const char* table) {
        // The key is the line and the code together, so the same unknown code on two lines is
        // logged twice, while repeated draws from one weight list are logged once.
        if (!reported.insert({line, code}).second) return;
        eng::Log::Error(file.Source + " line " + std::to_string(line) + ": the code \"" + code + "\" is not in the " +
                        table + " table; its cell is skipped");
    }
    // Each code of a fixed block through a table; unknown codes are skipped.
    template <class Lookup>
    void PutFixedThings(EFixed kind, Lookup lookup, const char* table) {
        const MSC_MatrixConf* m = file.Fixed(kind);
        if (!m) return;
        for (const auto& c : m->ValidCodeList) {
            // The lookup comes before the cell test, so an unknown code is reported even when its
            // cell is not on the map.
            auto path = lookup(c.Code);
            MapGenTileData* t = At(c.Crdnt);
            if (!path) {
                UnknownCode(c.Line, c.Code, table);
                continue;
            }
            if (!t) continue;
            // Overwrites whatever an earlier pass left on the cell, so the order of the calls in
            // GenManualStageData decides which thing stays.
            t->OnFloorThingPath = *path;
            t->IsFixedGenPos = true;
        }
    }
    // Puts the on-map enemies on random cells; those without a cell join `held`, counting their
    // value in H when countValue.
    void PlaceEnemies(const PickList& onMap, std::vector<MapGenTileData*> cells, PickList& held, bool countValue) {
        // `cells` is a copy, and each used cell is erased from it, so one call never puts two
        // enemies on the same cell. With five enemies and three cells, the first three are placed
        // and the last two are appended to `held` in their order. The caller must therefore save
        // `held` only after this call.
        for (size_t i = 0; i < onMap.size(); ++i) {
            if (cells.empty()) {
                for (size_t k = i; k < onMap.size(); ++k) {
                    held.push_back(onMap[k]);
                    if (countValue) H += onMap[k].FTVal;
                }
                return;
            }
            const int idx = RandomUtil::RandomIdx(static_cast<int>(cells.size()), false);
            MapGenTileData* t = cells[static_cast<size_t>(idx)];
            t->OnFloorThingPath = onMap[i].GetPrefabPath();
            E.push_back(t->Crdnt);
            cells.erase(cells.begin() + idx);
            if (countValue) V += onMap[i].FTVal;
        }
    }
};

bool PutFixedFloors(ManualGen& g, const std::string& path) {
    const MSC_MatrixConf* m = g.file.Fixed(EFixed::FixedFloors);
    std::vector<MapGenTileData> tiles;
    if (m)
        for (const auto& c : m->ValidCodeList) {
            auto floor = MSCCodeMapping::GetFloorName(c.Code);
            if (!floor) {
                g.UnknownCode(c.Line, c.Code, "floor");
                continue;
            }
            MapGenTileData t;
            t.Crdnt = c.Crdnt;
            t.FloorName = *floor;
            tiles.push_back(t);
        }
    // An unknown floor code counts as a missing one.
    if (tiles.size() != 64) {
        eng::Log::Error("固定地板配置异常：" + path);
        return false;
    }
    g.data.TileDataList = std::move(tiles);
    eng::Log::Info("固定地板生成OK");
    return true;
}

// Must follow PutFixedFloors, which moves the finished tile list into the stage data; the pointers
// are taken from that final vector. Every later step reaches tiles through this index or through
// `all`.
void Index(ManualGen& g) {
    g.all = StageGenerator::AllTiles(g.data.TileDataList);
    g.dict.clear();
    for (auto* t : g.all) g.dict[t->Crdnt] = t;
}

// Tells two failures apart: a code without an enemy name is logged and skipped, while a known name
// whose prefab does not load rejects the stage.
bool PutFixedEnemies(ManualGen& g) {
    const MSC_MatrixConf* m = g.file.Fixed(EFixed::FixedEnemies);
    if (!m) return true;
    for (const auto& c : m->ValidCodeList) {
        const std::string name = MSCCodeMapping::GetEnemyPrefabName(c.Code);
        if (name.empty()) {
            g.UnknownCode(c.Line, c.Code, "enemy");
            continue;
        }
        const std::string path = MSCCodeMapping::GetEnemyPath(c.Code);
        auto* enemy = TemplateProtoCache::Load<Enemy>(path);
        if (!enemy) {
            eng::Log::Error("配置有误，找不到的敌人Prefab名称：" + path);
            return false;
        }
        MapGenTileData* t = g.At(c.Crdnt);
        if (!t) continue;
        t->OnFloorThingPath = path;
        t->IsFixedGenPos = true;
        g.E.push_back(c.Crdnt);
        g.Met(name);
        // The value comes from the prefab and is not checked against the budget. Fixed enemies
        // worth 1200 in a fight of 1000 all stay, and the remainder of -200 makes the dynamic and
        // filling steps buy nothing.
        g.V += enemy->FTVal;
    }
    return true;
}

void PutDynFloors(ManualGen& g) {
    for (auto* b : g.file.Dyn<MSC_DynMC_Floor>(EDyn::DynFloors)) {
        if (b->ValidCodeList.empty() || b->FillRateRng.y <= 0) continue;
        const int n = b->GetRandomFillRate();
        // A roll of 0 is raised to 1, so a block with a range of 0 to 3 changes at least one cell
        // when its codes are known. PutDynThings has no such minimum.
        const auto picked = RandomUtil::PickNFromList(std::max(n, 1), b->ValidCodeList);
        if (!b->WeightList || b->WeightList->empty()) continue;
        for (const auto& c : picked) {
            // Drawn anew for each picked cell, so one block can end up with mixed floors. Only
            // FloorName changes; the tile and its index entry stay.
            const WeightThing w = RandomUtil::RandomItemUseWeightList(*b->WeightList);
            auto floor = MSCCodeMapping::GetFloorName(w.KeyStr);
            if (!floor) {
                g.UnknownCode(b->WeightListLine, w.KeyStr, "floor");
                continue;
            }
            if (MapGenTileData* t = g.At(c.Crdnt)) t->FloorName = *floor;
        }
    }
    eng::Log::Info("动态地板生成OK");
}

// Dynamic obstacles (with the recipe's forbidden combinations) and dynamic things that can be
// stepped into (without them): n times a free marked cell gets a weighted pick of the list.
template <class Block, class Lookup>
void PutDynThings(ManualGen& g, EDyn kind, Lookup lookup, bool useBadCombos, const char* table, const char* noLandMsg,
                  const char* noCellMsg) {
    for (auto* b : g.file.Dyn<Block>(kind)) {
        if (b->ValidCodeList.empty() || b->FillRateRng.y <= 0) continue;
        // A copy, because forbidden combinations delete entries below. The deletions last for the
        // rest of this block, and the next block starts from its own full list.
        std::vector<WeightThing> list = b->WeightList ? *b->WeightList : std::vector<WeightThing>{};
        const int n = b->GetRandomFillRate();
        for (int k = 0; k < n && !list.empty(); ++k) {
            // Filtered again on every pass, since the thing placed in the pass before changes
            // which cells are free.
            const TileList land = StageGenerator::FilterAllCanPutObastacleFloors(g.all);
            if (land.empty()) {
                eng::Log::Info(noLandMsg);
                // Leaves only the current block; the remaining blocks still get their turn.
                break;
            }
            std::unordered_set<const MapGenTileData*> free(land.begin(), land.end());
            std::vector<MapGenTileData*> candidates;
            // Keeps the marked cells that are also in the free land. The set holds tile pointers,
            // which works because both sides point into the same tile list.
            for (const auto& c : b->ValidCodeList)
                if (MapGenTileData* t = g.At(c.Crdnt); t && free.count(t)) candidates.push_back(t);
            if (candidates.empty()) {
                eng::Log::Info(noCellMsg);
                break;
            }
            MapGenTileData* cell =
                candidates[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(candidates.size()), false))];
            const int pick = RandomUtil::RandomIdxUseWeightList(list);
            // A negative index means nothing could be drawn from the list, so the block ends.
            if (pick < 0) break;
            const std::string key = list[static_cast<size_t>(pick)].KeyStr;
            auto path = lookup(key);
            if (!path) {
                g.UnknownCode(b->WeightListLine, key, table);
                // The failed draw still uses up one of the n rounds: with n at 3 and one unknown
                // code drawn, two things are placed.
                continue;
            }
            // Once a path is placed, its partners in every combination that names it leave the
            // list. With entries A, B, C, D and a forbidden group A, B, C, placing A leaves A and
            // D, so A itself can be drawn again. For each partner one entry goes, the last that
            // matches. A code unknown to the table yields no path and so never matches.
            if (useBadCombos && g.recipe)
                for (const auto& combo : g.recipe->BadOFTCombinations) {
                    if (std::find(combo.OFTPaths.begin(), combo.OFTPaths.end(), *path) == combo.OFTPaths.end())
                        continue;
                    for (const auto& other : combo.OFTPaths) {
                        if (other == *path) continue;
                        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
                            if (lookup(list[static_cast<size_t>(i)].KeyStr) == other) {
                                list.erase(list.begin() + i);
                                break;
                            }
                        if (list.empty()) break;
                    }
                }
            cell->OnFloorThingPath = *path;
            // Updates the tiles' marks from the new thing; the filter at the top of the next round
            // depends on it.
            StageGenerator::RefreshObstaclePutable(g.all);
        }
    }
}

std::string EnemyCounts(const char* what, size_t all, size_t onMap, size_t held) {
    return std::string(what) + std::to_string(all) + "， 场内产生个数:" + std::to_string(onMap) +
           "，候场个数:" + std::to_string(held);
}

void PutDynEnemies(ManualGen& g) {
    for (auto* b : g.file.Dyn<MSC_DynMC_Enemies>(EDyn::DynEnemies)) {
        if (b->ValidCodeList.empty()) continue;
        std::vector<MapGenTileData*> cells;
        for (const auto& c : b->ValidCodeList) {
            // The zone is collected before the budget test, so blocks that can no longer buy
            // enemies still add their cells for FillEnemies. Water cells enter the zone too; they
            // are left out only as places to put an enemy.
            if (g.zoneSet.insert(c.Crdnt).second) g.Z.push_back(c.Crdnt);
            if (MapGenTileData* t = g.At(c.Crdnt); t && !IsWaterFloor(*t)) cells.push_back(t);
        }
        // V and H grow with each block, so earlier blocks in the file spend first.
        const int budget = g.conf.TotalFTPowThisFight - g.V - g.H;
        if (budget <= 0 || b->GenFightVal <= 0) continue;
        FTStageEnemyPicker::ManualDynEnemyPickConf pc;
        // A block never gets more than the fight has left: with 300 left and GenFightVal at 500,
        // it picks for 300.
        pc.TotalFTVal = std::min(budget, b->GenFightVal);
        pc.EnemyTypePickRng = b->TypePickRng;
        pc.ParseWtList(b->WeightList ? *b->WeightList : std::vector<WeightThing>{});
        auto all = FTStageEnemyPicker::PickManualDynEnemies(g.params, pc);
        if (!all) continue;
        PickList onMap, held;
        // The second argument is the value the board may still take, namely the on-stage limit
        // less what already stands there. The picker splits the list into enemies for the board
        // and enemies held for later.
        FTStageEnemyPicker::PickOnStageEnemyList(*all, g.conf.TotalFTPowOnStage - g.V, onMap, held);
        eng::Log::Info(EnemyCounts("敌人总个数:", all->size(), onMap.size(), held.size()));
        // Drops cells already taken by fixed things, dynamic things or enemies of an earlier
        // block, so that none of them is overwritten.
        std::erase_if(cells, [](const MapGenTileData* t) { return t->HasAnyOFT(); });
        // Enemies that find no cell join the picker's own held ones, so the list is saved on the
        // next line and not before.
        g.PlaceEnemies(onMap, cells, held, true);
        g.data.HoldingEnemies.insert(g.data.HoldingEnemies.end(), held.begin(), held.end());
    }
    eng::Log::Info("动态敌人生成OK");
}

void FillEnemies(ManualGen& g) {
    const int rest = g.conf.TotalFTPowThisFight - g.V - g.H;
    // Returning here also leaves ManualEnemyZoneInit unset, even when the file marks enemy cells.
    if (rest <= 0) return;
    if (!g.Z.empty()) {
        // Set only from cells the file marked. The default area below is used for this filling
        // alone and is not stored in the stage data.
        g.data.ManualEnemyZoneInit = g.Z;
    } else {
        // Without marked cells the inner 6 by 6 square serves, 36 cells that leave out the outer
        // ring of the 8 by 8 board.
        for (int x = 1; x <= 6; ++x)
            for (int y = 1; y <= 6; ++y) g.Z.push_back({x, y});
    }
    FTStageEnemyPicker::ManualDynEnemyPickConf pc;
    pc.TotalFTVal = rest;
    pc.EnemyTypePickRng = g.conf.EnemyTypePickRng;
    pc.EnemyPickWtList = g.conf.EnemyConfs;
    // The file's own enemy list replaces the configuration's, and the type range is pinned to its
    // length: three entries ask for exactly three types.
    if (!g.file.EnemyLimits.empty()) {
        pc.EnemyPickWtList = g.file.EnemyLimits;
        const int k = static_cast<int>(g.file.EnemyLimits.size());
        pc.EnemyTypePickRng = {k, k};
    }
    if (auto all = FTStageEnemyPicker::PickManualDynEnemies(g.params, pc)) {
        PickList onMap, held;
        FTStageEnemyPicker::PickOnStageEnemyList(*all, g.conf.TotalFTPowOnStage - g.V, onMap, held);
        eng::Log::Info(EnemyCounts("补场计算敌人总个数:", all->size(), onMap.size(), held.size()));
        std::vector<MapGenTileData*> cells;
        for (Crdnt c : g.Z)
            if (MapGenTileData* t = g.At(c); t && !t->HasAnyOFT() && !IsWaterFloor(*t)) cells.push_back(t);
        // The value is not counted because V and H are not read again after this step.
        g.PlaceEnemies(onMap, cells, held, false);
        g.data.HoldingEnemies.insert(g.data.HoldingEnemies.end(), held.begin(), held.end());
        // Covers the held enemies as well as those on the board.
        for (const auto& e : *all) g.Met(e.FTEnemyConf.EnemyName);
    }
    eng::Log::Info("补充和变化生成OK");
}

// Turns at most one enemy on the board into its mutated form; held enemies are not considered. It
// has to run after the fixed, dynamic and filling steps, because they build the list of enemy
// cells.
void Mutate(ManualGen& g) {
    std::vector<MapGenTileData*> candidates;
    for (Crdnt c : g.E) {
        MapGenTileData* t = g.At(c);
        if (!t) continue;
        const std::string& path = t->OnFloorThingPath;
        // Takes the part after the last slash; a path without a slash is used whole, because npos
        // + 1 wraps to 0. "Prefabs/Enemies/Wolf" gives "Wolf", and the cell is a candidate only if
        // "Prefabs/Enemies/XWolf" exists.
        const std::string name = path.substr(path.rfind('/') + 1);
        if (TemplateProtoCache::Exists("Prefabs/Enemies/X" + name)) candidates.push_back(t);
    }
    // IsMumated then stays false although the caller asked for a mutation.
    if (candidates.empty()) return;
    MapGenTileData* t = RandomUtil::RandomOneFromList(candidates);
    t->OnFloorThingPath = "Prefabs/Enemies/X" + t->OnFloorThingPath.substr(t->OnFloorThingPath.rfind('/') + 1);
    g.data.IsMumated = true;
    eng::Log::Info("异变生成OK");
}

bool PutPlayer(ManualGen& g, bool tutorial) {
    MapGenTileData* at = nullptr;
    if (tutorial) {
        // The tutorial's cell is fixed, and anything already on it is replaced by the player. If
        // it is not on the map, the stage is rejected below.
        at = g.At({5, 6});
    } else {
        TileList land;
        for (auto* t : g.all)
            if (!t->HasAnyOFT() && !IsWaterFloor(*t)) land.push_back(t);
        // A surprise attack narrows the land to what the stricter edge cut leaves, which may be
        // nothing.
        if (g.params.StartSituation == StageKinds::EStartSituation::BeSurpriseAttack)
            land = StageGenerator::CutOffEdgeC2TileData(land);
        if (land.empty()) {
            // Starts again from the whole board, so neither the water test above nor the surprise
            // cut applies to this second choice.
            land = StageGenerator::FilterAllNoneOFTTileData(g.all);
            eng::Log::Info("玩家初始点位异常，没有位置可用。放宽后：" + std::to_string(land.size()));
        }
        if (!land.empty()) at = RandomUtil::RandomOneFromList(land);
    }
    if (!at) {
        eng::Log::Error(g.file.Source + ": no cell is left for the player; the stage is not used");
        return false;
    }
    at->OnFloorThingPath = "Player";
    eng::Log::Info("玩家生成OK");
    return true;
}

void PutFileTraps(ManualGen& g) {
    std::vector<std::string> list = g.recipe ? g.recipe->TrapPutConfList : std::vector<std::string>{};
    if (!g.file.TrapLimits.empty()) {
        std::vector<std::string> limited;
        // Keeps the names that the recipe also lists, in the file's order. Without a recipe the
        // result is empty, whatever the file names.
        for (const auto& name : g.file.TrapLimits)
            if (std::find(list.begin(), list.end(), name) != list.end()) limited.push_back(name);
        list = std::move(limited);
    }
    // Drawn even when the file sets its own amount, so an override does not shift the random draws
    // that follow.
    const int r = g.recipe ? RandomUtil::RangeInclude(g.recipe->TrapAmtRange.x, g.recipe->TrapAmtRange.y) : 0;
    // An override counts from 1 upwards; 0 means the recipe's roll. With a recipe range of 3 to 5,
    // an override of 2 gives 2 traps, and the chaos option's value is added on top of either.
    int amount = g.file.OvTrapAmt >= 1 ? g.file.OvTrapAmt : r;
    if (GameSessionData* sess = GameCtrlQueries::Get().Session())
        if (const ChaosOption* chaos = sess->GetUsingChaos("chaos_moreTraps")) amount += chaos->IntVal1;
    // All cells on the map are offered, occupied ones included, in coordinate order and not in the
    // order of the file's floor block.
    TileList candidates;
    for (int x = 0; x <= 7; ++x)
        for (int y = 0; y <= 7; ++y)
            if (MapGenTileData* t = g.At({x, y})) candidates.push_back(t);
    StageGenerator::PutTraps(list, amount, candidates);
}
}  // namespace

// Works through one ManualGen in a fixed order: floors, fixed things, dynamic things, enemies,
// mutation, player, traps. Each step reads the tiles as the earlier ones left them. Nothing is
// returned for a missing configuration, an unreadable file, a wrong floor count, a missing enemy
// prefab or no cell for the player.
std::optional<StageGenerator::StageGenerateData> StageGenerator::GenManualStageData(const StageGenParamDefine& p,
                                                                                    ConfStageFight* ftConf) {
    if (!ftConf) {
        eng::Log::Error("GenManualStageData: no fight configuration; no stage");
        return std::nullopt;
    }
    const bool tutorial = p.IsTutorialStage || p.StageType == StageKinds::EStageType::Tutorial;
    StageGenerateData data;
    data.UsingFightConf = ftConf;
    data.StageType = p.StageType;
    data.IsTutorialStage = tutorial;

    std::string key;
    // Later assignments win: the weighted key is replaced by the developer's name, and both by
    // "Tutorial". The weighted draw happens whenever keys exist, even if its result is then
    // discarded.
    if (!ftConf->ManualStageKeys.empty()) key = RandomUtil::RandomItemUseWeightList(ftConf->ManualStageKeys).KeyStr;
    if (DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && !dev->DebugManualStageConfName.empty())
        key = dev->DebugManualStageConfName;
    if (tutorial) key = "Tutorial";
    const std::string path = "ManualStages/Ch_" + std::to_string(p.ChapterNo) + "/" + key;
    // An empty key skips loading and ends in the same error as a file that is not found.
    std::optional<std::string> text = key.empty() ? std::nullopt : eng::Resources::LoadText(path);
    if (!text) {
        eng::Log::Error("无法加载人工关卡配置：" + path);
        return std::nullopt;
    }

    // A file that cannot make a stage is named once, with its first fault, before it is parsed.
    if (auto why = ManualStageConf::FindUnreadable(*text)) {
        eng::Log::Error(path + " " + *why + "; the hand-made stage cannot be used");
        return std::nullopt;
    }
    const ManualStageConf file(*text, path);
    if (file.WeatherForbid) data.Weather = StageKinds::EWeather::Forbid;
    // May be null. The steps below then run without forbidden combinations and without a trap
    // list.
    const ChapterStageTerrainBuildDef* recipe =
        GameAPPGlobal::Conf_ChapterStageMapEnv ? GameAPPGlobal::Conf_ChapterStageMapEnv->GetTerrainBuildDef(p.ChapterNo)
                                               : nullptr;
    // Aggregate initialisation follows the order in which the struct declares its fields, so a
    // field added or moved there must be matched here. `data` is bound by reference, and all
    // writes through `g` land in the record returned at the end.
    ManualGen g{p, *ftConf, file, recipe, data, {}, {}, 0, 0, {}, {}, {}, {}, {}};

    if (!PutFixedFloors(g, path)) return std::nullopt;
    Index(g);
    // The code itself is stored as the tag, with no table lookup, so an unknown one is not
    // reported here.
    if (const MSC_MatrixConf* m = file.Fixed(EFixed::FixedFloorAttachments))
        for (const auto& c : m->ValidCodeList)
            if (MapGenTileData* t = g.At(c.Crdnt)) t->FloorAttachmentTag = c.Code;
    eng::Log::Info("固定附加物生成OK");
    g.PutFixedThings(EFixed::FixedObstacles, MSCCodeMapping::GetEnvObstaclePath, "obstacle");
    eng::Log::Info("固定障碍物生成OK");
    g.PutFixedThings(EFixed::FixedOFTsNotStepInto, MSCCodeMapping::GetOFTPath, "thing");
    eng::Log::Info("固定其他地面物生成OK");
    g.PutFixedThings(EFixed::FixedOFTsCanStepInto, MSCCodeMapping::GetOFTPath, "thing");
    eng::Log::Info("固定其他可踏入生成OK");
    if (!PutFixedEnemies(g)) return std::nullopt;
    eng::Log::Info("固定敌人生成OK");

    PutDynFloors(g);
    PutDynThings<MSC_DynMC_Obstacles>(g, EDyn::DynObstacles, MSCCodeMapping::GetEnvObstaclePath, true, "obstacle",
                                      "全图范围内不够放障碍物了", "设定范围内不够放障碍物了");
    eng::Log::Info("动态环境类生成OK");
    PutDynThings<MSC_DynMC_OFTsCanStepInto>(g, EDyn::DynOFTsCanStepInto, MSCCodeMapping::GetOFTPath, false, "thing",
                                            "全图范围内不够放可踏入物了", "设定范围内不够放可踏入物了");
    eng::Log::Info("动态其他可踏入物生成OK");
    PutDynEnemies(g);
    FillEnemies(g);
    // Runs before the player is placed and before the tutorial clean-up, while the enemy cells
    // still hold enemy paths.
    if (p.IsMumate) Mutate(g);
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    if (profile && profile->ProfileStat && !g.N.empty()) profile->ProfileStat->AddMetEnemyStatBatch(&g.N);
    if (!PutPlayer(g, tutorial)) return std::nullopt;
    if (file.CanAutoFillTraps) PutFileTraps(g);
    eng::Log::Info("动态机关陷阱生成OK");
    if (tutorial) {
        // The tutorial ends with no enemy on the board: each tile whose path contains "Enemies" is
        // emptied. This must come last, since the steps above may have placed some.
        for (auto& t : data.TileDataList)
            if (t.OnFloorThingPath.find("Enemies") != std::string::npos) t.OnFloorThingPath.clear();
        StageEnemyConf skeleton;
        skeleton.EnemyName = "TutorialSkeleton";
        // Assignment, not insertion: held enemies gathered by the earlier steps are discarded, and
        // this one entry is all that waits.
        data.HoldingEnemies = {FTEnemyPickInfo(skeleton, 300, false)};
        eng::Log::Info("教学关特殊OK");
    }
    return data;
}
