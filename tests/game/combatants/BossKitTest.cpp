// The bosses' kit on the fixture fight with the shipped templates: the bear's monitor, the witch's
// cauldron (bats, bubbles, its zone, its distance damage and its leap), the witch's set-up and the
// wolves' howl.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/EnemyMonitorMgr.h"
#include "game/combatants/SPDebutCtrl.h"
#include "game/combatants/Servitor_Guo.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActsHitBornAttack.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TrapPoisonBubble.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/map/BornParam.h"
#include "game/map/FloorKinds.h"
#include "game/map/HighlightTiles.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"
#include "support/GameCtrlTap.h"
#include "support/LogCapture.h"

namespace {

// The common ground of the boss tests: helpers that put things and foes on the board, run a card's
// extra dealer by name and read held states. The tests set HP, floors and cells directly and then
// step frames, so waits are checked by frame counts; the marks in the tests fit 60 frames a
// second.
class BossKitTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        RegisterRuleTables();
        // The current deck is a plain pointer to the fixture's own member, so TearDown has to take
        // it back before the fixture goes.
        FightDeck::SetCurrent(&deck);
    }
    void TearDown() override {
        FightDeck::SetCurrent(nullptr);
        // A test may have put in a lambda that owns its session; dropping it here frees that
        // session and keeps it out of the next test.
        TestGameCtrl().GetSessionData = nullptr;
        FightFixture::TearDown();
    }
    // The name matters: the bat test finds its obstacles by it when it clears the board.
    void Block(Crdnt c) { Thing<OnFloorThing>("Block", c)->CanStepIn = false; }
    // The key and the HP are written after the creature has been made, so code that depends on
    // them has to run later, as RefreshOnPlayStart does in the tests that call it. Maximum and
    // current HP start equal.
    template <class T = Enemy>
    T* Foe(const std::string& name, Crdnt at, const std::string& key = "", int hp = 10) {
        T* e = Thing<T>(name, at);
        e->NameKey = key;
        e->HPMax = e->HPCurr = hp;
        return e;
    }
    // Bats are told by the template they were made from, so the test does not depend on the names
    // given at birth.
    std::vector<Enemy*> Bats() {
        std::vector<Enemy*> out;
        for (Enemy* e : stage->GetAllEnemies(true))
            if (e->PrefabFrom == Servitor_Guo::kBatTemplate) out.push_back(e);
        return out;
    }
    // Parameters are parsed before the dealer runs. It gets no card, only the owner, so it suits
    // dealers that can do without one. The assertion ends this helper alone; the calling test goes
    // on after it.
    static void Dealer(const std::string& cls, const std::string& param, Creature* owner) {
        auto d = ObjectMaker::MakeObjectByName<ICardV3PlayExtraDealer>(cls);
        ASSERT_TRUE(d) << cls;
        d->ParseStrParams(param);
        d->DealCardPlay(nullptr, owner);
    }
    // A missing state gives -1 and -1, so a comparison fails with readable numbers instead of
    // reading through a null pointer.
    static std::pair<int, int> ValueAndCountdown(Creature* c, const std::string& key) {
        auto hs = c->ActBuffDebuffHSMgr->GetHSByKey(key);
        if (!hs) return {-1, -1};
        return {hs->RuntimeEffectValue, hs->RuntimeCountdownInt};
    }
    FightDeck deck;
};

// ---- the bear's monitor ----

TEST_F(BossKitTest, ACubDyingBringsTheHowlASecondLaterAndTheRageOnceWhileTheStageIsBusy) {
    Enemy* bear = Foe("Bear", {5, 5}, "e_boss_bear", 100);
    bear->gameObject()->AddComponent<BigBearBossMonitorMgr>();
    Enemy* cub = Foe("Cub", {2, 2}, "e_servitor_smallBear");
    Enemy* cub2 = Foe("Cub2", {2, 4}, "e_servitor_smallBear");
    Frames(30);
    EXPECT_TRUE(stage->IsNothingRunningByAction(true));  // nothing while the cubs live
    // The HP is written directly, with no hit and no death act, so the monitor has to notice the
    // change by itself.
    cub->HPCurr = 0;
    Frames(1);  // the frame the monitor sees it
    auto* monitor = bear->GetComponent<BigBearBossMonitorMgr>();
    // The monitor is finished as soon as it has seen the death, long before the howl and the rage.
    // That is why the second cub's death below starts nothing.
    ASSERT_TRUE(monitor->hasFinishMonitor);
    // 55 frames are just under a second: no roar yet, but the stage already counts as busy, so the
    // fight cannot move on in the pause.
    Frames(55);
    EXPECT_EQ(Count(sounds, "ActorSounds/Bear/BearAngerRoar"), 0);
    EXPECT_FALSE(stage->IsNothingRunningByAction(true));
    Frames(10);  // 1 s after
    EXPECT_EQ(Count(sounds, "ActorSounds/Bear/BearAngerRoar"), 1);
    EXPECT_FALSE(bear->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_angerPerRound"));
    // 145 frames after the death was seen, just short of the 150 that make 2.5 s.
    Frames(80);
    EXPECT_FALSE(stage->IsNothingRunningByAction(true));
    EXPECT_FALSE(bear->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_angerPerRound"));
    Frames(20);  // 2.5 s after
    EXPECT_EQ(ValueAndCountdown(bear, "hs_actBuff_angerPerRound"), (std::pair{2, 99}));
    // The rage's own 2/1 on being given, then the bear's 4/1, added up by the anger's rules.
    EXPECT_EQ(ValueAndCountdown(bear, "hs_actBuff_anger"), (std::pair{6, 2}));
    // The stage comes free shortly after the rage is given, not in the same frame for certain,
    // hence the small allowance.
    EXPECT_TRUE(FramesUntil([&] { return stage->IsNothingRunningByAction(true); }, 10));
    // A second cub's death later changes nothing.
    cub2->HPCurr = 0;
    // Longer than the whole sequence of about 150 frames, so a second howl would have been heard
    // by now.
    Frames(200);
    EXPECT_EQ(Count(sounds, "ActorSounds/Bear/BearAngerRoar"), 1);
    EXPECT_TRUE(stage->IsNothingRunningByAction(true));
}

// ---- the cauldron ----

TEST_F(BossKitTest, BatsNeedEnoughFreeCellsAndLandAmongTheFiveNearestToThePlayer) {
    // Only (4, 7) is free within 3 of the cauldron: no bat at all.
    {
        auto* guo = Foe<Servitor_Guo>("Guo", {4, 5}, "e_servitor_guo");
        for (Crdnt c : GridMapUtils::GetAllGridsRadius({4, 5}, 3, true))
            if (c != Crdnt{4, 7} && map->CanStepInto(c)) Block(c);
        // Two bats are asked for and there is room for one: the call gives up as a whole and does
        // not bring a single bat.
        guo->PopBat(2);
        EXPECT_TRUE(Bats().empty());
    }
    // The first part's obstacles and cauldron are cleared by name; the player and the rest of the
    // board stay. The frames after the loop let the destruction finish.
    for (auto& ch : stage->OnFloorThingRuntimeParent->children())
        if (ch->name() == "Block" || ch->name() == "Guo") eng::Destroy(ch.get());
    Frames(2);
    // Ten free cells within 2 of (4, 4); by walking path to the player on (3, 3) two are 1 away,
    // four 2, two 3 and two 4. The four farthest and one at 2 are dropped.
    auto* guo = Foe<Servitor_Guo>("Guo", {4, 4}, "e_servitor_guo");
    Block({6, 4});
    std::vector<Crdnt> landed;
    // The landing cells may differ from call to call, so six rounds of two bats give twelve
    // samples.
    for (int round = 0; round < 6; ++round) {
        guo->PopBat(2);
        Frames(30);
        auto bats = Bats();
        ASSERT_EQ(bats.size(), 2u);
        for (Enemy* b : bats) {
            EXPECT_TRUE(b->IsBornOnFighting);
            landed.push_back(b->Crdnt);
            // The bats go after each round, so the next one finds the same free cells and again
            // counts two.
            eng::Destroy(b->gameObject());
        }
        Frames(2);
    }
    // The five nearest are the two cells at 1 and three of the four at 2, so 2 is the upper limit.
    // Block distance is never longer than the walking path, so it can stand in for it here.
    for (Crdnt c : landed) EXPECT_LE(GridMapUtils::GetBlockCntDistance(c, {3, 3}), 2) << c.x << "," << c.y;
    // The two bats of one round do not share a cell.
    EXPECT_EQ(landed[0] == landed[1], false);
}

TEST_F(BossKitTest, BubblesSkipFiresBubblesAndTheCauldronAndSpillToTheBlock) {
    auto* guo = Foe<Servitor_Guo>("Guo", {4, 4}, "e_servitor_guo");
    // With the bubble and the block below, this takes three of the four cells beside the cauldron,
    // each for a different reason.
    Thing<TrapFire>("Fire", {4, 5});
    Thing<TrapPoisonBubble>("Old", {3, 4});
    Block({4, 3});
    // The cross leaves one cell, (5, 4): the 3 by 3 block gives four with the player's cell out.
    guo->PopBubble(4);
    Frames(30);
    std::vector<Crdnt> cells;
    // The bubble placed by hand is left out by its name, so the list holds the new ones.
    for (TrapPoisonBubble* b : map->GetAllOnMapByType<TrapPoisonBubble>())
        if (b->gameObject()->name() != "Old") cells.push_back(b->Crdnt);
    // Sorted by x and then y, as the order in which the bubbles pop is not part of the rule.
    std::sort(cells.begin(), cells.end(), [](Crdnt a, Crdnt b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // (5, 4) is the free cell of the cross; the other three are corners of the block. The fourth
    // corner, (3, 3), is the player's.
    EXPECT_EQ(cells, (std::vector<Crdnt>{{3, 5}, {5, 3}, {5, 4}, {5, 5}}));
    // LEA_SpawnBubbleFromMe on the cauldron pops its four; with no room nothing pops.
    for (Crdnt c : GridMapUtils::GetAllGridsRadius({4, 4}, 3, true))
        if (map->CanStepInto(c)) Block(c);
    auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEA_SpawnBubbleFromMe");
    e->Init(guo, "");
    e->RunEffect();
    // Four from the first call and the old one: the effect ran on a full board and added none.
    EXPECT_EQ(map->GetAllOnMapByType<TrapPoisonBubble>().size(), 5u);
}

TEST_F(BossKitTest, TheCauldronIsImmortalAndShowsItsReachOnlyWithTheBoneInHand) {
    auto* guo = Foe<Servitor_Guo>("Guo", {4, 4}, "e_servitor_guo");
    // The immortality is checked after this call, which is the fight's start for the cauldron.
    guo->RefreshOnPlayStart();
    EXPECT_TRUE(guo->IsImmortal);
    // Without the bone in the current deck's hand the call makes no zone at all, rather than an
    // empty one.
    guo->ShowHighlightActionZone();
    EXPECT_FALSE(guo->actionHLZoneCtrl);
    auto bone = std::make_shared<CardV3Define>();
    bone->Base.LocNameKey = "spc_witchBone";
    deck.Hand.push_back(bone);
    guo->ShowHighlightActionZone();
    ASSERT_TRUE(guo->actionHLZoneCtrl);
    const auto infos = guo->actionHLZoneCtrl->GetAllInfoInSlices();
    // The cells at a block distance of 1, 2 and 3 number 4 + 8 + 12 = 24. From (4, 4) all of them
    // lie on the 8 by 8 board, so none is cut off by an edge.
    EXPECT_EQ(infos.size(), 24u);
    for (const auto& i : infos) {
        EXPECT_EQ(i.SliceName, "EnemyPreview_Att");
        EXPECT_GE(GridMapUtils::GetBlockCntDistance(i.Crdnt, {4, 4}), 1);
        EXPECT_LE(GridMapUtils::GetBlockCntDistance(i.Crdnt, {4, 4}), 3);
    }
}

TEST_F(BossKitTest, TheCauldronStrikesByDistanceAndAMalformedParameterIsOneLine) {
    auto* guo = Foe<Servitor_Guo>("Guo", {5, 4}, "e_servitor_guo");
    Enemy* near = Foe("Near", {4, 5}, "", 20);  // 2 from the cauldron
    Enemy* far = Foe("Far", {3, 5}, "", 20);    // 3 from it
    for (Enemy* t : {near, far}) {
        auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEA_DamageByGuoDistance");
        ASSERT_TRUE(e);
        // The first number is the reach and the second the damage. Near at distance 2 loses 5 of
        // its 20; Far at 3 loses nothing. The cauldron is not passed in: the effect finds it on
        // the stage.
        e->Init(t, "2;5");
        e->RunEffect();
    }
    Frames(3);
    EXPECT_EQ(near->HPCurr, 15);
    EXPECT_EQ(far->HPCurr, 20);
    // Opened after the two good runs, so the count below belongs to the malformed ones.
    LogCapture log(eng::LogLevel::Error);
    // One number too few, nothing at all, and a text in place of a number: each is reported once
    // and none of them does damage.
    for (const char* bad : {"2", "", "x;5"}) {
        auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEA_DamageByGuoDistance");
        e->Init(near, bad);
        e->RunEffect();
    }
    Frames(3);
    EXPECT_EQ(near->HPCurr, 15);
    EXPECT_EQ(log.Count("LEA_DamageByGuoDistance"), 3) << log.Joined();
    (void)guo;
}

TEST_F(BossKitTest, TheLeapSparesThePlayersLastWayOutAndTheBoneGoesIntoTheDrawPile) {
    auto* guo = Foe<Servitor_Guo>("Guo", {6, 6}, "e_servitor_guo");
    Enemy* witch = Foe("Witch", {7, 0}, "e_boss_witch", 50);
    // Of the player's cross only (3, 4) is free; the block's (2, 2) is free as well.
    for (Crdnt c : GridMapUtils::GetNB8Grid({3, 3}, false))
        if (c != Crdnt{3, 4} && c != Crdnt{2, 2}) Block(c);
    // The card index has a bone: after the leap and the player's wait it is in the draw pile.
    auto loader = std::make_shared<CardV3ConfLoader>();
    auto bone = std::make_shared<CardV3Define>();
    bone->Base.LocNameKey = "spc_witchBone";
    loader->Dict["spc_witchBone"] = bone;
    // The loader is a global that outlives the test, so it is set back to null below.
    GameAPPGlobal::CardV3Loader = loader;
    // The pile is counted anew at each call, and empty entries are skipped.
    const auto bones = [&] {
        return std::count_if(deck.ToDrawList.begin(), deck.ToDrawList.end(),
                             [](const auto& c) { return c && c->Base.LocNameKey == "spc_witchBone"; });
    };
    Dealer("CardPlayEXDlr_E_MoveGuo", "", witch);
    Frames(60);
    // Cells farther from the player are free too, yet the leap picks the one in the block around
    // the player. It passes over (3, 4), because taking it would close the player's cross.
    EXPECT_EQ(guo->Crdnt, (Crdnt{2, 2}));
    // The leap is over at 60 frames, but the bone comes later: it is there at 120.
    EXPECT_EQ(bones(), 0);
    Frames(60);
    EXPECT_EQ(bones(), 1);
    // Without the card in the index: one error line and no card.
    loader->Dict.clear();
    LogCapture log(eng::LogLevel::Error);
    Dealer("CardPlayEXDlr_E_MoveGuo", "", witch);
    // As long as the leap and the wait together, so a late card or error would have shown up.
    Frames(120);
    EXPECT_EQ(bones(), 1);
    EXPECT_EQ(log.Count("spc_witchBone"), 1) << log.Joined();
    GameAPPGlobal::CardV3Loader = nullptr;
    // No cell within 5 of the player: the cauldron stays.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (map->CanStepInto({x, y})) Block({x, y});
    // Read here and not taken from the first leap, since the second one may have moved the
    // cauldron again.
    const Crdnt before = guo->Crdnt;
    Dealer("CardPlayEXDlr_E_MoveGuo", "", witch);
    Frames(60);
    EXPECT_EQ(guo->Crdnt, before);
}

// ---- the witch ----

TEST_F(BossKitTest, TheWitchAdaptsHerHPAndCardsToTheCharactor) {
    // hp and mark are the values expected after the start. The witch begins each row with 250 HP
    // and the plain card keys.
    struct Case {
        const char* category;
        const char* charactor;
        int hp;
        const char* mark;
    };
    // In these rows the HP follows the character and the cards follow the category:
    // Warrior_Defense gives 225 and Warrior_Hero leaves 250, but both keep the plain cards. The
    // wizard and the trickster get the B cards.
    for (const Case& k : {Case{"Warrior", "Warrior_Defense", 225, "ec_witch_mark"},
                          Case{"Wizard", "Wizard_Lightning", 230, "ec_witch_markB"},
                          Case{"Warrior", "Warrior_Hero", 250, "ec_witch_mark"},
                          Case{"Trickster", "Trickster_A", 250, "ec_witch_markB"}}) {
        SCOPED_TRACE(k.charactor);
        auto run = std::make_shared<GameSessionData>();
        run->CharactorCategoryKey = k.category;
        run->CharactorNameKey = k.charactor;
        // The lambda holds the session by shared pointer, so it stays alive as long as the hook
        // needs it.
        TestGameCtrl().GetSessionData = [run] { return run.get(); };
        auto* witch = Foe<Boss_Witch>("Witch", {7, 0}, "e_boss_witch", 250);
        // The third card has no B form in these rows; it shows that other keys and their order are
        // left alone.
        witch->CardKeysForAI = {"ec_witch_mark", "ec_witch_moveGuo", "ec_witch_hex"};
        witch->RefreshOnPlayStart();
        EXPECT_EQ(witch->HPMax, k.hp);
        EXPECT_EQ(witch->CardKeysForAI[0], k.mark);
        EXPECT_EQ(witch->CardKeysForAI[1], std::string(k.mark) == "ec_witch_mark" ? "ec_witch_moveGuo" : "ec_witch_moveGuoB");
        EXPECT_EQ(witch->CardKeysForAI[2], "ec_witch_hex");
        // The witch is removed before the next row puts a new one on the same cell.
        eng::Destroy(witch->gameObject());
        Frames(2);
    }
}

// ---- the wolves' howl ----

TEST_F(BossKitTest, TheHowlEnragesTheLivingWolvesOnly) {
    Enemy* wolf = Foe("Wolf", {5, 5}, "e_010_wolf");
    Enemy* were = Foe("Were", {5, 2}, "e_elite_002_werewolf");
    // The howler's key differs from the common wolf's, and it still enrages itself along with the
    // others.
    Enemy* howler = Foe("Howler", {2, 2}, "xe_010_wolf");
    Enemy* dead = Foe("Dead", {2, 5}, "e_010_wolf");
    // The dead wolf is still on the stage, so the dealer has to look at the HP and not just at who
    // is there.
    dead->HPCurr = 0;
    Enemy* goblin = Foe("Goblin", {6, 3}, "e_008_goblin");
    // The parameter is the value of the anger; the countdown of 1 is the dealer's own.
    Dealer("CardPlayEXDlr_E_Wolf_Howl", "2", howler);
    for (Enemy* e : {wolf, were, howler}) EXPECT_EQ(ValueAndCountdown(e, "hs_actBuff_anger"), (std::pair{2, 1}));
    for (Enemy* e : {dead, goblin}) EXPECT_FALSE(e->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_anger"));
}

}  // namespace

// ---- the yeti's roar and the golem's pillars ----

namespace {

class BoardRoarTest : public BossKitTest {
protected:
    // Every cell that can be entered or holds a creature reaches every other such cell.
    bool BoardConnected() {
        // A creature's cell counts as open because the creature can move away. Otherwise one
        // standing in a narrow passage would seem to split the board.
        std::vector<Crdnt> open;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (map->CanStepInto({x, y}) || map->GetOnFloorThingTypeHere<Creature>({x, y})) open.push_back({x, y});
        if (open.empty()) return true;
        // A cell is marked as seen when it is queued, not when it is taken out. So it enters the
        // list once, and the walk ends after at most 64 cells.
        std::vector<Crdnt> seen{open.front()}, todo{open.front()};
        while (!todo.empty()) {
            const Crdnt c = todo.back();
            todo.pop_back();
            // Side neighbours only: two open cells that touch at a corner are not connected.
            // Neighbours outside the board drop out because they are not in the open list.
            for (Crdnt n : GridMapUtils::GetNB4Grid(c, false))
                if (std::find(open.begin(), open.end(), n) != open.end() &&
                    std::find(seen.begin(), seen.end(), n) == seen.end()) {
                    seen.push_back(n);
                    todo.push_back(n);
                }
        }
        // Only open cells enter the seen list, so equal sizes mean that the walk reached all of
        // them.
        return seen.size() == open.size();
    }
};

}  // namespace

TEST_F(BoardRoarTest, TheYetiCracksTheIceAroundAndUnderItWithoutAStepInEffect) {
    // One tile under the yeti, one beside it and one far away, which has to stay whole.
    for (Crdnt c : {Crdnt{5, 5}, Crdnt{5, 6}, Crdnt{1, 1}}) map->ChangeFloorRuntime(c, "Ice");
    Frames(2);
    Enemy* yeti = Foe("Yeti", {5, 5}, "e_022_yeti", 30);
    Dealer("CardPlayEXDlr_E_Yeti_roar", "3", yeti);
    EXPECT_EQ(ValueAndCountdown(yeti, "hs_actBuff_anger"), (std::pair{3, 1}));
    Frames(30);
    EXPECT_NE(dynamic_cast<IceTile*>(map->GetFloorGOByCrdnt({5, 5})), nullptr);  // not before 0.7 s
    // 50 frames in all, about 0.83 s, so the 0.7 s are over.
    Frames(20);
    for (Crdnt c : {Crdnt{5, 5}, Crdnt{5, 6}})
        EXPECT_NE(dynamic_cast<IceCrackedTile*>(map->GetFloorGOByCrdnt(c)), nullptr) << c.x << "," << c.y;
    EXPECT_NE(dynamic_cast<IceTile*>(map->GetFloorGOByCrdnt({1, 1})), nullptr);
    // Time for a step-in effect of the cracked tile under the yeti to show itself; its place and
    // HP are then still the same.
    Frames(30);
    EXPECT_EQ(yeti->Crdnt, (Crdnt{5, 5}));
    EXPECT_EQ(yeti->HPCurr, 30);
}

TEST_F(BoardRoarTest, TenPillarsInTheFirstRoundSixToEightLaterAndTheBoardStaysConnected) {
    Enemy* golem = Foe("Golem", {7, 7}, "e_runeGolem", 50);
    // Made an int so that the differences below are signed.
    const auto pillars = [&] { return static_cast<int>(map->GetAllOnMapByType<OFTC_UnstablePillar>().size()); };
    // No round loop exists yet, and the dealer takes this for the first round.
    Dealer("CardPlayEXDlr_SummonUnstablePillar", "", golem);
    Frames(3);
    EXPECT_EQ(pillars(), 10);
    EXPECT_TRUE(BoardConnected());
    bool beside = false;
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (map->GetOnFloorThingTypeHere<OFTC_UnstablePillar>(c)) beside = true;
    EXPECT_TRUE(beside);
    // The golem is held by a wait act while the pillars come up.
    EXPECT_TRUE(golem->ActMgr->IsRunningThis("AAJustWait"));
    FTRoundCtrl* rounds = AddRoundLoop();
    rounds->RoundNum = 3;
    // With room on the board each later call raises 6 to 8; once room runs out, fewer.
    for (int i = 0; i < 3; ++i) {
        // Counted before each call, since the pillars of earlier calls stay on the board.
        const int before = pillars();
        Dealer("CardPlayEXDlr_SummonUnstablePillar", "", golem);
        Frames(3);
        // The lower limit is checked for the first of the three calls, when 10 pillars stand; the
        // upper limit of 8 and the connection hold for all three.
        if (i == 0) {
            EXPECT_GE(pillars() - before, 6);
        }
        EXPECT_LE(pillars() - before, 8);
        EXPECT_TRUE(BoardConnected());
    }
}

// ---- the special entrances ----

TEST_F(BossKitTest, ATremorgBornUnderThePlayerHidesThereUnderAWarningWithNoBodyOnTheGrid) {
    // The player leaves its start cell, so the cell offered below must come from where the player
    // is now.
    ASSERT_TRUE(map->TransOnFloorThing(player, {3, 4}));
    Enemy* tremorg = Foe("Tremorg", {6, 6}, "e_028_tremorg", 40);
    auto* debut = tremorg->gameObject()->AddComponent<TremorgDebutCtrl>();
    const auto cells = debut->GetPossibleBornPosList();
    ASSERT_EQ(cells, (std::vector<Crdnt>{{3, 4}}));
    // As the map creates a special-debut arrival: off the grid, its cell set, then the birth act.
    map->RemoveOnFloorThing(tremorg);
    // The cell is written by hand after the removal, so the tremorg knows its place while the grid
    // does not list it there.
    tremorg->Crdnt = cells.front();
    BornParam bp;
    bp.BornPosStyle = DelayToBornOFTInfo::EBornPosStyle::SPDebut;
    // The capture starts at the plain log level, because the line counted below is neither a
    // warning nor an error.
    LogCapture log(eng::LogLevel::Log);
    tremorg->ActMgr->RegisterAndRun(std::make_shared<AABorn>(bp), nullptr, nullptr);
    Frames(3);
    EXPECT_EQ(log.Count("TremorgDebutCtrl : DealOnBorn"), 1);
    EXPECT_TRUE(tremorg->IsHidingSomewhere);
    // The tremorg's own cell is (3, 4), but the grid finds no enemy there, nor at its old cell:
    // the player's cell stays the player's.
    EXPECT_EQ(map->GetOnFloorThingTypeHere<Enemy>({3, 4}), nullptr);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<Enemy>({6, 6}), nullptr);
    ASSERT_TRUE(tremorg->actionEarlyHLZoneCtrl);
    const auto warn = tremorg->actionEarlyHLZoneCtrl->GetAllInfoInSlices();
    ASSERT_EQ(warn.size(), 1u);
    EXPECT_EQ(warn[0].SliceName, "ImpaleWarning");
    EXPECT_EQ(warn[0].Crdnt, (Crdnt{3, 4}));
    // The player can walk away; the warning stays where it arrived.
    ASSERT_TRUE(map->TransOnFloorThing(player, {2, 4}));
    EXPECT_EQ(tremorg->actionEarlyHLZoneCtrl->GetAllInfoInSlices()[0].Crdnt, (Crdnt{3, 4}));
    // With no player there is no cell to offer.
    stage->PlayerRuntime = nullptr;
    EXPECT_TRUE(debut->GetPossibleBornPosList().empty());
    // Put back so that the teardown finds the stage as the fixture set it up.
    stage->PlayerRuntime = player;
}

// ---- the snow bull and the burrowing enemy ----

TEST_F(BossKitTest, TheBullMeltsThickSnowIntoMaximumHPAfterAPauseAndAMalformedParameterIsOneLine) {
    Enemy* bull = Foe("Bull", {5, 5}, "e_iceBull", 30);
    // The bull's own tile and two beside it are in reach. (5, 3) is two cells away and must keep
    // its snow.
    for (Crdnt c : {Crdnt{5, 5}, Crdnt{5, 6}, Crdnt{4, 5}, Crdnt{5, 3}}) map->ChangeFloorRuntime(c, "SnowThick");
    Frames(2);
    auto melt = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEA_BullSnowMeat");
    ASSERT_TRUE(melt);
    melt->Init(bull, "2;3;1");
    melt->RunEffect();
    // Checked before a frame has run: the snow goes at once, and the HP come later.
    for (Crdnt c : {Crdnt{5, 5}, Crdnt{5, 6}, Crdnt{4, 5}})
        EXPECT_EQ(dynamic_cast<SnowThickTile*>(map->GetFloorGOByCrdnt(c)), nullptr) << c.x << "," << c.y;
    EXPECT_NE(dynamic_cast<SnowThickTile*>(map->GetFloorGOByCrdnt({5, 3})), nullptr);  // 2 away
    Frames(40);
    EXPECT_EQ(bull->HPMax, 30);
    Frames(15);  // 0.8 s
    // 30 + 11: the 11 fits the parameter's 2 plus 3 for each of the three melted tiles. The
    // current HP rise by the same amount.
    EXPECT_EQ(bull->HPMax, 41);
    EXPECT_EQ(bull->HPCurr, 41);
    EXPECT_FALSE(stage->IsNothingRunningByAction(true));  // the bull waits 1.3 s in all
    LogCapture log(eng::LogLevel::Error);
    auto bad = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEA_BullSnowMeat");
    // Two numbers where three are needed.
    bad->Init(bull, "2;3");
    bad->RunEffect();
    // Longer than the delay of the good run, so a late gain would be visible by now.
    Frames(80);
    EXPECT_EQ(bull->HPMax, 41);
    EXPECT_EQ(log.Count("LEA_BullSnowMeat"), 1) << log.Joined();
}

TEST_F(BossKitTest, ADrillOutByALakeWarnsTheNearestDryCellOfItsShore) {
    // The player stands in a lake of (3, 3), (3, 4) and (3, 5): the shore's cells nearest to (3, 3)
    // are (2, 3), (4, 3) and (3, 2).
    for (Crdnt c : {Crdnt{3, 3}, Crdnt{3, 4}, Crdnt{3, 5}}) map->ChangeFloorRuntime(c, "Water");
    Frames(2);
    Enemy* worm = Foe("Worm", {6, 6}, "e_019_worm", 20);
    worm->HideMe(false);
    auto drill = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEA_DrillOutLocatePlayer");
    ASSERT_TRUE(drill);
    drill->Init(worm, "");
    drill->RunEffect();
    ASSERT_TRUE(worm->actionEarlyHLZoneCtrl);
    const auto warn = worm->actionEarlyHLZoneCtrl->GetAllInfoInSlices();
    ASSERT_EQ(warn.size(), 1u);
    EXPECT_EQ(warn[0].SliceName, "ImpaleWarning");
    const Crdnt at = warn[0].Crdnt;
    // All three cells are one step from the player, so the test accepts whichever the effect
    // picks.
    const bool nearest = at == Crdnt{2, 3} || at == Crdnt{4, 3} || at == Crdnt{3, 2};
    EXPECT_TRUE(nearest) << at.x << "," << at.y;
    // A second call while the warning stands changes nothing.
    drill->RunEffect();
    // The standing warning is kept and no new cell is drawn, although there were three to choose
    // from.
    EXPECT_EQ(worm->actionEarlyHLZoneCtrl->GetAllInfoInSlices()[0].Crdnt, at);
}

TEST_F(BossKitTest, ATremorgPlacedAtTheStartBeginsWithItsUndergroundDefenceAndOneBornLaterDoesNot) {
    auto loader = std::make_shared<CardV3ConfLoader>();
    auto card = std::make_shared<CardV3Define>();
    auto group = std::make_shared<CardV3Def_TriggerAndRun>();
    group->TriggerCategory = CardV3Def_TriggerAndRun::ETriggerCategory::PlayerCardPlaying;
    // The trigger, the target and the defence together make this a card that gives its own player
    // 6 defence.
    group->TriggersOfCardPlay = ETriggersOfCardPlay::RunCards;
    group->TriggerForWho = ETriggerForWho::ExecutorActor;
    group->EffectsToActor.push_back(lea::RegenEff(EActorProp::DefenseVal, 6));
    card->TriggerAndRunList.push_back(group);
    // Makes sure that the card itself shows 6, so that a wrong value below points to the tremorg
    // and not to the card built here.
    ASSERT_EQ(card->GetBaseDispDefenseValToSelf(), 6);
    loader->EnemyCardsDict["ec_tremorg_attUnderground"] = card;
    GameAPPGlobal::CardV3Loader = loader;
    for (bool bornLater : {false, true}) {
        SCOPED_TRACE(bornLater);
        Enemy* tremorg = Foe("Tremorg", {6, 6}, "e_028_tremorg", 40);
        tremorg->gameObject()->AddComponent<TremorgDebutCtrl>();
        // Set before RefreshOnPlayStart, which gives the defence or leaves it out according to
        // this flag.
        tremorg->IsBornOnFighting = bornLater;
        tremorg->RefreshOnPlayStart();
        EXPECT_EQ(tremorg->DefenseVal, bornLater ? 0 : 6);
        eng::Destroy(tremorg->gameObject());
        Frames(2);
    }
    GameAPPGlobal::CardV3Loader = nullptr;
}
