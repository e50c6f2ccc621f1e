// The fight's map input: taps on and beside the board, card flicks, long presses and the press
// tracking, with input injected on a built stage.
#include <gtest/gtest.h>
#include <map>

#include "MapTestFixture.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/Enemy.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/map/InStageTouchInputMgr.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "support/HandCards.h"
#include "support/LogCapture.h"

// Puts the fight's input manager on the MapTest stage together with a UI camera, a game play panel
// and a hand of two cards. Input is injected in screen pixels, and the tests read the result from
// the grid's last click, the hand's selection and the card callbacks recorded here.
class StageTouchInputTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // A fixed size, since the tests use plain pixel positions such as the point beside the
        // board.
        eng::Screen::SetSize(720, 1280);
        GridMapUtils::SetMapEdge({0, 7}, {0, 7});
        MakeFloors();
        auto* camGo = eng::GameObject::Create("UICamera");
        camGo->transform().SetPosition({0, 1.75f});
        cam = camGo->AddComponent<eng::Camera>();
        cam->orthographicSize = 3;
        GameCameraCtrl::Instance()->UICamera = cam;
        // Cards are found by a UI raycast, which finds none without an event system.
        eng::GameObject::Create("EventSystem");

        auto* uiGo = eng::GameObject::Create("UIGameCanvas");
        eng::RectTransform::Of(uiGo)->Stretch();
        uiGo->AddComponent<eng::Canvas>();
        auto* ui = uiGo->AddComponent<UIGameCanvas>();
        auto* panelGo = eng::GameObject::Create("UIPanelGamePlay", uiGo);
        eng::RectTransform::Of(panelGo)->Stretch();
        panel = panelGo->AddComponent<UIPanelGamePlay>();
        hand = panelGo->AddComponent<UICardPlayCtrlV3>();
        GivePlayState(hand);
        // Hidden like the real state with no selection. Select shows it, so a dropped selection
        // can be seen by its going away.
        hand->BtnUnselectCards = eng::GameObject::Create("BtnUnselectCards", panelGo);
        hand->BtnUnselectCards->SetActive(false);
        panel->CardPlayCtrl = hand;
        auto* detailGo = eng::GameObject::Create("EnemyDetail", panelGo);
        panel->EnemyDetail = detailGo->AddComponent<UIEnemyDetail>();
        detailGo->SetActive(false);
        // The loop goes over the addresses of the panel's fields, so each field gets a part of its
        // own. All start closed, because an open part keeps a tap beside the board from dropping
        // the selection.
        for (auto* part : {&panel->TricksterEditTrapPanel, &panel->TricksterNaturePwr,
                           &panel->TricksterTriggerDirectional, &panel->ChargePileUpgradeCtrl}) {
            *part = eng::GameObject::Create("SidePart", panelGo);
            (*part)->SetActive(false);
        }
        panel->GridOptions = eng::GameObject::Create("SidePart", panelGo)->AddComponent<UIGridOptions>();
        panel->GridOptions->gameObject()->SetActive(false);
        ui->PanelGamePlay = panel;
        // The cards stand 300 apart and are 160 wide, so a point on one never touches the other.
        cardA = Card(panelGo, "CardA", 200);
        cardB = Card(panelGo, "CardB", 500);

        // Added last, so that the camera, canvas, panel and hand exist when the step below runs
        // its first frame.
        input = stage->gameObject()->AddComponent<InStageTouchInputMgr>();
        eng::Engine::Step();
    }
    // Called from SetUp, not from a constructor, so a derived fixture's override takes effect.
    virtual void MakeFloors() { PickablePlainFloors(); }
    void TearDown() override {
        // The button is let go and a frame run while the stage still exists, so a press left by a
        // failed test doesn't carry over into the next one.
        eng::Input::InjectMouseButton(0, false, {0, 0});
        eng::Engine::Step();
        MapTest::TearDown();
    }

    // A card of the hand at the bottom of the screen; its frame lies behind its face.
    UIPlayerCardV3* Card(eng::GameObject* parent, const std::string& name, float x) {
        auto* go = eng::GameObject::Create(name, parent);
        auto* rt = eng::RectTransform::Of(go);
        // Both anchors sit in the parent's lower left corner, so the position is an offset from
        // there and does not depend on the panel's size.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {x, 150};
        rt->sizeDelta = {160, 220};
        go->AddComponent<eng::Image>();
        auto* card = go->AddComponent<UIPlayerCardV3>();
        go->AddComponent<UIBaseDispFrame>()->BelongCard = card;
        auto* face = eng::GameObject::Create("Face", go);
        eng::RectTransform::Of(face)->Stretch();
        // The face covers the whole card, so a ray at its centre meets the face as well as the
        // frame, and only the frame names the card.
        face->AddComponent<eng::Image>();
        card->OnTapDealOut = [this](UIPlayerCardV3* c, eng::PointerEventData*) { tapped.push_back(c); };
        // The swipe raises the exit by code, without event data.
        card->OnPointerExitDealOut = [this](UIPlayerCardV3* c, eng::PointerEventData* d) {
            if (!d) ++exits[c];
        };
        card->OnRightClickDealOut = [this](UIPlayerCardV3* c, eng::PointerEventData*) { ++rightPresses[c]; };
        return card;
    }
    static eng::GameObject* FindNamed(const std::string& name) {
        eng::GameObject* found = nullptr;
        eng::SceneManager::VisitObjects(true, [&](const eng::GameObject& go) {
            // Returning false ends the visit, so the first match wins; no match gives null. The
            // const is cast away because the caller destroys what it finds.
            if (go.name() == name) found = const_cast<eng::GameObject*>(&go);
            return found == nullptr;
        });
        return found;
    }
    // Projects through the UI camera of this fixture. A test that adds a main camera has to
    // project through that one itself, and one that destroys the UI camera must call this before.
    eng::Vec2 ScreenOf(eng::Vec2 world) const {
        eng::Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    eng::Vec2 ScreenOfCell(Crdnt c) const { return ScreenOf(map->GetCenterPosByCrdnt(c)); }
    eng::Vec2 CardCentre(UIPlayerCardV3* c) const {
        eng::Rect r = eng::RectTransform::Of(c->gameObject())->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Press and Release each run a frame of their own, so the input code sees the button go down
    // and up in different frames.
    void Press(eng::Vec2 at) {
        eng::Input::InjectMouseButton(0, true, at);
        eng::Engine::Step();
    }
    void Release(eng::Vec2 at) {
        eng::Input::InjectMouseButton(0, false, at);
        eng::Engine::Step();
    }
    void Tap(eng::Vec2 at) {
        Press(at);
        Release(at);
    }
    // Writes to the hand's list directly instead of tapping, so `tapped` holds only what the
    // gestures under test caused.
    void Select(UIPlayerCardV3* c) {
        hand->GetAllSelectedCards().push_back(c);
        hand->BtnUnselectCards->SetActive(true);
    }
    // Down on the card, up by 250 pixels over three frames, released.
    void FlickUp(UIPlayerCardV3* c) {
        eng::Vec2 p = CardCentre(c);
        Press(p);
        // The pointer passes 80, 160 and 240 pixels above the start, one per frame, and is
        // released at 250. It is still moving at the end, which a single jump would not show.
        for (int i = 1; i <= 3; ++i) {
            eng::Input::InjectMouseMove({p.x, p.y + 80.0f * i});
            eng::Engine::Step();
        }
        Release({p.x, p.y + 250});
    }

    eng::Camera* cam = nullptr;
    UIPanelGamePlay* panel = nullptr;
    UICardPlayCtrlV3* hand = nullptr;
    UIPlayerCardV3 *cardA = nullptr, *cardB = nullptr;
    InStageTouchInputMgr* input = nullptr;
    // Filled by the cards' callbacks, in the order the taps arrive.
    std::vector<UIPlayerCardV3*> tapped;
    std::map<UIPlayerCardV3*, int> exits, rightPresses;
};

TEST_F(StageTouchInputTest, TapOnACellKeepsTheSelectionAndReachesTheGrid) {
    Select(cardA);
    Tap(ScreenOfCell({3, 3}));
    EXPECT_EQ(hand->GetAllSelectedCards().size(), 1u);
    EXPECT_TRUE(hand->BtnUnselectCards->activeSelf());
    EXPECT_EQ(map->GetLastClickCrdnt(), (Crdnt{3, 3}));
}

TEST_F(StageTouchInputTest, TapBesideTheBoardDropsTheSelectionUnlessASidePartIsOpen) {
    // Near the upper left corner of the 720 by 1280 screen, clear of both the board and the cards.
    const eng::Vec2 beside{40, 1240};
    std::vector<eng::GameObject*> parts = {panel->EnemyDetail->gameObject(), panel->TricksterEditTrapPanel.Get(),
                                           panel->TricksterNaturePwr.Get(),  panel->TricksterTriggerDirectional.Get(),
                                           panel->GridOptions->gameObject(), panel->ChargePileUpgradeCtrl.Get()};
    // One part is open at a time, so each of the six must keep the selection on its own; the index
    // in the message tells which one failed.
    for (size_t i = 0; i < parts.size(); ++i) {
        Select(cardA);
        parts[i]->SetActive(true);
        Tap(beside);
        EXPECT_EQ(hand->GetAllSelectedCards().size(), 1u) << i;
        parts[i]->SetActive(false);
        // The tap kept the card, so it is taken out by hand. Otherwise the next round would hold
        // it twice and the size check would fail.
        hand->GetAllSelectedCards().clear();
    }
    Select(cardA);
    // The same tap with every part closed now drops the selection, so it was the open part that
    // held it above.
    Tap(beside);
    EXPECT_TRUE(hand->GetAllSelectedCards().empty());
    EXPECT_FALSE(hand->BtnUnselectCards->activeSelf());
    // The grid got a point outside the map and ignored it.
    EXPECT_EQ(map->GetLastClickCrdnt(), (Crdnt{-10, -10}));
}

TEST_F(StageTouchInputTest, FlickUpTapsAnUnselectedCardAndRightClicksASelectedOne) {
    // Switched on beforehand so that the flick can be seen to switch it off.
    map->SetHoverMode(true);
    FlickUp(cardA);
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], cardA);
    EXPECT_FALSE(map->IsHoverMode());
    EXPECT_TRUE(input->IsStartOnCardArea());

    Select(cardA);
    FlickUp(cardA);
    // The count stays at 1 from the first flick: a selected card gets the exit and the right click
    // instead of a tap.
    EXPECT_EQ(tapped.size(), 1u);
    EXPECT_EQ(exits[cardA], 1);
    EXPECT_EQ(rightPresses[cardA], 1);

    // Another card selected: the flicked one is tapped.
    FlickUp(cardB);
    // cardA is still in the hand's list here, so what decides is whether the flicked card itself
    // is selected, not whether any card is.
    ASSERT_EQ(tapped.size(), 2u);
    EXPECT_EQ(tapped[1], cardB);
    EXPECT_EQ(rightPresses[cardB], 0);
}

TEST_F(StageTouchInputTest, PressTrackingTakesTheLastCardAndTheRearmostHitDecides) {
    Press(CardCentre(cardB));
    EXPECT_TRUE(input->IsStartOnCardArea());
    EXPECT_EQ(input->StartCard(), cardB);
    Release(CardCentre(cardB));
    // The card under a point comes from its frame, the element furthest back.
    const eng::Vec2 c = CardCentre(cardA);
    // With false as the last argument the query only answers. It finds cardA while the tracked
    // start card stays cardB.
    EXPECT_EQ(input->GetRaycastUICard(c.x, c.y, false), cardA);
    EXPECT_EQ(input->StartCard(), cardB);  // only a new press resets it
    // A press on the board clears both the flag and the card left by the earlier press.
    Press(ScreenOfCell({2, 2}));
    EXPECT_FALSE(input->IsStartOnCardArea());
    EXPECT_EQ(input->StartCard(), nullptr);
}

TEST_F(StageTouchInputTest, LongPressOnlyLogs) {
    Select(cardA);
    LogCapture log;
    const eng::Vec2 p = ScreenOfCell({4, 4});
    Press(p);
    // The button is held still for 60 frames, long enough for the long press to begin.
    eng::Engine::StepFrames(60);
    EXPECT_TRUE(InStageTouchInputMgr::IsAnyTouching());
    Release(p);
    // Logged once for the whole hold, not once per frame.
    EXPECT_EQ(log.Count("Long Press Gesture [Began]"), 1);
    // Still the value the grid has before any click, so the release after a long press does not
    // count as a tap.
    EXPECT_EQ(map->GetLastClickCrdnt(), (Crdnt{-10, -10}));
    EXPECT_EQ(hand->GetAllSelectedCards().size(), 1u);
    EXPECT_FALSE(InStageTouchInputMgr::IsAnyTouching());
}

TEST_F(StageTouchInputTest, PanAndDoubleTapExistOnlyWhenMadeAndAllLeaveWithTheFight) {
    EXPECT_EQ(input->panGesture, nullptr);
    EXPECT_EQ(input->doubleTapGesture, nullptr);
    EXPECT_FALSE(input->IsPanning());
    const int before = eng::Gestures::count();
    input->CreatePanGesture();
    input->CreateDoubleTapGesture();
    EXPECT_EQ(eng::Gestures::count(), before + 2);
    EXPECT_FALSE(input->IsPanning());
    eng::Destroy(input);
    eng::Engine::Step();
    // The manager had three gestures of its own in `before`. With the two made here, five leave
    // with it: before + 2 - 5 = before - 3.
    EXPECT_EQ(eng::Gestures::count(), before - 3);
}

TEST_F(StageTouchInputTest, ATapLandsOnTheCellTheMainCameraShowsUnderIt) {
    // The game's UI camera frames the screen otherwise than the camera the board is seen by.
    auto* mainGo = eng::GameObject::Create("MainCamera");
    // The tag marks it as the main camera. Its height and size differ from the UI camera's, so a
    // pick through the wrong camera would read this pixel as another spot on the board.
    mainGo->SetTag("MainCamera");
    mainGo->transform().SetPosition({0, 1.0f});
    auto* mainCam = mainGo->AddComponent<eng::Camera>();
    mainCam->orthographicSize = 4.5f;
    const eng::Vec3 s = mainCam->WorldToScreenPoint(map->GetCenterPosByCrdnt({5, 2}));
    Tap({s.x, s.y});
    EXPECT_EQ(map->GetLastClickCrdnt(), (Crdnt{5, 2}));
}

TEST_F(StageTouchInputTest, WithoutACameraTapsDoNothingWithOneLine) {
    // Worked out first, because the projection needs the camera that is destroyed below.
    const eng::Vec2 cell = ScreenOfCell({3, 3});
    // Both the reference and the camera object go, so there is no camera left to fall back on.
    GameCameraCtrl::Instance()->UICamera = nullptr;
    eng::DestroyImmediate(cam->gameObject());
    LogCapture log(eng::LogLevel::Warning);
    Select(cardA);
    Tap(cell);
    Tap({40, 1240});
    // Two taps, one on the board and one beside it, give a single line: the warning is not
    // repeated. The tap beside the board must not drop the selection either.
    EXPECT_EQ(log.Count("no camera"), 1);
    EXPECT_EQ(map->GetLastClickCrdnt(), (Crdnt{-10, -10}));
    EXPECT_EQ(hand->GetAllSelectedCards().size(), 1u);
}

TEST_F(StageTouchInputTest, WithoutTheEventSystemNoCardIsFoundWithOneLine) {
    eng::DestroyImmediate(FindNamed("EventSystem"));
    // The fixture's own manager already ran a frame with the event system present, so a fresh one
    // is made after it is gone.
    auto* other = eng::GameObject::Create("OtherStage")->AddComponent<InStageTouchInputMgr>();
    eng::Engine::Step();
    LogCapture log(eng::LogLevel::Warning);
    const eng::Vec2 c = CardCentre(cardA);
    EXPECT_EQ(other->GetRaycastUICard(c.x, c.y, true), nullptr);
    EXPECT_EQ(other->GetRaycastUICard(c.x, c.y, true), nullptr);
    EXPECT_FALSE(other->IsStartOnCardArea());
    EXPECT_EQ(log.Count("no UI canvas or event system"), 1);
}

// The shipped floors, drawn as the game draws them: a floor's face stands above its origin, where
// the things on the cell stand, and a creature's body rises above the faces behind it.
class DrawnBoardTouchTest : public StageTouchInputTest {
protected:
    // A case turns the screen; the next case run in the same process gets the size it had.
    void SetUp() override {
        // Read before the base SetUp, which sets its own size.
        screenBefore = {eng::Screen::width(), eng::Screen::height()};
        StageTouchInputTest::SetUp();
    }
    void TearDown() override {
        StageTouchInputTest::TearDown();
        eng::Screen::SetSize(screenBefore.first, screenBefore.second);
    }
    // Takes floors from the prefab and sets no layer or collider itself, unlike
    // PickablePlainFloors, so the picks work on what the prefab brings.
    void MakeFloors() override {
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                auto* ft = PoolFactory::Instance()->Spawn<FloorTile>("Prefabs/FloorTiles/GrassLand",
                                                                      stage->FloorRuntimeParent.Get());
                ft->transform().SetPosition(map->GetCenterPosByCrdnt({x, y}));
                map->AddFloorTile({x, y}, ft);
            }
    }
    // Where the board draws the cell's face: its hover marker and highlights stand there.
    eng::Vec2 FaceOf(Crdnt c) const { return map->GetPosOnTile(c, false); }
    Crdnt TappedAt(eng::Vec2 world) {
        // Set back before each tap, so a tap that picks nothing returns {-10, -10} and not the
        // cell of the tap before.
        map->SetLastClickCrdnt({-10, -10});
        Tap(ScreenOf(world));
        return map->GetLastClickCrdnt();
    }

    std::pair<int, int> screenBefore;
};

TEST_F(DrawnBoardTouchTest, APointPicksTheCellWhoseDrawnFaceHoldsItOnEveryTurnAndScreen) {
    const eng::Vec2 half = map->TileHalfSize;
    // Points inside a face, as fractions of its half diagonals; the corners belong to neighbours.
    const std::vector<eng::Vec2> insideFace = {{0, 0}, {0.6f, 0}, {-0.6f, 0}, {0, 0.6f}, {0, -0.6f}, {0.3f, -0.3f}};
    // A tall and a wide screen, four turns each: 64 cells with 6 points make 384 taps per turn.
    for (eng::Vec2 screen : {eng::Vec2{720, 1280}, eng::Vec2{1280, 720}}) {
        eng::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        for (int turn = 0; turn < 4; ++turn) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << ", turn " << turn);
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 8; ++y)
                    for (eng::Vec2 f : insideFace) {
                        const Crdnt c{x, y};
                        // Cells are grid coordinates and FaceOf is asked anew for every tap, so
                        // the expected cell stays c however the board is turned. The point {0.6,
                        // 0} lies 0.6 of the half width to the right of the face's centre.
                        EXPECT_EQ(TappedAt(FaceOf(c) + eng::Vec2{f.x * half.x, f.y * half.y}), c)
                            << "face of " << x << "," << y << " + " << f.x << "," << f.y;
                    }
            map->RotateMap(true);
            eng::Engine::Step();
        }
    }
}

TEST_F(DrawnBoardTouchTest, APointOnACreaturesBodyPicksItsCellAndTheFrontOneWins) {
    // The shipped enemies, their sprites lifted off their cells as the templates draw them.
    auto creature = [&](const std::string& name, Crdnt at) {
        auto* e = PoolFactory::Instance()->Spawn<Enemy>("Prefabs/Enemies/" + name,
                                                        stage->OnFloorThingRuntimeParent.Get());
        e->SetMeAsSpawnedHere(at);
        map->RefreshOnFloorThingsPos(at);
        return e;
    };
    Enemy* skeleton = creature("Enemy002_Skeleton", {5, 2});
    Enemy* frog = creature("Enemy006_Frog", {2, 5});
    eng::Engine::Step();
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(testing::Message() << "turn " << turn);
        for (Enemy* e : {skeleton, frog}) {
            // Taken again on each turn, since the same cell is drawn elsewhere after a rotation.
            const eng::Vec2 feet = FaceOf(e->Crdnt);
            // Halfway from the centre to the lower corner, so on the face but below the feet.
            EXPECT_EQ(TappedAt(feet + eng::Vec2{0, -0.5f * map->TileHalfSize.y}), e->Crdnt) << "its cell's face";
            for (float up : {0.2f, 0.45f, 0.7f})
                EXPECT_EQ(TappedAt(feet + eng::Vec2{0, up}), e->Crdnt) << "its body, " << up << " above its feet";
            // The last tap was 0.7 above the feet, so the hover is checked for a point on the
            // body.
            EXPECT_EQ(map->MouseHoverCrdnt(), e->Crdnt) << "the hover follows the pointer onto the body";
        }
        map->RotateMap(true);
        eng::Engine::Step();
    }
    // A creature right behind the skeleton: where both bodies are drawn, the front one is meant;
    // the head it shows over the skeleton's means it.
    Enemy* behind = creature("Enemy008_Goblin", {skeleton->Crdnt.x + 1, skeleton->Crdnt.y + 1});
    eng::Engine::Step();
    // The two checks below only mean something if the goblin's cell is drawn higher up, that is,
    // behind the skeleton.
    ASSERT_GT(FaceOf(behind->Crdnt).y, FaceOf(skeleton->Crdnt).y);
    // At 0.1 above the goblin's feet both bodies cover the point and the skeleton wins; at 0.75
    // only the goblin's head is meant.
    EXPECT_EQ(TappedAt(FaceOf(behind->Crdnt) + eng::Vec2{0, 0.1f}), skeleton->Crdnt);
    EXPECT_EQ(TappedAt(FaceOf(behind->Crdnt) + eng::Vec2{0, 0.75f}), behind->Crdnt);
}

// A shove asks where the enemy goes and lights only the free cells: one of them may lie wholly
// behind a body in front, and a tap there must still answer.
TEST_F(DrawnBoardTouchTest, APointOnABodyOverALitCellOfAChoicePicksTheLitCell) {
    auto* skeleton = PoolFactory::Instance()->Spawn<Enemy>("Prefabs/Enemies/Enemy002_Skeleton",
                                                           stage->OnFloorThingRuntimeParent.Get());
    skeleton->SetMeAsSpawnedHere({5, 2});
    map->RefreshOnFloorThingsPos({5, 2});
    eng::Engine::Step();
    // The highlight slices need a parent on the stage, so one is made if the stage has none.
    if (!stage->HLSlicesRuntimeParent) stage->HLSlicesRuntimeParent = eng::GameObject::Create("HLSlices", stage->gameObject());
    const Crdnt behind{6, 3};
    const eng::Vec2 onBody = FaceOf(behind) + eng::Vec2{0, 0.1f};
    // The answer with nothing lit. It shows that the first case below changes the pick through its
    // lit cell alone.
    ASSERT_EQ(TappedAt(onBody), skeleton->Crdnt) << "the skeleton's body covers the point";
    struct Case {
        const char* what;
        std::vector<Crdnt> lit;
        Crdnt want;
    };
    // The same point is tapped in each case; only the set of lit cells differs.
    const Case cases[] = {
        {"only the cell behind lit", {behind}, behind},
        {"both lit: the body is meant", {behind, skeleton->Crdnt}, skeleton->Crdnt},
        {"only the body's cell lit", {skeleton->Crdnt}, skeleton->Crdnt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<HighlightTileInfo> infos;
        for (Crdnt at : c.lit) infos.push_back({"FullMapPlc", at});
        HSV3ZoneCtrl* zone = HSV3ZoneCtrl::CreateNew("ShoveMovableArea", nullptr, &infos, nullptr, nullptr, nullptr, true);
        ASSERT_TRUE(zone);
        EXPECT_EQ(TappedAt(onBody), c.want);
        // The zone is removed before the next case, or its lit cells would still count there.
        map->UnregisterHLSliceV3Ctrl(zone, true);
        eng::Engine::Step();
    }
}

// A creature on the board's far row lifts its head past the last faces, where no floor lies under
// the point: a tap there still means the creature, so a selected card stays selected for it.
TEST_F(DrawnBoardTouchTest, ATapOnABodyBeyondTheFacesKeepsTheSelection) {
    Crdnt far{0, 0};
    // Looks for the cell whose face is drawn highest. The strict comparison keeps the first one
    // found among equals.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (FaceOf({x, y}).y > FaceOf(far).y) far = {x, y};
    auto* goblin =
        PoolFactory::Instance()->Spawn<Enemy>("Prefabs/Enemies/Enemy008_Goblin", stage->OnFloorThingRuntimeParent.Get());
    goblin->SetMeAsSpawnedHere(far);
    map->RefreshOnFloorThingsPos(far);
    eng::Engine::Step();
    const eng::Vec2 head = FaceOf(far) + eng::Vec2{0, 0.7f};
    // A ray of no direction asks what lies at the point itself, on all layers. It must hit
    // nothing, or the pick could come from a floor.
    ASSERT_FALSE(eng::Physics2D::Raycast(head, {0, 0}, eng::Physics2D::kInfinity, eng::LayerMask::kAllLayers))
        << "the point lies beyond every floor";
    Select(cardA);
    // The tap must both name the goblin's cell and not count as a tap beside the board, which
    // would drop the card.
    EXPECT_EQ(TappedAt(head), far);
    EXPECT_EQ(hand->GetAllSelectedCards().size(), 1u);
    EXPECT_TRUE(hand->BtnUnselectCards->activeSelf());
}
