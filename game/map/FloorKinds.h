#pragma once
// The six floor kinds that give a cell a rule when something enters or leaves it: ice slides a
// creature one cell on and cracks, cracked ice breaks into water, thick snow chills, swamp and
// water weaken and put out fire, water sinks what is marked to sink. They also offer the
// freezing and cracking that states, tile effects and card dealers call. The templates "Ice",
// "IceCracked" and "Water" turn into each other through the grid's floor change.
//
// A kind that changes its own cell's floor is destroyed by that change: after it, a kind's
// operation touches none of its own members.
#include "game/map/FloorTile.h"

class BlackSandFloorTile : public FloorTile {
public:
    float ExplosionSpreadCD = 0.15f;
    float lastExplosionAt = -1;

    void NTFExplosion();
    bool CanExplosionSpreadNow() const;
};

class IceTile : public FloorTile {
public:
    // Set in the template: the ice breaks straight into water under whoever enters.
    bool IsDirectDropWater = false;

    void OnBeStepIntoRun(OnFloorThing* thing) override;
    // The cell becomes cracked ice; this floor is gone afterwards.
    void Crack();
    // The end of a slide: the player finds its walkable area again.
    static void OnPlayerStepInEndDo();
};

class IceCrackedTile : public FloorTile {
public:
    void OnBeStepIntoRun(OnFloorThing* thing) override;
    void ChangeToWater();
    // False while no fight runs or when the cell holds anything but a single pop-trap trigger.
    bool Freeze();
    // True only on an empty cell next to ice or cracked ice.
    bool DetectAndFreeze();
};

class SnowThickTile : public FloorTile {
public:
    void OnBeStepIntoRun(OnFloorThing* thing) override;
};

class SwamptLandTile : public FloorTile {
public:
    void OnBeStepIntoRun(OnFloorThing* thing) override;
    void OnBeStepOutRun(OnFloorThing* thing) override;
    std::shared_ptr<eng::Sprite> GetEffIconOnStepIn() override;
};

class WaterFloorTile : public FloorTile {
public:
    void Start() override;
    void OnBeStepIntoRun(OnFloorThing* thing) override;
    void OnBeStepOutRun(OnFloorThing* thing) override;
    std::shared_ptr<eng::Sprite> GetEffIconOnStepIn() override;
    bool Freeze();
    bool DetectAndFreeze();
};
