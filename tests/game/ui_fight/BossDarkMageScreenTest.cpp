// A fight under chapter three's "Boss_DarkMage" configuration, named as the developer names a boss
// fight, started as the game starts one: the mage on the board sets up its script; brought down
// to 1 HP, the next round step plays the unseen dialogue before it flies off and summons its
// warriors, a seen one is skipped; saved to build/<preset>/screens/boss_dark_mage.png in the
// floating phase.
#include <filesystem>

#include "InFightFixture.h"
#include "engine/render/Display.h"
#include "game/combatants/Boss_DarkMage.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/fight/FightSP_BossDarkMage.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "support/GameCtrlTap.h"

namespace {

class BossDarkMageScreenTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        GameAPPGlobal::Conf_DialogBunch = GameAPPGlobal::LoadConfAsset<DialogBunchConfSO>("Conf_Story/DialogBunchConf");
    }
    void TearDown() override {
        GameAPPGlobal::Conf_DialogBunch = nullptr;
        TestGameCtrl().HasFightStage = nullptr;
        InFightTest::TearDown();
    }
    static UIDialogCtrl* Dialog() {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        return canvas ? canvas->DialogCtrl.Get() : nullptr;
    }
    // Taps through the dialogue playing, if any.
    static void TapThrough() {
        for (int i = 0; i < 600 && Dialog() && Dialog()->IsPlaying(); ++i) {
            if (i % 3 == 0) Dialog()->DoInputAction();
            eng::Engine::Step();
        }
    }
};

TEST_F(BossDarkMageScreenTest, TheMageFloatsAboveItsWarriorsAfterTheUnseenDialogueAndSkipsASeenOne) {
    FreeDeck(8);
    ASSERT_NO_FATAL_FAILURE(GenerateShippedBossFight(3, "Boss_DarkMage"));
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    auto* script = dynamic_cast<FightSP_BossDarkMage*>(stage->SPCtrl.Get());
    ASSERT_TRUE(script);
    Boss_DarkMage* mage = script->DarkMage.Get();
    ASSERT_TRUE(mage);
    EXPECT_EQ(sess->Chapter3BossName, "DarkMage");
    TestGameCtrl().HasFightStage = [] { return true; };  // the game controller of a running fight
    mage->ReduceHP(mage->HPCurr + 20);
    ASSERT_EQ(mage->HPCurr, 1);
    ASSERT_TRUE(script->shouldGoPortalAndServant);

    // Unseen: the dialogue holds the flight, the mage keeping the stage busy.
    script->RunOnRoundStep();
    eng::Engine::Step();
    ASSERT_TRUE(Dialog() && Dialog()->IsPlaying());
    EXPECT_TRUE(mage->ActSeriesMgr->IsRunningThis("AAS_Empty"));
    EXPECT_FALSE(stage->IsNothingRunningByAction(true));
    EXPECT_EQ(mage->Phase, Boss_DarkMage::EPhase::PowerTest);
    TapThrough();
    EXPECT_TRUE(profile->IsThisStoryPlayed("BossX_Ph2_0"));
    EXPECT_EQ(mage->Phase, Boss_DarkMage::EPhase::FloatAndGod);
    ASSERT_TRUE(StepUntil([&] { return script->Phase == FightSP_BossDarkMage::EPhase::Servants; }, 120));
    ASSERT_TRUE(script->X1 && script->X2);
    StepUntil([] { return Dialog() && Dialog()->IsPlaying(); }, 120);
    TapThrough();
    StepUntil([] { return false; }, 30);
    EXPECT_TRUE(mage->IsImmortal);
    EXPECT_EQ(mage->HPCurr, mage->HPMax);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/boss_dark_mage.png"));

    // Seen: a warrior falls and the move to the rampage follows at once.
    profile->SaveStoryPlayed("BossX_Ph3_0");
    script->X1->ReduceHP(script->X1->HPCurr + 50);
    ASSERT_TRUE(StepUntil([&] { return script->shouldGoMagicRampage; }, 10));
    script->RunOnRoundStep();
    EXPECT_FALSE(Dialog() && Dialog()->IsPlaying());
    EXPECT_FALSE(mage->ActSeriesMgr->IsRunningThis("AAS_Empty"));
    ASSERT_TRUE(StepUntil([&] { return mage->Phase == Boss_DarkMage::EPhase::MagicRampage; }, 240));
    EXPECT_EQ(mage->NameKey, "e_boss_darkMageRampageB");
    EXPECT_FALSE(mage->IsImmortal);
}

}  // namespace
