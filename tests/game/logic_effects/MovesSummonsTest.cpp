// The cell effects that swap, jump and step creatures, summon enemies through the birth step and
// plant the decoy, on the fixture fight (player at (3, 3), enemies at (6, 0) and (1, 6), a rock at
// (0, 7)). Acts registered in a frame start on the next tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardTables.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundStepEnemyBorn.h"
#include "game/fight/RoundServices.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/logic_effects/LET_Moves.h"
#include "game/logic_effects/LET_Summons.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"
#include "game/logic_effects/LandingArtifact.h"
#include "support/LogCapture.h"

namespace {

// Runs cell effects without playing a card: Make builds and fills an effect, IsThisPosValid
// answers where it may be aimed, and RunEffect releases it. Moves go through acts on the
// creatures, so a test lets frames pass before it reads positions.
class MovesSummonsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        RegisterHoldingStateTables();
        RegisterCardTables();
        RegisterLogicEffectTables();
        for (Enemy* e : {enemyA, enemyB}) e->HPMax = e->HPCurr = 10;
        player->HPMax = player->HPCurr = 30;
        // Every floating text is kept as shown, which is what Said counts.
        tipTap.onText = [this](const std::string& t, eng::Vec2, eng::Color) { texts.push_back(t); };
    }
    // The hooks set by single tests point to objects local to those tests, so they are taken back
    // here before the base fixture goes.
    void TearDown() override {
        LegendArtifactHooks::Use(nullptr);
        TestGameCtrl().GetSessionData = nullptr;
        RoundServices::Use(nullptr);
        FightFixture::TearDown();
    }
    // Fills in the executor, its cell and the target cell before the parameters are parsed, so
    // parsing sees a complete effect. An unknown class name fails the test and gives null.
    std::unique_ptr<LogicEffectOnMapTile> Make(const std::string& cls, OnFloorThing* executor, Crdnt at,
                                               Param3Types p = {}) {
        auto e = ObjectMaker::MakeObjectByName<LogicEffectOnMapTile>(cls);
        EXPECT_TRUE(e) << cls;
        if (!e) return nullptr;
        e->OftExecutor = executor;
        e->executorCrdnt = executor ? executor->Crdnt : Crdnt{0, 0};
        e->crdnt = at;
        e->ParseParams(p);
        return e;
    }
    // Releases without asking IsThisPosValid first, so a test can aim at a cell the effect would
    // not offer. The effect object is gone on return; the acts it registered run on.
    void Run(const std::string& cls, OnFloorThing* executor, Crdnt at, Param3Types p = {}) {
        if (auto e = Make(cls, executor, at, p)) e->RunEffect();
    }
    void Block(Crdnt c) { Thing<OFTCanBeHit>("Block", c)->CanStepIn = false; }
    // Asks every one of the 64 cells, so a count of 1 also says that the other 63 are refused.
    int ValidCells(LogicEffectOnMapTile& e) {
        int n = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) n += e.IsThisPosValid({x, y}) ? 1 : 0;
        return n;
    }
    int Walkable() {
        int n = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) n += map->CanStepInto({x, y}) ? 1 : 0;
        return n;
    }
    // The fading sprite copies under the stage's effects.
    std::vector<eng::SpriteRenderer*> Copies() const {
        // Copies that are already being destroyed are left out, so the list is empty as soon as
        // the fade has ended.
        std::vector<eng::SpriteRenderer*> out;
        for (auto& c : stage->FXRuntimeParent->children())
            if (auto* sr = c->GetComponent<eng::SpriteRenderer>(); sr && !c->IsDestroying()) out.push_back(sr);
        return out;
    }
    // Compares with the translated text, so the count does not depend on the language in use.
    int Said(const std::string& key) const {
        return Count(texts, eng::Localization::Translate(key));
    }
    std::vector<std::string> texts;
};

// ---- jumps

TEST_F(MovesSummonsTest, AJumpReachesEveryWalkableCellWithoutAPositiveRangeAndOnlyEnterableCellsWithin) {
    // A gridDist of 32 stands for no limit: the longest way on the 8 by 8 map is 14. Parameters 0
    // and -1 both lead there, while 2 is taken as it is.
    struct Case {
        int intParam;
        int gridDist;
    };
    for (const Case& k : {Case{0, 32}, Case{-1, 32}, Case{2, 2}}) {
        for (const char* cls : {"LET_TransportTo", "LET_TransportToLeaveVSpike"}) {
            auto e = Make(cls, player, {0, 0}, {"", k.intParam, 0});
            if (k.gridDist == 32) {
                // Without a limit the jump must offer exactly as many cells as the map lets a
                // creature step into.
                EXPECT_EQ(ValidCells(*e), Walkable()) << cls << " " << k.intParam;
            } else {
                EXPECT_TRUE(e->IsThisPosValid({3, 5}));
                EXPECT_FALSE(e->IsThisPosValid({3, 6})) << "three blocks away";
                EXPECT_FALSE(e->IsThisPosValid({3, 3})) << "the player's own cell";
            }
        }
    }
    // Onto a star at any distance; a bare cell is refused.
    Thing<OFTStar>("Star", {7, 7});
    auto star = Make("LET_TransportToStar", player, {7, 7});
    EXPECT_TRUE(star->IsThisPosValid({7, 7}));
    EXPECT_FALSE(star->IsThisPosValid({7, 6}));
    // The star lies 8 away from the player, so reaching it shows that distance plays no part.
    star->RunEffect();
    Frames(45);
    EXPECT_EQ(player->Crdnt, (Crdnt{7, 7}));
}

TEST_F(MovesSummonsTest, TheLandingMarksEnemiesWithinThreeOfItOnlyWithTheArtifact) {
    std::vector<std::string> anims;
    // The session is held in a local for the whole test, and the artifact's animations are written
    // to anims, so both must outlive the jumps.
    auto session = OwnLandingArtifact(anims);
    artifacts = {"la_c2A_landingAreaAddFireEX"};
    auto onFire = [](Enemy* e) { return e->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_onFire"); };

    // (4, 4) is 5 and 6 blocks from the two enemies.
    Run("LET_TransportTo", player, {4, 4});
    Frames(45);
    ASSERT_EQ(player->Crdnt, (Crdnt{4, 4}));
    EXPECT_FALSE(onFire(enemyA) || onFire(enemyB));
    EXPECT_TRUE(anims.empty());

    Enemy* atThree = Thing<Enemy>("AtThree", {7, 1});
    atThree->HPMax = atThree->HPCurr = 10;
    Run("LET_TransportTo", player, {5, 2});  // (7, 1) is 3 away, (6, 0) is 3 away too
    Frames(45);
    ASSERT_EQ(player->Crdnt, (Crdnt{5, 2}));
    EXPECT_TRUE(onFire(atThree));
    EXPECT_TRUE(onFire(enemyA));
    // enemyB at (1, 6) is 4 + 4 = 8 away from the landing cell.
    EXPECT_FALSE(onFire(enemyB));
    // Two enemies caught fire, but the artifact shows itself once for the landing.
    EXPECT_EQ(anims, std::vector<std::string>{"la_c2A_landingAreaAddFireEX"});
}

TEST_F(MovesSummonsTest, TheJumpLeavesAVoidSpikeOnlyWhereThePlantersOwnTestAcceptsTheCellLeft) {
    for (bool accept : {false, true}) {
        const Crdnt from = player->Crdnt;
        // The player goes from (3, 3) to (5, 3) and in the second round back again. That second
        // landing is on the cell with the editable trap, which stops a spike from being planted
        // but not a jump.
        const Crdnt to{from.x == 3 ? 5 : 3, 3};
        // A trap the trickster may edit on the cell left refuses the spike.
        OFTTrap* editable = accept ? nullptr : Thing<OFTTrap>("Editable", from);
        // This component is what makes the trap editable; the trap on its own would be another
        // case.
        if (editable) editable->gameObject()->AddComponent<TricksterEditConf>();
        Run("LET_TransportToLeaveVSpike", player, to);
        Frames(45);
        EXPECT_EQ(player->Crdnt, to);
        EXPECT_EQ(map->GetOnFloorThingTypeHere<TrapVoidSpike>(from) != nullptr, accept);
    }
}

// ---- swaps

TEST_F(MovesSummonsTest, TheWalkingSwapNeedsAnEnemyAndThenBothWalkAtOnce) {
    Run("LET_EnemyPosExchangeWalk", player, {4, 4});
    Frames(1);
    EXPECT_FALSE(player->ActMgr->IsAnyActRunning()) << "no enemy there: no act";

    Enemy* e = Thing<Enemy>("Next", {4, 3});
    e->HPMax = e->HPCurr = 10;
    Run("LET_EnemyPosExchangeWalk", player, {4, 3});
    // An act starts on the tick after it was registered, so one frame could be too early. Both
    // creatures must be walking at the same time; neither waits for the other to clear its cell.
    Frames(2);
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAMoveTo"));
    EXPECT_TRUE(e->ActMgr->IsRunningThis("AAMoveTo"));
    Frames(24);  // 0.4 s and a few frames
    EXPECT_EQ(player->Crdnt, (Crdnt{4, 3}));
    EXPECT_EQ(e->Crdnt, (Crdnt{3, 3}));
}

TEST_F(MovesSummonsTest, TheExecutorBlinksWithThePlayerAfterItsWaitAndTheCopiesGrowAndFade) {
    // Taken before the blink, as the copies are later measured against the size the player's
    // sprite had.
    const float startScale = player->SR->transform().lossyScale().x;
    // The target cell (0, 0) plays no part: this effect always swaps its executor with the player.
    Run("LET_TargetPosExchange", enemyA, {0, 0});
    Frames(36);  // 0.6 s
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 3}));
    Frames(9);  // past 0.7 s
    EXPECT_EQ(player->Crdnt, (Crdnt{6, 0}));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{3, 3}));
    // One text for each of the two creatures, and one fading copy each.
    EXPECT_EQ(Said("stage_posExchange"), 2);
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAJustWait"));
    Frames(91);  // 1.5 s after the swap
    ASSERT_EQ(Copies().size(), 2u);
    // Shortly before the 1.6 s fade ends, a copy has nearly reached double size and is almost
    // transparent, hence the loose bounds.
    EXPECT_NEAR(Copies()[0]->transform().localScale().x, startScale * 2, 0.05f);
    EXPECT_LT(Copies()[0]->color.a, 0.1f);
    // 36 + 9 + 91 + 8 = 144 frames, or 2.4 s. The swap came at 0.7 s, so the fade was due to end
    // at 2.3 s.
    Frames(8);  // past the 1.6 s fade
    EXPECT_TRUE(Copies().empty());
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAJustWait")) << "the player is busy 1.7 s";
    Frames(8);
    EXPECT_FALSE(player->ActMgr->IsRunningThis("AAJustWait"));

    // A player dead in the wait is not moved.
    Run("LET_TargetPosExchange", enemyA, {0, 0});
    Frames(10);
    // Killed about 0.17 s into the 0.7 s wait. The effect must look at the player again when the
    // wait is over, and the 40 further frames go past that moment.
    player->HPCurr = 0;
    Frames(40);
    EXPECT_EQ(player->Crdnt, (Crdnt{6, 0}));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{3, 3}));
}

TEST_F(MovesSummonsTest, TheBlinkOntoACreatureSwapsAfterAMomentAndHurtsItOnlyWithDamage) {
    // The executor's own cell: nothing after the wait.
    auto own = Make("LET_TargetPosExchangePlayer", player, {3, 3});
    EXPECT_FALSE(own->IsThisPosValid({3, 3})) << "no enemy stands there";
    EXPECT_TRUE(own->IsThisPosValid({6, 0}));
    // Released on the player's own cell although the effect does not offer it: no move and no text
    // may follow.
    own->RunEffect();
    Frames(12);
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 3}));
    EXPECT_TRUE(texts.empty());

    struct Case {
        int damage;
        int hpAfter;
    };
    for (const Case& k : {Case{0, 10}, Case{5, 5}}) {
        // After the first swap enemyA stands on (3, 3) and the player on (6, 0). The second case
        // therefore takes enemyB, whose 10 HP are untouched: 10 - 5 = 5.
        Enemy* target = player->Crdnt == Crdnt{3, 3} ? enemyA : enemyB;
        const Crdnt from = player->Crdnt, to = target->Crdnt;
        Run("LET_TargetPosExchangePlayer", player, to, {"", k.damage, 0});
        Frames(12);
        EXPECT_EQ(player->Crdnt, to);
        EXPECT_EQ(target->Crdnt, from);
        // The swap is done after 12 frames; the damage is given more time to arrive.
        Frames(40);
        EXPECT_EQ(target->HPCurr, k.hpAfter) << "damage " << k.damage;
    }
    // Two swaps with two texts each; the release on the own cell added none.
    EXPECT_EQ(Said("stage_posExchange"), 4);
}

// ---- steps

TEST_F(MovesSummonsTest, TheDiagonalStepAtACornerOffersOneCellAndAStepOntoAWallIsRefusedAtRelease) {
    // From (0, 0) three of the four diagonals leave the map, so (1, 1) is the only cell left.
    Enemy* corner = Thing<Enemy>("Corner", {0, 0});
    auto diag = Make("LET_WalkToDiagonal", corner, {1, 1});
    EXPECT_EQ(ValidCells(*diag), 1);
    EXPECT_TRUE(diag->IsThisPosValid({1, 1}));

    auto walk = Make("LET_WalkTo", player, {3, 4});
    EXPECT_TRUE(walk->IsThisPosValid({3, 4}));
    // The cell is blocked after the effect has accepted it, so the refusal must come from a second
    // test made at release. It is reported in one log line.
    Block({3, 4});
    LogCapture log(eng::LogLevel::Log);
    walk->RunEffect();
    Frames(2);
    EXPECT_FALSE(player->ActMgr->IsRunningThis("AAMoveTo"));
    EXPECT_EQ(log.Count("LET_WalkTo"), 1);
    Run("LET_WalkTo", player, {4, 3});
    Frames(20);
    EXPECT_EQ(player->Crdnt, (Crdnt{4, 3}));
}

// ---- summons and the decoy

TEST_F(MovesSummonsTest, SummonsQueueOneBirthPerCountAndShowTheirTipsWhileZeroQueuesNone) {
    // The summon effect works on the stage's list of coming births. The controller is set on the
    // stage and initialised before anything is summoned.
    auto* rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
    stage->RoundCtrl = rounds;
    rounds->CheckAndInit();
    struct Pops : RoundServices {
        int n = 0;
        void ShowSpawnWord(Crdnt, const std::string&, float, SpawnWordPopPos::EPopPosType) override { ++n; }
    } pops;
    RoundServices::Use(&pops);

    Run("LET_SummonEnemies", enemyA, {0, 0}, {"Enemy010_Wolf", 3, 0});
    // A reference to the stage's own list, so the later size checks see what the following summons
    // add.
    auto& list = stage->DelayToBornOFTList;
    ASSERT_EQ(list.size(), 3u);
    for (const auto& rec : list) {
        EXPECT_EQ(rec.OnFloorThingPath, "Prefabs/Enemies/Enemy010_Wolf");
        EXPECT_TRUE(rec.IsSummon);
        EXPECT_FALSE(rec.CanAutoCalculateBorn);
        EXPECT_EQ(rec.Trigger_RoundCountdown, 1);
        EXPECT_GE(rec.PossibleBornAtPos.x, 0) << "the tip names its cell now";
        // One loaded template serves all three records.
        EXPECT_EQ(rec.OFTOrgObj.Get(), list[0].OFTOrgObj.Get());
    }
    EXPECT_EQ(pops.n, 3);

    // A count of 0 adds no record, yet the tips of the three waiting births are shown once more: 3
    // + 3 = 6.
    Run("LET_SummonEnemies", enemyA, {0, 0}, {"Enemy010_Wolf", 0, 0});
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(pops.n, 6) << "the earlier summons' tips show again";

    LogCapture log(eng::LogLevel::Warning);
    // Two enemies were asked for but only one warning comes, so a prefab that cannot be loaded is
    // reported once per summon, not once per enemy.
    Run("LET_SummonEnemies", enemyA, {0, 0}, {"NoSuchEnemy", 2, 0});
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(log.Count("Prefabs/Enemies/NoSuchEnemy"), 1) << log.Joined();
}

TEST_F(MovesSummonsTest, TheDecoyGoesBesideTheExecutorOnAFreeCellWithoutADecoy) {
    Thing<OFTC_FakeEnemy>("Decoy", {3, 4});
    Block({2, 3});
    auto decoy = Make("LET_PlantFakeEnemy", player, {0, 0}, {"Decoy", 0, 0});
    struct Case {
        Crdnt at;
        bool valid;
    };
    // In order: the executor's own cell, a cell 3 away, a blocked cell and one that already holds
    // a decoy are refused. (4, 4) and (5, 3) are both 2 steps away and free.
    for (const Case& k : {Case{{3, 3}, false}, Case{{3, 0}, false}, Case{{2, 3}, false}, Case{{3, 4}, false},
                          Case{{4, 4}, true}, Case{{5, 3}, true}})
        EXPECT_EQ(decoy->IsThisPosValid(k.at), k.valid) << k.at.x << "," << k.at.y;

    LogCapture log(eng::LogLevel::Warning);
    const size_t before = stage->OnFloorThingRuntimeParent->children().size();
    // Aimed at an accepted cell, so the prefab that cannot be loaded is the one reason why nothing
    // is planted. The children of the runtime parent are counted before and after to show it.
    decoy->crdnt = {4, 4};
    decoy->RunEffect();
    EXPECT_EQ(stage->OnFloorThingRuntimeParent->children().size(), before);
    EXPECT_EQ(log.Count("Prefabs/OnMapThings/SP/Decoy"), 1) << log.Joined();
}

}  // namespace
