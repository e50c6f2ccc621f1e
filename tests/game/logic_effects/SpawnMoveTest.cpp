// The creature effects that spawn an enemy from a creature, carry a creature at random, and let
// the player choose where the target goes, on the fixture fight with the shipped templates.
// Acts registered in a frame start on the next tick, so a click comes a frame after the choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardTables.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TrapPoisonBubble.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LEA_SpawnMove.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEA_PlantTimebomb.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/HighlightTiles.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"
#include "game/logic_effects/LandingArtifact.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

// Fixture for effects that depend on several global hooks: the hand that shows tips, the tile
// option menu, the artifact animation and the session data. Tests set the hooks they need, and
// TearDown clears them all before the base fight goes.
class SpawnMoveTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        RegisterHoldingStateTables();
        RegisterCardTables();
        RegisterLogicEffectTables();
        // The recorder writes through this pointer without a check, so it is set before the hand
        // is published.
        tipsHand.out = &shownTips;
        EffectsHand::Use(&tipsHand);
    }
    void TearDown() override {
        EffectsHand::Reset();
        // The menu a test installs is a local of that test, so the global pointer must not be kept
        // past it.
        TileOptions::Use(nullptr);
        TestRunQueries().PlayLAEffectAnim = nullptr;
        TestGameCtrl().GetSessionData = nullptr;
        FightFixture::TearDown();
    }
    static void Run(const std::string& cls, Creature* on, const std::string& param) {
        // ASSERT_TRUE leaves only this helper, so a test goes on after an unknown class name and
        // fails at its own checks as well.
        auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>(cls);
        ASSERT_TRUE(e) << cls;
        e->Init(on, param);
        e->RunEffect();
    }
    // The thing only closes its cell to entry; a test can still place an enemy on the same cell
    // afterwards.
    void Block(Crdnt c) { Thing<OnFloorThing>("Block", c)->CanStepIn = false; }
    // The shown zone: the player's walk range may wait hidden beside it.
    HSV3ZoneCtrl* MoveZone() {
        // Zones under the stage's highlight parent are tried first, then those anywhere in the
        // scene. Hidden zones and those being destroyed are passed over in both searches, so null
        // means that no zone is on show.
        for (auto& ch : stage->HLSlicesRuntimeParent->children())
            if (auto* z = ch->GetComponent<HSV3ZoneCtrl>(); z && !ch->IsDestroying() && ch->activeSelf()) return z;
        for (HSV3ZoneCtrl* z : eng::SceneManager::FindObjectsOfType<HSV3ZoneCtrl>())
            if (!z->gameObject()->IsDestroying() && z->gameObject()->activeSelf()) return z;
        return nullptr;
    }
    // Each entry is a tip key with the seconds it was asked to show for, in call order.
    std::vector<std::pair<std::string, float>> shownTips;
    // The hand's tips, recorded.
    struct TipsHand : EffectsHand {
        std::vector<std::pair<std::string, float>>* out = nullptr;
        void ShowTip(const std::string& key, float s) override { out->push_back({key, s}); }
    } tipsHand;
};

TEST_F(SpawnMoveTest, ACalledEnemyJumpsFromTheCallerToAFreeCellWithinTwoElseThreeAndActsLast) {
    struct Case {
        std::vector<Crdnt> blocked;
        int minDist, maxDist;
    };
    // (4, 4) in the open; then every cell within 2 of it blocked.
    std::vector<Crdnt> ring;
    for (Crdnt c : GridMapUtils::GetAllGridsRadius({4, 4}, 2, true)) ring.push_back(c);
    // In the open, the wolf may land 1 or 2 blocks away. With the ring closed, only the fallback
    // distance is left, so the lower and upper bounds are both 3.
    for (const Case& k : {Case{{}, 1, 2}, Case{ring, 3, 3}}) {
        for (Crdnt c : k.blocked) Block(c);
        auto* caller = Thing<Enemy>("Caller", {4, 4});
        caller->HPMax = caller->HPCurr = 10;
        // Counted after the caller is placed, so the rise by one is the called enemy alone.
        const size_t before = stage->GetAllEnemies(true).size();
        Run("LEA_SpawnEnemyFromMe", caller, "Enemy010_Wolf");
        auto enemies = stage->GetAllEnemies(true);
        ASSERT_EQ(enemies.size(), before + 1);
        // Reading the last entry also checks the order: a newcomer put anywhere else in the list
        // would fail the name check below.
        Enemy* wolf = enemies.back();
        EXPECT_EQ(wolf->NameKey, "e_010_wolf");
        EXPECT_TRUE(wolf->IsBornOnFighting);
        EXPECT_EQ(wolf->PrefabFrom, "Prefabs/Enemies/Enemy010_Wolf");
        // The wolf is born on the caller's own cell and leaves it by a move act, so its landing
        // cell can be read only after the frames below.
        EXPECT_EQ(wolf->Crdnt, (Crdnt{4, 4}));
        Frames(24);  // 0.3 s and a few frames
        const int d = GridMapUtils::GetBlockCntDistance(wolf->Crdnt, {4, 4});
        EXPECT_GE(d, k.minDist);
        EXPECT_LE(d, k.maxDist);
        EXPECT_FALSE(wolf->ActMgr->IsRunningThis("AAMoveTo"));
        // Clear the board for the next case.
        for (auto& ch : stage->OnFloorThingRuntimeParent->children())
            if (ch->name() == "Block" || ch.get() == caller->gameObject() || ch.get() == wolf->gameObject())
                eng::Destroy(ch.get());
        // Destroyed things need these frames to go, or the first case's wolf and caller would
        // still be on the board in the second.
        Frames(2);
    }
}

TEST_F(SpawnMoveTest, ANameWithoutAnEnemyTemplateIsOneLineAndNothing) {
    LogCapture log(eng::LogLevel::Error);
    // The count is compared with the one before the call, so the enemies already on the stage do
    // not matter.
    const size_t before = stage->GetAllEnemies(true).size();
    Run("LEA_SpawnEnemyFromMe", enemyA, "NoSuchEnemy");
    EXPECT_EQ(stage->GetAllEnemies(true).size(), before);
    EXPECT_EQ(log.Count("LEA_SpawnEnemyFromMe"), 1) << log.Joined();
}

TEST_F(SpawnMoveTest, TheTransportLandsOnAFreeCellAndTheArtifactMarksOnlyEnemiesWithinThree) {
    std::vector<std::string> anims;
    auto session = OwnLandingArtifact(anims);
    artifacts = {"la_c2A_landingAreaAddFireEX"};
    // Every cell but (3, 0) is taken, so the draw is known: enemies at 2 and 5 from it.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const Crdnt c{x, y};
            // Cells that already hold something are not blocked again, and (3, 0) stays the only
            // one free to enter.
            if (c == Crdnt{3, 0} || map->GetOnFloorThingTypeHere<OnFloorThing>(c)) continue;
            Block(c);
        }
    // From the landing cell (3, 0), the near enemy at (3, 2) is 2 blocks away and inside the
    // artifact's reach of 3. The far one at (0, 2) is 3 + 2 = 5 away and must not burn.
    Enemy* near = Thing<Enemy>("Near", {3, 2});
    Enemy* far = Thing<Enemy>("Far", {0, 2});
    for (Enemy* e : {near, far}) e->HPMax = e->HPCurr = 10;
    Frames(1);
    Run("LEA_RndmTransport", player, "");
    Frames(40);
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 0}));
    EXPECT_TRUE(near->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_onFire"));
    EXPECT_FALSE(far->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_onFire"));
    // One landing plays the artifact's animation once, however many enemies it marks.
    EXPECT_EQ(anims, std::vector<std::string>{"la_c2A_landingAreaAddFireEX"});
}

TEST_F(SpawnMoveTest, NoEnterableCellLeavesTheTargetWithOneLine) {
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (!map->GetOnFloorThingTypeHere<OnFloorThing>({x, y})) Block({x, y});
    LogCapture log(eng::LogLevel::Warning);
    // The player's own cell is not a destination, so on a full board the effect logs one warning
    // and registers no move.
    Run("LEA_RndmTransport", player, "");
    EXPECT_EQ(log.Count("LEA_RndmTransport"), 1) << log.Joined();
    EXPECT_FALSE(player->ActMgr->IsRunningThis("AAMoveTo"));
}

TEST_F(SpawnMoveTest, ThePlayerPicksWhereTheTargetGoesAndTheClickEndsOnlyTheEffectsHold) {
    Enemy* e = Thing<Enemy>("Target", {5, 5});
    e->HPMax = e->HPCurr = 10;
    Run("LEA_LetEnemyMove", e, "2");
    // The first of these frames starts the registered act; by the end both the zone and the hold
    // on the target are up.
    Frames(2);
    HSV3ZoneCtrl* zone = MoveZone();
    ASSERT_TRUE(zone);
    // Radius 2 gives 4 cells at distance 1 and 8 at distance 2. The target's own cell is not
    // offered, which makes 12, and around (5, 5) all of them lie on the board.
    EXPECT_EQ(zone->HLSlices.size(), 12u);
    // The target is held while the player chooses, so it has exactly one hold until the click.
    EXPECT_EQ(e->ActMgr->GetRunningActAmt("AAJustHold"), 1);
    ASSERT_FALSE(shownTips.empty());
    EXPECT_EQ(shownTips[0].first, "tip_selectCPMoveTo");
    EXPECT_FLOAT_EQ(shownTips[0].second, 3.0f);
    // (5, 7) is 2 blocks from (5, 5), at the edge of the range but still among the slices.
    HighlightSliceV3* pick = zone->GetHLSliceByCrdnt({5, 7});
    ASSERT_TRUE(pick && pick->OnClick);
    pick->OnClick(pick);
    Frames(20);
    Frames(30);
    EXPECT_EQ(e->Crdnt, (Crdnt{5, 7}));
    // The click has to release the hold and take the zone away; a hold left running would keep the
    // target stuck after its move.
    EXPECT_FALSE(e->ActMgr->IsRunningThis("AAJustHold"));
    EXPECT_EQ(MoveZone(), nullptr);
}

TEST_F(SpawnMoveTest, AWalledInTargetOnlyShowsCanNotMove) {
    Enemy* e = Thing<Enemy>("Target", {4, 4});
    // With range 1 the four neighbours are the only possible cells, so blocking them leaves
    // nothing to offer, and neither zone nor hold may appear.
    for (Crdnt c : GridMapUtils::GetNB4Grid({4, 4}, false)) Block(c);
    Run("LEA_LetEnemyMove", e, "1");
    Frames(2);
    EXPECT_EQ(MoveZone(), nullptr);
    EXPECT_FALSE(e->ActMgr->IsRunningThis("AAJustHold"));
    // This tip is found as translated text in the fight's own list, while the hand's recorder
    // keeps untranslated keys.
    EXPECT_EQ(std::count(tips.begin(), tips.end(), eng::Localization::Translate("ui_tips_canNotMove")), 1);
}

// The three options are countdowns of 2, 3 and 4. The damage shown grows by 5 a step for the plain
// bomb, 13, 18, 23, and by 6 for the plus one, 16, 22, 28. A second hold on the player, not made
// by the effect, shows that the choice ends the effect's own hold and no other.
TEST_F(SpawnMoveTest, TheTimebombOffersThreeCountdownsHoldsThePlayerAndTheChoiceEndsOnlyItsHold) {
    struct Case {
        const char* param;
        std::vector<int> damages;
        const char* state;
    };
    int round = 0;
    for (const Case& k : {Case{"", {13, 18, 23}, "hs_actDebuff_timebomb"},
                          Case{"plus", {16, 22, 28}, "hs_actDebuff_timebombPlus"}}) {
        // Each round gets a new target, so a bomb from the round before cannot satisfy the checks.
        Enemy* target = Thing<Enemy>("Bombed" + std::to_string(round++), {5, 5});
        std::vector<TileOptionChoice> shown;
        Crdnt shownAt{-1, -1};
        bool cancel = true;
        // A local struct cannot use the variables of the function around it, so the call is passed
        // on to a lambda that can. Returning true tells the effect that the menu was shown.
        struct MenuRecorder : TileOptions {
            std::function<void(Crdnt, std::vector<TileOptionChoice>, bool)> seen;
            bool ShowOptions(Crdnt at, std::vector<TileOptionChoice> o, bool withCancel) override {
                seen(at, std::move(o), withCancel);
                return true;
            }
        } menu;
        menu.seen = [&](Crdnt at, std::vector<TileOptionChoice> o, bool withCancel) {
            shownAt = at;
            shown = std::move(o);
            cancel = withCancel;
        };
        TileOptions::Use(&menu);
        // Registered before the effect runs, so the player has two holds while the menu is open
        // and this one must be left at the end.
        auto other = std::make_shared<AAJustHold>();  // somebody else's hold on the player
        player->ActMgr->RegisterAndRun(other, nullptr, nullptr);
        Run("LEA_PlantTimebomb", target, k.param);
        Frames(2);
        ASSERT_EQ(shown.size(), 3u) << k.param;
        EXPECT_EQ(shownAt, (Crdnt{5, 5}));
        EXPECT_FALSE(cancel);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(shown[i].Param.IntParam, static_cast<int>(i) + 2);
            EXPECT_EQ(LEA_PlantTimebomb::ShownDamage(static_cast<int>(i) + 2, std::string(k.param) == "plus"),
                      k.damages[i]);
            EXPECT_NE(shown[i].Txt.find(std::to_string(k.damages[i])), std::string::npos) << shown[i].Txt;
        }
        EXPECT_EQ(player->ActMgr->GetRunningActAmt("AAJustHold"), 2);
        // Index 1 is the middle option with a countdown of 3, the number checked below both in the
        // effect sent and in the state held.
        shown[1].Handler(shown[1]);
        // The effect reaches the target during the handler call, so it is read here before a frame
        // passes. The list is checked first because back() needs an entry.
        ASSERT_FALSE(target->toRcvActEffRecsThisFrame.empty());
        auto& eff = target->toRcvActEffRecsThisFrame.back()->TriggerAndEffects.front()->EffList.front();
        EXPECT_EQ(eff->BuffDebuffToHold->KeyName, k.state);
        EXPECT_EQ(eff->BuffDebuffToHold->OvCountdownInt, 3);
        Frames(2);
        EXPECT_EQ(player->ActMgr->GetRunningActAmt("AAJustHold"), 1);
        EXPECT_TRUE(other->isRunning);
        // A missing state gives -1, so the test fails on the comparison and does not read through
        // null.
        EXPECT_EQ(target->ActBuffDebuffHSMgr->GetHSByKey(k.state) ? target->ActBuffDebuffHSMgr->GetHSByKey(k.state)->GetCountdownInt() : -1, 3);
        // Ending the outside hold brings the player back to none, so the next round again counts
        // exactly two.
        other->EndRun();
        Frames(2);
    }
}

TEST_F(SpawnMoveTest, WithoutATileOptionMenuTheTimebombHoldsNothing) {
    LogCapture log(eng::LogLevel::Warning);
    // With no menu there is nobody to make the choice that would end the hold, so the effect must
    // give up with one warning before it holds the player.
    Run("LEA_PlantTimebomb", enemyA, "");
    Frames(2);
    EXPECT_FALSE(player->ActMgr->IsRunningThis("AAJustHold"));
    EXPECT_EQ(log.Count("LEA_PlantTimebomb"), 1);
}

TEST_F(SpawnMoveTest, ABubbleTakesAFreeAxisNeighbourWithoutFireThenTheBlockThenRadiusTwoAndThree) {
    Enemy* t = Thing<Enemy>("Popper", {4, 4});
    // Built directly and not by name, because the test calls Candidates itself, step by step,
    // before running the effect.
    LEA_SpawnBubbleFromMe pop;
    pop.Init(t, "");
    Thing<TrapFire>("Fire", {4, 5});
    // Both sides are sorted, so the test fixes which cells are offered and not their order.
    auto sorted = [](std::vector<Crdnt> v) {
        std::sort(v.begin(), v.end(), [](Crdnt a, Crdnt b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return v;
    };
    // (4, 5) is the fourth axis neighbour and is missing because of the fire on it.
    EXPECT_EQ(sorted(pop.Candidates()), sorted({{4, 3}, {5, 4}, {3, 4}}));
    for (Crdnt c : {Crdnt{4, 3}, Crdnt{5, 4}, Crdnt{3, 4}}) Block(c);
    EXPECT_EQ(sorted(pop.Candidates()), sorted({{5, 5}, {5, 3}, {3, 5}}));  // (3, 3) holds the player
    for (Crdnt c : {Crdnt{5, 5}, Crdnt{5, 3}, Crdnt{3, 5}}) Block(c);
    // The diagonal cells are 2 blocks away too but are blocked by now, or held by the player, so
    // only the four straight cells at distance 2 remain.
    EXPECT_EQ(sorted(pop.Candidates()), sorted({{4, 6}, {4, 2}, {6, 4}, {2, 4}}));
    for (Crdnt c : {Crdnt{4, 6}, Crdnt{4, 2}, Crdnt{6, 4}, Crdnt{2, 4}}) Block(c);
    const auto three = pop.Candidates();
    ASSERT_FALSE(three.empty());
    for (Crdnt c : three) EXPECT_EQ(GridMapUtils::GetBlockCntDistance(c, {4, 4}), 3);
    // The shipped bubble pops on the popper's cell and floats to a cell three away; it lasts two
    // environment steps.
    pop.RunEffect();
    std::vector<TrapPoisonBubble*> bubbles = map->GetAllOnMapByType<TrapPoisonBubble>();
    ASSERT_EQ(bubbles.size(), 1u);
    // The bubble goes away during this test, so it is followed by a Ref that can be checked after
    // its end.
    eng::Ref<TrapPoisonBubble> bubble(bubbles.front());
    EXPECT_TRUE(bubble->SkipMove);
    Frames(24);
    EXPECT_EQ(GridMapUtils::GetBlockCntDistance(bubble->Crdnt, {4, 4}), 3);
    bubble->RefreshOnMyTurnStart();
    Frames(2);
    // The first turn start must leave the bubble alive; this also guards the second call, which
    // goes through the same Ref.
    ASSERT_TRUE(bubble);
    bubble->RefreshOnMyTurnStart();
    Frames(2);
    // Both endings pass: the object is already gone, or it is still there but marked for
    // destruction.
    EXPECT_FALSE(bubble && !bubble->IsDestroying());
}
