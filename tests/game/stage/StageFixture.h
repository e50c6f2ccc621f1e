#pragma once
// A services fixture whose assets are the shipped ones plus fixture enemy templates, with a run
// controller carrying a configuration tree built in code, a profile and a run state of the
// test's own, and the generator's hooks pointing at them.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/services/ServicesFixture.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/GameSessionData.h"

namespace eng {
class GameObject;
}  // namespace eng
class NormalModeCtrl;

// The members' own classes come whole (most tests reach through them), but the run controller's
// is only named: the few tests that drive it include it; what only the set-up needs is included
// by StageFixture.cpp.
class StageTest : public ServicesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shipped chapter recipes as the generators' configuration (reset by TearDown).
    bool UseShippedRecipes();

    void WriteTemplate(const std::string& path, const nlohmann::json& t);

    // An enemy template "Prefabs/Enemies/<name>" with that fight value.
    // Enemies block their cell, as creatures do.
    void EnemyTemplate(const std::string& name, int ftVal, bool isElite = false, bool isBoss = false,
                       int walkStepPoint = 0);

    // The object at a "/" path below the manager, made as needed.
    eng::GameObject* Node(const std::string& path);
    ConfStageFight* Fight(const std::string& path);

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
