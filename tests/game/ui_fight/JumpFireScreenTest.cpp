// Fights on the board view with shipped after-hit cards: the leaping flame's hit sends its fire
// on to a second enemy (the board is saved mid-flight, and the fire lands through the Empty
// carrier); the bursting blow's overkill explodes around the fallen enemy and spares the player.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/core/GameAPPGlobal.h"
#include "engine/render/Display.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/CreatureRecords.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"

namespace {

class JumpFireScreenTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        savedLoader = GameAPPGlobal::CardV3Loader;
    }
    void TearDown() override {
        GameAPPGlobal::CardV3Loader = savedLoader;
        eng::Display::Close();
        InFightTest::TearDown();
    }
    std::shared_ptr<CardV3ConfLoader> savedLoader;
};

TEST_F(JumpFireScreenTest, TheFireLeapsToTheNextEnemyAndStrikesIt) {
    RegisterLogicEffectTables();  // as the boot does
    FreeDeck(8);
    ASSERT_NO_FATAL_FAILURE(PlayInBoardView(2));
    Map64Ctrl* map = stage->MapCtrl.Get();
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_GE(enemies.size(), 2u);
    Enemy* first = enemies[0];
    Enemy* second = enemies[1];
    // The second stands two cells from the first, so the fire has a way to fly.
    bool placed = GridMapUtils::GetBlockCntDistance(first->Crdnt, second->Crdnt) == 2;
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(first->Crdnt, 2, true))
        if (!placed && GridMapUtils::GetBlockCntDistance(c, first->Crdnt) == 2 && map->CanStepInto(c) &&
            c != player->Crdnt) {
            map->TransOnFloorThing(second, c);
            placed = true;
        }
    ASSERT_TRUE(placed);

    auto asset = GameAPPGlobal::LoadConfAsset<CardV3Define>("Conf_CardV3/Wizard_Fire/Attack/pc_c2A_att_jumpFire");
    ASSERT_TRUE(asset);
    auto card = std::make_shared<CardV3Define>(ObjectMaker::DeepClone(*asset));
    card->Base.LocNameKey = "pc_c2A_att_jumpFire";
    player->LastPlayedCards = {card};
    first->HPMax = first->HPCurr = second->HPMax = second->HPCurr = 60;
    first->DefenseVal = second->DefenseVal = 0;
    auto rec = CreatureToReceiveActEffect::CreateEmptyRec(player);
    rec->TriggerAndEffects.front()->EffList.push_back(card->TriggerAndRunList[0]->EffectsToActor[0]);
    first->RecordActEffToRcvThisFrame(rec);

    // Mid-flight: the projectile is on the board between the two enemies.
    eng::GameObject* fire = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& c : stage->FXParent()->children())
            if (c->name().rfind("PS_JumpFire", 0) == 0) fire = c.get();
        return fire != nullptr;
    }));
    const eng::Vec2 from = map->GetPosOnTile(first->Crdnt, false), to = map->GetPosOnTile(second->Crdnt, false);
    ASSERT_TRUE(StepUntil([&] { return (fire->transform().position() - from).Length() > (to - from).Length() * 0.4f; }));
    EXPECT_FALSE(stage->IsNothingRunningByAction(false));
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/jump_fire.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The leaping flame in flight: %s\n", path.c_str());

    // It lands on the second for the card's damage and the addition, then leaps back once.
    ASSERT_TRUE(StepUntil([&] { return second->HPCurr < 60; }, 300));
    EXPECT_EQ(second->HPCurr, 60 - (4 + 2));
    ASSERT_TRUE(StepUntil([&] { return first->HPCurr <= 60 - 4 - (4 + 4); }, 600));
    EXPECT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(false); }, 600));
}

TEST_F(JumpFireScreenTest, TheBurstingBlowsOverkillHitsTheNeighboursAndSparesThePlayer) {
    RegisterLogicEffectTables();
    FreeDeck(8);
    ASSERT_NO_FATAL_FAILURE(PlayInBoardView(2));
    Map64Ctrl* map = stage->MapCtrl.Get();
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_GE(enemies.size(), 2u);
    Enemy* fallen = enemies[0];
    Enemy* beside = enemies[1];
    // The player and the second enemy each on a cell beside the first.
    std::vector<Crdnt> free;
    for (Crdnt c : GridMapUtils::GetNB8Grid(fallen->Crdnt, false))
        if (GridMapUtils::IsInMap(c) && map->CanStepInto(c)) free.push_back(c);
    ASSERT_GE(free.size(), 2u);
    map->TransOnFloorThing(beside, free[0]);
    map->TransOnFloorThing(player, free[1]);

    auto asset = GameAPPGlobal::LoadConfAsset<CardV3Define>("Conf_CardV3/Warrior/Attack/pc_c1_att_explodingBlow");
    ASSERT_TRUE(asset);
    auto card = std::make_shared<CardV3Define>(ObjectMaker::DeepClone(*asset));
    player->LastPlayedCards = {card};
    // The blast card of the shipped index (this fight's index holds only its free deck).
    auto blast = GameAPPGlobal::LoadConfAsset<CardV3Define>("Conf_CardV3/Warrior/Trigger/pc_c1_tr_killExplosion");
    ASSERT_TRUE(blast);
    if (!GameAPPGlobal::CardV3Loader) GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
    GameAPPGlobal::CardV3Loader->Dict["pc_c1_tr_killExplosion"] = blast;
    fallen->HPCurr = 3;
    fallen->DefenseVal = 0;
    beside->HPMax = beside->HPCurr = 40;
    beside->DefenseVal = 0;
    const int playerHP = player->HPCurr;
    auto rec = CreatureToReceiveActEffect::CreateEmptyRec(player);
    rec->TriggerAndEffects.front()->EffList.push_back(card->TriggerAndRunList[0]->EffectsToActor[0]);
    fallen->RecordActEffToRcvThisFrame(rec);
    ASSERT_TRUE(StepUntil([&] { return beside->HPCurr < 40; }, 300));
    EXPECT_EQ(beside->HPCurr, 40 - 4) << "7 damage on 3 HP";
    EXPECT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(false); }, 600));
    EXPECT_EQ(player->HPCurr, playerHP);
}

}  // namespace
