// The artifact screens on the headless screen, written where a new user finds them after
// scripts/test: the boss's artifact pick over the fight-won panel, and a fight's property bar
// with the run's artifact row (more than a line of them, so the expand control shows).
#include <cstdio>
#include <filesystem>

#include "AwardFixture.h"
#include "engine/render/Display.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Enemy.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "game/ui_run/UILegendArtifact.h"
#include "game/ui_run/UILegendArtifactList.h"

namespace {

std::string Shot(const std::string& name) {
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/" + name;
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    return path;
}

TEST_F(AwardTest, TheBossArtifactPickShowsOverTheFightWonPanelOnScreen) {
    EnterFight(EStageType::Boss, "Money", {1, 1}, {1, 1}, {{Money::Base, 30}});
    OpenPanel();
    eng::Engine::StepFrames(90);  // the panel's fade-in
    auto* bossPick = First<UIStageAwardCategoryItem_LAPickN>();
    ASSERT_NE(bossPick, nullptr);
    Click(bossPick->gameObject());
    UILAPickListCtrl* list = Canvas()->LAPickListCtrl.Get();
    ASSERT_TRUE(list->gameObject()->activeSelf());
    Click(list->LAToPickItems.at(1)->gameObject());
    eng::Engine::StepFrames(240);  // the boss-win achievement's popup is gone by then
    std::printf("The boss artifact pick: %s\n", Shot("boss_artifact_pick.png").c_str());
}

TEST_F(AwardTest, TheFightsPropertyBarShowsTheRunsArtifactRowOnScreen) {
    // Eleven artifacts: a full line and two more, the control on the last.
    std::vector<std::shared_ptr<LegendArtifactDefine>> las;
    for (const auto& [key, la] : GameAPPGlobal::LegendArtifactLoader->Dict())
        if (las.size() < 11) las.push_back(GameAPPGlobal::LegendArtifactLoader->GetDefine(key, true));
    Sess()->LAInventory->LAList = las;
    EnterFight(EStageType::Normal, "Money");
    eng::Engine::StepFrames(60);
    auto* panel = dynamic_cast<UIPanelGamePlay*>(Canvas()->PanelGamePlay.Get());
    ASSERT_NE(panel, nullptr);
    UILegendArtifactList* row = panel->PlayerTopPropCtrl->LAList.Get();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->uilaList.has_value());
    EXPECT_EQ(row->uilaList->size(), 11u);
    EXPECT_EQ(row->ListParent->childCount(), 11) << "the icons sit in the row";
    std::printf("The fight's artifact row: %s\n", Shot("fight_artifact_row.png").c_str());
}

}  // namespace
