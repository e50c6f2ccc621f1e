/*
 * Gives the wizard's player its attack parameters for one of two modes. Each switch runs through
 * SwitchTo: BeforeSwitchTo may refuse it or announce it, then the mode is stored, the placing and
 * release zones are rebuilt, the carrier row is applied, the property event fires and the session
 * remembers the mode. The player must be set beforehand, or only the mode and the session value
 * change.
 */
#include "game/combatants/MagePlayerCtrl.h"

#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {
using Mode = MagePlayerCtrl::EMageOffensiveMode;

struct CarrierRow {
    const char* charactor;
    Mode mode;
    const char* container;
    const char* sound;
    const char* animOnTile;
};
constexpr CarrierRow kCarrierRows[] = {
    {"Wizard_Fire", Mode::Projectile, "FireProjectile", "AttMoveSounds/MagicFire", "MagicFireNotDmgSelf"},
    {"Wizard_Fire", Mode::GridTarget, "EmptyActContainer", "AttMoveSounds/MagicFire", "MagicFireNotDmgSelf"},
    {"Wizard_Lightning", Mode::Projectile, "LightningProjectile", "AttMoveSounds/MagicLightning", "Electric"},
    {"Wizard_Lightning", Mode::GridTarget, "EmptyActContainer", "AttMoveSounds/MagicLightningLand",
     "MagicLightningNotDmgSelf"},
};
}  // namespace

void MagePlayerCtrl::Awake() {
    // A player already given through SetPlayer is kept.
    if (!p) p = gameObject()->GetComponent<Player>();
}

void MagePlayerCtrl::InitOffensiveMode() {
    const std::string keep = GameAppData::Instance()->GetConfigValue(GameAppData::ESysConfig::SysConf_MageModeKeep);
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (keep == "keep") {
        // With "keep" but no session there is nothing to restore, so the projectile mode is taken.
        // A setting text other than the two tested here gives the grid target mode.
        if (sess && sess->LastMageOffensiveMode != Mode::Projectile)
            SwitchToGridTargetMode();
        else
            SwitchToProjectileMode();
    } else if (keep == "resetPrjctl") {
        SwitchToProjectileMode();
    } else {
        SwitchToGridTargetMode();
    }
}

bool MagePlayerCtrl::BeforeSwitchTo(Mode to) {
    const bool begun = p && p->HasInitOnPlayStart();
    if (begun && p->IsHoldingActBuffDebuff("hs_actDebuff_noMageModeSw")) {
        MapFeedbackHooks::TextTip(eng::Localization::Translate("hs_actDebuff_noMageModeSw"), p->transform().position());
        return false;
    }
    if (begun && mageOffensiveMode != to) {
        // Listeners run before the new mode is stored, so one that reads mageOffensiveMode here
        // still sees the old mode.
        p->TriggerForHSMgrs("OnMageAttModeChng");
        if (auto* inventory = LegendArtifactInventory::OfRun())
            inventory->NTFAndRunEffect(LegendArtifactInventory::ETrigger::AfterMageModeSwitch);
    }
    return true;
}

void MagePlayerCtrl::SwitchToProjectileMode() { SwitchTo(Mode::Projectile); }

void MagePlayerCtrl::SwitchToGridTargetMode() { SwitchTo(Mode::GridTarget); }

void MagePlayerCtrl::SwitchTo(Mode to) {
    if (!BeforeSwitchTo(to)) return;
    mageOffensiveMode = to;
    if (p) {
        const bool projectile = to == Mode::Projectile;
        p->CoreActAttContainerType =
            projectile ? EActionEffectContainerType::Projectile : EActionEffectContainerType::TargetPos;
        // New parameter objects are made at each switch, so a holder of the earlier ones doesn't
        // see them change.
        auto place = std::make_shared<PlaceZoneParamsDefine>();
        place->ZoneStyle = projectile ? PlaceZoneParamsDefine::EZoneStyle::ProjectileLines
                                      : PlaceZoneParamsDefine::EZoneStyle::GridDistance;
        place->Length = 3;
        p->CoreActPlaceZoneParams = place;
        // Cleared for both modes first; otherwise the grid target mode would inherit the
        // projectile's release zone.
        p->CoreActReleaseZoneParams = nullptr;
        if (projectile) {
            auto release = std::make_shared<ReleaseZoneParamsDefine>();
            release->ReleaseZoneMethod = ReleaseZoneParamsDefine::EReleaseZoneMethod::RelToPlacePos;
            release->PlacePosRelStyle = ReleaseZoneParamsDefine::EPlacePosRelStyle::ProjectileEndOKPos;
            p->CoreActReleaseZoneParams = release;
        }
    }
    ResetMageCoreActContainerThings();
    if (p) p->TriggerSomePropChangeEvent();
    // A refused switch has returned above, so the session only receives a mode that was really
    // set.
    if (GameSessionData* sess = GameCtrlQueries::Get().Session()) sess->LastMageOffensiveMode = mageOffensiveMode;
}

void MagePlayerCtrl::SwitchMode() {
    if (mageOffensiveMode != Mode::Projectile)
        SwitchToProjectileMode();
    else
        SwitchToGridTargetMode();
}

void MagePlayerCtrl::ResetMageCoreActContainerThings() {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (!p || !sess) return;
    // A row must match both character and mode. A character listed for one mode needs a row for
    // the other too, or a switch would leave the former mode's carrier, sound and animation in
    // place.
    for (const CarrierRow& row : kCarrierRows)
        if (sess->CharactorNameKey == row.charactor && mageOffensiveMode == row.mode) {
            p->CoreActAttContainerName = row.container;
            p->CoreActAttSound = row.sound;
            p->CoreActAttAnimEffectOnTileName = row.animOnTile;
            return;
        }
}
