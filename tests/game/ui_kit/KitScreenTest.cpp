// Renders a fixture panel of the kit to build/<preset>/screens/ui_kit.png, to look at.
#include <filesystem>

#include "engine/core/Scene.h"

#include "KitFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/ui_kit/Bars.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/Tabs.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIKitOverlays.h"

namespace {

// Opens a tall screen and builds labelled widgets for the picture. Rectangles are measured from
// the parent's bottom-left, so a larger y is higher up.
class KitScreenTest : public KitTest {
protected:
    // Replaces the base SetUp without calling it, since Open does the whole setup and only the
    // size differs.
    void SetUp() override { Open(720, 1280); }

    eng::Text* Label(const std::string& text, eng::GameObject* parent, eng::Rect r, float size = 28) {
        auto* go = eng::GameObject::Create("Txt", parent);
        PlaceBottomLeft(eng::RectTransform::Of(go), r);
        auto* t = go->AddComponent<eng::Text>();
        t->text = text;
        t->fontSize = size;
        t->style.alignment = eng::TextAnchor::MiddleCenter;
        // Keeps the text from taking pointer events meant for the widget below it.
        t->raycastTarget = false;
        return t;
    }
    // A ButtonEX whose looks are coloured boxes with its label on top.
    ButtonEX* KitButton(const std::string& text, eng::GameObject* parent, eng::Rect r, bool selected) {
        // The button's own image is fully transparent, so only the active look shows in the
        // picture.
        auto* go = Box("Btn" + text, parent, r, {0, 0, 0, 0})->gameObject();
        auto look = [&](const char* name, eng::Color c) { return Box(name, go, {0, 0, r.w, r.h}, c)->gameObject(); };
        auto* b = go->AddComponent<ButtonEX>();
        b->NormalGO = look("Normal", {0.3f, 0.33f, 0.4f, 1});
        b->HoverGO = look("Hover", {0.4f, 0.44f, 0.52f, 1});
        b->SelectedGO = look("Selected", {0.85f, 0.6f, 0.2f, 1});
        // The looks are assigned after the component was added, so Awake is called again to take
        // them in.
        b->Awake();
        Label(text, go, {0, 0, r.w, r.h});
        b->CanBeSelected = true;
        b->SetSelected(selected);
        return b;
    }
};

// Builds one sample of each widget on a panel, lays the dialog and an alert over it, saves the
// picture and checks a single pixel. Most of the result is for the eye; the test itself only
// proves that something was drawn and that the dialog is there.
TEST_F(KitScreenTest, AFixturePanelWithTheDialogAndAnAlertRendersToAPng) {
    const UIKitLooks& looks = UIKitLooks::Get();
    // AddPanel leaves the panel inactive, and it has to exist before MakeCanvas so that the canvas
    // can find and open it.
    auto* panel = AddPanel("UIPanelMain");
    // The fill bar lives in the world, under the canvas: the camera gives the background.
    eng::SceneManager::FindObjectOfType<eng::Camera>()->backgroundColor = {0.06f, 0.07f, 0.1f, 1};
    MakeCanvas();
    eng::Engine::Step();  // the canvas opens "UIPanelMain"
    eng::GameObject* p = panel->gameObject();
    Label("UI kit", p, {0, 1200, 720, 70}, 44);

    Label("Buttons", p, {40, 1150, 640, 40});
    KitButton("Normal", p, {60, 1070, 280, 75}, false);
    KitButton("Selected", p, {380, 1070, 280, 75}, true);

    Label("Tabs", p, {40, 1020, 640, 40});
    auto* tabsGo = eng::GameObject::Create("Tabs", p);
    eng::RectTransform::Of(tabsGo)->Stretch();
    tabsGo->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        // With a width of 190 and a step of 205 the tabs start at 60, 265 and 470, and the last
        // one ends at 660 of 720.
        auto* img = Box("Tab" + std::to_string(i), tabsGo, {60.0f + 205 * static_cast<float>(i), 940, 190, 75},
                        {0.25f, 0.28f, 0.34f, 1});
        auto* tab = img->gameObject()->AddComponent<UITab>();
        tab->OnSelectColor = {0.2f, 0.5f, 0.3f, 1};
        Label(std::string("Tab ") + static_cast<char>('A' + i), img->gameObject(), {0, 0, 190, 75});
    }
    auto* group = tabsGo->AddComponent<UITabGroupCtrl>();
    group->TabItemParent = tabsGo;
    // Index 1 makes "Tab B" the one shown as selected.
    group->DefaultSelectIdx = 1;
    tabsGo->SetActive(true);

    Label("Dots: 4 of 5, a cost of 2 previewed", p, {40, 890, 640, 40});
    auto* dotsGo = eng::GameObject::Create("Dots", p);
    auto* grid = eng::GameObject::Create("GLG", dotsGo);
    eng::RectTransform::Of(grid)->Stretch();
    dotsGo->SetActive(false);
    auto* dotTmplt = Box("DotTmplt", dotsGo, {0, 0, 50, 50}, {0, 0, 0, 0})->gameObject()->AddComponent<UIDot>();
    dotTmplt->ImgHeartFilled =
        Box("Filled", dotTmplt->gameObject(), {0, 0, 50, 50});  // white: a stopped preview paints it so
    dotTmplt->ImgHeartEmpty = Box("Empty", dotTmplt->gameObject(), {0, 0, 50, 50}, {0.3f, 0.3f, 0.3f, 1});
    auto* dots = dotsGo->AddComponent<UIDotsBar>();
    dots->GLG = grid;
    dots->DotTmplt = dotTmplt;
    dotsGo->SetActive(true);
    dots->Init(5, 4);
    for (int i = 0; i < 5; ++i) {
        // The grid object has no layout component here, so the dots are placed by hand, at x 200
        // to 480. This has to wait for Init, which fills the Dots list.
        auto* rt = eng::RectTransform::Of(dots->Dots[static_cast<size_t>(i)]->gameObject());
        rt->anchoredPosition = {200.0f + 70 * static_cast<float>(i), 830};
    }
    dots->PreviewAPCost(2);

    Label("Fill bar: 7 / 10", p, {40, 400, 640, 40});
    auto* barGo = eng::GameObject::Create("HPBar");
    // An orthographic size of 5 shows 10 world units over 1280 pixels, or 128 pixels a unit. So y
    // -2.3 lies about 294 pixels below the middle, near 346 from the bottom and just under the
    // label at 400.
    barGo->transform().SetPosition({0, -2.3f});
    auto* bar = barGo->AddComponent<SpriteFillProgressBar>();
    auto sprite = [&](const char* name, eng::Color c, eng::Vec2 pivot) {
        auto* sr = eng::GameObject::Create(name, barGo)->AddComponent<eng::SpriteRenderer>();
        sr->sprite = eng::Sprite::Solid(40, 4, c);  // 4 by 0.4 world units
        sr->sprite->SetPixelsPerUnit(10);
        sr->sprite->SetPivot(pivot);
        return sr;
    };
    bar->BarBG = sprite("BG", {0.2f, 0.2f, 0.2f, 1}, {0.5f, 0.5f});
    bar->BarVal = sprite("Val", {0.85f, 0.2f, 0.2f, 1}, {0, 0.5f});
    // Both sprites share the same place, so the value needs the higher order to be drawn over the
    // background.
    bar->BarVal->SetSortingOrder(1);
    bar->SetValues(7, 10);

    // The confirm dialog over the panel, and an alert below it, faded in.
    canvas->Confirm->ShowConfirm("Leave the shop?", [] {});
    UIAlert* alert = canvas->AlertMgr->ShowAlert("Saved", false, 5, 0.1f, 0.2f);
    ASSERT_TRUE(alert);
    eng::RectTransform::Of(alert->gameObject()->Find("Box"))->anchoredPosition = {0, -460};
    // Ten frames are 0.167 s, past the fade in of 0.1 s and well within the stay of 5 s, so the
    // alert is fully visible.
    eng::Engine::StepFrames(10);

    // The screenshot needs its folder, and this call does nothing if the folder is already there.
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/ui_kit.png";
    // Draws the current state, so that the screenshot and the pixel read below both see the
    // finished frame.
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(path));
    // A rough lower limit that catches an empty or cut-off file but says nothing about the
    // content.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::printf("The UI kit's fixture panel: %s\n", path.c_str());
    // The dialog's box, left of its text (y 640 is the middle either way up).
    eng::Color box = eng::Display::ReadPixel(75, 640);
    // The tolerance of 0.05 is about 13 of 255 colour steps. The sampled point must stay inside
    // the box and clear of the text, so moving or narrowing the dialog means choosing a new one.
    EXPECT_NEAR(box.r, looks.BoxColor.r, 0.05f);
    EXPECT_NEAR(box.b, looks.BoxColor.b, 0.05f);
}

}  // namespace
