/*
 * Runs the desert weathers: burning cells, hunting wasp swarms and wandering tornado groups.
 * Enabling places the things or the first warning, and each round then acts on what the previous
 * one left behind: warned cells are struck, swarms step toward creatures, tornadoes follow arrows
 * drawn earlier. The wasps finish their decisions within the round call, while the tornadoes
 * spread theirs over later updates, with doMoveStep carrying the progress. Lists hold refs to
 * things that can vanish between rounds, so each round drops the dead ones before it uses the
 * rest. Cells claimed by one mover are kept in a set, so that later movers avoid them.
 */
#include "game/fight/WeatherDesert.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/fight/WeatherThingsInStage.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/TrapSand.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {

std::string CellText(Crdnt c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

// A cell a tornado or a swarm may be placed on: free to enter, and neither thorns nor the big
// sand bug on it.
bool IsPlaceableCell(Map64Ctrl* map, Crdnt c) {
    return map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<OFTThorns>(c) &&
           !map->GetOnFloorThingTypeHere<TrapBigSandBug>(c);
}

// The placeable cells, x by x, each x by rising y.
std::vector<Crdnt> PlaceableCells(Map64Ctrl* map) {
    std::vector<Crdnt> cells;
    for (int x = 0; x < Map64Ctrl::MAX_X_TILE_AMT; ++x)
        for (int y = 0; y < Map64Ctrl::MAX_Y_TILE_AMT; ++y)
            if (IsPlaceableCell(map, {x, y})) cells.push_back({x, y});
    return cells;
}

// Things of a template from the pool on the drawn cells, each started as a thing of the board;
// one error line (and none placed) without the template.
template <class T>
std::vector<T*> PlaceFromPool(const std::string& path, Crdnt amtRng, const char* who) {
    std::vector<T*> placed;
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    // Without a stage or map the result is empty and nothing is logged; a board with no placeable
    // cell gets an info line, and a missing template an error.
    if (!map) return placed;
    const std::vector<Crdnt> cells = PlaceableCells(map);
    if (cells.empty()) {
        eng::Log::Info(std::string(who) + ": no cell to place on; the weather idles");
        return placed;
    }
    if (!eng::Templates::Exists(path)) {
        eng::Log::Error(std::string(who) + ": no template " + path + "; nothing is placed");
        return placed;
    }
    // The number of cells is drawn from x to y of amtRng, both included: {3, 5} asks for 3, 4 or 5
    // cells.
    for (Crdnt c : RandomUtil::PickNFromList(RandomUtil::RangeInclude(amtRng), cells)) {
        auto* t = PoolFactory::Instance()->Spawn<T>(path, stage->OnFloorThingRuntimeParent.Get());
        if (!t) {
            eng::Log::Error(std::string(who) + ": the template " + path + " holds no fitting thing; nothing more is placed");
            // The same path would fail again on the next cell, so the loop ends; things already
            // placed stay and are returned.
            break;
        }
        t->PrefabFrom = path;
        // The thing has to be on the cell's list before the positions of that cell are refreshed,
        // and it is started only once it has its place.
        map->AddOnFloorThing(c, t);
        map->RefreshOnFloorThingsPos(c);
        t->RefreshOnPlayStart();
        placed.push_back(t);
    }
    return placed;
}

Player* FightPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

// Null and being destroyed count alike, because a tornado on its way out may still be reachable
// through its ref.
bool Gone(OFTTornado* t) { return !t || t->IsDestroying(); }

std::optional<Crdnt> NextCell(Crdnt from, EAxisDirection dir) {
    const auto line = GridMapUtils::GetCrdntsAlongALineOfCross(dir, from, 1, true);
    // An empty line means there is no cell that way, which callers read as a closed direction.
    if (line.empty()) return std::nullopt;
    return line.front();
}

// A move caused by the weather, not a walk: it costs no step points, does not turn the thing and
// plays no body sound.
AAMoveTo::ParamsDefine PlainMove(Crdnt to, float seconds, AAMoveTo::ESRMoveAnimStyle style) {
    AAMoveTo::ParamsDefine move;
    move.SRMoveAnimStyle = style;
    move.ToGoCrdnt = to;
    move.MoveDuration = seconds;
    move.ShouldCostStepPoint = false;
    move.ShouldFacingMoveDir = false;
    move.ShouldPlayBodyMoveSound = false;
    move.ShouldTakeSnapshotOnEnd = false;
    move.IsForceRefreshToMove = false;
    return move;
}

// The directions tested for each group. A group draws among those that pass, so the order here is
// no ranking.
constexpr EAxisDirection kDirections[] = {EAxisDirection::X_Positive, EAxisDirection::Y_Negative,
                                          EAxisDirection::X_Negative, EAxisDirection::Y_Positive};

}  // namespace

// ---- the burning cells ----

void DesertHeat::Start() {
    goHotPS = WeatherCtrl::SpawnWeatherObject(HeatTemplate);
    StageCtrl* stage = StageCtrl::Current();
    if (stage && stage->WThingsInStage) stage->WThingsInStage->StopWindFX();
    noticeZone = nullptr;
    // The scan has to come before the warning, which draws its cells from the scanned list. The
    // heat object may be null; strikes do not use it.
    ScanPossibleCrdnt();
    HighlightFloorChangeWarning();
}

void DesertHeat::ScanPossibleCrdnt() {
    // Cleared before the map check, so without a map no old cells survive. Something bound to a
    // floor after the scan does not take that cell off the list until the next scan.
    possibleCrdntList.clear();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return;
    for (int x = 0; x < Map64Ctrl::MAX_X_TILE_AMT; ++x)
        for (int y = 0; y < Map64Ctrl::MAX_Y_TILE_AMT; ++y)
            if (map->GetFloorGOByCrdnt({x, y}) && !map->IsAnyOFTBindFloorHere({x, y})) possibleCrdntList.push_back({x, y});
}

void DesertHeat::HighlightFloorChangeWarning() {
    noticeZone = nullptr;
    // Without candidates the ref stays null and StrikeAndRewarn returns false. Only Start and a
    // strike make a new warning, so the chain of strikes stops there.
    if (possibleCrdntList.empty()) return;
    std::vector<HighlightTileInfo> infos;
    for (Crdnt c : RandomUtil::PickNFromList(RandomUtil::RangeInclude(AmtRng), possibleCrdntList)) {
        HighlightTileInfo info(kSlice, c);
        info.GroupName = "HotFire";
        info.WeatherAbtTip = "HLTip_Wthr_HotFire";
        infos.push_back(info);
    }
    noticeZone = WeatherCtrl::CreateWarningZone("HotFireFloorWarning", infos);
}

bool DesertHeat::StrikeAndRewarn() {
    if (!noticeZone) return false;
    eng::Log::Info("燃火了！");
    // The cells are read from the zone and not from a stored list, since the grid moves the zone
    // when the board turns. That is also why the zone is removed only after the loop. The result
    // of each card is ignored: with the card missing, the warning still moves on.
    for (const HighlightTileInfo& info : noticeZone->GetAllInfoInSlices())
        WeatherCtrl::RunWeatherCard(kCard, info.Crdnt, EEffectFrom::Card);
    WeatherCtrl::RemoveWarningZone(noticeZone);
    // Drawn from the same candidates as before, so a cell just struck can be warned again.
    HighlightFloorChangeWarning();
    return true;
}

// ---- the hot fire ----

void WeatherCtrl_DesertHotFire::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    Heat.Start();
}

void WeatherCtrl_DesertHotFire::DealOnPerRound() {
    WeatherCtrl::DealOnPerRound();
    // No strike means no wait, sound or rumble, and the environment step is not held up.
    if (!Heat.StrikeAndRewarn()) return;
    WeatherCtrl::HoldEnvStep(1.5f);
    MapFeedbackHooks::NewSound("Weather/HotFire");
    MapFeedbackHooks::Rumble("Weather_Tornado");
}

void WeatherCtrl_DesertHotFire::DealOnStageMapRotate(bool, const std::vector<std::pair<Crdnt, Crdnt>>&) {
    // Only the candidates are rebuilt, for the next draw; the warning already on the board turns
    // with the grid.
    Heat.ScanPossibleCrdnt();
}

// ---- the wasps ----

void WeatherCtrl_DesertWasp::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    for (OFTWasp* w : PlaceFromPool<OFTWasp>(WaspTemplate, AmtRng, "wasps")) waspList.emplace_back(w);
}

// One greedy step. Only blackListSet closes a cell: CanStepInto is not asked, because a swarm must
// be able to enter a creature's cell to sting it. The swarm's present distance is not compared
// either, so when the near sides are blocked it may step away from its target.
Crdnt WeatherCtrl_DesertWasp::CheckAndFindPathToGo(OFTWasp* wasp, Crdnt targetCrdnt,
                                                     const std::unordered_set<Crdnt>& blackListSet) {
    const Crdnt from = wasp->Crdnt;
    std::optional<Crdnt> best;
    int bestDist = 0;
    // Listed -x, -y, +y, +x; the later wins a tie.
    for (Crdnt c : GridMapUtils::GetNB4Grid(from, false)) {
        if (blackListSet.count(c)) continue;
        const int d = GridMapUtils::GetBlockCntDistance(c, targetCrdnt);
        // The <= lets a later neighbour replace an equal one. From (3,3) toward (5,5), the cells
        // (3,4) and (4,3) are equally near; (4,3) is listed last and wins.
        if (!best || d <= bestDist) {
            best = c;
            bestDist = d;
        }
    }
    if (!best) return from;
    // Each swarm draws its own flight time, so they do not all land together. The longest, 1.4
    // seconds, stays below the 1.5 the round holds after a move.
    AAMoveTo::ParamsDefine move = PlainMove(*best, eng::Random::Range(0.7f, 1.4f), AAMoveTo::ESRMoveAnimStyle::None);
    if (wasp->ActMgr) wasp->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(move), wasp, nullptr);
    eng::Log::Info("蜂群@" + CellText(from) + "去了:" + CellText(*best));
    return *best;
}

void WeatherCtrl_DesertWasp::DealOnPerRound() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    WeatherCtrl::DealOnPerRound();
    // Walked backwards so that an erase does not shift entries still to be visited. The loops
    // below use each ref's target without a null check and rely on this cleanup.
    for (int i = static_cast<int>(waspList.size()) - 1; i >= 0; --i) {
        OFTWasp* w = waspList[static_cast<size_t>(i)].Get();
        if (!w || w->IsDestroying()) waspList.erase(waspList.begin() + i);
    }
    Map64Ctrl* map = stage->MapCtrl.Get();
    if (waspList.empty() || !map) return;

    // The round's bookkeeping: usedWasps have acted, usedCreatures are stung or already hunted,
    // blackListSet holds cells no swarm may choose, and freeList holds the swarms still to act.
    std::unordered_set<OFTWasp*> usedWasps;
    std::unordered_set<Creature*> usedCreatures;
    std::unordered_set<Crdnt> blackListSet;
    std::vector<OFTWasp*> freeList;
    for (const auto& ref : waspList) {
        OFTWasp* w = ref.Get();
        Creature* c = map->GetOnFloorThingTypeHere<Creature>(w->Crdnt);
        // A creature counts as prey only where its cell cannot be entered, the same test the hunt
        // uses below. The stinging swarm stays, and its cell is blocked so that no second one
        // joins it.
        if (c && !map->CanStepInto(w->Crdnt)) {
            blackListSet.insert(w->Crdnt);
            usedWasps.insert(w);
            usedCreatures.insert(c);
            w->RunEffectToCreature(c);
        } else {
            freeList.push_back(w);
        }
    }

    bool moved = false;
    // Spends a swarm's turn whether or not it found a way. A shut-in swarm gets its own cell back,
    // which neither blocks anything nor counts as movement.
    auto send = [&](OFTWasp* w, Creature* c) {
        const Crdnt to = CheckAndFindPathToGo(w, c->Crdnt, blackListSet);
        if (!(to == w->Crdnt)) {
            blackListSet.insert(to);
            moved = true;
        }
        usedWasps.insert(w);
        freeList.erase(std::remove(freeList.begin(), freeList.end(), w), freeList.end());
    };
    auto byDistance = [&](const std::vector<Creature*>& prey) {
        // The ordered map makes callers go from the nearest distance outward. The pairings are
        // copies made before anyone is sent, so they go stale as freeList shrinks and each has to
        // be checked against usedWasps.
        std::map<int, std::vector<WaspAIInfo>> out;
        for (OFTWasp* w : freeList)
            for (Creature* c : prey) {
                WaspAIInfo info;
                info.Distance = GridMapUtils::GetBlockCntDistance(w->Crdnt, c->Crdnt);
                info.Wasp = w;
                info.C = c;
                out[info.Distance].push_back(info);
            }
        return out;
    };
    const std::vector<Creature*> everyone = map->GetAllOnMapByType<Creature>();

    // Hunting: every prey draws at most one hunter, nearer pairings first, and at each distance
    // a swarm with one choice before swarms with several.
    if (!freeList.empty()) {
        std::vector<Creature*> prey;
        for (Creature* c : everyone)
            if (!usedCreatures.count(c) && !map->CanStepInto(c->Crdnt)) prey.push_back(c);
        for (auto& [d, pairings] : byDistance(prey)) {
            if (d < 1) continue;
            std::vector<WaspAIInfo> open;
            std::map<OFTWasp*, int> choices;
            for (const WaspAIInfo& p : pairings)
                if (!usedWasps.count(p.Wasp.Get()) && !usedCreatures.count(p.C.Get())) {
                    open.push_back(p);
                    ++choices[p.Wasp.Get()];
                }
            // Say swarm A can reach only P at this distance, while B can reach P and Q. The counts
            // are 1 and 2, so the first pass sends A to P, and the second finds P taken and sends
            // B to Q. In plain order B could take P and leave A without prey at this distance.
            for (int pass = 0; pass < 2; ++pass)
                for (const WaspAIInfo& p : open) {
                    OFTWasp* w = p.Wasp.Get();
                    Creature* c = p.C.Get();
                    if (!w || !c || usedWasps.count(w) || usedCreatures.count(c)) continue;
                    if (pass == 0 && choices[w] != 1) continue;
                    send(w, c);
                    usedCreatures.insert(c);
                }
        }
    }
    // Closing in: the swarms left step toward their nearest creature of all.
    if (!freeList.empty())
        for (auto& [d, pairings] : byDistance(everyone)) {
            // At distance 0 the swarm already shares the cell. That pairing is skipped, but the
            // swarm can still be drawn to a creature farther off.
            if (d < 1) continue;
            // Unlike in the hunt, usedCreatures is not asked, so several swarms may close in on
            // one creature, though not through the same cell. The usedWasps check lets each act on
            // its nearest distance only.
            for (const WaspAIInfo& p : pairings)
                if (p.Wasp && p.C && !usedWasps.count(p.Wasp.Get())) send(p.Wasp.Get(), p.C.Get());
        }

    WeatherCtrl::HoldEnvStep(moved ? 1.5f : 0.5f);
    MapFeedbackHooks::SharedSound("Weather/WaspBuzz");
}

// ---- the tornadoes ----

void TornadoWeatherBase::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    // Each tornado starts as a group of its own. Neighbours are merged before directions are
    // drawn, so that a merged group gets a single one.
    for (OFTTornado* t : PlaceFromPool<OFTTornado>(TornadoTemplate, AmtRng, "tornadoes")) {
        tornadoList.emplace_back(t);
        auto group = std::make_shared<TornadoGroup>();
        group->Tornadoes.emplace_back(t);
        tornadoGroupList.push_back(std::move(group));
    }
    CheckTornadoPositionAndGroup();
    CalDirectionNextToGo();
}

// Only queues the pair; the throw happens in CheckAndPopOFT during an update, which tests both
// refs again because either may be gone by then.
void TornadoWeatherBase::RecordToPopOutOFT(OFTCanBeHit* oft, OFTTornado* tornado) {
    PopOutInfo info;
    info.Tornado = tornado;
    info.Ocb = oft;
    PopOutInfoList.push_back(info);
}

// The pointer belongs to tornadoGroupList and is good only until that group is erased. A tornado
// in no group gives null.
TornadoWeatherBase::TornadoGroup* TornadoWeatherBase::FindTornadoGroup(OFTTornado* tornado) {
    for (auto& g : tornadoGroupList)
        for (const auto& t : g->Tornadoes)
            if (t.Get() == tornado) return g.get();
    return nullptr;
}

void TornadoWeatherBase::CheckTornadoPositionAndGroup() {
    if (tornadoGroupList.size() <= 1) return;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return;
    std::stable_sort(tornadoGroupList.begin(), tornadoGroupList.end(),
                     [](const auto& a, const auto& b) { return a->Tornadoes.size() < b->Tornadoes.size(); });
    // Goes from the largest group down and merges a group into the first bordering one it finds.
    // With single tornadoes A (2,2), B (3,2) and C (4,2), C joins B, then A joins B: one group in
    // the order B, C, A, led by B.
    for (int i = static_cast<int>(tornadoGroupList.size()) - 1; i >= 0; --i) {
        std::shared_ptr<TornadoGroup> scanned = tornadoGroupList[static_cast<size_t>(i)];
        TornadoGroup* into = nullptr;
        for (const auto& ref : scanned->Tornadoes) {
            OFTTornado* t = ref.Get();
            if (Gone(t)) continue;
            for (Crdnt nb : GridMapUtils::GetNB4Grid(t->Crdnt, false)) {
                OFTTornado* other = map->GetOnFloorThingTypeHere<OFTTornado>(nb);
                if (Gone(other)) continue;
                TornadoGroup* g = FindTornadoGroup(other);
                if (g && g != scanned.get()) {
                    into = g;
                    break;
                }
            }
            if (into) break;
        }
        if (!into) continue;
        for (const auto& ref : scanned->Tornadoes) into->Tornadoes.push_back(ref);
        OFTTornado* leader = into->Tornadoes.front().Get();
        // RunNextMove follows each tornado's own ToMoveDirection, not the group's DirectionToGo,
        // so newcomers must take over the leader's arrow here or the group would pull apart.
        for (size_t k = 1; k < into->Tornadoes.size(); ++k)
            if (OFTTornado* t = into->Tornadoes[k].Get(); t && leader) {
                t->ToMoveDirection = leader->ToMoveDirection;
                t->RefreshToMoveDirection();
            }
        tornadoGroupList.erase(tornadoGroupList.begin() + i);
        // On with the group just before the last of the shortened list.
        i = static_cast<int>(tornadoGroupList.size()) - 1;
    }
}

void TornadoWeatherBase::CalDirectionNextToGo() {
    // Large groups choose first, since every member needs a free next cell and they have the
    // fewest ways to fit.
    if (tornadoGroupList.size() > 1)
        std::stable_sort(tornadoGroupList.begin(), tornadoGroupList.end(),
                         [](const auto& a, const auto& b) { return a->Tornadoes.size() > b->Tornadoes.size(); });
    std::unordered_set<Crdnt> claimed;
    for (auto& g : tornadoGroupList) {
        std::vector<EAxisDirection> open;
        for (EAxisDirection dir : kDirections) {
            bool ok = true;
            for (const auto& ref : g->Tornadoes) {
                OFTTornado* t = ref.Get();
                if (Gone(t)) continue;
                const std::optional<Crdnt> next = NextCell(t->Crdnt, dir);
                // One blocked member closes the direction for the whole group. Only the first of
                // the round's two steps is tested here; RunNextMove tests each step again when it
                // is made.
                if (!next || claimed.count(*next)) {
                    ok = false;
                    break;
                }
            }
            if (ok) open.push_back(dir);
        }
        if (open.empty()) continue;  // keeps its former direction and claims nothing
        g->DirectionToGo = RandomUtil::RandomOneFromList(open);
        for (const auto& ref : g->Tornadoes) {
            OFTTornado* t = ref.Get();
            if (Gone(t)) continue;
            // Claims are made after the whole group has been tested, so members never block each
            // other: (3,3) may head for (4,3) while a mate leaves it for (5,3).
            if (const std::optional<Crdnt> next = NextCell(t->Crdnt, g->DirectionToGo)) claimed.insert(*next);
            t->ToMoveDirection = g->DirectionToGo;
            t->RefreshToMoveDirection();
        }
    }
}

void TornadoWeatherBase::RunNextMove() {
    Player* player = FightPlayer();
    if (tornadoList.empty() || !StageCtrl::Current() || !player) return;
    // One second covers the 0.6-second moves started below.
    WeatherCtrl::HoldEnvStep(1.0f);
    MapFeedbackHooks::NewSound("Weather/TornadoMove");
    MapFeedbackHooks::Rumble("Weather_Tornado");
    std::stable_sort(tornadoGroupList.begin(), tornadoGroupList.end(),
                     [](const auto& a, const auto& b) { return a->Tornadoes.size() > b->Tornadoes.size(); });
    std::unordered_set<Crdnt> claimed;
    for (auto& g : tornadoGroupList) {
        // Moves are collected first and started only if every live member can go, so a group moves
        // whole or stays whole. A staying group claims nothing.
        std::vector<std::pair<OFTTornado*, Crdnt>> moves;
        bool stays = false;
        for (const auto& ref : g->Tornadoes) {
            OFTTornado* t = ref.Get();
            if (Gone(t)) continue;
            const std::optional<Crdnt> next = NextCell(t->Crdnt, t->ToMoveDirection);
            if (!next || claimed.count(*next)) {
                stays = true;
                break;
            }
            moves.emplace_back(t, *next);
        }
        if (stays) continue;
        for (auto& [t, to] : moves) {
            claimed.insert(to);
            if (t->ActMgr)
                t->ActMgr->RegisterAndRun(
                    std::make_shared<AAMoveTo>(PlainMove(to, 0.6f, AAMoveTo::ESRMoveAnimStyle::None)), t, nullptr);
        }
    }
}

bool TornadoWeatherBase::RunTornadoRound() {
    // Reset first, so that a round ending early leaves no step for DealOnUpdate to continue.
    doMoveStep = 0;
    if (!StageCtrl::Current()) return false;
    WeatherCtrl::DealOnPerRound();
    for (int i = static_cast<int>(tornadoList.size()) - 1; i >= 0; --i) {
        OFTTornado* t = tornadoList[static_cast<size_t>(i)].Get();
        if (!Gone(t)) continue;
        for (auto& g : tornadoGroupList) {
            auto& list = g->Tornadoes;
            list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return Gone(r.Get()); }), list.end());
        }
        tornadoList.erase(tornadoList.begin() + i);
    }
    // Groups whose members are all gone are dropped, so those left have something to move.
    tornadoGroupList.erase(std::remove_if(tornadoGroupList.begin(), tornadoGroupList.end(),
                                          [](const auto& g) { return g->Tornadoes.empty(); }),
                           tornadoGroupList.end());
    if (tornadoList.empty()) return false;
    CheckTornadoPositionAndGroup();
    // Set together with the first move, so that DealOnUpdate knows a second one is due. A tornado
    // at (2,2) heading X_Positive goes to (3,2) now and, if unblocked, to (4,2) on the second
    // move.
    doMoveStep = 1;
    RunNextMove();
    return true;
}

void TornadoWeatherBase::DealOnPerRound() { RunTornadoRound(); }

void TornadoWeatherBase::DealOnUpdate() {
    StageCtrl* stage = StageCtrl::Current();
    if (tornadoList.empty() || !stage || !FightPlayer()) return;
    // The else-if allows one step per update, and each waits until the stage reports nothing
    // running, so the second move cannot overlap the first.
    if (doMoveStep == 1 && stage->IsNothingRunningByAction(true)) {
        doMoveStep = 2;
        // Tornadoes that became neighbours through the first move join here and make the second as
        // one group.
        CheckTornadoPositionAndGroup();
        RunNextMove();
    } else if (doMoveStep == 2 && stage->IsNothingRunningByAction(true)) {
        doMoveStep = 3;
        eng::Log::Info("龙卷风检查到内容已完成");
        CheckTornadoPositionAndGroup();
        // These arrows are for the next round and stay on the board until then.
        CalDirectionNextToGo();
    }
    // Runs at every step value, so things caught in the middle of a move are thrown without
    // waiting for its end.
    CheckAndPopOFT();
}

void TornadoWeatherBase::CheckAndPopOFT() {
    if (PopOutInfoList.empty()) return;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    std::unordered_set<Crdnt> taken;
    auto candidates = [&](Crdnt at, int radius) {
        std::vector<Crdnt> out;
        for (Crdnt c : GridMapUtils::GetAllGridsRadius(at, radius, true))
            if (!taken.count(c) && map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<OFTTornado>(c)) out.push_back(c);
        return out;
    };
    for (const PopOutInfo& info : PopOutInfoList) {
        OFTCanBeHit* thing = info.Ocb.Get();
        OFTTornado* tornado = info.Tornado.Get();
        // A missing map skips every entry, which keeps candidates from using a null map. A thing
        // no longer on its tornado's cell has got away and is not thrown.
        if (!map || !thing || !tornado || thing->IsDestroying() || !(thing->Crdnt == tornado->Crdnt)) continue;
        std::vector<Crdnt> cells = candidates(tornado->Crdnt, 2);
        // The wider radius is tried only when nothing within 2 is free. If 4 gives nothing either,
        // the thing stays where it is.
        if (cells.empty()) cells = candidates(tornado->Crdnt, 4);
        if (cells.empty()) continue;
        // Its own moves are stopped first, so that they do not compete with the throw.
        thing->StopAllMoveAboutSeries();
        const Crdnt to = RandomUtil::RandomOneFromList(cells);
        // Reserved at once, so that two things thrown in the same update do not land on one cell.
        taken.insert(to);
        if (thing->ActMgr)
            thing->ActMgr->RegisterAndRun(
                std::make_shared<AAMoveTo>(PlainMove(to, 0.5f, AAMoveTo::ESRMoveAnimStyle::MidJump)), tornado, nullptr);
    }
    MapFeedbackHooks::NewSound("Weather/TornadoMove");
    // The whole queue is emptied, including entries that were skipped; they are not tried again
    // unless recorded anew.
    PopOutInfoList.clear();
}

EAxisDirection TornadoWeatherBase::GetRotatedDirection(EAxisDirection org, bool isClockwise) {
    const int d = static_cast<int>(org);
    if (d < 0 || d > 3) return org;
    // Adding 3 is one step back modulo 4 without going negative: 0 turned counter-clockwise gives
    // 3, and 3 turned clockwise gives 0. A value outside 0 to 3 has already been returned
    // unchanged.
    return static_cast<EAxisDirection>((d + (isClockwise ? 1 : 3)) % 4);
}

void TornadoWeatherBase::DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>&) {
    for (auto& g : tornadoGroupList) {
        // Both copies of the direction are turned: the group's, and the one on each tornado that
        // moves and arrows use. The cell mapping is not needed, as no cells are stored here.
        g->DirectionToGo = GetRotatedDirection(g->DirectionToGo, isClockwise);
        for (const auto& ref : g->Tornadoes)
            if (OFTTornado* t = ref.Get()) {
                t->ToMoveDirection = GetRotatedDirection(t->ToMoveDirection, isClockwise);
                t->RefreshToMoveDirection();
            }
    }
}

// ---- the fire tornado ----

void WeatherCtrl_ExDesertFireTornado::DealOnEnable() {
    TornadoWeatherBase::DealOnEnable();
    Heat.Start();
}

void WeatherCtrl_ExDesertFireTornado::DealOnPerRound() {
    // The base round is not called separately, because RunTornadoRound already logs it. Its result
    // is ignored on purpose.
    RunTornadoRound();
    // The fire part goes on by itself once the tornadoes are gone, so a warning is always struck.
    if (!StageCtrl::Current() || !Heat.StrikeAndRewarn()) return;
    WeatherCtrl::HoldEnvStep(1.5f);
    MapFeedbackHooks::NewSound("Weather/HotFire");
}

void WeatherCtrl_ExDesertFireTornado::DealOnStageMapRotate(bool isClockwise,
                                                           const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) {
    // The arrows turn with the base class; the fire part then needs new candidates for the turned
    // board.
    TornadoWeatherBase::DealOnStageMapRotate(isClockwise, crdntMap);
    Heat.ScanPossibleCrdnt();
}
