// The run controller: each chapter's start, the chapter's soul-orb budget, the tutorial-or-map
// branch, opening and closing fights, the order of the interrupted-run save, and bad input.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/render/Camera.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/StageGenerator.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/ChapterSoulOrbsProduceCtrl.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/EncounterConfLoader.h"
#include "game/run/PMN_FightKinds.h"
#include "game/run/PathMapV3Node.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/UIPanelLevelComplete.h"
#include "support/LogCapture.h"
#include "support/Transitions.h"

namespace {

using Store = GameInterruptSaveLoad;
using Stat = NormalModeCtrl::EStatChapter;

// Drives whole runs through the application and checks what the run controller leaves behind in
// the session, the map, the stage, the profile and the save. Most tests mark the tutorial as
// finished, start a run and step frames until the map is ready, then call the controller directly
// and read the result. Marking the tutorial has to come first, since a fresh profile opens the
// tutorial's fight and has no map. Configuration and save data are global, so tests set the values
// they depend on, and the tests of continuing a run restart the application and load instead of
// reusing live objects.
class RunCtrlTest : public RunTest {
protected:
    // A ladder whose level 1 regenerates `regen` percent at a chapter start, and the chaos
    // option that costs HP with its IntVal2 set to `chaosLoss`.
    void UseLadder(int regen, int chaosLoss) {
        // Builds a new ladder with a single level, so a session at level 1 gets exactly the
        // regeneration given here.
        auto ladder = std::make_shared<DifficultyV2DefinesSO>();
        DifficultyV2LevelDefine lv1;
        lv1.RelDiffV2ItemList.push_back({"", "dfv2_item_hpRegenPercentAfterBossFT", regen});
        ladder->DifficultyLevels.push_back(lv1);
        // Replaces the game-wide ladder, and the chaos options below likewise, for every later
        // start until it is called again or the fixture clears the globals.
        GameAPPGlobal::Conf_DifficultyV2 = ladder;
        auto chaos = std::make_shared<ChaosDefinesSO>();
        ChaosOption hpCost;
        hpCost.Key = "chaos_moreMaxHPButDmgPerWin";
        hpCost.IntVal2 = chaosLoss;
        chaos->ChaosOptionList.push_back(hpCost);
        GameAPPGlobal::Conf_Chaos = chaos;
    }
    DevConfSO* Dev() { return GameDevCtrl::CurrDevConf(); }
    int NodesOf(const std::string& cls) const {
        int n = 0;
        // Adds 0 or 1 per node; a node without data is skipped before its class name is asked for.
        for (PathMapV3Node* node : Map()->GetAllValidNodesList()) n += node->Data && node->Data->ClassName() == cls;
        return n;
    }
    // A normal fight node next to the start, which the player may enter.
    Crdnt EnterableFight() const {
        // The list may hold other kinds of fight too, so the class name is compared as well as
        // whether the player can enter the node.
        for (Crdnt c : Map()->GetFightNodeCrdnts()) {
            PathMapV3Node* node = Map()->GetNode(c);
            if (node && node->Data && node->CanVisit && node->Data->ClassName() == "PMN_Fight") return c;
        }
        // Records a failure but does not stop the test, so a coordinate still has to be returned.
        // Taking the front needs a non-empty list, which the callers assert before they call.
        ADD_FAILURE() << "no enterable fight node next to the start";
        return Map()->GetFightNodeCrdnts().front();
    }
    // Reads as off when there is no camera controller or no map camera, not only when the camera
    // object is inactive.
    bool PathMapCameraOn() const {
        auto* cams = eng::SceneManager::FindObjectOfType<GameCameraCtrl>();
        return cams && cams->PathMapCamera && cams->PathMapCamera->gameObject()->activeSelf();
    }
};

// Sets up the state just before a chapter start, runs that start and checks the HP. Regeneration
// is a percentage of the maximum HP; a ladder value of 0 or a start into chapter 1 fills the HP
// instead, and then the chaos cost is not taken.
TEST_F(RunCtrlTest, EachChapterStartSetsHPByTheLadderAndTakesTheChaosCostOnlyAfterARegeneration) {
    struct Case {
        const char* name;
        int regen, chapterBefore, maxHP, hp;
        bool chaos;
        int expectHP;
    };
    // Row 1: 30 % of 80 is 24, and 20 + 24 = 44. Row 4: 5 + 1 = 6, and a cost of 10 stops at 1 HP.
    // Row 5: 50 + 10 - 10 = 50.
    const Case cases[] = {
        {"ladder 30 into chapter 2", 30, 1, 80, 20, false, 44},
        {"ladder 0 into chapter 2 heals fully, no chaos cost", 0, 1, 80, 20, true, 80},
        {"chapter 1 heals fully, no chaos cost", 30, 0, 80, 20, true, 80},
        {"chaos cost at 6 HP after the regeneration leaves 1", 10, 1, 10, 5, true, 1},
        {"the next start takes the whole cost again", 10, 2, 100, 50, true, 50},
    };
    FinishTutorialInProfile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseLadder(c.regen, 10);
        StartRunOnMap();
        // Written after the run has started, because starting it has already gone through one
        // chapter start of its own. The values from here on are the input of the second start
        // below.
        Sess()->DifficultyV2Lv = 1;
        if (c.chaos) Sess()->ChaosOptions = {"chaos_moreMaxHPButDmgPerWin"};
        Sess()->PlayerMaxHP = c.maxHP;
        Sess()->PlayerCurrHP = c.hp;
        // Set directly to the chapter before the wanted one, as the start raises it by one; 0
        // therefore leads into chapter 1.
        Run()->ChapterNo = c.chapterBefore;
        Run()->StartNextNewChapter();
        EXPECT_EQ(Run()->ChapterNo, c.chapterBefore + 1);
        EXPECT_EQ(Sess()->PlayerCurrHP, c.expectHP);
        // In row 4 only 5 of the 10 HP can be taken. That smaller amount must not be written back
        // into the option, which is shared configuration and would make later costs cheaper.
        EXPECT_EQ(GameAPPGlobal::Conf_Chaos->GetDefineByKey("chaos_moreMaxHPButDmgPerWin")->IntVal2, 10)
            << "the shared option keeps its value";
    }
}

TEST_F(RunCtrlTest, AChapterStartResetsTheChapterAndCountsTheEntry) {
    FinishTutorialInProfile();
    StartRunOnMap();
    Run()->AddStatChapter(Stat::FightNormalPassCnt, 5);
    EXPECT_EQ(Run()->GetStatChapter(Stat::FightNormalPassCnt), 1) << "counts 1 whatever the value";
    EXPECT_EQ(Run()->GetStatChapter(Stat::RestKaoRouCnt), 0);
    // One name is registered before the refresh and one after it, so there is something to forget;
    // the chapter start must leave neither the last stage's set nor the one before it filled.
    Run()->RegEnemyTemplateNameThisStage("W1");
    Run()->RefreshAppearedEnemySet();
    Run()->RegEnemyTemplateNameThisStage("W2");
    Run()->StartNextNewChapter();
    EXPECT_EQ(Run()->ChapterNo, 2);
    EXPECT_EQ(Run()->GetStatChapter(Stat::FightNormalPassCnt), 0);
    EXPECT_TRUE(Run()->AppearedEnemyLastStage.empty());
    EXPECT_TRUE(Run()->AppearedEnemyLastLastStage.empty());
    // Chapter 1 was entered by starting the run and chapter 2 by the call above, so each counter
    // stands at one.
    EXPECT_EQ(Profile()->ProfileStat->GetChapterEnterCnt(1), 1);
    EXPECT_EQ(Profile()->ProfileStat->GetChapterEnterCnt(2), 1);
    ASSERT_NE(Run()->SoulOrbsProduceCtrl, nullptr);
    // Chapter 1's budget gives 0 and 1 for these two fights, so a sum of 2 also shows that the
    // budget was worked out anew for chapter 2.
    EXPECT_EQ(Run()->GetSoulOrbsCanProduce(1) + Run()->GetSoulOrbsCanProduce(2), 2) << "chapter 2's first two fights";
}

TEST_F(RunCtrlTest, TheDeveloperChapterOnlyRaisesTheChapterAndChapterFourHasNoBudget) {
    FinishTutorialInProfile();
    DevConfSO* dev = Dev();
    ASSERT_NE(dev, nullptr);
    // The developer configuration is shared beyond this test, so its value is kept here and put
    // back at the end.
    const int kept = dev->DevChapterNo;
    dev->DevChapterNo = 4;
    StartRunOnMap();
    // A new run would be in chapter 1; the developer value lifts it to 4.
    EXPECT_EQ(Run()->ChapterNo, 4);
    for (int fight = 1; fight <= 30; ++fight) EXPECT_EQ(Run()->GetSoulOrbsCanProduce(fight), 0) << fight;
    // The boss amount does not come out of the per-fight budget, so chapter 4 still has one
    // although each fight gives 0.
    EXPECT_EQ(Run()->SoulOrbsProduceCtrl->GetProduceOfBoss(), 16);
    ASSERT_NE(Map(), nullptr) << "the chapter still starts";
    dev->DevChapterNo = 2;
    Run()->StartNextNewChapter();
    // The start counts on from 4 to 5, and the developer value 2 is smaller, so it changes
    // nothing.
    EXPECT_EQ(Run()->ChapterNo, 5) << "never lowered";
    dev->DevChapterNo = kept;
}

// Which fights give orbs may vary with the seed, but the chapter's total may not. The test
// therefore checks sums over 200 seeds per chapter and, for chapter 1, the fights whose amounts
// are fixed.
TEST_F(RunCtrlTest, TheChapterBudgetOverManySeeds) {
    FinishTutorialInProfile();
    StartRunOnMap();
    // Indexed by chapter number; entry 0 is only there to fill the place of a chapter that does
    // not exist.
    const int totals[] = {0, 9, 11, 14, 0};
    for (int chapter = 1; chapter <= 4; ++chapter) {
        // The budget object takes no chapter as an argument, so it has to be set on the running
        // run before calculating.
        Run()->ChapterNo = chapter;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            eng::Random::InitState(seed);
            ChapterSoulOrbsProduceCtrl budget;
            budget.CalculateProductions();
            auto at = [&](int fight) { return budget.GetCanProduceAmt(fight); };
            int total = 0;
            for (int fight = 1; fight <= 30; ++fight) total += at(fight);
            // A fatal check, so a broken rule stops at the first bad seed instead of repeating the
            // failure up to 800 times.
            ASSERT_EQ(total, totals[chapter]) << "chapter " << chapter << " seed " << seed;
            ASSERT_EQ(budget.dictProducePerFight.size(), 30u);
            if (chapter == 1) {
                ASSERT_EQ(at(1), 0);
                ASSERT_EQ(at(2), 1);
                ASSERT_EQ(at(3), 1);
                ASSERT_EQ(at(4), 1);
                // Only the sum of the pair is fixed, as is that of fights 9 and 10. Fights 1 to 4
                // give 3, these two 3 and that pair 1, which leaves 2 of the 9 for the other
                // fights.
                ASSERT_EQ(at(5) + at(6), 3);
                ASSERT_EQ(at(9) + at(10), 1);
            }
        }
    }
    EXPECT_EQ(ChapterSoulOrbsProduceCtrl::GetProduceOfBoss(1), 5);
    EXPECT_EQ(ChapterSoulOrbsProduceCtrl::GetProduceOfBoss(2), 8);
    EXPECT_EQ(ChapterSoulOrbsProduceCtrl::GetProduceOfBoss(3), 12);
    EXPECT_EQ(ChapterSoulOrbsProduceCtrl::GetProduceOfBoss(4), 16);
    // A chapter outside 1 to 4 gets the amount of chapter 1.
    EXPECT_EQ(ChapterSoulOrbsProduceCtrl::GetProduceOfBoss(0), 5);
    EXPECT_EQ(ChapterSoulOrbsProduceCtrl::GetProduceOfBoss(5), 5);
}

// Plays both branches of the first chapter in one application: first with a fresh profile, then
// with the tutorial marked as finished.
TEST_F(RunCtrlTest, AProfileWithoutTheTutorialStartsItsFightAndOneWithItGoesStraightToTheMap) {
    ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
    ASSERT_NE(Run()->TutCtrl.Get(), nullptr);
    EXPECT_EQ(Run()->TutCtrl->GetCurrStep(), TutorialCtrl::ESteps::StartTutorialStage);
    EXPECT_NE(ctrl->FTStage.Get(), nullptr) << "the tutorial's fight is on";
    EXPECT_EQ(Map(), nullptr);
    ctrl->RunGameOver(false, false, true);
    // One frame between the runs, so the end of the first has taken effect before the second
    // begins.
    eng::Engine::Step();

    FinishTutorialInProfile();
    ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
    EXPECT_EQ(Run()->TutCtrl.Get(), nullptr);
    EXPECT_EQ(Map(), nullptr) << "the map is built from the next frame on";
    StepUntilMapReady();
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(ctrl->IsReadyToPlay);
    EXPECT_TRUE(Map()->CanMove());
    EXPECT_EQ(NodesOf("PMN_Boss"), 1);
    // Looks for the component itself as well, since an empty TutCtrl alone would not show that
    // none was added to the run's object.
    EXPECT_EQ(Run()->gameObject()->GetComponent<TutorialCtrl>(), nullptr);
}

// The map is generated after the start has returned, so an option set before the next frame still
// counts. The pass without the option gives the number to compare with: 1 elite, against 2 with
// it.
TEST_F(RunCtrlTest, AChaosOptionSetInTheFrameOfTheStartIsWhatTheGeneratorReads) {
    FinishTutorialInProfile();
    for (bool moreElite : {false, true}) {
        // Called directly and not through StartRunOnMap, which would step frames and build the map
        // before the option could be set.
        ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
        // The character choice applies its options after the start has returned.
        if (moreElite) Sess()->ChaosOptions = {"chaos_moreElite"};
        StepUntilMapReady();
        EXPECT_EQ(NodesOf("PMN_Elite"), moreElite ? 2 : 1);
    }
}

// Opens and leaves the same fight twice. Each opening must copy the stage data, hide the map and
// switch its camera off, and each return must undo that.
TEST_F(RunCtrlTest, AFightOpensOverTheHiddenMapAndTheReturnShowsTheMapAgain) {
    FinishTutorialInProfile();
    StartRunOnMap();
    ASSERT_TRUE(PathMapCameraOn());
    StageGenParamDefine params;
    auto data = StageGenerator::GenStageDataV2(params, StageGenerator::GetConfStageFight(params));
    ASSERT_TRUE(data);
    data->HoldingEnemies.clear();  // the stage would turn them into its delayed list
    data->StageType = StageKinds::EStageType::Elite;
    data->Difficulty = 3;
    data->AwardType = "CardLAFrag";
    std::vector<DelayToBornOFTInfo> delayed(1);
    delayed[0].OnFloorThingPath = "Prefabs/Enemies/Late";
    // The second pass hands over an empty list, so it also shows that nothing of the first fight's
    // delayed enemies stays behind.
    for (bool withDelayed : {true, false}) {
        Run()->StartFightStage(*data, StageKinds::EStartSituation::SurpriseAttack,
                               withDelayed ? delayed : std::vector<DelayToBornOFTInfo>{});
        StageCtrl* stage = ctrl->FTStage.Get();
        ASSERT_NE(stage, nullptr);
        EXPECT_FALSE(Map()->gameObject()->activeSelf());
        EXPECT_EQ(stage->StageType, StageKinds::EStageType::Elite);
        EXPECT_EQ(stage->Difficulty, 3);
        EXPECT_EQ(stage->AwardType, "CardLAFrag");
        // Compares the pointers: the stage has to use the very configuration the data was
        // generated from, not an equal one.
        EXPECT_EQ(stage->UsingFightConf.Get(), data->UsingFightConf.Get());
        EXPECT_EQ(stage->StartSituation, StageKinds::EStartSituation::SurpriseAttack);
        EXPECT_EQ(stage->DelayToBornOFTList.size(), withDelayed ? 1u : 0u);
        EXPECT_NE(stage->PlayerRuntime.Get(), nullptr) << "the stage has started";
        EXPECT_FALSE(PathMapCameraOn());

        Run()->ReturnToPathMap();
        eng::Engine::Step();
        EXPECT_EQ(ctrl->FTStage.Get(), nullptr);
        // Searches the scene too, because the controller could have let go of its stage while the
        // object lived on.
        EXPECT_EQ(eng::SceneManager::FindObjectOfType<StageCtrl>(), nullptr) << "no stage is left";
        EXPECT_TRUE(PathMapCameraOn());
        EXPECT_TRUE(Map()->gameObject()->activeSelf());
    }
}

// Enters a fight through its map node, not through StartFightStage, so that leaving it also has to
// finish the visit to the node.
TEST_F(RunCtrlTest, AFightLeftWithoutTheAwardPanelGoesBackToTheMap) {
    FinishTutorialInProfile();
    StartRunOnMap();
    const std::vector<Crdnt> fights = Map()->GetFightNodeCrdnts();
    ASSERT_FALSE(fights.empty());
    Crdnt normal = EnterableFight();
    Map()->VisitNode(normal);
    // The stage opens behind the circle transition, so it can be relied on only after the
    // transition has ended. The same holds for the way back below.
    ASSERT_TRUE(StepUntilCircleIdle());
    ASSERT_NE(ctrl->FTStage.Get(), nullptr);
    EXPECT_FALSE(Map()->CanMove());
    auto* fight = dynamic_cast<PMN_FightBase*>(Map()->GetCurrVisitingNode()->Data.get());
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(fight->genData.has_value()) << "the node holds its fight";

    UIPanelLevelComplete::ReturnFromEscapedFight();
    ASSERT_TRUE(StepUntilCircleIdle());
    EXPECT_EQ(ctrl->FTStage.Get(), nullptr);
    EXPECT_TRUE(Map()->gameObject()->activeSelf());
    EXPECT_TRUE(Map()->CanMove());
    // Escaping does not send the player back: the position stays on the node of the fight.
    EXPECT_EQ(Map()->currVisitCrdnt, normal);
    // The default is 0, so reading 1 proves that the key was written.
    EXPECT_EQ(Store::Load<int>("ModeBase_ChapterNo", 0), 1) << "the node's leave saves the run";
}

// Records the keys in the order they are written, then loads the run in a restarted application.
// The part values are set by hand so that each can be recognised after the load.
TEST_F(RunCtrlTest, TheSaveWritesEveryPartInOrderAndTheLoadRestoresThem) {
    FinishTutorialInProfile();
    StartRunOnMap();
    // The two sets differ in content and size, so a load that swapped them would be noticed.
    Run()->AppearedEnemyLastStage = {"W2"};
    Run()->AppearedEnemyLastLastStage = {"W1", "W3"};
    // Each call adds one, so two calls make the 2 expected after the load, apart from the other
    // counter's 1.
    Run()->AddStatChapter(Stat::FightNormalEnterCnt, 1);
    Run()->AddStatChapter(Stat::FightNormalEnterCnt, 1);
    Run()->AddStatChapter(Stat::MumateEnemyMetCnt, 1);
    GameAPPGlobal::EncounterLoader->usedSet = {"enc_a", "enc_b"};
    // A copy, because the restart below takes away the run that owns the original.
    const std::map<int, int> budget = Run()->SoulOrbsProduceCtrl->dictProducePerFight;

    std::vector<std::string> keys;
    Store::SetBeforeWriteHook([&](const std::string& key) { keys.push_back(key); });
    ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    // Removed at once, as the hook refers to the local list of keys and must not outlive it.
    Store::SetBeforeWriteHook({});
    // Gives the position of the first key with the prefix, or -1 if there is none. The first
    // prefix compared below stands at position 4, so a part that was never written breaks the
    // chain of comparisons and does not slip through.
    auto firstOf = [&](const std::string& prefix) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    };
    // Fatal, because the code below reads the first five keys and the second to last, which a
    // shorter list would not have.
    ASSERT_GE(keys.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
              (std::vector<std::string>{"ModeBase_ChapterNo", "ModeBase_AppearedEnemyLastStage",
                                        "ModeBase_AppearedEnemyLastLastStage", "ModeBase_statChapterDict",
                                        "SoulOrbsProduce_dictProducePerFight"}));
    EXPECT_LT(firstOf("SoulOrbsProduce_"), firstOf("Sess_"));
    EXPECT_LT(firstOf("Sess_"), firstOf("PathMap_"));
    EXPECT_LT(firstOf("PathMap_"), firstOf("ModeBase_UsedEncounterSet"));
    EXPECT_EQ(keys[keys.size() - 2], "ModeBase_UsedEncounterSet") << "last before the file's version";

    // A new application run continues it.
    RestartApp();
    ctrl->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
    eng::Engine::StepFrames(3);
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Run()->ChapterNo, 1);
    EXPECT_EQ(Run()->AppearedEnemyLastStage, (std::set<std::string>{"W2"}));
    EXPECT_EQ(Run()->AppearedEnemyLastLastStage, (std::set<std::string>{"W1", "W3"}));
    EXPECT_EQ(Run()->GetStatChapter(Stat::FightNormalEnterCnt), 2);
    EXPECT_EQ(Run()->GetStatChapter(Stat::MumateEnemyMetCnt), 1);
    EXPECT_EQ(Run()->SoulOrbsProduceCtrl->dictProducePerFight, budget);
    EXPECT_EQ(GameAPPGlobal::EncounterLoader->usedSet, (std::set<std::string>{"enc_a", "enc_b"}));
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(PathMapCameraOn());
    EXPECT_EQ(ctrl->FTStage.Get(), nullptr);
}

// Ends three fights in three different ways and expects the count to rise by one each time, then
// reads it back after a restart.
TEST_F(RunCtrlTest, TheMapCountsTheFightsWonOrEscapedAndKeepsTheCountThroughAContinue) {
    FinishTutorialInProfile();
    StartRunOnMap();
    ASSERT_EQ(Map()->PassedFightCnt, 0);
    StageGenParamDefine params;
    auto data = StageGenerator::GenStageDataV2(params, StageGenerator::GetConfStageFight(params));
    ASSERT_TRUE(data);
    data->HoldingEnemies.clear();
    // A won fight, a won boss fight and an escape each count one.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Run()->StartFightStage(*data, StageKinds::EStartSituation::Normal, {});
        StageCtrl* stage = ctrl->FTStage.Get();
        ASSERT_NE(stage, nullptr);
        if (i == 0) {
            stage->DealWinFight();
        } else if (i == 1) {
            // The generated stage is not a boss fight, so its type is changed before the boss win
            // is dealt with.
            stage->StageType = StageKinds::EStageType::Boss;
            stage->DealWinBossFight();
        } else {
            // An escape also takes down a tip left open over the board.
            UIItemTip* tip = CanvasItemTip();
            ASSERT_NE(tip, nullptr);
            tip->gameObject()->SetActive(true);
            stage->DealEscapeFight();
            EXPECT_FALSE(tip->gameObject()->activeSelf());
        }
        // Checked before the return to the map, so it is the end of the fight that counts and not
        // the way back.
        EXPECT_EQ(Map()->PassedFightCnt, i + 1);
        // Goes back by hand only while a stage is still set; the wait after it lets any transition
        // finish before the next fight opens.
        if (ctrl->FTStage) Run()->ReturnToPathMap();
        ASSERT_TRUE(StepUntilCircleIdle());
        eng::Engine::Step();
    }
    ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    // Writes the stored values to the file, which is what survives the restart.
    Store::SaveToFileNow();

    RestartApp();
    ctrl->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
    eng::Engine::StepFrames(3);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->PassedFightCnt, 3);
}

// Saves while a fight is open and continues from there: the player has to land in the fight again,
// with the map loaded but hidden.
TEST_F(RunCtrlTest, AResumeInsideAFightRestartsItWithoutThePathMapCamera) {
    FinishTutorialInProfile();
    StartRunOnMap();
    const std::vector<Crdnt> fights = Map()->GetFightNodeCrdnts();
    ASSERT_FALSE(fights.empty());
    Map()->VisitNode(EnterableFight());
    ASSERT_TRUE(StepUntilCircleIdle());
    ASSERT_NE(ctrl->FTStage.Get(), nullptr);
    ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    // Marks the save as made inside a fight. It has to be stored before the file is written, or
    // the restarted application would not find it.
    Store::SaveLastInterrupIsInFight(true);
    Store::SaveToFileNow();

    RestartApp();
    ctrl->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
    eng::Engine::StepFrames(3);
    ASSERT_NE(ctrl->FTStage.Get(), nullptr) << "the fight restarts from its beginning";
    EXPECT_FALSE(PathMapCameraOn());
    EXPECT_FALSE(Map()->gameObject()->activeSelf());
}

// Starts from a complete save and spoils two entries, so whatever is reported comes from those two
// alone.
TEST_F(RunCtrlTest, BadSavedValuesLoadAsDefaultsWithOneLineEach) {
    FinishTutorialInProfile();
    StartRunOnMap();
    ASSERT_TRUE(Store::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    Store::Save("ModeBase_ChapterNo", -3);
    // Key 1 is the normal fight entry counter and keeps its 4. Keys 9 and 0 match no counter, so
    // they are dropped with one line each, which makes the 2 expected below.
    Store::Save("ModeBase_statChapterDict", std::map<int, int>{{1, 4}, {9, 2}, {0, 1}});
    // Begins after the saving, so only the lines of the load are counted.
    LogCapture log(eng::LogLevel::Warning);
    Run()->LoadInterruptThings();
    EXPECT_EQ(Run()->ChapterNo, 1);
    EXPECT_EQ(Run()->GetStatChapter(Stat::FightNormalEnterCnt), 4);
    EXPECT_EQ(log.Count("is below 1"), 1);
    EXPECT_EQ(log.Count("is no known counter"), 2);
}

// The start fails after the run controller exists but before any chapter begins, hence a run with
// ChapterNo 0 and no map.
TEST_F(RunCtrlTest, AnUnknownCharacterStartsNoChapterAndLeavesTheTitleUsable) {
    LogCapture log;
    ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Nobody");
    // Some frames pass first, because a map is normally built after the start has returned; only
    // now does its absence mean something.
    eng::Engine::StepFrames(3);
    EXPECT_TRUE(log.Has("Can not find PlayerCharactorDefine:Nobody"));
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Run()->ChapterNo, 0);
    EXPECT_EQ(Map(), nullptr);
    EXPECT_FALSE(ctrl->IsGamePlaying) << "no run is playing, so nothing is saved";
    // Refuses to save, so the failed start leaves no interrupted run to continue.
    EXPECT_FALSE(Store::SaveInterruptGamePlay());
}

}  // namespace
