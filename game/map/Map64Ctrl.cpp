/*
 * Places, moves, removes and looks up the floors and things of the grid. Two hash maps hold the
 * state, and look-ups for board cells go through a flat index that Board() rebuilds, so code that
 * adds or removes a key must clear board.built. A move takes the thing out of its old cell, steps
 * it off the old floor, adds it to the new cell and then refreshes positions and occlusion. Hooks
 * run in between and may change the grid, so lists are copied before hooks walk them. The spawn
 * and obstacle checks read the same lists.
 */
#include "game/map/Map64Ctrl.h"

#include <algorithm>
#include <cmath>

#include <functional>
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Enemy.h"
#include "game/core/EventManager.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/FightContext.h"
#include "game/map/FloorTile.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/OFTGroupObstacle.h"
#include "game/map/OFTPlacementConfs.h"
#include "game/map/OnFloorThing.h"

bool Map64Ctrl::IsLive(const OnFloorThing* o) { return o && !o->IsDestroying(); }

// With origin (0, 0) and half size (0.5, 0.25), cell (3, 1) has its centre at (2 * 0.5, 4 * 0.25)
// = (1, 1).
eng::Vec2 Map64Ctrl::GetCenterPosByCrdnt(Crdnt c) const {
    return {TileOrigin.x + static_cast<float>(c.x - c.y) * TileHalfSize.x,
            TileOrigin.y + static_cast<float>(c.x + c.y) * TileHalfSize.y};
}

Crdnt Map64Ctrl::GetCrdntByPos(eng::Vec2 pos) const {
    const float a = (pos.x - TileOrigin.x) / TileHalfSize.x;  // x - y
    const float b = (pos.y - TileOrigin.y) / TileHalfSize.y;  // x + y
    // Half the sum and half the difference undo the diamond: position (1, 1) gives a = 2 and b =
    // 4, hence cell (3, 1). Nothing is clamped, so a point beside the board gives a cell outside
    // 0..7.
    return {static_cast<int>(std::lround((a + b) / 2)), static_cast<int>(std::lround((b - a) / 2))};
}

eng::Vec2 Map64Ctrl::GetPosOnTile(Crdnt crdnt, bool useFixedAirHeight) const {
    FloorTile* ft = GetFloorGOByCrdnt(crdnt);
    // A cell without floor answers (0, 0), which can also be a real position, so callers that care
    // check for the floor first.
    if (!ft) return {0, 0};
    eng::Vec2 c = GetCenterPosByCrdnt(crdnt);
    float h = FixedInAirHeight;
    // A sprite 1.2 high with the offset of -0.9 puts things 0.3 above the cell's centre.
    if (!useFixedAirHeight) h = (ft->SR ? ft->SR->bounds().h : 0.0f) + YTileSpriteOffset;
    return {c.x, c.y + h};
}

void Map64Ctrl::SetThingToOnFloorPos(Crdnt crdnt, eng::GameObject* trans, eng::Vec2 offset) const {
    if (!trans) return;
    eng::Vec2 p = GetPosOnTile(crdnt, false);
    trans->transform().SetPosition({p.x + offset.x, p.y + offset.y});
}

void Map64Ctrl::AddFloorTile(Crdnt crdnt, FloorTile* ft) {
    if (!ft) return;
    // One floor per cell: a second one would leave the first orphaned but still drawn.
    if (floorGODict.count(crdnt)) {
        eng::Log::Error("AddFloorTile: " + CrdntText(crdnt) + " has a floor already");
        return;
    }
    floorGODict[crdnt] = ft;
    // The index still says "no floor" for this cell until it is rebuilt.
    board.built = false;
    ft->Crdnt = crdnt;
}

// Only new or removed keys call for a rebuild. The index points at the lists themselves, so their
// contents may change freely, and unordered_map keeps its elements in place when it grows.
const Map64Ctrl::BoardIndex& Map64Ctrl::Board() const {
    if (board.built) return board;
    board.floors.fill(nullptr);
    board.things.fill(nullptr);
    // Cell (2, 5) goes to slot 2 * 8 + 5 = 21; cells off the board get -1 and stay reachable
    // through the maps alone.
    for (const auto& [cell, ft] : floorGODict)
        if (const int i = BoardIndex::Of(cell); i >= 0) board.floors[static_cast<size_t>(i)] = ft;
    // This method is const and sees const lists, while GetOnFloorThingsByCrdnt hands them out for
    // changing, hence the cast.
    for (auto& [cell, list] : onFloorGODict)
        if (const int i = BoardIndex::Of(cell); i >= 0)
            board.things[static_cast<size_t>(i)] = const_cast<OFTList*>(&list);
    board.built = true;
    return board;
}

FloorTile* Map64Ctrl::GetFloorGOByCrdnt(Crdnt crdnt) const {
    if (const int i = BoardIndex::Of(crdnt); i >= 0) return Board().floors[static_cast<size_t>(i)];
    auto it = floorGODict.find(crdnt);
    return it == floorGODict.end() ? nullptr : it->second;
}

Map64Ctrl::OFTList* Map64Ctrl::GetOnFloorThingsByCrdnt(Crdnt crdnt) {
    if (const int i = BoardIndex::Of(crdnt); i >= 0) return Board().things[static_cast<size_t>(i)];
    auto it = onFloorGODict.find(crdnt);
    return it == onFloorGODict.end() ? nullptr : &it->second;
}

Map64Ctrl::OFTList& Map64Ctrl::ListFor(Crdnt crdnt) {
    auto it = onFloorGODict.find(crdnt);
    if (it != onFloorGODict.end()) return it->second;
    // Done only for a new key, so each cell appears once; a second entry would make
    // GetAllOnMapByType return the cell's things twice.
    cellOrder.push_back(crdnt);
    board.built = false;
    return onFloorGODict[crdnt];
}

void Map64Ctrl::AddOnFloorThing(Crdnt crdnt, OnFloorThing* thing) {
    if (!thing) return;
    // Sets the thing's Crdnt and puts it last in the list, so the backward walk below meets the
    // newcomer first.
    PutOnFloorThingQuietly(crdnt, thing);
    OFTList& list = ListFor(crdnt);
    // The newcomer first hears of everyone already there (front to back), then everyone that
    // can be stepped into hears of the newcomer (back to front).
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        // A hook may shorten the list during the walk, so the index is checked again before the
        // list is read.
        if (i >= static_cast<int>(list.size())) break;
        OnFloorThing* o = list[static_cast<size_t>(i)];
        if (!o->CanStepInto()) continue;
        if (o == thing) {
            // Walks a copy, since OnBeTrampled may add or remove things and invalidate iterators
            // of the live list.
            OFTList others = list;
            for (OnFloorThing* x : others)
                if (x != thing) thing->OnBeTrampled(x);
        } else {
            o->OnBeTrampled(thing);
        }
    }
    if (FloorTile* ft = GetFloorGOByCrdnt(crdnt)) {
        // The Ref turns empty when the floor is destroyed during its own step-in, where the plain
        // pointer would dangle.
        eng::Ref<FloorTile> keep(ft);
        ft->OnBeStepIntoRun(thing);
        // Ice and cracked ice replace themselves while the thing steps in.
        if (thing->ShouldKillFloorAttachment && keep) ft->HideAttachment();
    }
    thing->RefreshDispLayer();
}

void Map64Ctrl::RemoveOnFloorThing(OnFloorThing* thing) {
    if (!thing) return;
    // The list is found through the thing's own Crdnt, so this has to run before that is set to a
    // new cell.
    OFTList* list = GetOnFloorThingsByCrdnt(thing->Crdnt);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), thing);
    // A thing that is not in its cell's list never shared the cell: no leave hooks.
    if (it == list->end()) return;
    list->erase(it);
    // Taken after the erase, so it holds just those who stay, and leave hooks can change the live
    // list without upsetting the loops.
    OFTList remaining = *list;
    if (thing->CanStepInto())
        for (OnFloorThing* x : remaining) thing->OnBeTrampledLeave(x);
    for (OnFloorThing* x : remaining)
        if (x->CanStepInto()) x->OnBeTrampledLeave(thing);
}

// Searches all lists instead of trusting the thing's Crdnt, and only compares the pointer without
// reading through it, which suits a thing half destroyed. Keys remain, so the index stays valid.
void Map64Ctrl::ForgetOnFloorThing(const OnFloorThing* thing) {
    for (auto& [cell, list] : onFloorGODict) list.erase(std::remove(list.begin(), list.end(), thing), list.end());
}

void Map64Ctrl::RefreshOnFloorThingsPos(Crdnt crdnt) {
    OFTList* list = GetOnFloorThingsByCrdnt(crdnt);
    // Without a floor GetPosOnTile answers (0, 0), and the things would be drawn there.
    if (!list || !GetFloorGOByCrdnt(crdnt)) return;
    for (OnFloorThing* o : *list)
        if (IsLive(o)) {
            auto* e = dynamic_cast<Enemy*>(o);
            // A hiding enemy stays in the cell's list but keeps the position it has.
            if (e && e->IsHidingSomewhere) continue;
            SetThingToOnFloorPos(crdnt, o->gameObject(), o->DispPutOffset);
        }
}

bool Map64Ctrl::TransOnFloorThing(OnFloorThing* thing, Crdnt to) {
    if (!thing) return false;
    // Copied now because AddOnFloorThing overwrites the thing's Crdnt, and the step-out, the move
    // test and OnStandPosChanged still need the old cell.
    const Crdnt from = thing->Crdnt;
    RemoveOnFloorThing(thing);
    const bool moved = !(to == from);
    if (moved)
        if (FloorTile* old = GetFloorGOByCrdnt(from)) old->OnBeStepOutRun(thing);
    AddOnFloorThing(to, thing);
    RefreshOnFloorThingsPos(to);
    CheckAndRefreshAllOcclusion(nullptr, false);
    if (moved) EventManager::TriggerEvent("OFTMoved");
    thing->OnStandPosChanged(from);
    return true;
}

void Map64Ctrl::ChangeFloorRuntime(Crdnt crdnt, const std::string& prefabName) {
    FloorTile* old = GetFloorGOByCrdnt(crdnt);
    if (!old) {
        eng::Log::Error("ChangeFloorRuntime: no floor at " + CrdntText(crdnt));
        return;
    }
    const std::string path = "Prefabs/FloorTiles/" + prefabName;
    // Checked before anything changes: an unknown floor keeps the old one and its things.
    if (!eng::Templates::Exists(path)) {
        eng::Log::Error("ChangeFloorRuntime: no floor template " + path + " for " + CrdntText(crdnt));
        return;
    }
    // A copy, because the steps below empty the live list while these things must still be found
    // for re-seating.
    OFTList copy;
    if (OFTList* l = GetOnFloorThingsByCrdnt(crdnt)) copy = *l;
    for (int i = static_cast<int>(copy.size()) - 1; i >= 0; --i) {
        OnFloorThing* o = copy[static_cast<size_t>(i)];
        if (o->IsBindOnFloor) continue;
        // Has to happen while the old floor still exists; it is destroyed further down.
        old->OnBeStepOutRun(o);
        RemoveOnFloorThing(o);
    }
    for (int i = static_cast<int>(copy.size()) - 1; i >= 0; --i) {
        OnFloorThing* o = copy[static_cast<size_t>(i)];
        if (!o->IsBindOnFloor || dynamic_cast<OFTGroupObstacle*>(o)) continue;
        // Dropped from the copy so that the last loop does not re-seat a destroyed thing. Walking
        // backwards keeps the remaining indices right after an erase.
        copy.erase(copy.begin() + i);
        o->DestroyMe();
    }
    // The entry goes before the floor is destroyed, so no look-up returns a dead floor, and
    // AddFloorTile would refuse the new one while the cell counts as taken.
    floorGODict.erase(crdnt);
    board.built = false;
    eng::DestroyImmediate(old->gameObject());

    FightContext* stage = FightContext::Current();
    eng::GameObject* parent = stage && stage->FloorParent() ? stage->FloorParent() : gameObject();
    FloorTile* ft = PoolFactory::Instance()->Spawn<FloorTile>(path, parent, false);
    if (ft) {
        ft->gameObject()->SetName(prefabName + "_Chng");
        ft->PrefabFrom = path;
        ft->transform().SetPosition(GetCenterPosByCrdnt(crdnt));
        AddFloorTile(crdnt, ft);
        // Switched on only once its position and cell are set.
        ft->gameObject()->SetActive(true);
        ft->RefreshDispLayer();
    }
    for (int i = static_cast<int>(copy.size()) - 1; i >= 0; --i) {
        OnFloorThing* o = copy[static_cast<size_t>(i)];
        // The thing's Crdnt still names this cell, so this is no move: the new floor gets no
        // step-out. Things taken off above are no longer listed, so their leave hooks do not run
        // twice.
        TransOnFloorThing(o, crdnt);
        o->CheckDropWater();
    }
    // The new floor's height may differ: the highlights on the cell stand on it again.
    for (const auto& z : showingHLSliceV3Ctrls)
        if (z)
            for (const auto& s : z->HLSlices)
                if (s && s->Info) SetThingToOnFloorPos(s->Info->Crdnt, s->gameObject(), {0, 0});
}

OnFloorThing::EFacing Map64Ctrl::FacingTargetCrdnt(Crdnt selfCrdnt, Crdnt targetCrdnt) const {
    return GetCenterPosByCrdnt(selfCrdnt).x <= GetCenterPosByCrdnt(targetCrdnt).x ? OnFloorThing::EFacing::Right
                                                                                  : OnFloorThing::EFacing::Left;
}

Crdnt Map64Ctrl::GetFloorCrdntByPos(eng::Vec2 pos) const {
    // A floor's box covers the corners of its neighbours' diamonds: of the boxes under the
    // point, the floor whose diamond holds it (the nearest in the diamond's measure) is meant.
    const auto hits =
        eng::Physics2D::RaycastAll(pos, {0, 0}, eng::Physics2D::kInfinity, eng::LayerMask::GetMask({"TileFloor"}));
    Crdnt best{-1, -1};
    float bestDist = 0;
    for (const auto& hit : hits) {
        auto* ft = hit.collider ? hit.collider->GetComponent<FloorTile>() : nullptr;
        if (!ft) continue;
        // The box sits on the floor's drawn face, which its offset lifts above the floor's origin.
        const eng::Rect box = hit.collider->bounds();
        const eng::Vec2 c{box.x + box.w / 2, box.y + box.h / 2};
        // The measure is 0 at the centre and 1 on the diamond's edge. With half size (0.5, 0.25),
        // an offset of (0.25, 0.1) gives 0.5 + 0.4 = 0.9, inside; (0.4, 0.2) gives 1.6, outside.
        // The lower bound prevents division by zero.
        const float d = std::abs(pos.x - c.x) / std::max(TileHalfSize.x, 1e-6f) +
                        std::abs(pos.y - c.y) / std::max(TileHalfSize.y, 1e-6f);
        // A negative best.x means no floor was taken yet. On equal distance the earlier hit stays.
        if (best.x < 0 || d < bestDist) best = ft->Crdnt, bestDist = d;
    }
    return best;
}

bool Map64Ctrl::IsFloorInTheList(Crdnt crdnt, const std::vector<std::string>* tileNameList) const {
    FloorTile* ft = GetFloorGOByCrdnt(crdnt);
    if (!tileNameList || !ft) return false;
    // Compares the floor's name(), not the NameKey that the zone searches use.
    return std::find(tileNameList->begin(), tileNameList->end(), ft->name()) != tileNameList->end();
}

int Map64Ctrl::GetStepCostOfFloor(Crdnt crdnt) const {
    FloorTile* ft = GetFloorGOByCrdnt(crdnt);
    return ft ? ft->StepCost : 0;
}

std::vector<FloorTile*> Map64Ctrl::GetAllFloorsOfKey(const std::string& key) const {
    std::vector<FloorTile*> out;
    // Fixed loops give a stable order, x first and then y, which walking the hash map would not.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (FloorTile* ft = GetFloorGOByCrdnt({x, y}); ft && ft->NameKey == key) out.push_back(ft);
    return out;
}

CrdntOrderedSet Map64Ctrl::DetectSameFloorZone(Crdnt crdnt, const std::string& ftKey) const {
    CrdntOrderedSet zone;
    FloorTile* ft = GetFloorGOByCrdnt(crdnt);
    if (!ft || ft->NameKey != ftKey) return zone;
    std::function<void(Crdnt)> flood = [&](Crdnt c) {
        // Added before its neighbours are visited; otherwise two adjacent cells would call each
        // other without end.
        zone.Add(c);
        for (Crdnt n : GridMapUtils::GetNB4Grid(c, false)) {
            if (zone.Contains(n)) continue;
            FloorTile* nf = GetFloorGOByCrdnt(n);
            if (nf && nf->NameKey == ftKey) flood(n);
        }
    };
    flood(crdnt);
    return zone;
}

int Map64Ctrl::GetTotalStepCostByPath(const std::vector<Crdnt>* path) const {
    if (!path || path->empty()) return 99999;
    int sum = 0;
    for (Crdnt c : *path) {
        FloorTile* ft = GetFloorGOByCrdnt(c);
        // Step costs 1, 2, no floor, 4 add up to 3.
        if (!ft) return sum;
        sum += ft->StepCost;
    }
    return sum;
}

void Map64Ctrl::AllFloorsDealOnEnvRoundStep() {
    // Looks each floor up just before its call, so a step that replaces floors cannot break an
    // iterator over the map.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (FloorTile* ft = GetFloorGOByCrdnt({x, y})) ft->DealOnEnvRoundStep();
}

// Things being destroyed still count here, whereas CanStepInto passes over them, so the two can
// disagree about a cell.
OnFloorThing* Map64Ctrl::GetCanNotStepIntoOFTHere(Crdnt crdnt) {
    if (OFTList* l = GetOnFloorThingsByCrdnt(crdnt))
        for (OnFloorThing* o : *l)
            if (!o->CanStepInto()) return o;
    return nullptr;
}

bool Map64Ctrl::IsEmptyLandHere(Crdnt crdnt) {
    // Null means the cell never held a thing, an empty list that they have left. The floor is not
    // asked, so a cell without floor is empty too.
    OFTList* l = GetOnFloorThingsByCrdnt(crdnt);
    return !l || l->empty();
}

bool Map64Ctrl::IsAllOnFloorThingsCanStepInto(Crdnt crdnt) { return GetCanNotStepIntoOFTHere(crdnt) == nullptr; }

bool Map64Ctrl::HasNoneHitableAndNoneStepIntoThingHere(Crdnt crdnt) {
    if (OFTList* l = GetOnFloorThingsByCrdnt(crdnt))
        for (OnFloorThing* o : *l)
            if (!o->CanStepInto() && !dynamic_cast<OFTCanBeHit*>(o)) return true;
    return false;
}

bool Map64Ctrl::CanStepInto(Crdnt crdnt) {
    FloorTile* ft = GetFloorGOByCrdnt(crdnt);
    if (!ft || !ft->CanStepInto()) return false;
    if (OFTList* l = GetOnFloorThingsByCrdnt(crdnt))
        for (OnFloorThing* o : *l)
            if (IsLive(o) && !o->CanStepInto()) return false;
    return true;
}

bool Map64Ctrl::IsAnyOFTBindFloorHere(Crdnt crdnt) {
    if (OFTList* l = GetOnFloorThingsByCrdnt(crdnt))
        for (OnFloorThing* o : *l)
            if (o->IsBindOnFloor) return true;
    return false;
}

std::vector<OnFloorThing*> Map64Ctrl::GetAllOnFireOnFloorThings() {
    std::vector<OnFloorThing*> out;
    for (OnFloorThing* o : GetAllOnMapByType<OnFloorThing>())
        if (o->isOnFire) out.push_back(o);
    return out;
}

std::vector<OnFloorThing*> Map64Ctrl::GetAllOFTCanHideOut() {
    std::vector<OnFloorThing*> out;
    for (OnFloorThing* o : GetAllOnMapByType<OnFloorThing>())
        if (o->CanHideOut()) out.push_back(o);
    return out;
}

std::vector<OnFloorThing*> Map64Ctrl::GetAllOFTBindFloor() {
    std::vector<OnFloorThing*> out;
    for (OnFloorThing* o : GetAllOnMapByType<OnFloorThing>())
        if (o->IsBindOnFloor) out.push_back(o);
    return out;
}

OnFloorThing* Map64Ctrl::FindOFTMovingToHere(Crdnt crdnt) {
    FightContext* stage = FightContext::Current();
    if (!stage || !stage->OnFloorThingParent()) return nullptr;
    // Cell lists tell where things stand, not where they are heading, so the search goes through
    // the stage's things and their MovingTo.
    for (OnFloorThing* o : stage->OnFloorThingParent()->GetComponentsInChildren<OnFloorThing>(false))
        if (o->IsInMovingAct && o->MovingTo == crdnt) return o;
    return nullptr;
}

bool Map64Ctrl::IsPosCanSetToBornEnemy(Crdnt crdnt, bool ignoreTeammate, const OFTBornConf* bornConf, bool ignoreTrap,
                                       bool ignoreFloor) {
    // With ignoreTeammate, a live enemy on the cell lifts the whole CanStepInto demand, not just
    // the enemy's own part in it.
    if (!CanStepInto(crdnt) && !(ignoreTeammate && GetOnFloorThingTypeHere<Enemy>(crdnt))) return false;
    if (!ignoreTrap && GetOnFloorThingTypeHere<OFTTrap>(crdnt)) return false;
    if (!bornConf || ignoreFloor) return true;
    // A whitelist decides alone; the blacklist is read only when the whitelist is empty.
    if (!bornConf->WhitelistFloorNames.empty()) return IsFloorInTheList(crdnt, &bornConf->WhitelistFloorNames);
    if (!bornConf->BlacklistFloorNames.empty() && IsFloorInTheList(crdnt, &bornConf->BlacklistFloorNames)) return false;
    return true;
}

bool Map64Ctrl::IsAnyNB8PosCanSetToBornEnemy(Crdnt crdnt, bool ignoreTeammate, const OFTBornConf* bornConf) {
    for (Crdnt c : GridMapUtils::GetNB8Grid(crdnt, false))
        if (IsPosCanSetToBornEnemy(c, ignoreTeammate, bornConf, false, false)) return true;
    return false;
}

void Map64Ctrl::GetWalkableTilesFromHere(Crdnt crdnt, std::unordered_set<Crdnt>& resultSet,
                                         const std::unordered_set<Crdnt>& canStepIntoPosSet) const {
    // The start goes in unchecked, even if it is not in canStepIntoPosSet. resultSet also marks
    // visited cells, so cells already in it on the first call act as walls.
    resultSet.insert(crdnt);
    for (Crdnt n : GridMapUtils::GetNB4Grid(crdnt, false))
        if (canStepIntoPosSet.count(n) && !resultSet.count(n))
            GetWalkableTilesFromHere(n, resultSet, canStepIntoPosSet);
}

std::vector<Crdnt> Map64Ctrl::FilterNoneWayBlockObstaclePutPos(const std::vector<Crdnt>& putablePosList) {
    std::vector<Crdnt> passable;
    // Cells held by creatures count as passable, so someone standing in a corridor does not split
    // the map.
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts())
        if (CanStepInto(c) || GetOnFloorThingTypeHere<Creature>(c)) passable.push_back(c);
    std::vector<Crdnt> accepted;
    for (Crdnt p : putablePosList) {
        // Starts again from the full set for each candidate. The answer therefore holds for one
        // obstacle at a time: two accepted cells may cut the map when both are filled.
        std::vector<Crdnt> q = passable;
        if (auto it = std::find(q.begin(), q.end(), p); it != q.end()) q.erase(it);
        // Nothing passable is left, and q.front() below needs an element.
        if (q.empty()) return accepted;
        std::unordered_set<Crdnt> qs(q.begin(), q.end()), reached;
        GetWalkableTilesFromHere(q.front(), reached, qs);
        // The walk starts in qs and never leaves it, so equal sizes mean every cell was reached.
        // Of 9 remaining cells, reaching 9 accepts the candidate and reaching 5 rejects it.
        if (reached.size() == qs.size()) accepted.push_back(p);
    }
    return accepted;
}

bool Map64Ctrl::TransPlayerInit(OnFloorThing* thing, Crdnt to) {
    if (!thing) return false;
    // Must precede AddOnFloorThing, which replaces the Crdnt this look-up needs and clears only
    // the target cell's list.
    if (OFTList* l = GetOnFloorThingsByCrdnt(thing->Crdnt))
        l->erase(std::remove(l->begin(), l->end(), thing), l->end());
    AddOnFloorThing(to, thing);
    CheckAndRefreshAllOcclusion(nullptr, false);
    return true;
}

void Map64Ctrl::TransPlayer(Crdnt crdnt) {
    FightContext* stage = FightContext::Current();
    if (stage && TransOnFloorThing(stage->PlayerThing(), crdnt)) RefreshOnFloorThingsPos(crdnt);
}

void Map64Ctrl::SetOFTBorn(Crdnt crdnt, OnFloorThing* oft) {
    AddOnFloorThing(crdnt, oft);
    RefreshOnFloorThingsPos(crdnt);
    CheckAndRefreshAllOcclusion(nullptr, true);
    RefreshMouseHover(true);
    // Raised last, so listeners find the thing listed and the hover refreshed.
    EventManager::TriggerEvent("OFTAdded");
}

void Map64Ctrl::PutOnFloorThingQuietly(Crdnt crdnt, OnFloorThing* thing) {
    if (!thing) return;
    thing->Crdnt = crdnt;
    // On the grid like any other thing, so that destroying it takes it off its cell.
    thing->OnGrid = this;
    OFTList& list = ListFor(crdnt);
    // Putting a thing on its own cell again moves it to the back instead of listing it twice.
    // Other cells' lists are not searched, so a thing coming from elsewhere has to be removed
    // there first.
    list.erase(std::remove(list.begin(), list.end(), thing), list.end());
    list.push_back(thing);
}
