// The turn's end: one-turn cards, the discard with its kept slots, the one-round cost changes,
// the exhaust hooks and the card locks.
#include "HandFixture.h"
#include "game/core/ObjectMaker.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"

namespace {

TEST_F(HandTest, TheTurnEndKeepsLockedAndHeldCardsAndDiscardsTheRestInSlotOrder) {
    sess.UsableCardLockAmt = 1;
    StartFight({});
    CardPtr locked = Card("locked"), held = Card("held"), a = Card("a"), b = Card("b"), c = Card("c");
    held->Base.HoldInHand = true;
    Insert({a, locked, b, held, c});
    ToPlay();
    auto* lockSlot = hand->GetSlotOfCardDefine(locked.get());
    lockSlot->ShowCardLock();
    lockSlot->HandCardLock->CheckAndSwitch();
    hand->FSM->ChangeState("CardCtrlV3ST_Discard", true);
    EXPECT_TRUE(hand->IsInCardAnim());
    Settle(1);
    EXPECT_FALSE(hand->IsInCardAnim());
    EXPECT_EQ(hand->Deck().DiscardList, (std::vector<CardPtr>{a, b, c}));
    EXPECT_EQ(Discard()->LastDiscardCards(), (std::vector<CardPtr>{a, b, c}));
    EXPECT_EQ(hand->CardSlots.size(), 2u);
    EXPECT_EQ(hand->GetAllHandCardDefine(), (std::vector<CardPtr>{locked, held}));
}

// The exhaust dealer of the fixture cards: it notes each card it runs for.
class ExhaustDraw : public ICardV3PlayExtraDealer {
public:
    static inline std::vector<std::string> Runs;
    void ParseStrParams(const std::string&) override {}
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) override {
        Runs.push_back("ExhaustDraw:" + (card ? card->Base.LocNameKey : std::string("none")));
    }
};

TEST_F(HandTest, AOneTurnCardIsExhaustedAtTheTurnEndAndHooksOnceEvenAsAnotherLeavesThePile) {
    StartFight({});
    ObjectMaker::Register<ICardV3PlayExtraDealer, ExhaustDraw>("ExhaustDraw");
    auto& hooks = ExhaustDraw::Runs;
    hooks.clear();
    CardPtr old = Card("old");
    hand->Deck().DestroyedList = {old};
    eng::Engine::Step();
    ASSERT_TRUE(hooks.empty());  // old had no exhaust hook

    CardPtr once = Card("once"), keep = Card("keep");
    once->Base.DestroyAfterTurnEnd = true;
    once->TriggerEffectOnExhausted.ClassName = "ExhaustDraw";
    Insert({once, keep});
    ToPlay();
    // Within one frame a card leaves the destroyed pile and the one-turn card joins it.
    hand->Deck().DestroyedList.clear();
    hand->FSM->ChangeState("CardCtrlV3ST_Discard", true);
    EXPECT_EQ(hand->Deck().DestroyedList, (std::vector<CardPtr>{once}));
    Settle(1.2f);
    EXPECT_EQ(hooks, (std::vector<std::string>{"ExhaustDraw:once"}));
    EXPECT_EQ(hand->Deck().DiscardList, (std::vector<CardPtr>{keep}));
    EXPECT_TRUE(hand->GetAllHandCard().empty());

    // Taken out and exhausted again, it runs again; a class that makes nothing logs and is skipped.
    hand->Deck().DestroyedList.clear();
    eng::Engine::Step();
    hand->Deck().DestroyedList = {once};
    eng::Engine::Step();
    EXPECT_EQ(hooks.size(), 2u);
    lines.clear();
    hand->Deck().DestroyedList.push_back(Card("x"));
    hand->Deck().DestroyedList.back()->TriggerEffectOnExhausted.ClassName = "NoSuchDealer";
    eng::Engine::Step();
    eng::Engine::Step();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("NoSuchDealer") != std::string::npos; }),
        1);
}

TEST_F(HandTest, TheTurnEndStripsOneRoundCostsFromThePilesButNotFromPlayedAbilities) {
    StartFight({});
    CardPtr waiting = Card("waiting"), ability = Card("ability", ECardMainType::Ability);
    waiting->RuntimeThings->AddOrRefreshAPAddition("RoundTemp", 2);
    waiting->RuntimeThings->AddOrRefreshAPAddition("Lasting", 1);
    ability->RuntimeThings->AddOrRefreshAPAddition("RoundTemp", 2);
    hand->Deck().ToDrawList = {waiting};
    hand->Deck().AbilityList = {ability};
    ToPlay();
    hand->FSM->ChangeState("CardCtrlV3ST_Discard", true);
    EXPECT_EQ(waiting->GetAPCostRuntime(0), 2);
    EXPECT_EQ(ability->GetAPCostRuntime(0), 3);
}

TEST_F(HandTest, OneLockIsPaidOnceAndKeepsItsCardWhileTheNextDrawIsOneShort) {
    sess.UsableCardLockAmt = 1;
    StartFight(Cards("deck", 12));
    stage->RoundCtrl->RoundNum = 2;
    CardPtr first = Card("first"), second = Card("second");
    Insert({first, second});
    ToPlay();
    auto* s1 = hand->GetSlotOfCardDefine(first.get());
    auto* s2 = hand->GetSlotOfCardDefine(second.get());
    hand->ShowAllCardLocks();
    s1->HandCardLock->CheckAndSwitch();
    EXPECT_TRUE(s1->IsLocked());
    EXPECT_FALSE(s2->HandCardLock->gameObject()->activeSelf());  // no lock left to offer
    hand->ShowAllCardLocks();
    s2->HandCardLock->CheckAndSwitch();
    EXPECT_FALSE(s2->IsLocked());
    EXPECT_EQ(Tip(), eng::Localization::Translate("ui_tip_cardLockNotEnough"));

    // The turn ends: the lock is paid, its card stays, the next draw is one short.
    hand->SetLockAsUsed();
    hand->HideAllCardSlotLocksIfNotUsing();
    EXPECT_EQ(sess.UsableCardLockAmt, 0);
    hand->FSM->ChangeState("CardCtrlV3ST_Discard", true);
    Settle(1);
    EXPECT_EQ(hand->GetAllHandCardDefine(), (std::vector<CardPtr>{first}));
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    EXPECT_EQ(hand->GetAllHandCard().size(), 1u + 4u);

    // A second turn end with the same lock costs nothing; unlocking and locking again is free.
    sess.UsableCardLockAmt = 1;
    ToPlay();
    s1->HandCardLock->CheckAndSwitch();
    s1->HandCardLock->CheckAndSwitch();
    EXPECT_TRUE(s1->IsLocked());
    hand->SetLockAsUsed();
    EXPECT_EQ(sess.UsableCardLockAmt, 1);
}

}  // namespace
