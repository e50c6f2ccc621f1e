// Soul orbs over a whole seeded run: chapter 1's normal fights are handed at most the chapter's
// 9 orbs, the run's end banks what the run earned, and the soul-orb shop that New Game opens
// next spends them on a talent.
#include <gtest/gtest.h>

#include <string>

#include "game/persistence/GameProfileData.h"
#include "game/ui_run/UIPanelSoulOrbsShop.h"
#include "support/RowSeed.h"
#include "support/RunDriver.h"
#include "support/TempDirCase.h"

namespace {

class SoulOrbProductionTest : public TempDirCase<int> {};

TEST_F(SoulOrbProductionTest, ChapterOnesFightsGetNineOrbsAtMostAndTheBankedOrbsBuyATalent) {
    run_driver::Options o;
    o.character = "Warrior_Hero";
    o.seed = row_seed::Played(5);
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.fewestFights = true;
    o.frameSeconds = 0.1f;
    run_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Boot(why)) << why;
    // Each normal fight's budget as the stage controller logs it, with the chapter it is in.
    int chapterOneBudget = 0, normalFightsSeen = 0;
    const std::string mark = "本次可能产出的魂球数：";
    const int id = eng::Log::AddListener([&](eng::LogLevel, const std::string& text, const std::string&) {
        const size_t at = text.find(mark);
        if (at == std::string::npos || text.find("本章已进入战斗:") == std::string::npos) return;
        const NormalModeCtrl* run = driver.Ctrl() ? driver.Ctrl()->ModeNormalCtrl.Get() : nullptr;
        if (!run || run->ChapterNo != 1) return;
        ++normalFightsSeen;
        chapterOneBudget += std::stoi(text.substr(at + mark.size()));
    });
    ASSERT_TRUE(driver.StartRun(why)) << why;
    const run_driver::Report r = driver.Play();
    eng::Log::RemoveListener(id);
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_GE(r.chapter, 2) << "the run passed chapter one";
    EXPECT_GT(normalFightsSeen, 0);
    EXPECT_LE(chapterOneBudget, 9);
    EXPECT_GT(r.orbsAdded, 0);
    EXPECT_EQ(r.orbsAdded, driver.Ctrl()->CalculateSoulOrbsToGet()) << "the run's end banked its orbs";

    // The next New Game opens the shop; a root talent the orbs pay is bought.
    GameProfileData* profile = driver.Ctrl()->GetProfileData();
    ASSERT_NE(profile, nullptr);
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    ASSERT_NE(canvas, nullptr);
    canvas->OpenPanelByGOName("UIPanelSoulOrbsShop");
    eng::Engine::StepFrames(2);
    UIPanelSoulOrbsShop* shop = canvas->SoulOrbsShop.Get();
    ASSERT_TRUE(shop && shop->gameObject()->activeInHierarchy());
    const int orbs = profile->SoulOrbsAmt;
    TalentTreeNode* cheapest = nullptr;
    for (const auto& [key, node] : shop->FullNodeDict())
        if (node && !node->IsLocked() && (!cheapest || node->GetBuyPrice() < cheapest->GetBuyPrice()))
            cheapest = node.Get();
    ASSERT_NE(cheapest, nullptr);
    ASSERT_LE(cheapest->GetBuyPrice(), orbs) << "a run that passed chapter one pays a root talent";
    const int price = cheapest->GetBuyPrice();
    cheapest->BuyMe();
    EXPECT_EQ(profile->SoulOrbsAmt, orbs - price);
    EXPECT_EQ(profile->GetTalentLevel(cheapest->TalentKey), 1);
}

}  // namespace
