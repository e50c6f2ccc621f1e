/*
 * Charges the living player who stands within a post's range and then applies the extra effect of
 * the post's variant. The regular turn start and RunForNow both run RegenAP and then
 * RunExtraEffect; each of the two finds its own target, so a post with no player to charge can
 * still act. Artifacts are looked up by key at the moment of use: they widen the range, plant or
 * strengthen lightning spirits and hurt enemies that step in. LoadTemplate makes a post, and
 * PlaceOn must follow before the map knows it. Hovering creates one highlight zone, held until the
 * hover ends.
 */
#include "game/floor_things/OFTChargingPile.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyIntent.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/floor_things/OFTTrap.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
bool InRange(::Crdnt a, ::Crdnt b, int rng) { return GridMapUtils::GetBlockCntDistance(a, b) <= rng; }

// A dead player counts as no player, so callers need a single null test before they charge or
// highlight.
Player* LivingPlayer() {
    Player* p = HSDealerSteps::FightPlayer();
    return p && !p->HasDead() ? p : nullptr;
}

bool InPlayerStep() { return HSDealerSteps::RoundStep() == "FTRoundStepPlayerStep"; }
}  // namespace

OFTChargingPile* OFTChargingPile::LoadTemplate(const std::string& name) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !stage->MapCtrl) return nullptr;
    const std::string path = std::string(kTemplateDir) + name;
    if (!eng::Templates::Exists(path)) {
        eng::Log::Warning("charging post: no template " + path);
        return nullptr;
    }
    eng::GameObject* go = eng::Templates::Instantiate(path, stage->OnFloorThingRuntimeParent.Get());
    OFTChargingPile* pile = go ? go->GetComponent<OFTChargingPile>() : nullptr;
    if (!pile) {
        eng::Log::Warning("charging post: no post in the template " + path);
        // The copy already hangs under the stage's parent object, so without this it would stay
        // there as an object with no post.
        if (go) eng::Destroy(go);
        return nullptr;
    }
    go->SetActive(true);
    pile->PrefabFrom = path;
    return pile;
}

// The post is registered at its cell before RefreshOnPlayStart and the occlusion pass, so both
// work on a map that already holds it. Without a current map nothing happens and the post stays
// off the grid.
void OFTChargingPile::PlaceOn(::Crdnt at) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return;
    map->AddOnFloorThing(at, this);
    map->RefreshOnFloorThingsPos(at);
    RefreshOnPlayStart();
    map->CheckAndRefreshAllOcclusion(nullptr, true);
}

// The charge, the spirit bonus, the highlight and the magnetic strike all take their range from
// here, so a change of artifact counts from the next call. With the default of 3 the artifact
// gives 4.
int OFTChargingPile::GetChargeRng() { return ChargeRng + (RunQueries::HasThisLA("la_c2B_CPDist") ? 1 : 0); }

Player* OFTChargingPile::PlayerInRange() {
    Player* p = LivingPlayer();
    return p && InRange(p->Crdnt, Crdnt, GetChargeRng()) ? p : nullptr;
}

void OFTChargingPile::RefreshOnPlayStart() {
    OnFloorThing::RefreshOnPlayStart();
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    int posts = 0;
    for (OFTChargingPile* p : stage->GetAllOFTByType<OFTChargingPile>())
        if (!p->IsDestroying()) ++posts;
    // The third standing post is the first to pass. Posts already being destroyed are left out, so
    // a replaced post does not count twice.
    if (posts > 2) HSDealerSteps::UnlockAchievement("ACH_CP_3");
}

void OFTChargingPile::RefreshOnMyTurnStart() {
    OnFloorThing::RefreshOnMyTurnStart();
    RegenAP();
    RunExtraEffect();
}

// Leaves out the base class's turn-start work, which belongs to the regular turn only.
void OFTChargingPile::RunForNow() {
    RegenAP();
    RunExtraEffect();
}

void OFTChargingPile::RegenAP() {
    Player* p = PlayerInRange();
    if (!p) return;
    // The test comes before the points are added: with a maximum of 5, a player at 5 counts as
    // full, while one at 4 does not, although this charge brings him to 5.
    if (p->ActionPointCurr >= p->MaxSaveAP) {
        StageCtrl* stage = StageCtrl::Current();
        const bool spirits = stage && !stage->GetAllOFTByType<OFTLightningSpirit>().empty();
        if (spirits && p->ActMgr) {
            // The post may be destroyed during the wait, so the callback holds a checked reference
            // and does nothing once the post is gone.
            eng::Ref<OFTChargingPile> self(this);
            p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), this, [self] {
                if (self) self->DealOnPlayerAPMax();
            });
        } else {
            DealOnPlayerAPMax();
        }
    }
    // The points do not wait for the delayed spirit. On the delayed path DealAfterPlayerRegen also
    // runs before that spirit is planted; on the immediate path it runs after the planting.
    p->RegenerateActionPoint(ManaRestore);
    DealAfterPlayerRegen();
    MapFeedbackHooks::TextTip(eng::Localization::Translate("tip_manaCharged") + "+" + std::to_string(ManaRestore),
                              transform().position());
}

void OFTChargingPile::DealOnPlayerAPMax() {
    if (!RunQueries::HasThisLA("la_c2B_fullChargeMakeLS") || IsDestroying()) return;
    OFTLightningSpirit::PlantAt(Crdnt, 0);
}

void OFTChargingPile::DealAfterPlayerRegen() {
    const char* key = "la_c2B_chargeLS";
    if (!RunQueries::HasThisLA(key)) return;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return;
    // An artifact without a number adds 0, yet the spirit is still marked and the tip still shown.
    const int add = RunQueries::LAHoldingIntParam(key).value_or(0);
    bool any = false;
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(Crdnt, GetChargeRng(), false))
        for (OFTLightningSpirit* ls : map->GetAllOnFloorThingTypeHere<OFTLightningSpirit>(c))
            if (!ls->IsLA_chargeLS_Eff()) {
                ls->Damage += add;
                // The mark lives on the spirit, so it gets the bonus once, however many posts or
                // charges reach it later.
                ls->SetIsLA_chargeLS_Eff(true);
                ls->RefreshDamageDisp();
                MapFeedbackHooks::TextTip(eng::Localization::Translate(key), ls->transform().position());
                any = true;
                // At most one spirit per cell is strengthened in one charge. Of two unmarked
                // spirits on a cell, the second has to wait for a later charge.
                break;
            }
    if (any) HSDealerSteps::PlayLAEffectAnim(key);
}

void OFTChargingPile::OnBeTrampled(OnFloorThing* thing) {
    OnFloorThing::OnBeTrampled(thing);
    const char* key = "la_c2B_dmgOnStepInCP";
    auto* e = dynamic_cast<Enemy*>(thing);
    if (IsDestroying() || !e || !RunQueries::HasThisLA(key)) return;
    // Only enemies get this far, the player's own step does no harm. The hit carries no sender and
    // is attributed to the artifact.
    OFTTrap::SendRecord(nullptr, e, EEffectFrom::LegendArtifact,
                        OFTTrap::Damage(RunQueries::LAHoldingIntParam(key).value_or(0), EAttackAttribute::Lightning),
                        std::nullopt);
    MapFeedbackHooks::SharedSound("AttMoveSounds/MagicLightning");
}

// ---- the range shown on hover ----

void OFTChargingPile::OnHoverDo() {
    StageCtrl* stage = StageCtrl::Current();
    FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
    if (!rounds || rounds->CurrentStepName() != "FTRoundStepPlayerStep" || !EnemyIntent::MayShowActionZoneOn(Crdnt))
        return;
    ShowHighlightActionZone();
}

void OFTChargingPile::OnHoverLeaveDo() { DestroyHLActionZone(); }

std::vector<::Crdnt> OFTChargingPile::GetToRunHighlightZone() {
    if (!LivingPlayer()) return {};
    return GridMapUtils::GetAllGridsRadius(Crdnt, GetChargeRng(), true);
}

void OFTChargingPile::ShowHighlightActionZone() {
    // One zone at a time: a repeated hover keeps the existing zone, as a second one would
    // overwrite the only reference needed to unregister the first.
    if (actionHLZoneCtrl) return;
    std::vector<HighlightTileInfo> infos;
    for (::Crdnt c : GetToRunHighlightZone()) infos.emplace_back("PowerUpAble", c);
    if (infos.empty()) return;
    actionHLZoneCtrl = HSV3ZoneCtrl::CreateNew(std::string(ClassName()) + " " + name() + " HLActionZone", this, &infos,
                                               nullptr, nullptr, nullptr, true);
}

void OFTChargingPile::DestroyHLActionZone() {
    if (!actionHLZoneCtrl) return;
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) map->UnregisterHLSliceV3Ctrl(actionHLZoneCtrl.Get(), true);
    actionHLZoneCtrl = nullptr;
}

// ---- the variants ----

void OFTChargingPile_MOVP::RunExtraEffect() {
    // RunExtraEffect is called even when RegenAP found nobody, so the range has to be checked
    // again here.
    Player* p = PlayerInRange();
    if (!p) return;
    if (InPlayerStep())
        p->AddWalkStepPoint(1);
    else
        ++p->ExtraWalkStepNextTurn;
}

// The waiting defence is summed, not replaced: two posts in range outside the player step leave 14
// with the default of 7.
void OFTChargingPile_Shield::RunExtraEffect() {
    Player* p = PlayerInRange();
    if (!p) return;
    if (InPlayerStep())
        p->AddDefenseVal(DefenseVal);
    else
        p->DefenseValAddAfterTurnStart += DefenseVal;
}

void OFTChargingPile_Magnetic::RunExtraEffect() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    Enemy* target = nullptr;
    // Starting one above the range makes the strict comparison below do the range check too: with
    // range 3, an enemy at distance 3 is taken and one at 4 is not.
    int best = GetChargeRng() + 1;
    for (Enemy* e : stage->GetAllEnemies(true)) {
        if (e->HasDead() || e->IsHidingSomewhere) continue;
        const int d = GridMapUtils::GetBlockCntDistance(e->Crdnt, Crdnt);
        if (d < best) {
            best = d;
            target = e;
        }
    }
    if (!target) return;
    HSDealerSteps::RunEnemyCard("ec_lightningChain", nullptr, Crdnt, target->Crdnt,
                                HSDealerSteps::SetFirstAttDamage(Damage), true);
}
