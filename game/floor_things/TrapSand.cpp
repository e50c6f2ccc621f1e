/*
 * Handles sand that carries, holes that spread and a bug that bites. Moving sand remembers what
 * stands on it but waits for the bug, which lays such sands around itself and has them move their
 * loads once per turn start. What reaches the bug is queued and dealt with together a quarter
 * second later. Sand holes work apart from this: they hurt what they hold and spread during their
 * first rounds, a new hole continuing its maker's count. Held things are kept as references and
 * checked again before use, since they may have moved or gone.
 */
#include "game/floor_things/TrapSand.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/floor_things/OFTInteractiveThing.h"
#include "game/floor_things/TrapPop.h"
#include "game/floor_things/TrapPortalsSprings.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LEA_SpawnMove.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"

namespace {
constexpr const char* kNoKnockBack = "la_noKnockBackOrDrag";
// Stands for "no target"; it lies outside the grid, so it can't equal a real cell.
constexpr ::Crdnt kNoCell{-1, -1};

// Desert brick, water and ice take neither a hole nor a running sand.
bool IsRefusedFloor(FloorTile* floor) {
    // A missing floor counts as not refused.
    return floor &&
           (floor->NameKey == "flr_desertBrick" || floor->NameKey == "flr_water" || floor->NameKey == "flr_ice");
}

// A floor made from the template of that name (at the stage's build or by a later change).
bool IsFloorOf(FloorTile* floor, const std::string& prefab) {
    if (!floor) return false;
    const std::string& from = floor->PrefabFrom;
    // The last path part must match as a whole: "Floors/Sand_L" passes for "Sand_L", while
    // "Floors/DarkSand_L" fails because the character before the match is not a slash.
    if (from.size() >= prefab.size() && from.compare(from.size() - prefab.size(), prefab.size(), prefab) == 0 &&
        (from.size() == prefab.size() || from[from.size() - prefab.size() - 1] == '/'))
        return true;
    const std::string& n = floor->gameObject()->name();
    return n == prefab || n == prefab + "_Chng";
}

// The floor of the cell becomes "Sand_L" unless it is already; its decoration is hidden.
void MakeRunningSandFloor(Map64Ctrl& map, ::Crdnt c) {
    if (!IsFloorOf(map.GetFloorGOByCrdnt(c), "Sand_L")) map.ChangeFloorRuntime(c, "Sand_L");
    // Fetched again, because the change above may have put another floor object in the cell.
    if (FloorTile* floor = map.GetFloorGOByCrdnt(c)) floor->HideAttachment();
}

// Props that moving sand, holes and the bug leave alone.
bool IsSandProofProp(OnFloorThing* oft) { return OFTTrap::IsTrapProofProp(oft); }

// The cross neighbours inside the grid: (x-1, y), (x, y-1), (x, y+1), (x+1, y).
std::vector<::Crdnt> CrossNBs(::Crdnt c) { return GridMapUtils::GetNB4Grid(c, false); }

// A carry or a throw: no step cost, no turning, no body move sound.
AAMoveTo::ParamsDefine PlainMove(AAMoveTo::ESRMoveAnimStyle style, ::Crdnt to, float seconds, bool snapshot) {
    return lea::Move(style, to, seconds, false, false, snapshot);
}
}  // namespace

// ---- moving sand ----

::Crdnt TrapMoveSand::GetToGoCrdnt() const {
    // One step along Direction; when the line has no cell there, kNoCell tells the callers that
    // the sand leads nowhere.
    const auto next = GridMapUtils::GetCrdntsAlongALineOfCross(Direction, Crdnt, 1, true);
    return next.empty() ? kNoCell : next.front();
}

void TrapMoveSand::PlayDirectionAnim() {
    // Indexed by the value of EAxisDirection, so the names must stay in the enum's order; the mask
    // keeps the index from 0 to 3.
    static const char* kNames[] = {"X_Positive", "Y_Negative", "X_Negative", "Y_Positive"};
    if (SAnimFree) SAnimFree->PlayAnimByName(kNames[static_cast<int>(Direction) & 3], true);
}

void TrapMoveSand::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    PlayDirectionAnim();
    if (Map64Ctrl* map = OnGrid.Get())
        if (FloorTile* floor = map->GetFloorGOByCrdnt(Crdnt)) floor->HideAttachment();
}

void TrapMoveSand::RefreshOnRotateChangeCrdnt(bool isClockwise, const std::unordered_map<::Crdnt, ::Crdnt>& crdntMap,
                                              ::Crdnt from, ::Crdnt to) {
    OFTTrap::RefreshOnRotateChangeCrdnt(isClockwise, crdntMap, from, to);
    // The direction turns with the map, and the animation has to be played again to show it.
    Direction = GridMapUtils::GetRotatedDirection(Direction, isClockwise);
    PlayDirectionAnim();
}

void TrapMoveSand::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    if (!oft || oft == this || oft->IsBindOnFloor || dynamic_cast<OFTTrap*>(oft) || IsSandProofProp(oft)) return;
    // One thing is held at a time; a later arrival replaces the earlier one.
    oftOnMe = oft;
}

void TrapMoveSand::RunLeaveTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunLeaveTrapEffect(oft);
    OnFloorThing* held = oftOnMe.Get();
    if (!held) return;
    Map64Ctrl* map = OnGrid.Get();
    // Something else leaving does not free the held thing, unless nothing that can be hit remains
    // on the cell.
    if (held == oft || !map || !map->GetOnFloorThingTypeHere<OFTCanBeHit>(Crdnt)) oftOnMe = nullptr;
}

// Carries the held thing one cell along Direction. It lets the thing go instead if it has moved
// off, floats, is the protected player or would be carried off the grid.
void TrapMoveSand::MoveOFTOnMe() {
    OnFloorThing* held = oftOnMe.Get();
    if (!held) return;
    Map64Ctrl* map = OnGrid.Get();
    if (!map || held->Crdnt != Crdnt || held->IsFloating) {
        RunLeaveTrapEffect(held);
        return;
    }
    // Stays null when the run lacks the effect; held is not null here, so the comparison below
    // then fails and the player is carried like others.
    Player* protectedPlayer = RunQueries::HasThisLA(kNoKnockBack) ? lea::StagePlayer() : nullptr;
    if (held == protectedPlayer) {
        // The tip appears 1.2 seconds later, when the player may be gone, hence the reference.
        eng::Ref<Player> p(protectedPlayer);
        Invoke("TipNoKnockBack", 1.2f, [p] {
            if (p) MapFeedbackHooks::TextTip(eng::Localization::Translate(kNoKnockBack), p->transform().position());
        });
        RunQueries::PlayLAEffectAnim(kNoKnockBack);
        RunLeaveTrapEffect(held);
        return;
    }
    const ::Crdnt to = GetToGoCrdnt();
    if (to == kNoCell) {
        eng::Log::Info(name() + " at " + CellText(Crdnt) + " points off the grid: lets " + held->name() + " go");
        RunLeaveTrapEffect(held);
        return;
    }
    auto* there = map->GetOnFloorThingTypeHere<Creature>(to);
    // Moving sand carries neither a floating creature nor the protected player, so the target cell
    // can't be expected to clear. The held thing is then blown against it; the text passes the
    // sand's duration and direction number as its last two fields.
    const bool knockInto = there && (there->IsFloating || there == protectedPlayer);
    if (knockInto && held->ActSeriesMgr) {
        held->ActSeriesMgr->RegisterAndRun(
            "AAS_MvAP_BeBlowAway",
            "BlowByTrap;1;" + std::to_string(MoveDuration) + ";" + std::to_string(static_cast<int>(Direction)), this,
            nullptr, nullptr);
        return;
    }
    if (held->ActMgr)
        held->ActMgr->RegisterAndRun(
            std::make_shared<AAMoveTo>(PlainMove(AAMoveTo::ESRMoveAnimStyle::None, to, MoveDuration, false)), this,
            nullptr);
}

// ---- sand hole ----

bool TrapSandHole::IsPosCanCreate(::Crdnt cell) {
    // More than a question: ordinary traps on the cell are destroyed along the way to make room.
    // Call it only where a hole may really follow. Cells off the grid and refused floors are
    // turned down before anything is touched.
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map || !GridMapUtils::IsInMap(cell) || IsRefusedFloor(map->GetFloorGOByCrdnt(cell))) return false;
    Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt(cell);
    if (!here || here->empty()) return true;
    const Map64Ctrl::OFTList things = *here;  // destroying a trap edits the cell's list
    // Starts as false, so a cell with things on it needs at least one that allows a hole.
    bool ok = false;
    for (OnFloorThing* o : things) {
        if (!o || o->IsDestroying()) continue;
        if (o->NameKey == "trap_sandHole" || dynamic_cast<TrapSandHole*>(o) || dynamic_cast<TrapPortalEntry*>(o) ||
            dynamic_cast<TrapPortalExit*>(o) || dynamic_cast<TrapBigSandBug*>(o) || dynamic_cast<TrapMoveSand*>(o))
            return false;
        // Tested before the general trap case, which would destroy those of them that are traps.
        if (dynamic_cast<TrapPop*>(o) || dynamic_cast<OFTWasp*>(o) || dynamic_cast<OFTTornado*>(o)) {
            ok = true;
        } else if (auto* trap = dynamic_cast<OFTTrap*>(o)) {
            trap->DestroyMe();
            ok = true;
        } else if (dynamic_cast<OFTInteractiveThing*>(o)) {
            return false;  // interactive things can be hit too; they keep their cell
        } else if (dynamic_cast<TrapPopTrigger*>(o) || dynamic_cast<OFTCanBeHit*>(o)) {
            ok = true;
        } else if (o->IsBindOnFloor) {
            return false;
        }
    }
    return ok;
}

// Puts a secondary hole on the cell and lets it act on what already stands there. It does not
// judge the cell, so callers ask IsPosCanCreate first. Without a map or template it returns null.
TrapSandHole* TrapSandHole::CreateNew(::Crdnt cell, int aliveRound) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return nullptr;
    if (FloorTile* floor = map->GetFloorGOByCrdnt(cell)) floor->HideAttachment();
    // Copied before the hole is added, so the hole does not trample itself and later changes to
    // the cell's list do not disturb the loop.
    Map64Ctrl::OFTList before;
    if (Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt(cell)) before = *here;
    auto* hole = PoolFactory::Instance()->Spawn<TrapSandHole>(kPath, stage->OnFloorThingRuntimeParent.Get());
    if (!hole) {
        eng::Log::Warning(std::string("sand hole: no template ") + kPath + "; no hole made");
        return nullptr;
    }
    hole->PrefabFrom = kPath;
    // Must be set before RefreshOnPlayStart, where a core hole plans a neighbour; otherwise each
    // new hole would dig another in turn.
    hole->IsCoreTrap = false;
    // The maker's count goes on in the new hole: one made with 2 can spread at 3 but no more at 4,
    // which limits the whole field.
    hole->aliveRoundCnt = aliveRound;
    map->AddOnFloorThing(cell, hole);
    map->RefreshOnFloorThingsPos(cell);
    hole->RefreshOnPlayStart();
    eng::Log::Info("扩展到了：" + CellText(cell));
    // Being trampled may have effects that destroy the hole, so the loop asks this reference
    // before each use.
    eng::Ref<TrapSandHole> self(hole);
    for (OnFloorThing* o : before)
        if (self && o && !o->IsDestroying()) hole->OnBeTrampled(o);
    return hole;
}

void TrapSandHole::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    if (Map64Ctrl* map = OnGrid.Get())
        if (FloorTile* floor = map->GetFloorGOByCrdnt(Crdnt)) {
            floor->HideAttachment();
            if (floor->NameKey != "flr_blackSand") map->ChangeFloorRuntime(Crdnt, "DarkSand");
        }
    if (IsCoreTrap) Invoke("DelayCreateNB", 0.2f, [this] { DelayCreateNB(); });
}

// Gives the core hole one neighbour soon after the start, with the same count. If no neighbour is
// open, it begins alone.
void TrapSandHole::DelayCreateNB() {
    std::vector<::Crdnt> open;
    for (::Crdnt c : CrossNBs(Crdnt))
        if (IsPosCanCreate(c)) open.push_back(c);
    if (open.empty()) return;
    // The hole's own cell keeps the keys apart: a hole at (4, 2) uses "FTSandDig_4_2".
    const std::string key = "FTSandDig_" + std::to_string(Crdnt.x) + "_" + std::to_string(Crdnt.y);
    CreateNew(GameInterruptSaveLoad::KeptStartPick(key, open, [&] { return RandomUtil::RandomOneFromList(open); }),
              aliveRoundCnt);
}

void TrapSandHole::RunTrapEffect(OnFloorThing* oft) {
    if (IsSandProofProp(oft)) return;
    OFTTrap::RunTrapEffect(oft);
    // Things that can't be hit are not held, as the turn-start damage would have nothing to act
    // on.
    if (auto* hit = dynamic_cast<OFTCanBeHit*>(oft)) oftOnMe = hit;
}

void TrapSandHole::RunLeaveTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunLeaveTrapEffect(oft);
    oftOnMe = nullptr;
}

void TrapSandHole::RefreshOnMyTurnStart() {
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return;
    // Counted up before the test: a hole starting at 0 spreads at 1, 2 and 3, and from 4 on it
    // just hurts what it holds.
    if (++aliveRoundCnt <= 3) {
        // Each open neighbour gets its own roll; with ExpandPercent 25, the results 0 to 24 make a
        // hole.
        for (::Crdnt c : CrossNBs(Crdnt))
            if (IsPosCanCreate(c) && RandomUtil::RandomIdx(100, false) < ExpandPercent) CreateNew(c, aliveRoundCnt);
        map->CheckAndRefreshAllOcclusion(nullptr, true);
    }
    OFTCanBeHit* held = oftOnMe.Get();
    // A thing that has moved off or floats is let go unhurt, even if no leave call has cleared it.
    if (held && (held->Crdnt != Crdnt || held->IsFloating)) {
        oftOnMe = nullptr;
        held = nullptr;
    }
    if (!held) return;
    if (auto* c = dynamic_cast<Creature*>(held)) {
        // A creature also loses its remaining moves, so it does not walk on as planned; other
        // things that can be hit simply lose HP.
        SendRecord(this, c, EEffectFrom::Trap, OFTTrap::Damage(Damage), std::nullopt);
        c->StopAllMoveAboutSeries();
        WalkSnapshotIfPlayer(c);
    } else {
        held->ReduceHP(Damage);
    }
}

// ---- big sand bug ----

void TrapBigSandBug::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    Invoke("DelayDeal", 0.2f, [this] { DelayDeal(); });
}

// Leaves the cell's things untouched, unlike TrapSandHole::IsPosCanCreate, since sand may be laid
// over an ordinary trap. An empty cell needs just a floor that is not refused, and a thing with
// the bug's own NameKey rules the cell out at once.
bool TrapBigSandBug::IsThisPosCanPutMoveSandBase(::Crdnt c) {
    Map64Ctrl* map = OnGrid.Get();
    if (!map || !GridMapUtils::IsInMap(c)) return false;
    if (Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt(c); here && !here->empty()) {
        bool ok = false;
        for (OnFloorThing* o : *here) {
            if (!o) continue;
            if (o->NameKey == NameKey) return false;
            if (dynamic_cast<TrapPortalEntry*>(o) || dynamic_cast<TrapPortalExit*>(o))
                ok = false;
            else if (dynamic_cast<OFTTrap*>(o))
                ok = true;
            else if (dynamic_cast<OFTInteractiveThing*>(o))
                ok = false;  // interactive things can be hit too; they get no sand
            else if (dynamic_cast<TrapPopTrigger*>(o) || dynamic_cast<OFTCanBeHit*>(o))
                ok = true;
            else if (o->IsBindOnFloor)
                ok = false;
        }
        if (!ok) return false;
    }
    return !IsRefusedFloor(map->GetFloorGOByCrdnt(c));
}

TrapMoveSand* TrapBigSandBug::CreateMoveSandTrap(::Crdnt c, EAxisDirection direction) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = OnGrid.Get();
    if (!stage || !map) return nullptr;
    MakeRunningSandFloor(*map, c);
    auto* sand =
        PoolFactory::Instance()->Spawn<TrapMoveSand>(TrapMoveSand::kPath, stage->OnFloorThingRuntimeParent.Get());
    if (!sand) {
        eng::Log::Warning(std::string("big sand bug: no template ") + TrapMoveSand::kPath + "; no sand made");
        return nullptr;
    }
    // Read before the sand is added, because adding it may create the list.
    const bool hadList = map->GetOnFloorThingsByCrdnt(c) != nullptr;
    sand->PrefabFrom = TrapMoveSand::kPath;
    // Has to be set before RefreshOnPlayStart, which plays the animation for this direction.
    sand->Direction = direction;
    sand->RuntimeBelongTo = this;
    map->AddOnFloorThing(c, sand);
    map->RefreshOnFloorThingsPos(c);
    sand->RefreshOnPlayStart();
    // As laid down: things already there are trampled once more.
    if (hadList)
        if (Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt(c)) {
            // A copy, since trampling may change the cell's list during the loop.
            const Map64Ctrl::OFTList things = *here;
            for (OnFloorThing* o : things)
                if (o != sand) sand->OnBeTrampled(o);
        }
    // Kept as a reference: a sand destroyed by something else later reads as none and is skipped.
    // The order of this list decides who moves first in RefreshOnMyTurnStart.
    RelMoveSandTraps.emplace_back(sand);
    return sand;
}

void TrapBigSandBug::DelayDeal() {
    Map64Ctrl* map = OnGrid.Get();
    if (!map || IsDestroying()) return;
    const int x = Crdnt.x, y = Crdnt.y;
    MakeRunningSandFloor(*map, Crdnt);
    // Lays one arm, near cell first. If the near cell is refused the far one is not tried, because
    // its sand would have no next sand to feed. The answer says whether the arm exists.
    auto arm = [&](::Crdnt first, ::Crdnt second, EAxisDirection dir) {
        if (!IsThisPosCanPutMoveSandBase(first)) return false;
        CreateMoveSandTrap(first, dir);
        if (IsThisPosCanPutMoveSandBase(second)) CreateMoveSandTrap(second, dir);
        return true;
    };
    using D = EAxisDirection;
    // Arms point at the bug: with the bug at (4, 4), the sand at (2, 4) carries to (3, 4), and
    // that one carries onto the bug.
    const bool left = arm({x - 1, y}, {x - 2, y}, D::X_Positive);
    const bool right = arm({x + 1, y}, {x + 2, y}, D::X_Negative);
    const bool down = arm({x, y - 1}, {x, y - 2}, D::Y_Positive);
    const bool up = arm({x, y + 1}, {x, y + 2}, D::Y_Negative);
    // A corner is filled only beside an existing arm and points onto it. If both arms exist,
    // firstArm decides.
    auto corner = [&](bool tried, ::Crdnt c, bool firstArm, D first, D second) {
        if (!tried || !IsThisPosCanPutMoveSandBase(c)) return;
        const D dir = firstArm ? first : second;
        eng::Log::Info("big sand bug corner sand at " + CellText(c) + " direction " +
                       std::to_string(static_cast<int>(dir)));
        CreateMoveSandTrap(c, dir);
    };
    // For a bug at (4, 4), the corner (5, 5) carries down to (5, 4) on the right arm, or left to
    // (4, 5) if just the upper arm exists. With all four arms the corners lead around the bug in
    // one sense.
    corner(up || right, {x + 1, y + 1}, right, D::Y_Negative, D::X_Negative);
    corner(right || down, {x + 1, y - 1}, down, D::X_Negative, D::Y_Positive);
    corner(left || down, {x - 1, y - 1}, left, D::Y_Positive, D::X_Positive);
    corner(left || up, {x - 1, y + 1}, up, D::X_Positive, D::Y_Negative);
}

// Chooses all moves first and starts them afterwards, so that a move under way does not change
// what the other sands hold while the choice is made.
void TrapBigSandBug::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    if (RelMoveSandTraps.empty()) return;
    std::vector<TrapMoveSand*> taken;
    std::vector<::Crdnt> targets;
    for (const auto& ref : RelMoveSandTraps) {
        TrapMoveSand* sand = ref.Get();
        if (!sand || sand->IsDestroying() || !sand->OftOnMe()) continue;
        const ::Crdnt to = sand->GetToGoCrdnt();
        if (to == kNoCell) continue;
        // One load per target cell, except on the bug's own cell, which takes several. With the
        // bug at (4, 4), the sands at (6, 4) and (5, 5) may both aim at (5, 4); the arm was laid
        // first, so its load moves and the corner's waits.
        if (to != Crdnt && std::find(targets.begin(), targets.end(), to) != targets.end()) continue;
        targets.push_back(to);
        taken.push_back(sand);
    }
    for (TrapMoveSand* sand : taken) sand->MoveOFTOnMe();
}

void TrapBigSandBug::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    if (!oft || oft == this) return;
    // Queued without a check of its kind; PopOFTs sorts out what is left alone.
    toPopOFTList.emplace_back(oft);
    if (oft->ActSeriesMgr) oft->StopAllMoveAboutSeries();
}

void TrapBigSandBug::Update() {
    OFTTrap::Update();
    const float now = eng::Time::time();
    // A value below 0 means no pop is planned. Things that arrive during the 0.25 seconds share
    // it: a first arrival seen at 10.0 and a second at 10.1 are both handled at about 10.25.
    if (runPopAt > 0 && runPopAt <= now) {
        PopOFTs();
        runPopAt = -1.0f;
    }
    // Stands after the pop, so things queued while it ran get a new time in the same frame.
    if (!toPopOFTList.empty() && runPopAt < 0) runPopAt = now + 0.25f;
}

void TrapBigSandBug::PopOFTs() {
    Map64Ctrl* map = OnGrid.Get();
    std::vector<eng::Ref<OnFloorThing>> waiting;
    // Empties the queue before the work starts: what the effects below add goes into the next pop
    // and does not disturb this loop.
    waiting.swap(toPopOFTList);
    if (!map) return;
    std::vector<::Crdnt> landings;
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(Crdnt, 3, true))
        if (map->CanStepInto(c)) landings.push_back(c);
    for (const auto& ref : waiting) {
        OnFloorThing* oft = ref.Get();
        // A quarter second has passed since queueing, so the thing may be gone by now.
        if (!oft || oft->IsDestroying() || IsSandProofProp(oft)) continue;
        if (auto* box = dynamic_cast<OFTContainer*>(oft)) {
            box->HitByAtt(GetDamage(), EAttackAttribute::Physical, nullptr, {0, 0}, "");
        } else if (auto* trap = dynamic_cast<OFTTrap*>(oft)) {
            // Other traps are destroyed when they end up on the bug, but a wasp is spared.
            if (!dynamic_cast<OFTWasp*>(trap)) trap->DestroyMe();
        } else if (auto* c = dynamic_cast<Creature*>(oft); c && !c->HasDead()) {
            if (landings.empty()) {
                eng::Log::Info("big sand bug: no landing cell within 3 for " + c->name() + "; bitten where it stands");
            } else if (c->ActMgr) {
                const int idx = RandomUtil::RandomIdx(static_cast<int>(landings.size()), false);
                const ::Crdnt to = landings[static_cast<size_t>(idx)];
                // Taken off the list, so two creatures from one pop do not get the same cell. Once
                // the cells run out, the rest are bitten without a throw.
                landings.erase(landings.begin() + idx);
                auto* p = dynamic_cast<Player*>(c);
                std::function<void()> onEnd;
                if (p) {
                    p->UnregistAndDestroyAllHLZone();
                    // Captures nothing, so it still works if the bug is gone when the jump ends.
                    onEnd = [] { TrapBigSandBug::OnPlayerStepInEndDo(); };
                }
                c->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(PlainMove(AAMoveTo::ESRMoveAnimStyle::MidJump, to,
                                                                               PopJumpDuration, p != nullptr)),
                                          this, onEnd);
            }
            // The bite and the leg state follow whether or not the creature was thrown.
            SendRecord(this, c, EEffectFrom::Trap, OFTTrap::Damage(GetDamage()), State("hs_actDebuff_legTorn", 1));
            TryToApplyTrapHitMark(c);
        }
    }
}

// Finds the player through the stage instead of using the thrown pointer, which may be out of date
// after the jump.
void TrapBigSandBug::OnPlayerStepInEndDo() {
    if (Player* p = lea::StagePlayer()) {
        p->TakeWalkSnapshot();
        p->RedetectWalkableAreaOnCardPlayST();
    }
}
