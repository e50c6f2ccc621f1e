// Card pick-ups: made on a cell, taken by the player into the hand; bad keys give nothing.
#include <gtest/gtest.h>

#include "game/cards/CardPlayHooks.h"
#include "game/cards/CardV3Define.h"
#include "game/floor_things/OFTPickable.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {
class PickablesTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        CardPlayHooks::InsertCardsToHand = [this](CardPlayHooks::CardList cards, std::function<void()> done) {
            for (auto& c : cards) hand.push_back(c);
            if (done) done();
        };
    }
    void TearDown() override {
        CardPlayHooks::InsertCardsToHand = nullptr;
        FightFixture::TearDown();
    }
    std::vector<std::shared_ptr<CardV3Define>> hand;
};
}  // namespace

TEST_F(PickablesTest, ACardPickUpOnTheCellGivesItsCardToTheHand) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = "pc_c1_throwingKnife";
    OFTPickable* p = OFTPickable::CreatePickableCardOnMap({4, 3}, card);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->NameKey, "oft_pickableCard");
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTPickable>({4, 3}), p);
    map->TransOnFloorThing(player, {4, 3});
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0], card);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTPickable>({4, 3}), nullptr);
    // An enemy never picks up.
    OFTPickable* q = OFTPickable::CreatePickableCardOnMap({6, 1}, card);
    map->TransOnFloorThing(enemyA, {6, 1});
    EXPECT_EQ(hand.size(), 1u);
    EXPECT_FALSE(q->IsDestroying());
}

TEST_F(PickablesTest, AnUnknownCardKeyLogsOnceAndGivesNothing) {
    OFTPickable* p = OFTPickable::TakeFromPool(OFTPickable::kCardPath);
    ASSERT_NE(p, nullptr);
    p->PickUpInfo.NameKey = "pc_no_such_card";
    p->SetMeAsSpawnedHere({4, 3});
    LogCapture log(eng::LogLevel::Warning);
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_TRUE(hand.empty());
    int lines = 0;
    for (auto& [level, text] : log.lines) lines += text.find("pc_no_such_card") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(p->IsDestroying());
}

TEST_F(PickablesTest, ACardPickUpSetForTheDrawPileStillGivesItsCardToTheHand) {
    auto card = std::make_shared<CardV3Define>();
    OFTPickable* p = OFTPickable::CreatePickableCardOnMap({4, 3}, card);
    ASSERT_NE(p, nullptr);
    p->PickUpInfo.CardV3PickTo = ContainThingInfoV3::ECardV3PickTo::ToDrawStack;
    map->TransOnFloorThing(player, {4, 3});
    ASSERT_EQ(hand.size(), 1u);
}
