// The fight's touch input on the real hand: presses by finger and by mouse on any drawn area of
// a drawn card name that card, a press beside the hand names none, and an upward flick from a
// card with nothing selected taps it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "game/map/InStageTouchInputMgr.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"

namespace {

class HandTouchInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        FreeDeck(8);
        // The main scene has an event system, which the press tracking looks for.
        ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1, [] { eng::GameObject::Create("EventSystem"); }));
        input = stage->gameObject()->GetComponent<InStageTouchInputMgr>();
        ASSERT_TRUE(input);
        cards = hand->GetAllHandCardSeq();
        ASSERT_FALSE(cards.empty());
        ASSERT_TRUE(StepUntil([&] { return cards.front()->IsUsable(); }));
        eng::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        eng::Input::InjectMouseButton(0, false, {-50, -50});
        eng::Engine::Step();
        eng::Display::Close();
        InFightTest::TearDown();
    }

    // A press or its release, by finger or by the left mouse button.
    static void Press(eng::Vec2 p, bool touch, bool down) {
        if (touch)
            eng::Input::InjectTouch(0, down ? eng::TouchPhase::Began : eng::TouchPhase::Ended, p);
        else
            eng::Input::InjectMouseButton(0, down, p);
        eng::Engine::Step();
    }
    static void Down(eng::Vec2 p, bool touch) { Press(p, touch, true); }
    static void Up(eng::Vec2 p, bool touch) { Press(p, touch, false); }

    // Points spread over a card where no other card lies over it. They keep to the card's upper
    // part, which a pressed card still covers once it has risen under the finger.
    std::vector<eng::Vec2> AreasOf(UIPlayerCardV3* card) const {
        std::vector<eng::Vec2> out;
        const eng::Rect r = eng::RectTransform::Of(card->gameObject())->screenRect();
        for (float fx : {0.15f, 0.5f, 0.85f})
            for (float fy : {0.5f, 0.7f, 0.9f}) {
                const eng::Vec2 p{r.x + r.w * fx, r.y + r.h * fy};
                bool covered = false;
                for (UIPlayerCardV3* other : cards)
                    if (other != card && eng::RectTransform::Of(other->gameObject())->screenRect().Contains(p))
                        covered = true;
                if (!covered) out.push_back(p);
            }
        return out;
    }

    InStageTouchInputMgr* input = nullptr;
    std::vector<UIPlayerCardV3*> cards;
};

TEST_F(HandTouchInFightTest, APressOnAnyAreaOfAHandCardNamesItAndOneBesideTheHandNone) {
    for (bool touch : {true, false}) {
        for (UIPlayerCardV3* card : cards) {
            const auto areas = AreasOf(card);
            ASSERT_FALSE(areas.empty()) << card->gameObject()->name();
            for (eng::Vec2 p : areas) {
                Down(p, touch);
                EXPECT_TRUE(input->IsStartOnCardArea()) << touch << " " << p.x << "," << p.y;
                EXPECT_EQ(input->StartCard(), card) << touch << " " << p.x << "," << p.y;
                EXPECT_EQ(input->GetRaycastUICard(p.x, p.y, false), card);
                Up(p, touch);
                // A press that did not move is a tap, which selects the card; keep the hand clear.
                hand->UnselectAllCards();
                eng::Engine::Step();
            }
        }
        // Above the hand, over the board.
        const eng::Vec2 beside{eng::Screen::width() / 2.0f, eng::Screen::height() - 20.0f};
        Down(beside, touch);
        EXPECT_FALSE(input->IsStartOnCardArea()) << touch;
        EXPECT_EQ(input->StartCard(), nullptr) << touch;
        EXPECT_EQ(input->GetRaycastUICard(beside.x, beside.y, false), nullptr);
        Up(beside, touch);
    }
}

TEST_F(HandTouchInFightTest, AnUpwardFlickFromACardWithNothingSelectedTapsIt) {
    for (bool touch : {true, false}) {
        hand->UnselectAllCards();
        eng::Engine::Step();
        ASSERT_TRUE(hand->GetAllSelectedCards().empty());
        UIPlayerCardV3* card = cards.back();
        const auto areas = AreasOf(card);
        ASSERT_FALSE(areas.empty());
        const eng::Vec2 p = areas.front();
        // The flick also leaves the grid's hover mode, which a plain tap would not.
        stage->MapCtrl->SetHoverMode(true);
        Down(p, touch);
        for (int i = 1; i <= 3; ++i) {
            const eng::Vec2 q{p.x, p.y + 40.0f * i};
            if (touch)
                eng::Input::InjectTouch(0, eng::TouchPhase::Moved, q);
            else
                eng::Input::InjectMouseMove(q);
            eng::Engine::Step();
        }
        Up({p.x, p.y + 150.0f}, touch);
        EXPECT_EQ(input->StartCard(), card) << touch;
        EXPECT_EQ(hand->GetAllSelectedCards(), (std::vector<UIPlayerCardV3*>{card})) << touch;
        EXPECT_FALSE(stage->MapCtrl->IsHoverMode()) << touch;
    }
}

}  // namespace
