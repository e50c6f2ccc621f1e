#pragma once
// Steps the card plug-ins share: the parameter forms they read, and moves of cards between the
// hand and the fight's piles.
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

#include "game/logic_effects/LEAHand.h"

class Player;
class AttEffPreview;

namespace plugin {

using lea::hand::CardList;
using lea::hand::CardPtr;

// "integer": the whole text; an empty text is not valid. One error line naming the class.
std::optional<int> Integer(const std::type_info& cls, const std::string& s);
// "integer if given": an empty text keeps `current`.
std::optional<int> IntegerIfGiven(const std::type_info& cls, const std::string& s, int current);
// "positive integer if given": an empty text, 0 or a negative value keeps `current`.
std::optional<int> PositiveIfGiven(const std::type_info& cls, const std::string& s, int current);
// "decimal fraction if given", '.' as the separator.
std::optional<float> FractionIfGiven(const std::type_info& cls, const std::string& s, float current);

// The hand cards (slot order) whose slots show one of `cards`, each card once per slot; their
// slots are destroyed and they leave the deck's hand. Returns the taken cards.
CardList TakeOutOfHand(const CardList& cards);
// Into the draw pile: appended while it holds fewer than 2 cards, else at a random index from 0
// to count - 1 (the bottom card stays at the bottom).
void InsertAboveBottom(CardList& toDraw, const CardPtr& card);
void RemoveFrom(CardList& pile, const CardPtr& card);
bool Contains(const CardList& pile, const CardPtr& card);
// The hand's slots' cards in slot order (no slots: none).
CardList HandWidgets();
// A fresh copy from the card index; an unknown key is one error line naming the class.
CardPtr FreshCardOrLog(const std::type_info& cls, const std::string& key);
// The stage's player.
Player* FightPlayer();
// The fight's player and its dodge ("hs_actBuff_dodge", the definition's value) for `cd` turns.
void GiveDodge(int cd);
// Draws n and puts them into the hand; endDo when they are in place.
void DrawToHand(int n, std::function<void()> endDo);
// The card's first valid attack aimed at the hit target, or none.
AttEffPreview* FirstHitTargetAttack(const CardPtr& card);
// The turn bonus ("TmpInRoundAddition", gone at the turn's discard step) of dmg on that attack; a
// held one is replaced.
void GiveTurnBonus(const CardPtr& card, int dmg);

}  // namespace plugin
