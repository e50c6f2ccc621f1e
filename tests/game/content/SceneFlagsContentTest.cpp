// The flags the grid's drawing and sounds wait for, read from the shipped templates as the game
// reads them: every creature keeps its own cell visible (things in front of it fade) and names a
// move sound the sound library holds under "MoveSounds/"; every floor decoration fades where a
// trap, the hovered cell or a highlight would be hidden under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/map/FloorTile.h"
#include "support/ContentChecks.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> TemplatesIn(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(CG_TEST_ASSETS) / folder))
        if (e.path().extension() == ".json") out.push_back(folder + "/" + e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::set<std::string> SoundPaths() {
    std::set<std::string> out;
    if (auto lib = eng::Resources::LoadJson("Audio/SoundFXLib"))
        for (const auto& s : lib->value("Sounds", nlohmann::json::array())) out.insert(s.value("Path", std::string()));
    return out;
}

class SceneFlags : public ChapterContentCase {};

}  // namespace

TEST_F(SceneFlags, EveryCreatureStaysInSightAndNamesAMoveSoundTheLibraryHolds) {
    const auto sounds = SoundPaths();
    ASSERT_FALSE(sounds.empty());
    auto paths = TemplatesIn("Prefabs/Enemies");
    paths.push_back("Prefabs/Player");
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        auto* thing = TemplateProtoCache::Load<OnFloorThing>(path);
        ASSERT_NE(thing, nullptr);
        ASSERT_TRUE(thing->OcclusionConf.has_value());
        EXPECT_TRUE(thing->OcclusionConf->ShouldNotBeObscured);
        ASSERT_FALSE(thing->SoundOnMove.empty());
        EXPECT_TRUE(sounds.count("MoveSounds/" + thing->SoundOnMove)) << thing->SoundOnMove;
    }
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

TEST_F(SceneFlags, EveryFloorDecorationFadesOverWhatItWouldHide) {
    int decorations = 0;
    for (const auto& path : TemplatesIn("Prefabs/FloorTiles")) {
        SCOPED_TRACE(path);
        eng::GameObject* floor = TemplateProtoCache::LoadObject(path);
        ASSERT_NE(floor, nullptr);
        for (auto* att : floor->GetComponentsInChildren<FloorTileAttachment>(true)) {
            ++decorations;
            EXPECT_TRUE(att->ShouldFadeAlpha) << att->gameObject()->name();
        }
    }
    EXPECT_GT(decorations, 30);
}
