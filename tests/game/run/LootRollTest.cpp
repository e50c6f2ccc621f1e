// The loot roll: its configuration errors, the equipment category that runs dry while the other
// draws go on, repeats of the other lists, IsCategoryUnique, and overlays that leave the lists
// other rolls read alone.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/run/UtilProduceDealer.h"
#include "support/LogCapture.h"

namespace {
using Cat = EProduceCategory;

std::vector<NameKeyThingConf> Things(std::initializer_list<std::pair<const char*, int>> rows) {
    std::vector<NameKeyThingConf> out;
    for (const auto& [key, w] : rows) out.push_back({"", key, w});
    return out;
}

TEST(LootRollTest, TheOnlyEquipmentCardDrawnOnceLeavesTheOtherDrawsToTheOtherCategories) {
    UtilProduceResourceConf res;
    res.MoneyProduceRng = {1, 2};
    res.EQPCards = Things({{"eqp_sword", 100}, {"eqp_never", 0}});
    res.NoneEQPCards = Things({{"card_a", 100}, {"card_zero", 0}});
    const std::vector<ProduceCategoryConf> cats{{Cat::EQPCard, 1000}, {Cat::Money, 1}, {Cat::NoneEQPCard, 1}};
    ProduceCategoryProcModeConf mode;
    mode.CategoryPickTimesRng = {4, 4};
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        eng::Random::InitState(seed);
        const auto r = UtilProduceDealer::Produce(&cats, &mode, &res);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->EQPCardList, std::vector<std::string>{"eqp_sword"}) << "seed " << seed;
        const int others = static_cast<int>(r->NoneEQPCardList.size());
        // 4 draws: the one equipment card, the other three money (1 or 2 each) or other cards.
        EXPECT_GE(r->Money, 3 - others);
        EXPECT_LE(r->Money, 2 * (3 - others));
        for (const std::string& k : r->NoneEQPCardList) EXPECT_EQ(k, "card_a") << "weight 0 is never drawn";
    }
}

TEST(LootRollTest, ConfigurationErrorsGiveNoneWithTheirLine) {
    struct Case {
        Cat category;
        const char* line;
    } cases[] = {{Cat::Money, "配置有误，金额还是0"},
                 {Cat::EQPCard, "配置有误，装备卡没配"},
                 {Cat::NoneEQPCard, "配置有误，非装备卡没配"},
                 {Cat::Enemy, "配置有误，敌人池没配"},
                 {Cat::ExeCard, "配置有误，执行卡池没配"}};
    UtilProduceResourceConf res;
    res.MoneyProduceRng = {0, 0};
    ProduceCategoryProcModeConf mode;
    for (const Case& c : cases) {
        LogCapture log;
        const std::vector<ProduceCategoryConf> cats{{Cat::None, 100}, {c.category, 100}};
        EXPECT_FALSE(UtilProduceDealer::Produce(&cats, &mode, &res).has_value());
        EXPECT_EQ(log.Count(c.line), 1);
    }
    LogCapture log;
    const std::vector<ProduceCategoryConf> none;
    EXPECT_FALSE(UtilProduceDealer::Produce(&none, &mode, &res).has_value());
    EXPECT_EQ(log.Count("没有配置产出类型和权重错误！"), 1);
    const std::vector<ProduceCategoryConf> cats{{Cat::None, 100}};
    EXPECT_FALSE(UtilProduceDealer::Produce(&cats, nullptr, &res).has_value());
    EXPECT_FALSE(UtilProduceDealer::Produce(&cats, &mode, nullptr).has_value());

    // Enemies and executable cards repeat; IsCategoryUnique gives an empty roll, warned once.
    res.Enemies = Things({{"e_wolf", 100}});
    res.ExeCards = Things({{"exe_x", 100}});
    mode.CategoryPickTimesRng = {3, 3};
    const std::vector<ProduceCategoryConf> repeat{{Cat::Enemy, 100}};
    const auto r = UtilProduceDealer::Produce(&repeat, &mode, &res);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->EnemyNameKeyList, (std::vector<std::string>{"e_wolf", "e_wolf", "e_wolf"}));
    mode.IsCategoryUnique = true;
    LogCapture unique;
    for (int i = 0; i < 2; ++i) {
        const auto empty = UtilProduceDealer::Produce(&repeat, &mode, &res);
        ASSERT_TRUE(empty.has_value());
        EXPECT_TRUE(empty->EnemyNameKeyList.empty());
    }
    EXPECT_LE(unique.Count("IsCategoryUnique"), 1);
}

TEST(LootRollTest, OverlaysWorkOnCopiesAndReplaceEntriesByKey) {
    UtilProduceResourceConf base;
    base.NoneEQPCards = Things({{"a", 1}, {"b", 2}});
    UtilProduceResourceConf over;
    over.MoneyProduceRng = {5, 9};
    over.NoneEQPCards = Things({{"a", 7}, {"c", 3}});
    over.Enemies = Things({{"e", 1}});
    UtilProduceResourceConf roll = base.CloneMe();
    roll.SuperimposedByOtherOne(&over);
    ASSERT_TRUE(roll.NoneEQPCards.has_value());
    std::vector<std::pair<std::string, int>> got;
    for (const auto& e : *roll.NoneEQPCards) got.emplace_back(e.NameKey, e.Weight);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"b", 2}, {"a", 7}, {"c", 3}}));
    EXPECT_EQ(roll.MoneyProduceRng, (Crdnt{5, 9}));
    ASSERT_TRUE(roll.Enemies.has_value()) << "a missing list is made";
    EXPECT_EQ(base.NoneEQPCards->size(), 2u) << "the base a later roll reads is unchanged";
    EXPECT_EQ(base.NoneEQPCards->front().Weight, 1);
    EXPECT_FALSE(base.Enemies.has_value());
    over.MoneyProduceRng = {-1, 4};
    roll.SuperimposedByOtherOne(&over);
    EXPECT_EQ(roll.MoneyProduceRng, (Crdnt{5, 9})) << "a negative end keeps the range";

    ProduceCategoryConfInspector weights;
    weights.W_ExeCard = 3;
    weights.W_Money = 5;
    weights.W_Enemy = -1;
    const auto list = weights.GetCategoryConfList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Category, Cat::Money);
    EXPECT_EQ(list[1].Category, Cat::ExeCard);
    EXPECT_EQ(list[1].Weight, 3);
}

}  // namespace
