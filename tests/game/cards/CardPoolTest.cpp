// The card reward pool: what a run may still offer, and the weighted draw of options.
#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardFightQueries.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/FightDeck.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameStatIOMemCache.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;

// Runs the reward pool against a loader that is never initialised from assets, so a test starts
// with no cards and sees just those it adds. Session, profile and chapter reach the pool through
// the shared controller's callbacks, which read the fixture's members at call time. A test can
// therefore change them between two pools without setting up again.
class CardPool : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        // A fixed seed makes the random draws repeat, so the bounds checked on counts and upgrade
        // levels give the same result on each run.
        eng::Random::InitState(20261227);
        RegisterCardTables();
        loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader = loader;
        sess.CharactorNameKey = "Warrior_Hero";
        sess.CharactorCategoryKey = "Warrior";
        sess.CardBackpack = std::make_shared<CardBackpackV3>();
        TestGameCtrl().GetSessionData = [this] { return &sess; };
        TestGameCtrl().GetProfileData = [this] { return profile.get(); };
        TestGameCtrl().GetChapterNo = [this] { return chapter; };
    }
    // The callbacks capture this fixture while the controller outlives it. They have to be cleared
    // here, or a later test could call into a destroyed object.
    void TearDown() override {
        TestGameCtrl().GetSessionData = nullptr;
        TestGameCtrl().GetProfileData = nullptr;
        TestGameCtrl().GetChapterNo = nullptr;
        GameAPPGlobal::CardV3Loader = nullptr;
        CardFightQueries::Reset();
        eng::Engine::Reset();
    }
    // Puts the definition straight into the loader's list for Warrior_Hero; the first call also
    // creates that list. The returned pointer is the stored definition itself, so a test can still
    // set gates or types on it and the next pool sees them.
    CardPtr AddCard(const std::string& key, int amtInPool, ECardQuality q = ECardQuality::Normal) {
        auto c = std::make_shared<CardV3Define>();
        c->Base.LocNameKey = key;
        c->Base.Quality = q;
        c->CardPoolConf.AmtInPool = amtInPool;
        c->UpgradeAndUnlock.UpgradeDealer = {"CUD_Comm", {"AddConstDamage", 1, 0}};
        loader->PlayerCharactorCardsDict["Warrior_Hero"].push_back(c);
        return c;
    }
    // Each copy is an object of its own that shares nothing with the definition but the key, so
    // the pool can match owned cards by key alone.
    void Own(const std::string& key, int n) {
        for (int i = 0; i < n; ++i) {
            auto c = std::make_shared<CardV3Define>();
            c->Base.LocNameKey = key;
            sess.CardBackpack->allCards.push_back(c);
        }
    }
    // The pool's keys with their amounts, "key:amt".
    static std::vector<std::string> Keys(const std::optional<std::vector<CardPoolV3::PoolPickInfo>>& pool) {
        std::vector<std::string> out;
        // A missing pool and an empty one both come out as an empty list. A test that has to tell
        // them apart checks the optional itself.
        if (pool)
            for (const auto& e : *pool)
                out.push_back(e.CardDefine->Base.LocNameKey + ":" + std::to_string(e.AmtCanPick));
        return out;
    }

    std::shared_ptr<CardV3ConfLoader> loader;
    GameSessionData sess;
    // Stays null unless a test builds one, so the other tests also cover a pool made without a
    // profile.
    std::unique_ptr<GameProfileData> profile;
    int chapter = 1;
    LogCapture log;
};

}  // namespace

// What is left is the amount in the pool minus the owned copies. Card a keeps 3 - 2 = 1, b has 3 -
// 3 = 0 and drops out, and c drops out after a single copy because of CleanIfTaken, though 2 would
// remain. The extra key counts as one more owned d, so 2 becomes 1; without the parameter it is 2
// again.
TEST_F(CardPool, OwnedCopiesLowerWhatIsLeft) {
    AddCard("a", 3);
    AddCard("b", 3);
    AddCard("c", 3)->CardPoolConf.CleanIfTaken = true;
    AddCard("d", 2);
    AddCard("none", 0);
    Own("a", 2);
    Own("b", 3);
    Own("c", 1);
    CardPoolV3::CardPoolPickParam param;
    param.extraAsInBackpack = {"d"};
    EXPECT_EQ(Keys(CardPoolV3::GenPrizePool(&param)), (std::vector<std::string>{"a:1", "d:1"}));
    EXPECT_EQ(Keys(CardPoolV3::GenPrizePool(nullptr)), (std::vector<std::string>{"a:1", "d:2"}));
}

// The hand holds one copy and the backpack two. Counting the fight gives 3 - 1 = 2, counting the
// backpack would give 1, and counting both would give 0.
TEST_F(CardPool, TheFightsPilesCountInsteadOfTheDeck) {
    AddCard("a", 3);
    Own("a", 2);
    auto inFight = std::make_shared<CardV3Define>();
    inFight->Base.LocNameKey = "a";
    FightDeck deck;
    deck.Hand = {inFight};
    FightDeck::SetCurrent(&deck);
    CardPoolV3::CardPoolPickParam param;
    param.useInStageCardsInsteadBackpack = true;
    EXPECT_EQ(Keys(CardPoolV3::GenPrizePool(&param)), (std::vector<std::string>{"a:2"}));
    // The current deck is registered by address and this one is a local, so it must be withdrawn
    // before the test returns.
    FightDeck::ClearCurrent(&deck);
}

// Three of the cards fail exactly one filter each: l by quality, t by main type and x by the black
// list. If one filter stopped working, its card would show up in the result next to n.
TEST_F(CardPool, FiltersByQualityMainTypeAndBlackList) {
    AddCard("n", 1);
    AddCard("l", 1, ECardQuality::Legend);
    AddCard("t", 1)->Base.MainType = ECardMainType::Tactics;
    AddCard("x", 1);
    CardPoolV3::CardPoolPickParam param;
    param.IsUseQualityFilter = true;
    param.QualityFilters = {ECardQuality::Normal};
    param.UseVaidMainTypeFilter = true;
    param.ValidCardMainTypes = std::vector{ECardMainType::Attack};
    param.BlackList = {"x"};
    EXPECT_EQ(Keys(CardPoolV3::GenPrizePool(&param)), (std::vector<std::string>{"n:1"}));
    param.ValidCardMainTypes.reset();  // a missing list skips its filter
    param.QualityFilters.clear();      // an empty list keeps nothing
    EXPECT_EQ(Keys(CardPoolV3::GenPrizePool(&param)), (std::vector<std::string>{}));
}

// The class has one recorded game and the character two. A gate of 2 class games passes only
// because the class count is lifted to the character's 2, while the gate of 3 character games
// still shuts charGated out.
TEST_F(CardPool, TheClassGateIsRaisedToTheCharacterCount) {
    profile = std::make_unique<GameProfileData>();
    profile->ProfileStat = std::make_shared<GameStatCollectorORV>();
    profile->ProfileStat->InitLoad(std::make_shared<GameStatIOMemCache>());
    profile->ProfileStat->AddClassWinOrLose("Warrior", true);
    profile->ProfileStat->AddCharactorWinOrLose("Warrior_Hero", true);
    profile->ProfileStat->AddCharactorWinOrLose("Warrior_Hero", false);
    AddCard("gated", 1)->CardPoolConf.LeastClassPlayedTimes = 2;
    AddCard("charGated", 1)->CardPoolConf.LeastCharPlayedTimes = 3;
    EXPECT_EQ(Keys(CardPoolV3::GenPrizePool(nullptr)), (std::vector<std::string>{"gated:1"}));
    EXPECT_TRUE(log.Has("GenPrizePool classPlayedTimes=2, charPlayedTimes=2"));
    EXPECT_TRUE(log.Has("GenPrizePool 角色玩次数不够charGated"));
}

TEST_F(CardPool, ChapterUpgradesSkipChapterOne) {
    for (int i = 0; i < 40; ++i) AddCard("c" + std::to_string(i), 1);
    CardPoolV3::CardPoolPickParam param;
    param.WithChapterRandomUpgraded = true;
    // Adds up the upgrade levels over a freshly made pool. The definitions are at level 0, so the
    // sum shows just what this one call added.
    auto upgraded = [&] {
        int n = 0;
        const auto pool = CardPoolV3::GenPrizePool(&param);
        for (const auto& e : *pool) n += e.CardDefine->RuntimeThings->UpgradeLv;
        return n;
    };
    EXPECT_EQ(upgraded(), 0);
    // The chapter callback reads this member on each call, so assigning it is enough to move the
    // next pool to chapter three.
    chapter = 3;
    const int inThree = upgraded();
    EXPECT_GT(inThree, 0);
    EXPECT_LT(inThree, 40);
    // The pool's cards are clones: the definitions stay plain.
    for (const auto& c : loader->PlayerCharactorCardsDict["Warrior_Hero"]) EXPECT_EQ(c->RuntimeThings->UpgradeLv, 0);
}

// Compares two pools made from the same seed, before and after half of the definitions lose their
// ability to upgrade. The others can only keep their levels if a card that cannot be upgraded
// still uses up its random draw; skipping the draw would shift the results of the cards behind it.
TEST_F(CardPool, AChapterUpgradeSkipsCardsThatCannotTakeOneAndKeepsTheOthersDraws) {
    std::vector<CardPtr> cards;
    for (int i = 0; i < 40; ++i) cards.push_back(AddCard("c" + std::to_string(i), 1));
    CardPoolV3::CardPoolPickParam param;
    param.WithChapterRandomUpgraded = true;
    chapter = 4;
    auto levels = [&] {
        eng::Random::InitState(7);
        std::vector<int> out;
        // Held by name: a range over *GenPrizePool(...) would outlive the optional it points into.
        const auto pool = CardPoolV3::GenPrizePool(&param);
        for (const auto& e : *pool) out.push_back(e.CardDefine->RuntimeThings->UpgradeLv);
        return out;
    };
    const std::vector<int> all = levels();
    // Without at least one upgrade in the first run, the comparison below would hold for two lists
    // of zeros and prove nothing.
    ASSERT_GT(std::count(all.begin(), all.end(), 1), 0);
    // Every other card cannot be upgraded: an SP card, or one whose highest level is 0.
    for (size_t i = 1; i < cards.size(); i += 2) {
        // Odd positions alternate between the two reasons: 1, 5, 9 and so on become SP cards,
        // while 3, 7, 11 and so on get a highest level of 0.
        if (i % 4 == 1) cards[i]->Base.MainType = ECardMainType::SP;
        else cards[i]->UpgradeAndUnlock.MaxUpgradeLv = 0;
    }
    const std::vector<int> some = levels();
    ASSERT_EQ(some.size(), all.size());
    // Comparing by index relies on the pool keeping the order in which the cards were added.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(some[i], i % 2 ? 0 : all[i]) << cards[i]->Base.LocNameKey;
}

TEST_F(CardPool, ACharacterWithoutCardsGivesNoPool) {
    EXPECT_FALSE(CardPoolV3::GenPrizePool(nullptr));
    EXPECT_TRUE(log.Has("找不到角色的卡牌定义异常！！"));
}

// Asking for more options than there are entries returns all of them, and asking for 0 still
// returns one. An empty or null pool gives no list at all, so a caller must test the optional
// before reading it.
TEST_F(CardPool, PickOptions) {
    AddCard("a", 1);
    AddCard("b", 1);
    auto two = CardPoolV3::GenPrizePool(nullptr);
    auto both = CardPoolV3::GetPickOptions(&*two, 3);
    ASSERT_TRUE(both);
    ASSERT_EQ(both->size(), 2u);
    EXPECT_EQ((*both)[0], (*two)[0].CardDefine);  // the entries' own objects, in pool order
    EXPECT_EQ((*both)[1], (*two)[1].CardDefine);
    for (int i = 0; i < 3; ++i) AddCard("more" + std::to_string(i), 1);
    // A pool is a snapshot, so the three cards added since are only seen by generating a new one.
    auto five = CardPoolV3::GenPrizePool(nullptr);
    EXPECT_EQ(CardPoolV3::GetPickOptions(&*five, 0)->size(), 1u);
    std::vector<CardPoolV3::PoolPickInfo> empty;
    EXPECT_FALSE(CardPoolV3::GetPickOptions(&empty, 1));
    EXPECT_FALSE(CardPoolV3::GetPickOptions(nullptr, 1));
}

// An even split of 3000 draws is 1000 each, and the bounds leave 150 either way. If a legend copy
// weighed as much as a normal one, l would come near 1500; if its two copies counted as one, near
// 600. Both fall outside the bounds.
TEST_F(CardPool, LegendCopiesWeighHalf) {
    // Normal 1, Normal 1, Legend 2: weights 2, 2 and 2, so each is drawn about a third of the time.
    AddCard("n1", 1);
    AddCard("n2", 1);
    AddCard("l", 2, ECardQuality::Legend);
    auto pool = CardPoolV3::GenPrizePool(nullptr);
    std::map<std::string, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[(*CardPoolV3::GetPickOptions(&*pool, 1))[0]->Base.LocNameKey];
    for (const char* k : {"n1", "n2", "l"}) {
        EXPECT_GT(seen[k], 850) << k;
        EXPECT_LT(seen[k], 1150) << k;
    }
}

TEST_F(CardPool, TheShippedCardsInThePoolCanTakeTheirUpgrade) {
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    // The root must point at the assets before Init, which replaces the fixture's empty loader
    // with one filled from them.
    GameAPPGlobal::Clear();
    GameAPPGlobal::Init();
    ASSERT_TRUE(GameAPPGlobal::CardV3Loader);
    for (const char* who : {"Warrior_Hero", "Wizard_Fire", "Trickster_FS"}) {
        SCOPED_TRACE(who);
        sess.CharactorNameKey = who;
        const auto pool = CardPoolV3::GenPrizePool(nullptr);
        ASSERT_TRUE(pool);
        ASSERT_FALSE(pool->empty());
        int upgradable = 0;
        for (const auto& e : *pool) {
            const CardV3Define& c = *e.CardDefine;
            // Works out the rule from the card's own fields, so CanUpgrade is checked against a
            // second source and not against itself.
            const bool can = c.Base.MainType != ECardMainType::SP && c.UpgradeAndUnlock.MaxUpgradeLv > 0;
            EXPECT_EQ(CardBackpackV3::CanUpgrade(&c), can) << c.Base.LocNameKey;
            upgradable += can;
        }
        // Guards against a pool in which no card can be upgraded, where the comparison above would
        // only ever have confirmed false.
        EXPECT_GT(upgradable, 0);
    }
    GameAPPGlobal::Clear();
}
