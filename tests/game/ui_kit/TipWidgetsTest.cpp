// The canvas's hover tip: its placement beside the pointer, its blocks, the tip areas and the
// cleaner; the tip over an item icon is saved to build/<preset>/screens/item_tip.png.
#include <filesystem>

#include "KitFixture.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIRegistry.h"
#include "game/holding_states/HoldingState.h"
#include "game/ui_kit/UIHoldingStateDisp.h"
#include "game/ui_kit/UIItemTip.h"
#include "support/ScreenComponents.h"

namespace {

TEST(ItemTipPlacement, OpensRightOfThePointerOnTheLeftAndLeftOfItOnTheRightAboveTheFloor) {
    const UIItemTip::Placement place;  // the 1920 by 1080 reference layout at 96 px per unit
    const eng::Vec2 tip{192, 288};
    struct Case {
        eng::Vec2 pointer, expect;
    };
    // For this tip the floor is at y -2.125: a pointer at -5 is lifted to it, one at 1 keeps its
    // height and one exactly on it does not move. At x 0 the pointer still counts as left and x is
    // kept, while at 4 the tip moves over to -3.45.
    for (const Case& c : {Case{{-9, -5}, {-9, -2.125f}}, Case{{4, 1}, {-3.45f, 1}}, Case{{0, -2.125f}, {0, -2.125f}}}) {
        const eng::Vec2 at = UIItemTip::PlaceFor(c.pointer, tip, place);
        EXPECT_NEAR(at.x, c.expect.x, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(at.y, c.expect.y, 1e-5f) << c.pointer.x << "," << c.pointer.y;
    }
}

class TipWidgetsTest : public KitTest {
protected:
    void SetUp() override {
        Open(720, 1280);
        // The component types are registered before MakeCanvas, so they are known by the time the
        // canvas and its tip are set up.
        eng::RegisterEngineComponents();
        RegisterScreenComponents();
        MakeCanvas();
        ASSERT_EQ(UIGameCanvas::Instance(), canvas);  // as the boot finds it
        tip = canvas->ItemTip.Get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the tip
        // without checking it again.
        ASSERT_TRUE(tip);
    }
    UIItemTip* tip = nullptr;
};

TEST_F(TipWidgetsTest, ShowingAgainReplacesTheBlocksAndAnEmptyNameShowsOnlyTheDescription) {
    auto* panel = AddPanel("Screen");
    panel->gameObject()->SetActive(true);
    tip->SetDisp("Apple", "Heals 5", panel->gameObject());
    // A null list adds nothing: the two blocks counted below are the main one and the single entry
    // of the second list.
    tip->AddExtraTips(nullptr);
    // Extra tips carry localization keys that are translated for display, whereas SetDisp takes
    // finished text. An empty name hides the name's object.
    std::vector<KeyDescParam> extra{{"", "ui_cancel"}};
    tip->AddExtraTips(&extra);
    ASSERT_TRUE(tip->gameObject()->activeInHierarchy());
    auto blocks = tip->Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->TxtName->text, "Apple");
    EXPECT_FALSE(blocks[1]->TxtName->gameObject()->activeSelf());
    EXPECT_EQ(blocks[1]->TxtDesc->text, eng::Localization::Translate("ui_cancel"));
    eng::Engine::Step();
    tip->SetDisp("Pear", "", panel->gameObject());
    // The blocks are counted after a frame, so the replaced ones have had time to go.
    eng::Engine::Step();
    blocks = tip->Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->TxtName->text, "Pear");
    EXPECT_FALSE(blocks[0]->TxtDesc->gameObject()->activeSelf());
    // A parent outside the interface shows nothing.
    tip->HideMe();
    // The tip is hidden first, so finding it inactive afterwards shows that SetDisp did not open
    // it for a plain object.
    auto* loose = eng::GameObject::Create("NoRect");
    tip->SetDisp("x", "y", loose);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}

TEST_F(TipWidgetsTest, AnAreaWithNoKeysLeavesTheTipAndTheCleanerHidesItOnOpenAndClose) {
    auto* screen = AddPanel("Screen");
    screen->gameObject()->SetActive(true);
    auto* area = Box("Area", screen->gameObject(), {100, 100, 200, 200});
    auto* tipArea = area->gameObject()->AddComponent<UIItemTipLikeArea>();
    // The area names the panel it belongs to, the same object that the tip is opened on by hand.
    tipArea->BelongPanelRoot = screen->gameObject();
    tip->SetDisp("Open", "", screen->gameObject());
    MoveTo(CentreOf(area->gameObject()));
    EXPECT_TRUE(tip->gameObject()->activeSelf());  // no keys: the open tip stays
    MoveTo({-50, -50});
    EXPECT_FALSE(tip->gameObject()->activeSelf());  // leaving still hides it
    // With a key set, entering the area now replaces the old tip with one whose name is the
    // translated key.
    tipArea->TipKey = "ui_cancel";
    MoveTo(CentreOf(area->gameObject()));
    ASSERT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_EQ(tip->Blocks().back()->TxtName->text, eng::Localization::Translate("ui_cancel"));

    auto* other = AddPanel("Other");
    auto* cleaner = other->gameObject()->AddComponent<UITipCleaner>();
    // The cleaner is added while the panel is still closed, so this activation is its first enable
    // and hides the tip.
    other->gameObject()->SetActive(true);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    tip->SetDisp("Again", "", screen->gameObject());
    other->gameObject()->SetActive(false);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    cleaner->CleanOnDisabled = false;
    other->gameObject()->SetActive(true);
    // Opening the panel has just cleaned the tip, so it is shown again before the close that
    // should now leave it alone.
    tip->SetDisp("Stays", "", screen->gameObject());
    other->gameObject()->SetActive(false);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
}

TEST_F(TipWidgetsTest, AHoldingStateShowsItsIconValueAndCountdownAndTheTextsAreOptional) {
    auto* go = Box("HS", canvas->gameObject(), {0, 0, 60, 60})->gameObject();
    auto* disp = go->AddComponent<UIHoldingStateDisp>();
    disp->ImgIcon = go->GetComponent<eng::Image>();
    disp->TxtEffectVal = eng::GameObject::Create("Val", go)->AddComponent<eng::Text>();
    disp->TxtCountdownInt = eng::GameObject::Create("Cd", go)->AddComponent<eng::Text>();
    auto hs = std::make_shared<HoldingState>();
    hs->Define = std::make_shared<HoldingStateDefine>();
    // The icon path is the folder followed by the name key: "HSIcons/" and "hs_actBuff_power". In
    // the value template {{v}} stands for the runtime value, so 3 is shown as "+3".
    hs->Define->InfoBase.NameKey = "hs_actBuff_power";
    hs->Define->InfoBase.IconDir = "HSIcons/";
    hs->Define->InfoEffectValue.EffectValDispTmplt = "+{{v}}";
    hs->RuntimeEffectValue = 3;
    hs->RuntimeCountdownInt = 2;
    disp->SetHoldingState(hs);
    ASSERT_TRUE(disp->ImgIcon->sprite);
    EXPECT_EQ(disp->ImgIcon->sprite->path(), "HSIcons/hs_actBuff_power");
    EXPECT_EQ(disp->TxtEffectVal->text, "+3");
    EXPECT_EQ(disp->TxtCountdownInt->text, "2");
    // The owner redraws after a change; without the texts only the icon is drawn.
    hs->RuntimeEffectValue = 5;
    // A text that is not set is skipped, and the others are still redrawn.
    disp->TxtCountdownInt = nullptr;
    disp->RefreshDisp();
    EXPECT_EQ(disp->TxtEffectVal->text, "+5");
    // A null state changes nothing on screen: the value text keeps "+5" and is not cleared.
    disp->SetHoldingState(nullptr);
    EXPECT_EQ(disp->TxtEffectVal->text, "+5");
}

TEST_F(TipWidgetsTest, TheTipIsSaved) {
    auto* screen = AddPanel("Screen");
    screen->gameObject()->SetActive(true);
    eng::Input::InjectMouseMove({200, 700});
    // The tip is placed beside the pointer, so the injected move gets a frame to arrive before the
    // tip is shown.
    eng::Engine::Step();
    tip->SetDisp("Apple", "Restores 5 HP. Used at once.", screen->gameObject());
    std::vector<KeyDescParam> extra{{"w_prop_hp", "ui_cancel"}};
    tip->AddExtraTips(&extra);
    eng::Engine::StepFrames(2);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/item_tip.png";
    eng::Display::RenderNow();
    // The check is that the file gets written. The picture itself is not compared with anything,
    // so its look has to be judged by eye.
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The hover tip: %s\n", path.c_str());
}

}  // namespace
