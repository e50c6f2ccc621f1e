// The small visual, localization and debugging components built from a fixture template, as a
// scene template would place them: each by its class name, with its fields.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tilemap.h"
#include "engine/services/ServicesFixture.h"
#include "engine/ui/Canvas.h"
#include "game/core/CoreComponents.h"
#include "game/core/FXMoveEffectInStage.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GlowEffect.h"
#include "game/core/LocalSpriteChanger.h"
#include "game/core/LocalizeText.h"
#include "game/core/PreloadedAssetsConf.h"
#include "game/core/SpriteShaderCtrl.h"
#include "game/core/SpriteShaderDefine.h"
#include "game/core/StateActionDealerMgr.h"
#include "game/core/TilemapDebug.h"
#include "game/core/TweenFadeScaleUtil.h"

namespace {

// The tests look nodes up by these names and paths, so a rename here must be followed there. Pop
// starts inactive, so its showing begins only when a test activates it. Tiles carries a tile map
// of its own with 0.5 cells beside the debug component, while the field names the child Grid with
// 2 by 1 cells; the differing sizes reveal which map was read.
const char* kTemplate = R"({
  "name": "Effects",
  "components": [
    {"type": "SpriteShaderDefine", "fields": {"MaterialDefineList": [
      {"Name": "flash", "Shader": "Custom/Flash", "MatName": "flashMat", "Variable": "_Amount",
       "Anm": [[0, 0], [2, 4]], "Mul": 3, "Speed": 0.5},
      {"Name": "swap", "Shader": "Sprites/Default", "IsJustChangeMat": true}]}},
    {"type": "StateActionDealerMgr"}
  ],
  "children": [
    {"name": "Pop", "active": false, "components": [
      {"type": "SpriteRenderer"},
      {"type": "TweenFadeScaleUtil", "fields": {"SR": "", "StartScale": 2, "StartAlpha": 0.25,
        "FadeInDuration": 0.25, "StayDuration": 0.5, "FadeOutDuration": 0.25}}]},
    {"name": "Fly", "components": [
      {"type": "FXMoveEffectInStage", "fields": {"MoveSpd": 3, "PosStart": [1, 2], "PosEnd": [3, 4],
        "MoveDelay": 0.2, "MoveEase": 3, "SRJumpHeight": 0.5, "SoundOnStart": "UI/Click/Base",
        "SoundOnEnd": "UI/Click/Confirm"}}]},
    {"name": "Shaded", "components": [{"type": "SpriteRenderer"}, {"type": "SpriteShaderCtrl"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Logo", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "GlowEffect", "fields": {"glowRange": 2, "glowSize": 3, "glowStrength": 0.75,
          "glowColor": [1, 0, 0]}},
        {"type": "LocalSpriteChanger", "fields": {"IsImgUseNativeSize": false,
          "SpriteConfList": [{"LanguageKey": "English", "SpriteToSet": "Sprites/UI/LogoEn"}]}},
        {"type": "Text"}, {"type": "LocalizeText", "fields": {"LocalizationKey": "title"}}]}]},
    {"name": "Tiles", "position": [-2, -2], "components": [
      {"type": "Tilemap", "fields": {"cellSize": [0.5, 0.5]}},
      {"type": "TilemapDebug", "fields": {"ToDebugTileMap": "Grid"}}], "children": [
      {"name": "Grid", "components": [{"type": "Tilemap", "fields": {"cellSize": [2, 1]}}]}]}
  ]
})";

// Builds on the services fixture, which supplies the directory, the file writer and the log line
// counter used here. The template is written out as a real asset file, so the tests go through the
// same loading by path as any other prefab.
class SmallComponentTemplatesTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the template is written below the directory it
        // provides. The asset root is then pointed there, which lets "Prefabs/Effects" be found as
        // Prefabs/Effects.json.
        ServicesTest::SetUp();
        RegisterCoreComponents();
        WriteAll(dir / "assets" / "Prefabs" / "Effects.json", kTemplate);
        eng::Resources::SetRoot(dir / "assets");
        eng::SceneManager::RegisterScene("Main", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Main");
    }
    // Steps whole frames until the game clock, not a span from now, reaches t. The margin of 1e-4
    // keeps a clock that rounding left just short of t from costing one more frame.
    static void RunUntil(float t) {
        while (eng::Time::time() + 1e-4f < t) eng::Engine::Step();
    }
};

}  // namespace

TEST_F(SmallComponentTemplatesTest, EveryComponentIsBuiltByNameWithItsFields) {
    eng::GameObject* root = eng::Templates::Instantiate("Prefabs/Effects");
    ASSERT_NE(root, nullptr);
    auto* table = root->GetComponent<SpriteShaderDefine>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->MaterialDefineList.size(), 2u);
    const SpriteShaderDefine::MaterialDefine* flash = table->GetMaterialDefineByName("flash");
    // The template gives only a shader and a material name. The material itself is made while the
    // fields are read, so it must exist before any controller asks for it.
    ASSERT_TRUE(flash && flash->Mat);
    EXPECT_EQ(flash->Mat->shader(), "Custom/Flash");
    EXPECT_EQ(flash->Mat->name(), "flashMat");
    EXPECT_EQ(flash->Variable, "_Amount");
    EXPECT_FLOAT_EQ(flash->Anm.Evaluate(1), 2);  // linear between the keys
    EXPECT_FLOAT_EQ(flash->Mul, 3);
    EXPECT_FLOAT_EQ(flash->Speed, 0.5f);
    EXPECT_TRUE(table->GetMaterialDefineByName("swap")->IsJustChangeMat);
    // An unknown name gives null, so callers have to check the result before using it.
    EXPECT_EQ(table->GetMaterialDefineByName("none"), nullptr);
    EXPECT_NE(root->GetComponent<StateActionDealerMgr>(), nullptr);

    auto* fly = root->Find("Fly")->GetComponent<FXMoveEffectInStage>();
    ASSERT_NE(fly, nullptr);
    EXPECT_FLOAT_EQ(fly->MoveSpd, 3);
    EXPECT_EQ(fly->PosStart, (eng::Vec2{1, 2}));
    EXPECT_EQ(fly->PosEnd, (eng::Vec2{3, 4}));
    EXPECT_FLOAT_EQ(fly->MoveDelay, 0.2f);
    // The ease is stored in the template as a plain number and cast to the enum. Reordering the
    // enum would silently change what existing templates mean.
    EXPECT_EQ(fly->MoveEase, static_cast<eng::Ease>(3));
    EXPECT_FLOAT_EQ(fly->SRJumpHeight, 0.5f);
    EXPECT_EQ(fly->SoundOnStart, "UI/Click/Base");
    EXPECT_EQ(fly->SoundOnEnd, "UI/Click/Confirm");

    // The table of the template is the scene's: the controller switches to its entry.
    auto* shaded = root->Find("Shaded")->GetComponent<SpriteShaderCtrl>();
    ASSERT_NE(shaded, nullptr);
    shaded->UseShaderByName("flash", 0);
    // The controller puts the table's own material on the renderer and not a copy, so a value set
    // on that material shows on all sprites using it.
    EXPECT_EQ(shaded->SR->material, flash->Mat);

    eng::GameObject* logo = root->Find("Canvas/Logo");
    auto* glow = logo->GetComponent<GlowEffect>();
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->glowRange, 2);
    EXPECT_FLOAT_EQ(glow->glowSize, 3);
    EXPECT_FLOAT_EQ(glow->glowStrength, 0.75f);
    // The template lists three colour parts, and the missing alpha is read as 1.
    EXPECT_EQ(glow->glowColor, (eng::Color{1, 0, 0, 1}));
    auto* changer = logo->GetComponent<LocalSpriteChanger>();
    ASSERT_NE(changer, nullptr);
    EXPECT_FALSE(changer->IsImgUseNativeSize);
    ASSERT_EQ(changer->SpriteConfList.size(), 1u);
    EXPECT_EQ(changer->SpriteConfList[0].LanguageKey, "English");
    EXPECT_NE(changer->SpriteConfList[0].SpriteToSet, nullptr);  // a placeholder without the file
    // The template names no image for the changer, and no text for LocalizeText further down. Both
    // components pick up the one on their own object, so they depend on standing beside it.
    EXPECT_EQ(changer->Img.Get(), logo->GetComponent<eng::Image>());
    auto* text = logo->GetComponent<LocalizeText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->LocalizationKey, "title");
    EXPECT_EQ(text->Txt.Get(), logo->GetComponent<eng::Text>());
}

// The template sets the pop-in's sprite, so even the first showing (before start) is animated.
TEST_F(SmallComponentTemplatesTest, PopInWhoseTemplateSetsItsSpriteAnimatesItsFirstShowing) {
    eng::GameObject* root = eng::Templates::Instantiate("Prefabs/Effects");
    ASSERT_NE(root, nullptr);
    eng::GameObject* pop = root->Find("Pop");
    auto* sr = pop->GetComponent<eng::SpriteRenderer>();
    // Activation alone applies the start values: alpha 0.25 and scale 2 are there before any frame
    // is stepped. Without that, the sprite could show at full size for a moment before the pop-in
    // takes over.
    pop->SetActive(true);
    EXPECT_FLOAT_EQ(sr->color.a, 0.25f);
    EXPECT_FLOAT_EQ(pop->transform().localScale().x, 2);
    RunUntil(0.25f);
    EXPECT_NEAR(sr->color.a, 1, 1e-3f);
    EXPECT_NEAR(pop->transform().localScale().x, 1, 1e-3f);
    // The stay is counted from the beginning of the showing and includes the fade-in. The fade-out
    // therefore starts at 0.5 and ends at 0.5 + 0.25 = 0.75; adding up all three durations would
    // give 1.0 instead.
    RunUntil(0.75f);
    EXPECT_NEAR(sr->color.a, 0, 1e-3f);
}

// While the left button is held, each frame logs the cell under the pointer of the tile map the
// template names; nothing without the button.
TEST_F(SmallComponentTemplatesTest, TilemapDebugLogsTheCellUnderThePointerWhileTheButtonIsHeld) {
    eng::Screen::SetSize(400, 400);
    auto* camGo = eng::GameObject::Create("MainCamera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->orthographicSize = 5;
    eng::GameObject* root = eng::Templates::Instantiate("Prefabs/Effects");
    ASSERT_NE(root, nullptr);
    auto* dbg = root->Find("Tiles")->GetComponent<TilemapDebug>();
    ASSERT_NE(dbg, nullptr);
    // The field holds a node name in the template and is resolved to the tile map of the child,
    // although the component's own object has a tile map too.
    EXPECT_EQ(dbg->ToDebugTileMap.Get(), root->Find("Tiles/Grid")->GetComponent<eng::Tilemap>());

    // World (1.5, -0.5) is 3.5 right of and 1.5 above the grid's corner at (-2, -2): cell (1, 1).
    const eng::Vec3 s = cam->WorldToScreenPoint({1.5f, -0.5f, 0});
    // The pointer is placed by projecting the world point through the same camera, so the test
    // needs no pixel numbers of its own.
    const eng::Vec2 at{s.x, s.y};
    eng::Input::InjectMouseMove(at);
    eng::Engine::StepFrames(2);
    // Searching for the prefix without a cell catches a line for any cell, so this shows that
    // moving the pointer alone logs nothing.
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "Debug Tile Cell:"), 0);
    eng::Input::InjectMouseButton(0, true, at);
    eng::Engine::StepFrames(3);
    // With cells of 2 by 1, the offset (3.5, 1.5) gives 3.5 / 2 = 1.75 and 1.5 / 1 = 1.5, both cut
    // down to 1. The 0.5 cells of the parent's map would give (7, 3). Three held frames make three
    // lines.
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "Debug Tile Cell:(1, 1, 0)"), 3);
    eng::Input::InjectMouseButton(0, false, at);
    eng::Engine::StepFrames(2);
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "Debug Tile Cell:"), 3);
    // Puts back the portrait size, so that the square screen of this test does not carry over into
    // later ones.
    eng::Screen::SetSize(720, 1280);
}

TEST_F(SmallComponentTemplatesTest, PreloadedAssetsListReadsItsPathsAndItsSettingDoesNothing) {
    // The 7 is there on purpose: one element of the wrong type must cost only itself and not the
    // whole list. The warning names its index in the file, 2, so the entry can be found.
    WriteAll(dir / "assets" / "Conf_Preload" / "PreloadedAssets.json",
             R"({"PreloadObjArr": ["Prefabs/UI/Tip", "Sprites/UI/Logo", 7]})");
    auto conf = GameAPPGlobal::LoadConfAsset<PreloadedAssetsConf>("Conf_Preload/PreloadedAssets");
    ASSERT_NE(conf, nullptr);
    EXPECT_EQ(conf->PreloadObjArr, (std::vector<std::string>{"Prefabs/UI/Tip", "Sprites/UI/Logo"}))
        << "an element of the wrong kind is dropped";
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "PreloadObjArr[2]"), 1);
    // Running the setting must leave the list as it was read, which is why its size is checked
    // again.
    conf->RunSetting();
    EXPECT_EQ(conf->PreloadObjArr.size(), 2u);
}
