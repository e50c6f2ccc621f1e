#pragma once
// The words the ability and logic-state dealers share beyond the act dealers' steps: giving a
// state to a creature's act buff/debuff manager, and the hand's draws and insertions with either
// end (the draw state's own end of draw, or the dealer's end that only clears the hand's card
// animation). Without a hand the draws give nothing and the insertions do nothing.
#include <memory>
#include <string>
#include <vector>

class CardV3Define;
class Creature;
class OnFloorThing;

struct ActorAbHSDealerSteps {
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    enum class EEnd { Draw, Own };

    // The act buff/debuff manager of to adds the state: value -1 (or below 1) keeps the
    // definition's default, countdown below 1 gives none.
    static void Give(Creature* to, OnFloorThing* giver, const std::string& key, int value, int countdown);
    // Up to n cards from the draw pile, not yet in the hand.
    static CardList DrawFromPile(int n);
    // The hand's draw state inserts the cards; nothing for an empty list, so no end runs for a
    // draw that found no card.
    static void PutIntoHand(CardList cards, EEnd end);
};
