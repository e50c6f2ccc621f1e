#pragma once
// A fight on the shipped card index with the states' dealers and the act series registered as the
// game registers them at boot, for tests whose rows check states set off in the fight.
#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/ui_fight/ShippedCardsInFight.h"

class StatesInFightTest : public ShippedCardsInFightTest {
public:
    // A row's check reaches the fight as the test body does.
    using ShippedCardsInFightTest::hand;
    using ShippedCardsInFightTest::player;
    using ShippedCardsInFightTest::stage;

    void SetUp() override {
        ShippedCardsInFightTest::SetUp();
        RegisterHoldingStateTables();
        RegisterBehaviourSeriesTables();
    }
    // The stage idle again after what a check set off, and the records it left settled.
    void Settle() {
        StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900);
        StepUntil([] { return false; }, 30);
    }
};
