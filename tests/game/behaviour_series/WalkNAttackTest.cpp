/*
 * Plays enemy turns on the small fight and also calls single decision steps directly, where the
 * choice itself is under test. Results are read from the cells, the action points left, the tips
 * and the session lines in the log. Behaviour sessions are shared by all creatures and an act is
 * refused while another one runs, so tests wait for the session to end before they go on. Tests
 * that loop over cases take their creatures off the map, destroy them and step some frames, so
 * that the next case finds the cells free.
 */
#include <gtest/gtest.h>

#include "engine/services/Localization.h"
#include "game/behaviour_series/ActorBehaviorMGR.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorStateFSM.h"
#include "game/creatures/NPCInStage.h"
#include "support/LogCapture.h"
#include "WalkNAttackFixture.h"

namespace {
using Usable = EnemyWalkNAttack::UsableBSActInfo;
using Trend = EnemyWalkNAttack::EAITrend;

// Keeps the order of the list, so comparisons with it check the order of the cards as well. Every
// card needs a definition with its info, as nothing is checked for null.
std::vector<std::string> Keys(const std::vector<EnemyWalkNAttack::BSCardPtr>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->BS->InfoParams->NameKey);
    return out;
}

class WalkNAttackTest : public WalkNAttackFixture {};
}  // namespace

TEST_F(WalkNAttackTest, TemplatesBuildTheCardListsAndTheTrendFromTheirDefinitions) {
    struct Case {
        const char* tmpl;
        std::vector<std::string> attacks, supports;
        int moves;
        Trend trend;
    } cases[] = {
        {"WnaWarrior", {"bs_att_claw_pC1eS_att2"}, {}, 1, Trend::Warrior},
        {"WnaAuxiliary", {"bs_att_claw_pC1eS_att2"}, {"bs_sup_item_regen_hp_3"}, 1, Trend::Auxiliary},
        {"WnaSummoner", {"bs_att_claw_pC1eS_att2"}, {}, 1, Trend::Warrior},
        {"WnaBear", {"bs_att_e_bossBear_base", "bs_att_e_bossBear_roar"}, {}, 1, Trend::Warrior},
        // Configured with the sword, the tree man still holds exactly its two cards.
        {"WnaTreeMan", {"bs_att_claw_pC1eS_att2", "bs_att_e_noMove_treeman"}, {}, 1, Trend::Warrior},
    };
    // Each enemy gets its own cell of row 0, from {0, 0} to {4, 0}. The warrior is the first,
    // which is why it is looked up on {0, 0} further down.
    int x = 0;
    for (const Case& c : cases) {
        auto* e = Spawn(c.tmpl, {x++, 0});
        ASSERT_TRUE(e) << c.tmpl;
        EXPECT_EQ(Keys(e->AttackActionList), c.attacks) << c.tmpl;
        EXPECT_EQ(Keys(e->SupActionList), c.supports) << c.tmpl;
        EXPECT_EQ(static_cast<int>(e->MoveActionList.size()), c.moves) << c.tmpl;
        EXPECT_EQ(e->runtimeTrend, c.trend) << c.tmpl;
        EXPECT_EQ(e->GetToUseMove(), e->MoveActionList.front()) << c.tmpl;
    }
    auto* warrior = dynamic_cast<EnemyWalkNAttack*>(map->GetOnFloorThingTypeHere<Enemy>({0, 0}));
    ASSERT_TRUE(warrior);
    EXPECT_EQ(warrior->AttackActionList.front()->RuntimeRndWeight, 300);
    auto* slime = Spawn<EnemySlimeX>("WnaSlime", {7, 7});
    ASSERT_TRUE(slime);
    // The count of 1 is already above the threshold of 0, so a slime straight from this template
    // escapes on its first turn.
    EXPECT_EQ(slime->EscapeAfterNRound, 0);
    EXPECT_EQ(slime->aliveRoundCnt, 1);
}

TEST_F(WalkNAttackTest, AnAuxiliaryActsAsAWarriorOnlyWhileNoWalkAndAttackWarriorLives) {
    // The warrior stands far off on {7, 7} and has no turn of its own; being alive is what decides
    // the auxiliary's trend. Either way three acts use up its points, so the count is 3 for one
    // kind of session and 0 for the other.
    for (bool warriorLives : {false, true}) {
        auto* aux = Spawn("WnaAuxiliary", {3, 4});
        aux->HPCurr = 10;  // its healing has work to do
        EnemyWalkNAttack* warrior = warriorLives ? Spawn("WnaWarrior", {7, 7}) : nullptr;
        LogCapture log(eng::LogLevel::Log);
        ASSERT_TRUE(RunTurn(aux));
        // The auxiliary next to the player claws it as a warrior, else keeps healing itself.
        EXPECT_EQ(log.Count("Session Start - WnaAuxiliary BSAttStandardBase"), warriorLives ? 0 : 3) << warriorLives;
        EXPECT_EQ(log.Count("Session Start - WnaAuxiliary BSSupAct"), warriorLives ? 3 : 0) << warriorLives;
        EXPECT_EQ(aux->runtimeTrend, warriorLives ? Trend::Auxiliary : Trend::Warrior);
        EXPECT_EQ(aux->ActionPointCurr, 0);
        // The warrior is null in the first round, hence the check in the loop.
        for (Enemy* e : {static_cast<Enemy*>(aux), static_cast<Enemy*>(warrior)})
            if (e) {
                map->RemoveOnFloorThing(e);
                eng::Destroy(e->gameObject());
            }
        Frames(2);
    }
}

TEST_F(WalkNAttackTest, AWarriorAttacksWithTwoOfItsThreePointsThenFindsNoCardAndWalksOrPasses) {
    auto* w = Spawn("WnaWarrior", {3, 4});
    // With this as its only attack, costing 2, the warrior has 3 - 2 = 1 point left and cannot pay
    // for a second one.
    w->AttackActionList = {AttackBSFactory::MakeAsEnemyCard("bs_att_e_noMove_treeman", w)};
    ASSERT_EQ(w->AttackActionList.front()->BS->CostAP, 2);
    LogCapture log(eng::LogLevel::Log);
    ASSERT_TRUE(RunTurn(w));
    EXPECT_EQ(log.Count("Session Start - WnaWarrior BSAttStandardBase"), 1);
    EXPECT_EQ(w->ActionPointCurr, 0);
    // The last point went into one step, or the enemy passed.
    const int moved = GridMapUtils::GetBlockCntDistance(w->Crdnt, {3, 4});
    // Both outcomes are accepted, but staying in place counts as a pass only if CanDoMove was
    // cleared; a walk that silently failed would not be let through.
    EXPECT_TRUE(moved == 1 || (moved == 0 && !w->CanDoMove)) << moved;
}

TEST_F(WalkNAttackTest, TheAttackTargetIsTheNearerOfPlayerAndNPCAndTheNPCOnATie) {
    // From {3, 5} the player on {3, 3} is 2 cells away. An NPC on {3, 7} is also 2 away and wins
    // the tie, while one on {6, 7} is 3 + 2 = 5 away, so the player is the target.
    struct Case {
        Crdnt npc;
        Crdnt target;
    } cases[] = {{{3, 7}, {3, 7}}, {{6, 7}, {3, 3}}};
    for (const Case& c : cases) {
        auto* npc = Thing<NPCInStage>("Npc", c.npc);
        npc->HPMax = npc->HPCurr = 10;
        auto* w = Spawn("WnaWarrior", {3, 5});
        EXPECT_EQ(w->GetAttackTargetCrdnt(), c.target) << CrdntText(c.npc);
        for (OnFloorThing* t : {static_cast<OnFloorThing*>(npc), static_cast<OnFloorThing*>(w)}) {
            map->RemoveOnFloorThing(t);
            eng::Destroy(t->gameObject());
        }
        Frames(1);
    }
}

TEST_F(WalkNAttackTest, AnAreaAttackEveryAimOfWhichCoversItsUserIsNotUsableThere) {
    // The row must be among the definitions before the card is made, because the card is found by
    // this key.
    AttackBSTargetPosDefineRow row;
    row.LocNameKey = "test_att_crossBurst";
    row.ExeRange.Range = EBSExeRange::Cross;
    GameAPPGlobal::Conf_AttBS->TargetPosAttDefines.push_back(row);
    auto* w = Spawn("WnaWarrior", {3, 4});
    w->AttackActionList.push_back(AttackBSFactory::MakeAsEnemyCard("test_att_crossBurst", w));
    // The user stands on {3, 4}, next to the player on {3, 3}. A cross aimed at the player reaches
    // back onto the user's own cell, so only the claw is left, with the player's cell as its one
    // aim.
    const auto usable = w->GetUsableAttActionsHere(w->Crdnt, player->Crdnt, 3, nullptr, nullptr);
    ASSERT_EQ(usable.size(), 1u);
    EXPECT_EQ(usable.front().Act->BS->InfoParams->NameKey, "bs_att_claw_pC1eS_att2");
    EXPECT_EQ(usable.front().PossibleExeList, (CrdntList{{3, 3}}));
}

TEST_F(WalkNAttackTest, AOneStepWalkTakesATeammatesCellOrPathOnlyWhenThatPaysOff) {
    using Rec = EnemyWalkNAttack::ActablePosRec;
    // A free candidate and a nearer one behind a teammate: the free one, while it can be reached.
    for (bool freeWalledOff : {false, true}) {
        auto* w = Spawn("WnaWarrior", {3, 5});
        auto* mate = Spawn("WnaWarrior", {3, 7});
        std::vector<OnFloorThing*> walls;
        if (freeWalledOff)
            for (Crdnt c : {Crdnt{6, 3}, Crdnt{7, 4}, Crdnt{5, 4}, Crdnt{6, 5}}) walls.push_back(Wall(c));
        // The four walls are exactly the neighbours of {6, 4}, so with them the free candidate
        // cannot be reached. The walker then steps to {3, 6}, towards its teammate on {3, 7};
        // without them it steps to {4, 5}, towards {6, 4}.
        auto& step = dynamic_cast<BSMovWalkToNb1Step&>(*w->GetToUseMove()->BS);
        const std::vector<Rec> candidates{{{6, 4}, std::nullopt, nullptr}, {{3, 7}, std::nullopt, mate}};
        ASSERT_TRUE(w->MoveNBStep(step, candidates)) << freeWalledOff;
        ASSERT_TRUE(FramesUntil([&] { return w->Crdnt != Crdnt{3, 5}; }));
        EXPECT_EQ(w->Crdnt, freeWalledOff ? (Crdnt{3, 6}) : (Crdnt{4, 5})) << freeWalledOff;
        // The next case needs the session to be over, as a walk would be refused while one runs.
        FramesUntil([&] { return w->HasEndMyTurn() && !ActorBehaviorMGR::HasSession(); });
        for (OnFloorThing* t : walls) map->RemoveOnFloorThing(t), eng::Destroy(t->gameObject());
        for (Enemy* e : {static_cast<Enemy*>(w), static_cast<Enemy*>(mate)})
            map->RemoveOnFloorThing(e), eng::Destroy(e->gameObject());
        Frames(2);
    }
    // Through a teammate the path costs 2, around it 6: worth it only when 4 >= 3 x the points.
    struct Case {
        // Going through the teammate saves 6 - 2 = 4. With 1 point the bar is 3 x 1 = 3 and the
        // saving reaches it; with 2 points it is 6, and the walker goes around.
        int apMax;
        bool throughMates;
    } cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
        auto* w = Spawn("WnaWarrior", {3, 0});
        auto* mate = Spawn("WnaWarrior", {3, 1});
        // The walls on both sides of the teammate make the detour long: {2, 0}, {1, 0}, {1, 1},
        // {1, 2}, {2, 2} and {3, 2} are six steps, against two straight through {3, 1}.
        OnFloorThing* walls[] = {Wall({2, 1}), Wall({4, 1})};
        w->ActionPointMax = w->ActionPointCurr = c.apMax;
        auto& step = dynamic_cast<BSMovWalkToNb1Step&>(*w->GetToUseMove()->BS);
        const bool started = w->MoveNBStep(step, {{{3, 2}, std::nullopt, nullptr}});
        // The list holds the teammates' cells that the path may cross, and it is unset when the
        // walker goes around.
        EXPECT_EQ(step.Params.OutWhtList.has_value(), c.throughMates) << c.apMax;
        if (c.throughMates) {
            EXPECT_EQ(*step.Params.OutWhtList, (CrdntList{{3, 1}}));
            // Its one step would be onto the teammate, which the walk refuses.
            EXPECT_FALSE(started);
        } else {
            EXPECT_TRUE(started);
        }
        FramesUntil([&] { return !ActorBehaviorMGR::HasSession(); });
        for (OnFloorThing* t : walls) map->RemoveOnFloorThing(t), eng::Destroy(t->gameObject());
        for (Enemy* e : {static_cast<Enemy*>(w), static_cast<Enemy*>(mate)})
            map->RemoveOnFloorThing(e), eng::Destroy(e->gameObject());
        Frames(2);
    }
}

TEST_F(WalkNAttackTest, AHeldRoarRunsAtTheStartOfTheNextTurnAtItsStoredCell) {
    auto* bear = Spawn<EnemyBossBear>("WnaBear", {4, 4});
    bear->HPCurr = 16;  // missing 60 %, the player diagonal: it roars
    auto roar = CardOf(bear->AttackActionList, "bs_att_e_bossBear_roar");
    ASSERT_TRUE(roar);
    ASSERT_TRUE(RunTurn(bear));
    ActorStateHoldThenRelease* hold = bear->GetStateHoldThenRelease();
    ASSERT_EQ(bear->StateFSM->GetCurrentStateName(), "ActorStateHoldThenRelease");
    ASSERT_TRUE(hold->Param);
    const Crdnt stored = hold->Param->RunAt;
    EXPECT_TRUE(GridMapUtils::IsNBGridCircle(stored, bear->Crdnt));
    // The first turn only stores the roar, so its last round is still -9999. The same field
    // differs after the second turn, which tells holding the roar from running it.
    EXPECT_EQ(roar->BS->lastRunRound, -9999);

    // The player leaves the bear's surroundings, so a roar in the next turn comes from what was
    // stored and not from a new choice of target.
    map->TransOnFloorThing(player, {0, 0});
    Frames(2);
    ASSERT_TRUE(RunTurn(bear));
    EXPECT_EQ(bear->StateFSM->GetCurrentStateName(), "ActorStateNormal");
    EXPECT_NE(roar->BS->lastRunRound, -9999);
    EXPECT_EQ(bear->ActionPointCurr, 0);
}

TEST_F(WalkNAttackTest, ASummonerWalksOnlyWhenNoWarriorLives) {
    for (bool warriorLives : {true, false}) {
        auto* s = Spawn("WnaSummoner", {7, 3});
        EnemyWalkNAttack* warrior = warriorLives ? Spawn("WnaWarrior", {0, 0}) : nullptr;
        // Only errors are captured. The message counted below says that there is no candidate cell
        // to move to, and it is expected once, when the living warrior keeps the summoner in
        // place.
        LogCapture log(eng::LogLevel::Error);
        ASSERT_TRUE(RunTurn(s));
        EXPECT_EQ(s->Crdnt != (Crdnt{7, 3}), !warriorLives);
        EXPECT_EQ(log.Count("异常，当前没有任何备选移动目的地"), warriorLives ? 1 : 0);
        FramesUntil([] { return !ActorBehaviorMGR::HasSession(); });
        for (Enemy* e : {static_cast<Enemy*>(s), static_cast<Enemy*>(warrior)})
            if (e) map->RemoveOnFloorThing(e), eng::Destroy(e->gameObject());
        Frames(2);
    }
}

TEST_F(WalkNAttackTest, ARefusedActEndsTheTurnAndAnEnemyWithoutMovesPasses) {
    auto* w = Spawn("WnaWarrior", {3, 4});
    // Another session still runs: the claw refuses and sends no end call.
    ASSERT_GE(ActorBehaviorMGR::Instance()->StartNewABSession("Other", nullptr), 0);
    w->SetHasEndMyTurn(false);
    // The act is called directly instead of through RunTurn, so the checks below run before any
    // frame is stepped and while the other session is still open.
    w->DoNextAction();
    EXPECT_TRUE(w->HasEndMyTurn());
    EXPECT_EQ(w->ActionPointCurr, 0);
    EXPECT_FALSE(w->CanDoMove);
    FramesUntil([] { return !ActorBehaviorMGR::HasSession(); });

    auto* still = Spawn("WnaWarrior", {7, 7});
    still->MoveActionList.clear();
    // The limit of 30 frames is far below the usual 1200: an enemy without moves has to pass
    // promptly, not wait for something to time out.
    ASSERT_TRUE(RunTurn(still, 30));
    EXPECT_EQ(still->Crdnt, (Crdnt{7, 7}));
}

TEST_F(WalkNAttackTest, TheBearPicksByThePlayersPlaceAndItsMissingHealth) {
    auto* bear = Spawn<EnemyBossBear>("WnaBear", {4, 4});
    auto base = CardOf(bear->AttackActionList, "bs_att_e_bossBear_base");
    auto roar = CardOf(bear->AttackActionList, "bs_att_e_bossBear_roar");
    // The usable acts are written by hand, so the choice is tested apart from the search for
    // usable cells.
    const Usable baseUse{bear->Crdnt, base, {{3, 4}}}, roarUse{bear->Crdnt, roar, {{3, 3}}};
    // Full health is 40. With 16 left, 24 of 40 is missing, which is 60 %; with 18 it is 22 of 40,
    // exactly 55 %, which already counts for the roar; with 30 it is only 25 %.
    struct Case {
        int hp;
        Crdnt playerAt;
        bool bothUsable;
        const char* expect;  // null: none
    } cases[] = {
        {40, {3, 3}, false, nullptr},                   // full health, only the roar
        {16, {3, 3}, false, "bs_att_e_bossBear_roar"},  // missing 60 %
        {30, {4, 5}, true, "bs_att_e_bossBear_base"},   // orthogonal, below 55 %
        {18, {3, 3}, true, "bs_att_e_bossBear_roar"},   // diagonal at 55 %
        {36, {4, 4}, true, "bs_att_e_bossBear_base"},   // on its cell: a cross neighbour
    };
    for (const Case& c : cases) {
        bear->HPCurr = c.hp;
        // Only the player's own cell is written and the map is not told. That is enough for the
        // choice, but it is why {3, 3} is put back at the end.
        player->Crdnt = c.playerAt;
        std::vector<Usable> list{roarUse};
        if (c.bothUsable) list.insert(list.begin(), baseUse);
        // The choice is repeated so that one lucky draw cannot hide a random pick; every draw has
        // to give the same answer.
        for (int draw = 0; draw < 6; ++draw) {
            const auto picked = bear->PickToUseAttAct(&list);
            if (!c.expect) {
                EXPECT_FALSE(picked) << c.hp;
                continue;
            }
            ASSERT_TRUE(picked) << c.hp;
            EXPECT_EQ(picked->Act->BS->InfoParams->NameKey, c.expect) << c.hp << " " << CrdntText(c.playerAt);
        }
    }
    player->Crdnt = {3, 3};
}

TEST_F(WalkNAttackTest, ASlimePastItsThresholdShowsItsTipAndEndsItsTurnAfterTwoSeconds) {
    auto* slime = Spawn<EnemySlimeX>("WnaSlime", {6, 3});
    // The turn is started by hand because RunTurn would step right to its end, and the moments in
    // between are what is checked here.
    slime->SetHasEndMyTurn(false);
    slime->SetReadyToStartAct();
    Frames(2);
    EXPECT_EQ(slime->ActionPointCurr, 0);
    EXPECT_EQ(Count(tips, eng::Localization::Translate("e_act_escape")), 0);
    Frames(60);  // the tip after a second
    EXPECT_EQ(Count(tips, eng::Localization::Translate("e_act_escape")), 1);
    EXPECT_FALSE(slime->HasEndMyTurn());
    Frames(40);
    // After 2 + 60 + 40 = 102 frames the tip has been shown but the turn must still be open; it
    // then has 60 more frames to end.
    EXPECT_FALSE(slime->HasEndMyTurn());
    EXPECT_TRUE(FramesUntil([&] { return slime->HasEndMyTurn(); }, 60));
    EXPECT_EQ(slime->Crdnt, (Crdnt{6, 3}));

    // With a threshold of 2 it acts two turns and escapes on the third.
    slime->EscapeAfterNRound = 2;
    // The tip of the escape above would otherwise be counted in the turns below.
    tips.clear();
    for (int turn = 1; turn <= 3; ++turn) {
        FramesUntil([] { return !ActorBehaviorMGR::HasSession(); });
        ASSERT_TRUE(RunTurn(slime)) << turn;
        Frames(2);
        EXPECT_EQ(Count(tips, eng::Localization::Translate("e_act_escape")), turn == 3 ? 1 : 0) << turn;
    }
    // The count began at 1 and the slime has had four turns, two of them escapes. Ending at 3
    // means that just two of the four raised it.
    EXPECT_EQ(slime->aliveRoundCnt, 3);
}

TEST_F(WalkNAttackTest, TheThreatQueriesCoverTheCellsReachableThenStruckAndNameTheTrendsSlice) {
    auto* w = Spawn("WnaWarrior", {5, 5});
    auto holds = [](const std::vector<Crdnt>& list, Crdnt c) { return std::find(list.begin(), list.end(), c) != list.end(); };
    // The walk cells: within two points of step cost (one point is kept for the claw).
    const auto walk = w->GetAllWalkPossibleCrdnts();
    EXPECT_TRUE(holds(walk, {5, 5}));
    EXPECT_TRUE(holds(walk, {5, 3}));
    EXPECT_FALSE(holds(walk, {5, 6}));  // a floor of cost 3
    for (Crdnt c : walk) EXPECT_LE(GridMapUtils::GetBlockCntDistance(c, {5, 5}), 2) << CrdntText(c);
    // Struck from them: one cell further, each once.
    const auto hit = w->GetAllPossibleAttackCrdnts();
    // The cell {5, 6} cannot be entered but can be struck from {5, 5}. Likewise {5, 2} is struck
    // from {5, 3}, and {5, 1} lies one cell too far.
    EXPECT_TRUE(holds(hit, {5, 6}));
    EXPECT_TRUE(holds(hit, {5, 2}));
    EXPECT_FALSE(holds(hit, {5, 1}));
    for (Crdnt c : hit) EXPECT_EQ(std::count(hit.begin(), hit.end(), c), 1) << CrdntText(c);
    struct Case {
        Trend trend;
        const char* slice;
    } cases[] = {{Trend::Warrior, "AttackWarning"}, {Trend::Summoner, nullptr}};
    for (const Case& c : cases) {
        w->runtimeTrend = c.trend;
        const auto infos = w->GetAllPossibleExeHighlightInfo();
        // A warrior's trend gives one highlight for each struck cell. The summoner's gives none,
        // so the null slice has nothing to be compared with in the loop below.
        EXPECT_EQ(infos.size(), c.slice ? hit.size() : 0u);
        for (const auto& i : infos) EXPECT_EQ(i.SliceName, c.slice);
    }
}

TEST_F(WalkNAttackTest, AnAuxiliaryBindsTheNearestSturdyWarriorNobodySupportsThenASummoner) {
    auto* aux = Spawn("WnaAuxiliary", {6, 5});
    auto* near = Spawn("WnaWarrior", {7, 7});
    auto* far = Spawn("WnaWarrior", {1, 1});
    auto* summoner = Spawn("WnaSummoner", {0, 0});
    // From {6, 5} the near warrior is 1 + 2 = 3 cells away, the far one 5 + 4 = 9 and the summoner
    // 11. The summoner is the farthest, so distance alone would never pick it.
    aux->BindSupTarget();
    EXPECT_EQ(aux->SupTarget.Get(), near);
    // Another auxiliary supports the near one already: the far one is free.
    auto* other = Spawn("WnaAuxiliary", {0, 4});
    other->SupTarget = near;
    aux->BindSupTarget();
    EXPECT_EQ(aux->SupTarget.Get(), far);
    // Warriors of 10 HP or less are not worth it: a summoner comes first.
    near->HPMax = far->HPMax = 10;
    aux->BindSupTarget();
    EXPECT_EQ(aux->SupTarget.Get(), summoner);
}

TEST_F(WalkNAttackTest, ATransportJumpsToItsPlaceNearestThePreferredCellOrStopsWalkingWithoutOne) {
    using Rec = EnemyWalkNAttack::ActablePosRec;
    for (bool walledIn : {false, true}) {
        auto* tree = Spawn<EnemyTreeMan>("WnaTreeMan", {0, 0});
        std::vector<OnFloorThing*> walls;
        // From the corner {0, 0} these five are all the cells within two steps, so the tree man
        // has nowhere to land.
        if (walledIn)
            for (Crdnt c : {Crdnt{1, 0}, Crdnt{2, 0}, Crdnt{0, 1}, Crdnt{0, 2}, Crdnt{1, 1}}) walls.push_back(Wall(c));
        auto& jump = dynamic_cast<BSMovTransport&>(*tree->GetToUseMove()->BS);
        // The free candidate is preferred over a nearer one behind a teammate.
        const std::vector<Rec> candidates{{{4, 0}, std::nullopt, nullptr}, {{0, 3}, std::nullopt, tree}};
        // Of the cells within two steps, {2, 0} is nearest to {4, 0}. Getting its own cell back
        // means that there is no place to jump to; MoveTransport then answers false and clears
        // CanDoMove.
        EXPECT_EQ(tree->GetAITransportWalkTarget(jump, {0, 0}, {4, 0}), walledIn ? (Crdnt{0, 0}) : (Crdnt{2, 0}));
        const bool started = tree->MoveTransport(jump, candidates);
        EXPECT_EQ(started, !walledIn);
        EXPECT_EQ(tree->CanDoMove, !walledIn);
        if (started) {
            EXPECT_TRUE(FramesUntil([&] { return tree->Crdnt == Crdnt{2, 0}; }));
        }
        FramesUntil([] { return !ActorBehaviorMGR::HasSession(); });
        for (OnFloorThing* t : walls) map->RemoveOnFloorThing(t), eng::Destroy(t->gameObject());
        map->RemoveOnFloorThing(tree);
        eng::Destroy(tree->gameObject());
        Frames(2);
    }
}
