// The two ways a frame is drawn (our software renderer for the headless screen, SDL's renderer
// with textures for the window) show the same scene, and a frame that changes nothing is not
// drawn again.
#include "Fixture.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

using namespace eng;
using namespace cgtest;

namespace {

// A busy little scene: placeholder art scaled, tinted, see-through, mirrored and turned, in
// sorting layers, under UI panels and texts; optionally with the camera's effects.
void BuildScene(bool effects) {
    Engine::Reset();
    Sprite::ClearCache();
    SortingLayers::SetLayers({"Back", "Default", "Front"});
    auto* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = {0.1f, 0.15f, 0.3f, 1};
    const char* names[] = {"Sprites/Test/Round", "Sprites/Test/Box", "Sprites/Test/Gem", "Sprites/Test/Leaf"};
    for (int i = 0; i < 12; ++i) {
        auto* go = GameObject::Create(Numbered("S", i));
        go->transform().SetPosition({-3.5f + (i % 4) * 2.3f, -3 + (i / 4) * 2.6f});
        go->transform().SetLocalScale({i % 5 == 1 ? -1.2f : 1.2f, 1.2f});
        if (i % 3 == 2) go->transform().SetRotation(25.0f * i);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(names[i % 4]);
        sr->SetSortingLayerName(i % 2 ? "Front" : "Back");
        sr->SetSortingOrder(i);
        sr->flipY = i % 7 == 3;
        if (i % 4 == 1) sr->color = {1, 0.6f, 0.4f, 0.7f};
    }
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = {200, 200};
    for (int i = 0; i < 4; ++i) {
        auto* go = GameObject::Create(Numbered("UI", i), canvas->gameObject());
        auto* rt = RectTransform::Of(go);
        rt->anchoredPosition = {-60.0f + i * 40, -70.0f + i * 45};
        rt->sizeDelta = {70, 26};
        if (i % 2 == 0) {
            auto* img = go->AddComponent<Image>();
            img->color = {0.2f, 0.8f, 0.3f, 0.6f};
        } else {
            auto* t = go->AddComponent<Text>();
            t->text = i == 1 ? "Attack <color=#ff8080>12</color>" : "<b>Turn 3</b>";
            t->fontSize = 14;
        }
    }
    if (effects) {
        auto* fx = camGo->AddComponent<CameraEffects>();
        fx->colorFilterEnabled = true;
        fx->filterAmount = 0.4f;
        fx->blurEnabled = true;
        fx->blurRadius = 8;
        fx->whiteFlashEnabled = true;
        fx->whiteFlashAlpha = 0.2f;
    }
}

std::vector<Color> Draw(bool throughRenderer, bool effects) {
    DisplayOptions o{true, 200, 200, "cardgrid"};
    o.drawThroughRenderer = throughRenderer;
    EXPECT_TRUE(Display::Open(o));
    BuildScene(effects);
    Engine::Step();
    std::vector<Color> px;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) px.push_back(Display::ReadPixel(x, y));
    Engine::Reset();
    Display::Close();
    return px;
}

class DrawPaths : public ::testing::TestWithParam<bool> {};

TEST_P(DrawPaths, SoftwareAndRendererAgreeOnTheScene) {
    auto soft = Draw(false, GetParam()), tex = Draw(true, GetParam());
    ASSERT_EQ(soft.size(), tex.size());
    double total = 0;
    int far = 0, lit = 0;
    for (size_t i = 0; i < soft.size(); ++i) {
        float d = std::max(
            {std::fabs(soft[i].r - tex[i].r), std::fabs(soft[i].g - tex[i].g), std::fabs(soft[i].b - tex[i].b)});
        total += d;
        far += d > 0.1f ? 1 : 0;
        lit += soft[i].r + soft[i].g + soft[i].b > 0.5f ? 1 : 0;
    }
    double mean = total / soft.size();
    // Edges of scaled and turned art may land a pixel apart; the picture is the same.
    EXPECT_LT(mean, 0.01) << "mean difference per pixel";
    EXPECT_LT(far, static_cast<int>(soft.size() / 40)) << "pixels differing by more than a tenth";
    EXPECT_GT(lit, 2000) << "the scene drew something";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrawPaths, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithCameraEffects" : "Plain"; });

// Each change shows, and nothing else draws a frame.
TEST_F(ScreenTest, OnlyAFrameThatChangesIsDrawn) {
    auto* sr = Square("Sq", {0, 0}, kRed);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = {200, 200};
    auto* text = GameObject::Create("T", canvas->gameObject())->AddComponent<Text>();
    text->text = "Hello";
    Engine::Step();
    int drawn = Display::framesRendered();
    Engine::StepFrames(5);
    EXPECT_EQ(Display::framesRendered(), drawn) << "a still screen is not drawn again";
    EXPECT_PIXEL(100, 100, kRed);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    std::vector<Change> changes = {
        {"moved",
         [&] {
             sr->transform().SetPosition({1, 0});
         }},
        {"tinted", [&] { sr->color = kBlue; }},
        {"a pixel of its art", [&] { sr->sprite->SetPixel(0, 0, kGreen); }},
        {"text", [&] { text->text = "World"; }},
        {"background", [&] { cam->backgroundColor = kWhite; }},
        {"hidden", [&] { sr->gameObject()->SetActive(false); }},
    };
    for (auto& c : changes) {
        c.apply();
        Engine::Step();
        EXPECT_EQ(Display::framesRendered(), drawn + 1) << c.what;
        Engine::Step();
        EXPECT_EQ(Display::framesRendered(), drawn + 1) << c.what << ", then still";
        drawn = Display::framesRendered();
    }
    EXPECT_PIXEL(120, 100, kWhite);  // the last frame drawn is the one on screen
    Display::RenderNow();
    EXPECT_EQ(Display::framesRendered(), drawn + 1) << "drawing on demand always draws";
}

// What the screen's edges cut away is no change: a plain band wider than the screen sliding
// under them, a sprite moving about off screen, one tinted clear moving on it. A move that
// shows still draws.
TEST_F(ScreenTest, ChangesOutsideTheScreenDrawNothing) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = {200, 200};
    canvas->matchWidthOrHeight = 0;
    auto* band = GameObject::Create("Band", canvas->gameObject())->AddComponent<Image>();
    band->color = kBlue;
    band->rectTransform()->sizeDelta = {400, 100};
    auto* away = Square("Away", {20, 4}, kRed);
    auto* clear = Square("Clear", {0, 0}, kRed);
    clear->color = Color{1, 1, 1, 0};
    Engine::Step();
    const int drawn = Display::framesRendered();
    for (int i = 1; i <= 5; ++i) {
        band->rectTransform()->anchoredPosition.x = static_cast<float>(i);
        away->transform().SetPosition({20.0f + i, 4});
        clear->transform().SetPosition({0.2f * i, 0});
        Engine::Step();
    }
    EXPECT_EQ(Display::framesRendered(), drawn);
    EXPECT_PIXEL(100, 100, kBlue);
    away->transform().SetPosition({4.5f, 4});  // half on screen, above the band
    Engine::Step();
    EXPECT_EQ(Display::framesRendered(), drawn + 1);
    EXPECT_PIXEL(195, 180, kRed);
}

}  // namespace

namespace {

// The window loop's clock for a test: pauses and waits move it on at once; a tap set for a time
// arrives then, cutting short the wait it falls in.
struct TestClock {
    double t = 0;
    double tapAt = -1;
    int waits = 0;
    Display::FrameClock clock;
    TestClock() {
        clock.now = [this] { return t; };
        clock.sleep = [this](double s) { t += s; };
        clock.waitForInput = [this](double s) {
            ++waits;
            if (tapAt >= 0 && tapAt <= t + s) {
                t = std::max(t, tapAt);
                tapAt = -1;
                Input::InjectMouseButton(0, true, {100, 100});
                return true;
            }
            t += s;
            return false;
        };
    }
};

// Tints its sprite blue on a press; from one second on, slides it across in a second.
struct PressTint : Component {
    SpriteRenderer* sprite = nullptr;
    void Start() override {
        Invoke("slide", 1, [this] { Tweens::DOMoveX(gameObject(), 3, 1); });
    }
    void Update() override {
        if (Input::GetMouseButtonDown(0)) sprite->color = kBlue;
    }
};

}  // namespace

// A still screen is shown no frame while it sleeps; a tween is shown every frame from the
// moment its delayed start is due; a tap wakes the loop at once and its frame is shown then. The
// frames the sleeps stood for still run, so the frame count keeps to 60 a second.
TEST_F(ScreenTest, TheWindowLoopSleepsOnAStillScreenAndWakesForATap) {
    auto* sr = Square("Sq", {0, 0}, kWhite);
    sr->gameObject()->AddComponent<PressTint>()->sprite = sr;
    TestClock tc;
    tc.tapAt = 4.5;
    std::vector<double> shownAt;  // the clock's reading at each frame shown
    int shown = Display::framesPresented();
    int waitsBeforeSlide = -1;
    const int hook = Engine::AddFrameHook(FramePhase::EndOfFrame, [&] {
        if (waitsBeforeSlide < 0 && tc.t >= 1) waitsBeforeSlide = tc.waits;
        if (Display::framesPresented() == shown) return;
        shown = Display::framesPresented();
        shownAt.push_back(tc.t);
    });
    Display::RunUntilQuit(60 * 6, 60, &tc.clock);
    Engine::RemoveFrameHook(hook);

    ASSERT_GE(shownAt.size(), 3u);
    EXPECT_EQ(shownAt.front(), 0) << "the first frame is shown";
    // The slide: shown from its start at one second, every frame to its end at two.
    std::vector<double> slide;
    for (double at : shownAt)
        if (at > 0.5 && at < 4) slide.push_back(at);
    ASSERT_FALSE(slide.empty());
    EXPECT_NEAR(slide.front(), 1, 1.5 / 60) << "the loop woke when the delayed call was due";
    EXPECT_GE(slide.size(), 58u);
    EXPECT_LE(slide.size(), 62u);
    EXPECT_NEAR(slide.back(), 2, 1.5 / 60);
    EXPECT_GE(waitsBeforeSlide, 1) << "it slept before the slide";
    // Still from two seconds to the tap: nothing shown, a few waits of a quarter second at most.
    EXPECT_EQ(shownAt.back(), 4.5) << "the tap's frame is shown the moment the tap arrives";
    EXPECT_EQ(shownAt[shownAt.size() - 2], slide.back()) << "nothing shown between the slide and the tap";
    EXPECT_FLOAT_EQ(sr->transform().position().x, 3);
    EXPECT_PIXEL(160, 100, kBlue);
    EXPECT_LE(tc.waits, 6 * 4 + 2);
    EXPECT_NEAR(Time::frameCount(), tc.t * 60, 2) << "the frames went on at 60 a second";
    EXPECT_EQ(Time::frameCount(), 60 * 6);
}
