// The loot roll: its configuration errors, the equipment category that runs dry while the other
// draws go on, repeats of the other lists, IsCategoryUnique, and overlays that leave the lists
// other rolls read alone; the behaviour-series base lists, a thing's own roll handed out at it,
// the names refreshed from the texts, and the third version's money preview.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/BSDefines.h"
#include "game/core/GameAPPGlobal.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/OFTCanBeHit.h"
#include "game/run/UtilProduceDealer.h"
#include "support/LogCapture.h"

namespace {
using Cat = EProduceCategory;

std::vector<NameKeyThingConf> Things(std::initializer_list<std::pair<const char*, int>> rows) {
    std::vector<NameKeyThingConf> out;
    for (const auto& [key, w] : rows) out.push_back({"", key, w});
    return out;
}

// Equipment weighs 1000 against 1 and 1, so missing it in all four draws has a chance of about
// (2/1002)^4, far below one in a billion. Once eqp_sword is taken, just a weight-0 card remains,
// and the category has to drop out; otherwise the later draws would repeat the card or fail.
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
        // With one other card, two draws went to money: at least 2 and at most 4.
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
    // A range of 0 to 0 can yield nothing but 0, which counts as a configuration error for money.
    // The lists are left unset and give the errors of the other four categories.
    res.MoneyProduceRng = {0, 0};
    ProduceCategoryProcModeConf mode;
    for (const Case& c : cases) {
        LogCapture log;
        // The two rows weigh the same and no seed is set here, so the error has to come whichever
        // row a draw would land on.
        const std::vector<ProduceCategoryConf> cats{{Cat::None, 100}, {c.category, 100}};
        EXPECT_FALSE(UtilProduceDealer::Produce(&cats, &mode, &res).has_value());
        EXPECT_EQ(log.Count(c.line), 1);
    }
    LogCapture log;
    // An empty category list is reported with a line of its own, before any resource matters.
    const std::vector<ProduceCategoryConf> none;
    EXPECT_FALSE(UtilProduceDealer::Produce(&none, &mode, &res).has_value());
    EXPECT_EQ(log.Count("没有配置产出类型和权重错误！"), 1);
    // The None category alone is used here, so what ends the roll is the null mode or the null
    // resources and not a missing pool.
    const std::vector<ProduceCategoryConf> cats{{Cat::None, 100}};
    EXPECT_FALSE(UtilProduceDealer::Produce(&cats, nullptr, &res).has_value());
    EXPECT_FALSE(UtilProduceDealer::Produce(&cats, &mode, nullptr).has_value());

    // Enemies and executable cards repeat; IsCategoryUnique gives an empty roll, warned once.
    res.Enemies = Things({{"e_wolf", 100}});
    res.ExeCards = Things({{"exe_x", 100}});
    // Equal ends fix the number of draws at three; the single wolf must then come three times, as
    // this list does not shrink.
    mode.CategoryPickTimesRng = {3, 3};
    const std::vector<ProduceCategoryConf> repeat{{Cat::Enemy, 100}};
    const auto r = UtilProduceDealer::Produce(&repeat, &mode, &res);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->EnemyNameKeyList, (std::vector<std::string>{"e_wolf", "e_wolf", "e_wolf"}));
    mode.IsCategoryUnique = true;
    LogCapture unique;
    for (int i = 0; i < 2; ++i) {
        const auto empty = UtilProduceDealer::Produce(&repeat, &mode, &res);
        // An empty roll still has a value, which tells it apart from the configuration errors
        // above.
        ASSERT_TRUE(empty.has_value());
        EXPECT_TRUE(empty->EnemyNameKeyList.empty());
    }
    // At most one, not exactly one: two rolls run here, and the test also holds if the warning was
    // already given before this capture began.
    EXPECT_LE(unique.Count("IsCategoryUnique"), 1);
}

TEST(LootRollTest, OverlaysWorkOnCopiesAndReplaceEntriesByKey) {
    UtilProduceResourceConf base;
    base.NoneEQPCards = Things({{"a", 1}, {"b", 2}});
    UtilProduceResourceConf over;
    over.MoneyProduceRng = {5, 9};
    over.NoneEQPCards = Things({{"a", 7}, {"c", 3}});
    over.Enemies = Things({{"e", 1}});
    // The overlay changes the object it is called on, so a roll works on a clone and the base
    // stays as configured.
    UtilProduceResourceConf roll = base.CloneMe();
    roll.SuperimposedByOtherOne(&over);
    ASSERT_TRUE(roll.NoneEQPCards.has_value());
    std::vector<std::pair<std::string, int>> got;
    for (const auto& e : *roll.NoneEQPCards) got.emplace_back(e.NameKey, e.Weight);
    // The base a with weight 1 is taken out, b stays, and the overlay's entries go to the end in
    // their own order: b 2, a 7, c 3. The place in the list therefore changes for a replaced key,
    // not just its weight.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"b", 2}, {"a", 7}, {"c", 3}}));
    EXPECT_EQ(roll.MoneyProduceRng, (Crdnt{5, 9}));
    ASSERT_TRUE(roll.Enemies.has_value()) << "a missing list is made";
    // Were the list shared between base and clone, it would hold three entries here and begin with
    // b.
    EXPECT_EQ(base.NoneEQPCards->size(), 2u) << "the base a later roll reads is unchanged";
    EXPECT_EQ(base.NoneEQPCards->front().Weight, 1);
    EXPECT_FALSE(base.Enemies.has_value());
    // One negative end rejects the whole range. Taking over just the valid end would give 5 to 4,
    // a range turned upside down.
    over.MoneyProduceRng = {-1, 4};
    roll.SuperimposedByOtherOne(&over);
    EXPECT_EQ(roll.MoneyProduceRng, (Crdnt{5, 9})) << "a negative end keeps the range";

    ProduceCategoryConfInspector weights;
    weights.W_ExeCard = 3;
    weights.W_Money = 5;
    // Negative weights are left out like the ones not set, so two entries remain of the three
    // assigned here.
    weights.W_Enemy = -1;
    const auto list = weights.GetCategoryConfList();
    ASSERT_EQ(list.size(), 2u);
    // The order follows the categories, not the assignments: ExeCard was set first but comes after
    // Money.
    EXPECT_EQ(list[0].Category, Cat::Money);
    EXPECT_EQ(list[1].Category, Cat::ExeCard);
    EXPECT_EQ(list[1].Weight, 3);
}

// The base lists: equipment of move, attack, projectile attack and support in that order, the
// other cards likewise; a caller's copy never changes what a later caller gets, and another
// configuration loaded in place is read afresh.
TEST(LootRollTest, TheBehaviourSeriesBaseListsKeepTheirOrderAndFollowTheLoadedConfiguration) {
    // Generic because the lists hold different define types, which share the two fields filled
    // here.
    auto row = [](auto& list, const char* key, int weight) {
        list.emplace_back();
        list.back().LocNameKey = key;
        list.back().DefaultGenWeight = weight;
    };
    auto att = std::make_shared<AttackBSDefineSO>();
    auto mov = std::make_shared<MoveBSDefineSO>();
    auto sup = std::make_shared<SupBSDefineSO>();
    // The eight weights all differ, and the rows are filled with attack first while the result
    // must begin with move, so neither a swapped list nor the order of filling can pass unnoticed.
    row(att->AttEQPDefines, "att_eqp", 3);
    row(att->AttPrjtlEQPDefines, "prj_eqp", 4);
    row(att->TargetPosAttDefines, "att_pos", 5);
    row(att->ProjectileAttDefines, "prj", 6);
    row(mov->MoveEQPDefines, "mov_eqp", 2);
    row(mov->MoveBSDefines, "mov", 7);
    row(sup->SupEQPList, "sup_eqp", 1);
    row(sup->DefineList, "sup", 8);
    GameAPPGlobal::Conf_AttBS = att;
    GameAPPGlobal::Conf_MoveBS = mov;
    GameAPPGlobal::Conf_SupBS = sup;
    auto keys = [](const std::vector<NameKeyThingConf>& list) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : list) out.emplace_back(e.NameKey, e.Weight);
        return out;
    };
    using KW = std::vector<std::pair<std::string, int>>;
    auto eqp = UtilProduceDealer::LoadAllEQPToNameKeyConfList();
    // Weights 2, 3, 4, 1 show the lists joined source by source, with no sorting by weight.
    EXPECT_EQ(keys(eqp), (KW{{"mov_eqp", 2}, {"att_eqp", 3}, {"prj_eqp", 4}, {"sup_eqp", 1}}));
    // The same pattern for the rest: move, attack at a target position, projectile attack,
    // support.
    EXPECT_EQ(keys(UtilProduceDealer::LoadAllNoneEQPToNameKeyConfList()),
              (KW{{"mov", 7}, {"att_pos", 5}, {"prj", 6}, {"sup", 8}}));
    eqp.clear();
    EXPECT_EQ(UtilProduceDealer::LoadAllEQPToNameKeyConfList().size(), 4u) << "a copy was cleared, not the list";

    auto other = std::make_shared<MoveBSDefineSO>();
    // Only the move equipment is filled in the new configuration. Its entry must take the first
    // place while the attack and support entries stay; a list remembered from the earlier calls
    // would still show mov_eqp.
    row(other->MoveEQPDefines, "mov_eqp_2", 9);
    GameAPPGlobal::Conf_MoveBS = other;
    EXPECT_EQ(keys(UtilProduceDealer::LoadAllEQPToNameKeyConfList()),
              (KW{{"mov_eqp_2", 9}, {"att_eqp", 3}, {"prj_eqp", 4}, {"sup_eqp", 1}}));
    // Clears the globals so that later tests do not inherit these lists, and checks on the way
    // that absent configurations give an empty list.
    GameAPPGlobal::Conf_AttBS.reset();
    GameAPPGlobal::Conf_MoveBS.reset();
    GameAPPGlobal::Conf_SupBS.reset();
    EXPECT_TRUE(UtilProduceDealer::LoadAllEQPToNameKeyConfList().empty());
}

// A thing's own roll (no base lists): its card drops are described with the thing as dropper;
// no thing or no configuration hands out nothing.
TEST(LootRollTest, AThingsOwnRollIsHandedOutAtItAndItsNamesComeFromTheTexts) {
    eng::Engine::Reset();
    auto* oft = eng::GameObject::Create("Jar")->AddComponent<OFTCanBeHit>();
    oft->NameKey = "oft_jar";
    auto* conf = eng::GameObject::Create("Loot")->AddComponent<UtilProduceConfMB>();
    conf->ProduceCategoryDefines.W_EQPCard = 100;
    conf->ProduceCategoryDefines.W_NoneEQPCard = 100;
    conf->CategoryProcModeConf.CategoryPickTimesRng = {3, 3};
    conf->OverrideResourceConf.EQPCards = Things({{"eqp_sword", 100}});
    conf->OverrideResourceConf.NoneEQPCards = Things({{"card_a", 100}});
    // Both categories weigh 100, so three draws would miss the equipment in one run out of eight
    // (1/2 * 1/2 * 1/2). The seed fixes a run that does draw it; a change in how many random
    // numbers are used before the picks can upset the checks below.
    eng::Random::InitState(5);
    const auto drops = UtilProduceDealer::DealEnemyDropProduce(oft, conf);
    ASSERT_EQ(drops.size(), 3u);
    // Results are collected per category, so this place says nothing about which draw gave the
    // card.
    EXPECT_EQ(drops[0].CardKey, "eqp_sword") << "the equipment cards come first";
    for (size_t i = 1; i < drops.size(); ++i) EXPECT_EQ(drops[i].CardKey, "card_a");
    for (const auto& d : drops) EXPECT_EQ(d.DropperNameKey, "oft_jar");
    EXPECT_TRUE(UtilProduceDealer::DealEnemyDropProduce(nullptr, conf).empty());
    EXPECT_TRUE(UtilProduceDealer::DealEnemyDropProduce(oft, nullptr).empty());
    LogCapture log;
    // W_EQPCard is still 100 while its list is gone. That error ends the whole roll, so card_a is
    // not handed out either.
    conf->OverrideResourceConf.EQPCards.reset();
    EXPECT_TRUE(UtilProduceDealer::DealEnemyDropProduce(oft, conf).empty());
    EXPECT_EQ(log.Count("配置有误，装备卡没配"), 1);

    // The names: the cards' only while the resources hold cards, the enemies' whenever there are any.
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    // The texts are read from the resource root, so the reload has to follow SetRoot.
    eng::Localization::Reload();
    const std::string card = "ui_upgradeLvMax", enemy = "ui_locked";
    // The checks below compare with Translate, so they need a key that has a text of its own; an
    // untranslated key would prove nothing.
    ASSERT_NE(eng::Localization::Translate(card), card);
    conf->OverrideResourceConf.NoneEQPCards = Things({{card.c_str(), 100}});
    conf->OverrideResourceConf.Enemies = Things({{enemy.c_str(), 100}});
    conf->CheckAndRefreshAllLocalName();
    EXPECT_EQ(conf->OverrideResourceConf.NoneEQPCards->front().LocalName, eng::Localization::Translate(card));
    EXPECT_EQ(conf->OverrideResourceConf.Enemies->front().LocalName, eng::Localization::Translate(enemy));
    conf->OverrideResourceConf.NoneEQPCards->front().LocalName = "old";
    // An empty list and an unset one both stand for no cards here, so the enemies must be reached
    // past either.
    conf->OverrideResourceConf.EQPCards = std::vector<NameKeyThingConf>{};
    conf->OverrideResourceConf.NoneEQPCards.reset();
    conf->OverrideResourceConf.Enemies->front().LocalName = "";
    conf->CheckAndRefreshAllLocalName();
    EXPECT_EQ(conf->OverrideResourceConf.Enemies->front().LocalName, eng::Localization::Translate(enemy))
        << "no cards: the enemies still get their names";
    eng::Engine::Reset();
}

TEST(LootRollTest, TheThirdVersionPreviewsOnlyMoneyInItsRange) {
    EXPECT_FALSE(UtilProduceDealerV3::GetProducePreviewByCategoryConfs(nullptr).has_value());
    // An empty list gives no preview, the same as null, whereas a draw that is not money does give
    // one, with 0 in it.
    const std::vector<UtilProduceCategoryConf> none;
    EXPECT_FALSE(UtilProduceDealerV3::GetProducePreviewByCategoryConfs(&none).has_value());
    // The category of this row stays at its default, which the expected 4 to 6 show to be money.
    UtilProduceCategoryConf money, orbs;
    money.IntRng = {4, 6};
    orbs.ProduceCategory = EProduceCategoryV3::SoulOrb;
    orbs.IntRng = {50, 60};
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        eng::Random::InitState(seed);
        const std::vector<UtilProduceCategoryConf> both{money, orbs};
        const auto p = UtilProduceDealerV3::GetProducePreviewByCategoryConfs(&both);
        ASSERT_TRUE(p.has_value());
        seen.insert(p->MoneyToGet);
    }
    // The set is compared whole, so it checks two things: both ends of the money range are
    // reachable within 60 seeds, and nothing from the orbs' 50 to 60 gets into the money.
    EXPECT_EQ(seen, (std::set<int>{0, 4, 5, 6})) << "a soul-orb draw leaves the preview at 0";
}

}  // namespace
