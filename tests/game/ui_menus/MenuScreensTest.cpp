// Renders the title and the "Warrior_Hero" page a new user can open to build/<preset>/screens/,
// to look at, and checks the parts a player must see.
#include <filesystem>

#include "MenuFixture.h"
#include "engine/render/Display.h"
#include "engine/services/Application.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/ui_menus/UIChooseMainClass.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_kit/UIMenuLooks.h"

namespace {

class MenuScreensTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
        std::filesystem::create_directories(CG_SCREENS_DIR);
    }
    void TearDown() override {
        eng::Display::Close();
        MenuTest::TearDown();
    }
    static eng::Color PixelAt(eng::GameObject* go) {
        eng::Vec2 p = CentreOf(go);
        // Screen positions count from the bottom; pixels from the top.
        return eng::Display::ReadPixel(static_cast<int>(p.x), eng::Display::height() - 1 - static_cast<int>(p.y));
    }
    static void ExpectNear(eng::Color a, eng::Color b) {
        EXPECT_NEAR(a.r, b.r, 0.03f);
        EXPECT_NEAR(a.g, b.g, 0.03f);
        EXPECT_NEAR(a.b, b.b, 0.03f);
    }
};

TEST_F(MenuScreensTest, TheTitleShowsTheLogoTheVersionAndNewGame) {
    LaunchToTitle();
    eng::Engine::StepFrames(200);  // the white layer and the logo's fade are over
    ASSERT_TRUE(Cover()->hasFinishedTitleAnim);
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/title.png"));
    EXPECT_FALSE(Cover()->GOFadeInWhite->activeSelf());
    EXPECT_TRUE(Cover()->ImgTitleEn->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(Cover()->ImgTitleEn->gameObject()->FindComponent<eng::Text>("TxtLogo")->color.a, 1);
    EXPECT_EQ(Cover()->TxtVersion->text, "Ver " + eng::Application::version());
    ASSERT_TRUE(CoverButton("BtnNewGame")->activeInHierarchy());
    // The button's corner shows its colour (its label sits in the middle).
    eng::Vec2 c = CentreOf(CoverButton("BtnNewGame"));
    eng::Color corner = eng::Display::ReadPixel(static_cast<int>(c.x) - 160, static_cast<int>(c.y));
    ExpectNear(corner, UIMenuLooks::Get().MainButtonColor);
}

TEST_F(MenuScreensTest, TheWarriorHeroPageOfANewUser) {
    LaunchToTitle();
    Profile()->SetFinishedTutorialStage();
    Tap(CoverButton("BtnNewGame"));
    ASSERT_TRUE(Shown(Choose()));
    Tap(Choose()->ChooseMainClass->gameObject()->Find("SlotParent/Class_Warrior"));
    eng::Engine::StepFrames(30);
    UIChooseSubClass* page = Choose()->ChooseSubClass.Get();
    ASSERT_TRUE(Shown(page));
    ASSERT_EQ(page->GetSelectedCharacterDefine()->CharactorNameKey, "Warrior_Hero");
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/choose_warrior_hero.png"));
    EXPECT_EQ(page->TxtCharacterName->text, eng::Localization::Translate("Warrior_Hero"));
    EXPECT_TRUE(page->GOBtnNext->activeInHierarchy());
    EXPECT_FALSE(page->GOLockReason->activeSelf());
    EXPECT_TRUE(page->GOEasyMode->activeSelf());
}

}  // namespace
