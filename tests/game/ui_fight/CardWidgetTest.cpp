// The card widget's pointer events and faces, driven by injected pointer input on the unscaled
// clock.
#include "HandFixture.h"
#include "game/core/PoolFactory.h"

namespace {

class CardWidgetTest : public HandTest {
protected:
    void SetUp() override {
        HandTest::SetUp();
        widget = PoolFactory::Instance()->Spawn<UIPlayerCardV3>(UICardPlayCtrlV3::kCardPrefab, handGo);
        ASSERT_TRUE(widget);
        eng::RectTransform::Of(widget->gameObject())->anchoredPosition = {0, 0};
        widget->Init(Card("slash"));
        widget->OnTapDealOut = [this](UIPlayerCardV3*, eng::PointerEventData*) { ++taps; };
        widget->OnLongpressDealOut = [this](UIPlayerCardV3*, eng::PointerEventData*) { ++longPresses; };
        widget->OnRightClickDealOut = [this](UIPlayerCardV3*, eng::PointerEventData*) { ++rightPresses; };
        eng::Time::SetTimeScale(0);  // open panels stop time; the widget keeps working
        at = CentreOf(widget->gameObject());
        MoveTo(at);
    }
    void Hold(float seconds) { eng::Engine::StepFrames(static_cast<int>(seconds * 60)); }

    UIPlayerCardV3* widget = nullptr;
    eng::Vec2 at;
    int taps = 0, longPresses = 0, rightPresses = 0;
};

TEST_F(CardWidgetTest, APressHeldHalfASecondIsNeitherTapNorLongPressAndAtSixTenthsALongPress) {
    Press(at);
    Hold(0.5f);
    Release(at);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(longPresses, 0);
    Press(at);
    Hold(0.65f);
    Release(at);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(taps, 0);
    // A short press is a tap; a release off the card is none.
    Press(at);
    Release(at);
    EXPECT_EQ(taps, 1);
    Press(at);
    MoveTo({5, 5});
    Release({5, 5});
    EXPECT_EQ(taps, 1);
}

TEST_F(CardWidgetTest, InHoverModeATouchHeldAFifthOfASecondOpensTheFullFace) {
    widget->FullCardMethod = UIPlayerCardV3::EFullCardMethod::Hover;
    MoveTo({5, 5});
    Tap(at);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(widget->IsFullDisp());
    MoveTo(at);
    Press(at);
    Hold(0.1f);
    EXPECT_FALSE(widget->IsFullDisp());
    Hold(0.15f);
    EXPECT_TRUE(widget->IsFullDisp());
    Hold(0.3f);
    EXPECT_TRUE(widget->IsFullDispOK);  // the opening ran on the unscaled clock
    MoveTo({5, 5});
    Hold(0.3f);
    EXPECT_FALSE(widget->IsFullDisp());
}

TEST_F(CardWidgetTest, ARightPressOpensTheFullFaceAtOnceOnlyInRightClickMode) {
    eng::Input::InjectMouseButton(1, true, at);
    eng::Engine::Step();
    EXPECT_TRUE(widget->IsFullDisp());
    EXPECT_EQ(rightPresses, 1);
    eng::Input::InjectMouseButton(1, false, at);
    MoveTo({5, 5});
    Hold(0.3f);
    EXPECT_FALSE(widget->IsFullDisp());

    widget->FullCardMethod = UIPlayerCardV3::EFullCardMethod::Hover;
    widget->AnimToFullDelay = 5;  // no opening by hover in this check
    MoveTo(at);
    eng::Input::InjectMouseButton(1, true, at);
    eng::Engine::Step();
    EXPECT_FALSE(widget->IsFullDisp());
    EXPECT_EQ(rightPresses, 2);
    eng::Input::InjectMouseButton(1, false, at);
    eng::Engine::Step();
}

TEST_F(CardWidgetTest, EveryAreaOfTheCardNamesItAndDisplayOnlyCopiesRaiseOnlyClicks) {
    for (auto* img : widget->gameObject()->GetComponentsInChildren<eng::Image>(true)) {
        auto* f = img->GetComponent<UIBaseDispFrame>();
        ASSERT_TRUE(f) << img->gameObject()->name();
        EXPECT_EQ(f->BelongCard.Get(), widget);
    }
    widget->IsNoMouseAct = true;
    int clicks = 0;
    widget->OnPointerClickDealOut = [&clicks](UIPlayerCardV3*, eng::PointerEventData*) { ++clicks; };
    Press(at);
    Release(at);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(clicks, 1);
    widget->RunTapEvent();
    EXPECT_EQ(taps, 1);
    widget->UnbindAllEvents();
    widget->RunTapEvent();
    EXPECT_EQ(taps, 2);
}

}  // namespace
