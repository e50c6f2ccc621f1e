/*
 * Moves a fight's cards between the draw pile, hand, selection and the piles that take played
 * cards, all as lists of shared pointers to the same card objects. BuildDrawPile fills the draw
 * pile, the draw methods return cards taken off it, and InsertCardsToHand is a separate step the
 * caller makes. PlaySelection then sends selected cards on through PutPlayedCardToPile, and an
 * untyped draw turns the discard pile back into a draw pile when that runs out. With a view
 * attached, insertion and play are handed to it whole, callback included.
 */
#include "game/cards/FightDeck.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/core/RandomUtil.h"

// The view and the OnDrawnFromPile callback stay attached.
void FightDeck::ResetPiles() {
    ToDrawList = {};
    DiscardList = {};
    DestroyedList = {};
    lastDestroyedList = {};
    AbilityList = {};
    Selection = {};
}

// The list is new but its pointers are shared, so changing a returned card changes the one in the
// pile, while reordering the list changes nothing in the deck.
FightDeck::CardList FightDeck::GetAllMyCards(bool withDestroyed) const {
    CardList out = ToDrawList;
    out.insert(out.end(), DiscardList.begin(), DiscardList.end());
    for (const auto& c : Hand)
        if (c) out.push_back(c);
    if (withDestroyed) out.insert(out.end(), DestroyedList.begin(), DestroyedList.end());
    return out;
}

void FightDeck::ShuffleToDrawCards() {
    for (int i = 0; i < 3; ++i) RandomUtil::Shuffle(ToDrawList);
}

FightDeck::CardList FightDeck::DrawCardFromToDrawList(int toPickAmt) {
    CardList& draw = ToDrawList;
    CardList& disc = DiscardList;
    if (draw.empty() && disc.empty()) return {};
    if (toPickAmt == 0) {
        eng::Log::Error("异常：取牌数 = 0!");
        return {};
    }
    const int total = static_cast<int>(draw.size() + disc.size());
    if (toPickAmt > total) {
        eng::Log::Warning("摸牌数大于取牌区+弃牌区总量:" + std::to_string(toPickAmt) + "/" +
                          std::to_string(draw.size()) + " + " + std::to_string(disc.size()));
        // With the amount capped at both piles together, a refill inside the loop cannot leave the
        // draw pile empty, so front() has a card to return.
        toPickAmt = total;
    }
    CardList out;
    for (int i = 0; i < toPickAmt; ++i) {
        // With 2 cards to draw, 5 discarded and 4 wanted, two come off the top, the 5 discards are
        // shuffled in, two more are drawn and 3 remain.
        if (draw.empty()) {
            draw = std::move(disc);
            disc = {};
            ShuffleToDrawCards();
        }
        out.push_back(draw.front());
        draw.erase(draw.begin());
    }
    // Runs once per call, not per card, and not at all on the early empty returns.
    if (OnDrawnFromPile) OnDrawnFromPile();
    return out;
}

bool FightDeck::IsMatching(const CardV3Define& c, ECardTypePickMethod pickType) {
    const bool att = c.Base.MainType == ECardMainType::Attack;
    switch (pickType) {
    // Any matches nothing here, so the callers that accept it must handle it before filtering.
    case ECardTypePickMethod::Any: return false;
    case ECardTypePickMethod::Attack: return att;
    case ECardTypePickMethod::AttackModelAndAct:
        return att && (c.Base.SubType == ECardSubType::Model || c.Base.SubType == ECardSubType::Act);
    case ECardTypePickMethod::DefAux: return c.Base.MainType == ECardMainType::DefRegenImprove;
    case ECardTypePickMethod::AttackModel: return c.IsAttMdlCard();
    }
    return false;
}

FightDeck::CardList FightDeck::GetAllValidSPTypeCardFromDrawStack(ECardTypePickMethod pickType) const {
    CardList out;
    for (const CardPtr& card : ToDrawList)
        if (card && IsMatching(*card, pickType)) out.push_back(card);
    return out;
}

// Typed draws count the draw pile alone, since they never shuffle the discard pile in.
bool FightDeck::CheckIfEnoughSPTypeToRandomDraw(int toPickAmt, ECardTypePickMethod pickType) const {
    if (pickType == ECardTypePickMethod::Any) return true;
    if (static_cast<int>(ToDrawList.size()) < toPickAmt) return false;
    return static_cast<int>(GetAllValidSPTypeCardFromDrawStack(pickType).size()) >= toPickAmt;
}

std::optional<FightDeck::CardList> FightDeck::DrawSPTypeCardFromToDrawList(int toPickAmt,
                                                                           ECardTypePickMethod pickType) {
    if (pickType == ECardTypePickMethod::Any) return DrawCardFromToDrawList(toPickAmt);
    const CardList valid = GetAllValidSPTypeCardFromDrawStack(pickType);
    if (static_cast<int>(ToDrawList.size()) < toPickAmt || static_cast<int>(valid.size()) < toPickAmt)
        return std::nullopt;
    CardList picked = RandomUtil::PickNFromList(std::max(1, toPickAmt), valid);
    for (const CardPtr& p : picked) {
        // Matches by pointer, so the very object picked leaves the pile and the rest keep their
        // order.
        auto it = std::find(ToDrawList.begin(), ToDrawList.end(), p);
        if (it != ToDrawList.end()) ToDrawList.erase(it);
    }
    return picked;
}

bool FightDeck::LetThisDiscardCardToDrawTop(const CardPtr& card) {
    if (!card) return false;
    auto it = std::find(DiscardList.begin(), DiscardList.end(), card);
    if (it == DiscardList.end() || std::find(ToDrawList.begin(), ToDrawList.end(), card) != ToDrawList.end())
        return false;
    DiscardList.erase(it);
    ToDrawList.push_back(card);  // the bottom: drawn after every card now in the pile
    return true;
}

// With 8 in hand and 5 coming, 13 exceeds 10, so the fifth, fourth and third go to the discard
// pile and 3 is returned. A hand already at the limit sends them all.
int FightDeck::SendSurplusToDiscard(CardList& cards, int inHand) {
    int moved = 0;
    while (!cards.empty() && static_cast<int>(cards.size()) + inHand > kHandLimit) {
        DiscardList.push_back(cards.back());
        cards.pop_back();
        ++moved;
    }
    return moved;
}

void FightDeck::InsertCardsToHand(CardList cards, std::function<void()> endDo) {
    if (view) {
        view->InsertCardsToHand(std::move(cards), std::move(endDo));
        return;
    }
    SendSurplusToDiscard(cards, static_cast<int>(Hand.size()));
    for (const CardPtr& card : cards)
        if (card) Hand.push_back(card);
    if (endDo) endDo();
}

bool FightDeck::IsInHand(const CardV3Define* card) const {
    // The null test matters because a null argument would otherwise equal a null entry in the
    // hand.
    return card && std::any_of(Hand.begin(), Hand.end(), [card](const CardPtr& c) { return c.get() == card; });
}

void FightDeck::RemoveFromHand(const CardPtr& card) {
    if (auto it = std::find(Hand.begin(), Hand.end(), card); it != Hand.end()) Hand.erase(it);
}

bool FightDeck::IsSelected(const CardV3Define* card) const {
    return card &&
           std::any_of(Selection.begin(), Selection.end(), [card](const CardPtr& c) { return c.get() == card; });
}

void FightDeck::Select(const CardPtr& card) {
    if (card && !IsSelected(card.get())) Selection.push_back(card);
}

void FightDeck::Unselect(const CardPtr& card) {
    if (auto it = std::find(Selection.begin(), Selection.end(), card); it != Selection.end()) Selection.erase(it);
}

// The card must not be null. The destroy flag is tested first, so an ability that carries it lands
// in the destroyed pile. The hand is left for the caller to update.
FightDeck::EPlayedPile FightDeck::PutPlayedCardToPile(const CardPtr& card) {
    EPlayedPile pile = EPlayedPile::Discard;
    if (card->Base.DestroyAfterUseInStage) {
        DestroyedList.push_back(card);
        pile = EPlayedPile::Destroyed;
    } else if (card->Base.MainType == ECardMainType::Ability) {
        AbilityList.push_back(card);
        pile = EPlayedPile::Ability;
    } else {
        DiscardList.push_back(card);
    }
    if (card->RuntimeThings) {
        ++card->RuntimeThings->PlayedTimes;
        int& f = card->RuntimeThings->PlayedAfterDrawnLastTimeFlag;
        // A flag of 0 becomes 2 and any other value becomes 3, so repeated plays give 2, 3, 3.
        f = f != 0 ? 3 : 2;
    }
    return pile;
}

void FightDeck::PlaySelection(::Crdnt at, std::function<void()> onEnd) {
    if (view) {
        view->FlySelectedCards(at, std::move(onEnd));
        return;
    }
    // The selection stays readable until the play's end has run, as after a flight.
    for (const CardPtr& card : CardList(Selection)) {
        if (!card || !IsInHand(card.get())) continue;
        PutPlayedCardToPile(card);
        RemoveFromHand(card);
    }
    if (onEnd) onEnd();
    // Clears everything, including cards skipped above and any that onEnd selected.
    Selection = {};
}

void FightDeck::BuildDrawPile(CardList copies, bool takeMustDrawFirst, const std::function<void()>& pileBuilt) {
    ExtraCardsDrawState = {};
    ToDrawList = std::move(copies);
    if (pileBuilt) pileBuilt();
    if (takeMustDrawFirst) {
        FixedFirstToDrawList = {};
        // Walking backwards keeps the unvisited indexes valid after an erase. It also reverses the
        // queue: from A, B, C with A and C marked, the queue holds C, A.
        for (int i = static_cast<int>(ToDrawList.size()) - 1; i >= 0; --i) {
            const CardPtr& card = ToDrawList[i];
            if (card && card->RuntimeThings && card->RuntimeThings->MarkAsMustDrawFirst) {
                // The push must come before the erase, because `card` refers to the pile's own
                // element.
                FixedFirstToDrawList.push_back(card);
                ToDrawList.erase(ToDrawList.begin() + i);
            }
        }
    }
    ShuffleToDrawCards();
}

// Stops at the first pile holding the card; the hand, selection and ability pile are not searched.
bool FightDeck::TakeOutOfPiles(const CardPtr& card) {
    if (!card) return false;
    for (CardList* pile :
         {&DestroyedList, &DiscardList, &ToDrawList, &lastDestroyedList, &FixedFirstToDrawList, &ExtraCardsDrawState}) {
        auto at = std::find(pile->begin(), pile->end(), card);
        if (at != pile->end()) {
            pile->erase(at);
            return true;
        }
    }
    return false;
}
