#pragma once
// A generated chapter-one fight started the way the running game starts one: the fight canvas
// from its template (its start-up joins the hand, the player and the fight's hooks), the stage
// from "Prefabs/FTStageCtrl" given generated stage data, and the run's deck drawn at the player's
// turn. A test sets the deck and the enemy count, then starts the fight and, usually, takes the
// first start cell offered and waits for the hand's play state with the stage idle.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/creatures/CreatureTables.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FightComponents.h"
#include "game/fight/StageCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/stage/StageFixture.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "support/BoardShot.h"
#include "support/ScreenComponents.h"

class InFightTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        RegisterCreatureTables();
        MapWalkerQueries::Use(&CreatureWalkerQueries());
        RegisterFightComponents();
        RegisterCardTables();
        RegisterScreenComponents();
        ASSERT_TRUE(UseShippedRecipes());
        run->ChapterNo = 1;
        EnemyTemplate("Grunt", 50);
        StageCtrl::CurrentGetter = [this] { return stage.Get(); };
        sess->CardBackpack = std::make_shared<CardBackpackV3>();
        sess->StageHandCardSlotAmt = 5;
    }
    void TearDown() override {
        StageCtrl::CurrentGetter = nullptr;
        StageTest::TearDown();
    }

    // A card of no cost named name + i.
    static std::shared_ptr<CardV3Define> FreeCard(const std::string& name, int i) {
        auto c = std::make_shared<CardV3Define>();
        c->Base.LocNameKey = name + std::to_string(i);
        c->Base.APCostVal = 0;
        return c;
    }
    // The run's deck: n free cards "card0", "card1", ...
    void FreeDeck(int n) {
        for (int i = 0; i < n; ++i) sess->CardBackpack->AddNewCard(FreeCard("card", i));
    }

    // A chapter-one stage of that many grunts, generated from seed 2024.
    void GenerateFight(int grunts) {
        auto* conf = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
        conf->EnemyConfs.assign(grunts, E("Grunt"));
        conf->EnemyTypePickRng = {grunts, grunts};
        StageGenParamDefine p;
        p.ChapterNo = 1;
        eng::Random::InitState(2024);
        data = StageGenerator::GenRandomStageData(p, conf);
        ASSERT_TRUE(data);
    }

    // The canvas as the boot makes it, then the stage started on the generated data (a view must
    // be open: OpenBoardView or the test's own).
    void StartFight() {
        eng::GameObject* canvasGo = eng::Templates::Instantiate("Prefabs/UI/UIGameCanvas");
        ASSERT_TRUE(canvasGo);
        ASSERT_EQ(UIGameCanvas::Instance(), canvasGo->GetComponent<UIGameCanvas>());  // as the boot finds it
        eng::Engine::Step();
        eng::GameObject* go = eng::Templates::Instantiate("Prefabs/FTStageCtrl");
        ASSERT_TRUE(go);
        stage = go->GetComponent<StageCtrl>();
        stage->StartSituation = StageCtrl::EStartSituation::Normal;
        stage->StartStage(*data);
        ASSERT_TRUE(UIGameCanvas::Existing());
        panel = dynamic_cast<UIPanelGamePlay*>(UIGameCanvas::Existing()->PanelGamePlay.Get());
        ASSERT_TRUE(panel);
        hand = panel->CardPlayCtrl.Get();
        ASSERT_TRUE(hand && hand->FSM);
        player = dynamic_cast<Player*>(stage->PlayerRuntime.Get());
        ASSERT_TRUE(player);
    }

    // A portrait screen with the board in its middle third.
    void OpenFightView() {
        eng::SortingLayers::SetLayers({"Default", "StageMapLineDisp"});
        ASSERT_TRUE(eng::Display::Open({true, 360, 640, "cardgrid"}));
        auto* camGo = eng::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({0, 1.2f});
        auto* cam = camGo->AddComponent<eng::Camera>();
        cam->orthographicSize = 8;
        cam->backgroundColor = {0.06f, 0.07f, 0.1f, 1};
    }

    // The player takes the first start cell offered (a tap counts once the stage is idle).
    void TakeFirstStartCell() {
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(player->startPosPlaceHLSCtrl); }));
        auto starts = player->startPosPlaceHLSCtrl->GetAllInfoInSlices();
        ASSERT_FALSE(starts.empty());
        HighlightSliceV3* start = player->startPosPlaceHLSCtrl->GetHLSliceByCrdnt(starts.front().Crdnt);
        ASSERT_TRUE(start);
        ASSERT_TRUE(StepUntil(
            [&] {
                if (!player->HasSetStartPos()) start->OnClick(start);
                return player->HasSetStartPos();
            },
            400));
    }

    // The start cell taken, the hand in its play state and the stage idle.
    void ReachPlay() {
        ASSERT_NO_FATAL_FAILURE(TakeFirstStartCell());
        ASSERT_TRUE(StepUntil([&] { return hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play"; }));
        ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }));
        eng::Engine::Step();
    }

    // A fight of that many grunts seen on the board view, up to the hand's play state. Extra is
    // called after the view opens and before the fight starts.
    template <class F = void (*)()>
    void PlayInBoardView(
        int grunts, F extra = [] {}) {
        ASSERT_NO_FATAL_FAILURE(GenerateFight(grunts));
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        extra();
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
    }

    template <class F>
    static bool StepUntil(F done, int frames = 240) {
        for (int i = 0; i < frames && !done(); ++i) eng::Engine::Step();
        return done();
    }

    std::optional<StageGenerator::StageGenerateData> data;
    eng::Ref<StageCtrl> stage;
    UIPanelGamePlay* panel = nullptr;
    UICardPlayCtrlV3* hand = nullptr;
    Player* player = nullptr;
};
