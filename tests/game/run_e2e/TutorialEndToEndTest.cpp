// The tutorial from the title of a fresh profile, played by injected taps and keys only: New
// Game opens the scripted fight, every step is passed as the overlay asks (continue controls,
// dialogues, the enemy's detail, the walk to the marked cell, the card picks and plays, the
// end-round button, the apple), the skeleton is beaten and the chapter's map opens with the
// first-run choice. Two shots show the move marker (step 16) and the cards over the blocker
// (step 22).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/artifacts_items/ItemV3Backpack.h"
#include "engine/render/Camera.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_kit/Buttons.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UIItemV3UsageCtrl.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_menus/UIFirstRunDifficultyChoose.h"
#include "game/ui_run/UITutorialMonitor.h"
#include "support/CellPoint.h"
#include "support/RunDriver.h"
#include "support/ScreenShot.h"
#include "support/TempDirCase.h"

namespace {
using S = TutorialCtrl::ESteps;

// The row's seed goes to the run driver's options and is the one thing that differs between rows.
struct Case {
    uint64_t seed;
};
using TutorialEndToEndTest = TempDirCase<Case>;

// Canvas, Panel and Hand look the object up again at each call and give null while it is not
// there, so the loops below can poll them while scenes change. Do not keep their results across
// frames.
UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }
UIPanelGamePlay* Panel() { return Canvas() ? dynamic_cast<UIPanelGamePlay*>(Canvas()->PanelGamePlay.Get()) : nullptr; }
UICardPlayCtrlV3* Hand() { return Panel() ? Panel()->CardPlayCtrl.Get() : nullptr; }
// Takes null, and counts a control that is active itself but sits under a hidden parent as not
// shown.
bool Shown(eng::GameObject* go) { return go && go->activeInHierarchy(); }
void Step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::Engine::Step();
}
// The frame after the move lets the game see the pointer in its new place before a button goes
// down there.
void PointAt(eng::Vec2 p) {
    eng::Input::InjectMouseMove(p);
    Step();
}
// A tap takes three frames: move, press, release. Press and release need a frame each so that the
// game sees both changes. Button 1 is used below for the right click.
void TapAt(eng::Vec2 p, int button = 0) {
    PointAt(p);
    eng::Input::InjectMouseButton(button, true, p);
    Step();
    eng::Input::InjectMouseButton(button, false, p);
    Step();
}
// Parks the pointer at negative coordinates, off the screen, so that no card or cell stays hovered
// after an action.
void Away() { PointAt({-50, -50}); }
StageCtrl* Stage() { return StageCtrl::Current(); }
eng::Vec2 CellPoint(Crdnt c) { return ScreenOfCell(Stage() ? Stage()->MapCtrl.Get() : nullptr, c); }
// The first enemy in the stage's list stands for the skeleton, as the scripted fight is against it
// alone. Null means no stage or no enemy left, and the Finish step below reads it as nothing left
// to attack.
Enemy* Skeleton() {
    StageCtrl* s = Stage();
    if (!s) return nullptr;
    auto all = s->GetAllEnemies(true);
    return all.empty() ? nullptr : all.front();
}
std::string KeyOf(UIPlayerCardV3* w) { return w && w->CardDefine ? w->CardDefine->Base.LocNameKey : std::string(); }
// The first hand card of the key that is not selected yet.
UIPlayerCardV3* CardOf(const std::string& key) {
    UICardPlayCtrlV3* h = Hand();
    if (!h) return nullptr;
    // Passing over selected cards lets two TapCard calls with one key take two copies: the first
    // tap selects one pc_c1_defenseBase, the second call then finds the other.
    auto& sel = h->GetAllSelectedCards();
    for (UIPlayerCardV3* w : h->GetAllHandCardSeq())
        if (KeyOf(w) == key && std::find(sel.begin(), sel.end(), w) == sel.end()) return w;
    return nullptr;
}
// Does nothing, and runs no frame, when the hand holds no unselected card of the key.
void TapCard(const std::string& key) {
    if (UIPlayerCardV3* w = CardOf(key)) TapAt(UiCentreOf(w->gameObject()));
}
// The continue control of the tip on show.
eng::GameObject* ContinueShown() {
    UITutorialMonitor* m = Canvas() ? Canvas()->TutorialMonitor.Get() : nullptr;
    if (!m || !Shown(m->gameObject()) || !m->TipGOParent) return nullptr;
    for (auto& tip : m->TipGOParent->children())
        if (tip->activeSelf())
            if (eng::GameObject* b = tip->Find("BtnContinue"); Shown(b)) return b;
    return nullptr;
}
// Depth first, starting with the object itself. Hidden objects are found too, so the caller still
// has to ask Shown.
eng::GameObject* Named(eng::GameObject* go, const std::string& name) {
    if (!go) return nullptr;
    if (go->name() == name) return go;
    for (auto& c : go->children())
        if (eng::GameObject* f = Named(c.get(), name)) return f;
    return nullptr;
}
void PressEndRound() {
    UIPanelGamePlay* p = Panel();
    if (!p) return;
    // The long-press control is preferred when it is on show; the plain button further down is the
    // fallback.
    if (ButtonLongpress* lp = p->BtnEndPlayerRoundLongpress.Get(); lp && Shown(lp->gameObject())) {
        const eng::Vec2 at = UiCentreOf(lp->gameObject());
        PointAt(at);
        eng::Input::InjectMouseButton(0, true, at);
        // The hold outlasts the control's own duration by 30 frames: a RunDuration of 1 gives (1 +
        // 1) * 30 = 60 frames. Releasing sooner could leave the press unfinished.
        Step(static_cast<int>((lp->RunDuration + 1) * 30));
        eng::Input::InjectMouseButton(0, false, at);
        Away();
        return;
    }
    if (eng::Button* b = p->BtnEndPlayerRound.Get(); b && Shown(b->gameObject())) TapAt(UiCentreOf(b->gameObject()));
    Away();
}

// Waits for the tutorial controller, then reads its current step on each pass of one loop and
// gives the input that step asks for, until the run lets go of the controller. The checks on the
// steps entered, the money, the dialogue and the choice come after that.
TEST_P(TutorialEndToEndTest, AFreshProfileGoesFromNewGameThroughEveryStepToTheFirstRunChoice) {
    run_driver::Options o;
    o.seed = GetParam().seed;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    run_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Boot(why)) << why;
    GamePlayCtrl* ctrl = driver.Ctrl();
    ASSERT_NE(ctrl, nullptr);
    GameProfileData* profile = ctrl->GetProfileData();
    ASSERT_FALSE(profile->HasFinishTutorial());
    // Every step entered, as the controller logs it: step 13 moves on within its own frame, so
    // polling the current step would miss it.
    std::set<std::string> entered;
    int fightEnds = 0;
    // A failed ASSERT returns from the test at once, so the listener is removed by a destructor.
    // It is declared after entered and fightEnds, which the callback holds by reference, and so is
    // destroyed before them.
    struct Listening {
        int id;
        ~Listening() { eng::Log::RemoveListener(id); }
    } listening{eng::Log::AddListener([&entered, &fightEnds](eng::LogLevel, const std::string& text, const std::string&) {
        // rfind with position 0 tests for the prefix only. What follows the tag is stored as the
        // step's name and compared with TutorialCtrl::StepName at the end.
        static const std::string kTag = "Tutorial GoNextStep:";
        if (text.rfind(kTag, 0) == 0) entered.insert(text.substr(kTag.size()));
        if (text == "教学关卡结束") ++fightEnds;
    })};
    UiClickOrTap(Canvas()->PanelCover->gameObject()->Find("MainMenuArea/BtnNewGame"), false);
    // The chapter's opening slides first: Escape ends the show.
    NormalModeCtrl* run = nullptr;
    // The mode controller is fetched anew on each pass, as it may not exist until New Game has
    // taken effect. Escape goes down on passes 29, 59 and so on, for one frame each time.
    for (int i = 0; i < 3000 && !(run && run->TutCtrl); ++i) {
        run = ctrl->ModeNormalCtrl.Get();
        if (i % 30 == 29) {
            eng::Input::InjectKey(eng::KeyCode::Escape, true);
            Step();
            eng::Input::InjectKey(eng::KeyCode::Escape, false);
        }
        Step();
    }
    ASSERT_TRUE(run && run->TutCtrl) << "New Game of a fresh profile opens the tutorial";

    bool moveShot = false, cardsShot = false;
    int lastAliveRound = -1;  // the round in which the skeleton was last seen alive
    // sameFor counts loop passes since the step last changed, 0 on the pass that first sees it.
    // The -1 makes the very first pass count as a change.
    int lastStep = -1, sameFor = 0;
    int moneyAtFinish = -1;  // the run's money when the script's last step began
    // The bound is on passes, not engine frames: a single tap runs several frames within one pass.
    for (int frame = 0; frame < 60000; ++frame) {
        TutorialCtrl* tut = run->TutCtrl.Get();
        if (!tut) break;
        const S step = tut->GetCurrStep();
        if (step == S::Finish && moneyAtFinish < 0) moneyAtFinish = ctrl->GetSessionData()->Money;
        sameFor = static_cast<int>(step) == lastStep ? sameFor + 1 : 0;
        lastStep = static_cast<int>(step);
        // Passes spent on dialogues and continue controls count as well, since sameFor is updated
        // before those branches.
        ASSERT_LT(sameFor, 6000) << "the tutorial stalls at " << TutorialCtrl::StepName(step);
        UIDialogCtrl* dialog = Canvas()->DialogCtrl.Get();
        // A playing dialogue is dealt with before anything else. It is tapped on every fourth
        // pass, and the passes between give it a frame to react.
        if (dialog && dialog->IsPlaying()) {
            if (frame % 4 == 0) UiClickOrTap(dialog->gameObject()->Find("InputArea"), false);
            else Step();
            continue;
        }
        StageCtrl* s = Stage();
        auto* player = s ? dynamic_cast<Player*>(s->PlayerRuntime.Get()) : nullptr;
        // Card animations are only asked about from StartCardPlayMode on, which relies on the
        // order of the ESteps values. A missing hand counts as no animation.
        const bool idle = s && s->IsNothingRunningByAction(true) &&
                          (step < S::StartCardPlayMode || !Hand() || !Hand()->IsInCardAnim());
        // Continue controls come before the idle check, so a tip can be passed while the stage is
        // still busy. The wait gives a new tip some passes to settle.
        if (eng::GameObject* cont = ContinueShown(); cont && sameFor > 10) {
            UiClickOrTap(cont, false);
            continue;
        }
        if (std::getenv("CG_TUT_TRACE") && sameFor % 300 == 299)
            std::fprintf(stderr, "[tut] %s idle %d player %d running %s\n", TutorialCtrl::StepName(step), idle,
                         player != nullptr, s ? s->DescribeWhatRuns().c_str() : "-");
        // Past this point the stage and the player exist and the step has stood for ten passes.
        // The switch runs again on each pass until the step changes, so every case must bear being
        // repeated.
        if (!idle || sameFor < 10 || !player) {
            Step();
            continue;
        }
        switch (step) {
        case S::TipRightClickEnemy:
            // As the tip says: a right click on the skeleton opens its detail.
            if (Enemy* e = Skeleton()) TapAt(CellPoint(e->Crdnt), 1);
            break;
        case S::ViewEnemyDetail:
            if (UIEnemyDetail* d = Panel()->EnemyDetail.Get())
                if (eng::GameObject* b = Named(d->gameObject(), "BtnClose"); Shown(b)) UiClickOrTap(b, false);
            // Runs a frame even when no close button is on show; otherwise the pass could go by
            // without the game advancing.
            Step();
            break;
        case S::TipMoveToPos:
            if (!moveShot) {
                // The flag takes Shot's result, so a shot that did not succeed is tried again on
                // the next pass.
                moveShot = Shot("tutorial_move.png");
                // The "Here" mark lies over the face of the cell the step asks for.
                eng::GameObject* mark = Canvas()->TutorialMonitor->MovePosTipGO.Get();
                ASSERT_TRUE(Shown(mark));
                const eng::Vec2 at = UiCentreOf(mark);
                const eng::Vec3 w = eng::Camera::main()->ScreenToWorldPoint({at.x, at.y, 0});
                // From the mark's centre on screen to a world point to a floor cell. The extra
                // parentheses keep the comma in the braces from splitting the macro's arguments.
                EXPECT_EQ(s->MapCtrl->GetFloorCrdntByPos({w.x, w.y}), (Crdnt{6, 4}));
            }
            PointAt(CellPoint({6, 4}));
            TapAt(CellPoint({6, 4}));
            Away();
            break;
        case S::UICardDetail:
            UiClickOrTap(Canvas()->TutorialMonitor->CardTipGO->Find("BtnClose"), false);
            break;
        case S::TipLongPressCardDetail:
            if (UIPlayerCardV3* w = Hand()->GetAllHandCardSeq().empty() ? nullptr : Hand()->GetAllHandCardSeq().front()) {
                // The pointer rests on the card for 20 frames with no button held, then stays away
                // for 20 more.
                PointAt(UiCentreOf(w->gameObject()));
                Step(20);
                Away();
                Step(20);
            }
            break;
        case S::TipSelectDefCards:
            if (!cardsShot) cardsShot = Shot("tutorial_cards.png");
            // Cards are picked only while nothing is selected, so a repeated pass does not add
            // more cards to the pair.
            if (Hand()->GetAllSelectedCards().empty()) {
                TapCard("pc_c1_defenseBase");
                TapCard("pc_c1_defenseBase");
            }
            Away();
            break;
        // Defence cards are played on the player's own cell, attack cards on the skeleton's.
        case S::TipUseDefCards: TapAt(CellPoint(player->Crdnt)); Away(); break;
        case S::TipSelectAttCards:
            if (Hand()->GetAllSelectedCards().empty()) {
                TapCard("pc_c1_attMid");
                TapCard("pc_c1_attLight");
            }
            Away();
            break;
        case S::TipUseAttCards:
        case S::TipUse3AttCards:
            if (Enemy* e = Skeleton()) TapAt(CellPoint(e->Crdnt));
            Away();
            break;
        case S::TipNoAPEndTurn:
        case S::Round2EndTurn: PressEndRound(); break;
        case S::TipSelect3AttCards:
            if (Hand()->GetAllSelectedCards().empty()) {
                // One model and two acts; the card that burns the points left comes last.
                TapCard("pc_c1_attMid");
                TapCard("pc_c1_stabbingAction");
                TapCard("pc_c1_strikesFirstX");
            }
            Away();
            break;
        case S::TipUseApple: {
            UIItemV3UsageCtrl* bar = Panel()->ItemUsageCtrl.Get();
            for (auto& slot : bar->Slots)
                if (slot && slot->ItemInSlot && slot->ItemInSlot->ItemDefine &&
                    slot->ItemInSlot->ItemDefine->Key == "item_hpRegen") {
                    UiClickOrTap(slot->ItemInSlot->gameObject(), false);
                    // If the use button is not on show yet, nothing is used and a later pass taps
                    // the slot again. The break below leaves the slot loop, not the switch.
                    if (bar->UseTipPanel && Shown(bar->UseTipPanel->GOUseBtn.Get()))
                        UiClickOrTap(bar->UseTipPanel->GOUseBtn.Get(), false);
                    break;
                }
            Step();
            break;
        }
        case S::Finish: {
            // Overwritten on each pass that still finds the skeleton, so it ends as the last round
            // in which it stood.
            if (Skeleton() && s->RoundCtrl) lastAliveRound = s->RoundCtrl->RoundNum;
            // HasEndMyTurn keeps the end-round button from being pressed again while the round is
            // already closing.
            const bool myTurn = s->RoundCtrl && s->RoundCtrl->CurrentStepName() == "FTRoundStepPlayerStep" &&
                                !player->HasEndMyTurn();
            // Attacks on the skeleton while any can be played, else the round ends.
            Enemy* e = Skeleton();
            UIPlayerCardV3* attack = nullptr;
            // No break here: the last usable attack in the hand is the one taken.
            for (UIPlayerCardV3* w : Hand()->GetAllHandCardSeq())
                if (w->IsUsable() && w->CardDefine && w->CardDefine->Base.MainType == ECardMainType::Attack) attack = w;
            // The first pass selects the card and taps the cell; if the card is still selected on
            // the next pass, only the cell is tapped.
            if (e && attack && myTurn) {
                // A second tap on the cell confirms the attack.
                if (Hand()->GetAllSelectedCards().empty()) TapAt(UiCentreOf(attack->gameObject()));
                TapAt(CellPoint(e->Crdnt));
                Away();
            } else if (myTurn) {
                PressEndRound();
            } else {
                Step();
            }
            break;
        }
        default: Step(); break;
        }
    }
    // The loop also stops when its passes run out, and this tells the two endings apart.
    ASSERT_EQ(run->TutCtrl.Get(), nullptr) << "the tutorial ends with the map after its fight";
    EXPECT_EQ(fightEnds, 1);
    EXPECT_NE(run->PathMapV3.Get(), nullptr) << "the chapter's map is built";
    EXPECT_EQ(ctrl->GetSessionData()->Money, moneyAtFinish) << "the won tutorial fight pays no money";
    UIDialogCtrl* closing = Canvas()->DialogCtrl.Get();
    ASSERT_TRUE(closing && closing->IsPlaying());
    EXPECT_EQ(closing->currBunch->Key, "TutorialFinish");
    // Relies on the steps being numbered 1 to 45 without gaps, with NotStart before them.
    for (int i = 1; i < 46; ++i) {
        const std::string name = TutorialCtrl::StepName(static_cast<S>(i));
        EXPECT_TRUE(entered.count(name)) << name << " was never entered";
    }
    // With all 45 names found above, a size of 45 leaves no room for any other name.
    EXPECT_EQ(entered.size(), 45u) << "after NotStart, each of the 45 steps once";
    EXPECT_EQ(lastAliveRound, 3) << "the third round's attack cards finish the skeleton";
    EXPECT_TRUE(moveShot);
    EXPECT_TRUE(cardsShot);
    EXPECT_TRUE(profile->HasFinishTutorial());
    // The closing dialogue has to be tapped through before the choice appears, within 600 passes.
    for (int i = 0; i < 600 && !Shown(Canvas()->FirstRunDifficultyChoose->gameObject()); ++i) {
        UIDialogCtrl* dialog = Canvas()->DialogCtrl.Get();
        if (dialog && dialog->IsPlaying() && i % 4 == 0) UiClickOrTap(dialog->gameObject()->Find("InputArea"), false);
        else Step();
    }
    EXPECT_TRUE(Shown(Canvas()->FirstRunDifficultyChoose->gameObject())) << "the first-run choice follows";
    // The same 2 orbs that TutorialStandInTest sees the tutorial's ending add.
    EXPECT_EQ(ctrl->GetSessionData()->SoulOrbsTemp, 2);
}

// There is no name generator, so the row is named by its index, 0, and not by its seed.
INSTANTIATE_TEST_SUITE_P(Seeded, TutorialEndToEndTest, ::testing::Values(Case{3}));

}  // namespace
