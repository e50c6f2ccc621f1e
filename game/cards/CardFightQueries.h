#pragma once
// What the card refreshers, the usable filters and the reward pool ask of the fight screen and
// of the player's class controllers, which are built in later subsystems (the piles, hand and
// selection are the fight's FightDeck). The fight screen implements it and game/boot sets it;
// tests set their own. With none set each answer reads as "not there": no starshield or
// trickster controller, no round with attack plays, no offensive plan, no target preview; the
// rebuild does nothing.
#include <memory>
#include <optional>
#include <vector>

#include "game/core/WiredInterface.h"

class CardV3Define;
class Creature;
class Enemy;

class CardFightQueries : public WiredInterface<CardFightQueries> {
public:
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;

    // The player's starshield controller, none when it has none.
    struct Starshield {
        int currCombo = 0;
        int MaxCombo = 0;
        int starEatCnt = 0;
        bool IsMaxCombo() const { return currCombo >= MaxCombo; }
    };
    // The player's trickster controller: its threat and its effect start value.
    struct Trickster {
        int ThreatVal = 0;
        int EffStartVal = 0;
    };

    virtual ~CardFightQueries() = default;
    // CardCtrlV3ST_Play::RefreshTotalEffectBySelectedCards, and whether the total-effect
    // preview shows its target part (TotalEffectPreviewCtrl.TargetActorPreviewGO active).
    virtual void RebuildTotalEffect() {}
    virtual bool IsTargetPreviewShown() { return false; }
    virtual std::optional<Starshield> StarshieldOf(Creature* /*player*/) { return std::nullopt; }
    virtual std::optional<Trickster> TricksterOf(Creature* /*player*/) { return std::nullopt; }
    // Player::RoundThatAttCardsPlay and RoundThatMultiAttCardsPlay hold the round.
    virtual bool PlayedAttCardsInRound(Creature* /*player*/, int /*round*/) { return false; }
    virtual bool PlayedMultiAttCardsInRound(Creature* /*player*/, int /*round*/) { return false; }
    // Enemy::IsOffensivePlan.
    virtual bool IsOffensivePlan(Enemy*) { return false; }

    static void Reset() { Use(nullptr); }
};
