// The artifact screens on the headless screen, written where a new user finds them after
// scripts/test: the boss's artifact pick over the fight-won panel, and a fight's property bar
// with the run's artifact row (more than a line of them, so the expand control shows), and that
// row flashing "la_firstRoundAP" as its first-turn point comes.
#include <cstdio>
#include <filesystem>

#include "AwardFixture.h"
#include "engine/render/Display.h"
#include "game/artifacts_items/LAEffectDealerTables.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardPlayTables.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_run/ArtifactScreens.h"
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

// The fight screen's artifact row, or none.
UILegendArtifactList* FightRow(UIGameCanvas* canvas) {
    auto* panel = dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get());
    EXPECT_NE(panel, nullptr);
    return panel ? panel->PlayerTopPropCtrl->LAList.Get() : nullptr;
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
    UILegendArtifactList* row = FightRow(Canvas());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->uilaList.has_value());
    EXPECT_EQ(row->uilaList->size(), 11u);
    EXPECT_EQ(row->ListParent->childCount(), 11) << "the icons sit in the row";
    std::printf("The fight's artifact row: %s\n", Shot("fight_artifact_row.png").c_str());
}

// The fight row's flash, counted on its way.
class CountedFlash : public LegendArtifactHooks {
public:
    std::vector<std::string> keys;
    void PlayEffectAnim(const std::string& key) override {
        keys.push_back(key);
        FightRowLAFlash().PlayEffectAnim(key);
    }
};

TEST_F(AwardTest, TheFirstRoundPointFlashesItsIconOnTheFightScreen) {
    RegisterArtifactDealerTables();  // as the boot does
    CountedFlash flash;
    LegendArtifactHooks::Use(&flash);
    Sess()->LAInventory->LAList = {GameAPPGlobal::LegendArtifactLoader->GetDefine("la_firstRoundAP", true)};
    EnterFight(EStageType::Normal, "Money");
    eng::Engine::StepFrames(60);
    UILegendArtifactList* row = FightRow(Canvas());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->uilaList && !row->uilaList->empty());
    eng::Image* img = row->uilaList->front()->ImgIconEffAnim.Get();
    ASSERT_NE(img, nullptr);
    auto* player = dynamic_cast<Player*>(Stage()->PlayerRuntime.Get());
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(Stage()->RoundCtrl->RoundNum, 1);
    // The fight waits on the start cell here; the first turn's point is told as the player's
    // turn start tells it.
    const int before = player->ActionPointCurr;
    Sess()->LAInventory->NTFAndRunEffect(LegendArtifactDefine::EDealerTriggerAt::OnEveryPlayerTurnStart);
    eng::Engine::StepFrames(6);
    EXPECT_EQ(player->ActionPointCurr, before + 1);
    EXPECT_EQ(flash.keys, (std::vector<std::string>{"la_firstRoundAP"}));
    EXPECT_TRUE(img->gameObject()->activeSelf() && img->color.a > 0.4f) << "caught early in its flash";
    std::printf("The first-round artifact's flash: %s\n", Shot("artifact_trigger.png").c_str());
    LegendArtifactHooks::Use(nullptr);
}

}  // namespace

namespace {
// The reaper's sickle over a weak enemy, caught as it strikes.
TEST_F(AwardTest, TheReapersSickleStrikesAWeakEnemyOnTheFightScreen) {
    RegisterArtifactDealerTables();  // as the boot does
    RegisterCardPlayComponents();
    Sess()->LAInventory->LAList = {GameAPPGlobal::LegendArtifactLoader->GetDefine("la_reaper", true)};
    EnterFight(EStageType::Normal, "Money");
    eng::Engine::StepFrames(60);
    auto enemies = Stage()->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    Enemy* weak = enemies.front();
    weak->HPCurr = 3;
    weak->DefenseVal = 10;
    Sess()->LAInventory->NTFAndRunEffect(LegendArtifactDefine::EDealerTriggerAt::AfterCardPlay);
    eng::Engine::StepFrames(8);
    ASSERT_NE(Stage()->ActAnimEffectOnTileRuntimeParent->childCount(), 0) << "the sickle is on its cell";
    std::printf("The reaper's sickle: %s\n", Shot("artifact_reaper.png").c_str());
    for (int i = 0; i < 300 && !weak->HasDead(); ++i) eng::Engine::Step();
    EXPECT_TRUE(weak->HasDead()) << "struck through its defence";
}
}  // namespace

namespace {
// The counters' tips on their icons: what each stay dealer has counted in this fight.
TEST_F(AwardTest, TheCountingArtifactsShowTheirTipsOnTheFightRow) {
    RegisterArtifactDealerTables();  // as the boot does
    LegendArtifactHooks::Use(&FightRowLAFlash());
    Sess()->LAInventory->LAList.clear();
    for (const char* key : {"la_pedometer", "la_warDrum", "la_shopPlayCountAP", "la_chap1EliteAPInterval",
                            "la_chap3EliteMdlMOVP", "la_fourfoldDeck"})
        Sess()->LAInventory->LAList.push_back(GameAPPGlobal::LegendArtifactLoader->GetDefine(key, true));
    EnterFight(EStageType::Normal, "Money");
    eng::Engine::StepFrames(60);
    UILegendArtifactList* row = FightRow(Canvas());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->uilaList && row->uilaList->size() == 6u);
    auto tipOf = [&](const std::string& key) {
        for (auto& icon : *row->uilaList)
            if (icon && icon->DataDefine && icon->DataDefine->Key == key && icon->TxtTip) return icon->TxtTip->text;
        return std::string("(no icon)");
    };
    EXPECT_EQ(tipOf("la_pedometer"), "0/10");
    EXPECT_EQ(tipOf("la_warDrum"), "0/3");
    EXPECT_EQ(tipOf("la_shopPlayCountAP"), "0/10");
    EXPECT_EQ(tipOf("la_chap1EliteAPInterval"), "0");
    EXPECT_EQ(tipOf("la_chap3EliteMdlMOVP"), "0/2");
    EXPECT_EQ(tipOf("la_fourfoldDeck"), "") << "a plain counter has no tip";
    // Four cells walked this turn, handed over at its end.
    auto* player = dynamic_cast<Player*>(Stage()->PlayerRuntime.Get());
    ASSERT_NE(player, nullptr);
    player->stepCntFromTurnStart = 4;
    Sess()->LAInventory->NTFAndRunEffect(LegendArtifactDefine::EDealerTriggerAt::PlayerJustEndMyTurn);
    eng::Engine::StepFrames(2);
    EXPECT_EQ(tipOf("la_pedometer"), "4/10");
    std::printf("The counting artifacts' tips: %s\n", Shot("artifact_tips.png").c_str());
    LegendArtifactHooks::Use(nullptr);
}
}  // namespace
