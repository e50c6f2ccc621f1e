// The encounter loader over a folder tree of the test's own: folder order, the errors that end a
// folder, a file that is not JSON, chapters taken from the asset and the used set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "game/run/EncounterConfLoader.h"
#include "support/LogCapture.h"

namespace {

class EncounterConfLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the test's name go into the path, so tests of this class do not write into
        // each other's tree. Removing it first clears what an interrupted run may have left.
        root = std::filesystem::temp_directory_path() /
               ("cg_encounters_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
    }
    void TearDown() override {
        // The resource root and cache are shared by the whole process. They go back to the common
        // test assets before the tree is deleted, or a later test would look into a folder that is
        // gone.
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Resources::ClearCache();
        std::filesystem::remove_all(root);
    }
    void Put(const std::string& folder, const std::string& name, const std::string& text) {
        const auto dir = root / "Conf_Encounter" / folder;
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it.
        std::ofstream(dir / (name + ".json")) << text;
    }
    // Builds the smallest encounter these tests need. The key is pasted in without escaping, so it
    // must not contain quotes or backslashes.
    static std::string Enc(const std::string& key, int chapter, int weight = 1000) {
        return R"({"EncounterKey": ")" + key + R"(", "ChapterNo": )" + std::to_string(chapter) + R"(, "Weight": )" +
               std::to_string(weight) + R"(, "Options": [{"OptionKey": "leave"}]})";
    }
    void Load() {
        // The cache is cleared after the root changes and before Init, so that no asset remembered
        // from another tree answers for this one.
        eng::Resources::SetRoot(root);
        eng::Resources::ClearCache();
        loader.Init();
    }
    std::filesystem::path root;
    EncounterConfLoader loader;
};

// File b repeats the key of a, so b is reported and c is not reached. The other two folders still
// load, which leaves chapter 2 with dup and misc_in_two.
TEST_F(EncounterConfLoaderTest, ADuplicateKeyEndsItsFolderOnly) {
    Put("PathMap_Chptr_2", "a", Enc("dup", 2));
    Put("PathMap_Chptr_2", "b", Enc("dup", 2));
    Put("PathMap_Chptr_2", "c", Enc("after_dup", 2));
    Put("PathMap_Chptr_3", "d", Enc("third", 3));
    Put("Misc", "e", Enc("misc_in_two", 2, 500));
    LogCapture log(eng::LogLevel::Error);
    Load();
    // The logged line names the file, b, and not the repeated key.
    EXPECT_EQ(log.Count("有重复key的遭遇：b"), 1) << log.Joined();
    EXPECT_NE(loader.GetByKey("dup"), nullptr);
    EXPECT_EQ(loader.GetByKey("after_dup"), nullptr) << "the rest of the folder is not loaded";
    EXPECT_NE(loader.GetByKey("third"), nullptr);
    const auto* two = loader.GetToTriggerEncountersInChapter(2);
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[1]->EncounterKey, "misc_in_two") << "the asset's chapter decides, not its folder";
    // Enc writes no image name, and the encounter's key is then used for it.
    EXPECT_EQ((*two)[1]->GetImgName(), "misc_in_two");
}

// In the first folder a does not parse and is passed over, b loads, c has no key and stops the
// folder, so d is not reached. A parse error therefore costs one file, a missing key the rest of
// the folder.
TEST_F(EncounterConfLoaderTest, AKeylessAssetEndsItsFolderAndABrokenFileIsSkipped) {
    Put("PathMap_Chptr_1", "a", "{ \"EncounterKey\": \"broken\", ");
    Put("PathMap_Chptr_1", "b", Enc("first", 1));
    Put("PathMap_Chptr_1", "c", R"({"ChapterNo": 1})");
    Put("PathMap_Chptr_1", "d", Enc("never", 1));
    Put("PathMap_Chptr_2", "a", Enc("zero_weight", 2, 0));
    Put("PathMap_Chptr_2", "b", Enc("no_chapter", 0));
    LogCapture log(eng::LogLevel::Error);
    Load();
    EXPECT_TRUE(log.Has("PathMap_Chptr_1/a")) << "the broken file is named\n" << log.Joined();
    EXPECT_EQ(log.Count("有未设置key的遭遇：c"), 1) << log.Joined();
    EXPECT_NE(loader.GetByKey("first"), nullptr);
    EXPECT_EQ(loader.GetByKey("never"), nullptr);
    ASSERT_NE(loader.GetByKey("zero_weight"), nullptr) << "reachable by key";
    EXPECT_NE(loader.GetByKey("no_chapter"), nullptr);
    // The sole encounter of chapter 2 has weight 0. The chapter then has no list at all, so a
    // caller gets null and not an empty list.
    EXPECT_EQ(loader.GetToTriggerEncountersInChapter(2), nullptr) << "never drawn by the map";
    EXPECT_EQ(loader.GetToTriggerEncountersInChapter(0), nullptr);
    EXPECT_EQ(loader.GetByKey(""), nullptr);
}

TEST_F(EncounterConfLoaderTest, TheUsedSetHidesDrawnEncountersUntilReset) {
    Put("PathMap_Chptr_1", "a", Enc("one", 1));
    Put("PathMap_Chptr_1", "b", Enc("two", 1));
    Load();
    loader.SetAsUsed("one");
    // Marking the same key twice is harmless: the set still holds one entry.
    loader.SetAsUsed("one");
    EXPECT_EQ(loader.usedSet.size(), 1u);
    auto left = loader.GetUnusedToTriggerEncountersInChapter(1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->EncounterKey, "two");
    // Unlike the full list, the unused list comes back by value, so a chapter with no encounters
    // gives an empty one and needs no null check.
    EXPECT_TRUE(loader.GetUnusedToTriggerEncountersInChapter(3).empty());
    loader.ResetAllEncounterUsedFlag();
    EXPECT_EQ(loader.GetUnusedToTriggerEncountersInChapter(1).size(), 2u);
    // Marking and resetting leave the chapter's full list as it was loaded.
    EXPECT_EQ(loader.GetToTriggerEncountersInChapter(1)->size(), 2u);
}

}  // namespace
