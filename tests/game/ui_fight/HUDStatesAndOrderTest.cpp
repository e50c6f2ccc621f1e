// The creature HUD's holding-state icon (its cycle, pops and removal) and the drawing order of
// the displays on the map.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateDefine.h"
#include "game/map/FightScreenView.h"
#include "game/map/OFTCanBeHit.h"
#include "game/ui_fight/panel/FightScreenJoin.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/UIStageActorHUDCtrl.h"

namespace {

using Op = HoldingStateMgr::EStateOp;

// Only the key and the icon flag are set here, all else keeps its default. The key is what Shown()
// reports, so each state in a test needs its own.
std::shared_ptr<HoldingState> State(const std::string& key, bool showIcon = true) {
    auto hs = std::make_shared<HoldingState>();
    hs->Define = std::make_shared<HoldingStateDefine>();
    hs->Define->InfoBase.NameKey = key;
    hs->Define->InfoBase.ShouldShowIcon = showIcon;
    return hs;
}

// One thing with 20 HP and the display made for it, on an engine reset before and after each test.
// The raw pointers refer to objects of that engine and must not be used past a reset.
class HUDStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        thing = eng::GameObject::Create("Thing")->AddComponent<OFTCanBeHit>();
        thing->HPMax = thing->HPCurr = 20;
        hud = ActorHUDCtrl::CreateHUDForActor(thing);
        ASSERT_TRUE(hud && hud->HoldingStateHUD);
        icon = hud->HoldingStateHUD.Get();
    }
    void TearDown() override { eng::Engine::Reset(); }
    std::string Shown() const { return icon->Shown() ? icon->Shown()->Define->InfoBase.NameKey : ""; }
    // Steps 60 frames per second of game time. The added 0.5 rounds to the nearest frame, so 1.9 s
    // gives 114 frames even if the float product falls just under it.
    static void Seconds(float s) { eng::Engine::StepFrames(static_cast<int>(s * 60 + 0.5f)); }
    OFTCanBeHit* thing = nullptr;
    ActorHUDCtrl* hud = nullptr;
    ActorHoldingStateHUDCtrl* icon = nullptr;
};

TEST_F(HUDStatesTest, ThreeStatesCycleEveryTwoSecondsAndANewOneShowsAtOnceWithItsPop) {
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    auto a = State("hs_a"), b = State("hs_b"), c = State("hs_c");
    icon->ReceiveHSChangeNTF(a, Op::NewState);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    icon->ReceiveHSChangeNTF(b, Op::NewState);
    icon->ReceiveHSChangeNTF(c, Op::NewState);
    // Each new state takes the icon at once, so the last of the three is showing and the two
    // seconds count from its arrival.
    EXPECT_EQ(Shown(), "hs_c");
    ASSERT_TRUE(icon->ImgIcon->sprite);
    EXPECT_TRUE(icon->ImgIcon->sprite->isPlaceholder()) << "a state without art shows the placeholder";
    // 114 frames stay short of the switch at 120; the 12 after them reach 126, and the cycle wraps
    // from c, the last, to a, the first.
    Seconds(1.9f);
    EXPECT_EQ(Shown(), "hs_c");
    Seconds(0.2f);
    EXPECT_EQ(Shown(), "hs_a");
    // 246 frames in all, past the second switch at 240.
    Seconds(2);
    EXPECT_EQ(Shown(), "hs_b");

    auto d = State("hs_d");
    icon->ReceiveHSChangeNTF(d, Op::NewState);
    EXPECT_EQ(Shown(), "hs_d");
    // Read before any frame is stepped, so the pop is still at its start, within a tenth of the
    // icon's size.
    const float s = icon->ImgIcon->transform().localScale().x;
    EXPECT_NEAR(s, icon->IconSize * 2, icon->IconSize * 0.1f) << "the new state pops from scale 2";
    // 30 frames are enough for the pop to end, after which the scale must be back at IconSize
    // itself and not merely near it.
    Seconds(0.5f);
    EXPECT_NEAR(icon->ImgIcon->transform().localScale().x, icon->IconSize, 1e-4f);

    // A hidden icon never enters the cycle; a state of a dead owner neither.
    icon->ReceiveHSChangeNTF(State("hs_hidden", false), Op::NewState);
    // The four are a, b, c and d.
    EXPECT_EQ(icon->toDispHS.size(), 4u);
}

TEST_F(HUDStatesTest, ADyingThingsDisplayHidesEverything) {
    // Use() hands back the view in force until now; it is kept so that the last line can restore
    // it for the tests that follow.
    FightScreenView* before = FightScreenView::Use(&FightScreenViewOfScreen());
    thing->ActorHUD = hud;
    ASSERT_TRUE(hud->OnHeadHUD && hud->OnFootHUD);
    hud->ShowAll();
    thing->Die();
    EXPECT_FALSE(hud->OnHeadHUD->activeSelf());
    EXPECT_FALSE(hud->OnFootHUD->activeSelf());
    FightScreenView::Use(before);
}

TEST_F(HUDStatesTest, RemovingTheShownStateShowsTheNextAndPlaysTheRemovalPop) {
    auto a = State("hs_a"), b = State("hs_b"), c = State("hs_c");
    for (auto& s : {a, b, c}) icon->ReceiveHSChangeNTF(s, Op::NewState);
    // The extra 0.05 s puts the check three frames past the switch: 123 frames against 120 here,
    // 243 against 240 after the next wait. Without it the result would hang on the very frame of
    // the switch.
    Seconds(2.05f);  // a
    Seconds(2);      // b
    ASSERT_EQ(Shown(), "hs_b");
    // With b gone the list is a, c. Stepping on from b's old position 1 gives 2, past the end of
    // two entries, so it wraps to 0 and shows a, not c.
    icon->ReceiveHSChangeNTF(b, Op::Removed);
    EXPECT_EQ(Shown(), "hs_a") << "the position after b wraps to the start";
    // The pop hangs under the head and not under the icon, so the icon can already show the next
    // state while the pop fades.
    eng::GameObject* pop = hud->gameObject()->Find("OnHeadHUD/HSRemovePop");
    ASSERT_TRUE(pop);
    Seconds(0.8f);
    EXPECT_FALSE(hud->gameObject()->Find("OnHeadHUD/HSRemovePop")) << "the pop goes after its fade";

    // A value change shows that state at once.
    icon->ReceiveHSChangeNTF(c, Op::ValueChanged);
    EXPECT_EQ(Shown(), "hs_c");
    // An earlier state going keeps the shown one; the last one going hides the icon.
    icon->ReceiveHSChangeNTF(a, Op::Removed);
    EXPECT_EQ(Shown(), "hs_c");
    icon->ReceiveHSChangeNTF(c, Op::Removed);
    EXPECT_FALSE(icon->gameObject()->activeSelf()) << "no state left: the icon hides";
}

TEST_F(HUDStatesTest, TheValueShowsOnHeadOnlyWhenTheStateAsksAndTheCountdownWithItsPrefix) {
    auto hs = State("hs_v");
    hs->Define->InfoEffectValue.AlwaysShowOnHead = true;
    hs->Define->InfoLastedMode.LastedMode = HoldingStateInfo_LastedMode::ELastedMode::CountdownInt;
    hs->RuntimeEffectValue = 3;
    hs->RuntimeCountdownInt = 2;
    icon->ReceiveHSChangeNTF(hs, Op::NewState);
    EXPECT_TRUE(icon->TxtEffVal->gameObject()->activeSelf());
    EXPECT_EQ(icon->TxtEffVal->text, "3");
    EXPECT_TRUE(icon->TxtCDVal->gameObject()->activeSelf());
    // The countdown is written as L and the number, so a count of 2 reads L2, while the effect
    // value stands bare.
    EXPECT_EQ(icon->TxtCDVal->text, "L2");
    // Both texts belong to the one icon and are shared by the states it shows, so a state without
    // values has to switch them off again.
    auto plain = State("hs_plain");
    icon->ReceiveHSChangeNTF(plain, Op::NewState);
    EXPECT_FALSE(icon->TxtEffVal->gameObject()->activeSelf());
    EXPECT_FALSE(icon->TxtCDVal->gameObject()->activeSelf());
}

// The head keeps the sprites and texts its alpha goes to: after random changes to its tree
// (parts made, destroyed, moved out and back in, switched off; another object as the head) a
// covering or soft occlusion reaches exactly what a fresh walk of the head finds.
TEST_F(HUDStatesTest, TheHeadsAlphaReachesEveryPartItHoldsThroughRandomChanges) {
    ASSERT_TRUE(hud->OnHeadHUD);
    // Stray holds the parts taken out of a head, and otherHead is a second root that can become
    // the head. Neither may be touched while it is not the head.
    eng::GameObject* stray = eng::GameObject::Create("Stray");
    eng::GameObject* otherHead = eng::GameObject::Create("OtherHead");
    eng::GameObject* ownHead = hud->OnHeadHUD.Get();
    // The fixed seed makes a failing step come up again on the next run with the same library.
    std::mt19937 rng(169);
    // n must be at least 1: n - 1 on an unsigned zero would wrap to a huge range.
    auto pick = [&rng](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    auto nodes = [](eng::GameObject* root) {
        std::vector<eng::GameObject*> out;
        root->VisitTree(true, [&out](const eng::GameObject& g) {
            out.push_back(const_cast<eng::GameObject*>(&g));
            return true;
        });
        return out;
    };
    // 0.77 is a mark: a part that still has it after the call was not reached, and one that lost
    // it was. Switched-off parts are marked too.
    auto mark = [](eng::GameObject* root) {
        for (auto* r : root->GetComponentsInChildren<eng::SpriteRenderer>(true)) r->color.a = 0.77f;
        for (auto* t : root->GetComponentsInChildren<eng::TextMesh>(true)) t->color.a = 0.77f;
    };
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        eng::GameObject* head = hud->OnHeadHUD.Get();
        const auto inHead = nodes(head);
        eng::GameObject* some = inHead[pick(inHead.size())];
        switch (pick(7)) {
            case 0:
                eng::GameObject::Create("Sprite", some)->AddComponent<eng::SpriteRenderer>();
                break;
            case 1:
                eng::GameObject::Create("Text", some)->AddComponent<eng::TextMesh>();
                break;
            case 2:
                // The roots are never destroyed or moved. The removal is immediate because the
                // check in this same step must no longer find the part.
                if (some != head) eng::DestroyImmediate(some);
                break;
            case 3:
                if (some != head) some->SetParent(stray);
                break;
            case 4:
                // The part comes back with everything below it, and may land under either head,
                // not just the one it left.
                if (!stray->children().empty()) stray->children().front()->SetParent(some);
                break;
            case 5:
                if (some != head) some->SetActive(!some->activeSelf());
                break;
            default:
                hud->OnHeadHUD = head == otherHead ? ownHead : otherHead;
                break;
        }
        // All three roots are marked after the change and before the alpha call, so a part made in
        // this step starts from the mark as well.
        mark(ownHead);
        mark(otherHead);
        mark(stray);
        const bool covered = pick(2) == 0;
        // Both ways of hiding are mixed at random, since each must reach the same parts and leave
        // its result in HeadAlpha.
        if (pick(2) == 0)
            hud->ShowAsHUDOcc(covered);
        else
            hud->CheckAndShowAsHUDSoftOcc(covered);
        const float alpha = hud->HeadAlpha;
        for (auto* r : hud->OnHeadHUD->GetComponentsInChildren<eng::SpriteRenderer>(true)) EXPECT_FLOAT_EQ(r->color.a, alpha);
        for (auto* t : hud->OnHeadHUD->GetComponentsInChildren<eng::TextMesh>(true)) EXPECT_FLOAT_EQ(t->color.a, alpha);
        // The reverse check: parts moved out and the head not in use keep the mark, so a list
        // still holding old parts fails here.
        for (eng::GameObject* other : {stray, hud->OnHeadHUD.Get() == ownHead ? otherHead : ownHead}) {
            for (auto* r : other->GetComponentsInChildren<eng::SpriteRenderer>(true)) EXPECT_FLOAT_EQ(r->color.a, 0.77f);
            for (auto* t : other->GetComponentsInChildren<eng::TextMesh>(true)) EXPECT_FLOAT_EQ(t->color.a, 0.77f);
        }
        // An EXPECT does not stop the loop, and one wrong part would repeat its failure through
        // the remaining steps.
        if (HasFailure()) break;
    }
}

TEST(HUDOrderTest, DisplaysFurtherUpAndRightAreDrawnFirst) {
    eng::Engine::Reset();
    // The sort key is y * 100 + x, so a higher row outweighs the column: cell (2, 5) gives 502 and
    // comes before (4, 4) with 404.
    auto make = [](int x, int y) {
        auto* t = eng::GameObject::Create("Thing")->AddComponent<OFTCanBeHit>();
        t->HPMax = t->HPCurr = 10;
        t->Crdnt = {x, y};
        return UIStageActorHUDCtrl::CreateHUDForActor(t);
    };
    ActorHUDCtrl* low = make(3, 4);    // key 403
    ActorHUDCtrl* high = make(2, 5);   // key 502
    ActorHUDCtrl* right = make(4, 4);  // key 404
    eng::GameObject::Create("HUDs")->AddComponent<UIStageActorHUDCtrl>();
    eng::Engine::Step();
    // Descending keys 502, 404, 403 get ranks 0, 1, 2. The rank becomes the sorting order, where a
    // lower number is drawn earlier and so lies behind.
    EXPECT_EQ(high->DrawRank(), 0);
    EXPECT_EQ(right->DrawRank(), 1);
    EXPECT_EQ(low->DrawRank(), 2);
    auto* group = low->gameObject()->GetComponent<eng::SortingGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->sortingOrder, 2);
    EXPECT_EQ(group->sortingLayerName, ActorHUDLayer::kName);

    // A thing that moves is re-sorted on the next frame.
    low->Owner->Crdnt = {3, 6};
    eng::Engine::Step();
    EXPECT_EQ(low->DrawRank(), 0);
    EXPECT_EQ(high->DrawRank(), 1);
    eng::Engine::Reset();
}

}  // namespace
