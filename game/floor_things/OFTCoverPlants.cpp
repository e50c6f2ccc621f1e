/*
 * Plants act through a pair of trample hooks: the enter hook gives a creature its states and fades
 * the sprite, the leave hook restores the sprite and, for bushes and thorns, takes the cover or
 * strike-back away. States go through the creature's state manager, directly or inside a trap
 * record. The snowy tree works apart from this: ShakeSnowDown runs once, guarded by hasSnowDown,
 * and either applies the sprite change and cell effects at once or schedules both. ImpactDestroy
 * forces the immediate form if the tree is still loaded with snow.
 */
#include "game/floor_things/OFTCoverPlants.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/cards/CardRefreshDealerUtil.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
constexpr const char* kReduceDmg = "hs_envBuff_reduceDmg";
constexpr const char* kCold = "hs_actDebuff_cold";
constexpr const char* kStrikeBack = "hs_actBuff_strikeBack";

void SeeThrough(OnFloorThing* plant, bool inside) {
    if (plant->SR) plant->SR->color = eng::Color{1, 1, 1, inside ? 0.6f : 1.0f};
}

// Does nothing for a null creature or one without a state manager. The giver is handed on
// unchecked, and the snowy tree passes null there.
void Give(Creature* c, OnFloorThing* giver, const char* key, int value, int rounds) {
    if (c && c->ActBuffDebuffHSMgr) c->ActBuffDebuffHSMgr->AddState(giver, key, value, rounds);
}

// A walk reset back into the plant leaves the flag set: the chill is skipped and the flag kept for
// the next trap.
void ChillUnlessSkipped(Creature* c, OnFloorThing* giver) {
    if (!c->IsSkipWalkStepIntoEffThisTime) Give(c, giver, kCold, 1, 2);
}

// Leaving a bush: every damage reduction goes, whichever bush gave it.
void LeaveBush(OnFloorThing* bush, OnFloorThing* oft) {
    if (auto* c = dynamic_cast<Creature*>(oft); c && c->ActBuffDebuffHSMgr)
        c->ActBuffDebuffHSMgr->RemoveAllHSByKey(kReduceDmg);
    // Outside the creature test, so the sprite turns opaque again whatever kind of thing leaves.
    SeeThrough(bush, false);
}
}  // namespace

void OFTShrub::OnBeTrampled(OnFloorThing* oft) {
    OnFloorThing::OnBeTrampled(oft);
    auto* c = dynamic_cast<Creature*>(oft);
    if (!c) return;
    Give(c, this, kReduceDmg, -1, 1);
    SeeThrough(this, true);
}

void OFTShrub::OnBeTrampledLeave(OnFloorThing* oft) {
    if (!oft) return;
    OnFloorThing::OnBeTrampledLeave(oft);
    LeaveBush(this, oft);
}

void OFTShrubSnow::OnBeTrampled(OnFloorThing* oft) {
    OnFloorThing::OnBeTrampled(oft);
    auto* c = dynamic_cast<Creature*>(oft);
    // A dead or vanishing creature gets no state and does not fade the bush, but the base hook has
    // already run for it.
    if (!c || c->HasDead() || c->IsDestroying()) return;
    if (c->ActBuffDebuffHSMgr) {
        ChillUnlessSkipped(c, this);
        Give(c, this, kReduceDmg, -1, 1);
    }
    OFTTrap::WalkSnapshotIfPlayer(c);
    SeeThrough(this, true);
}

void OFTShrubSnow::OnBeTrampledLeave(OnFloorThing* oft) {
    if (!oft) return;
    OnFloorThing::OnBeTrampledLeave(oft);
    LeaveBush(this, oft);
}

void OFTIcePlant::OnBeTrampled(OnFloorThing* oft) {
    OnFloorThing::OnBeTrampled(oft);
    auto* c = dynamic_cast<Creature*>(oft);
    // Something floating over the plant is neither chilled nor hidden, so the sprite stays opaque
    // too.
    if (!c || c->IsFloating) return;
    ChillUnlessSkipped(c, this);
    OFTTrap::WalkSnapshotIfPlayer(c);
    SeeThrough(this, true);
}

void OFTIcePlant::OnBeTrampledLeave(OnFloorThing* oft) {
    if (!oft) return;
    OnFloorThing::OnBeTrampledLeave(oft);
    // Only the look is undone here; a chill already given stays on the creature for its own
    // rounds.
    SeeThrough(this, false);
}

void OFTThorns::OnBeTrampled(OnFloorThing* oft) {
    OnFloorThing::OnBeTrampled(oft);
    auto* c = dynamic_cast<Creature*>(oft);
    if (!c) return;
    // Damage and strike-back travel in one record. BuffVal must still hold the same value when the
    // creature leaves, because the leave hook takes off that amount.
    OFTTrap::SendRecord(this, c, EEffectFrom::Env, OFTTrap::Damage(Damage), OFTTrap::State(kStrikeBack, -1, BuffVal));
    SeeThrough(this, true);
    OFTTrap::WalkSnapshotIfPlayer(c);
}

void OFTThorns::OnBeTrampledLeave(OnFloorThing* oft) {
    if (!oft) return;
    OnFloorThing::OnBeTrampledLeave(oft);
    SeeThrough(this, false);
    auto* c = dynamic_cast<Creature*>(oft);
    // Checked after the sprite is restored, so a creature that died inside still leaves the plant
    // opaque.
    if (!c || c->HasDead()) return;
    // With the default Damage of 3, a creature that walks through is sent 3 on entering and 3 on
    // leaving. A Damage of 0 sends nothing here, while the entry record still goes out because it
    // carries the strike-back.
    if (Damage > 0) OFTTrap::SendRecord(this, c, EEffectFrom::Trap, OFTTrap::Damage(Damage), std::nullopt);
    // Lowers strike-back by BuffVal instead of removing the key as the bushes do with their cover.
    if (c->ActBuffDebuffHSMgr) c->ActBuffDebuffHSMgr->ForceReduceRuntimeEffectVal(kStrikeBack, BuffVal);
}

// ---- snowy tree ----

void OFTSnowyTree::ShakeSnowDown(bool withDelay) {
    StageCtrl* stage = StageCtrl::Current();
    // With no stage running the flag stays false, so the tree can still be shaken later.
    if (hasSnowDown || !stage) return;
    hasSnowDown = true;
    CanCreatureHideOut = false;
    NameKey = "oft_highland_treeNoLeaf1";
    DescKey = "oft_highland_treeNoLeaf1_desc";
    eng::Log::Info(name() + " shakes its snow down at " + OFTTrap::CellText(Crdnt));
    OFTTrap::SpawnFXAt(kTreeFX, transform().position());
    MapFeedbackHooks::SharedSound("EnvInteractives/TreeSnowDrop");
    if (Map64Ctrl* map = OnGrid.Get())
        for (::Crdnt c : CanSnowDownNBs()) OFTTrap::SpawnFXAt(kCellFX, map->GetPosOnTile(c, false));
    // The immediate form finishes all its work before returning, which ImpactDestroy needs because
    // a delayed call would find the tree already going away.
    if (!withDelay) {
        ChangeSRToSnowDown();
        DetectAndMakeSnowDownEffects();
        return;
    }
    // The player waits as long as the effects are delayed. By default the sprite changes at 0.2
    // and the cells are hit at 0.4, when the wait ends.
    OFTTrap::PlayerWaits(EffectDelay, this);
    Invoke("ChangeSRToSnowDown", SRChangeDelay, [this] { ChangeSRToSnowDown(); });
    Invoke("DetectAndMakeSnowDownEffects", EffectDelay, [this] { DetectAndMakeSnowDownEffects(); });
}

std::vector<::Crdnt> OFTSnowyTree::CanSnowDownNBs() const { return GridMapUtils::GetNB4Grid(Crdnt, false); }

void OFTSnowyTree::ChangeSRToSnowDown() {
    // May run from a delayed call, by which time the tree can already be on its way out.
    if (IsDestroying()) return;
    if (SR && !AfterSnowDownSprite.empty()) SR->sprite = eng::Sprite::Load(AfterSnowDownSprite);
    if (OnOccShowSR && !AfterSnowDownOccSprite.empty()) OnOccShowSR->sprite = eng::Sprite::Load(AfterSnowDownOccSprite);
}

void OFTSnowyTree::DetectAndMakeSnowDownEffects() {
    Map64Ctrl* map = OnGrid.Get();
    if (IsDestroying() || !map || !StageCtrl::Current()) return;
    bool any = false;
    for (::Crdnt c : CanSnowDownNBs()) {
        if (!GridMapUtils::IsInMap(c)) continue;
        // Comes before the floor tests, so a creature is slowed on whatever floor it stands, even
        // where no snow can settle.
        if (auto* creature = map->GetOnFloorThingTypeHere<Creature>(c)) {
            Give(creature, nullptr, "hs_actDebuff_lessMove", -1, 1);
            any = true;
        }
        FloorTile* floor = map->GetFloorGOByCrdnt(c);
        if (!floor || (floor->NameKey != "flr_snow" && floor->NameKey != "flr_snowRoad")) continue;
        // A cell that cannot be entered is passed over unless a hittable thing is on it.
        if (!map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<OFTCanBeHit>(c)) continue;
        for (TrapFireAbout* fire : map->GetAllOnFloorThingTypeHere<TrapFireAbout>(c))
            if (dynamic_cast<TrapFire*>(fire) || dynamic_cast<TrapSmallFire*>(fire) ||
                dynamic_cast<TrapBlueFire*>(fire))
                fire->DestroyMe();
        // A big snowball on the cell takes the snow as an extra layer, and the floor under it
        // stays as it is.
        if (auto* ball = map->GetOnFloorThingTypeHere<OFTC_BigSnowBall>(c))
            ball->AddRolledSnowLayer();
        else
            map->ChangeFloorRuntime(c, "SnowThick");
        any = true;
    }
    // Waits only if a creature was slowed or snow settled; a shake over bare, empty cells costs no
    // time.
    if (any) OFTTrap::PlayerWaits(1.0f, nullptr);
}

void OFTSnowyTree::ImpactDestroy() {
    if (!hasSnowDown) {
        // Must precede the base call, since the cell effects are dropped once the tree is being
        // destroyed. The tree's own cell is not among its neighbours, so it gets thick snow
        // separately.
        ShakeSnowDown(false);
        if (Map64Ctrl* map = OnGrid.Get()) map->ChangeFloorRuntime(Crdnt, "SnowThick");
    }
    OnFloorThing::ImpactDestroy();
}
