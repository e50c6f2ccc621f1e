/*
 * Explodes when removed, whatever removed it. A step, a fire or another caller ends in DestroyMe,
 * which runs the blast and then the base removal, so a new way to remove the mine needs no blast
 * code of its own. The blast finds its victims by cell, not from the thing that stepped in.
 * Hovering lights the threatened cells through a zone that is kept in one Ref and dropped on leave
 * or removal.
 */
#include "game/floor_things/TrapIceMine.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTContainers.h"
#include "game/map/FloorKinds.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCountdownDestroy.h"

namespace {
void SpawnFX(StageCtrl* stage, const char* path, eng::Vec2 at) {
    // Without a pool factory only the effect is missing; the blast still does its damage.
    if (PoolFactory* pools = PoolFactory::Instance()) pools->SpawnAt(path, stage->FXRuntimeParent.Get(), at);
}
}  // namespace

void TrapIceMine::RunTrapEffect(OnFloorThing* oft) {
    if (IsTrapProofProp(oft)) return;
    OFTTrap::RunTrapEffect(oft);
    if (!dynamic_cast<OFTCanBeHit*>(oft)) return;  // what cannot be hit passes over the mine
    // Movement is stopped before the blast, which looks the cell up again to find whom to hit.
    oft->StopAllMoveAboutSeries();
    DestroyMe();
}

// The blast has to come before the base destroy, because RunExplosion returns once IsDestroying is
// true and still reads the mine's grid and cell. The same test keeps a repeated call from
// exploding twice.
void TrapIceMine::DestroyMe() {
    if (ExplosionOnDestroy) RunExplosion();
    if (auto* cd = gameObject()->GetComponent<OFTCountdownDestroy>(); cd && cd->TxtCountdownKillSelf)
        eng::Tweens::Kill(cd->TxtCountdownKillSelf->gameObject());
    DestroyActionZone(actionHLZoneCtrl);
    OFTTrap::DestroyMe();
}

void TrapIceMine::RunExplosion() {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = OnGrid.Get();
    if (!stage || !map || IsDestroying()) return;
    FloorTile* floor = map->GetFloorGOByCrdnt(Crdnt);
    if (!floor || dynamic_cast<WaterFloorTile*>(floor)) {
        eng::Log::Info(name() + " at " + CellText(Crdnt) + " is on water or no floor: no blast");
        return;
    }
    MapFeedbackHooks::NewSound("TrapSounds/IceMineBoom");
    SpawnFX(stage, kBoomCenterFX, gameObject()->transform().position());
    // Creatures take the record and containers die; other hittable things are left as they are.
    // DmgOnCenter 12 with an upgrade of 2 hits for 14.
    if (auto* hit = map->GetOnFloorThingTypeHere<OFTCanBeHit>(Crdnt)) {
        if (auto* c = dynamic_cast<Creature*>(hit)) {
            SendRecord(this, c, EEffectFrom::Trap, Damage(GetDamageCenter(), EAttackAttribute::Force),
                       State("hs_actDebuff_freeze", 2));
            c->StopAllMoveAboutSeries();
            WalkSnapshotIfPlayer(c);
            TryToApplyTrapHitMark(c);
        } else if (auto* box = dynamic_cast<OFTContainer*>(hit)) {
            box->Die();
        }
    }
    // A mine at (3, 3) visits x 2 to 4 and y 2 to 4, less its own cell. Unlike the centre victim,
    // creatures here keep their movement.
    for (int x = Crdnt.x - 1; x <= Crdnt.x + 1; ++x)
        for (int y = Crdnt.y - 1; y <= Crdnt.y + 1; ++y) {
            const ::Crdnt side{x, y};
            if (side == Crdnt || !GridMapUtils::IsInMap(side)) continue;
            SpawnFX(stage, kBoomSideFX, map->GetPosOnTile(side, false));
            auto* hit = map->GetOnFloorThingTypeHere<OFTCanBeHit>(side);
            if (auto* c = dynamic_cast<Creature*>(hit)) {
                SendRecord(this, c, EEffectFrom::Trap, Damage(GetDamageSide(), EAttackAttribute::Force),
                           State("hs_actDebuff_frostbite", 2, 1));
                WalkSnapshotIfPlayer(c);
                TryToApplyTrapHitMark(c);
            } else if (auto* box = dynamic_cast<OFTContainer*>(hit)) {
                box->Die();
            }
        }
    // The wait is queued on the player's own ActMgr, since the mine is about to go.
    if (auto* p = dynamic_cast<Player*>(stage->PlayerRuntime.Get()); p && p->ActMgr)
        p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.5f), this, nullptr);
    MapFeedbackHooks::Rumble("Stage_Explosion");
    eng::Log::Info(name() + " exploded at " + CellText(Crdnt));
}

std::optional<std::vector<::Crdnt>> TrapIceMine::WarningAreaForPlayer() {
    // Must cover the same cells as the blast loops, as must the hover zone below.
    return GridMapUtils::GetNB8Grid(Crdnt, true);
}

void TrapIceMine::OnHoverDo() {
    OFTTrap::OnHoverDo();
    // A zone that is already up is kept, so repeated hovers do not stack zones.
    if (!MayShowActionZone() || actionHLZoneCtrl) return;
    std::vector<HighlightTileInfo> infos;
    for (::Crdnt c : GridMapUtils::GetNB8Grid(Crdnt, true)) infos.emplace_back("EnemyPreview_Att", c);
    actionHLZoneCtrl = HSV3ZoneCtrl::CreateNew(name() + " HL", this, &infos, nullptr, nullptr, nullptr, true);
}

void TrapIceMine::OnHoverLeaveDo() {
    OFTTrap::OnHoverLeaveDo();
    DestroyActionZone(actionHLZoneCtrl);
}
