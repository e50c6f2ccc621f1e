// The poison bubble on the small fixture fight: drifting onto the player, two bubbles and one
// player's cell, bursting by attacks (not an enemy's), the wind blowing it and a fire on its cell.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/floor_things/TrapPoisonBubble.h"
#include "game/combatants/Servitor_Guo.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {

class PoisonBubbleTest : public FightFixture {
protected:
    // Returns a Ref because a bubble can be destroyed while frames run. A Ref then tests false,
    // where a raw pointer would dangle, hence the checks of the form !bubble || IsDestroying().
    eng::Ref<TrapPoisonBubble> Bubble(Crdnt at, const std::string& name = "Bubble") {
        return eng::Ref<TrapPoisonBubble>(Thing<TrapPoisonBubble>(name, at));
    }
    // One environment step for each bubble in the same frame, then their moves played out.
    void EnvStep(std::initializer_list<TrapPoisonBubble*> bubbles) {
        // The bubbles take their step before any frame runs, so with two of them the second
        // chooses while the first one's move has yet to play out.
        for (auto* b : bubbles) b->RefreshOnMyTurnStart();
        Frames(120);
    }
    // The player's poison records, settled or not.
    int PoisonRecords() const {
        int n = 0;
        // Works on a copy, so appending the last frame's records leaves the player's own list
        // untouched. Reading both lists finds a hit whether or not it has been settled yet.
        auto recs = player->toRcvActEffRecsThisFrame;
        recs.insert(recs.end(), player->lastRcvActEffRecsThisFrame.begin(), player->lastRcvActEffRecsThisFrame.end());
        for (const auto& r : recs)
            for (const auto& g : r->TriggerAndEffects)
                for (const auto& e : g->EffList)
                    if (e->BuffDebuffToHold && e->BuffDebuffToHold->KeyName == "hs_actDebuff_poisoning" &&
                        e->BuffDebuffToHold->OvCountdownInt == 5)
                        ++n;
        // Counts effects, not records, and just poisonings with a countdown of 5, the number the
        // bubble displays.
        return n;
    }
    // Both lists are emptied, as PoisonRecords reads both; otherwise an earlier hit would be
    // counted again.
    void ClearRecords() {
        player->toRcvActEffRecsThisFrame.clear();
        player->lastRcvActEffRecsThisFrame.clear();
    }
    // A tile effect of this executor at the cell, detecting at once.
    void TileEffectAt(OnFloorThing* executor, Crdnt at) {
        auto* go = eng::GameObject::Create("Hit", stage->ActAnimEffectOnTileRuntimeParent.Get());
        auto* tile = go->AddComponent<ActAnimEffectOnTile>();
        // The start mode, the executor and the cell must be in place before StartEffect, which
        // uses them at once.
        tile->StartEffectDo = ActAnimEffectOnTile::EStartEffectDo::DetectRunAndDestroy;
        tile->SetParams(executor, at, {}, {});
        tile->StartEffect();
    }
};

TEST_F(PoisonBubbleTest, ABubbleBesideThePlayerDriftsOntoHimPoisonsAndGoes) {
    ClearRecords();
    // (3, 4) touches the player's cell (3, 3), so one step is enough to reach him.
    auto bubble = Bubble({3, 4});
    EXPECT_EQ(bubble->GetDispIntVal1(), 5);
    EnvStep({bubble.Get()});
    EXPECT_TRUE(!bubble || bubble->IsDestroying());
    EXPECT_EQ(PoisonRecords(), 1);
}

TEST_F(PoisonBubbleTest, TwoBubblesBesideThePlayerNeverShareHisCell) {
    for (int seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        // The drift draws on the random generator. A fixed seed makes a run repeatable, and four
        // seeds try several choices on the same board.
        eng::Random::InitState(seed);
        ClearRecords();
        // The bubbles stand on opposite sides of the player at (3, 3), so both could choose his
        // cell in the same step.
        auto west = Bubble({2, 3}, "West");
        auto east = Bubble({4, 3}, "East");
        EnvStep({west.Get(), east.Get()});
        // A bubble that reached the player is gone or going. Exactly one may be: two would mean a
        // shared cell, none that the player was passed over.
        const int gone = (!west || west->IsDestroying() ? 1 : 0) + (!east || east->IsDestroying() ? 1 : 0);
        EXPECT_EQ(gone, 1);
        EXPECT_EQ(PoisonRecords(), 1);
        for (auto* b : {west.Get(), east.Get()})
            if (b && !b->IsDestroying()) {
                EXPECT_NE(b->Crdnt, player->Crdnt);
                // The surviving bubble is removed and two frames pass, so the next seed starts on
                // a board without it.
                eng::Destroy(b->gameObject());
            }
        Frames(2);
    }
}

TEST_F(PoisonBubbleTest, AnEnemysAttackLeavesItAndThePlayersBurstsIt) {
    auto bubble = Bubble({5, 5});
    // The enemy tries both ways of hitting, the direct call and a tile effect, and the bubble must
    // outlast both.
    bubble->ReceiveActEff(enemyA, {5, 5}, {});
    TileEffectAt(enemyA, {5, 5});
    Frames(3);
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->IsDestroying());
    bubble->ReceiveActEff(player, {4, 5}, {});  // not its cell
    EXPECT_FALSE(bubble->IsDestroying());
    TileEffectAt(player, {5, 5});
    EXPECT_TRUE(!bubble || bubble->IsDestroying());
    // One sound over the whole test also shows that none of the earlier hits burst it.
    EXPECT_EQ(Count(sounds, "ActorSounds/Witch/Bubble_Broken"), 1);
}

TEST_F(PoisonBubbleTest, AWestWindBlowsItTwoEastOnceAndTheEdgeStopsIt) {
    // The shot is put over the bubble by world position, so cells need room between them for it to
    // be over just one.
    LayCellsOneUnitApart();
    struct Row {
        Crdnt from, to;
    };
    // From (4, 5) there is room for the full two cells, to (6, 5). From (6, 6) the last column, x
    // = 7, stops it after one.
    for (Row r : {Row{{4, 5}, {6, 5}}, Row{{6, 6}, {7, 6}}}) {
        auto bubble = Bubble(r.from);
        auto* shotGo = eng::GameObject::Create("Wind", stage->ActAnimEffectOnTileRuntimeParent.Get());
        auto* shot = shotGo->AddComponent<ActionEffectContainerProjectile>();
        shot->IsOvAttAttribute = true;
        shot->OvAttAttribute = EAttackAttribute::Air;
        // The start cell sets the wind's direction: three cells west of the bubble, for example
        // (1, 5) for a bubble at (4, 5), so it blows east.
        shot->StartAtCrdnt = {r.from.x - 3, r.from.y};
        shotGo->transform().SetPosition(map->GetPosOnTile(r.from, false));
        Frames(60);
        ASSERT_TRUE(bubble);
        EXPECT_FALSE(bubble->IsDestroying());
        EXPECT_EQ(bubble->Crdnt, r.to);
        // The same projectile over it again blows it no more.
        shotGo->transform().SetPosition(map->GetPosOnTile(r.to, false));
        Frames(60);
        EXPECT_EQ(bubble->Crdnt, r.to);
        eng::Destroy(shotGo);
        eng::Destroy(bubble->gameObject());
        // The shot and the bubble are cleared away so that neither can touch the next row's
        // bubble.
        Frames(2);
    }
}

TEST_F(PoisonBubbleTest, AFireOnItsCellRemovesBothAndTallObstaclesAllRoundKeepItWhereItIs) {
    auto bubble = Bubble({5, 5});
    // The fire arrives on a cell already held by a bubble, and both have to go within two frames.
    eng::Ref<TrapFire> fire(Thing<TrapFire>("Fire", {5, 5}));
    Frames(2);
    EXPECT_TRUE(!bubble || bubble->IsDestroying());
    EXPECT_TRUE(!fire || fire->IsDestroying());

    auto boxed = Bubble({7, 7});
    // (7, 7) is a corner with just these two neighbours, so two walls close it in completely.
    for (Crdnt c : {Crdnt{6, 7}, Crdnt{7, 6}}) {
        auto* wall = Thing<OnFloorThing>("Wall", c);
        // The walls are both closed to stepping and High, so the bubble can neither enter nor pass
        // over them.
        wall->CanStepIn = false;
        wall->Height = OnFloorThing::EHeight::High;
    }
    LogCapture log(eng::LogLevel::Log);
    EnvStep({boxed.Get()});
    ASSERT_TRUE(boxed);
    EXPECT_EQ(boxed->Crdnt, (Crdnt{7, 7}));
    // The bubble must report once that it found no way, with its own cell in the text; a mismatch
    // prints the captured log.
    EXPECT_EQ(log.Count("毒泡泡没有可移动的地方呢？(7, 7)"), 1) << log.Joined();
}

// The servitor that makes the bubbles is never drifted onto, whatever else is open; an ordinary
// enemy on the same cell is.
TEST_F(PoisonBubbleTest, ABubbleBesideItsServitorNeverTakesTheServitorsCell) {
    struct Row {
        const char* board;
        Crdnt bubble, beside;
        std::vector<Crdnt> walls;
        bool servitor;
        bool stays;  // else it leaves its cell
    };
    // In the first row three other neighbours are open, so the bubble must leave but not onto the
    // servitor. In the next two the servitor's cell is the only one not walled, so it must stay.
    // The last row is the second board with an ordinary enemy, which proves that the servitor and
    // not the board held it back.
    const std::vector<Row> rows = {
        {"open all round", {5, 5}, {5, 6}, {}, true, false},
        {"in the corner, the other side walled", {7, 7}, {6, 7}, {{7, 6}}, true, true},
        {"at the edge, both other sides walled", {0, 4}, {1, 4}, {{0, 3}, {0, 5}}, true, true},
        {"in the corner beside an ordinary enemy", {7, 7}, {6, 7}, {{7, 6}}, false, false},
    };
    for (const Row& r : rows)
        for (int seed : {1, 2, 3, 4, 5, 6}) {
            SCOPED_TRACE(std::string(r.board) + ", seed " + std::to_string(seed));
            // Where several cells are open the choice is random, so six seeds guard against a pass
            // by luck.
            eng::Random::InitState(seed);
            std::vector<eng::Ref<OnFloorThing>> things;
            if (r.servitor)
                things.emplace_back(Thing<Servitor_Guo>("Guo", r.beside));
            else
                things.emplace_back(Thing<Enemy>("Grunt", r.beside));
            for (Crdnt c : r.walls) {
                auto* wall = Thing<OnFloorThing>("Wall", c);
                wall->CanStepIn = false;
                wall->Height = OnFloorThing::EHeight::High;
                things.emplace_back(wall);
            }
            auto bubble = Bubble(r.bubble);
            EnvStep({bubble.Get()});
            // Drifting onto an ordinary enemy does not burst the bubble, so it must still be there
            // in every row.
            ASSERT_TRUE(bubble && !bubble->IsDestroying());
            // Compares two truths: whether it is still on its start cell, and whether the row says
            // it should be.
            EXPECT_EQ(bubble->Crdnt == r.bubble, r.stays);
            if (r.servitor) {
                EXPECT_NE(bubble->Crdnt, r.beside);
            } else {
                EXPECT_EQ(bubble->Crdnt, r.beside) << "the enemy's cell was the only one open";
            }
            eng::Destroy(bubble->gameObject());
            // The Refs skip a thing that is already gone, and the two frames after this clear the
            // board for the next seed.
            for (auto& t : things)
                if (t) eng::Destroy(t->gameObject());
            Frames(2);
        }
}

// A void stone on its cell bursts it; the stone stays, as traps leave void stones alone.
TEST_F(PoisonBubbleTest, AVoidStoneOnItsCellBurstsItAndStays) {
    auto bubble = Bubble({4, 4});
    eng::Ref<OFTC_VoidStone> stone(Thing<OFTC_VoidStone>("Stone", {4, 4}));
    Frames(2);
    EXPECT_TRUE(!bubble || bubble->IsDestroying());
    // The stone must still exist before it is dereferenced. Only the bubble pays for the meeting.
    ASSERT_TRUE(stone);
    EXPECT_FALSE(stone->IsDestroying());
    EXPECT_TRUE(OFTTrap::IsTrapProofProp(stone.Get()));
}

}  // namespace
