// The fight screen: its resource displays, the creature HUD and plan, the round banner, and a
// started fixture fight driven by injected keys and pointer, drawn to
// build/<preset>/screens/fight.png (and a wizard's and a starshield's to wizard_mode.png and
// starshield_combo.png) to look at.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/combatants/EnemyIntent.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/Player.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/creatures/CreatureDisplays.h"
#include "game/creatures/CreatureTables.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FightComponents.h"
#include "game/fight/StageCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "support/GameCtrlTap.h"
#include "game/stage/StageFixture.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_fight/panel/FightScreenJoin.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_kit/Bars.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/combatants/PlayerHooks.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/TutorialCtrl.h"
#include "support/BoardShot.h"
#include "support/TestCards.h"
#include "support/Transitions.h"
#include "support/UiClicks.h"
#include "support/TutorialTap.h"

namespace {

// The panel is created bare, with no fight behind it, so these tests set each display by calling
// it directly. The engine is reset before and after each test, which also does away with the
// objects made here.
class FightDisplaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        // The time scale is global to the engine, and the banner test below sets it to 0. The
        // frame counts in these tests hold at a scale of 1.
        eng::Time::SetTimeScale(1);
        panelGo = eng::GameObject::Create("UIPanelGamePlay");
        panel = panelGo->AddComponent<UIPanelGamePlay>();
    }
    void TearDown() override { eng::Engine::Reset(); }
    eng::GameObject* panelGo = nullptr;
    UIPanelGamePlay* panel = nullptr;
};

TEST_F(FightDisplaysTest, ActionPointsAndThreatReadAsTheirTextsWithPreviews) {
    UIAPDispCtrl* ap = panel->PlayerAPBar.Get();
    ASSERT_TRUE(ap);
    // With 5 points the dots are used, one for each point, and the text stays hidden. The cases
    // with 6 points further down switch to the text.
    ap->RefreshAmt(5, 8);
    EXPECT_TRUE(ap->DotsBar->gameObject()->activeSelf());
    EXPECT_FALSE(ap->MoreAPDisp->activeSelf());
    EXPECT_EQ(ap->DotsBar->CurrentDots().size(), 5u);
    struct Case {
        int amt, max, cost;
        const char* text;
    };
    // A maximum of 99 is left out of the text, and a cost of 0 adds no bracket: 6 of 8 with a cost
    // of 2 reads "x (6/8)(-2)", while 6 of 99 with the same cost reads "x 6(-2)".
    for (const Case& c :
         {Case{6, 8, 0, "x (6/8)"}, Case{6, 99, 0, "x 6"}, Case{6, 8, 2, "x (6/8)(-2)"}, Case{6, 99, 2, "x 6(-2)"}}) {
        ap->RefreshAmt(c.amt, c.max);
        ap->PreviewCost(c.cost);
        EXPECT_EQ(ap->TxtAPVal->text, c.text);
        EXPECT_TRUE(ap->MoreAPDisp->activeSelf());
        EXPECT_FALSE(ap->DotsBar->gameObject()->activeSelf());
    }
    // A cost of 0 takes the bracket away again. The last case had a maximum of 99, so "x 6" is
    // what remains.
    ap->PreviewCost(0);
    EXPECT_EQ(ap->TxtAPVal->text, "x 6");

    UIThreatDispCtrl* threat = panel->PlayerThreatDisp.Get();
    threat->RefreshAmt(5, false);
    // The preview writes the sign itself, so 3 becomes "+3", and the true passed here goes with
    // the red colour.
    threat->PreviewChange(3, true);
    EXPECT_EQ(threat->TxtVal->text, "x 5(+3)");
    EXPECT_EQ(threat->TxtVal->color, (eng::Color{1, 0, 0, 1}));
    threat->PreviewChange(-2, false);
    EXPECT_EQ(threat->TxtVal->text, "x 5(-2)");
    // A change of 0 leaves the last threat preview standing, unlike the cost of 0 for the action
    // points above.
    threat->PreviewChange(0, false);
    EXPECT_EQ(threat->TxtVal->text, "x 5(-2)");
}

TEST_F(FightDisplaysTest, TheWarriorsHPBorderFollowsTheFillAtItsEdges) {
    // Each edge belongs to the band below it: 0.51 is still border 0 while exactly 0.5 is border
    // 1, and 0.26 is border 1 while exactly 0.25 is border 2.
    EXPECT_EQ(UIPlayerTopPropCtrl::BorderIdxByFill(0.51f), 0);
    EXPECT_EQ(UIPlayerTopPropCtrl::BorderIdxByFill(0.5f), 1);
    EXPECT_EQ(UIPlayerTopPropCtrl::BorderIdxByFill(0.26f), 1);
    EXPECT_EQ(UIPlayerTopPropCtrl::BorderIdxByFill(0.25f), 2);
}

TEST_F(FightDisplaysTest, TheBannerCallsBackOnceAfterTwoSecondsOfGameTime) {
    UIRoundTip* tip = panel->RoundTip.Get();
    ASSERT_TRUE(tip);
    // Outside a fight the panel closes itself; the banner runs on its own here.
    tip->gameObject()->SetParent(nullptr);
    int ended = 0;
    tip->ShowPlayerRoundTip([&] { ++ended; });
    EXPECT_TRUE(tip->PlayerRoundTipGO->activeSelf());
    EXPECT_FALSE(tip->EnemyRoundTipGO->activeSelf());
    for (int i = 0; i < 60; ++i) eng::Engine::Step();
    EXPECT_GT(tip->CGTip->alpha, 0.99f);  // staying
    // While time stands the banner waits.
    eng::Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) eng::Engine::Step();
    eng::Time::SetTimeScale(1);
    // 60 frames before the pause and 58 after it make 118, just short of two seconds at 60 frames
    // a second. The 4 that follow make 122 and pass the end.
    for (int i = 0; i < 58; ++i) eng::Engine::Step();
    EXPECT_EQ(ended, 0);
    EXPECT_LT(tip->CGTip->alpha, 0.2f);  // fading out
    for (int i = 0; i < 4; ++i) eng::Engine::Step();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(tip->CGTip->gameObject()->activeSelf());
    // Ten further frames show that the callback is not repeated once the banner has closed.
    for (int i = 0; i < 10; ++i) eng::Engine::Step();
    EXPECT_EQ(ended, 1);
}

TEST_F(FightDisplaysTest, TheSpeedButtonMatchesWithinATenthAndWrapsAround) {
    UIGameSpeedBtn* speed = panel->GameSpeedBtn.Get();
    // The test gives the button two speeds of its own, 1 and 2, so the indexes below do not depend
    // on the configured list.
    speed->SpeedConfs = {{"", 1}, {"", 2}};
    speed->SetPlaySpeed(2.05f);
    EXPECT_EQ(speed->currIdx, 1);
    // 3 is more than a tenth away from both speeds, so the index falls back to 0. Two switches
    // from there go to 1 and wrap round to 0.
    speed->SetPlaySpeed(3);
    EXPECT_EQ(speed->currIdx, 0);
    speed->SwitchFTPlaySpeedConf();
    speed->SwitchFTPlaySpeedConf();
    EXPECT_EQ(speed->currIdx, 0);
}

// One bare thing with a HUD made for it directly, without a stage or a panel. The tests drive the
// HUD by its requests and by the thing's own fields.
class CreatureHUDTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        thing = eng::GameObject::Create("Thing")->AddComponent<OFTCanBeHit>();
        // The HP is given before any frame runs, because a thing at 0 HP goes and takes its HUD
        // with it, as TheHUDGoesWithItsThing shows.
        thing->HPMax = 20;
        thing->HPCurr = 20;
        hud = ActorHUDCtrl::CreateHUDForActor(thing);
    }
    void TearDown() override { eng::Engine::Reset(); }
    OFTCanBeHit* thing = nullptr;
    ActorHUDCtrl* hud = nullptr;
};

TEST_F(CreatureHUDTest, ThePropsShowWhileARequestIsOpenAndTheCountStopsAtZero) {
    ASSERT_TRUE(hud);
    EXPECT_EQ(thing->ActorHUD.Get(), hud);
    EXPECT_FALSE(hud->IsPropShown());
    // Requests are counted, not switched: two shows and one hide leave one open, so the props stay
    // until the second hide.
    hud->ReqShowProps();
    hud->ReqShowProps();
    hud->ReqHideProps();
    EXPECT_TRUE(hud->IsPropShown());
    hud->ReqHideProps();
    EXPECT_FALSE(hud->IsPropShown());
    // A third hide finds the count at 0 and leaves it there. Were it to go to -1, the next show
    // would only bring it back to 0 and the props would stay hidden.
    hud->ReqHideProps();
    EXPECT_EQ(hud->ReqPropDispAmt(), 0);
    hud->ReqShowProps();
    EXPECT_TRUE(hud->IsPropShown()) << "a hide below zero must not swallow the next request";

    // A defence of 0 stays hidden at the feet while the props are requested.
    EXPECT_FALSE(hud->DefenseValGO->activeSelf());
    thing->DefenseVal = 4;
    // The HUD picks the new defence up in its frame, so the change is not visible until a step has
    // run.
    eng::Engine::Step();
    EXPECT_TRUE(hud->DefenseValGO->activeSelf());
    EXPECT_EQ(hud->TxtDefenseVal->text, "4");

    thing->HideHPBar = true;
    // The hide and the show take the count from 1 to 0 and back to 1. A request is therefore open
    // at the check, and HideHPBar alone keeps the props away.
    hud->ReqHideProps();
    hud->ReqShowProps();
    EXPECT_FALSE(hud->IsPropShown());
}

TEST_F(CreatureHUDTest, PreviewsAreSignedAndColouredAndZeroHidesThem) {
    // -5 HP carries its own minus and is red, 3 defence gets a plus and is green. The last
    // argument switches the death tip on.
    hud->ShowPropChangePreview(-5, 3, true);
    EXPECT_EQ(hud->TxtHPPreview->text, "-5");
    EXPECT_EQ(hud->TxtHPPreview->color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(hud->TxtDefensePreview->text, "+3");
    EXPECT_EQ(hud->TxtDefensePreview->color, (eng::Color{0, 1, 0, 1}));
    EXPECT_TRUE(hud->GODeathTip->activeSelf());
    hud->ShowPropChangePreview(0, 0, false);
    EXPECT_FALSE(hud->HPPreviewGO->activeSelf());
    EXPECT_FALSE(hud->DefensePreviewGO->activeSelf());
    EXPECT_FALSE(hud->GODeathTip->activeSelf());
}

TEST_F(CreatureHUDTest, TheHUDGoesWithItsThing) {
    // The reference reads as false once its object is destroyed. The raw pointer in the fixture
    // would say nothing about that and must not be used afterwards.
    eng::Ref<ActorHUDCtrl> ref(hud);
    thing->HPCurr = 0;
    // The HUD is given two frames to go after the HP has reached 0.
    eng::Engine::Step();
    eng::Engine::Step();
    EXPECT_FALSE(ref);
}

TEST(EnemyPlanTxtTest, AttackDefenceAndOverriddenTexts) {
    // The text is the value and the number of hits, 6 and 2 giving "6x2". A single hit drops the
    // second part, so the next card reads just "6".
    auto att = AttackCard(6, 2);
    EXPECT_EQ(EnemyPlanHUD::GetPlanTxt(*att, nullptr), "6x2");
    EXPECT_EQ(EnemyPlanHUD::GetPlanSpriteName(*att), "Attack");
    auto one = AttackCard(6, 1);
    EXPECT_EQ(EnemyPlanHUD::GetPlanTxt(*one, nullptr), "6");

    auto def = std::make_shared<CardV3Define>();
    def->Base.MainType = ECardMainType::DefRegenImprove;
    EXPECT_EQ(EnemyPlanHUD::GetPlanTxt(*def, nullptr), "");
    EXPECT_EQ(EnemyPlanHUD::GetPlanSpriteName(*def), "Defense");
    // The overriding name key decides the sprite here although the card's type is still the
    // defence type, which gave "Defense" two lines earlier.
    def->Base.OvLocNameKey = "ec_wait";
    EXPECT_EQ(EnemyPlanHUD::GetPlanSpriteName(*def), "BearCharge");

    auto asAtt = AttackCard(4, 3);
    // A card that is not an attack can still show as one: with the override on, "{AsAtt}" gives
    // the attack form "4x3". The sprite is then the card's own PlanSpriteName, which is empty
    // until it is set below.
    asAtt->Base.MainType = ECardMainType::Tactics;
    asAtt->CardUIOptions.IsOverrideDispPlan = true;
    asAtt->CardUIOptions.PlanTipTxt = "{AsAtt}";
    EXPECT_EQ(EnemyPlanHUD::GetPlanTxt(*asAtt, nullptr), "4x3");
    EXPECT_EQ(EnemyPlanHUD::GetPlanSpriteName(*asAtt), "");
    // Each placeholder is replaced by itself and the rest of the text is kept. {{att}} becomes 4,
    // {{+anger}} becomes nothing as no creature is passed, and the "!" stays, so the result is
    // "4!".
    asAtt->CardUIOptions.PlanTipTxt = "{{att}}{{+anger}}!";
    asAtt->CardUIOptions.PlanSpriteName = "Rage";
    EXPECT_EQ(EnemyPlanHUD::GetPlanTxt(*asAtt, nullptr), "4!");
    EXPECT_EQ(EnemyPlanHUD::GetPlanSpriteName(*asAtt), "Rage");
}

// ---- a started fixture fight ----

class FightScreenTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        // One reset is left by default, which the test of the R key spends. The defeat test raises
        // it to 2 before the fight starts.
        sess->UsableResetAmt = 1;
        // Twelve cards are enough for the largest hand dealt here, nine, with three to spare.
        FreeDeck(12);
        ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
    }

    // Kept out of SetUp so that a test can first change the session, such as its hand slots or the
    // character, or the saved button type. The view and the fight are then built from those
    // values.
    void StartAndReachPlay() {
        ASSERT_NO_FATAL_FAILURE(OpenFightView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
    }

    static eng::Vec2 CentreOf(eng::GameObject* go) { return UiCentreOf(go); }
    // The key is down for one frame and up for the next. The second step lets the same key count
    // as a new press when a test uses it twice in a row.
    static void Key(eng::KeyCode k) {
        eng::Input::InjectKey(k, true);
        eng::Engine::Step();
        eng::Input::InjectKey(k, false);
        eng::Engine::Step();
    }
    static void Keys(std::initializer_list<eng::KeyCode> keys) {
        for (auto k : keys) eng::Input::InjectKey(k, true);
        eng::Engine::Step();
        for (auto k : keys) eng::Input::InjectKey(k, false);
        eng::Engine::Step();
    }
    static void Tap(eng::GameObject* go, bool touch) { UiClickOrTap(go, touch); }
    // The screen as it is now, to build/<preset>/screens/<name>.
    static void SaveShot(const std::string& name, const char* what) {
        std::filesystem::create_directories(CG_SCREENS_DIR);
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + name;
        // Draws the state as it stands without stepping the engine, so the picture shows what the
        // test has just checked.
        eng::Display::RenderNow();
        ASSERT_TRUE(eng::Display::SaveScreenshot(path));
        // Tells a real picture from an empty or broken file by its size; what is on it is left to
        // whoever looks.
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        std::printf("%s: %s\n", what, path.c_str());
    }
};

TEST_F(FightScreenTest, AFightShowsItsDisplaysAndTheEndTurnButtonAnswersTheMouse) {
    // Saved before the view opens, so that the click button is the one shown in place of the
    // long-press one.
    GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_EndTurnBtnType, "click");
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    EXPECT_EQ(stage->RoundCtrl->CurrentStepName(), "FTRoundStepPlayerStep");
    // Resources, round number and walk steps.
    EXPECT_EQ(panel->PlayerAPBar->currAmt, player->ActionPointCurr);
    EXPECT_EQ(panel->WalkStepPoint->text, std::to_string(player->GetWalkStepPoint()));
    EXPECT_NE(panel->TxtRoundNum->text.find("1"), std::string::npos);
    EXPECT_EQ(panel->PlayerTopPropCtrl->TxtHPVal->text,
              std::to_string(player->HPCurr) + " / " + std::to_string(player->GetHPMax()));
    // Every enemy has its display, its HP shown in the player's step.
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_GE(enemies.size(), 1u);
    for (Enemy* e : enemies) {
        ASSERT_TRUE(e->ActorHUD) << e->name();
        EXPECT_TRUE(e->ActorHUD->IsPropShown());
        EXPECT_EQ(e->ActorHUD->TxtHPVal->text, std::to_string(e->HPCurr));
    }
    // The plan through the enemies' displays.
    ASSERT_EQ(&EnemyDisplays::Get(), &FightScreenEnemyDisplays());
    EnemyDisplays::Get().SetEnemyPlan(enemies.front(), AttackCard(6, 2), true);
    EXPECT_EQ(enemies.front()->ActorHUD->EnemyPlan->TxtVal->text, "6x2");
    EXPECT_TRUE(enemies.front()->ActorHUD->EnemyPlan->gameObject()->activeSelf());

    // The end-round button, clicked with the mouse, ends the turn.
    ASSERT_TRUE(panel->BtnEndPlayerRound->gameObject()->activeInHierarchy());
    EXPECT_TRUE(panel->BtnEndPlayerRound->interactable);
    Tap(panel->BtnEndPlayerRound->gameObject(), false);
    EXPECT_TRUE(player->HasEndMyTurn());
    // The turn is marked as ended at once, but the round needs some frames to leave the player's
    // step and the button to follow.
    for (int i = 0; i < 30; ++i) eng::Engine::Step();
    EXPECT_NE(stage->RoundCtrl->CurrentStepName(), "FTRoundStepPlayerStep");
    EXPECT_FALSE(panel->BtnEndPlayerRound->interactable);
    // Put back to the long press, because FWithTheLongPressButtonEndsTheRoundAtOnce and the
    // held-touch test expect that button.
    GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_EndTurnBtnType, "longpress");
    eng::Display::Close();
}

TEST_F(FightScreenTest, KeysFollowTheirOrderAndDigitsPickByScreenOrder) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    auto seq = hand->GetAllHandCardSeq();
    ASSERT_EQ(seq.size(), 5u);
    // E with Q while the clockwise button is not interactable: nothing that frame.
    panel->BtnRotateClockwise->interactable = false;
    const Crdnt before = player->Crdnt;
    eng::Input::InjectKey(eng::KeyCode::E, true);
    eng::Input::InjectKey(eng::KeyCode::Q, true);
    panel->Update();  // the panel's own frame, before its refresh can set the flag back
    // Released before any engine step, so the direct Update above is the one call that has seen
    // the two keys down.
    eng::Input::InjectKey(eng::KeyCode::E, false);
    eng::Input::InjectKey(eng::KeyCode::Q, false);
    EXPECT_EQ(player->Crdnt, before);

    // 0 with five cards does nothing; 3 selects the third card on screen.
    Key(eng::KeyCode::Alpha0);
    EXPECT_TRUE(hand->GetAllSelectedCards().empty());
    Key(eng::KeyCode::Alpha3);
    ASSERT_EQ(hand->GetAllSelectedCards().size(), 1u);
    // Digits count from 1 in the order on screen, so 3 means index 2 of the list taken before the
    // key was pressed.
    EXPECT_EQ(hand->GetAllSelectedCards().front(), seq[2]);

    // F with a card selected asks first; confirming unselects, then the turn ends.
    UIConfirm* confirm = UIGameCanvas::Existing()->Confirm.Get();
    Key(eng::KeyCode::F);
    // With a card selected F only opens the question, so the turn must still be running here.
    EXPECT_FALSE(player->HasEndMyTurn());
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(confirm->TxtContent->text, eng::Localization::Translate("ui_confirmTip_endRoundWithCardSel"));
    confirm->Confirm();
    EXPECT_TRUE(hand->GetAllSelectedCards().empty());
    EXPECT_TRUE(player->HasEndMyTurn());
    eng::Display::Close();
}

TEST_F(FightScreenTest, WithNineCardsZeroDoesNothingAndNinePicksTheLast) {
    // Set before the fight starts, as the opening hand is dealt to this number of slots: nine of
    // the deck's twelve cards.
    sess->StageHandCardSlotAmt = 9;
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    auto seq = hand->GetAllHandCardSeq();
    ASSERT_EQ(seq.size(), 9u);
    Key(eng::KeyCode::Alpha0);
    EXPECT_TRUE(hand->GetAllSelectedCards().empty());
    Key(eng::KeyCode::Alpha9);
    ASSERT_EQ(hand->GetAllSelectedCards().size(), 1u);
    // 9 is index 8, the last card. 0 has just selected nothing, so it does not stand in for the
    // last card of a full hand.
    EXPECT_EQ(hand->GetAllSelectedCards().front(), seq[8]);
    eng::Display::Close();
}

TEST_F(FightScreenTest, RConfirmedSpendsTheLastResetEmptiesTheSavedOpeningAndEndsTheRunForAReset) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    using Cards = std::vector<CardBackpackV3::CardSaveLoadObj>;
    // Checked first so that the empty lists at the end prove something: the opening was there and
    // the reset removed it.
    ASSERT_FALSE(GameInterruptSaveLoad::Load<Cards>("FT_InitHandCards", {}).empty()) << "the opening hand is saved";
    UIConfirm* confirm = UIGameCanvas::Existing()->Confirm.Get();
    ASSERT_TRUE(panel->BtnReset->gameObject()->activeInHierarchy());
    // The button is not necessarily ready in the first frame of the player's step, so the key
    // waits until it is.
    ASSERT_TRUE(StepUntil([&] { return panel->BtnReset->interactable; }));
    Key(eng::KeyCode::R);
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(sess->UsableResetAmt, 1) << "nothing is spent before the answer";
    // The run controller, made now (its start-up would open the title screen over the fight).
    GamePlayCtrl* gpc = GamePlayCtrl::Instance();
    // Set by hand because no start-up has run on this controller. Without it the check for false
    // at the end would hold before the reset had done anything.
    gpc->IsGamePlaying = true;
    TestGameCtrl().GetSessionData = [this] { return sess.get(); };  // its wiring names its own run
    confirm->Confirm();
    ASSERT_TRUE(StepUntilCircleIdle()) << "the reset's work waits for the circle to close";
    EXPECT_EQ(sess->UsableResetAmt, 0);
    // The fallback for the loads below holds one card, so a missing entry would come back as a
    // list of one. An empty result therefore means that an empty list was really saved.
    const Cards one{CardBackpackV3::CardSaveLoadObj{}};
    EXPECT_TRUE(GameInterruptSaveLoad::Load<Cards>("FT_InitHandCards", one).empty());
    EXPECT_TRUE(GameInterruptSaveLoad::Load<Cards>("FT_InitDrawStackCards", one).empty());
    // The fallback is true for the same reason: false can only come from a stored value.
    EXPECT_FALSE(GameInterruptSaveLoad::Load<bool>("FTPlayerStartCrdntSetOK", true));
    EXPECT_FALSE(gpc->IsGamePlaying) << "the run ended for the reset";
    // The scale belongs to the engine and not to this fight, so it is set back to 1 before the
    // test leaves.
    eng::Time::SetTimeScale(1);
    eng::Display::Close();
}

TEST_F(FightScreenTest, ADefeatWithResetsLeftAsksOnTheCanvasAndItsConfirmSpendsOne) {
    // Two resets make it visible that the defeat takes one of them and not all.
    sess->UsableResetAmt = 2;
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    UIConfirm* confirm = UIGameCanvas::Existing()->Confirm.Get();
    ASSERT_TRUE(confirm);
    // The player is destroyed at once and not at the end of the frame, so the fixture's raw
    // pointer is cleared straight away to keep anything from using it.
    eng::DestroyImmediate(player->gameObject());
    player = nullptr;
    // The defeat is noticed by the fight as its frames run, not by the destruction itself, so the
    // question may take a while to appear.
    ASSERT_TRUE(StepUntil([&] { return confirm->gameObject()->activeSelf(); }, 300));
    EXPECT_EQ(confirm->TxtContent->text, eng::Localization::Translate("tipResetBattleOnDefeated"));
    EXPECT_EQ(sess->UsableResetAmt, 2) << "nothing is spent before the answer";
    confirm->Confirm();
    // The count has gone from 2 to 1 by the time the confirm call returns; no frame is needed for
    // it.
    EXPECT_EQ(sess->UsableResetAmt, 1);
    eng::Display::Close();
}

TEST_F(FightScreenTest, TheEnemyHUDShowsItsStatesAndThePlanReadsAngerAndFreeze) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    Enemy* e = stage->GetAllEnemies(true).front();
    ActorHUDCtrl* hud = e->ActorHUD.Get();
    ASSERT_TRUE(hud && hud->HoldingStateHUD);
    e->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actBuff_anger", 2, -1);
    ASSERT_TRUE(e->IsHoldingActBuffDebuff("hs_actBuff_anger"));
    ASSERT_TRUE(hud->HoldingStateHUD->Shown()) << "the creature's state reached its HUD";
    EXPECT_EQ(hud->HoldingStateHUD->Shown()->GetKey(), "hs_actBuff_anger");
    // The same card as in the plain text test, but read for a creature holding 2 anger: 6 + 2
    // gives 8 for each hit, and the number of hits stays, so "8x2".
    EnemyDisplays::Get().SetEnemyPlan(e, AttackCard(6, 2), true);
    EXPECT_EQ(hud->EnemyPlan->TxtVal->text, "8x2");
    // The value's colour follows the warning area each frame (orange inside, white outside).
    hud->EnemyPlan->TxtVal->color = {0, 0, 1, 1};
    eng::Engine::Step();
    const eng::Color want = EnemyIntent::PlanValueColor(*e), got = hud->EnemyPlan->TxtVal->color;
    // Both alphas are set to 1 before comparing, since the HUD may fade the text and only its hue
    // is the rule's.
    EXPECT_EQ((eng::Color{got.r, got.g, got.b, 1}), (eng::Color{want.r, want.g, want.b, 1}));
    e->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_freeze", -1, 1);
    // The plan is set again after the freeze so that the text is made anew. The freeze hides the
    // value although the anger is still held and the card is the same.
    EnemyDisplays::Get().SetEnemyPlan(e, AttackCard(6, 2), true);
    EXPECT_EQ(hud->EnemyPlan->TxtVal->text, "…");
    eng::Display::Close();
}

// "L2" over a head told nothing of what ran out in two rounds: the state's name stands beside it.
TEST_F(FightScreenTest, AStateCountingDownOverAHeadIsNamedBesideItsNumbers) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    Enemy* e = stage->GetAllEnemies(true).front();
    ActorHUDCtrl* hud = e->ActorHUD.Get();
    ASSERT_TRUE(hud && hud->HoldingStateHUD && hud->HoldingStateHUD->TxtName);
    // The last argument, 2, is the number that the HUD shows behind the "L".
    e->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_poisoning", 3, 2);
    ActorHoldingStateHUDCtrl* hs = hud->HoldingStateHUD.Get();
    ASSERT_TRUE(hs->Shown());
    EXPECT_EQ(hs->Shown()->GetKey(), "hs_actDebuff_poisoning");
    EXPECT_TRUE(hs->TxtCDVal->gameObject()->activeSelf());
    EXPECT_EQ(hs->TxtCDVal->text, "L2");
    ASSERT_TRUE(hs->TxtName->gameObject()->activeSelf());
    EXPECT_EQ(hs->TxtName->text, eng::Localization::Translate("hs_actDebuff_poisoning"));
    // Comparing with the translation alone would also accept a raw key on both sides, so the text
    // must differ from the key as well.
    EXPECT_NE(hs->TxtName->text, "hs_actDebuff_poisoning") << "the state has a name to show";
    eng::Display::Close();
}

TEST_F(FightScreenTest, TheAbilityCountFollowsTheUsedAbilitiesAndTheThreatAndAbilityTipsShowOnHover) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    UIAbilityListShow* ab = panel->PlayerTopPropCtrl->AbilityListShow.Get();
    ASSERT_TRUE(ab);
    EXPECT_FALSE(ab->TxtAbCardAmt->gameObject()->activeSelf());
    // The cards go straight into the ability pile without being played, so nothing has told the
    // panel yet and the refresh below has to be called by hand.
    hand->Deck().AbilityList.push_back(FreeCard("ability", 0));
    hand->Deck().AbilityList.push_back(FreeCard("ability", 1));
    panel->RefreshAbilityAmt();  // as an ability card lands on its pile
    EXPECT_TRUE(ab->TxtAbCardAmt->gameObject()->activeSelf());
    EXPECT_EQ(ab->TxtAbCardAmt->text, "2");
    // The hover handlers are called directly with default event data, so the test needs no pointer
    // position.
    eng::PointerEventData d;
    ab->OnPointerEnter(d);
    UIItemTip* tip = UIGameCanvas::Existing()->ItemTip.Get();
    ASSERT_TRUE(tip->gameObject()->activeSelf());
    ASSERT_FALSE(tip->Blocks().empty());
    EXPECT_EQ(tip->Blocks().front()->TxtName->text, eng::Localization::Translate("ui_abEntry"));
    ab->OnPointerExit(d);
    EXPECT_FALSE(tip->gameObject()->activeSelf());

    panel->PlayerThreatDisp->OnPointerEnter(d);
    ASSERT_TRUE(tip->gameObject()->activeSelf());
    // The threat's text is looked for in the last block of the tip, whatever may stand before it.
    EXPECT_EQ(tip->Blocks().back()->TxtName->text, eng::Localization::Translate("w_threat"));
    EXPECT_EQ(tip->Blocks().back()->TxtDesc->text, eng::Localization::Translate("w_threat_desc"))
        << "no trickster: the description alone";
    panel->PlayerThreatDisp->OnPointerExit(d);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    panel->ResetBeforePlay();
    EXPECT_FALSE(ab->TxtAbCardAmt->gameObject()->activeSelf());
    eng::Display::Close();
}

TEST_F(FightScreenTest, ACardTextCountsTheFightsDeckButNotTheDestroyedAndTakesTenPercentOfMaxHP) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    // The card's text finds the fight through the run controller, so the fixture's stage has to be
    // entered there before the description is asked for. It is taken out again at the end, because
    // the controller must not keep pointing at this fight.
    GamePlayCtrl::Instance()->FTStage = stage.Get();
    ASSERT_EQ(hand->GetAllHandCardDefine().size(), 5u);
    // Each pile gets its own size so that the sum shows what was counted: 5 in the hand + 4 to
    // draw + 3 discarded = 12. Counting the 2 destroyed would give 14.
    hand->Deck().ToDrawList.assign(4, FreeCard("draw", 0));
    hand->Deck().DiscardList.assign(3, FreeCard("discard", 0));
    hand->Deck().DestroyedList.assign(2, FreeCard("gone", 0));
    player->HPMax = 75;
    // GetHPMax could differ from the field, so the base of the ten percent is checked before the
    // text relies on it.
    ASSERT_EQ(player->GetHPMax(), 75);
    // The card's text from a table of the test's own, for this one look-up.
    const auto shipped = eng::Resources::Root();
    const auto tmp = std::filesystem::temp_directory_path() / "cg_actdeck";
    std::filesystem::create_directories(tmp / "Localization");
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk before the reload reads it.
    std::ofstream(tmp / "Localization/Languages.json") << R"({"Languages": [{"Name": "English", "Code": "en"}]})";
    std::ofstream(tmp / "Localization/English.json") << R"({"c_deck_desc": "Deck {{actdeckamt}}, {{maxHpP10}}."})";
    // The root changes before the reload, which reads the language files from wherever the root
    // then points.
    eng::Resources::SetRoot(tmp);
    eng::Localization::Reload();
    eng::Localization::SetCurrentLanguage("English");
    auto card = FreeCard("c_deck", 0);
    card->Base.LocNameKey = "c_deck";
    const std::string desc = UIPlayerCardV3_FullDisp::GetCardDesc(*card);
    // The description is already held as a string of its own, so the shipped texts can come back
    // before it is checked. The folder is removed only after the root has left it.
    eng::Resources::SetRoot(shipped);
    eng::Localization::Reload();
    eng::Localization::SetCurrentLanguage("English");
    std::filesystem::remove_all(tmp);
    EXPECT_EQ(desc, "Deck 12, <color=#F0E19DFF>8</color>.") << "10 % of 75 HP is 7.5, rounded half to even";
    GamePlayCtrl::Instance()->FTStage = nullptr;
    eng::Display::Close();
}

TEST_F(FightScreenTest, FragmentPopsTakeTheirOwnLookAndSoulOrbsTheirs) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    UIDropReceiveTipCtrl* drops = panel->DropReceiveTipCtrl.Get();
    ASSERT_TRUE(drops);
    const auto& looks = UIFightFeedbackLooks::Get();
    // If both looks had the same colour, the colour checks at the end could not tell one from the
    // other.
    ASSERT_NE(looks.LAFrag.Color, looks.Money.Color);
    drops->ShowReceive(UIDropReceiveTipCtrl::EShowType::LAFrag, 3);
    drops->ShowReceive(UIDropReceiveTipCtrl::EShowType::Money, 4);
    ASSERT_EQ(drops->TipsRoot()->children().size(), 2u);
    // The pops stand under the root in the order in which they were asked for, so the fragment is
    // first and the money second.
    auto* frag = drops->TipsRoot()->children()[0]->GetComponentInChildren<eng::TextMesh>();
    auto* money = drops->TipsRoot()->children()[1]->GetComponentInChildren<eng::TextMesh>();
    EXPECT_EQ(frag->text, "+3");
    EXPECT_EQ(frag->color, looks.LAFrag.Color);
    EXPECT_EQ(money->color, looks.Money.Color);
    eng::Display::Close();
}

TEST_F(FightScreenTest, FWithTheLongPressButtonEndsTheRoundAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    EXPECT_TRUE(panel->BtnEndPlayerRoundLongpress->gameObject()->activeInHierarchy());
    EXPECT_FALSE(panel->BtnEndPlayerRound->gameObject()->activeSelf());
    // The key is down for a single frame. The long hold belongs to the button under the pointer
    // and does not apply to F.
    Key(eng::KeyCode::F);
    EXPECT_TRUE(player->HasEndMyTurn());
    eng::Display::Close();
}

// In the tutorial F ends the round only at its end-turn steps; at Finish a card still to play
// plays the closing dialogue instead, so the round goes on.
TEST_F(FightScreenTest, InTheTutorialFEndsTheRoundOnlyAtItsStepsAndAtFinishWhileACardCanBePlayed) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    int step = 3, advanced = 0;
    auto* tut = run->gameObject()->AddComponent<TutorialCtrl>();
    run->TutCtrl = tut;
    TutorialTap tutorial(&step, &advanced, false);
    PlayerRunServices::Use(&tutorial);
    int usable = 0;
    // Adds 1 for each usable card. At least one is needed, or F at Finish would end the round as
    // in the next test.
    for (UIPlayerCardV3* w : panel->CardPlayCtrl->GetAllHandCard()) usable += w->IsUsable();
    ASSERT_GT(usable, 0);
    // A table with just the closing dialogue, one line long, so that starting it does not depend
    // on the shipped dialogues.
    auto bunches = std::make_shared<DialogBunchConfSO>();
    DialogBunchDef closing;
    closing.Key = "TutorialDialog009x";
    closing.Dialogs.resize(1);
    closing.Dialogs[0].ContentKey = "dlg_TutorialDialog009x_u_01";
    bunches->DialogBunchDefList = {closing};
    GameAPPGlobal::Conf_DialogBunch = bunches;
    // Two steps at which the turn may not be ended, then Finish with cards still usable. F is
    // pressed at each of them and the turn has to stay open.
    for (int s : {3, 22, UIPanelGamePlay::kTutFinish}) {
        step = s;
        Key(eng::KeyCode::F);
        EXPECT_FALSE(player->HasEndMyTurn()) << "step " << s;
    }
    EXPECT_EQ(advanced, 0);
    UIDialogCtrl* dialog = UIGameCanvas::Existing()->DialogCtrl.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsPlaying()) << "Finish with a card to play starts \"TutorialDialog009x\"";
    // Every input moves the dialogue on, and the limit of 400 keeps one that does not end from
    // hanging the test. It is played out before F is pressed again.
    for (int i = 0; i < 400 && dialog->IsPlaying(); ++i) {
        dialog->DoInputAction();
        eng::Engine::Step();
    }
    step = UIPanelGamePlay::kTutRound2EndTurn;
    Key(eng::KeyCode::F);
    EXPECT_EQ(advanced, 1) << "the end-turn step of round two moves on first";
    EXPECT_TRUE(player->HasEndMyTurn());
    PlayerRunServices::Use(nullptr);
    // The run's pointer is cleared before the component is destroyed, so the run is not left
    // holding it.
    run->TutCtrl = nullptr;
    eng::Destroy(tut);
    eng::Display::Close();
}

// At Finish with no card left to play the button ends the round, so the player is never stuck.
TEST_F(FightScreenTest, InTheTutorialFinishWithNoCardLeftToPlayEndsTheRound) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    int step = UIPanelGamePlay::kTutFinish, advanced = 0;
    auto* tut = run->gameObject()->AddComponent<TutorialCtrl>();
    run->TutCtrl = tut;
    TutorialTap tutorial(&step, &advanced, false);
    PlayerRunServices::Use(&tutorial);
    // With no card usable, F at Finish takes the other way: it ends the round and starts no
    // dialogue.
    for (UIPlayerCardV3* w : panel->CardPlayCtrl->GetAllHandCard()) w->SetUsable(false);
    Key(eng::KeyCode::F);
    EXPECT_TRUE(player->HasEndMyTurn());
    UIDialogCtrl* dialog = UIGameCanvas::Existing()->DialogCtrl.Get();
    // The canvas may have no dialogue at all, which counts as not playing; the pointer is tested
    // first for that reason.
    EXPECT_FALSE(dialog && dialog->IsPlaying()) << "no closing dialogue then";
    EXPECT_EQ(advanced, 0);
    PlayerRunServices::Use(nullptr);
    run->TutCtrl = nullptr;
    eng::Destroy(tut);
    eng::Display::Close();
}

TEST_F(FightScreenTest, KeysWaitWhileAPickACardWaitsOnIsOpen) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    UICardV3ListPicker* picker = UIGameCanvas::Existing()->CardV3ListPicker.Get();
    ASSERT_NE(picker, nullptr);
    UICardV3ListPicker::PickMethodParams params;
    // The pick opens with a confirm callback and an empty offer. Nothing is chosen in this test,
    // the picker is just open and later closed.
    params.OnConfirmCardDo = [](const UICardV3ListPicker::CardPtr&) {};
    const std::vector<UICardV3ListPicker::CardPtr> offered;
    picker->ShowToPick(params, &offered);
    ASSERT_TRUE(picker->gameObject()->activeInHierarchy());
    Key(eng::KeyCode::F);
    EXPECT_FALSE(player->HasEndMyTurn()) << "the turn ended under the open pick";
    picker->CloseMe();
    // The same key works as soon as the picker is closed, so it was the open pick that held the
    // first press back.
    Key(eng::KeyCode::F);
    EXPECT_TRUE(player->HasEndMyTurn());
    eng::Display::Close();
}

TEST_F(FightScreenTest, AHeldTouchOnTheLongPressButtonEndsTheRound) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    ASSERT_TRUE(panel->BtnEndPlayerRoundLongpress->gameObject()->activeInHierarchy());
    const eng::Vec2 p = CentreOf(panel->BtnEndPlayerRoundLongpress->gameObject());
    // The touch begins once and stays down for all the frames below until its end is injected;
    // nothing has to be sent in between.
    eng::Input::InjectTouch(0, eng::TouchPhase::Began, p);
    for (int i = 0; i < 30; ++i) eng::Engine::Step();
    EXPECT_FALSE(player->HasEndMyTurn()) << "half a second is not enough";
    // 30 and 40 frames make 70, a little over one second at 60 frames a second. The hold needed
    // lies somewhere after the first 30.
    for (int i = 0; i < 40; ++i) eng::Engine::Step();
    EXPECT_TRUE(player->HasEndMyTurn());
    // Lifted even though the turn has already ended, and followed by a step, so the injected
    // finger does not stay down.
    eng::Input::InjectTouch(0, eng::TouchPhase::Ended, p);
    eng::Engine::Step();
    eng::Display::Close();
}

TEST_F(FightScreenTest, TheFixtureFightRendersToAPng) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    for (size_t i = 0; i < enemies.size(); ++i)
        EnemyDisplays::Get().SetEnemyPlan(enemies[i], AttackCard(6 + static_cast<int>(i), 1 + static_cast<int>(i)), true);
    hand->GetAllHandCardSeq().front()->RunTapEvent();
    eng::Engine::Step();
    // A hit on the first enemy and a word over the player, through the displays the creatures
    // and the grid call: the number and the tip float over the board.
    CreatureDisplays::DamageTip hit;
    // Damage comes as a negative change, while the floating number shows it without the sign, so
    // -6 is read as "6" below.
    hit.DamageVal = -6;
    hit.BodyCenterPos = enemies[0]->transform().position();
    CreatureDisplays::Get().PlayDamageTip(enemies[0], hit);
    MapFeedbackHooks::TextTip(eng::Localization::Translate("stage_blocked"), player->transform().position());
    // A few frames bring the tips onto the board, yet both are still floating when they are
    // counted and drawn.
    eng::Engine::StepFrames(3);
    ASSERT_TRUE(panel->DamageTipCtrl && panel->TxtTipCtrl);
    ASSERT_EQ(panel->DamageTipCtrl->TipsRoot()->children().size(), 1u);
    EXPECT_EQ(panel->DamageTipCtrl->TipsRoot()->children()[0]->GetComponentInChildren<eng::TextMesh>()->text, "6");
    EXPECT_EQ(panel->TxtTipCtrl->TipsRoot()->children().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(SaveShot("fight.png", "The fixture fight"));
    eng::Display::Close();
}

TEST_F(FightScreenTest, TheWizardSeesItsAttackModeAndSwitchesItByTapUntilPlayStarts) {
    // The character is chosen before the view opens and the fight starts, since the player's body
    // and class controller come from it.
    sess->CharactorCategoryKey = "Wizard";
    sess->CharactorNameKey = "Wizard_Fire";
    // The shipped characters, for the body the player shows; put back after the test.
    struct Characters {
        // The destructor clears the configuration when the test returns, also when a failed ASSERT
        // returns early.
        Characters() {
            GameAPPGlobal::Conf_PlayerCharactorDefines =
                GameAPPGlobal::LoadConfAsset<PlayerCharactorDefConf_SO>("Conf_Charactor/PlayerCharactorDefines");
        }
        ~Characters() { GameAPPGlobal::Conf_PlayerCharactorDefines.reset(); }
    } characters;
    ASSERT_TRUE(GameAPPGlobal::Conf_PlayerCharactorDefines);
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_TRUE(player->MageCtrl);
    // The fire wizard walks the board in its own body, not the template's warrior.
    const std::string body = "Sprites/Actors/Wizard_Fire/Body";
    ASSERT_TRUE(player->SR && player->SR->sprite);
    // If the body's picture cannot be loaded, Load gives a placeholder and the player is expected
    // to keep the general sprite.
    EXPECT_EQ(player->SR->sprite->path(), eng::Sprite::Load(body)->isPlaceholder() ? "Sprites/Actors/Player" : body);
    auto* disp = panel->gameObject()->FindComponent<UIMageOffensiveModeDisp>("MageOffensiveModeDisp");
    auto* combo = panel->gameObject()->FindComponent<UIStarshieldComboDisp>("StarshieldComboDisp");
    ASSERT_TRUE(disp && combo);
    using Mode = MagePlayerCtrl::EMageOffensiveMode;
    // True only if each icon agrees with the mode, so both icons lit or both dark fails for either
    // mode.
    auto shows = [&](Mode m) {
        return disp->ImgIconProjectile->gameObject()->activeSelf() == (m == Mode::Projectile) &&
               disp->ImgIconTargeted->gameObject()->activeSelf() == (m == Mode::GridTarget);
    };
    // Choosing the start cell: the starting mode's icon and the switch button.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(player->startPosPlaceHLSCtrl); }));
    // One more frame after the start-cell choice has opened, for the displays to follow it.
    eng::Engine::Step();
    const Mode first = player->MageCtrl->MageOffensiveMode();
    EXPECT_TRUE(shows(first));
    EXPECT_FALSE(combo->DispGO->activeSelf()) << "no combo for a wizard";
    ASSERT_TRUE(disp->BtnSwitchOnInit->gameObject()->activeInHierarchy());
    Tap(disp->BtnSwitchOnInit->gameObject(), true);
    // The mode is read anew right after the tap. It must differ from the first one, and the icons
    // must already have followed.
    const Mode second = player->MageCtrl->MageOffensiveMode();
    EXPECT_NE(second, first);
    EXPECT_TRUE(shows(second));
    // The new icon flashes: its copy grows and fades over the second.
    ASSERT_TRUE(disp->ImgAnim->gameObject()->activeSelf());
    EXPECT_EQ(disp->ImgAnim->sprite,
              (second == Mode::Projectile ? disp->ImgIconProjectile : disp->ImgIconTargeted)->sprite);
    eng::Engine::StepFrames(30);
    // 30 frames are about half of the second the flash lasts: the copy has grown past one and a
    // half times its size and lost more than a quarter of its opacity.
    EXPECT_GT(disp->ImgAnim->gameObject()->transform().localScale().x, 1.5f);
    EXPECT_LT(disp->ImgAnim->color.a, 0.75f);

    // Once play starts the mode stays shown and the button goes.
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    EXPECT_TRUE(shows(second));
    EXPECT_FALSE(disp->BtnSwitchOnInit->gameObject()->activeSelf());
    ASSERT_NO_FATAL_FAILURE(SaveShot("wizard_mode.png", "The wizard's mode"));
    eng::Display::Close();
}

TEST_F(FightScreenTest, TheStarshieldsComboLightsOnePipPerStep) {
    sess->CharactorCategoryKey = "Warrior";
    sess->CharactorNameKey = "Warrior_Defense";
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    ASSERT_TRUE(player->StarshieldCtrl);
    auto* combo = panel->gameObject()->FindComponent<UIStarshieldComboDisp>("StarshieldComboDisp");
    auto* mode = panel->gameObject()->FindComponent<UIMageOffensiveModeDisp>("MageOffensiveModeDisp");
    ASSERT_TRUE(combo && mode);
    EXPECT_FALSE(mode->ImgIconProjectile->gameObject()->activeSelf() ||
                 mode->ImgIconTargeted->gameObject()->activeSelf())
        << "no attack mode for a starshield";
    ASSERT_TRUE(combo->DispGO->activeInHierarchy());
    // There is one pip for each possible combo step, three here, as the strings below show.
    ASSERT_EQ(combo->ComboGOArr.size(), static_cast<size_t>(player->StarshieldCtrl->MaxCombo));
    // One character for each pip in its order, so a check sees which pips are lit and not just how
    // many: "**." differs from ".**".
    auto lit = [&] {
        std::string pips;
        for (auto& pip : combo->ComboGOArr) pips += pip->activeSelf() ? '*' : '.';
        return pips;
    };
    EXPECT_EQ(lit(), "...");
    player->StarshieldCtrl->AddNCombo(2);
    // The display takes the combo over in its frame, so a step stands between each change and its
    // check.
    eng::Engine::Step();
    EXPECT_EQ(lit(), "**.");
    ASSERT_NO_FATAL_FAILURE(SaveShot("starshield_combo.png", "The starshield's combo"));
    player->StarshieldCtrl->FillMaxCombo();
    eng::Engine::Step();
    EXPECT_EQ(lit(), "***");
    player->StarshieldCtrl->CleanCombo();
    eng::Engine::Step();
    EXPECT_EQ(lit(), "...");
    eng::Display::Close();
}

}  // namespace

TEST_F(FightScreenTest, ThePlanValueTurnsOrangeInTheFrameThePlayerStepsIntoItsArea) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachPlay());
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_GE(enemies.size(), 1u);
    // An enemy whose plan threatens one cell and not another, as the rule answers there.
    const Crdnt home = player->Crdnt;
    Enemy* e = nullptr;
    std::optional<Crdnt> hot, cold;
    Map64Ctrl* map = stage->MapCtrl.Get();
    ASSERT_TRUE(map);
    for (Enemy* candidate : enemies) {
        auto bare = std::make_shared<CardV3Define>();
        bare->Base.LocNameKey = "plan";
        bare->Base.MainType = ECardMainType::Attack;
        // The display and the enemy's own next card get the same plan, so the colour shown and the
        // rule's answer are about one card.
        EnemyDisplays::Get().SetEnemyPlan(candidate, bare, true);  // the plan display shows it
        candidate->ToRunCard = bare;
        // Cleared for each enemy, so a hot cell of one is not paired with a cold cell of another.
        hot.reset();
        cold.reset();
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                // Cells the map does not let the player onto are passed over, so each cell kept is
                // one the player can really be moved to again.
                if (!map->TransOnFloorThing(player, {x, y})) continue;
                // White has full green and orange has less, so a green below 0.9 marks a cell
                // inside the warning area.
                const bool orange = EnemyIntent::PlanValueColor(*candidate).g < 0.9f;
                (orange ? hot : cold) = Crdnt{x, y};
            }
        if (hot && cold) {
            e = candidate;
            break;
        }
    }
    ASSERT_TRUE(e) << "no enemy of the fixture fight plans an attack";
    eng::TextMesh* txt = e->ActorHUD->EnemyPlan->TxtVal.Get();
    ASSERT_TRUE(txt);
    // Hot, cold and hot again covers both changes, into the area and out of it, and not just a
    // colour that was set once.
    for (const Crdnt at : {*hot, *cold, *hot}) {
        ASSERT_TRUE(map->TransOnFloorThing(player, at));
        // A single step after the move, so a colour that lags one frame behind the player fails
        // the check.
        eng::Engine::Step();
        const eng::Color want = EnemyIntent::PlanValueColor(*e);
        EXPECT_EQ(txt->color.g, want.g) << at.x << "," << at.y;
    }
    map->TransOnFloorThing(player, home);
    eng::Display::Close();
}
