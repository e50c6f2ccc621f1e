/*
 * Tests the integer counters kept per string key: the stores that hold them, the stat file with
 * its backup, and the two collectors that turn game events into keys. A collector call builds a
 * key and adds to its store; a file store holds the sums in memory until RunPersistence writes
 * them, and a later start reads them back. The file tests therefore follow add, store, Restart,
 * open again. The key tests put a memory store under the collector, so the whole map can be
 * compared and an unexpected extra key fails as surely as a missing one.
 */
#include <functional>
#include <nlohmann/json.hpp>

#include "PersistenceFixture.h"
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameStatIOLocalFile.h"
#include "game/persistence/GameStatIOMemCache.h"

namespace {

using ECategory = GameStatDefines::ECategory;
const char* const kStat = "profile0Stat.stat";

class StatFilesTest : public PersistenceTest {
protected:
    // Each call makes a new store, and Init loads the file and runs the recovery. Call Restart
    // first where the test means a new start, or alerts of the previous one are still listed.
    std::shared_ptr<GameStatIOLocalFile> OpenFile(const std::string& name = kStat) {
        auto io = std::make_shared<GameStatIOLocalFile>(name);
        io->Init();
        return io;
    }
    // The counts as the device holds them.
    nlohmann::json OnDevice(const std::string& name = kStat) {
        // Reads the bytes past the store, so counts that are still only in memory do not show.
        // With exceptions off, text that is not JSON gives a discarded value instead of a parse
        // error.
        return nlohmann::json::parse(Read(name), nullptr, false);
    }
};

TEST_F(StatFilesTest, BothStoresCountAndKeepMaxima) {
    // Functions instead of ready stores: the file store must be opened inside the loop, after
    // UseSaveDir has chosen the folder of its case.
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<GameStatIO>()>>> stores = {
        {"file", [this] { return OpenFile(); }},
        {"memory", [] { return std::make_shared<GameStatIOMemCache>(); }},
    };
    for (auto& [title, make] : stores) {
        SCOPED_TRACE(title);
        UseSaveDir(title);
        auto io = make();
        EXPECT_EQ(io->GetStat("k"), 0);
        io->AddStat("k", 3);
        io->AddStat("k", 3);
        EXPECT_EQ(io->GetStat("k"), 6);
        io->AddStat("neg", -2);
        EXPECT_EQ(io->GetStat("neg"), -2);

        struct MaxCase {
            int before, offered, after;
        };
        // Adding the difference brings the count to `before`, whatever the previous case left.
        // First 7 - 0 = +7, and an offer of 5 leaves 7; then 4 - 7 = -3 gives 4, and 5 raises it;
        // last 5 - 5 = 0, and an equal offer changes nothing.
        for (auto [before, offered, after] : {MaxCase{7, 5, 7}, MaxCase{4, 5, 5}, MaxCase{5, 5, 5}}) {
            io->AddStat("m", before - io->GetStat("m"));
            io->CheckAndSaveMax("m", offered);
            EXPECT_EQ(io->GetStat("m"), after) << before << " vs " << offered;
        }
        io->CheckAndSaveMax("fresh", 0);  // not above the missing value's 0
        EXPECT_EQ(io->GetStat("fresh"), 0);
    }

    // The base store keeps nothing.
    GameStatIO none;
    none.AddStat("k", 1);
    none.CheckAndSaveMax("k", 9);
    EXPECT_EQ(none.GetStat("k"), 0);
}

TEST_F(StatFilesTest, CountsReachTheDeviceOnlyAtAStoringPoint) {
    auto io = OpenFile();
    io->AddStat("CNT_P_KILL_MONSTER", 2);
    io->RunPersistence();
    // These 5 stay in memory: the file keeps 2, and after the restart the count is 2, not 7.
    io->AddStat("CNT_P_KILL_MONSTER", 5);
    // A plain file of the service's own form: no encryption.
    EXPECT_EQ(OnDevice()["CNT_P_KILL_MONSTER"], 2);

    Restart();  // the application closes before the next storing point
    io = OpenFile();
    EXPECT_EQ(io->GetStat("CNT_P_KILL_MONSTER"), 2);
    io->AddStat("CNT_P_KILL_MONSTER", 1);
    io->RunPersistence();
    Restart();
    // The loaded count is the base for new ones: 2 from the file plus 1.
    EXPECT_EQ(OpenFile()->GetStat("CNT_P_KILL_MONSTER"), 3);

    // A store that fails is ignored and the counts stay for the next storing point.
    io = OpenFile();
    io->AddStat("CNT_P_KILL_MONSTER", 1);
    // A folder under the store's name makes the write fail. Init is left out, so only the write
    // meets the obstacle.
    std::filesystem::create_directories(Full("blocked"));
    auto blocked = std::make_shared<GameStatIOLocalFile>("blocked");
    blocked->AddStat("x", 1);
    EXPECT_NO_THROW(blocked->RunPersistence());
    EXPECT_EQ(blocked->GetStat("x"), 1);

    // A count edited into something else reads as 0 and counts on from there.
    Write(kStat, R"({"CNT_P_KILL_MONSTER":"lots"})");
    // The edited file is seen only by a store opened afterwards; the one already open goes on with
    // its own counts.
    Restart();
    io = OpenFile();
    EXPECT_EQ(io->GetStat("CNT_P_KILL_MONSTER"), 0);
    io->AddStat("CNT_P_KILL_MONSTER", 1);
    EXPECT_EQ(io->GetStat("CNT_P_KILL_MONSTER"), 1);
}

TEST_F(StatFilesTest, StatFileCopyBack) {
    auto io = OpenFile();
    io->AddStat("a", 4);
    io->RunPersistence();
    Restart();
    io = OpenFile();  // a good file refreshes its backup
    // The backup is taken when a good file is opened, not when counts are stored. From here it
    // holds a = 4, while the next store brings only the main file to 5.
    EXPECT_EQ(Read(std::string(kStat) + "_copyback"), Read(kStat));
    io->AddStat("a", 1);
    io->RunPersistence();
    // Five bytes leave the opening of the object without its closing brace, so the file no longer
    // parses.
    Write(kStat, Read(kStat).substr(0, 5));

    Restart();
    io = OpenFile();
    EXPECT_EQ(Alerts(), std::vector<std::string>{"ui_saveFileUseCopyback"});
    // 4 and not 5: what was stored after the last good opening is lost with the damaged file.
    EXPECT_EQ(io->GetStat("a"), 4);
    // Stops the test on failure, because the count of 2 further down builds on this one.
    ASSERT_EQ(FilesStartingWith(std::string(kStat) + ".damaged-").size(), 1u);

    Write(kStat, "{");
    // Valid JSON, but an array and not an object of counts, so the backup is refused as well and
    // nothing is left to restore.
    Write(std::string(kStat) + "_copyback", "[1]");
    Restart();
    io = OpenFile();
    EXPECT_EQ(Alerts(), std::vector<std::string>{"ui_saveFileDieAndRmv"});
    EXPECT_EQ(io->GetStat("a"), 0);
    EXPECT_FALSE(Exists(kStat));
    EXPECT_FALSE(Exists(std::string(kStat) + "_copyback"));
    // One file set aside by the first recovery and one by this one. The damaged backup has its own
    // prefix and is not counted here.
    EXPECT_EQ(FilesStartingWith(std::string(kStat) + ".damaged-").size(), 2u);
    EXPECT_EQ(FilesStartingWith(std::string(kStat) + "_copyback.damaged-").size(), 1u);
    // The store starts empty and stores again.
    io->AddStat("a", 1);
    io->RunPersistence();
    EXPECT_EQ(OnDevice()["a"], 1);
}

// Init of the application data must run the recovery by itself; no store is opened by hand. The 3
// also shows that Init adds nothing to AppOpen.
TEST_F(StatFilesTest, AppDataOpensItsStatFileWithRecovery) {
    Write("appStat.stat", "not a stat file");
    Write("appStat.stat_copyback", R"({"AppOpen":3})");
    GameAppData::Instance()->Init();
    EXPECT_EQ(Alerts(), std::vector<std::string>{"ui_saveFileUseCopyback"});
    EXPECT_EQ(GameAppData::Instance()->AppStat->IO()->GetStat("AppOpen"), 3);
}

TEST_F(StatFilesTest, GlobalCollectorKeys) {
    GameStatCollectorGLB glb;
    auto mem = std::make_shared<GameStatIOMemCache>();
    glb.InitLoad(mem);
    EXPECT_EQ(glb.IO(), mem.get());

    using K = GameStatCollectorGLB::EGlbStatConstKeys;
    using D = GameStatCollectorGLB::EGlbStatDynKeys;
    // The enumerator's name is the key. In the dynamic ones xxx is replaced by the value in upper
    // case: Warrior_Hero gives CNT_CHRCTR_WARRIOR_HERO_WIN.
    glb.AddStat(K::CNT_APP_START, 1);
    glb.AddStat(K::CNT_TRCKSTR_TRAPPUT, 2);
    glb.AddStat("CNT_P_ENTER_CHAP" + std::to_string(3), 1);
    glb.AddStatDynmc(D::CNT_BOSS_xxx_KILLED, "DDK", 1);
    glb.AddStatDynmc(D::CNT_CHRCTR_xxx_WIN, "Warrior_Hero", 2);
    glb.AddStatDynmc(D::CNT_ELITE_xxx_KILLED, *GameStatCollectorGLB::GetEliteStatKey("e_elite_004_griffin"), 1);
    EXPECT_EQ(mem->cacheDict, (std::unordered_map<std::string, int>{{"CNT_APP_START", 1},
                                                                    {"CNT_TRCKSTR_TRAPPUT", 2},
                                                                    {"CNT_P_ENTER_CHAP3", 1},
                                                                    {"CNT_BOSS_DDK_KILLED", 1},
                                                                    {"CNT_CHRCTR_WARRIOR_HERO_WIN", 2},
                                                                    {"CNT_ELITE_GRIFFIN_KILLED", 1}}));
    // Counted above under a key put together as text, read here by enumerator: both spellings must
    // meet in one count.
    EXPECT_EQ(glb.GetStat(K::CNT_P_ENTER_CHAP3), 1);
    // Reads change the value to upper case too, so its case does not matter.
    EXPECT_EQ(glb.GetStat(D::CNT_CHRCTR_xxx_WIN, "warrior_hero"), 2);
    EXPECT_EQ(GameStatCollectorGLB::Name(K::CNT_P_PMN_CHAP4), "CNT_P_PMN_CHAP4");
    EXPECT_EQ(GameStatCollectorGLB::Name(D::CNT_CHRCTR_xxx_PASS_CHAP3), "CNT_CHRCTR_xxx_PASS_CHAP3");

    // Not simply the end of the name in upper case: shaman becomes SHAMANKING, while runeGolem
    // becomes RUNEGOLEM.
    EXPECT_EQ(GameStatCollectorGLB::GetBossStatKey("e_boss_shaman"), "SHAMANKING");
    EXPECT_EQ(GameStatCollectorGLB::GetBossStatKey("e_boss_runeGolem"), "RUNEGOLEM");
    EXPECT_EQ(GameStatCollectorGLB::GetEliteStatKey("e_elite_002_werewolf"), "WEREWOLF");
    // A key of the other kind gives no value, so a caller must check the result before using it.
    EXPECT_EQ(GameStatCollectorGLB::GetBossStatKey("e_elite_002_werewolf"), std::nullopt);
    EXPECT_EQ(GameStatCollectorGLB::GetEliteStatKey("e_boss_bear"), std::nullopt);

    // Without a store nothing is counted.
    GameStatCollectorGLB bare;
    bare.AddStat(K::CNT_APP_ERR, 1);
    EXPECT_EQ(bare.GetStat(K::CNT_APP_ERR), 0);
}

// Which keys each operation counts.
TEST_F(StatFilesTest, ApplicationProfileAndRunCollectorKeys) {
    using Counts = std::unordered_map<std::string, int>;
    // `act` runs on a collector with an empty store; `counts` is everything the store may hold
    // afterwards.
    struct Case {
        const char* title;
        std::function<void(GameStatCollectorORV&)> act;
        Counts counts;
    };
    const std::vector<Case> cases = {
        {"dead", [](auto& c) { c.AddDeadStat(true, 2, 5); }, {{"GamePlay/Cnt_Dead", 1}}},
        {"character win",
         [](auto& c) { c.AddCharactorWinOrLose("Wizard_Fire", true); },
         {{"Character_Wizard_Fire_WIN", 1}, {"GamePlay_WIN", 1}}},
        {"class lose", [](auto& c) { c.AddClassWinOrLose("Mage", false); }, {{"Class_Mage_LOSE", 1}}},
        {"killed by", [](auto& c) { c.AddEnemyKillPlayerStat("e_slime"); }, {{"Enemy/Cnt_KillPlayer/e_slime", 1}}},
        {"killed by nothing", [](auto& c) { c.AddEnemyKillPlayerStat(""); }, {}},
        {"chapters",
         [](auto& c) {
             c.AddChapterEnterCnt(2);
             c.AddChapterPassCnt(2);
             c.AddCharactorChapterPassCnt("Warrior_Hero", 12);
         },
         {{"Chapter/Enter/2", 1}, {"Chapter/Pass/2", 1}, {"Character_Warrior_Hero/Chapter/Pass/12", 1}}},
        {"chapter 3 boss",
         [](auto& c) { c.AddCharactorChapter3BossKillCnt("Wizard_Fire", "e_boss_witch"); },
         {{"Character_Wizard_Fire/BOSS/KILL/e_boss_witch", 1}, {"Enemy/BOSS/KILL/e_boss_witch", 1}}},
        {"passed difficulty",
         [](auto& c) { c.SavePassedDifficulty("Wizard_Fire", "Mage", 3); },
         {{"Character_Wizard_Fire/DifficultyV2LvPassedTimes/3", 1}, {"Class_Mage/DifficultyV2LvPassedTimes/3", 1}}},
        {"card win",
         [](auto& c) {
             // An empty key adds nothing, not even a count under "Card//Cnt_Win". The same rule
             // returns for the enemy and item keys below.
             c.AddCardWinStat("c_slash");
             c.AddCardWinStat("");
         },
         {{"Card/c_slash/Cnt_Win", 1}}},
        {"winning deck",
         [](auto& c) {
             // Each entry has a main key and a list of further keys, and each non-empty one gets a
             // win. A null deck is accepted and counts nothing.
             std::vector<GameStatCollectorORV::CardWinKeys> deck = {{"c_fire", {"c_ember", ""}}, {"c_slash", {}}};
             c.AddCardWinListStat(&deck);
             c.AddCardWinListStat(nullptr);
         },
         {{"Card/c_fire/Cnt_Win", 1}, {"Card/c_ember/Cnt_Win", 1}, {"Card/c_slash/Cnt_Win", 1}}},
        {"met and killed",
         [](auto& c) {
             // A batch counts occurrences, not distinct keys: e_slime stands twice and gets 2.
             std::vector<std::string> met = {"e_slime", "e_bat", "e_slime"};
             c.AddMetEnemyStatBatch(&met);
             c.AddMetEnemyStatBatch(nullptr);
             std::vector<std::string> killed = {"e_bat", ""};
             c.AddKillEnemyStatBatch(&killed);
             c.AddKillEnemyStat("");
         },
         {{"Enemy/Cnt_Met/e_slime", 2}, {"Enemy/Cnt_Met/e_bat", 1}, {"Enemy/Cnt_Killed/e_bat", 1}}},
        {"boss confs and manual stages",
         [](auto& c) {
             std::vector<std::string> confs = {"Ch1_Bear"};
             c.AddMetBossConfStatBatch(&confs);
             c.AddMetManualStage("Tutorial");
         },
         {{"BossConfStat/Met/Ch1_Bear", 1}, {"FightStat/Cnt_ManualStage/Tutorial", 1}}},
        {"visited, received, used",
         [](auto& c) {
             c.AddVisitedCount(ECategory::Card, "c_slash");
             c.AddReceivedCount(ECategory::LA, "la_ring");
             c.AddUsedCount(ECategory::Item, "i_potion");
             c.AddUsedCount(ECategory::Item, "");
         },
         {{"Card/VisitedCount/c_slash", 1}, {"LA/ReceivedCount/la_ring", 1}, {"Item/UsedCount/i_potion", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        GameStatCollectorORV orv;
        auto mem = std::make_shared<GameStatIOMemCache>();
        // Set directly, so nothing but the operation under test can add a key.
        orv.io = mem;
        c.act(orv);
        EXPECT_EQ(mem->cacheDict, c.counts);
    }
}

TEST_F(StatFilesTest, CollectorReadsBackWhatItCounted) {
    GameStatCollectorORV orv;
    orv.io = std::make_shared<GameStatIOMemCache>();

    orv.AddCharactorWinOrLose("Wizard_Fire", true);
    orv.AddCharactorWinOrLose("Wizard_Fire", false);
    EXPECT_EQ(orv.GetCharactorWinOrLoseAmt("Wizard_Fire", true), 1);
    EXPECT_EQ(orv.GetCharactorWinOrLoseAmt("Wizard_Fire", false), 1);
    // The loss has its own key and leaves the profile's wins at 1.
    EXPECT_EQ(orv.GetProfileWinTimes(), 1);

    // The highest difficulty passed is kept; every pass is counted per level.
    for (int lv : {2, 5, 3}) orv.CheckAndSaveMaxPassedDifficultyV2Level("Wizard_Fire", "Mage", lv);
    // Levels came as 2, 5, 3: the last one does not lower the maximum, yet counts as a pass of
    // level 3. Level 4 was never passed and reads 0.
    EXPECT_EQ(orv.GetMaxPassedDifficultyV2LevelOfChar("Wizard_Fire"), 5);
    EXPECT_EQ(orv.GetMaxPassedDifficultyV2LevelOfClass("Mage"), 5);
    EXPECT_EQ(orv.GetPassedTimesDifficultyOfChar("Wizard_Fire", 3), 1);
    EXPECT_EQ(orv.GetPassedTimesDifficultyOfClass("Mage", 4), 0);

    // Met under the template or the name key, or killed under the name key.
    orv.MetEnemyInStage("e_wolf");
    orv.AddKillEnemyStat("e_wolf_alpha");
    EXPECT_TRUE(orv.HaveMetThisEnemy("e_wolf"));
    EXPECT_FALSE(orv.HaveMetThisEnemy("e_wolf_alpha"));
    // The first key counts only if met, the second if met or killed. So e_wolf_alpha, which was
    // killed but not met, answers yes in second place and no in first.
    EXPECT_TRUE(orv.HaveMetThisEnemy("e_wolf", "e_other"));
    EXPECT_TRUE(orv.HaveMetThisEnemy("e_other", "e_wolf_alpha"));
    EXPECT_FALSE(orv.HaveMetThisEnemy("e_wolf_alpha", "e_other"));
    EXPECT_TRUE(orv.HasKilledTheEnemy("e_wolf_alpha"));

    // A local type will do, because the method takes any session type with a KilledByKey. That is
    // also why the null below needs its cast: a bare nullptr names no type.
    struct Session {
        std::string KilledByKey;
    };
    Session killed{"e_boss_bear"}, survived{};
    orv.RecCharactorPlayEndStat(&killed);
    orv.RecCharactorPlayEndStat(&survived);
    orv.RecCharactorPlayEndStat(static_cast<const Session*>(nullptr));
    EXPECT_EQ(orv.GetEnemyKillPlayerCount("e_boss_bear"), 1);
    // Neither the survived session, with its empty key, nor the null one was counted.
    EXPECT_EQ(orv.GetEnemyKillPlayerCount(""), 0);

    // The win set: counted this run, or rebuilt from the counts over the card index.
    orv.AddCardWinStat("c_slash");
    EXPECT_TRUE(orv.IsWinWithTheCard("c_slash"));
    // Added past the collector, so its win set does not know the card. LoadIsWinWithTheCard reads
    // the count and answers yes, but does not put the card into the set.
    orv.io->AddStat("Card/c_fire/Cnt_Win", 2);
    EXPECT_TRUE(orv.LoadIsWinWithTheCard("c_fire"));
    EXPECT_FALSE(orv.IsWinWithTheCard("c_fire"));
    orv.LoadCardWinSet({"c_fire", "c_ice"});
    // The set is replaced, not extended: c_slash goes because the index given does not name it,
    // and c_ice stays out because it has no win.
    EXPECT_EQ(orv.cardWinSet, (std::unordered_set<std::string>{"c_fire"}));
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "LoadCardWinSet耗时："), 1);

    // Without a store every read is 0.
    GameStatCollectorORV bare;
    bare.AddChapterEnterCnt(1);
    EXPECT_EQ(bare.GetChapterEnterCnt(1), 0);
    EXPECT_FALSE(bare.IsWinWithTheCard("c_slash"));
}

}  // namespace
