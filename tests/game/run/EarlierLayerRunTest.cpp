// What the run controller keeps for the earlier card-action layer: the upgrade schedule, the
// shopkeeper and the earlier path map's movement switch.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapCtrl.h"
#include "game/run/UpgradeGod.h"
#include "support/LogCapture.h"

namespace {
// A panel that holds the earlier path map's movement off while it is open.
class HoldsMoveOff : public eng::Component {
public:
    // Assigned after the component is added, hence the null checks in both callbacks.
    NormalModeCtrl* Run = nullptr;
    void OnEnable() override {
        if (Run) Run->SetEarlierPathMapCanMove(false);
    }
    void OnDisable() override {
        if (Run) Run->SetEarlierPathMapCanMove(true);
    }
};

class EarlierLayerRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Objects and the random state are global to the engine, so a test begins from an empty
        // engine and a fixed seed.
        eng::Engine::Reset();
        eng::Random::InitState(74);
        run = eng::GameObject::Create("NormalModeCtrl")->AddComponent<NormalModeCtrl>();
    }
    void TearDown() override { eng::Engine::Reset(); }
    NormalModeCtrl* run = nullptr;
};
}  // namespace

TEST_F(EarlierLayerRunTest, ANewRunHoldsOneUpgradeScheduleAndOneShopkeeper) {
    EXPECT_TRUE(run->UpgradeGodCtrl);
    EXPECT_TRUE(run->BusinessMan);
    EXPECT_FALSE(run->PathMap);
}

TEST_F(EarlierLayerRunTest, TheUpgradeScheduleShowsOnlyWhenForcedAndPicksTheNextSumOnce) {
    // Several seeds, because the sum is random: it must fall in 6 to 8 for each of them, and five
    // further asks must not pick it again.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        eng::Random::InitState(seed);
        UpgradeGod god;
        EXPECT_FALSE(god.ShouldShowUpgrade());
        const int next = god.nextShowAtStageSum;
        EXPECT_GE(next, 6);
        EXPECT_LE(next, 8);
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(god.ShouldShowUpgrade());
        EXPECT_EQ(god.nextShowAtStageSum, next);
        // Forcing lasts for one ask: the next call returns true and uses it up, the one after
        // returns false.
        god.SetThisStageMustShow();
        EXPECT_TRUE(god.ShouldShowUpgrade());
        EXPECT_FALSE(god.ShouldShowUpgrade());
    }
}

TEST_F(EarlierLayerRunTest, TheMoveSwitchLogsItsValueAndAPanelWithoutAnEarlierMapOpensAndClosesCleanly) {
    auto* panelGo = eng::GameObject::Create("Panel");
    // Inactive before the component is added, so that OnEnable first runs at SetActive(true), when
    // Run is already set.
    panelGo->SetActive(false);
    panelGo->AddComponent<HoldsMoveOff>()->Run = run;
    {
        // The inner scope ends this capture before the second one starts, so the two phases are
        // counted apart.
        LogCapture log;
        panelGo->SetActive(true);
        panelGo->SetActive(false);
        EXPECT_EQ(log.Count("Path Map Can Move:"), 0);
    }
    auto* map = eng::GameObject::Create("PathMap")->AddComponent<PathMapCtrl>();
    // From here the same panel reaches a map: opening it clears canOpMove, closing it sets the
    // switch again, with one line logged for each change.
    run->PathMap = map;
    LogCapture log;
    panelGo->SetActive(true);
    EXPECT_FALSE(map->canOpMove);
    EXPECT_EQ(log.Count("Path Map Can Move:False"), 1);
    panelGo->SetActive(false);
    EXPECT_TRUE(map->canOpMove);
    EXPECT_EQ(log.Count("Path Map Can Move:True"), 1);
}
