/*
 * Drives the achievement manager with a two-entry list and checks what it unlocks, announces and
 * stores. Statistics sit in a collector kept in memory while unlocks go to AchGLB.sav, so a test
 * can change one and damage the other. A hook gathers the unlock tips as "key|description"
 * strings, which makes repeated tips countable. The last test drops the small list and looks keys
 * up in the game's own configuration.
 */
#include "ProfileFixture.h"
#include "engine/services/SaveFileTyped.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/persistence/AchievementDefineConfSO.h"
#include "game/persistence/AchievementMgrLocalFile.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatIOMemCache.h"

namespace {

using EGlb = GameStatCollectorGLB::EGlbStatConstKeys;

class AchievementMgrLocalFileTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        stat.InitLoad(std::make_shared<GameStatIOMemCache>());
        TestGameCtrl().GetStatGLB = [this] { return &stat; };
        TestGameCtrl().ShowAchievementUnlockHook = [this](const std::string& key, const std::string& desc) {
            tips.push_back(key + "|" + desc);
        };
        auto conf = std::make_shared<AchievementDefineConfSO>();
        // The first entry is tied to the kill counter with a threshold of 10; the second names no
        // statistic and is unlocked by its key.
        conf->AchDefineList = {{"", "", "ACH_KILLS", "CNT_P_KILL_MONSTER", 10}, {"", "", "ACH_BYKEY", "", 1}};
        GameAPPGlobal::Conf_Achievements = conf;
        mgr.Init();
    }
    // The default is 0, so a key that was never stored reads as locked, while an unlocked one
    // reads as 1.
    static int Saved(const std::string& key) {
        return eng::SaveFile::Load<int>(key, 0, AchievementMgrLocalFile::GetSaveFileSetting());
    }

    GameStatCollectorGLB stat;
    AchievementMgrLocalFile mgr;
    std::vector<std::string> tips;
};

TEST_F(AchievementMgrLocalFileTest, AStatisticUnlocksAtItsThresholdWithOneTip) {
    // 9 is one short of the threshold, so there is neither a tip nor a file; one more kill makes
    // 10, and reaching the threshold is enough.
    stat.AddStat(EGlb::CNT_P_KILL_MONSTER, 9);
    mgr.CheckStatAndUnlockAch("ACH_KILLS");
    EXPECT_TRUE(tips.empty());
    EXPECT_FALSE(Exists("AchGLB.sav"));

    stat.AddStat(EGlb::CNT_P_KILL_MONSTER, 1);
    mgr.CheckStatAndUnlockAch("ACH_KILLS");
    EXPECT_EQ(tips, std::vector<std::string>{"ACH_KILLS|ACH_KILLS_desc"});
    EXPECT_EQ(Saved("ACH_KILLS"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "【成就】解锁: ACH_KILLS"), 1);

    // Neither of the other two ways to the same unlock may bring a second tip.
    mgr.CheckAllStatAchievement();
    mgr.UnlockAchievement("ACH_KILLS");
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_EQ(mgr.GetRelStatVal("ACH_KILLS"), 10);
}

TEST_F(AchievementMgrLocalFileTest, KeysUnlockOnceAndUnknownOrStatlessOnesNever) {
    mgr.UnlockAchievement("ACH_BYKEY");
    mgr.UnlockAchievement("ACH_BYKEY");
    mgr.UnlockAchievement("ACH_NOT_LISTED");
    EXPECT_EQ(tips, std::vector<std::string>{"ACH_BYKEY|ACH_BYKEY_desc"});
    EXPECT_EQ(Saved("ACH_NOT_LISTED"), 0);

    AchievementMgrLocalFile fresh;  // a later start reads what is kept
    EXPECT_TRUE(fresh.IsThisAchievementUnlocked(GameAPPGlobal::Conf_Achievements->GetAchievementDefine("ACH_BYKEY")));
    EXPECT_FALSE(fresh.IsThisAchievementUnlocked(nullptr));

    // The 100 is counted under the very key ACH_BYKEY carries as its statistic, yet its value must
    // stay 0 although its threshold is 1.
    stat.AddStat("", 100);
    EXPECT_EQ(mgr.GetRelStatVal("ACH_BYKEY"), 0);
    // The new name has not been unlocked before, so a tip count that stays at 1 is due to the
    // missing statistic and not to the earlier unlock.
    GameAPPGlobal::Conf_Achievements->AchDefineList[1].Key = "ACH_BYKEY2";
    mgr.CheckStatAndUnlockAch("ACH_BYKEY2");
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(AchievementMgrLocalFileTest, ADamagedFileIsNeverWrittenOverAndComesBackFromItsBackup) {
    mgr.UnlockAchievement("ACH_BYKEY");
    tips.clear();
    Restart();
    mgr.Init();  // the backup now holds ACH_BYKEY
    ASSERT_TRUE(Exists("AchGLB.sav_copyback"));
    Write("AchGLB.sav", "{not json");

    // Ten kills meet the threshold, so both calls below have a real unlock to make and the empty
    // tip list means something.
    stat.AddStat(EGlb::CNT_P_KILL_MONSTER, 10);
    EXPECT_NO_THROW(mgr.CheckAllStatAchievement());
    EXPECT_NO_THROW(mgr.UnlockAchievement("ACH_KILLS"));
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(Read("AchGLB.sav"), "{not json");

    Restart();
    mgr.Init();
    EXPECT_EQ(Alerts(), std::vector<std::string>{"ui_saveFileUseCopyback"});
    EXPECT_EQ(Saved("ACH_BYKEY"), 1);
    EXPECT_EQ(FilesStartingWith("AchGLB.sav.damaged-").size(), 1u);
}

TEST_F(AchievementMgrLocalFileTest, EveryKeyTheGameBuildsIsListed) {
    // The fixture's two-entry list has to go first, so that the lookups below run against the
    // configuration the game loads.
    GameAPPGlobal::Clear();
    GameAPPGlobal::Init();
    auto& conf = *GameAPPGlobal::Conf_Achievements;
    std::vector<std::string> keys = {"ACH_RICH",
                                     "ACH_CNT_KILL_MONSTER",
                                     "ACH_CNT_CHAP2_ENTER",
                                     "ACH_CNT_CHAP3_ENTER",
                                     "ACH_CNT_GIVEUP_CARDPICK",
                                     "ACH_TRCKSTR_GRENADE",
                                     "ACH_TRCKSTR_SNEAK",
                                     "ACH_TRCKSTR_TRAP_PUT",
                                     "ACH_CNT_TRAP_KILL",
                                     "ACH_POISON_DIE"};
    // A boss without a statistic key becomes "ACH_KILL_BOSS_?", which then shows up in the failure
    // message instead of ending the test with an exception.
    for (const char* boss : {"e_boss_bear", "e_boss_treeMan", "e_boss_witch", "e_boss_shaman", "e_boss_runeGolem",
                             "e_boss_darkDragonKnight"})
        keys.push_back("ACH_KILL_BOSS_" + GameStatCollectorGLB::GetBossStatKey(boss).value_or("?"));
    for (const char* elite : {"e_elite_002_werewolf", "e_elite_003_centipede", "e_elite_004_griffin"})
        keys.push_back("ACH_KILL_ELITE_" + GameStatCollectorGLB::GetEliteStatKey(elite).value_or("?"));
    for (const auto& c : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines) {
        std::string upper = c.CharactorNameKey;
        // std::toupper is undefined for negative values, so the character passes through unsigned
        // char first.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        keys.push_back("ACH_WIN_" + upper);
    }
    for (const auto& key : keys) EXPECT_NE(conf.GetAchievementDefine(key), nullptr) << key;
}

}  // namespace
