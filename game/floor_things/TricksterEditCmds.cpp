/*
 * Runs the chosen edit on a floor thing, either at once or after the player answers. Destroy,
 * upgrade, trigger and repair finish inside Execute. The directional and relocate commands store
 * the thing, start a hold on the player and hand a callback to the picker or the highlight zone;
 * that callback captures a shared pointer to the command, so it survives until the answer. Paths
 * that open no picker or zone after the hold has started must end the hold themselves, since no
 * answer will come to do it.
 */
#include "game/floor_things/TricksterEditCmds.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/FengshuiDealers.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TrapIceMine.h"
#include "game/floor_things/TrapPop.h"
#include "game/floor_things/TrapPopTriggered.h"
#include "game/floor_things/TrapSand.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LETCells.h"
#include "game/map/FightContext.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTPlacementConfs.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameStatCollectorGLB.h"

namespace {
void TipAt(OnFloorThing* oft, const std::string& key) {
    if (oft) MapFeedbackHooks::TextTip(eng::Localization::Translate(key), oft->gameObject()->transform().position());
}

// Gates the start of a relocation. Ending a hold goes through lea::StagePlayer() instead, so a
// player who has died in the meantime still has it ended.
Player* LivePlayer() {
    Player* p = lea::StagePlayer();
    return p && !p->HasDead() ? p : nullptr;
}
}  // namespace

void StartPlayerHold(Player* p, OnFloorThing* giver) {
    if (p && p->ActMgr) p->ActMgr->RegisterAndRun(std::make_shared<AAJustHold>(), giver, nullptr);
}

// Finds the act by its name, so the string must match the hold act's own. With no such act running
// it does nothing, which makes repeated calls harmless.
void EndPlayerHold(Player* p) {
    if (!p || !p->ActMgr) return;
    if (auto hold = p->ActMgr->GetOneRunningAct("AAJustHold")) hold->EndRun();
}

// ---- destroy, upgrade, trigger now, repair

void TE_CMD_Destroy::Execute(TricksterEditConf*, OnFloorThing* oft) {
    if (!oft || oft->IsDestroying()) return;
    // Removed by the trickster, an ice mine vanishes without its blast.
    if (auto* mine = dynamic_cast<TrapIceMine*>(oft)) mine->ExplosionOnDestroy = false;
    // The tip reads the thing's position, so it comes before DestroyMe.
    TipAt(oft, "editOp_destroy");
    oft->DestroyMe();
    if (RunQueries::HasThisLA("la_c3_editDestroyAddMOVP"))
        if (Player* p = lea::StagePlayer()) p->AddWalkStepPoint(1);
}

void TE_CMD_Upgrade::Execute(TricksterEditConf* tec, OnFloorThing* oft) {
    if (!tec || !oft || oft->IsDestroying()) return;
    // Created on the first upgrade only, so later ones add up: with UpgradeVal 5, two upgrades
    // raise IntParam by 10.
    if (!tec->RuntimeParam1) tec->RuntimeParam1 = Param3Types{};
    tec->RuntimeParam1->IntParam += tec->UpgradeVal;
    // These things also carry impact damage in fields of their own, so the bonus is added there as
    // well; the ice alone gains on both sides of an impact.
    if (dynamic_cast<OFTC_BigSnowBall*>(oft)) {
        oft->DmgFromMyImpact += tec->UpgradeVal;
    } else if (dynamic_cast<TrapPop_AliveIce*>(oft)) {
        oft->DmgFromMyImpact += tec->UpgradeVal;
        oft->DmgToImpactor += tec->UpgradeVal;
    }
    // Only the tip is skipped here; the bonus is already stored.
    if (dynamic_cast<TrapFireAbout*>(oft) || dynamic_cast<TrapPop_PoisonGas*>(oft)) return;
    TipAt(oft, "stage_attUp");
}

// The first matching type wins, so a void stone dies outright even if it would also match a later
// branch.
void TE_CMD_TriggerNow::Execute(TricksterEditConf*, OnFloorThing* oft) {
    if (oft && !oft->IsDestroying()) {
        Map64Ctrl* map = FightContext::CurrentMap();
        if (auto* stone = dynamic_cast<OFTC_VoidStone*>(oft)) {
            stone->Die();
        } else if (auto* box = dynamic_cast<OFTContainer*>(oft)) {
            // The hit has no attacker and comes from the box's own cell, so it carries no
            // direction; TE_CMD_TriggerDirectional passes the player and a neighbouring cell
            // instead.
            box->HitByAtt(1, EAttackAttribute::Physical, nullptr, box->Crdnt, "");
        } else if (auto* pop = dynamic_cast<TrapPop*>(oft)) {
            if (pop->State() == TrapPop::EState::Ready) pop->FireDirectly();
        } else if (auto* sand = dynamic_cast<TrapMoveSand*>(oft)) {
            sand->MoveOFTOnMe();
        } else if (auto* mine = dynamic_cast<TrapIceMine*>(oft)) {
            // ExplosionOnDestroy is left as it is here, whereas TE_CMD_Destroy clears it first.
            mine->DestroyMe();
        } else if (dynamic_cast<TrapSpike*>(oft) || dynamic_cast<TrapIceSlag*>(oft) ||
                   dynamic_cast<TrapVoidSpike*>(oft)) {
            // These traps need a target: with no map or nothing hittable on the cell, the effect
            // is not run.
            if (OFTCanBeHit* on = map ? map->GetOnFloorThingTypeHere<OFTCanBeHit>(oft->Crdnt) : nullptr)
                static_cast<OFTTrap*>(oft)->RunTrapEffect(on);
        }
    }
    TipAt(oft, "editOp_trigger");
}

void TE_CMD_Repair::Execute(TricksterEditConf*, OnFloorThing* oft) {
    if (auto* spike = dynamic_cast<TrapVoidSpike*>(oft)) spike->Repair();
}

// ---- directional trigger

void TE_CMD_TriggerDirectional::Execute(TricksterEditConf*, OnFloorThing* thing) {
    oft = thing;
    Player* p = lea::StagePlayer();
    StartPlayerHold(p, thing);
    // Needs the command to be owned by a shared_ptr already; shared_from_this fails otherwise.
    auto self = shared_from_this();
    // The answer comes back through the player's picker, after this run has cleared the command.
    const bool opened = EffectsHand::Get().ChooseDirection(thing, [self](std::optional<EAxisDirection> dir) {
        if (dir)
            self->DealTheDir(self->oft.Get(), *dir);
        else
            EndPlayerHold(lea::StagePlayer());
    });
    if (!opened) {
        eng::Log::Warning("TE_CMD_TriggerDirectional: no direction picker; the thing is not triggered");
        EndPlayerHold(p);
    }
}

void TE_CMD_TriggerDirectional::DealTheDir(OnFloorThing* thing, EAxisDirection dir) {
    Player* p = lea::StagePlayer();
    // Ended before the checks below, so their early returns cannot leave the player held.
    EndPlayerHold(p);
    if (!thing || thing->IsDestroying()) return;
    // The hit's source cell lies behind the thing: for X_Positive and a thing at (4, 3) it is (3,
    // 3). At the grid's edge there may be no such cell, and then nothing is hit.
    const EAxisDirection opposite = FengshuiDealer::Opposite(dir);
    const auto cells = GridMapUtils::GetCrdntsAlongALineOfCross(opposite, thing->Crdnt, 1, false);
    if (cells.empty()) return;
    if (auto* box = dynamic_cast<OFTContainer*>(thing))
        box->HitByAtt(1, EAttackAttribute::Physical, p, cells.front(), "");
}

// ---- relocation

void TE_CMD_Relocate::Execute(TricksterEditConf* tec, OnFloorThing* thing) {
    if (!tec || !thing || thing->IsDestroying()) return;
    // Both members must be set before the cell loop, because IsThisPosValid reads them and refuses
    // each cell while oft is null.
    oft = thing;
    putConf = thing->GetComponent<OFTPutConf>();
    Player* p = LivePlayer();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!p || !map) return;
    StartPlayerHold(p, thing);
    std::vector<HighlightTileInfo> infos;
    for (::Crdnt c : GridMapUtils::GetFullMapCrdnts())
        if (IsThisPosValid(c)) infos.emplace_back("FullMapPlc", c);
    if (infos.empty()) {
        OnRelocateFinish();
        return;
    }
    auto self = shared_from_this();
    movableZoneCtrl = HSV3ZoneCtrl::CreateNew(
        "TE_CMD_RelocateMovableArea", p, &infos, nullptr, nullptr,
        [self](HighlightSliceV3* slice) { self->ConfirmedMoveTo(slice); }, true);
    if (!movableZoneCtrl) {
        OnRelocateFinish();
        return;
    }
    EffectsHand::Get().ShowTip("tip_selectCPMoveTo", 3);
}

// The moved thing is not skipped in the loop, so a blocking thing refuses its own cell.
bool TE_CMD_Relocate::IsThisPosValid(::Crdnt cell) {
    OnFloorThing* moved = oft.Get();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!moved || !map) return false;
    const bool voidMover = dynamic_cast<TrapVoidSpike*>(moved) || dynamic_cast<OFTC_VoidStone*>(moved);
    const bool moverBlocks = !moved->CanStepInto();
    if (auto* list = map->GetOnFloorThingsByCrdnt(cell))
        for (OnFloorThing* t : *list) {
            if (!t) continue;
            if (dynamic_cast<OFTTrap*>(t)) {
                if (voidMover) {
                    // A void mover may land on a trap without a TricksterEditConf, but a pop trap
                    // must be hidden whatever it carries. Other movers accept hidden pops alone.
                    if (dynamic_cast<TrapPop*>(t) ? !let_cell::IsHiddenPop(t) : t->GetComponent<TricksterEditConf>() != nullptr)
                        return false;
                } else if (!let_cell::IsHiddenPop(t)) {
                    return false;
                }
            }
            // A thing that can be stepped into may share the cell with a blocker that can be hit,
            // which is how a trap can be put under an enemy; a blocking mover may not.
            if (!t->CanStepInto() && (moverBlocks || !dynamic_cast<OFTCanBeHit*>(t))) return false;
        }
    return !putConf || putConf->BlacklistFloorNames.empty() || !map->IsFloorInTheList(cell, &putConf->BlacklistFloorNames);
}

void TE_CMD_Relocate::ConfirmedMoveTo(HighlightSliceV3* slice) {
    OnFloorThing* moved = oft.Get();
    if (!moved || !slice || !slice->Info) return;
    // Copied out first, since OnRelocateFinish unregisters the zone the slice belongs to, and the
    // cell is still needed after that.
    const ::Crdnt to = slice->Info->Crdnt;
    if (moved->ActMgr) {
        AAMoveTo::ParamsDefine move;
        move.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::Transport;
        move.ToGoCrdnt = to;
        move.MoveDuration = 0.3f;
        move.ShouldCostStepPoint = false;
        move.ShouldFacingMoveDir = false;
        move.ShouldPlayBodyMoveSound = false;
        move.ShouldResetSRParentPos = false;
        auto self = shared_from_this();
        moved->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(move), lea::StagePlayer(),
                                      [self] { self->OnMoveEnd(); });
    }
    // The zone and the hold end without waiting for the 0.3 s move. OnMoveEnd can still run later
    // because its callback owns the command and oft stays set.
    OnRelocateFinish();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (map && map->GetOnFloorThingTypeHere<Enemy>(to)) {
        // Counted before the achievement check, so that check can see the new total.
        if (GameStatCollectorGLB* glb = GameCtrlQueries::Get().StatGLB()) glb->AddStat("CNT_TRCKSTR_TRAPPUT", 1);
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->CheckStatAndUnlockAch("ACH_TRCKSTR_TRAP_PUT");
    }
}

void TE_CMD_Relocate::OnMoveEnd() {
    if (auto* ball = dynamic_cast<OFTC_BigSnowBall*>(oft.Get())) ball->StartCDD();
}

// Shared by the confirmed move and the two failed starts, so it must cope with a zone that was
// never created.
void TE_CMD_Relocate::OnRelocateFinish() {
    EndPlayerHold(lea::StagePlayer());
    if (movableZoneCtrl)
        if (Map64Ctrl* map = FightContext::CurrentMap()) map->UnregisterHLSliceV3Ctrl(movableZoneCtrl.Get(), true);
    movableZoneCtrl = nullptr;
    EffectsHand::Get().HideTip();
}
