#pragma once
// A run in the application: the game-wide controller with the shipped configuration, the fight
// and run components, the game cameras, a profile slot of its own and a seeded random source.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/FightComponents.h"
#include "game/map/MapComponents.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/PersistenceFixture.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "support/RunApp.h"

class RunTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        StartApp();
    }
    // The application (again, after a restart): the game-wide controller, no run.
    void StartApp() {
        ctrl = StartRunApp(4242);
        eng::Templates::Instantiate("Prefabs/GameCameras");
        GameCameraCtrl::Instance();  // as the camera effects ask for it in the game
        eng::Engine::Step();         // the cameras start on the main camera
    }
    void TearDown() override {
        GameInterruptSaveLoad::SetBeforeWriteHook({});
        TestGameCtrl().ClearAll();
        GameAPPGlobal::Clear();
        PersistenceTest::TearDown();
    }

    // The application ends and starts again; the save files stay.
    void RestartApp() {
        TestGameCtrl().ClearAll();
        Restart();
        StartApp();
    }

    NormalModeCtrl* Run() const { return ctrl->ModeNormalCtrl.Get(); }
    GameSessionData* Sess() const { return ctrl->GetSessionData(); }
    PathMapV3Ctrl* Map() const { return Run() ? Run()->PathMapV3.Get() : nullptr; }
    GameProfileData* Profile() const { return ctrl->GetProfileData(); }

    // A new run, stepped until its chapter's map is ready (it builds a cell a frame), then a
    // frame more for the full save.
    void StartRunOnMap(const std::string& charactor = "Warrior_Hero") {
        ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, charactor);
        StepUntilMapReady();
    }
    // Steps frames until the game is ready to play on a map whose start is entered, at most 300.
    void StepUntilMapReady() {
        ctrl->IsReadyToPlay = false;
        auto ready = [this] {
            PathMapV3Node* start = Map() ? Map()->GetStartNode() : nullptr;
            return ctrl->IsReadyToPlay && start && start->HasVisited;
        };
        for (int i = 0; i < 300 && !ready(); ++i) eng::Engine::Step();
        eng::Engine::Step();
    }
    void FinishTutorialInProfile() { Profile()->SetFinishedTutorialStage(); }

    GamePlayCtrl* ctrl = nullptr;
};
