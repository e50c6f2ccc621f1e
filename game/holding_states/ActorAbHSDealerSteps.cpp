/*
 * Hands states and cards on to the creature's state manager and the current deck, and does nothing
 * when either is missing. DrawFromPile only takes cards out; PutIntoHand is the second step that
 * brings them into the hand.
 */
#include "game/cards/FightDeck.h"
#include "game/holding_states/ActorAbHSDealerSteps.h"

#include "game/creatures/Creature.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HoldingStateMgr.h"

void ActorAbHSDealerSteps::Give(Creature* to, OnFloorThing* giver, const std::string& key, int value, int countdown) {
    if (to && to->ActBuffDebuffHSMgr) to->ActBuffDebuffHSMgr->AddState(giver, key, value, countdown);
}

ActorAbHSDealerSteps::CardList ActorAbHSDealerSteps::DrawFromPile(int n) {
    FightDeck* deck = FightDeck::Current();
    return deck ? deck->DrawCardFromToDrawList(n) : CardList{};
}

void ActorAbHSDealerSteps::PutIntoHand(CardList cards, EEnd end) {
    // Nulls go before the emptiness test, so a list of nothing but nulls also runs no end.
    std::erase(cards, nullptr);
    FightDeck* deck = FightDeck::Current();
    if (cards.empty() || !deck) return;
    if (end == EEnd::Own) {
        deck->InsertCardsToHand(std::move(cards), [] {
            FightDeck::NotifyView(&FightDeck::View::SetCardAnimFinish);
        });
        // Leaving here keeps the event binding below to the Draw end alone.
        return;
    }
    deck->InsertCardsToHand(std::move(cards), [] {
        FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd);
    });
    // The play state takes the new cards' events at once, not after the animation.
    FightDeck::NotifyView(&FightDeck::View::BindAllCardsEvents);
}
