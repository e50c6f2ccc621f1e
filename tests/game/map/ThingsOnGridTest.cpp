/*
 * Exercises the things that stand on the cells of a stage map: draw order, hit points, defence,
 * fire, display effects, sounds, four-cell groups, countdowns and descriptions. Each test places
 * things through the fixture, calls their methods directly and then reads back public fields and
 * what the fixture recorded, such as sounds, tips and logged problems. Work that takes time is
 * observed by stepping engine frames by hand, so the number of steps between a call and its check
 * matters. HP tests call RefreshOnPlayStart after setting HPMax, and group tests finish the whole
 * block before refreshing its master.
 */
#include <gtest/gtest.h>

#include "engine/services/Localization.h"

#include "MapTestFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/behaviour_series/AAS_MvAP_BeBlowAway.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/Creature.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/floor_things/TricksterNaturePwrConf.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/OFTCountdownDestroy.h"
#include "game/map/OFTGroupObstacle.h"

namespace {
// Shared fixture: the base set-up runs first, then plain floors are laid, so the tests can look up
// a floor by cell and change it.
class ThingsTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        PlainFloors();
    }
};

// An owner the grid does not know, with or without a cell.
class FakeSlice : public eng::Component, public IDispCellOwner {
public:
    bool hasInfo = false;
    Crdnt cell{};
    // On false, out is left untouched, so a caller sees whatever it had put there beforehand.
    bool TryGetDispCrdnt(Crdnt& out) const override {
        if (hasInfo) out = cell;
        return hasInfo;
    }
};
}  // namespace

TEST_F(ThingsTest, DrawOrderFollowsTheCellsDisplayLine) {
    struct Case {
        Crdnt c;
        int line;
    };
    // On the 8 by 8 grid the line is 14 - (x + y), so {3, 4} gives 7 and the cells nearest the
    // origin get the highest number. Cells off the grid fall back to 15, one past the largest
    // regular line.
    for (Case k : {Case{{3, 4}, 7}, Case{{0, 0}, 14}, Case{{7, 7}, 0}, Case{{8, 0}, 15}, Case{{-1, -1}, 15}})
        EXPECT_EQ(InStageDispUtil::GetDispLineInStage(k.c), k.line) << k.c.x << "," << k.c.y;
    // The coordinate is part of the message, so the other bad cell, {-1, -1}, does not add to this
    // count.
    EXPECT_EQ(CountProblems("InStageDispUtil 不存在的坐标显示内容映射：(8, 0)"), 1);

    auto* t = Thing<OnFloorThing>("Rock", {0, 0});
    auto* conf = t->SR->gameObject()->AddComponent<InStageDispLayerConf>();
    conf->OrderOffset = 5;
    t->RefreshDispLayer();
    EXPECT_EQ(t->SR->sortingOrder(), 14005);
    EXPECT_EQ(t->SR->sortingLayerName(), "StageMapLineDisp");
    map->TransOnFloorThing(t, {7, 7});
    EXPECT_EQ(t->SR->sortingOrder(), 5);

    auto* lone = eng::GameObject::Create("Lone");
    auto* sr = lone->AddComponent<eng::SpriteRenderer>();
    sr->SetSortingOrder(42);
    auto* orphan = lone->AddComponent<InStageDispLayerConf>();
    // With no owner at all the refresh logs a problem and leaves the sprite's order alone; the odd
    // value 42 makes any write visible.
    orphan->RefreshDispLayer();
    EXPECT_EQ(sr->sortingOrder(), 42);
    EXPECT_EQ(CountProblems("InStageDispLayerConf 缺乏从属内容:"), 1);

    auto* slice = lone->AddComponent<FakeSlice>();
    orphan->BelongToHlSlice = slice;
    // An owner that reports no cell is handled differently from a missing owner: the order becomes
    // 14000, the same as for cell {0, 0}. Once it reports {2, 3}, the line is 14 - 5 = 9 and the
    // order 9000.
    orphan->RefreshDispLayer();
    EXPECT_EQ(sr->sortingOrder(), 14000);
    slice->hasInfo = true;
    slice->cell = {2, 3};
    orphan->RefreshDispLayer();
    EXPECT_EQ(sr->sortingOrder(), 9000);
}

TEST_F(ThingsTest, DestroyMeActsOnceLeavesTheCellAtOnceAndFadesForASecond) {
    int destroyed = 0;
    int owner = 0;
    EventManager::StartListening("OFTDestroyed", EventCallback(&owner, "count", [&] { ++destroyed; }));
    auto* t = Thing<OnFloorThing>("Barrel", {2, 2});
    // The Ref turns false once the object is gone, which makes it possible to test for the end of
    // the fade without touching a dead pointer.
    eng::Ref<eng::GameObject> go = t->gameObject();
    t->DestroyMe();
    // The repeated call must neither raise the event again nor disturb the destruction already
    // under way.
    t->DestroyMe();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(t->IsDestroying());
    EXPECT_TRUE(map->GetOnFloorThingsByCrdnt({2, 2})->empty());
    // Thirty frames land in the middle of the fade, where alpha is strictly between 0 and 1; the
    // 32 that follow carry it past the end, 62 in all.
    eng::Engine::StepFrames(30);
    ASSERT_TRUE(go);
    EXPECT_GT(t->SR->color.a, 0.0f);
    EXPECT_LT(t->SR->color.a, 1.0f);
    eng::Engine::StepFrames(32);
    EXPECT_FALSE(go);

    // Without a sprite the object goes in the same frame.
    auto* bare = Thing<OnFloorThing>("Marker", {3, 3}, false);
    eng::Ref<eng::GameObject> bareGo = bare->gameObject();
    bare->DestroyMe();
    EXPECT_TRUE(map->GetOnFloorThingsByCrdnt({3, 3})->empty());
    eng::Engine::Step();
    EXPECT_FALSE(bareGo);
    // The listener captures a local by reference, so it has to be removed before the test returns.
    // Removal names the same owner and key and passes no function.
    EventManager::StopListening("OFTDestroyed", EventCallback(&owner, "count", nullptr));
}

TEST_F(ThingsTest, ReduceHPAtAndPastZeroStartsDeathOnALaterFrame) {
    struct Case {
        int hp, reduce, atDead;
    };
    // The first case overshoots: 3 - 5 leaves HPAtDead at -2 while HPCurr stops at 0. The second
    // lands exactly on zero, which must count as death too.
    for (Case k : {Case{3, 5, -2}, Case{3, 3, 0}}) {
        auto* t = Thing<OFTCanBeHit>("Box", {1, 1});
        t->HPMax = k.hp;
        t->RefreshOnPlayStart();
        std::vector<std::pair<int, int>> losses;
        int props = 0;
        t->AddOnHPLoseEvents([&](int a, int b) {
            losses.emplace_back(a, b);
            EXPECT_FALSE(t->IsDestroying());  // notifications come before the death
        });
        t->AddOnSomePropChanged([&] { ++props; });
        t->ReduceHP(k.reduce);
        EXPECT_EQ(t->HPCurr, 0);
        EXPECT_EQ(t->HPAtDead, k.atDead);
        EXPECT_EQ(t->HPBeforeReduce(), k.hp);
        EXPECT_EQ(t->StatHPLoseCnt, 1);
        // Listeners get the HP before and after the loss, with the second value already clamped,
        // so an overkill of 3 by 5 is reported as {3, 0} and not {3, -2}.
        EXPECT_EQ(losses, (std::vector<std::pair<int, int>>{{k.hp, 0}}));
        EXPECT_EQ(props, 1);
        EXPECT_FALSE(t->IsDestroying());
        t->ReduceHP(1);  // dead: nothing
        EXPECT_EQ(t->StatHPLoseCnt, 1);
        EXPECT_EQ(props, 1);
        // Death is deferred: IsDestroying is still false when ReduceHP returns and turns true
        // within these two frames.
        eng::Engine::Step();
        eng::Engine::Step();
        EXPECT_TRUE(t->IsDestroying());
    }
}

TEST_F(ThingsTest, RefusedReductionsAndRegeneration) {
    auto* t = Thing<OFTCanBeHit>("Box", {1, 1});
    t->HPMax = 10;
    t->RefreshOnPlayStart();
    t->ReduceHP(0);
    t->ReduceHP(-4);
    EXPECT_EQ(t->HPCurr, 10);
    EXPECT_EQ(t->StatHPLoseCnt, 0);
    // The two refused calls, zero and negative, leave a single matching problem between them.
    EXPECT_EQ(CountProblems("Box ReduceHP refused"), 1);
    t->IsImmortal = true;
    t->ReduceHP(3);
    EXPECT_EQ(t->HPCurr, 10);
    // An immortal thing keeps its HP, and the refusal shows the player one tip.
    EXPECT_EQ(tips.size(), 1u);
    t->IsImmortal = false;

    t->RegenerateHP(10);  // at full: pop and sound, no gain
    EXPECT_EQ(t->LastRegenHP(), 0);
    EXPECT_EQ(sounds.back(), "new:SupMoveSounds/Healing");
    t->ReduceHP(4);
    // Healing is capped at HPMax, and LastRegenHP holds the real gain, not the amount asked for: 6
    // + 10 stops at 10, a gain of 4.
    t->RegenerateHP(10);
    EXPECT_EQ(t->HPCurr, 10);
    EXPECT_EQ(t->LastRegenHP(), 4);
    t->ReduceHP(4);
    t->RegenerateHP(-3);
    EXPECT_EQ(t->HPCurr, 6);
    EXPECT_EQ(CountProblems("Box RegenerateHP refused"), 1);

    struct MaxCase {
        int max;
        int reduce;
        bool pct;
        int after;
    };
    // A flat cut never takes the maximum below 1, hence 6 - 10 gives 1. For percentages the cut
    // itself is rounded, halves to even: 2.5 becomes 2 and 5 - 2 = 3, while 3.5 becomes 4 and 7 -
    // 4 = 3. Rounding the remainder instead would give 2 and 4.
    for (MaxCase k : {MaxCase{6, 10, false, 1}, MaxCase{5, 50, true, 3}, MaxCase{7, 50, true, 3}}) {
        t->HPMax = k.max;
        t->HPCurr = k.max;
        t->ReduceMaxHP(k.reduce, k.pct);
        EXPECT_EQ(t->HPMax, k.after);
        // Current HP was at the old maximum, so it has to come down with it.
        EXPECT_EQ(t->HPCurr, k.after);
    }
}

TEST_F(ThingsTest, DefenceIsCappedBrokenAndRecordedPerRound) {
    auto* t = Thing<OFTCanBeHit>("Guard", {1, 1});
    auto* rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
    // Losses are filed under the round number read from this controller, so it must be assigned to
    // the stage before any defence is reduced.
    stage->RoundCtrl = rounds;
    rounds->RoundNum = 3;
    t->DefenseVal = 5;
    // The return value is the damage that defence did not absorb: 7 against 5 leaves 2. The
    // round's sum records the 5 really lost, not the 7 asked for.
    EXPECT_EQ(t->ReduceDefenseVal(7), 2);
    EXPECT_EQ(t->DefenseVal, 0);
    EXPECT_EQ(t->DefenseValLoseSumDict[3], 5);
    EXPECT_TRUE(t->DefenseBrokenSet.count(3));
    t->DefenseVal = 5;
    rounds->RoundNum = 4;
    EXPECT_EQ(t->ReduceDefenseVal(3), 0);
    EXPECT_EQ(t->DefenseVal, 2);
    EXPECT_EQ(t->DefenseValLoseSumDict[4], 3);
    // A round counts as broken when defence reaches zero; 5 - 3 leaves 2, so round 4 has a loss
    // sum but no broken mark.
    EXPECT_FALSE(t->DefenseBrokenSet.count(4));
    t->DefenseVal = 980;
    t->AddDefenseVal(50);
    // 980 + 50 would be 1030, which is cut to the cap of 999.
    EXPECT_EQ(t->DefenseVal, 999);
    EXPECT_EQ(sounds.back(), "new:SupMoveSounds/UseShield");
}

TEST_F(ThingsTest, TurnStartKeepRulesDisarmThemselves) {
    auto* t = Thing<OFTCanBeHit>("Guard", {1, 1});
    t->DefenseVal = 5;
    t->KeepDefenseValPercent = 50;
    t->DealDefenseValAtTurnStart();
    EXPECT_EQ(t->DefenseVal, 2);  // 2.5 to even
    // The percentage held for one turn start only, so the remaining 2 is cleared here.
    t->DealDefenseValAtTurnStart();
    EXPECT_EQ(t->DefenseVal, 0);

    t->DefenseVal = 7;
    t->DoNotCleanDefenseNextTurnStart = true;
    t->DealDefenseValAtTurnStart();
    EXPECT_EQ(t->DefenseVal, 7);
    t->KeepDefenseLimit = 4;
    t->DefenseValAddAfterTurnStart = 3;
    // The skip flag was used up by the previous call. Were all 7 still kept, adding 3 would give
    // 10; the limit makes it 4 + 3 = 7.
    t->DealDefenseValAtTurnStart();
    EXPECT_EQ(t->DefenseVal, 7);  // kept up to 4, then 3 added
    EXPECT_EQ(t->KeepDefenseLimit, 0);
    EXPECT_EQ(t->DefenseValAddAfterTurnStart, 0);
    t->DealDefenseValAtTurnStart();
    EXPECT_EQ(t->DefenseVal, 0);
}

TEST_F(ThingsTest, AKnockedAwayThingDiesOnlyWhenTheSeriesEnds) {
    auto* t = Thing<OFTCanBeHit>("Imp", {4, 4});
    t->HPMax = 2;
    t->RefreshOnPlayStart();
    auto path = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    path->PathNodes = std::vector<Crdnt>{{5, 4}, {6, 4}, {7, 4}};
    // Three tiles at 0.3 seconds each keep the series running well beyond the five frames stepped
    // below.
    path->OneTileMoveDuration = 0.3f;
    auto s = std::make_shared<AAS_MvAP_BeBlowAway>(path);
    t->ActSeriesMgr->RegisterAndRun(s, nullptr, nullptr);
    t->ReduceHP(9);
    // An ordinary death shows within two frames, so five frames without one prove that the running
    // series holds it back. Stopping the series releases it.
    eng::Engine::StepFrames(5);
    EXPECT_FALSE(t->IsDestroying());
    s->StopSeries();
    eng::Engine::StepFrames(2);
    EXPECT_TRUE(t->IsDestroying());
}

TEST_F(ThingsTest, FireBurnsForItsStepsAndSpreadsToTheFourNeighbours) {
    auto* burning = Thing<OnFloorThing>("Hay", {3, 3});
    burning->CanBeOnFire = true;
    burning->OnFireHP = 2;
    burning->SetOnFire();
    EXPECT_TRUE(burning->IsOnFire());
    EXPECT_FLOAT_EQ(burning->SR->color.r, 0.5f);
    EXPECT_NE(burning->DispEffectParent->Find("OnFire"), nullptr);

    std::vector<OnFloorThing*> around;
    for (Crdnt c : {Crdnt{4, 3}, Crdnt{2, 3}, Crdnt{3, 4}, Crdnt{3, 2}}) {
        auto* n = Thing<OnFloorThing>("Crate", c);
        n->CanBeOnFire = true;
        // Equal to the burning thing's OnFireHP, so the neighbours are still unlit after the first
        // damage and alight after the second. Changing either number may shift the checks below.
        n->LightFireHP = 2;
        around.push_back(n);
    }
    // Able to burn but one step away on both axes, so it shows that fire does not travel
    // diagonally.
    auto* diagonal = Thing<OnFloorThing>("Crate", {4, 4});
    diagonal->CanBeOnFire = true;
    // Shares cell {3, 4} with a crate that does catch fire, so it stays unlit because CanBeOnFire
    // was not set, not because fire missed the cell.
    auto* stone = Thing<OnFloorThing>("Stone", {3, 4});

    burning->TakeFireDamage();
    EXPECT_FALSE(burning->IsDestroying());
    for (auto* n : around) EXPECT_FALSE(n->IsOnFire());
    burning->TakeFireDamage();
    EXPECT_TRUE(burning->IsDestroying());
    for (auto* n : around) EXPECT_TRUE(n->IsOnFire());
    EXPECT_FALSE(diagonal->IsOnFire());
    EXPECT_FALSE(stone->IsOnFire());

    // The corner cell has two neighbours only.
    auto* corner = Thing<OnFloorThing>("Hay", {0, 0});
    corner->OnFireHP = 5;
    // Looking for neighbours here reaches x = -1 and y = -1. No expectation follows; the call just
    // has to cope with cells that do not exist.
    corner->TakeFireDamage();
}

TEST_F(ThingsTest, FacingAnchorsAndDisplayEffects) {
    auto* t = Thing<OnFloorThing>("Goblin", {2, 2});
    // Drawn facing left: facing right mirrors the sprite.
    EXPECT_EQ(t->facingRightXScale, -1);
    t->ChangeFacing(OnFloorThing::EFacing::Right);
    EXPECT_FLOAT_EQ(t->SR->transform().localScale().x, -1);
    t->ChangeFacing(OnFloorThing::EFacing::Left);
    EXPECT_FLOAT_EQ(t->SR->transform().localScale().x, 1);
    // Only x decides the facing, and an equal x counts as right. The thing faces left beforehand,
    // so the tie has a visible effect.
    t->FaceToTransformPos({t->transform().position().x, 50});
    EXPECT_EQ(t->Facing, OnFloorThing::EFacing::Right);
    t->FaceToTransformPos({t->transform().position().x - 1, 0});
    EXPECT_EQ(t->Facing, OnFloorThing::EFacing::Left);

    // A missing head anchor yields null, while the foot falls back to the thing's own object. The
    // native positions below still work without anchors, through fixed heights.
    EXPECT_EQ(t->GetTransByBodyPos(OnFloorThing::EBodyPos::Head), nullptr);
    EXPECT_EQ(t->GetTransByBodyPos(OnFloorThing::EBodyPos::Foot), t->gameObject());
    EXPECT_FLOAT_EQ(t->GetNativePosByBodyPos(OnFloorThing::EBodyPos::Head).y, 0.8f);
    EXPECT_FLOAT_EQ(t->GetNativePosByBodyPos(OnFloorThing::EBodyPos::Body).y, 0.6f);
    EXPECT_FLOAT_EQ(t->GetNativePosByBodyPos(OnFloorThing::EBodyPos::Foot).y, 0.1f);

    // Without a body anchor an effect sits at the fixed body offset.
    t->AddDispEffect("OnFire", OnFloorThing::EBodyPos::Body);
    // Effects are keyed by name: asking again at another body position neither adds a second child
    // nor moves the first, which stays at 0.6.
    t->AddDispEffect("OnFire", OnFloorThing::EBodyPos::Head);
    ASSERT_EQ(t->DispEffectParent->childCount(), 1);
    eng::GameObject* fx = t->DispEffectParent->GetChild(0);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_NEAR(fx->transform().position().y - t->transform().position().y, 0.6f, 1e-5);
    auto* center = eng::GameObject::Create("Center", t->gameObject());
    center->transform().SetLocalPosition({0, 1.5f});
    t->BodyCenterPos = center;
    t->RemoveDispEffect("OnFire");
    // The removed effect needs a frame to leave its parent; otherwise GetChild(0) could still be
    // the old one.
    eng::Engine::Step();
    t->AddDispEffect("OnFire", OnFloorThing::EBodyPos::Head);
    // With a body centre set, the head position is measured from it: 1.5 + 0.3 = 1.8.
    EXPECT_NEAR(t->DispEffectParent->GetChild(0)->transform().position().y - t->transform().position().y, 1.8f, 1e-5);
    t->AddDispEffect("NoSuchEffect", OnFloorThing::EBodyPos::Body);
    // An unknown effect name must not leave an empty child behind.
    EXPECT_EQ(t->DispEffectParent->childCount(), 1);
}

TEST_F(ThingsTest, SoundsOfLandingAndTrampling) {
    auto* floating = Thing<OnFloorThing>("Ghost", {5, 5});
    map->GetFloorGOByCrdnt({5, 5})->StepSoundName = "Grass";
    floating->IsFloating = true;
    floating->PlayLandStepSound();
    EXPECT_TRUE(sounds.empty());
    floating->IsFloating = false;
    floating->PlayLandStepSound();
    EXPECT_EQ(sounds, (std::vector<std::string>{"new:StepSounds/Grass"}));
    sounds.clear();
    // A floor with an empty step sound name is silent, even for a thing that is not floating.
    map->GetFloorGOByCrdnt({5, 6})->StepSoundName.clear();
    map->TransOnFloorThing(floating, {5, 6});
    floating->PlayLandStepSound();
    EXPECT_TRUE(sounds.empty());

    auto* plate = Thing<OnFloorThing>("Plate", {6, 6});
    plate->SoundOnBeTrampled = "Click";
    plate->SoundOnBeTrampledLeave = "Clack";
    auto* walker = Thing<Creature>("Walker", {6, 5});
    map->TransOnFloorThing(walker, {6, 6});
    map->TransOnFloorThing(walker, {6, 5});
    // IsFloating is already false here, so the silence comes from the thing's type and not from
    // floating.
    map->TransOnFloorThing(floating, {6, 6});  // not a creature: silent
    EXPECT_EQ(sounds, (std::vector<std::string>{"shared:Click", "shared:Clack"}));
}

TEST_F(ThingsTest, AGroupBlocksFourCellsWithOneCentredSprite) {
    auto* master = Thing<OFTGroupObstacle>("Tower", {6, 2}, true);
    std::vector<OFTGroupObstacle*> slaves;
    for (Crdnt c : {Crdnt{7, 2}, Crdnt{6, 3}, Crdnt{7, 3}}) {
        auto* s = Thing<OFTGroupObstacle>("Slave", c, false);
        // The role has to be set before the master's refresh, which gathers the slaves from the
        // cells around it.
        s->GroupRole = OFTGroupObstacle::EGroupRole::Slave;
        slaves.push_back(s);
    }
    master->NameKey = "oft_tower";
    master->RefreshOnPlayStart();
    ASSERT_EQ(master->Slaves.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The order of Slaves is fixed as right, up, then diagonal from the master's cell; later
        // lines rely on index 2 being the diagonal one.
        EXPECT_EQ(master->Slaves[i], slaves[i]);
        EXPECT_EQ(slaves[i]->MyMaster.Get(), master);
        EXPECT_EQ(slaves[i]->NameKey, "oft_tower");
        EXPECT_FALSE(slaves[i]->CanStepInto());
    }
    eng::Vec2 a = map->GetPosOnTile({6, 2}, false), b = map->GetPosOnTile({7, 3}, false);
    eng::Vec2 spritePos = master->SpriteNode()->transform().position();
    // The midpoint of two opposite corner cells is the centre of the whole 2 by 2 block.
    EXPECT_NEAR(spritePos.x, (a.x + b.x) / 2, 1e-5);
    EXPECT_NEAR(spritePos.y, (a.y + b.y) / 2, 1e-5);

    // After the block has turned the master may sit on any corner.
    map->TransOnFloorThing(master, {7, 3});
    map->TransOnFloorThing(slaves[2], {6, 2});
    EXPECT_EQ(master->GetDispLayerAt(), (Crdnt{6, 2}));

    // From the last cell the other three would lie off the grid, so the refresh must end with no
    // slaves.
    auto* edge = Thing<OFTGroupObstacle>("Edge", {7, 7}, false);
    edge->RefreshOnPlayStart();
    EXPECT_TRUE(edge->Slaves.empty());
}

TEST_F(ThingsTest, AGroupsSlavesOfferTheMastersNaturePower) {
    auto* master = Thing<OFTGroupObstacle>("HugeStone", {2, 2}, true);
    auto* power = master->gameObject()->AddComponent<TricksterNaturePwrConf>();
    power->OperationKey = "envMagic_stoneHuge";
    power->Val = 9;
    std::vector<OFTGroupObstacle*> slaves;
    for (Crdnt c : {Crdnt{3, 2}, Crdnt{2, 3}, Crdnt{3, 3}}) {
        slaves.push_back(Thing<OFTGroupObstacle>("Slave", c, false));
        slaves.back()->GroupRole = OFTGroupObstacle::EGroupRole::Slave;
    }
    master->RefreshOnPlayStart();
    master->RefreshOnPlayStart();  // found again: still one copy each
    for (OFTGroupObstacle* s : slaves) {
        auto copies = s->gameObject()->GetComponents<TricksterNaturePwrConf>();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0]->OperationKey, "envMagic_stoneHuge");
        EXPECT_EQ(copies[0]->Val, 9);
        // The runtime bonus of each copy starts at zero.
        EXPECT_EQ(copies[0]->RuntimeAdditionVal, 0);
    }

    // A block whose master offers no power gives its slaves none.
    auto* plain = Thing<OFTGroupObstacle>("Ruins", {5, 5}, true);
    auto* plainSlave = Thing<OFTGroupObstacle>("Slave", {6, 5}, false);
    plainSlave->GroupRole = OFTGroupObstacle::EGroupRole::Slave;
    plain->RefreshOnPlayStart();
    EXPECT_EQ(plainSlave->GetComponent<TricksterNaturePwrConf>(), nullptr);
}

TEST_F(ThingsTest, ACountdownKillsAtZeroWithTheHPItHad) {
    auto* c = Thing<Creature>("Bomber", {2, 5});
    c->HPMax = 7;
    c->RefreshOnPlayStart();
    auto* counter = c->gameObject()->AddComponent<OFTCountdownDestroy>();
    EXPECT_EQ(counter->OFT.Get(), c);
    counter->CountdownInt = 2;
    int losses = 0;
    c->AddOnHPLoseEvents([&](int, int) { ++losses; });
    counter->RunCountdown();
    EXPECT_FALSE(c->IsDestroying());
    counter->RunCountdown();
    // Unlike a lethal ReduceHP, the countdown destroys within the call itself. It also bypasses
    // the HP loss listeners, and HPAtDead keeps the full 7 the creature still had.
    EXPECT_TRUE(c->IsDestroying());
    EXPECT_EQ(c->HPAtDead, 7);
    EXPECT_EQ(c->HPCurr, 0);
    EXPECT_EQ(losses, 0);
    // Running an expired counter again must not push it below zero.
    counter->RunCountdown();
    EXPECT_EQ(counter->CountdownInt, 0);

    auto* plain = Thing<OnFloorThing>("Ice", {3, 5});
    auto* melt = plain->gameObject()->AddComponent<OFTCountdownDestroy>();
    // With CountdownInt left at its default, the first run already destroys the thing, which also
    // shows that no HP is needed.
    melt->RunCountdown();
    EXPECT_TRUE(plain->IsDestroying());

    eng::Random::InitState(11);
    for (int i = 0; i < 20; ++i) {
        auto* go = eng::GameObject::Create("Counter");
        // Kept inactive while the component is added, so that the range is in place before
        // activation rolls the start value. Both ends of the range are allowed.
        go->SetActive(false);
        auto* r = go->AddComponent<OFTCountdownDestroy>();
        r->CountdownRandomRng = {2, 4};
        go->SetActive(true);
        EXPECT_GE(r->CountdownInt, 2);
        EXPECT_LE(r->CountdownInt, 4);
    }
}

TEST_F(ThingsTest, DescriptionsReplaceTheirShownValues) {
    class Trap : public OnFloorThing {
    public:
        int GetDispIntVal1() override { return 3; }
    };
    auto* t = Thing<Trap>("Spikes", {0, 1});
    // Without a translation table the key is its own text.
    t->DescKey = "deals {{DispIntVal1}} and {{DispIntVal1}} ({{DispIntVal2}})";
    EXPECT_EQ(t->GetLocalizedDesc(), "deals 3 and 3 (0)");
    t->DescKey.clear();
    EXPECT_EQ(t->GetLocalizedDesc(), "");
    EXPECT_EQ(t->GetLocalizedDescDynmc(), "");
}

TEST_F(ThingsTest, ALiveDescriptionFallsBackToThePlainOne) {
    eng::Localization::Reload();  // the game's tables: "ui_ok" is translated, "ui_ok_dynmc" is not
    auto* t = Thing<OnFloorThing>("Pot", {0, 1});
    t->DescKey = "ui_ok";
    EXPECT_EQ(t->GetLocalizedDescDynmc(), eng::Localization::Translate("ui_ok"));
    // A missing translation returns the key itself, so this rules out the raw live key being shown
    // in place of the plain text.
    EXPECT_NE(t->GetLocalizedDescDynmc(), "ui_ok_dynmc");
}
