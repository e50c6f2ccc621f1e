#pragma once
// What the card refreshers, the usable filters and the reward pool ask of the fight screen and
// of the player's class controllers, which are built in later subsystems (the piles, hand and
// selection are the fight's FightDeck). The fight screen and the combatants set these when they
// exist; tests set their own. Unset, a hook reads as "not there": no starshield or trickster controller,
// no round with attack plays, no offensive plan; the two rebuild calls do nothing.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CardV3Define;
class Creature;
class Enemy;

struct CardFightHooks {
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;

    // CardCtrlV3ST_Play::RefreshTotalEffectBySelectedCards, and whether the total-effect
    // preview shows its target part (TotalEffectPreviewCtrl.TargetActorPreviewGO active).
    static inline std::function<void()> RefreshTotalEffect;
    static inline std::function<bool()> IsTargetPreviewShown;

    // The player's starshield controller, none when it has none.
    struct Starshield {
        int currCombo = 0;
        int MaxCombo = 0;
        int starEatCnt = 0;
        bool IsMaxCombo() const { return currCombo >= MaxCombo; }
    };
    static inline std::function<std::optional<Starshield>(Creature* player)> StarshieldOf;
    // The player's trickster controller: its threat and its effect start value.
    struct Trickster {
        int ThreatVal = 0;
        int EffStartVal = 0;
    };
    static inline std::function<std::optional<Trickster>(Creature* player)> TricksterOf;
    // Player::RoundThatAttCardsPlay and RoundThatMultiAttCardsPlay hold the round.
    static inline std::function<bool(Creature* player, int round)> PlayedAttCardsInRound;
    static inline std::function<bool(Creature* player, int round)> PlayedMultiAttCardsInRound;
    // Enemy::IsOffensivePlan.
    static inline std::function<bool(Enemy*)> IsOffensivePlan;

    static void RebuildTotalEffect() {
        if (RefreshTotalEffect) RefreshTotalEffect();
    }
    static void Reset() {
        RefreshTotalEffect = nullptr;
        IsTargetPreviewShown = nullptr;
        StarshieldOf = nullptr;
        TricksterOf = nullptr;
        PlayedAttCardsInRound = nullptr;
        PlayedMultiAttCardsInRound = nullptr;
        IsOffensivePlan = nullptr;
    }
};
