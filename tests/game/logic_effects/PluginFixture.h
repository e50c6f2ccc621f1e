#pragma once
// The card plug-in tests' fight: the test fight with the card and effect tables registered, the
// plug-in hand wired as the fight's deck view and hand, and an empty card index of the test's own.
#include <memory>
#include <string>

#include "PluginHand.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/support/FightFixture.h"

class PluginFixture : public FightFixture {
protected:
    using CardPtr = plugin_test::CardPtr;
    using CardList = plugin_test::CardList;

    void SetUp() override;
    void TearDown() override;
    // Made by name, parsed and run as a hook runs it.
    static void Run(const std::string& cls, const std::string& params, const CardPtr& card = nullptr,
                    Creature* owner = nullptr);

    plugin_test::ScreenHand hand;
    std::shared_ptr<CardV3ConfLoader> loader;
    CardList &draw = hand.deck.ToDrawList, &discard = hand.deck.DiscardList, &destroyed = hand.deck.DestroyedList,
             &inHand = hand.deck.Hand;
};
