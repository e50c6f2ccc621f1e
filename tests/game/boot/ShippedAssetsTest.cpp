#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ShippedGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/boot/GameScenes.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "support/LogCapture.h"

// The field reader only warns about the assets we ship when one of them is wrong: every
// configuration asset and every template must read without a single warning.
TEST(ShippedAssetsTest, ConfigurationAndTemplatesReadWithoutWarnings) {
    ShippedGame game;
    LogCapture log(eng::LogLevel::Warning);

    GameAPPGlobal::Init();
    EXPECT_TRUE(GameAPPGlobal::LoadConfAsset<DevConfSO>("DevConfSO"));
    int templates = 0;
    const std::filesystem::path root = std::filesystem::path(CG_TEST_ASSETS);
    for (auto& entry : std::filesystem::recursive_directory_iterator(root / "Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        eng::GameObject* go = eng::Templates::Instantiate(path);
        EXPECT_NE(go, nullptr) << path;
        if (go) eng::DestroyImmediate(go);
        ++templates;
    }
    EXPECT_GT(templates, 0);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}
