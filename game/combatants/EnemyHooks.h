#pragma once
// What an enemy reaches of the fight screen (its on-head display and the body effects), as
// hooks. The subsystems that bring them wire them; unwired, each does nothing (tests record them).
#include <functional>
#include <memory>
#include <string>

class Creature;
class Enemy;
class CardV3Define;

struct EnemyHooks {
    // The HUD shows the card as the enemy's plan, or hides the plan.
    static inline std::function<void(Enemy*, const std::shared_ptr<CardV3Define>&, bool withShow)> SetEnemyPlan;
    static inline std::function<void(Enemy*)> HideEnemyPlan;
    // The HUD's my-turn tip.
    static inline std::function<void(Creature*)> ShowMyTurnTip;
    static inline std::function<void(Creature*)> HideMyTurnTip;
    // The enemy's speech bubble with a translated text for the given seconds.
    static inline std::function<void(Enemy*, const std::string& text, float seconds)> ShowSpeech;
    // A small display effect over the body ("MumateFX" at the foot).
    static inline std::function<void(Creature*, const std::string& name)> CreateFootDispEffect;
    // The act tip panel's environment or trap kill tip with its award money at the enemy.
    static inline std::function<void(Enemy*, const std::string& text, int money)> ShowEnvTrapKillTip;
    // The act tip panel hears of a kill by the player outside the player's steps.
    static inline std::function<void(Enemy*)> NTFEnemyNotInPlayerRoundKill;

    static void Reset() {
        SetEnemyPlan = nullptr;
        HideEnemyPlan = nullptr;
        ShowMyTurnTip = nullptr;
        HideMyTurnTip = nullptr;
        CreateFootDispEffect = nullptr;
        ShowSpeech = nullptr;
        ShowEnvTrapKillTip = nullptr;
        NTFEnemyNotInPlayerRoundKill = nullptr;
    }
};
