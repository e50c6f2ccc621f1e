// The enemy cards' dealers on the player's piles and states, the after-hit and after-kill
// dealers and the jump chains, on the test fight with the fight's deck as the piles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/cards/CardTables.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/TrapFires.h"
#include "game/logic_effects/CardPluginRuns.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/CardPluginsAfterHit.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/NormalModeSessionData.h"
#include "game/support/FightFixture.h"
#include "support/CurrentFight.h"
#include "support/LogCapture.h"
#include "support/TestCards.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;
using NTF = CreatureNTFParamsAfterActEffOnOtherCreature;

// Cards are told apart by Base.LocNameKey, and some dealers are also looked up against it, so
// tests set it directly. The default damage of 1 is for cards whose strength plays no part.
CardPtr Keyed(const std::string& key, int dmg = 1) {
    auto c = AttackCard(dmg);
    c->Base.LocNameKey = key;
    return c;
}

// A card whose first effect names that after-hit dealer.
CardPtr WithDealer(const std::string& key, int dmg, const std::string& cls, const std::string& param) {
    // The dealer sits on the first effect of the first trigger group. That place matters: the
    // armour and demon sword dealers are run below with an empty parameter and still give results
    // that follow the number stored here, reached through the player's LastPlayedCards.
    auto c = Keyed(key, dmg);
    c->TriggerAndRunList[0]->EffectsToActor[0]->ExtNTFToExecutor = CommClassWithStrParamsConf{cls, param};
    return c;
}

// Fixture for running a dealer in two ways. RunExtra and RunNTF make it by class name and call it
// directly with a hand-built notice, while Strike sends a real effect through the fight so that
// the settlement calls it. Both need what SetUp puts in place: the class tables, a current deck, a
// current fight, a run with session data and a card index.
class AfterHitDealersTest : public FightFixture {
protected:
    void SetUp() override {
        // The base fight comes first because everything below hangs on it. The two table
        // registrations must precede any RunExtra or RunNTF, since both make dealers from their
        // class name.
        FightFixture::SetUp();
        RegisterCardTables();
        RegisterLogicEffectTables();
        deck.ResetPiles();
        FightDeck::SetCurrent(&deck);
        auto* go = eng::GameObject::Create("NormalModeCtrl");
        run = go->AddComponent<NormalModeCtrl>();
        // The session data is filled in here so that the run's own maximum HP can be read and
        // compared apart from the creature's.
        run->SessData = std::make_shared<NormalModeSessionData>();
        GamePlayCtrl::Instance()->ModeNormalCtrl = run;
        // After the game-wide controller, whose start sets the index up.
        loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader = loader;
        // The lambda asks for the stage when the fight is looked up, so the answer follows the
        // stage member instead of a pointer taken once here.
        MakeFightCurrent([this] { return stage.Get(); });
    }
    void TearDown() override {
        // The controller instance may already be gone, hence the check. The globals are emptied
        // before the base class takes the fight down, so none of them is left pointing at this
        // test's run, deck or card index.
        if (GamePlayCtrl* g = GamePlayCtrl::Instance()) g->ModeNormalCtrl = nullptr;
        // Damage sums gathered for a release live outside the fixture. A test that ends before its
        // sum is converted would otherwise hand it to the next test.
        after_hit::ClearGatheredSums();
        GameAPPGlobal::CardV3Loader = nullptr;
        FightDeck::ClearCurrent(&deck);
        FightFixture::TearDown();
    }
    // The dealer gets a null card, so this helper suits the dealers that work from the owner and
    // the piles alone. A failed ASSERT leaves only this helper, not the calling test, which then
    // goes on to its own checks.
    static void RunExtra(const std::string& cls, const std::string& params, Creature* owner) {
        auto d = ObjectMaker::MakeObjectByName<ICardV3PlayExtraDealer>(cls);
        ASSERT_TRUE(d) << cls;
        d->ParseStrParams(params);
        d->DealCardPlay(nullptr, owner);
    }
    // Made by name and run as the settlement runs it.
    static void RunNTF(const std::string& cls, const std::string& params, Creature* executor, const NTF& ntf) {
        auto d = ObjectMaker::MakeObjectByName<CardV3ExtNTFAfterHitDealer>(cls);
        ASSERT_TRUE(d) << cls;
        // Executor and notice are in place before the parameter is parsed and the dealer is run,
        // as DealNTF takes no arguments and can only work from what the object holds.
        d->Executor = executor;
        d->toDealNTF = ntf;
        d->ParseStrParam(params);
        d->DealNTF();
    }
    // The values before the hit are copied first and the HP is set to 0 afterwards, so the notice
    // shows a living creature turned dead. Swapping the two would record 0 as the HP before. Only
    // HPCurr changes here; no death handling is started by this helper.
    NTF Hit(Creature* on, bool killNow, bool deadBefore = false) {
        NTF n;
        n.FromCreature = on;
        n.HPBefore = on->HPCurr;
        n.DefenseValBefore = on->DefenseVal;
        n.HasDeadBefore = deadBefore;
        if (killNow) on->HPCurr = 0;
        return n;
    }
    // A fake kill has no FromCreature, only a cell and an amount of overkill damage. A dealer that
    // reads the creature has to look at IsFromFakeEnemy first.
    static NTF FakeKill(::Crdnt at, int ovDmg) {
        NTF n;
        n.IsFromFakeEnemy = true;
        n.FakeEnemyCrdnt = at;
        n.FakeEnemyOvDmg = ovDmg;
        return n;
    }
    void Move(OnFloorThing* t, ::Crdnt to) { map->TransOnFloorThing(t, to); }
    // The effect is only recorded as received this frame; the single frame run after it is what
    // settles it. HP, death and dealer results can be read as soon as this returns, though delayed
    // work such as jump flights needs more frames.
    void Strike(Creature* on, std::vector<life::Eff> effs, OnFloorThing* from) {
        on->RecordActEffToRcvThisFrame(life::MakeRec(from, std::move(effs)));
        Frames(1);
    }

    FightDeck deck;
    std::shared_ptr<CardV3ConfLoader> loader;
    NormalModeCtrl* run = nullptr;
};

// ---- Enemy cards on the player's piles and states ----

TEST_F(AfterHitDealersTest, EnemyCardsMoveThePlayersCardsAndGiveStatesStraight) {
    struct Row {
        std::string param;
        size_t discardLeft, destroyed;
    };
    // Two cards lie in the discard pile. Asking for 3 moves both, as there are no more to take,
    // and asking for 0 still moves one: the amount has a floor of 1.
    for (const Row& r : {Row{"3", 0, 2}, Row{"0", 1, 1}}) {
        deck.DiscardList = {Keyed("a"), Keyed("b")};
        deck.DestroyedList.clear();
        RunExtra("CardPlayEXDlr_E_CardFromDiscardToDestroyPile", r.param, enemyA);
        EXPECT_EQ(deck.DiscardList.size(), r.discardLeft) << r.param;
        EXPECT_EQ(deck.DestroyedList.size(), r.destroyed) << r.param;
    }

    loader->Dict["spc_shame"] = Keyed("spc_shame");
    for (const char* cls : {"CardPlayEXDlr_E_CardToDrawStack", "CardPlayEXDlr_E_CardToDrawStackTop"}) {
        // With a single card in the draw pile both dealers have to put the new one at index 0, so
        // one expectation serves the two of them.
        deck.ToDrawList = {Keyed("only")};
        RunExtra(cls, "spc_shame", enemyA);
        ASSERT_EQ(deck.ToDrawList.size(), 2u) << cls;
        EXPECT_EQ(deck.ToDrawList.front()->Base.LocNameKey, "spc_shame") << cls;
        EXPECT_NE(deck.ToDrawList.front(), loader->Dict["spc_shame"]) << "a fresh copy";
    }

    life::Give(player->ActBuffDebuffHSMgr.get(), "hs_test_given", 1, 1);
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_test_given");
    {
        LogCapture warn(eng::LogLevel::Warning);
        // The parameter needs three fields: key, effect value, countdown. With the countdown left
        // out nothing is given and one warning names the dealer.
        RunExtra("CardPlayEXDlr_E_DirectBuffDebuffForPlayer", "hs_actDebuff_weak;2", enemyA);
        Frames(1);
        EXPECT_FALSE(player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_weak"));
        EXPECT_EQ(warn.Count("CardPlayEXDlr_E_DirectBuffDebuffForPlayer"), 1);
    }
    RunExtra("CardPlayEXDlr_E_DirectBuffDebuffForPlayer", "hs_actDebuff_weak;2;3", enemyA);
    // The state is settled in a frame, not inside the call, so one must pass before it is looked
    // up. The fields then read 2 as the effect value and 3 as the countdown.
    Frames(1);
    auto hs = player->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_weak");
    ASSERT_TRUE(hs);
    EXPECT_EQ(hs->RuntimeEffectValue, 2);
    EXPECT_EQ(hs->RuntimeCountdownInt, 3);
}

TEST_F(AfterHitDealersTest, APullWhenAlreadyAdjacentMovesNothing) {
    // The player stands at (3, 3), so the enemy at (4, 3) is one cell away and there is no nearer
    // cell to be pulled to.
    Move(enemyA, {4, 3});
    RunExtra("CardPlayEXDlr_E_RunToMe", "3", enemyA);
    // Two seconds' worth of frames at 60 a second give a move that was wrongly started time to
    // show up in the player's cell.
    Frames(120);
    EXPECT_EQ(player->Crdnt, (::Crdnt{3, 3}));
}

TEST_F(AfterHitDealersTest, ANonIntegerPickIsOneErrorLineAndMovesNothing) {
    // A card is present so that an unread number taken as 1 would be noticed: the pile would then
    // be empty instead of still holding it.
    deck.DiscardList = {Keyed("a")};
    LogCapture log(eng::LogLevel::Error);
    RunExtra("CardPlayEXDlr_E_CardFromDiscardToDestroyPile", "two", enemyA);
    EXPECT_EQ(log.Count("CardPlayEXDlr_E_CardFromDiscardToDestroyPile"), 1);
    EXPECT_EQ(deck.DiscardList.size(), 1u);
}

// ---- Hits, kills and fake kills ----

TEST_F(AfterHitDealersTest, EachMemberActsOnItsOwnKindOfNotice) {
    // DeadBefore is a hit that finds the creature already dead. It sets the HP to 0 just as Kill
    // does, and only HasDeadBefore tells the two notices apart.
    enum Kind { HitOnly, Kill, FakeKillN, DeadBefore };
    struct Row {
        std::string cls;
        Kind kind;
        int apGain, defGain;
    };
    // The table shows which notice each dealer answers. The hit dealers pay 2 on a plain hit and
    // on a fake kill; the kill dealer pays only for a real creature that was alive before this
    // hit.
    for (const Row& r : {
             Row{"CardV3ExtNTF_AddAPIfHit", HitOnly, 2, 0},
             Row{"CardV3ExtNTF_AddAPIfHit", FakeKillN, 2, 0},
             Row{"CardV3ExtNTF_AddAPIfKill", HitOnly, 0, 0},
             Row{"CardV3ExtNTF_AddAPIfKill", Kill, 2, 0},
             Row{"CardV3ExtNTF_AddAPIfKill", FakeKillN, 0, 0},
             Row{"CardV3ExtNTF_AddAPIfKill", DeadBefore, 0, 0},
             Row{"CardV3ExtNTF_AddDefIfHit", HitOnly, 0, 2},
             Row{"CardV3ExtNTF_AddDefIfHit", FakeKillN, 0, 2},
         }) {
        // The creature and the player are reset for each row, because a kill row leaves enemyB at
        // 0 HP and a paying row leaves AP or defence behind.
        enemyB->HPCurr = 10;
        player->ActionPointCurr = 0;
        player->MaxSaveAP = 10;
        player->DefenseVal = 0;
        NTF n = r.kind == FakeKillN ? FakeKill({2, 2}, 0) : Hit(enemyB, r.kind != HitOnly, r.kind == DeadBefore);
        RunNTF(r.cls, "2", player, n);
        EXPECT_EQ(player->ActionPointCurr, r.apGain) << r.cls << " " << r.kind;
        EXPECT_EQ(player->DefenseVal, r.defGain) << r.cls << " " << r.kind;
    }
    // Kill members on a fake kill: nothing drawn, no money.
    deck.ToDrawList = {Keyed("d")};
    RunNTF("CardV3ExtNTF_DrawCardIfKill", "1", player, FakeKill({2, 2}, 3));
    RunNTF("CardV3ExtNTF_GetMoneyIfKill", "5", player, FakeKill({2, 2}, 3));
    EXPECT_TRUE(deck.Hand.empty());
}

TEST_F(AfterHitDealersTest, MoneyDrawsAndMaximumHPFollowHitKillAndFakeKill) {
    enum Kind { HitOnly, Kill, FakeKillN };
    struct Row {
        std::string cls, param;
        Kind kind;
        int money, drawn, maxHP;
    };
    // Money and draws need a real creature, so their fake kill rows expect 0. The maximum HP
    // dealer differs: it gives its 2 on a fake kill as well as on a real one.
    for (const Row& r : {
             Row{"CardV3ExtNTF_GetMoneyIfHit", "3", HitOnly, 3, 0, 0},
             Row{"CardV3ExtNTF_GetMoneyIfHit", "3", FakeKillN, 0, 0, 0},
             Row{"CardV3ExtNTF_GetMoneyIfKill", "5", Kill, 5, 0, 0},
             Row{"CardV3ExtNTF_GetMoneyIfKill", "5", HitOnly, 0, 0, 0},
             Row{"CardV3ExtNTF_DrawCardIfHit", "1", HitOnly, 0, 1, 0},
             Row{"CardV3ExtNTF_DrawCardIfHit", "1", FakeKillN, 0, 0, 0},
             Row{"CardV3ExtNTF_DrawCardIfKill", "1", Kill, 0, 1, 0},
             Row{"CardV3ExtNTF_DrawCardIfKill", "1", HitOnly, 0, 0, 0},
             Row{"CardV3ExtNTF_AddHPMaxIfKill", "2", Kill, 0, 0, 2},
             Row{"CardV3ExtNTF_AddHPMaxIfKill", "2", FakeKillN, 0, 0, 2},
             Row{"CardV3ExtNTF_AddHPMaxIfKill", "2", HitOnly, 0, 0, 0},
         }) {
        enemyB->HPCurr = 10;
        deck.Hand.clear();
        // Two cards are on offer while the parameter asks for one, so a hand of exactly one proves
        // the amount as well as the draw.
        deck.ToDrawList = {Keyed("d1"), Keyed("d2")};
        // The stage's money total and the player's maximum HP are not reset between rows, so each
        // row compares against the values it started with.
        const int money = stage->GetTotalToGetMoney(), maxHP = player->HPMax;
        NTF n = r.kind == FakeKillN ? FakeKill({2, 2}, 0) : Hit(enemyB, r.kind == Kill);
        RunNTF(r.cls, r.param, player, n);
        const std::string row = r.cls + " " + std::to_string(r.kind);
        EXPECT_EQ(stage->GetTotalToGetMoney() - money, r.money) << row;
        EXPECT_EQ(static_cast<int>(deck.Hand.size()), r.drawn) << row;
        EXPECT_EQ(player->HPMax - maxHP, r.maxHP) << row;
    }
}

TEST_F(AfterHitDealersTest, TheAPCostRaiseAndTheGuoAttackChangeNothingOnTheRunPaths) {
    player->LastPlayedCards = {Keyed("c")};
    const int ap = player->ActionPointCurr, def = player->DefenseVal;
    // Run by name as in RunNTF, the dealer has no Card set. The cost of the last played card
    // therefore stays at 1 although that card is in LastPlayedCards.
    RunNTF("CardV3ExtNTF_AddAPCost", "", player, Hit(enemyA, false));
    RunNTF("CardV3ExtNTF_GuoAttack", "3", player, Hit(enemyA, false));
    EXPECT_EQ(player->LastPlayedCards[0]->Base.APCostVal, 1);
    EXPECT_EQ(player->ActionPointCurr, ap);
    EXPECT_EQ(player->DefenseVal, def);
    // Given a card, the raise lands on it.
    CardV3ExtNTF_AddAPCost withCard;
    withCard.Card = Keyed("c");
    withCard.DealNTF();
    EXPECT_EQ(withCard.Card->Base.APCostVal, 2);
}

TEST_F(AfterHitDealersTest, TheNoticeBeforeTheEffectNeverSeesTheKill) {
    player->ActionPointCurr = 0;
    player->MaxSaveAP = 10;
    enemyA->HPCurr = 2;
    auto att = life::Att(5);
    // This dealer runs ahead of the damage. At that moment enemyA still has its 2 HP, so there is
    // no kill to reward, even though the 5 damage kills it right after.
    att->ExtNTFToExecutorBeforeEffRun = CommClassWithStrParamsConf{"CardV3ExtNTF_AddAPIfKill", "1"};
    Strike(enemyA, {att}, player);
    EXPECT_TRUE(enemyA->HasDead());
    EXPECT_EQ(player->ActionPointCurr, 0);
    enemyB->HPCurr = 2;
    auto after = life::Att(5);
    // The same dealer placed after the effect finds enemyB dead and pays its 1 AP. The slot alone
    // makes the difference.
    after->ExtNTFToExecutor = CommClassWithStrParamsConf{"CardV3ExtNTF_AddAPIfKill", "1"};
    Strike(enemyB, {after}, player);
    EXPECT_EQ(player->ActionPointCurr, 1);
}

TEST_F(AfterHitDealersTest, ParametersBelowTheFloorAndBadInput) {
    // Both 0 and a negative number are lifted to 1 for the AP dealer.
    for (const char* p : {"0", "-3"}) {
        player->ActionPointCurr = 0;
        player->MaxSaveAP = 10;
        RunNTF("CardV3ExtNTF_AddAPIfHit", p, player, Hit(enemyA, false));
        EXPECT_EQ(player->ActionPointCurr, 1) << p;
    }
    const int maxBefore = player->HPMax;
    RunNTF("CardV3ExtNTF_AddHPMaxIfKill", "0", player, FakeKill({2, 2}, 0));
    // The maximum HP dealer has its own replacement for 0: it gives 3, not 1. A shared floor for
    // all of these dealers would break one of the two results.
    EXPECT_EQ(player->HPMax, maxBefore + 3);

    LogCapture log(eng::LogLevel::Warning);
    player->ActionPointCurr = 0;
    // Text that is no number is handled differently from a number that is too low: nothing is
    // given, and one line names the dealer.
    RunNTF("CardV3ExtNTF_AddAPIfHit", "x", player, Hit(enemyA, false));
    EXPECT_EQ(player->ActionPointCurr, 0);
    EXPECT_EQ(log.Count("CardV3ExtNTF_AddAPIfHit"), 1);
    // This dealer takes three fields. The two given here are enough for its amount and key but
    // still count as bad input.
    RunNTF("CardV3ExtNTF_GetDefByHSCDN", "2;hs_x", player, Hit(enemyA, false));
    EXPECT_EQ(log.Count("CardV3ExtNTF_GetDefByHSCDN"), 1);
}

// The creature's own maximum grows for whoever made the kill, but the value kept in the run's
// session belongs to the player. An enemy that kills the player gains 4 for itself and must leave
// the session as it was.
TEST_F(AfterHitDealersTest, OnlyThePlayersKillRaisesTheRunsMaximumHP) {
    const int before = run->SessData->PlayerMaxHP;
    const int enemyMax = enemyA->HPMax;
    RunNTF("CardV3ExtNTF_AddHPMaxIfKill", "4", enemyA, Hit(player, true));
    EXPECT_EQ(enemyA->HPMax, enemyMax + 4);
    EXPECT_EQ(run->SessData->PlayerMaxHP, before);
    RunNTF("CardV3ExtNTF_AddHPMaxIfKill", "4", player, Hit(enemyB, true));
    EXPECT_EQ(run->SessData->PlayerMaxHP, before + 4);
}

TEST_F(AfterHitDealersTest, CountdownDerivedDefenceAndAP) {
    auto* m = enemyA->ActBuffDebuffHSMgr.get();
    struct Row {
        std::string param;
        int def;
    };
    // The state has a countdown of 5. The defence gained is 2 times the 3 in the last field, which
    // makes 6, and not 2 times 5. A first field of 0 gives 0 here, with no floor of 1.
    for (const Row& r : {Row{"2;hs_test_cd;3", 6}, Row{"0;hs_test_cd;3", 0}}) {
        // Any state left over from the row before is taken off first, so each row starts from a
        // fresh countdown of 5.
        m->RemoveAllHSByKey("hs_test_cd");
        life::Give(m, "hs_test_cd", 1, 5, HoldingStateInfo_Base::ETrend::Negative, "OnTurnEnd");
        player->DefenseVal = 0;
        RunNTF("CardV3ExtNTF_GetDefByHSCDN", r.param, player, Hit(enemyA, false));
        EXPECT_EQ(player->DefenseVal, r.def) << r.param;
    }
    m->RemoveAllHSByKey("hs_test_cd");
    life::Give(m, "hs_test_cd", 1, 2, HoldingStateInfo_Base::ETrend::Negative, "OnTurnEnd");
    player->ActionPointCurr = 0;
    player->MaxSaveAP = 10;
    // The state has only 2 left on its countdown while the parameter names 5. It is taken off
    // altogether and the AP still goes up by 2.
    RunNTF("CardV3ExtNTF_AddAPIfHasHS", "hs_test_cd;5;2", player, Hit(enemyA, false));
    EXPECT_FALSE(m->IsHoldingThisState("hs_test_cd"));
    EXPECT_EQ(player->ActionPointCurr, 2);
}

TEST_F(AfterHitDealersTest, PoisonSpreadsToEnemiesWithinThree) {
    // Distance is counted in steps across and up, so (4, 4) to (6, 5) is 2 + 1 = 3. The parameter
    // of 2 is not the reach: enemyB is 3 away and still gets the poison.
    Move(enemyA, {4, 4});
    Move(enemyB, {6, 5});  // 3 away: two across, one up
    auto* far = Thing<Enemy>("EnemyFar", {4, 0});  // 4 away
    life::Give(enemyA->ActBuffDebuffHSMgr.get(), "hs_actDebuff_poisoning", 1, 2, HoldingStateInfo_Base::ETrend::Negative);
    RunNTF("CardV3ExtNTF_PoisonSpread", "2", player, Hit(enemyA, false));
    EXPECT_TRUE(enemyB->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_poisoning"));
    EXPECT_FALSE(far->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_poisoning"));
}

// ---- Damage-derived ----

TEST_F(AfterHitDealersTest, HPStealHealsHalfTheHPTakenRoundedHalfToEven) {
    struct Row {
        int before, now, atDead, heal;
    };
    // For a creature that died, HPAtDead adds the overkill: 7 down to -5 is 12 taken, and half is
    // 6. The next two rows sit on the rounding: 5 taken gives 2.5 and heals 2, while 7 taken gives
    // 3.5 and heals 4. The last row took nothing and heals nothing.
    for (const Row& r : {Row{7, 0, -5, 6}, Row{9, 4, 0, 2}, Row{8, 1, 0, 4}, Row{6, 6, 0, 0}}) {
        // With 50 of 100 HP there is room for every heal in the table, so the maximum cannot cut
        // one short.
        player->HPMax = 100;
        player->HPCurr = 50;
        NTF n;
        n.FromCreature = enemyA;
        n.HPBefore = r.before;
        enemyA->HPCurr = r.now;
        enemyA->HPAtDead = r.atDead;
        RunNTF("CardV3ExtNTF_HPSteal", "50", player, n);
        Frames(1);
        EXPECT_EQ(player->HPCurr, 50 + r.heal) << r.before << " to " << r.now;
        enemyA->HPCurr = 10;
    }
}

// Hits of one release are gathered per executor and converted together some frames later. Damage
// counts the armour broken as well as the HP lost.
TEST_F(AfterHitDealersTest, OneReleasesDamageBecomesArmourOncePerExecutor) {
    player->LastPlayedCards = {WithDealer("pc_c1_dmgAsArmor", 1, "CardV3ExtNTF_DmgAsArmor", "30")};
    player->DefenseVal = 0;
    enemyA->HPCurr = 20;
    enemyA->DefenseVal = 4;
    NTF a = Hit(enemyA, false);
    // Armour falls from 4 to 0 and HP from 20 to 14, which is 10 damage. With the 10 taken from
    // enemyB the release adds up to 20, and 30 percent of that is the 6 expected below.
    enemyA->DefenseVal = 0;
    enemyA->HPCurr = 14;
    enemyB->HPMax = enemyB->HPCurr = 30;
    NTF b = Hit(enemyB, false);
    enemyB->HPCurr -= 10;
    RunNTF("CardV3ExtNTF_DmgAsArmor", "", player, a);
    RunNTF("CardV3ExtNTF_DmgAsArmor", "", player, b);
    // Another creature's hit gathers apart and is not converted for the player.
    NTF c = Hit(player, false);
    RunNTF("CardV3ExtNTF_DmgAsArmor", "", enemyB, c);
    // The conversion is put off, so these frames have to pass before the defence is read. They
    // also give a second, wrong conversion time to appear.
    Frames(12);
    EXPECT_EQ(player->DefenseVal, 6);

    player->LastPlayedCards = {WithDealer("pc_c1_dmgAsArmor", 1, "CardV3ExtNTF_DmgAsArmor", "0")};
    player->DefenseVal = 0;
    NTF d = Hit(enemyB, false);
    // The notice is made to show 10 HP lost without hurting enemyB. At the fallback of 30 percent
    // this gives 3 armour.
    d.HPBefore = enemyB->HPCurr + 10;
    RunNTF("CardV3ExtNTF_DmgAsArmor", "", player, d);
    Frames(12);
    EXPECT_EQ(player->DefenseVal, 3) << "an entry of 0 reads as 30";

    // A sum whose call has not run when the fight ends stays out of the next fight.
    player->DefenseVal = 0;
    RunNTF("CardV3ExtNTF_DmgAsArmor", "", player, d);
    // Destroying the stage comes between the gathering and its delayed conversion, so the 3 armour
    // that d would have brought must not arrive.
    stage->OnDestroy();
    Frames(12);
    EXPECT_EQ(player->DefenseVal, 0);
}

TEST_F(AfterHitDealersTest, TheDemonSwordGrowsOncePerReleaseAndTheBossHealsTheDamage) {
    auto sword = WithDealer("pc_c1_demonSword", 4, "CardV3ExtNTF_DemonSword", "3");
    player->LastPlayedCards = {sword};
    // Three hits, two of them on the same enemy, belong to one release. The sword goes from 4 to
    // 7; growing by 3 for each hit would give 13.
    for (Enemy* e : {enemyA, enemyB, enemyA}) {
        e->HPCurr = 10;
        NTF n = Hit(e, false);
        e->HPCurr = 8;
        RunNTF("CardV3ExtNTF_DemonSword", "", player, n);
    }
    Frames(12);
    EXPECT_EQ(sword->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 7);

    enemyA->HPCurr = 10;
    // enemyA has 10 HP now, so a value before of 15 means 5 HP lost, and the 3 armour recorded
    // before the hit brings the damage to 8.
    NTF none = Hit(enemyA, false);
    none.DefenseValBefore = 3;
    none.HPBefore = 15;
    // enemyB has not been marked as the boss yet, so this run checks that the dealer copes without
    // one to heal.
    RunNTF("CardV3ExtNTF_BossHPReg", "", player, none);
    Frames(1);
    enemyB->IsBoss = true;
    // The boss heals for damage done to another enemy: 20 + 8 = 28, which the maximum of 40 leaves
    // room for.
    enemyB->HPMax = 40;
    enemyB->HPCurr = 20;
    RunNTF("CardV3ExtNTF_BossHPReg", "", player, none);
    Frames(1);
    EXPECT_EQ(enemyB->HPCurr, 28);
}

TEST_F(AfterHitDealersTest, TheOverkillExplodesAndAMissingExplosionCardIsOneErrorLine) {
    enemyA->HPCurr = 3;
    auto att = life::Att(10);
    att->ExtNTFToExecutor = CommClassWithStrParamsConf{"CardV3ExtNTF_ExplosionIfKill", "100"};
    // The card is taken out of the index before the first kill. The explosion is then dropped with
    // a single error line instead of being played.
    loader->Dict.erase("pc_c1_tr_killExplosion");
    std::vector<ActReleasePosPreview> played;
    // The plays are collected here so that their content can be read.
    plays.Take([&](ActReleasePosPreview& p) { played.push_back(p); });
    {
        LogCapture log(eng::LogLevel::Error);
        Strike(enemyA, {att}, player);
        EXPECT_EQ(log.Count("pc_c1_tr_killExplosion"), 1);
    }
    EXPECT_TRUE(played.empty());
    loader->Dict["pc_c1_tr_killExplosion"] = Keyed("pc_c1_tr_killExplosion", 1);
    enemyB->HPCurr = 3;
    Strike(enemyB, {att}, player);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_FALSE(played[0].Executor);
    EXPECT_EQ(played[0].PlaceAtCrdnt, enemyB->Crdnt);
    // enemyB had 3 HP and took 10, so 7 is left over, and 100 percent of it replaces the index
    // card's own damage of 1.
    EXPECT_EQ(played[0].ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 7);
    auto* third = Thing<Enemy>("EnemyC", {5, 5});
    third->HPCurr = 3;
    // Damage of 3 against 3 HP leaves no overkill, so the count of plays stays at the one from
    // enemyB.
    auto exact = life::Att(3);
    exact->ExtNTFToExecutor = att->ExtNTFToExecutor;
    Strike(third, {exact}, player);
    EXPECT_EQ(played.size(), 1u) << "a kill to exactly 0 HP does not explode";
}

// ---- Kill rewards on the grid and the hand ----

TEST_F(AfterHitDealersTest, AKilledFakeEnemyReachesTheHitMembersAndNotTheKillMembers) {
    auto* fake = Thing<OFTC_FakeEnemy>("Decoy", {5, 5});
    auto group = std::make_shared<TriggerAndEffectsOnActor>();
    // Each dealer gets its own effect in the same group, and killing the fake enemy passes its
    // notice to all three. A kill dealer that answered would raise the AP to 4.
    for (const char* cls : {"CardV3ExtNTF_AddAPIfHit", "CardV3ExtNTF_AddAPIfKill", "CardV3ExtNTF_AddDefIfHit"}) {
        auto e = life::Att(4);
        e->ExtNTFToExecutor = CommClassWithStrParamsConf{cls, "2"};
        group->EffList.push_back(e);
    }
    fake->triggerAndEffects = {group};
    player->ActionPointCurr = 0;
    player->DefenseVal = 0;
    fake->BeKilled();
    EXPECT_EQ(player->ActionPointCurr, 2) << "AddAPIfHit only";
    EXPECT_EQ(player->DefenseVal, 2);
}

TEST_F(AfterHitDealersTest, AKillBringsTheAngerCardBackAndTheCornerBurnsButNotThePlayer) {
    auto anger = WithDealer("pc_c1_killAddAnger", 2, "CardV3ExtNTF_AddAngerIfKill", "2");
    // This card has the same key and was also played, but it lies in no discard pile. It checks
    // that the dealer looks for the card itself there, not just for the name.
    auto elsewhere = Keyed("pc_c1_killAddAnger");
    player->LastPlayedCards = {anger, elsewhere};
    deck.DiscardList = {anger};
    RunNTF("CardV3ExtNTF_AddAngerIfKill", "2", player, FakeKill({5, 5}, 1));
    EXPECT_TRUE(deck.DiscardList.empty());
    ASSERT_EQ(deck.Hand.size(), 1u) << "a copy not in the discard pile gives nothing";
    EXPECT_EQ(deck.Hand[0], anger);
    auto hs = player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_anger");
    ASSERT_TRUE(hs);
    EXPECT_EQ(hs->RuntimeEffectValue, 2);

    // In the corner only (1, 0), (0, 1) and (1, 1) are on the grid. The player is put on the first
    // of them, which must stay without fire while the other two burn.
    Move(enemyA, {0, 0});
    Move(player, {1, 0});
    RunNTF("CardV3ExtNTF_ExplosionFireIfKill", "3", player, Hit(enemyA, true));
    EXPECT_EQ(map->GetOnFloorThingTypeHere<TrapSmallFire>({1, 0}), nullptr);
    for (::Crdnt c : {::Crdnt{0, 1}, ::Crdnt{1, 1}}) {
        auto* fire = map->GetOnFloorThingTypeHere<TrapSmallFire>(c);
        ASSERT_NE(fire, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(fire->ExtraDmg, 3);
    }
    // In the other corner, away from the player, all three neighbours burn.
    Move(enemyB, {7, 7});
    RunNTF("CardV3ExtNTF_ExplosionFireIfKill", "1", player, Hit(enemyB, true));
    for (::Crdnt c : {::Crdnt{6, 7}, ::Crdnt{7, 6}, ::Crdnt{6, 6}})
        EXPECT_NE(map->GetOnFloorThingTypeHere<TrapSmallFire>(c), nullptr) << c.x << "," << c.y;
}

TEST_F(AfterHitDealersTest, ACardMovedToTheDestroyedPileRunsItsOnDestroyedDealer) {
    auto c = Keyed("a");
    c->TriggerEffectOnExhausted = CommClassWithStrParamsConf{"CAED_AddSaveInt1", "1"};
    // The dealer named above counts in RuntimeThings, so the card needs one before it can be
    // destroyed.
    c->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
    deck.DiscardList = {c};
    CardPluginRuns::DestroyedPileWatcher watcher;
    // This first look at the still empty pile sets what the watcher compares with. The card
    // arrives next and is found by the second tick; the third tick sees no change, so the counter
    // stays at 1 instead of reaching 2.
    watcher.Tick(deck.DestroyedList, player);
    RunExtra("CardPlayEXDlr_E_CardFromDiscardToDestroyPile", "1", enemyA);
    watcher.Tick(deck.DestroyedList, player);
    watcher.Tick(deck.DestroyedList, player);
    EXPECT_EQ(c->RuntimeThings->SaveInt1, 1);
}

// ---- Jump chains and the chain lightning ----

class JumpChainsTest : public AfterHitDealersTest {
protected:
    struct Struck {
        ::Crdnt at;
        int dmg;
        bool withExecutor;
    };
    void SetUp() override {
        AfterHitDealersTest::SetUp();
        plays.Take([this](ActReleasePosPreview& p) {
            // The -1 stands for a strike with no attack to read. It is kept apart from 0, which is
            // a real result when a strike lands on the player's cell.
            int dmg = -1;
            if (!p.ToRunCards.empty() && p.ToRunCards[0] && !p.ToRunCards[0]->TriggerAndRunList.empty()) {
                auto& effs = p.ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor;
                if (!effs.empty() && effs[0]->AttPreview) dmg = effs[0]->AttPreview->DamageConstVal;
            }
            struck.push_back({p.PlaceAtCrdnt, dmg, static_cast<bool>(p.Executor)});
        });
        // The player and enemyB are moved far from enemyA at (2, 2), 10 and 7 steps away, so a
        // chain meets only the enemies a test adds itself.
        Move(player, {7, 7});
        Move(enemyB, {7, 0});
        Move(enemyA, {2, 2});
        // With 50 HP the hit that starts a chain does not kill its target, which can then be
        // struck again when the chain returns.
        for (Enemy* e : {enemyA, enemyB}) e->HPMax = e->HPCurr = 50;
    }
    Enemy* More(const std::string& name, ::Crdnt at) {
        Enemy* e = Thing<Enemy>(name, at);
        e->HPMax = e->HPCurr = 50;
        return e;
    }
    // The played card names the chain; the hit on enemyA starts it.
    void HitWith(const std::string& cls, const std::string& param, CardPtr played, std::vector<CardPtr> others = {}) {
        played->TriggerAndRunList[0]->EffectsToActor[0]->ExtNTFToExecutor = CommClassWithStrParamsConf{cls, param};
        player->LastPlayedCards = {played};
        for (auto& o : others) player->LastPlayedCards.push_back(o);
        auto att = life::Att(1);
        att->ExtNTFToExecutor = CommClassWithStrParamsConf{cls, param};
        Strike(enemyA, {att}, player);
    }
    void UntilStill() {
        // The wait stops when the stage reports no running action, at the latest after 600 frames.
        // The extra 90 frames catch a strike too many before the tests count.
        FramesUntil([this] { return stage->IsNothingRunningByAction(false); }, 600);
        Frames(90);
    }
    std::vector<Struck> struck;
};

TEST_F(JumpChainsTest, TheFireStrikesTwiceEachTimeStrongerAndTheBonusReachesFromTheSecondJump) {
    More("Near", {3, 3});
    // The parameter 2 is added at every jump: the card's 5 becomes 7 on the first strike and 9 on
    // the second.
    HitWith("CardV3ExtNTF_JumpFire", "2", Keyed("pc_c2_att_fire", 5));
    EXPECT_FALSE(stage->IsNothingRunningByAction(false)) << "the flight holds the stage";
    UntilStill();
    ASSERT_EQ(struck.size(), 2u);
    EXPECT_EQ(struck[0].at, (::Crdnt{3, 3}));
    EXPECT_EQ(struck[0].dmg, 7);
    EXPECT_EQ(struck[1].at, (::Crdnt{2, 2})) << "back to the first target";
    EXPECT_EQ(struck[1].dmg, 9);
    EXPECT_FALSE(struck[0].withExecutor);

    struck.clear();
    More("Far", {2, 5});  // 3 from the target and from (3, 3)
    // Far is 3 steps from both stops. The first strike still goes to (3, 3), 2 steps away; with
    // the extra card in the play the second reaches (2, 5) instead of returning to (2, 2) as
    // above.
    HitWith("CardV3ExtNTF_JumpFire", "2", Keyed("pc_c2_att_fire", 5), {Keyed("pc_c2_att_addDist")});
    UntilStill();
    ASSERT_EQ(struck.size(), 2u);
    EXPECT_EQ(struck[0].at, (::Crdnt{3, 3}));
    EXPECT_EQ(struck[1].at, (::Crdnt{2, 5}));
}

TEST_F(JumpChainsTest, TheLightningBouncesBetweenTwoEnemiesAndPassesThroughThePlayer) {
    loader->EnemyCardsDict["ec_lightning"] = Keyed("ec_lightning", 1);
    More("Other", {2, 4});
    // The first field is the number of strikes and the second the extra damage. Strikes carry the
    // 4 of the played card and not the 1 of the lightning card in the index.
    HitWith("CardV3ExtNTF_JumpLightning", "3;0", Keyed("pc_c2B_mthd_lightningChain", 4));
    UntilStill();
    ASSERT_EQ(struck.size(), 3u);
    EXPECT_EQ(struck[0].at, (::Crdnt{2, 4}));
    EXPECT_EQ(struck[1].at, (::Crdnt{2, 2}));
    EXPECT_EQ(struck[2].at, (::Crdnt{2, 4}));
    EXPECT_EQ(struck[2].dmg, 4);
}

TEST_F(JumpChainsTest, AStrikeOnThePlayersCellIsForNothingAndTheNextCarriesTheExtra) {
    loader->EnemyCardsDict["ec_lightning"] = Keyed("ec_lightning", 1);
    Move(player, {2, 4});
    // The first strike falls on the player's cell and does 0. The second is back on enemyA with 4
    // + 5 = 9.
    HitWith("CardV3ExtNTF_JumpLightning", "2;5", Keyed("pc_c2B_mthd_lightningChain", 4));
    UntilStill();
    ASSERT_EQ(struck.size(), 2u);
    EXPECT_EQ(struck[0].at, (::Crdnt{2, 4}));
    EXPECT_EQ(struck[0].dmg, 0);
    EXPECT_EQ(struck[1].at, (::Crdnt{2, 2}));
    EXPECT_EQ(struck[1].dmg, 9);
}

TEST_F(JumpChainsTest, AMissingLightningCardSkipsEachStrikeWithOneErrorLine) {
    loader->EnemyCardsDict.erase("ec_lightning");
    More("Other", {2, 4});
    LogCapture log(eng::LogLevel::Error);
    HitWith("CardV3ExtNTF_JumpLightning", "2;0", Keyed("pc_c2B_mthd_lightningChain", 4));
    UntilStill();
    EXPECT_TRUE(struck.empty());
    // The card is looked up at each bounce, so two strikes give two lines, and a failed lookup
    // does not end the chain.
    EXPECT_EQ(log.Count("ec_lightning"), 2) << "the bounces go on";
}

TEST_F(JumpChainsTest, TheDartJumpsOnceWithinThree) {
    // (2, 5) is 3 steps from the target and (6, 2) is 4, so they sit on either side of the limit.
    // A second jump would show as a second entry.
    More("Within", {2, 5});
    More("TooFar", {6, 2});
    HitWith("CardV3ExtNTF_JumpDart", "", Keyed("pc_c3_dart", 3));
    UntilStill();
    ASSERT_EQ(struck.size(), 1u);
    EXPECT_EQ(struck[0].at, (::Crdnt{2, 5}));
}

TEST_F(JumpChainsTest, ACompassHitCarriesItsEffectsAndTheAbilitysPoisonOnTheDart) {
    More("Within", {2, 4});
    life::Give(player->AbilityHSMgr.get(), "hs_c3_ab_luopanAddPoison", 3, -1);
    // HitWith is not used here because the hit has to carry the compass tag.
    auto played = Keyed("pc_c3_dart", 3);
    played->TriggerAndRunList[0]->EffectsToActor[0]->ExtNTFToExecutor =
        CommClassWithStrParamsConf{"CardV3ExtNTF_JumpDart", ""};
    player->LastPlayedCards = {played};
    auto att = life::Att(1, {EAttackTag::Luopan});
    att->ExtNTFToExecutor = CommClassWithStrParamsConf{"CardV3ExtNTF_JumpDart", ""};
    std::vector<ActReleasePosPreview> seen;
    // This replaces the fixture's recorder, as the whole card on the dart is needed and not just
    // its damage.
    plays.Take([&](ActReleasePosPreview& p) { seen.push_back(p); });
    Strike(enemyA, {att}, player);
    UntilStill();
    ASSERT_EQ(seen.size(), 1u);
    const auto& copy = seen[0].ToRunCards.at(0);
    // The dart must be a copy: effects are added to it and its dealer is emptied, which would
    // spoil the played card for later use.
    EXPECT_NE(copy, played);
    const auto& effs = copy->TriggerAndRunList[0]->EffectsToActor;
    ASSERT_EQ(effs.size(), 3u) << "the card's own, the compass hit and the poison";
    ASSERT_TRUE(effs[1]->AttPreview);
    EXPECT_EQ(effs[1]->AttPreview->TagList, std::vector<EAttackTag>{EAttackTag::Luopan});
    ASSERT_TRUE(effs[2]->BuffDebuffToHold);
    EXPECT_EQ(effs[2]->BuffDebuffToHold->KeyName, "hs_actDebuff_poisoning");
    // The poison's countdown of 3 comes from the value 3 of the ability state given above.
    EXPECT_EQ(effs[2]->BuffDebuffToHold->OvCountdownInt, 3);
    EXPECT_TRUE(effs[0]->ExtNTFToExecutor->ClassName.empty()) << "the copy starts no chain";
    EXPECT_EQ(copy->OvActContainerAndZones.ContainerPrafabName, "Empty");
    EXPECT_EQ(copy->OvActContainerAndZones.PlaceZoneParams.Length, 8);
}

TEST_F(JumpChainsTest, TheChainLightningReachesOneAcrossOneUpAndNotTwoAcross) {
    loader->EnemyCardsDict["ec_lightningChain"] = Keyed("ec_lightningChain", 1);
    More("Diagonal", {3, 3});
    More("TwoAcross", {4, 3});
    // Repeated because one run could hit the right enemy by luck. Each run must make one strike,
    // at (3, 3), with the 4 from the second field, and no frames are needed in between.
    for (int i = 0; i < 6; ++i)
        RunNTF("CardV3ExtNTF_LightningChainIfHit", "2;4", player, Hit(enemyA, false));
    ASSERT_EQ(struck.size(), 6u);
    for (const auto& s : struck) {
        EXPECT_EQ(s.at, (::Crdnt{3, 3}));
        EXPECT_EQ(s.dmg, 4);
    }
}

}  // namespace
