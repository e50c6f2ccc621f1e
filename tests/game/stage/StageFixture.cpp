/*
 * Builds and dismantles the world the stage tests run in: a writable asset root, a "Fight" scene,
 * one object carrying both the run controller and its configuration manager, and hooks that answer
 * with the fixture's own profile and run state. The helpers depend on SetUp, because templates are
 * written as JSON below root while Node and Fight grow the configuration tree in memory under mgr.
 */
#include "game/stage/StageFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/services/SaveFile.h"
#include "game/core/GameAPPGlobal.h"
#include "game/map/MapComponents.h"
#include "game/map/StageGenHooks.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/NormalModeCtrl.h"
#include "support/GameCtrlTap.h"
#include "support/GridComponents.h"
#include "support/StageGenTap.h"

void StageTest::SetUp() {
    ServicesTest::SetUp();
    // The iteration count is a global setting, so the old value is kept here for TearDown to put
    // back.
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
    TestStageGen().GetRunCtrl = [this] { return run.Get(); };

    profile = std::make_unique<GameProfileData>();
    profile->Init(0);
    sess = std::make_unique<GameSessionData>();
    // Hooks are emptied before the two answers are set, so nothing an earlier test installed still
    // replies.
    TestGameCtrl().ClearAll();
    TestGameCtrl().GetProfileData = [this] { return profile.get(); };
    TestGameCtrl().GetSessionData = [this] { return sess.get(); };
}
void StageTest::TearDown() {
    GameAPPGlobal::Conf_ChapterStageMapEnv.reset();
    ResetTestStageGen();
    // The hooks hand out raw pointers into sess and profile, so they are cleared before either is
    // reset.
    TestGameCtrl().ClearAll();
    sess.reset();
    profile.reset();
    eng::SaveFile::SetKdfIterations(kdf);
    ServicesTest::TearDown();
}

bool StageTest::UseShippedRecipes() {
    GameAPPGlobal::Conf_ChapterStageMapEnv =
        GameAPPGlobal::LoadConfAsset<ChapterStageMapEnvConfSO>("Conf_Chapter/StageMapEnvConf");
    return GameAPPGlobal::Conf_ChapterStageMapEnv != nullptr;
}

void StageTest::WriteTemplate(const std::string& path, const nlohmann::json& t) {
    WriteAll(root / (path + ".json"), t.dump());
}

void StageTest::EnemyTemplate(const std::string& name, int ftVal, bool isElite, bool isBoss, int walkStepPoint) {
    nlohmann::json fields = {{"FTVal", ftVal},
                             {"IsElite", isElite},
                             {"IsBoss", isBoss},
                             {"WalkStepPoint", walkStepPoint},
                             {"CanStepIn", false}};
    // The extra pair of braces makes "components" an array holding one object.
    nlohmann::json t = {{"name", name}, {"components", {{{"type", "Enemy"}, {"fields", fields}}}}};
    WriteAll(root / "Prefabs" / "Enemies" / (name + ".json"), t.dump());
}

eng::GameObject* StageTest::Node(const std::string& path) {
    eng::GameObject* at = mgr->gameObject();
    size_t start = 0;
    // With "A/B" the rounds take "A" (start 0, end 1) and "B" (start 2, end 3); start then becomes
    // 4, past the size of 3, and the loop ends.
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
ConfStageFight* StageTest::Fight(const std::string& path) { return Node(path)->AddComponent<ConfStageFight>(); }
