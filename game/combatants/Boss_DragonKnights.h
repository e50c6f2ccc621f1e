#pragma once
// Chapter three's dragon fight. The dragon is joined by the dark knight when worn down to half HP;
// when the knight is worn down in turn it rides the dragon and both become the dark dragon knight.
// The fight's script (FightSP_BossDarkKnight) drops the knight in and merges the two; these are
// the bosses' sides: the dragon's phases, the rests in which a boss is immortal and only waits,
// and the HP rule that keeps the dragon and the knight alive until their phase changes.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/combatants/Enemy.h"

namespace eng {
class SpriteRenderer;
}
class FightSP_Ctrl;

// Fresh copies of the enemy cards of those keys, in order (the dragon's folder and the enemy's
// own loaded first); a key the index lacks logs one error and is left out.
std::vector<Enemy::CardPtr> BossFreshCards(Enemy& e, const std::vector<std::string>& keys);
// The card list becomes fresh copies of those keys; the AI starts its sequence anew, the next
// card is decided and the plan shown again. With setToRun, the plan is the first card at once.
void BossReplaceCards(Enemy& e, const std::vector<std::string>& keys, bool setToRun);
// The next card decided and the plan shown again.
void BossDecideAndShow(Enemy& e);
// Damage that never takes a boss of hpCurr HP below 1; an amount of 0 changes nothing.
int KeptAboveOne(int reduce, int hpCurr);
// A boss's rest: immortal with the "Immortal" body effect, its states told "OnMyDestroy", every
// negative state removed when asked, and no walking. The caller sets the wait card.
void BossBeginRest(Enemy& e, bool removeNegatives);
// One copy of `model` under the stage's effects at `sr`'s place, scale, sprite and layer, one
// order below it, named "SRDarkShadow": `color` fading out and a random drift of up to `distance`
// over `duration`, gone 0.2 s after.
void MakeBossShadowCopy(eng::SpriteRenderer& model, eng::SpriteRenderer& sr, eng::Color color, float distance,
                        float duration);
// The stage's fight script becomes `script` and the run's chapter-3 boss `bossName`.
void BossNameStageScript(FightSP_Ctrl* script, const char* bossName);
// A boss template's fields: the hittable thing's and the enemy's.
void LoadBossTemplateFields(Enemy& e, const nlohmann::json& j);

class Boss_TheDragon : public Enemy {
public:
    enum class EPhase { MeetPlayer = 0, Rest = 1, WithKnight = 2, Rest2 = 3 };
    EPhase Phase = EPhase::MeetPlayer;
    float HPFillRateToRunRest1 = 0.5f;
    float HPFillRateToRunRest2 = 0.5f;

    // The enemy's set-up, then the fight's script on the stage's object naming this dragon.
    void RefreshOnPlayStart() override;
    // Damage never takes it below 1 HP; the phase thresholds rest it.
    void ReduceHP(int reduce) override;
    // Nothing when already immortal: immortal, negative states gone, no walking, only waits.
    void EnterImmortalStateToRest();
    void DoAfterKnightLanding();
    // WithKnight: also ends the first rest's immortality, so the second rest can be reached.
    void RunOnRegenOK();
    void EnterImmortalStateToBeRide();
};

class Boss_DarkKnight : public Enemy {
public:
    enum class EPhase { WithDragon = 0, ReadyToRide = 1 };
    EPhase Phase = EPhase::WithDragon;
    float HPFillRateToRunRide = 0.5f;
    float SRShadowInterval = 0.05f;
    float SRShadowDistance = 0.1f;
    float SRShadowDuration = 0.1f;
    eng::Color SRShadowInitColor{0, 0, 0, 0.6f};
    // Game time of the next shadow copy; -1: the trail is off.
    float nextCopySRAt = -1;

    void ReduceHP(int reduce) override;
    void Update() override;
    // Like the dragon's rest, but the knight keeps its states.
    void EnterImmortalStateToRest();
    void StartSRShadow();
    // One fading copy of the sprite under the stage's effects, gone SRShadowDuration + 0.2 s later.
    void MakeShadowCopy();
};

// The merged boss: a plain enemy that dies normally.
class Boss_DarkDragonKnight : public Enemy {};

// The three by class name, with the enemy's template fields.
void RegisterDragonKnightFight();
