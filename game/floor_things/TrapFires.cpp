#include "game/floor_things/TrapFires.h"

#include "engine/core/Log.h"
#include "game/combatants/Player.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/OFTCardReadThings.h"
#include "game/floor_things/OFTContainers.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorKinds.h"
#include "game/map/Map64Ctrl.h"

namespace {
// Thick snow melts to snow and ice to water, with one tip each; both tests read the floor as it
// was before the change.
void MeltFloorUnder(OFTTrap& fire) {
    Map64Ctrl* map = fire.OnGrid.Get();
    if (!map) return;
    FloorTile* floor = map->GetFloorGOByCrdnt(fire.Crdnt);
    const bool thickSnow = dynamic_cast<SnowThickTile*>(floor) != nullptr;
    const bool ice = dynamic_cast<IceTile*>(floor) != nullptr;
    if (thickSnow) {
        map->ChangeFloorRuntime(fire.Crdnt, "Snow");
        fire.ShowTip("stage_melt");
    } else if (ice) {
        map->ChangeFloorRuntime(fire.Crdnt, "Water");
        fire.ShowTip("stage_melt");
    }
}

// Props every fire leaves alone.
bool IsFireProofProp(OnFloorThing* oft) {
    return dynamic_cast<OFTC_FakeEnemy*>(oft) || dynamic_cast<OFTChargingPile*>(oft);
}
}  // namespace

void TrapFireAbout::RefreshOnPlayStart() {
    MeltFloorUnder(*this);
    if (Map64Ctrl* map = OnGrid.Get()) {
        if (dynamic_cast<BlackSandFloorTile*>(map->GetFloorGOByCrdnt(Crdnt))) RunCardFromCell("ec_emptyFire", true);
        // A new fire replaces an old one (the fire ghost, once it exists, stays beside it).
        for (TrapFireAbout* other : map->GetAllOnFloorThingTypeHere<TrapFireAbout>(Crdnt))
            if (other != this && !other->IsDestroying()) other->DestroyMe();
    }
    OFTTrap::RefreshOnPlayStart();
}

void TrapFire::RunTrapEffect(OnFloorThing* oft) {
    if (!oft || IsFireProofProp(oft)) return;
    if (auto* c = dynamic_cast<Creature*>(oft)) {
        if (dynamic_cast<Player*>(oft) && RunQueries::HasThisLA("la_c2A_skipFireTrapAndSpread")) return;
        SendRecord(this, c, EEffectFrom::Trap, std::nullopt, State("hs_actDebuff_onFire", GetOnFireCD()));
        WalkSnapshotIfPlayer(oft);
        DestroyMe();
        return;
    }
    if (auto* box = dynamic_cast<OFTContainer*>(oft)) box->Die();
}

void TrapFire::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return;
    // Reaches those the entering rule let pass: floaters and the player with the artifact.
    for (Creature* c : map->GetAllOnFloorThingTypeHere<Creature>(Crdnt))
        if (c->ActBuffDebuffHSMgr) c->ActBuffDebuffHSMgr->AddState(this, "hs_actDebuff_onFire", -1, GetOnFireCD());
}

void TrapBlueFire::RunTrapEffect(OnFloorThing* oft) {
    auto* c = dynamic_cast<Creature*>(oft);
    if (!c || c->NameKey == "e_elite_004_griffin" || c->NameKey == "e_038_tamer") return;
    SendRecord(this, c, EEffectFrom::Trap, std::nullopt, State("hs_actDebuff_onFire", 1), std::nullopt, false);
    WalkSnapshotIfPlayer(oft);
    DestroyMe();
}

void TrapDarkFire::RefreshOnPlayStart() {
    MeltFloorUnder(*this);
    OFTTrap::RefreshOnPlayStart();
}

void TrapDarkFire::RunTrapEffect(OnFloorThing* oft) {
    auto* p = dynamic_cast<Player*>(oft);
    if (!p) return;
    SendRecord(this, p, EEffectFrom::Trap, std::nullopt, State("hs_actDebuff_onFireDark", 1));
    p->TakeWalkSnapshot();
    if (!p->IsFloating) DestroyMe();
}

void TrapDarkFire::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    CountDownLifeTime(this, runtimeLifeTime);
}
