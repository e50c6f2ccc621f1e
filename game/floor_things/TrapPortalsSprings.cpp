/*
 * Moves whatever steps on one of these traps to another cell by handing an AAMoveTo act to the
 * thing's own ActMgr, so the throw runs on after the trap's method has returned. The sand portal
 * works as a pair: the entry draws the exit's cell shortly after play start, holds the exit by
 * reference and takes it along when it is destroyed. Both springs share one path: choose the
 * victim, stop its moves, throw it, then play sound and animation. When the player is thrown, the
 * end callback has the walkable area detected again for the new cell.
 */
#include "game/floor_things/TrapPortalsSprings.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TrapIceMine.h"
#include "game/floor_things/TrapPop.h"
#include "game/floor_things/TrapSand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LEA_SpawnMove.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"

namespace {
// A transport or a jump: no step cost, no turning, no body move sound, a walk snapshot at the end.
AAMoveTo::ParamsDefine Throw(AAMoveTo::ESRMoveAnimStyle style, ::Crdnt to, float seconds) {
    return lea::Move(style, to, seconds, false, false, true);
}

// Looks the player up at the time of the call, so it can serve as a jump's end callback without
// holding a pointer.
void RedetectPlayerWalkable() {
    if (Player* p = lea::StagePlayer()) p->RedetectWalkableAreaOnCardPlayST();
}
}  // namespace

// ---- portal ----

TrapPortalExit* TrapPortalEntry::Exit() const {
    TrapPortalExit* out = exit.Get();
    return out && !out->IsDestroying() ? out : nullptr;
}

void TrapPortalEntry::Awake() {
    OFTTrap::Awake();
    if (!ExitTipGOPath.empty()) ExitTipGO = gameObject()->Find(ExitTipGOPath);
}

void TrapPortalEntry::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    // Until the exit is placed 0.24 seconds later, Exit() answers none and a step on the entry
    // carries nothing.
    Invoke("CreateExit", 0.24f, [this] { CreateExit(); });
    if (ExitTipGO) ExitTipGO->SetActive(false);
}

// Collects the cells at block distance 4 or more from the entry, draws one and puts a new exit
// there. With no such cell, or no template, the entry destroys itself, since it would lead
// nowhere.
void TrapPortalEntry::CreateExit() {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = OnGrid.Get();
    if (!stage || !map || IsDestroying()) return;
    std::vector<::Crdnt> candidates;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const ::Crdnt c{x, y};
            if (GridMapUtils::GetBlockCntDistance(c, Crdnt) < 4) continue;
            const bool step = map->CanStepInto(c);
            // Pop-up triggers are no traps here, so a cell holding only one counts as free.
            const bool noTrap = !map->GetOnFloorThingTypeHere<OFTTrap>(c);
            // A cell blocked by a creature may still take the exit, because the creature can move
            // off later; RunTrapEffect asks CanStepInto again before it transports. A cell blocked
            // by something else is left out.
            if ((step && noTrap) || (!step && map->GetOnFloorThingTypeHere<Creature>(c))) candidates.push_back(c);
        }
    if (candidates.empty()) {
        eng::Log::Info("没地方放置流沙暗道的出口！");
        DestroyMe();
        return;
    }
    // The key holds the entry's own cell, which keeps several entries apart: the one at (2, 5)
    // uses "FTPortalExit_2_5".
    const ::Crdnt at =
        GameInterruptSaveLoad::KeptStartPick("FTPortalExit_" + std::to_string(Crdnt.x) + "_" + std::to_string(Crdnt.y),
                                             candidates, [&] { return RandomUtil::RandomOneFromList(candidates); });
    auto* made = PoolFactory::Instance()->Spawn<TrapPortalExit>(kExitPath, stage->OnFloorThingRuntimeParent.Get());
    if (!made) {
        eng::Log::Warning(std::string("sand portal: no exit template ") + kExitPath + "; the entry goes");
        DestroyMe();
        return;
    }
    made->PrefabFrom = kExitPath;
    exit = made;
    map->AddOnFloorThing(at, made);
    map->RefreshOnFloorThingsPos(at);
    made->RefreshOnPlayStart();
    eng::Log::Info(name() + " places its exit at " + CellText(at));
}

void TrapPortalEntry::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    // Remembered before the refusals below, so RefreshPlayerWalkableTiles also works for a player
    // who stepped in and was not carried.
    lastStepInOFT = oft;
    if (!oft || !oft->ActMgr || IsTrapProofProp(oft) || oft == this || dynamic_cast<OFTWasp*>(oft)) return;
    Map64Ctrl* map = OnGrid.Get();
    TrapPortalExit* out = Exit();
    // With the exit gone or its cell taken, the entry is not used up and waits for a later step.
    if (!map || !out || !map->CanStepInto(out->Crdnt)) return;
    // A tornado on the entry keeps what it caught.
    if (map->GetOnFloorThingTypeHere<OFTTornado>(Crdnt)) return;
    if (auto* e = dynamic_cast<Enemy*>(oft); e && e->IsHidingSomewhere) return;
    if (auto* c = dynamic_cast<Creature*>(oft)) {
        if (c->HasDead()) return;
        c->StopAllMoveAboutSeries();
    }
    // The entry is gone when the transport ends: the end callback holds the carried thing itself.
    eng::Ref<OnFloorThing> carried(oft);
    oft->ActMgr->RegisterAndRun(
        std::make_shared<AAMoveTo>(Throw(AAMoveTo::ESRMoveAnimStyle::Transport, out->Crdnt, 0.5f)), this, [carried] {
            if (auto* p = dynamic_cast<Player*>(carried.Get())) p->RedetectWalkableAreaOnCardPlayST();
        });
    if (!SoundOnTransport.empty()) MapFeedbackHooks::SharedSound(SoundOnTransport);
    TryToApplyTrapHitMark(oft);
    eng::Log::Info(name() + " carries " + oft->name() + " to " + CellText(out->Crdnt));
    // Must come last: it destroys the exit as well, and the lines above still read the exit's
    // cell. The transport already has its target in its parameters.
    DestroyMe();
}

void TrapPortalEntry::RefreshPlayerWalkableTiles() {
    if (auto* p = dynamic_cast<Player*>(lastStepInOFT.Get())) p->RedetectWalkableAreaOnCardPlayST();
    lastStepInOFT = nullptr;
}

// The guard keeps a repeated call from running the teardown twice. The exit has no link back, so
// an exit destroyed on its own leaves the entry standing.
void TrapPortalEntry::DestroyMe() {
    if (IsDestroying()) return;
    if (TrapPortalExit* out = exit.Get(); out && !out->IsDestroying()) out->DestroyMe();
    exit = nullptr;
    OFTTrap::DestroyMe();
}

void TrapPortalEntry::OnHoverDo() {
    OFTTrap::OnHoverDo();
    TrapPortalExit* out = Exit();
    if (!ExitTipGO || !out) return;
    // Placed on each hover, before it is shown, because the exit's cell is not known yet when the
    // marker is resolved on wake.
    ExitTipGO->transform().SetPosition(out->transform().position());
    ExitTipGO->SetActive(true);
}

void TrapPortalEntry::OnHoverLeaveDo() {
    OFTTrap::OnHoverLeaveDo();
    if (ExitTipGO) ExitTipGO->SetActive(false);
}

// ---- springs ----

namespace {
// Steps 1 to 4 of both springs; answers the creature or container to throw, or none.
OnFloorThing* SpringVictim(OnFloorThing* oft) {
    // A thing without an ActMgr is refused too, because SpringJump registers the throw there
    // without a check.
    if (!oft || !(dynamic_cast<Creature*>(oft) || dynamic_cast<OFTContainer*>(oft)) || !oft->ActMgr) return nullptr;
    oft->StopAllMoveAboutSeries();
    if (auto* p = dynamic_cast<Player*>(oft)) {
        p->TakeWalkSnapshot();
        p->UnregistAndDestroyAllHLZone();
    }
    return oft;
}

// Steps 5 to 7: the jump to a random free cell 2 to 5 away; answers whether it jumped.
bool SpringJump(OFTTrap& spring, OnFloorThing* oft, float duration) {
    Map64Ctrl* map = spring.OnGrid.Get();
    if (!map) return false;
    std::vector<::Crdnt> cells;
    for (::Crdnt c : GridMapUtils::GetCircleGridsRadius(spring.Crdnt, 1, 5))
        if (map->CanStepInto(c)) cells.push_back(c);
    // The false answer tells the callers to leave out sound and animation.
    if (cells.empty()) {
        eng::Log::Info(spring.name() + " at " + OFTTrap::CellText(spring.Crdnt) + " finds no landing cell");
        return false;
    }
    const ::Crdnt to = cells[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(cells.size()), false))];
    std::function<void()> onEnd;
    // For other victims onEnd stays empty; just the player has a walkable area to detect again.
    if (dynamic_cast<Player*>(oft)) onEnd = RedetectPlayerWalkable;
    oft->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(Throw(AAMoveTo::ESRMoveAnimStyle::HighJump, to, duration)),
                                &spring, onEnd);
    eng::Log::Info("弹起目的地:" + OFTTrap::CellText(to));
    // Reads the landing cell when the throw is registered, not when it ends. One of the listed
    // traps there unlocks the achievement whoever was thrown, a container included.
    OFTTrap* first = map->GetOnFloorThingTypeHere<OFTTrap>(to);
    if (dynamic_cast<TrapAcidOnFloor*>(first) || dynamic_cast<TrapBearTrap*>(first) ||
        dynamic_cast<TrapBigSandBug*>(first) || dynamic_cast<TrapFireAbout*>(first) ||
        dynamic_cast<TrapIceMine*>(first) || dynamic_cast<TrapIceSlag*>(first) ||
        dynamic_cast<TrapRandomJumpAndHit*>(first) || dynamic_cast<TrapSpike*>(first))
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_SPRINGANDHIT");
    return true;
}

void SpringSoundAndAnim(OFTTrap& spring) {
    MapFeedbackHooks::SharedSound("TrapSounds/SpringTrap");
    if (spring.SAnimFree) spring.SAnimFree->PlayAnimByName("EndTrap", false);
}
}  // namespace

void TrapRandomJump::RunTrapEffect(OnFloorThing* oft) {
    if (IsTrapProofProp(oft)) return;
    OFTTrap::RunTrapEffect(oft);
    OnFloorThing* victim = SpringVictim(oft);
    if (victim && SpringJump(*this, victim, DurationAnim)) SpringSoundAndAnim(*this);
}

void TrapRandomJump::OnPlayerStepInEndDo() { RedetectPlayerWalkable(); }

void TrapRandomJumpAndHit::RunTrapEffect(OnFloorThing* oft) {
    if (IsTrapProofProp(oft)) return;
    OFTTrap::RunTrapEffect(oft);
    OnFloorThing* victim = SpringVictim(oft);
    if (!victim) return;
    if (auto* c = dynamic_cast<Creature*>(victim)) {
        // The qualifier is needed, since the int field Damage hides the OFTTrap function of that
        // name. With Damage 10 and an upgrade of 2 the record carries 12.
        SendRecord(this, c, EEffectFrom::Trap, OFTTrap::Damage(GetDamage()), std::nullopt);
        if (SpringJump(*this, victim, DurationAnim)) SpringSoundAndAnim(*this);
    } else if (auto* box = dynamic_cast<OFTContainer*>(victim)) {
        // The container breaks on the spring's cell, so sound and animation do not depend on a
        // landing cell.
        box->Die();
        SpringSoundAndAnim(*this);
    }
}

void TrapRandomJumpAndHit::OnPlayerStepInEndDo() { RedetectPlayerWalkable(); }
