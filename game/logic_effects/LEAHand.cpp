/*
 * Gives the creature effects their way to the running fight's cards, chiefly through the FightDeck
 * for piles and hand, its view for animation and input, and EffectsHand for slots and tips.
 * Callers get pointers into the deck's piles, so what they change there changes the fight itself.
 * Outside a fight the lookups come back empty, while Insert still runs its end callback so that a
 * waiting caller can finish.
 */
#include "game/logic_effects/LEAHand.h"

#include "game/cards/FightDeck.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/map/FightContext.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSHand.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/LEAShared.h"

namespace lea::hand {

std::optional<PileRefs> Piles() {
    FightDeck* deck = FightDeck::Current();
    if (!deck) return std::nullopt;
    // These point at the deck's own lists. A callback that runs later should ask again instead of
    // keeping them.
    return PileRefs{&deck->ToDrawList, &deck->DiscardList, &deck->DestroyedList};
}

CardList HandCards() {
    CardList out;
    for (auto& c : FightDeck::CurrentHand())
        if (c) out.push_back(c);
    return out;
}

CardList Draw(int n) {
    FightDeck* deck = FightDeck::Current();
    return deck ? deck->DrawCardFromToDrawList(n) : CardList{};
}

void Insert(CardList cards, std::function<void()> endDo) {
    if (FightDeck* deck = FightDeck::Current())
        deck->InsertCardsToHand(std::move(cards), std::move(endDo));
    else if (endDo)
        endDo();
}

void SetInCardAnim(bool on) {
    if (FightDeck::View* v = FightDeck::CurrentView()) v->SetInCardAnim(on);
}

void BindAllCardsEvents() {
    FightDeck::NotifyView(&FightDeck::View::BindAllCardsEvents);
}

void SetCardAnimFinish() {
    SetInCardAnim(false);
    BindAllCardsEvents();
}

void Tip(const std::string& key, float seconds) {
    EffectsHand::Get().ShowTip(key, seconds);
}

void RefreshPileCounts() {
    if (FightContext* s = FightContext::Current()) s->RefreshAllCardStackAmt();
}

void RefreshHandDisplay() {
    HSHand::Get().RefreshHandCards();
}

// The destroyed pile receives the cards before their slots go, and the counts are refreshed last
// so that they include them.
void DestroyHandCards(const CardList& cards) {
    auto piles = Piles();
    if (cards.empty() || !piles) return;
    for (const auto& c : cards) piles->Destroyed->push_back(c);
    EffectsHand::Get().DestroySlotsWithTheCards(cards);
    RefreshPileCounts();
}

bool HasKey(const CardPtr& card, const std::string& key) { return card && card->Base.LocNameKey == key; }

// The cards are shared pointers, so editing a returned card edits the fight's own copy.
CardList FightCardsOfKey(const std::string& key) {
    CardList out;
    auto take = [&](const CardList& list) {
        for (const auto& c : list)
            if (HasKey(c, key)) out.push_back(c);
    };
    take(HandCards());
    if (auto piles = Piles()) {
        take(*piles->Discard);
        take(*piles->ToDraw);
    }
    return out;
}

// Only an unknown key becomes null here; another exception from the loader passes through to the
// caller.
CardPtr FreshCard(const std::string& key) {
    const auto& loader = GameAPPGlobal::CardV3Loader;
    if (!loader) return nullptr;
    try {
        return loader->GetCardDefineByKey(key, true);
    } catch (const CardKeyNotFoundError&) { return nullptr; }
}

}  // namespace lea::hand
