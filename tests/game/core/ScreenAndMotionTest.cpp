/*
 * Drives the camera fitters, world grid, tap cursor, movers, followers and coordinate helpers on
 * an engine reset around each test, and checks the numbers they give. The fixture loads an empty
 * scene on a 720 by 1280 screen with one tagged camera; a test adds the component it needs, then
 * reads the result at once or steps frames first. Camera fitting on an active object is read
 * straight after attaching, while motion and following are read after stepped frames. Many
 * expected world points come from viewport positions sent through the fixture's camera.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/CameraFitters.h"
#include "game/core/CanvasUtils.h"
#include "game/core/CoreComponents.h"
#include "game/core/Followers.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GameScreenUtil.h"
#include "game/core/GameWorldGridLayout.h"
#include "game/core/MouseCursorCtrl.h"
#include "game/core/Movement.h"
#include "game/core/SelfTransformRotater.h"
#include "support/LogCapture.h"

namespace {
class ScreenAndMotionTest : public ::testing::Test {
protected:
    // The reset comes first, so the asset root, scene and screen size set after it start from a
    // fresh engine. The fixed seed makes random draws repeat from run to run. The scene's builder
    // is empty, which leaves the camera as the one object this fixture places in it.
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Random::InitState(7);
        RegisterCoreComponents();
        eng::SceneManager::RegisterScene("Main", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Main");
        eng::Screen::SetSize(720, 1280);
        auto* go = eng::GameObject::Create("MainCamera");
        go->SetTag("MainCamera");
        cam = go->AddComponent<eng::Camera>();
        cam->orthographicSize = 5;
    }
    void TearDown() override {
        eng::Screen::SetSize(720, 1280);
        eng::Engine::Reset();
    }
    // Takes a viewport position, from (0, 0) at the bottom left to (1, 1) at the top right, and
    // drops the depth of the result. Values outside 0 to 1 give points off the screen, which the
    // nine-cell test needs. With size 5 and an aspect of 0.5625, (1, 0.5) becomes (2.8125, 0).
    eng::Vec2 WorldAt(float vx, float vy) const {
        eng::Vec3 w = cam->ViewportToWorldPoint({vx, vy, 0});
        return {w.x, w.y};
    }
    eng::Camera* cam = nullptr;
};
}  // namespace

TEST_F(ScreenAndMotionTest, WideScreenIsLetterboxedWithEqualBands) {
    eng::Screen::SetSize(1600, 900);
    auto* fit = cam->gameObject()->AddComponent<MobileCameraAspectRatio>();
    (void)fit;
    // The aspect here is 1600 / 900 = 1.778, and the view keeps 1.778 / 2 = 0.889 of the height.
    // The 0.111 left over splits into two bands of 0.0556, so y is the lower band. At 2000 / 900 =
    // 2.22 below, there is nothing to cut.
    EXPECT_NEAR(cam->rect.h, 0.889f, 1e-3f);
    EXPECT_NEAR(cam->rect.y, 0.0556f, 1e-3f);
    EXPECT_EQ(cam->rect.w, 1);
    // A screen wide enough keeps the full view.
    eng::Screen::SetSize(2000, 900);
    auto* other = eng::GameObject::Create("Cam2")->AddComponent<eng::Camera>();
    other->gameObject()->AddComponent<MobileCameraAspectRatio>();
    EXPECT_EQ(other->rect.h, 1);
}

TEST_F(ScreenAndMotionTest, NarrowScreenWidensTheCameraToTheDevelopmentWidth) {
    auto* fit = cam->gameObject()->AddComponent<CameraAutoAdapter>();
    (void)fit;
    // Before fitting, the view is 2 * 5 * 0.5625 = 5.625 units wide. Reaching 10.8 at this aspect
    // takes an orthographic size of 9.6.
    EXPECT_NEAR(2 * cam->orthographicSize * cam->aspect(), 10.8f, 1e-3f);
}

// A landscape screen shows at least the least height; turned to portrait, the width rules again.
TEST_F(ScreenAndMotionTest, WideScreenShowsAtLeastTheLeastHeight) {
    eng::Screen::SetSize(1280, 720);
    auto* go = eng::GameObject::Create("WideCam");
    // Kept inactive while it is put together, so that devHeight is already 11 when the adapter
    // first fits the camera on activation.
    go->SetActive(false);
    auto* wide = go->AddComponent<eng::Camera>();
    wide->orthographicSize = 5;
    go->AddComponent<CameraAutoAdapter>()->devHeight = 11;
    go->SetActive(true);
    // At 1280 by 720 a size of 5 shows 17.8 by 10 units: wide enough, but lower than 11. The
    // height therefore decides, and 11 / 2 gives 5.5.
    EXPECT_FLOAT_EQ(wide->orthographicSize, 5.5f);
    eng::Screen::SetSize(720, 1280);
    // The adapter is already attached, so it takes a frame for it to pick up the new screen size
    // and go back to fitting the width.
    eng::Engine::Step();
    EXPECT_NEAR(2 * wide->orthographicSize * wide->aspect(), 10.8f, 1e-3f);
}

TEST_F(ScreenAndMotionTest, GridLayoutFillsRowsUpwardsCentredAsFull) {
    auto* go = eng::GameObject::Create("Layout");
    go->transform().SetPosition({10, 20});
    for (int i = 0; i < 5; ++i) eng::GameObject::Create("Item", go);
    auto* layout = go->AddComponent<GameWorldGridLayout>();
    layout->MaxColumnCnt = 3;
    layout->ItemSize = {1, 2};
    layout->Space = {1, 1};
    layout->RefreshAlignment();
    // Item plus space makes a pitch of 2 across and 3 up. A full row of three is centred on x =
    // 10, giving 8, 10 and 12, and the next row lies at 20 + 3 = 23. The two items of that short
    // row keep the columns of a full one instead of centring at 9 and 11.
    const eng::Vec2 expected[] = {{8, 20}, {10, 20}, {12, 20}, {8, 23}, {10, 23}};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(go->children()[i]->transform().position() == expected[i]) << i;
}

// A template's sizes no tap can reach (a node a trillion units away, of no size, or a column count
// of none) keep the layout's defaults with one warning each; the sizes a template may give stay.
TEST_F(ScreenAndMotionTest, GridLayoutSizesOutOfReachKeepTheirDefaultsWithOneWarning) {
    // A rejected pair falls back as a whole and warns once: (1e12, -1) is wrong on both axes yet
    // counts as one, and the 1 in (1e30, 1) is lost with its partner. Zero is accepted as a space
    // but not as an item size.
    struct Row {
        const char* name;
        nlohmann::json fields;
        int warnings;
        eng::Vec2 item, space;
        int columns;
    } rows[] = {
        {"given", {{"MaxColumnCnt", 11}, {"ItemSize", {1.5, 0.5}}, {"Space", {0, 0.25}}}, 0, {1.5f, 0.5f}, {0, 0.25f}, 11},
        {"far and negative", {{"ItemSize", {1e12, -1}}}, 1, {0.8f, 0.8f}, {0.12f, 0.5f}, 100},
        {"no size", {{"ItemSize", {0, 0}}, {"Space", {-3, 0}}}, 2, {0.8f, 0.8f}, {0.12f, 0.5f}, 100},
        {"no columns", {{"MaxColumnCnt", 0}, {"Space", {1e30, 1}}}, 2, {0.8f, 0.8f}, {0.12f, 0.5f}, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LogCapture log(eng::LogLevel::Warning);
        auto c = eng::ComponentRegistry::Create("GameWorldGridLayout", &r.fields);
        auto* layout = dynamic_cast<GameWorldGridLayout*>(c.get());
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(log.lines.size(), static_cast<size_t>(r.warnings)) << log.Joined();
        // Both counts must agree with the row, so a warning from anywhere but the layout's own
        // fields fails the test as well.
        EXPECT_EQ(log.Count("GameWorldGridLayout."), r.warnings) << log.Joined();
        EXPECT_TRUE(layout->ItemSize == r.item);
        EXPECT_TRUE(layout->Space == r.space);
        EXPECT_EQ(layout->MaxColumnCnt, r.columns);
    }
}

TEST_F(ScreenAndMotionTest, ATouchHeldOverFramesMakesOneTapAnimation) {
    auto* ui = eng::GameObject::Create("UICamera")->AddComponent<eng::Camera>();
    GameCameraCtrl::Instance()->UICamera = ui;
    auto* cursor = MouseCursorCtrl::Instance();
    cursor->UseTapAnim = true;
    cursor->GOTapAnimTemplate = "Prefabs/UI/TapAnim";
    // (360, 640) is the centre of the 720 by 1280 screen, which is why the animation is expected
    // at the world origin. The moves that follow drift up to 4 pixels and must neither start a
    // second animation nor drag the first along.
    eng::Input::InjectTouch(0, eng::TouchPhase::Began, {360, 640});
    eng::Engine::Step();
    for (int i = 0; i < 5; ++i) {
        eng::Input::InjectTouch(0, eng::TouchPhase::Moved, {360 + float(i), 640});
        eng::Engine::Step();
    }
    ASSERT_EQ(cursor->gameObject()->children().size(), 1u);
    EXPECT_TRUE(cursor->gameObject()->children()[0]->transform().position() == eng::Vec2{});
    eng::Engine::StepFrames(40);
    EXPECT_TRUE(cursor->gameObject()->children().empty());
}

TEST_F(ScreenAndMotionTest, RotaterWithAZeroRangeStandsStillUntilGivenASpeed) {
    auto* go = eng::GameObject::Create("Spinner");
    auto* rot = go->AddComponent<SelfTransformRotater>();
    rot->StartRotate();
    eng::Engine::StepFrames(3);
    EXPECT_EQ(go->transform().localRotation(), 0);
    rot->SetSpeed(2);
    eng::Engine::StepFrames(3);
    // The speed is degrees per frame at normal time scale: 3 frames of 2 make 6. SetSpeed takes
    // effect without another StartRotate. After the reversal, one frame at half time scale takes
    // off 2 * 0.5 = 1 and leaves 5.
    EXPECT_FLOAT_EQ(go->transform().localRotation(), 6);
    rot->ReverseRotate();
    eng::Time::SetTimeScale(0.5f);
    eng::Engine::Step();
    EXPECT_FLOAT_EQ(go->transform().localRotation(), 5);
}

TEST_F(ScreenAndMotionTest, MovementSlowsToItsFloorAndAZeroDirectionStays) {
    auto* go = eng::GameObject::Create("Mover");
    auto* m = go->AddComponent<Movement>();
    m->Direction = {3, 4};
    m->VelocityValue = 5;
    m->UseReduceVelocity = true;
    m->ReduceDeltaVelocity = 1;
    m->ReduceAtLeastKeepV = 2;
    std::vector<float> speeds;
    for (int i = 0; i < 4; ++i) {
        eng::Engine::Step();
        speeds.push_back(m->VelocityValue);
    }
    // The speed is cut before the frame's move, so the starting 5 is not travelled at: the
    // distances add up to 4 + 3 + 2 + 2 = 11 rather than 5 + 4 + 3 + 2 = 14. The last two frames
    // both stand on the floor of 2.
    EXPECT_EQ(speeds, (std::vector<float>{4, 3, 2, 2}));
    // One fixed interval a frame along (0.6, 0.8): 4, 3, 2, 2 units a second.
    const float dt = eng::Time::fixedDeltaTime();
    EXPECT_NEAR(go->transform().position().x, 0.6f * 11 * dt, 1e-5f);
    EXPECT_NEAR(go->transform().position().y, 0.8f * 11 * dt, 1e-5f);

    auto* still = eng::GameObject::Create("Still")->AddComponent<Movement>();
    still->VelocityValue = 50;
    eng::Engine::StepFrames(10);
    EXPECT_TRUE(still->transform().position() == eng::Vec2{});
}

TEST_F(ScreenAndMotionTest, SpriteFollowerTakesTheColourOnlyWithANewSprite) {
    auto* src = eng::GameObject::Create("Src")->AddComponent<eng::SpriteRenderer>();
    auto* go = eng::GameObject::Create("Copy");
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    auto* f = go->AddComponent<SpriteFollower>();
    f->ToFollow = src;
    f->WithColorFollow = true;
    src->SetSprite("Sprites/A");
    src->color = eng::Color{1, 0, 0, 1};
    eng::Engine::Step();
    EXPECT_EQ(sr->sprite, src->sprite);
    EXPECT_EQ(sr->color.g, 0);
    // The sprite stays the same this time, so the follower must keep its red. Had it copied the
    // green, its r would be 0.
    src->color = eng::Color{0, 1, 0, 1};
    eng::Engine::Step();
    EXPECT_EQ(sr->color.r, 1);
}

TEST_F(ScreenAndMotionTest, CanvasPointsRoundTripThroughACentredRect) {
    auto* go = eng::GameObject::Create("Rect");
    auto* r = eng::RectTransform::Of(go);
    r->sizeDelta = {720, 1280};
    const eng::Vec2 world = WorldAt(0.75f, 0.25f);
    const eng::Vec2 ui = CanvasUtils::WorldToUI(*r, world);
    // (0.75, 0.25) is a quarter of the screen right of and below the centre, so in a rect of the
    // screen's size it is 0.25 * 720 = 180 and -0.25 * 1280 = -320, measured from the rect's
    // middle.
    EXPECT_NEAR(ui.x, 180, 1e-3f);
    EXPECT_NEAR(ui.y, -320, 1e-3f);
    const eng::Vec3 back = CanvasUtils::UIToWorld(*r, {ui.x, ui.y, 0});
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
    // Without a canvas the conversion gives the origin.
    EXPECT_TRUE(CanvasUtils::GetRectTransformPositionByWorldPosition(world, nullptr, cam) == eng::Vec2{});
}

TEST_F(ScreenAndMotionTest, NineCellIndexAndOppositePoints) {
    // Cells run left to right and top to bottom, 0 to 2 above the screen, 3 to 5 level with it and
    // 6 to 8 below. Points exactly on the border, such as (1, 0.5) and (0, 0), still belong to the
    // middle cell 4.
    const struct {
        float vx, vy;
        int idx;
    } table[] = {{-0.2f, 1.3f, 0}, {0.5f, 1.3f, 1}, {1.2f, 1.3f, 2}, {-0.2f, 0.5f, 3}, {1, 0.5f, 4},
                 {0, 0, 4},        {1.2f, 0.5f, 5}, {-0.2f, -1, 6},  {0.5f, -1, 7},    {1.2f, -1, 8}};
    for (auto& row : table) EXPECT_EQ(GameScreenUtil::GetJiugonggeIdxByPos(WorldAt(row.vx, row.vy)), row.idx);
    // The screen's edge is on screen.
    EXPECT_TRUE(GameScreenUtil::IsInScreenView(WorldAt(1, 0.5f), cam));
    // The last argument pulls the accepted area inwards, so with 0.1 a point on the edge no longer
    // counts.
    EXPECT_FALSE(GameScreenUtil::IsInScreenView(WorldAt(1, 0.5f), cam, 0.1f));
    EXPECT_FALSE(GameScreenUtil::GetOppositeWorldPointsByJiugonggeIdx(4).has_value());
    // An index outside the nine cells yields a pair of origins, unlike cell 4, which yields no
    // value. A caller has to tell the two results apart.
    auto none = GameScreenUtil::GetOppositeWorldPointsByJiugonggeIdx(9);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE((*none)[0] == eng::Vec2{} && (*none)[1] == eng::Vec2{});
    auto p = GameScreenUtil::GetOppositeWorldPointsByJiugonggeIdx(0);
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE((*p)[0] == WorldAt(1, 0.5f) && (*p)[1] == WorldAt(0.5f, 0));
    auto corners = GameScreenUtil::GetScreenEdgePos(0.1f);
    EXPECT_TRUE(corners[0] == WorldAt(0.9f, 0.9f) && corners[2] == WorldAt(0.1f, 0.1f));
}

TEST_F(ScreenAndMotionTest, OppositePointsOfEveryCellLieOnTheFarSideOfTheScreen) {
    // Viewport positions of the two points, by cell.
    const struct {
        // Cell 4 is left out because it has no opposite points. A side cell gets both corners of
        // the far side, as cell 3 on the left gets (1, 1) and (1, 0). A corner cell gets the
        // middles of the two far sides, as cell 0 gets (1, 0.5) and (0.5, 0).
        int idx;
        float ax, ay, bx, by;
    } table[] = {{0, 1, 0.5f, 0.5f, 0}, {1, 1, 0, 0, 0},       {2, 0.5f, 0, 0, 0.5f}, {3, 1, 1, 1, 0},
                 {5, 0, 0, 0, 1},       {6, 0.5f, 1, 1, 0.5f}, {7, 0, 1, 1, 1},       {8, 0, 0.5f, 0.5f, 1}};
    for (auto& row : table) {
        auto p = GameScreenUtil::GetOppositeWorldPointsByJiugonggeIdx(row.idx);
        ASSERT_TRUE(p.has_value()) << row.idx;
        EXPECT_TRUE((*p)[0] == WorldAt(row.ax, row.ay)) << row.idx;
        EXPECT_TRUE((*p)[1] == WorldAt(row.bx, row.by)) << row.idx;
    }
    auto negative = GameScreenUtil::GetOppositeWorldPointsByJiugonggeIdx(-1);
    ASSERT_TRUE(negative.has_value());
    EXPECT_TRUE((*negative)[0] == eng::Vec2{} && (*negative)[1] == eng::Vec2{});
    // The corners in their order: top-right, bottom-right, bottom-left, top-left.
    auto corners = GameScreenUtil::GetScreenEdgePos();
    EXPECT_TRUE(corners[0] == WorldAt(1, 1) && corners[1] == WorldAt(1, 0) && corners[2] == WorldAt(0, 0) &&
                corners[3] == WorldAt(0, 1));
    EXPECT_FALSE(GameScreenUtil::IsInScreenView(WorldAt(0.5f, 0.5f), nullptr)) << "no camera: not on screen";
}
