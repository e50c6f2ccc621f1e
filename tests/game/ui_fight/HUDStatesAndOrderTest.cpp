// The creature HUD's holding-state icon (its cycle, pops and removal) and the drawing order of
// the displays on the map.
#include <gtest/gtest.h>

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

std::shared_ptr<HoldingState> State(const std::string& key, bool showIcon = true) {
    auto hs = std::make_shared<HoldingState>();
    hs->Define = std::make_shared<HoldingStateDefine>();
    hs->Define->InfoBase.NameKey = key;
    hs->Define->InfoBase.ShouldShowIcon = showIcon;
    return hs;
}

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
    EXPECT_EQ(Shown(), "hs_c");
    ASSERT_TRUE(icon->ImgIcon->sprite);
    EXPECT_TRUE(icon->ImgIcon->sprite->isPlaceholder()) << "a state without art shows the placeholder";
    Seconds(1.9f);
    EXPECT_EQ(Shown(), "hs_c");
    Seconds(0.2f);
    EXPECT_EQ(Shown(), "hs_a");
    Seconds(2);
    EXPECT_EQ(Shown(), "hs_b");

    auto d = State("hs_d");
    icon->ReceiveHSChangeNTF(d, Op::NewState);
    EXPECT_EQ(Shown(), "hs_d");
    const float s = icon->ImgIcon->transform().localScale().x;
    EXPECT_NEAR(s, icon->IconSize * 2, icon->IconSize * 0.1f) << "the new state pops from scale 2";
    Seconds(0.5f);
    EXPECT_NEAR(icon->ImgIcon->transform().localScale().x, icon->IconSize, 1e-4f);

    // A hidden icon never enters the cycle; a state of a dead owner neither.
    icon->ReceiveHSChangeNTF(State("hs_hidden", false), Op::NewState);
    EXPECT_EQ(icon->toDispHS.size(), 4u);
}

TEST_F(HUDStatesTest, ADyingThingsDisplayHidesEverything) {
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
    Seconds(2.05f);  // a
    Seconds(2);      // b
    ASSERT_EQ(Shown(), "hs_b");
    icon->ReceiveHSChangeNTF(b, Op::Removed);
    EXPECT_EQ(Shown(), "hs_a") << "the position after b wraps to the start";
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
    EXPECT_EQ(icon->TxtCDVal->text, "L2");
    auto plain = State("hs_plain");
    icon->ReceiveHSChangeNTF(plain, Op::NewState);
    EXPECT_FALSE(icon->TxtEffVal->gameObject()->activeSelf());
    EXPECT_FALSE(icon->TxtCDVal->gameObject()->activeSelf());
}

TEST(HUDOrderTest, DisplaysFurtherUpAndRightAreDrawnFirst) {
    eng::Engine::Reset();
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
