/*
 * Checks how a talent's saved level turns into an effect value. The fixture puts a one-talent
 * configuration into the game globals and opens a profile slot; the tests then save levels through
 * the profile and read them back through the static manager, which takes both as shared state. A
 * last test swaps the small configuration for the game's own and asks for the talents by key.
 */
#include "ProfileFixture.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/persistence/UpgradeListDefConfSO.h"

namespace {

class TalentTreeManagerTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        auto conf = std::make_shared<UpgradeListDefConfSO>();
        UpgradeItem three;
        three.NameKey = "tal_three";
        // The first number of a pair is the effect, and level n reads entry n - 1: level 2 gives
        // 7. Level 0 has no entry, so it gives kNoEffect.
        three.ParamForLevels = {{5, 10}, {7, 20}, {11, 30}};
        conf->UpgradeItems.push_back(three);
        GameAPPGlobal::Conf_Talent = conf;
        OpenSlot(0);
    }
};

TEST_F(TalentTreeManagerTest, EffectValueFollowsTheSavedLevel) {
    struct Case {
        const char* key;
        int level;
        bool upgraded;
        int effect;
    };
    const Case cases[] = {
        {"tal_three", 0, false, TalentTreeManager::kNoEffect},
        {"tal_three", 1, true, 5},
        {"tal_three", 2, true, 7},
        {"tal_three", 3, true, 11},
        {"tal_three", 5, true, 11},  // beyond the list: its last entry
        {"tal_unknown", 2, true, TalentTreeManager::kNoEffect},
    };
    for (const Case& c : cases) {
        // A later save replaces the earlier level of the same key, so the rows can share one
        // profile.
        profile->SaveTalent(c.key, c.level);
        EXPECT_EQ(TalentTreeManager::HaveThisTalentUpgraded(c.key), c.upgraded) << c.key << " " << c.level;
        EXPECT_EQ(TalentTreeManager::GetEffectValOfCurrLevel(c.key), c.effect) << c.key << " " << c.level;
    }
}

TEST_F(TalentTreeManagerTest, WithoutAProfileNothingIsUpgraded) {
    profile->SaveTalent("tal_three", 2);
    // Level 2 is already saved and would give 7, so the result here comes from the absent profile,
    // not from an absent save.
    TestGameCtrl().GetProfileData = {};
    EXPECT_FALSE(TalentTreeManager::HaveThisTalentUpgraded("tal_three"));
    EXPECT_EQ(TalentTreeManager::GetEffectValOfCurrLevel("tal_three"), TalentTreeManager::kNoEffect);
}

TEST_F(TalentTreeManagerTest, EveryTalentTheGameReadsIsConfigured) {
    // Drops the configuration made in SetUp, which knows just tal_three, before the game's own is
    // loaded.
    GameAPPGlobal::Clear();
    GameAPPGlobal::Init();
    for (const char* key : {"talV3_cardLock",
                            "talV3_resetFight",
                            "talV3_initMaxHPPercentWarrior",
                            "talV3_initMaxHPPercentWizard",
                            "talV3_initMaxHPPercentTrickster",
                            "talV3_moreItemSlot",
                            "talV3_initMoney",
                            "talV3_cardPreview",
                            "talV3_cardShopDiscount",
                            "talV3_cardShopRefresh",
                            "talV3_convenienceStore",
                            "talV3_fightWinCardRfrsh",
                            "talV3_giveUpCardGetMoney",
                            "talV3_giveUpItemGetMoney",
                            "talV3_hpRegenOnBoss",
                            "talV3_justOpenLast5Nodes",
                            "talV3_laShopDiscount",
                            "talV3_laShopRefresh",
                            "talV3_moreUpShopChap2",
                            "talV3_myLegacy",
                            "talV3_previewBoss",
                            "talV3_restAdventure",
                            "talV3_restDelCard",
                            "talV3_restMoreHP",
                            "talV3_restOrMeat"}) {
        // Level 1 reads the first entry, which therefore has to hold at least 1 for each key
        // listed.
        profile->SaveTalent(key, 1);
        EXPECT_GE(TalentTreeManager::GetEffectValOfCurrLevel(key), 1) << key;
    }
}

}  // namespace
