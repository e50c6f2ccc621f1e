// The fight screen's floating feedback: damage numbers queued so hits on one body come one after
// another, text tips that a fast game speed delays, and the pops over the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/ui_fight/panel/FloatingTips.h"

namespace {

using Tip = UIDamageTipCtrl::DamageTipParamDefine;

// Takes the first text found in each direct child of the root, in child order. A child without a
// text is skipped, so the list can be shorter than the number of children.
std::vector<std::string> Texts(eng::GameObject* root) {
    std::vector<std::string> out;
    for (auto& c : root->children())
        if (auto* t = c->GetComponentInChildren<eng::TextMesh>()) out.push_back(t->text);
    return out;
}

// The two tip controllers stand on bare objects with no fight around them. Tips appear under each
// controller's TipsRoot, which the tests read back through Texts.
class FloatingTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Time::SetTimeScale(1);
        damage = eng::GameObject::Create("DamageTipCtrl")->AddComponent<UIDamageTipCtrl>();
        text = eng::GameObject::Create("TxtTipCtrl")->AddComponent<UITxtTipCtrl>();
    }
    void TearDown() override {
        // One test leaves the speed at 2, so the speed is put back before the engine is reset.
        eng::Time::SetTimeScale(1);
        eng::Engine::Reset();
    }
    // The sign is passed on as given; the tests below write HP losses as negative numbers and
    // expect them shown without the minus.
    static Tip Hit(int val, eng::Vec2 at, Tip::EDamageType type = Tip::EDamageType::HP) {
        Tip t;
        t.DamageType = type;
        t.DamageVal = val;
        t.BodyCenterPos = at;
        return t;
    }
    UIDamageTipCtrl* damage = nullptr;
    UITxtTipCtrl* text = nullptr;
};

TEST_F(FloatingTipsTest, HitsOnOneBodyShowNewestFirstATenthApartAndOthersAtOnce) {
    // Three hits lie within a tenth of a unit of each other and count as one body. All four are
    // asked for before a step, so the queue has to sort them out.
    damage->PlayDamageTipOnThingPos(Hit(-3, {1, 1}));
    damage->PlayDamageTipOnThingPos(Hit(-5, {1.1f, 1}));
    damage->PlayDamageTipOnThingPos(Hit(-7, {1, 1.05f}));
    damage->PlayDamageTipOnThingPos(Hit(-2, {3, 1}));  // another body, well apart
    eng::Engine::Step();
    // The queue is read from its newest end: 2 goes first, then 7 for the shared body, while 5 and
    // 3 find that spot taken.
    EXPECT_EQ(Texts(damage->TipsRoot()), (std::vector<std::string>{"2", "7"}));
    // 0.1 s blocks the spot: the next one of that body comes six frames later, not before.
    eng::Engine::StepFrames(5);
    EXPECT_EQ(Texts(damage->TipsRoot()).size(), 2u);
    eng::Engine::StepFrames(2);
    EXPECT_EQ(Texts(damage->TipsRoot()), (std::vector<std::string>{"2", "7", "5"}));
    // The spot frees a second time and lets out the 3, the oldest hit, which makes four texts and
    // empties the queue.
    eng::Engine::StepFrames(7);
    EXPECT_EQ(Texts(damage->TipsRoot()).size(), 4u);
    EXPECT_TRUE(damage->toShowDmgList.empty());
    // Each number ends with its drift: nothing stays behind.
    eng::Engine::StepFrames(40);
    EXPECT_TRUE(damage->TipsRoot()->children().empty());
}

TEST_F(FloatingTipsTest, BlockedDamageReadsAsAWordWithoutAPunchAndUnknownKindsShowNothing) {
    // The bodies stand far apart, so no tip waits for another and one step is enough to show
    // everything that can be shown.
    damage->PlayDamageTipOnThingPos(Hit(4, {0, 0}, Tip::EDamageType::DefenseVal));
    damage->PlayDamageTipOnThingPos(Hit(4, {5, 0}, Tip::EDamageType::HPMax));
    damage->PlayDamageTipOnThingPos(Hit(4, {9, 0}, static_cast<Tip::EDamageType>(7)));
    eng::Engine::Step();
    const auto texts = Texts(damage->TipsRoot());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "4");  // the newest first: the maximum-HP loss
    EXPECT_EQ(texts[1], eng::Localization::Translate("stage_blocked"));
    // Five frames in, the punch is still under way, so a punched number has a scale other than 1.
    eng::Engine::StepFrames(5);
    for (auto& c : damage->TipsRoot()->children()) {
        const float s = c->transform().localScale().x;
        if (c->name() == "DefenseValDamageTip")
            EXPECT_FLOAT_EQ(s, 1);
        else
            EXPECT_NE(s, 1) << "an HP number is punched";
    }
}

TEST_F(FloatingTipsTest, NumbersWaitWhileTimeStandsAndAreDroppedWhenTheScreenCloses) {
    eng::Time::SetTimeScale(0);
    // With the time scale at 0 frames still pass but game time does not, so the 0.1 s block cannot
    // run out.
    damage->PlayDamageTipOnThingPos(Hit(-1, {0, 0}));
    damage->PlayDamageTipOnThingPos(Hit(-2, {0, 0}));
    eng::Engine::StepFrames(30);
    EXPECT_EQ(Texts(damage->TipsRoot()).size(), 1u) << "the first shows; its spot is never freed";
    eng::Time::SetTimeScale(1);
    // Eight frames are about 0.13 s, just past the block.
    eng::Engine::StepFrames(8);
    EXPECT_EQ(Texts(damage->TipsRoot()).size(), 2u);

    // No step follows, so this hit is still queued when the object is switched off.
    damage->PlayDamageTipOnThingPos(Hit(-9, {4, 4}));
    damage->gameObject()->SetActive(false);
    damage->gameObject()->SetActive(true);
    EXPECT_TRUE(damage->toShowDmgList.empty());
    EXPECT_TRUE(damage->posShowDmgRecList.empty());
}

TEST_F(FloatingTipsTest, RegenAndMissShowAtOnceAndGo) {
    damage->PlayHPRegenTipOnThingPos(6, {0, 0});
    damage->PlayMissTipOnThingPos({2, 0});
    // Read without a step in between: these two tips do not go through the queue.
    EXPECT_EQ(Texts(damage->TipsRoot()), (std::vector<std::string>{"+6", eng::Localization::Translate("stage_miss")}));
    eng::Engine::StepFrames(45);  // 0.5 s + 0.15 s
    EXPECT_TRUE(damage->TipsRoot()->children().empty());
}

TEST_F(FloatingTipsTest, AFastGameStretchesATipsDelayNotTheCallersRecordAndTheTipGoes) {
    eng::Time::SetTimeScale(2);
    const UITxtTipCtrl::TxtTipParamDefine asked({1, 1}, "hello", {1, 0, 0, 1});
    text->PlayTxtOnThingPos(asked);
    EXPECT_FLOAT_EQ(asked.delay, 0.6f);
    ASSERT_NE(text->TipTweener, nullptr);
    // The delay is multiplied by the game speed, 0.6 * 2 = 1.2, and only the tween gets the longer
    // value.
    EXPECT_FLOAT_EQ(text->TipTweener->delay(), 1.2f);
    ASSERT_EQ(Texts(text->TipsRoot()), (std::vector<std::string>{"hello"}));
    eng::GameObject* copy = text->TipsRoot()->children()[0].get();
    // The copy is placed 0.6 above the asked point; the rise then moves the text inside it, hence
    // the local position below.
    EXPECT_NEAR(copy->transform().position().y, 1.6f, 1e-5f);
    auto* t = copy->GetComponentInChildren<eng::TextMesh>();
    // 1.2 s of game time is 36 frames at speed 2: still in place just before.
    eng::Engine::StepFrames(35);
    EXPECT_FLOAT_EQ(t->gameObject()->transform().localPosition().y, 0);
    eng::Engine::StepFrames(4);
    EXPECT_GT(t->gameObject()->transform().localPosition().y, 0);
    // Rise and fade of 1 s (30 frames at speed 2), then nothing is left.
    eng::Engine::StepFrames(32);
    // 35 + 4 + 32 = 71 frames have passed, more than the 36 of delay and 30 of rise.
    EXPECT_TRUE(text->TipsRoot()->children().empty());
    EXPECT_EQ(text->TipTweener, nullptr);
}

TEST_F(FloatingTipsTest, APopOutsideAFightShowsNothing) {
    auto* drops = eng::GameObject::Create("DropReceiveTipCtrl")->AddComponent<UIDropReceiveTipCtrl>();
    // The fixture starts no fight, so there is no player to show the pop over.
    drops->ShowReceive(UIDropReceiveTipCtrl::EShowType::SoulOrbs, 3);
    EXPECT_TRUE(drops->TipsRoot()->children().empty());
}

}  // namespace
