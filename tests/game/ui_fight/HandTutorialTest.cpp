// The hand in the tutorial: the scripted draws of the first three rounds (each taking its cards
// from the top of the draw pile, the third after the discard pile is shuffled in) and the
// selection checks of the steps that wait for two defence cards or three attack cards.
#include <algorithm>

#include "HandFixture.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "support/StageGenTap.h"
#include "support/TutorialTap.h"

namespace {

// Puts both run controllers on one object and answers the game's run services with a tap that
// holds pointers to step and advanced. Setting step is therefore enough to change the tutorial
// step the hand sees.
class HandTutorialTest : public HandTest {
protected:
    void SetUp() override {
        HandTest::SetUp();
        auto* runGo = eng::GameObject::Create("NormalModeCtrl");
        run = runGo->AddComponent<NormalModeCtrl>();
        tut = runGo->AddComponent<TutorialCtrl>();
        tut->Init();
        run->TutCtrl = tut;
        // The lambda captures this fixture and the hook is global, so TearDown has to reset it
        // before the fixture goes away.
        TestStageGen().GetRunCtrl = [this] { return run.Get(); };
        PlayerRunServices::Use(&tap);
    }
    void TearDown() override {
        // The services point at a member of this object, so they are detached before the base
        // class tears down.
        PlayerRunServices::Use(nullptr);
        ResetTestStageGen();
        HandTest::TearDown();
    }
    // The scripted draw of that step, with the hand empty and the draw pile given bottom first.
    void DrawAt(int tutorialStep) {
        // Set before the state change, because the draw picks its script by the current step.
        step = tutorialStep;
        hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
        Settle();
    }
    // Takes a copy to sort, so hands can be compared as multisets: which cards were drawn matters
    // here, not their order.
    std::vector<std::string> Sorted(std::vector<std::string> keys) const {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    CardPtr Def(const char* key) { return Card(key, ECardMainType::DefRegenImprove); }

    eng::Ref<NormalModeCtrl> run;
    eng::Ref<TutorialCtrl> tut;
    int step = 0, advanced = 0;
    TutorialTap tap{&step, &advanced, false};
};

// Read from the back of the list, the draw takes l1, d3, d2, m1 and d1, which fills the script of
// three defences, one mid and one light. Everything below d1 stays in place.
TEST_F(HandTutorialTest, TheFirstDrawTakesThreeDefencesAMidAndALightAttackFromTheTop) {
    StartFight({});
    CardPtr d0 = Def("pc_c1_defenseBase"), d1 = Def("pc_c1_defenseBase"), d2 = Def("pc_c1_defenseBase"),
            d3 = Def("pc_c1_defenseBase");
    CardPtr m0 = Card("pc_c1_attMid"), m1 = Card("pc_c1_attMid"), l0 = Card("pc_c1_attLight"),
            l1 = Card("pc_c1_attLight"), f0 = Card("pc_c1_other");
    hand->Deck().ToDrawList = {d0, m0, f0, l0, d1, m1, d2, d3, l1};
    DrawAt(11);
    EXPECT_EQ(Sorted(Keys(hand->GetAllHandCardDefine())),
              Sorted({"pc_c1_defenseBase", "pc_c1_defenseBase", "pc_c1_defenseBase", "pc_c1_attMid", "pc_c1_attLight"}));
    // Compares pointers, so it tells which of several cards with the same key were taken.
    EXPECT_EQ(hand->Deck().ToDrawList, (std::vector<CardPtr>{d0, m0, f0, l0})) << "the cards nearest the top were taken";
    EXPECT_TRUE(hand->Deck().DiscardList.empty());
}

// From the top: f0 is not in the script, d1 is taken, then m4, m3 and m2 fill the three mids. m1
// is left as a fourth, st0 is taken, d0 is left as a second defence, s0 is taken and m0 is left.
TEST_F(HandTutorialTest, TheSecondDrawTakesUpToThreeMidAttacksAndOneOfEachOtherCard) {
    StartFight({});
    CardPtr m0 = Card("pc_c1_attMid"), m1 = Card("pc_c1_attMid"), m2 = Card("pc_c1_attMid"),
            m3 = Card("pc_c1_attMid"), m4 = Card("pc_c1_attMid");
    CardPtr s0 = Card("pc_c1_strikesFirstX"), st0 = Card("pc_c1_stabbingAction"), d0 = Def("pc_c1_defenseBase"),
            d1 = Def("pc_c1_defenseBase"), f0 = Card("pc_c1_other");
    hand->Deck().ToDrawList = {m0, s0, d0, st0, m1, m2, m3, m4, d1, f0};
    DrawAt(31);
    EXPECT_EQ(Sorted(Keys(hand->GetAllHandCardDefine())),
              Sorted({"pc_c1_attMid", "pc_c1_attMid", "pc_c1_attMid", "pc_c1_strikesFirstX", "pc_c1_defenseBase",
                      "pc_c1_stabbingAction"}));
    EXPECT_EQ(hand->Deck().ToDrawList, (std::vector<CardPtr>{m0, d0, m1, f0}));
    // DrawAt only entered the draw state and nobody called ToPlay, so the draw made this change
    // itself.
    EXPECT_TRUE(hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play") << "the second draw hands over to play itself";
    EXPECT_FALSE(hand->IsInCardAnim());
}

TEST_F(HandTutorialTest, TheThirdDrawShufflesTheDiscardsInAndTakesUpToFiveAttacks) {
    struct Case {
        int pileAttacks, discardAttacks, others;
        size_t drawn;
    } cases[] = {{1, 5, 2, 5}, {0, 2, 3, 2}, {3, 4, 0, 5}};
    // The number drawn is the attacks of both piles together, at most five: 1 + 5 gives 5, 0 + 2
    // gives 2 and 3 + 4 gives 5.
    for (const Case& c : cases) {
        StartFight({});
        ASSERT_TRUE(hand->GetAllHandCard().empty());
        std::vector<CardPtr> pile, discard;
        for (int i = 0; i < c.pileAttacks; ++i) pile.push_back(Card("att"));
        for (int i = 0; i < c.discardAttacks; ++i) discard.push_back(Card("att"));
        // Even indexes go to the discard pile and odd ones to the draw pile, so with two or more
        // others both piles hold cards the draw must pass over.
        for (int i = 0; i < c.others; ++i) (i % 2 ? pile : discard).push_back(Def("def"));
        hand->Deck().ToDrawList = pile;
        hand->Deck().DiscardList = discard;
        DrawAt(39);
        const auto got = hand->GetAllHandCardDefine();
        ASSERT_EQ(got.size(), c.drawn) << c.pileAttacks << "+" << c.discardAttacks;
        for (const auto& card : got) EXPECT_EQ(card->Base.MainType, ECardMainType::Attack);
        EXPECT_TRUE(hand->Deck().DiscardList.empty());
        // Cards not drawn must all be in the draw pile, since the discards were shuffled in: in
        // the first case 1 + 5 + 2 - 5 = 3.
        const size_t left = static_cast<size_t>(c.pileAttacks + c.discardAttacks + c.others) - c.drawn;
        EXPECT_EQ(hand->Deck().ToDrawList.size(), left);
        hand->ResetBeforePlay();  // an empty hand for the next case
        Settle(0.1f);
    }
}

// The per-frame checks read the fight screen's hand.
class TutorialSelectionTest : public HandTutorialTest {
protected:
    void SetUp() override {
        HandTutorialTest::SetUp();
        auto* panelGo = eng::GameObject::Create("UIPanelGamePlay", root);
        panelGo->SetActive(false);
        auto* panel = panelGo->AddComponent<UIPanelGamePlay>();
        // Links the canvas's panel to the fixture's hand, the path by which the tutorial checks
        // reach the selection.
        panel->CardPlayCtrl = hand;
        MakeCanvas()->PanelGamePlay = panel;
        ASSERT_EQ(UIGameCanvas::Instance(), canvas);
        StartFight({});
        // Two of each defence kind, so that a matching pair of the wrong kind can be tried as well
        // as a mixed pair.
        Insert({Def("pc_c1_defenseBase"), Def("pc_c1_defenseBase"), Def("pc_c1_defenseShield"),
                Def("pc_c1_defenseShield"), Card("pc_c1_attMid"), Card("pc_c1_stabbingAction"), Card("pc_c1_attLight")});
        ToPlay();
    }
    // nth is decremented only on a card whose key matches, because the conditions before it
    // short-circuit. Of(key, 1) thus passes the first match and returns the second; with too few
    // matches the answer is null.
    UIPlayerCardV3* Of(const std::string& key, int nth = 0) {
        for (UIPlayerCardV3* w : hand->GetAllHandCardSeq())
            if (w->CardDefine && w->CardDefine->Base.LocNameKey == key && nth-- == 0) return w;
        return nullptr;
    }
    // The selection set as given, then one per-frame check at that step; answers the step after.
    TutorialCtrl::ESteps CheckAt(TutorialCtrl::ESteps at, std::vector<UIPlayerCardV3*> selected) {
        tut->stepIdx = static_cast<int>(at);
        // Written straight into the hand's list, past the taps and their joining rules, so a case
        // can hold a mix such as two attacks and a defence.
        hand->GetAllSelectedCards() = std::move(selected);
        tut->Update();
        const TutorialCtrl::ESteps after = tut->GetCurrStep();
        // Emptied again so that no selection carries over into the next check.
        hand->GetAllSelectedCards().clear();
        return after;
    }
};

// A step moves on only for the right cards, in whatever order they were selected; otherwise the
// step after equals the step before. Two equal shields, or three cards without the stab, leave it
// unchanged.
TEST_F(TutorialSelectionTest, TwoDefencesMustBeTheBaseOnesAndThreeAttacksMustHoldTheStab) {
    using S = TutorialCtrl::ESteps;
    UIPlayerCardV3 *base0 = Of("pc_c1_defenseBase"), *base1 = Of("pc_c1_defenseBase", 1);
    UIPlayerCardV3 *shield0 = Of("pc_c1_defenseShield"), *shield1 = Of("pc_c1_defenseShield", 1);
    UIPlayerCardV3 *mid = Of("pc_c1_attMid"), *stab = Of("pc_c1_stabbingAction"), *light = Of("pc_c1_attLight");
    ASSERT_TRUE(base0 && base1 && shield0 && shield1 && mid && stab && light);
    struct Case {
        S at;
        std::vector<UIPlayerCardV3*> selected;
        S after;
        const char* what;
    } cases[] = {
        {S::TipSelectDefCards, {base0, base1}, S::TipUseDefCards, "two base defences"},
        {S::TipSelectDefCards, {shield0, shield1}, S::TipSelectDefCards, "two equal cards of another kind"},
        {S::TipSelectDefCards, {base0, shield0}, S::TipSelectDefCards, "two different cards"},
        {S::TipSelectDefCards, {base0}, S::TipSelectDefCards, "one card"},
        {S::TipSelectAttCards, {light, mid}, S::TipUseAttCards, "light then mid"},
        {S::TipSelectAttCards, {mid, light}, S::TipUseAttCards, "mid then light"},
        {S::TipSelectAttCards, {mid, stab}, S::TipSelectAttCards, "not the two attacks"},
        {S::TipSelect3AttCards, {stab, mid, light}, S::TipExtraAtt, "stab first"},
        {S::TipSelect3AttCards, {mid, stab, light}, S::TipExtraAtt, "stab second"},
        {S::TipSelect3AttCards, {mid, light, stab}, S::TipExtraAtt, "stab third"},
        {S::TipSelect3AttCards, {mid, light, base0}, S::TipSelect3AttCards, "three without the stab"},
        {S::TipSelect3AttCards, {stab, mid}, S::TipSelect3AttCards, "only two"},
    };
    for (const Case& c : cases) {
        eng::Engine::Step();  // a new frame: a step change is taken again
        EXPECT_EQ(CheckAt(c.at, c.selected), c.after) << c.what;
    }
}

}  // namespace
