// The creature HUD's holding-state icon (its cycle, pops and removal), the head row's bounds and
// the head's opacity as its parts change, and the drawing order of the displays on the map.
#include <gtest/gtest.h>

#include <limits>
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

// What the head's row draws, from a fresh walk of its tree, as HeadRowBounds reports it.
bool FreshHeadRowBounds(const ActorHUDCtrl& hud, eng::Rect& out) {
    if (!hud.HeadRow->activeInHierarchy()) return false;
    constexpr float kFar = std::numeric_limits<float>::infinity();
    float x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar;
    bool any = false;
    for (auto* r : hud.HeadRow->GetComponentsInChildren<eng::Renderer>(false)) {
        const auto* t = dynamic_cast<eng::TextMesh*>(r);
        const auto* sr = dynamic_cast<eng::SpriteRenderer*>(r);
        const eng::Rect b = r->bounds();
        if ((t && t->text.empty()) || (sr && !sr->sprite) || b.w <= 0 || b.h <= 0) continue;
        x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
        x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
        any = true;
    }
    const eng::Vec3 row = hud.HeadRow->transform().position(), head = hud.OnHeadHUD->transform().position();
    if (any) out = {x0 - (row.x - head.x), y0 - (row.y - head.y), x1 - x0, y1 - y0};
    return any;
}

TEST_F(HUDStatesTest, TheHeadRowsBoundsAndTheHeadsOpacityFollowEveryChangeOfTheDisplay) {
    EnemyPlanHUD& plan = *hud->EnemyPlan;
    eng::TextMesh* tipTxt = hud->MyTurnTip->GetComponentInChildren<eng::TextMesh>(true);
    ASSERT_TRUE(tipTxt && plan.ImgPlanIcon && plan.TxtVal && plan.ImgBack);
    std::mt19937 rng(171);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<eng::Ref<eng::GameObject>> others;
    for (int step = 0; step < 400; ++step) {
        switch (pick(12)) {
        case 0: hud->PropGO->SetActive(!hud->PropGO->activeSelf()); break;
        case 1: hud->MyTurnTip->SetActive(!hud->MyTurnTip->activeSelf()); break;
        case 2: plan.gameObject()->SetActive(!plan.gameObject()->activeSelf()); break;
        case 3: plan.ImgPlanIcon->sprite = pick(2) ? eng::Sprite::White() : nullptr; break;
        case 4: plan.TxtVal->text = pick(3) ? std::string(static_cast<size_t>(pick(5)), '7') : ""; break;
        case 5: thing->HPCurr = 1 + pick(25); break;  // the number in the bar follows on the next frame
        case 6: thing->transform().SetPosition({pick(9) - 4.0f, pick(9) - 4.0f}); break;
        case 7: hud->SetHeadRowShift(0.05f * static_cast<float>(pick(9) - 4), 0.05f * static_cast<float>(pick(4))); break;
        case 8: {  // a state comes and goes, its removal pop playing under the head
            auto st = State("hs_" + std::to_string(step));
            icon->ReceiveHSChangeNTF(st, Op::NewState);
            icon->ReceiveHSChangeNTF(st, Op::Removed);
            if (pick(2)) eng::Engine::StepFrames(pick(50));  // one that has played out is gone
            break;
        }
        case 9: {  // trees elsewhere change shape
            if (!others.empty() && pick(2)) {
                eng::Destroy(others.back().Get());
                others.pop_back();
            } else {
                others.emplace_back(eng::GameObject::Create("Elsewhere"));
            }
            break;
        }
        case 10: tipTxt->text = pick(2) ? "▼" : ""; break;
        default: hud->ShowAsHUDOcc(pick(2) != 0); break;
        }
        if (pick(3) == 0) eng::Engine::Step();
        if (pick(2)) plan.LayoutRow();
        eng::Rect got{}, want{};
        const bool drawn = hud->HeadRowBounds(got);
        ASSERT_EQ(drawn, FreshHeadRowBounds(*hud, want)) << "step " << step;
        if (drawn) {
            EXPECT_EQ(got.x, want.x) << "step " << step;
            EXPECT_EQ(got.y, want.y) << "step " << step;
            EXPECT_EQ(got.w, want.w) << "step " << step;
            EXPECT_EQ(got.h, want.h) << "step " << step;
        }
        hud->CheckAndShowAsHUDSoftOcc(pick(2) != 0);
        for (auto* sr : hud->OnHeadHUD->GetComponentsInChildren<eng::SpriteRenderer>(true))
            ASSERT_EQ(sr->color.a, hud->HeadAlpha) << sr->gameObject()->name() << " step " << step;
        for (auto* t : hud->OnHeadHUD->GetComponentsInChildren<eng::TextMesh>(true))
            ASSERT_EQ(t->color.a, hud->HeadAlpha) << t->gameObject()->name() << " step " << step;
    }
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
