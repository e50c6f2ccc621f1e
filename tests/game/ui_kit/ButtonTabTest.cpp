/*
 * Drives buttons, delayed buttons and tabs with injected mouse or touch events and stepped frames,
 * then checks which look is active, which callbacks ran and in what order. The fixtures build
 * widgets by hand under the root canvas and record callbacks in counters or string lists that the
 * tests read back. Several widgets are put together under an inactive object and switched on once
 * their fields are set, because enabling is what starts their work. The pointer helpers step the
 * engine themselves, so a check right after one already sees the effect of that event.
 */
#include "KitFixture.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/Tabs.h"

namespace {

class ButtonTest : public KitTest {
protected:
    // A ButtonEX with all its looks as children.
    ButtonEX* MakeButtonEX(bool withPressed) {
        auto* img = Box("BtnEX", root, {100, 100, 120, 60});
        auto* b = img->gameObject()->AddComponent<ButtonEX>();
        b->NormalGO = eng::GameObject::Create("Normal", img->gameObject());
        b->HoverGO = eng::GameObject::Create("Hover", img->gameObject());
        // Without this look PressedGO stays null, which is the case where the button has to fall
        // back on its hover look.
        if (withPressed) b->PressedGO = eng::GameObject::Create("Pressed", img->gameObject());
        b->SelectedGO = eng::GameObject::Create("Selected", img->gameObject());
        b->Awake();  // the looks were set after creation
        b->OnClickEvent.AddListener([this] { ++clicks; });
        return b;
    }
    // Joins the letters of all active looks in the order N, H, P, S, so a one-letter result also
    // proves that the others are off. If normal and hover were both on, it would give "NH" and
    // fail against "H".
    static std::string Look(ButtonEX* b) {
        std::string s;
        for (auto& [go, name] :
             {std::pair{b->NormalGO, "N"}, {b->HoverGO, "H"}, {b->PressedGO, "P"}, {b->SelectedGO, "S"}})
            if (go && go->activeSelf()) s += name;
        return s;
    }
    int clicks = 0;
};

// Follows one button through two press and release pairs. The looks go N, H, S for the first pair
// and P, N for the second.
TEST_F(ButtonTest, ASelectableButtonExSelectsOnTheFirstPressAndClicksOnTheReleaseThatUnselects) {
    ButtonEX* b = MakeButtonEX(true);
    b->CanBeSelected = true;
    eng::Vec2 p = CentreOf(b->gameObject());
    EXPECT_EQ(Look(b), "N");
    MoveTo(p);
    EXPECT_EQ(Look(b), "H");
    Press(p);
    EXPECT_TRUE(b->isSelected);
    EXPECT_EQ(Look(b), "S");
    // This release belongs to the press that selected the button, so it must not count as a click.
    Release(p);
    EXPECT_EQ(clicks, 0);
    Press(p);
    EXPECT_FALSE(b->isSelected);
    EXPECT_EQ(Look(b), "P");
    Release(p);
    EXPECT_EQ(clicks, 1);
    // The pointer still rests on the button here, yet the expected look after the click is normal,
    // not hover.
    EXPECT_EQ(Look(b), "N");
}

TEST_F(ButtonTest, AButtonExWithoutPressedLookShowsHoverWhilePressedAndClicksOnRelease) {
    ButtonEX* b = MakeButtonEX(false);
    eng::Vec2 p = CentreOf(b->gameObject());
    MoveTo(p);
    Press(p);
    // Look skips the null pressed look, so "H" means the hover look stayed on through the press.
    EXPECT_EQ(Look(b), "H");
    Release(p);
    EXPECT_EQ(clicks, 1);
    // The point lies outside the 400 by 400 screen, so the pointer is over nothing and the hover
    // ends.
    MoveTo({-50, -50});
    EXPECT_EQ(Look(b), "N");
}

// Adds a button that runs its work after the pointer has stayed on it. The tests only move the
// pointer and never press, so entering alone starts the count.
class LongpressTest : public ButtonTest {
protected:
    void SetUp() override {
        // The base must run first: it resets the engine and creates the root that Box needs as a
        // parent.
        ButtonTest::SetUp();
        auto* img = Box("BtnEndRound", root, {100, 100, 120, 60});
        lp = img->gameObject()->AddComponent<ButtonLongpress>();
        auto* sldGo = eng::GameObject::Create("Sld", img->gameObject());
        lp->Sld = sldGo->AddComponent<eng::Slider>();
        lp->GONormalShow = eng::GameObject::Create("Normal", img->gameObject());
        lp->GOPressShow = eng::GameObject::Create("Press", img->gameObject());
        lp->OnLongPressRunDo.AddListener([this] { ++runs; });
        at = CentreOf(img->gameObject());
    }
    bool SliderShown() const { return lp->Sld->gameObject()->activeSelf(); }
    ButtonLongpress* lp = nullptr;
    eng::Vec2 at;
    int runs = 0;
};

TEST_F(LongpressTest, FiresOnceAfterTwoSecondsAlsoWhileTimeStandsStill) {
    eng::Time::SetTimeScale(0);
    MoveTo(at);
    EXPECT_TRUE(lp->GOPressShow->activeSelf());
    // At 60 frames a second this is half of the two seconds, so the slider stands near 0.5. One
    // frame adds about 0.008, so the tolerance allows for the frame that MoveTo has already
    // stepped.
    eng::Engine::StepFrames(60);
    EXPECT_TRUE(SliderShown());
    EXPECT_NEAR(lp->Sld->value(), 0.5f, 0.02f);
    EXPECT_EQ(runs, 0);
    // Together with the 60 frames before and the one in MoveTo this makes 122 frames, or 2.03 s,
    // just past the limit.
    eng::Engine::StepFrames(61);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(SliderShown());
    // Five more seconds without leaving must not start a second run.
    eng::Engine::StepFrames(300);
    EXPECT_EQ(runs, 1);
    // Leave and come back: a new stay runs it again.
    MoveTo({-50, -50});
    MoveTo(at);
    eng::Engine::StepFrames(125);
    EXPECT_EQ(runs, 2);
}

TEST_F(LongpressTest, LeavingEarlyResetsAndAnUnusableButtonNeverShowsItsSlider) {
    MoveTo(at);
    eng::Engine::StepFrames(90);
    MoveTo({-50, -50});
    // The start mark goes back to -1 when the pointer leaves, so no stay is being timed.
    EXPECT_EQ(lp->startAt, -1);
    EXPECT_FALSE(SliderShown());
    EXPECT_TRUE(lp->GONormalShow->activeSelf());
    MoveTo(at);
    eng::Engine::StepFrames(90);  // 1.5 s of the new stay
    // The two stays add up to 3 s, so a run here would mean that the first 1.5 s had been carried
    // over.
    EXPECT_EQ(runs, 0);

    MoveTo({-50, -50});
    // Changed while the pointer is outside, so the next enter is the first event to meet it.
    lp->Usable = false;
    MoveTo(at);
    eng::Engine::StepFrames(200);
    EXPECT_FALSE(SliderShown());
    EXPECT_EQ(runs, 0);
}

// Puts a button that waits on game time next to one that waits on real time. Stopping the time
// scale first and letting it run later tells the two clocks apart.
TEST_F(ButtonTest, DelayedUseWaitsOnGameTimeOrOnRealTime) {
    auto* gameGo = Box("GameTime", root, {0, 0, 50, 50})->gameObject();
    auto* gameBtn = gameGo->AddComponent<eng::Button>();
    auto* shownLater = eng::GameObject::Create("Later", root);
    // The object is off before its component is added, so the delay starts only at the SetActive
    // below, with the list filled and time already stopped.
    gameGo->SetActive(false);
    auto* byGame = gameGo->AddComponent<UIDelayInteractableBtn>();
    byGame->DelayActiveGOList = {shownLater};
    auto* realGo = Box("RealTime", root, {60, 0, 50, 50})->gameObject();
    auto* realBtn = realGo->AddComponent<eng::Button>();
    realGo->SetActive(false);
    realGo->AddComponent<DelayInteractive>();

    eng::Time::SetTimeScale(0);  // a time-stop panel is open
    gameGo->SetActive(true);
    realGo->SetActive(true);
    EXPECT_FALSE(gameBtn->interactable);
    EXPECT_FALSE(realBtn->interactable);
    // Nothing in the test hides this object, so enabling the delay component must have done it.
    EXPECT_FALSE(shownLater->activeSelf());
    // About 2.08 s of real time pass while game time does not move, so only the real-time button
    // may become usable.
    eng::Engine::StepFrames(125);
    EXPECT_FALSE(gameBtn->interactable);
    EXPECT_TRUE(realBtn->interactable);
    eng::Time::SetTimeScale(1);
    eng::Engine::StepFrames(125);
    EXPECT_TRUE(gameBtn->interactable);
    EXPECT_TRUE(shownLater->activeSelf());
}

// Counts first selections and repeated ones separately, so a test can tell which of the two hooks
// a tap reached.
class CountingTab : public UITab {
public:
    int firstSelects = 0, againSelects = 0;
    void DealOnTabSelect() override { ++firstSelects; }
    void DealOnTabSelectAgain() override { ++againSelects; }
};

class TabTest : public KitTest {
protected:
    // A group of n tabs in a row, created inactive and enabled at once.
    void MakeGroup(int n, int defaultIdx) {
        groupGo = eng::GameObject::Create("OperationGC", root);
        eng::RectTransform::Of(groupGo)->Stretch();
        groupGo->SetActive(false);
        for (int i = 0; i < n; ++i) {
            // Tabs are 100 wide and start every 110 units, at 10, 120 and 230, so three of them
            // fit the 400 wide screen without touching.
            auto* img = Box("Tab" + std::to_string(i), groupGo, {10.0f + 110 * static_cast<float>(i), 10, 100, 50});
            auto* tab = img->gameObject()->AddComponent<CountingTab>();
            // The index is captured by value because the loop variable is gone by the time the
            // event runs.
            tab->OnSelectEvents.push_back([this, i] { events.push_back("select" + std::to_string(i)); });
            tab->OnUnselectEvents.push_back([this, i] { events.push_back("unselect" + std::to_string(i)); });
            tabs.push_back(tab);
        }
        group = groupGo->AddComponent<UITabGroupCtrl>();
        group->TabItemParent = groupGo;
        // Passed on unchecked, so a test can ask for an index that no tab has.
        group->DefaultSelectIdx = defaultIdx;
        groupGo->SetActive(true);  // created: the group reloads its tabs, enabled: selects the default
    }
    eng::GameObject* groupGo = nullptr;
    UITabGroupCtrl* group = nullptr;
    std::vector<CountingTab*> tabs;
    std::vector<std::string> events;
};

TEST_F(TabTest, ATapSelectsATabAndATapOnTheSelectedOneRunsOnlyItsSelectAgain) {
    MakeGroup(3, 0);
    EXPECT_EQ(tabs[0]->State, UITab::EState::Selected);
    EXPECT_EQ(tabs[0]->firstSelects, 1);
    // Drops the event of the default selection, leaving only what the tap causes.
    events.clear();
    TapOn(tabs[2]->gameObject());
    EXPECT_EQ(group->CurrentSelected.Get(), tabs[2]);
    EXPECT_EQ(tabs[0]->State, UITab::EState::Unselected);
    // The old tab is unselected before the new one is selected, and the test fixes that order.
    EXPECT_EQ(events, (std::vector<std::string>{"unselect0", "select2"}));
    events.clear();
    group->CurrentSelected = nullptr;  // a group notification would set it again
    TapOn(tabs[2]->gameObject());
    EXPECT_EQ(tabs[2]->firstSelects, 1);
    EXPECT_EQ(tabs[2]->againSelects, 1);
    EXPECT_TRUE(events.empty());
    // Still null, so the repeated tap did not go through the group's selection at all.
    EXPECT_FALSE(group->CurrentSelected);
}

TEST_F(TabTest, AGroupDisabledAndEnabledSelectsItsDefaultAgainWithItsFirstSelectWork) {
    MakeGroup(2, 1);
    EXPECT_EQ(tabs[1]->firstSelects, 1);
    groupGo->SetActive(false);
    // Disabling the group unselects its tab. That is why the next enable counts as a first
    // selection and not as a repeat.
    EXPECT_EQ(tabs[1]->State, UITab::EState::Unselected);
    groupGo->SetActive(true);
    EXPECT_EQ(tabs[1]->firstSelects, 2);
    EXPECT_EQ(tabs[1]->againSelects, 0);
    EXPECT_EQ(tabs[1]->State, UITab::EState::Selected);
    // No tab: the trickster panels start with none chosen.
    group->RcvThisTabSelected(nullptr);
    EXPECT_EQ(tabs[1]->State, UITab::EState::Unselected);
}

TEST_F(TabTest, AGroupReloadedWithTooFewTabsLogsOneErrorAndSelectsNone) {
    // Must come before MakeGroup, since the error is logged while the group is being switched on.
    CatchLog();
    MakeGroup(2, 3);
    // With two tabs only 0 and 1 are valid, so index 3 fails. The reload and the enable together
    // may report it just once.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(group->CurrentSelected);
    for (auto* t : tabs) EXPECT_EQ(t->State, UITab::EState::Unselected);
}

}  // namespace

namespace {

// A touch counts as a pointer that enters, presses, releases and leaves.
void Touch(eng::Vec2 p) {
    // Began and Ended each get a frame of their own, so the press and the release arrive as
    // separate events.
    eng::Input::InjectTouch(0, eng::TouchPhase::Began, p);
    eng::Engine::Step();
    eng::Input::InjectTouch(0, eng::TouchPhase::Ended, p);
    eng::Engine::Step();
    eng::Engine::Step();
}

TEST_F(KitTest, ATouchOnAButtonSSelectsItInItsGroupMovesThePointerAndClicks) {
    auto* groupGo = eng::GameObject::Create("Menu", root);
    eng::RectTransform::Of(groupGo)->Stretch();
    groupGo->SetActive(false);
    std::vector<ButtonS*> buttons;
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        // The bottoms lie at 300, 220 and 140 with a height of 60, which leaves gaps of 20 so that
        // a touch hits one button only.
        auto* img = Box("Item" + std::to_string(i), groupGo, {100, 300 - 80.0f * static_cast<float>(i), 200, 60});
        auto* b = img->gameObject()->AddComponent<ButtonS>();
        b->SelectedGO = eng::GameObject::Create("Sel", img->gameObject());
        b->UnselectedGO = eng::GameObject::Create("Unsel", img->gameObject());
        b->OnHover.AddListener([&seen, i] { seen.push_back("hover" + std::to_string(i)); });
        b->OnClickDo.AddListener([&seen, i] { seen.push_back("click" + std::to_string(i)); });
        buttons.push_back(b);
    }
    buttons[2]->gameObject()->SetActive(false);  // only active buttons join
    auto* group = groupGo->AddComponent<ButtonSGroup>();
    auto* marker = eng::GameObject::Create("Pointer", root);
    group->PointerGO = marker;
    group->PointerOffset = {-10, 0};
    groupGo->SetActive(true);
    eng::Engine::Step();  // its start gathers them again
    ASSERT_EQ(group->ActiveChildButtons.size(), 2u);
    // The first active button is selected without any input. It raises no hover event, as the list
    // checked below starts with "hover1".
    EXPECT_EQ(group->CurrSelect.Get(), buttons[0]);
    Touch(CentreOf(buttons[1]->gameObject()));
    EXPECT_EQ(group->CurrSelect.Get(), buttons[1]);
    EXPECT_TRUE(buttons[1]->SelectedGO->activeSelf());
    EXPECT_FALSE(buttons[0]->SelectedGO->activeSelf());
    EXPECT_EQ(seen, (std::vector<std::string>{"hover1", "click1"}));
    // The marker goes to the button's pivot (its bottom-left here), then by the offset less half
    // the button's width.
    eng::Rect m = eng::RectTransform::Of(marker)->canvasRect(),
              b = eng::RectTransform::Of(buttons[1]->gameObject())->canvasRect();
    // The offset of -10 less half of the width of 200 gives -110 in x, while y keeps its offset of
    // 0.
    EXPECT_NEAR((m.x + m.w / 2) - b.x, -110, 0.5f);
    EXPECT_NEAR((m.y + m.h / 2) - b.y, 0, 0.5f);
}

TEST_F(KitTest, TabHeadsSelectByTapAndATapOnTheSelectedHeadRunsTheSelectAgainWork) {
    auto* ctrlGo = eng::GameObject::Create("TabCtrl", root);
    eng::RectTransform::Of(ctrlGo)->Stretch();
    auto* ctrl = ctrlGo->AddComponent<UITabCtrl>();
    int firsts = 0, agains = 0;
    ctrl->OnSelectedDoOut = [&] { ++firsts; };
    ctrl->OnSelectedAgainDo = [&] { ++agains; };
    std::vector<UITabHead*> heads;
    for (int i = 0; i < 2; ++i) {
        auto* img = Box("Head" + std::to_string(i), ctrlGo, {20 + 150.0f * static_cast<float>(i), 20, 140, 60});
        img->gameObject()->AddComponent<eng::Button>();
        auto* head = img->gameObject()->AddComponent<UITabHead>();
        head->OnSelectImage = Box("Sel", img->gameObject(), {0, 0, 140, 60});
        head->OnUnselectImage = Box("Unsel", img->gameObject(), {0, 0, 140, 60});
        // Both images cover the whole head, so they must let the pointer through to the head's own
        // image and button.
        head->OnSelectImage->raycastTarget = head->OnUnselectImage->raycastTarget = false;
        heads.push_back(head);
    }
    ctrl->HeadItemParent = ctrlGo;
    eng::Engine::Step();  // its start reloads the heads
    TapOn(heads[1]->gameObject());
    EXPECT_EQ(ctrl->CurrentSelected.Get(), heads[1]);
    EXPECT_EQ(heads[0]->State, UITabHead::EState::Unselected);
    EXPECT_TRUE(heads[1]->OnSelectImage->gameObject()->activeSelf());
    TapOn(heads[1]->gameObject());
    // Counted from before the heads were loaded, so a total of 1 also shows that loading them ran
    // no select work.
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(agains, 1);
}

}  // namespace
