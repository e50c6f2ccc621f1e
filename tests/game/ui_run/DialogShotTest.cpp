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

// Whatever screen lies under the dialogue (the soul-orb shop's talent tree, a fight), neither
// speaker box lets it show through, the darkened one as little as the one in focus: a bright
// backdrop under the dialogue changes no pixel inside either box.
TEST_F(DialogShotTest, NeitherSpeakerBoxShowsWhatLiesUnderIt) {
    eng::GameObject* root = Canvas()->gameObject();
    eng::GameObject* backdrop = eng::GameObject::Create("Backdrop");
    backdrop->SetParent(root);
    eng::RectTransform::Of(backdrop)->Stretch();
    backdrop->AddComponent<eng::Image>()->color = {1, 0.95f, 0.4f, 1};
    backdrop->SetSiblingIndex(Dialog()->gameObject()->GetSiblingIndex());
    Dialog()->StartDialogueBunch("Trade", nullptr);
    eng::Engine::StepFrames(3);
    TouchTap();
    TouchTap();  // the merchant speaks; the player's box darkens
    eng::Engine::StepFrames(40);
    ASSERT_TRUE(Shown(PlayerBox()) && Shown(OtherBox()));
    auto inside = [](UIActorDialog* box) {
        eng::Canvas::ForceUpdateCanvases();
        const eng::Rect r = eng::RectTransform::Of(box->gameObject())->screenRect();
        std::vector<eng::Color> px;
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.h) - 2; y += 4)
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.w) - 2; x += 4)
                px.push_back(eng::Display::ReadPixel(x, y));
        return px;
    };
    for (UIActorDialog* box : {PlayerBox(), OtherBox()}) {
        SCOPED_TRACE(box == PlayerBox() ? "the darkened player's box" : "the speaking box");
        eng::Display::RenderNow();
        const auto with = inside(box);
        backdrop->SetActive(false);
        eng::Display::RenderNow();
        const auto without = inside(box);
        backdrop->SetActive(true);
        ASSERT_EQ(with.size(), without.size());
        ASSERT_GT(with.size(), 100u);
        int through = 0;
        for (size_t i = 0; i < with.size(); ++i)
            through += std::abs(with[i].r - without[i].r) + std::abs(with[i].g - without[i].g) +
                           std::abs(with[i].b - without[i].b) > 1.5f / 255;
        EXPECT_EQ(through, 0) << "of " << with.size() << " pixels";
    }
}

}  // namespace
