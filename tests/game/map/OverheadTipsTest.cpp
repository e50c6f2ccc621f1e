/*
 * Checks the tips shown over a creature's head and the layout of its HP bar and shield, on a small
 * object tree built by hand. SetUp wires a controller to a tip parent, a template and an enemy
 * plan, then runs one frame, so the tests begin after start-up. Most tests send holding states
 * made by State and read the outcome from the tip list or from the names Shown collects. Time
 * moves only through engine steps, so timed checks take a start time first and let RunUntil step
 * to an offset from it. Removed objects are checked one step later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FightScreenView.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/OFTPropUtilCtrl.h"
#include "game/map/OnHeadStateTip.h"
#include "game/map/OnHeadTipCtrl.h"
#include "game/map/ShieldValDisp.h"
#include "game/ui_fight/EnemyPlan.h"
#include "game/ui_fight/panel/FightScreenJoin.h"
#include "game/ui_kit/Bars.h"

namespace {

using Op = HoldingStateMgr::EStateOp;

eng::TextMesh* TextChild(const std::string& name, eng::GameObject* parent) {
    return eng::GameObject::Create(name, parent)->AddComponent<eng::TextMesh>();
}

class OverheadTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Log::SetStderrEnabled(false);
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::SceneManager::RegisterScene("Fight", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Fight");
        // The plan and the bar are the fight screen's widgets, reached through its view.
        FightScreenView::Use(&FightScreenViewOfScreen());
        auto* head = eng::GameObject::Create("Head");
        // The head stays inactive while its parts are made and wired, so the controller is not yet
        // live when its fields are still null. Activating it and stepping once then runs start-up
        // with everything in place.
        head->SetActive(false);
        tips = eng::GameObject::Create("Tips", head);
        // The tip template, kept outside the carousel.
        auto* tmplGo = eng::GameObject::Create("StateTip", head);
        tmpl = tmplGo->AddComponent<OnHeadStateTip>();
        tmpl->SR = eng::GameObject::Create("Icon", tmplGo)->AddComponent<eng::SpriteRenderer>();
        tmpl->TxtEffVal = TextChild("Val", tmplGo);
        // The block that gets hidden is the text's own object here, so its activeSelf tells
        // whether the value is shown.
        tmpl->EffValDispGO = tmpl->TxtEffVal->gameObject();
        tmpl->TxtCountdown = TextChild("Countdown", tmplGo);
        tmpl->CountdownDispGO = tmpl->TxtCountdown->gameObject();
        plan = eng::GameObject::Create("Plan", head)->AddComponent<EnemyPlan>();
        ctrl = head->AddComponent<OnHeadTipCtrl>();
        ctrl->DispChildParent = tips;
        ctrl->StateTipTemplate = tmpl;
        ctrl->PlanOfEnemy = plan;
        head->SetActive(true);
        eng::Engine::Step();
    }
    void TearDown() override {
        FightScreenView::Use(nullptr);
        eng::Log::SetStderrEnabled(true);
        eng::Engine::Reset();
    }
    // The runtime countdown is 3 in every state, but only `countdown` sets the mode that makes it
    // count as an integer countdown. The value goes through the template: val 2 reads "x2".
    static std::shared_ptr<HoldingState> State(const std::string& key, int val = 1, bool countdown = false,
                                               const std::string& iconDir = "Sprites/BuffDebuff/") {
        auto def = std::make_shared<HoldingStateDefine>();
        def->InfoBase.NameKey = key;
        def->InfoBase.IconDir = iconDir;
        def->InfoEffectValue.EffectValDispTmplt = "x{{v}}";
        if (countdown) def->InfoLastedMode.LastedMode = HoldingStateInfo_LastedMode::ELastedMode::CountdownInt;
        auto hs = std::make_shared<HoldingState>();
        hs->Define = def;
        hs->RuntimeEffectValue = val;
        hs->RuntimeCountdownInt = 3;
        return hs;
    }
    // Names of the active children of the carousel.
    std::string Shown() const {
        // Joins the names in child order, so two tips visible at once would read "a,b" and fail a
        // comparison with a single name. Nothing visible gives an empty string.
        std::string out;
        for (int i = 0; i < tips->childCount(); ++i)
            if (tips->GetChild(i)->activeSelf()) out += (out.empty() ? "" : ",") + tips->GetChild(i)->name();
        return out;
    }
    // The small tolerance keeps float rounding from costing an extra frame when the clock is a
    // hair short of t. A time already passed runs no step.
    static void RunUntil(float t) {
        while (eng::Time::time() + 1e-4f < t) eng::Engine::Step();
    }

    eng::GameObject* tips = nullptr;
    OnHeadStateTip* tmpl = nullptr;
    EnemyPlan* plan = nullptr;
    OnHeadTipCtrl* ctrl = nullptr;
};

}  // namespace

TEST_F(OverheadTipsTest, AtStartThePlanAndTheTemplateAreHidden) {
    EXPECT_FALSE(plan->gameObject()->activeSelf());
    EXPECT_FALSE(tmpl->gameObject()->activeSelf());
}

TEST_F(OverheadTipsTest, ThreeStatesShowOneSecondEachInTurn) {
    for (auto key : {"hs_a", "hs_b", "hs_c"}) ctrl->NTF_HS_OP(State(key), Op::NewState);
    ASSERT_EQ(ctrl->stateTipDispList->size(), 3u);
    // Children follow the order of the notifications, and a tip is named "tip_" plus its state's
    // key.
    EXPECT_EQ(tips->GetChild(1)->name(), "tip_hs_b");
    float t0 = eng::Time::time();
    ctrl->ResetCarousel();
    // Samples fall mid-second, half a second from the nearest switch, so frame rounding can't
    // change the answer. Three tips make a three-second round, so 3.5 s is 0.5 s into the second
    // round and shows hs_a again.
    for (auto [at, shown] : std::vector<std::pair<float, std::string>>{
             {0.5f, "tip_hs_a"}, {1.5f, "tip_hs_b"}, {2.5f, "tip_hs_c"}, {3.5f, "tip_hs_a"}}) {
        RunUntil(t0 + at);
        EXPECT_EQ(Shown(), shown) << "at " << at << " s";
    }
}

TEST_F(OverheadTipsTest, MyTurnCursorShowsFirstHidingThePlanThenIconAndPlanSitApart) {
    ctrl->NTF_HS_OP(State("hs_a"), Op::NewState);
    // Start-up hid the plan, so it is switched on here to give ShowAsMyTurn something to hide.
    plan->gameObject()->SetActive(true);
    float t0 = eng::Time::time();
    ctrl->ShowAsMyTurn();
    // The cursor goes in ahead of the tip that was already there.
    ASSERT_EQ(tips->GetChild(0)->name(), "MyTurnCursor");
    RunUntil(t0 + 0.5f);
    EXPECT_EQ(Shown(), "MyTurnCursor");
    EXPECT_FALSE(plan->gameObject()->activeSelf());
    EXPECT_EQ(tips->transform().localPosition(), (eng::Vec2{0, 0}));

    RunUntil(t0 + 1.5f);
    EXPECT_EQ(Shown(), "tip_hs_a");
    plan->gameObject()->SetActive(true);
    eng::Engine::Step();
    // Only the distance between the two is checked, not where each one sits; with the plan hidden
    // the tips were at the centre.
    float apart = tips->transform().localPosition().x - plan->transform().localPosition().x;
    EXPECT_NEAR(apart, 0.36f, 1e-6f);

    ctrl->DealOnEndMyTurn();
    eng::Engine::Step();
    EXPECT_EQ(tips->Find("MyTurnCursor"), nullptr);
}

TEST_F(OverheadTipsTest, NotificationsMakeRefreshAndRemoveTipsByKey) {
    // No tip has this key yet. The list must exist afterwards, but empty.
    ctrl->NTF_HS_OP(State("hs_c"), Op::ValueChanged);
    ASSERT_TRUE(ctrl->stateTipDispList);
    EXPECT_TRUE(ctrl->stateTipDispList->empty()) << "a value change makes no tip";

    ctrl->NTF_HS_OP(State("hs_a", 2, true), Op::NewState);
    OnHeadStateTip* tip = ctrl->GetTipByKey("hs_a");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->TxtEffVal->text, "x2");
    EXPECT_EQ(tip->TxtCountdown->text, "3");
    EXPECT_TRUE(tip->CountdownDispGO->activeSelf());
    EXPECT_EQ(tip->SR->sprite->path(), "Sprites/BuffDebuff/hs_a");
    EXPECT_TRUE(tip->SR->sprite->isPlaceholder()) << "no art: the placeholder";
    // This is a new state object with the same key. The tip pointer taken earlier must show the
    // new value, so the refresh reuses the tip rather than replacing it.
    ctrl->NTF_HS_OP(State("hs_a", 7), Op::ValueChanged);
    EXPECT_EQ(tip->TxtEffVal->text, "x7");
    EXPECT_FALSE(tip->CountdownDispGO->activeSelf()) << "no integer countdown, no countdown block";

    // An empty value text hides the value block as well.
    tip->ShowTip("hs_a", "Sprites/BuffDebuff/hs_a", "", "");
    EXPECT_FALSE(tip->EffValDispGO->activeSelf());

    // A Ref turns false once its object is destroyed, where a raw pointer would dangle. The key is
    // gone from the lookup at once, the object after the next step.
    eng::Ref<eng::GameObject> tipGo = tip->gameObject();
    ctrl->NTF_HS_OP(State("hs_a"), Op::Removed);
    EXPECT_EQ(ctrl->GetTipIdxByKey("hs_a"), -1);
    eng::Engine::Step();
    EXPECT_FALSE(tipGo);
}

TEST_F(OverheadTipsTest, AStateWithoutAnIconMakesATipThatDestroysItself) {
    ctrl->NTF_HS_OP(State("", 1, false, ""), Op::NewState);
    ASSERT_EQ(ctrl->stateTipDispList->size(), 1u);
    // The tip is still in the list right after the notification and removes itself during the next
    // step, so it is held by Ref.
    eng::Ref<OnHeadStateTip> tip = (*ctrl->stateTipDispList)[0];
    eng::Engine::Step();
    EXPECT_FALSE(tip);
    EXPECT_EQ(ctrl->GetTipByKey(""), nullptr);
    ctrl->DestroyAllStateTip();
    // Clearing drops the list itself, it does not leave an empty one.
    EXPECT_FALSE(ctrl->stateTipDispList);
}

TEST_F(OverheadTipsTest, TheShieldMovesTheBarAsideAndZeroPutsItBack) {
    auto* head = eng::GameObject::Create("Over");
    head->SetActive(false);
    auto* owner = eng::GameObject::Create("Thing")->AddComponent<OFTCanBeHit>();
    owner->HPCurr = 7;
    owner->HPMax = 10;
    owner->DefenseVal = 4;
    auto* area = eng::GameObject::Create("Area", head);
    auto* bar = eng::GameObject::Create("Bar", area)->AddComponent<SpriteFillProgressBar>();
    auto* shield = eng::GameObject::Create("Shield", head)->AddComponent<ShieldValDisp>();
    shield->TxtVal = TextChild("Num", shield->gameObject());
    auto place = [&](const std::string& name, eng::Vec2 p) {
        auto* go = eng::GameObject::Create(name, head);
        go->transform().SetLocalPosition(p);
        return go;
    };
    auto* props = head->AddComponent<OFTPropUtilCtrl>();
    props->Owner = owner;
    props->HPBarAreaGO = area;
    props->HPBar = bar;
    props->ShieldDisp = shield;
    // The head stands at the origin, so these local offsets are also the world positions checked
    // below.
    props->HPBarWithShieldPos = place("BarWithShield", {0.3f, 0});
    props->ShieldDispPos = place("ShieldPos", {-0.5f, 0});
    props->OnHeadTipGO = tips;
    props->OnHeadTipPosWithBar = place("TipWithBar", {0, 0.4f});
    props->OnHeadTipPosNoBar = place("TipNoBar", {0, 0.2f});
    head->SetActive(true);
    eng::Engine::Step();

    props->HandlePropChanged();
    EXPECT_EQ(bar->ValCurrent, 7);
    EXPECT_EQ(bar->ValMax, 10);
    EXPECT_EQ(shield->TxtVal->text, "4");
    EXPECT_TRUE(shield->gameObject()->activeSelf());
    EXPECT_EQ(bar->transform().position(), (eng::Vec2{0.3f, 0}));
    EXPECT_EQ(shield->transform().position(), (eng::Vec2{-0.5f, 0}));

    // Zero is still written to the text, but the shield is hidden and the bar returns from x 0.3
    // to its area's centre.
    props->SetShieldDispVal(0);
    EXPECT_EQ(shield->TxtVal->text, "0");
    EXPECT_FALSE(shield->gameObject()->activeSelf());
    EXPECT_EQ(bar->transform().localPosition(), (eng::Vec2{0, 0}));

    props->HideHPBarLine();
    EXPECT_FALSE(area->activeSelf());
    // Without the bar the tips drop from 0.4 to 0.2, and they rise again when it is back.
    EXPECT_EQ(tips->transform().position(), (eng::Vec2{0, 0.2f}));
    props->DispHPBarLine();
    EXPECT_TRUE(area->activeSelf());
    EXPECT_EQ(tips->transform().position(), (eng::Vec2{0, 0.4f}));

    // A thing whose template hides the bar keeps it hidden.
    props->ShouldShowHPBar = false;
    // The area is still active from the call above, so it is hidden first; the following
    // DispHPBarLine must then leave it hidden.
    props->HideHPBarLine();
    props->DispHPBarLine();
    EXPECT_FALSE(area->activeSelf());
}
