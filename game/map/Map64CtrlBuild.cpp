// Building the grid from stage data, the enemies' turn order, and the stage-start placement of
// the enemies and of the player on protect stages.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/behaviour_series/EnemyWalkNAttack.h"
#include "game/combatants/Enemy.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/NPCInStage.h"
#include "game/floor_things/OFTChest.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/FightContext.h"
#include "game/map/FloorTile.h"
#include "game/map/HighlightTiles.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/StageGenHooks.h"
#include "game/map/StageGenerator.h"
#include "game/map/TemplateProtoCache.h"
#include "game/run/NormalModeCtrl.h"

namespace {
std::string CellText(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
const char* SituationName(StageKinds::EStartSituation s) {
    switch (s) {
    case StageKinds::EStartSituation::Normal: return "Normal";
    case StageKinds::EStartSituation::SurpriseAttack: return "SurpriseAttack";
    case StageKinds::EStartSituation::BeSurpriseAttack: return "BeSurpriseAttack";
    case StageKinds::EStartSituation::TutorialInit: return "TutorialInit";
    }
    return "?";
}
const std::string kTag = "【动态站位规划】";
}  // namespace

// Runs in a fixed order: every tile puts its floor and thing on the grid first, then the enemies
// are ordered, the things started, the actors moved to better cells, and last the display layers
// and occlusion refreshed. The later steps read the grid, so they depend on the whole tile loop
// being done.
void Map64Ctrl::MakeMapByData(const StageGenerator::StageGenerateData& genData) {
    if (!FloorGODict().empty() || !cellOrder.empty()) {
        eng::Log::Error("MakeMapByData: the grid is built already; the stage data is not built again");
        return;
    }
    // A context on the same object wins over the current one. With neither, the build still runs:
    // the parents are null, the situation counts as Normal, and a player start cell only logs an
    // error.
    FightContext* stage = GetComponent<FightContext>();
    if (!stage) stage = FightContext::Current();
    eng::GameObject* floorParent = stage && stage->FloorParent() ? stage->FloorParent() : nullptr;
    eng::GameObject* thingParent =
        stage && stage->OnFloorThingParent() ? stage->OnFloorThingParent() : nullptr;
    const auto situation = stage ? stage->GetStartSituation() : StageKinds::EStartSituation::Normal;
    PoolFactory* pools = PoolFactory::Instance();

    for (const MapGenTileData& tile : genData.TileDataList) {
        const Crdnt cell = tile.Crdnt;
        FloorTile* floor = nullptr;
        const std::string floorPath = "Prefabs/FloorTiles/" + tile.FloorName;
        // A missing name, template or pool leaves floor null and ends in the error branch below,
        // and so does a prefab without a FloorTile, whose spawned object is destroyed first.
        if (!tile.FloorName.empty() && TemplateProtoCache::Exists(floorPath) && pools) {
            if (eng::GameObject* go = pools->Spawn(floorPath, floorParent, true)) {
                floor = go->GetComponent<FloorTile>();
                if (!floor) eng::Destroy(go);
            }
        }
        if (!floor) {
            // Built like a missing tile: the cell stays without floor, the rest of the tile is built.
            eng::Log::Error("MakeMapByData: no floor \"" + tile.FloorName + "\" for the cell " + CellText(cell));
        } else {
            floor->gameObject()->SetName(tile.FloorName);
            floor->PrefabFrom = floorPath;
            floor->gameObject()->transform().SetPosition(GetCenterPosByCrdnt(cell));
            if (tile.FloorAttachmentTag.empty())
                floor->RefreshAttachment();
            else
                floor->ShowAttachmentWithTheTag(tile.FloorAttachmentTag);
            floor->gameObject()->SetActive(true);
            AddFloorTile(cell, floor);
        }

        if (tile.OnFloorThingPath == "Player") {
            OnFloorThing* player = stage ? stage->PlayerThing() : nullptr;
            if (!player) {
                eng::Log::Error("MakeMapByData: the stage has no player for the start cell " + CellText(cell));
            } else {
                eng::Log::Info(std::string("Player !!! ") + SituationName(situation));
                // Only the remaining situations put the player on the grid here. A Normal start
                // moves the object to the start marker, if there is one, and leaves the cell
                // empty; a SurpriseAttack neither moves nor adds the player. Later code therefore
                // can't assume the player stands on a cell.
                if (situation == StageKinds::EStartSituation::Normal) {
                    eng::Log::Info("Player Set Init Pos Out Of Map");
                    if (stage->PlayerStartMarker())
                        player->gameObject()->transform().SetPosition(stage->PlayerStartMarker()->transform().position());
                } else if (situation != StageKinds::EStartSituation::SurpriseAttack) {
                    AddOnFloorThing(cell, player);
                }
                player->PrefabFrom = "Player";
            }
        } else if (tile.HasAnyOFT()) {
            const std::string& path = tile.OnFloorThingPath;
            eng::Log::Info("create on floor thing:" + path);
            OnFloorThing* thing = nullptr;
            if (TemplateProtoCache::Exists(path) && pools)
                if (eng::GameObject* go = pools->Spawn(path, thingParent, true)) {
                    thing = go->GetComponent<OnFloorThing>();
                    if (!thing) eng::Destroy(go);
                }
            if (!thing) {
                eng::Log::Error("MakeMapByData: no thing from \"" + path + "\" for the cell " + CellText(cell));
            } else {
                thing->PrefabFrom = path;
                thing->IsFixedGenPos = tile.IsFixedGenPos;
                // The content goes to whichever of the two holder types the thing is; for a thing
                // of another type it is ignored.
                if (tile.ContainThing) {
                    if (auto* container = dynamic_cast<OFTContainer*>(thing))
                        container->ContainThing = tile.ContainThing;
                    else if (auto* chest = dynamic_cast<OFTChest*>(thing))
                        chest->ContainThings = tile.ContainThing;
                }
                // The thing can be here without a floor, because a tile whose floor failed still
                // builds its thing.
                if (thing->ShouldKillFloorAttachment && floor) {
                    floor->AttachmentShowPercent = 0;
                    floor->HideAttachment();
                }
                // The run gets the last part of the path: "A/B/Wolf" registers "Wolf". A path
                // without a slash is registered whole, since npos + 1 wraps to 0.
                if (dynamic_cast<Enemy*>(thing))
                    if (NormalModeCtrl* run = StageGenHooks::RunCtrl())
                        run->RegEnemyTemplateNameThisStage(path.substr(path.find_last_of('/') + 1));
                // The thing enters the grid only once its prefab path, fixed flag and content are
                // set.
                AddOnFloorThing(cell, thing);
            }
        }
        RefreshOnFloorThingsPos(cell);
    }

    InitEnemyActOrders();
    // A copy, because starting a thing may add cells and so change cellOrder under the loop. A
    // cell that joins during the loop is not visited.
    const std::vector<Crdnt> cells = cellOrder;
    for (Crdnt c : cells) {
        // Read again after each call: things added to the cell meanwhile are started too.
        for (size_t i = 0;; ++i) {
            OFTList* list = GetOnFloorThingsByCrdnt(c);
            if (!list || i >= list->size()) break;
            if (OnFloorThing* o = (*list)[i]) o->RefreshOnPlayStart();
        }
    }
    // Needs the enemies, NPCs and traps on their cells, and may move or destroy some of them. The
    // display and occlusion passes come after it so that they work on the final cells.
    DynamicRepositionOFTs(genData);
    RefreshAllDispByLine();
    // Passing true for the floor also gets this pass past an OcclusionHold, which holds back only
    // the plain passes.
    CheckAndRefreshAllOcclusion(nullptr, true);
    // The walk range and the zones the pointer shows cover at most every floor of the grid: their
    // slices are made here, at the fight's set-up, not cloned in the frame that first shows them.
    if (pools)
        for (const char* slice : {"Walkable", "WalkableWarn", "EnemyPreview_Att", "AttPlacable"})
            pools->Prewarm(std::string(HSV3ZoneCtrl::kSlicePathPrefix) + slice,
                           static_cast<int>(FloorGODict().size()));
}

// Each elite or boss is moved to the front as it is met, so the last one visited stands first.
// With an elite A, a plain B and a boss C visited in that order, the result is C, A, then B. Being
// both elite and boss moves an enemy twice with the same outcome.
void Map64Ctrl::InitEnemyActOrders() {
    for (Enemy* e : GetAllOnMapByType<Enemy>()) {
        if (e->IsElite) e->gameObject()->SetAsFirstSibling();
        if (e->IsBoss) e->gameObject()->SetAsFirstSibling();
    }
}

void Map64Ctrl::RefreshAllDispByLine() {
    FightContext* stage = GetComponent<FightContext>();
    eng::GameObject* root = stage ? stage->StageObject() : gameObject();
    for (InStageDispLayerConf* d : root->GetComponentsInChildren<InStageDispLayerConf>(false)) d->RefreshDispLayer();
}

// The highest path cost at which two enemies count as standing together, from the walk points w: 1
// gives 1, 2 gives 3, 3 gives 5. An enemy with 0 gets 3, where the formula would give -1.
int Map64Ctrl::RepositionLinkRange(int w) { return w == 0 ? 3 : 2 * w - 1; }
// The range used when a new cell is chosen, equal to or tighter than the link range: w = 1 gives
// 0, 2 gives 2, 3 gives 3. For w = 0 the result is 3 again instead of -1.
int Map64Ctrl::RepositionPlaceRange(int w) {
    const int f = static_cast<int>(std::floor(1.5 * w));
    return f == 0 ? 3 : f - 1;
}

namespace {
// The path without its start cell when that is `from` and its end cell when that is `to`.
std::vector<Crdnt> Inner(std::vector<Crdnt> path, Crdnt from, Crdnt to) {
    // Leaves the cells strictly between two actors: (1,1), (1,2), (1,3) becomes (1,2). Neighbours
    // give an empty result, which the callers read as touching. The second check tests for empty
    // again because a one-cell path is used up by the first.
    if (!path.empty() && path.front() == from) path.erase(path.begin());
    if (!path.empty() && path.back() == to) path.pop_back();
    return path;
}
}  // namespace

// Works in two stages: with a live NPC on the map, the player and the walking enemies are placed
// around it; then loose enemies are drawn towards the others. The second stage reads the cells the
// first one left.
void Map64Ctrl::DynamicRepositionOFTs(const StageGenerator::StageGenerateData& genData) {
    FightContext* stage = GetComponent<FightContext>();
    if (!stage) stage = FightContext::Current();
    OnFloorThing* player = stage ? stage->PlayerThing() : nullptr;

    // 1. Protect set-up.
    std::vector<NPCInStage*> npcs;
    for (NPCInStage* n : GetAllOnMapByType<NPCInStage>())
        if (IsLive(n)) npcs.push_back(n);
    if (!npcs.empty()) {
        if (stage) stage->SetStageTask(StageKinds::EStageTask::ProtectNPC);
        // Only the first live NPC is the centre; further ones do not affect the placement.
        NPCInStage* npc = npcs.front();
        const Crdnt c = npc->Crdnt;
        for (Crdnt n : GridMapUtils::GetNB8Grid(c, false)) {
            // Iterated as a copy, since removing a thing changes the cell's own list. Things that
            // can be stepped into, creatures and chests stay; other live things around the NPC are
            // destroyed to open the way to it.
            OFTList copy;
            if (OFTList* l = GetOnFloorThingsByCrdnt(n)) copy = *l;
            for (OnFloorThing* o : copy) {
                if (!IsLive(o) || o->CanStepInto() || dynamic_cast<Creature*>(o) || dynamic_cast<OFTChest*>(o))
                    continue;
                RemoveOnFloorThing(o);
                o->DestroyMe();
            }
        }
        std::vector<Crdnt> playerCells;
        for (Crdnt q : GridMapUtils::GetAllGridsRadius(c, 3, false)) {
            if (q == c || GetOnFloorThingTypeHere<OFTTrap>(q)) continue;
            MapActorWalkPathfinder finder(npc);
            finder.Grid = this;
            std::vector<Crdnt> path = AStarPathfindUtil::StartFinding(finder, c, q);
            // The NPC's own cell is dropped so that the cost covers only the cells walked into. A
            // player cell must cost at most 3 and hold no trap.
            if (!path.empty() && path.front() == c) path.erase(path.begin());
            if (!path.empty() && GetTotalStepCostByPath(&path) <= 3) playerCells.push_back(q);
        }
        if (playerCells.empty()) {
            // This leaves the whole method, so the enemy placement below is skipped too.
            eng::Log::Error("玩家位置无处可放！！");
            return;
        }
        if (player) TransOnFloorThing(player, RandomUtil::RandomOneFromList(playerCells));
        const auto walkers = GetAllOnMapByType<EnemyWalkNAttack>();
        for (size_t i = 0; i < walkers.size(); ++i) {
            EnemyWalkNAttack* w = walkers[i];
            const EnemyWalkNAttack::BSCardPtr move = w->GetToUseMove();
            // A transport move's placement is left open: such enemies stay where they are.
            if (!move || !move->BS || dynamic_cast<BSMovTransport*>(move->BS.get())) continue;
            const int ap = w->ActionPointMax;
            // Holds the cells of this walker and of those still waiting for their turn. With three
            // walkers and i = 1 these are the cells of walkers 1 and 2; walker 0 has its final
            // cell already and is left out.
            std::vector<Crdnt> whiteList;
            for (size_t k = i; k < walkers.size(); ++k) whiteList.push_back(walkers[k]->Crdnt);
            std::vector<Crdnt> cells;
            for (Crdnt q : GridMapUtils::GetAllGridsRadius(c, 4 * ap, false)) {
                MapActorWalkPathfinder finder(whiteList, std::nullopt, w);
                finder.Grid = this;
                std::vector<Crdnt> path = AStarPathfindUtil::StartFinding(finder, c, q);
                if (path.empty()) continue;
                if (path.front() == c) path.erase(path.begin());
                const int g = w->IsFloating ? static_cast<int>(path.size()) : GetTotalStepCostByPath(&path);
                // Keeps the walker in a band around the NPC: with ap = 2 the way must cost 3 to 8.
                // Floating walkers count cells instead of step costs. If no cell fits, the walker
                // stays where it is.
                if (ap < g && g <= 4 * ap && !GetOnFloorThingTypeHere<OFTTrap>(q)) cells.push_back(q);
            }
            if (!cells.empty()) TransOnFloorThing(w, RandomUtil::RandomOneFromList(cells));
        }
    }

    // 2. Enemy placement.
    const bool playerOnGrid = player && GetOnFloorThingsByCrdnt(player->Crdnt) &&
                              std::count(GetOnFloorThingsByCrdnt(player->Crdnt)->begin(),
                                         GetOnFloorThingsByCrdnt(player->Crdnt)->end(), player) > 0;
    // The player's own Crdnt counts only when the cell's list really holds the player. Otherwise
    // (-1, -1) stands in, which matches none of the candidate cells below.
    const Crdnt playerCell = playerOnGrid ? player->Crdnt : Crdnt{-1, -1};
    const bool normalStart = !stage || stage->GetStartSituation() == StageKinds::EStartSituation::Normal;
    std::vector<Enemy*> enemies;
    for (Enemy* e : GetAllOnMapByType<Enemy>())
        if (IsLive(e)) enemies.push_back(e);
    if (enemies.size() < 2) return;
    std::vector<Enemy*> placed, free;
    // Enemies with a fixed cell are not moved in this stage; they are the anchors the free ones
    // are measured against.
    for (Enemy* e : enemies) (e->IsFixedGenPos ? placed : free).push_back(e);
    if (free.empty()) return;
    eng::Log::Info(kTag + "- 已固定Ok的敌人个数：" + std::to_string(placed.size()));

    // Both ends and the player's cell are handed to the finder as listed cells, because actors may
    // be standing on them.
    auto search = [this, playerCell](Enemy* e, Crdnt from, Crdnt to) {
        MapActorWalkPathfinder finder(std::vector<Crdnt>{playerCell, from, to}, std::nullopt, e);
        finder.Grid = this;
        finder.TrapAttention = false;
        finder.SkipStepCost = e->IsFloating;
        return AStarPathfindUtil::StartFinding(finder, from, to);
    };

    if (placed.empty()) {
        // Without a fixed enemy, the one nearest to these four middle cells becomes the anchor and
        // keeps its cell. Ties go to the one that comes first in free, as the sort is stable.
        const Crdnt centre[] = {{3, 3}, {3, 4}, {4, 3}, {4, 4}};
        auto distance = [&](const Enemy* e) {
            int best = 99999;
            for (Crdnt k : centre) best = std::min(best, GridMapUtils::GetBlockCntDistance(e->Crdnt, k));
            return best;
        };
        std::vector<Enemy*> sorted = free;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const Enemy* a, const Enemy* b) { return distance(a) < distance(b); });
        placed.push_back(sorted.front());
        free.erase(std::find(free.begin(), free.end(), sorted.front()));
        eng::Log::Info(kTag + "- 设定锚点敌人位置：" + CellText(placed.front()->Crdnt));
    }

    // Keyed by (walker, target) and measured with the walker's own movement, so the two directions
    // between a pair can differ. A pair without a path gets no entry here and reads as false
    // later.
    std::map<std::pair<Enemy*, Enemy*>, bool> linked;
    for (int i = static_cast<int>(free.size()) - 1; i >= 0; --i) {
        Enemy* e = free[static_cast<size_t>(i)];
        for (int j = static_cast<int>(enemies.size()) - 1; j >= 0; --j) {
            Enemy* o = enemies[static_cast<size_t>(j)];
            if (o == e) continue;
            const auto path = search(e, e->Crdnt, o->Crdnt);
            if (path.empty()) continue;
            const auto inner = Inner(path, e->Crdnt, o->Crdnt);
            linked[{e, o}] =
                inner.empty() || MapWalkerQueries::PathCost(e, inner, this) <= RepositionLinkRange(e->WalkStepPoint);
        }
    }
    std::vector<Enemy*> added;
    // Spreads from the anchors until a pass adds nobody. If B links to anchor A and C only to B, C
    // is accepted as well, in this pass or the next.
    for (bool more = true; more;) {
        more = false;
        for (int i = static_cast<int>(free.size()) - 1; i >= 0; --i) {
            Enemy* e = free[static_cast<size_t>(i)];
            if (std::find(placed.begin(), placed.end(), e) != placed.end()) continue;
            for (Enemy* p : placed)
                if (linked[{e, p}]) {
                    placed.push_back(e);
                    added.push_back(e);
                    more = true;
                    // Required right after the push_back, which may reallocate placed and
                    // invalidate the loop running over it.
                    break;
                }
        }
    }
    // Removed only now, so that the index loops above ran over an unchanged list.
    for (Enemy* e : added) free.erase(std::find(free.begin(), free.end(), e));
    eng::Log::Info(kTag + "- 首次扫描后，OK的敌人站位数：" + std::to_string(placed.size()) +
                   ", 待查的敌人站位数:" + std::to_string(free.size()));

    const auto& zone = genData.ManualEnemyZoneInit;
    if (zone) eng::Log::Info(kTag + "- 受限产地区域点位数：" + std::to_string(zone->size()));

    // Counts down because the entry at i is erased at the end of each round. Every enemy handled
    // joins placed, moved or not, and so serves as an anchor for the next.
    for (int i = static_cast<int>(free.size()) - 1; i >= 0; --i) {
        Enemy* e = free[static_cast<size_t>(i)];
        const int range = RepositionPlaceRange(e->WalkStepPoint);
        std::vector<Crdnt> counted;
        for (int x = 1; x <= 6; ++x)
            for (int y = 1; y <= 6; ++y) {
                const Crdnt q{x, y};
                // A cell that can't be stepped into is still a candidate if it is the enemy's own,
                // which the enemy itself may be blocking, or the player's on a Normal start.
                const bool allowed = CanStepInto(q) ? !GetOnFloorThingTypeHere<OFTTrap>(q)
                                                    : (q == e->Crdnt || (q == playerCell && normalStart));
                if (!allowed) continue;
                // A zone that is present but empty restricts nothing.
                if (zone && !zone->empty() && std::find(zone->begin(), zone->end(), q) == zone->end()) continue;
                for (Enemy* p : placed) {
                    // The plain distance is tested first to spare a path search for cells that are
                    // too far away. The path cost between the two must then keep to the same
                    // range, unless they touch.
                    if (GridMapUtils::GetBlockCntDistance(p->Crdnt, q) > range) continue;
                    const auto path = search(e, q, p->Crdnt);
                    if (path.empty()) continue;
                    const auto inner = Inner(path, q, p->Crdnt);
                    if (!inner.empty() && MapWalkerQueries::PathCost(e, inner, this) > range) continue;
                    // A cell near several anchors is listed once, so it is no likelier to be drawn
                    // than the others.
                    if (std::find(counted.begin(), counted.end(), q) == counted.end()) counted.push_back(q);
                }
            }
        if (counted.empty()) {
            eng::Log::Info(kTag + "哦豁，没有可以摆布的点位：" + CellText(e->Crdnt));
        } else if (std::find(counted.begin(), counted.end(), e->Crdnt) != counted.end()) {
            eng::Log::Info(kTag + "该点位不用挪动: " + CellText(e->Crdnt));
        } else {
            // Saved before the move, for the log line after it.
            const Crdnt from = e->Crdnt;
            const Crdnt to = RandomUtil::RandomOneFromList(counted);
            TransOnFloorThing(e, to);
            eng::Log::Info(kTag + "敌人" + e->gameObject()->name() + "从" + CellText(from) + "挪动到了" + CellText(to));
        }
        placed.push_back(e);
        free.erase(free.begin() + i);
    }
}
