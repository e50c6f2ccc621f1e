// The story-dialogue player: boxes, moves and focus, advancing, finishing and closing, the
// input it holds while open, portraits, bad input and the two mends.
#include "DialogFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Sprite.h"
#include "game/combatants/Enemy.h"
#include "game/fight/StageCtrl.h"
#include "game/map/MSCCodeMapping.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"
#include "game/run/TutorialCtrl.h"

namespace {

// Adds to the dialogue fixture what these tests share: a fight grid to watch map input on, a loop
// that taps a bunch to its end, and helpers that compare box places with the dialogue's anchors.
// The tests follow a bunch from its start through taps to its callback, then to the close that
// comes two ticks later.
class DialogCtrlTest : public DialogTest {
protected:
    // A fight stage with its grid, as the player finds it through the game-wide controller.
    Map64Ctrl* AddFightGrid() {
        auto* stageGo = eng::GameObject::Create("FTStageCtrl");
        auto* stage = stageGo->AddComponent<StageCtrl>();
        stage->MapCtrl = eng::GameObject::Create("Map64", stageGo)->AddComponent<Map64Ctrl>();
        ctrl->FTStage = stage;
        // Input starts switched on, so a test that later finds it off knows the dialogue took it.
        stage->MapCtrl->ResumeCanDoMapInput();
        return stage->MapCtrl.Get();
    }
    // Taps until the bunch is over (bounded), typing each page out first.
    static int TapThrough(int limit = 40) {
        // Two frames let the typing start, so a page still typing takes one tap to complete and
        // another to leave. The result is the number of taps; the limit stops the loop even if the
        // bunch is still open, so a stuck dialogue fails the caller's checks and does not hang.
        int taps = 0;
        while (Dialog()->IsPlaying() && taps < limit) {
            eng::Engine::StepFrames(2);
            Tap();
            ++taps;
        }
        return taps;
    }
    static bool Near(eng::Vec2 a, eng::Vec2 b) { return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f; }
    // The centre of the anchor's canvas rectangle, so that anchors of any size compare with a
    // box's own centre.
    static eng::Vec2 Anchor(eng::RectTransform* rt) {
        eng::Rect r = rt->canvasRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST_F(DialogCtrlTest, AOneLinePlayerBunchIsCentredAndClosesTwoTicksAfterItsCallback) {
    FinishTutorialInProfile();
    StartRunOnMap();
    ASSERT_NE(Map(), nullptr);
    Map()->SetCanMove(true);
    Map64Ctrl* grid = AddFightGrid();
    int calls = 0;
    UIDialogCtrl::StartOnCanvas("OneLine", [&] { ++calls; });
    EXPECT_TRUE(Shown(Dialog()));
    EXPECT_TRUE(Shown(PlayerBox()));
    EXPECT_FALSE(Shown(OtherBox()));
    EXPECT_FALSE(grid->CanDoMapInputNow());
    EXPECT_FALSE(grid->CanViewStack);
    EXPECT_FALSE(Map()->CanMove());
    EXPECT_FLOAT_EQ(Sess()->LastDialogPlayAt, eng::Time::realtimeSinceStartup());
    eng::Engine::StepFrames(30);
    EXPECT_TRUE(Near(CentreOf(PlayerBox()), Anchor(Dialog()->PosCenter.Get())));

    // Typing: the first tap completes the page, the next ends the bunch.
    eng::Engine::StepFrames(2);
    Tap();
    EXPECT_FALSE(PlayerBox()->isInPlayAnim);
    EXPECT_EQ(calls, 0);
    Tap();
    // The callback runs within the tap that ends the bunch, while the dialogue object is still
    // active; the boxes hide at once, but the object, the stack view and map movement wait for the
    // second tick.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Shown(PlayerBox()));
    EXPECT_FALSE(Shown(OtherBox()));
    EXPECT_TRUE(Dialog()->gameObject()->activeSelf());
    eng::Engine::Step();
    EXPECT_TRUE(Dialog()->gameObject()->activeSelf());
    EXPECT_FALSE(grid->CanViewStack);
    eng::Engine::Step();
    EXPECT_FALSE(Dialog()->gameObject()->activeSelf());
    EXPECT_TRUE(grid->CanViewStack);
    EXPECT_TRUE(Map()->CanMove());
    eng::Engine::StepFrames(2);  // map input comes back a frame later
    EXPECT_TRUE(grid->CanDoMapInputNow());
    Tap();
    EXPECT_EQ(calls, 1);
}

TEST_F(DialogCtrlTest, PlayerMerchantPlayerMoveDarkenAndRefocus) {
    Dialog()->StartDialogueBunch("Trade", nullptr);
    eng::Engine::StepFrames(40);
    EXPECT_TRUE(Near(CentreOf(PlayerBox()), Anchor(Dialog()->PosCenter.Get())));
    EXPECT_FALSE(Shown(OtherBox()));
    Tap();  // page done
    Tap();  // the merchant
    ASSERT_TRUE(Shown(OtherBox()));
    EXPECT_EQ(OtherBox()->TxtCharactorName->text, eng::Localization::Translate("CHRTR_CardTrader"));
    // Darkening on game time: half way after a quarter second, grey after half a second.
    eng::Engine::StepFrames(15);
    EXPECT_GT(PlayerBox()->ImgPortrait->color.r, 0.51f);
    EXPECT_LT(PlayerBox()->ImgPortrait->color.r, 0.99f);
    EXPECT_FLOAT_EQ(OtherBox()->ImgPortrait->color.r, 1);
    eng::Engine::StepFrames(20);
    EXPECT_NEAR(PlayerBox()->ImgPortrait->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(PlayerBox()->gameObject()->GetComponent<eng::Image>()->color.g, 0.5f, 1e-4f);
    for (auto* sh : PlayerBox()->gameObject()->GetComponentsInChildren<eng::Shadow>(true))
        EXPECT_EQ(sh->effectColor, UIActorDialog::kDarkColor);
    // The speaker who came first goes up and the newcomer down. Place does not follow focus: the
    // third line below gives the player the focus again and both boxes stay where they are.
    EXPECT_TRUE(Near(CentreOf(PlayerBox()), Anchor(Dialog()->PosUp.Get())));
    EXPECT_TRUE(Near(CentreOf(OtherBox()), Anchor(Dialog()->PosDown.Get())));

    // Third line: the player's box is back in focus at once, the merchant's darkens.
    StepUntilPageDone(OtherBox());
    Tap();
    EXPECT_EQ(PlayerBox()->ImgPortrait->color, eng::Color::White());
    for (auto* sh : PlayerBox()->gameObject()->GetComponentsInChildren<eng::Shadow>(true))
        EXPECT_EQ(sh->effectColor, PlayerBox()->TextShadowColor);
    eng::Engine::StepFrames(40);
    EXPECT_NEAR(OtherBox()->ImgPortrait->color.r, 0.5f, 1e-4f);
    EXPECT_TRUE(Near(CentreOf(PlayerBox()), Anchor(Dialog()->PosUp.Get())));
    EXPECT_TRUE(Near(CentreOf(OtherBox()), Anchor(Dialog()->PosDown.Get())));
}

TEST_F(DialogCtrlTest, BoxesMoveOnRealTimeWhileTheClockIsStopped) {
    Dialog()->StartDialogueBunch("Trade", nullptr);
    eng::Engine::StepFrames(3);
    // This tap completes the first page while the clock still runs, so the next tap can change the
    // speaker.
    Tap();
    eng::Time::SetTimeScale(0);
    Tap();  // the merchant comes in: both boxes move
    // 32 frames are a little over half a second, enough for both moves to finish.
    eng::Engine::StepFrames(32);
    EXPECT_TRUE(Near(CentreOf(PlayerBox()), Anchor(Dialog()->PosUp.Get())));
    EXPECT_TRUE(Near(CentreOf(OtherBox()), Anchor(Dialog()->PosDown.Get())));
    // The typing and the darkening wait for the clock.
    EXPECT_LE(OtherBox()->TxtMesh->maxVisibleCharacters, 1);
    EXPECT_FLOAT_EQ(PlayerBox()->ImgPortrait->color.r, 1);
    eng::Time::SetTimeScale(1);
}

TEST_F(DialogCtrlTest, PortraitsOfUnknownAndEnemySpeakers) {
    Dialog()->StartDialogueBunch("Unknown", nullptr);
    ASSERT_TRUE(OtherBox()->ImgPortrait->sprite);
    EXPECT_EQ(OtherBox()->ImgPortrait->sprite->path(), "Sprites/Portraits/CHRTR_Unknown");

    // "B0D" names an enemy template: its body sprite becomes the portrait, at its own size.
    const auto root = dir / "enemies";
    std::filesystem::create_directories(root / "Prefabs/Enemies");
    const std::string path = MSCCodeMapping::GetEnemyPath("B0D");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // template is read.
    std::ofstream(root / (path + ".json")) << R"({"name": "Dragon", "components": [
        {"type": "Enemy", "fields": {"SR": "Body/Sprite", "HPMax": 99}}],
      "children": [{"name": "Body", "children": [{"name": "Sprite", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Enemies/DragonBody"}}]}]}]})";
    eng::Resources::SetRoot(root);
    // Clearing the cache makes the dragon load from the test's own root even if the shipped one
    // was read earlier.
    eng::Templates::ClearCache();
    const int objects = static_cast<int>(eng::SceneManager::FindObjectsOfType<Enemy>().size());
    Dialog()->StartDialogueBunch("Dragon", nullptr);
    // The portrait was set during the start above, so the shipped root can return before the
    // checks; leaving the test root in place would carry over to whatever loads next.
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    ASSERT_TRUE(Shown(OtherBox()));
    EXPECT_EQ(OtherBox()->TxtCharactorName->text, eng::Localization::Translate("Enemy_B0D"));
    ASSERT_TRUE(OtherBox()->ImgPortrait->sprite);
    EXPECT_EQ(OtherBox()->ImgPortrait->sprite->path(), "Sprites/Enemies/DragonBody");
    EXPECT_EQ(OtherBox()->ImgPortrait->rectTransform()->sizeDelta.x,
              static_cast<float>(OtherBox()->ImgPortrait->sprite->width()));
    eng::Engine::Step();
    EXPECT_EQ(static_cast<int>(eng::SceneManager::FindObjectsOfType<Enemy>().size()), objects)
        << "the template was read, not left in the scene";

    // Back on the shipped assets the code names the shipped dragon, whose body sprite shows.
    Dialog()->StartDialogueBunch("Dragon", nullptr);
    ASSERT_TRUE(OtherBox()->ImgPortrait->sprite);
    EXPECT_EQ(OtherBox()->ImgPortrait->sprite->path(), "Sprites/Enemies/Boss_TheDragon");
}

TEST_F(DialogCtrlTest, UnknownAndEmptyBunchesCallBackAtOnceAndShowNothing) {
    for (const char* key : {"NoSuchBunch", "Empty"}) {
        int calls = 0;
        Dialog()->StartDialogueBunch(key, [&] { ++calls; });
        EXPECT_EQ(calls, 1) << key;
        EXPECT_FALSE(Dialog()->gameObject()->activeSelf()) << key;
        // -1 is the index of an idle dialogue, with no line current.
        EXPECT_EQ(Dialog()->bunchDialogIdx, -1) << key;
    }
    // No canvas player: at once too.
    int calls = 0;
    Canvas()->DialogCtrl = nullptr;
    UIDialogCtrl::StartOnCanvas("OneLine", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(DialogCtrlTest, ALineWithAnEmptyTranslationEndsItsTypewriterAtOnce) {
    int calls = 0;
    Dialog()->StartDialogueBunch("BlankLine", [&] { ++calls; });
    // An empty line leaves no text set, so the typewriter has nothing to complete and the next tap
    // goes straight to the following line. That line then takes the usual two taps, one to
    // complete it and one to end the bunch.
    EXPECT_FALSE(PlayerBox()->hasSetTxt);
    EXPECT_TRUE(PlayerBox()->GOTipEndPages->activeSelf());
    Tap();  // the next line
    EXPECT_EQ(PlayerBox()->TxtMesh->text, "Hi, you.");
    EXPECT_EQ(TapThrough(), 2);
    EXPECT_EQ(calls, 1);
}

TEST_F(DialogCtrlTest, AReplacedBunchStillCallsBackOnceBeforeTheReplacingOne) {
    std::vector<std::string> order;
    Dialog()->StartDialogueBunch("Trade", [&] { order.push_back("first"); });
    eng::Engine::StepFrames(3);
    Dialog()->StartDialogueBunch("OneLine", [&] { order.push_back("second"); });
    // The first bunch's callback is held back, not lost: it runs when the replacing bunch ends,
    // before that bunch's own.
    EXPECT_TRUE(order.empty()) << "nothing runs under the open dialogue";
    TapThrough();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // Nothing is playing now, so this returns without a tap; the count of 2 shows neither callback
    // runs again.
    TapThrough();
    eng::Engine::StepFrames(3);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(DialogCtrlTest, ABunchStartedFromTheCallbackOrWhileClosingPlaysInFull) {
    int firstCalls = 0, fromCallback = 0;
    Dialog()->StartDialogueBunch("OneLine", [&] {
        ++firstCalls;
        // This start happens inside the tap that ended the first bunch, before its close is due,
        // and must keep the dialogue open. The five frames stepped below go well past the two
        // ticks a close takes.
        Dialog()->StartDialogueBunch("Second", [&] { ++fromCallback; });
    });
    eng::Engine::StepFrames(2);
    Tap();  // the page
    Tap();  // the end, and the new start from the callback
    EXPECT_EQ(firstCalls, 1);
    ASSERT_TRUE(Dialog()->IsPlaying());
    eng::Engine::StepFrames(5);
    EXPECT_TRUE(Dialog()->gameObject()->activeSelf()) << "the new start cancelled the close";
    EXPECT_TRUE(Shown(OtherBox()));
    TapThrough();
    EXPECT_EQ(fromCallback, 1);

    // Started one tick after the end: it plays too.
    eng::Engine::Step();
    int late = 0;
    Dialog()->StartDialogueBunch("OneLine", [&] { ++late; });
    eng::Engine::StepFrames(5);
    EXPECT_TRUE(Dialog()->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(PlayerBox()));
    TapThrough();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(firstCalls, 1);
    eng::Engine::StepFrames(2);
    EXPECT_FALSE(Dialog()->gameObject()->activeSelf());
}

TEST_F(DialogCtrlTest, DuringTheTutorialClosingLeavesMapInputOff) {
    FinishTutorialInProfile();
    StartRunOnMap();
    Map64Ctrl* grid = AddFightGrid();
    auto* tut = Run()->gameObject()->AddComponent<TutorialCtrl>();
    tut->StepList = {TutorialCtrl::ESteps::NotStart};
    Run()->TutCtrl = tut;
    Dialog()->StartDialogueBunch("OneLine", nullptr);
    TapThrough();
    eng::Engine::StepFrames(5);
    EXPECT_FALSE(Dialog()->gameObject()->activeSelf());
    // AddFightGrid() switched map input on and the dialogue took it; with a tutorial controller on
    // the run, closing does not give it back, unlike the one-line test where both flags return.
    EXPECT_FALSE(grid->CanDoMapInputNow());
    EXPECT_FALSE(grid->CanViewStack);
}

}  // namespace

namespace {

// The older box refocuses without stopping its fade, so a fade still running takes it back to
// grey; the speaker box stops it and stays in focus.
TEST_F(DialogCtrlTest, TheOlderBoxRefocusesWithoutStoppingItsFade) {
    auto make = [](auto* comp) {
        auto* img = eng::GameObject::Create("ImgPortrait", comp->gameObject())->template AddComponent<eng::Image>();
        comp->ImgPortrait = img;
        return img;
    };
    auto* old = eng::GameObject::Create("OldBox")->AddComponent<UIDialog>();
    eng::Image* oldImg = make(old);
    auto* box = eng::GameObject::Create("Box")->AddComponent<UIActorDialog>();
    eng::Image* boxImg = make(box);
    old->GoDark();
    box->GoDark();
    // 10 of the 30 frames of the fade leave it a third done when the focus returns; 30 more
    // outlast the rest of it.
    eng::Engine::StepFrames(10);
    old->ResumeFocus();
    box->ResumeFocus();
    EXPECT_EQ(oldImg->color, eng::Color::White());
    eng::Engine::StepFrames(30);
    EXPECT_NEAR(oldImg->color.r, 0.5f, 1e-4f);
    EXPECT_EQ(boxImg->color, eng::Color::White());
    // A box already darkening is left alone by another GoDark.
    box->GoDark();
    eng::Engine::StepFrames(10);
    const float mid = boxImg->color.r;
    box->GoDark();
    eng::Engine::StepFrames(30);
    EXPECT_LT(mid, 1);
    EXPECT_NEAR(boxImg->color.r, 0.5f, 1e-4f);

    DialogCharactorDefConf names;
    // An empty list gives null, and with a duplicate key the first entry wins. The result points
    // into the vector, so it lasts no longer than that entry.
    EXPECT_EQ(names.GetCharactorDefByKey("CHRTR_Player"), nullptr);
    names.CharactorDefines = {{"CHRTR_Player"}, {"CHRTR_Player"}};
    EXPECT_EQ(names.GetCharactorDefByKey("CHRTR_Player"), &names.CharactorDefines[0]);
}

}  // namespace
