#include "Fixture.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"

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

TEST_F(MaterialTest, TheDissolveHidesWhereItsMovedNoiseIsBelowTheAmount) {
    cam->backgroundColor = kBlue;
    auto* go = GameObject::Create("Burning");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Solid(40, 40, kWhite);
    sr->sprite->SetPixelsPerUnit(20);
    // Noise 0.2 on the left half, 0.8 on the right.
    auto noise = Sprite::Create(2, 1, {{0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}});
    auto burn = Material::Create(Material::kDissolveShader);
    burn->SetTexture("_FadeTex", noise);
    sr->material = burn;
    const Color edge = burn->GetColor("_EdgeColor");
    struct Case {
        float amount;
        Vec2 offset;
        Color left, right;
    };
    const Case cases[] = {
        {-0.1f, {}, kWhite, kWhite},           // the start: nothing hidden
        {0.5f, {}, kBlue, kWhite},             // the low half is gone
        {0.5f, {0.5f, 0}, kWhite, kBlue},      // moved by half the texture: the halves swap
        {0.9f, {}, kBlue, kBlue},              // the end: everything gone
    };
    for (const Case& c : cases) {
        burn->SetFloat("_FadeAmount", c.amount);
        burn->SetTextureOffset("_FadeTex", c.offset);
        Engine::Step();
        SCOPED_TRACE(c.amount);
        EXPECT_PIXEL(100 - 10, 100, c.left);
        EXPECT_PIXEL(100 + 10, 100, c.right);
    }
    // Just above the line the pixels glow in the edge colour.
    burn->SetTextureOffset("_FadeTex", {});
    burn->SetFloat("_FadeAmount", 0.78f);
    Engine::Step();
    Color glow = Display::ReadPixel(100 + 10, 100);
    EXPECT_NEAR(glow.r, edge.r, 0.02f) << Show(glow);
    EXPECT_NEAR(glow.g, edge.g, 0.02f) << Show(glow);
    // Without a noise texture it draws plainly.
    burn->SetTexture("_FadeTex", nullptr);
    Engine::Step();
    EXPECT_PIXEL(100 - 10, 100, kWhite);
}

TEST_F(MaterialTest, AnImagesOwnMaterialIsACopyThatChangesAloneAndACopiedImageDoesNotOwnIt) {
    auto shared = Material::Create(Material::kDissolveShader);
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* a = GameObject::Create("A", canvasGo)->AddComponent<Image>();
    auto* b = GameObject::Create("B", canvasGo)->AddComponent<Image>();
    a->material = b->material = shared;
    Material* own = a->OwnMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->OwnMaterial(), own);  // asked again: the same copy
    EXPECT_EQ(own->shader(), Material::kDissolveShader);
    own->SetFloat("_FadeAmount", 0.4f);
    EXPECT_EQ(shared->GetFloat("_FadeAmount"), 0.0f);
    EXPECT_EQ(b->material, shared);
    // A copy of the image shares a's material until it asks for its own.
    auto* copy = GameObject::Clone(a->gameObject(), canvasGo)->GetComponent<Image>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->material.get(), own);
    Material* copyOwn = copy->OwnMaterial();
    EXPECT_NE(copyOwn, own);
    EXPECT_EQ(copyOwn->GetFloat("_FadeAmount"), 0.4f);
    // A new material set later is copied again on the next ask.
    a->material = shared;
    EXPECT_NE(a->OwnMaterial(), shared.get());
    b->material = nullptr;
    EXPECT_EQ(b->OwnMaterial(), nullptr);
}
