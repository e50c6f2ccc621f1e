// The fight table and the pile viewer on a started fixture fight: a tap on a stack opens its pile
// (the draw pile shuffled, the pile itself untouched), the viewer takes the map's input away until
// the frame after it closes, the stacks' flying cards and counts, the exhaust achievement, the
// lock box's switch and the waiting-enemy pad. The table, and the draw pile's viewer open, are
// saved to build/<preset>/screens/fight_table.png and pile_viewer.png.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "game/ui_kit/UIGameCanvas.h"
#include "engine/core/Random.h"
#include "game/cards/CardV3Define.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/AchievementMgr.h"
#include "support/GameCtrlTap.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_fight/hand/UICardPlayTip.h"
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/ui_fight/table/FightTable.h"
#include "game/logic_effects/EffectsHand.h"
#include "engine/core/Scene.h"

namespace {

// Stands in for the achievement service and keeps the asked-for keys in call order, without
// calling the base class. A key unlocked twice is listed twice, so a test can see what was asked
// for and when.
class RecordingAch : public AchievementMgr {
public:
    std::vector<std::string> Unlocked;
    void UnlockAchievement(const std::string& key) override { Unlocked.push_back(key); }
};

using EStack = CardStackOnDesktop::EStackType;

// Base of the table tests: SetUp builds a one-enemy-argument fight with a free deck, opens its
// view, starts it and steps on until play is reached, so a test body begins with a live stage,
// hand and session. Tests then change the piles directly through Deck() and look at what the
// stacks and the viewer show.
class FightTableTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        // The hook goes in before the fight is generated, so an achievement looked up during the
        // setup also lands in the recorder. It captures this and hands out a member, so it must
        // not outlive the test object.
        TestGameCtrl().GetAchGLB = [this] { return &ach; };
        FreeDeck(16);
        // A fatal failure in a helper returns from that helper alone. The wrapper makes SetUp stop
        // too, so no later step runs on a fight that was not built.
        ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
        ASSERT_NO_FATAL_FAILURE(OpenFightView(720, 1280));
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
        viewer = hand->ListDisp();
        ASSERT_TRUE(viewer);
        for (auto* s : {stage->ToDrawCardStack.Get(), stage->DiscardCardStack.Get(), stage->DestroyedCardStack.Get(),
                        stage->AbilityCardStack.Get()})
            ASSERT_TRUE(s);
    }
    void TearDown() override {
        // Cleared before the base class tears down, because the lambda points into this object.
        TestGameCtrl().GetAchGLB = nullptr;
        InFightTest::TearDown();
    }
    FightDeck& Deck() { return stage->Deck; }
    static std::vector<std::string> Keys(const FightDeck::CardList& cards) {
        std::vector<std::string> out;
        for (const auto& c : cards) out.push_back(c ? c->Base.LocNameKey : "<none>");
        return out;
    }
    // Counts the stack's own children of that name. One already marked for destruction can still
    // be in the child list, so it is left out.
    static int Flying(CardStackOnDesktop* s, const char* name) {
        int n = 0;
        for (auto& c : s->gameObject()->children())
            if (c->name() == name && !c->IsDestroying()) ++n;
        return n;
    }
    // Draws the current state at once, without stepping the engine, and checks that the file has
    // more than 1000 bytes. The asserts leave just this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    static void SaveShot(const std::string& name) {
        std::filesystem::create_directories(CG_SCREENS_DIR);
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + name;
        eng::Display::RenderNow();
        ASSERT_TRUE(eng::Display::SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        std::printf("the fight table: %s\n", path.c_str());
    }
    RecordingAch ach;
    UICardListDispV3* viewer = nullptr;
};

TEST_F(FightTableTest, TheDrawPileOpensShuffledEachTimeAndLeavesThePileAsItWas) {
    const auto pile = Keys(Deck().ToDrawList);
    // The test expects two openings to show different orders. A very small pile would make it
    // likely that a second shuffle repeats the first by chance.
    ASSERT_GE(pile.size(), 6u);
    // A fixed seed makes the engine's random sequence repeat from run to run, so the comparison of
    // two shuffles does not pass or fail by luck.
    eng::Random::InitState(7);
    stage->ToDrawCardStack->OpenList();
    ASSERT_TRUE(viewer->IsOpen());
    EXPECT_EQ(viewer->TxtTitle->text,
              eng::Localization::Translate("ui_cardStackToDraw") + "(" + std::to_string(pile.size()) + ")");
    EXPECT_TRUE(viewer->TxtTipsForToDrawCardList->gameObject()->activeSelf());
    EXPECT_FALSE(viewer->TxtTipsNoCard->gameObject()->activeSelf());
    const auto first = Keys(viewer->ShownCards());
    // Sorted copies compare the contents whatever the order. The unsorted first and pile are still
    // needed below, one for the second opening and one to show that the pile did not move.
    auto sorted = first, sortedPile = pile;
    std::sort(sorted.begin(), sorted.end());
    std::sort(sortedPile.begin(), sortedPile.end());
    EXPECT_EQ(sorted, sortedPile);
    // No preview without the talent.
    EXPECT_FALSE(viewer->GOPreviewBtn->activeSelf());
    // A tap on another stack while the list is open does nothing.
    stage->DiscardCardStack->OpenList();
    // The same order as before, not just the same cards: the refused tap neither switched the list
    // nor shuffled it again.
    EXPECT_EQ(Keys(viewer->ShownCards()), first);
    viewer->CloseMe();
    stage->ToDrawCardStack->OpenList();
    // This opening must differ from the first although no card has moved, so the order shown
    // cannot be one remembered from the last opening.
    EXPECT_NE(Keys(viewer->ShownCards()), first);
    EXPECT_EQ(Keys(Deck().ToDrawList), pile);
    viewer->CloseMe();
    // The next draw takes the pile's own top.
    EXPECT_EQ(Keys(Deck().DrawCardFromToDrawList(1)), std::vector<std::string>{pile.front()});
}

TEST_F(FightTableTest, PilesShowInOrderAnEmptyOneSaysSoAndMapInputComesBackTheFrameAfter) {
    Map64Ctrl* map = stage->MapCtrl.Get();
    // FreeCard joins its prefix and number into the name key, so these three read d0, d1 and d2,
    // and a shuffled or reversed list would be noticed.
    Deck().DiscardList = {FreeCard("d", 0), FreeCard("d", 1), FreeCard("d", 2)};
    stage->DiscardCardStack->OpenList();
    EXPECT_EQ(Keys(viewer->ShownCards()), (std::vector<std::string>{"d0", "d1", "d2"}));
    EXPECT_FALSE(viewer->TxtTipsForToDrawCardList->gameObject()->activeSelf());
    EXPECT_FALSE(map->CanDoMapInputNow());
    viewer->CloseMe();
    // Input is still held in the frame of the closing, so the tap that closes the viewer cannot
    // also act on the map beneath it. The two steps that follow go past that frame.
    EXPECT_FALSE(map->CanDoMapInputNow());
    eng::Engine::Step();
    eng::Engine::Step();
    EXPECT_TRUE(map->CanDoMapInputNow());
    // The destroyed pile is empty: the no-card text and a count of 0.
    stage->DestroyedCardStack->OpenList();
    EXPECT_TRUE(viewer->TxtTipsNoCard->gameObject()->activeSelf());
    EXPECT_TRUE(viewer->ShownCards().empty());
    EXPECT_EQ(viewer->TxtTitle->text, eng::Localization::Translate("ui_cardStackDestroyed") + "(0)");
    viewer->CloseMe();
    // While the map forbids viewing the stacks a tap opens nothing.
    map->CanViewStack = false;
    stage->DiscardCardStack->OpenList();
    EXPECT_FALSE(viewer->IsOpen());
}

TEST_F(FightTableTest, AClickOnAStackThroughThePointerOpensItsList) {
    eng::Engine::StepFrames(2);
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(cam);
    const eng::Vec2 at = stage->DiscardCardStack->gameObject()->transform().position();
    // The stack lies in world space while the injected mouse works in screen pixels, so the camera
    // has to convert the point.
    const eng::Vec3 s = cam->WorldToScreenPoint({at.x, at.y, 0});
    eng::Input::InjectMouseMove({s.x, s.y});
    eng::Engine::Step();
    EXPECT_TRUE(stage->DiscardCardStack->HoverGO->activeSelf());
    // Press and release go into separate frames, after a frame of plain hovering, so the input
    // code sees the button go down and come up over the same object.
    eng::Input::InjectMouseButton(0, true, {s.x, s.y});
    eng::Engine::Step();
    eng::Input::InjectMouseButton(0, false, {s.x, s.y});
    eng::Engine::Step();
    ASSERT_TRUE(viewer->IsOpen());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // title begins with the pile's name. The count behind it is left open.
    EXPECT_EQ(viewer->TxtTitle->text.rfind(eng::Localization::Translate("ui_cardStackDiscard"), 0), 0u);
}

// The pointer's hover keeps up with the table's stacks leaving and coming back under a still
// mouse, and with one of them losing its collider.
TEST_F(FightTableTest, TheHoverFollowsAStackSwitchedOffAndOnUnderAStillPointer) {
    eng::Engine::StepFrames(2);
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(cam);
    CardStackOnDesktop* stack = stage->DiscardCardStack.Get();
    auto* table = stage->gameObject()->GetComponent<TablePointerInput>();
    ASSERT_TRUE(table);
    const eng::Vec2 at = stack->gameObject()->transform().position();
    const eng::Vec3 s = cam->WorldToScreenPoint({at.x, at.y, 0});
    eng::Input::InjectMouseMove({s.x, s.y});
    eng::Engine::Step();
    // A fatal check, because the later ones say something only if the hover was on the stack to
    // begin with.
    ASSERT_EQ(table->Hovered(), stack->gameObject());
    // From here on no mouse event is injected. Whatever changes in the hover must come from the
    // table looking again at what lies under the pointer.
    stack->gameObject()->SetActive(false);
    eng::Engine::Step();
    EXPECT_EQ(table->Hovered(), nullptr) << "switched off";
    stack->gameObject()->SetActive(true);
    eng::Engine::Step();
    EXPECT_EQ(table->Hovered(), stack->gameObject()) << "switched on again";
    auto* collider = stack->gameObject()->GetComponent<eng::Collider2D>();
    ASSERT_TRUE(collider);
    eng::Destroy(collider);
    // Two frames, so that a removal carried out at the end of the first is already in force during
    // the second.
    eng::Engine::StepFrames(2);
    EXPECT_EQ(table->Hovered(), nullptr) << "its collider gone";
}

// A table object of the test's own: a collider's object that takes the pointer's hover.
struct HoverProbe : eng::Component, eng::IPointerEnterHandler {
    void OnPointerEnter(eng::PointerEventData&) override {}
};

// Random changes to what the hover depends on (objects with and without a hover handler made,
// moved off the table and back, switched off, destroyed; the pointer moved; frames without a
// change): after each frame the hovered object is the one a fresh search finds.
TEST_F(FightTableTest, TheHoverAfterRandomChangesIsWhatAFreshSearchFinds) {
    eng::Engine::StepFrames(2);
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(cam);
    auto* table = stage->gameObject()->GetComponent<TablePointerInput>();
    ASSERT_TRUE(table);
    // A root object outside the stage. What hangs below it can keep its collider and its handler
    // but has no StageCtrl above it, so it must not take the table's hover.
    eng::GameObject* offTable = eng::GameObject::Create("OffTable", nullptr);
    const eng::Vec2 at = stage->DiscardCardStack->gameObject()->transform().position();
    // The first three spots lie on or near the discard stack, so made objects overlap it and one
    // another. The fourth is 5 units off on both axes, and the other stacks' positions are added
    // below.
    std::vector<eng::Vec2> spots{at, at + eng::Vec2{0.3f, 0}, at + eng::Vec2{-0.4f, 0.2f}, at + eng::Vec2{5, 5}};
    for (auto* s : {stage->ToDrawCardStack.Get(), stage->DestroyedCardStack.Get()})
        if (s) spots.push_back(s->gameObject()->transform().position());
    // Entries of destroyed objects stay in this list. A later pick can land on one, which is why
    // the cases that use some check it for null first.
    std::vector<eng::Ref<eng::GameObject>> made;
    // A fixed seed and a plain remainder, not a library distribution, give the same sequence with
    // any standard library, so "after change 57" means the same change everywhere.
    std::mt19937 rng(173);
    // Gives 0 to n - 1; n must not be 0, so the caller tests for an empty list first. With
    // pick(3), two of the three results are non-zero, so about two in three new objects start on
    // the table.
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    // The reference answer, worked out anew on each call with nothing kept from the table's own
    // tracking. A collider counts if its own object has an enter handler and this stage is found
    // at or above it; a handler on a parent is not enough. Changing the table's rule for what can
    // be hovered means changing this filter too.
    auto fresh = [&](eng::Vec2 p) -> eng::GameObject* {
        eng::Collider2D* c = eng::Physics2D::OverlapPoint(p, eng::LayerMask::kDefaultRaycastLayers, [&](eng::Collider2D& k) {
            eng::GameObject* go = k.gameObject();
            bool handler = false;
            for (auto& comp : go->components()) handler = handler || dynamic_cast<eng::IPointerEnterHandler*>(comp.get());
            return handler && go->GetComponentInParent<StageCtrl>() == stage;
        });
        return c ? c->gameObject() : nullptr;
    };
    eng::Vec2 pointer = at;
    // Most changes leave the colliders as they are and change only the trees' shape.
    enum Op { Make, Move, Toggle, Kill, Handler, Point, Still };
    // Repeats are weights. Of 13 entries Move has three, Make, Handler, Point and Still two each,
    // Toggle and Kill one each, so a Move is drawn in about 3 of 13 rounds.
    const std::vector<Op> ops{Make, Make, Move, Move, Move, Handler, Handler, Toggle, Kill, Point, Point, Still, Still};
    // Counts the frames with a hovered object. Two null results would also be equal in the loop,
    // so the test asks for more than 100 hovers in its 400 rounds to show that it compared real
    // objects.
    int hovers = 0;
    for (int i = 0; i < 400; ++i) {
        eng::GameObject* some = made.empty() ? nullptr : made[pick(made.size())].Get();
        switch (ops[pick(ops.size())]) {
            case Make: {  // with or without a handler, on the table or off it
                eng::GameObject* go = eng::GameObject::Create("Made", pick(3) ? stage->gameObject() : offTable);
                go->transform().SetPosition(spots[pick(spots.size())]);
                go->AddComponent<eng::BoxCollider2D>();
                if (pick(2)) go->AddComponent<HoverProbe>();
                made.emplace_back(go);
                break;
            }
            case Move:
                // Swaps the parent between the stage and the root outside it. The object keeps its
                // components, so what changes is whether the stage is found above it.
                if (some) some->SetParent(some->parent() == offTable ? stage->gameObject() : offTable, true);
                break;
            case Toggle:
                if (some) some->SetActive(!some->activeSelf());
                break;
            case Kill:
                if (some) eng::Destroy(some);
                break;
            case Handler:
                if (some) some->AddComponent<HoverProbe>();
                // The picked object may have a probe already. A second one changes nothing for the
                // search, which asks whether there is at least one.
                break;
            case Point: pointer = spots[pick(spots.size())]; break;
            case Still: break;
        }
        const eng::Vec3 s = cam->WorldToScreenPoint({pointer.x, pointer.y, 0});
        // The position is injected in each round, also when it has not changed, so a Still round
        // is a frame with the same pointer on the same scene.
        eng::Input::InjectMouseMove({s.x, s.y});
        eng::Engine::Step();
        // Converted back from the pixel the mouse was given, not taken from pointer, so a rounding
        // difference cannot put the two searches on different sides of a collider's edge.
        const eng::Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
        ASSERT_EQ(table->Hovered(), fresh({w.x, w.y})) << "after change " << i;
        hovers += table->Hovered() != nullptr;
    }
    EXPECT_GT(hovers, 100) << "the pointer mostly rests on something that takes the hover";
    // This object is not below the stage, so removing the stage would not take it along.
    eng::Destroy(offTable);
}

TEST_F(FightTableTest, FlyingCardsComeFiveAtMostATenthApartAndTheCountFollowsTheLast) {
    CardStackOnDesktop* discard = stage->DiscardCardStack.Get();
    eng::Engine::StepFrames(120);  // the play's own flights are over
    int from = 0;
    // Returns the cards released since from was last set, not since the last call. The results
    // below therefore add up: 1, 2, 5 and still 5.
    auto step = [&](int frames) {
        eng::Engine::StepFrames(frames);
        return discard->ReleasedCards - from;
    };
    // A put of zero cards still sends one flying card, the same as a put of one.
    for (int cards : {0, 1}) {
        from = discard->ReleasedCards;
        discard->PlayCardsPutToStackAnim(cards, 0);
        EXPECT_EQ(step(60), 1) << cards;
        EXPECT_EQ(Flying(discard, "PutCard"), 0) << "each flying card removes itself";
    }
    from = discard->ReleasedCards;
    // Eight entries of one shared card are enough, since the title counts entries. It has to end
    // at 8, the size of the list, and not at 5, the number of cards that fly.
    Deck().DiscardList.assign(8, FreeCard("x", 0));
    const std::string before = discard->TxtTitleAmt->text;
    discard->PlayCardsPutToStackAnim(8, 0);
    EXPECT_EQ(step(1), 1);
    EXPECT_EQ(step(6), 2);  // 0.1 s apart
    // The frames add up to 1 + 6 + 17 = 24, which at 60 a second is 0.4 s. Four gaps of 0.1 s
    // after the first card make the fifth one due by then.
    EXPECT_EQ(step(17), 5);  // 0.4 s: the fifth, and with it the count
    EXPECT_EQ(discard->TxtTitleAmt->text, eng::Localization::Translate("ui_cardStackDiscard") + " (8)");
    // Guards against a title that already read 8 before the cards flew.
    EXPECT_NE(discard->TxtTitleAmt->text, before);
    EXPECT_EQ(step(60), 5) << "never more than five";
}

TEST_F(FightTableTest, FifteenExhaustedCardsUnlockTheAchievementAtTheNextCount) {
    // One below the threshold, and the empty recorder also shows that nothing was unlocked while
    // the fight was being set up.
    Deck().DestroyedList.assign(14, FreeCard("e", 0));
    stage->RefreshAllCardStackAmt();
    EXPECT_TRUE(ach.Unlocked.empty());
    Deck().DestroyedList.push_back(FreeCard("e", 1));
    // Adding the fifteenth card does not unlock anything by itself; the pile is looked at when the
    // counts are refreshed. The search allows other keys beside the expected one.
    stage->RefreshAllCardStackAmt();
    EXPECT_NE(std::find(ach.Unlocked.begin(), ach.Unlocked.end(), "ACH_EXHAUST_MANY"), ach.Unlocked.end());
}

TEST_F(FightTableTest, TheLockBoxSwitchesTheTogglesAndWithoutLocksSaysSo) {
    LockOnDesktop* lock = stage->CardLock.Get();
    ASSERT_TRUE(lock);
    lock->gameObject()->SetActive(true);
    // Counts the live slots whose lock toggle is switched on. It reads the toggle's own flag, and
    // slots without a toggle are passed over.
    auto shown = [&] {
        int n = 0;
        for (auto* s : hand->LiveSlots())
            if (s->HandCardLock && s->HandCardLock->gameObject()->activeSelf()) ++n;
        return n;
    };
    // Starts from no usable lock and no toggle shown, so the tip below is the answer to a switch
    // that cannot be made.
    sess->UsableCardLockAmt = 0;
    hand->HideAllCardSlotLocksIfNotUsing();
    ASSERT_EQ(shown(), 0);
    lock->RunSwitchLockState();
    EXPECT_EQ(hand->CardPlayTip->ShownText(), eng::Localization::Translate("ui_tip_noCardLock"));
    // 88 frames are about 1.47 s, just short of the 1.5 s the tip stays. With the next 25 it is
    // 113 frames, about 1.88 s, which leaves room for the fade.
    eng::Engine::StepFrames(88);
    EXPECT_TRUE(hand->CardPlayTip->IsShowing());
    eng::Engine::StepFrames(25);  // 1.5 s and the fade
    EXPECT_FALSE(hand->CardPlayTip->IsShowing());
    sess->UsableCardLockAmt = 1;
    lock->RunSwitchLockState();
    // A single usable lock shows the toggle on all live slots, not on one, since the player has
    // yet to choose the card. The second switch hides them again.
    EXPECT_EQ(shown(), static_cast<int>(hand->LiveSlots().size()));
    lock->RunSwitchLockState();
    EXPECT_EQ(shown(), 0);
    lock->RefreshDisp();
    // Compares the text up to the slash after the 1; the number that follows is not fixed by this
    // test.
    EXPECT_EQ(lock->TxtLockTip->text.rfind(eng::Localization::Translate("ui_cardLock") + "(1/", 0), 0u);
}

TEST_F(FightTableTest, TheWaitingPadCountsWhatIsStillToCome) {
    // The rows sit on the edges of the rule: 0 gives dashes, 10 is the last count written out, 11
    // turns into a question mark, and a boss fight gives dashes even with 3 waiting.
    struct Case {
        int waiting;
        bool boss;
        const char* text;
    };
    for (Case c : {Case{0, false, "--"}, Case{1, false, "1"}, Case{10, false, "10"}, Case{11, false, "?"},
                   Case{3, true, "--"}})
        EXPECT_EQ(WaitingEnemyTipPad::LeftText(c.waiting, c.boss), c.text) << c.waiting;
    WaitingEnemyTipPad* pad = stage->WaitingEnemyPad.Get();
    ASSERT_TRUE(pad);
    stage->DelayToBornOFTList.assign(11, DelayToBornOFTInfo{});
    // No refresh is called. One frame is enough for the pad to read the list by itself.
    eng::Engine::Step();
    EXPECT_EQ(pad->TxtEnemyLeft->text, "?");
    // The eleven waiting entries are still there, so the dashes show that the boss stage goes
    // before the count.
    stage->StageType = StageCtrl::EStageType::Boss;
    eng::Engine::Step();
    EXPECT_EQ(pad->TxtEnemyLeft->text, "--");
}

TEST_F(FightTableTest, TheTableAndTheDrawPileViewerRenderToPngs) {
    // The piles' titles are brought up to date first, so the picture shows the present counts.
    stage->RefreshAllCardStackAmt();
    eng::Engine::StepFrames(2);
    ASSERT_NO_FATAL_FAILURE(SaveShot("fight_table.png"));
    stage->ToDrawCardStack->OpenList();
    eng::Engine::StepFrames(2);
    ASSERT_NO_FATAL_FAILURE(SaveShot("pile_viewer.png"));
}

}  // namespace

#include "game/ui_fight/hand/UICardInputTipCtrl.h"

namespace {

// Adds the card input tip to the started fight and measures its flights by how long the stage
// counts as busy. The stage must be idle before a test starts, or the rest of an earlier animation
// would be added to the measured time.
class CardFlightTest : public FightTableTest {
protected:
    void SetUp() override {
        FightTableTest::SetUp();
        eng::Engine::StepFrames(120);  // the opening's own animations are over
        ASSERT_TRUE(stage->IsNothingRunningByAction(false));
        tip = UICardInputTipCtrl::OfFightPanel();
        ASSERT_TRUE(tip);
    }
    // Counts the groups of cards below the tip. A replaced group waiting for its destruction may
    // still be a child and is not counted.
    int Groups() const {
        int n = 0;
        for (auto& c : tip->gameObject()->children())
            if (!c->IsDestroying()) ++n;
        return n;
    }
    // Seconds of game time until the stage is idle again.
    float BusyFor() {
        // Steps frame by frame and turns the count into seconds: 180 frames give 3.0. The limit of
        // 600 frames makes a stage that never becomes idle return 10 s and miss the expected time,
        // instead of hanging the run.
        int frames = 0;
        while (!stage->IsNothingRunningByAction(false) && frames < 600) {
            eng::Engine::Step();
            ++frames;
        }
        return static_cast<float>(frames) / 60.0f;
    }
    UICardInputTipCtrl* tip = nullptr;
};

TEST_F(CardFlightTest, TwoFlightsInAFrameShowOneGroupAndThePlayerWaitsThreeSeconds) {
    const ::Crdnt from = player->Crdnt;
    auto a = FreeCard("fly", 0), b = FreeCard("fly", 1);
    // The test puts the cards into the pile itself, the later one in front, and the flight is
    // expected to be display alone: b, then a, must still be on top afterwards.
    Deck().ToDrawList.insert(Deck().ToDrawList.begin(), a);
    tip->ShowCardInputTip({a}, from, UICardInputTipCtrl::DrawPilePos());
    Deck().ToDrawList.insert(Deck().ToDrawList.begin(), b);
    // Asked in the same frame as the first, so its group takes the place of the other one, and the
    // wait stays at 3 s instead of growing to 6.
    tip->ShowCardInputTip({b}, from, UICardInputTipCtrl::DrawPilePos());
    EXPECT_EQ(Groups(), 1);
    EXPECT_EQ(Deck().ToDrawList[0], b);
    EXPECT_EQ(Deck().ToDrawList[1], a);
    EXPECT_NEAR(BusyFor(), 3.0f, 0.05f);
    EXPECT_FALSE(tip->IsMoving());
    // A flight of no card does nothing.
    tip->ShowCardInputTip({}, from, UICardInputTipCtrl::DrawPilePos());
    EXPECT_FALSE(tip->IsMoving());
    EXPECT_TRUE(stage->IsNothingRunningByAction(false));
}

TEST_F(CardFlightTest, ADropTakes2Point8ASecondOneIsRefusedAndATwiceNamedCardGoesToTheLastCell) {
    auto card = FreeCard("drop", 0);
    Map64Ctrl* map = stage->MapCtrl.Get();
    const ::Crdnt first{1, 1}, last{5, 6};
    const eng::Vec2 at = player->transform().position();
    // One card is named with two cells. It has to end up at the second, and the returned value is
    // the length of the whole animation in seconds.
    const float total = tip->ShowCardDropToFloorTip({{card, first}, {card, last}}, at, at + eng::Vec2{0, 0.8f});
    EXPECT_NEAR(total, 2.8f, 1e-4f);
    // The refusal shows in the returned 0.1 s. The first drop is not disturbed, since it still
    // ends at 2.8 s in the timing check below.
    EXPECT_FLOAT_EQ(tip->ShowCardDropToFloorTip({{card, first}}, at, at), 0.1f);
    // Up to the end of the fall (1.7 s + 1 s), then the widgets are near the last cell.
    eng::Engine::StepFrames(163);
    ASSERT_TRUE(tip->runtimeBaseCardDispParent);
    eng::Camera* cam = eng::Camera::main();
    eng::Canvas* canvas = eng::SceneManager::FindObjectOfType<eng::Canvas>();
    const eng::Vec2 w = map->GetPosOnTile(last, false);
    const eng::Vec3 s = cam->WorldToScreenPoint({w.x, w.y, 0});
    // Screen pixels divided by the canvas scale give canvas units, the measure in which the widget
    // positions are compared, with a tolerance of 2.
    const eng::Vec2 want{s.x / canvas->scaleFactor(), s.y / canvas->scaleFactor()};
    for (auto& k : tip->runtimeBaseCardDispParent->children()) {
        const eng::Vec2 p = UIPosOf(k.get());
        EXPECT_NEAR(p.x, want.x, 2.0f);
        EXPECT_NEAR(p.y, want.y, 2.0f);
    }
    // The frames already stepped are added to the rest: 163 and about 5 more make 168, which is
    // 2.8 s.
    EXPECT_NEAR(BusyFor() + 163.0f / 60.0f, 2.8f, 0.05f);
    EXPECT_FALSE(tip->IsMoving());
}

TEST_F(CardFlightTest, TheMigrateRefreshesTheCountsWhenItsWaitEnds) {
    CardStackOnDesktop* destroyed = stage->DestroyedCardStack.Get();
    const std::string before = destroyed->TxtTitleAmt->text;
    auto card = FreeCard("gone", 0);
    // The card is in the list before the migration is shown, yet the title must keep its old text
    // until the wait is over.
    Deck().DestroyedList.push_back(card);
    EffectsHand::Get().ShowDiscardToDestroyedTip({card}, {0, 3});
    ASSERT_TRUE(tip->IsMoving());
    // 170 frames are about 2.83 s, shortly before the end at 3 s. Roughly ten more frames finish
    // the wait, and the title then reads 1.
    eng::Engine::StepFrames(170);
    EXPECT_EQ(destroyed->TxtTitleAmt->text, before);
    EXPECT_NEAR(BusyFor() + 170.0f / 60.0f, 3.0f, 0.05f);
    EXPECT_EQ(destroyed->TxtTitleAmt->text, eng::Localization::Translate("ui_cardStackDestroyed") + " (1)");
}

}  // namespace

namespace {

TEST_F(FightTableTest, PreviewsBetweenTwoDrawsUseOneOfTheAllowanceAndPastItTheAlertOpensNothing) {
    // One preview a fight at the talent's first level.
    auto talents = std::make_shared<UpgradeListDefConfSO>();
    UpgradeItem preview1;
    preview1.NameKey = "talV3_cardPreview";
    preview1.ParamForLevels = {{1, 150}};
    talents->UpgradeItems = {preview1};
    auto keptTalents = GameAPPGlobal::Conf_Talent;
    GameAPPGlobal::Conf_Talent = talents;
    profile->SaveTalent("talV3_cardPreview", 1);
    // The rest of the test counts on an allowance of exactly one, so a talent that did not take
    // effect stops it here.
    ASSERT_EQ(stage->GetMaxDrawStackCanPreviewCnt(), 1);
    UIToDrawCardPreviewDisp* preview = viewer->ToDrawCardPreviewDisp.Get();
    ASSERT_TRUE(preview);
    stage->ToDrawCardStack->OpenList();
    EXPECT_TRUE(viewer->GOPreviewBtn->activeSelf());
    // The top three cards in the order they would be drawn, which is what the preview has to show,
    // unlike the shuffled list in the viewer.
    const auto top = Keys({Deck().ToDrawList.begin(), Deck().ToDrawList.begin() + 3});
    // Reads the shown cards back from the preview's slots, passing over children that are no slot
    // and slots that hold no card.
    auto previewed = [&] {
        FightDeck::CardList out;
        for (auto& c : preview->SlotsParent->children())
            if (auto* s = c->GetComponent<UIPlayerCardV3Slot>(); s && s->PlayerCardV3) out.push_back(s->PlayerCardV3->CardDefine);
        return Keys(out);
    };
    // Opening the preview again without a draw in between shows the same three cards and is not
    // charged.
    for (int i = 0; i < 3; ++i) {
        viewer->PreviewToDrawCards();
        ASSERT_TRUE(preview->gameObject()->activeInHierarchy()) << i;
        EXPECT_EQ(previewed(), top);
        preview->CloseMe();
    }
    EXPECT_EQ(stage->PreviewedCnt(), 0);
    // The draw is what books the previews: three openings before it count as one, and the
    // allowance of one is now used up.
    Deck().DrawCardFromToDrawList(1);
    EXPECT_EQ(stage->PreviewedCnt(), 1);
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    ASSERT_TRUE(canvas && canvas->AlertMgr);
    // Taken just before the refused preview, because alerts are children of the manager and others
    // could already be there.
    const int alertsBefore = canvas->AlertMgr->gameObject()->childCount();
    viewer->PreviewToDrawCards();
    EXPECT_FALSE(preview->gameObject()->activeInHierarchy());
    EXPECT_GT(canvas->AlertMgr->gameObject()->childCount(), alertsBefore);
    GameAPPGlobal::Conf_Talent = keptTalents;
}

}  // namespace

namespace {

// Needs no fight, since the marks are worked out from the arguments alone. Without the back
// pointer there is one mark for each direction, so X and Y positive give 0 and 3. With it the same
// pair gives just 5, and X negative gives 4; no direction gives no mark in either style of dial
// that is tried here with the back pointer.
TEST(LuopanMarksTest, EachDirectionShowsItsMarkAndTheBackPointerShowsOneAxis) {
    using D = EAxisDirection;
    struct Case {
        std::set<D> dirs;
        bool backPointer;
        std::vector<int> marks;
    };
    for (const Case& c : {Case{{D::X_Positive, D::Y_Positive}, false, {0, 3}}, Case{{D::Y_Negative}, false, {1}},
                          Case{{D::X_Positive, D::Y_Positive}, true, {5}}, Case{{D::X_Negative}, true, {4}},
                          Case{{}, true, {}}})
        EXPECT_EQ(LuopanOnDesktop::ShownMarks(c.dirs, c.backPointer), c.marks);
}

}  // namespace
