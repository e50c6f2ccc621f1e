// Saves build/<preset>/screens/dialogue_two_speakers.png: the merchant's line half typed under
// the player's darkened box, for a new user to look at after scripts/test.
#include <filesystem>
#include <set>
#include <tuple>

#include "DialogFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"

namespace {

class DialogShotTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
        std::filesystem::create_directories(CG_SCREENS_DIR);
        auto* camGo = eng::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<eng::Camera>()->backgroundColor = {0.18f, 0.22f, 0.2f, 1};
        // The UI root as the shipped template makes it: a canvas of 720 by 1280.
        eng::GameObject* root = Canvas()->gameObject();
        eng::RectTransform::Of(root);
        if (!root->GetComponent<eng::Canvas>()) root->AddComponent<eng::Canvas>()->referenceResolution = {720, 1280};
    }
    // A finger on the middle of the input area, lifted a frame later.
    static void TouchTap() {
        eng::Canvas::ForceUpdateCanvases();
        eng::Rect r = eng::RectTransform::Of(Dialog()->gameObject()->Find(Dialog()->InputAreaPath))->screenRect();
        eng::Vec2 p{r.x + r.w / 2, r.y + r.h - 40};
        eng::Input::InjectTouch(0, eng::TouchPhase::Began, p);
        eng::Engine::Step();
        eng::Input::InjectTouch(0, eng::TouchPhase::Ended, p);
        eng::Engine::Step();
    }
    void TearDown() override {
        eng::Display::Close();
        DialogTest::TearDown();
    }
};

TEST_F(DialogShotTest, TwoSpeakersWithTheLineHalfTyped) {
    Dialog()->StartDialogueBunch("Trade", nullptr);
    eng::Engine::StepFrames(3);
    TouchTap();  // completes the player's page
    EXPECT_FALSE(PlayerBox()->isInPlayAnim);
    TouchTap();  // the merchant's line
    UIActorDialog* merchant = OtherBox();
    const int total = static_cast<int>(merchant->TxtMesh->textInfo().characterCount());
    ASSERT_GT(total, 20);
    for (int i = 0; i < 600 && merchant->TxtMesh->maxVisibleCharacters < total / 2; ++i) eng::Engine::Step();
    eng::Engine::StepFrames(35);  // the darkening and the moves are over
    ASSERT_TRUE(merchant->isInPlayAnim) << "still typing";
    eng::Display::RenderNow();
    const std::string shot = std::string(CG_SCREENS_DIR) + "/dialogue_two_speakers.png";
    ASSERT_TRUE(eng::Display::SaveScreenshot(shot));
    std::cout << "[ shot     ] " << shot << "\n";

    // Both boxes are on screen, the upper one darker than the lower one.
    auto boxColour = [](UIActorDialog* box) {
        eng::Rect r = eng::RectTransform::Of(box->gameObject())->screenRect();
        // A point inside the box away from its texts: the bottom-left corner region.
        return eng::Display::ReadPixel(static_cast<int>(r.x + 6), static_cast<int>(r.y + 6));
    };
    const eng::Color upper = boxColour(PlayerBox()), lower = boxColour(merchant);
    EXPECT_LT(upper.r + upper.g + upper.b, lower.r + lower.g + lower.b);
    // The lower box shows some typed text: more than its plain background.
    eng::Rect r = eng::RectTransform::Of(merchant->TxtMesh->gameObject())->screenRect();
    std::set<std::tuple<int, int, int>> colours;
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); x += 3)
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); y += 3) {
            eng::Color c = eng::Display::ReadPixel(x, y);
            colours.insert({int(c.r * 10), int(c.g * 10), int(c.b * 10)});
        }
    EXPECT_GT(colours.size(), 2u);
}

}  // namespace
