// The ice mine on the small fixture fight: what steps on it stops there and sets it off, the
// blast freezes its cell and frostbites the eight around, breaks containers and holds the player;
// water, a cleared explosion flag and a planted fire decide whether a removal explodes; the
// trickster's upgrade raises both damages; the zone shows in the player step only.
#include <gtest/gtest.h>

#include <memory>

#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TrapIceMine.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/map/FloorKinds.h"
#include "game/map/HighlightTiles.h"
#include "game/support/FightFixture.h"

namespace {

// Sets off ice mines by walking, spawning, fire and plain removal, and checks who is hit and with
// what. The blast belongs to the mine's removal, so most tests end in the mine being destroyed and
// differ in whether that removal may explode. Victims store their records unsettled, which lets
// damage and state be read exactly, while sounds, spawned effects and the player's wait show
// whether a blast happened at all. The last test leaves the blast aside and follows the
// highlighted zone through hovering and removal.
class IceMineTest : public FightFixture {
protected:
    RecordingEnemy* Victim(Crdnt at, const std::string& name = "Victim") {
        auto* e = Thing<RecordingEnemy>(name, at);
        e->HPMax = e->HPCurr = 40;
        // Nine step points are more than the path below needs, so the mine is what ends the walk.
        e->walkStepPointRuntime = e->WalkStepPoint = 9;
        return e;
    }
    TrapIceMine* Mine(Crdnt at, int upgrade = 0) {
        auto* mine = Thing<TrapIceMine>("Mine", at);
        // With an upgrade of 0 no trickster component is added, so the mine deals its plain
        // damage.
        if (upgrade) mine->gameObject()->AddComponent<TricksterEditConf>()->RuntimeParam1 = Param3Types{"", upgrade, 0};
        return mine;
    }
    // The damage and state of the one record a creature got.
    static void ExpectHit(RecordingEnemy* e, int dmg, const char* state, int countdown, int value) {
        // Exactly one record is required, so a second hit from the same blast fails too. The
        // ASSERT leaves only this helper, and the test itself goes on.
        ASSERT_EQ(e->got.size(), 1u) << e->name();
        const auto& eff = Eff(e->got[0]);
        EXPECT_EQ(e->got[0]->TriggerAndEffects.front()->EffectFrom, EEffectFrom::Trap);
        ASSERT_TRUE(eff.AttPreview);
        EXPECT_EQ(eff.AttPreview->DamageConstVal, dmg);
        EXPECT_EQ(eff.AttPreview->AttAttribute, EAttackAttribute::Force);
        ASSERT_TRUE(eff.BuffDebuffToHold);
        EXPECT_EQ(eff.BuffDebuffToHold->KeyName, state);
        EXPECT_EQ(eff.BuffDebuffToHold->OvCountdownInt, countdown);
        EXPECT_EQ(eff.BuffDebuffToHold->OvEffectVal, value);
    }
    // Spawned effects are children of this parent. Tests take the count before a removal and
    // compare it afterwards, so effects left from earlier do not matter.
    int FXCount() const { return static_cast<int>(stage->FXRuntimeParent->children().size()); }
};

TEST_F(IceMineTest, AWalkerStopsOnTheMineAndTheBlastHitsCentreAndSidesAndHoldsThePlayer) {
    auto* mine = Mine({5, 4});
    auto* walker = Victim({5, 2}, "Walker");
    auto* side = Victim({6, 5}, "Side");
    auto* box = Thing<OFTContainer>("Box", {4, 5});
    box->HPMax = box->HPCurr = 5;
    auto path = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    // The path goes on for two cells after the mine at {5, 4}, which makes stopping there visible.
    path->PathNodes = std::vector<Crdnt>{{5, 3}, {5, 4}, {5, 5}, {5, 6}};
    walker->ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MoveAlongPath>(path), walker, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return mine->IsDestroying(); }, 240));
    Frames(30);
    EXPECT_EQ(walker->Crdnt, (Crdnt{5, 4})) << "its walk stopped on the mine";
    ExpectHit(walker, 12, "hs_actDebuff_freeze", 2, -1);
    // The creature at {6, 5} and the box at {4, 5} are both diagonal neighbours of the mine, so
    // the corners of the block are covered by the blast.
    ExpectHit(side, 6, "hs_actDebuff_frostbite", 2, 1);
    EXPECT_TRUE(box->HasDead());
    EXPECT_EQ(Count(sounds, "TrapSounds/IceMineBoom"), 1);
    // The player's next action waits 1.5 s from the blast.
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAJustWait"));
    // The wait of 1.5 s is 90 frames. With the 30 already run this reaches 85, where the player is
    // still held, and the next 10 reach 95, where the player must be free.
    Frames(55);
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAJustWait"));
    Frames(10);
    EXPECT_FALSE(player->ActMgr->IsRunningThis("AAJustWait"));
}

TEST_F(IceMineTest, WaterAndAClearedFlagKeepARemovalSilentWhileAPlantedFireSetsItOff) {
    enum class How { Water, Cleared, Fire };
    struct Case {
        How how;
        bool blast;
    };
    for (Case k : {Case{How::Water, false}, Case{How::Cleared, false}, Case{How::Fire, true}}) {
        SCOPED_TRACE(static_cast<int>(k.how));
        sounds.clear();
        auto* side = Victim({5, 5}, "Side");
        // The water is laid before the mine is placed, so the mine stands on it from the start.
        if (k.how == How::Water) map->ChangeFloorRuntime({5, 4}, "Water");
        // The reference can be tested for null below, whether the mine has already gone or is
        // still being destroyed.
        eng::Ref<TrapIceMine> mine(Mine({5, 4}));
        const int fx = FXCount();
        if (k.how == How::Cleared) mine->ExplosionOnDestroy = false;
        // The fire case makes no removal call of its own: spawning the fire on the mine's cell is
        // enough to destroy the mine and set off the blast.
        if (k.how == How::Fire)
            Thing<TrapFire>("Fire", {5, 4});
        else
            mine->DestroyMe();
        EXPECT_TRUE(!mine || mine->IsDestroying());
        EXPECT_EQ(side->got.size(), k.blast ? 1u : 0u);
        EXPECT_EQ(Count(sounds, "TrapSounds/IceMineBoom"), k.blast ? 1 : 0);
        EXPECT_EQ(FXCount() > fx, k.blast);
        EXPECT_EQ(player->ActMgr->IsRunningThis("AAJustWait"), k.blast);
        // The fire is removed by hand, since the next case would otherwise place its mine onto it.
        for (auto* f : map->GetAllOnFloorThingTypeHere<TrapFire>({5, 4})) f->DestroyMe();
        eng::Destroy(side->gameObject());
        // A hundred frames outlast the 90 of the player's wait, so the next case does not mistake
        // this wait for its own.
        Frames(100);
        map->ChangeFloorRuntime({5, 4}, "GrassLand");
    }
}

TEST_F(IceMineTest, AnUpgradeOfThreeShowsAndDealsFifteenAndNineAndACornerMineReachesThreeCells) {
    // The upgrade of 3 is added to both damages: 12 + 3 = 15 in the centre and 6 + 3 = 9 around
    // it. The mine's displayed values must agree with what the records carry.
    auto* mine = Mine({4, 4}, 3);
    auto* side = Victim({5, 5}, "Side");
    EXPECT_EQ(mine->GetDispIntVal1(), 15);
    EXPECT_EQ(mine->GetDispIntVal2(), 9);
    EXPECT_EQ(mine->WarningAreaForPlayer()->size(), 9u);
    auto* centre = Victim({4, 4}, "Centre");  // arriving on the mine sets it off
    EXPECT_TRUE(mine->IsDestroying());
    ExpectHit(centre, 15, "hs_actDebuff_freeze", 2, -1);
    ExpectHit(side, 9, "hs_actDebuff_frostbite", 2, 1);

    std::vector<RecordingEnemy*> around{Victim({0, 1}, "N"), Victim({1, 0}, "E"), Victim({1, 1}, "NE")};
    auto* corner = Mine({0, 0});
    // In the corner only a two by two block lies on the map, so the warning covers 4 cells instead
    // of 9.
    EXPECT_EQ(corner->WarningAreaForPlayer()->size(), 4u);
    const int fx = FXCount();
    corner->DestroyMe();
    // Cells off the map get no effect, so the corner blast spawns one for the centre and three for
    // the sides.
    EXPECT_EQ(FXCount() - fx, 4) << "the centre's effect and three sides";
    for (auto* e : around) ExpectHit(e, 6, "hs_actDebuff_frostbite", 2, 1);
}

TEST_F(IceMineTest, TheZoneLightsTheNineCellsOnHoverInThePlayerStepOnly) {
    // The round control is added first but no step has been started, so the first hover finds a
    // fight that is not in the player's step.
    auto* rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
    stage->RoundCtrl = rounds;
    auto* mine = Mine({5, 5});
    mine->OnHoverDo();  // not the player step
    EXPECT_FALSE(mine->actionHLZoneCtrl);
    rounds->GoStep("FTRoundStepPlayerStep", false);
    // The hover is tried only after the step's opening actions have finished and the stage is
    // idle.
    FramesUntil([&] { return stage->IsNothingRunningByAction(true); }, 600);
    mine->OnHoverDo();
    ASSERT_TRUE(mine->actionHLZoneCtrl);
    EXPECT_EQ(mine->actionHLZoneCtrl->gameObject()->name().find("Mine HL") != std::string::npos, true);
    const auto infos = mine->actionHLZoneCtrl->GetAllInfoInSlices();
    EXPECT_EQ(infos.size(), 9u);
    for (const auto& info : infos) EXPECT_EQ(info.SliceName, "EnemyPreview_Att");
    mine->OnHoverLeaveDo();
    EXPECT_FALSE(mine->actionHLZoneCtrl);
    // The zone is shown again so that the removal below has something to clear. With the explosion
    // flag off, this also shows that the zone goes without a blast.
    mine->OnHoverDo();
    mine->ExplosionOnDestroy = false;
    mine->DestroyMe();
    EXPECT_FALSE(mine->actionHLZoneCtrl);
}

}  // namespace
