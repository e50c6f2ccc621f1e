/*
 * Adds, removes, saves, reloads and fires artifacts through the session's inventory, then checks
 * the records that the test dealers leave. Recording artifacts append to Seen: trigger number and
 * owner key for an effect, Init or Finish with the key for a stage-long dealer, so one list shows
 * both what ran and in which order. Adding an artifact writes there too, so a test that measures
 * later steps clears Seen first. The dispatch tests reuse this setup to send a fight's worth of
 * triggers through NTFAndRunEffect and to change the list while a pass is running.
 */
#include "ArtifactsFixture.h"
#include "engine/core/Engine.h"
#include "game/fight/StageCtrl.h"
#include "game/map/StageGenerator.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"

namespace {

class InventoryTest : public ArtifactsTest {
protected:
    void SetUp() override {
        ArtifactsTest::SetUp();
        // These four record what their dealers do, while la_plain has no dealers and shows that
        // such artifacts are passed over quietly. The files must be written before Load, which
        // reads the folders.
        for (const char* key : {"la_one", "la_two", "la_three", "la_four"}) WriteLA("Comm", key, Recording());
        WriteLA("Comm", "la_plain");
        Load();
        adds = CountEvent("AddLegendArtifact");
        removes = CountEvent("RemoveLegendArtifact");
    }
    // Reads the profile's statistics, which count how often a key was received, not how many are
    // held now.
    int Receipts(const std::string& key) const {
        return profile->ProfileStat->GetReceivedCount(GameStatDefines::ECategory::LA, key);
    }
    // Builds the text a dealer with an owner leaves in Seen; a dealer run without one leaves "-"
    // in place of the key.
    static std::string At(ETrigger t, const std::string& key) { return std::to_string(int(t)) + ":" + key; }

    int* adds = nullptr;
    int* removes = nullptr;
};

TEST_F(InventoryTest, TwoCopiesOfAKeyAreTwoEntriesAndTheFirstAnswers) {
    Inv().AddLegendArtifact("la_one");
    Inv().AddLegendArtifact("la_one");
    // A key with no definition adds nothing: the list, the event count and the sounds below all
    // stay at two.
    Inv().AddLegendArtifact("la_unknown");
    ASSERT_EQ(Keys(), (std::vector<std::string>{"la_one", "la_one"}));
    auto first = Inv().LAList[0], second = Inv().LAList[1];
    EXPECT_NE(first, second);
    EXPECT_TRUE(Inv().HasThisLA("la_one"));
    EXPECT_FALSE(Inv().HasThisLA("la_two"));
    EXPECT_EQ(Inv().GetLADefine("la_one"), first);
    EXPECT_EQ(Seen, (std::vector<std::string>{"0:-", "0:-"}));  // get dealers run with no owner
    EXPECT_EQ(*adds, 2);
    EXPECT_EQ(sounds, (std::vector<std::string>{"UI/LA/Get", "UI/LA/Get"}));
    EXPECT_EQ(Receipts("la_one"), 2);

    // Removal by key takes one entry, the earliest, and leaves the second copy in place.
    Inv().RemoveLegendArtifact("la_one");
    ASSERT_EQ(Inv().LAList.size(), 1u);
    EXPECT_EQ(Inv().LAList[0], second);
    EXPECT_EQ(*removes, 1);
    Inv().RemoveLegendArtifact("la_two");  // not owned
    EXPECT_EQ(*removes, 1);
}

TEST_F(InventoryTest, TheSameObjectAddedTwiceIsOneEntryWithTwoGetEffects) {
    auto def = GameAPPGlobal::LegendArtifactLoader->GetDefine("la_one", true);
    // The list refuses a pointer it already holds, but the get effect, the event and the receipt
    // still happen on each call. The false argument keeps both adds silent, and a null definition
    // is ignored altogether.
    Inv().AddLegendArtifact(def, false);
    Inv().AddLegendArtifact(def, false);
    Inv().AddLegendArtifact(nullptr, true);
    EXPECT_EQ(Keys(), std::vector<std::string>{"la_one"});
    EXPECT_EQ(Seen, (std::vector<std::string>{"0:-", "0:-"}));
    EXPECT_EQ(*adds, 2);
    EXPECT_EQ(Receipts("la_one"), 2);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(InventoryTest, NotReadyToPlayTheArtifactComesWithoutItsGetEffect) {
    ready = false;
    Inv().AddLegendArtifact("la_one");
    Inv().AddLegendArtifact("la_plain");  // no get dealer: nothing to report
    EXPECT_EQ(Keys(), (std::vector<std::string>{"la_one", "la_plain"}));
    EXPECT_TRUE(Seen.empty());
    // The artifact is listed and announced, and the skipped get effect is reported once, for
    // la_one; la_plain had none to skip.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "秘宝未执行获取时的效果"), 1);
    EXPECT_EQ(*adds, 2);
}

TEST_F(InventoryTest, ARemovalInAFightFinishesTheStayDealerBeforeTheRemovalDealer) {
    Inv().AddLegendArtifact("la_one");
    Inv().AddLegendArtifact("la_two");
    Seen.clear();
    Inv().InitStayDealersInStage();
    Inv().RemoveLegendArtifact("la_one");
    // The stay dealer must finish while its artifact is still known as its owner; the removal
    // dealer then runs with no owner, hence "9:-".
    EXPECT_EQ(Seen, (std::vector<std::string>{"Init:la_one", "Init:la_two", "Finish:la_one", "9:-"}));
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "移除秘宝清理残留处理器：la_one"), 1);
    EXPECT_EQ(Keys(), std::vector<std::string>{"la_two"});
    Seen.clear();
    Inv().FinishStayDealersInStage();
    // A second finish finds nothing running, so la_two is finished once, and la_one, already
    // finished on removal, does not come back.
    Inv().FinishStayDealersInStage();
    EXPECT_EQ(Seen, std::vector<std::string>{"Finish:la_two"});
}

TEST_F(InventoryTest, AReloadKeepsTheOrderAndRunsOnlyTheReloadDealers) {
    for (const char* key : {"la_three", "la_one", "la_plain", "la_two"}) Inv().AddLegendArtifact(key);
    Inv().SaveInterruptThings();
    auto saved = GameInterruptSaveLoad::Load<std::vector<std::string>>("LAInventory_laList", {});
    // Puts a key without a definition in the middle of the saved list, so the reload has to skip
    // it with a warning and still keep the order of the others.
    saved.insert(saved.begin() + 1, "la_retired");
    GameInterruptSaveLoad::Save("LAInventory_laList", saved);
    Seen.clear();
    sounds.clear();
    const int addsBefore = *adds, receiptsBefore = Receipts("la_one");

    sess.LAInventory = std::make_shared<LegendArtifactInventory>();
    Inv().LoadInterruptThings();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"la_three", "la_one", "la_plain", "la_two"}));
    // Three of the four artifacts have a reload dealer. A reload is not a new receipt, so the get
    // effects, events, sounds and statistics are left alone.
    EXPECT_EQ(Seen, (std::vector<std::string>{"12:-", "12:-", "12:-"}));
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "la_retired"), 1);
    EXPECT_EQ(*adds, addsBefore);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(Receipts("la_one"), receiptsBefore);

    // An empty list: one error, and what is held stays.
    GameInterruptSaveLoad::Save("LAInventory_laList", std::vector<std::string>{});
    Inv().LoadInterruptThings();
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "中断存档错误，没有秘宝"), 1);
    EXPECT_EQ(Inv().LAList.size(), 4u);
}

TEST_F(InventoryTest, StartingArtifactsReplaceTheListWithoutSound) {
    Charactor("A").InitLA = {"la_two", "la_unknown", "la_one"};
    Inv().AddLegendArtifact("la_three");
    sounds.clear();
    Inv().InitCharactorLA("A");
    // la_three is gone because the starting list replaces what was held, and the unknown key
    // between the other two is skipped.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"la_two", "la_one"}));
    EXPECT_TRUE(sounds.empty());
    // An unknown character still empties the list, unlike the reload from an empty save, which
    // keeps what is held.
    Inv().InitCharactorLA("Nobody");
    EXPECT_TRUE(Inv().LAList.empty());
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "不存在角色定义错误"), 1);
}

// The points in the order a fight reaches them, each through the entry point its fight code
// calls; CardPlay and DamagePreview are asked of their getters, not run.
class DispatchTest : public InventoryTest {
protected:
    void PlayScriptedFight() {
        auto* go = eng::GameObject::Create("FTStage");
        // Starting a real stage is what creates the stage-long dealers, so their Init records come
        // before any trigger fired below.
        go->AddComponent<StageCtrl>()->StartStage(StageGenerator::StageGenerateData{});  // stage-long dealers
        auto fire = [this](ETrigger t) { Inv().NTFAndRunEffect(t); };
        fire(ETrigger::StagePlayerStart);
        fire(ETrigger::PlayerRefreshOnPlayStart);
        fire(ETrigger::StageReady);
        for (int round = 1; round <= 2; ++round) {
            fire(ETrigger::BeforeEveryPlayerTurnStart);
            fire(ETrigger::OnEveryPlayerTurnStart);
            fire(ETrigger::OnEnterCardDrawMode);
            if (round == 1) fire(ETrigger::AfterRound1DrawCard);
            fire(ETrigger::OnDrawSPCard);
            fire(ETrigger::OnRoundCardDrawAnimEnd);
            fire(ETrigger::OnEnterCardPlayMode);
            fire(ETrigger::OnEnterCardPlayMode2);
            for (const auto& la : Inv().LAList) {
                // The comparison adds 1 for each artifact that offers such a dealer. The dealers
                // are fetched but not run, so they leave nothing in Seen.
                cardPlayDealers += la->GetDealerOnCardPlay() != nullptr;
                damageFilters += la->GetDealerFilterDamagePreview() != nullptr;
            }
            fire(ETrigger::AfterCardPlay);
            fire(ETrigger::AfterCardRunEff);
            fire(ETrigger::AfterMageModeSwitch);
            fire(ETrigger::PlayerJustEndMyTurn);
            fire(ETrigger::AfterPlayerRoundStep);
            fire(ETrigger::OnHPReduce);
            fire(ETrigger::OnHPReduceNotSelf);
            fire(ETrigger::OnHPReduceByEnemyAtt);
            fire(ETrigger::ArmorBroken);
        }
        // Those two run only from adding and removing.
        fire(ETrigger::GetMe);
        // Neither this nor GetMe leaves a record when fired this way, as the expected list in the
        // test shows.
        fire(ETrigger::RemoveMe);
        fire(ETrigger::StageWin);
        eng::Destroy(go);
        eng::Engine::Step();  // the stage goes: stage-long dealers finish
    }
    int cardPlayDealers = 0, damageFilters = 0;
};

TEST_F(DispatchTest, AScriptedFightReachesEachArtifactAtEveryPointItFires) {
    Inv().AddLegendArtifact("la_one");
    // An artifact without dealers sits between the two recording ones, so the pass has to step
    // over it to reach la_two.
    Inv().AddLegendArtifact("la_plain");
    Inv().AddLegendArtifact("la_two");
    Seen.clear();
    PlayScriptedFight();

    std::vector<std::string> expected = {"Init:la_one", "Init:la_two"};
    // Expects list order within each trigger: la_one and then la_two.
    auto both = [&](ETrigger t) {
        expected.push_back(At(t, "la_one"));
        expected.push_back(At(t, "la_two"));
    };
    for (ETrigger t : {ETrigger::StagePlayerStart, ETrigger::PlayerRefreshOnPlayStart, ETrigger::StageReady}) both(t);
    for (int round = 1; round <= 2; ++round) {
        both(ETrigger::BeforeEveryPlayerTurnStart);
        both(ETrigger::OnEveryPlayerTurnStart);
        both(ETrigger::OnEnterCardDrawMode);
        if (round == 1) both(ETrigger::AfterRound1DrawCard);
        for (ETrigger t :
             {ETrigger::OnDrawSPCard, ETrigger::OnRoundCardDrawAnimEnd, ETrigger::OnEnterCardPlayMode,
              ETrigger::OnEnterCardPlayMode2, ETrigger::AfterCardPlay, ETrigger::AfterCardRunEff,
              ETrigger::AfterMageModeSwitch, ETrigger::PlayerJustEndMyTurn, ETrigger::AfterPlayerRoundStep,
              ETrigger::OnHPReduce, ETrigger::OnHPReduceNotSelf, ETrigger::OnHPReduceByEnemyAtt, ETrigger::ArmorBroken})
            both(t);
    }
    both(ETrigger::StageWin);
    expected.push_back("Finish:la_one");
    expected.push_back("Finish:la_two");
    EXPECT_EQ(Seen, expected);
    // The colon belongs to the prefix, because otherwise trigger 1 would also match a record such
    // as "12:-". rfind with position 0 tests the start of the text alone, so a result of 0 means
    // that the trigger ran.
    for (ETrigger never : {ETrigger::GetMe, ETrigger::RemoveMe, ETrigger::PlayerFirstLanding,
                           ETrigger::APOverloadEveryOne, ETrigger::CardPlay, ETrigger::DamagePreview})
        for (const auto& s : Seen) EXPECT_NE(s.rfind(std::to_string(int(never)) + ":", 0), 0u) << s;
    EXPECT_EQ(cardPlayDealers, 4);  // two owners, two turns
    EXPECT_EQ(damageFilters, 4);
    for (const auto& la : Inv().LAList) EXPECT_FALSE(la->RuntimeStayDealerInStage);
}

TEST_F(DispatchTest, ChangesDuringAPassSkipNothingAndVisitNothingTwice) {
    struct Case {
        const char* name;
        std::function<void(LAEffectDealer&)> act;  // run by every dealer of the pass
        std::vector<std::string> visited;
    };
    const Case cases[] = {
        {"the first removes itself",
         [this](LAEffectDealer& d) {
             // la_two moves into the place just visited, so a pass that simply counted up the live
             // list would skip it.
             if (d.Owner->Key == "la_one") Inv().RemoveLegendArtifact("la_one");
         },
         {"la_one", "la_two", "la_three"}},
        {"the second removes the first",
         [this](LAEffectDealer& d) {
             // The entries shift down behind the current position, which would make a plain index
             // step over la_three.
             if (d.Owner->Key == "la_two") Inv().RemoveLegendArtifact("la_one");
         },
         {"la_one", "la_two", "la_three"}},
        {"the first removes the second before its turn",
         [this](LAEffectDealer& d) {
             // An artifact removed before its turn must not run, so a pass over a snapshot taken
             // at the start would have to check that each entry is still held.
             if (d.Owner->Key == "la_one") Inv().RemoveLegendArtifact("la_two");
         },
         {"la_one", "la_three"}},
        {"the second adds one at the end",
         [this](LAEffectDealer& d) {
             // The newcomer is appended and gets its turn in the same pass, so the end of the list
             // cannot be fixed at the start.
             if (d.Owner->Key == "la_two") Inv().AddLegendArtifact("la_four");
         },
         {"la_one", "la_two", "la_three", "la_four"}},
    };
    for (const Case& c : cases) {
        // A new inventory for each case keeps the removals and additions of the last one out of
        // the next.
        sess.LAInventory = std::make_shared<LegendArtifactInventory>();
        for (const char* key : {"la_one", "la_two", "la_three"}) Inv().AddLegendArtifact(key);
        Seen.clear();
        OnDealerRun = [&](LAEffectDealer& d) {
            // The adds and removals made by act set off get and removal dealers, which run with no
            // owner. act reads the owner's key, so those have to be passed over.
            if (d.Owner) c.act(d);
        };
        Inv().NTFAndRunEffect(ETrigger::StageWin);
        // The hook refers to this round's case and must be gone before the next round adds its
        // artifacts.
        OnDealerRun = {};
        std::vector<std::string> visited;
        // Keeps the records of the StageWin pass and drops its prefix, so "4:la_two" becomes
        // "la_two". The "0:-" and "9:-" records caused by changes within the pass are left out.
        for (const auto& s : Seen)
            if (s.rfind("4:", 0) == 0) visited.push_back(s.substr(2));
        EXPECT_EQ(visited, c.visited) << c.name;
    }
}

}  // namespace
