// The hooks the cards, the holding-state dealers and the creature effects declare, as the fight
// canvas's start-up joins them, each asked in a generated fight with the hand in its play state:
// they read and change the fight's own hand, piles and player, and their users see it.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "game/cards/CardFightQueries.h"
#include "game/cards/CardUsableFilters.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/HandStates.h"
#include "game/combatants/PlayerHooks.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/ObjectMaker.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSHand.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/LEAHand.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEA_DrawDiscard.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"

namespace {

using CardList = std::vector<std::shared_ptr<CardV3Define>>;

// RunCardPlayExtraDealer makes its dealer from a name, so the test holds no pointer to the object
// that ran. The dealer writes each run to this file-wide list instead, and the test clears it
// before asking.
std::vector<std::string> g_dealerRuns;
class CardPlayEXDlr_JoinRecord : public ICardV3PlayExtraDealer {
public:
    // The parameter string is kept until DealCardPlay, where it leads the record: "1" without a
    // card but with an owner becomes "1 with no card by its owner".
    std::string p;
    void ParseStrParams(const std::string& s) override { p = s; }
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override {
        g_dealerRuns.push_back(p + (card ? " with a card" : " with no card") + (owner ? " by its owner" : ""));
    }
};

class FightJoinsTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        // Eight cards, of which five are dealt and three stay in the draw pile. The counts in the
        // tests below are worked out from this split, so another deck size changes them too.
        FreeDeck(8);
        // A failed ASSERT inside a helper returns from that helper alone. The wrapper makes SetUp
        // stop as well, so no later step runs on a half-built fight.
        ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
        ASSERT_EQ(hand->GetAllHandCard().size(), 5u);
        ASSERT_EQ(hand->Deck().ToDrawList.size(), 3u);
    }
    void TearDown() override {
        // Closed here and not in the test bodies, because TearDown also runs after an ASSERT has
        // cut a test short.
        eng::Display::Close();
        InFightTest::TearDown();
    }
    // Waits with a limit of 300 and returns whether the animation ended, so a hand that stays busy
    // fails the caller's ASSERT and does not hang the run.
    bool HandSettles() {
        return StepUntil([&] { return !hand->IsInCardAnim(); }, 300);
    }
    // Compares pointers and not contents: another card made with the same name does not count as
    // held.
    static bool Holds(const CardList& list, const std::shared_ptr<CardV3Define>& c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    }
};

TEST_F(FightJoinsTest, TheCardHooksReadTheFightsHandPilesAndPlayer) {
    // The rules' deck is the one the hand shows.
    ASSERT_EQ(FightDeck::Current(), &hand->Deck());
    // With nothing selected the fight still answers, with an empty list. The two checks keep "no
    // answer" and "no card" apart.
    auto none = FightDeck::CurrentSelection();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    UIPlayerCardV3* first = hand->GetAllHandCardSeq().front();
    ASSERT_TRUE(StepUntil([&] { return first->IsUsable(); }));
    first->RunTapEvent();
    EXPECT_EQ(FightDeck::CurrentSelection(), CardList{first->CardDefine});

    EXPECT_EQ(FightDeck::CurrentHand(), hand->GetAllHandCardDefine());
    // One destroyed card beside the 5 in the hand and 3 in the draw pile: false leaves it out and
    // gives 8, true counts it and gives 9.
    hand->Deck().DestroyedList.push_back(FreeCard("gone", 0));
    EXPECT_EQ(FightDeck::Current()->GetAllMyCards(false).size(), 8u);
    EXPECT_EQ(FightDeck::Current()->GetAllMyCards(true).size(), 9u);

    // The round is written straight into the player's set, with no card played. Round 2 is not in
    // it, and the query for multi-attack cards does not take this entry for its own.
    player->RoundThatAttCardsPlay.insert(1);
    EXPECT_TRUE(CardFightQueries::Get().PlayedAttCardsInRound(player, 1));
    EXPECT_FALSE(CardFightQueries::Get().PlayedAttCardsInRound(player, 2));
    EXPECT_FALSE(CardFightQueries::Get().PlayedMultiAttCardsInRound(player, 1));
    Enemy* enemy = stage->GetAllEnemies(true).front();
    // The generated plan is not fixed here, so the query is held against the enemy's own answer,
    // whichever it is.
    EXPECT_EQ(CardFightQueries::Get().IsOffensivePlan(enemy), enemy->IsOffensivePlan());
}

TEST_F(FightJoinsTest, TheClassControllersAreReadAndTheThreatGrowsThroughThePlayersOwn) {
    ASSERT_FALSE(player->StarshieldCtrl || player->TricksterCtrl);  // the fixture's run has no class
    EXPECT_FALSE(CardFightQueries::Get().StarshieldOf(player));
    EXPECT_FALSE(CardFightQueries::Get().TricksterOf(player));
    // Without the class controller the call reports false, which lets a caller tell that no threat
    // was added.
    EXPECT_FALSE(HSFight::Get().AddTricksterThreat(player, 2));

    player->AttachClassCtrls("Warrior", "Warrior_Defense");
    ASSERT_TRUE(player->StarshieldCtrl);
    // Two combos against one star eaten: the values differ, so a join that mixed up the two fields
    // would fail.
    player->StarshieldCtrl->AddCombo();
    player->StarshieldCtrl->AddCombo();
    player->StarshieldCtrl->AddStarEatCnt();
    auto s = CardFightQueries::Get().StarshieldOf(player);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->currCombo, 2);
    EXPECT_EQ(s->starEatCnt, 1);
    EXPECT_EQ(s->IsMaxCombo(), player->StarshieldCtrl->IsMaxCombo());

    // The overheat filter reads the threat through the join: 1 is short of 4, 1 + 3 reaches it.
    player->AttachClassCtrls("Trickster", "Trickster_FS");
    ASSERT_TRUE(player->TricksterCtrl);
    ASSERT_TRUE(HSFight::Get().AddTricksterThreat(player, 1));
    CardUsableFilter::ContextParams ctx;
    // The filter is handed the player through the context; the card itself is a plain one and
    // carries no owner set by the test.
    ctx.CardOwner = player;
    auto overheat = ObjectMaker::MakeObjectByName<CardUsableFilter>("CUF_ThreatOverheat");
    ASSERT_TRUE(overheat);
    auto card = FreeCard("hot", 0);
    EXPECT_FALSE(overheat->CanUseThisCard(card.get(), ctx));
    EXPECT_TRUE(HSFight::Get().AddTricksterThreat(player, 3));
    EXPECT_EQ(player->TricksterCtrl->GetThreat(), 4);
    EXPECT_EQ(CardFightQueries::Get().TricksterOf(player)->ThreatVal, 4);
    EXPECT_EQ(CardFightQueries::Get().TricksterOf(player)->EffStartVal, 4);
    EXPECT_TRUE(overheat->CanUseThisCard(card.get(), ctx));
}

TEST_F(FightJoinsTest, TheDealersGiveDrawAndTakeTheFightsCards) {
    FightDeck* deck = FightDeck::Current();
    ASSERT_EQ(deck, &hand->Deck());
    EXPECT_EQ(deck->GetAllMyCards(true).size(), 8u);

    // A card the rules put into the deck's hand goes through the hand on screen.
    auto now = FreeCard("now", 0);
    // The callback given with the insertion reports its end to the view. HandSettles below waits
    // for the hand to leave the animation.
    deck->InsertCardsToHand({now}, [] { FightDeck::NotifyView(&FightDeck::View::SetCardAnimFinish); });
    EXPECT_TRUE(hand->IsInCardAnim());
    ASSERT_TRUE(HandSettles());
    EXPECT_TRUE(Holds(deck->Hand, now));
    EXPECT_TRUE(Holds(hand->GetAllHandCardDefine(), now));
    EXPECT_EQ(hand->FSM->GetCurrentStateName(), "CardCtrlV3ST_Play");

    // One defence card drawn from the pile into the hand.
    auto def = FreeCard("def", 0);
    // The card gets the defence type by hand and goes to the back of the pile, behind the three
    // cards already there. Draws take from the front, so a plain draw of one card would not bring
    // this one.
    def->Base.MainType = ECardMainType::DefRegenImprove;
    hand->Deck().ToDrawList.push_back(def);
    HSHand::Get().DrawDefAuxCard();
    ASSERT_TRUE(HandSettles());
    EXPECT_TRUE(Holds(hand->GetAllHandCardDefine(), def));
    EXPECT_FALSE(Holds(hand->Deck().ToDrawList, def));
    // 5 dealt, plus the inserted card, plus the drawn defence card.
    EXPECT_EQ(hand->GetAllHandCard().size(), 7u);

    UIPlayerCardV3* w = hand->GetAllHandCard().front();
    w->SetVineEntangled(true);
    HSHand::Get().FreeVineEntangledCards();
    EXPECT_FALSE(w->IsVineEntangled());
    // No result is checked for this call and the next; they are asked to run through in a live
    // fight.
    HSHand::Get().RefreshHandCards();
    HSFight::Get().RefreshEnemyPlan(stage->GetAllEnemies(true).front());

    ObjectMaker::Register<ICardV3PlayExtraDealer, CardPlayEXDlr_JoinRecord>("CardPlayEXDlr_JoinRecord");
    g_dealerRuns.clear();
    HSFight::Get().RunCardPlayExtraDealer("CardPlayEXDlr_JoinRecord", "1", player);
    // A name nobody registered must add no run, which is why the list below has exactly one entry.
    HSFight::Get().RunCardPlayExtraDealer("NoSuchDealer", "1", player);
    EXPECT_EQ(g_dealerRuns, std::vector<std::string>{"1 with no card by its owner"});
}

TEST_F(FightJoinsTest, TheCreatureEffectsChangeTheFightsPilesAndSlots) {
    auto piles = lea::hand::Piles();
    ASSERT_TRUE(piles);
    // The addresses are compared, so an effect that writes through these pointers changes the
    // deck's own lists and not copies.
    EXPECT_EQ(piles->ToDraw, &hand->Deck().ToDrawList);
    EXPECT_EQ(piles->Discard, &hand->Deck().DiscardList);
    EXPECT_EQ(piles->Destroyed, &hand->Deck().DestroyedList);
    EXPECT_EQ(EffectsHand::Get().HandSlots().size(), 5u);
    EXPECT_EQ(EffectsHand::Get().HandCardsOnScreen(), hand->GetAllHandCardDefineSeq());
    EXPECT_TRUE(EffectsHand::Get().IsInPlayState());

    // A random hand card flies to the discard pile; the stage is busy until it lands.
    LEA_DiscardRndmHandCard discard;
    // The lists change within the call: the card is in the discard pile and its slot out of
    // CardSlots, 5 down to 4, while the flight is still running.
    discard.RunEffect();
    EXPECT_TRUE(hand->IsInCardAnim());
    EXPECT_EQ(hand->Deck().DiscardList.size(), 1u);
    EXPECT_EQ(hand->CardSlots.size(), 4u);
    ASSERT_TRUE(HandSettles());
    EXPECT_EQ(hand->GetAllHandCard().size(), 4u);
    EXPECT_FALSE(Holds(hand->GetAllHandCardDefine(), hand->Deck().DiscardList.front()));

    // Drawn off the top; slots destroyed with their cards.
    const CardList top(hand->Deck().ToDrawList.begin(), hand->Deck().ToDrawList.begin() + 2);
    EXPECT_EQ(lea::hand::Draw(2), top);
    EXPECT_EQ(hand->Deck().ToDrawList.size(), 1u);
    const auto gone = hand->GetAllHandCardDefine().front();
    EffectsHand::Get().DestroySlotsWithTheCards({gone});
    // 4 cards were left after the discard, and one goes with its slot without any wait. The two
    // drawn cards do not count, because Draw only takes them from the pile.
    EXPECT_EQ(hand->GetAllHandCard().size(), 3u);
    EXPECT_FALSE(Holds(hand->GetAllHandCardDefine(), gone));
    FightDeck::CurrentView()->SetInCardAnim(true);
    EXPECT_TRUE(hand->IsInCardAnim());
    FightDeck::CurrentView()->SetInCardAnim(false);
    EXPECT_FALSE(hand->IsInCardAnim());
}

// A card flown out of the hand gives its slot back to the pool as it lands, and the next draw
// takes that slot; a landing cut short by the slot's return acts once and leaves the slot's
// next card alone.
TEST_F(FightJoinsTest, AFlownCardsSlotGoesBackToThePoolAndItsLandingLeavesTheSlotsNextCardAlone) {
    auto slotOf = [&](const std::shared_ptr<CardV3Define>& c) { return hand->GetSlotOfCardDefine(c.get()); };
    // Draw alone does not put a card in the hand, so the insertion follows. An empty draw is
    // returned as it is, and the callers assert that one card came.
    auto drawOne = [&] {
        const CardList drawn = lea::hand::Draw(1);
        if (drawn.size() == 1u)
            FightDeck::Current()->InsertCardsToHand(
                drawn, [] { FightDeck::NotifyView(&FightDeck::View::SetCardAnimFinish); });
        return drawn;
    };
    const auto flown = hand->GetAllHandCardDefine().front();
    UIPlayerCardV3Slot_PlayUI* slot = slotOf(flown);
    ASSERT_TRUE(slot);
    int landed = 0;
    EffectsHand::Get().FlyHandCardToDiscard(flown, [&] { ++landed; });
    ASSERT_TRUE(StepUntil([&] { return landed > 0; }, 300));
    // One more frame after the landing, to see that the callback does not come twice and that the
    // slot has been emptied and switched off.
    eng::Engine::Step();
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    EXPECT_FALSE(slot->PlayerCardV3);

    const CardList drawn = drawOne();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_TRUE(HandSettles());
    EXPECT_EQ(slotOf(drawn.front()), slot) << "the draw reuses the pooled slot";
    EXPECT_EQ(hand->GetAllHandCard().size(), 5u);

    // This time the slot is taken back while its card is in the air.
    const auto second = hand->GetAllHandCardDefine().back();
    UIPlayerCardV3Slot_PlayUI* cut = slotOf(second);
    ASSERT_TRUE(cut);
    // Both flights count into the same variable, so it starts from 0 again.
    landed = 0;
    EffectsHand::Get().FlyHandCardToDestroyed(second, [&] { ++landed; });
    // One frame puts the flight under way before its slot is taken back.
    eng::Engine::Step();
    cut->ReturnToPool();
    eng::Engine::Step();
    EXPECT_EQ(landed, 1) << "the flight ends with its slot";
    const CardList again = drawOne();
    ASSERT_EQ(again.size(), 1u);
    ASSERT_TRUE(HandSettles());
    ASSERT_EQ(slotOf(again.front()), cut);
    // Long enough for a leftover landing of the cut flight to show itself. It would raise the
    // count or take the new card out of the reused slot.
    eng::Engine::StepFrames(120);
    EXPECT_EQ(landed, 1);
    ASSERT_TRUE(cut->PlayerCardV3);
    EXPECT_EQ(cut->PlayerCardV3->CardDefine, again.front()) << "the new card stays in the reused slot";
    EXPECT_TRUE(cut->gameObject()->activeInHierarchy());
}

TEST_F(FightJoinsTest, ANewStateShowsTheCreaturesPropsForTwoSecondsOfGameTime) {
    Enemy* enemy = stage->GetAllEnemies(true).front();
    ActorHUDCtrl* hud = enemy->ActorHUD.Get();
    ASSERT_TRUE(hud);
    // Requests may already be open in the player's step, so the test compares with the count it
    // found.
    const int before = hud->ReqPropDispAmt();
    const float t0 = eng::Time::time();
    enemy->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_freeze", -1, 1);
    EXPECT_EQ(hud->ReqPropDispAmt(), before + 1);
    EXPECT_TRUE(hud->IsPropShown());
    // Looks at 1.9 and 2.1 seconds, on both sides of the two, so the length of a frame does not
    // decide the result.
    ASSERT_TRUE(StepUntil([&] { return eng::Time::time() >= t0 + 1.9f; }, 600));
    EXPECT_EQ(hud->ReqPropDispAmt(), before + 1);
    ASSERT_TRUE(StepUntil([&] { return eng::Time::time() >= t0 + 2.1f; }, 600));
    EXPECT_EQ(hud->ReqPropDispAmt(), before) << "the request closed itself";
}

TEST_F(FightJoinsTest, AHoldOnEndTurnCardsSlotStopsPullingAndShakesOrIsGone) {
    auto* slot = hand->LiveSlots().front();
    const auto card = slot->PlayerCardV3->CardDefine;
    EXPECT_TRUE(HandStates::Get().PrepareHoldCardSlot(card, 0.28f));
    EXPECT_FALSE(slot->EnableAdsorptionX || slot->EnableAdsorptionY);
    // A card that lies in no slot of the hand gives false, so the caller can tell there is nothing
    // to hold.
    EXPECT_FALSE(HandStates::Get().PrepareHoldCardSlot(FreeCard("elsewhere", 0), 0.28f));
}

}  // namespace
