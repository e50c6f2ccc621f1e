// The enemy-side and NPC round steps on the small test fight: turns one after another with the
// 0.3 s hand-over, reports that must not count, births during the step, the end-step effects,
// the order shuffle and the NPC steps.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardPlayTables.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/EnemyAI.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundEnemySteps.h"
#include "game/fight/RoundServices.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LogicEffect.h"
#include "support/GameCtrlTap.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// An end-step effect that records whom it ran on, with which parameters.
struct LEA_TestRecord : LogicEffectOnActor {
    static inline std::vector<std::string> runs;
    std::string param;
    void ParseParam(const std::string& p) override { param = p; }
    void RunEffect() override { runs.push_back((TargetC ? TargetC->gameObject()->name() : "-") + ":" + param); }
};

const std::string kEnemyStep = "FTRoundStepEnemyStep";
const std::string kAfterEnemy = "FTRoundStepAfterEnemyStep";
const std::string kENV = "FTRoundStepENV";
const std::string kPlayer = "FTRoundStepPlayerStep";

// The round loop's services as a test sets them: a behaviour session and the banner.
struct TestRoundServices : RoundServices {
    std::function<bool()> session;
    std::function<void(std::function<void()>)> banner;
    bool IsBehaviorSessionRunning() override { return session && session(); }
    void ShowEnemyRoundTip(std::function<void()> end) override {
        if (banner)
            banner(std::move(end));
        else
            RoundServices::ShowEnemyRoundTip(std::move(end));
    }
};

class EnemyStepsTest : public FightFixture {
protected:
    TestRoundServices services;
    void SetUp() override {
        FightFixture::SetUp();
        rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
        stage->RoundCtrl = rounds;
        player->HPMax = player->HPCurr = 50;
        player->hasSetStartPos = true;  // the player stands on its cell: its turns need no start choice
        for (Enemy* e : {enemyA, enemyB}) Ready(e);
        RoundServices::Use(&services);
    }
    void TearDown() override {
        RoundServices::Use(nullptr);
        TestGameCtrl().GetSessionData = nullptr;
        GameAPPGlobal::Conf_Chaos = nullptr;
        FightFixture::TearDown();
    }
    void Ready(Enemy* e) {
        e->HPMax = e->HPCurr = 10;
        e->RefreshOnPlayStart();
    }
    std::string Current() const { return rounds->CurrentStepName(); }
    FTRoundStepEnemyStep* Step() const { return rounds->StepFSM->GetStateObjByClass<FTRoundStepEnemyStep>(); }
    void Enter(const std::string& step) {
        rounds->CheckAndInit();
        rounds->GoStep(step, false);
    }
    void RunUntilStep(const std::string& step, int maxFrames = 600) {
        ASSERT_TRUE(FramesUntil([&] { return Current() == step; }, maxFrames)) << "stuck at " << Current();
    }
    // The after-enemy step without end-step effects is left in the frame it is entered. The
    // player's step only ends when the player ends its turn, as a tap on the end button would.
    void RunUntilEnemyStepEnds(const LogCapture& log, int times = 1, int maxFrames = 900) {
        ASSERT_TRUE(FramesUntil(
            [&] {
                if (Current() == kPlayer && !player->HasEndMyTurn()) player->EndMyTurn();
                return log.Count("NewState=" + kAfterEnemy) >= times;
            },
            maxFrames))
            << "stuck at " << Current();
    }
    static void Kill(Enemy* e) { e->HPCurr = 0; }

    FTRoundCtrl* rounds = nullptr;
};

TEST_F(EnemyStepsTest, NoLivingEnemyGoesOnAtOnce) {
    Kill(enemyA);
    Kill(enemyB);
    Enter(kEnemyStep);
    EXPECT_EQ(Current(), kENV);
}

TEST_F(EnemyStepsTest, EnemiesTakeTurnsOneAfterAnotherWithTheHandOverPause) {
    LogCapture log;
    Enter(kEnemyStep);
    EXPECT_EQ(Step()->GetCurrToRunEnemy(), enemyA);
    EXPECT_FALSE(enemyB->HasStartMyTurn());
    // A has no cards: its turn ends on its first idle frame and it reports.
    ASSERT_TRUE(FramesUntil([&] { return log.Has("CheckAndRunNextEnemy : EnemyA"); }, 30));
    EXPECT_TRUE(log.Has("EnemyA EndMyTurn"));
    EXPECT_TRUE(log.Has("【AI】EnemyA结束回合"));
    const float reportedAt = eng::Time::time();
    ASSERT_TRUE(FramesUntil([&] { return Step()->GetCurrToRunEnemy() == enemyB; }, 60));
    EXPECT_GE(eng::Time::time() - reportedAt, 0.3f - 1e-4f);
    EXPECT_LE(eng::Time::time() - reportedAt, 0.3f + 2.0f / 60.0f);
    RunUntilStep(kENV);
    EXPECT_EQ(log.Count("CheckAndRunNextEnemy : "), 2);
    EXPECT_FALSE(enemyA->IsInMyTurn());
}

TEST_F(EnemyStepsTest, TheSecondDyingInTheFirstsTurnIsPassedOver) {
    auto* enemyC = Thing<Enemy>("EnemyC", {4, 4});
    Ready(enemyC);
    LogCapture log;
    Enter(kEnemyStep);
    Frames(1);
    // B dies while A's turn runs: its report is ignored, and A's report starts C.
    Kill(enemyB);
    enemyB->Die();
    EXPECT_TRUE(log.Has("CheckAndRunNextEnemy : EnemyB"));
    ASSERT_TRUE(FramesUntil([&] { return Step()->GetCurrToRunEnemy() == enemyC; }, 120));
    EXPECT_TRUE(log.Has("EnemyA EndMyTurn"));
    EXPECT_FALSE(log.Has("EnemyB EndMyTurn"));
    RunUntilEnemyStepEnds(log);
    EXPECT_TRUE(log.Has("EnemyC EndMyTurn"));
}

TEST_F(EnemyStepsTest, ASecondReportOfOneTurnCountsOnce) {
    LogCapture log;
    Enter(kEnemyStep);
    rounds->CheckAndRunNextEnemy(enemyA);  // as a death would
    ASSERT_TRUE(FramesUntil([&] { return log.Count("CheckAndRunNextEnemy : EnemyA") == 2; }, 30));
    ASSERT_TRUE(FramesUntil([&] { return Step()->GetCurrToRunEnemy() == enemyB; }, 60));
    // The later report came from A too; B's turn is not cut short by it.
    Frames(3);
    EXPECT_EQ(Step()->GetCurrToRunEnemy(), enemyB);
    RunUntilEnemyStepEnds(log);
    EXPECT_EQ(log.Count("EnemyB EndMyTurn"), 1);
    // Reports outside the enemy step change nothing.
    rounds->CheckAndRunNextEnemy(enemyB);
    rounds->CheckAndRunNextEnemy(nullptr);
    EXPECT_TRUE(log.Has("CheckAndRunNextEnemy : null"));
}

TEST_F(EnemyStepsTest, AnEnemyBornInTheStepActsNextRound) {
    LogCapture log;
    Enter(kEnemyStep);
    auto* born = Thing<Enemy>("Newcomer", {4, 4});
    Ready(born);
    RunUntilEnemyStepEnds(log);
    EXPECT_FALSE(log.Has("Newcomer EndMyTurn"));
    RunUntilEnemyStepEnds(log, 2);
    EXPECT_TRUE(log.Has("Newcomer EndMyTurn"));
}

TEST_F(EnemyStepsTest, AGoneEnemyHandsOverAndAStuckSessionHoldsTheEnd) {
    bool session = true;
    services.session = [&session] { return session; };
    Enter(kEnemyStep);
    eng::Destroy(enemyA->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return Step()->GetCurrToRunEnemy() == enemyB; }, 10));
    ASSERT_TRUE(FramesUntil([&] { return Step()->isWaitingABSess; }, 120));
    Frames(30);
    EXPECT_EQ(Current(), kEnemyStep);
    session = false;
    Frames(1);
    EXPECT_NE(Current(), kEnemyStep);
}

TEST_F(EnemyStepsTest, AnEnemyAngeredAfterItsTurnShowsTheRaisedPlanBeforeThePlayersTurn) {
    struct PlanTap : EnemyDisplays {
        std::vector<std::string> shown;
        void SetEnemyPlan(Enemy* e, const std::shared_ptr<CardV3Define>& c, bool) override {
            shown.push_back(e->name() + " " + EnemyPlanHUD::GetPlanTxt(*c, e));
        }
    } plans;
    EnemyDisplays::Use(&plans);
    auto bite = std::make_shared<CardV3Define>();
    bite->Base.LocNameKey = "bite";
    bite->Base.MainType = ECardMainType::Attack;
    auto hit = std::make_shared<CardV3Def_TriggerAndRun>();
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->AttPreview.emplace();
    eff->AttPreview->DamageConstVal = 6;
    hit->EffectsToActor.push_back(eff);
    bite->TriggerAndRunList.push_back(hit);
    enemyA->ToRunCard = bite;
    enemyA->EndMyTurn();
    // Another wolf's howl in the same enemy step: the closed plan cannot be redrawn yet.
    enemyA->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actBuff_anger", 2, 1);
    ASSERT_EQ(EnemyPlanHUD::GetPlanTxt(*bite, enemyA), "8");
    EXPECT_TRUE(plans.shown.empty());
    Enter(kAfterEnemy);
    EXPECT_EQ(plans.shown, std::vector<std::string>{"EnemyA 8"}) << "the bite deals 8, so the plan says 8";
    EnemyDisplays::Use(nullptr);
}

TEST_F(EnemyStepsTest, EndStepEffectsHoldTheStepAtLeastOneAndAHalfSeconds) {
    // A class that makes nothing is skipped; the wait still runs.
    enemyB->LEAOnEndStepList = {CommClassWithStrParamsConf{"LEA_NoSuchEffect", ""}};
    if (!ObjectMaker::IsRegistered("LEA_TestRecord"))
        ObjectMaker::Register<LogicEffectOnActor, LEA_TestRecord>("LEA_TestRecord");
    LEA_TestRecord::runs.clear();
    enemyA->LEAOnEndStepList = {CommClassWithStrParamsConf{"", "x"},
                                CommClassWithStrParamsConf{"LEA_TestRecord", "p1"}};
    LogCapture log;
    Enter(kAfterEnemy);
    EXPECT_EQ(Current(), kAfterEnemy);
    EXPECT_TRUE(log.Has("Run LEA at Enemy Step End"));
    const float start = eng::Time::time();
    RunUntilStep(kENV);
    EXPECT_GE(eng::Time::time() - start, 1.5f);
    EXPECT_EQ(LEA_TestRecord::runs, std::vector<std::string>{"EnemyA:p1"});

    enemyA->LEAOnEndStepList.clear();
    enemyB->LEAOnEndStepList.clear();
    Enter(kAfterEnemy);
    EXPECT_EQ(Current(), kENV);
}

TEST_F(EnemyStepsTest, RandomOrderChaosShufflesOnlyNormalStages) {
    GameAPPGlobal::Conf_Chaos = std::make_shared<ChaosDefinesSO>();
    ChaosOption opt;
    opt.Key = "chaos_randomOrderPerRound";
    GameAPPGlobal::Conf_Chaos->ChaosOptionList.push_back(opt);
    GameSessionData sess;
    sess.ChaosOptions = {"chaos_randomOrderPerRound"};
    TestGameCtrl().GetSessionData = [&sess] { return &sess; };
    for (int i = 0; i < 3; ++i) Ready(Thing<Enemy>("Extra" + std::to_string(i), {4, i + 2}));
    auto order = [this] {
        std::string s;
        for (Enemy* e : stage->GetAllEnemies(true)) s += e->gameObject()->name() + ",";
        return s;
    };
    const std::string before = order();
    LogCapture log;
    for (auto type : {StageCtrl::EStageType::Elite, StageCtrl::EStageType::Boss}) {
        stage->StageType = type;
        Enter(kAfterEnemy);
        EXPECT_EQ(order(), before);
    }
    EXPECT_FALSE(log.Has("已变化所有敌人的行动顺序"));
    stage->StageType = StageCtrl::EStageType::Normal;
    Enter(kAfterEnemy);
    EXPECT_TRUE(log.Has("已变化所有敌人的行动顺序"));
}

TEST_F(EnemyStepsTest, NPCStepsPassInTheFrameTheyAreEntered) {
    auto* npc = Thing<NPCInStage>("Villager", {5, 5});
    npc->HPMax = npc->HPCurr = 5;
    Enter("FTRoundStepBeforeNPCStep");
    EXPECT_EQ(Current(), "FTRoundStepBeforeEnemyStep");
}

TEST_F(EnemyStepsTest, AStageThatNeverRestsCannotHoldAnEnemysTurn) {
    rounds->IdleWatchdogLimit = 2;
    // A tile animation that never ends keeps the stage busy.
    eng::GameObject::Create("StuckTileAnim", stage->ActAnimEffectOnTileRuntimeParent.Get());
    LogCapture log;
    Enter(kEnemyStep);
    RunUntilEnemyStepEnds(log, 1, 400);
    EXPECT_EQ(log.Count("CheckAndRunNextEnemy : "), 2);
    EXPECT_TRUE(log.Has("waited 2 s for an idle stage"));
}

TEST_F(EnemyStepsTest, TheBannerOpensTheEnemiesRoundAndTalkBubblesAreRare) {
    std::function<void()> bannerEnd;
    services.banner = [&bannerEnd](std::function<void()> end) { bannerEnd = std::move(end); };
    enemyA->SetHasEndMyTurn(true);
    Enter("FTRoundStepBeforeEnemyStep");
    EXPECT_FALSE(enemyA->HasEndMyTurn());
    ASSERT_TRUE(bannerEnd);
    Frames(5);
    EXPECT_EQ(Current(), "FTRoundStepBeforeEnemyStep");
    bannerEnd();
    RunUntilStep(kEnemyStep, 10);

    struct Pops final : CardPlayScreen {
        OnFloorThing* expected = nullptr;
        int pops = 0;
        void ShowTalkWord(OnFloorThing* who, const std::string&, float stay) override {
            EXPECT_EQ(who, expected);
            EXPECT_EQ(stay, 3);
            ++pops;
        }
    } talk;
    talk.expected = enemyB;
    int& pops = talk.pops;
    CardPlayScreen::Use(&talk);
    rounds->ShowTalkPop();  // nobody may talk
    EXPECT_EQ(pops, 0);
    enemyA->TalkWords = {"talk_a"};
    enemyA->CanTalkThisTurn = false;
    enemyB->TalkWords = {"talk_b"};
    for (int i = 0; i < 1000; ++i) rounds->ShowTalkPop();
    CardPlayScreen::Use(nullptr);
    EXPECT_GT(pops, 60);
    EXPECT_LT(pops, 140);
}

TEST_F(EnemyStepsTest, EveryEnemyReportsOncePerRound) {
    LogCapture log;
    Enter(kPlayer);
    RunUntilEnemyStepEnds(log, 3);
    EXPECT_EQ(log.Count("CheckAndRunNextEnemy : EnemyA"), 3);
    EXPECT_EQ(log.Count("CheckAndRunNextEnemy : EnemyB"), 3);
    EXPECT_EQ(log.Count("CheckAndRunNextEnemy : "), 6);
}

TEST_F(EnemyStepsTest, ChapterOneEnemiesPlanAndReportOncePerRound) {
    // They walk up and play their cards now: the carriers and tile animations must exist.
    RegisterCardPlayComponents();
    GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
    eng::Destroy(enemyA->gameObject());
    eng::Destroy(enemyB->gameObject());
    Frames(1);
    std::vector<Enemy*> party;
    int x = 0;
    for (const char* name : {"Enemy010_Wolf", "Enemy002_Skeleton", "Enemy006_Frog"}) {
        eng::GameObject* go =
            eng::Templates::Instantiate(std::string("Prefabs/Enemies/") + name, stage->OnFloorThingRuntimeParent.Get());
        ASSERT_NE(go, nullptr) << name;
        auto* e = go->GetComponent<Enemy>();
        ASSERT_NE(e, nullptr) << name;
        e->SetMeAsSpawnedHere({x, 7 - x});
        x += 2;
        EXPECT_FALSE(e->RuntimeAICards().empty()) << name;
        party.push_back(e);
    }
    stage->LetAllEnemyDecideToRunCard();
    for (Enemy* e : party) EXPECT_NE(e->ToRunCard, nullptr) << e->gameObject()->name();
    LogCapture log;
    Enter(kPlayer);
    RunUntilEnemyStepEnds(log, 3, 1500);
    for (Enemy* e : party)
        EXPECT_EQ(log.Count("CheckAndRunNextEnemy : " + e->gameObject()->name()), 3) << e->gameObject()->name();
    EXPECT_EQ(log.Count("CheckAndRunNextEnemy : "), 9);
    GameAPPGlobal::CardV3Loader = nullptr;
}

}  // namespace

namespace {
// Damaged copies of a shipped enemy: no cards, cards the index lacks, a card list of the wrong
// kind, no HP or less, points beyond any turn. Each is named once and then acts as an enemy
// with no plan, or as one with the field's default (1 HP), and the rounds go on.
TEST_F(EnemyStepsTest, DamagedShippedEnemiesAreNamedOnceAndTheRoundsGoOn) {
    RegisterCardPlayComponents();
    GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
    const std::filesystem::path tmp = MakeTempDir("cg-enemies");
    ASSERT_FALSE(tmp.empty());
    const std::filesystem::path root = tmp / "assets";
    std::filesystem::copy(CG_TEST_ASSETS, root, std::filesystem::copy_options::recursive);
    eng::Resources::SetRoot(root.string());
    // Read as the game reads it at its start: the shared enemy cards hold the skeleton's slash.
    GameAPPGlobal::CardV3Loader->Init();
    eng::Destroy(enemyA->gameObject());
    eng::Destroy(enemyB->gameObject());
    Frames(1);
    const nlohmann::json shipped =
        nlohmann::json::parse(std::ifstream(root / "Prefabs" / "Enemies" / "Enemy002_Skeleton.json"));
    struct Case {
        const char* what;
        const char* field;
        nlohmann::json value;
        const char* line;  // the one line that names it
        int hpMax;         // after set-up (0: the shipped one)
    } cases[] = {
        {"no cards", "CardKeysForAI", nlohmann::json::array(), "没有卡牌！", 0},
        {"unknown cards", "CardKeysForAI", {"ec_noSuch", "ec_neither"}, "not in the card index: \"ec_noSuch\", \"ec_neither\"", 0},
        {"cards of a wrong kind", "CardKeysForAI", 5, "CardKeysForAI", 0},
        {"no HP", "HPMax", 0, "HPMax: outside 1 to", 1},
        {"negative HP", "HPMax", -12, "HPMax: outside 1 to", 1},
        {"endless walk points", "WalkStepPoint", 2000000000, "WalkStepPoint: outside 0 to 99", 0},
        {"endless action points", "ActionPointMax", 2000000000, "ActionPointMax: outside 0 to 99", 0},
    };
    std::vector<Enemy*> party;
    std::vector<Crdnt> cells = {{0, 7}, {2, 7}, {4, 7}, {7, 7}, {0, 5}, {7, 5}, {3, 6}};
    LogCapture setUp(eng::LogLevel::Warning);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        nlohmann::json t = shipped;
        const std::string name = "Broken" + std::to_string(i);
        t["name"] = name;
        t["components"][0]["fields"][c.field] = c.value;
        std::ofstream(root / "Prefabs" / "Enemies" / (name + ".json")) << t.dump();
        setUp.Clear();
        eng::GameObject* go =
            eng::Templates::Instantiate("Prefabs/Enemies/" + name, stage->OnFloorThingRuntimeParent.Get());
        ASSERT_NE(go, nullptr) << c.what;
        auto* e = go->GetComponent<Enemy>();
        ASSERT_NE(e, nullptr) << c.what;
        e->SetMeAsSpawnedHere(cells[i]);
        EXPECT_EQ(setUp.Count(c.line), 1) << c.what << "\n" << setUp.Joined();
        // (This fixture registers no drop component: its lines are not the enemy's.) A list of
        // the wrong kind is the field reader's line, then the set-up's.
        const int lines = static_cast<int>(setUp.lines.size()) - setUp.Count("UtilProduceV4MB");
        EXPECT_EQ(lines, std::string(c.what) == "cards of a wrong kind" ? 2 : 1) << c.what << "\n" << setUp.Joined();
        if (c.hpMax) {
            EXPECT_EQ(e->HPMax, c.hpMax) << c.what;
        }
        EXPECT_GE(e->HPCurr, 1) << c.what;
        EXPECT_LE(e->WalkStepPoint, 99) << c.what;
        EXPECT_LE(e->ActionPointMax, 99) << c.what;
        party.push_back(e);
    }
    stage->LetAllEnemyDecideToRunCard();
    LogCapture log;
    Enter(kPlayer);
    RunUntilEnemyStepEnds(log, 2, 6000);
    for (Enemy* e : party)
        EXPECT_EQ(log.Count("CheckAndRunNextEnemy : " + e->gameObject()->name()), 2) << e->gameObject()->name();
    GameAPPGlobal::CardV3Loader = nullptr;
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
}
}  // namespace
