#pragma once
// The run's deck: the cards the player owns from a run's start to its end, each a clone of a
// card definition with its own upgrade level, play counts, marks and deck number. Deck numbers
// start at 1 and are never reused in a run; with the key they identify a deck card. Each fight
// plays on copies (MakeListForFTStage) that point back to their deck card.
//
// The interrupted-run store keeps the deck under "CardBackpack_cardSaveList" (a list of
// CardSaveLoadObj) and "CardBackpack_cardIDInBPIdx". A saved card whose key the card index no
// longer holds is skipped with one warning; the rest of the deck loads.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class CardV3Define;

// The saved form of one card (the deck, the hand's saved piles and the history record), at
// namespace scope so that the play history's record can name it without the deck. Every owner
// converts through From and ApplyTo, so the deck and the fight's piles save and restore a card
// alike.
struct CardSaveLoadObj {
    std::string CardKey;
    int UpgradeLv = 0;
    int PlayedTimes = 0;        // plays of the card itself: the run's for a deck card, the fight's for a copy
    int PlayedTimesInSess = 0;  // a fight copy's plays in the run before the fight (0 for a deck card)
    bool MarkAsMustDrawFirst = false;
    bool MarkAsHolding = false;  // also set for a card that holds in hand by definition
    int IDInBackpack = 0;
    int SaveInt1 = 0;

    bool operator==(const CardSaveLoadObj&) const = default;

    static CardSaveLoadObj From(const CardV3Define& card);
    // Onto a fresh copy of the card of CardKey: one upgrade step per saved level, up to the
    // card's highest level (at least one step for a level above 0, so a card whose highest
    // level is 1 comes back upgraded), then the marks, counts and number.
    void ApplyTo(CardV3Define& card) const;
};

class CardBackpackV3 {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;

    using CardSaveLoadObj = ::CardSaveLoadObj;

    static constexpr const char* ITRPT_SAVKEY = "CardBackpack_";

    int cardIDInBPIdx = 0;          // the last deck number handed out
    std::vector<CardPtr> allCards;  // in the order added; entries may be null

    std::vector<CardPtr>& AllCards() { return allCards; }

    // A new run's deck: clones of the starting keys (an unknown key is logged and skipped), the
    // developer's debug cards, every card upgraded when the developer asks; each counted as
    // visited and received in the profile's statistics.
    void InitActorCards(const std::vector<std::string>& cardKeys);
    // Clones of a character's starting keys, in order; an unknown key is logged and skipped.
    static std::vector<CardPtr> StartingCards(const std::vector<std::string>& cardKeys);
    // Stores the card object itself (the caller passes a clone) with the next deck number.
    void AddNewCard(const CardPtr& newCard);
    // Never below 5 cards without force; false when nothing was removed.
    bool RemoveCard(const CardPtr& card, bool force);
    static bool CanUpgrade(const CardV3Define* toUpgrade);
    // Counts the card and each of its related cards as seen in the profile's statistics (nothing
    // without a profile or statistics).
    static void CountCardSeen(const CardV3Define& card);
    std::vector<CardPtr> GetAllUpgradableCards() const;
    std::vector<CardPtr> GetAllUpgradedCards() const;
    // A clone, not upgraded yet, when CanUpgrade holds; else null.
    static CardPtr MakeUpgradeCard(const CardPtr& toUpgrade);
    CardPtr GetCardByID(const std::string& key, int id) const;
    int GetNextCardIDInBP();
    // The fight copies, in deck order: PlayedTimes 0, PlayedTimesSess the deck card's
    // PlayedTimes, the deck card's number, CopyFrom the deck card.
    std::vector<CardPtr> MakeListForFTStage() const;

    void SaveInterruptThings() const;
    // A missing or empty list logs "异常！中断存档找不到卡牌错误" and keeps the deck.
    void LoadInterruptThings();

private:
    void Append(const CardPtr& card);
};

void to_json(nlohmann::json& j, const CardBackpackV3::CardSaveLoadObj& c);
void from_json(const nlohmann::json& j, CardBackpackV3::CardSaveLoadObj& c);
