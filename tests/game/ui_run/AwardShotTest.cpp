// A fixture elite fight won on the headless screen: the fight-won panel with fragments, money,
// an artifact, the card pick and an item, then the open card pick, written where a new user
// finds them after scripts/test.
#include <cstdio>
#include <filesystem>

#include "AwardFixture.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/CachedConfLoaderUtil.h"

namespace {

TEST_F(AwardTest, AWonEliteFightShowsItsAwardsAndTheCardPickOnScreen) {
    AwardStandIns::ProduceItemsOnFightWin = [] {
        auto& loader = GameAPPGlobal::ItemV3Loader;
        return std::vector<std::shared_ptr<ItemsV3Define>>{loader ? loader->GetDefine("item_hpRegen", true) : nullptr};
    };
    StageCtrl* stage = EnterFight(EStageType::Elite, "Money", {2, 2}, {2, 2});
    ASSERT_NE(stage, nullptr);
    eng::Engine::StepFrames(60);
    // The win: every enemy gone, nothing arriving later.
    stage->CleanDelayToBorn();
    for (Enemy* e : stage->GetAllEnemies(false)) eng::DestroyImmediate(e->gameObject());
    for (int i = 0; i < 900 && !Panel()->gameObject()->activeSelf(); ++i) eng::Engine::Step();
    ASSERT_TRUE(Panel()->gameObject()->activeSelf()) << "the win opens the fight-won panel";
    eng::Engine::StepFrames(90);  // the fade-in
    EXPECT_EQ(ItemKinds(), (std::vector<std::string>{"LAFrag", "Money", "LA", "CardPick", "Item"}));

    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string panelShot = std::string(CG_SCREENS_DIR) + "/fight_won_awards.png";
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(panelShot));
    EXPECT_GT(std::filesystem::file_size(panelShot), 1000u);

    Click(First<UIStageAwardCategoryItem_CardPick>()->gameObject());
    ASSERT_TRUE(Pick()->gameObject()->activeSelf());
    eng::Engine::StepFrames(30);
    const std::string pickShot = std::string(CG_SCREENS_DIR) + "/card_award_pick.png";
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(pickShot));
    EXPECT_GT(std::filesystem::file_size(pickShot), 1000u);
    std::printf("The fight-won awards: %s\nThe card pick: %s\n", panelShot.c_str(), pickShot.c_str());
}

}  // namespace
