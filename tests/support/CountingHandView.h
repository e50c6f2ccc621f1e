#pragma once
// A hand on screen for rule tests: it shows a FightDeck, takes what the rules put into the hand
// at once (at most the hand's limit, the rest to the discard pile), lands a played selection at
// once, and counts the hand's own steps the rules ask for.
#include <functional>
#include <utility>

#include "game/cards/FightDeck.h"

class CountingHandView : public FightDeck::View {
public:
    explicit CountingHandView(FightDeck& shown) : deck(shown) { deck.view = this; }
    ~CountingHandView() override {
        if (deck.view == this) deck.view = nullptr;
    }

    void InsertCardsToHand(FightDeck::CardList cards, std::function<void()> endDo) override {
        deck.SendSurplusToDiscard(cards, static_cast<int>(deck.Hand.size()));
        for (const auto& c : cards)
            if (c) deck.Hand.push_back(c);
        if (onInsert) onInsert();
        if (endDo) endDo();
    }
    void FlySelectedCards(::Crdnt, std::function<void()> onEnd) override {
        ++flights;
        if (onEnd) onEnd();
    }
    void OnDrawCardAnimEnd() override { ++drawAnimEnds; }
    void SetHoldAfterDraw() override { ++holds; }
    void BindAllCardsEvents() override {
        ++binds;
        if (onBind) onBind();
    }
    void SetCardAnimFinish() override { ++ownEnds; }
    void SetInCardAnim(bool on) override { inAnim = on; }

    FightDeck& deck;
    int drawAnimEnds = 0, holds = 0, binds = 0, ownEnds = 0, flights = 0;
    bool inAnim = false;
    std::function<void()> onInsert, onBind;
};
