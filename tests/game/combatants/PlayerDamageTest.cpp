// The player's damage, death and reactions on the small test fight: what an HP loss records and
// tells the artifacts, the killing hit that tells nothing, fury from damage once a fight, extra
// cards into the draw pile, the lightning immunity, the killer and the slow motion of death.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/artifacts_items/LAEffectDealer.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/PlayerFixture.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/logic_effects/EffectsHand.h"
#include "support/LogCapture.h"

using namespace life;

namespace {
using ETrigger = LegendArtifactDefine::EDealerTriggerAt;

// Counts the trigger points the test artifact's dealers run at.
class CountingLADealer : public LAEffectDealer {
public:
    // Dealers are set up by class name, so the test holds no instance to ask; a static map lets
    // any instance report. Being static, it outlives a test and SetUp has to clear it.
    static inline std::map<int, int> Runs;
    void RunEffects() override { ++Runs[orgParams.IntParam]; }
};

class PlayerDamageTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ObjectMaker::Register<LAEffectDealer, CountingLADealer>("CountingLADealer");
        CountingLADealer::Runs.clear();
        // One artifact whose dealers count the HP-loss trigger points by number.
        auto la = std::make_shared<LegendArtifactDefine>();
        // One dealer per trigger point, all of the same class. The integer parameter carries the
        // trigger's number, which becomes the key in the map that Runs(at) reads.
        for (ETrigger at : {ETrigger::OnHPReduce, ETrigger::OnHPReduceNotSelf, ETrigger::OnHPReduceByEnemyAtt,
                            ETrigger::ArmorBroken}) {
            LegendArtifactDefine::DealerDefineStruct d;
            d.TriggerAt = at;
            d.Dealer.ClassName = "CountingLADealer";
            d.Dealer.Param.IntParam = static_cast<int>(at);
            la->DealerList.push_back(d);
        }
        sess->LAInventory = std::make_shared<LegendArtifactInventory>();
        sess->LAInventory->LAList.push_back(la);
        player->HPMax = player->HPCurr = 50;
        // This key is what the HP-loss records and the killer's record are checked against.
        enemyA->NameKey = "e_001_slime";
        EventManager::StartListening("PlayerLoseHP", LoseHPListener());
    }
    void TearDown() override {
        EventManager::StopListening("PlayerLoseHP", LoseHPListener());
        EffectsHand::Reset();
        // The time scale is global and the death test lowers it, so it is put back for whatever
        // runs next.
        eng::Time::SetTimeScale(1);
        PlayerFixture::TearDown();
    }
    int Runs(ETrigger at) const {
        auto it = CountingLADealer::Runs.find(static_cast<int>(at));
        return it == CountingLADealer::Runs.end() ? 0 : it->second;
    }
    // Hands the player the records and lets it settle them.
    void Hit(std::vector<Rec> recs) {
        // All records are handed over before the frame runs, so they are settled together as one
        // batch. The lightning test depends on that.
        for (auto& r : recs) player->RecordActEffToRcvThisFrame(r);
        Frames(1);
    }
    EventCallback LoseHPListener() {
        // Builds a fresh callback at each call; the same owner and name are enough for TearDown to
        // remove the one registered in SetUp.
        return EventCallback(this, "loseHP", [this] { ++loseHPEvents; });
    }
    int HPLoseSource(const std::string& key) { return sess->InSessStat.HPLoseSourceOf(0)[key]; }

    int loseHPEvents = 0;
};

TEST_F(PlayerDamageTest, ANoDeathHitCostsOneHPAndItsSourceRecordsTheWholeHit) {
    Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_noDeath");
    sess->InSessStat.NoDmgContinuousFT = 2;
    // A loss of 5 asked while the enemy's hit is the frame's record.
    player->toRcvActEffRecsThisFrame = {MakeRec(enemyA, {Att(5)})};
    player->ReduceHP(5);
    player->toRcvActEffRecsThisFrame.clear();
    // The state limits the loss to 1, so HP goes from 50 to 49 and the damage sum grows by 1,
    // while the enemy is still charged with the 5 that were asked for.
    EXPECT_EQ(player->HPCurr, 49);
    EXPECT_EQ(player->damageSum, 1);
    EXPECT_EQ(HPLoseSource("e_001_slime"), 5);
    EXPECT_EQ(sess->InSessStat.NoDmgContinuousFT, 0);
    EXPECT_EQ(loseHPEvents, 1);
    EXPECT_EQ(Runs(ETrigger::OnHPReduce), 1);
    EXPECT_EQ(Runs(ETrigger::OnHPReduceNotSelf), 1);
    EXPECT_EQ(Runs(ETrigger::OnHPReduceByEnemyAtt), 1);
    EXPECT_EQ(player->GetHPLoseSourceCnt("HPLoseByEnemyAtt"), 1);
}

TEST_F(PlayerDamageTest, ASettledNoDeathHitChargesItsSourceWithTheWholeHit) {
    // The hit's preview caps the loss at 1 before the HP falls; the source still did the whole
    // hit to the HP (what got through the defence).
    struct Case {
        int hit, defence, source;
    };
    Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_noDeath");
    // In the middle row, 3 of the 8 are absorbed by defence, 5 get through and 1 is lost: the
    // source is charged 5, neither 8 nor 1. The last row has a hit no larger than the cap, where
    // both figures agree.
    for (const Case& c : {Case{5, 0, 5}, Case{8, 3, 5}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.hit);
        sess->InSessStat = {};
        player->HPCurr = 50;
        player->damageSum = 0;
        player->DefenseVal = c.defence;
        Hit({MakeRec(enemyA, {Att(c.hit)})});
        EXPECT_EQ(player->HPCurr, 49);
        EXPECT_EQ(player->DefenseVal, 0);
        EXPECT_EQ(player->damageSum, 1);
        EXPECT_EQ(HPLoseSource("e_001_slime"), c.source);
    }
    // The asked loss belongs to that hit only: a later direct loss is charged as asked.
    player->toRcvActEffRecsThisFrame = {MakeRec(enemyA, {Att(2)})};
    player->ReduceHP(2);
    player->toRcvActEffRecsThisFrame.clear();
    // The last row left 1 on this source and the direct loss adds its own 2, which makes 3. An
    // amount carried over from the earlier hit would show up here.
    EXPECT_EQ(HPLoseSource("e_001_slime"), 3);
}

TEST_F(PlayerDamageTest, WhoCausedTheLossDecidesTheArtifactsTold) {
    struct Case {
        const char* what;
        OnFloorThing* executor;
        EEffectFrom from;
        int notSelf, byEnemyAtt;
    };
    // Burning counts as a loss caused by another but not as an enemy's attack, so the origin
    // matters as well as the executor. A loss with no executor also counts as not self-inflicted.
    const std::vector<Case> cases = {
        {"an enemy's card", enemyA, EEffectFrom::Card, 1, 1},
        {"an enemy's burning", enemyA, EEffectFrom::BuffDebuff, 1, 0},
        {"no one", nullptr, EEffectFrom::Env, 1, 0},
        {"the player itself", player, EEffectFrom::Card, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingLADealer::Runs.clear();
        player->hpLoseSourceCnt.clear();
        Hit({MakeRec(c.executor, {Att(3)}, c.from)});
        EXPECT_EQ(Runs(ETrigger::OnHPReduce), 1);
        EXPECT_EQ(Runs(ETrigger::OnHPReduceNotSelf), c.notSelf);
        EXPECT_EQ(Runs(ETrigger::OnHPReduceByEnemyAtt), c.byEnemyAtt);
        EXPECT_EQ(player->GetHPLoseSourceCnt("HPLoseByEnemyAtt"), c.byEnemyAtt);
    }
    // The sum is not reset between the rows: four losses of 3 make 12.
    EXPECT_EQ(player->damageSum, 12);
}

TEST_F(PlayerDamageTest, AKillingHitTellsNoArtifactAndRaisesNoLossEvent) {
    Hit({MakeRec(enemyA, {Att(80)})});
    EXPECT_TRUE(player->HasDead());
    // The hit asks for 80, but the sum grows only by the 50 HP that were there to lose.
    EXPECT_EQ(player->damageSum, 50);
    EXPECT_EQ(Runs(ETrigger::OnHPReduce), 0);
    EXPECT_EQ(Runs(ETrigger::OnHPReduceNotSelf), 0);
    EXPECT_EQ(loseHPEvents, 0);
    EXPECT_EQ(sess->KilledByKey, "e_001_slime");
    // Dead or immortal, nothing more is taken.
    player->ReduceHP(5);
    EXPECT_EQ(player->damageSum, 50);
}

TEST_F(PlayerDamageTest, AnImmortalPlayerLosesNothing) {
    player->IsImmortal = true;
    Hit({MakeRec(enemyA, {Att(8)})});
    EXPECT_EQ(player->HPCurr, 50);
    EXPECT_EQ(player->damageSum, 0);
    EXPECT_EQ(Runs(ETrigger::OnHPReduce), 0);
}

TEST_F(PlayerDamageTest, BrokenArmourTellsTheArtifacts) {
    // The first hit leaves 1 defence, so nothing breaks. The second takes that last point, which
    // triggers the artifacts, and its other point reaches the HP.
    player->DefenseVal = 3;
    Hit({MakeRec(enemyA, {Att(2)})});
    EXPECT_EQ(Runs(ETrigger::ArmorBroken), 0);
    Hit({MakeRec(enemyA, {Att(2)})});
    EXPECT_EQ(Runs(ETrigger::ArmorBroken), 1);
    EXPECT_EQ(player->HPCurr, 49);
}

TEST_F(PlayerDamageTest, DamageToFuryGivesHalfTheHPTakenOnceAFight) {
    artifacts = {"la_c1C_damageToFury"};
    enemyA->HPMax = enemyA->HPCurr = 30;
    enemyB->HPMax = enemyB->HPCurr = 30;
    // Marks the first round as one with attack cards played. The artifact later adds 999 to this
    // same set as its sign that the fury was given, which is what stops the second hit from paying
    // again.
    player->RoundThatAttCardsPlay = {1};
    auto anger = [this] { return player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_anger"); };
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {Att(7)}));
    Frames(2);
    ASSERT_TRUE(anger());
    EXPECT_EQ(anger()->GetEffectValue(), 4);  // 3.5 to even
    EXPECT_TRUE(player->RoundThatAttCardsPlay.count(999));
    // No later hit of the fight gives any.
    enemyB->RecordActEffToRcvThisFrame(MakeRec(player, {Att(5)}));
    Frames(2);
    EXPECT_EQ(anger()->GetEffectValue(), 4);
}

// Half of 7 gives 4 under rounding up as well as rounding to even; half of 5 tells the two apart,
// since rounding up would give 3.
TEST_F(PlayerDamageTest, DamageToFuryOfFiveTakenGivesTwo) {
    artifacts = {"la_c1C_damageToFury"};
    enemyA->HPMax = enemyA->HPCurr = 30;
    player->RoundThatAttCardsPlay = {1};
    enemyA->RecordActEffToRcvThisFrame(MakeRec(player, {Att(5)}));
    Frames(2);
    auto anger = player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_anger");
    ASSERT_TRUE(anger);
    EXPECT_EQ(anger->GetEffectValue(), 2);  // 2.5 to even
}

TEST_F(PlayerDamageTest, ALightningHitUnderTheBaseArtifactDropsTheWholeFrame) {
    artifacts = {"la_c2B_base"};
    // The plain hit from the other enemy arrives in the same frame and is dropped along with the
    // lightning one. Sent alone in the next call, it takes 4 HP.
    Hit({MakeRec(enemyA, {Att(4, {}, EAttackAttribute::Lightning)}), MakeRec(enemyB, {Att(4)})});
    EXPECT_EQ(player->HPCurr, 50);
    // Without lightning the plain hit lands.
    Hit({MakeRec(enemyB, {Att(4)})});
    EXPECT_EQ(player->HPCurr, 46);
}

TEST_F(PlayerDamageTest, TheDeathSlowsTheGameFor035Seconds) {
    player->HPCurr = 0;
    player->Die();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.3f);
    // 0.35 s of game time at 0.3 is about 70 frames of 1/60 s.
    Frames(60);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.3f);
    Frames(15);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

class PlayerExtraCardsTest : public PlayerDamageTest {
protected:
    void SetUp() override {
        PlayerDamageTest::SetUp();
        // The loader knows this one key and no other, which makes any different key an unknown
        // card for the error test.
        GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
        auto card = std::make_shared<CardV3Define>();
        card->Base.LocNameKey = "pc_c1_wound";
        GameAPPGlobal::CardV3Loader->Dict["pc_c1_wound"] = card;
        pile = {std::make_shared<CardV3Define>()};
        FightDeck::SetCurrent(&deck);
    }
    void TearDown() override {
        FightDeck::ClearCurrent(&deck);
        GameAPPGlobal::CardV3Loader = nullptr;
        PlayerDamageTest::TearDown();
    }
    Eff Extra(const std::string& key, int amount) {
        auto e = std::make_shared<EffectsUtilToActor>();
        e->XPlayerCard = XPlayerCardPreview{XPlayerCardPreview::EPutInto::DrawStack, key, amount, false};
        return e;
    }
    FightDeck deck;
    // An alias of the deck's draw pile, so assigning to it sets the pile that the player's code
    // fills. The deck must stay declared above it.
    std::vector<std::shared_ptr<CardV3Define>>& pile = deck.ToDrawList;
};

TEST_F(PlayerExtraCardsTest, TwoCopiesIntoAOneCardPileAppendTheFirstAndInsertTheSecond) {
    std::map<size_t, int> secondAt;
    // The place of the second copy is random, so several seeds are tried. Each one starts from a
    // new pile of one card, which keeps the possible places the same.
    for (int seed = 0; seed < 24; ++seed) {
        eng::Random::InitState(seed);
        auto first = std::make_shared<CardV3Define>();
        pile = {first};
        Hit({MakeRec(enemyA, {Extra("pc_c1_wound", 2)})});
        ASSERT_EQ(pile.size(), 3u);
        // The old card stays first or second; the first copy was appended behind it.
        const size_t old = std::find(pile.begin(), pile.end(), first) - pile.begin();
        EXPECT_LE(old, 1u);
        for (size_t i = 0; i < pile.size(); ++i)
            if (i != old) { EXPECT_EQ(pile[i]->Base.LocNameKey, "pc_c1_wound"); }
        // With the old card at index 0, the inserted copy sits between it and the appended one, at
        // index 1; with the old card at index 1, the copy went in front, at index 0.
        ++secondAt[old == 0 ? 1 : 0];
        EXPECT_NE(pile[1], pile[2]);  // copies, not one card twice
    }
    EXPECT_EQ(secondAt.size(), 2u);  // both places happen
}

TEST_F(PlayerExtraCardsTest, AnUnknownCardKeyLogsOneErrorAndTheRestSettles) {
    LogCapture log(eng::LogLevel::Error);
    // Two copies are asked for but one error is expected, so a failed lookup is reported once per
    // request. The pile keeps its single card, and the second record still takes 3 HP.
    Hit({MakeRec(enemyA, {Extra("pc_nothing", 2)}), MakeRec(enemyA, {Att(3)})});
    EXPECT_EQ(pile.size(), 1u);
    EXPECT_EQ(player->HPCurr, 47);
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
}
}  // namespace
