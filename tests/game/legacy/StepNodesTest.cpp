// The step-node kinds in a run: the fight's start situation, the chest's and the shop's rolls
// over the chapter's drop configurations, the loot roll's layers, and the run effect and the
// developer command that make and enter a node.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Random.h"
#include "game/core/ObjectMaker.h"
#include "game/legacy/PathMapCtrlView.h"
#include "game/legacy/PathMapGenerator.h"
#include "game/legacy/LegacyRunFixture.h"
#include "game/legacy/PathMapData.h"
#include "game/legacy/StepNodes.h"
#include "game/legacy/UIHelper.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/RunFixture.h"
#include "game/run/UtilProduceDealer.h"
#include "game/ui_menus/UIDevModel.h"
#include "support/LogCapture.h"

// Runs single step nodes and whole maps on the run fixture, which supplies the run and the
// chapter's configuration objects. Nodes are made directly, by the generator, or through an effect
// and a developer command, and are then judged by their data or by their log lines. Rolls that
// depend on chance are tied to fixed seeds or bounded by weights.
class StepNodesTest : public LegacyRunTest {};

TEST_F(StepNodesTest, NoSurpriseFightBeforePhaseThree) {
    std::map<int, std::set<StageKinds::EStartSituation>> seen;
    SNFight fight;
    // One fight serves all draws, as PhaseNo is set anew before each. Over 120 seeds, phases 0 to
    // 2 must give a single situation, phase 3 exactly two, and phase 7 must include being
    // surprised.
    for (int phase : {0, 1, 2, 3, 7})
        for (uint32_t seed = 1; seed <= 120; ++seed) {
            eng::Random::InitState(seed);
            fight.PhaseNo = phase;
            seen[phase].insert(fight.DrawStartSituation());
        }
    for (int phase : {0, 1, 2}) EXPECT_EQ(seen[phase].size(), 1u) << phase;
    EXPECT_EQ(seen[3].size(), 2u);
    EXPECT_EQ(seen[7].count(StageKinds::EStartSituation::BeSurpriseAttack), 1u);
}

TEST_F(StepNodesTest, AChestsContentIsRolledOnceAndTheShopStocksCards) {
    SNChest chest;
    chest.PhaseNo = 2;
    chest.GenNodeData();
    ASSERT_TRUE(chest.ContainThings.has_value());
    // A copy, so that a second roll inside EnterNodeDo would show as a difference below.
    const ProduceResult held = *chest.ContainThings;
    // A chest may hold money, equipment cards or both, but not nothing. The money bound below
    // therefore applies only when there is money.
    EXPECT_GT(held.Money + static_cast<int>(held.EQPCardList.size()), 0);
    if (held.Money > 0) {
        EXPECT_GE(held.Money, 20) << "the chest's own range lies over the common one";
    }
    chest.EnterNodeDo();
    chest.EnterNodeDo();
    EXPECT_EQ(chest.ContainThings->Money, held.Money);
    EXPECT_EQ(chest.ContainThings->EQPCardList, held.EQPCardList);

    SNShop shop;
    shop.PhaseNo = 1;
    shop.GenNodeData();
    ASSERT_TRUE(shop.GetInventory().has_value());
    ASSERT_FALSE(shop.GetInventory()->empty());
    const size_t before = shop.GetInventory()->size();
    shop.DeleteInventoryCard(shop.GetInventory()->front().get());
    EXPECT_EQ(shop.GetInventory()->size(), before - 1);

    eng::Destroy(Conf("Businessman"));
    // The step lets the engine finish the removal before the stock roll looks for the
    // configuration.
    eng::Engine::Step();
    EXPECT_FALSE(SNShop::GetTradeCards(1).has_value()) << "no Businessman configuration, no stock";
}

TEST_F(StepNodesTest, ALayersEntriesReplaceOneKeyForThatRollOnly) {
    const std::vector<NameKeyThingConf> all = UtilProduceDealer::LoadAllNoneEQPToNameKeyConfList();
    ASSERT_GE(all.size(), 3u);
    const std::string key = all.front().NameKey;
    auto* go = eng::GameObject::Create("Loot");
    auto* conf = go->AddComponent<UtilProduceConfMB>();
    conf->ProduceCategoryDefines.W_NoneEQPCard = 100;
    // Equal bounds fix the number of picks at 60, which makes the counts below comparable.
    conf->CategoryProcModeConf.CategoryPickTimesRng = {60, 60};
    auto count = [&](const std::vector<const UtilProduceResourceConf*>* layers) {
        auto ret = UtilProduceDealer::Produce(conf, layers);
        EXPECT_TRUE(ret.has_value());
        int n = 0;
        // A failed EXPECT does not end the lambda, so a roll without result falls back to an empty
        // list instead of being dereferenced.
        for (const std::string& k : ret ? ret->NoneEQPCardList : std::vector<std::string>{}) n += k == key;
        return n;
    };
    UtilProduceResourceConf heavy, none;
    heavy.MoneyProduceRng = none.MoneyProduceRng = {-1, -1};
    // A weight of 1,000,000 outweighs the other cards so far that nearly all 60 picks give this
    // key; asking for 55 leaves room for a few others.
    heavy.NoneEQPCards = std::vector<NameKeyThingConf>{{"", key, 1'000'000}};
    none.NoneEQPCards = std::vector<NameKeyThingConf>{{"", key, 0}};
    eng::Random::InitState(9);
    const std::vector<const UtilProduceResourceConf*> heavyOnly{&heavy};
    EXPECT_GE(count(&heavyOnly), 55);
    // Two layers naming the key: one entry, with the later weight.
    const std::vector<const UtilProduceResourceConf*> both{&heavy, &none};
    // If both entries were kept, the heavy one would still win almost every pick. Zero hits show
    // that the later layer replaced it.
    EXPECT_EQ(count(&both), 0);
    // No layers: the original lists again, the key at its default weight.
    EXPECT_LT(count(nullptr), 55);
}

TEST_F(StepNodesTest, TheRunEffectAndTheDeveloperCommandEnterNodesOnAnEarlierMap) {
    auto* dev = eng::GameObject::Create("DevModel")->AddComponent<UIDevModel>();
    auto effect = ObjectMaker::MakeObjectByName<LogicEffect>("LE_RunStepNode");
    ASSERT_NE(effect, nullptr);
    effect->ParseParamsStr("SNChest");
    {
        LogCapture log(eng::LogLevel::Log);
        // Without a map on the run, both the command and the effect must return without entering a
        // node.
        dev->EnterBossRoom();
        effect->RunEffect();
        EXPECT_FALSE(log.Has("[SNChest]")) << "no earlier map";
        EXPECT_FALSE(log.Has("entered a boss node"));
    }
    auto* view = eng::GameObject::Create("EarlierMap", Run()->gameObject())->AddComponent<PathMapCtrlView>();
    eng::Random::InitState(4);
    view->GenMapFromConf(PathMapDataConf("chapter_default.json"));
    // The chest is not on the map. The phase 3 in its log line comes from the node the player
    // stands on, so a set value makes it recognisable.
    view->CurrNode->PhaseNo = 3;
    Run()->PathMap = view;
    {
        LogCapture log(eng::LogLevel::Log);
        effect->RunEffect();
        EXPECT_TRUE(log.Has("[SNChest] phase 3 holds"));
        dev->EnterBossRoom();
        EXPECT_TRUE(log.Has("EnterBossRoom: entered a boss node"));
    }
    // Takes the map off the run again, so that it is not left pointing at the view during
    // tear-down.
    Run()->PathMap = nullptr;
}

TEST_F(StepNodesTest, TheDeveloperMapIsAStartAndAStockedShopAfterIt) {
    eng::Random::InitState(3);
    StepPhaseList map = PathMapGenerator::GenDevMap();
    ASSERT_EQ(map.size(), 2u);
    ASSERT_EQ(map[0]->FrameList.size(), 1u);
    ASSERT_EQ(map[1]->FrameList.size(), 1u);
    // Comparing whole lists checks both the target and that it is the only link.
    EXPECT_EQ(map[0]->FrameList[0]->LinkNextList, std::vector<StepFrame*>{map[1]->FrameList[0].get()});
    ASSERT_EQ(map[0]->FrameList[0]->NodeList.size(), 1u);
    ASSERT_EQ(map[1]->FrameList[0]->NodeList.size(), 1u);
    StepNode* start = map[0]->FrameList[0]->NodeList[0].get();
    // The cast gives null for any other kind, and the ASSERT below stops the test before shop is
    // used.
    auto* shop = dynamic_cast<SNShop*>(map[1]->FrameList[0]->NodeList[0].get());
    EXPECT_STREQ(start->ClassName(), "SNStart");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->PhaseNo, 1);
    EXPECT_EQ(start->LinkNextList, std::vector<StepNode*>{shop});
    ASSERT_TRUE(shop->GetInventory().has_value());
    EXPECT_EQ(shop->GetInventory()->size(), 4u) << "the Businessman roll of phase 1 (phase 0's configuration)";
}
