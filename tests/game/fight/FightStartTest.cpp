// The stage's start from its template on a generated chapter-one stage: the round loop opens at
// the player step of round 1, the tutorial start holds it, and bad start input is logged. The
// headless case draws the board at the round-1 player step and keeps the screenshot beside the
// test results.
#include <filesystem>
#include <iostream>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/creatures/CreatureTables.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FightComponents.h"
#include "game/fight/StageCtrl.h"
#include "game/map/StageGenerator.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_fight/table/FightTable.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/OFTCanBeHit.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/ChapterSoulOrbsProduceCtrl.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/stage/StageFixture.h"
#include "support/BoardShot.h"
#include "support/LogCapture.h"
#include "support/CurrentFight.h"

namespace {
// A test spawns its stage itself and starts it by hand, so between Spawn and StartStage it can
// still change the situation, the stage type or the components. The generated data is made once in
// SetUp and can start several stages in turn.
class FightStartTest : public StageTest {
protected:
    // The component types are registered before anything is instantiated, because templates name
    // their components by type string. A failed ASSERT in here makes GoogleTest leave out the test
    // body but still run TearDown, so TearDown must not count on data or stage being set.
    void SetUp() override {
        StageTest::SetUp();
        RegisterCreatureTables();
        MapWalkerQueries::Use(&CreatureWalkerQueries());
        RegisterFightComponents();
        RegisterFightTableComponents();
        ASSERT_TRUE(UseShippedRecipes());
        run->ChapterNo = 1;
        EnemyTemplate("Grunt", 50);
        auto* conf = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
        // The one entry must name the template written above. With a pick range of 1 to 1 and a
        // single candidate, the enemy type does not depend on the dice.
        conf->EnemyConfs = {E("Grunt")};
        conf->EnemyTypePickRng = {1, 1};
        StageGenParamDefine p;
        p.ChapterNo = 1;
        // Seeded right before the generator draws, so that the board does not depend on how many
        // random numbers earlier tests in the same process used up.
        eng::Random::InitState(2024);
        data = StageGenerator::GenRandomStageData(p, conf);
        ASSERT_TRUE(data);
        // The lambda reads stage at each call and not now, when it is still empty. A stage spawned
        // later, or a second one in the same test, is found without registering again.
        MakeFightCurrent([this] { return stage.Get(); });
    }
    // The registered lambda holds this, so it is dropped before the fixture object goes away.
    void TearDown() override {
        MakeFightCurrent(nullptr);
        StageTest::TearDown();
    }
    // The stage from its template, started the way the run controller starts it.
    void Spawn(StageCtrl::EStartSituation situation) {
        eng::GameObject* go = eng::Templates::Instantiate("Prefabs/FTStageCtrl");
        ASSERT_NE(go, nullptr);
        stage = go->GetComponent<StageCtrl>();
        ASSERT_TRUE(stage);
        // Must be set before StartStage, which picks its way by it: the tutorial start, for
        // example, enters no step.
        stage->StartSituation = situation;
    }
    // Empty in two cases: the stage has no round loop, or the loop has not entered a step yet. The
    // tutorial test relies on the second.
    std::string Step() const { return stage->RoundCtrl ? stage->RoundCtrl->CurrentStepName() : std::string(); }

    // Tests dereference this without a check; the ASSERT in SetUp is what guarantees a value.
    std::optional<StageGenerator::StageGenerateData> data;
    eng::Ref<StageCtrl> stage;
};

TEST_F(FightStartTest, NormalStartOpensTheLoopAtThePlayerStepOfRoundOne) {
    LogCapture log(eng::LogLevel::Warning);
    Spawn(StageCtrl::EStartSituation::Normal);
    stage->StartStage(*data);
    EXPECT_EQ(Step(), "FTRoundStepPlayerStep");
    EXPECT_EQ(stage->RoundCtrl->RoundNum, 1);
    EXPECT_TRUE(stage->PlayerRuntime);
    EXPECT_FALSE(stage->GetAllEnemies(true).empty());
    // StartStage itself raises this counter. The soul-orb test below reads the same counter as the
    // number of the current fight.
    EXPECT_EQ(run->GetStatChapter(NormalModeCtrl::EStatChapter::FightNormalEnterCnt), 1);
    // at() throws when the template has fewer than two backgrounds, so a short list fails the test
    // where operator[] would read past the end.
    EXPECT_TRUE(stage->BGSRList.at(0)->activeSelf());
    EXPECT_FALSE(stage->BGSRList.at(1)->activeSelf());
    EXPECT_TRUE(stage->WaitingEnemyPad->gameObject()->activeSelf());
    EXPECT_EQ(log.Count("stage template"), 0);
}

TEST_F(FightStartTest, TutorialStartDoesNotStartTheLoop) {
    Spawn(StageCtrl::EStartSituation::TutorialInit);
    stage->StartStage(*data);
    EXPECT_EQ(Step(), "");
    EXPECT_FALSE(stage->MapCtrl->CanViewStack);
    EXPECT_FALSE(stage->MapCtrl->CanDoMapInputNow());
}

TEST_F(FightStartTest, StartSituationOutsideTheFourStartsAsNormal) {
    LogCapture log(eng::LogLevel::Warning);
    // The cast makes a value outside the named ones. StartStage has to log it once, write Normal
    // back into StartSituation and then go on as a normal start, which the three checks below
    // follow in that order.
    Spawn(static_cast<StageCtrl::EStartSituation>(7));
    stage->StartStage(*data);
    EXPECT_EQ(log.Count("unknown start situation 7"), 1);
    EXPECT_EQ(stage->StartSituation, StageCtrl::EStartSituation::Normal);
    EXPECT_EQ(Step(), "FTRoundStepPlayerStep");
}

TEST_F(FightStartTest, TemplateWithoutTheRoundLoopLogsOneLineAndStartsTheRest) {
    LogCapture log(eng::LogLevel::Error);
    Spawn(StageCtrl::EStartSituation::Normal);
    eng::Destroy(stage->RoundCtrl.Get());
    // Destroy is deferred, so a frame runs before the start; the reference is then cleared by hand
    // to look like a template that never had the component.
    eng::Engine::Step();
    stage->RoundCtrl = nullptr;
    stage->StartStage(*data);
    EXPECT_EQ(log.Count("StageCtrl: the stage template has no FTRoundCtrl"), 1);
    // The wider prefix also counts any other error of the stage. One hit for both searches means
    // the missing loop is the only thing reported.
    EXPECT_EQ(log.Count("StageCtrl:"), 1);
    EXPECT_FALSE(stage->GetAllEnemies(true).empty());
}

TEST_F(FightStartTest, ChapterOneClassTipIsChosenOnlyInAPlainNormalStart) {
    sess->CharactorCategoryKey = "Wizard";
    // The session stays the same for both rows, so the situation alone decides: Wizard gives
    // TipMage in a normal start and no dialog in a surprise attack.
    for (auto [situation, bunch] : {std::pair{StageCtrl::EStartSituation::Normal, "TipMage"},
                                    std::pair{StageCtrl::EStartSituation::SurpriseAttack, ""}}) {
        Spawn(situation);
        stage->StartStage(*data);
        EXPECT_EQ(stage->delayToPlayDialogBunch, bunch);
        // Removed at once, without waiting for a frame, so that the next Spawn does not meet the
        // old stage.
        eng::DestroyImmediate(stage->gameObject());
    }
}

TEST_F(FightStartTest, WinLossOfTheChaosOptionLeavesOneHPAndTheSharedDefinition) {
    GameAPPGlobal::Conf_Chaos = GameAPPGlobal::LoadConfAsset<ChaosDefinesSO>("DifficultyChaosDefinesSO");
    ASSERT_TRUE(GameAPPGlobal::Conf_Chaos);
    sess->ChaosOptions = {"chaos_moreMaxHPButDmgPerWin"};  // loses 3 HP per won fight
    struct Case {
        int hpInFight, hpAfter;
    };
    // With a loss of 3, 10 becomes 7. 2 would become -1 and 1 would become -2, so both are held at
    // 1: the option cannot kill the player between fights.
    for (Case k : {Case{10, 7}, Case{2, 1}, Case{1, 1}}) {
        Spawn(StageCtrl::EStartSituation::Normal);
        stage->StartStage(*data);
        static_cast<OFTCanBeHit*>(stage->PlayerRuntime.Get())->HPCurr = k.hpInFight;
        // The HP reaches the session when the stage object goes, and the loss is taken on that
        // way; nothing has to be called for it.
        eng::DestroyImmediate(stage->gameObject());
        EXPECT_EQ(sess->PlayerCurrHP, k.hpAfter) << k.hpInFight;
        // Checked after each case because all fights read the same definition: a loss cut down in
        // place to fit low HP would carry over to the next fight.
        EXPECT_EQ(sess->GetUsingChaos("chaos_moreMaxHPButDmgPerWin")->IntVal2, 3);
    }
    // The configuration is a global and would otherwise still be loaded for the tests that follow.
    GameAPPGlobal::Conf_Chaos.reset();
}

TEST_F(FightStartTest, ANormalStartHandsItsShareOfTheChaptersSoulOrbsToTheBoardsProducers) {
    // Enemies that always roll 5 soul orbs, and a budget of the same size for every fight number.
    const nlohmann::json enemy = {{"FTVal", 50}, {"IsElite", false}, {"IsBoss", false}, {"CanStepIn", false}};
    WriteTemplate("Prefabs/Enemies/Carrier",
                  {{"name", "Carrier"},
                   {"components",
                    {{{"type", "Enemy"}, {"fields", enemy}},
                     {{"type", "UtilProduceV4MB"}, {"fields", {{"SoulOrbsProduceLimit", {{"x", 5}, {"y", 5}}}}}}}}});
    // This is the node SetUp has already filled, with Grunt replaced by Carrier. The data made in
    // SetUp still holds the old enemies, so the stage is generated again below.
    auto* conf = Node("Chapter_1/EnemyAndDifficulty/Difficulty_1")->GetComponent<ConfStageFight>();
    conf->EnemyConfs = {E("Carrier")};
    StageGenParamDefine p;
    p.ChapterNo = 1;
    data = StageGenerator::GenRandomStageData(p, conf);
    ASSERT_TRUE(data);
    run->SoulOrbsProduceCtrl = std::make_unique<ChapterSoulOrbsProduceCtrl>();
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_TRUE(dev);

    struct Case {
        StageCtrl::EStageType type;
        int budget, percent;
        bool devAlways;
        int sum;     // over the producers; -1: 5 for each of them
        int served;  // producers given soul orbs
    };
    const Case cases[] = {
        // -40 % of 7 is 2, and each roll of 5 becomes 2: the first producer served takes both.
        {StageCtrl::EStageType::Normal, 7, -40, false, 2, 1},
        // 5, then the 2 left: the second producer's roll is cut.
        {StageCtrl::EStageType::Normal, 7, 0, false, 7, 2},
        {StageCtrl::EStageType::Normal, 7, 40, false, 7, 2},
        {StageCtrl::EStageType::Normal, 0, 0, false, 0, 0},
        {StageCtrl::EStageType::Elite, 7, 0, false, 0, 0},
        // The developer switch forces a roll on every producer, budget or not; never off Normal.
        {StageCtrl::EStageType::Normal, 0, 0, true, -1, -1},
        {StageCtrl::EStageType::Elite, 7, 0, true, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(k.type)) + ", budget " + std::to_string(k.budget) +
                     " at " + std::to_string(k.percent) + " %, switch " + std::to_string(k.devAlways));
        // The fight counter goes on rising from case to case because run is shared. Filling 1 to
        // 30 covers the few fights started here, whichever number the lookup uses.
        for (int fight = 1; fight <= 30; ++fight) run->SoulOrbsProduceCtrl->dictProducePerFight[fight] = k.budget;
        auto ladder = std::make_shared<DifficultyV2DefinesSO>();
        ladder->DifficultyLevels.resize(1);
        // The ladder has a single level, and session level 1 stands for entry 0. The list is built
        // anew for each case, so percentages do not add up over the cases.
        ladder->DifficultyLevels[0].RelDiffV2ItemList.push_back({"", UtilProduceV4MB::kSoulOrbsPercentKey, k.percent});
        GameAPPGlobal::Conf_DifficultyV2 = ladder;
        sess->DifficultyV2Lv = 1;
        dev->AlwaysProduceSoulOrbs = k.devAlways;
        // A fresh capture per case; with one for the whole loop the exact counts below would add
        // up.
        LogCapture log;
        Spawn(StageCtrl::EStartSituation::Normal);
        stage->StageType = k.type;
        stage->StartStage(*data);

        const auto enemies = stage->GetAllEnemies(true);
        // The rows that expect two producers served need at least two on the board: 7 is shared
        // out as 5 and 2, and a single enemy could take only 5.
        ASSERT_GE(enemies.size(), 2u);
        const int n = static_cast<int>(enemies.size());
        int sum = 0, served = 0;
        for (Enemy* e : enemies) {
            auto* producer = e->gameObject()->GetComponent<UtilProduceV4MB>();
            ASSERT_TRUE(producer);
            sum += producer->RT_SoulOrbsToProduce;
            served += producer->RT_SoulOrbsToProduce > 0;
        }
        // A negative expectation means each producer rolled its full 5, so three enemies, for
        // example, must give a sum of 15 and a served count of 3.
        EXPECT_EQ(sum, k.sum < 0 ? 5 * n : k.sum);
        EXPECT_EQ(served, k.served < 0 ? n : k.served);
        if (k.type == StageCtrl::EStageType::Normal && !k.devAlways) {
            const int fightNo = run->GetStatChapter(NormalModeCtrl::EStatChapter::FightNormalEnterCnt);
            // The 2 belongs to the row with budget 7 and -40 %; another negative row needs its own
            // figure here. A raise leaves the logged budget as it is, 7 at 40 %.
            const std::string budget = std::to_string(k.percent < 0 ? 2 : k.budget);
            EXPECT_EQ(log.Count("本章已进入战斗:" + std::to_string(fightNo) + ", 本次可能产出的魂球数：" + budget), 1);
            // The comparison yields a bool that counts as 1 or 0: the line appears once for a
            // nonzero percentage and not at all for 0.
            EXPECT_EQ(log.Count("本次可能产出的魂球数百分比变化：" + std::to_string(k.percent)), k.percent != 0);
        }
        eng::DestroyImmediate(stage->gameObject());
    }
    // The switch sits on the shared developer settings and the last row leaves it on.
    dev->AlwaysProduceSoulOrbs = false;
    GameAPPGlobal::Conf_DifficultyV2.reset();
}

TEST_F(FightStartTest, HeadlessFightReachesTheRoundOnePlayerStepAndShowsTheBoard) {
    // An ASSERT inside a helper returns only from that helper; this wrapper makes its failure end
    // the test too.
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());

    Spawn(StageCtrl::EStartSituation::Normal);
    stage->StartStage(*data);
    ASSERT_EQ(Step(), "FTRoundStepPlayerStep");
    EXPECT_EQ(stage->RoundCtrl->RoundNum, 1);
    // Draws without stepping the engine, so the picture shows the state StartStage left.
    eng::Display::RenderNow();
    SaveAndCheckBoardShot("FightStart_Round1PlayerStep.png");
    eng::Display::Close();
}

TEST_F(FightStartTest, HeadlessFightOffersTheBorderAsStartCellsAndAfterATapShowsTheWalkableCells) {
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    Spawn(StageCtrl::EStartSituation::Normal);
    stage->StartStage(*data);
    eng::Engine::Step();
    auto* player = dynamic_cast<Player*>(stage->PlayerRuntime.Get());
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->startPosPlaceHLSCtrl);
    const auto cells = player->startPosPlaceHLSCtrl->GetAllInfoInSlices();
    ASSERT_FALSE(cells.empty());
    for (const auto& i : cells) {
        // Cells run from 0 to 7 on both axes. (0, 3) lies on the border and passes, (3, 3) does
        // not.
        EXPECT_TRUE(i.Crdnt.x == 0 || i.Crdnt.y == 0 || i.Crdnt.x == 7 || i.Crdnt.y == 7);
        EXPECT_EQ(i.SliceName, "PosSetOnStart");
    }
    eng::Display::RenderNow();
    SaveAndCheckBoardShot("FightStart_PlayerStartCells.png");

    const Crdnt start = cells.front().Crdnt;
    stage->MapCtrl->NTFClickPos(stage->MapCtrl->GetPosOnTile(start, false));
    // The landing takes several frames. The limit keeps a stuck landing from hanging the run, and
    // the ASSERT after the loop reports it.
    for (int i = 0; i < 120 && !player->WalkableHLZoneCtrl; ++i) eng::Engine::Step();
    ASSERT_TRUE(player->WalkableHLZoneCtrl);
    EXPECT_EQ(player->Crdnt, start);
    EXPECT_FALSE(player->startPosPlaceHLSCtrl);
    EXPECT_FALSE(player->WalkableHLZoneCtrl->GetAllInfoInSlices().empty());
    eng::Display::RenderNow();
    SaveAndCheckBoardShot("FightStart_PlayerWalkable.png");
    eng::Display::Close();

    // Ending the turn (the fight panel's end-round button) hands the round on once the landing
    // has settled; the loop comes back to the player in round 2.
    for (int i = 0; i < 120 && !stage->IsNothingRunningByAction(true); ++i) eng::Engine::Step();
    player->EndMyTurn();
    eng::Engine::Step();
    EXPECT_TRUE(player->HasEndMyTurn());
    EXPECT_NE(Step(), "FTRoundStepPlayerStep");
    // The whole rest of the round, enemies included, has to fit into these frames. The round
    // number rises on the way, and the end-turn flag is clear again once the player's step is
    // back.
    for (int i = 0; i < 1200 && Step() != "FTRoundStepPlayerStep"; ++i) eng::Engine::Step();
    EXPECT_EQ(Step(), "FTRoundStepPlayerStep");
    EXPECT_EQ(stage->RoundCtrl->RoundNum, 2);
    EXPECT_FALSE(player->HasEndMyTurn());
}
}  // namespace
