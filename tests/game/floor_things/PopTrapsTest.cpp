// The pop-up traps on the small fixture fight with its round loop: the pop and fire timeline,
// triggers, blocked cells, walks over a hidden trap, the hover zone, the trigger lines of each
// kind, the arrows' and the gas's cards, the alive ice's choice of way, its float, the trickster's
// trigger-now, the ice's removal delay and a UseCardKey that names no card.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/cards/CardPlayTables.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/TrapPopTriggered.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/map/HighlightTiles.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

namespace {
const std::string kPlayer = "FTRoundStepPlayerStep";
const std::string kENV = "FTRoundStepENV";
const std::string kTraps = "Prefabs/OnMapThings/Comm/Traps/";
// std::set needs a strict order. Cells compare by x and then by y, so two cells are equal only if
// both match.
struct ByXY {
    bool operator()(Crdnt a, Crdnt b) const { return std::tie(a.x, a.y) < std::tie(b.x, b.y); }
};
using CellSet = std::set<Crdnt, ByXY>;

class PopTrapsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        rounds = AddRoundLoop();
        // The loader is global, so the one found here is kept and put back in TearDown; otherwise
        // the cards loaded for these tests would leak into others.
        keptLoader = GameAPPGlobal::CardV3Loader;
        auto loader = std::make_shared<CardV3ConfLoader>();
        // Filled before it is published, so nothing can look up a card in an empty loader.
        loader->Init();
        GameAPPGlobal::CardV3Loader = loader;
    }
    void TearDown() override {
        GameAPPGlobal::CardV3Loader = keptLoader;
        FightFixture::TearDown();
    }
    // A trap made in code, its triggers placed.
    template <class T>
    T* Pop(const std::string& name, Crdnt at, int selfPopAt = 9) {
        auto* t = Thing<T>(name, at);
        // The default of 9 lies beyond the rounds these tests reach, so a trap made without a
        // round does not pop on its own during a test.
        t->selfPopAt = selfPopAt;
        Frames(12);
        return t;
    }
    // A shipped trap template at the cell, its triggers placed.
    template <class T>
    T* Shipped(const std::string& file, Crdnt at) {
        auto* t = PoolFactory::Instance()->Spawn<T>(kTraps + file, stage->OnFloorThingRuntimeParent.Get());
        // A template that fails to spawn comes back as null, so callers check the result before
        // using it.
        if (!t) return nullptr;
        t->SetMeAsSpawnedHere(at);
        Frames(12);
        return t;
    }
    OnFloorThing* Wall(Crdnt at) {
        // Closed to stepping but, unlike the walls of other tests, with its height left alone.
        auto* w = Thing<OnFloorThing>("Wall", at);
        w->CanStepIn = false;
        return w;
    }
    RecordingEnemy* Victim(const std::string& name, Crdnt at) {
        auto* e = Thing<RecordingEnemy>(name, at);
        // 40 health leaves room to survive the small hits used here, 14 being the largest, so the
        // recorded hit can still be read afterwards.
        e->HPMax = e->HPCurr = 40;
        e->walkStepPointRuntime = e->WalkStepPoint = 9;
        return e;
    }
    // Skips triggers that are gone and drops order and duplicates, so tests compare which cells
    // are covered and not how they were found.
    static CellSet TriggerCells(const TrapPop* t) {
        CellSet out;
        for (const auto& r : t->RuntimeRelTriggers)
            if (r) out.insert(r->Crdnt);
        return out;
    }
    std::string Current() const { return rounds->CurrentStepName(); }
    // Steps until the step is current; a player turn on the way is ended at once.
    void RunUntilStep(const std::string& step) {
        // Gives up after 900 frames. A fatal assertion here leaves just this helper, so the
        // calling test goes on and its later checks may fail as well.
        ASSERT_TRUE(FramesUntil(
            [&] {
                // Without this the loop would wait in the player's turn for ever. A step that is
                // already current counts as reached, so to get to the same step of the next round,
                // run to another step in between.
                if (Current() == kPlayer && step != kPlayer) player->EndMyTurn();
                return Current() == step;
            },
            900))
            << "stuck at " << Current() << " on the way to " << step;
    }
    std::vector<std::string> StateEachStep(TrapPop* t, const std::vector<std::string>& steps) {
        std::vector<std::string> out;
        for (const auto& s : steps) {
            RunUntilStep(s);
            // One entry reads step@round=state, for example FTRoundStepENV@3=1 for a trap that is
            // Ready in round 3. The numbers are 0 hidden, 1 ready and 2 fired.
            out.push_back(s + "@" + std::to_string(rounds->RoundNum) + "=" + std::to_string(int(t->state)));
        }
        return out;
    }

    FTRoundCtrl* rounds = nullptr;
    std::shared_ptr<CardV3ConfLoader> keptLoader;
};

TEST_F(PopTrapsTest, SelfPopRoundThreeHidesTwoRoundsPopsInRoundThreesEnvironmentAndFiresInRoundFours) {
    // Held by a Ref because the trap removes itself before the test ends.
    eng::Ref<TrapPop> trap(Pop<TrapPop>("Trap", {5, 5}, 3));
    rounds->GoStep(kPlayer, false);
    // With selfPopAt 3 the trap is still 0 through round 2, turns 1 in round 3's environment step,
    // keeps that through the player's turn, and turns 2 in the environment step of round 4. The
    // player thus gets one full turn to react.
    const std::vector<std::string> want = {"FTRoundStepENV@2=0",        "FTRoundStepPlayerStep@2=0",
                                           "FTRoundStepENV@3=1",        "FTRoundStepBeforePlayerStep@3=1",
                                           "FTRoundStepPlayerStep@3=1", "FTRoundStepBeforeEnemyStep@3=1",
                                           "FTRoundStepENV@4=2"};
    EXPECT_EQ(StateEachStep(trap.Get(), {kENV, kPlayer, kENV, "FTRoundStepBeforePlayerStep", kPlayer,
                                         "FTRoundStepBeforeEnemyStep", kENV}),
              want);
    EXPECT_FALSE(map->CanStepInto({5, 5})) << "the fired trap still stands";
    // Brackets the removal: still there after 50 frames, then gone within the next 20.
    Frames(50);
    EXPECT_TRUE(trap && !trap->IsDestroying()) << "removed about 1 s after firing, not earlier";
    ASSERT_TRUE(FramesUntil([&] { return !trap || trap->IsDestroying(); }, 20));
}

TEST_F(PopTrapsTest, ACreatureOnATriggerPopsEarlyAndOneOnTheTrapsCellKeepsItHiddenUntilTheCellFrees) {
    // The player at (3, 3) stands in the arrows' X_Negative line: the trap pops in round 2,
    // though its own round is 5.
    auto* arrows = Pop<TrapPop_Arrows>("Arrows", {5, 3}, 5);
    EXPECT_EQ(TriggerCells(arrows).count({3, 3}), 1u);
    // An enemy walks onto a hidden trap and over a trigger: nothing happens and it may stay.
    auto* blocked = Pop<TrapPop_Arrows>("Blocked", {1, 1}, 2);
    ASSERT_EQ(TriggerCells(blocked).count({1, 2}), 1u);
    auto* walker = Victim("Walker", {1, 3});
    auto path = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    // From (1, 3) over the trigger at (1, 2) and onto the trap's own cell (1, 1), which a hidden
    // trap leaves open.
    path->PathNodes = std::vector<Crdnt>{{1, 2}, {1, 1}};
    walker->ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MoveAlongPath>(path), walker, nullptr);
    // Waits for the move to finish too, as the cell may already read (1, 1) while the walker is
    // still moving.
    ASSERT_TRUE(FramesUntil([&] { return walker->Crdnt == Crdnt{1, 1} && !walker->IsInMovingAct; }, 120));
    Frames(5);
    // Crossing a trigger does nothing by itself; the pop is decided later, in the environment
    // step.
    EXPECT_TRUE(walker->got.empty());
    EXPECT_EQ(blocked->state, TrapPop::EState::Hide);

    rounds->GoStep(kPlayer, false);
    // Round 2's environment step. One trap pops early because of the player, and the other, though
    // due this round, is held back by the walker.
    RunUntilStep(kENV);
    EXPECT_EQ(arrows->state, TrapPop::EState::Ready);
    EXPECT_EQ(blocked->state, TrapPop::EState::Hide) << "a creature stands on its cell";
    // A trigger cell beside the hidden trap can still be entered.
    EXPECT_TRUE(map->CanStepInto({1, 0}));
    // (1, 5) lies past the last trigger cell of that line, (1, 4). The pop in round 3 therefore
    // comes from the trap's own round, 2, being overdue and not from the walker.
    map->TransOnFloorThing(walker, {1, 5});
    RunUntilStep(kPlayer);
    RunUntilStep(kENV);
    EXPECT_EQ(blocked->state, TrapPop::EState::Ready) << "popped once its cell was free";
    // A popped trap closes its cell, where the hidden one let the walker in.
    EXPECT_FALSE(map->CanStepInto({1, 1}));
}

TEST_F(PopTrapsTest, TriggerLinesRunThroughCreaturesAndStopAtWallsWhileACrateStopsOnlyTheArrows) {
    struct Row {
        const char* kind;
        bool crate;  // a crate at (1, 2), else a wall
        CellSet cells;
    };
    // A line runs up to three cells and is cut by the board's edge. From (1, 1) that gives three
    // cells along x, one cell each towards x = 0 and y = 0, and none past the block at (1, 2).
    const CellSet base = {{2, 1}, {3, 1}, {4, 1}, {1, 0}, {0, 1}};  // through the enemy at (2, 1)
    CellSet withUp = base;
    // For the ice a crate is no obstacle, so the line covers the crate's own cell and the two
    // behind it.
    withUp.insert({{1, 2}, {1, 3}, {1, 4}});
    const Row rows[] = {{"arrows", false, base}, {"arrows", true, base}, {"ice", false, base}, {"ice", true, withUp}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + (r.crate ? " crate" : " wall"));
        auto* enemy = Victim("InLine", {2, 1});
        OnFloorThing* block = nullptr;
        if (r.crate) {
            auto* crate = Thing<OFTContainer>("Crate", {1, 2});
            // The crate is as closed to stepping as the wall, so the difference in the result
            // comes from what it is and not from whether it can be entered.
            crate->CanStepIn = false;
            block = crate;
        } else {
            block = Wall({1, 2});
        }
        TrapPop* t = std::string(r.kind) == "ice" ? static_cast<TrapPop*>(Pop<TrapPop_AliveIce>("Ice", {1, 1}))
                                                  : Pop<TrapPop_Arrows>("Arrows", {1, 1});
        EXPECT_EQ(TriggerCells(t), r.cells);
        // The enemy, the block and the trap are all removed, since the next row builds on the same
        // cells.
        for (OnFloorThing* o : {static_cast<OnFloorThing*>(enemy), block, static_cast<OnFloorThing*>(t)})
            o->DestroyMe();
        Frames(2);
    }
    // The gas scans row by row from the lowest y: a wall at (x, y - 2) is the first cell.
    Wall({4, 2});
    // The first blocked cell ends the gas's whole scan, so one wall in that spot leaves it with no
    // triggers at all.
    EXPECT_TRUE(TriggerCells(Pop<TrapPop_PoisonGas>("Gas", {4, 4})).empty());
}

TEST_F(PopTrapsTest, ArrowsAndGasRunTheirCardWithTheUpgradeAddedAndFiringDestroysTheTriggers) {
    // The hit mark expected on the arrows' effect belongs to this character category, so it is set
    // before the trap fires.
    charactorCategoryKey = "Trickster";
    std::vector<ActReleasePosPreview> got;
    // Keeps a copy of each preview, so it can be examined after the play is over.
    plays.Take([&](ActReleasePosPreview& p) { got.push_back(p); });
    auto* arrows = Pop<TrapPop_Arrows>("Arrows", {3, 5});
    arrows->UseCardKey = "nc_trapPop_arrows";
    // The upgrade of 3 is part of the expected 14, so the card itself brings 11. The displayed
    // number and the damage dealt must agree.
    arrows->gameObject()->AddComponent<TricksterEditConf>()->RuntimeParam1 = Param3Types{"", 3, 0};
    EXPECT_EQ(arrows->GetDispIntVal1(), 14);
    // A copy of the list, taken before firing, so the triggers can still be checked after the trap
    // has dealt with its own list.
    const auto triggers = arrows->RuntimeRelTriggers;
    ASSERT_FALSE(triggers.empty());
    // The trap is popped first, then fired by hand, without going through the round loop.
    arrows->PopAndReady();
    arrows->FireDirectly();
    ASSERT_EQ(got.size(), 4u) << "one shot at each neighbour";
    for (const auto& p : got) {
        EXPECT_EQ(p.EffectFrom, EEffectFrom::Trap);
        // Follows the first card, its first trigger group and its first effect; the arrows' damage
        // sits there.
        const auto& eff = *p.ToRunCards.front()->TriggerAndRunList.front()->EffectsToActor.front();
        ASSERT_TRUE(eff.AttPreview);
        EXPECT_EQ(eff.AttPreview->DamageConstVal, 14);
        ASSERT_TRUE(eff.LogicEffOnActor);
        EXPECT_EQ(eff.LogicEffOnActor->ClassName, "LEA_TricksterTrapHitMark");
    }
    Frames(2);
    for (const auto& t : triggers) EXPECT_TRUE(!t || t->IsDestroying());

    // Emptied so that the count below is the gas's alone.
    got.clear();
    auto* gas = Pop<TrapPop_PoisonGas>("Gas", {5, 2});
    gas->UseCardKey = "nc_trapPop_poisonGas";
    gas->gameObject()->AddComponent<TricksterEditConf>()->RuntimeParam1 = Param3Types{"", 2, 0};
    gas->PopAndReady();
    gas->FireDirectly();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].ReleasePosHLSlices.empty());
    const auto& eff = *got[0].ToRunCards.front()->TriggerAndRunList.front()->EffectsToActor.front();
    ASSERT_TRUE(eff.BuffDebuffToHold);
    // The upgrade of 2 raises both the strength and the duration of the poison, from 5 to 7.
    EXPECT_EQ(eff.BuffDebuffToHold->KeyName, "hs_actDebuff_poisoning");
    EXPECT_EQ(eff.BuffDebuffToHold->OvEffectVal, 7);
    EXPECT_EQ(eff.BuffDebuffToHold->OvCountdownInt, 7);
}

TEST_F(PopTrapsTest, TheIceDashesAlongTheShortestWayAndTheFirstInOrderOnATie) {
    struct Row {
        Crdnt alongX, alongY;  // creatures along X_Positive and Y_Positive of the ice at (2, 2)
        const char* hit;
        Crdnt iceEndsAt;
    };
    // First row: 3 cells to the creature along x against 2 along y, so the ice takes y and stops
    // at (2, 3), just before its target. Second row: 2 against 2, and X_Positive wins the tie by
    // coming first.
    const Row rows[] = {{{5, 2}, {2, 4}, "AlongY", {2, 3}}, {{4, 2}, {2, 4}, "AlongX", {3, 2}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hit);
        auto* x = Victim("AlongX", r.alongX);
        auto* y = Victim("AlongY", r.alongY);
        eng::Ref<TrapPop_AliveIce> ice(Pop<TrapPop_AliveIce>("Ice", {2, 2}));
        // Set apart from any card, so the 6 read from the hit below can be traced to this field.
        ice->DmgFromMyImpact = 6;
        ice->PopAndReady();
        // It takes two fires: the first lifts the ice and leaves it Ready, the second starts the
        // dash and marks it Fired.
        ice->Fire();
        EXPECT_EQ(ice->FloatState, TrapPop_AliveIce::EFloatState::Floating);
        EXPECT_EQ(ice->state, TrapPop::EState::Ready) << "the first fire only lifts it";
        ice->Fire();
        EXPECT_EQ(ice->state, TrapPop::EState::Fired);
        // Waits for a hit on either creature, so a dash the wrong way fails on the checks below
        // and not on a timeout.
        ASSERT_TRUE(FramesUntil([&] { return !x->got.empty() || !y->got.empty(); }, 120));
        RecordingEnemy* hit = std::string(r.hit) == "AlongX" ? x : y;
        RecordingEnemy* missed = hit == x ? y : x;
        ASSERT_EQ(hit->got.size(), 1u);
        EXPECT_TRUE(missed->got.empty());
        EXPECT_EQ(hit->got[0]->TriggerAndEffects.front()->EffectFrom, EEffectFrom::Trap);
        EXPECT_EQ(Eff(hit->got[0]).AttPreview->DamageConstVal, 6);
        // The ice may already be gone by now, so its cell is checked only while it exists.
        if (ice) { EXPECT_EQ(ice->Crdnt, r.iceEndsAt); }
        // The next ice is placed on the same cell, so this one has to be gone first.
        ASSERT_TRUE(FramesUntil([&] { return !ice || ice->IsDestroying(); }, 120));
        x->DestroyMe();
        y->DestroyMe();
        Frames(2);
    }
}

TEST_F(PopTrapsTest, AnIceWithNoCreatureInLineFloatsRoundAfterRound) {
    // Due in round 2. The player at (3, 3) shares neither row nor column with (5, 5), so the ice
    // finds nothing to dash at.
    auto* ice = Pop<TrapPop_AliveIce>("Ice", {5, 5}, 2);
    rounds->GoStep(kPlayer, false);
    // Naming two steps per pass makes the loop advance one round at a time; the environment step
    // alone would already count as reached.
    for (int round = 2; round <= 5; ++round) {
        RunUntilStep(kENV);
        RunUntilStep(kPlayer);
    }
    // Still Ready after round 5, so with no target it neither counts as fired nor starts its
    // removal.
    EXPECT_EQ(ice->state, TrapPop::EState::Ready);
    EXPECT_EQ(ice->FloatState, TrapPop_AliveIce::EFloatState::Floating);
    EXPECT_FALSE(ice->IsDestroying());
}

TEST_F(PopTrapsTest, TheTricksterTriggersOnlyAPoppedTrapAndAJustPoppedIceFloatsAndDashesAtOnce) {
    auto* target = Victim("Target", {4, 1});
    auto* ice = Shipped<TrapPop_AliveIce>("Trap_IceLeafs", {1, 1});
    ASSERT_TRUE(ice);
    // The shipped template brings its own TricksterEditConf, whereas the traps made in code have
    // one added by the test.
    ASSERT_TRUE(ice->EditConf());
    EXPECT_FALSE(ice->EditConf()->CanTrigger) << "hidden";
    ice->PopAndReady();
    // Popping is what unlocks the trigger, so the flag follows the trap's state.
    EXPECT_TRUE(ice->EditConf()->CanTrigger);
    // One call does what takes two calls of Fire elsewhere: it lifts the ice and starts the dash
    // at once.
    ice->FireDirectly();
    EXPECT_EQ(ice->FloatState, TrapPop_AliveIce::EFloatState::Floating);
    EXPECT_EQ(ice->state, TrapPop::EState::Fired);
    EXPECT_TRUE(ice->ActSeriesMgr->IsRunningThis("AAS_MvAP_DashAndHit"));
    EXPECT_TRUE(FramesUntil([&] { return !target->got.empty(); }, 120));
}

// With the 1 s default the ice was taken off the board in the middle of a dash across it, before
// its hit landed.
TEST_F(PopTrapsTest, TheIceStaysOnTheBoardUntilADashAcrossItLands) {
    struct Row {
        float delay;  // < 0: the shipped template's
        bool removedBeforeTheHit;
    };
    for (Row r : {Row{1.0f, true}, Row{-1, false}}) {
        SCOPED_TRACE(r.delay);
        // Ice at x = 0 and target at x = 7 stand at opposite ends of the row, the longest dash the
        // board allows.
        auto* far = Victim("Far", {7, 2});
        auto* ice = Shipped<TrapPop_AliveIce>("Trap_IceLeafs", {0, 2});
        ASSERT_TRUE(ice);
        if (r.delay < 0) {
            // The template's own delay is left in place and must be at least 1.7 s, long enough
            // for this dash to land.
            EXPECT_GE(ice->DelayDestroyDuration, 1.7f);
        } else {
            ice->DelayDestroyDuration = r.delay;
        }
        // The ice can vanish during the wait, so the test watches it through a Ref and not through
        // the raw pointer.
        eng::Ref<TrapPop_AliveIce> kept(ice);
        ice->PopAndReady();
        ice->FireDirectly();
        bool removedFirst = false;
        ASSERT_TRUE(FramesUntil(
            [&] {
                // Checked before the result is returned, and only while no hit has landed, so a
                // removal after the hit does not count.
                if (far->got.empty() && (!kept || kept->IsDestroying())) removedFirst = true;
                return !far->got.empty();
            },
            150));
        EXPECT_EQ(removedFirst, r.removedBeforeTheHit);
        // Gives the ice time to be removed after its hit, so it does not stand in the way of the
        // next row.
        Frames(150);
        far->DestroyMe();
        Frames(2);
    }
}

TEST_F(PopTrapsTest, TheZoneShowsForAPoppedTrapHoveredInAnIdlePlayerStepOnly) {
    auto* arrows = Pop<TrapPop_Arrows>("Arrows", {5, 5});
    // Lies on the row of the popped trap, so it serves twice: as the trap that shows no zone and
    // as a thing the zone must run across.
    auto* hidden = Pop<TrapPop_Arrows>("Hidden", {2, 5});
    arrows->UseCardKey = hidden->UseCardKey = "nc_trapPop_arrows";
    arrows->PopAndReady();
    arrows->OnHoverDo();
    EXPECT_FALSE(arrows->actionHLZoneCtrl) << "outside the player step";
    rounds->GoStep(kPlayer, false);
    // Entering the player's step may start actions of its own, so the test waits until nothing
    // runs; otherwise the next check could pass for the wrong reason.
    ASSERT_TRUE(FramesUntil([&] { return stage->IsNothingRunningByAction(true); }, 120));
    hidden->OnHoverDo();
    EXPECT_FALSE(hidden->actionHLZoneCtrl) << "a hidden trap";
    // A plain one-second wait keeps something running, and the hover comes while it lasts.
    player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), nullptr, nullptr);
    arrows->OnHoverDo();
    EXPECT_FALSE(arrows->actionHLZoneCtrl) << "while something runs";
    ASSERT_TRUE(FramesUntil([&] { return stage->IsNothingRunningByAction(true); }, 120));
    arrows->OnHoverDo();
    ASSERT_TRUE(arrows->actionHLZoneCtrl);
    CellSet cells;
    for (const auto& i : arrows->actionHLZoneCtrl->GetAllInfoInSlices()) cells.insert(i.Crdnt);
    // Up to 8 cells each way, stopped after the first blocked cell (the floors of cost 3 are enterable).
    const CellSet want = {{6, 5}, {7, 5}, {5, 4}, {5, 3}, {5, 2}, {5, 1}, {5, 0},
                          {4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5}, {5, 6}, {5, 7}};
    EXPECT_EQ(cells, want) << "a hidden trap on the way blocks nothing";
    arrows->OnHoverLeaveDo();
    // Leaving drops the zone altogether, so a later hover has to build it anew.
    EXPECT_FALSE(arrows->actionHLZoneCtrl);
}

TEST_F(PopTrapsTest, AKeyNamingNoCardWarnsOnceAndGivesNoZoneNorWarningCellsYetTheTrapStillFires) {
    int plays_ = 0;
    plays.Take([&](ActReleasePosPreview&) { ++plays_; });
    // Made with Thing and not with Pop, so no frame runs between creating the trap and giving it
    // the bad key.
    auto* arrows = Thing<TrapPop_Arrows>("Arrows", {5, 5});
    arrows->UseCardKey = "nc_noSuchCard";
    LogCapture log(eng::LogLevel::Warning);
    // Called by hand so that the key is looked up here, under the log capture, and the warning can
    // be counted straight away.
    arrows->RefreshOnPlayStart();
    EXPECT_EQ(log.Count("names no enemy card"), 1) << log.Joined();
    arrows->selfPopAt = 2;
    rounds->GoStep(kPlayer, false);
    RunUntilStep(kENV);
    ASSERT_EQ(arrows->state, TrapPop::EState::Ready);
    auto warned = arrows->WarningAreaForPlayer();
    // There is an answer but it is empty: the trap is popped, yet it has no card to tell which
    // cells it would hit.
    ASSERT_TRUE(warned);
    EXPECT_TRUE(warned->empty());
    RunUntilStep(kPlayer);
    ASSERT_TRUE(FramesUntil([&] { return stage->IsNothingRunningByAction(true); }, 120));
    // The trap is popped and the player's step is idle, the conditions under which a zone would
    // otherwise show, so its absence is due to the key.
    arrows->OnHoverDo();
    EXPECT_FALSE(arrows->actionHLZoneCtrl);
    RunUntilStep(kENV);
    // The trap goes through its states without a card, so it cannot stay on the board as Ready for
    // ever; it just plays nothing.
    EXPECT_EQ(arrows->state, TrapPop::EState::Fired);
    EXPECT_EQ(plays_, 0);
    // Still one warning after the warning area, the hover and the firing have each had need of the
    // card.
    EXPECT_EQ(log.Count("names no enemy card"), 1);
}

TEST_F(PopTrapsTest, AnImpactOnTheIceComesFromATrapWithTheTrapExtras) {
    charactorCategoryKey = "Trickster";
    artifacts.push_back("la_c3_trapAddPoison");
    // Answers 3 to any query, and that is the "3" expected below as the poison effect's parameter.
    TestRunQueries().LAHoldingIntParamHook = [](const std::string&) { return std::optional<int>(3); };
    auto* ice = Pop<TrapPop_AliveIce>("Ice", {4, 5});
    ice->PopAndReady();
    struct Row {
        const char* into;
        Crdnt at;
        bool fromTrap;
    };
    // The second row runs into something that is not a trap. It is the control: the same impact
    // must then carry neither the trap source nor the extras.
    for (Row r : {Row{"ice", {4, 5}, true}, Row{"rock", {0, 7}, false}}) {
        SCOPED_TRACE(r.into);
        // Starts one cell short of the obstacle in y, for example at (4, 4) for the ice at (4, 5),
        // so the impact comes with the first step.
        auto* mover = Victim("Mover", {r.at.x, r.at.y - 1});
        AAImpactTo::ParamDefine p;
        p.ImpactToCrdnt = r.at;
        // Both sides are hit, which is why the record is read from the mover and not from the ice.
        p.OnImpactObstacleDo = AAImpactTo::EOnImpactObstacleDoType::HitEachOther;
        p.DamageValToMe = 2;
        mover->ActMgr->RegisterAndRun(std::make_shared<AAImpactTo>(p), mover, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return !mover->got.empty(); }, 60));
        const auto& eff = Eff(mover->got[0]);
        // Tested against the row's flag, so the same lines demand the trap source in one row and
        // forbid it in the other.
        EXPECT_EQ(mover->got[0]->TriggerAndEffects.front()->EffectFrom == EEffectFrom::Trap, r.fromTrap);
        EXPECT_EQ(eff.LogicEffOnActor.has_value(), r.fromTrap);
        EXPECT_EQ(eff.LogicEffOnActorFirst.has_value(), r.fromTrap);
        if (r.fromTrap) {
            EXPECT_EQ(eff.LogicEffOnActor->ClassName, "LEA_TricksterTrapHitMark");
            EXPECT_EQ(eff.LogicEffOnActorFirst->ClassName, "LEA_PoisonIfIsEnemy");
            EXPECT_EQ(eff.LogicEffOnActorFirst->StrParams, "3");
        }
        mover->DestroyMe();
        Frames(2);
    }
}

TEST_F(PopTrapsTest, AnArrowFliesToTheFirstCreatureInItsLineAndHitsAsATrap) {
    RegisterCardPlayComponents();  // the arrow's carrier, as start-up registers it
    // Two cells from the trap in the same column, with nothing placed between them.
    auto* target = Victim("Target", {3, 7});
    auto* arrows = Pop<TrapPop_Arrows>("Arrows", {3, 5});
    arrows->UseCardKey = "nc_trapPop_arrows";
    arrows->gameObject()->AddComponent<TricksterEditConf>()->RuntimeParam1 = Param3Types{"", 3, 0};
    arrows->PopAndReady();
    arrows->FireDirectly();
    // The plays are not intercepted here, so the arrow really flies and the hit arrives some
    // frames after firing.
    ASSERT_TRUE(FramesUntil([&] { return !target->got.empty(); }, 120));
    EXPECT_EQ(target->got[0]->TriggerAndEffects.front()->EffectFrom, EEffectFrom::Trap);
    ASSERT_TRUE(Eff(target->got[0]).AttPreview);
    // The same 14 as in the preview test, now read from the hit that landed.
    EXPECT_EQ(Eff(target->got[0]).AttPreview->DamageConstVal, 14);
}

}  // namespace
