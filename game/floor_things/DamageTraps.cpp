/*
 * Sorts whatever steps on a trap by its type: creatures get a physical damage record and have
 * their movement stopped, containers die. The spike and the ice slag run the base trap effect
 * first, while the void spike skips it, plays its own hit effect and keeps a two-step state. The
 * spike's hasRun flag ties its step-on effect to its leave effect.
 */
#include "game/floor_things/DamageTraps.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Player.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"

namespace {
AttEffPreview Physical(int dmg) { return OFTTrap::Damage(dmg, EAttackAttribute::Physical); }
}  // namespace

// ---- spike ----

void TrapSpike::RunTrapEffect(OnFloorThing* oft) {
    if (!oft || IsTrapProofProp(oft)) return;
    OFTTrap::RunTrapEffect(oft);
    if (auto* c = dynamic_cast<Creature*>(oft)) {
        SendRecord(this, c, EEffectFrom::Trap, Physical(GetSpikeDamage()), std::nullopt);
        // Asked before the movement is stopped below, since that stop may end the very charge
        // being tested.
        if (c->NameKey == "e_011_wildBoar" && c->ActSeriesMgr &&
            c->ActSeriesMgr->IsRunningThis("AAS_MvAP_ChargeMoveAttack"))
            if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_PAUSE_OK");
        c->StopAllMoveAboutSeries();
        WalkSnapshotIfPlayer(c);
        hasRun = true;
    } else if (auto* box = dynamic_cast<OFTContainer*>(oft)) {
        hasRun = true;
        box->Die();
    }
}

void TrapSpike::RunLeaveTrapEffect(OnFloorThing* oft) {
    if (!hasRun) return;
    // Cleared at once, so one hit allows one leave effect; things that were neither creature nor
    // container never set it.
    hasRun = false;
    OFTTrap::RunLeaveTrapEffect(oft);
}

// ---- ice slag ----

void TrapIceSlag::RunTrapEffect(OnFloorThing* oft) {
    if (IsTrapProofProp(oft)) return;
    OFTTrap::RunTrapEffect(oft);
    if (!oft) return;
    if (auto* c = dynamic_cast<Creature*>(oft)) {
        // The base effect has already run by now; a dead creature just gets no damage record.
        if (c->HasDead()) return;
        SendRecord(this, c, EEffectFrom::Trap, Physical(GetDamage()), std::nullopt);
        if (c->ActSeriesMgr) c->StopAllMoveAboutSeries();
        WalkSnapshotIfPlayer(c);
    } else if (auto* box = dynamic_cast<OFTContainer*>(oft)) {
        box->StopAllMoveAboutSeries();
        box->Die();
    }
}

// ---- void spike ----

void TrapVoidSpike::RunTrapEffect(OnFloorThing* oft) {
    if (!oft || dynamic_cast<Player*>(oft)) return;  // the player walks over it freely
    if (auto* c = dynamic_cast<Creature*>(oft)) {
        if (c->HasDead()) return;
        SendRecord(this, c, EEffectFrom::Trap, Physical(GetDamage()), std::nullopt);
        if (c->ActSeriesMgr) c->StopAllMoveAboutSeries();
    } else if (auto* box = dynamic_cast<OFTContainer*>(oft)) {
        box->StopAllMoveAboutSeries();
        box->Die();
    } else {
        // Other things cause no hit effect and do not advance the state.
        return;
    }
    // Played before the trap may be destroyed, as it reads the trap's grid and cell. The effect
    // hangs under the stage's parent, not under the trap.
    PlayHitFX();
    // With no upgrade the first hit deals 12 and turns P1 into P2; the second deals 12 again and
    // ends here, before the growth code.
    if (state == EState::P2) {
        DestroyMe();
        return;
    }
    NameKey = "trap_voidSpikeLg";
    DescKey = "trap_voidSpikeLg_desc";
    if (SAnimFree) {
        SAnimFree->StartAtName = "P2";
        SAnimFree->PlayAnimByName("P2", true);
    }
    state = EState::P2;
    // CanRepair follows the state: true while large, false again after Repair.
    if (TricksterEditConf* tec = EditConf()) tec->CanRepair = true;
    eng::Log::Info(name() + " grows at " + CellText(Crdnt));
}

void TrapVoidSpike::PlayHitFX() {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = OnGrid.Get();
    if (!stage || !map) return;
    eng::GameObject* fx = eng::Templates::Instantiate(kHitFX, stage->FXRuntimeParent.Get());
    if (!fx) return;
    fx->SetActive(true);
    eng::ParticleSystem* ps = nullptr;
    // Only the first child is searched for particles; without them the object is still placed and
    // later destroyed.
    if (!fx->children().empty() && fx->children().front()) ps = fx->children().front()->GetComponent<eng::ParticleSystem>();
    // Stopped before the move and played after it, so emission starts at the trap's cell.
    if (ps) ps->Stop();
    fx->transform().SetPosition(map->GetPosOnTile(Crdnt, false));
    if (ps) ps->Play();
    eng::Destroy(fx, 1.5f);  // a new object each hit, not pooled
}

void TrapVoidSpike::Repair() {
    if (state != EState::P2) return;
    // Name, description, state and repair flag change together here, as they do on growth; a new
    // property of the large form needs both places.
    NameKey = "trap_voidSpike";
    DescKey = "trap_voidSpike_desc";
    if (SAnimFree) SAnimFree->PlayAnimByName("RunTrap", true);
    state = EState::P1;
    if (TricksterEditConf* tec = EditConf()) tec->CanRepair = false;
}
