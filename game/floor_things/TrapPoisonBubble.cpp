/*
 * Moves a poison bubble about the grid and ends it when something touches it. Each turn refresh
 * takes a step off its life and then drifts it to a neighbouring cell, preferring the player.
 * Between turns, Update looks each frame for things, effects and projectiles on its cell: air
 * shots push it along, the others burst it. Cells are claimed under kGroup on the stage, so
 * bubbles choosing later in the turn avoid a target already taken.
 */
#include "game/floor_things/TrapPoisonBubble.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/behaviour_series/AAS_ForcedPathMoves.h"
#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/Servitor_Guo.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/floor_things/OFTStarWall.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/TrapFires.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

void TrapPoisonBubble::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    auto* p = dynamic_cast<Player*>(oft);
    if (!p) return;  // others pass through it
    SendKeyTagRecord(this, p, EEffectFrom::Trap, State("hs_actDebuff_poisoning", PoisonCD));
    // Goes straight to DestroyMe, so poisoning the player plays no burst sound.
    DestroyMe();
}

void TrapPoisonBubble::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    // The countdown comes first: a bubble that has just run out fails the lifetime test in
    // CheckAndMove and does not drift.
    CountdownLifeTime();
    CheckAndMove();
}

void TrapPoisonBubble::CountdownLifeTime() {
    // Read before the count changes, so a bubble entering with 2 starts flashing for its last
    // step.
    const bool flash = runtimeLifeTime == 2;
    if (!CountDownLifeTime(this, runtimeLifeTime) && flash) StartLastStepFlash(this);
}

void TrapPoisonBubble::CheckAndMove() {
    if (runtimeLifeTime <= 0 || IsDestroying()) return;
    // Holds the bubble still for one refresh only. Its life has already been counted down by then.
    if (SkipMove) {
        SkipMove = false;
        return;
    }
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = OnGrid.Get();
    if (!stage || !map) return;
    std::vector<::Crdnt> open;
    for (::Crdnt c : {::Crdnt{Crdnt.x - 1, Crdnt.y}, ::Crdnt{Crdnt.x, Crdnt.y - 1}, ::Crdnt{Crdnt.x, Crdnt.y + 1},
                      ::Crdnt{Crdnt.x + 1, Crdnt.y}})
        if (GridMapUtils::IsInMap(c) && stage->IsGroupToGoPosOK(kGroup, c)) open.push_back(c);
    auto* player = dynamic_cast<Player*>(stage->PlayerRuntime.Get());
    std::vector<::Crdnt> candidates;
    // A player next to the bubble becomes the only candidate, and the obstacle rules below are not
    // consulted.
    if (player && !player->HasDead())
        for (::Crdnt c : open)
            if (c == player->Crdnt) candidates = {c};
    if (candidates.empty())
        for (::Crdnt c : open) {
            // Never onto the servitor that makes the bubbles, even one lying in a fake death.
            if (map->GetOnFloorThingTypeHere<Servitor_Guo>(c)) continue;
            // A free cell is refused if it already holds a bubble. A blocked one is accepted for a
            // creature or for a short obstacle that does the blocking.
            if (map->CanStepInto(c)) {
                if (!map->GetOnFloorThingTypeHere<TrapPoisonBubble>(c)) candidates.push_back(c);
            } else if (map->GetOnFloorThingTypeHere<Creature>(c)) {
                candidates.push_back(c);
            } else if (auto* list = map->GetOnFloorThingsByCrdnt(c)) {
                // It floats over low obstacles, not over tall ones nor a blocked empty floor.
                for (OnFloorThing* t : *list)
                    if (t && !t->CanStepInto() && t->Height == EHeight::Short) {
                        candidates.push_back(c);
                        break;
                    }
            }
        }
    // Draws of 0 to 49 narrow the choice to the cell nearest the player; otherwise the drift stays
    // random. The strict comparison keeps the first of equals: distances 3, 2, 2 give the second
    // cell.
    if (!candidates.empty() && player && RandomUtil::RandomIdx(100, false) <= 49) {
        ::Crdnt nearest = candidates.front();
        for (::Crdnt c : candidates)
            if (GridMapUtils::GetBlockCntDistance(c, player->Crdnt) <
                GridMapUtils::GetBlockCntDistance(nearest, player->Crdnt))
                nearest = c;
        candidates = {nearest};
    }
    if (candidates.empty()) {
        eng::Log::Info("毒泡泡没有可移动的地方呢？" + CellText(Crdnt));
        return;
    }
    const ::Crdnt to = RandomUtil::RandomOneFromList(candidates);
    if (ActMgr) {
        AAMoveTo::ParamsDefine p;
        p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::None;
        p.ToGoCrdnt = to;
        // A random duration keeps bubbles that drift in the same refresh from moving in step.
        p.MoveDuration = eng::Random::Range(0.7f, 1.4f);
        p.ShouldCostStepPoint = false;
        p.ShouldFacingMoveDir = false;
        p.ShouldPlayBodyMoveSound = false;
        p.ShouldTakeSnapshotOnEnd = false;
        p.IsForceRefreshToMove = false;
        ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), this, nullptr);
    }
    // Claimed at once, not on arrival, so the next bubble to choose already sees the cell as
    // taken.
    stage->RecordGroupToGoPos(kGroup, to);
    eng::Log::Info(name() + " drifts from " + CellText(Crdnt) + " to " + CellText(to));
}

void TrapPoisonBubble::Update() {
    OFTTrap::Update();
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = OnGrid.Get();
    if (IsDestroying() || !stage || !map) return;
    bool burst = false;
    // The loop only notes what it finds. Destroying the fire inside it could change the list being
    // walked.
    TrapFireAbout* fire = nullptr;
    if (auto* list = map->GetOnFloorThingsByCrdnt(Crdnt))
        for (OnFloorThing* t : *list) {
            if (!t || t == this) continue;
            if (auto* f = dynamic_cast<TrapFireAbout*>(t)) {
                fire = f;
                burst = true;
            } else if (dynamic_cast<OFTC_VoidStone*>(t) || dynamic_cast<OFTLightningSpirit*>(t) ||
                       dynamic_cast<OFTStarWall*>(t)) {
                burst = true;
            }
        }
    std::optional<EAxisDirection> blow;
    if (eng::GameObject* parent = stage->ActAnimEffectOnTileRuntimeParent.Get()) {
        for (auto* tile : parent->GetComponentsInChildren<ActAnimEffectOnTile>())
            if (!dynamic_cast<Enemy*>(tile->Executor()) && tile->Crdnt() == Crdnt) {
                burst = true;
                break;
            }
        for (auto* shot : parent->GetComponentsInChildren<ActionEffectContainerProjectile>()) {
            if (map->GetFloorCrdntByPos(shot->transform().position()) != Crdnt) continue;
            // A shot that is not of the air attribute bursts the bubble and ends the scan,
            // whatever pushes were noted before.
            if (!(shot->IsOvAttAttribute && shot->OvAttAttribute == EAttackAttribute::Air)) {
                burst = true;
                break;
            }
            // A shot stays over the cell for several frames, so blowCPList lets each one push the
            // bubble once. A negative start x gives no direction to work from.
            if (blowCPList.count(shot) || shot->StartAtCrdnt.x < 0) continue;
            const int dir = static_cast<int>(GridMapUtils::GetRelDirection(shot->StartAtCrdnt, Crdnt));
            // Only straight pushes count, as the number is cast to an axis direction. If several
            // new air shots are here, the last one decides.
            if (dir > static_cast<int>(ECrossDirection::D4)) continue;
            blowCPList.insert(shot);
            blow = static_cast<EAxisDirection>(dir);
        }
    }
    // The fire goes out together with the bubble. A burst also wins over a push found in the same
    // frame.
    if (fire) fire->DestroyMe();
    if (burst) {
        Burst();
        return;
    }
    if (!blow || !ActSeriesMgr) return;
    // The path covers up to two cells away from where the shot began; an empty one leaves the
    // bubble in place.
    const std::vector<::Crdnt> path = GridMapUtils::GetCrdntsAlongALineOfCross(*blow, Crdnt, 2, true);
    if (path.empty()) return;
    auto p = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    p->PathNodes = path;
    p->OneTileMoveDuration = eng::Random::Range(0.2f, 0.3f);
    ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MvAP_IgnoreObstacle>(p), this, nullptr);
    eng::Log::Info(name() + " is blown " + std::to_string(path.size()) + " cells");
}

void TrapPoisonBubble::ReceiveActEff(OnFloorThing* executor, ::Crdnt crdnt,
                                     const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>&) {
    // The cell is compared with the bubble's present one, since it may have drifted since the
    // effect was aimed. The effects are not read: being hit by anyone but an enemy is enough.
    if (dynamic_cast<Enemy*>(executor) || crdnt != Crdnt || IsDestroying()) return;
    Burst();
}

// Both callers test IsDestroying first, so a bubble already on its way out does not sound again.
void TrapPoisonBubble::Burst() {
    MapFeedbackHooks::NewSound("ActorSounds/Witch/Bubble_Broken");
    eng::Log::Info(name() + " bursts at " + CellText(Crdnt));
    DestroyMe();
}
