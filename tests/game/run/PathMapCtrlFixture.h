#pragma once
// A started run in chapter 1 whose path map is the real template, built from a seeded
// generator matrix: the application's controller, the character "Warrior_Hero", the cameras.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/FightComponents.h"
#include "game/map/MapComponents.h"
#include "support/GridComponents.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/PersistenceFixture.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PMN_FightKinds.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Generator.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "support/LogCapture.h"

class PathMapCtrlTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        StartApp();
    }
    void TearDown() override {
        GameInterruptSaveLoad::SetBeforeWriteHook({});
        TestGameCtrl().ClearAll();
        GameAPPGlobal::Clear();
        PersistenceTest::TearDown();
    }
    void StartApp() {
        GameAPPGlobal::Clear();
        RegisterGridComponents();
        RegisterFightComponents();
        NormalModeCtrl::RegisterComponent();
        PathMapV3Ctrl::RegisterComponents();
        GameCameraCtrl::RegisterComponent();
        GridMapUtils::SetMapEdge({0, 7}, {0, 7});
        eng::Random::InitState(2718);
        ctrl = GamePlayCtrl::Instance();
    }
    void RestartApp() {
        TestGameCtrl().ClearAll();
        Restart();
        StartApp();
    }

    // The run and an empty map from the template.
    void StartRun() {
        // The profile is past the tutorial, so the chapter goes to its map.
        if (GameProfileData* profile = ctrl->GetProfileData()) profile->SetFinishedTutorialStage();
        ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
        run = ctrl->ModeNormalCtrl.Get();
        ASSERT_NE(run, nullptr);
        // The run spawns its chapter's map the next frame; this fixture builds its own instead.
        eng::Engine::Step();
        if (run->PathMapV3) eng::Destroy(run->PathMapV3->gameObject());
        run->PathMapV3 = nullptr;
        eng::Engine::Step();
        ctrl->IsReadyToPlay = false;
        run->ChapterNo = 1;
        eng::GameObject* go = eng::Templates::Instantiate("Prefabs/PathMapV3Ctrl");
        ASSERT_NE(go, nullptr);
        map = go->GetComponent<PathMapV3Ctrl>();
        ASSERT_NE(map, nullptr);
        run->PathMapV3 = map;
    }
    // The seeded chapter-1 matrix built into the map; not yet ready.
    void Build(uint64_t seed = 7) {
        eng::Random::InitState(seed);
        matrix = PathMapV3Generator::GenPathMapData(1, GamePlayCtrl::EDifficulty::Normal);
        map->GenMapObjectByData(matrix);
    }
    int Cells() const { return matrix.Width() * matrix.Height(); }
    void BuildReady(uint64_t seed = 7) {
        Build(seed);
        eng::Engine::StepFrames(Cells() + 1);
    }
    GameSessionData* Sess() const { return ctrl->GetSessionData(); }
    void GiveLA(const std::string& key) {
        auto la = std::make_shared<LegendArtifactDefine>();
        la->Key = key;
        Sess()->LAInventory->LAList.push_back(la);
    }
    PathMapV3Node* Node(Crdnt c) const { return map->GetNode(c); }
    // A valid node of the kind that is (or is not) enterable and visible.
    PathMapV3Node* Find(const std::string& kind, bool canVisit, bool visible) const {
        for (PathMapV3Node* n : map->GetAllValidNodesList())
            if (n->Data->ClassName() == kind && n->CanVisit == canVisit && n->IsVisible == visible && !n->HasVisited)
                return n;
        return nullptr;
    }
    int UnknownIcons() const {
        int n = 0;
        for (PathMapV3Node* v : map->GetAllValidNodesList()) n += v->Data->IconAsUnknown();
        return n;
    }
    int Hidden() const {
        int n = 0;
        for (PathMapV3Node* v : map->GetAllValidNodesList()) n += !v->IsVisible;
        return n;
    }

    // Whether an alert with that text is shown, on the UI's alert manager or, without one, in
    // the log line that stands for it.
    static bool AlertShown(const std::string& text, const LogCapture& log) {
        for (UIAlert* a : eng::SceneManager::FindObjectsOfType<UIAlert>())
            if (a->TxtContent && a->TxtContent->text.find(text) != std::string::npos) return true;
        return log.Count(text) > 0;
    }
    // The game's cameras; the path-map camera of the scene.
    eng::Camera* Cameras() {
        eng::GameObject* go = eng::Templates::Instantiate("Prefabs/GameCameras");
        GameCameraCtrl* cams = go ? go->GetComponent<GameCameraCtrl>() : nullptr;
        return cams ? cams->PathMapCamera.Get() : nullptr;
    }

    GamePlayCtrl* ctrl = nullptr;
    NormalModeCtrl* run = nullptr;
    PathMapV3Ctrl* map = nullptr;
    PathMapV3Generator::NodeMatrix matrix;
};
