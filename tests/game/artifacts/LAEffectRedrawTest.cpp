// The first-round pick, discard and redraw on a generated fight with its real fight screen: the
// pick opens on the fight's card pick once the enemies are ready, the picked cards go to the
// discard pile and as many are drawn; a cancel or a flag already held ends it for the fight.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/LAEffectDealerTables.h"
#include "game/artifacts_items/LAEffectDealer.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/table/FightTable.h"

namespace {
constexpr const char* kCls = "LAE_PickDiscardThenDrawCard";

class LAEffectRedrawTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        RegisterArtifactDealerTables();
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
        ASSERT_NO_FATAL_FAILURE(OpenFightView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        // The first draw is in while the player still chooses the start cell.
        ASSERT_TRUE(StepUntil([&] { return FightDeck::Current() && FightDeck::Current()->Hand.size() == 5; }, 600));
        ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
        pick = panel->CardPickCtrlUtil.Get();
        ASSERT_TRUE(pick);
    }
    void RunDealer() { RunDealerOf(kCls); }
    void RunDealerOf(const std::string& cls) {
        auto dealer = ObjectMaker::MakeObjectByNameAndParse<LAEffectDealer>(cls, Param3Types{});
        ASSERT_TRUE(dealer);
        dealer->RunEffects();
    }
    bool Open() const { return pick->gameObject()->activeInHierarchy(); }
    void Tap(const std::shared_ptr<CardV3Define>& card) {
        for (auto* w : pick->CardsBaseDispParent->GetComponentsInChildren<UIPlayerCardV3>(false))
            if (w->CardDefine == card && !w->IsOnDestroy()) {
                w->RunTapEvent();
                eng::Engine::Step();
                return;
            }
        ADD_FAILURE() << "no widget for the card";
    }
    UICardPickCtrlUtil* pick = nullptr;
};
}  // namespace

TEST_F(LAEffectRedrawTest, ThreeOfFiveDiscardedDrawThreeAndThePickIsUsedUp) {
    ASSERT_FALSE(player->HasSetStartPos());
    RunDealer();
    EXPECT_FALSE(Open()) << "it waits for the enemies first";
    ASSERT_TRUE(StepUntil([&] { return Open(); }, 180));
    EXPECT_EQ(pick->TxtTitle->text, eng::Localization::Translate("la_firstRoundRedraw_desc"));
    FightDeck& deck = *FightDeck::Current();
    const auto hand = deck.Hand;
    for (int i = 0; i < 3; ++i) Tap(hand[i]);
    CardStackOnDesktop* discardPile = stage->DiscardCardStack.Get();
    ASSERT_TRUE(discardPile);
    const int releasedBefore = discardPile->ReleasedCards;
    std::vector<eng::Ref<UIPlayerCardV3>> flying;
    for (auto* w : UIGameCanvas::Existing()->gameObject()->GetComponentsInChildren<UIPlayerCardV3>(false))
        if (std::find(hand.begin(), hand.begin() + 3, w->CardDefine) != hand.begin() + 3 && !w->IsOnDestroy())
            flying.push_back(w);
    pick->Confirm();
    // The picked widgets shrink on their way down.
    float smallest = 1.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (auto& r : flying)
                if (UIPlayerCardV3* w = r.Get()) smallest = std::min(smallest, w->transform().localScale().x);
            return deck.DiscardList.size() == 3 && deck.Hand.size() == 5;
        },
        600));
    EXPECT_LT(smallest, 0.5f);
    // One put-in card for the whole discard, not one per card.
    eng::Engine::StepFrames(30);
    EXPECT_EQ(discardPile->ReleasedCards - releasedBefore, 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(deck.IsInHand(hand[i].get())) << i;
    for (int i = 3; i < 5; ++i) EXPECT_TRUE(deck.IsInHand(hand[i].get())) << i;
    EXPECT_TRUE(deck.ToDrawList.empty());
    EXPECT_TRUE(stage->Stat.OtherFlagSet.count(kCls));
    // Once a fight.
    RunDealer();
    eng::Engine::StepFrames(90);
    EXPECT_FALSE(Open());
}

TEST_F(LAEffectRedrawTest, ACancelEndsItForTheFightAndAHeldFlagOffersNothing) {
    RunDealer();
    ASSERT_TRUE(StepUntil([&] { return Open(); }, 180));
    pick->Cancel();
    eng::Engine::Step();
    EXPECT_FALSE(Open());
    EXPECT_EQ(FightDeck::Current()->Hand.size(), 5u);
    EXPECT_TRUE(stage->Stat.OtherFlagSet.count(kCls));
    RunDealer();
    eng::Engine::StepFrames(90);
    EXPECT_FALSE(Open());
}

TEST_F(LAEffectRedrawTest, AResumedFirstRoundWhoseFlagsHoldItOffersNothing) {
    stage->Stat.OtherFlagSet.insert(kCls);
    RunDealer();
    eng::Engine::StepFrames(90);
    EXPECT_FALSE(Open());
}

// Marking a deck card through the deck picker: the mark and one first-draw tip, the run saved at
// once, and the next fight's pile sets the card aside to be drawn first.
TEST_F(LAEffectRedrawTest, AMarkedCardKeepsOneTipIsSavedAtOnceAndIsDrawnFirstNextFight) {
    UICardV3ListPicker* picker = UIGameCanvas::Existing()->CardV3ListPicker.Get();
    ASSERT_TRUE(picker);
    const auto marked = sess->CardBackpack->allCards.at(6);
    for (int i = 0; i < 2; ++i) {
        RunDealerOf("LAE_MarkCardDrawFirst");
        ASSERT_TRUE(picker->gameObject()->activeInHierarchy());
        EXPECT_EQ(picker->pickParams.TxtTitle, eng::Localization::Translate("ui_title_fixedFirstDrawCard"));
        EXPECT_FALSE(picker->pickParams.CanCancel);
        picker->OnConfirm(marked);
        eng::Engine::Step();
    }
    EXPECT_TRUE(marked->RuntimeThings && marked->RuntimeThings->MarkAsMustDrawFirst);
    EXPECT_EQ(std::count_if(marked->Base.KeyTips.begin(), marked->Base.KeyTips.end(),
                            [](const StCardKeyTip& t) { return t.Key == "ui_tag_firstDraw"; }),
              1);
    EXPECT_TRUE(GameInterruptSaveLoad::HaveAnInterruptSave());

    FightDeck next;
    next.BuildDrawPile({ObjectMaker::DeepClone(marked)}, true);
    ASSERT_EQ(next.FixedFirstToDrawList.size(), 1u);
    EXPECT_EQ(next.FixedFirstToDrawList.front()->Base.LocNameKey, marked->Base.LocNameKey);
}

// The trickster's editing cards, as shipped, are what the edit upgrade raises; other cards stay.
TEST_F(LAEffectRedrawTest, TheEditUpgradeRaisesTheShippedTricksterEditingCardsOnly) {
    auto& deck = sess->CardBackpack->allCards;
    const size_t before = deck.size();
    GameAPPGlobal::EnsureConfLoader<CardV3Define>();
    ShippedDeck({"Trickster_FS/Tactics/pc_c3_skl_editTrap", "Trickster_FS/Tactics/pc_c3_skl_envMagic"});
    ASSERT_EQ(deck.size(), before + 2);
    const auto other = deck.front();
    ASSERT_TRUE(CardBackpackV3::CanUpgrade(deck[before].get()));
    ASSERT_TRUE(CardBackpackV3::CanUpgrade(deck[before + 1].get()));
    const int otherLv = other->RuntimeThings ? other->RuntimeThings->UpgradeLv : 0;
    RunDealerOf("LAE_UpTheCardsOnPick");
    for (size_t i = before; i < deck.size(); ++i) {
        ASSERT_TRUE(deck[i]->RuntimeThings);
        EXPECT_EQ(deck[i]->RuntimeThings->UpgradeLv, 1) << deck[i]->Base.LocNameKey;
        EXPECT_EQ(deck[i]->GetAPCostRuntime(3), 0) << "the upgrade takes the action point off";
    }
    EXPECT_EQ(other->RuntimeThings ? other->RuntimeThings->UpgradeLv : 0, otherLv);
}
