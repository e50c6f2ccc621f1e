// The path-map HUD over a new run's map, and the pause panel on the map: its duration text, the
// input it holds and gives back, and its two ways out with the interrupted-run file checked.
#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>
#include <set>
#include <iterator>
#include <tuple>
#include <vector>

#include "RunEndFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/core/EventManager.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/ObjectMaker.h"
#include "game/fight/StageCtrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_menus/UIMenuSmallScreens.h"
#include "game/ui_menus/UISysConfigOptions.h"
#include "game/map/Map64Ctrl.h"
#include "support/GameCtrlTap.h"
#include "game/run/PathMapHud.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_run/UIPanelRest.h"
#include "game/run/PathMapV3NodeData.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_menus/UIGameWiki.h"
#include "game/ui_run/UIDifficultyDetailTip.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_run/UIPanelPause.h"
#include "game/ui_run/UIPanelUpgradeCtrl.h"

namespace {

// Plays a seeded run to its path map and checks the HUD, the legend, the node tips, the pause and
// the screens opened over them. SetUp launches the game, starts the run and steps frames until the
// map is ready; the tests then tap buttons, inject keys or call panels directly, step the engine
// and read the outcome from widgets, session data, the profile and the interrupted-run file.
// Frames pass only when a test steps them, so a check right after a call covers what happens at
// once and a check after a step covers what a frame does. The fixtures that take pictures open a
// display before the launch and close it in TearDown.
class PathMapHudTest : public RunEndTest {
protected:
    // The order matters: the run needs a launched game, and the tests read the map without further
    // waiting. A fatal failure inside WaitForMap ends only that helper, but GoogleTest then skips
    // the test body, as it does after any fatal failure during SetUp.
    void SetUp() override {
        RunEndTest::SetUp();
        Launch();
        StartSeededRun();
        WaitForMap();
    }
    // The map is drawn from the shared random source: seeded, each case gets the same map (one
    // whose first offers hold a fight) whatever ran before it.
    void StartSeededRun() {
        // Belongs directly before StartRun. The generator is shared, so a draw made between the
        // two would shift the sequence and give another map.
        eng::Random::InitState(20261229);
        StartRun();
    }
    // The map builds a cell a frame.
    static void WaitForMap() {
        // The bound of 300 frames turns a map that never gets ready into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 300 && !Gpc()->IsReadyToPlay; ++i) eng::Engine::Step();
        ASSERT_TRUE(Gpc()->IsReadyToPlay);
    }
    // This and the accessors below look their object up on each call, so no pointer is kept across
    // a second Launch or a run loaded again within one test.
    static UIOnPathMap* Hud() { return Canvas()->OnPathMap.Get(); }
    static UIPanelPause* Pause() { return Canvas()->PanelPause.Get(); }
    // Goes through ModeNormalCtrl without a check, so it may be called only while that controller
    // exists. Loops that wait for a run to load test IsReadyToPlay first and then Map() itself for
    // null.
    static PathMapV3Ctrl* Map() { return Gpc()->ModeNormalCtrl->PathMapV3.Get(); }
    static UIPathMapPlayerProp* Prop() { return Hud()->PlayerProp.Get(); }
    // Reads the whole interrupted-run file in binary mode, so that two readings compare byte for
    // byte. A file that can't be opened gives an empty string; callers therefore assert that their
    // first reading is not empty, or two missing files would count as unchanged.
    std::string FileBytes() {
        std::ifstream in(Full(GameInterruptSaveLoad::GetInterruptSaveFileName(-1)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Sets the run's start back from the current play clock. With the clock at 5000,
    // PlayedFor(3725.5f) puts StartTimeAt at 1274.5. The clock goes on with the frames stepped
    // afterwards, so later checks compare with GetPlayDuration or allow a small range.
    void PlayedFor(float seconds) { Sess()->StartTimeAt = GameCtrlQueries::Get().PlayClock() - seconds; }
    // The first plain fight the map offers, entered and settled: its grid, or null.
    static Map64Ctrl* EnterFirstOfferedFight() {
        PathMapV3Node* first = nullptr;
        // Keeps the first match in the map's own order; the test on first makes later matches fall
        // through. The node must be open to a visit now, since a fight further up the map could
        // not be entered.
        for (Crdnt c : Map()->GetFightNodeCrdnts()) {
            PathMapV3Node* node = Map()->GetNode(c);
            if (!first && node && node->Data && node->CanVisit && node->Data->ClassName() == "PMN_Fight") first = node;
        }
        if (!first) return nullptr;
        // Leaves time for the map's own save of its arrival, so that it does not land after the
        // fight has been entered.
        eng::Engine::StepFrames(5);
        // Calls the click handler directly, without pointer or camera, as the callers are
        // interested in the fight and not in the tap. TapAnOfferedNode is the way through real
        // input.
        Map()->OnNodeClick(*first);
        // The stage appears some frames after the click. If it hasn't come within 120 frames the
        // result is null, which callers must check before using the grid.
        for (int i = 0; i < 120 && !Gpc()->FTStage; ++i) eng::Engine::Step();
        if (!Gpc()->FTStage) return nullptr;
        // Lets the fight's opening run its course, so that the input state a test sets on the grid
        // afterwards is not changed by the start of the fight.
        eng::Engine::StepFrames(120);
        return Gpc()->FTStage->MapCtrl.Get();
    }
    // The confirm dialog's confirm button, clicked.
    static void ConfirmByClick() {
        // A failed assertion here returns from this helper only; the calling test goes on and
        // reports the failure with its later checks.
        ASSERT_TRUE(ConfirmShown());
        // The label is only the text, so the tap goes to its parent, which is the button. This is
        // the full click path, while some tests call Confirm()->Confirm() and skip it.
        Tap(Confirm()->TxtConfirm->gameObject()->parent());
    }
    // A node the map offers now (of the kind asked for, any when empty), tapped where the
    // path-map camera draws it; true when it opened.
    static bool TapAnOfferedNode(const std::string& kind = "") {
        // Picks the first node that is on show, open to a visit and not yet visited. The helper
        // returns false without touching the input when there is no such node or no path-map
        // camera.
        PathMapV3Node* node = nullptr;
        for (PathMapV3Node* n : Map()->GetAllValidNodesList())
            if (!node && n->Data && n->CanVisit && !n->HasVisited && n->gameObject()->activeInHierarchy() &&
                (kind.empty() || n->Data->ClassName() == kind))
                node = n;
        eng::Camera* cam = GameCameraCtrl::Existing() ? GameCameraCtrl::Existing()->PathMapCamera.Get() : nullptr;
        if (!node || !cam) return false;
        // Nodes live in world space and the pointer in screen space, so the position goes through
        // the camera that draws the map. A wrong camera or a scrolled map would make the tap miss,
        // which is part of what the helper checks.
        const eng::Vec3 s = cam->WorldToScreenPoint(node->transform().position());
        // Read before the tap, because success is judged by this count going up. It works for
        // whatever kind of node was tapped, without knowing which panel or stage it opens.
        const int visits = node->Data->visitCnt;
        eng::Input::InjectMouseMove({s.x, s.y});
        // The pointer rests on the node for a frame before the button goes down, and press and
        // release get two frames each, so that each change is seen by at least one engine step.
        eng::Engine::Step();
        eng::Input::InjectMouseButton(0, true, {s.x, s.y});
        eng::Engine::StepFrames(2);
        eng::Input::InjectMouseButton(0, false, {s.x, s.y});
        eng::Engine::StepFrames(2);
        // Moves the pointer out of the window, so that no node or button stays hovered for the
        // checks that follow.
        eng::Input::InjectMouseMove({-50, -50});
        return node->Data && node->Data->visitCnt > visits;
    }
};

TEST(PauseDurationText, RoundsHalfToEvenAndPadsMinutes) {
    // Halves go to the even second: 3725.5 lies between 3725 and 3726 and becomes 3726, which is
    // 62 * 60 + 6, while 58.5 goes down to 58 and 0.5 to 0. Rounding comes before the split into
    // minutes, so 59.5 becomes 60 and shows as "01 : 00", not "00 : 60". Negative time shows as
    // zero, and minutes are not carried into hours: 36000 seconds give "600 : 00".
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{3725.5f, "62 : 06"}, {59.5f, "01 : 00"}, {58.5f, "00 : 58"}, {600 * 60.0f, "600 : 00"},
                 {0, "00 : 00"},       {-12, "00 : 00"},   {0.5f, "00 : 00"},  {61.49f, "01 : 01"}};
    const std::string prefix = eng::Localization::Translate("ui_currRunDuration") + " ";
    for (const auto& c : cases) EXPECT_EQ(UIPanelPause::DurationText(c.seconds), prefix + c.shown) << c.seconds;
}

TEST_F(PathMapHudTest, PropertyBlockFollowsTheRunAndTheLanguage) {
    ASSERT_TRUE(Shown(Hud()));
    Sess()->PlayerCurrHP = 31;
    Sess()->PlayerMaxHP = 62;
    Sess()->Money = 145;
    Sess()->LAFragAmount = 3;
    // The session fields are written directly, which tells no one, so the event is what makes the
    // block read them again. The texts are checked without a step between: the refresh happens
    // within the trigger. HP 31 of 62 gives a bar of exactly 0.5.
    EventManager::TriggerEvent("PlayerPropChanged");
    EXPECT_EQ(Prop()->TxtHPVal->text, "31 / 62");
    EXPECT_FLOAT_EQ(Prop()->SldHPBar->value(), 0.5f);
    EXPECT_EQ(Prop()->TxtMoney->text, "145");
    EXPECT_EQ(Prop()->TxtLAFragProg->text, "3/" + std::to_string(Sess()->GetLAFragSyntheticNeedAmt()));
    EXPECT_EQ(Prop()->TxtCharactorName->text, eng::Localization::Translate(Sess()->CharactorNameKey));
    // A language change must reach the name at once, with no property event and no frame. The test
    // ends on English, so Chinese is not left set.
    eng::Localization::SetCurrentLanguage("ChineseS");
    EXPECT_EQ(Prop()->TxtCharactorName->text, eng::Localization::Translate(Sess()->CharactorNameKey));
    eng::Localization::SetCurrentLanguage("English");
    EXPECT_EQ(Prop()->TxtCharactorName->text, eng::Localization::Translate(Sess()->CharactorNameKey));
    // The portrait of the class, a placeholder when its art is missing.
    ASSERT_NE(Hud()->ImgPortrait->sprite, nullptr);
}

TEST_F(PathMapHudTest, NodeTipShowsTitleAndExtraAboveTheNode) {
    auto nodes = Map()->GetAllValidNodesList();
    ASSERT_FALSE(nodes.empty());
    PathMapV3Node* node = nodes.front();
    ASSERT_NE(node->Data, nullptr);
    // The first expectation is title plus extra text, which holds only for a node whose kind is
    // known. The loop further down covers a node turned unknown, whose tip must keep the extra
    // text to itself.
    ASSERT_FALSE(node->Data->IconAsUnknown());
    PathMapHud::ShowNodeTip(*node);
    ASSERT_TRUE(Shown(Hud()->TxtNodeTip.Get()));
    EXPECT_EQ(Hud()->TxtNodeTip->text, node->Data->GetTitle() + node->Data->GetTitleExtra());
    const eng::Vec2 at = Hud()->TxtNodeTip->transform().position();
    EXPECT_FLOAT_EQ(at.x, node->transform().position().x);
    // Both positions are in world units: the tip sits 1.5 above the node's centre when the view
    // leaves room for it.
    EXPECT_FLOAT_EQ(at.y, node->transform().position().y + 1.5f);
    for (PathMapV3Node* n : nodes)
        if (n->Data && n->Data->CanSetIconAsUnknown()) {
            n->Data->SetIconAsUnknown(true);
            PathMapHud::ShowNodeTip(*n);
            EXPECT_EQ(Hud()->TxtNodeTip->text, n->Data->GetTitle());
            break;
        }
    PathMapHud::HideNodeTip();
    EXPECT_FALSE(Shown(Hud()->TxtNodeTip.Get()));
}

TEST_F(PathMapHudTest, LegendPanelForbidsMovesUntilClosed) {
    // Without this, the check after opening could pass on a map that was not taking moves in the
    // first place.
    ASSERT_TRUE(Map()->CanOpMove());
    Tap(Hud()->GOTipBtn.Get(), true);
    EXPECT_TRUE(Hud()->GOTipPanel->activeSelf());
    EXPECT_FALSE(Hud()->GOTipBtn->activeSelf());
    EXPECT_FALSE(Map()->CanOpMove());
    Tap(Hud()->GOTipPanel->Find("BtnClose"));
    EXPECT_FALSE(Hud()->GOTipPanel->activeSelf());
    EXPECT_TRUE(Map()->CanOpMove());
}

TEST_F(PathMapHudTest, ForgeMarkerOneFragmentShortNeedsAnAffordableFormula) {
    auto conf = std::make_shared<LAFragFormulaConfSO>();
    // One level with the value 5 sets the need to 5 fragments, which the assertion below confirms.
    // The amounts in the case table, 4 as one short and 5 as enough, depend on it.
    conf->MakeLALevels = {5};
    LAFragFormulaDefine cheap;
    cheap.NameKey = "F_Cheap";
    cheap.Cost = 3;
    LAFragFormulaDefine dear;
    dear.NameKey = "F_Dear";
    dear.Cost = 9;
    conf->ExtraFormulaList = {cheap, dear};
    GameAPPGlobal::Conf_LAFragFormula = conf;
    ASSERT_EQ(Sess()->GetLAFragSyntheticNeedAmt(), 5);
    eng::GameObject* marker = Prop()->GOAnyLAFragUpgradable.Get();
    auto la = std::make_shared<LegendArtifactDefine>();
    if (!Sess()->LAInventory) Sess()->LAInventory = std::make_shared<LegendArtifactInventory>();
    // The inventory and the test share this one artifact, so a formula list set on it in the loop
    // is what the marker finds in the inventory.
    Sess()->LAInventory->LAList.push_back(la);
    // With 4 of 5 fragments the marker needs a known formula costing no more than 4: F_Cheap at 3
    // counts, F_Dear at 9 does not, and empty or unknown names are passed over. With 2 fragments
    // F_Cheap is out of reach too. With 5 the need is met and no formula is asked for.
    const struct {
        int frags;
        std::vector<std::string> formulas;
        bool shown;
    } cases[] = {{4, {}, false},         {4, {"", "F_Missing"}, false}, {4, {"F_Dear"}, false},
                 {4, {"F_Cheap"}, true}, {2, {"F_Cheap"}, false},       {5, {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frags);
        Sess()->LAFragAmount = c.frags;
        la->UpgradeFormulaList = c.formulas;
        // No event is raised for the new amounts; the marker has to follow them by itself within a
        // frame.
        eng::Engine::Step();
        EXPECT_EQ(marker->activeSelf(), c.shown);
    }
}

TEST(PlayerPropItemTable, BothScopes) {
    // Outside a fight the stage scope has no player: only money is read.
    const struct {
        UIPlayerPropItem::EScope scope;
        UIPlayerPropItem::EProp prop;
        bool single;
        const char* titleKey;
        std::string val;
    } cases[] = {
        {UIPlayerPropItem::EScope::GameSession, UIPlayerPropItem::EProp::HP, false, "w_prop_hp", "20/40"},
        {UIPlayerPropItem::EScope::GameSession, UIPlayerPropItem::EProp::AP, false, "w_prop_ap", "4"},
        {UIPlayerPropItem::EScope::GameSession, UIPlayerPropItem::EProp::Money, false, "w_money", "77"},
        {UIPlayerPropItem::EScope::GameSession, UIPlayerPropItem::EProp::UpgradePoint, false, "w_upgradePoint", "-"},
        {UIPlayerPropItem::EScope::Stage, UIPlayerPropItem::EProp::Money, false, "w_money", "77"},
        {UIPlayerPropItem::EScope::Stage, UIPlayerPropItem::EProp::HP, false, "w_prop_hp", "-"},
        {UIPlayerPropItem::EScope::GameSession, UIPlayerPropItem::EProp::HP, true, "w_prop_hp", "20/40"},
    };
    // Outside the fixture there is no launched game, so a plain session object stands behind the
    // query. The lambda holds it by reference, which is why the query is emptied at the end of the
    // test, before this object goes out of scope.
    GameSessionData run;
    run.PlayerCurrHP = 20;
    run.PlayerMaxHP = 40;
    run.PlayerMaxAP = 4;
    run.Money = 77;
    TestGameCtrl().GetSessionData = [&run] { return &run; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titleKey);
        auto* go = eng::GameObject::Create("Item");
        // The object stays inactive until its scope, property and texts are set, since the item
        // fills its texts on becoming active. Activated earlier, it would work with unset fields.
        go->SetActive(false);
        auto* item = go->AddComponent<UIPlayerPropItem>();
        item->Scope = c.scope;
        item->PropType = c.prop;
        item->UseSingleTxt = c.single;
        item->TxtTitle = eng::GameObject::Create("T", go)->AddComponent<eng::Text>();
        item->TxtVal = eng::GameObject::Create("V", go)->AddComponent<eng::Text>();
        // Marks the value as untouched. A property the scope can't supply must leave the text
        // alone, so the cases that expect "-" check that nothing was written, while the title is
        // still filled in.
        item->TxtVal->text = "-";
        go->SetActive(true);
        const std::string title = eng::Localization::Translate(c.titleKey);
        if (c.single) {
            EXPECT_EQ(item->TxtTitle->text, "");
            // With a single text the title moves into the value, as in the translated HP title
            // followed by ": 20/40", and the title text must be empty so that it is not shown
            // twice.
            EXPECT_EQ(item->TxtVal->text, title + ": " + c.val);
        } else {
            EXPECT_EQ(item->TxtTitle->text, title);
            EXPECT_EQ(item->TxtVal->text, c.val);
        }
        // Removed at once rather than at a later frame, so that no item of an earlier case is
        // alive during the next one.
        eng::DestroyImmediate(go);
    }
    TestGameCtrl().GetSessionData = {};
}

TEST_F(PathMapHudTest, PauseHoldsMovesAndGivesBackWhatItFound) {
    // Trace for false: moves are off, the pause opens, something switches them on, the next frame
    // takes them away again, and Continue leaves them off. The state restored is the one from
    // before the pause, not the one set meanwhile; the case true alone could not tell the two
    // apart.
    for (bool found : {true, false}) {
        SCOPED_TRACE(found);
        Map()->SetCanMove(found);
        Tap(Hud()->gameObject()->Find("BtnPause"), !found);
        ASSERT_TRUE(Shown(Pause()));
        EXPECT_FALSE(Map()->CanOpMove());
        Map()->SetCanMove(true);  // something else allows moves meanwhile
        eng::Engine::Step();
        EXPECT_FALSE(Map()->CanOpMove());
        PlayedFor(3725.5f);
        eng::Engine::Step();
        // The expected text is built from the current duration and not from 3725.5, because the
        // clock has gone on by a frame.
        EXPECT_EQ(Pause()->TxtCurrRunDuration->text, UIPanelPause::DurationText(Sess()->GetPlayDuration()));
        // A hover look left on a button is taken off by closing.
        auto* ex = Pause()->BtnExParent->Find("BtnGiveUp")->GetComponent<ButtonEX>();
        eng::PointerEventData enter;
        // The hover is raised by hand on one button and the panel closed by another, so no exit
        // event for it comes from the pointer. Only the closing itself can clear the look, and
        // without that it would still be there at the next opening.
        ex->OnPointerEnter(enter);
        ASSERT_TRUE(ex->HoverGO->activeSelf());
        Tap(Pause()->BtnExParent->Find("BtnContinue"));
        EXPECT_FALSE(Shown(Pause()));
        EXPECT_FALSE(ex->HoverGO->activeSelf());
        EXPECT_EQ(Map()->CanOpMove(), found);
    }
}

TEST_F(PathMapHudTest, BackToTitleKeepsTheFileAndResumesTheSameRun) {
    Sess()->PlayerCurrHP = 33;
    // Puts the changed HP into the file. 33 then serves as the mark of this run: a new run started
    // by mistake would not have it.
    ASSERT_TRUE(GameInterruptSaveLoad::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    eng::Engine::StepFrames(5);  // the map's own save of its arrival lands first
    const std::string before = FileBytes();
    ASSERT_FALSE(before.empty());
    // Chapter, deck size, visited nodes and the record count are noted before leaving, since the
    // session they come from is not kept across the return to the title.
    const int chapter = Gpc()->ModeNormalCtrl->ChapterNo;
    const size_t deck = Sess()->CardBackpack->allCards.size();
    int visited = 0;
    for (auto* n : Map()->GetAllValidNodesList()) visited += n->HasVisited;
    const int records = Records();

    Tap(Hud()->gameObject()->Find("BtnPause"));
    Tap(Pause()->BtnExParent->Find("BtnBackToCover"));
    ASSERT_TRUE(ConfirmShown());
    EXPECT_EQ(Confirm()->TxtContent->text, eng::Localization::Translate("ui_confirmTip_backToCoverMenu"));
    Confirm()->Confirm();
    eng::Engine::StepFrames(3);
    EXPECT_TRUE(Logged("Pause DoBackToCoverMenu"));
    EXPECT_TRUE(Shown(Cover()));
    EXPECT_FALSE(Shown(Pause()));
    EXPECT_FALSE(Shown(Hud()));
    EXPECT_FALSE(Gpc()->IsGamePlaying);
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not the contents
    // of both files.
    EXPECT_TRUE(FileBytes() == before) << "the interrupted-run file changed";
    // Leaving for the title does not end the run, so no record may be added. Giving up, tested
    // below, adds one.
    EXPECT_EQ(Records(), records);

    // Outside a run the way back does nothing.
    lines.clear();
    // The log was emptied just before, so a line found now could come only from this call and not
    // from the first return to the title.
    Pause()->DoBackToCoverMenu();
    EXPECT_FALSE(Logged("Pause DoBackToCoverMenu"));

    Cover()->ClosePanel();
    // Loads in the same mode as a new run would; the stored file is what makes it a resume, as the
    // HP of 33 and the matching deck and map show.
    Gpc()->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
    eng::Engine::StepFrames(6);
    ASSERT_NE(Sess(), nullptr);
    EXPECT_EQ(Gpc()->ModeNormalCtrl->ChapterNo, chapter);
    EXPECT_EQ(Sess()->PlayerCurrHP, 33);
    EXPECT_EQ(Sess()->CardBackpack->allCards.size(), deck);
    ASSERT_NE(Map(), nullptr);
    int visitedAfter = 0;
    for (auto* n : Map()->GetAllValidNodesList()) visitedAfter += n->HasVisited;
    EXPECT_EQ(visitedAfter, visited);
}

// Menu, Title, Continue: the map comes back where it was left, with its HUD and taking taps, and
// the same after the game has been started again.
TEST_F(PathMapHudTest, ContinueAfterLeavingTheMapShowsTheMapWhereItWasLeft) {
    eng::Engine::StepFrames(5);  // the map's own save of its arrival lands first
    // Where the player stands: what was visited and what may be entered next.
    auto where = [] {
        // One entry per node in the order of the map's list, so comparing two results also demands
        // the same nodes in the same order.
        std::vector<std::tuple<int, int, bool, bool>> out;
        for (PathMapV3Node* n : Map()->GetAllValidNodesList())
            out.emplace_back(n->Data->Crdnt.x, n->Data->Crdnt.y, n->HasVisited, n->CanVisit);
        return out;
    };
    const auto at = where();
    const int hp = Sess()->PlayerCurrHP;
    // The order of the rounds matters. The first leaves and continues within one session, then
    // leaves again, so that the second finds a stored run when the game is launched anew.
    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "in the same session");
        if (restarted) {
            Launch();
        } else {
            Tap(Hud()->gameObject()->Find("BtnPause"));
            Tap(Pause()->BtnExParent->Find("BtnBackToCover"));
            ConfirmByClick();
            eng::Engine::StepFrames(3);
        }
        ASSERT_TRUE(Shown(Cover()));
        ASSERT_TRUE(CoverButton("BtnContinue")->activeSelf());
        lines.clear();
        Tap(CoverButton("BtnContinue"), restarted);
        // IsReadyToPlay and Map() are tested before CanMove, because the map object may not exist
        // during the first frames of loading.
        for (int i = 0; i < 300 && !(Gpc()->IsReadyToPlay && Map() && Map()->CanMove()); ++i) eng::Engine::Step();
        ASSERT_TRUE(Gpc()->IsGamePlaying);
        EXPECT_FALSE(Shown(Cover())) << "open: " << OpenPanelName();
        EXPECT_EQ(OpenPanelName(), "");
        EXPECT_TRUE(Shown(Hud()));
        ASSERT_NE(Map(), nullptr);
        EXPECT_TRUE(Map()->gameObject()->activeInHierarchy());
        EXPECT_TRUE(Map()->CanMove());
        EXPECT_EQ(where(), at);
        EXPECT_EQ(Sess()->PlayerCurrHP, hp);
        EXPECT_EQ(Prop()->TxtHPVal->text, std::to_string(hp) + " / " + std::to_string(Sess()->PlayerMaxHP));
        // The log was emptied before the tap, so this covers just this Continue: the run that was
        // left must not still count as playing.
        EXPECT_FALSE(Logged("a run is already playing"));
        if (restarted) {
            // CanMove is only a flag, so a real tap shows that the input reaches the nodes. It
            // comes in the last round because it opens a node and so changes the state that
            // where() compares.
            EXPECT_TRUE(TapAnOfferedNode()) << "the map takes no tap";
        } else {
            // Left once more, to be continued after a restart.
            Tap(Hud()->gameObject()->Find("BtnPause"));
            Tap(Pause()->BtnExParent->Find("BtnBackToCover"));
            ConfirmByClick();
            eng::Engine::StepFrames(3);
        }
    }
}

TEST_F(PathMapHudTest, GivingUpRemovesTheFileAndCountsOnce) {
    PlayedFor(125.75f);
    ASSERT_TRUE(GameInterruptSaveLoad::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    // Makes sure there is a file to remove; without it the check for a missing file at the end
    // would prove nothing.
    ASSERT_TRUE(GameInterruptSaveLoad::HaveAnInterruptSave());
    const int deaths = Profile()->GetDeathCount();
    const int time = Profile()->GetGamePlayDuration();
    const int records = Records();
    Tap(Hud()->gameObject()->Find("BtnPause"), true);
    Tap(Pause()->BtnExParent->Find("BtnGiveUp"), true);
    ASSERT_TRUE(ConfirmShown());
    EXPECT_EQ(Confirm()->TxtContent->text, eng::Localization::Translate("ui_confirmNewGame"));
    Confirm()->Confirm();
    eng::Engine::StepFrames(3);
    EXPECT_TRUE(Logged("Pause GiveUpThisPlay"));
    EXPECT_FALSE(std::filesystem::exists(Full(GameInterruptSaveLoad::GetInterruptSaveFileName(-1))));
    EXPECT_EQ(Profile()->GetDeathCount(), deaths + 1);
    EXPECT_EQ(Records(), records + 1);
    // The profile counts whole seconds, so 125.75 adds at least 125, and the frames between
    // setting the start and giving up may carry it up to 127.
    const int added = Profile()->GetGamePlayDuration() - time;
    EXPECT_GE(added, 125);
    EXPECT_LE(added, 127);  // the frames stepped since
    EXPECT_TRUE(Shown(Cover()));
    EXPECT_FALSE(Shown(Pause()));
}

// Give up, from the map's pause, from a fight's, and from the map of a run left for the title and
// continued: the title that comes back offers New Game and no Continue, and goes on offering it.
TEST_F(PathMapHudTest, GivingUpOffersNewGameAtOnce) {
    enum class From { Map, Fight, ContinuedMap };
    // The first case uses the run that SetUp started. Giving up ends a run, so the other two
    // launch the game again and start their own.
    for (From from : {From::Map, From::Fight, From::ContinuedMap}) {
        SCOPED_TRACE(static_cast<int>(from));
        const bool inFight = from == From::Fight;
        if (from != From::Map) {
            Launch();
            StartSeededRun();
            WaitForMap();
        }
        eng::Engine::StepFrames(5);  // the map's own save of its arrival lands first
        if (from == From::ContinuedMap) {
            Tap(Hud()->gameObject()->Find("BtnPause"));
            Tap(Pause()->BtnExParent->Find("BtnBackToCover"));
            ConfirmByClick();
            eng::Engine::StepFrames(3);
            Tap(CoverButton("BtnContinue"));
            for (int i = 0; i < 300 && !(Gpc()->IsReadyToPlay && Map() && Map()->CanMove()); ++i) eng::Engine::Step();
        }
        if (inFight) {
            ASSERT_TRUE(TapAnOfferedNode("PMN_Fight"));
            // The stage can exist before its grid does, so the loop waits for both.
            for (int i = 0; i < 300 && !(Gpc()->FTStage && Gpc()->FTStage->MapCtrl); ++i) eng::Engine::Step();
            ASSERT_NE(Gpc()->FTStage.Get(), nullptr);
            eng::Engine::StepFrames(120);
            // The HUD and its pause button are hidden in a fight, so the pause is opened by key
            // here. The key is held for one frame and released for one, which makes a single
            // press.
            eng::Input::InjectKey(eng::KeyCode::Escape, true);
            eng::Engine::Step();
            eng::Input::InjectKey(eng::KeyCode::Escape, false);
            eng::Engine::Step();
        } else {
            Tap(Hud()->gameObject()->Find("BtnPause"));
        }
        ASSERT_TRUE(Shown(Pause()));
        Tap(Pause()->BtnExParent->Find("BtnGiveUp"));
        ConfirmByClick();
        // One look would miss a Continue button that comes back when the title refreshes later.
        // The buttons are checked over 60 frames, and the trace gives the frame at which they went
        // wrong.
        for (int frame = 0; frame < 60; ++frame) {
            SCOPED_TRACE(frame);
            ASSERT_TRUE(Shown(Cover()));
            ASSERT_TRUE(CoverButton("BtnNewGame")->activeInHierarchy());
            ASSERT_FALSE(CoverButton("BtnContinue")->activeInHierarchy());
            eng::Engine::Step();
        }
        EXPECT_FALSE(GameInterruptSaveLoad::HaveAnInterruptSave());
        EXPECT_EQ(Gpc()->FTStage.Get(), nullptr);
    }
}

// A fight entered from the map: Escape opens the pause; closing gives the grid's input back the
// frame after, and the stack view as it was; back to the title and a resume restart the fight.
TEST_F(PathMapHudTest, PauseInAFightGivesTheGridBackAndResumesTheFight) {
    PathMapV3Node* first = nullptr;
    for (Crdnt c : Map()->GetFightNodeCrdnts()) {
        PathMapV3Node* node = Map()->GetNode(c);
        if (!first && node && node->Data && node->CanVisit && node->Data->ClassName() == "PMN_Fight") first = node;
    }
    ASSERT_NE(first, nullptr);
    eng::Engine::StepFrames(5);  // the map's own save of its arrival lands first
    Map()->OnNodeClick(*first);
    for (int i = 0; i < 120 && !Gpc()->FTStage; ++i) eng::Engine::Step();
    ASSERT_NE(Gpc()->FTStage.Get(), nullptr);
    eng::Engine::StepFrames(120);
    Map64Ctrl* grid = Gpc()->FTStage->MapCtrl.Get();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(Shown(Hud()));
    // Input and stack view are set to opposite values, so a pause that stored one and restored it
    // to both would fail. With inputOn true the view is off before, during and after the pause,
    // while the input goes off and returns within two frames of closing. With false the view is on
    // again at once and the input stays off.
    for (bool inputOn : {true, false}) {
        SCOPED_TRACE(inputOn);
        grid->SetCanDoMapInputNow(inputOn);
        grid->CanViewStack = !inputOn;
        eng::Input::InjectKey(eng::KeyCode::Escape, true);
        eng::Engine::Step();
        eng::Input::InjectKey(eng::KeyCode::Escape, false);
        eng::Engine::Step();
        ASSERT_TRUE(Shown(Pause()));
        EXPECT_FALSE(grid->CanDoMapInputNow());
        EXPECT_FALSE(grid->CanViewStack);
        Pause()->ClosePanel();
        // Checked before any frame is stepped: closing alone must not yet hand the input back,
        // while the stack view has already returned.
        EXPECT_FALSE(grid->CanDoMapInputNow());
        EXPECT_EQ(grid->CanViewStack, !inputOn);
        eng::Engine::StepFrames(2);
        EXPECT_EQ(grid->CanDoMapInputNow(), inputOn);
    }
    // The save must say that the run was left in a fight, or the resume below would have no fight
    // to restart and would end on the map.
    ASSERT_TRUE(GameInterruptSaveLoad::IsLastInterrupInFight());
    const std::string before = FileBytes();
    ASSERT_FALSE(before.empty());
    const int hp = Sess()->PlayerCurrHP;
    Pause()->OpenPanel();
    // Goes straight to the action behind the question, as the dialog has its own check in the test
    // of leaving the map.
    Pause()->DoBackToCoverMenu();
    eng::Engine::StepFrames(3);
    EXPECT_TRUE(Shown(Cover()));
    EXPECT_EQ(Gpc()->FTStage.Get(), nullptr);
    EXPECT_TRUE(FileBytes() == before) << "the interrupted-run file changed";
    Cover()->ClosePanel();
    Gpc()->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
    for (int i = 0; i < 300 && !Gpc()->FTStage; ++i) eng::Engine::Step();
    ASSERT_NE(Sess(), nullptr);
    EXPECT_EQ(Sess()->PlayerCurrHP, hp);
    EXPECT_NE(Gpc()->FTStage.Get(), nullptr) << "the fight restarts";
}

// The pause's Compendium opens it over the pause: the map stays held, and in a fight whose grid
// input was already off, closing it leaves the input off.
TEST_F(PathMapHudTest, ThePausesCompendiumHoldsTheMapAndGivesTheGridBackAsFound) {
    Tap(Hud()->gameObject()->Find("BtnPause"));
    ASSERT_TRUE(Shown(Pause()));
    Tap(Pause()->BtnExParent->Find("BtnWiki"));
    UIGameWiki* wiki = Canvas()->GameWiki.Get();
    ASSERT_TRUE(Shown(wiki));
    EXPECT_FALSE(Map()->CanOpMove());
    // The pause under the compendium still holds the map. Closing the compendium must not release
    // it; only Continue does.
    wiki->CloseMe();
    EXPECT_TRUE(Shown(Pause()));
    Tap(Pause()->BtnExParent->Find("BtnContinue"));
    EXPECT_TRUE(Map()->CanOpMove());

    Map64Ctrl* grid = EnterFirstOfferedFight();
    ASSERT_NE(grid, nullptr);
    for (bool inputOn : {false, true}) {
        SCOPED_TRACE(inputOn);
        grid->SetCanDoMapInputNow(inputOn);
        // Shown without a pause, so it is the compendium itself that takes the grid's input. It
        // gives it back as soon as it closes, with no frame in between, unlike the pause and the
        // options in the title's style.
        wiki->gameObject()->SetActive(true);
        EXPECT_FALSE(grid->CanDoMapInputNow());
        wiki->CloseMe();
        EXPECT_EQ(grid->CanDoMapInputNow(), inputOn);
    }
}

TEST_F(PathMapHudTest, TheOptionsOpenFromThePauseAndOverAFightHoldWhatTheirStyleSays) {
    UISysConfigOptions* options = Canvas()->SysConfigOptions.Get();
    ASSERT_NE(options, nullptr);
    // From the pause screen: the pause screen holds the map and the time; the options touch neither.
    Tap(Hud()->gameObject()->Find("BtnPause"));
    ASSERT_TRUE(Shown(Pause()));
    // Noted after the pause has set its own scale. The options must leave that value alone both
    // when they open and when they close, or time would run on under a pause that is still shown.
    const float pausedScale = eng::Time::timeScale();
    Tap(Pause()->BtnExParent->Find("BtnOptions"));
    ASSERT_TRUE(Shown(options));
    EXPECT_EQ(options->style, UISysConfigOptions::EStyle::Pause);
    EXPECT_EQ(eng::Time::timeScale(), pausedScale);
    options->CloseMe();
    EXPECT_EQ(eng::Time::timeScale(), pausedScale);
    EXPECT_FALSE(Map()->CanOpMove());
    // The pause screen's Tips opens the tips page over it.
    Tap(Pause()->BtnExParent->Find("BtnTips"));
    ASSERT_TRUE(Shown(Canvas()->GamePlayTips.Get()));
    Canvas()->GamePlayTips->CloseMe();
    Tap(Pause()->BtnExParent->Find("BtnContinue"));
    EXPECT_TRUE(Map()->CanOpMove());

    Map64Ctrl* grid = EnterFirstOfferedFight();
    ASSERT_NE(grid, nullptr);
    // In the title's style over a fight: input and time held; input back a frame after closing,
    // only when it was on.
    for (bool inputOn : {false, true}) {
        SCOPED_TRACE(inputOn);
        grid->SetCanDoMapInputNow(inputOn);
        grid->CanViewStack = true;
        options->ShowOptions(UISysConfigOptions::EStyle::CoverMenu);
        EXPECT_FALSE(grid->CanDoMapInputNow());
        EXPECT_FALSE(grid->CanViewStack);
        EXPECT_EQ(eng::Time::timeScale(), 0);
        options->CloseMe();
        EXPECT_EQ(eng::Time::timeScale(), 1);
        // On closing, time and the stack view are back at once, the input two frames later at the
        // latest. The case with the input off makes sure that closing restores it and doesn't
        // simply switch it on.
        EXPECT_TRUE(grid->CanViewStack);
        EXPECT_FALSE(grid->CanDoMapInputNow());
        eng::Engine::StepFrames(2);
        EXPECT_EQ(grid->CanDoMapInputNow(), inputOn);
    }
    // A changed end-turn button shows on the fight screen as the panel closes.
    auto* fight = dynamic_cast<UIPanelGamePlay*>(Canvas()->PanelGamePlay.Get());
    ASSERT_TRUE(fight && fight->BtnEndPlayerRound && fight->BtnEndPlayerRoundLongpress);
    eng::Engine::StepFrames(60);
    // The checks after the change depend on this. If the long-press button was up, the plain one
    // must take its place; if it was not, neither may show.
    const bool longShown = fight->BtnEndPlayerRoundLongpress->gameObject()->activeSelf();
    options->ShowOptions(UISysConfigOptions::EStyle::CoverMenu);
    auto* row = dynamic_cast<UISCR_NavBtns*>(options->GetRowByKey("SysConf_EndTurnBtnType"));
    ASSERT_NE(row, nullptr);
    row->ChangeToNextValue();
    options->CloseMe();
    EXPECT_EQ(fight->BtnEndPlayerRound->gameObject()->activeSelf(), longShown);
    EXPECT_FALSE(fight->BtnEndPlayerRoundLongpress->gameObject()->activeSelf());
}

// Saves build/<preset>/screens/path_map_hud.png and path_map_pause.png.
// The icons beside the HUD's numbers: each shows a picture at the left of its number, clear of
// the number's text.
TEST_F(PathMapHudTest, TheHudsNumbersCarryTheirIcons) {
    ASSERT_TRUE(Shown(Hud()));
    // A four-digit amount makes the number wide, which leaves less room for the icon beside it.
    Sess()->Money = 1450;
    EventManager::TriggerEvent("PlayerPropChanged");
    eng::Engine::Step();
    // Screen rectangles are only right once the layout has been brought up to date after the text
    // change.
    eng::Canvas::ForceUpdateCanvases();
    const std::pair<eng::Image*, eng::Text*> pairs[] = {{Prop()->ImgHPIcon.Get(), Prop()->TxtHPVal.Get()},
                                                        {Prop()->ImgMoneyIcon.Get(), Prop()->TxtMoney.Get()},
                                                        {Prop()->ImgLAFragIcon.Get(), Prop()->TxtLAFragProg.Get()}};
    for (auto [icon, text] : pairs) {
        ASSERT_TRUE(icon && text);
        SCOPED_TRACE(icon->gameObject()->name());
        EXPECT_TRUE(Shown(icon));
        ASSERT_NE(icon->sprite, nullptr);
        const eng::Rect i = icon->rectTransform()->screenRect();
        const eng::Rect t = text->rectTransform()->screenRect();
        // The drawn text is centred in its rectangle.
        const float k = text->canvas() ? text->canvas()->scaleFactor() : 1;
        // The text's rectangle is wider than what is drawn, so an icon may overlap the rectangle
        // and still be clear of the digits. For a rectangle at 100 with width 200 and 80 drawn,
        // the digits start at 100 + (200 - 80) / 2 = 160, and the icon must end by then, give or
        // take half a pixel.
        const float drawnW = text->preferredSize().x * k;
        const float textLeft = t.x + (t.w - drawnW) / 2;
        EXPECT_LE(i.x + i.w, textLeft + 0.5f) << "the icon at the left of " << text->text;
        EXPECT_LT(std::abs((i.y + i.h / 2) - (t.y + t.h / 2)), 2.0f) << "on the number's line";
    }
}

// The legend, opened by a tap on its button, has a row for every icon the map's nodes show,
// each with that icon and its node's name, no two rows with one name (a fight's award, a visited
// rest site); a node turned unknown brings the unknown icon in. The
// money bag is named for what it is, though the pointer's title over it says "Unknown".
TEST_F(PathMapHudTest, TheLegendShowsTheIconsTheMapShowsWithTheirNames) {
    auto legend = [] {
        // Rows that are switched off are left out, as the player doesn't see them. A row without a
        // picture or a text gives an empty string, which then matches no node or fails the name
        // check.
        std::vector<std::pair<std::string, std::string>> rows;
        for (auto& row : Hud()->LegendRows->children()) {
            if (!row->activeSelf()) continue;
            auto* img = row->FindComponent<eng::Image>("Icon");
            auto* txt = row->FindComponent<eng::Text>("TxtName");
            rows.emplace_back(img && img->sprite ? img->sprite->path() : "", txt ? txt->text : "");
        }
        return rows;
    };
    auto onMap = [] {
        // A set, since many nodes share one icon and the legend is to list each just once.
        std::set<std::string> icons;
        for (PathMapV3Node* n : Map()->GetAllValidNodesList())
            if (n->Data && n->gameObject()->activeInHierarchy()) icons.insert(n->Data->GetIconPath());
        return icons;
    };
    ASSERT_TRUE(Hud()->LegendRows);
    {
        // A fight node of the map made a money chest, as the generator places one.
        PathMapV3Node* fight = nullptr;
        for (PathMapV3Node* n : Map()->GetAllValidNodesList())
            if (!fight && n->Data && n->Data->ClassName() == "PMN_Fight" && n->gameObject()->activeInHierarchy()) fight = n;
        ASSERT_NE(fight, nullptr);
        auto chest = std::shared_ptr<PathMapV3NodeData>(ObjectMaker::MakeObjectByName<PathMapV3NodeData>("PMN_MoneyChest"));
        ASSERT_TRUE(chest);
        // The new data takes over the cell and the link to its node before it replaces the old
        // one, because the old data is where the cell is read from. RefreshDisp then draws the
        // node from the new data.
        chest->Crdnt = fight->Data->Crdnt;
        chest->BelongTo = fight;
        fight->Data = chest;
        fight->RefreshDisp();
        EXPECT_EQ(chest->GetTitle(), eng::Localization::Translate("nn_Unknown")) << "the pointer's title";
        // A rest site or store already visited shows its grey icon beside the fresh ones.
        int visited = 0;
        for (PathMapV3Node* n : Map()->GetAllValidNodesList())
            if (!visited && n->Data && n->Data->ClassName() == "PMN_Rest" && n->gameObject()->activeInHierarchy()) {
                // A single visited rest is enough for the grey icon. It is a separate picture from
                // the fresh one, so the legend needs a row of its own for it, with its own name.
                n->Data->visitCnt = 1;
                n->RefreshDisp();
                ++visited;
            }
    }
    // The second round uses a map changed while the legend was closed, so the rows must be made up
    // again at each opening and not kept from the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as built" : "with a node turned unknown");
        Tap(Hud()->GOTipBtn.Get(), true);
        ASSERT_TRUE(Hud()->GOTipPanel->activeSelf());
        const auto rows = legend();
        std::set<std::string> shown, names;
        for (const auto& [icon, name] : rows) {
            EXPECT_TRUE(shown.insert(icon).second) << icon << " listed once";
            EXPECT_TRUE(names.insert(name).second) << name << " names one icon only: each row names its kind";
            EXPECT_FALSE(name.empty()) << icon;
            const auto nodes = Map()->GetAllValidNodesList();
            // Icon and name must come from the same node: a row with one node's picture and
            // another's name fails even if both are on the map.
            EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(), [&icon = icon, &name = name](PathMapV3Node* n) {
                return n->Data && n->Data->GetIconPath() == icon && n->Data->GetLegendTitle() == name;
            })) << icon << " is named as its node: " << name;
            if (icon == "Sprites/PathMapV3/PMN_MoneyChest") {
                EXPECT_EQ(name, eng::Localization::Translate("nn_PMN_MoneyChest")) << "the money bag's row";
            }
            if (icon == "Sprites/PathMapV3/PMN_Rest_visited") {
                EXPECT_EQ(name, eng::Localization::Translate("nn_PMN_Rest") + " (visited)");
            }
            if (icon.starts_with("Sprites/PathMapV3/PMN_Fight_")) {
                EXPECT_TRUE(name.starts_with(eng::Localization::Translate("nn_PMN_Fight") + "(")) << name << ": the award";
            }
            if (icon == "Sprites/PathMapV3/Unknown") {
                EXPECT_EQ(name, eng::Localization::Translate("nn_Unknown"));
            }
        }
        // Only the first round insists on the money bag, since the chest itself may be the node
        // that was turned unknown for the second.
        EXPECT_TRUE(shown.count("Sprites/PathMapV3/PMN_MoneyChest") || round == 1) << "the money bag has its row";
        // Equality works both ways: an icon on the map without a row fails, and so does a row for
        // an icon that the map does not show.
        EXPECT_EQ(shown, onMap());
        EXPECT_GE(shown.size(), 3u);
        // Every row lies inside the panel.
        eng::Canvas::ForceUpdateCanvases();
        const eng::Rect panel = eng::RectTransform::Of(Hud()->GOTipPanel.Get())->screenRect();
        std::vector<eng::Rect> placed;
        for (auto& row : Hud()->LegendRows->children()) {
            if (!row->activeSelf()) continue;
            const eng::Rect r = eng::RectTransform::Of(row.get())->screenRect();
            // Half a pixel is allowed at each edge for the rounding of scaled layout.
            EXPECT_TRUE(r.x >= panel.x - 0.5f && r.y >= panel.y - 0.5f && r.x + r.w <= panel.x + panel.w + 0.5f &&
                        r.y + r.h <= panel.y + panel.h + 0.5f);
            // Compares each row with those before it. Two rows less than a pixel apart in both
            // directions lie on top of each other, where the upper one would hide the other.
            for (const eng::Rect& o : placed)
                EXPECT_FALSE(std::abs(o.x - r.x) < 1 && std::abs(o.y - r.y) < 1) << "two rows in one place";
            placed.push_back(r);
        }
        Tap(Hud()->GOTipPanel->Find("BtnClose"));
        ASSERT_FALSE(Hud()->GOTipPanel->activeSelf());
        if (round == 0)
            for (PathMapV3Node* n : Map()->GetAllValidNodesList())
                if (n->Data && n->Data->CanSetIconAsUnknown() && !n->Data->IconAsUnknown()) {
                    n->Data->SetIconAsUnknown(true);
                    // The data has changed but the node still shows its former icon until it is
                    // drawn again.
                    n->RefreshDisp();
                    break;
                }
    }
    // Makes sure that the second round really had an unknown icon to list; with no node turned,
    // its checks would only repeat the first.
    EXPECT_TRUE(onMap().count("Sprites/PathMapV3/Unknown"));
}

// The tip over any node, the map's edges and top row included, lies inside the view.
TEST_F(PathMapHudTest, EveryNodesTipLiesInsideTheMapsView) {
    eng::Camera* cam = GameCameraCtrl::Existing() ? GameCameraCtrl::Existing()->PathMapCamera.Get() : nullptr;
    for (GameCameraCtrl* cams : eng::SceneManager::LiveObjectsOfType<GameCameraCtrl>())
        if (!cam) cam = cams->PathMapCamera.Get();
    ASSERT_NE(cam, nullptr);
    // The lower left and upper right corners of the view in world units, the space in which nodes
    // and tip bounds are also measured.
    const eng::Vec3 lo = cam->ViewportToWorldPoint({0, 0, 0}), hi = cam->ViewportToWorldPoint({1, 1, 0});
    int looked = 0;
    for (PathMapV3Node* n : Map()->GetAllValidNodesList()) {
        if (!n->Data || !n->gameObject()->activeInHierarchy()) continue;
        const eng::Vec2 p = n->transform().position();
        if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) continue;  // scrolled out of view
        PathMapHud::ShowNodeTip(*n);
        const eng::Rect b = Hud()->TxtNodeTip->bounds();
        ++looked;
        EXPECT_TRUE(b.x >= lo.x - 1e-3f && b.x + b.w <= hi.x + 1e-3f && b.y + b.h <= hi.y + 1e-3f)
            << n->Data->ClassName() << " at " << p.x << "," << p.y << ": " << Hud()->TxtNodeTip->text;
    }
    // Guards the loop above, which would pass without a single check if its filters left no node
    // over.
    EXPECT_GT(looked, 3);
    // A node at each corner of the view (the map scrolls, and a landscape view is wider).
    PathMapV3Node* n = Map()->GetAllValidNodesList().front();
    const eng::Vec2 home = n->transform().position();
    // A tip normally sits 1.5 above its node. For a node 0.2 below the top edge that would be 1.3
    // outside the view, so the tip has to be moved back in. The left and right corners ask the
    // same of its width.
    for (eng::Vec2 at : {eng::Vec2{hi.x - 0.2f, hi.y - 0.2f}, eng::Vec2{lo.x + 0.2f, hi.y - 0.2f},
                         eng::Vec2{hi.x - 0.2f, lo.y + 0.5f}, eng::Vec2{lo.x + 0.2f, lo.y + 0.5f}}) {
        n->transform().SetPosition(at);
        PathMapHud::ShowNodeTip(*n);
        const eng::Rect b = Hud()->TxtNodeTip->bounds();
        EXPECT_TRUE(b.x >= lo.x - 1e-3f && b.x + b.w <= hi.x + 1e-3f && b.y + b.h <= hi.y + 1e-3f && b.y >= lo.y)
            << "a node at " << at.x << "," << at.y;
    }
    // Puts the borrowed node back where the map had it.
    n->transform().SetPosition(home);
    PathMapHud::HideNodeTip();
}

// A rest entered by a tap on its node says what it healed.
TEST_F(PathMapHudTest, ARestTappedOnTheMapOpensItsPanelOverTheHiddenHudAndRestingHealsAndFinishesIt) {
    PathMapV3Node* rest = nullptr;
    for (PathMapV3Node* n : Map()->GetAllValidNodesList())
        if (!rest && n->Data && n->Data->ClassName() == "PMN_Rest" && n->gameObject()->activeInHierarchy()) rest = n;
    ASSERT_NE(rest, nullptr) << "chapter one's map has a rest";
    rest->CanVisit = true;  // as if the player stood next to it
    rest->SetVisible(true);
    Sess()->PlayerMaxHP = 70;
    Sess()->PlayerCurrHP = 20;
    // The helper walks the same list with the added conditions just met by rest, so the node
    // tapped is the one chosen above.
    ASSERT_TRUE(TapAnOfferedNode("PMN_Rest"));
    UIPanelRest* panel = Canvas()->PanelRest.Get();
    ASSERT_TRUE(Shown(panel));
    EXPECT_FALSE(Shown(Hud())) << "the HUD hides while the rest is open";
    EXPECT_EQ(Sess()->PlayerCurrHP, 20) << "nothing healed before the rest is taken";
    panel->RestoreHP();
    eng::Engine::StepFrames(2);
    // 30 % of 70 is 21, and 20 + 21 = 41 stays below the maximum, so the full amount shows and no
    // cap can hide a wrong share.
    EXPECT_EQ(Sess()->PlayerCurrHP, 20 + 21) << "30 % of 70";
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(Shown(Hud()));
    EXPECT_TRUE(rest->HasVisited);
}

// An easy or a laddered run's label sits over the map clear of the chapter's title, the property
// block and the legend button, in both languages' widths.
TEST_F(PathMapHudTest, TheDifficultyLabelLeavesTheChaptersTitleClear) {
    eng::Camera* cam = GameCameraCtrl::Existing() ? GameCameraCtrl::Existing()->PathMapCamera.Get() : nullptr;
    ASSERT_NE(cam, nullptr);
    auto* tip = Hud()->gameObject()->FindComponent<UIDifficultyDetailTip>("UIDifficultyDetailTip");
    ASSERT_NE(tip, nullptr);
    // True when a gap lies between the two on either axis; rectangles that only touch count as
    // apart.
    auto apart = [](eng::Rect a, eng::Rect b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    for (int lv : {-1, 3}) {
        SCOPED_TRACE(lv);
        Sess()->DifficultyV2Lv = lv;
        // The level is written straight into the session, so the label has to be told to read it
        // again.
        tip->RefreshDisp();
        eng::Engine::StepFrames(2);
        eng::Canvas::ForceUpdateCanvases();
        ASSERT_TRUE(tip->TxtCurrLv->gameObject()->activeInHierarchy());
        const eng::Rect label = tip->TxtCurrLv->rectTransform()->screenRect();
        const eng::Rect w = Map()->TxtChapterTitle->bounds();
        // The chapter's title is measured in world units and the label in screen pixels, so two
        // corners of the title are projected before they are compared.
        const eng::Vec3 lo = cam->WorldToScreenPoint({w.x, w.y, 0}), hi = cam->WorldToScreenPoint({w.x + w.w, w.y + w.h, 0});
        // Built from minimum and distance, so it doesn't matter which way the screen's y axis
        // runs: corners at 900 and 850 give y 850 and height 50.
        const eng::Rect title{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
        // A title of no size would be clear of everything, so it has to have a real width for the
        // checks to count.
        ASSERT_GT(title.w, 10.0f);
        EXPECT_TRUE(apart(label, title)) << "label y " << label.y << ".." << label.y + label.h << ", title y " << title.y
                                         << ".." << title.y + title.h;
        for (const char* name : {"PlayerProp", "GOTipBtn"})
            EXPECT_TRUE(apart(label, eng::RectTransform::Of(Hud()->gameObject()->Find(name))->screenRect())) << name;
    }
}

class PathMapHudShotTest : public PathMapHudTest {
protected:
    // Calls the grandparent's SetUp, because the parent's would launch the game before the display
    // is open, and the game is to lay itself out for this window.
    void SetUp() override {
        RunEndTest::SetUp();
        ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
        Launch();
        StartSeededRun();
        WaitForMap();
        std::filesystem::create_directories(CG_SCREENS_DIR);
    }
    // GoogleTest calls this even when SetUp failed, so the display is closed in that case too. It
    // goes before the base class clears up the game.
    void TearDown() override {
        eng::Display::Close();
        RunEndTest::TearDown();
    }
    static void Shot(const std::string& name) {
        // Draws the current state first, so the file shows what the test has just set up and not
        // an earlier frame. The size check below catches a file that was created with next to
        // nothing in it.
        eng::Display::RenderNow();
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + name;
        ASSERT_TRUE(eng::Display::SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        std::cout << "[ shot     ] " << path << "\n";
    }
};

TEST_F(PathMapHudShotTest, ChapterOneMapWithItsHudAndWithThePause) {
    ASSERT_TRUE(Shown(Hud()));
    auto nodes = Map()->GetAllValidNodesList();
    ASSERT_FALSE(nodes.empty());
    PathMapHud::ShowNodeTip(*nodes.front());
    eng::Engine::StepFrames(30);
    EXPECT_EQ(Prop()->TxtHPVal->text,
              std::to_string(Sess()->PlayerCurrHP) + " / " + std::to_string(Sess()->PlayerMaxHP));
    Shot("path_map_hud.png");
    // 754 seconds is 12 * 60 + 34, so the picture shows a duration of about 12 : 34 with both
    // parts in two digits.
    PlayedFor(754);
    Tap(Hud()->gameObject()->Find("BtnPause"));
    ASSERT_TRUE(Shown(Pause()));
    eng::Engine::StepFrames(5);
    Shot("path_map_pause.png");
}

// The pixels where an element under an open panel would show: the screen drawn with it and
// without it, sampled every 3 pixels; 0 when the panel hides it wholly.
int PixelsShowingThrough(eng::GameObject* under) {
    auto grab = [] {
        eng::Display::RenderNow();
        std::vector<eng::Color> px;
        // A step of 3 in both directions reads one pixel in nine, which for 720 by 1280 is 240 *
        // 427 = 102480 samples for each picture.
        for (int y = 0; y < eng::Display::height(); y += 3)
            for (int x = 0; x < eng::Display::width(); x += 3) px.push_back(eng::Display::ReadPixel(x, y));
        return px;
    };
    const auto with = grab();
    // No engine step comes between the two pictures, so animations stand still and any difference
    // is due to this element.
    under->SetActive(false);
    const auto without = grab();
    under->SetActive(true);
    int differ = 0;
    // The differences of the three channels are added up. One step of an 8-bit channel, 1/255, is
    // let pass as rounding; two steps count as showing through.
    for (size_t i = 0; i < with.size(); ++i)
        if (std::abs(with[i].r - without[i].r) + std::abs(with[i].g - without[i].g) + std::abs(with[i].b - without[i].b) >
            1.5f / 255)
            ++differ;
    return differ;
}

// A panel that opens over a screen with its own title hides that screen: no title of the one under
// shows through it. The legend over the chapter's title, the upgrade panel and the credits over the
// HUD and over the options.
TEST_F(PathMapHudShotTest, APanelOverAScreenHidesWhatLiesUnderIt) {
    auto* title = Map()->TxtChapterTitle.Get();
    ASSERT_NE(title, nullptr);
    eng::GameObject* titleGo = title->gameObject();
    eng::GameObject* prop = Hud()->gameObject()->Find("PlayerProp");
    ASSERT_NE(prop, nullptr);
    // The opening and closing calls look their panels up when they run, while the elements
    // underneath are fixed here and have to outlive the loop.
    const struct {
        const char* name;
        std::function<void()> open, close;
        eng::GameObject* under;
    } cases[] = {
        {"the map legend over the chapter's title", [] { Tap(Hud()->GOTipBtn.Get(), true); },
         [] { Tap(Hud()->GOTipPanel->Find("BtnClose")); }, titleGo},
        {"the upgrade panel over the HUD", [] { Tap(Hud()->gameObject()->Find("BtnUpgrade")); },
         [] { Tap(Canvas()->PanelUpgradeCtrl->gameObject()->Find("BtnClose")); }, prop},
        {"the credits over the HUD", [] { Canvas()->CreditInfo->OpenAndShow(nullptr); },
         [] { Canvas()->CreditInfo->gameObject()->SetActive(false); }, prop},
        {"a card's view over the HUD", [this] { Canvas()->CardV3View->ShowCard(Sess()->CardBackpack->AllCards().front()); },
         [] { Canvas()->CardV3View->CloseMe(); }, prop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        eng::Engine::StepFrames(5);
        EXPECT_EQ(PixelsShowingThrough(c.under), 0);
        // The file is numbered by the case's place in the table, from panel_over_0.png to
        // panel_over_3.png, so a new case belongs at the end if the names are to stay.
        Shot(std::string("panel_over_") + std::to_string(&c - cases) + ".png");
        c.close();
        // Lets the closed panel go before the next one opens; left on screen, it could hide the
        // element in the next panel's place.
        eng::Engine::StepFrames(3);
    }
    // The credits over the options opened from the pause.
    Tap(Hud()->gameObject()->Find("BtnPause"));
    Canvas()->SysConfigOptions->ShowOptions(UISysConfigOptions::EStyle::Pause);
    eng::Engine::StepFrames(3);
    ASSERT_TRUE(Shown(Canvas()->SysConfigOptions.Get()));
    Canvas()->CreditInfo->OpenAndShow(nullptr);
    eng::Engine::StepFrames(5);
    // Here the whole options panel is switched off for the second picture, so the credits must
    // hide its frame, rows and title alike.
    EXPECT_EQ(PixelsShowingThrough(Canvas()->SysConfigOptions->gameObject()), 0) << "the credits over the options";
}

}  // namespace

// On a portrait and a landscape window the chapter's title over the map lies in view, clear of
// the HUD's top bar and the legend button.
class PathMapTitleFitTest : public PathMapHudTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Opens the window in the size of the parameter before the launch, so that camera and canvas
    // are set up for that shape. The parent's SetUp is passed over for the same reason as in the
    // fixture for screenshots.
    void SetUp() override {
        RunEndTest::SetUp();
        ASSERT_TRUE(eng::Display::Open({true, GetParam().first, GetParam().second, "cardgrid"}));
        Launch();
        StartSeededRun();
        WaitForMap();
    }
    void TearDown() override {
        eng::Display::Close();
        RunEndTest::TearDown();
    }
};

TEST_P(PathMapTitleFitTest, TheChaptersTitleIsNotUnderTheTopBar) {
    eng::Camera* cam = GameCameraCtrl::Existing() ? GameCameraCtrl::Existing()->PathMapCamera.Get() : nullptr;
    ASSERT_NE(cam, nullptr);
    eng::Engine::StepFrames(3);
    eng::Canvas::ForceUpdateCanvases();
    const eng::Rect w = Map()->TxtChapterTitle->bounds();
    const eng::Vec3 lo = cam->WorldToScreenPoint({w.x, w.y, 0}), hi = cam->WorldToScreenPoint({w.x + w.w, w.y + w.h, 0});
    const eng::Rect title{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    ASSERT_GT(title.w, 10.0f);
    // In view means entirely inside the window; no margin is asked for, but nothing may be cut off
    // either.
    EXPECT_TRUE(title.x >= 0 && title.y >= 0 && title.x + title.w <= eng::Screen::width() &&
                title.y + title.h <= eng::Screen::height())
        << "in view: " << title.x << "," << title.y << " " << title.w << "x" << title.h;
    // The picture is saved before the overlap checks, so there is one to look at for a size that
    // fails them.
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/path_map_title_" +
                                             std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second) +
                                             ".png"));
    for (const char* name : {"PlayerProp", "GOTipBtn"}) {
        const eng::Rect r = eng::RectTransform::Of(Hud()->gameObject()->Find(name))->screenRect();
        EXPECT_TRUE(title.x + title.w <= r.x || r.x + r.w <= title.x || title.y + title.h <= r.y || r.y + r.h <= title.y)
            << name << " y " << r.y << ".." << r.y + r.h << " x " << r.x << ".." << r.x + r.w << ", title y " << title.y
            << ".." << title.y + title.h << " x " << title.x << ".." << title.x + title.w;
    }
}

// The two landscape windows have the same 16:9 shape, so the last one differs from the second in
// scale only.
INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, PathMapTitleFitTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1152, 648}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence the "x" between the numbers, as in 1280x720. The names
                             // must also differ from one another, which the sizes see to.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
