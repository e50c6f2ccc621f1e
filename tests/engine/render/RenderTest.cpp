#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Fixture.h"
#include "engine/core/RectOverlap.h"

using namespace eng;
using namespace cgtest;

namespace {

struct OrderCase {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aInFront;
};

class DrawOrder : public ScreenTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, FrontRendererCoversTheOther) {
    const auto& c = GetParam();
    // B comes later in the scene, so it would win every tie.
    Square("A", {0, 0}, kRed, c.layerA, c.orderA);
    Square("B", {0.5f, 0}, kBlue, c.layerB, c.orderB);
    Engine::Step();
    auto [x, y] = Px({0.25f, 0});
    EXPECT_PIXEL(x, y, c.aInFront ? kRed : kBlue);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawOrder,
                         ::testing::Values(OrderCase{"HigherOrderInLayerWins", "Default", 5, "Default", 3, true},
                                           OrderCase{"LowerOrderInLayerLoses", "Default", 3, "Default", 5, false},
                                           OrderCase{"TieKeepsSceneOrder", "Default", 2, "Default", 2, false},
                                           OrderCase{"LaterLayerBeatsHigherOrder", "Front", -100, "Back", 100, true},
                                           OrderCase{"EarlierLayerLoses", "Back", 100, "Default", 0, false},
                                           OrderCase{"UnknownLayerDrawsAsDefault", "NoSuchLayer", 1, "Default", 0,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, BackgroundAndViewportOfSeveralCameras) {
    cam->backgroundColor = kGreen;
    cam->rect = {0, 0, 0.5f, 1};
    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    second->backgroundColor = kBlue;
    second->rect = {0.5f, 0, 0.5f, 1};
    Engine::Step();
    EXPECT_PIXEL(20, 100, kGreen);
    EXPECT_PIXEL(180, 100, kBlue);
    // A deactivated camera draws nothing: the screen behind stays black.
    second->gameObject()->SetActive(false);
    Engine::Step();
    EXPECT_PIXEL(180, 100, kBlack);
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(ScreenTest, FlipMirrorsBySettingOrNegativeScale) {
    // Left half red, right half blue; 2 by 1 pixels shown 4 by 2 world units.
    auto* go = GameObject::Create("Flag");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(2, 1, {kRed, kBlue});
    sr->sprite->SetPixelsPerUnit(0.5f);
    auto left = Px({-1, 0}), right = Px({1, 0});
    struct Case {
        bool flipX;
        float scaleX;
        bool mirrored;
    };
    for (Case c : {Case{false, 1, false}, Case{true, 1, true}, Case{false, -1, true}, Case{true, -1, false}}) {
        sr->flipX = c.flipX;
        go->transform().SetLocalScale({c.scaleX, 1});
        Engine::Step();
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " scale " << c.scaleX);
        EXPECT_PIXEL(left.first, left.second, c.mirrored ? kBlue : kRed);
        EXPECT_PIXEL(right.first, right.second, c.mirrored ? kRed : kBlue);
    }
    // Flipping keeps the sprite where it was.
    EXPECT_EQ(sr->bounds(), (Rect{-2, -1, 4, 2}));
}

TEST_F(ScreenTest, APixelPickAnswersWhatIsDrawnAtAPointThroughFlipsScaleAndTurns) {
    // Blocks of 10 by 10 pixels, 4 by 2 blocks shown 4 by 2 world units (pivot in the middle):
    // clear, half-clear and solid blocks in a pattern no flip or turn maps onto itself.
    const Color c0 = Color::Clear(), half{1, 0, 0, 0.4f};
    const Color blocks[2][4] = {{kRed, c0, kGreen, kGreen}, {half, kBlue, c0, kBlue}};
    std::vector<Color> pixels;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) pixels.push_back(blocks[y / 10][x / 10]);
    auto* go = GameObject::Create("Pattern");
    go->transform().SetPosition({1, 0.5f});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(40, 20, pixels);
    sr->sprite->SetPixelsPerUnit(10);
    struct Case {
        bool flipX, flipY;
        Vec2 scale;
        float turn;
    };
    for (Case c : {Case{false, false, {1, 1}, 0}, Case{true, false, {1, 1}, 0}, Case{false, true, {1, 1}, 0},
                   Case{false, false, {-1, 1}, 0}, Case{true, false, {-1.5f, 1}, 0}, Case{false, false, {1, 1}, 90},
                   Case{false, false, {1.5f, 0.75f}, 30}}) {
        sr->flipX = c.flipX;
        sr->flipY = c.flipY;
        go->transform().SetLocalScale(c.scale);
        go->transform().SetRotation(c.turn);
        Engine::Step();
        SCOPED_TRACE(testing::Message() << "flip " << c.flipX << c.flipY << " scale " << c.scale.x << ","
                                        << c.scale.y << " turn " << c.turn);
        // Each screen pixel drawn solid (1), faint (the half-clear pixel, 2) or not at all (0).
        auto kind = [](int px, int py) {
            const Color got = Display::ReadPixel(px, py);
            if (got.r > 0.9f || got.g > 0.9f || got.b > 0.9f) return 1;
            return got.r > 0.05f ? 2 : 0;
        };
        int shown = 0;
        // Away from the edges between pixels, the pick says there is something exactly where
        // the drawing shows it; the half-clear pixel counts as nothing.
        for (int px = 40; px < 160; px += 2)
            for (int py = 40; py < 160; py += 2) {
                const int k = kind(px, py);
                bool inside = true;
                for (int dx = -1; dx <= 1 && inside; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) inside = inside && kind(px + dx, py + dy) == k;
                if (!inside) continue;
                const Vec2 world{(px + 0.5f - 100) / 20, (py + 0.5f - 100) / 20};
                EXPECT_EQ(sr->ShowsPixelAt(world), k == 1) << "at " << world.x << "," << world.y;
                shown += k == 1;
            }
        EXPECT_GT(shown, 20);
    }
    EXPECT_FALSE(sr->ShowsPixelAt({100, 100}));
    sr->color = Color{1, 1, 1, 0.3f};
    EXPECT_FALSE(sr->ShowsPixelAt(go->transform().position())) << "a faded sprite is not there to pick";
}

TEST_F(ScreenTest, ColourTintsAndAlphaBlends) {
    auto* sr = Square("White", {0, 0}, kWhite);
    sr->color = {1, 0, 0, 0.5f};
    Engine::Step();
    EXPECT_PIXEL(100, 100, (Color{0.5f, 0, 0, 1}));
}

TEST_F(ScreenTest, SortingGroupSortsItsRenderersAsOne) {
    // Group G at order 1 holds a sprite of order -50; the loose sprite at order 0 is behind it.
    auto* g = GameObject::Create("Group");
    auto* group = g->AddComponent<SortingGroup>();
    group->sortingOrder = 1;
    Square("Inner", {0, 0}, kRed, "Default", -50, 2, g);
    Square("InnerTop", {0.5f, 0}, kGreen, "Default", -40, 2, g);
    Square("Loose", {0, 0}, kBlue, "Default", 0, 4);
    Engine::Step();
    EXPECT_PIXEL(85, 100, kRed);
    EXPECT_PIXEL(115, 100, kGreen);  // inside the group its own orders count
    group->sortingOrder = -1;
    Engine::Step();
    EXPECT_PIXEL(85, 100, kBlue);
}

TEST_F(ScreenTest, SpriteMaskShowsInsideOrOutside) {
    auto* root = GameObject::Create("Root");
    auto* maskGo = GameObject::Create("Mask", root);
    auto* mask = maskGo->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Solid(2, 2, kWhite);
    mask->sprite->SetPixelsPerUnit(1);  // 2 by 2 units around the origin
    auto* sr = Square("Big", {0, 0}, kRed, "Default", 0, 8, root);
    sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Engine::Step();
    EXPECT_PIXEL(100, 100, kRed);
    EXPECT_PIXEL(100, 150, kBlack);
    sr->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Engine::Step();
    EXPECT_PIXEL(100, 100, kBlack);
    EXPECT_PIXEL(100, 150, kRed);
    EXPECT_PIXEL(150, 100, kRed);
}

TEST_F(ScreenTest, CameraConversionsRoundTrip) {
    camGo->transform().SetPosition({3, -2});
    cam->rect = {0.5f, 0, 0.5f, 1};  // 100 by 200 pixels: 5 by 10 units
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    Vec3 v = cam->WorldToViewportPoint(Vec3(3, -2));
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 0.5f);
    Vec3 s = cam->WorldToScreenPoint(Vec3(3 + 2.5f, -2 - 5));
    EXPECT_FLOAT_EQ(s.x, 200);
    EXPECT_FLOAT_EQ(s.y, 0);
    for (Vec2 p : {Vec2{0, 0}, Vec2{7.5f, 1.25f}, Vec2{-3, 9}}) {
        Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(Vec3(p)));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
        Vec3 vp = cam->ScreenToViewportPoint(cam->ViewportToScreenPoint({0.25f, 0.75f, 0}));
        EXPECT_NEAR(vp.x, 0.25f, 1e-5);
        EXPECT_NEAR(vp.y, 0.75f, 1e-5);
    }
}

// Culling keeps a sprite that touches the view; the fight's pads treat a touched cell as uncovered.
TEST(RectOverlap, TouchingEdgesCountOnlyWhenInclusive) {
    struct Case {
        const char* what;
        Rect b;
        bool inclusive, exclusive;
    };
    const Rect a{0, 0, 1, 1};
    const Case cases[] = {
        {"overlapping", {0.5f, 0.5f, 1, 1}, true, true},
        {"inside", {0.25f, 0.25f, 0.5f, 0.5f}, true, true},
        {"sharing an edge", {1, 0, 1, 1}, true, false},
        {"sharing a corner", {-1, -1, 1, 1}, true, false},
        {"apart", {2, 0, 1, 1}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlaps(a, c.b, RectEdges::Inclusive), c.inclusive) << c.what;
        EXPECT_EQ(Overlaps(c.b, a, RectEdges::Inclusive), c.inclusive) << c.what;
        EXPECT_EQ(Overlaps(a, c.b, RectEdges::Exclusive), c.exclusive) << c.what;
        EXPECT_EQ(Overlaps(c.b, a, RectEdges::Exclusive), c.exclusive) << c.what;
    }
}

TEST_F(ScreenTest, ColourFilterAndFlashChangeTheView) {
    cam->backgroundColor = kWhite;
    auto* fx = camGo->AddComponent<CameraEffects>();
    fx->colorFilterEnabled = true;
    fx->filterColor = kRed;
    fx->filterAmount = 0.5f;
    Engine::Step();
    EXPECT_PIXEL(100, 100, (Color{1, 0.5f, 0.5f, 1}));
    fx->filterAmount = 0;
    Engine::Step();
    EXPECT_PIXEL(100, 100, kWhite);

    cam->backgroundColor = kBlack;
    fx->whiteFlashEnabled = true;
    fx->whiteFlashAlpha = 0.5f;
    Engine::Step();
    EXPECT_PIXEL(100, 100, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ScreenTest, BlurAndDistortionMoveAnEdge) {
    Square("Left", {-5, 0}, kWhite, "Default", 0, 10);  // white up to x = 100 pixels
    auto* fx = camGo->AddComponent<CameraEffects>();
    Engine::Step();
    EXPECT_PIXEL(98, 100, kWhite);
    EXPECT_PIXEL(102, 100, kBlack);
    fx->blurEnabled = true;
    fx->blurRadius = 20;  // about 6 pixels on this 200-pixel view
    Engine::Step();
    Color a = Display::ReadPixel(98, 100), b = Display::ReadPixel(102, 100);
    EXPECT_GT(a.r, 0.2f);
    EXPECT_LT(a.r, 0.9f);
    EXPECT_GT(b.r, 0.1f);
    fx->blurEnabled = false;
    fx->distortionEnabled = true;
    fx->distortionAmplitude = 40;
    Engine::Step();
    int moved = 0;
    for (int y = 0; y < 200; ++y) moved += Display::ReadPixel(100, y).r > 0.5f ? 1 : 0;
    EXPECT_GT(moved, 10);   // rows pushed right carry white past the edge
    EXPECT_LT(moved, 190);  // and rows pushed left do not
}

TEST_F(ScreenTest, PlaceholderIsStableAndLabelled) {
    auto a = Sprite::Load("Sprites/Units/Goblin");
    auto b = Sprite::Load("Sprites/Units/Goblin");
    auto c = Sprite::Load("Sprites/Units/Knight");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_GT(a->width(), 0);
    // The fill colour comes from the path: the same path, the same colour; another, another.
    Color fillA = a->GetPixel(a->width() / 2, 10), fillC = c->GetPixel(c->width() / 2, 10);
    EXPECT_FALSE(Near(fillA, fillC, 0.01f));
    Sprite::ClearCache();
    EXPECT_TRUE(Near(Sprite::Load("Sprites/Units/Goblin")->GetPixel(a->width() / 2, 10), fillA, 0.001f));
    // The name is written across the middle: the middle row holds other colours than the fill.
    int ink = 0;
    for (int x = 0; x < a->width(); ++x) ink += Near(a->GetPixel(x, a->height() / 2), fillA, 0.1f) ? 0 : 1;
    EXPECT_GT(ink, 4);
}

// A temporary assets root whose Sprites/Shot.png is a screenshot of a red square on green.
class ShotFolderTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        dir = std::filesystem::temp_directory_path() / (Numbered("cg_render_", ::getpid()));
        std::filesystem::create_directories(dir / "Sprites");
        Resources::SetRoot(dir);
        cam->backgroundColor = kGreen;
        Square("Red", {0, 0}, kRed);
        Engine::Step();
        ASSERT_TRUE(Display::SaveScreenshot((dir / "Sprites" / "Shot.png").string()));
    }
    void TearDown() override {
        Resources::SetRoot("assets");
        std::filesystem::remove_all(dir);
        ScreenTest::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(ShotFolderTest, ScreenshotWritesAPngThatLoadsAsASprite) {
    auto s = Sprite::Load("Sprites/Shot");
    EXPECT_FALSE(s->isPlaceholder());
    ASSERT_EQ(s->width(), 200);
    EXPECT_TRUE(Near(s->GetPixel(100, 100), kRed));
    EXPECT_TRUE(Near(s->GetPixel(5, 5), kGreen));
    // A broken file logs and falls back to the placeholder.
    { std::ofstream(dir / "Sprites" / "Broken.png") << "not a png"; }
    int errors = 0;
    int id =
        Log::AddListener([&](LogLevel l, const std::string&, const std::string&) { errors += l == LogLevel::Error; });
    EXPECT_TRUE(Sprite::Load("Sprites/Broken")->isPlaceholder());
    Log::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(Display::SaveScreenshot((dir / "Sprites").string()));  // a folder is no file
}

std::vector<Color> Pixels(const Sprite& s) {
    std::vector<Color> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) out.push_back(s.GetPixel(x, y));
    return out;
}

constexpr size_t kPlaceholder = 128 * 128 * 4, kShot = 200 * 200 * 4;
// The cache's limit with room for two placeholders and the shot, the default again at its end.
struct RoomForTwoAndShot {
    RoomForTwoAndShot() { Sprite::SetCacheLimit(2 * kPlaceholder + kShot + 1000); }
    ~RoomForTwoAndShot() { Sprite::SetCacheLimit(0); }
};

TEST_F(ShotFolderTest, TheSpriteCacheOverItsLimitDropsTheLargestUnusedSpritesAndKeepsHeldOnes) {
    const RoomForTwoAndShot room;

    auto held = Sprite::Load("Sprites/Held");  // placeholders, 128 by 128
    std::weak_ptr<Sprite> shot = Sprite::Load("Sprites/Shot"), spareB = Sprite::Load("Sprites/SpareB");
    const std::vector<Color> shotPixels = Pixels(*shot.lock());
    ASSERT_EQ(shotPixels.size(), 200u * 200u);
    // Within the limit nothing goes, held or not.
    EXPECT_FALSE(shot.expired());
    EXPECT_EQ(Sprite::CacheStats().sprites, 3u);
    EXPECT_EQ(Sprite::CacheStats().bytes, 2 * kPlaceholder + kShot);

    // Over it, the largest sprite nobody holds goes first; the small spare stays.
    std::weak_ptr<Sprite> spareC = Sprite::Load("Sprites/SpareC");
    EXPECT_TRUE(shot.expired());
    EXPECT_FALSE(spareB.expired());
    EXPECT_EQ(Sprite::Load("Sprites/Held"), held);
    Sprite::CacheUse use = Sprite::CacheStats();
    EXPECT_EQ(use.sprites, 3u);
    EXPECT_EQ(use.held, 1u);
    EXPECT_EQ(use.heldBytes, kPlaceholder);

    // Dropped, it loads again from its file with the same pixels; of the two equal spares the
    // one loaded longest ago makes room.
    auto again = Sprite::Load("Sprites/Shot");
    EXPECT_FALSE(again->isPlaceholder());
    EXPECT_EQ(Pixels(*again), shotPixels);
    EXPECT_TRUE(spareB.expired());
    EXPECT_FALSE(spareC.expired());
    EXPECT_LE(Sprite::CacheStats().bytes, 2 * kPlaceholder + kShot + 1000);

    // Sprites still held stay however far over the limit the cache is.
    Sprite::SetCacheLimit(1);
    EXPECT_EQ(Sprite::Load("Sprites/Held"), held);
    EXPECT_EQ(Sprite::Load("Sprites/Shot"), again);
    use = Sprite::CacheStats();
    EXPECT_EQ(use.sprites, 2u);
    EXPECT_EQ(use.held, 2u);
}

// A larger sprite asked for again and again (a card's background at every draw) outlasts
// small ones nothing has asked for in a long while: dropping it would decode it again at the
// next ask.
TEST_F(ShotFolderTest, TheSpriteCacheKeepsALargerSpriteAskedForOftenOverLongUnusedSmallOnes) {
    const RoomForTwoAndShot room;

    std::weak_ptr<Sprite> oldA = Sprite::Load("Sprites/OldA"), oldB = Sprite::Load("Sprites/OldB");
    std::weak_ptr<Sprite> shot = Sprite::Load("Sprites/Shot");
    for (int turn = 0; turn < 8; ++turn) EXPECT_EQ(Sprite::Load("Sprites/Shot"), shot.lock());
    std::weak_ptr<Sprite> fresh = Sprite::Load("Sprites/Fresh");
    EXPECT_FALSE(shot.expired());
    EXPECT_TRUE(oldA.expired());  // the longest unused of the two small ones made room
    EXPECT_FALSE(oldB.expired());
    EXPECT_FALSE(fresh.expired());
    EXPECT_LE(Sprite::CacheStats().bytes, 2 * kPlaceholder + kShot + 1000);
}

TEST_F(ScreenTest, WorldTextDrawsAndSpriteGlyphsStandInAsDigits) {
    auto* go = GameObject::Create("Label");
    auto* t = go->AddComponent<TextMesh>();
    t->text = "88";
    t->color = kRed;
    t->fontSize = 2;
    Engine::Step();
    Rect b = t->bounds();
    EXPECT_GT(b.w, 1);
    EXPECT_NEAR(b.x + b.w / 2, 0, 0.05);  // anchored at its middle
    int red = 0;
    for (int x = 60; x < 140; ++x)
        for (int y = 80; y < 120; ++y) red += Near(Display::ReadPixel(x, y), kRed, 0.3f) ? 1 : 0;
    EXPECT_GT(red, 20);
    // Without glyph art a "<sprite=N>" shows N in bold.
    TextStyle st;
    st.size = 30;
    TextStyle bold = st;
    bold.bold = true;
    EXPECT_EQ(Fonts::Measure("<sprite=1><sprite=2>", st), Fonts::Measure("12", bold));
}

// A world text keeps its last measure while its text, style, size and scale and the fonts
// stand: after each change its bounds are those of a new text set the same way.
TEST_F(ScreenTest, AWorldTextsKeptMeasureFollowsEachChange) {
    auto* holder = GameObject::Create("Holder");
    auto* t = GameObject::Create("Kept", holder)->AddComponent<TextMesh>();
    t->text = "Wide text";
    t->fontSize = 1;
    auto fresh = [&] {
        auto* f = GameObject::Create("Fresh", holder)->AddComponent<TextMesh>();
        f->text = t->text;
        f->fontSize = t->fontSize;
        f->style = t->style;
        f->color = t->color;
        const Rect b = f->bounds();
        Destroy(f->gameObject());
        return b;
    };
    const std::string font = Fonts::DefaultFont();
    const Rect first = t->bounds();
    EXPECT_EQ(t->bounds(), first);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"text", [&] { t->text = "Wider text still"; }},
        {"size", [&] { t->fontSize = 1.5f; }},
        {"parent's scale", [&] { holder->transform().SetLocalScale({2, 2}); }},
        {"bold", [&] { t->style.bold = true; }},
        {"colour", [&] { t->color = kRed; }},
        {"default font", [] { Fonts::SetDefaultFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"); }},
        {"default font back", [&font] { Fonts::SetDefaultFont(font); }},
    };
    for (const auto& [what, change] : changes) {
        const Rect before = t->bounds();
        change();
        const Rect after = t->bounds();
        EXPECT_EQ(after, fresh()) << what;
        if (std::string(what) != "colour") {
            EXPECT_NE(after.w, before.w) << what << " changes the width";
        }
    }
}

TEST_F(ScreenTest, SpriteGlyphArtIsDrawnInTheLine) {
    auto dir = std::filesystem::temp_directory_path() / (Numbered("cg_glyph_", ::getpid()));
    std::filesystem::create_directories(dir / "Fonts" / "SpriteGlyphs");
    Resources::SetRoot(dir);
    cam->backgroundColor = kGreen;  // the glyph art: a green square
    Engine::Step();
    ASSERT_TRUE(Display::SaveScreenshot((dir / "Fonts" / "SpriteGlyphs" / "7.png").string()));
    cam->backgroundColor = kBlack;
    TextStyle st;
    st.size = 40;
    Vec2 one = Fonts::Measure("<sprite=7>", st), two = Fonts::Measure("<sprite=7><sprite=7>", st);
    EXPECT_NEAR(one.x, one.y, 2);  // a square glyph as high as the line
    EXPECT_NEAR(two.x, 2 * one.x, 1);
    auto* t = GameObject::Create("Digits")->AddComponent<TextMesh>();
    t->text = "<sprite=7>";
    t->fontSize = 2;
    Engine::Step();
    EXPECT_PIXEL(100, 100, kGreen);
    EXPECT_PIXEL(100, 160, kBlack);
    Resources::SetRoot("assets");
    std::filesystem::remove_all(dir);
}

TEST_F(ScreenTest, ParticlesPlayPauseStop) {
    auto* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emissionRate = 60;
    ps->startLifetime = 0.5f;
    ps->loop = false;
    ps->duration = 1;
    EXPECT_TRUE(ps->isPlaying());
    Engine::StepFrames(30);
    int live = ps->particleCount();
    EXPECT_GT(live, 20);
    ps->Pause();
    Engine::StepFrames(10);
    EXPECT_EQ(ps->particleCount(), live);
    EXPECT_TRUE(ps->isPaused());
    ps->Play();
    Engine::StepFrames(40);  // the one-second cycle ends and emission stops
    EXPECT_FALSE(ps->isEmitting());
    Engine::StepFrames(40);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    Engine::StepFrames(5);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop();
    Engine::StepFrames(40);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace

// The window draws with the GPU only where there is one: a folder of device nodes with a render
// node has one; one with only the card node (a display without render access), an empty one or
// none at all has not, and the window draws in software.
TEST(GraphicsDevice, ARenderNodeIsWhatCountsAsAGpu) {
    const auto root = std::filesystem::temp_directory_path() / ("cg_dri_" + std::to_string(::getpid()));
    struct Case {
        std::vector<std::string> nodes;
        bool gpu;
    };
    const Case cases[] = {{{"card0", "renderD128"}, true}, {{"renderD129"}, true}, {{"card0"}, false}, {{}, false}};
    int i = 0;
    for (const auto& c : cases) {
        const auto dir = root / std::to_string(i++);
        std::filesystem::create_directories(dir);
        for (const auto& n : c.nodes) std::ofstream(dir / n) << "";
        EXPECT_EQ(Display::HasGraphicsDevice(dir.string()), c.gpu) << i;
    }
    EXPECT_FALSE(Display::HasGraphicsDevice((root / "none").string()));
    std::filesystem::remove_all(root);
}
