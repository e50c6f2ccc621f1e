// Containers on the small fight grid: counted hits, loot and knives given back, the snowball and
// the brazier, the exploding props and their zones, the hit receivers, the decoy and the
// on-destroy dealers.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundStepEnemyBorn.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTDealers.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/floor_things/OFTHitReceivers.h"
#include "game/floor_things/OFTPickable.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/FloorKinds.h"
#include "game/map/FloorTile.h"
#include "game/map/HighlightTiles.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"
#include "game/ui_kit/SmallComponents.h"
#include "support/LogCapture.h"

namespace {
using A = EAttackAttribute;

// Each test gets a freshly initialised card loader in the global slot and gives the slot back
// empty, so no test sees the loader of the one before it. The helpers build the two things nearly
// every case needs: a blocking container with a chosen HP, and a hit made of one trigger entry.
class ContainersTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        auto loader = std::make_shared<CardV3ConfLoader>();
        loader->Init();
        GameAPPGlobal::CardV3Loader = loader;
    }
    // Undoes SetUp in reverse: the global loader goes first, while the base fixture is still up,
    // then the fixture itself.
    void TearDown() override {
        GameAPPGlobal::CardV3Loader = nullptr;
        FightFixture::TearDown();
    }
    // Sets HPMax and HPCurr together so the thing starts at full health whatever its type's
    // defaults are, and clears CanStepIn so it blocks its cell. A test that needs the first hit to
    // be the last one passes hp = 1.
    template <class T>
    T* Box(const std::string& name, Crdnt at, int hp = 3) {
        T* t = Thing<T>(name, at);
        t->HPMax = t->HPCurr = hp;
        t->CanStepIn = false;
        return t;
    }
    // One trigger entry holding one attack.
    static std::shared_ptr<TriggerAndEffectsOnActor> Attack(int dmg, A attr = A::Physical, bool armourOnly = false) {
        auto t = std::make_shared<TriggerAndEffectsOnActor>();
        auto e = std::make_shared<EffectsUtilToActor>();
        e->AttPreview.emplace();
        e->AttPreview->DamageConstVal = dmg;
        e->AttPreview->AttAttribute = attr;
        e->AttPreview->IsAlwaysValid = true;
        // The tag marks damage meant for armour alone; the decoy test relies on it to show that
        // such a hit leaves no overflow on HP.
        if (armourOnly) e->AttPreview->TagList.push_back(EAttackTag::OnlyDmgArmor);
        t->EffList.push_back(e);
        return t;
    }
    // Counts cells, not fires: two fires on one listed cell add 1, and a fire outside the list
    // adds nothing. The caller therefore has to list each cell it cares about.
    int SmallFiresAt(const std::vector<Crdnt>& cells) {
        int n = 0;
        for (Crdnt c : cells) n += map->GetOnFloorThingTypeHere<TrapSmallFire>(c) != nullptr;
        return n;
    }
    std::vector<ActReleasePosPreview> TakePlays() {
        std::vector<ActReleasePosPreview> got;
        plays.Take([this](ActReleasePosPreview& p) { played.push_back(p); });
        return got;
    }
    // Filled by the callbacks that the keg and pillar tests hand to plays.Take, one entry per card
    // play, in the order the plays were made.
    std::vector<ActReleasePosPreview> played;
};
}  // namespace

TEST_F(ContainersTest, CountedHitsOrDamageBreakAContainer) {
    struct Case {
        const char* what;
        bool hpAsTimes;
        int hp;
        std::vector<int> hits;
        int breaksOnHit;  // 1-based; 0: never
    };
    // With IsHPAsTimes each hit costs one of the 3 whatever its damage, so even the hit of 0
    // counts and the third one breaks the jar. Without it damage is subtracted: 99 empties 99,
    // while 50 + 48 = 98 leaves 1 and the jar stands.
    for (const Case& k : {Case{"three hits of any damage", true, 3, {50, 0, 1}, 3},
                          Case{"the tile effect's 99 by damage", false, 99, {99}, 1},
                          Case{"damage short of the HP", false, 99, {50, 48}, 0}}) {
        SCOPED_TRACE(k.what);
        auto* box = Box<OFTContainer>("Jar", {4, 4}, k.hp);
        box->IsHPAsTimes = k.hpAsTimes;
        int brokeAt = 0;
        for (size_t i = 0; i < k.hits.size(); ++i) {
            CardPlayScreen::Get().HitContainer(box, k.hits[i], A::Physical, player, player->Crdnt);
            // IsDestroying can stay true for the hits that follow, so only the first breaking hit
            // is recorded. The + 1 turns the index into the 1-based number used by the table,
            // where 0 means it never broke.
            if (!brokeAt && box->IsDestroying()) brokeAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(brokeAt, k.breaksOnHit);
        // The next case puts its jar on the same cell, so this one is removed even if it survived,
        // and the frames let the removal finish.
        box->DestroyMe();
        Frames(70);
    }
}

TEST_F(ContainersTest, LootPaysOnlyWhenBrokenAndAKnifeLeavesWhicheverPileHoldsIt) {
    GameSessionData sess;
    // The callback holds a reference to the local session, so it has to be cleared before the test
    // returns; otherwise a later call would reach a dead object.
    TestGameCtrl().GetSessionData = [&] { return &sess; };
    auto* kept = Box<OFTContainer>("Kept", {4, 4});
    kept->ContainThing = ProduceResult{.SoulOrbs = 0, .Money = 6};
    kept->DestroyMe();  // removed with HP left
    Frames(70);
    EXPECT_EQ(sess.Money, 0);

    FightDeck* deck = FightDeck::Current();
    ASSERT_NE(deck, nullptr);
    auto knife = std::make_shared<CardV3Define>();
    knife->Base.LocNameKey = "pc_c1_throwingKnife";
    // The same card pointer sits in the discard pile and in the jar's RelCards, which is the state
    // after a thrown knife has stuck in the jar.
    deck->DiscardList.push_back(knife);
    auto* jar = Box<OFTContainer>("Jar", {4, 5}, 1);
    jar->ContainThing = ProduceResult{.SoulOrbs = 0, .Money = 6};
    jar->ShouldKeepThrowingKnife = true;
    jar->RelCards.push_back(knife);
    // With 1 HP a single hit of 1 breaks the jar, so this time the 6 money is paid, unlike for the
    // container removed above.
    jar->HitByAtt(1, A::Physical, player, player->Crdnt, "");
    Frames(70);
    EXPECT_EQ(sess.Money, 6);
    auto* pick = map->GetOnFloorThingTypeHere<OFTPickable>({4, 5});
    ASSERT_NE(pick, nullptr);
    // Pointers are compared, so the pickup has to carry the very card that was thrown. Together
    // with the count of 0 below, this shows the card moved from the pile to the floor and is not
    // in both places.
    EXPECT_EQ(pick->PickUpInfo.RelOrgCard, knife);
    EXPECT_EQ(std::count(deck->DiscardList.begin(), deck->DiscardList.end(), knife), 0);
    // Drops the reference to the local session before it goes out of scope.
    TestGameCtrl().GetSessionData = {};
}

TEST_F(ContainersTest, ASnowballIsPushedAlongItsLinesAndBreaksAtTheEdge) {
    struct Case {
        const char* what;
        Crdnt ball, from;
        bool pushed, broken;
    };
    // The direction comes from the attack origin. (3, 3) shares no row or column with (4, 4), so
    // there is no line to push along and the ball only loses HP. (1, 4) pushes it towards higher
    // x. At x = 7 the ball is already in the last column, has nowhere to go and breaks.
    for (const Case& k : {Case{"diagonal", {4, 4}, {3, 3}, false, false}, Case{"row", {4, 4}, {1, 4}, true, false},
                          Case{"edge", {7, 4}, {5, 4}, false, true}}) {
        SCOPED_TRACE(k.what);
        auto* ball = Box<OFTC_BigSnowBall>("Ball", k.ball);
        ball->HitByAtt(1, A::Physical, player, k.from, "");
        EXPECT_EQ(ball->CDD.Get() != nullptr, k.pushed);
        EXPECT_EQ(ball->IsDestroying(), k.broken);
        // A hit that neither pushes nor breaks still costs its damage: 3 - 1 = 2.
        if (!k.pushed && !k.broken) { EXPECT_EQ(ball->HPCurr, 2); }
        if (k.pushed) {
            // The push runs over several frames, so the final cell can be read only once no act is
            // running. The limit of 300 frames makes a stuck ball fail here rather than hang.
            ASSERT_TRUE(FramesUntil([&] { return !ball->IsAnyActOrSeriesRunning(); }, 300));
            EXPECT_EQ(ball->Crdnt, (Crdnt{7, 4}));  // away from the origin, three cells
        }
        ball->DestroyMe();
        Frames(70);
    }
}

TEST_F(ContainersTest, ASnowballRollingOverThickSnowGainsImpactDamage) {
    // Both cells lie on the ball's path: it starts at (3, 4) and is pushed towards higher x from
    // (1, 4), so it rolls over each of them once.
    for (Crdnt c : {Crdnt{4, 4}, Crdnt{5, 4}}) map->ChangeFloorRuntime(c, "SnowThick");
    auto* ball = Box<OFTC_BigSnowBall>("Ball", {3, 4});
    eng::GameObject* txt = eng::GameObject::Create("Txt", ball->gameObject());
    // The label is attached by hand and has to be in place before the push, since the ball writes
    // its bonus into it while rolling.
    ball->TxtRolledSnowLayerExtDmg = txt->AddComponent<eng::TextMesh>();
    ball->HitByAtt(1, A::Force, player, {1, 4}, "");
    ASSERT_TRUE(FramesUntil([&] { return !ball->IsAnyActOrSeriesRunning(); }, 300));
    EXPECT_EQ(ball->RolledSnowLayer, 2);
    // Each layer is worth 3, so two layers give 6, shown as "+6". The displayed value of 7 is that
    // bonus plus 1.
    EXPECT_EQ(ball->DmgFromMyImpact, 6);
    EXPECT_EQ(ball->TxtRolledSnowLayerExtDmg->text, "+6");
    EXPECT_EQ(ball->GetDispIntVal1(), 7);
    // One tip is raised for each layer picked up, not one for the whole roll.
    EXPECT_EQ(Count(tips, eng::Localization::Translate("tip_bigSnowBall_rollSnow")), 2);
}

TEST_F(ContainersTest, ABrazierFansFireAwayFromItsAttackerOrBurnsItsCross) {
    struct Case {
        const char* what;
        Crdnt from;
        A attr;
        std::vector<Crdnt> burning;
        int fires;
    };
    const Crdnt at{2, 4};
    // An attacker in line at (1, 4) sends the fire to the far side, in a fan that widens with
    // distance; six of the seven listed cells must burn. A diagonal attacker gives no direction,
    // so the brazier burns its own cell and the four beside it, 5 in all, and a physical hit is
    // enough for that. Ice lights nothing.
    for (const Case& k :
         {Case{"from its left", {1, 4}, A::Fire, {{3, 4}, {4, 4}, {4, 5}, {4, 3}, {5, 4}, {5, 5}, {5, 3}}, 6},
          Case{"diagonal", {1, 5}, A::Physical, {{2, 4}, {1, 4}, {3, 4}, {2, 3}, {2, 5}}, 5},
          Case{"ice", {1, 4}, A::Ice, {}, 0}}) {
        SCOPED_TRACE(k.what);
        auto* brazier = Box<OFTC_Brazier>("Brazier", at);
        brazier->HitByAtt(1, k.attr, player, k.from, "");
        EXPECT_EQ(SmallFiresAt(k.burning), k.fires);
        // The cases share cells, (3, 4) for one, so a fire left over from the fan would be counted
        // again in the cross.
        for (auto* f : map->GetAllOnMapByType<TrapSmallFire>()) f->DestroyMe();
        brazier->DestroyMe();
        Frames(70);
    }
}

TEST_F(ContainersTest, AKegRunsItsCardWithItsBonusDamage) {
    plays.Take([this](ActReleasePosPreview& p) { played.push_back(p); });
    auto* keg = Box<OFTC_PowderKeg>("Keg", {4, 4}, 1);
    keg->ExtCardToRunOnDie = "nc_nb8_explosion";
    // The middle value is the bonus. It has to be set before the value is shown and before the keg
    // is hit, because both results include it: of the 11, 3 come from here and 8 from the card.
    keg->gameObject()->AddComponent<TricksterEditConf>()->RuntimeParam1 = Param3Types{"", 3, 0};
    EXPECT_EQ(keg->GetDispIntVal1(), 11);
    keg->HitByAtt(1, A::Physical, player, player->Crdnt, "");
    // Stops the test if nothing was played, since the lines below index the first play and its
    // first card.
    ASSERT_EQ(played.size(), 1u);
    ASSERT_EQ(played[0].ToRunCards.size(), 1u);
    EXPECT_EQ(played[0].ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 11);
    EXPECT_EQ(played[0].ReleaseAtCrdnt, (Crdnt{4, 4}));
    // The zone covers the 3 x 3 block inside the map.
    auto* corner = Box<OFTC_PowderKeg>("Corner", {0, 0}, 1);
    // Around (0, 0) only x 0 to 1 and y 0 to 1 are on the map, which leaves 4 of the 9 cells.
    EXPECT_EQ(corner->GetAttackablePos().size(), 4u);
}

TEST_F(ContainersTest, TheShippedKegDealsTheDamageItShowsAndWarnsOfItsBlast) {
    plays.Take([this](ActReleasePosPreview& p) { played.push_back(p); });
    // Spawned from the prefab rather than through Box, so the keg's card, HP and edit component
    // are those that ship and not values set by the test.
    auto* keg = PoolFactory::Instance()->Spawn<OFTC_PowderKeg>("Prefabs/OnMapThings/Comm/Traps/Trap_DynamiteBarrel",
                                                               stage->OnFloorThingRuntimeParent.Get());
    ASSERT_NE(keg, nullptr);
    keg->SetMeAsSpawnedHere({4, 4});
    auto* edit = keg->gameObject()->GetComponent<TricksterEditConf>();
    ASSERT_NE(edit, nullptr);
    // Uses the prefab's own UpgradeVal as the bonus, so the 12 checked on the display and again in
    // the played card covers base damage plus exactly one upgrade.
    edit->RuntimeParam1 = Param3Types{"", edit->UpgradeVal, 0};  // one upgrade by the trickster
    EXPECT_EQ(keg->GetDispIntVal1(), 12);
    const auto warned = keg->WarningAreaForPlayer();
    ASSERT_TRUE(warned);
    EXPECT_FALSE(warned->empty()) << "the blast's cells are what the keg warns of";
    keg->HitByAtt(1, A::Physical, player, player->Crdnt, "");
    ASSERT_EQ(played.size(), 1u) << "one blast, not a second generic one";
    ASSERT_EQ(played[0].ToRunCards.size(), 1u);
    EXPECT_EQ(played[0].ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 12);
}

TEST_F(ContainersTest, AVoidStoneBlastsItsNeighboursButNeverThePlayer) {
    auto* victim = Thing<RecordingEnemy>("Victim", {4, 4});
    // Two columns from the chained stone at (4, 3) and three from the first one, so outside both
    // blasts; its record has to stay empty.
    auto* second = Thing<RecordingEnemy>("Second", {6, 3});
    auto* stone = Box<OFTC_VoidStone>("Stone", {3, 4}, 1);  // the player at (3, 3) is beside it
    auto* chained = Box<OFTC_VoidStone>("Chained", {4, 3}, 1);
    const int playerHP = player->HPCurr;
    // One hit sets off both stones: the blast from (3, 4) reaches the diagonal neighbour at (4,
    // 3), whose own blast then also covers the victim at (4, 4).
    stone->HitByAtt(1, A::Physical, player, {3, 3}, "");
    // The stone's blast reaches (4, 3) first: the chained stone goes off there, before (4, 4).
    ASSERT_EQ(victim->got.size(), 2u);
    EXPECT_TRUE(chained->IsDestroying());
    EXPECT_EQ(chained->explosionStyle, OFTC_VoidStone::EExplosionStyle::Circle);
    // The order of the records shows the order of the blasts: the chained stone's 10 arrives
    // first, then the 20 of the stone that was hit.
    EXPECT_EQ(Eff(victim->got[0]).AttPreview->DamageConstVal, 10);
    EXPECT_EQ(Eff(victim->got[1]).AttPreview->DamageConstVal, 20);
    EXPECT_EQ(Eff(victim->got[1]).AttPreview->AttAttribute, A::Force);
    EXPECT_EQ(victim->got[1]->TriggerAndEffects.front()->EffectFrom, EEffectFrom::Trap);
    EXPECT_TRUE(second->got.empty());
    // The player at (3, 3) touches both stones. The frames give any delayed damage time to land
    // before the HP is compared.
    Frames(2);
    EXPECT_EQ(player->HPCurr, playerHP);
}

TEST_F(ContainersTest, TheVoidStonePlanterRefusesACreaturesCell) {
    LET_PlantVoidStone planter;
    // The executor's cell and the parameters go in before any cell is judged, since validity
    // depends on both. Seen from (3, 3), (4, 3) is one step away, while (7, 7) is four columns and
    // four rows off.
    planter.SetExecutorPos(player->Crdnt);
    planter.ParseParams(Param3Types{"", 3, 0});
    EXPECT_FALSE(planter.IsThisPosValid(player->Crdnt));
    EXPECT_TRUE(planter.IsThisPosValid({4, 3}));
    EXPECT_FALSE(planter.IsThisPosValid({7, 7}));  // too far
    planter.SetPos({4, 3});
    planter.RunEffect();
    EXPECT_NE(map->GetOnFloorThingTypeHere<OFTC_VoidStone>({4, 3}), nullptr);
}

TEST_F(ContainersTest, APillarFallsInItsStepOrWhenThePlayerLingers) {
    plays.Take([this](ActReleasePosPreview& p) { played.push_back(p); });
    struct Case {
        const char* what;
        Crdnt at;
        bool walledIn;
        int collapsesInStep;
        size_t strikes;
    };
    // With AliveRoundCnt at 4 the pillar comes down on the fourth turn start. At (3, 4) it stands
    // next to the player at (3, 3), and the second turn start is enough. With its neighbours
    // blocked it still goes on the fourth, but without any strike or collapse sound.
    for (const Case& k : {Case{"its fourth step", {5, 5}, false, 4, 4},
                          Case{"the player beside it", {3, 4}, false, 2, 4}, Case{"walled in", {5, 5}, true, 4, 0}}) {
        SCOPED_TRACE(k.what);
        // Both records grow over the whole test, so they are emptied to let each case count only
        // its own strikes and sounds.
        played.clear();
        sounds.clear();
        std::vector<OFTCanBeHit*> walls;
        if (k.walledIn)
            for (Crdnt c : GridMapUtils::GetNB4Grid(k.at, false)) walls.push_back(Box<OFTCanBeHit>("Wall", c));
        auto* pillar = Box<OFTC_UnstablePillar>("Pillar", k.at);
        pillar->AliveRoundCnt = 4;
        int fell = 0;
        // Runs one step past the longest expected life, so a pillar that falls late reports 5 and
        // one that never falls reports 0; either fails the check below.
        for (int step = 1; step <= 5 && !fell; ++step) {
            pillar->RefreshOnMyTurnStart();
            if (pillar->IsDestroying()) fell = step;
        }
        EXPECT_EQ(fell, k.collapsesInStep);
        EXPECT_EQ(played.size(), k.strikes);
        EXPECT_EQ(Count(sounds, "EnvInteractives/UnstablePillar/Collapse"), k.strikes ? 1 : 0);
        // The walled-in case plays nothing, so there is no first entry to look at.
        if (!played.empty()) {
            EXPECT_EQ(played[0].ToRunCards[0]->OvActContainerAndZones.ActAnimEffectOnTilePrafabName, "Dust");
        }
        for (auto* w : walls) w->DestroyMe();
        Frames(70);
    }
}

TEST_F(ContainersTest, AFakeEnemyDiesOnlyToThePlayer) {
    struct Counter {
        int n = 0;
        void On() { ++n; }
    } counter;
    const int& dies = counter.n;
    // The listener is a local object, so it has to be unregistered at the end of the test, before
    // it goes out of scope.
    EventManager::StartListening("FakeEnemyDie", &counter, &Counter::On);
    auto* decoy = Thing<OFTC_FakeEnemy>("Decoy", {4, 4});
    decoy->ShouldRegenAPWhenKilled = true;
    // The source decides, not the amount: 5 damage from an enemy leaves the decoy standing, while
    // 0 damage from the player destroys it.
    decoy->ReceiveActEff(enemyA, {4, 4}, {Attack(5)});
    EXPECT_FALSE(decoy->IsDestroying());
    // Emptied first, so the single action point given back by the kill shows up as exactly 1.
    player->ActionPointCurr = 0;
    decoy->ReceiveActEff(player, {4, 4}, {Attack(0)});
    EXPECT_TRUE(decoy->IsDestroying());
    EXPECT_EQ(dies, 1);
    EXPECT_EQ(player->ActionPointCurr, 1);

    struct Case {
        int dmg;
        bool armourOnly;
        int overflow;
    };
    // The preview treats the decoy as having 1 HP: 5 damage gives 1 - 5 = -4, an overflow of 4,
    // and 1 damage ends at exactly 0. Damage limited to armour does not push HP below zero, so its
    // overflow is 0.
    for (Case k : {Case{5, false, 4}, Case{1, false, 0}, Case{5, true, 0}}) {
        auto p = decoy->GetDamageEffectsPreviewOnMe({Attack(k.dmg, A::Physical, k.armourOnly)->EffList.front()});
        EXPECT_EQ(p.HPAfter < 0 ? -p.HPAfter : 0, k.overflow) << k.dmg << " " << k.armourOnly;
    }

    auto* walked = Thing<OFTC_FakeEnemy>("Walked", {3, 4});
    // Being walked over removes the decoy but does not count as a kill: the event counter stays at
    // the 1 from the player's hit.
    walked->OnBeTrampled(player);
    EXPECT_TRUE(walked->IsDestroying());
    EXPECT_EQ(dies, 1);
    EventManager::StopListening("FakeEnemyDie", &counter, &Counter::On);
}

TEST_F(ContainersTest, ABarrelReceiverCountsOnlyDamagingHits) {
    auto* barrel = Thing<OnFloorThing>("Barrel", {4, 4});
    auto* rcv = barrel->gameObject()->AddComponent<OFTEAER_BeHitTimesDestroy>();
    // Looked up by interface, the game object has to yield this same component, since that is how
    // a plain floor thing without hit logic of its own gets a receiver.
    IOFTExtraActEffRcver* asRcver = barrel->gameObject()->GetComponent<IOFTExtraActEffRcver>();
    ASSERT_EQ(asRcver, rcv);
    for (auto hit : {Attack(0), Attack(3, A::Fire), Attack(2), Attack(2)}) rcv->ReceiveActEff(player, {4, 4}, {hit});
    EXPECT_FALSE(barrel->IsDestroying());
    // After the four hits one is left on the counter and the barrel still stands; the next
    // damaging hit uses it up.
    EXPECT_EQ(rcv->CanBeHitTimes, 1);
    rcv->ReceiveActEff(player, {4, 4}, {Attack(2)});
    EXPECT_TRUE(barrel->IsDestroying());

    auto* crate = Thing<OnFloorThing>("Crate", {5, 4});
    auto* fire = crate->gameObject()->AddComponent<OFTEAER_FireDestory>();
    fire->ReceiveActEff(player, {5, 4}, {Attack(4)});
    EXPECT_FALSE(crate->IsDestroying());
    // Both entries arrive in one call, and the fire one comes second with only 1 damage. A single
    // fire entry anywhere in the list is enough, whereas 4 physical damage alone did nothing.
    fire->ReceiveActEff(player, {5, 4}, {Attack(4), Attack(1, A::Fire)});
    EXPECT_TRUE(crate->IsDestroying());
}

TEST_F(ContainersTest, OnDestroyDealers) {
    // An egg broken by damage hatches nothing.
    auto* egg = Box<RecordingEnemy>("Egg", {4, 4}, 1);
    // An HPAtDead of 0 is how the dealer tells an egg killed by damage from one that went with HP
    // left; it then deals nothing and plays no crack sound.
    egg->HPAtDead = 0;
    OFTD_BornPopFrostBugs().Deal(egg);
    EXPECT_EQ(Count(sounds, "ActorSounds/EggCrack"), 0);

    // A card put on the draw pile is the one drawn next; an unknown key adds nothing.
    FightDeck* deck = FightDeck::Current();
    ASSERT_NE(deck, nullptr);
    const size_t before = deck->ToDrawList.size();
    auto* box = Box<OFTContainer>("Box", {4, 5});
    // The dealer holds no key of its own but reads it from the thing being destroyed, so one box
    // can serve both the known and the unknown key.
    box->DealerParamOnDestroyMe = "pc_cc_snowBall";
    OFTD_GenCardsToDrawPile().Deal(box);
    ASSERT_EQ(deck->ToDrawList.size(), before + 1);
    EXPECT_EQ(deck->ToDrawList.front()->Base.LocNameKey, "pc_cc_snowBall");
    {
        // The capture lives only inside this block, so the single expected error can come from
        // nothing but the unknown key.
        LogCapture errors(eng::LogLevel::Error);
        box->DealerParamOnDestroyMe = "pc_noSuchCard";
        OFTD_GenCardsToDrawPile().Deal(box);
        EXPECT_EQ(deck->ToDrawList.size(), before + 1);
        EXPECT_EQ(errors.Texts(eng::LogLevel::Error).size(), 1u);
    }
    // Named on a thing that is not an enemy, the sand holes centre on its cell, with one warning.
    {
        LogCapture warnings(eng::LogLevel::Warning);
        OFTD_MakeSandHoles().Deal(box);
        EXPECT_EQ(warnings.Count("is not an enemy"), 1);
    }
    // A dealer is made by its class name.
    EXPECT_NE(ObjectMaker::MakeObjectByName<IOFTDealer>("OFTD_IcicleBroken"), nullptr);
}

TEST_F(ContainersTest, AnIcicleYieldsSlagNineTimesInTen) {
    // A fixed seed makes the 200 draws the same on every run, so the bounds below cannot fail by
    // chance.
    eng::Random::InitState(11);
    int items = 0;
    const int n = 200;
    for (int i = 0; i < n; ++i) {
        auto* icicle = Box<OFTC_Icicle>("Icicle", {4, 4}, 1);
        OFTD_IcicleBroken().Deal(icicle);
        if (auto* p = map->GetOnFloorThingTypeHere<OFTPickable>({4, 4})) {
            EXPECT_EQ(p->PickUpInfo.NameKey, "item_icePostion");
            ++items;
            // Each round has to leave the cell empty. A pickup left behind would be found and
            // counted again in the next round, and slag would pile up on the cell.
            p->DestroyMe();
        }
        icicle->DestroyMe();
        for (auto* t : map->GetAllOnFloorThingTypeHere<OnFloorThing>({4, 4})) t->DestroyMe();
        Frames(1);
    }
    // One in ten of 200 is 20; the strict bounds 200 / 20 = 10 and 200 / 5 = 40 accept 11 to 39
    // items.
    EXPECT_GT(items, n / 20);
    EXPECT_LT(items, n / 5);
}

TEST_F(ContainersTest, ASpawnerWaitsTwoRoundsOnceTheBirthsAreSet) {
    stage->RoundCtrl = stage->gameObject()->AddComponent<FTRoundCtrl>();
    // The step machine has to be built before it is asked for the enemy-born step, which holds the
    // flag the spawner goes by.
    stage->RoundCtrl->InitStepSeq();
    ASSERT_TRUE(stage->RoundCtrl->StepFSM);
    auto* born = stage->RoundCtrl->StepFSM->GetStateObjByClass<FTRoundStepEnemyBorn>();
    ASSERT_NE(born, nullptr);
    for (bool birthsSet : {false, true}) {
        SCOPED_TRACE(birthsSet);
        // Emptied for each pass, so the size check sees only the entry queued by this spawner.
        stage->DelayToBornOFTList.clear();
        born->hasInitDelayBornOFT = birthsSet;
        auto* spawner = Thing<OFTUndeadSpawner>("Spawner", {4, 4});
        spawner->SpawnEnemyName = "Enemy002_Skeleton";
        spawner->RunSpawn();
        ASSERT_EQ(stage->DelayToBornOFTList.size(), 1u);
        const auto& info = stage->DelayToBornOFTList[0];
        // Before the initial births are set the countdown is 1; once they are, it is 2, which
        // gives the extra round of waiting.
        EXPECT_EQ(info.Trigger_RoundCountdown, birthsSet ? 2 : 1);
        EXPECT_EQ(info.PossibleBornAtPos, (Crdnt{4, 4}));
        EXPECT_TRUE(info.IsBornAsRebirth);
        spawner->DestroyMe();
        Frames(2);
    }
}

TEST_F(ContainersTest, AHoveredKegShowsItsZoneOnlyInThePlayerStep) {
    auto* keg = PoolFactory::Instance()->Spawn<OFTC_PowderKeg>("Prefabs/OnMapThings/Comm/Traps/Trap_DynamiteBarrel",
                                                               stage->OnFloorThingRuntimeParent.Get());
    ASSERT_NE(keg, nullptr);
    keg->SetMeAsSpawnedHere({4, 4});
    keg->OnHoverDo();  // no round loop: not the player step
    EXPECT_FALSE(keg->actionHLZoneCtrl);
    // The display has to be open before the zone is drawn and stay open until the screenshot is
    // saved.
    eng::Camera* cam = OpenHeadlessDisplay();
    ASSERT_NE(cam, nullptr);
    keg->ShowHighlightActionZone();  // what the hover shows in the player step
    ASSERT_TRUE(keg->actionHLZoneCtrl);
    // At (4, 4) the whole 3 x 3 block lies on the map, so none of the 9 cells is cut off.
    EXPECT_EQ(keg->actionHLZoneCtrl->GetAllInfoInSlices().size(), 9u);
    Frames(2);
    // The folder may not exist on a fresh checkout, and it has to be there before the image is
    // written.
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/keg_zone.png";
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // Leaving the keg has to release the zone controller, or the highlight would outlive the
    // hover.
    keg->OnHoverLeaveDo();
    EXPECT_FALSE(keg->actionHLZoneCtrl);
    eng::Display::Close();
}

TEST_F(ContainersTest, AVoidStoneBoomKeepsOneShardThatRisesAndFades) {
    RegisterSmallComponents();
    eng::GameObject* fx = PoolFactory::Instance()->Spawn(OFTC_VoidStone::kBoomPath, stage->FXRuntimeParent.Get());
    ASSERT_NE(fx, nullptr);
    eng::GameObject* a = fx->Find("ShardA");
    eng::GameObject* b = fx->Find("ShardB");
    ASSERT_TRUE(a && b);
    // Exactly one of the two shards may stay active. Which one is left open, so the code below
    // follows whichever it finds.
    ASSERT_NE(a->activeSelf(), b->activeSelf());
    eng::GameObject* kept = a->activeSelf() ? a : b;
    // Taken before any frame runs, since the rise is measured against this start height.
    const float y0 = kept->transform().localPosition().y;
    Frames(45);
    EXPECT_GT(kept->transform().localPosition().y, y0 + 0.3f);
    EXPECT_LT(kept->GetComponent<eng::SpriteRenderer>()->color.a, 0.5f);
}

TEST_F(ContainersTest, ImpactsHitContainersBothWaysAndASnowballStrikesAsATrap) {
    // A mover knocked into a snowball breaks it; a snowball knocked into an enemy breaks on it and
    // strikes it as a trap, with its rolled-up snow on top.
    auto impact = [](OnFloorThing* mover, Crdnt to) {
        // The same damage of 2 goes to both sides, and HitEachOther makes the collision count for
        // the mover as well as for the obstacle.
        AAImpactTo::ParamDefine p;
        p.ImpactToCrdnt = to;
        p.OnImpactObstacleDo = AAImpactTo::EOnImpactObstacleDoType::HitEachOther;
        p.DamageValToMe = 2;
        p.DamageValToObstacle = 2;
        mover->ActMgr->RegisterAndRun(std::make_shared<AAImpactTo>(p), mover, nullptr);
    };
    auto* mover = Thing<RecordingEnemy>("Mover", {4, 4});
    auto* struck = Box<OFTC_BigSnowBall>("Struck", {5, 4});
    impact(mover, {5, 4});
    // The ball has 3 HP and the impact carries only 2, yet it has to break: the collision itself
    // is enough.
    ASSERT_TRUE(FramesUntil([&] { return struck->IsDestroying(); }, 60));

    auto* target = Thing<RecordingEnemy>("Target", {4, 6});
    // The target must block its cell; otherwise the ball could enter it without meeting an
    // obstacle.
    target->CanStepIn = false;
    auto* ball = Box<OFTC_BigSnowBall>("Ball", {4, 5});
    ball->IsMovable = true;  // as its template
    // One layer adds 3 to the impact, which is why the enemy receives 2 + 3 = 5 below.
    ball->AddRolledSnowLayer();
    impact(ball, {4, 6});
    ASSERT_TRUE(FramesUntil([&] { return !target->got.empty(); }, 60));
    EXPECT_TRUE(ball->IsDestroying());
    // The snow the ball leaves behind is meant for the cell of the enemy it struck, not for the
    // ball's own cell at (4, 5).
    EXPECT_EQ(ball->makeThickSnowAt, (Crdnt{4, 6}));
    const auto& rec = target->got.back();
    EXPECT_EQ(rec->TriggerAndEffects.front()->EffectFrom, EEffectFrom::Trap);
    EXPECT_EQ(Eff(rec).AttPreview->DamageConstVal, 2 + 3);
}
