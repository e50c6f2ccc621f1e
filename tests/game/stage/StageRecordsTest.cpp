// The run mode's settings records that no step reads: the item-production and path-map node
// settings of the configuration tree, the earlier chapter records, the stage award, trade and
// container-drop settings and the developer object, built from fixture assets by name.
#include <nlohmann/json.hpp>

#include "StageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/GameAPPGlobal.h"
#include "game/map/ChapterConfigs.h"
#include "game/map/ModeDev.h"
#include "game/map/StageDropConfs.h"

using nlohmann::json;

class StageRecordsTest : public StageTest {
protected:
    // A template of one object carrying the component with those fields (a path of its own:
    // templates are kept once read).
    eng::GameObject* Built(const std::string& type, const json& fields) {
        // The counter makes each path new within a test: two ModeDev builds give
        // "Prefabs/Fixture_ModeDev_1" and "Prefabs/Fixture_ModeDev_2".
        const std::string path = "Prefabs/Fixture_" + type + "_" + std::to_string(++built);
        json component = {{"type", type}, {"fields", fields}};
        json t = {{"name", type}, {"components", json::array({component})}};
        WriteTemplate(path, t);
        return eng::Templates::Instantiate(path);
    }
    // T and the type string must name the same component. Null comes back when the template can't
    // be instantiated or the object lacks a T, so callers assert on the result before reading it.
    template <class T>
    T* Make(const std::string& type, const json& fields) {
        eng::GameObject* go = Built(type, fields);
        return go ? go->GetComponent<T>() : nullptr;
    }
    int built = 0;
};

// One template holds two children with different settings components, which checks that nested
// children and lists of records are both filled from JSON.
TEST_F(StageRecordsTest, ItemProductionAndNodeSettingsAreFoundWithTheirFields) {
    WriteTemplate("Prefabs/Fixture_Tree", json::parse(R"({"name": "Tree", "children": [
      {"name": "Produce", "components": [
        {"type": "ItemV3ProduceConf", "fields": {"ProducePercent": 35, "Amt": 2}}]},
      {"name": "Nodes", "components": [
        {"type": "PathMapV3ChapterGenConfGO", "fields": {"NodeGenConfList": [
          {"NodeType": "PMN_Shop", "Priority": 3, "AmtRangeDefList": [{"Weight": 60, "AmtRange": [1, 2]}],
           "DistanceRng": [2, 5], "DoNotBlock": true, "EvenlyDstrbtByDistance": true},
          {"NodeType": "PMN_Rest"}]}}]}]})"));
    eng::GameObject* tree = eng::Templates::Instantiate("Prefabs/Fixture_Tree");
    ASSERT_NE(tree, nullptr);
    auto* produce = tree->Find("Produce")->GetComponent<ItemV3ProduceConf>();
    ASSERT_NE(produce, nullptr);
    EXPECT_EQ(produce->ProducePercent, 35);
    EXPECT_EQ(produce->Amt, 2);
    auto* nodes = tree->Find("Nodes")->GetComponent<PathMapV3ChapterGenConfGO>();
    ASSERT_NE(nodes, nullptr);
    // This has to be an ASSERT: a failed EXPECT would carry on and index entries 0 and 1 of a
    // shorter list.
    ASSERT_EQ(nodes->NodeGenConfList.size(), 2u);
    const PathMapV3NodeGenConf& shop = nodes->NodeGenConfList[0];
    EXPECT_EQ(shop.NodeType, "PMN_Shop");
    EXPECT_EQ(shop.Priority, 3);
    ASSERT_EQ(shop.AmtRangeDefList.size(), 1u);
    EXPECT_EQ(shop.AmtRangeDefList[0].GetWeight(), 60);
    // A range written as a two-number array fills x and then y, so [1, 2] gives y = 2.
    EXPECT_EQ(shop.AmtRangeDefList[0].AmtRange.y, 2);
    EXPECT_EQ(shop.DistanceRng.x, 2);
    EXPECT_EQ(shop.DistanceRng.y, 5);
    EXPECT_TRUE(shop.DoNotBlock && shop.EvenlyDstrbtByDistance);
    // The defaults of an entry that gives only its kind.
    const PathMapV3NodeGenConf& rest = nodes->NodeGenConfList[1];
    EXPECT_EQ(rest.Priority, 1);
    EXPECT_TRUE(rest.AmtRangeDefList.empty());
    EXPECT_EQ(rest.DistanceRng.x, 0);
    // With no DistanceRng in the JSON the range runs from 0 to 999.
    EXPECT_EQ(rest.DistanceRng.y, 999);
    EXPECT_FALSE(rest.DoNotBlock || rest.EvenlyDstrbtByDistance);

    // The shipped tree's lookups hand back the records, defaults and all.
    auto* produceNode = Node("Chapter_1/StepPhase_ItemDrop_Shop/Produce");
    auto* shopConf = produceNode->AddComponent<ItemV3ProduceConf>();
    // Argument 1 leads to the Chapter_1 branch built just above. Comparing pointers shows that the
    // lookup returns that very component and not a copy of it.
    EXPECT_EQ(mgr->GetItemV3ShopProduceConf(1), shopConf);
    EXPECT_EQ(shopConf->Amt, 1);
    // The log line carries the full path that was looked up, and one call must write it once.
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "GetItemV3ShopProduceConf Load :Chapter_1/StepPhase_ItemDrop_Shop/Produce"), 1);
}

// Empty objects stand at two depths, a stage and a whole chapter, so defaults are checked for a
// record inside a filled parent as well as for an empty parent.
TEST_F(StageRecordsTest, ChapterRecordsReadAsAnAssetWithTheirDefaults) {
    WriteAll(root / "Conf_Chapter" / "ChapterConfigs.json", R"({"Confs": [
      {"StageConfs": [
        {"DifficultyDegree": 140, "EnemyConfs": [{"EnemyName": "Enemy001"}],
         "CompleteCardAwardConfs": [{"AwardName": "a", "BSLocNameKey": "k"}]},
        {}]},
      {}]})");
    // The asset name is the file's path below root without ".json", so the file has to be written
    // before this load.
    auto conf = GameAPPGlobal::LoadConfAsset<ChapterConfigs>("Conf_Chapter/ChapterConfigs");
    ASSERT_NE(conf, nullptr);
    ASSERT_EQ(conf->Confs.size(), 2u);
    ASSERT_EQ(conf->Confs[0].StageConfs.size(), 2u);
    const StageConf& first = conf->Confs[0].StageConfs[0];
    EXPECT_EQ(first.DifficultyDegree, 140);
    ASSERT_EQ(first.EnemyConfs.size(), 1u);
    EXPECT_EQ(first.EnemyConfs[0].EnemyName, "Enemy001");
    EXPECT_EQ(first.EnemyConfs[0].Weight, 10000);
    ASSERT_EQ(first.CompleteCardAwardConfs.size(), 1u);
    EXPECT_EQ(first.CompleteCardAwardConfs[0].BSLocNameKey, "k");
    EXPECT_EQ(first.CompleteCardAwardConfs[0].Weight, 10000);
    // The second stage is {}, so its difficulty is the default of 100 and not the 140 of its
    // neighbour.
    EXPECT_EQ(conf->Confs[0].StageConfs[1].DifficultyDegree, 100);
    EXPECT_TRUE(conf->Confs[1].StageConfs.empty());
}

// Levels index the list from zero, and a level outside it takes the last entry. With [3, 5, 8],
// level 1 needs 5, while 3, 40 and -1 all need 8; a negative level does not fall back to the first
// entry.
TEST_F(StageRecordsTest, FragmentNeedIsTheLevelsEntryOrTheLastOne) {
    WriteTemplate("Prefabs/Fixture_Manager", json::parse(R"({"name": "Manager", "components": [
      {"type": "NormalModeConfMGR"},
      {"type": "ConfLAFragment", "fields": {"NeedLAFragPerLevel": [3, 5, 8]}}]})"));
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/Fixture_Manager");
    ASSERT_NE(go, nullptr);
    auto* frag = go->GetComponent<ConfLAFragment>();
    ASSERT_NE(frag, nullptr);
    // The test never assigns LAFragmentConf, so this shows that the manager picks up the component
    // sitting on its own object.
    EXPECT_EQ(go->GetComponent<NormalModeConfMGR>()->LAFragmentConf.Get(), frag) << "the manager holds its template's";
    const struct {
        int lv, need;
    } table[] = {{0, 3}, {1, 5}, {2, 8}, {3, 8}, {40, 8}, {-1, 8}};
    for (auto& row : table) EXPECT_EQ(frag->GetSyntheticNeedAmt(row.lv), row.need) << row.lv;
    // With an empty list there is no last entry to fall back on: the answer is 0, along with a
    // single warning.
    frag->NeedLAFragPerLevel.clear();
    EXPECT_EQ(frag->GetSyntheticNeedAmt(0), 0);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "no fragment amounts"), 1);
}

// Three entries cover the cases: a light card, a card whose weight is left to the default of
// 10000, and a key that yields no card.
TEST_F(StageRecordsTest, StageCardAwardDrawsDistinctCardsByWeightAndSkipsKeysNoFactoryMakes) {
    auto* award = Make<ConfStageCardAward>("ConfStageCardAward", json::parse(R"({"AwardCardConfList": [
      {"CardType": 1, "CardKey": "bs_sup_item_regen_hp_3", "Weight": 10},
      {"CardKey": "bs_att_item_flyingKnife"},
      {"CardKey": "no_factory_knows", "Weight": 5}]})"));
    ASSERT_NE(award, nullptr);
    ASSERT_EQ(award->AwardCardConfList.size(), 3u);
    EXPECT_EQ(award->AwardCardConfList[0].CardType, GenCardInfo::ECardType::SUP);
    EXPECT_EQ(award->AwardCardConfList[1].Weight, 10000);

    // Asked for more than there are: every entry once, the unknown key left out.
    auto all = award->GetBSCards(9);
    // Nine are asked for and three entries exist; each is drawn at most once and the unknown key
    // drops out, leaving two.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0], nullptr);
    EXPECT_NE(all[1], nullptr);
    // Zero and negative amounts both give an empty list.
    EXPECT_TRUE(award->GetBSCards(0).empty());
    EXPECT_TRUE(award->GetBSCards(-2).empty());
    // One card: the heavy entry nearly always.
    eng::Random::InitState(77);
    int knives = 0;
    for (int i = 0; i < 50; ++i) {
        auto one = award->GetBSCards(1);
        // An empty result is allowed, because the single draw may land on the key that makes no
        // card.
        ASSERT_LE(one.size(), 1u);
        knives += !one.empty() && std::string(one[0]->ClassName()) == "PC_ItemAttCard";
    }
    // The weights add up to 10 + 10000 + 5 = 10015, so a proportional draw misses the knife about
    // 15 times in 10015, or 0.07 times in fifty. The bound leaves room for two misses.
    EXPECT_GE(knives, 48);
}

// Type 1 appears twice, with the empty entry second, so returning the wrong duplicate would show
// up as a missing item list.
TEST_F(StageRecordsTest, ContainerDropsAreFoundByTypeAndTradesKeepTheirRange) {
    auto* drops = Make<ConfStageContainerDrops>("ConfStageContainerDrops", json::parse(R"({"DropConfs": [
      {"ContainerType": 1, "ItemConfList": [{"ContainThingType": 1, "NameKey": "coin", "AmtRng": {"x": 2, "y": 4}}]},
      {"ContainerType": 1, "ItemConfList": []},
      {"ItemConfList": [{"NameKey": "jar_thing"}]}]})"));
    ASSERT_NE(drops, nullptr);
    const auto* barrel = drops->GetDropConfByContainerType(int(NormalModeConfMGR::EContainerType::BarrelBox));
    ASSERT_NE(barrel, nullptr);
    // The address is compared because the lookup returns a pointer into DropConfs itself; such a
    // pointer is good only while that list isn't resized.
    EXPECT_EQ(barrel, &drops->DropConfs[0]) << "the first entry of the type";
    ASSERT_EQ(barrel->ItemConfList.size(), 1u);
    EXPECT_EQ(barrel->ItemConfList[0].ContainThingType, ContainThingInfo::EType::Money);
    // Here the range is written as an object with x and y, where the node settings above use a
    // two-number array.
    EXPECT_EQ(barrel->ItemConfList[0].AmtRng.y, 4);
    EXPECT_EQ(barrel->ItemConfList[0].Weight, 10000);
    // The third entry names no ContainerType and is still found as Jar, which makes Jar the
    // default type.
    const auto* jar = drops->GetDropConfByContainerType(int(NormalModeConfMGR::EContainerType::Jar));
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->ItemConfList[0].NameKey, "jar_thing");
    EXPECT_EQ(jar->ItemConfList[0].AmtRng.x, 1);
    // No entry has type 7, and the lookup answers null instead of falling back to another entry.
    EXPECT_EQ(drops->GetDropConfByContainerType(7), nullptr);

    auto* trade = Make<ConfStageCardTrade>(
        "ConfStageCardTrade",
        json::parse(R"({"TradableCards": [{"CardInfo": {"CardKey": "bs_att_item_flyingKnife"}, "Weight": 3}]})"));
    ASSERT_NE(trade, nullptr);
    // The JSON gives no CardAmtRange, so the trade keeps its default of 5 to 10 cards.
    EXPECT_EQ(trade->CardAmtRange.x, 5);
    EXPECT_EQ(trade->CardAmtRange.y, 10);
    ASSERT_EQ(trade->TradableCards.size(), 1u);
    EXPECT_EQ(trade->TradableCards[0].CardInfo.CardKey, "bs_att_item_flyingKnife");
    EXPECT_EQ(trade->TradableCards[0].Weight, 3);
}

TEST_F(StageRecordsTest, DeveloperObjectReadsItsFieldsAndIsNeverOn) {
    auto* dev = Make<ModeDev>("ModeDev", json::parse(R"({"UseDev": true, "DevChapterNo": 3, "DevStageNo": 4})"));
    ASSERT_NE(dev, nullptr);
    EXPECT_TRUE(dev->UseDev);
    EXPECT_EQ(dev->DevChapterNo, 3);
    EXPECT_EQ(dev->DevStageNo, 4);
    // UseDev was read as true just above, yet IsDev still answers false: the field alone does not
    // switch developer mode on.
    EXPECT_FALSE(dev->IsDev());
    // An explicit empty object is passed because a default-constructed json value is null, which
    // would put null in the template's "fields".
    auto* plain = Make<ModeDev>("ModeDev", json::object());
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->UseDev);
    EXPECT_EQ(plain->DevChapterNo, 1);
    EXPECT_EQ(plain->DevStageNo, 1);
}
