#pragma once
// A services fixture whose assets are the shipped ones plus fixture enemy templates, with a run
// controller carrying a configuration tree built in code, a profile and a run state of the
// test's own, and the generator's hooks pointing at them.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/services/SaveFile.h"
#include "engine/services/ServicesFixture.h"
#include "game/core/GameAPPGlobal.h"
#include "game/map/MapComponents.h"
#include "support/GridComponents.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenHooks.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/PersistenceHooks.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"

class StageTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        kdf = eng::SaveFile::KdfIterations();
        eng::SaveFile::SetKdfIterations(1000);
        // A copy of the shipped assets (the resource service refuses links out of its root),
        // so fixture templates can be added.
        root = dir / "assets";
        std::filesystem::copy(CG_TEST_ASSETS, root, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(root / "Prefabs" / "Enemies");
        eng::Resources::SetRoot(root.string());
        RegisterGridComponents();
        NormalModeCtrl::RegisterComponent();
        eng::SceneManager::RegisterScene("Fight", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Fight");
        eng::Random::InitState(1234);

        auto* go = eng::GameObject::Create("NormalModeCtrl");
        run = go->AddComponent<NormalModeCtrl>();
        mgr = go->AddComponent<NormalModeConfMGR>();
        run->ConfMGR = mgr;
        StageGenHooks::GetRunCtrl = [this] { return run.Get(); };

        profile = std::make_unique<GameProfileData>();
        profile->Init(0);
        sess = std::make_unique<GameSessionData>();
        PersistenceHooks::ClearAll();
        PersistenceHooks::GetProfileData = [this] { return profile.get(); };
        PersistenceHooks::GetSessionData = [this] { return sess.get(); };
    }
    void TearDown() override {
        GameAPPGlobal::Conf_ChapterStageMapEnv.reset();
        StageGenHooks::Reset();
        PersistenceHooks::ClearAll();
        sess.reset();
        profile.reset();
        eng::SaveFile::SetKdfIterations(kdf);
        ServicesTest::TearDown();
    }

    // The shipped chapter recipes as the generators' configuration (reset by TearDown).
    bool UseShippedRecipes() {
        GameAPPGlobal::Conf_ChapterStageMapEnv =
            GameAPPGlobal::LoadConfAsset<ChapterStageMapEnvConfSO>("Conf_Chapter/StageMapEnvConf");
        return GameAPPGlobal::Conf_ChapterStageMapEnv != nullptr;
    }

    void WriteTemplate(const std::string& path, const nlohmann::json& t) {
        WriteAll(root / (path + ".json"), t.dump());
    }

    // An enemy template "Prefabs/Enemies/<name>" with that fight value.
    // Enemies block their cell, as creatures do.
    void EnemyTemplate(const std::string& name, int ftVal, bool isElite = false, bool isBoss = false,
                       int walkStepPoint = 0) {
        nlohmann::json fields = {{"FTVal", ftVal},
                                 {"IsElite", isElite},
                                 {"IsBoss", isBoss},
                                 {"WalkStepPoint", walkStepPoint},
                                 {"CanStepIn", false}};
        nlohmann::json t = {{"name", name}, {"components", {{{"type", "Enemy"}, {"fields", fields}}}}};
        WriteAll(root / "Prefabs" / "Enemies" / (name + ".json"), t.dump());
    }

    // The object at a "/" path below the manager, made as needed.
    eng::GameObject* Node(const std::string& path) {
        eng::GameObject* at = mgr->gameObject();
        size_t start = 0;
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            const std::string name = path.substr(start, end - start);
            eng::GameObject* next = at->Find(name);
            if (!next) next = eng::GameObject::Create(name, at);
            at = next;
            start = end + 1;
        }
        return at;
    }
    ConfStageFight* Fight(const std::string& path) { return Node(path)->AddComponent<ConfStageFight>(); }

    static StageEnemyConf E(const std::string& name) {
        StageEnemyConf e;
        e.EnemyName = name;
        return e;
    }

    std::filesystem::path root;
    eng::Ref<NormalModeCtrl> run;
    eng::Ref<NormalModeConfMGR> mgr;
    std::unique_ptr<GameProfileData> profile;
    std::unique_ptr<GameSessionData> sess;
    int kdf = 0;
};
