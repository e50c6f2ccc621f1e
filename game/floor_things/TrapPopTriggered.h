#pragma once
// The three pop-up traps that use the whole machine of TrapPop: triggers on the cells they
// threaten, a pop when a creature stands on one at the round's start or the self-pop round has
// come, and a fire one environment step later.
// - The arrow trap shoots its enemy card from its cell into the four directions, with its damage
//   (plus the trickster's upgrade) on the card's first effect.
// - The poison gas trap releases its enemy card's cloud, poisoning with its countdown (plus the
//   upgrade) as value and countdown.
// - The alive ice takes one round more: the first fire lifts it (Floating), a later one dashes it
//   along the shortest clear straight line of at most 8 cells into the creature at its end.
// A trickster's run marks the enemies they hit; "la_c3_trapAddPoison" poisons them. The arrows and
// the gas show no hover zone when their card is missing: they would fire nothing.
#include <string>
#include <vector>

#include "game/floor_things/TrapPop.h"

class TrapPop_AliveIce : public TrapPop {
public:
    enum class EFloatState { None = 0, HalfOn = 1, Floating = 2 };

    EFloatState FloatState = EFloatState::None;
    eng::Ref<eng::ParticleSystem> PSOnFloating;
    eng::Ref<eng::GameObject> GOShadow;
    std::string PSOnFloatingPath, GOShadowPath;  // the template's paths below the ice, resolved on wake
    std::string SoundOnDestroy = "TrapSounds/IceMineBoom";

    void Awake() override;
    // The number shown with the ice: its impact damage + 1.
    int GetDispIntVal1() override { return DmgFromMyImpact + 1; }
    void DestroyMe() override;
    // Triggers along the four lines of 3 cells; anything that can be hit lets a line go on.
    void DelayMineTriggers() override;
    void PopAndReady() override;
    // In HalfOn it lifts the ice and dashes at once; otherwise one fire.
    void FireDirectly() override;
    void Fire() override;
    // The four lines of up to 8 cells, each stopped after its first blocked cell.
    std::optional<std::vector<HighlightTileInfo>> GetToRunHighlightZone() override;

    // The straight lines (X_Positive, Y_Negative, X_Negative, Y_Positive) whose first blocked cell
    // within 8 holds a creature, each ending with that cell.
    std::vector<std::vector<::Crdnt>> GetPossibleWays() const;
    // The floating look; the ice's "Floating" animation calls it ("StartFloatingAnim").
    void StartFloatingAnim();
};

class TrapPop_Arrows : public TrapPop {
public:
    int Damage = 11;

    int GetDamage() const { return Damage + TricksterUpgrade(); }
    int GetDispIntVal1() override { return GetDamage(); }
    // Triggers along the four lines of 3 cells; a creature lets a line go on.
    void DelayMineTriggers() override;
    void Fire() override;
    std::optional<std::vector<HighlightTileInfo>> GetToRunHighlightZone() override;
};

class TrapPop_PoisonGas : public TrapPop {
public:
    int DebuffCD = 5;

    int GetDebuffCD() const { return DebuffCD + TricksterUpgrade(); }
    int GetDispIntVal1() override { return GetDebuffCD(); }
    // Triggers on the cells within block distance 2, row by row; the first blocked cell without a
    // creature ends the placing.
    void DelayMineTriggers() override;
    void Fire() override;
    std::optional<std::vector<HighlightTileInfo>> GetToRunHighlightZone() override;
};
