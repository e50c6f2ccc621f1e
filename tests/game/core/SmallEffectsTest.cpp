/*
 * Checks timed sprite effects and the UI glow by building small objects in code and stepping the
 * game clock to chosen moments. Each test starts from a reset engine with an empty scene, so times
 * such as 0.5 or 1.4 can be read as seconds since the start. The shader test fills the shared
 * definition table first, since the controllers look up their materials there by name. The flight
 * and pop-in tests set the fields before starting the effect, then compare position, scale or
 * alpha at the key moments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/FXMoveEffectInStage.h"
#include "game/core/GlowEffect.h"
#include "game/core/SpriteShaderCtrl.h"
#include "game/core/SpriteShaderDefine.h"
#include "game/core/TweenFadeScaleUtil.h"
#include "support/LogCapture.h"

namespace {

class SmallEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        // Keeps expected warnings out of the test output. TearDown turns the stream on again,
        // because otherwise the tests that run afterwards would stay silent too.
        eng::Log::SetStderrEnabled(false);
        eng::SceneManager::RegisterScene("Main", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Main");
    }
    void TearDown() override {
        eng::Log::SetStderrEnabled(true);
        eng::Engine::Reset();
    }
    // Steps until the game clock reaches t seconds.
    static void RunUntil(float t) {
        while (eng::Time::time() + 1e-4f < t) eng::Engine::Step();
    }
    // Gives the renderer a real 4 by 4 white sprite, so effects that work on a shown sprite have
    // one. With a parent, it serves as the visual child of an effect object.
    static eng::SpriteRenderer* SpriteObject(const std::string& name, eng::GameObject* parent = nullptr) {
        auto* sr = eng::GameObject::Create(name, parent)->AddComponent<eng::SpriteRenderer>();
        sr->sprite = eng::Sprite::Solid(4, 4, eng::Color::White());
        return sr;
    }
};

}  // namespace

TEST_F(SmallEffectsTest, SpriteMaterialSwitchByNameForATimeOrUntilToldBack) {
    auto* table = SpriteShaderDefine::Instance();
    auto pulse = eng::Material::Create("Custom/Pulse", "pulse");
    SpriteShaderDefine::MaterialDefine def;
    def.Name = "pulse";
    def.Mat = pulse;
    def.Variable = "_Amount";
    // Between 0 and 10 this curve returns its input, so speed 0.5 and factor 2 cancel out and the
    // variable equals the game time. The test ends near 5 s, where the curve is read at 2.5, well
    // inside its keys.
    def.Anm = eng::EaseCurve({{0, 0}, {10, 10}}, eng::EaseCurve::Mode::Linear);
    def.Mul = 2;
    def.Speed = 0.5f;
    table->MaterialDefineList = {def};
    auto plain = eng::Material::Create("Sprites/Default");
    auto* srA = SpriteObject("A");
    // The plain material is set before the controller is added, so there is an own material to go
    // back to. B gets none, which is why its renderer returns to null later.
    srA->material = plain;
    auto* a = srA->gameObject()->AddComponent<SpriteShaderCtrl>();
    auto* b = SpriteObject("B")->gameObject()->AddComponent<SpriteShaderCtrl>();

    a->UseShaderByName("nothing", 1);
    EXPECT_EQ(srA->material, plain);
    EXPECT_FALSE(a->currentUse);
    // An end time of -1 means that no timer is running. It also stays -1 for a duration of 0,
    // which lasts until the controller is told to switch back.
    EXPECT_EQ(a->durationEndAt, -1);

    a->UseShaderByName("pulse", 0);
    b->UseShaderByName("pulse", 0.5f);
    EXPECT_EQ(srA->material, pulse);
    RunUntil(0.25f);
    // One material, one value for both: Anm(time x 0.5) x 2 = time.
    EXPECT_NEAR(pulse->GetFloat("_Amount"), eng::Time::time(), 1e-4f);
    a->UseShaderByName("nothing", 3);  // an unknown name leaves the timer and material alone
    EXPECT_EQ(a->durationEndAt, -1);
    RunUntil(0.6f);
    EXPECT_FALSE(b->currentUse);
    EXPECT_EQ(b->SR->material, nullptr);  // back to its own (plain) material
    RunUntil(5);
    EXPECT_EQ(srA->material, pulse);  // a duration of 0 never ends by itself
    a->SetToDefaltShaderMat();
    EXPECT_EQ(srA->material, plain);
}

TEST_F(SmallEffectsTest, PopInIsFullyShownAtHalfASecondFadesFromOneAndIsGoneAtOnePointFour) {
    auto* sr = SpriteObject("Pop");
    auto* go = sr->gameObject();
    go->SetActive(false);
    auto* pop = go->AddComponent<TweenFadeScaleUtil>();
    pop->SR = sr;  // as the template sets it
    go->SetActive(true);
    EXPECT_FLOAT_EQ(sr->color.a, 0.5f);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 3);
    RunUntil(0.5f);
    EXPECT_NEAR(sr->color.a, 1, 1e-3f);
    EXPECT_NEAR(go->transform().localScale().x, 1, 1e-3f);
    RunUntil(1.0f);
    EXPECT_NEAR(sr->color.a, 1, 1e-3f);
    // This is halfway through the fade-out, which runs from 1.0 to 1.4. The bounds are wide, so
    // they show that the fade is under way without fixing its easing.
    RunUntil(1.2f);
    EXPECT_GT(sr->color.a, 0.05f);
    EXPECT_LT(sr->color.a, 0.95f);
    RunUntil(1.4f);
    EXPECT_NEAR(sr->color.a, 0, 1e-3f);

    // Disabling mid-way kills the tweens where they stand.
    go->SetActive(false);
    go->SetActive(true);
    // Time is taken from now, since the clock already stands at 1.4. After 0.25 s the half-second
    // fade-in is in progress, so alpha lies between its start of 0.5 and 1.
    RunUntil(eng::Time::time() + 0.25f);
    go->SetActive(false);
    float alpha = sr->color.a;
    EXPECT_GT(alpha, 0.5f);
    EXPECT_LT(alpha, 1);
    eng::Engine::StepFrames(60);
    EXPECT_FLOAT_EQ(sr->color.a, alpha);
}

TEST_F(SmallEffectsTest, EffectFlightHopsArrivesCallsItsEndOnceAndGoes) {
    auto* go = eng::GameObject::Create("FX");
    auto* sr = SpriteObject("Sprite", go);
    auto* fx = go->AddComponent<FXMoveEffectInStage>();
    fx->MoveSpd = 4;
    fx->SRJumpHeight = 1;
    eng::Ref<eng::GameObject> alive = go;
    int ends = 0;
    fx->RunEffect({0, 0}, {2, 0}, [&] { ++ends; });  // 0.5 s
    RunUntil(0.25f);
    // Halfway through the flight the hop is at its top. The hop lifts the child sprite in local
    // space while the parent travels along the path, so height and progress can be checked apart:
    // y is 1 on the child and x is 1 on the parent.
    EXPECT_NEAR(sr->gameObject()->transform().localPosition().y, 1, 0.02f);
    EXPECT_NEAR(go->transform().position().x, 1, 0.05f);
    RunUntil(0.55f);
    EXPECT_EQ(ends, 1);
    // The end callback comes while the object still exists; one more frame removes it, and the
    // reference then reads as empty.
    eng::Engine::Step();
    EXPECT_FALSE(alive);
}

TEST_F(SmallEffectsTest, EqualPointsOrNoSpeedFinishAfterTheDelayWithoutMoving) {
    // Two ways to have no flight time: speed 1 between equal points, and speed 0 between points 2
    // units apart. Only the second logs a warning, but both still wait out the delay and call the
    // end once.
    for (float speed : {1.0f, 0.0f}) {
        auto* go = eng::GameObject::Create("FX");
        SpriteObject("Sprite", go);
        auto* fx = go->AddComponent<FXMoveEffectInStage>();
        fx->MoveSpd = speed;
        fx->MoveDelay = 0.2f;
        eng::Ref<eng::GameObject> alive = go;
        int ends = 0;
        LogCapture log(eng::LogLevel::Warning);
        // The clock keeps running from one round to the next, so the moments are measured from
        // here.
        float start = eng::Time::time();
        fx->RunEffect({1, 1}, speed > 0 ? eng::Vec2{1, 1} : eng::Vec2{3, 1}, [&] { ++ends; });
        EXPECT_EQ(log.Count("moving at once"), speed > 0 ? 0 : 1);
        RunUntil(start + 0.15f);
        EXPECT_EQ(ends, 0);
        RunUntil(start + 0.25f);
        EXPECT_EQ(ends, 1) << "speed " << speed;
        eng::Engine::StepFrames(2);
        EXPECT_FALSE(alive);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(SmallEffectsTest, GlowObjectIsMadeOnceBehindTheImageWithTheSpriteCentredOnBlack) {
    auto* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::RectTransform::Of(eng::GameObject::Create("Other", canvas));
    auto* icon = eng::GameObject::Create("Icon", canvas);
    auto* rt = eng::RectTransform::Of(icon);
    rt->sizeDelta = {100, 50};
    rt->anchoredPosition = {7, -3};
    auto* img = icon->AddComponent<eng::Image>();
    std::vector<eng::Color> px(20 * 10, eng::Color{0, 1, 0, 1});
    px[0] = eng::Color::Clear();  // a clear pixel of the sprite turns black too
    img->sprite = eng::Sprite::Create(20, 10, px);
    auto* glow = icon->AddComponent<GlowEffect>();
    eng::Engine::Step();  // start makes it
    // The glow was already made when the component started. Calling again must reuse it, hence the
    // count of one child by that name.
    glow->GenerateGlowObject();
    int made = 0;
    for (int i = 0; i < canvas->childCount(); ++i) made += canvas->GetChild(i)->name() == "Icon_GlowEffect";
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(glow->glowObject);
    EXPECT_EQ(canvas->GetChild(0), glow->glowObject.Get());

    // The 20 by 10 sprite gets a margin of 25 pixels on all sides: 20 + 50 = 70 and 10 + 50 = 60.
    // Its first pixel therefore lands at (25, 25) and its middle at (35, 30).
    ASSERT_EQ(glow->glowImg->width(), 70);
    ASSERT_EQ(glow->glowImg->height(), 60);
    EXPECT_EQ(glow->glowImg->GetPixel(35, 30), (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(glow->glowImg->GetPixel(0, 0), eng::Color::Black());
    EXPECT_EQ(glow->glowImg->GetPixel(25, 25), eng::Color::Black());  // the clear pixel (top-left of the copy)
    EXPECT_EQ(glow->glowImg->GetPixel(26, 25), (eng::Color{0, 1, 0, 1}));
    auto* grt = glow->glowObject->GetComponent<eng::RectTransform>();
    // The image shows 20 by 10 pixels at 100 by 50, a scale of 5. The glow texture has to be shown
    // at the same scale for its copy to line up with the image: 70 * 5 = 350 and 60 * 5 = 300.
    EXPECT_EQ(grt->sizeDelta, (eng::Vec2{350, 300}));
    EXPECT_EQ(grt->anchoredPosition, (eng::Vec2{7, -3}));
    auto* gimg = glow->glowObject->GetComponent<eng::Image>();
    ASSERT_TRUE(gimg->material);
    EXPECT_EQ(gimg->material->shader(), "Custom/SpriteGlow");
    glow->glowStrength = 0.8f;
    // A changed field reaches the material through this call, and the material already on the glow
    // image is the one updated.
    glow->UpdateEffect();
    EXPECT_FLOAT_EQ(gimg->material->GetFloat("_GlowStrength"), 0.8f);
}
