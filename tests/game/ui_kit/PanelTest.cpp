/*
 * Checks how a canvas opens and closes its panels by object name, and how open panels stop the
 * game's time. The panel fixture builds two time-stop panels that share a group and a third panel
 * outside it, and the tests compare their enable and disable counts with what the canvas reports
 * as open. The time-stop count is static, shared by all panels, so the time scale depends on how
 * many of them are open together. The last tests use the plain kit fixture for the edge
 * decoration, line breaks in texts and the managers that the canvas builds.
 */
#include "KitFixture.h"
#include "game/ui_kit/CanvasWidgets.h"

namespace {

class CountingPanel : public UIPanel {
public:
    int enables = 0, disables = 0;
    void OnEnable() override {
        // The base handler still has to run; the override adds nothing but a counter to it.
        UIPanel::OnEnable();
        ++enables;
    }
    void OnDisable() override {
        UIPanel::OnDisable();
        ++disables;
    }
};

class PanelTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // A is added before B, and the hierarchy test relies on that child order.
        a = AddPanel<CountingPanel>("UIPanelA", true);
        b = AddPanel<CountingPanel>("UIPanelB", true);
        c = AddPanel<CountingPanel>("UIPanelC");
        MakeCanvas();
        // One group holds A and B, so opening either leaves the other open. C is in no group and
        // closes when another panel opens.
        canvas->PanelGroups = {{{a, b}}};
    }
    CountingPanel *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(PanelTest, OpeningTheOpenPanelRunsNoEnableWorkAndAnUnknownNameIsSilent) {
    CatchLog();
    canvas->OpenPanelByGOName("UIPanelC");
    // The counts of 1 and 0 below show that the second call neither closes and reopens the panel
    // nor enables it twice.
    canvas->OpenPanelByGOName("UIPanelC");
    EXPECT_EQ(c->enables, 1);
    EXPECT_EQ(c->disables, 0);
    canvas->OpenPanelByGOName("NoSuchPanel");
    // A child of that name exists but carries no panel, and it is passed over as quietly as an
    // unknown name.
    eng::GameObject::Create("NotAPanel", root);
    canvas->OpenPanelByGOName("NotAPanel");
    EXPECT_EQ(canvas->GetCurrentOpenning(), c);
    EXPECT_TRUE(lines.empty());
    // Another panel closes the open one first.
    canvas->OpenPanelByGOName("UIPanelA");
    EXPECT_EQ(c->disables, 1);
    EXPECT_EQ(canvas->GetCurrentOpenning(), a);
}

TEST_F(PanelTest, ASharedGroupKeepsBothOpenAndTheFirstInHierarchyIsTheOpenOne) {
    canvas->OpenPanelByGOName("UIPanelB");
    canvas->OpenPanelByGOName("UIPanelA");
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(canvas->GetCurrentOpenning(), a);  // A comes first among the canvas's children
    // The answer follows child order, not opening order: B was opened first, yet A is reported
    // until it moves behind B.
    a->gameObject()->SetSiblingIndex(1);
    EXPECT_EQ(canvas->GetCurrentOpenning(), b);
}

TEST_F(PanelTest, TheTimeStopHoldsUntilTheLastTimeStopPanelClosesAndFlashReopenKeepsIt) {
    canvas->OpenPanelByGOName("UIPanelA");
    canvas->OpenPanelByGOName("UIPanelB");
    EXPECT_EQ(UIPanel::TimeStopActivePanelCnt, 2);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    // The reopen disables and enables B, so its enables go from 1 to 2, but the count must end at
    // 2 again with time still stopped.
    b->FlashReopenPanel();
    EXPECT_EQ(UIPanel::TimeStopActivePanelCnt, 2);
    EXPECT_EQ(b->enables, 2);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    a->ClosePanel();
    EXPECT_EQ(UIPanel::TimeStopActivePanelCnt, 1);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    b->ClosePanel();
    EXPECT_EQ(UIPanel::TimeStopActivePanelCnt, 0);
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(PanelTest, TheTimeStopCountNeverDropsBelowZero) {
    // Made a time-stop panel while already open: its close has no matching enable.
    canvas->OpenPanelByGOName("UIPanelC");
    // C was enabled without being counted. Subtracting for its close would give -1, and opening A
    // would then reach 0 and leave time running, which the second half of the test rules out.
    c->UseTimeStop = true;
    c->ClosePanel();
    EXPECT_EQ(UIPanel::TimeStopActivePanelCnt, 0);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    canvas->OpenPanelByGOName("UIPanelA");
    EXPECT_EQ(eng::Time::timeScale(), 0);
    a->ClosePanel();
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(PanelTest, AReturnPanelOpensOnceAndOneNamingTheOpenPanelReopensNothing) {
    canvas->OpenPanelByGOName("UIPanelC");
    c->SetOnDisabledReturnTo("UIPanelA");
    canvas->OpenPanelByGOName("UIPanelB");  // closes C, which returns to A: A and B share a group
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    // The return name is used up by one close, so a later close of C does not bring A back again.
    EXPECT_TRUE(c->onDisabledReturnTo.empty());

    b->SetOnDisabledReturnTo("UIPanelA");
    // A is already open when B closes, so its enable count has to stay as it is now.
    int aEnables = a->enables;
    b->ClosePanel();
    EXPECT_EQ(a->enables, aEnables);
    EXPECT_EQ(a->disables, 0);
    EXPECT_TRUE(b->onDisabledReturnTo.empty());
    EXPECT_EQ(canvas->GetCurrentOpenning(), a);
}

TEST_F(KitTest, TheEdgeDecorationHidesFromTwiceAsWideAsHigh) {
    struct Case {
        int w, h;
        bool shown;
    };
    // 400 by 200 is exactly twice as wide and already hides the edge, while 398 by 200 is a ratio
    // of 1.99 and keeps it.
    for (Case k : {Case{400, 200, false}, Case{398, 200, true}, Case{500, 200, false}}) {
        Open(k.w, k.h);
        auto* edge = eng::GameObject::Create("Edge", root)->AddComponent<ScreenSupportCanvasEdge>();
        eng::Engine::Step();
        EXPECT_EQ(edge->gameObject()->activeSelf(), k.shown) << k.w << " x " << k.h;
    }
}

TEST_F(KitTest, DealNewLinesTurnsBackslashNIntoLineBreaks) {
    auto* t = eng::GameObject::Create("T", root)->AddComponent<eng::Text>();
    // In the source "\\n" is two characters, a backslash and an n. A lone backslash at the end has
    // no n after it and stays.
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"one\\ntwo", "one\ntwo"}, {"plain", "plain"}, {"end\\", "end\\"}, {"\\n\\n", "\n\n"}}) {
        t->text = in;
        UILocalizationUtil::DealNewLines(t);
        EXPECT_EQ(t->text, out);
    }
}

TEST_F(KitTest, TheCanvasBuildsItsDialogAndAlertManagersAndTheResolutionReadOut) {
    MakeCanvas();
    ASSERT_TRUE(canvas->Confirm);
    ASSERT_TRUE(canvas->AlertMgr);
    ASSERT_TRUE(canvas->EventAlertMgr);
    EXPECT_NE(canvas->AlertMgr.Get(), canvas->EventAlertMgr.Get());
    auto* rd = eng::GameObject::Create("Res", root)->AddComponent<UIResolutionDetector>();
    rd->TxtVal = eng::GameObject::Create("Txt", rd->gameObject())->AddComponent<eng::Text>();
    eng::Engine::Step();
    EXPECT_EQ(rd->TxtVal->text, "400 x 400");
}

}  // namespace
