// The lightning wizard's post and spirit cards played by hand in a started fight, and the
// upgrade picker they open. The boards are saved to build/<preset>/screens/charging_post.png and
// post_picker.png.
#include <filesystem>
#include <functional>

#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/panel/ChargePileUpgrade.h"

namespace {

// Plays shipped cards through a generated fight and then drives the upgrade picker directly,
// checking the board after each step. A test first sets its deck and then calls
// StartAsLightningWizard, which fills map and picker; both are null until then. Cells returned by
// PlayCard carry the post's place from one step to the next, and PostOn looks the post up afresh
// each time.
class ChargePostsInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        UseShippedEffects();
    }
    void TearDown() override {
        eng::Display::Close();
        InFightTest::TearDown();
    }
    // The wizard keys go into the session before GenerateFight, so that the fight is built for
    // that class. A fatal failure in here only leaves this method, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop before they use a null map or picker.
    void StartAsLightningWizard() {
        sess->CharactorCategoryKey = "Wizard";
        sess->CharactorNameKey = "Wizard_Lightning";
        // The class's first-fight dialogue and tip would cover the board these cards are played on.
        profile->SaveStoryPlayed("TipMage");
        ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
        map = stage->MapCtrl.Get();
        picker = panel->ChargePileUpgradeCtrl ? panel->ChargePileUpgradeCtrl->GetComponent<UIChargePileUpgradeCtrl>()
                                              : nullptr;
        ASSERT_TRUE(picker);
    }
    // A cell with nothing on it may have no list at all or an empty one; both count as empty,
    // provided the cell can be stepped into.
    bool Empty(Crdnt c) {
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        return map->CanStepInto(c) && (!list || list->empty());
    }
    OFTChargingPile* PostOn(Crdnt c) { return map->GetOnFloorThingTypeHere<OFTChargingPile>(c); }
    void Shot(const std::string& file) {
        std::filesystem::create_directories(CG_SCREENS_DIR);
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + file;
        // Draws the current state without stepping the engine, so the picture shows the board
        // exactly as the test left it.
        eng::Display::RenderNow();
        EXPECT_TRUE(eng::Display::SaveScreenshot(path));
        std::printf("The board: %s\n", path.c_str());
    }
    Map64Ctrl* map = nullptr;
    UIChargePileUpgradeCtrl* picker = nullptr;
};

TEST_F(ChargePostsInFightTest, TheLightningWizardPlantsAPostAndASpiritAndUpgradesThePostInThePicker) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Wizard_Lightning/Tactics/pc_c2B_skl_plantChargingPileFree",
                                         "Wizard_Lightning/Tactics/pc_c2B_skl_plantLS",
                                         "Wizard_Lightning/Tactics/pc_c2B_skl_upgradeChargingPile"}));
    ASSERT_NO_FATAL_FAILURE(StartAsLightningWizard());
    // Set by hand, so the three plays below start from 3 points whatever the turn gave.
    player->ActionPointCurr = 3;
    const Crdnt post = PlayCard("pc_c2B_skl_plantChargingPileFree", [&](Crdnt c) {
        return Empty(c) && GridMapUtils::GetBlockCntDistance(c, player->Crdnt) == 1;
    });
    ASSERT_TRUE(PostOn(post));
    EXPECT_TRUE(PostOn(post)->IsUpgradable());
    // Empty reads the board as it is now, so the cell that holds the new post is refused and the
    // spirit lands elsewhere.
    const Crdnt ls = PlayCard("pc_c2B_skl_plantLS", [&](Crdnt c) { return Empty(c); });
    ASSERT_TRUE(map->GetOnFloorThingTypeHere<OFTLightningSpirit>(ls));
    Shot("charging_post.png");

    PlayCard("pc_c2B_skl_upgradeChargingPile", [&](Crdnt c) { return c == post; });
    ASSERT_TRUE(picker->gameObject()->activeInHierarchy());
    // Fatal on a wrong count, because options 0 to 2 are indexed below.
    ASSERT_EQ(picker->Options.size(), 4u);
    EXPECT_FALSE(picker->Options[2]->TxtTitle->text.empty());
    Shot("post_picker.png");

    // Deaf board, confirm with nothing marked does nothing; a second tap moves the marker.
    EXPECT_FALSE(map->CanDoMapInputNow());
    EXPECT_FALSE(map->CanViewStack);
    picker->ConfirmSelect();
    EXPECT_TRUE(picker->gameObject()->activeInHierarchy());
    // Still upgradable: the empty confirm left the post as it was.
    EXPECT_TRUE(PostOn(post)->IsUpgradable());
    picker->Options[0]->SelectMe();
    picker->Options[1]->SelectMe();
    EXPECT_FALSE(picker->Options[0]->IsSelected());
    EXPECT_TRUE(picker->Options[1]->IsSelected());
    picker->ConfirmSelect();
    EXPECT_FALSE(picker->gameObject()->activeInHierarchy());
    eng::Engine::StepFrames(2);
    // The upgrade leaves a post of another type on the cell, hence the new lookup. The cast gives
    // null for a missing post as well as for a wrong type, so either fails here.
    EXPECT_TRUE(dynamic_cast<OFTChargingPile_MOVP*>(PostOn(post)));
    EXPECT_TRUE(map->CanDoMapInputNow());
    EXPECT_TRUE(map->CanViewStack);
}

TEST_F(ChargePostsInFightTest, TheShieldChosenForAnUpgradeOfIntParamTwoGivesItsDefenceTwice) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Wizard_Lightning/Tactics/pc_c2B_skl_plantChargingPileFree"}));
    ASSERT_NO_FATAL_FAILURE(StartAsLightningWizard());
    const Crdnt post = PlayCard("pc_c2B_skl_plantChargingPileFree", [&](Crdnt c) { return Empty(c); });
    ASSERT_TRUE(PostOn(post));
    // Read after the planting and before the upgrade, so only the upgrade's gain is measured: from
    // 3, a shield worth 5 must give 3 + 2 * 5 = 13.
    const int def = player->DefenseVal;
    // Opens the picker without playing an upgrade card; the 2 is the parameter that doubles the
    // defence.
    picker->ShowUpgradeAt(post, {"", 2, 0});
    picker->Options[2]->SelectMe();  // the shield post
    picker->ConfirmSelect();
    eng::Engine::StepFrames(2);
    auto* shield = dynamic_cast<OFTChargingPile_Shield*>(PostOn(post));
    ASSERT_TRUE(shield);
    EXPECT_EQ(player->DefenseVal, def + 2 * shield->DefenseVal);
    // The peek dims the picker and brings it back.
    picker->ShowUpgradeAt(post, {"", 0, 0});
    picker->HideCG();
    // Any dimming passes, but the return must reach full opacity exactly.
    EXPECT_LT(picker->CG->alpha, 1.0f);
    picker->ShowCG();
    EXPECT_EQ(picker->CG->alpha, 1.0f);
}

}  // namespace
