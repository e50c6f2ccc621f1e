#pragma once
// The ice mine: a step-on trap that explodes. A hittable thing stepping on it stops there and sets
// it off; any other removal (a fire planted on it, black gas, a trickster's trigger) explodes it
// too, unless ExplosionOnDestroy was cleared first. The blast hurts and freezes the first hittable
// thing on its cell and hurts and frostbites the first on each of the eight cells around; it
// kills containers, and holds the player's next action 1.5 s. A mine on water never explodes.
// Hovered in the player step it lights the nine cells it threatens. The blast tries the
// trickster's hit mark on what it hurts, so the template leaves CanMakeTricksterTrapHitMark off.
#include <optional>
#include <vector>

#include "game/floor_things/OFTTrap.h"

class HSV3ZoneCtrl;

class TrapIceMine : public OFTTrap {
public:
    static constexpr const char* kBoomCenterFX = "Prefabs/FXEffectInStage/IceMineBoomCenter";
    static constexpr const char* kBoomSideFX = "Prefabs/FXEffectInStage/IceMineBoomSide";

    int DmgOnCenter = 12;
    int DmgOnSide = 6;
    bool ExplosionOnDestroy = true;
    eng::Ref<HSV3ZoneCtrl> actionHLZoneCtrl;

    // The configured damages with the trickster's upgrade added.
    int GetDamageCenter() const { return DmgOnCenter + TricksterUpgrade(); }
    int GetDamageSide() const { return DmgOnSide + TricksterUpgrade(); }

    int GetDispIntVal1() override { return GetDamageCenter(); }
    int GetDispIntVal2() override { return GetDamageSide(); }
    // Every removal goes through here: the blast (when set), then the base destroy.
    void DestroyMe() override;
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    // The mine's cell and its eight neighbours inside the grid.
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override;
    void RunTrapEffect(OnFloorThing* oft) override;

private:
    void RunExplosion();
};
