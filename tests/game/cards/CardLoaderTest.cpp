// The card loader on a small tree of its own (tests/data/cards) and on the game's assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "support/LogCapture.h"

namespace {

PlayerCharactorDefine Charactor(const std::string& key, const std::string& cls, std::vector<std::string> black = {},
                                std::vector<std::string> addition = {}) {
    PlayerCharactorDefine d;
    d.CharactorNameKey = key;
    d.CharactorCategoryKey = cls;
    d.BlackCardsInLib = std::move(black);
    d.AdditionCardsInLib = std::move(addition);
    return d;
}

std::vector<std::string> Keys(const std::vector<CardV3ConfLoader::CardPtr>* list) {
    std::vector<std::string> out;
    if (list)
        for (const auto& c : *list) out.push_back(c->Base.LocNameKey);
    return out;
}

class CardLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/cards");
        GameAPPGlobal::Clear();
        auto conf = std::make_shared<PlayerCharactorDefConf_SO>();
        // Warrior_B leaves out a common card; Wizard_A asks for another class's card and for a
        // common card, which is not loaded yet when additions are made.
        conf->CharactorDefines = {Charactor("Warrior_A", "Warrior"), Charactor("Warrior_B", "Warrior", {"pc_comm_x"}),
                                  Charactor("Wizard_A", "Wizard", {}, {"pc_c1A_onlyA", "pc_comm_y"})};
        GameAPPGlobal::Conf_PlayerCharactorDefines = conf;
        loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader = loader;
        loader->Init();
    }
    void TearDown() override {
        GameAPPGlobal::Clear();
    }

    LogCapture log{eng::LogLevel::Error};
    std::shared_ptr<CardV3ConfLoader> loader;
};

}  // namespace

TEST_F(CardLoaderTest, ClassCardsReachEveryCharactorOfTheClassAndTheListsApply) {
    EXPECT_EQ(Keys(loader->GetAllCardDefinesOfCharactor("Warrior_A")),
              (std::vector<std::string>{"pc_c1A_onlyA", "pc_c1_dup", "pc_c1_classAtt", "pc_c1_zAfterDup", "pc_comm_x",
                                        "pc_comm_y", "spc_s"}));
    // The class cards, no black-listed common card, the special card still there.
    EXPECT_EQ(Keys(loader->GetAllCardDefinesOfCharactor("Warrior_B")),
              (std::vector<std::string>{"pc_c1_classAtt", "pc_c1_zAfterDup", "pc_comm_y", "spc_s"}));
    // The addition of another character's card comes in; the common one was not loaded yet, so
    // the common card arrives once, with the common cards.
    EXPECT_EQ(Keys(loader->GetAllCardDefinesOfCharactor("Wizard_A")),
              (std::vector<std::string>{"pc_c2_classAtt", "pc_c1A_onlyA", "pc_comm_x", "pc_comm_y", "spc_s"}));
    EXPECT_EQ(loader->GetAllCardDefinesOfCharactor("Nobody"), nullptr);
    EXPECT_TRUE(loader->IsCardOfCharactorCategory("Warrior", "pc_c1A_onlyA"));
    EXPECT_FALSE(loader->IsCardOfCharactor("Warrior_B", "pc_c1A_onlyA"));
    EXPECT_FALSE(loader->IsCardOfCharactorCategory("Trickster", "pc_comm_y"));
}

TEST_F(CardLoaderTest, ABadAssetIsSkippedAndTheRestOfItsFolderLoads) {
    // The duplicate stays the one of the character folder read first; the class folder goes on.
    EXPECT_EQ(log.Count("Conf_CardV3/Warrior/Tactics/有重复key的卡：pc_c1_dup"), 1) << log.Joined();
    ASSERT_TRUE(loader->Dict.count("pc_c1_zAfterDup"));
    EXPECT_EQ(Keys(loader->GetAllCardDefinesOfCharactor("Warrior_A"))[1], "pc_c1_dup");
    // A malformed file names itself and the place; the common cards after it still load.
    EXPECT_TRUE(log.Has("pc_comm_bad")) << log.Joined();
    EXPECT_TRUE(loader->CommCardDict.count("pc_comm_y"));
    EXPECT_FALSE(loader->Dict.count("pc_comm_bad"));
    // A keyless enemy card is refused; the next one in the folder loads.
    EXPECT_EQ(log.Count("Conf_CardV3/EnemyCards/Comm/有没设置key的卡：ec_keyless"), 1) << log.Joined();
    EXPECT_NE(loader->GetEnemyCardDefineByKey("ec_zz"), nullptr);
}

TEST_F(CardLoaderTest, EnemyCardsKeepTheirStoredKeyAndEachEnemyIsReadOnce) {
    EXPECT_NE(loader->GetEnemyCardDefineByKey("ec_att"), nullptr);
    EXPECT_EQ(loader->GetEnemyCardDefineByKey("ec_assetName"), nullptr);

    const size_t errorsBefore = log.lines.size();
    loader->LoadCardsOfEnemy("e_one");
    loader->LoadCardsOfEnemy("e_one");  // a second read would refuse every card as a duplicate
    EXPECT_EQ(log.lines.size(), errorsBefore) << log.Joined();
    auto bite = loader->GetEnemyCardDefineByKey("ec_one_bite");
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->GetOrgConstAttDamageToTargetActor(), 3);

    // A second enemy repeating the key is refused for that card; its next card still loads.
    loader->LoadCardsOfEnemy("e_two");
    EXPECT_EQ(log.Count("Conf_CardV3/EnemyCards/e_two/有重复key的卡：ec_one_bite"), 1) << log.Joined();
    EXPECT_EQ(loader->GetEnemyCardDefineByKey("ec_one_bite")->GetOrgConstAttDamageToTargetActor(), 3);
    EXPECT_NE(loader->GetEnemyCardDefineByKey("ec_two_zap"), nullptr);
    EXPECT_TRUE(loader->EnemyCardsLoadOKRec.at("e_two"));
    // Enemy cards are clones; the table keeps its own.
    EXPECT_NE(loader->GetEnemyCardDefineByKey("ec_zz"), loader->EnemyCardsDict.at("ec_zz"));
}

// A use count past any fight (each use is an act of its own) keeps its default with one warning
// naming the asset; counts within the range stay.
TEST_F(CardLoaderTest, UseCountsOutsideTheirRangeKeepTheirDefaultWithOneWarning) {
    LogCapture warnings(eng::LogLevel::Warning);
    loader->LoadCardsOfEnemy("e_three");
    auto storm = loader->GetEnemyCardDefineByKey("ec_three_storm");
    auto triple = loader->GetEnemyCardDefineByKey("ec_three_triple");
    ASSERT_TRUE(storm && triple);
    EXPECT_EQ(storm->Base.ExecuteTimes, 1);
    EXPECT_EQ(storm->Base.CardAsAmt, 1);
    EXPECT_EQ(triple->Base.ExecuteTimes, 3);
    EXPECT_EQ(triple->Base.CardAsAmt, 2);
    EXPECT_EQ(warnings.Count("e_three/ec_three_storm: CardV3Def_Base.ExecuteTimes: outside 0 to 20, got 1000000"), 1)
        << warnings.Joined();
    EXPECT_EQ(warnings.Count("ec_three_storm: CardV3Def_Base.CardAsAmt: outside 0 to 20, got -3"), 1)
        << warnings.Joined();
    EXPECT_EQ(warnings.Count("CardV3Def_Base."), 2) << warnings.Joined();
}

TEST_F(CardLoaderTest, AnUnknownKeyFailsLoudlyWithOrWithoutAClone) {
    for (bool clone : {false, true}) {
        try {
            loader->GetCardDefineByKey("pc_missing", clone);
            ADD_FAILURE() << "no error for an unknown key";
        } catch (const CardKeyNotFoundError& e) { EXPECT_STREQ(e.what(), "不存在的卡牌key:pc_missing"); }
    }
    EXPECT_EQ(loader->GetCardDefineByKey("pc_comm_x", false), loader->Dict.at("pc_comm_x"));
    EXPECT_NE(loader->GetCardDefineByKey("pc_comm_x", true), loader->Dict.at("pc_comm_x"));
}

TEST_F(CardLoaderTest, TheWonCardsSetReadsTheCardIndex) {
    auto keys = GameAPPGlobal::AllCardKeys();
    EXPECT_EQ(keys, loader->GetAllCardKeys());
    EXPECT_EQ(keys.size(), loader->Dict.size());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "spc_s"), keys.end());
}

// The game's own cards: every character's starting cards are known, nothing logs an error,
// and every card that can be upgraded upgrades through its dealer without a message.
TEST(CardAssets, LoadCleanlyAndUpgrade) {
    eng::Engine::Reset();
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    RegisterCardTables();
    GameAPPGlobal::Clear();
    LogCapture log(eng::LogLevel::Warning);
    GameAPPGlobal::Init();
    auto loader = GameAPPGlobal::CardV3Loader;
    ASSERT_NE(loader, nullptr);
    for (const auto& d : GameAPPGlobal::Conf_PlayerCharactorDefines->CharactorDefines)
        for (const auto& key : d.InitCards) {
            EXPECT_TRUE(loader->Dict.count(key)) << key;
            EXPECT_TRUE(loader->IsCardOfCharactor(d.CharactorNameKey, key)) << d.CharactorNameKey << " " << key;
        }
    for (const char* key : {"pc_c1A_simpleAtt", "pc_c1_tr_sputtering", "spc_shame"})
        EXPECT_TRUE(loader->Dict.count(key)) << key;
    for (const char* key : {"ec_att", "nc_crs4_slash"}) EXPECT_NE(loader->GetEnemyCardDefineByKey(key), nullptr);
    loader->LoadCardsOfEnemy("e_slime");
    EXPECT_NE(loader->GetEnemyCardDefineByKey("ec_slime_bite"), nullptr);
    for (const auto& key : loader->GetAllCardKeys()) {
        auto card = loader->GetCardDefineByKey(key, true);
        if (card->UpgradeAndUnlock.MaxUpgradeLv > 0) card->RunUpgrade();
    }
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
    GameAPPGlobal::Clear();
}
