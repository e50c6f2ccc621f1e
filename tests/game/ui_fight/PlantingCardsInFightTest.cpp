// The shipped planting cards played by hand in a started fight: the starshield's stars and the fire
// wizard's small fires land on the board. The boards are saved to build/<preset>/screens/stars.png
// and small_fires.png.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/render/Display.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/TrapFires.h"
#include "game/cards/CardTileEffects.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"

namespace {

class PlantingCardsInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        RegisterLogicEffectTables();
        CardTileEffects::Use(&LogicEffectTileEffects());
        GameAPPGlobal::EnsureConfLoader<CardV3Define>();
    }
    void StartAs(const std::string& category, const std::string& charactor) {
        sess->CharactorCategoryKey = category;
        sess->CharactorNameKey = charactor;
        ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
    }
    // An open cell without things, on a floor the fires may take.
    bool Empty(Crdnt c) {
        static const std::vector<std::string> water{"Water"};
        Map64Ctrl* map = stage->MapCtrl.Get();
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        return map->CanStepInto(c) && (!list || list->empty()) && !map->IsFloorInTheList(c, &water);
    }
    int Stars() {
        int n = 0;
        for (OFTStar* s : stage->MapCtrl->GetAllOnMapByType<OFTStar>()) n += s->IsDestroying() ? 0 : 1;
        return n;
    }
    void Shot(const std::string& file) {
        std::filesystem::create_directories(CG_SCREENS_DIR);
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + file;
        eng::Display::RenderNow();
        EXPECT_TRUE(eng::Display::SaveScreenshot(path));
        std::printf("The board: %s\n", path.c_str());
    }
};

TEST_F(PlantingCardsInFightTest, TheVagrantDropsTossesAndBurstsStarsOntoTheBoard) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Warrior_Vagrant/Attack/pc_c1_att_starBurst",
                                         "Warrior_Defense/Tactics/pc_c1B_skl_starHere",
                                         "Warrior_Defense/Tactics/pc_c1B_skl_throwStar",
                                         "Warrior_Vagrant/Tactics/pc_c1_skl_recallKnives",
                                         "Warrior_Defense/Ability/pc_c1B_ab_starLife"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Vagrant"));
    ASSERT_TRUE(player->StarshieldCtrl);
    Map64Ctrl* map = stage->MapCtrl.Get();
    const Crdnt here = PlayCard("pc_c1B_skl_starHere", [&](Crdnt c) { return Empty(c); });
    EXPECT_TRUE(map->GetOnFloorThingTypeHere<OFTStar>(here));
    EXPECT_EQ(Stars(), 1);
    const Crdnt tossed = PlayCard("pc_c1B_skl_throwStar", [&](Crdnt c) { return Empty(c); });
    EXPECT_LE(GridMapUtils::GetBlockCntDistance(tossed, player->Crdnt), 3);
    EXPECT_TRUE(map->GetOnFloorThingTypeHere<OFTStar>(tossed));
    EXPECT_EQ(Stars(), 2);
    // The burst hits the grunt, brought beside the player, and pops two stars within one cell of it.
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    eng::Ref<Enemy> grunt = enemies.front();
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (GridMapUtils::IsInMap(c) && map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<OFTStar>(c)) {
            map->TransOnFloorThing(grunt, c);
            break;
        }
    ASSERT_EQ(GridMapUtils::GetBlockCntDistance(grunt->Crdnt, player->Crdnt), 1);
    const int gruntHP = grunt->HPCurr + grunt->DefenseVal;
    const Crdnt burst = PlayCard("pc_c1_att_starBurst", [&](Crdnt c) { return c == grunt->Crdnt; });
    EXPECT_TRUE(!grunt || grunt->HasDead() || grunt->HPCurr + grunt->DefenseVal < gruntHP);
    EXPECT_EQ(Stars(), 4);
    int near = 0;
    for (OFTStar* s : map->GetAllOnMapByType<OFTStar>())
        if (s->Crdnt != here && s->Crdnt != tossed) {
            ++near;
            EXPECT_LE(GridMapUtils::GetBlockCntDistance(s->Crdnt, burst), 1);
        }
    EXPECT_EQ(near, 2);
    EXPECT_GT(player->StarshieldCtrl->StarProduceRoundsDict.size(), 0u);
    Shot("stars.png");
    eng::Display::Close();
}

TEST_F(PlantingCardsInFightTest, TheFireWizardSetsAnEmberAndAFireCross) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Wizard_Fire/Tactics/pc_c2A_skl_smallFire",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_fireCross",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_blueFire",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_firePath",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_fireSeed"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Wizard", "Wizard_Fire"));
    player->ActionPointCurr = 3;  // a wizard starts at none and gains them by its cards
    Map64Ctrl* map = stage->MapCtrl.Get();
    const Crdnt ember = PlayCard("pc_c2A_skl_smallFire", [&](Crdnt c) { return Empty(c); });
    auto* fire = map->GetOnFloorThingTypeHere<TrapSmallFire>(ember);
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->ExtraDmg, 3);
    EXPECT_TRUE(fire->IsFromPlayer);
    // The cross on a cell whose four neighbours are open lands on five cells.
    const Crdnt cross = PlayCard("pc_c2A_skl_fireCross", [&](Crdnt c) {
        const auto cells = GridMapUtils::GetNB4Grid(c, true);
        if (GridMapUtils::GetBlockCntDistance(c, ember) < 3 || cells.size() < 5) return false;
        return std::all_of(cells.begin(), cells.end(), [&](Crdnt n) { return Empty(n); });
    });
    for (Crdnt n : GridMapUtils::GetNB4Grid(cross, true)) {
        auto* f = map->GetOnFloorThingTypeHere<TrapSmallFire>(n);
        ASSERT_TRUE(f) << n.x << "," << n.y;
        EXPECT_EQ(f->ExtraDmg, 2);
    }
    EXPECT_EQ(map->GetAllOnMapByType<TrapSmallFire>().size(), 6u);
    Shot("small_fires.png");
    eng::Display::Close();
}

}  // namespace
