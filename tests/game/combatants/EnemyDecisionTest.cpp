// The enemy's decision cycle on the small test fight: walking cell by cell to a stand cell and
// playing the key card there, the non-key card on the own cell, repeated uses, the turn ends of
// the branch without the core act, and the stand-cell tables and turn-end searches.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/AIActionCMD.h"
#include "game/combatants/EnemyAI.h"
#include "game/combatants/EnemyCardFixture.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/NPCInStage.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorTile.h"
#include "support/LogCapture.h"

namespace {

class EnemyDecisionTest : public EnemyCardFixture {
protected:
    void SetUp() override {
        EnemyCardFixture::SetUp();
        AddCard("ec_bite", ECardMainType::Attack);
        AddCard("ec_wait", ECardMainType::Tactics);
    }
    // Ready for its first turn: the card chosen and the walk points filled.
    Enemy* MakeEnemy(const std::string& name, Crdnt at, std::vector<std::string> keys,
                     Style style = Style::Warrior_CloseAtt) {
        auto* e = EnemyCardFixture::MakeEnemy(name, at, std::move(keys), style, "e_test");
        e->DecideToUseCard();
        e->walkStepPointRuntime = e->WalkStepPoint;
        return e;
    }
    // Runs the enemy's whole turn; the cells it stood on after each walk command.
    std::vector<Crdnt> RunTurn(Enemy* e) {
        std::vector<Crdnt> cells;
        e->SetHasEndMyTurn(false);
        e->SetReadyToStartAct();
        Crdnt last = e->Crdnt;
        for (int i = 0; i < 1200 && !e->HasEndMyTurn(); ++i) {
            Frames(1);
            if (!(e->Crdnt == last)) cells.push_back(last = e->Crdnt);
        }
        EXPECT_TRUE(e->HasEndMyTurn());
        return cells;
    }
    // Off its old cell and onto the new one.
    void MoveTo(OnFloorThing* t, Crdnt c) {
        map->RemoveOnFloorThing(t);
        t->SetMeAsSpawnedHere(c);
    }
    static const AIActionCMD_WalkStep* Walk(Enemy* e) {
        return dynamic_cast<const AIActionCMD_WalkStep*>(e->toRunActionCMD.get());
    }
    static const AIActionCMD_UseCard* Use(Enemy* e) {
        return dynamic_cast<const AIActionCMD_UseCard*>(e->toRunActionCMD.get());
    }
};

// ---- the cycle ----

TEST_F(EnemyDecisionTest, WalksCellByCellToTheBestStandCellAndPlaysTheKeyCardThere) {
    auto* e = MakeEnemy("Biter", {3, 6}, {"ec_bite"});
    LogCapture log;
    const auto cells = RunTurn(e);
    // Two walks to (3, 4), the one stand cell next to the player it can reach, then the bite.
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0], (Crdnt{3, 5}));
    EXPECT_EQ(cells[1], (Crdnt{3, 4}));
    EXPECT_EQ(e->Crdnt, (Crdnt{3, 4}));
    EXPECT_TRUE(log.Has("Enemy Biter 使用卡牌 ec_bite on (3, 3)"));
    EXPECT_EQ(log.Count("使用卡牌"), 1);
    EXPECT_TRUE(e->HasRunCoreActThisTurn());
    EXPECT_TRUE(log.Has("EnemyBiter_RunCMD_AIActionCMD_WalkStep"));
    EXPECT_TRUE(e->RoundThatAttRun.size() <= 1u);
}

TEST_F(EnemyDecisionTest, CardCommandEndsWithoutPlayAfterAPushAndTheNextCyclePlansAgain) {
    auto* e = MakeEnemy("Pushed", {3, 5}, {"ec_bite"});
    e->RunAICycleV4();
    ASSERT_NE(Walk(e), nullptr);
    EXPECT_EQ(Walk(e)->MoveToCrdnt(), (Crdnt{3, 4}));
    // Stands there now; the cycle leaves the card command for the player's cell.
    e->toRunActionCMD = nullptr;
    e->SetMeAsSpawnedHere({3, 4});
    e->RunAICycleV4();
    ASSERT_NE(Use(e), nullptr);
    EXPECT_EQ(Use(e)->PlaceAt(), (Crdnt{3, 3}));
    auto cmd = e->toRunActionCMD;
    e->toRunActionCMD = nullptr;
    // Pushed away before it runs: it ends at once without playing.
    e->SetMeAsSpawnedHere({4, 5});
    LogCapture log;
    cmd->RunCMD();
    EXPECT_TRUE(cmd->HasEnd());
    EXPECT_FALSE(log.Has("使用卡牌"));
    EXPECT_FALSE(e->HasRunCoreActThisTurn());
    e->RunAICycleV4();
    EXPECT_NE(Walk(e), nullptr);
}

TEST_F(EnemyDecisionTest, NonKeyCardIsPlayedOnTheOwnCellFirstAndNoKeyCardEndsTheTurnWithAWarning) {
    auto* e = MakeEnemy("Waiter", {3, 6}, {"ec_wait"});
    e->RunAICycleV4();
    ASSERT_NE(Use(e), nullptr);
    EXPECT_EQ(Use(e)->CheckStandPos(), (Crdnt{3, 6}));
    EXPECT_EQ(Use(e)->PlaceAt(), (Crdnt{3, 6}));
    e->toRunActionCMD = nullptr;
    LogCapture log(eng::LogLevel::Warning);
    const auto cells = RunTurn(e);
    EXPECT_TRUE(cells.empty());
    EXPECT_TRUE(log.Has("没有下一个Keycard可用！"));
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
}

TEST_F(EnemyDecisionTest, ExecuteTimesThreeUsesAtZeroPointFourAndPointSix) {
    auto card = AddCard("ec_triple", ECardMainType::Tactics);
    card->Base.ExecuteTimes = 3;
    auto* e = MakeEnemy("Triple", {3, 6}, {"ec_triple"});
    e->RunAICycleV4();
    ASSERT_NE(Use(e), nullptr);
    auto cmd = e->toRunActionCMD;
    e->toRunActionCMD = nullptr;
    LogCapture log;
    const float t0 = eng::Time::time();
    cmd->RunCMD();
    EXPECT_EQ(log.Count("Enemy Use Card CMD, Triple"), 1);
    FramesUntil([&] { return eng::Time::time() - t0 >= 0.35f; });
    EXPECT_EQ(log.Count("Enemy Use Card CMD, Triple"), 1);
    FramesUntil([&] { return eng::Time::time() - t0 >= 0.45f; });
    EXPECT_EQ(log.Count("Enemy Use Card CMD, Triple"), 2);
    EXPECT_FALSE(e->HasRunCoreActThisTurn());
    FramesUntil([&] { return eng::Time::time() - t0 >= 0.65f; });
    EXPECT_EQ(log.Count("Enemy Use Card CMD, Triple"), 3);
    EXPECT_TRUE(e->HasRunCoreActThisTurn());
}

TEST_F(EnemyDecisionTest, TurnEndsOnTheOwnCellWithTooFewPointsAndWithoutCoreAct) {
    // Next to the player with the card played: the own cell is the cheapest turn-end cell.
    auto* near = MakeEnemy("Near", {3, 4}, {"ec_bite"});
    near->hasRunCoreActThisTurn = true;
    LogCapture log;
    near->RunAICycleV4();
    EXPECT_EQ(near->toRunActionCMD, nullptr);
    EXPECT_TRUE(log.Has("【AI】找不到抵达最佳回合终的站位，结束回合"));
    EXPECT_TRUE(near->HasEndMyTurn());

    // One point left and every first step costs 2.
    for (Crdnt c : {Crdnt{3, 6}, Crdnt{2, 7}, Crdnt{4, 7}}) map->GetFloorGOByCrdnt(c)->StepCost = 2;
    auto* far = MakeEnemy("Far", {3, 7}, {"ec_bite"}, Style::Warrior_LongRng);
    far->hasRunCoreActThisTurn = true;
    far->walkStepPointRuntime = 1;
    log.Clear();
    far->RunAICycleV4();
    EXPECT_EQ(far->toRunActionCMD, nullptr);
    EXPECT_TRUE(log.Has("【AI】不够移动点，结束回合"));

    // CanDoCoreAct false: straight to the branch without the card.
    auto* calm = MakeEnemy("Calm", {5, 3}, {"ec_bite"});
    calm->SetMeAsSpawnedHere({4, 3});
    calm->CanDoCoreAct = false;
    log.Clear();
    calm->RunAICycleV4();
    EXPECT_TRUE(log.Has("-- 不能或已执行核心行动 --"));
    EXPECT_EQ(Use(calm), nullptr);
    // Nor in the cycles of a whole turn (a turn start would give the core act back), walking up
    // to the player.
    MoveTo(calm, {5, 3});
    calm->SetHasEndMyTurn(false);
    calm->shouldRefreshAIAndCMD = true;
    log.Clear();
    EXPECT_TRUE(FramesUntil([&] { return calm->HasEndMyTurn(); }));
    EXPECT_FALSE(calm->Crdnt == (Crdnt{5, 3}));
    EXPECT_FALSE(log.Has("使用卡牌"));
    EXPECT_FALSE(calm->HasRunCoreActThisTurn());
}

TEST_F(EnemyDecisionTest, AnEnemyWithoutCardsEndsItsTurnInItsFirstCycle) {
    auto* e = MakeEnemy("Empty", {3, 6}, {"ec_noSuch"});
    e->RunAICycleV4();
    EXPECT_EQ(e->toRunActionCMD, nullptr);
    EXPECT_TRUE(e->HasEndMyTurn());
}

// ---- stand cells ----

TEST_F(EnemyDecisionTest, StandTableKeepsOwnCellAndTeammateCellsByMustRealReachable) {
    auto* e = MakeEnemy("Own", {2, 3}, {"ec_bite"});
    auto* mate = MakeEnemy("Mate", {3, 4}, {"ec_bite"});
    (void)mate;
    const AIStandTable all = e->GetStandPosInfoByKeyCard(e->ToRunCard, false);
    const AIStandTable real = e->GetStandPosInfoByKeyCard(e->ToRunCard, true);
    ASSERT_TRUE(all.Contains({2, 3}));
    EXPECT_FALSE(all.Find({2, 3})->IsStandPosOccByTmt);
    ASSERT_TRUE(all.Contains({3, 4}));
    EXPECT_TRUE(all.Find({3, 4})->IsStandPosOccByTmt);
    EXPECT_FALSE(real.Contains({3, 4}));
    EXPECT_TRUE(real.Contains({2, 3}));
    // Only the four cells next to the player, in x-then-y order; each scores one hit of the player.
    std::vector<Crdnt> cells;
    for (const auto& r : all.Records()) cells.push_back(r->StandPos);
    EXPECT_EQ(cells, (std::vector<Crdnt>{{2, 3}, {3, 2}, {3, 4}, {4, 3}}));
    EXPECT_EQ(all.Find({3, 2})->GetScore(), 1000);
}

TEST_F(EnemyDecisionTest, PlacementScoresByWeightsAndType) {
    auto* e = MakeEnemy("Scorer", {3, 6}, {"ec_bite"});
    struct Case {
        ECardMainType type;
        int opp, tmt, expected;
    };
    for (const Case& c : {Case{ECardMainType::Attack, 1, 1, 500}, Case{ECardMainType::Attack, 2, 0, 2000},
                          Case{ECardMainType::Tactics, 1, 0, 0}, Case{ECardMainType::Summon, 0, 2, 0}}) {
        auto card = std::make_shared<CardV3Define>();
        card->Base.MainType = c.type;
        AIInfo_ActPlacePos p;
        p.InReleaseZoneOpponentAmt = c.opp;
        p.InReleaseZoneTeammateAmt = c.tmt;
        e->ScoreThePlacePos(p, card);
        EXPECT_EQ(p.ScoreForCardPlayEff, c.expected);
    }
}

TEST_F(EnemyDecisionTest, APlacementCountsWhoItHitsAndIsDroppedWhenItMissesTheTarget) {
    // Placeable anywhere, bursting over the square around the placement.
    auto card = AddCard("ec_burst", ECardMainType::Attack);
    card->OvActContainerAndZones.IsOverridePlaceZone = true;
    card->OvActContainerAndZones.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
    card->OvActContainerAndZones.IsOverrideReleaseZone = true;
    card->OvActContainerAndZones.ReleaseZoneParams.IndependentPosStyle =
        ReleaseZoneParamsDefine::EIndependentPosStyle::Square;
    auto* e = MakeEnemy("Burster", {6, 6}, {"ec_burst"});
    MakeEnemy("Mate", {4, 4}, {"ec_bite"});
    Thing<NPCInStage>("Villager", {5, 2});
    const AIStandTable table = e->GetStandPosInfoByKeyCard(e->ToRunCard, false);
    const auto rec = table.Find(e->Crdnt);
    ASSERT_NE(rec, nullptr);
    // Only the nine placements whose square covers the player; the one at (6, 2) would hit the
    // villager alone for 1000 and is dropped all the same.
    struct Case {
        Crdnt at;
        int opp, tmt, score;
    };
    const Case cases[] = {{{2, 2}, 1, 0, 1000},
                          {{3, 3}, 1, 1, 500},  // the player and one teammate
                          {{4, 2}, 2, 0, 2000},
                          {{4, 3}, 2, 1, 1500}};
    ASSERT_EQ(rec->PlacePosList.size(), 9u);
    for (const auto& p : rec->PlacePosList) {
        EXPECT_LE(std::abs(p.PlaceAtPos.x - 3), 1);
        EXPECT_LE(std::abs(p.PlaceAtPos.y - 3), 1);
        for (const Case& c : cases)
            if (p.PlaceAtPos == c.at) {
                EXPECT_EQ(p.InReleaseZoneOpponentAmt, c.opp) << c.at.x << c.at.y;
                EXPECT_EQ(p.InReleaseZoneTeammateAmt, c.tmt) << c.at.x << c.at.y;
                EXPECT_EQ(p.ScoreForCardPlayEff, c.score) << c.at.x << c.at.y;
            }
    }
    EXPECT_EQ(rec->GetScore(), 2000);
}

TEST_F(EnemyDecisionTest, LineBonusHoldsAtDistanceFiveAndANonAttackScoresOnlyByDistanceAndLine) {
    auto line = AddCard("ec_line", ECardMainType::Attack);
    auto ward = AddCard("ec_ward", ECardMainType::Tactics);
    ward->AIOptions.IsKeyCardForAI = true;
    for (const auto& c : {line, ward}) {
        c->OvActContainerAndZones.IsOverridePlaceZone = true;
        c->OvActContainerAndZones.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
        c->AIOptions.IsRankCrossD2 = true;
    }
    line->AIOptions.WT_ActEffFromStandPosToTargetDist = -10;
    ward->AIOptions.WT_ActEffFromStandPosToTargetDist = 10;
    MoveTo(player, {2, 2});
    auto* e = MakeEnemy("Liner", {6, 6}, {"ec_line"});
    struct Case {
        const CardPtr* card;
        Crdnt at;
        int line;
        std::int64_t total;
    };
    // The attack aims at the player, the ward at the enemy's own cell.
    const Case cases[] = {{&line, {3, 2}, 1000, 1000 - 10 + 1000},
                          {&line, {7, 2}, 1000, 1000 - 50 + 1000},
                          {&line, {2, 7}, 1000, 1000 - 50 + 1000},
                          {&line, {3, 3}, 0, 1000 - 20},
                          {&line, {7, 7}, 0, 1000 - 100},
                          {&ward, {6, 1}, 1000, 50 + 1000},
                          {&ward, {1, 6}, 1000, 50 + 1000},
                          {&ward, {5, 5}, 0, 20},
                          {&ward, {6, 6}, 0, 0}};
    for (const Case& c : cases) {
        const AIStandTable table = e->GetStandPosInfoByKeyCard(*c.card, false);
        const auto rec = table.Find(c.at);
        ASSERT_NE(rec, nullptr) << c.at.x << c.at.y;
        EXPECT_EQ(rec->ScoreOfActEffOnStandHere2, c.line) << c.at.x << c.at.y;
        EXPECT_EQ(rec->GetScore(), c.total) << c.at.x << c.at.y;
        if (*c.card == ward) {
            ASSERT_EQ(rec->PlacePosList.size(), 1u);
            EXPECT_EQ(rec->PlacePosList[0].PlaceAtPos, (Crdnt{6, 6}));
            EXPECT_EQ(rec->PlacePosList[0].ScoreForCardPlayEff, 0);
        }
    }
}

TEST_F(EnemyDecisionTest, ASwoopWhoseReleaseIsAllEmptyPathIsNoPlacement) {
    // Swoops down a line over the first creature and lands on the line's last cell.
    auto card = AddCard("ec_swoop", ECardMainType::Attack);
    card->OvActContainerAndZones.IsOverridePlaceZone = true;
    card->OvActContainerAndZones.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::ProjectileLinesSwooping;
    card->OvActContainerAndZones.PlaceZoneParams.Length = 3;
    card->OvActContainerAndZones.IsOverrideReleaseZone = true;
    card->OvActContainerAndZones.ReleaseZoneParams.ReleaseZoneMethod =
        ReleaseZoneParamsDefine::EReleaseZoneMethod::RelToPlacePos;
    card->OvActContainerAndZones.ReleaseZoneParams.PlacePosRelStyle =
        ReleaseZoneParamsDefine::EPlacePosRelStyle::ProjectileEndOKPos;
    auto* e = MakeEnemy("Swooper", {6, 6}, {"ec_swoop"});
    // From (3, 5) the line passes the player at (3, 3) and lands on (3, 2).
    AIStandTable table = e->GetStandPosInfoByKeyCard(e->ToRunCard, false);
    ASSERT_TRUE(table.Contains({3, 5}));
    EXPECT_EQ(table.Find({3, 5})->GetScore(), 1000);
    // A creature on the landing cell: the line has no landing, only its path, which covers the
    // player but is no release.
    MakeEnemy("Lander", {3, 2}, {"ec_bite"});
    table = e->GetStandPosInfoByKeyCard(e->ToRunCard, false);
    EXPECT_FALSE(table.Contains({3, 5}));
    EXPECT_TRUE(table.Contains({3, 4}));  // from (3, 4) it still lands on (3, 1)
}

// ---- turn-end searches ----

TEST_F(EnemyDecisionTest, CloseAttackTiesGoToTheOwnCellThenTheLowestXAndY) {
    // From (5, 5) both (3, 4) and (4, 3) are one step from the player: the lower x wins.
    auto* e = MakeEnemy("Tie", {5, 5}, {"ec_bite"});
    auto here = std::make_shared<AIInfo_ActStandPos>();
    here->StandPos = e->Crdnt;
    auto end = e->FindEndTurnStandPosOfCloseAttWarrior({here}, false, nullptr, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->StandPos, (Crdnt{3, 4}));
    // Already next to the player: its own cell beats (2, 3) and (4, 3).
    e->SetMeAsSpawnedHere({3, 4});
    here->StandPos = e->Crdnt;
    end = e->FindEndTurnStandPosOfCloseAttWarrior({here}, false, nullptr, nullptr);
    EXPECT_EQ(end->StandPos, (Crdnt{3, 4}));
    // The same x: the lower y, whatever the order the cells came in.
    MoveTo(e, {6, 6});
    auto stand = [&](Crdnt c) {
        auto r = std::make_shared<AIInfo_ActStandPos>();
        r->StandPos = c;
        r->MoveCostToStandPos = e->walkStepPointRuntime;  // no points left to walk on
        return r;
    };
    end = e->FindEndTurnStandPosOfCloseAttWarrior({stand({3, 4}), stand({3, 2})}, false, nullptr, nullptr);
    EXPECT_EQ(end->StandPos, (Crdnt{3, 2}));
}

TEST_F(EnemyDecisionTest, CloseAttackEnemiesSpreadApart) {
    // From (5, 5) the cells next to the player are (3, 4) and (4, 3); alone it takes the lower x.
    auto* e = MakeEnemy("Spreader", {5, 5}, {"ec_bite"});
    auto* mate = MakeEnemy("Mate", {2, 5}, {"ec_bite"}, Style::Warrior_LongRng);
    struct Case {
        Style mateStyle;
        Crdnt expected;
    };
    // A close-attack mate at (2, 5) is 2 steps from (3, 4) but 4 from (4, 3); a long-range one
    // does not count.
    for (const Case& c : {Case{Style::Warrior_LongRng, {3, 4}}, Case{Style::Warrior_CloseAtt, {4, 3}}}) {
        mate->MyAI->DefualtMoveLocStyle = c.mateStyle;
        auto here = std::make_shared<AIInfo_ActStandPos>();
        here->StandPos = e->Crdnt;
        auto end = e->FindEndTurnStandPosOfCloseAttWarrior({here}, false, nullptr, nullptr);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->StandPos, c.expected);
        EXPECT_EQ(end->ScoreOfDistToTmt, c.mateStyle == Style::Warrior_CloseAtt ? 40 : 0);
    }
}

TEST_F(EnemyDecisionTest, PushBonusNeedsABlockedCellBehindTheTargetOnTheBoard) {
    auto card = AddCard("ec_shove", ECardMainType::Attack);
    card->AIOptions.IsForPushImpact = true;
    auto* e = MakeEnemy("Shover", {6, 6}, {"ec_shove"});
    auto stand = [&](Crdnt c) {
        auto r = std::make_shared<AIInfo_ActStandPos>();
        r->StandPos = c;
        r->MoveCostToStandPos = e->walkStepPointRuntime;  // no points left to walk on
        return r;
    };
    auto end = e->FindEndTurnStandPosOfCloseAttWarrior({stand({3, 4}), stand({2, 3})}, true, nullptr, nullptr);
    EXPECT_EQ(end->StandPos, (Crdnt{2, 3}));  // no bonus anywhere: the lower x
    Thing<OFTCanBeHit>("Wall", {3, 2})->CanStepIn = false;
    end = e->FindEndTurnStandPosOfCloseAttWarrior({stand({3, 4}), stand({2, 3})}, true, nullptr, nullptr);
    EXPECT_EQ(end->StandPos, (Crdnt{3, 4}));
    EXPECT_EQ(end->ScoreOfNextKCStandPos, 100000);
    // The board's edge behind the target does not count.
    player->SetMeAsSpawnedHere({0, 3});
    end = e->FindEndTurnStandPosOfCloseAttWarrior({stand({1, 3}), stand({0, 4})}, true, nullptr, nullptr);
    EXPECT_EQ(end->ScoreOfNextKCStandPos, 0);
}

std::shared_ptr<AIInfo_ActStandPos> StandRec(Crdnt at, std::int64_t score) {
    auto r = std::make_shared<AIInfo_ActStandPos>();
    r->StandPos = at;
    r->SetScore(score);
    r->PlacePosList.push_back(AIInfo_ActPlacePos{{3, 3}, 1, 0, 1000});
    return r;
}

TEST_F(EnemyDecisionTest, LongRangeTakesAThisTurnStandCellOverABetterNextTurnOne) {
    auto* e = MakeEnemy("Archer", {3, 7}, {"ec_bite"}, Style::Warrior_LongRng);
    AIStandTable table;
    table.Add(StandRec({2, 3}, 5000));
    table.Add(StandRec({3, 4}, 0));
    const Enemy::MoveList reach{{{3, 4}, 3, std::vector<Crdnt>{{3, 6}, {3, 5}, {3, 4}}},
                                {{2, 3}, 5, std::vector<Crdnt>{{2, 7}, {2, 6}, {2, 5}, {2, 4}, {2, 3}}},
                                {{3, 7}, 0, std::nullopt}};
    auto end = e->FindEndTurnStandPosOfLongRngAttWarriorV2(reach, table, {3, 3}, false);
    EXPECT_EQ(end->StandPos, (Crdnt{3, 4}));
    EXPECT_EQ(end->CostStepPointToCurrStandPost, 3);
}

TEST_F(EnemyDecisionTest, TeammatesInTheWayCostThreeEachOrBlockWithTeammateBlockLongRng) {
    // Hemmed into the corner by the rock at (0, 7) and two allies.
    auto* e = MakeEnemy("Cornered", {0, 6}, {"ec_bite"}, Style::Warrior_LongRng);
    MakeEnemy("MateA", {1, 6}, {"ec_bite"});
    MakeEnemy("MateB", {0, 5}, {"ec_bite"});
    const Enemy::MoveList own{{{0, 6}, 0, std::nullopt}};
    for (bool block : {false, true}) {
        AIStandTable table;
        table.Add(StandRec({3, 4}, 1000));
        LogCapture log;
        auto end = e->FindEndTurnStandPosOfLongRngAttWarriorV2(own, table, {3, 3}, block);
        // Five cells past one ally: -10 x (5 + 3); blocked: -10 x 999.
        EXPECT_TRUE(log.Has("设定目标点位：(3, 4), 得分" + std::string(block ? "-9990" : "-80"))) << block;
        // The way is shut without lists: the cheapest reachable cell to it, here its own.
        EXPECT_EQ(end->StandPos, (Crdnt{0, 6}));
        EXPECT_TRUE(log.Has("无法寻路抵达，重新确定终点位置是：(0, 6)"));
    }
}

TEST_F(EnemyDecisionTest, AnUnwalkableResultGivesWayToTheReachableCellCheapestToIt) {
    // (3, 4) is walled in by the player and three allies: no path without lists.
    for (Crdnt c : {Crdnt{2, 4}, Crdnt{4, 4}, Crdnt{3, 5}}) MakeEnemy("Mate" + std::to_string(c.x), c, {"ec_bite"});
    auto* e = MakeEnemy("Archer", {3, 7}, {"ec_bite"}, Style::Warrior_LongRng);
    struct Case {
        Crdnt own;
        Enemy::MoveList reach;
        Crdnt expected;
    };
    const Case cases[] = {
        // Through an ally, (3, 6) is 2 from it, the others 3.
        {{3, 7},
         {{{2, 6}, 2, std::vector<Crdnt>{{2, 7}, {2, 6}}},
          {{3, 6}, 1, std::vector<Crdnt>{{3, 6}}},
          {{4, 6}, 2, std::vector<Crdnt>{{4, 7}, {4, 6}}},
          {{3, 7}, 0, std::nullopt}},
         {3, 6}},
        // All three are 2 from it: the own cell, listed last, wins the tie.
        {{3, 6},
         {{{2, 5}, 2, std::vector<Crdnt>{{2, 6}, {2, 5}}},
          {{4, 5}, 2, std::vector<Crdnt>{{4, 6}, {4, 5}}},
          {{3, 6}, 0, std::nullopt}},
         {3, 6}},
    };
    for (const Case& c : cases) {
        MoveTo(e, c.own);
        AIStandTable table;
        table.Add(StandRec({3, 4}, 1000));
        LogCapture log;
        auto end = e->FindEndTurnStandPosOfLongRngAttWarriorV2(c.reach, table, {3, 3}, false);
        EXPECT_TRUE(log.Has("设定目标点位：(3, 4)"));
        EXPECT_EQ(end->StandPos, c.expected) << c.own.x << c.own.y;
        EXPECT_TRUE(log.Has("无法寻路抵达，重新确定终点位置是："));
    }
}

TEST_F(EnemyDecisionTest, AllSameScoreIfCanAttLetsAFartherStandCellCompete) {
    auto* e = MakeEnemy("Lurker", {5, 5}, {"ec_bite"});
    const auto next = e->ToRunCard;
    AIStandTable table;
    table.Add(StandRec({7, 5}, 1000));
    table.Add(StandRec({7, 6}, 1000));
    auto here = std::make_shared<AIInfo_ActStandPos>();
    here->StandPos = e->Crdnt;
    for (bool same : {false, true}) {
        next->AIOptions.IsAllSameScoreIfCanAtt = same;
        here->possibleCloseAttTurnEndPosList.clear();
        auto end = e->FindEndTurnStandPosOfCloseAttWarrior({here}, false, next, &table);
        // Without the option only the cells next to the player count; with it the table's cells
        // cost the least too, and one that reaches another free stand cell next turn wins.
        EXPECT_EQ(end->StandPos, same ? Crdnt(7, 5) : Crdnt(3, 4)) << same;
    }
}

TEST_F(EnemyDecisionTest, ATeleporterWithoutAWalkPathEndsItsTurnWithOneWarning) {
    auto* e = MakeEnemy("Blinker", {3, 6}, {"ec_bite"});
    e->MoveMethod = Creature::EMoveMethod::Teleport;
    LogCapture log(eng::LogLevel::Warning);
    e->RunAICycleV4();
    EXPECT_EQ(e->toRunActionCMD, nullptr);
    EXPECT_TRUE(e->HasEndMyTurn());
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 1u);
}

TEST_F(EnemyDecisionTest, AssistAloneGoesAnywhereReachableAndHemmedInStays) {
    auto* e = MakeEnemy("Helper", {6, 6}, {"ec_wait"}, Style::Assist_Global);
    Enemy::MoveList cells{{{6, 5}, 1, std::vector<Crdnt>{{6, 5}}}, {{6, 6}, 0, std::nullopt}};
    auto alone = e->FindEndTurnStandPosOfAssistGlobal(cells);
    EXPECT_TRUE(alone->StandPos == (Crdnt{6, 5}) || alone->StandPos == (Crdnt{6, 6}));
    // An ally next to (6, 5): every reachable cell but the own one is forbidden.
    MakeEnemy("Ally", {7, 5}, {"ec_wait"});
    auto hemmed = e->FindEndTurnStandPosOfAssistGlobal({{{6, 5}, 1, std::vector<Crdnt>{{6, 5}}}});
    EXPECT_EQ(hemmed->StandPos, (Crdnt{6, 6}));
}

TEST_F(EnemyDecisionTest, WalkRangeOfTheNextActShrinksToTheOwnCellUnderNoMove) {
    auto* e = MakeEnemy("Ranger", {6, 6}, {"ec_bite"});
    EXPECT_EQ(e->GetWalkStepsForNextAct(), 3);
    EXPECT_GT(e->GetAllWalkableForNextAct(3).size(), 1u);
    e->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_noMove", -1, -1);
    ASSERT_TRUE(e->IsHoldingActBuffDebuff("hs_actDebuff_noMove"));
    EXPECT_EQ(e->GetWalkStepsForNextAct(), 0);
    const auto range = e->GetAllWalkableForNextAct(e->GetWalkStepsForNextAct());
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0].Crdnt, (Crdnt{6, 6}));
}

}  // namespace
