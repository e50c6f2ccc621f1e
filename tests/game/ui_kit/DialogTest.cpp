/*
 * Checks the confirm dialog and the two kinds of alert that the game canvas offers: what closes
 * them, which callbacks run and in what order. The dialog's callbacks add their names to one
 * shared list, so a test compares whole sequences and notices a callback that should not have run.
 * The alert tests step frames at 60 a second and read the alpha, or tap to see who gets the input.
 */
#include "KitFixture.h"
#include "engine/core/Tween.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"

namespace {

class DialogTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        MakeCanvas();
        dlg = canvas->Confirm.Get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the dialog
        // without checking it.
        ASSERT_TRUE(dlg);
    }
    // The text is copied into the callback, which may run long after the argument is gone.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { order.push_back(what); };
    }
    void Show(const std::string& name) {
        // The close callback comes before the cancel one in the argument list, which is easy to
        // swap by mistake.
        dlg->ShowConfirm(name, Note(name + ".confirm"), Note(name + ".close"), Note(name + ".cancel"));
    }
    eng::GameObject* Btn(const char* name) const { return dlg->gameObject()->Find(std::string("Box/") + name); }

    UIConfirm* dlg = nullptr;
    std::vector<std::string> order;
};

TEST_F(DialogTest, ConfirmCancelAndDeactivateRunTheirCallbackThenTheCloseOne) {
    struct Case {
        const char* how;
        std::vector<std::string> expected;
    };
    // All cases share one dialog, so each later round also proves that it opens again after being
    // closed.
    for (const Case& k : {Case{"confirm", {"q.confirm", "q.close"}}, Case{"cancel", {"q.cancel", "q.close"}},
                          Case{"deactivate", {"q.close"}}}) {
        order.clear();
        Show("q");
        EXPECT_EQ(dlg->TxtContent->text, "q");
        EXPECT_EQ(dlg->TxtCancel->text, "Cancel");
        EXPECT_EQ(dlg->TxtConfirm->text, "Confirm");
        std::string how = k.how;
        if (how == "confirm") TapOn(Btn("BtnConfirm"));
        if (how == "cancel") TapOn(Btn("BtnCancel"));
        // Switching the object off goes past both buttons, so only the close callback is due.
        if (how == "deactivate") dlg->gameObject()->SetActive(false);
        EXPECT_EQ(order, k.expected) << how;
        EXPECT_FALSE(dlg->gameObject()->activeSelf()) << how;
    }
    // Nothing stored: the buttons just close.
    order.clear();
    dlg->ShowConfirm("bare", {}, {}, {});
    dlg->Confirm();
    EXPECT_FALSE(dlg->gameObject()->activeSelf());
    EXPECT_TRUE(order.empty());
}

TEST_F(DialogTest, AReShowReplacesAllThreeCallbacksAndButtonTextsLastOneShowing) {
    Show("first");
    dlg->SetBtnTxt("Skip", "Go");
    EXPECT_EQ(dlg->TxtCancel->text, "Skip");
    Show("second");
    EXPECT_EQ(dlg->TxtContent->text, "second");
    EXPECT_EQ(dlg->TxtCancel->text, "Cancel");
    dlg->Cancel();
    // Nothing of "first" is in the list, not even its close: showing again replaces the callbacks
    // without running them.
    EXPECT_EQ(order, (std::vector<std::string>{"second.cancel", "second.close"}));
}

TEST_F(DialogTest, ACallbackThatAsksAgainLeavesTheNewQuestionOnScreen) {
    dlg->ShowConfirm(
        "new game?",
        [this] {
            order.push_back("first.confirm");
            // Show runs while the first confirm is still being handled, so the dialog must not
            // close afterwards or it would take the new question away.
            Show("tutorial?");
            // Has to follow Show, which sets both button texts back to their defaults.
            dlg->SetBtnTxt("Skip", "Play it");
        },
        Note("first.close"), Note("first.cancel"));
    TapOn(Btn("BtnConfirm"));
    EXPECT_TRUE(dlg->gameObject()->activeSelf());
    EXPECT_EQ(dlg->TxtContent->text, "tutorial?");
    EXPECT_EQ(dlg->TxtCancel->text, "Skip");
    EXPECT_EQ(dlg->TxtConfirm->text, "Play it");
    // "first.close" is missing because the second question had replaced it before the dialog got
    // to closing.
    EXPECT_EQ(order, (std::vector<std::string>{"first.confirm"}));
    TapOn(Btn("BtnCancel"));
    EXPECT_EQ(order, (std::vector<std::string>{"first.confirm", "tutorial?.cancel", "tutorial?.close"}));
    EXPECT_FALSE(dlg->gameObject()->activeSelf());
}

TEST_F(DialogTest, AnAlertRunsItsTimesWhileTimeStandsStillThenCallsBack) {
    eng::Time::SetTimeScale(0);
    int called = 0;
    UIAlert* alert = canvas->AlertMgr->ShowAlert("saved", true, 1.5f, 0.1f, 0.2f, [&] { ++called; });
    ASSERT_TRUE(alert);
    eng::Ref<UIAlert> ref = alert;
    // A destroyed alert makes the reference false, and -1 keeps that apart from an alert that is
    // merely transparent.
    auto alpha = [&] { return ref ? ref->AlertCanvasGroup->alpha : -1.0f; };
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(alert->TxtContent->text, "saved");
    eng::Engine::StepFrames(7);  // 0.117 s
    EXPECT_FLOAT_EQ(alpha(), 1);
    eng::Engine::StepFrames(88);  // 1.583 s: still staying
    EXPECT_FLOAT_EQ(alpha(), 1);
    // The fade in of 0.1 s and the stay of 1.5 s end at 1.6 s and the fade out at 1.8 s, so 1.75 s
    // falls inside the fade out.
    eng::Engine::StepFrames(10);  // 1.75 s: fading out
    EXPECT_GT(alpha(), 0);
    EXPECT_LT(alpha(), 1);
    EXPECT_EQ(called, 0);
    eng::Engine::StepFrames(8);  // 1.883 s: gone
    EXPECT_FALSE(ref);
    EXPECT_EQ(called, 1);
    // Game time never moved, so the alert must have timed itself on the unscaled clock.
    EXPECT_EQ(eng::Time::time(), 0);
}

TEST_F(DialogTest, OnlyAnAlertThatForbidsInputStopsATapOnTheButtonBelow) {
    auto* screen = Box("Screen", root, {0, 0, 400, 400}, {0.2f, 0.2f, 0.2f, 1});
    auto* below = Box("Below", screen->gameObject(), {150, 180, 100, 40});
    int clicks = 0;
    below->gameObject()->AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
    // The screen box was added after the alert manager, so the manager is moved to the end to lie
    // above it.
    canvas->AlertMgr->gameObject()->SetAsLastSibling();
    for (bool forbid : {true, false}) {
        clicks = 0;
        canvas->AlertMgr->ShowAlert("hello", forbid, 1, 0.1f, 0.2f);
        eng::Engine::StepFrames(10);
        TapOn(below->gameObject());
        EXPECT_EQ(clicks, forbid ? 0 : 1) << "forbidOp " << forbid;
        // Two seconds outlast the alert's 1.3 s, so the one that forbids input is gone before the
        // next round.
        eng::Engine::StepFrames(120);
    }
}

TEST_F(DialogTest, AnAlertWithConfirmCallsBackOnceHoweverItGoes) {
    int called = 0;
    UIAlertWithConfirm* alert = canvas->AlertMgr->ShowAlertWithConfirm(
        "restored", [&] { ++called; }, 0.1f);
    ASSERT_TRUE(alert);
    eng::Engine::StepFrames(10);
    EXPECT_FLOAT_EQ(alert->AlertCanvasGroup->alpha, 1);
    eng::Engine::StepFrames(300);
    EXPECT_EQ(called, 0);  // it waits for its button
    TapOn(alert->gameObject()->Find("Box/BtnOK"));
    EXPECT_EQ(called, 1);

    // Taken away with its parent: the callback still runs.
    UIAlertWithConfirm* second = canvas->AlertMgr->ShowAlertWithConfirm(
        "again", [&] { ++called; }, 0.1f);
    ASSERT_TRUE(second);
    eng::Destroy(canvas->AlertMgr->gameObject());
    // The callback is checked after one more frame, which gives the destruction time to be carried
    // out.
    eng::Engine::Step();
    EXPECT_EQ(called, 2);
}

}  // namespace
