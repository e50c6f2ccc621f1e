// The fight's piles, the turn's draw, putting cards into the hand and the saved opening.
#include <algorithm>

#include "HandFixture.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "support/LogCapture.h"

namespace {

// Cards are drawn from the front of the list and the moved card goes to its end, so with five
// cards ahead of it the sixth draw brings it.
TEST_F(HandTest, ADiscardCardMovedToTheDrawPileIsDrawnAfterEveryCardInIt) {
    StartFight({});
    hand->Deck().ToDrawList = Cards("d", 5);
    CardPtr back = Card("back");
    hand->Deck().DiscardList = {back};
    hand->LetThisDiscardCardToDrawTop(back);
    hand->LetThisDiscardCardToDrawTop(back);  // no longer in the discard pile: nothing
    EXPECT_TRUE(hand->Deck().DiscardList.empty());
    auto drawn = Draw()->DrawCardFromToDrawList(6);
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[5], back);
}

TEST_F(HandTest, ADrawEmptiesTheDrawPileBeforeTheDiscardPileIsShuffledIn) {
    StartFight({});
    auto top = Cards("top", 2);
    auto old = Cards("old", 5);
    hand->Deck().ToDrawList = top;
    hand->Deck().DiscardList = old;
    // Two cards come from the draw pile in their order, then the five old ones are shuffled in and
    // give the other two, leaving 5 - 2 = 3. Which two is random, so they are only looked up among
    // the old cards.
    auto drawn = Draw()->DrawCardFromToDrawList(4);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], top[0]);
    EXPECT_EQ(drawn[1], top[1]);
    for (int i : {2, 3}) EXPECT_NE(std::find(old.begin(), old.end(), drawn[i]), old.end());
    EXPECT_TRUE(hand->Deck().DiscardList.empty());
    EXPECT_EQ(hand->Deck().ToDrawList.size(), 3u);

    // More than both piles hold: all of them, with a warning; none asked: an error, none given.
    EXPECT_EQ(Draw()->DrawCardFromToDrawList(9).size(), 3u);
    // One card lies ready, so the empty result comes from asking for none and not from an empty
    // pile.
    hand->Deck().ToDrawList = Cards("more", 1);
    EXPECT_TRUE(Draw()->DrawCardFromToDrawList(0).empty());
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("取牌数 = 0") != std::string::npos; }),
        1);
}

// The draw count is 5 slots - 1 locked card + 2 extra = 6; with the kept card the hand then holds
// 7.
TEST_F(HandTest, FiveSlotsOneLockAndTwoExtraDrawSix) {
    // Set before the fight starts, so that the lock is available once the card is in its slot.
    sess.UsableCardLockAmt = 1;
    StartFight(Cards("deck", 20));
    CardPtr kept = Card("kept");
    Insert({kept});
    auto* slot = hand->GetSlotOfCardDefine(kept.get());
    slot->ShowCardLock();
    slot->HandCardLock->CheckAndSwitch();
    ASSERT_TRUE(slot->IsLocked());
    player->SetExtraToDrawCardAmt(2);
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    EXPECT_EQ(hand->GetAllHandCard().size(), 7u);
    // The extra amount is used up by one draw, so the next turn falls back to the plain count.
    EXPECT_EQ(player->ExtraToDrawCardAmt(), 0);
    EXPECT_NE(hand->GetSlotOfCardDefine(kept.get()), nullptr);
    EXPECT_FALSE(hand->IsInCardAnim());
}

TEST_F(HandTest, AFullHandTakesTheFirstCardsAndDiscardsTheRestWithAMessage) {
    StartFight({});
    // 8 of the hand's 10 places are taken, so of four new cards the first two fit and the last two
    // go to the discard pile.
    Insert(Cards("h", 8));
    auto fresh = Cards("new", 4);
    bool ended = false;
    Draw()->InsertCardsToHand(
        fresh, [&ended] { ended = true; }, false);
    EXPECT_EQ(Tip(), eng::Localization::Translate("ui_handCardsFull"));
    // At 2.9 s the message still stands; the next half second brings 3.4 s, past the 3.3 s at
    // which its fade ends.
    Settle(2.9f);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Tip().empty());
    Settle(0.5f);  // 3 s shown, then its 0.3 s fade
    EXPECT_TRUE(Tip().empty());
    auto inHand = hand->GetAllHandCardDefine();
    EXPECT_EQ(inHand.size(), 10u);
    for (int i : {0, 1}) EXPECT_NE(std::find(inHand.begin(), inHand.end(), fresh[i]), inHand.end());
    // The discarded cards lie in the reverse of the order they were given in.
    EXPECT_EQ(hand->Deck().DiscardList, (std::vector<CardPtr>{fresh[3], fresh[2]}));

    // A full hand sends every card away, and the end callback still runs.
    ended = false;
    Draw()->InsertCardsToHand(
        {Card("late")}, [&ended] { ended = true; }, false);
    // Checked without stepping a frame: as no card enters the hand, the callback runs within the
    // call itself. A caller waiting for it would otherwise hang.
    EXPECT_TRUE(ended);
    EXPECT_EQ(hand->GetAllHandCard().size(), 10u);
}

TEST_F(HandTest, TheHandSortsByKindThenNameWithUpgradesFirstThenByCost) {
    StartFight({});
    auto model = [this](const std::string& key, int cost) {
        return Card(key, ECardMainType::Attack, ECardSubType::Model, cost);
    };
    // Only the level is raised and no upgrade is run, so the cost stays the same and the order can
    // come from the level alone.
    auto upgraded = [](CardPtr c) {
        c->RuntimeThings->UpgradeLv = 1;
        return c;
    };
    // One insertion sorts its cards among the hand's, taken in slot-list order.
    Insert({model("m0", 0), model("m1a", 1)});
    // Tactics lead, then the attack models by cost: m0 at 0, then mNew and m1a, which tie at 1,
    // the card just inserted going first. The act card closes the row despite its cost of 1.
    Insert({model("mNew", 1), Card("act"), Card("tac", ECardMainType::Tactics, ECardSubType::Model, 3)});
    EXPECT_EQ(HandKeysOnScreen(), (std::vector<std::string>{"tac", "m0", "mNew", "m1a", "act"}));

    // Copies of one card: the upgraded ones first, a plain one after them and before the plain.
    StartFight({});
    CardPtr other = Card("other", ECardMainType::Attack, ECardSubType::Act, 0);
    CardPtr plainOld = Card("slash"), up = upgraded(Card("slash")), plainNew = Card("slash");
    Insert({other, plainOld});
    Insert({up, plainNew});
    // Compared by pointer, as three cards share the key slash. The card costing 0 stands before
    // them; then comes the upgraded copy, and of the two plain ones the newer is first.
    EXPECT_EQ(hand->GetAllHandCardDefineSeq(), (std::vector<CardPtr>{other, up, plainNew, plainOld}));
}

TEST_F(HandTest, TheFirstDrawSavesTheOpeningAndAResumedFightRebuildsItWithoutWriting) {
    LogCapture log;
    GameProfileData profile;
    profile.ProfileStat = std::make_shared<GameStatCollectorORV>();
    // The hook refers to a local profile, so it has to be cleared before the test returns.
    TestGameCtrl().GetProfileData = [&profile] { return &profile; };
    auto deck = Cards("deck", 9);
    deck.push_back(Card("sp", ECardMainType::SP));
    // Without the flag the card would be among the five drawn of ten only by chance, and the log
    // count below would vary.
    deck.back()->RuntimeThings->MarkAsMustDrawFirst = true;  // surely in the opening
    StartFight(deck);
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    // The hand is compared by content only, its place on screen aside, but the draw pile is
    // compared in order because that order decides the coming draws.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto savedHand = sorted(HandKeysOnScreen());
    const auto savedDraw = Keys(hand->Deck().ToDrawList);
    EXPECT_EQ(savedHand.size(), 5u);
    EXPECT_EQ(log.Count("OnDrawSPCard x 1"), 1);
    EXPECT_NE(std::find(writes.begin(), writes.end(), "FT_InitHandCards"), writes.end());

    // The fight restarts from the interrupted run: the same hand and the same draw pile order.
    hand->ResetBeforePlay();
    eng::Engine::Step();
    // Cleared after the reset, so that only what the second draw writes or logs is counted. The
    // reset shuffles anew, so an equal draw pile means the saved order was put back.
    writes.clear();
    log.Clear();
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    EXPECT_EQ(sorted(HandKeysOnScreen()), savedHand);
    EXPECT_EQ(Keys(hand->Deck().ToDrawList), savedDraw);
    EXPECT_TRUE(hand->Deck().DiscardList.empty());
    EXPECT_EQ(log.Count("OnDrawSPCard"), 0);
    EXPECT_TRUE(writes.empty());
    TestGameCtrl().GetProfileData = nullptr;
}

// Each upgrade adds 10 to the card's cost, so the number of steps replayed shows.
class CUD_HandTestPlus10 : public CardUpgradeDealer {
public:
    // Starting from a cost of 1, two steps give 21, one gives 11 and none leaves 1.
    void UpgradeCard(CardV3Define& card, const Param3Types&) override { card.Base.APCostVal += 10; }
};

TEST_F(HandTest, ACardUpgradedTwiceComesBackWithBothUpgradesFromTheSavedHandAndTheDeck) {
    ObjectMaker::Register<CardUpgradeDealer, CUD_HandTestPlus10>("CUD_HandTestPlus10");
    // Card() returns a copy, so the level limit and the dealer are set on the index entry itself,
    // and the deck card is cloned from it only afterwards to carry both.
    Card("twice");  // into the card index
    CardV3Define& def = *GameAPPGlobal::CardV3Loader->Dict["twice"];
    def.UpgradeAndUnlock.MaxUpgradeLv = 2;
    def.UpgradeAndUnlock.UpgradeDealer.ClassName = "CUD_HandTestPlus10";
    CardPtr deckCard = ObjectMaker::DeepClone(GameAPPGlobal::CardV3Loader->Dict["twice"]);
    deckCard->RunUpgrade();
    deckCard->RunUpgrade();
    ASSERT_EQ(deckCard->Base.APCostVal, 21);
    StartFight({deckCard});
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);  // round 1: the opening is saved
    Settle();
    ASSERT_EQ(hand->GetAllHandCardDefine().size(), 1u);

    // The fight restarts from the interrupted run.
    hand->ResetBeforePlay();
    eng::Engine::Step();
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    const auto restored = hand->GetAllHandCardDefine();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0]->RuntimeThings->UpgradeLv, 2);
    EXPECT_EQ(restored[0]->Base.APCostVal, 21);
    // The restored hand card points to the very card in the deck, not to the index entry of the
    // same key.
    EXPECT_EQ(restored[0]->RuntimeThings->CopyFrom, deckCard);

    // The deck's own record comes back the same way.
    sess.CardBackpack->SaveInterruptThings();
    // A second, empty backpack reads the store, so what it holds can only come from the saved
    // record.
    CardBackpackV3 loaded;
    loaded.LoadInterruptThings();
    ASSERT_EQ(loaded.allCards.size(), 1u);
    EXPECT_EQ(loaded.allCards[0]->RuntimeThings->UpgradeLv, 2);
    EXPECT_EQ(loaded.allCards[0]->Base.APCostVal, 21);
}

TEST_F(HandTest, ARoundTwoDrawSavesNothingAndADamagedOpeningCountsAsNone) {
    StartFight(Cards("deck", 8));
    // A plain string under the key where a list of cards is expected. Saving it triggers the write
    // hook too, hence the clearing after it.
    GameInterruptSaveLoad::Save(CardCtrlV3ST_Draw::kSaveHand, std::string("garbage"));
    writes.clear();
    stage->RoundCtrl->RoundNum = 2;
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    EXPECT_EQ(hand->GetAllHandCard().size(), 5u);
    EXPECT_TRUE(writes.empty());

    // Round 1 with a saved hand of the wrong kind: a fresh draw and one error line.
    stage->RoundCtrl->RoundNum = 1;
    hand->ResetBeforePlay();
    eng::Engine::Step();
    lines.clear();
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    EXPECT_EQ(hand->GetAllHandCard().size(), 5u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](auto& l) { return l.find("FT_InitHandCards") != std::string::npos; }),
              1);
}

TEST_F(HandTest, ASavedCardWithAnUnknownKeyIsSkipped) {
    // The fields are given by position: the 2 is the times played, the true marks the card as held
    // and the last number is SaveInt1, as checked below.
    CardBackpackV3::CardSaveLoadObj known{"known", 0, 0, 2, false, true, 7, 4};
    CardBackpackV3::CardSaveLoadObj unknown{"gone", 0, 0, 0, false, false, 0, 0};
    Card("known");
    GameInterruptSaveLoad::Save(CardCtrlV3ST_Draw::kSaveHand,
                                std::vector<CardBackpackV3::CardSaveLoadObj>{unknown, known});
    StartFight(Cards("deck", 5));
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    auto inHand = hand->GetAllHandCardDefine();
    // One card and not five: the saved hand stands in for the draw, and the place of the skipped
    // card is not filled from the deck.
    ASSERT_EQ(inHand.size(), 1u);
    EXPECT_EQ(inHand[0]->Base.LocNameKey, "known");
    EXPECT_TRUE(inHand[0]->Base.HoldInHand);  // it was marked holding
    EXPECT_EQ(inHand[0]->RuntimeThings->PlayedTimesSess, 2);
    EXPECT_EQ(inHand[0]->RuntimeThings->SaveInt1, 4);
}

}  // namespace
