// The earlier path-map view: layout states, presses that may not move, the walk to a linked
// node and what arriving does.
#include <gtest/gtest.h>


#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/core/ObjectMaker.h"
#include "game/legacy/PathMapCtrlView.h"
#include "game/legacy/PathMapData.h"
#include "game/legacy/StepNodes.h"

namespace {
// Stands in for a real node and counts how often it is entered. The counter is static, so entries
// into different instances add up, and SetUp has to zero it for each test.
class SNEnterCount : public StepNode {
public:
    static inline int entered = 0;
    const char* ClassName() const override { return "SNEnterCount"; }
    std::string GetIconName() override { return "Node_Event"; }
    void EnterNodeDo() override { ++entered; }
};

}  // namespace

class PathMapViewTest : public ::testing::Test {
protected:
    // The order matters: the reset clears the previous test's engine state, and the seed and the
    // node kinds must be in place before the map is generated.
    void SetUp() override {
        eng::Engine::Reset();
        eng::Random::InitState(21);
        RegisterStepNodes();
        SNEnterCount::entered = 0;
        view = eng::GameObject::Create("PathMap")->AddComponent<PathMapCtrlView>();
        view->GenMapFromConf(PathMapDataConf("chapter_default.json"));
        ASSERT_GE(view->NodesList.size(), 14u);
    }
    void TearDown() override { eng::Engine::Reset(); }
    // Advances in frames of 0.05 s, so 3 seconds are about 60 frames.
    void StepSeconds(float s) {
        for (float t = 0; t < s; t += 0.05f) eng::Engine::Step(0.05f);
    }
    // Relies on the display order: the start comes first and the last phase at the back.
    PathMapNodeDisp* Start() const { return view->NodesList.front(); }
    PathMapCtrlView* view = nullptr;
};

TEST_F(PathMapViewTest, TheStartStandsOnItsNodeAndOnlyItsLinksCanBeEntered) {
    EXPECT_EQ(view->CurrNodeDisp.Get(), Start());
    EXPECT_EQ(view->CurrNode, Start()->Data);
    EXPECT_EQ(Start()->State, PathMapNodeDisp::EState::OnNode);
    for (PathMapNodeDisp* d : view->NodesList) {
        if (d == Start()) continue;
        const bool linked = std::find(Start()->LinkNextList.begin(), Start()->LinkNextList.end(), d) !=
                            Start()->LinkNextList.end();
        EXPECT_EQ(d->State, linked ? PathMapNodeDisp::EState::CanEnter : PathMapNodeDisp::EState::NotArrived);
        // An unknown node shows the common icon, so its kind stays hidden until the player
        // arrives.
        EXPECT_EQ(d->IconPath, "Sprites/PathMap/" + (d->Data->IsUnknown ? std::string("Node_Unknown")
                                                                         : d->Data->GetIconName()));
    }
    EXPECT_FLOAT_EQ(view->scrollXLimit, view->NodesList.back()->gameObject()->transform().position().x - 5);
}

TEST_F(PathMapViewTest, PressesThatCannotMoveDoNothingAndTheWalkEntersTheNodeOnce) {
    // The phase-1 displays hold counting nodes in place of fights.
    PathMapNodeDisp* target = Start()->LinkNextList.front();
    // With a single link, other is the same display as target, which is why its state is checked
    // under a condition further down.
    PathMapNodeDisp* other = Start()->LinkNextList.back();
    for (PathMapNodeDisp* d : Start()->LinkNextList) {
        auto node = std::make_shared<SNEnterCount>();
        node->PhaseNo = 1;
        node->IsUnknown = true;
        // Only the data is swapped; the display keeps its state and links, so it can still be
        // entered.
        d->Data = node;
    }
    PathMapNodeDisp* far = view->NodesList.back();
    far->OnPressed();
    EXPECT_TRUE(view->CanOpMove());
    EXPECT_EQ(view->CurrNodeDisp.Get(), Start()) << "a node that cannot be entered";

    target->OnPressed();
    // The press locks movement at once, before any frame has run, so the press on the other node
    // falls into the walk and is dropped.
    EXPECT_FALSE(view->CanOpMove());
    other->OnPressed();  // during the walk
    StepSeconds(3);
    EXPECT_TRUE(view->CanOpMove());
    EXPECT_EQ(view->CurrNodeDisp.Get(), target);
    // The counter covers all swapped nodes, so 1 means that the target was entered once and the
    // other not at all.
    EXPECT_EQ(SNEnterCount::entered, 1);
    EXPECT_FALSE(target->Data->IsUnknown);
    EXPECT_EQ(target->State, PathMapNodeDisp::EState::OnNode);
    EXPECT_EQ(Start()->State, PathMapNodeDisp::EState::HasPassed);
    if (other != target) {
        EXPECT_NE(other->State, PathMapNodeDisp::EState::CanEnter);
    }
    const eng::Vec2 marker = view->PlayerOnMap->transform().position();
    const eng::Vec2 at = target->gameObject()->transform().position();
    EXPECT_NEAR(marker.x, at.x, 1e-3);
    EXPECT_NEAR(marker.y, at.y, 1e-3);

    view->SetCanMove(false);
    // This node is linked and could be entered, so only the switch holds the player back. The wait
    // is as long as the one that completed the first walk.
    target->LinkNextList.front()->OnPressed();
    StepSeconds(3);
    EXPECT_EQ(view->CurrNodeDisp.Get(), target) << "movement held off";
}
