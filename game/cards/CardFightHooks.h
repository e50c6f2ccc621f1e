#pragma once
// What the card refreshers, the usable filters and the reward pool ask of the hand of cards and
// of the player's class controllers, which are built in later subsystems. The fight screen's
// hand and the combatants set these when they exist; tests set their own. Unset, a hook reads
// as "not there": no hand (no selection list, no piles), no starshield or trickster controller,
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

    // UICardPlayCtrlV3::GetAllSelectedCardDefines: the selection in selection order, none when
    // the play state has no selection list.
    static inline std::function<std::optional<CardList>()> SelectedCards;
    // UICardPlayCtrlV3::GetAllHandCardDefine: the hand's cards in slot order.
    static inline std::function<CardList()> HandCards;
    // The hand's draw pile (ToDrawList) and destroyed pile (DestroyedList); none without a hand.
    static inline std::function<std::optional<CardList>()> DrawPile;
    static inline std::function<std::optional<CardList>()> DestroyedPile;
    // UICardPlayCtrlV3::GetAllMyCards: draw pile, discard pile and hand (and the destroyed pile
    // when asked); none without a hand. Player::GetAllMyCardDefines is the same list.
    static inline std::function<std::optional<CardList>(bool withDestroyed)> AllMyCards;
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

    static std::optional<CardList> Selected() { return SelectedCards ? SelectedCards() : std::nullopt; }
    static CardList Hand() { return HandCards ? HandCards() : CardList{}; }
    static void RebuildTotalEffect() {
        if (RefreshTotalEffect) RefreshTotalEffect();
    }
    static void Reset() {
        SelectedCards = nullptr;
        HandCards = nullptr;
        DrawPile = nullptr;
        DestroyedPile = nullptr;
        AllMyCards = nullptr;
        RefreshTotalEffect = nullptr;
        IsTargetPreviewShown = nullptr;
        StarshieldOf = nullptr;
        TricksterOf = nullptr;
        PlayedAttCardsInRound = nullptr;
        PlayedMultiAttCardsInRound = nullptr;
        IsOffensivePlan = nullptr;
    }
};
