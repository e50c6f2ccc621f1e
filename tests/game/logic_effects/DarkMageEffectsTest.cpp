// The dark mage fight's effects on the small fixture fight with the shipped templates and cards:
// the pack summoned around the player, the style B power-up, and black gas turned into circles.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Boss_DarkMage.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/fight/FightSP_BossDarkMage.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapPopDarkMage.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/run/GameSessionData.h"
#include "game/support/BossFightFixture.h"
#include "support/GameCtrlTap.h"

namespace {

// Fixture for running the mage's effects directly on the fight, with shortcuts that wall off
// cells, list living summons by key and lay black gas. Tests with random placement run many seeded
// rounds and clean the map between them.
class DarkMageEffectsTest : public BossFightFixture {
protected:
    void TearDown() override {
        // One test points MageCtrl at an object local to its own body, which is gone by the time
        // TearDown runs. Clearing it first keeps the base teardown from following a dangling
        // pointer.
        player->MageCtrl = nullptr;
        BossFightFixture::TearDown();
    }
    void Wall(Crdnt c) { Thing<OFTCanBeHit>("Wall", c)->CanStepIn = false; }
    // Enemies already marked by DestroyMe are skipped, so the count covers the living pack only.
    std::vector<Enemy*> Summoned(const std::string& key) const {
        std::vector<Enemy*> out;
        for (Enemy* e : stage->GetAllEnemies(true))
            if (e->NameKey == key && !e->IsDestroying()) out.push_back(e);
        return out;
    }
    void Gas(Crdnt c) {
        LET_PlantTrap plant;
        plant.crdnt = c;
        plant.ParseParams(Param3Types{"Trap_BlackGas", 99, 0});
        plant.RunEffect();
    }
};

TEST_F(DarkMageEffectsTest, OneFreeInnerRingCellSummonsNothingAtAll) {
    // Every cell 2 or 3 from the player walled but one.
    const auto ring = GridMapUtils::GetCircleGridsRadius(player->Crdnt, 1, 3);
    // Starting at 1 leaves ring[0] alone as the single free cell. Two wolves cannot fit there, and
    // the test expects the bone dragon to stay away too.
    for (size_t i = 1; i < ring.size(); ++i)
        if (map->CanStepInto(ring[i])) Wall(ring[i]);
    RunActorEffect("LEA_DarkMageP1Summon", enemyA, "");
    Frames(5);
    EXPECT_TRUE(Summoned("e_servitor_demonWolf").empty());
    EXPECT_TRUE(Summoned("e_servitor_boneDragon").empty());
}

TEST_F(DarkMageEffectsTest, TwoWolvesNearThePlayerAndABoneDragonFourAwayOnlyForOtherThanAWizard) {
    // Declared outside the loops so that the pointer in MageCtrl stays valid through every round.
    MagePlayerCtrl mage;
    // The summon takes no number: whatever a card writes beside it, two wolves come.
    for (const char* param : {"", "1", "0"})
    for (bool wizard : {true, false}) {
        SCOPED_TRACE(std::string(wizard ? "wizard " : "warrior ") + param);
        player->MageCtrl = wizard ? &mage : nullptr;
        std::set<int> dragonDistances;
        for (int i = 0; i < 30; ++i) {
            // Seeds 11 to 40 vary the placement while keeping each round repeatable.
            eng::Random::InitState(static_cast<uint64_t>(i) + 11);
            RunActorEffect("LEA_DarkMageP1Summon", enemyA, param);
            const auto wolves = Summoned("e_servitor_demonWolf");
            const auto dragons = Summoned("e_servitor_boneDragon");
            ASSERT_EQ(wolves.size(), 2u);
            // Must stop the test on failure, since dragons[0] is read below.
            ASSERT_EQ(dragons.size(), 1u);
            for (Enemy* w : wolves) {
                const int d = GridMapUtils::GetBlockCntDistance(w->Crdnt, player->Crdnt);
                EXPECT_TRUE(d == 2 || d == 3) << d;
            }
            // One round shows one distance, so the set gathers all 30 before the checks after the
            // loop.
            dragonDistances.insert(GridMapUtils::GetBlockCntDistance(dragons[0]->Crdnt, player->Crdnt));
            // The pack has to go before the next round, or the wolves would add up to more than
            // two.
            for (Enemy* e : wolves) e->DestroyMe();
            for (Enemy* e : dragons) e->DestroyMe();
            Frames(2);
        }
        EXPECT_TRUE(dragonDistances.count(3));
        // Compares two truths: a warrior must see distance 4 at least once in 30 rounds, a wizard
        // not once.
        EXPECT_EQ(dragonDistances.count(4) > 0, !wizard);
    }
}

TEST_F(DarkMageEffectsTest, TheStyleBPowerUpRunTwiceAddsTenToTheFullMapCardAndEightToTheMeteor) {
    auto* mage = Thing<Boss_DarkMage>("Mage", {5, 5});
    mage->NameKey = "e_boss_darkMage";
    mage->IsBoss = true;
    mage->HPMax = mage->HPCurr = 300;
    mage->StartPhaseMagicRampage(2);
    // Reads the first effect of the card's first group. A card missing from the runtime list gives
    // {-100, -100}, which the ASSERT below uses to prove that the phase start supplied the
    // full-map card.
    auto range = [&](const char* key) {
        for (const auto& c : mage->runtimeAICards)
            if (c && c->Base.LocNameKey == key) return c->TriggerAndRunList.front()->EffectsToActor.front()->AttPreview->RndConstDmgBeforeUse;
        return Crdnt{-100, -100};
    };
    const Crdnt full = range("ec_boss_dm_p3stlB_fullMap"), meteor = range("ec_boss_dm_p3stlB_meteor");
    ASSERT_NE(full.x, -100);
    RunActorEffect("LEA_DarkMageStyleBPowUp", mage, "");
    RunActorEffect("LEA_DarkMageStyleBPowUp", mage, "");
    // Each run adds 5 to both ends here and 4 to both ends of the meteor, so two runs give 10 and
    // 8 over the values read beforehand.
    EXPECT_EQ(range("ec_boss_dm_p3stlB_fullMap"), Crdnt(full.x + 10, full.y + 10));
    EXPECT_EQ(range("ec_boss_dm_p3stlB_meteor"), Crdnt(meteor.x + 8, meteor.y + 8));
    // On anyone but the mage nothing happens.
    RunActorEffect("LEA_DarkMageStyleBPowUp", enemyA, "");
}

TEST_F(DarkMageEffectsTest, ThreeGasesInARowGiveTwoCirclesWhenAnEndIsPickedFirstAndOneWhenTheMiddleIs) {
    int both = 0, middle = 0;
    for (int i = 0; i < 30; ++i) {
        eng::Random::InitState(static_cast<uint64_t>(i) + 3);
        // Taking a gas also uses up its neighbours: the middle first leaves one circle at 3, while
        // an end first leaves the other end free, giving circles at 2 and 4.
        for (int x : {2, 3, 4}) Gas({x, 5});
        auto circle = ObjectMaker::MakeObjectByName<LogicEffectOnMapTile>("LET_DMRndCircle");
        ASSERT_TRUE(circle);
        circle->ParseParams(Param3Types{"", 3, 0});
        circle->RunEffect();
        std::vector<int> at;
        for (int x : {2, 3, 4})
            if (auto* c = map->GetOnFloorThingTypeHere<TrapPop_DarkMageCircle>({x, 5})) {
                at.push_back(x);
                EXPECT_EQ(c->InitDistance, 0);
            }
        // Cells are collected in rising x, so comparing whole vectors is exact and any other
        // pattern is a failure.
        if (at == std::vector<int>{3}) ++middle;
        else if (at == std::vector<int>{2, 4}) ++both;
        else ADD_FAILURE() << "circles at " << at.size() << " cells";
        // Leftover circles or gas would change the next round's row of three.
        for (TrapPop_DarkMageCircle* c : stage->GetAllOFTByType<TrapPop_DarkMageCircle>()) c->DestroyMe();
        for (TrapBlackGas* g : stage->GetAllOFTByType<TrapBlackGas>()) g->DestroyMe();
        Frames(2);
    }
    // Both outcomes must turn up over the 30 seeds, which shows that the first pick really varies.
    EXPECT_GT(both, 0);
    EXPECT_GT(middle, 0);
}

}  // namespace
