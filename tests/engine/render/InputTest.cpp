/*
 * Feeds made-up keys, mouse buttons and touches to the engine, steps it frame by frame, and checks
 * what input queries, gesture recognisers, point and ray casts, kinematic bodies and the cursor
 * then report. An injected event is read back after the next Engine::Step, so the tests inject,
 * step and then check. The gesture tests share the input fixture and add helpers that spend one
 * frame on each touch event, while a recorder keeps the reported states so that whole sequences
 * can be compared. Engine state is global, so the engine is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"

using namespace eng;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(InputTest, KeysAndButtonsReportEdgesForOneFrame) {
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectMouseButton(1, true, {10, 20});
    Engine::Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
    EXPECT_TRUE(Input::anyKey());
    Engine::Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButton(1));
    Input::InjectKey(KeyCode::Space, false);
    Input::InjectMouseButton(1, false, {10, 20});
    Engine::Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // The frame that reports the button's release no longer counts it as held, so anyKey is
    // already false while GetMouseButtonUp is true.
    EXPECT_FALSE(Input::anyKey());
    // A press and release within one frame still shows both edges.
    Input::InjectKey(KeyCode::A, true);
    // Both events go in before a single step: the two edges are kept, but the held state is that
    // of the last event, released.
    Input::InjectKey(KeyCode::A, false);
    Engine::Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    Input::InjectTouch(7, TouchPhase::Began, {5, 5});
    Engine::Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    // No event comes for finger 7 in this frame, so its touch moves on from Began by itself.
    Engine::Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(7, TouchPhase::Moved, {15, 5});
    // The new finger goes after the one already down, so finger 7 keeps index 0.
    Input::InjectTouch(8, TouchPhase::Began, {50, 50});
    Engine::Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 0}));
    Input::InjectTouch(7, TouchPhase::Ended, {15, 5});
    Engine::Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the one frame that reports it. The next step drops it, and
    // finger 8 moves down to index 0.
    Engine::Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
    // Moving a finger that is not down changes nothing.
    Input::InjectTouch(3, TouchPhase::Moved, {1, 1});
    Engine::Step();
    EXPECT_EQ(Input::touchCount(), 1);
    Engine::Reset();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Collects every state a recogniser reports.
struct Recorder {
    std::vector<GestureState> states;
    Vec2 lastFocus;
    // Takes the recogniser's single StateUpdated slot, replacing a handler set earlier. The
    // handler holds this recorder's address, so the recorder must stay where it is for as long as
    // the recogniser may report.
    void Attach(GestureRecognizer& g) {
        g.StateUpdated = [this](GestureRecognizer& r) {
            states.push_back(r.state());
            lastFocus = r.focus();
        };
    }
    int Count(GestureState s) const { return static_cast<int>(std::count(states.begin(), states.end(), s)); }
};

class GestureTest : public InputTest {
protected:
    void Press(Vec2 p) {
        Input::InjectTouch(0, TouchPhase::Began, p);
        Engine::Step();
    }
    void MoveTo(Vec2 p) {
        Input::InjectTouch(0, TouchPhase::Moved, p);
        Engine::Step();
    }
    void Release(Vec2 p) {
        Input::InjectTouch(0, TouchPhase::Ended, p);
        Engine::Step();
    }
    // Takes two frames, so the press and the release are seen in separate steps.
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    // Turns seconds into frames at 60 a second. Adding a half rounds to the nearest frame, so a
    // product just under a whole number loses none: 0.2 s gives 12 frames.
    void Wait(float seconds) { Engine::StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(GestureTest, TapReportsAtOnceWithoutADoubleTap) {
    auto tap = std::make_shared<TapGestureRecognizer>();
    Recorder r;
    r.Attach(*tap);
    Gestures::Add(tap);
    Tap({30, 40});
    EXPECT_EQ(r.states, (std::vector<GestureState>{GestureState::Ended}));
    EXPECT_EQ(r.lastFocus, (Vec2{30, 40}));
    // Held too long, or moved too far, it fails.
    Press({30, 40});
    Wait(0.5f);
    Release({30, 40});
    Press({30, 40});
    MoveTo({130, 40});
    Release({130, 40});
    // The one Ended is still that of the first tap; the long hold and the 100 pixel move each
    // added a Failed.
    EXPECT_EQ(r.Count(GestureState::Ended), 1);
    EXPECT_EQ(r.Count(GestureState::Failed), 2);
    // The mouse drives gestures when no finger is down.
    Input::InjectMouseButton(0, true, {5, 5});
    Engine::Step();
    Input::InjectMouseButton(0, false, {5, 5});
    Engine::Step();
    EXPECT_EQ(r.Count(GestureState::Ended), 2);
}

TEST_F(GestureTest, TapWaitsForTheDoubleTapToFail) {
    auto tap = std::make_shared<TapGestureRecognizer>();
    auto dbl = std::make_shared<TapGestureRecognizer>();
    dbl->numberOfTapsRequired = 2;
    // Makes the single tap's result depend on the double tap: it may end only once the other has
    // failed.
    tap->RequireGestureRecognizerToFail(dbl);
    Recorder rt, rd;
    rt.Attach(*tap);
    rd.Attach(*dbl);
    Gestures::Add(tap);
    Gestures::Add(dbl);

    // One tap: pending while a second may come, then the double tap fails and the tap ends.
    Tap({50, 50});
    EXPECT_EQ(rt.states, (std::vector<GestureState>{GestureState::EndPending}));
    Wait(0.5f);
    EXPECT_EQ(rd.states, (std::vector<GestureState>{GestureState::Failed}));
    EXPECT_EQ(rt.states, (std::vector<GestureState>{GestureState::EndPending, GestureState::Ended}));

    // Two quick taps: the double tap ends and the single tap fails.
    rt.states.clear();
    rd.states.clear();
    Tap({50, 50});
    Engine::Step();
    // The second tap lands two pixels from the first and still counts towards the double tap.
    Tap({52, 50});
    EXPECT_EQ(rd.states, (std::vector<GestureState>{GestureState::Ended}));
    Wait(0.5f);
    // The wait before this gives a late Ended time to show up. Counting, rather than comparing the
    // whole list, leaves room for an EndPending from the first tap.
    EXPECT_EQ(rt.Count(GestureState::Ended), 0);
    EXPECT_EQ(rt.Count(GestureState::Failed), 1);

    // With the double tap gone the tap reports at once again.
    Gestures::Remove(dbl);
    // The tap was never told to stop requiring the double tap's failure; a recogniser that has
    // been removed simply no longer holds it back.
    rt.states.clear();
    Tap({50, 50});
    EXPECT_EQ(rt.states, (std::vector<GestureState>{GestureState::Ended}));
}

TEST_F(GestureTest, LongPressBeginsAfterItsDurationAndEndsOnRelease) {
    auto lp = std::make_shared<LongPressGestureRecognizer>();
    Recorder r;
    r.Attach(*lp);
    Gestures::Add(lp);
    Press({80, 80});
    Wait(0.5f);
    EXPECT_TRUE(r.states.empty());
    // Brings the hold to about 0.7 s. Nothing was reported at 0.5 s, so the default duration must
    // lie between the two.
    Wait(0.2f);
    EXPECT_EQ(r.states, (std::vector<GestureState>{GestureState::Began}));
    MoveTo({85, 80});
    Release({85, 80});
    EXPECT_EQ(r.states, (std::vector<GestureState>{GestureState::Began, GestureState::Executing, GestureState::Ended}));
    EXPECT_EQ(r.lastFocus, (Vec2{85, 80}));
    // Let go early: it fails. Two fingers: it tracks only one and fails.
    r.states.clear();
    Press({80, 80});
    Wait(0.2f);
    Release({80, 80});
    Input::InjectTouch(0, TouchPhase::Began, {10, 10});
    Input::InjectTouch(1, TouchPhase::Began, {90, 10});
    Engine::Step();
    // One Failed comes from the early release and one from the two-finger press.
    EXPECT_EQ(r.states, (std::vector<GestureState>{GestureState::Failed, GestureState::Failed}));
}

struct SwipeCase {
    // Becomes part of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    const char* name;
    Vec2 to;
    // Number of moves, one per frame, which sets the swipe's speed: 100 pixels in 6 frames is
    // about 1000 pixels a second.
    int frames;
    bool ends;
};

// WithParamInterface adds only GetParam; TestWithParam would bring in a second ::testing::Test
// base beside the fixture's.
class SwipeTest : public GestureTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, SwipeUpNeedsDistanceSpeedAndDirection) {
    auto sw = std::make_shared<SwipeGestureRecognizer>();
    sw->direction = SwipeDirection::Up;
    sw->minimumDistanceUnits = 0.5f;  // 80 pixels at 160 per unit
    // 96 pixels a second at 160 per unit; the TooSlow case makes about 10.
    sw->minimumSpeedUnits = 0.6f;
    sw->directionThreshold = 1;
    Recorder r;
    r.Attach(*sw);
    Gestures::Add(sw);
    const auto& c = GetParam();
    Vec2 from{100, 100};
    Press(from);
    // The cast keeps the division from being a whole-number one, which would give 0 until the last
    // move. At i == frames the finger is exactly on the target.
    for (int i = 1; i <= c.frames; ++i) MoveTo(Vec2::Lerp(from, c.to, float(i) / c.frames));
    Release(c.to);
    // A swipe reports just its outcome, with no Began or Executing before it.
    EXPECT_EQ(r.states, (std::vector<GestureState>{c.ends ? GestureState::Ended : GestureState::Failed}));
    if (c.ends) { EXPECT_EQ(sw->endDirection(), SwipeDirection::Up); }
}

// Each failing case breaks one condition: TooShort covers 60 of the 80 pixels needed, and
// MostlySideways rises 90, which is enough, but goes 120 across. SlantedButMostlyUp rises 120 for
// 60 across and passes.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeTest,
                         ::testing::Values(SwipeCase{"QuickFlickUp", {100, 200}, 6, true},
                                           SwipeCase{"TooShort", {100, 160}, 6, false},
                                           SwipeCase{"TooSlow", {100, 200}, 600, false},  // 100 pixels over 10 s
                                           SwipeCase{"WrongWay", {100, 0}, 6, false},
                                           SwipeCase{"MostlySideways", {220, 190}, 6, false},
                                           SwipeCase{"SlantedButMostlyUp", {160, 220}, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureTest, PanReportsBeganExecutingEndedWithDeltas) {
    auto pan = std::make_shared<PanGestureRecognizer>();
    Recorder r;
    std::vector<float> dx;
    // The delta is read inside the handler because it belongs to the report being made. The cast
    // holds because this handler is set on the pan recogniser alone.
    pan->StateUpdated = [&](GestureRecognizer& g) {
        r.states.push_back(g.state());
        dx.push_back(static_cast<PanGestureRecognizer&>(g).deltaX());
    };
    Gestures::Add(pan);
    Press({0, 0});
    MoveTo({10, 0});  // below the threshold of 32 pixels
    MoveTo({40, 0});
    MoveTo({50, 0});
    Release({50, 0});
    EXPECT_EQ(r.states, (std::vector<GestureState>{GestureState::Began, GestureState::Executing, GestureState::Ended}));
    // The first delta is 40 - 10 = 30, measured from the previous move and not from the press; the
    // release adds no movement.
    EXPECT_EQ(dx, (std::vector<float>{30, 10, 0}));
}

TEST_F(InputTest, PointRaycastPicksCollidersByLayer) {
    LayerMask::SetLayerName(8, "TileFloor");
    auto* floor = GameObject::Create("Floor");
    floor->SetLayer(LayerMask::NameToLayer("TileFloor"));
    floor->transform().SetPosition({2, 2});
    auto* box = floor->AddComponent<BoxCollider2D>();
    auto* thing = GameObject::Create("Thing");
    thing->transform().SetPosition({2.3f, 2});
    // Covers x from 2.05 to 2.55 and y from 1.75 to 2.25, inside the floor's box, so the point
    // (2.4, 2.1) hits both.
    thing->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};

    // A name with no layer adds no bit to the mask.
    int tileMask = LayerMask::GetMask({"TileFloor", "NoSuchLayer"});
    EXPECT_EQ(tileMask, 1 << 8);
    // An empty direction makes the ray cast a test of the point itself.
    EXPECT_EQ(Physics2D::Raycast({2.4f, 2.1f}, {}, Physics2D::kInfinity, tileMask).collider, box);
    EXPECT_TRUE(Physics2D::Raycast({2.4f, 2.1f}, {}));
    EXPECT_EQ(Physics2D::RaycastAll({2.4f, 2.1f}, {}).size(), 2u);
    EXPECT_FALSE(Physics2D::Raycast({3.6f, 2}, {}));
    EXPECT_FALSE(Physics2D::Raycast({2.3f, 2}, {}, Physics2D::kInfinity, LayerMask::GetMask({"UI"})));
    // A filtered point test gives the first of the ray cast's hits that the filter takes, and
    // asks the filter only about colliders on the mask.
    std::vector<std::string> asked;
    // Builds a filter that accepts one name and notes each collider it is asked about. The name is
    // captured by value because the parameter is gone once the filter is returned.
    auto take = [&](const char* name) {
        return [&asked, name](Collider2D& c) {
            asked.push_back(c.gameObject()->name());
            return c.gameObject()->name() == name;
        };
    };
    EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 2.1f}, LayerMask::kDefaultRaycastLayers, take("Thing")),
              Physics2D::RaycastAll({2.4f, 2.1f}, {})[1].collider);
    EXPECT_EQ(asked, (std::vector<std::string>{"Floor", "Thing"}));
    asked.clear();
    // Thing contains the point but is not on the tile mask, so the filter never sees it.
    EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 2.1f}, tileMask, take("Thing")), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"Floor"}));
    EXPECT_EQ(Physics2D::OverlapPoint({3.6f, 2}, LayerMask::kDefaultRaycastLayers, take("Floor")), nullptr);
    // Rotation and scale count: a box turned 45 degrees no longer covers its old corner.
    floor->transform().SetRotation(45);
    // The point is about 0.64 from the centre, straight towards a side of the turned box, whose
    // sides are 0.5 away. The next point, 0.65 straight up, lies towards a corner about 0.71 away,
    // so it is inside.
    EXPECT_EQ(Physics2D::OverlapPoint({2.45f, 2.45f}, tileMask), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 2.65f}, tileMask), box);
    floor->transform().SetRotation(0);
    floor->transform().SetLocalScale({3, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 2}, tileMask), box);
    // A ray with a direction meets the nearest collider first.
    auto hit = Physics2D::Raycast({10, 2}, {-1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, box);
    // Scaled to three units wide, the floor ends at x = 3.5, and 10 - 3.5 = 6.5. A ray limited to
    // 5 therefore falls short.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4);
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-4);
    EXPECT_FALSE(Physics2D::Raycast({10, 2}, {-1, 0}, 5));
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
}

TEST_F(InputTest, KinematicBodyMovesEachFixedStep) {
    auto* go = GameObject::Create("Body");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->velocity = {1, 0};
    Engine::StepFrames(60);  // one second: 50 fixed steps of 0.02 s
    // The tolerance is just over the 0.02 units covered in one fixed step, so one step more or
    // fewer in the second still passes.
    EXPECT_NEAR(rb->position().x, 1, 0.021);
    rb->MovePosition({5, 5});
    EXPECT_NEAR(rb->position().x, 1, 0.021);  // not before the next step
    // Two frames last about 0.033 s, long enough for at least one fixed step to carry out the
    // move.
    Engine::StepFrames(2);
    EXPECT_NEAR(rb->position().y, 5, 1e-5);
    rb->velocity = {};
    Time::SetTimeScale(0);
    // Had a step run, y would have gone to 0; it stays at 5 because the request waits for a step.
    rb->MovePosition({0, 0});
    Engine::StepFrames(10);  // a paused game runs no physics steps
    EXPECT_NEAR(rb->position().y, 5, 1e-5);
}

TEST_F(InputTest, CursorKeepsItsStateUntilReset) {
    Cursor::SetVisible(false);
    Cursor::SetCursor("Cursors/Hand", {4, 2});
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(Cursor::currentImage(), "Cursors/Hand");
    EXPECT_EQ(Cursor::currentHotSpot(), (Vec2{4, 2}));
    Engine::Reset();
    EXPECT_TRUE(Cursor::visible());
    EXPECT_TRUE(Cursor::currentImage().empty());
}

}  // namespace
