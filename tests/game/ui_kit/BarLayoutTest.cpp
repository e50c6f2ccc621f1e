/*
 * Checks the dot rows, value bars and layout widgets by building each from bare objects, feeding
 * it numbers and reading back what it shows. The dot rows are put together while their object is
 * inactive and then switched on, so the component goes live with its template and parent already
 * set. Every dot shown is a copy of that template, and the tests follow the copies through
 * previews and refreshes by index, by colour and by identity. Steps of the engine are placed where
 * a widget needs frames to blink, lay out, scroll or drop removed objects.
 */
#include "KitFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/ui_kit/Bars.h"
#include "game/ui_kit/LayoutWidgets.h"

namespace {

class BarTest : public KitTest {
protected:
    // A dot template under parent: a filled and an empty image.
    UIDot* DotTemplate(eng::GameObject* parent) {
        auto* go = Box("DotTmplt", parent, {0, 0, 20, 20})->gameObject();
        auto* dot = go->AddComponent<UIDot>();
        dot->ImgHeartFilled = Box("Filled", go, {0, 0, 20, 20});
        dot->ImgHeartEmpty = Box("Empty", go, {0, 0, 20, 20});
        return dot;
    }
    // Gives the indexes of the blinking dots in row order, so a test can compare them with a plain
    // list.
    static std::vector<int> Previewing(const std::vector<UIDot*>& dots) {
        std::vector<int> out;
        for (size_t i = 0; i < dots.size(); ++i)
            if (dots[i]->IsCostPreviewPlaying()) out.push_back(static_cast<int>(i));
        return out;
    }
    // The sprite is 4 pixels wide and shows 4 / w pixels to the unit, which makes it w units wide:
    // for w = 2 that is 2 pixels to the unit and 4 / 2 = 2 units.
    eng::SpriteRenderer* Sprite(const std::string& name, eng::GameObject* parent, float w) {
        auto* go = eng::GameObject::Create(name, parent);
        auto* sr = go->AddComponent<eng::SpriteRenderer>();
        sr->sprite = eng::Sprite::Solid(4, 4, eng::Color::White());
        sr->sprite->SetPixelsPerUnit(4 / w);
        return sr;
    }
};

TEST_F(BarTest, ACostPreviewBlinksTheDotsTheCostWouldUseAndTheEmptyOnes) {
    auto* barGo = eng::GameObject::Create("APDots", root);
    auto* glg = eng::GameObject::Create("GLG", barGo);
    barGo->SetActive(false);
    auto* bar = barGo->AddComponent<UIDotsBar>();
    bar->GLG = glg;
    bar->DotTmplt = DotTemplate(barGo);
    barGo->SetActive(true);
    struct Case {
        int max, curr, cost;
        std::vector<int> blinking;
    };
    // The blinking runs from dot curr - cost, but not below 0, to the last dot. With 5 of 5 and a
    // cost of 3 it starts at 2. With 4 of 5 and a cost of 2 it also starts at 2, where dots 2 and
    // 3 are the cost and 4 is empty already. A cost of 9 on 3 starts at 0.
    for (const Case& k : {Case{5, 5, 3, {2, 3, 4}}, Case{5, 4, 2, {2, 3, 4}}, Case{5, 4, 0, {4}},
                          Case{3, 3, 9, {0, 1, 2}}, Case{5, 2, 1, {1, 2, 3, 4}}}) {
        bar->Init(k.max, k.curr);
        bar->PreviewAPCost(k.cost);
        std::vector<UIDot*> dots;
        for (auto& d : bar->Dots) dots.push_back(d.Get());
        EXPECT_EQ(Previewing(dots), k.blinking) << k.cost << " on " << k.curr << " of " << k.max;
    }
    // The bar was set up five times with 5, 5, 5, 3 and 5 dots. Five children at the end show that
    // the earlier rows did not pile up.
    EXPECT_EQ(static_cast<int>(glg->childCount()), 5);
}

TEST_F(BarTest, TheAnyAmountRowRebuildsAtOnceAndPreviewsItsDots) {
    auto* barGo = eng::GameObject::Create("APAny", root);
    auto* parent = eng::GameObject::Create("Dots", barGo);
    barGo->SetActive(false);
    auto* bar = barGo->AddComponent<UIDotsBarAnyAmt>();
    bar->DotsParenet = parent;
    bar->DotTmplt = DotTemplate(barGo);
    barGo->SetActive(true);
    bar->RefreshAmt(5);
    // No step between the two refreshes or before the read: the row must count 4 at once, without
    // leftovers of the 5.
    bar->RefreshAmt(4);
    auto dots = bar->CurrentDots();
    ASSERT_EQ(dots.size(), 4u);
    bar->PreviewCost(3);
    // A cost of 3 on 4 dots marks the last three, so dot 0 stays still.
    EXPECT_EQ(Previewing(dots), (std::vector<int>{1, 2, 3}));
    bar->RefreshAmt(0);
    bar->PreviewCost(2);  // no dots: nothing
    EXPECT_TRUE(bar->CurrentDots().empty());
}

// The dots of action points and of mana keep their own colours through previews and refreshes,
// so the two read apart.
TEST_F(BarTest, ADotKeepsItsTemplatesColourAfterAPreviewStops) {
    const eng::Color gold{0.95f, 0.8f, 0.25f, 1}, blue{0.35f, 0.6f, 1, 1};
    for (eng::Color c : {gold, blue}) {
        auto* barGo = eng::GameObject::Create("Dots", root);
        auto* parent = eng::GameObject::Create("Row", barGo);
        barGo->SetActive(false);
        auto* bar = barGo->AddComponent<UIDotsBarAnyAmt>();
        bar->DotsParenet = parent;
        bar->DotTmplt = DotTemplate(barGo);
        // Set before the first refresh, because the dots take their colour from the template when
        // they are copied.
        bar->DotTmplt->ImgHeartFilled->color = c;
        barGo->SetActive(true);
        bar->RefreshAmt(3);
        // On three dots a cost of 2 blinks dots 1 and 2, and the cost of 0 stops them. The refresh
        // to 2 then keeps dots 0 and 1, so the loop looks at one dot that blinked and one that did
        // not.
        bar->PreviewCost(2);
        bar->PreviewCost(0);
        bar->RefreshAmt(2);
        for (UIDot* d : bar->CurrentDots()) {
            EXPECT_FALSE(d->IsCostPreviewPlaying());
            EXPECT_EQ(d->ImgHeartFilled->color, c);
        }
    }
}

// A refresh keeps the row's dots, shown or hidden, so each must come back as a new copy would
// show: filled, opaque, not blinking, in the row's order; a new template (mana for action
// points) replaces them all.
TEST_F(BarTest, ARefreshShowsEveryDotAsANewCopyWouldAndANewTemplateReplacesThem) {
    const eng::Color gold{0.95f, 0.8f, 0.25f, 1}, blue{0.35f, 0.6f, 1, 1};
    auto* barGo = eng::GameObject::Create("APAny", root);
    auto* parent = eng::GameObject::Create("Dots", barGo);
    barGo->SetActive(false);
    auto* bar = barGo->AddComponent<UIDotsBarAnyAmt>();
    bar->DotsParenet = parent;
    UIDot* ap = DotTemplate(barGo);
    ap->ImgHeartFilled->color = gold;
    UIDot* mana = DotTemplate(barGo);
    mana->ImgHeartFilled->color = blue;
    bar->DotTmplt = ap;
    barGo->SetActive(true);
    // Checks the row against what fresh copies of a template in colour c would show. A wrong count
    // leaves this helper at once, before the loop reads any dot.
    auto shows = [&](size_t n, eng::Color c) {
        const auto dots = bar->CurrentDots();
        ASSERT_EQ(dots.size(), n);
        for (UIDot* d : dots) {
            EXPECT_TRUE(d->gameObject()->activeSelf());
            EXPECT_TRUE(d->ImgHeartFilled->gameObject()->activeSelf());
            EXPECT_FALSE(d->ImgHeartEmpty->gameObject()->activeSelf());
            EXPECT_FALSE(d->IsCostPreviewPlaying());
            EXPECT_EQ(d->ImgHeartFilled->color, c);
        }
    };
    bar->RefreshAmt(4);
    // Kept as pointers, so the later comparisons test that the very same dots come back in the
    // same order, not just as many.
    const std::vector<UIDot*> first = bar->CurrentDots();
    // Mid-blink and with an emptied dot, a refresh of the same count.
    bar->PreviewCost(2);
    // Brings the blink to some point midway, so that a refresh has a half-changed look to undo.
    for (int i = 0; i < 10; ++i) eng::Engine::Step();
    first[0]->SetIsFilled(false);
    bar->RefreshAmt(4);
    shows(4, gold);
    EXPECT_EQ(bar->CurrentDots(), first);
    // Points spent mid-blink, then given back: the hidden dots show again in their places as
    // new ones would, and none is copied.
    bar->PreviewCost(4);
    for (int i = 0; i < 10; ++i) eng::Engine::Step();
    // Refs taken before the row shrinks: they would read as empty if the refresh destroyed the two
    // dots, whereas the pointers in first would tell nothing.
    const eng::Ref<UIDot> third = first[2], fourth = first[3];
    bar->RefreshAmt(2);
    shows(2, gold);
    EXPECT_EQ(bar->CurrentDots(), (std::vector<UIDot*>{first[0], first[1]}));
    bar->RefreshAmt(4);
    shows(4, gold);
    ASSERT_TRUE(third && fourth) << "the spent points' dots are kept";
    EXPECT_EQ(bar->CurrentDots(), first);
    bar->RefreshAmt(2);
    // Four dots exist by now, two of them hidden. Going to 5 has to show those two again and add
    // one more.
    bar->RefreshAmt(5);
    shows(5, gold);
    bar->PreviewCost(1);
    // The cost of 1 marks index 4, so the added dot stands at the end of the row.
    EXPECT_EQ(Previewing(bar->CurrentDots()), (std::vector<int>{4}));
    bar->DotTmplt = mana;
    // Three is fewer than the dots the row already has, so reusing them would be possible, but
    // they are gold copies of the old template. The blue colour shows that they were replaced.
    bar->RefreshAmt(3);
    shows(3, blue);
}

TEST_F(BarTest, TheValuePreviewWritesTheChangeOrTwoDashes) {
    auto* tipGo = eng::GameObject::Create("Tip", root);
    auto* tip = tipGo->AddComponent<CorePropPreviewTip>();
    tip->TxtPropVal = eng::GameObject::Create("Txt", tipGo)->AddComponent<eng::TextMesh>();
    tip->DeathPreview = eng::GameObject::Create("Skull", tipGo);
    // The first number wins when it is not zero: {3, -2} shows "+3". The second is used when the
    // first is 0, so {0, -2} shows "-2". Gains carry a plus sign, and two zeros give the dashes.
    for (auto [hp, df, text] : std::vector<std::tuple<int, int, std::string>>{
             {-5, 0, "-5"}, {3, -2, "+3"}, {0, -2, "-2"}, {0, 4, "+4"}, {0, 0, "--"}}) {
        tip->SetPreviewAndShow(hp, df, false);
        EXPECT_EQ(tip->TxtPropVal->text, text);
        EXPECT_FALSE(tip->DeathPreview->activeSelf());
    }
    // With the death flag the skull takes the number's place, and the text object itself is
    // switched off.
    tip->SetPreviewAndShow(-9, 0, true);
    EXPECT_TRUE(tip->DeathPreview->activeSelf());
    EXPECT_FALSE(tip->TxtPropVal->gameObject()->activeSelf());
}

TEST_F(BarTest, AFillBarFillsFromTheLeftAndAMaxOfZeroShowsEmptyWithOneWarning) {
    auto* go = eng::GameObject::Create("HPBar");
    auto* bar = go->AddComponent<SpriteFillProgressBar>();
    bar->BarBG = Sprite("BG", go, 2);
    bar->BarVal = Sprite("Val", go, 1);
    // The pivot lies on the left edge, so a change of width moves the right end and leaves the
    // left one where it is.
    bar->BarVal->sprite->SetPivot({0, 0.5f});
    bar->TxtVal = eng::GameObject::Create("Txt", go)->AddComponent<eng::TextMesh>();
    bar->ValueDispStyle = SpriteFillProgressBar::EValueDispStyle::CurrAndMax;
    bar->SetValues(10, 10);
    // The value sprite is 1 wide on its own and must be stretched to the background's 2 when full.
    // The background is centred on 0, so the left edge of both lies at -1.
    EXPECT_NEAR(bar->BarVal->bounds().w, 2, 1e-4);
    EXPECT_NEAR(bar->BarVal->bounds().x, -1, 1e-4);
    EXPECT_EQ(bar->TxtVal->text, "10 / 10");
    bar->SetValCurrent(5);
    eng::Engine::Step();  // its start measures again and keeps the value
    // Half the value gives half the width: 5 of 10 on a background of 2 is 1.
    EXPECT_NEAR(bar->BarVal->bounds().w, 1, 1e-4);
    bar->SetValCurrent(0);
    EXPECT_FALSE(bar->BarVal->gameObject()->activeSelf());
    CatchLog();
    bar->SetValues(3, 0);
    bar->SetValues(2, -1);
    EXPECT_FALSE(bar->BarVal->gameObject()->activeSelf());
    // Two bad maximums, 0 and -1, and still one line in the log: the bar warns the first time and
    // not again.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(BarTest, SlotAndHeartRowsCountWhatTheyAreGiven) {
    auto* slotGo = eng::GameObject::Create("Slots");
    auto* slots = slotGo->AddComponent<SpriteSlotBar>();
    slots->SlotParent = eng::GameObject::Create("Parent", slotGo);
    auto* tmplt = eng::GameObject::Create("SlotTmplt", slotGo)->AddComponent<SpriteSlotItem>();
    tmplt->SRBG = Sprite("BG", tmplt->gameObject(), 1);
    tmplt->SRFilled = Sprite("Filled", tmplt->gameObject(), 1);
    slots->SlotItemTmplt = tmplt;
    slots->MarginX = 0.5f;
    // The current value of 7 is above the maximum and is cut to 3.
    slots->Init(3, 7);
    ASSERT_EQ(slots->runtimeSlots.size(), 3u);
    EXPECT_EQ(slots->slotCurr, 3);
    // Three slots 1 wide with two gaps of 0.5 between them make 3 + 1 = 4; no gap is counted after
    // the last slot.
    EXPECT_NEAR(slots->GetMaxSlotSize(), 4, 1e-4);
    slots->SetCurr(1);
    // With one slot filled, index 1 is the first that has to be empty.
    EXPECT_EQ(slots->runtimeSlots[1]->State, SpriteSlotItem::EState::Empty);
    slots->Init(0, 0);
    EXPECT_FALSE(slots->SlotParent->activeSelf());

    auto* heartGo = eng::GameObject::Create("Hearts");
    auto* hearts = heartGo->AddComponent<SpriteHeartBar>();
    hearts->HeartParent = eng::GameObject::Create("Parent", heartGo);
    auto* heart = eng::GameObject::Create("HeartTmplt", heartGo)->AddComponent<SpriteHeart>();
    heart->SR = Sprite("SR", heart->gameObject(), 1);
    hearts->HeartTmplt = heart;
    hearts->Init(4, 4);
    eng::Engine::Step();
    EXPECT_EQ(hearts->HeartParent->childCount(), 4);
    // A negative count is taken as 0. The step before counting lets the removed hearts leave their
    // parent.
    hearts->SetCurrHeart(-3);
    eng::Engine::Step();
    EXPECT_EQ(hearts->HeartParent->childCount(), 0);
}

TEST_F(KitTest, AFlexGroupWrapsItsItemsIntoRows) {
    auto* groupGo = eng::GameObject::Create("Flex", root);
    auto* rt = eng::RectTransform::Of(groupGo);
    rt->sizeDelta = {250, 400};
    auto* flex = groupGo->AddComponent<UIFlexItemGroup>();
    // The two numbers work differently. The 10 is the gap after an item, so the second starts at
    // 100 + 10 = 110. The 120 is the whole distance from one row to the next, not a gap added to
    // the height of 100.
    flex->GridSpace = {10, 120};
    std::vector<eng::RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item = eng::RectTransform::Of(eng::GameObject::Create("Item" + std::to_string(i), groupGo));
        item->sizeDelta = {100, 100};
        items.push_back(item);
    }
    eng::Engine::Step();
    EXPECT_EQ(items[0]->anchoredPosition, (eng::Vec2{0, 0}));
    EXPECT_EQ(items[1]->anchoredPosition, (eng::Vec2{110, 0}));
    // In the first row the third item would start at 220 and end at 320, beyond the width of 250,
    // so it opens the second row at x 0.
    EXPECT_EQ(items[2]->anchoredPosition, (eng::Vec2{0, -120}));

    auto* col = eng::GameObject::Create("Column", root)->AddComponent<VLayoutGroup>();
    col->Space = 5;
    for (int i = 0; i < 2; ++i)
        eng::RectTransform::Of(eng::GameObject::Create("Row", col->gameObject()))->sizeDelta = {50, 30};
    col->RefreshUIPos();
    // Here Space is a true gap: the second row starts below the first one's height of 30 plus 5.
    // The refresh is called directly, so no step is needed.
    EXPECT_EQ(eng::RectTransform::Of(col->gameObject()->GetChild(1))->anchoredPosition, (eng::Vec2{0, -35}));
}

class ScrollTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        auto* maskGo = Box("Mask", root, {0, 0, 200, 40})->gameObject();
        maskGo->AddComponent<eng::RectMask2D>();
        auto* txtGo = eng::GameObject::Create("Txt", maskGo);
        scroll = maskGo->AddComponent<UIAutoScrollingText>();
        scroll->Txt = txtGo->AddComponent<eng::Text>();
        scroll->Txt->fontSize = 20;
        // Without wrapping the text stays on one line and can grow wider than the mask, which is
        // what sets off the scrolling.
        scroll->Txt->style.wrap = false;
        eng::RectTransform::Of(txtGo)->sizeDelta = {200, 40};
        scroll->UIMask = eng::RectTransform::Of(maskGo);
    }
    UIAutoScrollingText* scroll = nullptr;
};

TEST_F(ScrollTest, ATextThatFitsNeverScrollsAndALongOneScrollsWithOneCopy) {
    scroll->ScrollThisText("short");
    eng::Engine::StepFrames(30);
    EXPECT_FALSE(scroll->started);
    EXPECT_FALSE(scroll->cloneText);
    EXPECT_EQ(scroll->Txt->rectTransform()->anchoredPosition, (eng::Vec2{0, 0}));

    const std::string longText = "a text far too long to fit into a mask two hundred units wide";
    scroll->ScrollThisText(longText);
    // Scrolling does not begin in the call itself; these frames let the widget start and make its
    // copy.
    eng::Engine::StepFrames(3);
    ASSERT_TRUE(scroll->started);
    ASSERT_TRUE(scroll->cloneText);
    EXPECT_EQ(scroll->cloneText->gameObject()->name(), "TxtToScroll");
    // Held as a Ref so that it reads as empty once the widget destroys this copy.
    eng::Ref<eng::Text> firstCopy = scroll->cloneText;
    eng::Engine::StepFrames(10);
    EXPECT_LT(scroll->Txt->rectTransform()->anchoredPosition.x, 0);
    // Again while scrolling: the old copy goes and it starts over.
    scroll->ScrollThisText(longText + "!");
    eng::Engine::Step();
    // A new text resets the widget: one step later the first copy is gone and scrolling has not
    // begun again, and it takes the next frames to start.
    EXPECT_FALSE(scroll->started);
    EXPECT_FALSE(firstCopy);  // the old copy is gone
    eng::Engine::StepFrames(3);
    EXPECT_TRUE(scroll->started);
    // While scrolling, the shown text carries the gap text at its end, which keeps it apart from
    // the copy. It is therefore not equal to the string that was passed in.
    EXPECT_EQ(scroll->Txt->text, longText + "!" + UIAutoScrollingText::kGapText);
}

}  // namespace
