// The card pick overlay in a started fight, opened the way card effects open it (through the
// hooks the fight screen sets): taps move cards between the rows, the map takes no input while it
// is open, confirm and cancel close it once. The overlay with 2 of 5 picked is saved to
// build/<preset>/screens/pick_overlay.png, the card view to card_view.png.
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerHooks.h"
#include "game/combatants/PlayerScreen.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEA_CardChanges.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "support/LogCapture.h"
#include "support/UiClicks.h"

namespace {

using CardList = UICardPickCtrlUtil::CardList;

// Brings a fight to the play step with a hand dealt, then opens the card pick overlay through
// EffectsHand and checks what it shows, what it hands to the caller and whether the map gets its
// input back. Each test taps through Tap, which finds the card's current widget, and reads both
// rows from pick. Cards are compared as shared pointers, so an expected list is built by indexing
// a copy of the hand taken before the overlay opens. One overlay object serves every showing, so
// state left by one showing would reach the next.
class CardPickOverlayTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        // Eight cards go in before the fight is generated; five of them are in hand by the play
        // step, and the tests index into those five.
        FreeDeck(8);
        // A fatal assertion inside a helper only leaves that helper. The wrapper makes SetUp stop
        // too, so later steps don't run on a half-built fight.
        ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
        ASSERT_NO_FATAL_FAILURE(OpenFightView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
        pick = panel->CardPickCtrlUtil.Get();
        ASSERT_TRUE(pick);
        map = stage->MapCtrl.Get();
        ASSERT_TRUE(map);
    }

    // Reads the hand anew at each call, so the result shrinks once cards leave it. A test that
    // needs the earlier order keeps its own copy.
    CardList HandCards() const { return EffectsHand::Get().HandCardsOnScreen(); }
    // The widget showing that card in the overlay.
    UIPlayerCardV3* WidgetOf(const std::shared_ptr<CardV3Define>& card) const {
        // Searched on each call instead of being kept, because a widget set to be destroyed can
        // still be among the children until a frame has passed; IsOnDestroy skips those.
        for (auto* w : pick->CardsBaseDispParent->GetComponentsInChildren<UIPlayerCardV3>(false))
            if (w->CardDefine == card && !w->IsOnDestroy()) return w;
        return nullptr;
    }
    // Fires the widget's tap event directly, without moving a pointer, then lets one frame pass. A
    // missing widget ends only this helper; the calling test goes on with the failure recorded.
    void Tap(const std::shared_ptr<CardV3Define>& card) {
        UIPlayerCardV3* w = WidgetOf(card);
        ASSERT_TRUE(w);
        w->RunTapEvent();
        eng::Engine::Step();
    }
    bool Open() const { return pick->gameObject()->activeInHierarchy(); }

    // Borrowed from the panel and the stage, never deleted here.
    UICardPickCtrlUtil* pick = nullptr;
    Map64Ctrl* map = nullptr;
};

TEST_F(CardPickOverlayTest, TwoToPickTakesTheFirstTwoTapsAndAPickedCardGoesBackToTheEnd) {
    const CardList hand = HandCards();
    ASSERT_EQ(hand.size(), 5u);
    std::vector<CardList> confirmed;
    // The baseline: input is on before the overlay opens, so the refusal below comes from the
    // overlay.
    ASSERT_TRUE(map->CanDoMapInputNow());
    // The last two arguments say whether fewer cards than asked may be confirmed and whether the
    // pick can be cancelled. Both are off here, so the only way out is a confirm with exactly two
    // cards.
    EffectsHand::Get().StartPick(
        "", 2, hand, [&](CardList c) { confirmed.push_back(c); }, false, false);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(PlayerScreen::Get().IsCardPickPanelShown());
    EXPECT_FALSE(map->CanDoMapInputNow());
    EXPECT_FALSE(map->CanViewStack);
    EXPECT_EQ(pick->TxtTitle->text, eng::Localization::Translate("ui_pickCards"));
    EXPECT_FALSE(pick->GOBtnCancel->activeSelf());
    EXPECT_EQ(pick->TxtPickedAmt->text, "0/2");
    EXPECT_EQ(pick->ToPickCards(), hand);

    // The third tap finds both places taken and changes nothing. The picked row keeps the order of
    // the taps, 3 then 1, not the order of the hand.
    for (int i : {3, 1, 4}) Tap(hand[i]);
    EXPECT_EQ(pick->PickedCards(), (CardList{hand[3], hand[1]}));
    EXPECT_EQ(pick->TxtPickedAmt->text, "2/2");
    // Back to the end of the to-pick row, freeing a place.
    Tap(hand[3]);
    EXPECT_EQ(pick->PickedCards(), (CardList{hand[1]}));
    // After the first taps the row held 0, 2, 4; the returned card is appended, not put back in
    // its old place.
    EXPECT_EQ(pick->ToPickCards(), (CardList{hand[0], hand[2], hand[4], hand[3]}));
    pick->Confirm();  // one short: stays open
    EXPECT_TRUE(Open());
    EXPECT_TRUE(confirmed.empty());
    Tap(hand[0]);
    // The picked row's faces sit lower than the to-pick row's, which follow the pointer.
    UIPlayerCardV3* picked = WidgetOf(hand[0]);
    EXPECT_EQ(picked->FullDispLocalOffset, (eng::Vec2{0, pick->PickedSlotOffsetY}));
    EXPECT_FALSE(picked->IsFullDispDynamicY);
    EXPECT_TRUE(WidgetOf(hand[2])->IsFullDispDynamicY);
    EXPECT_FALSE(picked->CanAnimToFull);

    pick->Confirm();
    ASSERT_EQ(confirmed.size(), 1u);
    // Card 3 was put back, so card 1 moved up to first and card 0, tapped last, comes second.
    EXPECT_EQ(confirmed[0], (CardList{hand[1], hand[0]}));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(PlayerScreen::Get().IsCardPickPanelShown());
    EXPECT_TRUE(map->CanDoMapInputNow());
    EXPECT_TRUE(map->CanViewStack);
    // The rows' widgets go with the next frame, not within Confirm, so a frame has to pass before
    // the parent is found empty.
    eng::Engine::Step();
    EXPECT_TRUE(pick->CardsBaseDispParent->GetComponentsInChildren<UIPlayerCardV3>(false).empty());
    EXPECT_EQ(HandCards(), hand);  // the overlay shows the cards; the caller decides what they do
}

TEST_F(CardPickOverlayTest, CancelCallsNoHandlerButTheCloseCallbackOnceAndGivesTheMapBack) {
    int handler = 0, closed = 0;
    EffectsHand::Get().OpenPickOverlay(1, HandCards(), [&](CardList) { ++handler; });
    ASSERT_TRUE(Open());
    // Set once the overlay is open, for this showing only: the count must still be 1 after the
    // second showing closes.
    pick->OnDisabledDealOut = [&] { ++closed; };
    EXPECT_TRUE(pick->GOBtnCancel->activeSelf());
    // The cancel button answers a tap.
    UiClickOrTap(pick->GOBtnCancel.Get(), true);
    eng::Engine::Step();
    EXPECT_FALSE(Open());
    EXPECT_EQ(handler, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(map->CanDoMapInputNow());
    EXPECT_TRUE(map->CanViewStack);
    // The next showing has no close callback of its own.
    EffectsHand::Get().StartPick("t", 1, HandCards(), nullptr, true, true);
    // Nothing is picked, but this showing allows fewer than one, so the confirm is accepted.
    pick->Confirm();  // no handler: skipped, still closes
    EXPECT_FALSE(Open());
    EXPECT_EQ(closed, 1);
}

TEST_F(CardPickOverlayTest, FewerAllowedHandsOverAnEmptyListAndTooFewOfferedAsksForWhatIsOffered) {
    std::vector<CardList> confirmed;
    // Fewer is allowed, so confirming with none of three picked still calls the handler, with an
    // empty list.
    EffectsHand::Get().StartPick(
        "", 3, HandCards(), [&](CardList c) { confirmed.push_back(c); }, true, false);
    pick->Confirm();
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_TRUE(confirmed[0].empty());
    eng::Engine::Step();  // the closed rows go

    // No candidates: nothing opens.
    EffectsHand::Get().StartPick(
        "", 1, {}, [&](CardList c) { confirmed.push_back(c); }, false, false);
    EXPECT_FALSE(Open());

    // Three to pick of two, neither fewer nor cancel: two are asked for, with one warning.
    LogCapture log(eng::LogLevel::Warning);
    const CardList two{HandCards()[0], HandCards()[1]};
    // With neither fewer nor cancel allowed, asking for three of two could never be met and the
    // overlay could not be left. The amount is lowered to the two offered.
    EffectsHand::Get().StartPick(
        "", 3, two, [&](CardList c) { confirmed.push_back(c); }, false, false);
    EXPECT_EQ(log.Count("UICardPickCtrlUtil"), 1) << log.Joined();
    EXPECT_EQ(pick->TxtPickedAmt->text, "0/2");
    Tap(two[0]);
    Tap(two[1]);
    pick->Confirm();
    EXPECT_FALSE(Open());
    // One entry from the first showing and one from this: the empty candidate list in between did
    // not call the handler.
    ASSERT_EQ(confirmed.size(), 2u);
    EXPECT_EQ(confirmed[1], two);
}

TEST_F(CardPickOverlayTest, APickAndDestroyCardEffectDestroysThePickedHandCardsForDefence) {
    LEA_PickAndDestroyHandCardsForDef eff;
    // The 3 counts once for each destroyed card: two cards give 2 x 3 = 6 defence, the gain
    // checked below.
    eff.ParseParam("2;3");
    // Copied before the effect runs, because the hand itself loses the picked cards.
    const CardList hand = HandCards();
    const int defBefore = player->DefenseVal;
    eff.RunEffect();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(pick->GOBtnCancel->activeSelf());
    Tap(hand[0]);
    Tap(hand[2]);
    UiClickOrTap(pick->gameObject()->Find("BtnConfirm"), false);
    eng::Engine::Step();
    EXPECT_FALSE(Open());
    EXPECT_EQ(player->DefenseVal, defBefore + 6);
    // The defence is there after one frame, while the cards may take longer to leave the hand, so
    // this waits for the count. The rest keep their order.
    ASSERT_TRUE(StepUntil([&] { return HandCards().size() == 3u; }));
    EXPECT_EQ(HandCards(), (CardList{hand[1], hand[3], hand[4]}));
}

TEST_F(CardPickOverlayTest, RowsNarrowFromNineCardsToTheTenCardSpacing) {
    // The change is a step between 9 and 10 cards, with no values in between, and 12 cards keep
    // the same 24.
    const std::pair<int, float> cases[] = {{0, 60}, {8, 60}, {9, 60}, {10, 24}, {12, 24}};
    for (auto [n, spacing] : cases) EXPECT_FLOAT_EQ(pick->RowSpacing(n), spacing) << n << " cards";
}

TEST_F(CardPickOverlayTest, PeekingDuringTheFirstRoundRedrawShowsTheEnemiesValuesAndHidesThemAgain) {
    // The translated title is the only thing in the call that tells this showing from an ordinary
    // pick.
    const std::string title = eng::Localization::Translate("la_firstRoundRedraw_desc");
    // Ten are asked for from a smaller hand, which works because fewer is allowed.
    EffectsHand::Get().StartPick(title, 10, HandCards(), nullptr, true, true);
    Enemy* enemy = stage->GetAllEnemies(true).front();
    ASSERT_TRUE(enemy->ActorHUD);
    const int before = enemy->ActorHUD->ReqPropDispAmt();
    const bool shownBefore = enemy->ActorHUD->IsPropShown();
    // Peeking only fades the overlay to 0.3; it stays open, and ShowCG brings it back.
    pick->HideCG();
    EXPECT_FLOAT_EQ(pick->CG->alpha, 0.3f);
    EXPECT_TRUE(enemy->ActorHUD->IsPropShown());
    pick->ShowCG();
    EXPECT_FLOAT_EQ(pick->CG->alpha, 1);
    // Both the amount and the visibility must return to what they were, or each peek would leave
    // the enemy's display changed.
    EXPECT_EQ(enemy->ActorHUD->ReqPropDispAmt(), before);
    EXPECT_EQ(enemy->ActorHUD->IsPropShown(), shownBefore);
    pick->Cancel();
}

TEST_F(CardPickOverlayTest, ALongPressOpensTheCardViewWhoseConfirmPassesTheCardAsGiven) {
    EffectsHand::Get().StartPick("", 1, HandCards(), nullptr, false, true);
    UIPlayerCardV3* w = WidgetOf(HandCards()[0]);
    ASSERT_TRUE(w && w->OnLongpressDealOut);
    // The handler is called directly, with no press held over several frames.
    w->OnLongpressDealOut(w, nullptr);
    UICardV3View* view = UIGameCanvas::Existing()->CardV3View.Get();
    ASSERT_TRUE(view && view->gameObject()->activeSelf());
    EXPECT_EQ(view->ShownCard(), HandCards()[0]);
    view->CloseMe();

    auto card = FreeCard("upgradable", 0);
    card->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
    // At level 0 with one level to gain, the upgrade toggle is offered; further down the level is
    // set to 1, the maximum, and the toggle is gone.
    card->UpgradeAndUnlock.MaxUpgradeLv = 1;
    card->UpgradeAndUnlock.UpgradeDealer.ClassName = "CUD_Comm";
    view->ShowCard(card);
    ASSERT_TRUE(view->GOViewUpgrade->activeSelf());
    std::vector<std::shared_ptr<CardV3Define>> confirmed;
    view->SetConfirmCallback([&](const std::shared_ptr<CardV3Define>& c) { confirmed.push_back(c); });
    EXPECT_FALSE(view->GOFullScreenClose->activeSelf());
    view->TgViewUpgrade->SetIsOn(true);
    ASSERT_TRUE(view->ShownCard());
    // The preview is a separate card raised to level 1. The given card must stay at 0, since
    // looking at an upgrade does not buy it.
    EXPECT_NE(view->ShownCard(), card);
    EXPECT_EQ(view->ShownCard()->RuntimeThings->UpgradeLv, 1);
    eng::Engine::StepFrames(2);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/card_view.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The card view on the upgraded preview: %s\n", path.c_str());
    view->Confirm();
    ASSERT_EQ(confirmed.size(), 1u);
    // Though the preview is on display, the callback gets the card passed to ShowCard.
    EXPECT_EQ(confirmed[0], card);
    EXPECT_EQ(card->RuntimeThings->UpgradeLv, 0);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // At its last level there is no upgrade to look at.
    card->RuntimeThings->UpgradeLv = card->UpgradeAndUnlock.MaxUpgradeLv;
    view->ShowCard(card);
    EXPECT_FALSE(view->GOViewUpgrade->activeSelf());
    view->CloseMe();
    pick->Cancel();
}

TEST_F(CardPickOverlayTest, TheOverlayWithTwoOfFivePickedIsSaved) {
    const CardList hand = HandCards();
    EffectsHand::Get().StartPick("", 2, hand, nullptr, false, true);
    Tap(hand[1]);
    Tap(hand[3]);
    for (int i = 0; i < 60; ++i) eng::Engine::Step();  // the cards glide onto their slots
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/pick_overlay.png";
    eng::Display::RenderNow();
    // Only the writing of the picture is checked, not what it looks like.
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The card pick overlay: %s\n", path.c_str());
}

}  // namespace
