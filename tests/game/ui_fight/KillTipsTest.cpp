// The kill tips of a started fight: one card killing several enemies grows the multi-kill tip and
// counts each tip's statistic and money once; kills outside the player's steps don't count; the
// environment-kill tip shows its text and money.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/core/EventManager.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/InStageStat.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatIOMemCache.h"
#include "support/GameCtrlTap.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/panel/PlayerActTips.h"

namespace {

using Money = InStageStat::EMoneyAwardTypes;
using Glb = GameStatCollectorGLB;

class KillTipsTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(GenerateFight(3));
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
        glb.InitLoad(std::make_shared<GameStatIOMemCache>());
        TestGameCtrl().GetStatGLB = [this] { return &glb; };
        tips = panel->PlayerActTipCtrl.Get();
        ASSERT_TRUE(tips && tips->PlayParent);
    }
    void TearDown() override {
        TestGameCtrl().GetStatGLB = nullptr;
        eng::Display::Close();
        InFightTest::TearDown();
    }
    // The multi-kill tips alive under the play parent: their counts and whether they are shown.
    std::vector<std::pair<int, bool>> MultiKillTips() const {
        std::vector<std::pair<int, bool>> out;
        for (auto& c : tips->PlayParent->children())
            if (auto* t = c->GetComponent<UIMultiKillSameTimeTip>(); t && !c->IsDestroying())
                out.emplace_back(t->SameTimeAmt, c->activeSelf());
        return out;
    }
    Glb glb;
    UIPlayerActTipCtrl* tips = nullptr;
};

TEST_F(KillTipsTest, OneCardKillingThreeShowsTheDoubleThenTheTripleAndCountsBoth) {
    stage->UsingFightConf = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
    stage->UsingFightConf->MoneyBase = 10;
    EventManager::TriggerEvent("AfterPlayerFlyCard");
    EventManager::TriggerEvent("AnyEnemyDie");
    eng::Engine::Step();
    EXPECT_TRUE(MultiKillTips().empty()) << "one kill is no multi-kill";
    EventManager::TriggerEvent("AnyEnemyDie");
    eng::Engine::Step();
    EXPECT_EQ(MultiKillTips(), (std::vector<std::pair<int, bool>>{{2, false}}));
    // The third kill comes before the double shows: the triple replaces it, 0.4 s after itself.
    eng::Engine::StepFrames(10);
    EventManager::TriggerEvent("AnyEnemyDie");
    eng::Engine::Step();
    EXPECT_EQ(MultiKillTips(), (std::vector<std::pair<int, bool>>{{3, false}}));
    eng::Engine::StepFrames(22);
    EXPECT_EQ(MultiKillTips(), (std::vector<std::pair<int, bool>>{{3, false}}));
    eng::Engine::StepFrames(3);
    EXPECT_EQ(MultiKillTips(), (std::vector<std::pair<int, bool>>{{3, true}}));
    // Half a second after the last kill the streak shows its count.
    eng::Engine::StepFrames(6);
    UIKillCountTip* streak = nullptr;
    for (auto& c : tips->PlayParent->children())
        if (auto* t = c->GetComponent<UIKillCountTip>()) streak = t;
    ASSERT_TRUE(streak);
    EXPECT_TRUE(streak->gameObject()->activeSelf());
    EXPECT_NE(streak->TxtCount->text.find('3'), std::string::npos) << streak->TxtCount->text;

    EXPECT_EQ(glb.GetStat(Glb::EGlbStatConstKeys::CNT_P_DOUBLE_KILL), 1);
    EXPECT_EQ(glb.GetStat(Glb::EGlbStatConstKeys::CNT_P_TRIPLE_KILL), 1);
    // Both the double's and the triple's awards were recorded.
    const int recorded = stage->Stat.GetMoneyAwardVal(Money::MultiKill);
    const int a2 = stage->RecordMultiKillMoneyAward(2), a3 = stage->RecordMultiKillMoneyAward(3);
    EXPECT_GT(a2, 0);
    EXPECT_EQ(recorded, a2 + a3);

    // The next card fly starts a new count; the tip is gone a second after it was made.
    EventManager::TriggerEvent("AfterPlayerFlyCard");
    EXPECT_EQ(tips->multiKillCount, 0);
    eng::Engine::StepFrames(40);
    EXPECT_TRUE(MultiKillTips().empty());
}

TEST_F(KillTipsTest, KillsInTheEnemiesStepDoNotCount) {
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!player->HasEndMyTurn()) player->EndMyTurn();
            return stage->RoundCtrl->CurrentStepName() == "FTRoundStepEnemyStep";
        },
        600));
    EventManager::TriggerEvent("AfterPlayerFlyCard");
    EventManager::TriggerEvent("AnyEnemyDie");
    EventManager::TriggerEvent("AnyEnemyDie");
    eng::Engine::Step();
    EXPECT_EQ(tips->multiKillCount, 0);
    EXPECT_TRUE(MultiKillTips().empty());
}

TEST_F(KillTipsTest, AnEnvironmentKillShowsItsTextAndHidesAZeroMoneyLine) {
    Enemy* e = stage->GetAllEnemies(true).front();
    EnemyDisplays::Get().ShowEnvTrapKillTip(e, "Crushed", 12);
    EnemyDisplays::Get().ShowEnvTrapKillTip(e, "Burnt", 0);
    std::vector<std::pair<std::string, bool>> shown;
    for (auto& c : tips->PlayParent->children())
        if (auto* t = c->GetComponent<UIEnvTrapKillTip>())
            shown.emplace_back(t->TxtWhatKill->text, t->CGMoneyArea->activeSelf());
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{"Crushed", true}, {"Burnt", false}}));
    eng::Engine::StepFrames(90);  // 1.4 s
    EXPECT_TRUE(tips->PlayParent->children().empty());
}

TEST(MultiKillImages, TheCountPicksItsPictureAndOnlySimplifiedChineseTakesTheChineseOnes) {
    EXPECT_EQ(UIMultiKillSameTimeTip::AmtSpritePath(2, "English"), "Sprites/UI/MultiKill/2_en");
    EXPECT_EQ(UIMultiKillSameTimeTip::AmtSpritePath(5, "ChineseS"), "Sprites/UI/MultiKill/5_ch");
    EXPECT_EQ(UIMultiKillSameTimeTip::AmtSpritePath(7, "ChineseT"), "Sprites/UI/MultiKill/lgd_en");
}

}  // namespace
