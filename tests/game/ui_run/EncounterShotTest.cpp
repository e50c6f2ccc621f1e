// Saves build/<preset>/screens/encounter_dialog.png: the shipped hermit of chapter 1 with four
// options, the first greyed (too little money) and the second previewing its card, for a new
// user to open after scripts/test.
#include <cstdio>
#include <filesystem>

#include "EncounterFixture.h"
#include "engine/render/Display.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"

namespace {

class EncounterShotTest : public EncounterTest {};

TEST_F(EncounterShotTest, AnEncounterWithAGreyOptionAndACardPreview) {
    auto hermit = GameAPPGlobal::EncounterLoader->GetByKey("ecnt_c1_hermit");
    ASSERT_NE(hermit, nullptr);
    Sess()->Money = 10;
    UIPanelEventDialog::ShowOnCanvas(*hermit, hermit->EnctrCardToShow, nullptr);
    ASSERT_TRUE(Open());
    ASSERT_EQ(Dialog()->AllOptions.size(), 4u);
    EXPECT_FALSE(Row(0)->IsValid());
    ASSERT_TRUE(Row(1)->EventOptionTip->gameObject()->activeSelf());
    HoverTip(1);
    eng::Engine::StepFrames(30);
    ASSERT_NE(Dialog()->CardSlot.Get(), nullptr);
    EXPECT_TRUE(Dialog()->CardSlot->gameObject()->activeInHierarchy());

    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string shot = std::string(CG_SCREENS_DIR) + "/encounter_dialog.png";
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::printf("The encounter dialog: %s\n", shot.c_str());
}

}  // namespace
