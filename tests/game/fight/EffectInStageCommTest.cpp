/*
 * Calls RegenAP without a fight, then in a fight without a player, and last with a player, whose
 * action points go from 2 to 3. The first two calls only have to return.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/combatants/Player.h"
#include "game/fight/EffectInStageComm.h"
#include "game/fight/StageCtrl.h"
#include "support/CurrentFight.h"

namespace {

class EffectInStageCommTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Log::SetStderrEnabled(false);
        eng::SceneManager::RegisterScene("Main", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Main");
    }
    void TearDown() override {
        // The function set by the test captures a local by reference, and that local is gone by
        // now, so it is dropped before anything can call it again.
        MakeFightCurrent(nullptr);
        eng::Log::SetStderrEnabled(true);
        eng::Engine::Reset();
    }
};

}  // namespace

TEST_F(EffectInStageCommTest, RegenAPGivesTheFightsPlayerOnePoint) {
    EffectInStageComm::RegenAP();  // outside a fight: nothing
    auto* stageGo = eng::GameObject::Create("Stage");
    auto* stage = stageGo->AddComponent<StageCtrl>();
    MakeFightCurrent([&] { return stage; });
    EffectInStageComm::RegenAP();  // no player: nothing
    auto* player = eng::GameObject::Create("Player")->AddComponent<Player>();
    player->ActionPointCurr = 2;
    stage->PlayerRuntime = player;
    EffectInStageComm::RegenAP();
    EXPECT_EQ(player->ActionPointCurr, 3);
}
