#include "Fixture.h"
#include "engine/render/Material.h"

using namespace cgtest;

namespace {
using MaterialTest = ScreenTest;

// A sprite 40 pixels wide (2 world units): a white 20 x 20 square in the middle of opaque black.
std::shared_ptr<Sprite> FramedSquare() {
    std::vector<Color> px(40 * 40, kBlack);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) px[y * 40 + x] = kWhite;
    auto s = Sprite::Create(40, 40, px);
    s->SetPixelsPerUnit(20);
    return s;
}
}  // namespace

TEST_F(MaterialTest, TheGlowShaderDrawsATintedHaloAndLeavesOpaqueBlackOut) {
    auto* go = GameObject::Create("Glowing");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = FramedSquare();
    Engine::Step();
    // Without a material the black frame is drawn as it stands.
    EXPECT_PIXEL(100, 100, kWhite);
    EXPECT_PIXEL(100 - 15, 100, kBlack);

    cam->backgroundColor = kBlue;
    auto glow = Material::Create(Material::kGlowShader);
    glow->SetColor("_GlowColor", kRed);
    glow->SetFloat("_GlowStrength", 1);
    glow->SetFloat("_GlowSize", 0.5f);
    sr->material = glow;
    Engine::Step();
    EXPECT_PIXEL(100, 100, kWhite);
    // Just outside the square: the red halo over the background, not the black frame.
    Color nearEdge = Display::ReadPixel(100 - 12, 100);
    EXPECT_GT(nearEdge.r, 0.3f) << Show(nearEdge);
    EXPECT_GT(nearEdge.b, 0.05f) << Show(nearEdge);
    // Far from the square: the background.
    EXPECT_PIXEL(100 - 19, 100 + 19, kBlue);
    EXPECT_PIXEL(20, 20, kBlue);
}

TEST_F(MaterialTest, RenderersSharingAMaterialSeeOneParameterChange) {
    auto shared = Material::Create("Custom/Flash", "flash");
    auto* a = Square("A", {-2, 0}, kWhite);
    auto* b = Square("B", {2, 0}, kWhite);
    a->material = shared;
    b->material = shared;
    shared->SetFloat("_Amount", 0.75f);
    EXPECT_EQ(a->material->GetFloat("_Amount"), 0.75f);
    EXPECT_EQ(b->material->GetFloat("_Amount"), 0.75f);
    // A shader drawn plainly still draws the sprite.
    Engine::Step();
    auto [x, y] = Px({-2, 0});
    EXPECT_PIXEL(x, y, kWhite);
}

TEST_F(MaterialTest, CopyPixelsCutsARectangleIntoANewSprite) {
    auto src = Sprite::Create(3, 2, {kRed, kGreen, kBlue, kWhite, kBlack, kRed});
    auto part = src->CopyPixels(1, 0, 5, 2);
    ASSERT_EQ(part->width(), 2);
    ASSERT_EQ(part->height(), 2);
    EXPECT_TRUE(Near(part->GetPixel(0, 0), kGreen));
    EXPECT_TRUE(Near(part->GetPixel(1, 1), kRed));
    src->SetPixel(1, 0, kBlack);
    EXPECT_TRUE(Near(part->GetPixel(0, 0), kGreen)) << "a copy has pixels of its own";
}
