#pragma once
// The dark mage's floor traps, built on the pop-up trap but fired by their own rules in every
// environment step after they are planted. Every blast is the neutral card "nc_darkmage_circle"
// run at one cell, the difficulty's attack percent added.
// - The black hole pulls the player one cell toward itself in each of the two steps after it is
//   planted and blasts its 3 by 3 block 0.5 s into the third; at once when the player lands on it.
// - The dark circle (and the void boom, which differs only by template) blasts a ring one cell
//   farther each round, warned a round ahead; a cell warned by another circle is not warned twice.
// - The dark mine rises in the second step and explodes when the player steps on it, leaving black
//   gas for one step; stepped on before it rose it only leaves the gas.
// The hole, the circle and the void boom never blast a cell an enemy stands on.
#include <vector>

#include "game/floor_things/TrapPop.h"
#include "game/map/HighlightTiles.h"

// The enemy card whose effect every blast of these traps plays (its damage, unless a trap sets its
// own, and the ladder's attack percent on top).
inline constexpr const char* kDarkMageBlastCard = "nc_darkmage_circle";

class TrapPop_DarkMageBlackHole : public TrapPop {
public:
    float SuckMoveDuration = 1.2f;
    int fired = 0;
    eng::Ref<HSV3ZoneCtrl> noticeZoneMove;

    void OnBeTrampled(OnFloorThing* oft) override;
    void DelayMineTriggers() override;
    void TryToFire() override;
    void Fire() override;
    void ShowHighlightActionZone() override;
    void DestroyHLActionZone() override;

    // The player's way to the hole (his own cell left out); empty without a living player or when
    // he stands on the hole.
    std::vector<::Crdnt> GetMovePath() const;
    void Boom();
    void CheckAndBoom();
};

class TrapPop_DarkMageCircle : public TrapPop {
public:
    int InitDistance = 2;
    int Damage = 18;
    int distance = 2;
    eng::Ref<HSV3ZoneCtrl> noticeZone;
    bool initNotFire = false;
    bool hasInitHSZone = false;

    int GetDispIntVal1() override { return Damage; }
    void DelayMineTriggers() override;
    void TryToFire() override;
    void Fire() override;
    std::optional<std::vector<HighlightTileInfo>> GetToRunHighlightZone() override { return std::vector<HighlightTileInfo>{}; }
    // Warns the ring at `distance`, less the cells another circle warns.
    void RedetectCircleAndNotice();
};

class TrapPop_VoidBoom : public TrapPop_DarkMageCircle {};

class TrapPop_DarkMageMine : public TrapPop {
public:
    int Damage = 15;
    int poppedUpStep = 0;
    eng::Ref<eng::GameObject> GOShadow;
    std::string GOShadowPath;

    void Awake() override;
    int GetDispIntVal1() override { return Damage; }
    void OnBeTrampled(OnFloorThing* oft) override;
    void DelayMineTriggers() override;
    void TryToFire() override;
    void Fire() override;
    std::optional<std::vector<HighlightTileInfo>> GetToRunHighlightZone() override { return std::vector<HighlightTileInfo>{}; }
    void BoomAndDestroy();
};

// The sum of the run's difficulty items "dfv2_item_enemyAttPrcnt" and "dfv2_item_bossAtkPrcntChap3".
int DarkMageTrapAtkAddPercent();
// The dark blast at a cell: "nc_darkmage_circle" (damage replaced when `damage` is at least 0, the
// difficulty's percent added) run from the cell as a card with no creature behind it; with
// skipEnemy, nothing on a cell an enemy stands on. False without the card.
bool DarkMageBlastAt(::Crdnt cell, int damage, bool skipEnemy);

