#pragma once
// Chapter three's dark mage and its two servant warriors. The mage fights a power test that ends
// when it is brought down to 1 HP, floats immortal while the warriors fight for it, and finally
// rages in one of two styles, chosen by the warrior it absorbs, in which it can die. Its fight
// script (FightSP_BossDarkMage) plays the dialogues, moves it, summons and absorbs the warriors;
// these are the creatures' sides.
//
// Promises:
// - Outside the rampage damage never takes the mage below 1 HP; in the rampage it dies as any
//   enemy.
// - A warrior put to rest as its HP runs out keeps 1 HP and does not die.
// - A warrior reports its death to the stage's dark-mage script before it dies, so the script can
//   choose which warrior to keep.
#include <string>

#include "engine/core/Math.h"
#include "game/combatants/Enemy.h"

namespace eng {
class SpriteRenderer;
}

class Boss_DarkMage : public Enemy {
public:
    enum class EPhase { PowerTest = 0, FloatAndGod = 1, MagicRampage = 2 };
    EPhase Phase = EPhase::PowerTest;
    int Phase3StyleA_HPMaxAdd = 120;
    float SRShadowInterval = 0.05f;
    float SRShadowDistance = 0.1f;
    float SRShadowDuration = 0.1f;
    eng::Color SRShadowInitColor{0, 0, 0, 0.6f};
    // The model of each shadow copy: a hidden sprite below the mage; the template names its path.
    eng::Ref<eng::SpriteRenderer> SRShadowTemplate;
    std::string SRShadowTemplatePath;
    // Game time of the next shadow copy; -1: the trail is off.
    float nextCopySRAt = -1;

    void Awake() override;
    // The enemy's set-up, then the fight's script on the stage's object naming this mage, and the
    // run's chapter-3 boss "DarkMage".
    void RefreshOnPlayStart() override;
    void ReduceHP(int reduce) override;
    void Update() override;
    // Nothing when already immortal: immortal, negative states gone, no walking, only waits.
    void EnterImmortalStateToRest();
    void ChangeAIToOnlyWait();
    void StopImmortal();
    // Full HP, no walking, the shadow trail and the four floating cards; stays immortal.
    void StartPhaseFloatAndGod();
    void StartSRShadow();
    // Style 1 (A): 120 more HP maximum and steel body; 2 (B): force body; both heal to full.
    void StartPhaseMagicRampage(int styleIdx);
    // One fading copy of SRShadowTemplate at the sprite, gone SRShadowDuration + 0.2 s later.
    void MakeShadowCopy();
};

// The two servant warriors, identical but for the script field they fill and their wait card.
class Servitor_XWarrior : public Enemy {
public:
    void RefreshOnPlayStart() override;
    void Die() override;
    // Nothing when already immortal: immortal with at least 1 HP, negative states gone, no walking,
    // only waits.
    void EnterImmortalStateToRest();
    void ChangeAIToOnlyWait();

protected:
    virtual int Number() const = 0;
    virtual const char* WaitCardKey() const = 0;
};

class Servitor_X1 : public Servitor_XWarrior {
protected:
    int Number() const override { return 1; }
    const char* WaitCardKey() const override { return "ec_xwarrior1_wait"; }
};

class Servitor_X2 : public Servitor_XWarrior {
protected:
    int Number() const override { return 2; }
    const char* WaitCardKey() const override { return "ec_xwarrior2_wait"; }
};

// The mage and the warriors by class name, with the enemy's template fields.
void RegisterDarkMageFight();
