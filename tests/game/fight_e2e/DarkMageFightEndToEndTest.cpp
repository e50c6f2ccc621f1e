// Chapter three's dark mage fight, named as the developer names a boss fight and played through
// injected input by the fight driver: the power test, the flight and the warriors, the rampage,
// and the mage's death leading to the X ending, which closes the run once as passed. The
// bosses' HP is cut at each phase so the driven player reaches every phase within the bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/combatants/Boss_DarkMage.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/FightSP_BossDarkMage.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/GameSessionData.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"
#include "support/XEnding.h"

namespace {

using fight_driver::Report;
using DarkMageFightEndToEndTest = TempDirCase<int>;

using fight_driver::PassXEnding;

TEST_F(DarkMageFightEndToEndTest, TheMageFightReachesTheRampageAndItsWinEndsTheRunInTheXEnding) {
    fight_driver::Options o;
    o.seed = 20261229;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.fightConfName = "Boss_DarkMage";
    o.stageType = StageKinds::EStageType::Boss;
    o.chapter = 3;
    // The mage, not the dragon, as a run that previewed it meets it.
    o.onRunStarted = [](GameSessionData& run) {
        run.PlayerMaxHP = run.PlayerCurrHP = 2000;
        run.Chapter3BossPreview = "Boss_DarkMage";
    };
    o.passScreens = [&o] { return PassXEnding(o.frameSeconds); };
    FightSP_BossDarkMage::EPhase furthest = FightSP_BossDarkMage::EPhase::PowerTest;
    bool cutTest = false, cutWarriors = false, cutRampage = false;
    o.onFrame = [&] {
        StageCtrl* stage = StageCtrl::Current();
        auto* script = stage ? dynamic_cast<FightSP_BossDarkMage*>(stage->SPCtrl.Get()) : nullptr;
        Boss_DarkMage* mage = script ? script->DarkMage.Get() : nullptr;
        if (!mage) return;
        furthest = std::max(furthest, script->Phase);
        if (!cutTest && mage->Phase == Boss_DarkMage::EPhase::PowerTest) cutTest = true, mage->HPCurr = 2;
        if (!cutWarriors && script->X1 && script->X2) {
            cutWarriors = true;
            script->X1->HPCurr = script->X2->HPCurr = 1;
        }
        if (!cutRampage && mage->Phase == Boss_DarkMage::EPhase::MagicRampage) cutRampage = true, mage->HPCurr = 1;
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    const Report r = driver.Play();
    SCOPED_TRACE(r.Describe());
    RecordProperty("report", r.Describe());
    // The ending plays on after the fight: the void's dialogue, the slides, the credits.
    for (int i = 0; i < 1800; ++i)
        if (!PassXEnding(o.frameSeconds)) eng::Engine::Step();
    EXPECT_TRUE(r.faults.empty());
    EXPECT_EQ(furthest, FightSP_BossDarkMage::EPhase::MagicRampage);
    // No award screen in chapter three: the win shows as the run closed as passed.
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    ASSERT_TRUE(gpc);
    GameProfileData* profile = gpc->GetProfileData();
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->IsThisStoryPlayed("XEndingVoidSpace"));
    EXPECT_TRUE(profile->Load<bool>("PPT_XEnding", false));
    EXPECT_FALSE(profile->IsThisStoryPlayed("Boss3Meet1_part3"));
    EXPECT_EQ(r.historyAdded, 1);
    EXPECT_EQ(profile->ProfileStat->GetCharactorWinOrLoseAmt("Warrior_Hero", true), 1);
    EXPECT_FALSE(gpc->IsReadyToPlay);
}

}  // namespace
