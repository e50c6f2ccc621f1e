/*
 * Writes small artifact definitions into the Comm, Boss, character and class folders, loads them,
 * and checks which keys end up in which list, in what order and with which log lines. It then
 * follows a definition after loading: its price and weight are worked out, copies are handed out
 * for production, and dealers are built from its rows. A recurring rule is who owns what: the
 * resource cache, the loader, each copy and each dealer hold separate data, so a change to one
 * must not show in another.
 */
#include <climits>

#include "ArtifactsFixture.h"
#include "engine/core/Resources.h"

namespace {

class LoaderTest : public ArtifactsTest {};

TEST_F(LoaderTest, FoldersLoadInCharactorOrderAndAClassFolderServesEveryCharactorOfIt) {
    WriteLA("Comm", "la_c2");
    WriteLA("Comm", "la_c1");
    WriteLA("Boss", "la_boss");
    WriteLA("A", "la_a");
    WriteLA("A", "la_dupAW");
    WriteLA("W", "la_dupAW");  // A comes before W
    WriteLA("W", "la_dupWB");
    WriteLA("W", "la_w");
    // A file without a key costs one error and is skipped alone; la_zzAfterNoKey shows that the
    // rest of the folder still loads.
    WriteLA("W", "la_zNoKey", {{"Key", ""}});
    WriteLA("W", "la_zzAfterNoKey");
    WriteLA("B", "la_b1");
    WriteLA("B", "la_dupWB");  // W comes before B
    WriteLA("B", "la_zAfterDup");
    WriteLA("C", "la_noSuchCharactor");
    auto& loader = Load();

    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Conf_LegendArtifacts/W/有重复key的神器：la_dupAW, key=la_dupAW"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Conf_LegendArtifacts/B/有重复key的神器：la_dupWB, key=la_dupWB"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Conf_LegendArtifacts/W/有未设置key的神器：la_zNoKey"), 1);
    // Two duplicates and one missing key make three errors. Folder C belongs to no known character
    // and is left out without a line.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 3);

    EXPECT_EQ(KeysOf(loader.CommLADict()), (std::vector<std::string>{"la_c1", "la_c2"}));
    EXPECT_EQ(KeysOf(loader.BossLADict()), std::vector<std::string>{"la_boss"});
    const auto& byCharactor = loader.CharactorLADict();
    ASSERT_EQ(byCharactor.size(), 2u);
    EXPECT_EQ(KeysOf(byCharactor.at("A")),
              (std::vector<std::string>{"la_a", "la_dupAW", "la_dupWB", "la_w", "la_zzAfterNoKey"}));
    // W is loaded before B, so the class artifacts come first here, while in A's list they follow
    // A's own. la_dupAW is absent because W's version lost to A's, and a key from A's folder is
    // not shared with B.
    EXPECT_EQ(KeysOf(byCharactor.at("B")),
              (std::vector<std::string>{"la_dupWB", "la_w", "la_zzAfterNoKey", "la_b1", "la_zAfterDup"}));
    // Comm gives 2, Boss 1, A 2, W 3 and B 2; a key shared by two characters counts once.
    EXPECT_EQ(loader.Dict().size(), 10u);
    EXPECT_EQ(loader.GetDefine("la_noSuchCharactor", false), nullptr);
    // The class folder's one definition is shared by both characters' lists.
    EXPECT_EQ(byCharactor.at("A")[3], byCharactor.at("B")[1]);
}

TEST_F(LoaderTest, PricesIconsAndWeightsAreReadyAfterLoading) {
    // The percentage is added to a base of 168: 10 gives 184.8, shown as 185, and 1 gives 169.68,
    // shown as 170. Results of zero or less are raised to 1, and INT_MAX percent, about 3.6
    // billion, is held at INT_MAX instead of overflowing.
    const std::pair<int, int> prices[] = {{0, 168},  {10, 185},  {25, 210}, {-50, 84},
                                          {-100, 1}, {-1000, 1}, {1, 170},  {INT_MAX, INT_MAX}};
    for (const auto& [percent, price] : prices) {
        LegendArtifactDefine def;
        def.FloatPriceInShop = percent;
        EXPECT_EQ(def.GetPrice(), price) << percent;
    }
    WriteLA("Comm", "la_priced", {{"FloatPriceInShop", 10}, {"ProduceWeight", -5}});
    auto& loader = Load();
    auto def = loader.GetDefine("la_priced", false);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->PriceDisp, 185);
    EXPECT_EQ(def->GetIconPath(), "Sprites/UI/LegendArtifact/la_priced");
    // A negative weight is raised to 0 during loading, with one warning.
    EXPECT_EQ(def->ProduceWeight, 0);
    EXPECT_EQ(def->GetWeight(), 0);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "ProduceWeight -5"), 1);
    // The loader keeps its own copy: the resource cache's object is as the file gave it.
    auto cached = eng::Resources::Load<LegendArtifactDefine>("Conf_LegendArtifacts/Comm/la_priced");
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(cached.get(), def.get());
    EXPECT_EQ(cached->ProduceWeight, -5);
}

TEST_F(LoaderTest, ProducibleCopiesLeaveOutTheBlackListAndTheLockWithoutItsTalent) {
    WriteLA("Comm", "la_comm");
    WriteLA("Comm", "la_lockEveryFight");
    WriteLA("Boss", "la_boss");
    WriteLA("A", "la_a");
    WriteLA("A", "la_aBlack");
    WriteLA("B", "la_b");
    Charactor("A").BlackLAInLib = {"la_aBlack"};
    auto& loader = Load();

    auto list = loader.GetAllDefineToProduce("A");
    // The character's own artifacts come first, then Comm, then Boss. la_b is missing because it
    // belongs to another character.
    EXPECT_EQ(KeysOf(list), (std::vector<std::string>{"la_a", "la_comm", "la_boss"}));
    EXPECT_NE(list[0], loader.GetDefine("la_a", false));  // a copy

    // The talent is looked up on each call, so la_lockEveryFight appears in its Comm place without
    // a reload.
    profile->SaveTalent("talV3_cardLock", 1);
    EXPECT_EQ(KeysOf(loader.GetAllDefineToProduce("A")),
              (std::vector<std::string>{"la_a", "la_comm", "la_lockEveryFight", "la_boss"}));
    // Without a definition the black list is not read.
    EXPECT_EQ(KeysOf(loader.GetAllDefineToProduce("Nobody")),
              (std::vector<std::string>{"la_comm", "la_lockEveryFight", "la_boss"}));
}

TEST_F(LoaderTest, DealersAreMadeFreshFromTheFirstRowWithTheirOwnParameters) {
    nlohmann::json rows = nlohmann::json::array();
    // Two rows share StageWin with different parameters; the checks expect 4, so the earlier row
    // wins and 99 is not reached.
    rows.push_back({{"TriggerAt", int(ETrigger::StageWin)},
                    {"Dealer", {{"ClassName", "TestRecDealer"}, {"Param", {{"IntParam", 4}}}}}});
    rows.push_back({{"TriggerAt", int(ETrigger::StageWin)},
                    {"Dealer", {{"ClassName", "TestRecDealer"}, {"Param", {{"IntParam", 99}}}}}});
    rows.push_back({{"TriggerAt", int(ETrigger::StageReady)}, {"Dealer", {{"ClassName", "NoSuchDealer"}}}});
    rows.push_back({{"TriggerAt", int(ETrigger::CardPlay)}, {"Dealer", {{"ClassName", "TestRecDealer"}}}});
    rows.push_back({{"TriggerAt", int(ETrigger::GetMe)}, {"Dealer", {{"ClassName", ""}}}});
    WriteLA("Comm", "la_rows", {{"DealerList", rows}});
    auto& loader = Load();
    auto def = loader.GetDefine("la_rows", true);
    ASSERT_NE(def, nullptr);

    auto a = LegendArtifactDefine::GetEffectDealer<LAEffectDealer>(def->GetDealerConfByTriggerAt(ETrigger::StageWin));
    auto b = LegendArtifactDefine::GetEffectDealer<LAEffectDealer>(def->GetDealerConfByTriggerAt(ETrigger::StageWin));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->orgParams.IntParam, 4);
    a->orgParams.IntParam = 7;  // the dealer's own copy
    EXPECT_EQ(def->GetDealerConfByTriggerAt(ETrigger::StageWin)->Param.IntParam, 4);
    // Neither the copy's row nor the loader's own definition sees the 7 written into the dealer.
    EXPECT_EQ(loader.GetDefine("la_rows", false)->DealerList[0].Dealer.Param.IntParam, 4);

    EXPECT_EQ(def->GetDealerConfByTriggerAt(ETrigger::AfterCardRunEff), nullptr);
    EXPECT_EQ(
        LegendArtifactDefine::GetEffectDealer<LAEffectDealer>(def->GetDealerConfByTriggerAt(ETrigger::StageReady)),
        nullptr);
    EXPECT_EQ(def->GetDealerOnGet(), nullptr);
    // A trigger with no row and a class name nobody knows both give null silently. This count has
    // to come before the card-play request, which does log.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 0);
    EXPECT_EQ(def->GetDealerOnCardPlay(), nullptr);  // an LAEffectDealer is not a card-play dealer
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "can not make object : TestRecDealer"), 1);
}

TEST_F(LoaderTest, ACopyTakesNoStageLongDealerAlong) {
    WriteLA("Comm", "la_stay", Recording());
    auto& loader = Load();
    auto def = loader.GetDefine("la_stay", true);
    LAStayDealer* stay = def->InitAndGetStayDealerInStage();
    ASSERT_NE(stay, nullptr);
    EXPECT_EQ(stay->Owner, def.get());
    EXPECT_EQ(def->GetTipTxt(), "tip of la_stay");
    auto copy = LegendArtifactConfLoader::Clone(*def);
    EXPECT_FALSE(copy->RuntimeStayDealerInStage);
    EXPECT_EQ(copy->GetTipTxt(), "");
    EXPECT_EQ(Seen, std::vector<std::string>{"Init:la_stay"});
    // def was itself a copy, so starting its dealer leaves the loader's definition without one.
    EXPECT_FALSE(loader.GetDefine("la_stay", false)->RuntimeStayDealerInStage);
    // A second start finishes the dealer still running before making the next one.
    EXPECT_NE(def->InitAndGetStayDealerInStage(), nullptr);
    EXPECT_EQ(Seen, (std::vector<std::string>{"Init:la_stay", "Finish:la_stay", "Init:la_stay"}));
}

}  // namespace
