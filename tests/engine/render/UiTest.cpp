#include "Fixture.h"

#include <random>

#include "engine/core/TreeVersion.h"
#include "engine/input/Input.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIWalk.h"
#include "engine/ui/Widgets.h"
#include "support/UiPlacement.h"

using namespace eng;
using namespace cgtest;

namespace {

// A canvas that matches the 200 by 200 screen, so canvas units are pixels.
class UiTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto* go = GameObject::Create("Canvas");
        canvas = go->AddComponent<Canvas>();
        canvas->referenceResolution = {200, 200};
    }

    // An image at (x, y) of the parent's bottom-left, w by h, in canvas units.
    Image* Box(const std::string& name, GameObject* parent, Rect r, Color c) {
        auto* go = GameObject::Create(name, parent ? parent : canvas->gameObject());
        auto* img = go->AddComponent<Image>();
        PlaceBottomLeft(img->rectTransform(), r);
        img->color = c;
        return img;
    }

    static void Click(Vec2 p) {
        Input::InjectMouseMove(p);
        Engine::Step();
        Input::InjectMouseButton(0, true, p);
        Engine::Step();
        Input::InjectMouseButton(0, false, p);
        Engine::Step();
    }

    static std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.gameObject->name());
        return out;
    }

    Canvas* canvas = nullptr;
};

TEST_F(UiTest, SmallSceneDrawsSortedSpritesTextAndButtonAndTheGroupHides) {
    // Two sorting layers: the back-layer sprite has the higher order and still loses.
    Square("BackHigh", {-3, 3}, kGreen, "Back", 50);
    Square("FrontLow", {-2.5f, 3}, kRed, "Front", -50);
    // Within one layer the order decides, whatever the scene order.
    Square("Upper", {3, 3}, kBlue, "Default", 2);
    Square("Lower", {3.5f, 3}, kWhite, "Default", 1);
    // A mirrored two-colour sprite.
    auto* flag = GameObject::Create("Flag");
    flag->transform().SetPosition({0, -3});
    flag->transform().SetLocalScale({-1, 1});
    auto* fsr = flag->AddComponent<SpriteRenderer>();
    fsr->sprite = Sprite::Create(2, 1, {kRed, kBlue});
    fsr->sprite->SetPixelsPerUnit(1);

    auto* panel = GameObject::Create("Panel", canvas->gameObject());
    RectTransform::Of(panel)->Stretch();
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* btnImg = Box("Button", panel, {20, 20, 60, 30}, kWhite);
    auto* button = btnImg->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* label = GameObject::Create("Label", panel)->AddComponent<Text>();
    label->text = "OK";
    label->fontSize = 20;
    label->color = kRed;
    label->style.alignment = TextAnchor::MiddleCenter;
    PlaceBottomLeft(label->rectTransform(), {120, 20, 60, 30});

    Engine::Step();
    auto [bx, by] = Px({-2.75f, 3});
    EXPECT_PIXEL(bx, by, kRed);
    auto [ux, uy] = Px({3.25f, 3});
    EXPECT_PIXEL(ux, uy, kBlue);
    auto [lx, ly] = Px({-0.5f, -3});
    EXPECT_PIXEL(lx, ly, kBlue);  // the left half shows the sprite's right pixel
    EXPECT_PIXEL(50, 35, kWhite);
    int red = 0;
    for (int x = 120; x < 180; ++x)
        for (int y = 20; y < 50; ++y) red += Near(Display::ReadPixel(x, y), kRed, 0.3f) ? 1 : 0;
    EXPECT_GT(red, 15);

    Click({50, 35});
    EXPECT_EQ(clicks, 1);

    group->alpha = 0;
    Engine::Step();
    EXPECT_PIXEL(50, 35, kBlack);
    for (int x = 120; x < 180; ++x)
        for (int y = 20; y < 50; ++y) ASSERT_TRUE(Near(Display::ReadPixel(x, y), kBlack)) << x << "," << y;
    // Hidden by alpha alone it still takes clicks; a group that stops ray casts does not.
    Click({50, 35});
    EXPECT_EQ(clicks, 2);
    group->blocksRaycasts = false;
    Click({50, 35});
    EXPECT_EQ(clicks, 2);
    group->alpha = 0.5f;
    Engine::Step();
    EXPECT_PIXEL(50, 35, (Color{0.5f, 0.5f, 0.5f, 1}));
}

struct AnchorCase {
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // on the 200 by 200 canvas
};

TEST_F(UiTest, RectTransformPlacesByAnchorsPivotAndScale) {
    const AnchorCase cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {80, 90, 40, 20}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {40, 20}, {10, 170, 40, 20}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 30}, {10, 5, 180, 30}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 200, 200}},
        {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {50, 50}, {145, 75, 50, 50}},
    };
    auto* rt = RectTransform::Of(GameObject::Create("R", canvas->gameObject()));
    for (auto& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.size;
        EXPECT_EQ(rt->canvasRect(), c.expected);
    }
    // A scaled parent scales its children about its pivot.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {};
    rt->sizeDelta = {100, 100};
    rt->transform().SetLocalScale({0.5f, 0.5f});
    auto* child = RectTransform::Of(GameObject::Create("C", rt->gameObject()));
    child->anchorMin = child->anchorMax = {1, 1};
    child->pivot = {1, 1};
    child->sizeDelta = {20, 20};
    EXPECT_EQ(rt->canvasRect(), (Rect{75, 75, 50, 50}));
    EXPECT_EQ(child->canvasRect(), (Rect{115, 115, 10, 10}));
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {125, 100}, nullptr, local));
    EXPECT_EQ(local, (Vec2{50, 0}));
}

TEST_F(UiTest, CanvasScaleFollowsTheReferenceResolution) {
    struct Case {
        Vec2 ref;
        float match;
        float scale;
    };
    for (Case c :
         {Case{{400, 400}, 0.5f, 0.5f}, Case{{100, 400}, 0, 2}, Case{{100, 400}, 1, 0.5f}, Case{{100, 400}, 0.5f, 1}}) {
        canvas->referenceResolution = c.ref;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
    }
    canvas->referenceResolution = {400, 400};
    auto* img = Box("Half", nullptr, {0, 0, 200, 200}, kWhite);  // 200 canvas units are 100 pixels
    EXPECT_EQ(img->rectTransform()->screenRect(), (Rect{0, 0, 100, 100}));
    Engine::Step();
    EXPECT_PIXEL(90, 90, kWhite);
    EXPECT_PIXEL(110, 110, kBlack);
}

// A least height keeps a landscape screen's canvas that tall (smaller scale); portrait and
// square screens, and canvases tall enough already, keep their scale.
TEST_F(UiTest, ALeastCanvasHeightShrinksOnlyLandscapeScreensTooShortForIt) {
    struct Case {
        int w, h;
        float scale;
    };
    canvas->referenceResolution = {720, 1280};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->minHeight = 1280;
    for (Case c : {Case{1280, 720, 720.0f / 1280}, Case{2560, 1440, 1440.0f / 1280}, Case{720, 1280, 1},
                   Case{400, 400, 0.41666f}, Case{3000, 1400, 1400.0f / 1280}}) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_GE(canvas->size().y + 1e-3f, c.w > c.h ? 1280.0f : 0.0f) << c.w << "x" << c.h;
    }
    canvas->minHeight = 0;
    Screen::SetSize(1280, 720);
    EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-4) << "without a least height";
    Screen::SetSize(200, 200);
}

TEST_F(UiTest, RaycastListsFrontToBackAndSkipsWhatDoesNotBlock) {
    auto* back = Box("Back", nullptr, {0, 0, 200, 200}, kWhite);
    Box("Front", back->gameObject(), {50, 50, 100, 100}, kRed);
    Box("Decor", nullptr, {50, 50, 100, 100}, kGreen)->raycastTarget = false;
    auto* glass = GameObject::Create("Glass", canvas->gameObject());
    RectTransform::Of(glass)->Stretch();
    glass->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Box("Ghost", glass, {0, 0, 200, 200}, kBlue);
    auto* hidden = Box("Hidden", nullptr, {0, 0, 200, 200}, kBlue);
    hidden->gameObject()->SetActive(false);
    // A second canvas in front of the first.
    auto* top = GameObject::Create("Top")->AddComponent<Canvas>();
    top->referenceResolution = {200, 200};
    top->sortingOrder = 5;
    Box("Popup", top->gameObject(), {90, 90, 20, 20}, kWhite);
    // And one behind it, drawn later in the scene but sorted lower.
    auto* under = GameObject::Create("Under")->AddComponent<Canvas>();
    under->referenceResolution = {200, 200};
    under->sortingOrder = -1;
    Box("Floor", under->gameObject(), {0, 0, 200, 200}, kWhite);

    EXPECT_EQ(Names(EventSystem::RaycastAll({100, 100})),
              (std::vector<std::string>{"Popup", "Front", "Back", "Floor"}));
    EXPECT_EQ(Names(EventSystem::RaycastAll({10, 10})), (std::vector<std::string>{"Back", "Floor"}));
    // A mask clips ray casts as it clips drawing.
    back->gameObject()->AddComponent<RectMask2D>();
    back->rectTransform()->sizeDelta = {120, 120};
    EXPECT_EQ(Names(EventSystem::RaycastAll({115, 115})), (std::vector<std::string>{"Front", "Back", "Floor"}));
    EXPECT_EQ(Names(EventSystem::RaycastAll({130, 130})), (std::vector<std::string>{"Floor"}));
}

TEST_F(UiTest, ButtonShowsItsStatesAndClicksOnlyWhenReleasedOnIt) {
    auto* img = Box("Btn", nullptr, {50, 50, 100, 100}, kWhite);
    auto* b = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Engine::Step();
    EXPECT_EQ(b->currentState(), Selectable::State::Normal);
    Input::InjectMouseMove({100, 100});
    Engine::Step();
    EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
    Input::InjectMouseButton(0, true, {100, 100});
    Engine::Step();
    EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
    EXPECT_PIXEL(100, 100, b->colors.pressedColor);
    // Released beside it: no click.
    Input::InjectMouseButton(0, false, {10, 10});
    Engine::Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentState(), Selectable::State::Normal);
    Click({100, 100});
    EXPECT_EQ(clicks, 1);
    // A right click is not a click.
    Input::InjectMouseButton(1, true, {100, 100});
    Input::InjectMouseButton(1, false, {100, 100});
    Engine::Step();
    EXPECT_EQ(clicks, 1);
    // Not interactable, by itself or through a group: the disabled look and no clicks.
    b->interactable = false;
    Click({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
    b->interactable = true;
    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Click({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TogglesOfAGroupExcludeEachOther) {
    auto* groupGo = GameObject::Create("Group", canvas->gameObject());
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> ts;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* img = Box(Numbered("T", i), groupGo, {10.0f + 60 * i, 10, 50, 50}, kWhite);
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->graphic = Box("Check", img->gameObject(), {10, 10, 30, 30}, kRed);
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        ts.push_back(t);
    }
    Engine::Step();
    EXPECT_PIXEL(35, 35, kRed);
    EXPECT_PIXEL(95, 35, kWhite);
    Click({95, 35});
    EXPECT_FALSE(ts[0]->isOn());
    EXPECT_TRUE(ts[1]->isOn());
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0}));
    EXPECT_PIXEL(35, 35, kWhite);
    EXPECT_PIXEL(95, 35, kRed);
    // The last one on stays on unless the group allows none.
    Click({95, 35});
    EXPECT_TRUE(ts[1]->isOn());
    group->allowSwitchOff = true;
    Click({95, 35});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, SliderFollowsThePointerAndMovesItsFill) {
    auto* bg = Box("Slider", nullptr, {0, 90, 200, 20}, kWhite);
    auto* s = bg->gameObject()->AddComponent<Slider>();
    auto* area = RectTransform::Of(GameObject::Create("Fill Area", bg->gameObject()));
    area->Stretch();
    auto* fill = GameObject::Create("Fill", area->gameObject())->AddComponent<Image>();
    fill->color = kRed;
    fill->rectTransform()->Stretch();
    s->fillRect = fill->rectTransform();
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Input::InjectMouseButton(0, true, {52, 100});
    Engine::Step();
    EXPECT_EQ(s->value(), 3);
    Input::InjectMouseMove({160, 100});
    Engine::Step();
    EXPECT_EQ(s->value(), 8);
    Input::InjectMouseMove({400, 100});  // past the end
    Input::InjectMouseButton(0, false, {400, 100});
    Engine::Step();
    EXPECT_EQ(s->value(), 10);
    EXPECT_EQ(seen, (std::vector<float>{3, 8, 10}));
    s->SetValueWithoutNotify(5);
    Engine::Step();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_PIXEL(90, 100, kRed);
    EXPECT_PIXEL(110, 100, kWhite);
}

class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = Box("View", nullptr, {50, 50, 100, 100}, kWhite);
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        auto* content = RectTransform::Of(GameObject::Create("Content", view->gameObject()));
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->childForceExpandHeight = false;
        layout->childControlWidth = true;
        auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) {
            auto* row = GameObject::Create(Numbered("Row", i), content->gameObject())->AddComponent<Image>();
            row->color = i % 2 ? kRed : kBlue;
            row->rectTransform()->sizeDelta = {0, 40};
        }
        scroll->content = content;
        scroll->horizontal = false;
        Engine::Step();
    }
    void Drag(Vec2 from, Vec2 to, int steps) {
        Input::InjectMouseButton(0, true, from);
        Engine::Step();
        for (int i = 1; i <= steps; ++i) {
            Input::InjectMouseMove(Vec2::Lerp(from, to, float(i) / steps));
            Engine::Step();
        }
        Input::InjectMouseButton(0, false, to);
        Engine::Step();
    }
    Image* view = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, ContentSizeComesFromItsLayoutAndMasksClip) {
    EXPECT_EQ(scroll->content->size(), (Vec2{100, 400}));
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4);
    EXPECT_PIXEL(100, 140, kBlue);  // first row at the top
    EXPECT_PIXEL(100, 100, kRed);
    EXPECT_PIXEL(100, 160, kBlack);  // nothing shows outside the view: above it,
    EXPECT_PIXEL(100, 20, kBlack);   // nor below, where the later rows are clipped
}

TEST_F(ScrollTest, DragMovesContentAndInertiaCarriesItOn) {
    Drag({100, 60}, {100, 120}, 6);  // a quick flick upwards by 60 pixels
    float afterDrag = scroll->content->anchoredPosition.y;
    EXPECT_NEAR(afterDrag, 60, 12);
    EXPECT_GT(scroll->velocity.y, 100);
    Engine::StepFrames(30);
    float later = scroll->content->anchoredPosition.y;
    EXPECT_GT(later, afterDrag + 10);
    Engine::StepFrames(600);
    EXPECT_EQ(scroll->velocity.y, 0);
    // It never rests beyond the end: 300 units of scrolling in all.
    EXPECT_LE(scroll->content->anchoredPosition.y, 300.5f);
}

TEST_F(ScrollTest, ElasticSpringsBackAndClampedStops) {
    Drag({100, 140}, {100, 60}, 8);  // pulled down past the top
    EXPECT_LT(scroll->content->anchoredPosition.y, -5);
    EXPECT_GT(scroll->content->anchoredPosition.y, -80);  // follows less than the pointer moved
    Engine::StepFrames(60);
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 0, 0.5);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({100, 140}, {100, 60}, 8);
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 0, 0.01);
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 300, 0.01);
    // A click without movement on a row is no drag.
    Click({100, 100});
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(UiTest, LayoutGroupsPlaceTheirChildren) {
    auto* row = Box("Row", nullptr, {0, 0, 200, 50}, kWhite)->gameObject();
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 5, 5};
    h->spacing = 5;
    h->childForceExpandWidth = false;
    h->childAlignment = TextAnchor::MiddleLeft;
    std::vector<Image*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Box(Numbered("K", i), row, {0, 0, 20.0f + 10 * i, 20}, kRed));
    kids[1]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(kids[0]->rectTransform()->canvasRect(), (Rect{10, 15, 20, 20}));
    EXPECT_EQ(kids[2]->rectTransform()->canvasRect(), (Rect{35, 15, 40, 20}));
    // Expanding spreads the free space over the slots; controlling sizes fills them.
    h->childForceExpandWidth = true;
    h->childControlWidth = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(kids[0]->rectTransform()->canvasRect(), (Rect{10, 15, 87.5f, 20}));
    EXPECT_EQ(kids[2]->rectTransform()->canvasRect(), (Rect{102.5f, 15, 87.5f, 20}));

    auto* grid = Box("Grid", nullptr, {0, 0, 200, 200}, kWhite)->gameObject();
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {40, 30};
    g->spacing = {10, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    std::vector<Image*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box(Numbered("C", i), grid, {}, kBlue));
    auto* fit = grid->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(grid->GetComponent<RectTransform>()->size(), (Vec2{140, 65}));
    EXPECT_EQ(cells[0]->rectTransform()->canvasRect(), (Rect{0, 35, 40, 30}));
    EXPECT_EQ(cells[2]->rectTransform()->canvasRect(), (Rect{100, 35, 40, 30}));
    EXPECT_EQ(cells[4]->rectTransform()->canvasRect(), (Rect{50, 0, 40, 30}));
}

// A column places each child under the last, whatever its length: a few children, and more
// than a group keeps its slots' sizes for without the heap.
TEST_F(UiTest, AColumnStacksEveryChildShortOrLong) {
    for (int count : {3, 40}) {
        auto* column = Box("Column", nullptr, {0, 0, 100, 4000}, kWhite)->gameObject();
        auto* v = column->AddComponent<VerticalLayoutGroup>();
        v->padding = {0, 0, 4, 0};
        v->spacing = 2;
        v->childForceExpandHeight = false;
        std::vector<Image*> kids;
        for (int i = 0; i < count; ++i)
            kids.push_back(Box(Numbered("K", i), column, {0, 0, 50, 10.0f + static_cast<float>(i % 4)}, kRed));
        Canvas::ForceUpdateCanvases();
        float top = 4000 - 4;
        for (int i = 0; i < count; ++i) {
            const float h = 10.0f + static_cast<float>(i % 4);
            EXPECT_EQ(kids[static_cast<size_t>(i)]->rectTransform()->canvasRect(), (Rect{0, top - h, 50, h}))
                << count << " children, child " << i;
            top -= h + 2;
        }
        Destroy(column);
        Engine::Step();
    }
}

TEST_F(UiTest, ImageKindsFillAndKeepAspect) {
    auto* img = Box("Bar", nullptr, {0, 0, 200, 200}, kRed);
    img->type = Image::Type::Filled;
    img->fillAmount = 0.25f;
    Engine::Step();
    EXPECT_PIXEL(40, 100, kRed);
    EXPECT_PIXEL(60, 100, kBlack);
    img->sprite = Sprite::Create(2, 1, {kWhite, kBlue});
    img->color = kWhite;
    img->fillOrigin = 1;  // from the right
    img->fillAmount = 0.5f;
    Engine::Step();
    EXPECT_PIXEL(90, 100, kBlack);
    EXPECT_PIXEL(150, 100, kBlue);
    img->type = Image::Type::Simple;
    img->preserveAspect = true;  // 2:1 in a square: a band 100 high
    Engine::Step();
    EXPECT_PIXEL(50, 100, kWhite);
    EXPECT_PIXEL(50, 160, kBlack);
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), (Vec2{2, 1}));

    // Sliced: a 12-pixel frame with 4-pixel red borders keeps them 4 pixels wide at any size.
    std::vector<Color> px(144, kBlue);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 4 || x >= 8 || y < 4 || y >= 8) px[y * 12 + x] = kRed;
    auto frame = Sprite::Create(12, 12, px);
    frame->SetBorder({4, 4, 4, 4});
    auto* sliced = Box("Frame", nullptr, {20, 20, 160, 100}, kWhite);
    sliced->sprite = frame;
    sliced->type = Image::Type::Sliced;
    Engine::Step();
    EXPECT_PIXEL(22, 60, kRed);
    EXPECT_PIXEL(177, 60, kRed);
    EXPECT_PIXEL(100, 117, kRed);
    EXPECT_PIXEL(30, 60, kBlue);
    EXPECT_PIXEL(100, 28, kBlue);
}

TEST_F(UiTest, RichTextColoursSizesAndChineseGlyphs) {
    auto* t = GameObject::Create("T", canvas->gameObject())->AddComponent<Text>();
    t->rectTransform()->Stretch();
    t->color = kWhite;
    t->fontSize = 40;
    t->text = "<color=#ff0000>HH</color>";
    Engine::Step();
    int red = 0, white = 0;
    for (int x = 0; x < 200; x += 2)
        for (int y = 100; y < 200; y += 2) {
            Color c = Display::ReadPixel(x, y);
            red += Near(c, kRed, 0.15f);
            white += Near(c, kWhite, 0.15f);
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(white, 0);

    TextStyle st;
    st.size = 20;
    Vec2 plain = Fonts::Measure("Hello", st), big = Fonts::Measure("<size=40>Hello</size>", st);
    EXPECT_GT(big.x, plain.x * 1.8f);
    EXPECT_GT(big.y, plain.y * 1.5f);
    EXPECT_EQ(Fonts::Measure("<b>unclosed", st).x, Fonts::Measure("<b>unclosed</b>", st).x);
    EXPECT_GT(Fonts::Measure("<nope>", st).x, 0);  // unknown tags stay as text
    // Wrapping breaks between words and anywhere in Chinese.
    EXPECT_GT(Fonts::Measure("one two three four", st, 60).y, plain.y * 2.5f);
    Vec2 cjk = Fonts::Measure("你好世界你好世界", st, 60);
    EXPECT_GT(cjk.y, plain.y * 2.5f);
    EXPECT_LE(cjk.x, 60);
    t->text = "你好";
    Engine::Step();
    int ink = 0;
    for (int x = 0; x < 200; x += 2)
        for (int y = 100; y < 200; y += 2) ink += Display::ReadPixel(x, y).r > 0.5f;
    EXPECT_GT(ink, 20);
}

// A text under a scaled parent is drawn as much larger as its box: the rows its ink covers.
TEST_F(UiTest, TextGrowsWithTheScaleOfItsParents) {
    auto* holder = GameObject::Create("Holder", canvas->gameObject());
    auto* rt = holder->AddComponent<RectTransform>();
    rt->sizeDelta = {90, 90};
    auto* t = GameObject::Create("T", holder)->AddComponent<Text>();
    t->rectTransform()->Stretch();
    t->color = kWhite;
    t->fontSize = 20;
    t->text = "H";
    auto inkRows = [] {
        int rows = 0;
        for (int y = 0; y < 200; ++y) {
            bool ink = false;
            for (int x = 0; x < 200 && !ink; ++x) ink = Display::ReadPixel(x, y).r > 0.5f;
            rows += ink;
        }
        return rows;
    };
    Engine::Step();
    const int plain = inkRows();
    holder->transform().SetLocalScale({2, 2});
    Engine::Step();
    const int scaled = inkRows();
    EXPECT_GT(plain, 5);
    EXPECT_NEAR(scaled, 2 * plain, 3);
}

}  // namespace

TEST_F(UiTest, LayoutsAndRaycastsFollowSwitchesWithoutATreeChange) {
    auto* row = Box("Row", nullptr, {0, 0, 200, 50}, kWhite)->gameObject();
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = false;
    h->childAlignment = TextAnchor::MiddleLeft;
    auto* kid = Box("K", row, {50, 0, 20, 20}, kRed);
    h->SetEnabled(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(kid->rectTransform()->canvasRect().x, 50) << "a switched-off group places nothing";
    h->SetEnabled(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(kid->rectTransform()->canvasRect().x, 0);
    EXPECT_EQ(Names(EventSystem::RaycastAll({5, 25})), (std::vector<std::string>{"K", "Row"}));
    canvas->SetEnabled(false);
    EXPECT_TRUE(EventSystem::RaycastAll({5, 25}).empty());
    canvas->SetEnabled(true);
    EXPECT_EQ(Names(EventSystem::RaycastAll({5, 25})), (std::vector<std::string>{"K", "Row"}));
}

// A rect's parent and canvas are kept between changes to the tree's shape: switching objects
// and components on and off keeps them (a pool's activations), while moving an object or adding
// or destroying a canvas finds them again.
TEST_F(UiTest, RectLinksFollowTheTreesShapeAndOutliveSwitches) {
    auto* holder = GameObject::Create("Holder");
    auto* kid = RectTransform::Of(GameObject::Create("Kid", holder));
    EXPECT_EQ(kid->rootCanvas(), nullptr);
    const uint64_t shape = ShapeVersion(), tree = TreeVersion();
    holder->SetActive(false);
    holder->SetActive(true);
    canvas->SetEnabled(false);
    canvas->SetEnabled(true);
    EXPECT_EQ(ShapeVersion(), shape) << "switches leave the shape";
    EXPECT_NE(TreeVersion(), tree);
    auto* own = holder->AddComponent<Canvas>();
    EXPECT_EQ(kid->rootCanvas(), own) << "a canvas added above";
    kid->gameObject()->SetParent(canvas->gameObject(), false);
    EXPECT_EQ(kid->rootCanvas(), canvas) << "a move";
    EXPECT_EQ(kid->parentRect(), RectTransform::Of(canvas->gameObject()));
    kid->gameObject()->SetParent(holder, false);
    Destroy(own);
    Engine::Step();
    EXPECT_EQ(kid->rootCanvas(), nullptr) << "a canvas destroyed";
}

TEST_F(UiTest, ARaycastPlacesDeepScaledChildrenAsTheirOwnRectsSay) {
    GameObject* parent = canvas->gameObject();
    RectTransform* deepest = nullptr;
    for (int i = 0; i < 5; ++i) {
        auto* img = Box(Numbered("D", i), parent, {10, 10, 150.0f - 20 * i, 150.0f - 20 * i}, kRed);
        img->rectTransform()->transform().SetLocalScale({0.9f, 1.1f});
        parent = img->gameObject();
        deepest = img->rectTransform();
    }
    GameObject::Create("no rect", parent);  // children below an object without a rect use the screen
    const Rect r = deepest->screenRect();
    const Vec2 inside{r.x + r.w / 2, r.y + r.h / 2};
    const auto hits = EventSystem::RaycastAll(inside);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, deepest->gameObject());
    const auto beside = EventSystem::RaycastAll({r.x + r.w + 1, inside.y});
    ASSERT_FALSE(beside.empty());
    EXPECT_NE(beside.front().gameObject, deepest->gameObject());
    EXPECT_EQ(beside.front().gameObject->name(), "D3");
}

TEST_F(UiTest, DropdownChoosesByValueOrByItsOpenListAndSkipsOutOfRange) {
    auto* img = Box("Dropdown", nullptr, {20, 150, 120, 30}, kWhite);
    auto* dd = img->gameObject()->AddComponent<Dropdown>();
    auto* caption = GameObject::Create("Caption", img->gameObject())->AddComponent<Text>();
    caption->rectTransform()->Stretch();
    dd->captionText = caption;
    std::vector<int> events;
    dd->onValueChanged.AddListener([&](int v) { events.push_back(v); });
    EXPECT_EQ(dd->value(), -1);
    dd->AddOptions({"None", "Rain", "Wind"});
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(caption->text, "None");

    dd->SetValueWithoutNotify(2);
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text, "Wind");
    dd->SetValue(1);
    dd->SetValue(1);  // no change, no event
    EXPECT_EQ(events, std::vector<int>{1});
    EXPECT_EQ(caption->text, "Rain");
    // Out of range on either side: nothing chosen, no event.
    for (int bad : {3, -2}) {
        dd->SetValue(1);
        events.clear();
        dd->SetValue(bad);
        EXPECT_EQ(dd->value(), -1) << bad;
        EXPECT_EQ(caption->text, "") << bad;
        EXPECT_TRUE(events.empty()) << bad;
    }

    // A click opens the list under it; a row's click chooses and closes.
    dd->SetValueWithoutNotify(0);
    events.clear();
    Engine::Step();
    Click({80, 165});
    ASSERT_TRUE(dd->isExpanded());
    Click({80, 75});  // the third row below the dropdown: option 2
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(events, std::vector<int>{2});
    // A second click on the dropdown, or a click beside the list, closes it without a choice.
    for (Vec2 away : {Vec2{80, 165}, Vec2{190, 20}}) {
        Click({80, 165});
        ASSERT_TRUE(dd->isExpanded());
        Click(away);
        EXPECT_FALSE(dd->isExpanded());
        EXPECT_EQ(dd->value(), 2);
    }
    // The open list lies over a later sibling and takes its clicks.
    auto* below = Box("Below", nullptr, {20, 60, 120, 90}, kGreen);
    int belowClicks = 0;
    below->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++belowClicks; });
    Click({80, 165});
    Click({80, 135});  // the first row, over the later box
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(belowClicks, 0);
    dd->ClearOptions();
    EXPECT_EQ(dd->value(), -1);
    EXPECT_EQ(caption->text, "");
}

TEST_F(UiTest, InputFieldTakesTypedTextAndEndsTheEditOnReturnOrAClickAway) {
    auto* img = Box("Input", nullptr, {20, 100, 160, 30}, kWhite);
    auto* field = img->gameObject()->AddComponent<InputField>();
    auto* shown = GameObject::Create("Text", img->gameObject())->AddComponent<Text>();
    shown->rectTransform()->Stretch();
    auto* hint = GameObject::Create("Hint", img->gameObject())->AddComponent<Text>();
    hint->text = "type here";
    field->textComponent = shown;
    field->placeholder = hint;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });

    field->SetTextWithoutNotify("ab");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(shown->text, "ab");
    EXPECT_FALSE(hint->enabled());
    field->SetText("");
    EXPECT_EQ(changes, std::vector<std::string>{""});
    EXPECT_TRUE(hint->enabled());
    changes.clear();

    // Typing reaches only a focused field.
    Input::InjectText("x");
    Engine::Step();
    EXPECT_EQ(field->text(), "");
    Engine::Step();
    Click({100, 115});
    EXPECT_TRUE(field->isFocused());
    Input::InjectText("Card");
    Engine::Step();
    Input::InjectText("_火");
    Engine::Step();
    EXPECT_EQ(field->text(), "Card_火");
    Input::InjectKey(KeyCode::Backspace, true);
    Engine::Step();
    Input::InjectKey(KeyCode::Backspace, false);
    EXPECT_EQ(field->text(), "Card_");  // one code point, not one byte
    EXPECT_EQ(changes, (std::vector<std::string>{"Card", "Card_火", "Card_"}));
    Input::InjectKey(KeyCode::Return, true);
    Engine::Step();
    Input::InjectKey(KeyCode::Return, false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Card_"});

    // A click elsewhere ends the edit too; the limit cuts typed text.
    field->characterLimit = 6;
    Click({100, 115});
    Input::InjectText("xyz");
    Engine::Step();
    EXPECT_EQ(field->text(), "Card_x");
    Click({100, 20});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Card_", "Card_x"}));
}

// Chinese and Japanese lines break between characters, but a line never starts with closing
// punctuation, never ends with an opening bracket, and a katakana word stays whole unless it is
// wider than the line; Latin words stay whole as before.
TEST_F(UiTest, WrappingKeepsPunctuationAndKatakanaWordsWithTheirNeighbours) {
    const auto font = Localization::FontFor("Japanese");
    if (!font) GTEST_SKIP() << "fonts-wqy-microhei not installed";
    TextStyle st;
    st.size = 20;
    st.font = font->string();
    auto lines = [&](const std::string& text, float width) {
        const TextLayoutInfo info = Fonts::LayoutInfo(text, st, width);
        std::vector<std::string> out;
        for (const auto& l : info.lines) {
            std::u32string u(info.characters.begin() + l.firstCharacter,
                             info.characters.begin() + l.firstCharacter + l.characterCount);
            std::string utf8;
            for (char32_t c : u) {
                if (c == U' ') continue;
                if (c < 0x80) utf8 += static_cast<char>(c);
                else if (c < 0x800) utf8 += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
                else utf8 += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
            }
            out.push_back(utf8);
        }
        return out;
    };
    const float em = Fonts::Measure("中", st).x;
    struct Case {
        const char* text;
        float widthInEms;
        std::vector<std::string> want;
    } cases[] = {
        // The stop goes down with the characters before it rather than alone, and a last line
        // of one character and its stop takes one more from the line above.
        {"造成五点伤害。", 6.5f, {"造成五点", "伤害。"}},
        {"マスをタップすると、その上にあるものが見られる。", 22.5f,
         {"マスをタップすると、その上にあるものが見ら", "れる。"}},
        // Only as many lines as before: a last line that can't take more stays as it is.
        {"造成伤害。", 4.5f, {"造成伤", "害。"}},
        {"受到伤害，然后抽牌。", 4.5f, {"受到伤", "害，然后", "抽牌。"}},
        // An opening bracket goes down with what it opens.
        {"获得一层「力量」", 5.5f, {"获得一层", "「力量」"}},
        // A katakana word goes down whole.
        {"使用クイックストライク", 10.5f, {"使用", "クイックストライク"}},
        {"クイックストライクを使う", 9.5f, {"クイックストライク", "を使う"}},
        // Wider than the line, it breaks, but never before a small kana or the long-vowel mark.
        {"クイックストライク", 3.5f, {"クイッ", "クスト", "ライク"}},
        // Latin words keep whole next to Chinese text.
        {"打出Strike两次", 3.5f, {"打出", "Strike两", "次"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.text, c.widthInEms * em), c.want) << c.text;
}

// A ray cast places only the objects above its targets, and searches for groups and masks only
// on the objects that hold a live one: over a tree of groups (off, ignoring their parents, a
// switched-off one before a switched-on one), masks, scales, objects without a rect, graphics
// that take no casts, switched-off objects and rects taken away or added, changed at random
// between casts, it finds what the full walk of the canvas finds for each target.
TEST_F(UiTest, ARaycastsVisitsEqualTheFullWalksAsTheTreeChanges) {
    std::mt19937 rng(20261231);
    auto chance = [&rng](int percent) { return static_cast<int>(rng() % 100) < percent; };
    auto between = [&rng](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng() % 1000) / 1000; };
    std::vector<GameObject*> objects{canvas->gameObject()};
    for (int i = 0; i < 120; ++i) {
        GameObject* parent = objects[rng() % objects.size()];
        auto* go = GameObject::Create(Numbered("N", i), parent);
        if (chance(90)) {
            auto* rt = RectTransform::Of(go);
            PlaceBottomLeft(rt, {between(-20, 80), between(-20, 80), between(10, 120), between(10, 120)});
            go->transform().SetLocalScale({between(0.6f, 1.4f), between(0.6f, 1.4f)});
        }
        if (chance(70)) go->AddComponent<Image>()->raycastTarget = chance(75);
        if (chance(15)) {
            auto* cg = go->AddComponent<CanvasGroup>();
            cg->alpha = between(0.2f, 1);
            cg->interactable = chance(70);
            cg->blocksRaycasts = chance(80);
            cg->ignoreParentGroups = chance(20);
            if (chance(25)) {
                cg->SetEnabled(false);  // the first group is off: a second one on is not asked
                go->AddComponent<CanvasGroup>()->blocksRaycasts = false;
            }
        }
        if (chance(10)) go->AddComponent<RectMask2D>();
        objects.push_back(go);
    }
    auto compare = [&](int round) {
        std::vector<detail::UIVisit> full, cast;
        detail::WalkCanvas(*canvas, [&](const detail::UIVisit& v) {
            if (v.graphic->raycastTarget) full.push_back(v);
        });
        detail::WalkCastTargets(*canvas, [&](const detail::UIVisit& v) { cast.push_back(v); });
        ASSERT_EQ(cast.size(), full.size()) << "round " << round;
        for (size_t i = 0; i < full.size(); ++i) {
            const detail::UIVisit &a = cast[i], &b = full[i];
            const std::string at = "round " + std::to_string(round) + ", " + b.graphic->gameObject()->name();
            EXPECT_EQ(a.graphic, b.graphic) << at;
            EXPECT_EQ(a.screen, b.screen) << at;
            EXPECT_EQ(a.clip, b.clip) << at;
            EXPECT_EQ(a.alpha, b.alpha) << at;
            EXPECT_EQ(a.interactable, b.interactable) << at;
            EXPECT_EQ(a.blocksRaycasts, b.blocksRaycasts) << at;
            EXPECT_EQ(a.scale, b.scale) << at;
        }
    };
    compare(0);
    for (int round = 1; round <= 40; ++round) {
        for (int change = 0; change < 4; ++change) {
            GameObject* go = objects[1 + rng() % (objects.size() - 1)];
            switch (rng() % 7) {
                case 0:
                    go->SetActive(!go->activeSelf());
                    break;
                case 1:
                    if (auto* cg = go->GetComponent<CanvasGroup>()) cg->SetEnabled(!cg->enabled());
                    else go->AddComponent<CanvasGroup>()->blocksRaycasts = chance(50);
                    break;
                case 2:
                    if (auto* m = go->GetComponent<RectMask2D>()) m->SetEnabled(!m->enabled());
                    else go->AddComponent<RectMask2D>();
                    break;
                case 3: {
                    // Under another object that does not lie below it.
                    GameObject* to = objects[rng() % objects.size()];
                    bool below = false;
                    for (GameObject* g = to; g; g = g->parent()) below = below || g == go;
                    if (!below) go->SetParent(to, false);
                    break;
                }
                case 4:
                    if (auto* rt = go->GetComponent<RectTransform>()) rt->anchoredPosition += {between(-15, 15), 0};
                    go->transform().SetLocalScale({between(0.6f, 1.4f), between(0.6f, 1.4f)});
                    break;
                case 5:
                    if (auto* img = go->GetComponent<Image>()) img->raycastTarget = !img->raycastTarget;
                    break;
                default:
                    // A rect taken away (its children then lie on the screen) or given back.
                    if (auto* rt = go->GetComponent<RectTransform>()) {
                        Destroy(rt);
                        Engine::Step();
                    } else {
                        PlaceBottomLeft(RectTransform::Of(go),
                                        {between(-20, 80), between(-20, 80), between(10, 120), between(10, 120)});
                    }
                    break;
            }
        }
        compare(round);
    }
}
