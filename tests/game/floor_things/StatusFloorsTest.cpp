// The six status floors on the small fixture fight: the poison puddle and patch, the curse mark,
// thick snow, the small snowball and the ice plant marker.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/GameAPPGlobal.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/StatusFloors.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateDefine.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorTile.h"
#include "game/support/FightFixture.h"

namespace {

// The fight's piles behind a hand that takes each card at once.
struct InstantHand : FightDeck::View {
    FightDeck deck;
    int finishes = 0;
    // Takes the cards and calls the end callback in the same call, so an effect that waits for the
    // card flight finishes without any frames. The callback may be empty and is checked first.
    void InsertCardsToHand(FightDeck::CardList cards, std::function<void()> endDo) override {
        for (auto& c : cards) deck.Hand.push_back(c);
        if (endDo) endDo();
    }
    void FlySelectedCards(::Crdnt, std::function<void()> onEnd) override {
        if (onEnd) onEnd();
    }
    void SetCardAnimFinish() override { ++finishes; }
};

class StatusFloorsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // The deck and its view refer to each other through the fixture member, so both stay valid
        // for the whole test. TearDown withdraws the deck before that member is destroyed.
        hand.deck.view = &hand;
        FightDeck::SetCurrent(&hand.deck);
    }
    void TearDown() override {
        FightDeck::ClearCurrent(&hand.deck);
        GameAPPGlobal::CardV3Loader = nullptr;
        FightFixture::TearDown();
    }
    // The enemy keeps the effects it receives in its list named got; 40 HP are set so that it
    // starts alive and healthy.
    RecordingEnemy* Victim(Crdnt at, const std::string& name = "Victim") {
        auto* e = Thing<RecordingEnemy>(name, at);
        e->HPMax = e->HPCurr = 40;
        return e;
    }
    // Only for effects that hold a state, as the pointer is followed unchecked. The reference is
    // good for as long as the record lives.
    static const HoldingStatePreview& StateOf(const std::shared_ptr<Creature::ToReceiveActEffect>& r) {
        return *Eff(r).BuffDebuffToHold;
    }
    InstantHand hand;
};

TEST_F(StatusFloorsTest, APuddlePoisonsOnEntryAndEachStepUntilItsSecondButSparesTheImmuneAndFloaters) {
    enum class Who { Plain, Immune, Floating };
    for (Who who : {Who::Plain, Who::Immune, Who::Floating}) {
        SCOPED_TRACE(static_cast<int>(who));
        // A weak reference, because the puddle removes itself in its second step and a plain
        // pointer could not be asked afterwards.
        eng::Ref<TrapPoisonOnFloor> puddle(Thing<TrapPoisonOnFloor>("Puddle", {5, 4}));
        EXPECT_EQ(puddle->runtimeLifeTime, puddle->LifeTime);
        auto* e = Victim({4, 4});
        if (who == Who::Immune) {
            ASSERT_TRUE(e->ActBuffDebuffHSMgr);
            // Immunity is recognised by the key of a held state, so a bare definition with that
            // key is enough.
            auto def = std::make_shared<HoldingStateDefine>();
            def->InfoBase.NameKey = "hs_actBuff_immunePoison";
            auto hs = std::make_shared<HoldingState>();
            hs->Define = def;
            e->ActBuffDebuffHSMgr->AddState(hs);
        }
        if (who == Who::Floating) e->IsFloating = true;
        // Stepping in gives the first poisoning and the puddle's own step below the second, which
        // makes the two records expected for the plain enemy.
        map->TransOnFloorThing(e, {5, 4});
        puddle->RefreshOnMyTurnStart();
        ASSERT_TRUE(puddle);
        EXPECT_FALSE(puddle->IsDestroying()) << "after its first step";
        if (who == Who::Plain) {
            ASSERT_EQ(e->got.size(), 2u);
            for (const auto& r : e->got) {
                EXPECT_EQ(StateOf(r).KeyName, "hs_actDebuff_poisoning");
                EXPECT_EQ(StateOf(r).OvCountdownInt, 3);
                EXPECT_EQ(r->TriggerAndEffects.front()->EffectFrom, EEffectFrom::Trap);
            }
        } else {
            EXPECT_TRUE(e->got.empty());
        }
        puddle->RefreshOnMyTurnStart();
        EXPECT_TRUE(!puddle || puddle->IsDestroying()) << "gone in its second step";
        // The rounds share their cells, so the enemy and the spent puddle must be gone before the
        // next one starts.
        eng::Destroy(e->gameObject());
        Frames(2);
    }
}

TEST_F(StatusFloorsTest, ThePatchPoisonsEnemiesOnlyAsACardDoes) {
    auto* patch = Thing<TrapSPPoison>("Patch", {4, 3});
    // Emptied first, so that an effect from before the move cannot be taken for the patch's.
    player->toRcvActEffRecsThisFrame.clear();
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
    // Back to the start cell, leaving the patch free for the enemy.
    map->TransOnFloorThing(player, {3, 3});
    auto* e = Victim({5, 3});
    map->TransOnFloorThing(e, {4, 3});
    ASSERT_EQ(e->got.size(), 1u);
    EXPECT_EQ(StateOf(e->got[0]).KeyName, "hs_actDebuff_poisoning");
    EXPECT_EQ(StateOf(e->got[0]).OvCountdownInt, 5);
    EXPECT_EQ(e->got[0]->TriggerAndEffects.front()->EffectFrom, EEffectFrom::Card);
    EXPECT_EQ(e->got[0]->KeyTag, patch->NameKey);
    EXPECT_TRUE(e->got[0]->SpriteTag.empty());
    EXPECT_FALSE(patch->IsDestroying());
}

TEST_F(StatusFloorsTest, ACurseMarkTakesACardAndAStepFromThePlayerOnlyAndFlashesBeforeItsLastStep) {
    eng::Ref<TrapWitchCurse> mark(Thing<TrapWitchCurse>("Curse", {4, 3}));
    auto* e = Victim({5, 3});
    // An enemy walks on and off again: the mark must neither act nor be used up.
    map->TransOnFloorThing(e, {4, 3});
    map->TransOnFloorThing(e, {5, 3});
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->IsDestroying());
    const int draw = player->ExtraToDrawCardAmt(), steps = player->ExtraWalkStepNextTurn;
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_EQ(player->ExtraToDrawCardAmt(), draw - 1);
    EXPECT_EQ(player->ExtraWalkStepNextTurn, steps - 1);
    EXPECT_TRUE(!mark || mark->IsDestroying());
    EXPECT_EQ(Count(sounds, "ActorSounds/Witch/CurseMarkEffect"), 1);

    // Nobody stands on this mark, so only its lifetime can end it. The first step leaves one to go
    // and starts a single new tween; the second removes it.
    eng::Ref<TrapWitchCurse> lasting(Thing<TrapWitchCurse>("Lasting", {6, 6}));
    const int tweens = eng::Tweens::ActiveCount();
    lasting->RefreshOnMyTurnStart();
    EXPECT_EQ(eng::Tweens::ActiveCount(), tweens + 1) << "the last-step flash";
    lasting->RefreshOnMyTurnStart();
    EXPECT_TRUE(!lasting || lasting->IsDestroying());
}

TEST_F(StatusFloorsTest, ThickSnowCostsAStepMoreWhileItLiesAndChillsWhoEnters) {
    FloorTile* floor = map->GetFloorGOByCrdnt({4, 4});
    const int cost = floor->StepCost;
    auto* snow = Thing<TrapThickSnow>("Snow", {4, 4});
    EXPECT_EQ(floor->StepCost, cost + 1);
    auto* e = Victim({4, 5});
    map->TransOnFloorThing(e, {4, 4});
    ASSERT_EQ(e->got.size(), 1u);
    EXPECT_EQ(StateOf(e->got[0]).KeyName, "hs_actDebuff_cold");
    EXPECT_EQ(StateOf(e->got[0]).OvCountdownInt, 2);
    EXPECT_TRUE(e->got[0]->KeyTag.empty());
    snow->DestroyMe();
    // The extra cost is checked after some frames, once the removal has run its course; the tile
    // must be back at exactly its old cost.
    Frames(60);
    EXPECT_EQ(floor->StepCost, cost);
}

TEST_F(StatusFloorsTest, SnowballsGiveThePlayerACardThreeInTenWithAStoneAndEnemiesOnlyBreakThem) {
    // The snowball makes real cards, so the configuration has to be loaded. This comes before the
    // seed is set, so that loading cannot use up any of the rolls.
    GameAPPGlobal::EnsureConfLoader<CardV3Define>();
    GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
    GameAPPGlobal::CardV3Loader->Init();
    eng::Random::InitState(1);  // a seed whose ten rolls of 30 % hit three times
    for (int i = 0; i < 10; ++i) {
        eng::Ref<TrapSnowBall> ball(Thing<TrapSnowBall>("Ball", {4, 3}));
        map->TransOnFloorThing(player, {4, 3});
        EXPECT_TRUE(!ball || ball->IsDestroying());
        // Off the cell again, since the next ball acts only when the player enters.
        map->TransOnFloorThing(player, {3, 3});
        Frames(2);
    }
    ASSERT_EQ(hand.deck.Hand.size(), 10u);
    int stones = 0;
    for (const auto& c : hand.deck.Hand) stones += c->Base.LocNameKey == "pc_cc_snowBallWithStone" ? 1 : 0;
    EXPECT_EQ(stones, 3);
    // One finish call per ball, so the hand is released after each card, with or without a stone.
    EXPECT_EQ(hand.finishes, 10);

    for (bool box : {false, true}) {
        eng::Ref<TrapSnowBall> ball(Thing<TrapSnowBall>("Ball", {6, 6}));
        // The two branches have unrelated pointer types, so one is cast to the common base for the
        // conditional to compile. Both walkers must break the ball, and the hand stays at its ten
        // cards.
        OnFloorThing* walker = box ? static_cast<OnFloorThing*>(Thing<OFTContainer>("Box", {6, 5})) : Victim({6, 5});
        map->TransOnFloorThing(walker, {6, 6});
        EXPECT_TRUE(!ball || ball->IsDestroying());
        eng::Destroy(walker->gameObject());
        Frames(2);
    }
    EXPECT_EQ(hand.deck.Hand.size(), 10u);
}

TEST_F(StatusFloorsTest, TheIcePlantMarkerWarnsOfItsCrossInsideTheGrid) {
    // The cross is the marker's cell and its four neighbours, 5 in all. In the corner (7, 0) two
    // neighbours are off the board, which leaves 3.
    EXPECT_EQ(Thing<TrapIcePlant>("Plant", {4, 4})->WarningAreaForPlayer()->size(), 5u);
    EXPECT_EQ(Thing<TrapIcePlant>("Corner", {7, 0})->WarningAreaForPlayer()->size(), 3u);
}

}  // namespace
