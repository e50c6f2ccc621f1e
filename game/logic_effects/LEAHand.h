#pragma once
// The hand-of-cards steps the draw, discard and card change effects share, over the hand's hooks.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/logic_effects/EffectsHand.h"

namespace lea::hand {

using CardPtr = EffectsHand::CardPtr;
using CardList = EffectsHand::CardList;

// The running fight's own piles, changed in place: ToDrawList (top first), DiscardList,
// DestroyedList.
struct PileRefs {
    CardList* ToDraw = nullptr;
    CardList* Discard = nullptr;
    CardList* Destroyed = nullptr;
};
// None outside a fight.
std::optional<PileRefs> Piles();
// The hand's cards in slot order.
CardList HandCards();
CardList Draw(int n);
void Insert(CardList cards, std::function<void()> endDo);
// The end of an insertion: the card-animation flag off and every hand card's input bound again.
void SetCardAnimFinish();
void SetInCardAnim(bool on);
void BindAllCardsEvents();
void Tip(const std::string& key, float seconds);
void RefreshPileCounts();
void RefreshHandDisplay();
// Each card onto the destroyed pile and its hand slots destroyed; nothing for none.
void DestroyHandCards(const CardList& cards);
// The hand's, then the discard pile's, then the draw pile's cards of that key.
CardList FightCardsOfKey(const std::string& key);
// A fresh copy from the card index; none (no log) for a key it does not hold.
CardPtr FreshCard(const std::string& key);
bool HasKey(const CardPtr& card, const std::string& key);

}  // namespace lea::hand
