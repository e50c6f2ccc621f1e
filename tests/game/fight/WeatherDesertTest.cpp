// The desert weathers on the small fixture fight: the hot fire's warned cells, their strikes, the
// turn and the missing card; the wasps' stings, hunts, closing in, ties and waits; the tornadoes'
// direction draw, group moves, merges, throw-outs, turns and arrows; the fire tornado's burning
// and its cells going on without tornadoes; bad templates and boards without a free cell.
// Weather cards are recorded unless a case lets them run.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RumbleMgr.h"
#include "game/creatures/ActorActMgr.h"
#include "game/fight/FightComponents.h"
#include "game/fight/WeatherDesert.h"
#include "game/floor_things/FloorThingsTables.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/HighlightTiles.h"
#include "game/map/MapRotateListeners.h"
#include "game/support/TileEffectsFixture.h"
#include "support/LogCapture.h"

namespace {

using D = EAxisDirection;
using Cells = std::vector<Crdnt>;

// Turns a cell list into an order-free set, so two draws can be compared whatever their order.
// Duplicates collapse, so a set smaller than its list means that a cell was repeated.
std::set<std::pair<int, int>> AsSet(const Cells& cells) {
    std::set<std::pair<int, int>> out;
    for (Crdnt c : cells) out.insert({c.x, c.y});
    return out;
}

// The cases drive a weather by hand through DealOnEnable and DealOnPerRound, then read what it
// left behind: its zone, its lists, and the shots and sounds recorded by the base fixture. The
// fixture's creatures start with the player at (3, 3), enemy A at (6, 0) and enemy B at (1, 6);
// distances in the cases are counted from there.
class WeatherDesertTest : public TileEffectsFixture {
protected:
    void SetUp() override {
        TileEffectsFixture::SetUp();
        RegisterFloorThingsComponents();
        // RotateMap reaches the weather through these listeners; without them a turn would leave
        // warned cells and arrows as they were.
        MapRotateListeners::Use(&FightRotateListeners());
        // A fixed seed makes the random draws repeatable, which the cases that count outcomes over
        // many rounds rely on.
        eng::Random::InitState(113);
    }
    void TearDown() override {
        // The listeners and the time scale are set through static calls and outlive the fixture
        // object, so both are put back before the base tears the fight down.
        MapRotateListeners::Use(nullptr);
        eng::Time::SetTimeScale(1);
        TileEffectsFixture::TearDown();
    }
    template <class W>
    W* Install(std::unique_ptr<W> w = std::make_unique<W>()) {
        // The stage takes ownership and the caller only borrows the raw pointer. It dangles as
        // soon as another weather is installed or stage->WeatherC is set to null. Passing a
        // prepared weather lets a case change its templates before DealOnEnable reads them.
        W* raw = w.get();
        stage->WeatherC = std::move(w);
        return raw;
    }
    // A thing of the template on the cell, started for play, without meeting what stands there.
    template <class T>
    T* Spawn(const std::string& path, Crdnt c) {
        auto* t = PoolFactory::Instance()->Spawn<T>(path, stage->OnFloorThingRuntimeParent.Get());
        // EXPECT with a null return stands in for ASSERT, which cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(t) << path;
        if (!t) return nullptr;
        t->PrefabFrom = path;
        // The quiet put keeps a hazard from acting on a creature already on the cell, so a case
        // can start a wasp on top of enemy A and see the first sting come from the round itself.
        map->PutOnFloorThingQuietly(c, t);
        map->RefreshOnFloorThingsPos(c);
        t->RefreshOnPlayStart();
        return t;
    }
    OFTWasp* Wasp(WeatherCtrl_DesertWasp& w, Crdnt c) {
        OFTWasp* wasp = Spawn<OFTWasp>(w.WaspTemplate, c);
        // Appending keeps the order of the calls, and that order matters: of two swarms with equal
        // claims on a prey, the one listed first gets it.
        w.waspList.emplace_back(wasp);
        return wasp;
    }
    // Tornadoes of one group on the cells, heading that way.
    std::vector<OFTTornado*> Group(TornadoWeatherBase& w, const Cells& cells, D dir) {
        // Stands in for the weather's own placing and keeps the same bookkeeping: each tornado is
        // both in tornadoList and in exactly one group, and its own direction equals the group's
        // DirectionToGo. The returned pointers follow the order of the cells, so results can be
        // checked by index.
        auto group = std::make_shared<TornadoWeatherBase::TornadoGroup>();
        group->DirectionToGo = dir;
        std::vector<OFTTornado*> out;
        for (Crdnt c : cells) {
            OFTTornado* t = Spawn<OFTTornado>(w.TornadoTemplate, c);
            t->ToMoveDirection = dir;
            t->RefreshToMoveDirection();
            w.tornadoList.emplace_back(t);
            group->Tornadoes.emplace_back(t);
            out.push_back(t);
        }
        w.tornadoGroupList.push_back(group);
        return out;
    }
    // Every free cell of the board taken by a block, but these.
    void BlockAllBut(const Cells& keep) {
        // Cells that cannot be stepped into are passed over, and so are those holding a tornado,
        // which must stay open for the creatures that a case sends onto them. Tornadoes therefore
        // have to be placed before this call.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (map->CanStepInto({x, y}) && !AsSet(keep).count({x, y}) && !map->GetOnFloorThingTypeHere<OFTTornado>({x, y}))
                    Block({x, y});
    }
    // A floor-bound thing on every cell but these.
    void BindAllBut(const Cells& keep) {
        // A floor-bound thing takes its cell out of the heat's candidates, so the cells kept are
        // the only ones that can be warned. It must run before DealOnEnable, because the
        // candidates are gathered there and not looked at again until a turn.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (!AsSet(keep).count({x, y})) {
                    // The name "Bound" is how a case finds these things again when it clears the
                    // board.
                    auto* t = eng::GameObject::Create("Bound", stage->OnFloorThingRuntimeParent.Get())->AddComponent<OnFloorThing>();
                    t->IsBindOnFloor = true;
                    map->PutOnFloorThingQuietly({x, y}, t);
                }
    }
    // At 60 frames a second the limit is about ten seconds; false means something was still moving
    // then.
    bool Settle() { return UntilNothingMoves(600); }
    // Seconds until the player's acts are over.
    float PlayerBusyFor() {
        // A weather holds its step by giving the player an act to wait on, so the time until the
        // player has no running act is the length of that hold. An act that never ends stops the
        // count after 600 frames, about 10 s, and so fails the callers' upper bounds.
        const float from = eng::Time::time();
        FramesUntil([&] { return !player->ActMgr->IsAnyActRunning(); }, 600);
        return eng::Time::time() - from;
    }
    // A null zone gives an empty list. The order of the slices is kept, which lets a case match
    // cell i before a turn with cell i after it, and the warned cells with the strikes in
    // sequence.
    static Cells ZoneCells(HSV3ZoneCtrl* zone) {
        Cells out;
        if (zone)
            for (const auto& info : zone->GetAllInfoInSlices()) out.push_back(info.Crdnt);
        return out;
    }
    Cells ShotCells() const {
        Cells out;
        for (const Shot& s : shots) out.push_back(s.at);
        return out;
    }
    static Crdnt Next(Crdnt c, D d) {
        auto line = GridMapUtils::GetCrdntsAlongALineOfCross(d, c, 1, true);
        // A step off the board yields (-1, -1), which equals no real cell, so comparisons with
        // targets on the board stay correct.
        return line.empty() ? Crdnt{-1, -1} : line[0];
    }
};

// ---- the hot fire ----

TEST_F(WeatherDesertTest, HotFireWarnsTwoToSixCellsEachRoundStrikesThemAndMayWarnACellAgain) {
    auto* fire = Install<WeatherCtrl_DesertHotFire>();
    fire->DealOnEnable();
    // All 64 cells of the 8 by 8 board are candidates, including those the player and the enemies
    // stand on.
    EXPECT_EQ(fire->Heat.possibleCrdntList.size(), 64u);
    std::set<size_t> sizes;
    bool again = false;
    // Five counts are possible, 2 to 6. If they were equally likely, 40 rounds would miss one of
    // them in fewer than one run in a thousand (5 * 0.8^40 is about 0.0007), and the fixed seed
    // removes even that.
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(fire->Heat.noticeZone);
        const auto infos = fire->Heat.noticeZone->GetAllInfoInSlices();
        ASSERT_GE(infos.size(), 2u);
        ASSERT_LE(infos.size(), 6u);
        sizes.insert(infos.size());
        for (const auto& info : infos) {
            EXPECT_EQ(info.SliceName, "HotFireFloorWarning");
            EXPECT_EQ(info.GroupName, "HotFire");
            EXPECT_EQ(info.WeatherAbtTip, "HLTip_Wthr_HotFire");
        }
        // Copied before the round, because DealOnPerRound strikes these cells and puts a new zone
        // in place within the same call.
        const Cells warned = ZoneCells(fire->Heat.noticeZone.Get());
        EXPECT_EQ(AsSet(warned).size(), warned.size()) << "distinct cells";
        shots.clear();
        fire->DealOnPerRound();
        // The lists are compared as they stand, so each warned cell must be struck once and in the
        // order of the warning.
        EXPECT_EQ(ShotCells(), warned);
        for (const Shot& s : shots) EXPECT_EQ(s.card, "nc_weather_hotFire");
        for (Crdnt c : ZoneCells(fire->Heat.noticeZone.Get())) again |= AsSet(warned).count({c.x, c.y}) > 0;
    }
    EXPECT_EQ(sizes.size(), 5u);
    EXPECT_TRUE(again) << "a cell may be warned in consecutive rounds";
}

TEST_F(WeatherDesertTest, WarnedCellsAreFewerOnlyWithFewerCandidates) {
    const struct {
        bool fireTornado;
        Cells free;
        // The expected count is what the candidates allow. The hot fire draws at least 2, so one
        // free cell gives 1; the fire tornado draws at least 3, so two free cells give 2.
        size_t warned;
    } cases[] = {{false, {{2, 2}}, 1}, {false, {{2, 2}, {4, 4}}, 2}, {true, {{2, 2}, {4, 4}}, 2}};
    for (const auto& c : cases) {
        BindAllBut(c.free);
        std::unique_ptr<WeatherCtrl> w;
        DesertHeat* heat = nullptr;
        if (c.fireTornado) {
            auto ft = std::make_unique<WeatherCtrl_ExDesertFireTornado>();
            // Heat is a member of the weather, and moving the unique_ptr does not move the object
            // it owns, so this address stays valid until w is destroyed.
            heat = &ft->Heat;
            w = std::move(ft);
        } else {
            auto hf = std::make_unique<WeatherCtrl_DesertHotFire>();
            heat = &hf->Heat;
            w = std::move(hf);
        }
        w->DealOnEnable();
        for (int round = 0; round < 5; ++round) {
            EXPECT_EQ(AsSet(ZoneCells(heat->noticeZone.Get())), AsSet(Cells(c.free.begin(), c.free.begin() + c.warned)))
                << c.fireTornado << " " << c.free.size();
            w->DealOnPerRound();
            // Ends the round's acts, tornado moves included, before the next round begins.
            Settle();
        }
        // Only the things made by BindAllBut are removed; the creatures stay for the next row.
        for (OnFloorThing* t : map->GetAllOnMapByType<OnFloorThing>())
            if (t->gameObject()->name() == "Bound") map->RemoveOnFloorThing(t);
        stage->WeatherC = nullptr;
    }
}

TEST_F(WeatherDesertTest, ACandidateThatGainsAFloorBoundThingStaysUntilATurnAndTheTurnedCellsBurn) {
    auto* fire = Install<WeatherCtrl_DesertHotFire>();
    fire->DealOnEnable();
    const size_t before = fire->Heat.possibleCrdntList.size();
    auto* bound = eng::GameObject::Create("Bound", stage->OnFloorThingRuntimeParent.Get())->AddComponent<OnFloorThing>();
    bound->IsBindOnFloor = true;
    // Put down after the candidates were gathered, so the list still holds (2, 5), and the cell
    // leaves it only when a turn gathers them anew.
    map->PutOnFloorThingQuietly({2, 5}, bound);
    EXPECT_EQ(fire->Heat.possibleCrdntList.size(), before);
    const Cells warned = ZoneCells(fire->Heat.noticeZone.Get());
    map->RotateMap(true);
    EXPECT_EQ(fire->Heat.possibleCrdntList.size(), before - 1);
    const Cells turned = ZoneCells(fire->Heat.noticeZone.Get());
    ASSERT_EQ(turned.size(), warned.size());
    // A turn with true maps (x, y) to (y, 7 - x): (3, 0) goes to (0, 4). The warned cells are
    // carried along rather than drawn again, so each index still names the same slice.
    for (size_t i = 0; i < warned.size(); ++i) EXPECT_EQ(turned[i], (Crdnt{warned[i].y, 7 - warned[i].x}));
    fire->DealOnPerRound();
    EXPECT_EQ(ShotCells(), turned);
}

TEST_F(WeatherDesertTest, HotFireHoldsSoundsAndVibratesAndWithoutTheCardOnlyTheFireIsMissing) {
    RumbleMgr* rumble = RumbleMgr::Instance();
    ASSERT_TRUE(rumble);
    // The vibration is checked through its log line further down, so it is switched on before the
    // strike.
    rumble->IsRumbleOn = true;
    for (bool withCard : {true, false}) {
        auto& cards = GameAPPGlobal::CardV3Loader->EnemyCardsDict;
        // A copy, so it survives the erase. The dictionary is shared beyond this case, and the
        // entry is put back at the end of each pass.
        auto kept = cards.at("nc_weather_hotFire");
        if (!withCard) cards.erase("nc_weather_hotFire");
        auto* fire = Install<WeatherCtrl_DesertHotFire>();
        fire->DealOnEnable();
        // Keeps hold of the first zone to show that the round replaces it with another one, card
        // or no card.
        eng::Ref<HSV3ZoneCtrl> first = fire->Heat.noticeZone;
        shots.clear();
        sounds.clear();
        LogCapture log;
        fire->DealOnPerRound();
        EXPECT_EQ(shots.empty(), !withCard);
        EXPECT_EQ(log.Count("燃火了！"), 1);
        EXPECT_EQ(log.Count("准备震动：Weather_Tornado"), 1);
        EXPECT_EQ(Count(sounds, "Weather/HotFire"), 1);
        EXPECT_TRUE(fire->Heat.noticeZone);
        EXPECT_FALSE(fire->Heat.noticeZone == first);
        const float held = PlayerBusyFor();
        // The hold is 1.5 s; the margins leave room for whole frames and for the frame in which
        // the act ends.
        EXPECT_GE(held, 1.45f);
        EXPECT_LE(held, 1.7f);
        cards["nc_weather_hotFire"] = kept;
    }
}

TEST_F(WeatherDesertTest, TheHotFireCardLeavesAFireOnTheStruckCell) {
    LetPlaysRun();
    auto* fire = Install<WeatherCtrl_DesertHotFire>();
    fire->DealOnEnable();
    // Chosen before the strike, since the round replaces the zone. Cells that are closed or
    // already hold a trap are left out: the count of exactly one fire is only expected on open
    // ground.
    Cells open;
    for (Crdnt c : ZoneCells(fire->Heat.noticeZone.Get()))
        if (map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<OFTTrap>(c)) open.push_back(c);
    fire->DealOnPerRound();
    // Longer than the 1.5 s hold, so the cards have had time to play before the fires are counted.
    Seconds(2);
    ASSERT_TRUE(Settle());
    for (Crdnt c : open) EXPECT_EQ(CountOn<TrapFire>(c), 1) << c.x << "," << c.y;
}

// ---- the wasps ----

TEST_F(WeatherDesertTest, ASwarmOnAnEnemyStingsAndStaysItsCellClosedAndTheRestHuntOrCloseIn) {
    auto* wasps = Install<WeatherCtrl_DesertWasp>();
    // enemy A at (6, 0), the player at (3, 3), enemy B at (1, 6)
    OFTWasp* onA = Wasp(*wasps, {6, 0});
    // This swarm and the one at (1, 5) start one step from their prey, so the single step of the
    // round takes them onto the prey's own cell.
    OFTWasp* byPlayer = Wasp(*wasps, {2, 3});
    OFTWasp* byA = Wasp(*wasps, {6, 1});
    OFTWasp* byB = Wasp(*wasps, {1, 5});
    const int hp = enemyA->HPCurr;
    wasps->DealOnPerRound();
    // Measured before Settle, which would use up the time that is to be measured.
    const float held = PlayerBusyFor();
    EXPECT_GE(held, 1.45f);
    EXPECT_LE(held, 1.7f);
    ASSERT_TRUE(Settle());
    // One swarm's sting costs 6 HP and leaves a poisoning with a count of 2. The swarm beside
    // enemy A adds nothing, as only the one on its cell stings.
    EXPECT_EQ(enemyA->HPCurr, hp - 6);
    auto poison = enemyA->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_poisoning");
    ASSERT_TRUE(poison);
    EXPECT_EQ(poison->GetCountdownInt(), 2);
    EXPECT_EQ(onA->Crdnt, (Crdnt{6, 0}));
    EXPECT_EQ(byPlayer->Crdnt, (Crdnt{3, 3}));
    EXPECT_EQ(byB->Crdnt, (Crdnt{1, 6}));
    // All prey taken: it closes in on enemy A, whose cell is closed; +x wins the tie.
    EXPECT_EQ(byA->Crdnt, (Crdnt{7, 1}));

    // Nothing to move: the stings alone hold the step 0.5 s.
    byA->DestroyMe();
    byPlayer->DestroyMe();
    byB->DestroyMe();
    // Lets the destroyed swarms really go, so that the next round finds only the one on enemy A.
    Frames(1);
    wasps->DealOnPerRound();
    EXPECT_EQ(wasps->waspList.size(), 1u);
    const float short_ = PlayerBusyFor();
    EXPECT_GE(short_, 0.45f);
    EXPECT_LE(short_, 0.7f);
}

TEST_F(WeatherDesertTest, OnePreyDrawsOneHunterAndASingleChoiceSwarmIsServedFirst) {
    auto* wasps = Install<WeatherCtrl_DesertWasp>();
    {
        // Two swarms two cells from enemy B: the first hunts it, the other the player.
        OFTWasp* first = Wasp(*wasps, {1, 4});
        // Both swarms are 2 steps from enemy B at (1, 6) and 3 from the player. With enemy B taken
        // by the first, the second turns to the player and steps to (3, 5); hunting enemy B as
        // well would have led it to (2, 6).
        OFTWasp* second = Wasp(*wasps, {3, 6});
        wasps->DealOnPerRound();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(first->Crdnt, (Crdnt{1, 5}));
        EXPECT_EQ(second->Crdnt, (Crdnt{3, 5}));
        first->DestroyMe();
        second->DestroyMe();
        Frames(1);
    }
    // Enemy A two cells from the player; a swarm with both at 2 listed before one with the player
    // alone: the single choice takes the player, the other enemy A.
    map->TransOnFloorThing(enemyA, {5, 3});
    OFTWasp* both = Wasp(*wasps, {4, 4});
    // From (1, 3) the player is 2 steps away and enemy B 3. If the list order alone decided, the
    // swarm at (4, 4) could take the player first and leave this one without its only near prey.
    OFTWasp* single = Wasp(*wasps, {1, 3});
    wasps->DealOnPerRound();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(single->Crdnt, (Crdnt{2, 3}));
    EXPECT_EQ(both->Crdnt, (Crdnt{5, 4}));
}

TEST_F(WeatherDesertTest, ASwarmPrefersPlusXThenPlusYThenMinusYThenMinusX) {
    // Not installed on the stage: the path search is called directly with a chosen set of closed
    // cells, so no round and no other swarm takes part.
    WeatherCtrl_DesertWasp wasps;
    OFTWasp* w = Spawn<OFTWasp>(wasps.WaspTemplate, {4, 5});
    const struct {
        Cells blocked;
        Crdnt to;
    } cases[] = {{{}, {5, 5}},
                 {{{5, 5}}, {4, 6}},
                 {{{5, 5}, {4, 6}}, {4, 4}},
                 {{{5, 5}, {4, 6}, {4, 4}}, {3, 5}},
                 {{{5, 5}, {4, 6}, {4, 4}, {3, 5}}, {4, 5}}};
    for (const auto& c : cases) {
        const std::unordered_set<Crdnt> blocked(c.blocked.begin(), c.blocked.end());
        // Each row closes the winner of the row before, which brings out the next direction in the
        // order. With all four neighbours closed the result is the starting cell (4, 5), meaning
        // the swarm waits.
        EXPECT_EQ(wasps.CheckAndFindPathToGo(w, {4, 5}, blocked), c.to) << c.blocked.size();
    }
}

// ---- the tornadoes ----

TEST_F(WeatherDesertTest, TwoSinglesOnDiagonalCellsNeverDrawTheSameTarget) {
    auto* w = Install<WeatherCtrl_DesertTornado>();
    // The two share the neighbours (5, 4) and (4, 5). Drawn evenly and independently they would
    // meet on one of them in 2 of 16 cases, about 25 times in these 200 draws, so a missing check
    // on claimed cells would show.
    OFTTornado* a = Group(*w, {{4, 4}}, D::X_Positive)[0];
    OFTTornado* b = Group(*w, {{5, 5}}, D::X_Positive)[0];
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 200; ++i) {
        w->CalDirectionNextToGo();
        const Crdnt na = Next(a->Crdnt, a->ToMoveDirection), nb = Next(b->Crdnt, b->ToMoveDirection);
        EXPECT_FALSE(na == nb) << na.x << "," << na.y;
        seen.insert({na.x, na.y});
        EXPECT_TRUE(a->DirectionTips[static_cast<size_t>(a->ToMoveDirection)]->activeSelf());
    }
    // All four ways still come up, so the clash is avoided without shutting out a direction for
    // good.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(WeatherDesertTest, ACornerTornadoWhoseWaysAreClaimedKeepsItsDirection) {
    auto* w = Install<WeatherCtrl_DesertTornado>();
    // From (0, 0) only (1, 0) and (0, 1) are on the board. The column claims (0, 1) when it heads
    // for X_Negative and the row claims (1, 0) when it does the same; only then has the corner no
    // way left.
    OFTTornado* corner = Group(*w, {{0, 0}}, D::X_Negative)[0];
    auto column = Group(*w, {{1, 1}, {1, 2}}, D::X_Positive);
    auto row = Group(*w, {{2, 0}, {3, 0}}, D::X_Positive);
    int kept = 0;
    for (int i = 0; i < 300; ++i) {
        // Reset before each draw. This direction leads off the board and is no valid choice, so
        // finding it afterwards proves that the old value was kept and not drawn again.
        corner->ToMoveDirection = D::X_Negative;
        w->CalDirectionNextToGo();
        std::set<std::pair<int, int>> claimed;
        for (OFTTornado* t : column) claimed.insert({Next(t->Crdnt, t->ToMoveDirection).x, Next(t->Crdnt, t->ToMoveDirection).y});
        for (OFTTornado* t : row) claimed.insert({Next(t->Crdnt, t->ToMoveDirection).x, Next(t->Crdnt, t->ToMoveDirection).y});
        if (claimed.count({1, 0}) && claimed.count({0, 1})) {
            ++kept;
            EXPECT_EQ(corner->ToMoveDirection, D::X_Negative);
        } else {
            ASSERT_NE(corner->ToMoveDirection, D::X_Negative);
            const Crdnt n = Next(corner->Crdnt, corner->ToMoveDirection);
            EXPECT_FALSE(claimed.count({n.x, n.y}));
        }
    }
    // Guards the case itself: if both ways were never claimed together, the check for a kept
    // direction would not have run at all.
    EXPECT_GT(kept, 0);
    // Kept heading off the board, it does not move.
    corner->ToMoveDirection = D::X_Negative;
    w->RunNextMove();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(corner->Crdnt, (Crdnt{0, 0}));
}

TEST_F(WeatherDesertTest, GroupsMoveAsOneAndTheLargerWinsACoincidingCell) {
    const struct {
        std::vector<std::pair<Cells, D>> groups;
        // Expected cells, in the order of the groups and of the cells within each group. In the
        // row of three, the cell ahead of the first two is held by a member of their own group;
        // they can only advance because the group moves as one.
        std::vector<Cells> after;
    } cases[] = {
        // the pair's lower cell and the single's target coincide: the pair moves
        {{{{{1, 1}, {1, 2}}, D::X_Positive}, {{{3, 2}}, D::X_Negative}}, {{{2, 1}, {2, 2}}, {{3, 2}}}},
        // three in a row along their arrow
        {{{{{0, 4}, {1, 4}, {2, 4}}, D::X_Positive}}, {{{1, 4}, {2, 4}, {3, 4}}}},
    };
    for (const auto& c : cases) {
        auto* w = Install<WeatherCtrl_DesertTornado>();
        std::vector<std::vector<OFTTornado*>> groups;
        for (const auto& [cells, dir] : c.groups) groups.push_back(Group(*w, cells, dir));
        // Moves along the directions already set, without drawing new ones, so the outcome is
        // fixed by the table.
        w->RunNextMove();
        ASSERT_TRUE(Settle());
        for (size_t g = 0; g < groups.size(); ++g)
            for (size_t i = 0; i < groups[g].size(); ++i) EXPECT_EQ(groups[g][i]->Crdnt, c.after[g][i]) << g << "/" << i;
        for (auto& g : groups)
            for (OFTTornado* t : g) t->DestroyMe();
        stage->WeatherC = nullptr;
        // Gives the destroyed tornadoes time to go before the next row places new ones.
        Frames(2);
    }
}

TEST_F(WeatherDesertTest, TornadoesThatTouchAfterTheFirstMoveMergeAndTakeTheLeadersArrow) {
    auto* w = Install<WeatherCtrl_DesertTornado>();
    // The first move takes this one to (3, 5) and the other to (3, 6), which are neighbours, so
    // the two groups become one.
    OFTTornado* a = Group(*w, {{2, 5}}, D::X_Positive)[0];
    OFTTornado* b = Group(*w, {{3, 7}}, D::Y_Negative)[0];
    w->DealOnPerRound();
    EXPECT_EQ(w->doMoveStep, 1);
    // doMoveStep is 1 right after the round starts, 2 once the first move is done and the groups
    // are merged, and 3 after the second move. Stopping at 2 lets the case read the common
    // direction before it is used.
    ASSERT_TRUE(FramesUntil([&] { return w->doMoveStep == 2; }, 300));
    ASSERT_EQ(w->tornadoGroupList.size(), 1u);
    const auto& group = w->tornadoGroupList[0]->Tornadoes;
    ASSERT_EQ(group.size(), 2u);
    const D lead = group[0]->ToMoveDirection;
    EXPECT_EQ(group[1]->ToMoveDirection, lead);
    // Worked out from the cells the first move has to reach, not from where the tornadoes are, so
    // a wrong first move fails as well. Neither cell lies on an edge, so any of the four
    // directions has a target on the board.
    const Crdnt expectA = Next({3, 5}, lead), expectB = Next({3, 6}, lead);
    ASSERT_TRUE(FramesUntil([&] { return w->doMoveStep == 3; }, 300));
    EXPECT_EQ(a->Crdnt, expectA);
    EXPECT_EQ(b->Crdnt, expectB);
}

TEST_F(WeatherDesertTest, ACreatureWalkingOntoATornadoIsThrownWithinTwoElseThreeOrFour) {
    for (bool crowded : {false, true}) {
        auto* w = Install<WeatherCtrl_DesertTornado>();
        const Crdnt at{1, 5};
        Group(*w, {at}, D::X_Positive);
        // From a cell beyond the throw, so that the cell it leaves is no landing place.
        map->TransOnFloorThing(enemyB, {5, 1});
        std::vector<OnFloorThing*> blocks;
        // With every free cell within 2 closed, the throw has to fall back to the wider ring of 3
        // or 4.
        if (crowded)
            for (Crdnt c : GridMapUtils::GetAllGridsRadius(at, 2, true))
                if (map->CanStepInto(c)) blocks.push_back(Block(c));
        map->TransOnFloorThing(enemyB, at);
        ASSERT_TRUE(FramesUntil([&] { return !(enemyB->Crdnt == at); }, 120));
        ASSERT_TRUE(Settle());
        const int d = GridMapUtils::GetBlockCntDistance(enemyB->Crdnt, at);
        if (crowded) {
            EXPECT_TRUE(d == 3 || d == 4) << d << " at " << enemyB->Crdnt.x << "," << enemyB->Crdnt.y;
        } else {
            EXPECT_GE(d, 1);
            EXPECT_LE(d, 2);
        }
        for (OnFloorThing* b : blocks) map->RemoveOnFloorThing(b);
        for (auto& t : w->tornadoList) t->DestroyMe();
        stage->WeatherC = nullptr;
        Frames(2);
        // Back to the starting cell, so the second pass begins like the first.
        map->TransOnFloorThing(enemyB, {1, 6});
    }
}

TEST_F(WeatherDesertTest, ThePlayersWalkOntoATornadoEndsItsPhaseAndThePlayerIsThrownOut) {
    auto* w = Install<WeatherCtrl_DesertTornado>();
    Group(*w, {{3, 4}}, D::X_Positive);
    player->walkStepPointRuntime = 5;
    int ended = 0;
    // Onto the tornado (a path through it is avoided).
    player->SetWalkToCrdnt({3, 4});
    // The callback must come even though the walk ends on a tornado that then throws the player
    // elsewhere; the phase waits for it.
    player->DoWalkToCrdnt([&] { ++ended; });
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 600)) << "the walk never ended";
    ASSERT_TRUE(Settle());
    // No act may be left running on the monitor, or the phase would stay blocked after the throw.
    EXPECT_FALSE(monitor->IsAnyActRunning());
    EXPECT_FALSE(player->Crdnt == (Crdnt{3, 4}));
    EXPECT_LE(GridMapUtils::GetBlockCntDistance(player->Crdnt, {3, 4}), 2);
}

TEST_F(WeatherDesertTest, TwoThrownInOnePassNeverShareACell) {
    auto* w = Install<WeatherCtrl_DesertTornado>();
    Group(*w, {{4, 5}}, D::X_Positive);
    Group(*w, {{5, 5}}, D::X_Negative);
    // Both cells are within 2 steps of both tornadoes: (4, 6) is 1 from (4, 5) and 2 from (5, 5),
    // and (5, 4) the other way round. Each thrown creature could thus pick either, and the second
    // must respect the first one's choice.
    const Cells free{{4, 6}, {5, 4}};
    BlockAllBut(free);
    // The two transfers follow each other without a frame between them, so both creatures are
    // waiting when the throwing starts.
    map->TransOnFloorThing(enemyA, {4, 5});
    map->TransOnFloorThing(enemyB, {5, 5});
    ASSERT_TRUE(FramesUntil([&] { return !(enemyA->Crdnt == Crdnt{4, 5}) && !(enemyB->Crdnt == Crdnt{5, 5}); }, 120));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AsSet({enemyA->Crdnt, enemyB->Crdnt}), AsSet(free));
}

TEST_F(WeatherDesertTest, ACreaturePushedIntoTheEdgeByATornadoStaysAndIsThrownOut) {
    auto* w = Install<WeatherCtrl_DesertTornado>();
    // On the last column there is no cell to be pushed into, so the tornado comes onto the enemy's
    // own cell and the throw has to clear it.
    map->TransOnFloorThing(enemyA, {7, 3});
    OFTTornado* t = Group(*w, {{6, 3}}, D::X_Positive)[0];
    w->RunNextMove();
    ASSERT_TRUE(FramesUntil([&] { return t->Crdnt == Crdnt{7, 3}; }, 120));
    ASSERT_TRUE(FramesUntil([&] { return !(enemyA->Crdnt == Crdnt{7, 3}); }, 300));
    ASSERT_TRUE(Settle());
    EXPECT_LE(GridMapUtils::GetBlockCntDistance(enemyA->Crdnt, {7, 3}), 2);
}

TEST_F(WeatherDesertTest, TurningTheBoardTurnsTheArrowsAndHoveringOneShowsThemAll) {
    for (int d = 0; d < 4; ++d) {
        // A turn with true moves one place on in the order X_Positive, Y_Negative, X_Negative,
        // Y_Positive. Going back is written as + 3, which keeps the remainder from turning
        // negative: 0 becomes 3.
        EXPECT_EQ(TornadoWeatherBase::GetRotatedDirection(static_cast<D>(d), true), static_cast<D>((d + 1) % 4));
        EXPECT_EQ(TornadoWeatherBase::GetRotatedDirection(static_cast<D>(d), false), static_cast<D>((d + 3) % 4));
    }
    auto* w = Install<WeatherCtrl_DesertTornado>();
    OFTTornado* a = Group(*w, {{2, 2}}, D::X_Positive)[0];
    OFTTornado* b = Group(*w, {{5, 5}}, D::Y_Positive)[0];
    map->RotateMap(true);
    EXPECT_EQ(a->ToMoveDirection, D::Y_Negative);
    EXPECT_EQ(w->tornadoGroupList[0]->DirectionToGo, D::Y_Negative);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a->DirectionTips[static_cast<size_t>(i)]->activeSelf(), i == 1) << i;
    // The right arrow is already chosen under a hidden parent; hovering only shows or hides that
    // parent, on every tornado and not just the hovered one.
    EXPECT_FALSE(a->DirectionParent->activeSelf());
    a->OnHoverDo();
    EXPECT_TRUE(a->DirectionParent->activeSelf());
    EXPECT_TRUE(b->DirectionParent->activeSelf());
    a->OnHoverLeaveDo();
    EXPECT_FALSE(a->DirectionParent->activeSelf());
    EXPECT_FALSE(b->DirectionParent->activeSelf());
}

TEST_F(WeatherDesertTest, PlacingFindsFourFreeCellsAndABoardWithoutOneIdles) {
    {
        auto* w = Install<WeatherCtrl_DesertTornado>();
        w->DealOnEnable();
        ASSERT_EQ(w->tornadoList.size(), 4u);
        for (auto& t : w->tornadoList) {
            EXPECT_EQ(t->PrefabFrom, WeatherCtrl_DesertTornado::kTemplate);
            EXPECT_TRUE(w->FindTornadoGroup(t.Get()));
        }
        for (auto& t : w->tornadoList) t->DestroyMe();
        // After a frame the tornadoes are gone, and the round must then clear both lists and start
        // no act, or the player would be held for nothing.
        Frames(1);
        w->DealOnPerRound();
        EXPECT_TRUE(w->tornadoList.empty());
        EXPECT_TRUE(w->tornadoGroupList.empty());
        EXPECT_FALSE(player->ActMgr->IsAnyActRunning());
    }
    BlockAllBut({});
    for (int kind = 0; kind < 2; ++kind) {
        // Only errors are captured: a full board is an ordinary situation, which has to pass
        // quietly for tornadoes and wasps alike.
        LogCapture errors(eng::LogLevel::Error);
        if (kind == 0) {
            auto* w = Install<WeatherCtrl_DesertTornado>();
            w->DealOnEnable();
            EXPECT_TRUE(w->tornadoList.empty());
            w->DealOnPerRound();
        } else {
            auto* w = Install<WeatherCtrl_DesertWasp>();
            w->DealOnEnable();
            EXPECT_TRUE(w->waspList.empty());
            w->DealOnPerRound();
        }
        Frames(2);
        EXPECT_FALSE(player->ActMgr->IsAnyActRunning());
        EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
    }
}

TEST_F(WeatherDesertTest, AMissingTornadoOrHeatTemplateLogsOneErrorAndLeavesThatPartOut) {
    {
        auto w = std::make_unique<WeatherCtrl_ExDesertFireTornado>();
        // Changed before DealOnEnable, where the template is used. Four tornadoes would be placed,
        // yet a single error is expected, and the heat half of the weather must still start.
        w->TornadoTemplate = "Prefabs/OnMapThings/Env/NoSuchTornado";
        // This capture ends with its block, so the second half counts its own errors from zero.
        LogCapture errors(eng::LogLevel::Error);
        auto* ft = Install(std::move(w));
        ft->DealOnEnable();
        EXPECT_EQ(errors.lines.size(), 1u) << errors.Joined();
        EXPECT_TRUE(ft->tornadoList.empty());
        EXPECT_TRUE(ft->Heat.noticeZone);
        EXPECT_TRUE(ft->Heat.goHotPS);
    }
    auto w = std::make_unique<WeatherCtrl_DesertHotFire>();
    w->Heat.HeatTemplate = "Prefabs/Weather/NoSuchHeat";
    LogCapture errors(eng::LogLevel::Error);
    auto* hf = Install(std::move(w));
    hf->DealOnEnable();
    EXPECT_EQ(errors.lines.size(), 1u) << errors.Joined();
    // Without the heat effect there is still a warned zone, and the round still strikes it.
    EXPECT_FALSE(hf->Heat.goHotPS);
    ASSERT_TRUE(hf->Heat.noticeZone);
    shots.clear();
    hf->DealOnPerRound();
    EXPECT_FALSE(shots.empty());
}

// ---- the fire tornado ----

TEST_F(WeatherDesertTest, OnlyTheFireTornadoSetsWhatItMeetsOnFire) {
    for (bool fire : {false, true}) {
        std::unique_ptr<TornadoWeatherBase> w;
        if (fire) {
            w = std::make_unique<WeatherCtrl_ExDesertFireTornado>();
        } else {
            w = std::make_unique<WeatherCtrl_DesertTornado>();
        }
        auto* raw = Install(std::move(w));
        OFTTornado* t = Group(*raw, {{1, 5}}, D::X_Positive)[0];
        // The group is built by hand, so the stacks do not depend on the weather's own placing.
        EXPECT_EQ(t->OnFireStacks, fire ? 2 : 0);
        map->TransOnFloorThing(enemyB, {1, 5});
        Frames(2);
        auto burning = enemyB->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_onFire");
        EXPECT_EQ(static_cast<bool>(burning), fire);
        if (burning) {
            EXPECT_EQ(burning->GetCountdownInt(), 2);
        }
        ASSERT_TRUE(Settle());
        // The burning would outlast the tornado, so it is taken off before the enemy goes back to
        // its cell.
        enemyB->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_onFire");
        t->DestroyMe();
        stage->WeatherC = nullptr;
        Frames(2);
        map->TransOnFloorThing(enemyB, {1, 6});
    }
}

TEST_F(WeatherDesertTest, FireTornadoCellsKeepTheirPlaceThroughATurnAndBurnOnWithoutTornadoes) {
    auto* w = Install<WeatherCtrl_ExDesertFireTornado>();
    w->DealOnEnable();
    ASSERT_EQ(w->tornadoList.size(), 4u);
    const Cells warned = ZoneCells(w->Heat.noticeZone.Get());
    ASSERT_GE(warned.size(), 3u);
    ASSERT_LE(warned.size(), 4u);
    map->RotateMap(false);
    const Cells turned = ZoneCells(w->Heat.noticeZone.Get());
    // A turn with false maps (x, y) to (7 - y, x): (3, 0) goes to (7, 3).
    for (size_t i = 0; i < warned.size(); ++i) EXPECT_EQ(turned[i], (Crdnt{7 - warned[i].y, warned[i].x}));
    w->DealOnPerRound();
    EXPECT_EQ(ShotCells(), turned);
    // The round is over only at step 3; destroying the tornadoes earlier would cut into a move
    // under way.
    ASSERT_TRUE(FramesUntil([&] { return w->doMoveStep == 3; }, 600));

    // Every tornado gone: the warned cells still burn, new ones are warned, the step is held.
    for (auto& t : w->tornadoList) t->DestroyMe();
    Frames(1);
    // These cells were warned during the round just played, so they are what the next round has to
    // strike.
    const Cells next = ZoneCells(w->Heat.noticeZone.Get());
    shots.clear();
    sounds.clear();
    w->DealOnPerRound();
    EXPECT_TRUE(w->tornadoList.empty());
    EXPECT_EQ(ShotCells(), next);
    EXPECT_TRUE(w->Heat.noticeZone);
    EXPECT_EQ(Count(sounds, "Weather/HotFire"), 1);
    EXPECT_GE(PlayerBusyFor(), 1.45f);
}

}  // namespace
