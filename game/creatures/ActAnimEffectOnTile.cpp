/*
 * Keeps a cell with the effects released on it and, when started, derives from their attack
 * attributes and debuff names whether the grid should spread them, and as which type. With no
 * effects set, StartEffect only counts the call.
 */
#include "game/creatures/ActAnimEffectOnTile.h"

#include "game/cards/CardV3Actuator.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"

void ActAnimEffectOnTile::SetParams(OnFloorThing* executor, ::Crdnt crdnt,
                                    const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>& effects,
                                    const ActReleasePosPreview& preview) {
    User = executor;
    Crdnt = crdnt;
    triggerAndEffects = effects;
    // The preview is copied into an object of its own, whereas the effect list copies only
    // pointers and shares its records with the caller.
    releasePosPreview = std::make_shared<ActReleasePosPreview>(preview);
}

bool ActAnimEffectOnTile::HasAttribute(EAttackAttribute att) const {
    for (const auto& t : triggerAndEffects)
        if (t && t->GetAttackAttribute() == att) return true;
    return false;
}

void ActAnimEffectOnTile::StartEffect() {
    ++StartedCnt;
    bool burning = HasAttribute(EAttackAttribute::Fire) || HasAttribute(EAttackAttribute::Explosion);
    for (const auto& t : triggerAndEffects)
        if (t && t->GetBuffDebuffName() == "hs_actDebuff_onFire") burning = true;
    const bool lightning = HasAttribute(EAttackAttribute::Lightning) && ShouldLightningSpread;
    // At most one spread is requested, and lightning wins: fire and lightning together ask for
    // Lightning, but for Explosion once ShouldLightningSpread is off.
    if (!(ShouldExplosionSpread && burning) && !lightning) return;
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return;
    map->RequestTileSpread(Crdnt,
                           lightning ? Map64Ctrl::ETileSpreadType::Lightning : Map64Ctrl::ETileSpreadType::Explosion,
                           triggerAndEffects, releasePosPreview ? *releasePosPreview : ActReleasePosPreview{});
}
