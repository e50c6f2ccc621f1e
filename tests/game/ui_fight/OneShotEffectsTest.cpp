// The one-shot effects the states, the swoop, the money drop and the enemy zones put on the board:
// a pooled one goes back to its pool once played and one loaded by path takes itself away, so the
// board a fight leaves holds none of them.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/core/PoolFactory.h"
#include "game/core/PoolItems.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/ui_fight/InFightFixture.h"

namespace {

class OneShotEffectsTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        RegisterHoldingStateTables();  // the freeze's dealer
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
        ASSERT_FALSE(stage->GetAllEnemies(true).empty());
        enemy = stage->GetAllEnemies(true).front();
    }

    // Objects of that name (a pool's copies add "_" and a number), active or not, outside the
    // pool factory's idle nodes.
    static int OnBoard(const std::string& name) {
        const eng::GameObject* pools = PoolFactory::Existing() ? PoolFactory::Existing()->gameObject() : nullptr;
        int n = 0;
        eng::SceneManager::VisitObjects(true, [&](const eng::GameObject& go) {
            const std::string& at = go.name();
            if (at == name || at.rfind(name + "_", 0) == 0) {
                bool pooled = false;
                for (const eng::GameObject* up = &go; up && !pooled; up = up->parent()) pooled = up == pools;
                if (!pooled) ++n;
            }
            return true;
        });
        return n;
    }

    Enemy* enemy = nullptr;
};

TEST_F(OneShotEffectsTest, EachEffectLeavesTheBoardOnceItHasPlayed) {
    // A frozen enemy shows its own body effect for as long as the state lasts; the burst is a one-shot.
    ASSERT_TRUE(enemy->ActBuffDebuffHSMgr);
    enemy->ActBuffDebuffHSMgr->AddState(player, "hs_actDebuff_freeze", -1, 2);
    ASSERT_TRUE(enemy->IsHoldingActBuffDebuff("hs_actDebuff_freeze"));
    EXPECT_TRUE(StepUntil([] { return OnBoard("Freeze") == 1; }, 10));
    for (const char* path : {"Prefabs/FXEffectInStage/FlashMoveBlue", "Prefabs/FXEffectInStage/ColdAir",
                             "Prefabs/FXEffectInStage/TimebombExp"})
        HSDealerSteps::Pooled(path, enemy->Crdnt);
    for (const char* path : {"Prefabs/FXEffectInStage/CrossingSlash", "Prefabs/OnMapAnimEffects/MoneyDrop"})
        EXPECT_TRUE(SpawnTimedEffect(path, stage->gameObject())) << path;
    for (const char* path : {"Prefabs/FXEffectInStage/SandDustEarthquake", "Prefabs/FXEffectInStage/BlueFireCharge",
                             "Prefabs/FXEffectInStage/ColdToArmor"})
        if (eng::GameObject* fx = eng::Templates::Instantiate(path, stage->FXRuntimeParent.Get()))
            fx->SetActive(true);
        else
            ADD_FAILURE() << path;

    const std::vector<std::string> names = {"Freeze",        "FlashMoveBlue", "ColdAir",
                                            "TimebombExp",   "CrossingSlash", "MoneyDrop",
                                            "SandDustEarthquake", "BlueFireCharge", "ColdToArmor"};
    for (const std::string& name : names) EXPECT_EQ(OnBoard(name), 1) << name << " is on the board while it plays";
    auto gone = [&] {
        for (const std::string& name : names)
            if (OnBoard(name) > 0) return false;
        return true;
    };
    // The longest of them plays for 1.5 s of game time.
    EXPECT_TRUE(StepUntil(gone, 300));
    for (const std::string& name : names) EXPECT_EQ(OnBoard(name), 0) << name << " stayed on the board";
    EXPECT_TRUE(enemy->IsHoldingActBuffDebuff("hs_actDebuff_freeze"));

    // Played again, a pooled effect comes from its pool's idle copy.
    HSDealerSteps::Pooled("Prefabs/FXEffectInStage/FlashMoveBlue", enemy->Crdnt);
    EXPECT_EQ(OnBoard("FlashMoveBlue_0"), 1);
    EXPECT_EQ(OnBoard("FlashMoveBlue_1"), 0);
}

}  // namespace
