// Chapter three's dragon fight, named as the developer names a boss fight and played through
// injected input by the fight driver: the dragon rests, the knight lands, both merge into the
// dark dragon knight, and the fight reaches its end without a stall.
#include <gtest/gtest.h>

#include <string>

#include "game/combatants/Boss_DragonKnights.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/FightSP_BossDarkKnight.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/GameSessionData.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"

namespace {

using fight_driver::Report;
using DragonFightEndToEndTest = TempDirCase<int>;

TEST_F(DragonFightEndToEndTest, TheDragonFightReachesTheMergeAndItsEndWithoutAStall) {
    fight_driver::Options o;
    o.seed = 20261229;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.fightConfName = "Boss_DarkDragonKnight";
    o.stageType = StageKinds::EStageType::Boss;
    o.chapter = 3;
    // A player that lives through the three phases with the starting deck.
    o.onRunStarted = [](GameSessionData& run) { run.PlayerMaxHP = run.PlayerCurrHP = 2000; };
    FightSP_BossDarkKnight::EPhase furthest = FightSP_BossDarkKnight::EPhase::OnlyTheDragon;
    bool sawDragon = false, meetSeen = false, endSeen = false;
    o.onFrame = [&] {
        if (GamePlayCtrl* gpc = GamePlayCtrl::Existing())
            if (GameProfileData* profile = gpc->GetProfileData()) {
                meetSeen = meetSeen || profile->IsThisStoryPlayed("Boss3Meet1_part1");
                endSeen = endSeen || profile->IsThisStoryPlayed("Boss3Meet1_part3");
            }
        StageCtrl* stage = StageCtrl::Current();
        auto* script = stage ? dynamic_cast<FightSP_BossDarkKnight*>(stage->SPCtrl.Get()) : nullptr;
        if (!script) return;
        sawDragon = true;
        if (static_cast<int>(script->Phase) > static_cast<int>(furthest)) furthest = script->Phase;
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    const Report r = driver.Play();
    if (GamePlayCtrl* gpc = GamePlayCtrl::Existing())
        if (GameProfileData* profile = gpc->GetProfileData())
            endSeen = endSeen || profile->IsThisStoryPlayed("Boss3Meet1_part3");
    SCOPED_TRACE(r.Describe());
    RecordProperty("report", r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_TRUE(r.stageGone);
    EXPECT_TRUE(sawDragon);
    EXPECT_EQ(furthest, FightSP_BossDarkKnight::EPhase::DarkDragonKnight);
    EXPECT_TRUE(meetSeen);
    // Chapter three opens no award panel: a win shows as the closing bunch, played before the
    // bad ending when the merged boss is killed; else the fight ended in a defeat.
    EXPECT_TRUE(endSeen || r.end == Report::End::Lost);
}

}  // namespace
