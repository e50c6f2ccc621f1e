// The ability dealers and the logic-state dealers, one case table per family, on the dealers'
// fight: each ability or logic state is given from a definition made for the test whose dealer
// runs on "Tick"; end dealers run when their state is taken away.
#include <gtest/gtest.h>

#include "ActDealerRows.h"
#include "ActDealerSupport.h"
#include "engine/core/GameObject.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/core/GridMapUtils.h"
#include "support/CountingHandView.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/EventManager.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "support/LogCapture.h"
#include "support/ScopedClassOverride.h"

using namespace life;

namespace {
// Changes only the sub type of what AttackCard builds. The AttModelUpCntDmg cases depend on this:
// the dealer raises and counts cards of sub type Model and leaves an Act card with the same damage
// alone.
std::shared_ptr<CardV3Define> ModelCard(const std::string& key, int dmg) {
    auto card = AttackCard(key, dmg);
    card->Base.SubType = ECardSubType::Model;
    return card;
}

// The counterpart of ModelCard, for a card that has to fall outside the model rules while its
// damage stays the same.
std::shared_ptr<CardV3Define> ActCard(const std::string& key, int dmg) {
    auto card = AttackCard(key, dmg);
    card->Base.SubType = ECardSubType::Act;
    return card;
}

// Reads the damage with the runtime additions counted in, unlike the cases that read
// DamageConstVal directly. It indexes the first group and its first effect without a check, so it
// must not be given a card from NoEffectCard.
int Dmg(const std::shared_ptr<CardV3Define>& card) {
    return card->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->GetRuntimeDamageConstVal();
}

// The trigger group stays and only its effect list is emptied, so the card can still be looked up
// by key but has no first effect to set a damage on.
std::shared_ptr<CardV3Define> NoEffectCard(const std::string& key) {
    auto card = AttackCard(key, 1);
    card->TriggerAndRunList[0]->EffectsToActor.clear();
    return card;
}

// The effects the dealers make by name, recording each run.
struct EffRun {
    // The tag of the recording class that ran: "luopan", "sandDust" or "popStar".
    std::string what;
    // Null when the effect ran without a target, which the LuopanDouble case expects, and in
    // popStar records.
    Creature* target = nullptr;
    OnFloorThing* from = nullptr;
    std::string strParam;
    // Stays at {-1, -1} for the two effects on actors; the tile effect stores its own cell here.
    Crdnt cell{-1, -1};
    Param3Types param;
};
// Kept at namespace level because the dealers create the effect objects themselves and a case
// holds no pointer to them. SetUp empties it, so indexes in a case count from that case's first
// run.
std::vector<EffRun> effRuns;
class RecLuopan : public LogicEffectOnActor {
public:
    void RunEffect() override { effRuns.push_back({"luopan", TargetC.Get(), FromOFT.Get(), strParam, {-1, -1}, {}}); }
};
class RecSandDust : public LogicEffectOnActor {
public:
    void RunEffect() override { effRuns.push_back({"sandDust", TargetC.Get(), FromOFT.Get(), strParam, {-1, -1}, {}}); }
};
// A tile effect has no creature to note, so it records the cell and the parameter it was started
// with instead.
class RecPopStar : public LogicEffectOnMapTile {
public:
    void RunEffect() override { effRuns.push_back({"popStar", nullptr, nullptr, "", crdnt, param}); }
};

// Adds to the base fixture a current deck with a filled draw pile, recorders in place of three
// effects, and helpers that give, tick and end states. A row is a function on this fixture, and
// googletest builds a new fixture for each row.
class AbLgcFixture : public ActDealerFixture {
public:
    void SetUp() override {
        ActDealerFixture::SetUp();
        // The fight's deck, whose hand on screen takes inserted cards at once.
        FightDeck::SetCurrent(&deck);
        // The cards are identical because the cases look at how many leave the pile, not which
        // ones. Drawn() compares the remaining size with kPile, so nothing else may add to this
        // list.
        for (int i = 0; i < kPile; ++i) deck.ToDrawList.push_back(AttackCard("pc_drawn", 1));
        effRuns.clear();
    }
    void TearDown() override {
        // Takes back what was set for the whole process before the members go. The current deck is
        // a member of this fixture, so the pointer set in SetUp would dangle if it stayed. The
        // base TearDown comes last, mirroring SetUp, where the base goes first.
        CardPlayScreen::Use(nullptr);
        CardTileEffects::Use(nullptr);
        PlayerHooks::Reset();
        FightDeck::ClearCurrent(&deck);
        ActDealerFixture::TearDown();
    }

    // A definition of the manager's list for the test: dealer on "Tick", default value 1.
    static void DefineIn(HoldingStateMgr* m, const std::string& key, const std::string& dealer, Param3Types ext) {
        // A key that is already in the list returns early and keeps its first definition. Giving
        // the same dealer twice in one case with a different ext therefore still runs with the
        // first ext; only the value passed to AddState changes.
        auto& list = m->defineConf->DefineList;
        for (auto& d : list)
            if (d->InfoBase.NameKey == key) return;
        auto d = std::make_shared<HoldingStateDefine>();
        d->InfoBase.NameKey = key;
        d->InfoEffectValue.DefaultEffectVal = 1;
        // The ext is where a case passes a dealer's second parameter, such as the radius 1 in {"",
        // 1, 0} or the card key in {"pc_gift", 0, 0}.
        d->InfoEventDealer = HoldingStateInfo_EventDealer{dealer, "Tick", ext};
        list.push_back(d);
    }
    // The ability of that dealer given to c with value v; the state is keyed "test_ab_<dealer>".
    static std::string Ab(Creature* c, const std::string& dealer, int v, Param3Types ext = {}) {
        const std::string key = "test_ab_" + dealer;
        // The short name is completed to the class name, so "Def0ToAtt" becomes
        // "ActorAbHSDlr_Def0ToAtt". A misspelt short name still gives a defined state, but one
        // whose dealer name matches no class.
        DefineIn(c->AbilityHSMgr.get(), key, "ActorAbHSDlr_" + dealer, ext);
        // Dealers with work on enable do it inside this call, which is why cases such as AttUp or
        // AngerPerRound check results straight after Ab without a tick.
        c->AbilityHSMgr->AddState(nullptr, key, v, -1);
        return key;
    }
    // Triggers all of the creature's ability states that listen on "Tick", not just the last one
    // given. Two abilities on one creature run together, so a case that needs them apart has to
    // put them on different creatures.
    static void TickAb(Creature* c) { c->AbilityHSMgr->TriggerOutAll("Tick"); }
    // The same steps as Ab on the logic manager, with the "HSLgc_" prefix. The returned key lets a
    // call be nested in EndLgc, which gives the state and takes it away at once.
    static std::string Lgc(Creature* c, const std::string& dealer, int v, Param3Types ext = {}) {
        const std::string key = "test_lgc_" + dealer;
        DefineIn(c->LogicHSMgr.get(), key, "HSLgc_" + dealer, ext);
        c->LogicHSMgr->AddState(nullptr, key, v, -1);
        return key;
    }
    static void TickLgc(Creature* c) { c->LogicHSMgr->TriggerOutAll("Tick"); }
    // Removal is what makes an end dealer run. It also leaves no state of that key behind, so the
    // same case can give the dealer again and see one more run, not two.
    static void EndLgc(Creature* c, const std::string& key) { c->LogicHSMgr->RemoveAllHSByKey(key); }

    // The value of the state the act manager holds, 0 without it.
    static int Held(Creature* c, const std::string& key) {
        auto hs = HS(c, key);
        return hs ? hs->RuntimeEffectValue : 0;
    }
    // Burning, dizziness and the marks are checked by their countdown, while anger and strikeback
    // are checked by their value through Held. Like Held it returns 0 for a missing state, so
    // cases that must tell the two apart use HS.
    static int Countdown(Creature* c, const std::string& key) {
        auto hs = HS(c, key);
        return hs ? hs->RuntimeCountdownInt : 0;
    }
    // Fills in only the preview of the last hit; HPCurr and DefenseVal keep their values. The
    // anger dealers can thus be fed any loss, such as 30 to 27 HP, without a real attack.
    static void LastHit(Creature* c, int hpBefore, int hpAfter, int defBefore, int defAfter) {
        CreatureDamageEffectPreview p;
        p.HPBefore = hpBefore;
        p.HPAfter = hpAfter;
        p.DefenseValBefore = defBefore;
        p.DefenseValAfter = defAfter;
        c->lastDmgEffPreview = p;
    }
    // A record from executor to c this frame, not settled yet.
    static void HitFrom(Creature* c, Creature* executor) { c->RecordActEffToRcvThisFrame(MakeRec(executor, {Att(1)})); }
    // Large enough that no case empties the pile; the cases here take at most 2 cards from it.
    static constexpr int kPile = 20;
    // The game's effects these dealers make, recorded instead for each case.
    ScopedClassOverride<LogicEffectOnActor, RecLuopan> luopan{"LEA_DoubleLuopan"};
    ScopedClassOverride<LogicEffectOnActor, RecSandDust> sandDust{"LEA_SandDustAroundMe"};
    ScopedClassOverride<LogicEffectOnMapTile, RecPopStar> popStar{"LET_PopStar"};
    // Has to be declared before inserted and view, which are bound to it during construction, in
    // order of declaration.
    FightDeck deck;
    // Another name for the hand itself, not a log of insertions. A case that assigns deck.Hand
    // changes this too.
    std::vector<std::shared_ptr<CardV3Define>>& inserted = deck.Hand;
    // Cards taken off the draw pile.
    int Drawn() const { return kPile - static_cast<int>(deck.ToDrawList.size()); }
    CountingHandView view{deck};
    // References into view, so they must follow it. drawEnds counts the end of a normal draw
    // animation and ownEnds the end a dealer supplies itself; the cases use the pair to tell which
    // way a card came in.
    int &drawEnds = view.drawAnimEnds, &ownEnds = view.ownEnds;
};

using Row = DealerRow<AbLgcFixture>;

// Value 50 is a percentage of the HP lost: 3 HP give 1.5, expected as 2. Losing 1 HP expects 3,
// more than the larger loss gives, because a share that comes to nothing falls back to a default.
// No loss at all gives no anger.
Row HPLoseAngerRow(std::string name, int lost, int anger) {
    return {std::move(name), [=](AbLgcFixture& f) {
                f.Ab(f.player, "HPLoseAddAnger", 50);
                f.LastHit(f.player, 30, 30 - lost, 0, 0);
                f.TickAb(f.player);
                EXPECT_EQ(f.Held(f.player, "hs_actBuff_anger"), anger);
            }};
}

// Value 50 is applied to the defence used up: 6 down to 2 is 4 lost, which gives 2 anger. Any HP
// loss in the same hit cancels it, even when 6 defence went as well, and a hit on no defence gives
// nothing.
Row DefOkAngerRow(std::string name, int hpLost, int defBefore, int defAfter, int anger) {
    return {std::move(name), [=](AbLgcFixture& f) {
                f.Ab(f.player, "DefOkAddAnger", 50);
                f.LastHit(f.player, 30, 30 - hpLost, defBefore, defAfter);
                f.TickAb(f.player);
                EXPECT_EQ(f.Held(f.player, "hs_actBuff_anger"), anger);
            }};
}

// The value is 5 and the ext adds 50 percent when no action points are left: 7.5, expected as 8.
// With 1 point left the plain 5 is given.
Row DefNoMPRow(std::string name, int ap, int gained) {
    return {std::move(name), [=](AbLgcFixture& f) {
                f.Ab(f.player, "DefPerRoundIfNoMPMore", 5, Param3Types{"", 50, 0});
                f.player->ActionPointCurr = ap;
                f.TickAb(f.player);
                EXPECT_EQ(f.player->DefenseVal, gained);
            }};
}

// The bonus is the value as a percentage of the number of model cards. At 50, three models give
// 1.5, expected as 2, and one model gives 0.5, expected as 0, so halves go to the even neighbour.
Row AttModelRow(std::string name, int models, int add) {
    return {std::move(name), [=](AbLgcFixture& f) {
                auto* e = f.Spawn<CardEnemy>("Cards", {5, 5});
                // The cards must be in the enemy's list before the ability is given, since the
                // dealer raises the cards it finds on enable and the row never ticks. The Act card
                // goes in last, which puts it at index models.
                for (int i = 0; i < models; ++i) e->cards.push_back(ModelCard("ec_mdl" + std::to_string(i), 4));
                e->cards.push_back(ActCard("ec_act", 4));
                f.Ab(e, "AttModelUpCntDmg", 50);
                for (int i = 0; i < models; ++i) EXPECT_EQ(Dmg(e->cards[i]), 4 + add);
                EXPECT_EQ(Dmg(e->cards[models]), 4);  // not a model card
            }};
}

// A card looked up whose first group has no effect: one log line, nothing played or given.
Row NoFirstEffectRow(std::string name, std::function<void(AbLgcFixture&)> run) {
    return {std::move(name), [run](AbLgcFixture& f) {
                // Capturing starts before the dealer runs and covers warnings and above. Exactly
                // one matching line is required, so a dealer that logs the same problem twice
                // fails the row too.
                LogCapture log(eng::LogLevel::Warning);
                run(f);
                EXPECT_EQ(log.Count("no first effect"), 1) << log.Joined();
                EXPECT_TRUE(f.executed.empty());
                EXPECT_TRUE(f.inserted.empty());
            }};
}
}  // namespace

// Binds a table row to the fixture; the row gets the whole fixture as its argument, which is why
// its helpers and members are public.
class AbilityDealers : public AbLgcFixture, public ::testing::WithParamInterface<Row> {};

// Built during static initialisation, before any fixture exists. Rows therefore hold functions and
// plain values and touch the fixture only once they are run.
static const std::vector<Row> kAbilityRows = {
    HPLoseAngerRow("HPLoseAddAnger50After3HPGives2", 3, 2),
    HPLoseAngerRow("HPLoseAddAnger50After1HPGivesTheDefault", 1, 3),
    HPLoseAngerRow("HPLoseAddAngerWithoutHPLossGivesNothing", 0, 0),
    DefOkAngerRow("DefOkAddAnger50On4DefenceGives2", 0, 6, 2, 2),
    DefOkAngerRow("DefOkAddAngerSilentAfterAnHPLoss", 2, 6, 0, 0),
    DefOkAngerRow("DefOkAddAngerSilentFromNoDefence", 0, 0, 0, 0),
    DefNoMPRow("DefPerRoundIfNoMPMoreWithPointsLeftGives5", 1, 5),
    DefNoMPRow("DefPerRoundIfNoMPMoreWithoutPointsGives8", 0, 8),
    AttModelRow("AttModelUpCntDmg50OnThreeModelCardsAdds2", 3, 2),
    AttModelRow("AttModelUpCntDmg50OnOneModelCardAdds0", 1, 0),
    {"AttModelUpCntDmgIsRefreshedBySecondEnable",
     [](AbLgcFixture& f) {
         auto* e = f.Spawn<CardEnemy>("Cards", {5, 5});
         // The card with 0 damage is not raised but still counts as a model: three models at 50
         // percent give the 2 that turns 4 into 6.
         e->cards = {ModelCard("ec_mdl", 4), ModelCard("ec_mdl", 4), ModelCard("ec_zero", 0)};
         const std::string key = f.Ab(e, "AttModelUpCntDmg", 50);
         EXPECT_EQ(Dmg(e->cards[0]), 6);
         EXPECT_EQ(Dmg(e->cards[2]), 0);  // no positive damage to raise
         auto hs = e->AbilityHSMgr->GetHSByKey(key);
         hs->RuntimeEffectValue = 100;
         // Enabling again must replace the old bonus. At 100 percent three models give 3, so the
         // card goes to 4 + 3 = 7; stacking on the earlier 2 would make 9. The list size of 1
         // checks the same thing directly.
         hs->EvntDealer->DealHSOnEnable();
         EXPECT_EQ(Dmg(e->cards[0]), 7);
         EXPECT_EQ(e->cards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->RuntimeAdditionList.size(), 1u);
     }},
    {"AttUpAddsToEveryAttackCardAndOutlivesTheState",
     [](AbLgcFixture& f) {
         auto* e = f.Spawn<CardEnemy>("Cards", {5, 5});
         // Two attack cards of different sub types and one defence card: the first two gain 3
         // whatever their sub type, while the defence card keeps its 3.
         e->cards = {ModelCard("ec_a", 4), ActCard("ec_b", 2), AttackCard("ec_def", 3, ECardMainType::DefRegenImprove)};
         int plans = 0;
         // The hook counts into a local of this row, so it may be called only while the row is
         // running. One refresh is expected for the whole enemy, not one per card.
         TestHSHooks::RefreshEnemyPlan = [&](Enemy*) { ++plans; };
         const std::string key = f.Ab(e, "AttUp", 3);
         EXPECT_EQ(Dmg(e->cards[0]), 7);
         EXPECT_EQ(Dmg(e->cards[1]), 5);
         EXPECT_EQ(Dmg(e->cards[2]), 3);
         EXPECT_EQ(plans, 1);
         e->AbilityHSMgr->RemoveAllHSByKey(key);
         // Removing the state does not take the bonus back.
         EXPECT_EQ(Dmg(e->cards[0]), 7);
     }},
    {"MakeOnFireDist2SkipsTheDeadAndReachesDistance2Not3",
     [](AbLgcFixture& f) {
         // The player stands at {3, 3} and distance is counted in horizontal plus vertical steps:
         // {4, 2} is 2 away and burns, {0, 3} is 3 away and does not. The dead one at {3, 5} is
         // within reach, so only its 0 HP keeps it out.
         auto* diagonal = f.Spawn("Diagonal", {4, 2});
         auto* line3 = f.Spawn("Line3", {0, 3});
         auto* dead = f.Spawn("Dead", {3, 5});
         dead->HPCurr = 0;
         f.Ab(f.player, "MakeOnFireDist2", 4);
         f.TickAb(f.player);
         EXPECT_EQ(f.Countdown(diagonal, "hs_actDebuff_onFire"), 4);
         EXPECT_FALSE(f.HS(line3, "hs_actDebuff_onFire"));
         EXPECT_FALSE(f.HS(dead, "hs_actDebuff_onFire"));
         EXPECT_FALSE(f.HS(f.enemyA, "hs_actDebuff_onFire"));
     }},
    {"MakeOnFireDistNLeavesHidingEnemiesOut",
     [](AbLgcFixture& f) {
         auto* near = f.Spawn("Near", {4, 3});
         auto* hiding = f.Spawn("Hiding", {3, 4});
         // Both enemies are 1 step from the player, inside the radius given by the ext, so the
         // hiding flag is the only difference between them.
         hiding->IsHidingSomewhere = true;
         f.Ab(f.player, "MakeOnFireDistN", 2, Param3Types{"", 1, 0});
         f.TickAb(f.player);
         EXPECT_EQ(f.Countdown(near, "hs_actDebuff_onFire"), 2);
         EXPECT_FALSE(f.HS(hiding, "hs_actDebuff_onFire"));
     }},
    {"AngerIfNoMdlHandCardWithAnEmptyHandGivesNothing",
     [](AbLgcFixture& f) {
         // An empty hand holds no model card either, yet it must not count as a hand without model
         // cards.
         f.deck.Hand.clear();
         f.Ab(f.enemyA, "AngerIfNoMdlHandCard", 4);
         f.TickAb(f.enemyA);
         EXPECT_EQ(f.Held(f.player, "hs_actBuff_anger"), 0);
     }},
    {"AngerIfNoMdlHandCardAngersThePlayerOnlyWithoutModelCards",
     [](AbLgcFixture& f) {
         f.deck.Hand = {ModelCard("pc_mdl", 3)};
         auto& hand = f.deck.Hand;
         // The ability sits on the enemy but its anger goes to the player, whose hand is examined.
         // The last check makes sure the owner gets none.
         f.Ab(f.enemyA, "AngerIfNoMdlHandCard", 4);
         f.TickAb(f.enemyA);
         EXPECT_EQ(f.Held(f.player, "hs_actBuff_anger"), 0);
         hand = {ActCard("pc_act", 3)};
         f.TickAb(f.enemyA);
         EXPECT_EQ(f.Held(f.player, "hs_actBuff_anger"), 4);
         EXPECT_EQ(f.Held(f.enemyA, "hs_actBuff_anger"), 0);
     }},
    {"KillDrawCardsAtValue0InsertsNothing",
     [](AbLgcFixture& f) {
         f.Ab(f.player, "KillDrawCards", 0);
         // Writes the 0 into the state itself, so the dealer sees 0 whatever AddState makes of a 0
         // argument beside the definition's default of 1.
         f.player->AbilityHSMgr->GetHSByKey("test_ab_KillDrawCards")->RuntimeEffectValue = 0;
         EventManager::TriggerEvent("AnyEnemyDie");
         EXPECT_EQ(f.Drawn(), 0);
         EXPECT_TRUE(f.inserted.empty());
         EXPECT_EQ(f.drawEnds, 0);
     }},
    {"KillDrawCardsDrawsOnEveryEnemyDeathUntilItsEnd",
     [](AbLgcFixture& f) {
         const std::string key = f.Ab(f.player, "KillDrawCards", 2);
         // This dealer listens to the global event and not to "Tick", so no TickAb is needed. At
         // value 2 one death brings two cards but a single draw end, as they come in one batch.
         EventManager::TriggerEvent("AnyEnemyDie");
         EXPECT_EQ(f.inserted.size(), 2u);
         EXPECT_EQ(f.drawEnds, 1);
         f.player->AbilityHSMgr->RemoveAllHSByKey(key);
         EventManager::TriggerEvent("AnyEnemyDie");
         // Still 2 after the second death: the listener left together with the state.
         EXPECT_EQ(f.Drawn(), 2);
     }},
    {"KillDrawCardsStopsListeningWhenItsOwnerIsDestroyed",
     [](AbLgcFixture& f) {
         auto* holder = f.Spawn("Holder", {5, 5});
         f.Ab(holder, "KillDrawCards", 1);
         eng::Destroy(holder->gameObject());
         f.Frames(1);
         // The event manager is global and outlives the holder, so a listener that stayed
         // registered would be called here for a destroyed owner. The event comes one frame after
         // the destruction.
         EventManager::TriggerEvent("AnyEnemyDie");
         EXPECT_EQ(f.Drawn(), 0);
     }},
    {"RndAttOnAPOvldEvOneWithNoEnemyWithin3ShowsNoTip",
     [](AbLgcFixture& f) {
         // The card is registered so that a missing card cannot be the reason nothing is played.
         // The tip must stay away as well when there is no one to strike.
         f.AddEnemyCard(AttackCard("ec_lightningChain", 1));
         f.Ab(f.player, "RndAttOnAPOvldEvOne", 6);
         f.TickAb(f.player);
         EXPECT_EQ(f.TipCount("pc_c2B_ab_mpOverloadAttRandom"), 0);
         EXPECT_TRUE(f.executed.empty());
     }},
    {"RndAttOnAPOvldEvOneStrikesAnEnemyWithin3",
     [](AbLgcFixture& f) {
         f.AddEnemyCard(AttackCard("ec_lightningChain", 1));
         // 2 + 1 = 3 steps from the player at {3, 3}, exactly on the limit. The played card then
         // carries the ability's 6 as damage instead of its own 1.
         auto* near = f.Spawn("Near", {5, 2});
         f.Ab(f.player, "RndAttOnAPOvldEvOne", 6);
         f.TickAb(f.player);
         EXPECT_EQ(f.TipCount("pc_c2B_ab_mpOverloadAttRandom"), 1);
         ASSERT_EQ(f.executed.size(), 1u);
         for (auto& p : f.executed) {
             EXPECT_EQ(p.ReleaseAtCrdnt, near->Crdnt);
             EXPECT_EQ(p.ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 6);
         }
     }},
    {"LoseHPGetAPAndSlashBleedsPromisesAPointAndSlashes",
     [](AbLgcFixture& f) {
         f.AddEnemyCard(AttackCard("nc_crs4_slash", 9));
         f.Ab(f.enemyA, "LoseHPGetAPAndSlash", 10);
         // Armour that must still be 5 at the end, which shows that the HP loss passes it by.
         f.player->DefenseVal = 5;
         f.TickAb(f.enemyA);
         EXPECT_EQ(f.player->apExtraAddNextTurn, 1);
         ASSERT_EQ(f.executed.size(), 1u);
         const auto& p = f.executed[0];
         // The slash is played without an executor and carries the position it comes from on its
         // own.
         EXPECT_FALSE(p.Executor.Get());
         EXPECT_EQ(p.ExecutorPosCrdnt, (Crdnt{3, 3}));
         EXPECT_EQ(p.PlaceAtCrdnt, (Crdnt{2, 3}));
         // The damage equals the HP taken: 10 percent of 30 is 3, written over the card's 9 on a
         // copy.
         EXPECT_EQ(p.ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 3);
         EXPECT_EQ(p.ToRunCards[0]->OvActContainerAndZones.ActAnimEffectOnTilePrafabName, "Empty");
         // The loader's own card is untouched.
         EXPECT_EQ(f.loader->EnemyCardsDict["nc_crs4_slash"]
                       ->TriggerAndRunList[0]
                       ->EffectsToActor[0]
                       ->AttPreview->DamageConstVal,
                   9);
         // The action point and the slash are there right after the tick, but the HP loss is
         // checked only after a frame has run.
         f.Frames(1);
         EXPECT_EQ(f.player->HPCurr, 27);  // 10 % of 30, through the armour
         EXPECT_EQ(f.player->DefenseVal, 5);
     }},
    {"LoseHPGetAPAndSlashLeavesADeadPlayer",
     [](AbLgcFixture& f) {
         f.AddEnemyCard(AttackCard("nc_crs4_slash", 9));
         // With the player already at 0 HP, neither the point nor the slash may follow, although
         // the card is available.
         f.player->HPCurr = 0;
         f.Ab(f.enemyA, "LoseHPGetAPAndSlash", 10);
         f.TickAb(f.enemyA);
         EXPECT_EQ(f.player->apExtraAddNextTurn, 0);
         EXPECT_TRUE(f.executed.empty());
     }},
    NoFirstEffectRow("LoseHPGetAPAndSlashStopsOnASlashWithoutEffect",
                     [](AbLgcFixture& f) {
                         f.AddEnemyCard(NoEffectCard("nc_crs4_slash"));
                         f.Ab(f.enemyA, "LoseHPGetAPAndSlash", 10);
                         f.TickAb(f.enemyA);
                     }),
    NoFirstEffectRow("Def0ToAttStopsOnACardWithoutEffect",
                     [](AbLgcFixture& f) {
                         // Player cards are looked up in Dict, while AddEnemyCard serves the cards
                         // found in EnemyCardsDict. A card put in the wrong one would not be
                         // found, and the row would test a missing card instead.
                         f.loader->Dict["pc_c1_tr_def0ToAtt"] = NoEffectCard("pc_c1_tr_def0ToAtt");
                         f.Ab(f.player, "Def0ToAtt", 5);
                         f.TickAb(f.player);
                     }),
    NoFirstEffectRow("RndAttOnAPOvldEvOneStopsOnAChainWithoutEffect",
                     [](AbLgcFixture& f) {
                         auto card = NoEffectCard("ec_lightningChain");
                         // Here the group itself is removed as well, so a card without any group
                         // has to end in the same log line as one whose group has no effect.
                         card->TriggerAndRunList.clear();
                         f.AddEnemyCard(card);
                         // Stands 1 step away, so the lack of a target cannot be what stops the
                         // dealer.
                         f.Spawn("Near", {4, 3});
                         f.Ab(f.player, "RndAttOnAPOvldEvOne", 6);
                         f.TickAb(f.player);
                         EXPECT_EQ(f.TipCount("pc_c2B_ab_mpOverloadAttRandom"), 0);
                     }),
    {"InsertTheCardToHandWithAnUnknownKeyLogsAndInsertsNothing",
     [](AbLgcFixture& f) {
         LogCapture log(eng::LogLevel::Warning);
         f.Ab(f.player, "InsertTheCardToHand", 1, Param3Types{"pc_noSuchCard", 0, 0});
         EXPECT_NO_THROW(f.TickAb(f.player));
         EXPECT_EQ(log.Count("pc_noSuchCard"), 1);
         EXPECT_TRUE(f.inserted.empty());
     }},
    {"InsertTheCardToHandPutsACopyWithTheDealersOwnEnd",
     [](AbLgcFixture& f) {
         f.loader->Dict["pc_gift"] = AttackCard("pc_gift", 2);
         f.Ab(f.player, "InsertTheCardToHand", 1, Param3Types{"pc_gift", 0, 0});
         f.TickAb(f.player);
         ASSERT_EQ(f.inserted.size(), 1u);
         // Compares pointers: the hand must hold a separate card, so that changes to it do not
         // reach the loader's one.
         EXPECT_NE(f.inserted[0], f.loader->Dict["pc_gift"]);
         EXPECT_EQ(f.ownEnds, 1);
         EXPECT_EQ(f.drawEnds, 0);
     }},
    {"AddTrickComboAndApplyBuffCDGiveToTheOwner",
     [](AbLgcFixture& f) {
         // Both buffs have to be defined first, because the abilities hand them out by key.
         f.Define("hs_actBuff_trickCombo", "", "Tick", "AfterMyTurn");
         f.Define("test_cdBuff", "", "Tick", "AfterMyTurn");
         // The 7 does not reach the result: the combo is given with value 1 for a countdown of 2.
         // For ApplyBuffCD the value does count, as the 3 becomes the countdown.
         f.Ab(f.enemyA, "AddTrickCombo", 7);
         f.Ab(f.enemyA, "ApplyBuffCD", 3, Param3Types{"test_cdBuff", 0, 0});
         f.TickAb(f.enemyA);
         EXPECT_EQ(f.Held(f.enemyA, "hs_actBuff_trickCombo"), 1);
         EXPECT_EQ(f.Countdown(f.enemyA, "hs_actBuff_trickCombo"), 2);
         EXPECT_EQ(f.Countdown(f.enemyA, "test_cdBuff"), 3);
     }},
    {"ApplyBuffCDIfAttackedNeedsAttackCardsThisRound",
     [](AbLgcFixture& f) {
         f.Define("test_cdBuff", "", "Tick", "AfterMyTurn");
         f.Ab(f.enemyA, "ApplyBuffCDIfAttacked", 3, Param3Types{"test_cdBuff", 0, 0});
         f.TickAb(f.enemyA);
         EXPECT_FALSE(f.HS(f.enemyA, "test_cdBuff"));
         // The dealer belongs to the enemy but asks whether the player played attack cards in the
         // current round. The tick before this line shows that without the entry nothing is given.
         f.player->RoundThatAttCardsPlay.insert(HSDealerSteps::RoundNum());
         f.TickAb(f.enemyA);
         EXPECT_EQ(f.Countdown(f.enemyA, "test_cdBuff"), 3);
     }},
    {"AngerPerRoundSpeedsTheOwnerUpOnce",
     [](AbLgcFixture& f) {
         // Read before the ability is given, because enabling it already halves the duration.
         const float walk = f.enemyA->WalkTileDuration;
         f.Ab(f.enemyA, "AngerPerRound", 2);
         EXPECT_EQ(f.Held(f.enemyA, "hs_actBuff_anger"), 2);
         EXPECT_EQ(f.enemyA->ExtraWalkStepNextTurn, 1);
         EXPECT_FLOAT_EQ(f.enemyA->WalkTileDuration, walk * 0.5f);
         EXPECT_EQ(f.TipCount("stage_stepUpThisTurn"), 1);
         // A further tick must not add a second step; the speed-up belongs to the enable.
         f.TickAb(f.enemyA);
         EXPECT_EQ(f.enemyA->ExtraWalkStepNextTurn, 1);
     }},
    {"DefenceAbilities",
     [](AbLgcFixture& f) {
         f.Ab(f.enemyA, "GainDefVal", 4);
         f.TickAb(f.enemyA);
         EXPECT_EQ(f.enemyA->DefenseVal, 4);
         f.Ab(f.player, "DefOnLoseHP", 3);
         f.TickAb(f.player);
         EXPECT_EQ(f.player->DefenseVal, 3);
         // In this round step the gain is put aside instead of added: DefenseVal stays at 3 and
         // the new 3 turn up in the cached amount.
         TestHSHooks::CurrentRoundStep = [] { return std::string("FTRoundStepBeforePlayerStep"); };
         f.TickAb(f.player);
         EXPECT_EQ(f.player->DefenseVal, 3);
         EXPECT_EQ(f.player->CacheDefOnBeforePlayerStep(), 3);
     }},
    {"DefByTrickComboNeedsAnAttackFirstAndTheCombo",
     [](AbLgcFixture& f) {
         f.Define("hs_actBuff_trickCombo", "");
         f.Ab(f.player, "DefByTrickCombo", 2);
         f.player->LastPlayedCards = {AttackCard("pc_hit", 3)};
         // An attack was played but there is no combo. The next tick has the combo without an
         // attack. Only with both does the dealer give value times combo, 2 * 3 = 6.
         f.TickAb(f.player);
         EXPECT_EQ(f.player->DefenseVal, 0);
         f.Give(f.player, "hs_actBuff_trickCombo", 3);
         f.player->LastPlayedCards = {AttackCard("pc_def", 0, ECardMainType::DefRegenImprove)};
         f.TickAb(f.player);
         EXPECT_EQ(f.player->DefenseVal, 0);
         f.player->LastPlayedCards = {AttackCard("pc_hit", 3)};
         f.TickAb(f.player);
         EXPECT_EQ(f.player->DefenseVal, 6);
     }},
    {"LoseHPToDefRoundBleeds1AndGivesDefenceOnEnableAndTrigger",
     [](AbLgcFixture& f) {
         f.Ab(f.enemyA, "LoseHPToDefRound", 4);
         // First round trip, from enabling alone: 30 to 29 HP and 4 defence. The tick below
         // repeats it, so the defence adds up to 8.
         f.Frames(1);
         EXPECT_EQ(f.enemyA->HPCurr, 29);
         EXPECT_EQ(f.enemyA->DefenseVal, 4);
         f.TickAb(f.enemyA);
         f.Frames(1);
         EXPECT_EQ(f.enemyA->HPCurr, 28);
         EXPECT_EQ(f.enemyA->DefenseVal, 8);
     }},
    {"LoseHPDrawCardBleedsThePlayerForOneMoreCard",
     [](AbLgcFixture& f) {
         f.Ab(f.enemyA, "LoseHPDrawCard", 2);
         f.TickAb(f.enemyA);
         f.Frames(1);
         // The enemy owns the ability, but the player loses the 2 HP and gets the card. The value
         // sets only the loss; the extra draw stays 1.
         EXPECT_EQ(f.player->HPCurr, 28);
         EXPECT_EQ(f.player->ExtraToDrawCardAmt(), 1);
     }},
    {"GetStrikebackOnlyAfterAnHPDrop",
     [](AbLgcFixture& f) {
         f.Ab(f.enemyA, "GetStrikeback", 2);
         // A tick without an HP drop comes first, so the state found later can only be due to
         // ReduceHP.
         f.TickAb(f.enemyA);
         f.Frames(1);
         EXPECT_FALSE(f.HS(f.enemyA, "hs_actBuff_strikeBack"));
         f.enemyA->ReduceHP(3);
         f.TickAb(f.enemyA);
         f.Frames(1);
         EXPECT_EQ(f.Held(f.enemyA, "hs_actBuff_strikeBack"), 2);
     }},
    {"HatredOnLoseHPMarksEveryAttackerOfTheFrame",
     [](AbLgcFixture& f) {
         f.Define("hs_actDebuff_hatredMark", "");
         f.Ab(f.player, "HatredOnLoseHP", 2);
         f.HitFrom(f.player, f.enemyA);
         // The player also appears as an attacker of itself and must not be marked. enemyB has no
         // record and stays unmarked too. The mark's countdown is 1 although the ability's value
         // is 2.
         f.HitFrom(f.player, f.player);
         f.TickAb(f.player);
         EXPECT_EQ(f.Countdown(f.enemyA, "hs_actDebuff_hatredMark"), 1);
         EXPECT_FALSE(f.HS(f.player, "hs_actDebuff_hatredMark"));
         EXPECT_FALSE(f.HS(f.enemyB, "hs_actDebuff_hatredMark"));
     }},
    {"DrawOnDrawSPCardDrawsOneWithItsOwnEnd",
     [](AbLgcFixture& f) {
         f.Ab(f.player, "DrawOnDrawSPCard", 1);
         f.TickAb(f.player);
         EXPECT_EQ(f.Drawn(), 1);
         EXPECT_EQ(f.inserted.size(), 1u);
         EXPECT_EQ(f.ownEnds, 1);
     }},
    {"RegenHPAndMakeLSAroundMe",
     [](AbLgcFixture& f) {
         // Lowered so that there is room to heal: 20 + 4 = 24.
         f.enemyA->HPCurr = 20;
         f.Ab(f.enemyA, "RegenHP", 4);
         f.TickAb(f.enemyA);
         EXPECT_EQ(f.enemyA->HPCurr, 24);
         std::vector<std::pair<Crdnt, int>> spirits;
         TestHSHooks::SpawnLightningSpirit = [&](Crdnt c, int d) { spirits.emplace_back(c, d); };
         f.Ab(f.player, "MakeLSAroundMe", 5);
         f.TickAb(f.player);
         ASSERT_EQ(spirits.size(), 1u);
         // Only the distance is checked, because any cell next to the player will do.
         EXPECT_EQ(GridMapUtils::GetBlockCntDistance(spirits[0].first, f.player->Crdnt), 1);
         EXPECT_EQ(spirits[0].second, 5);
     }},
    {"BaseDefCardAddStarComboCountsTheBaseDefenceCards",
     [](AbLgcFixture& f) {
         StarshieldPlayerCtrl shield;
         f.Ab(f.player, "BaseDefCardAddStarCombo", 1);
         // Two of the three cards have the counted key, so the combo goes up by 2. The attack card
         // does not count.
         f.player->LastPlayedCards = {AttackCard("pc_c1_defenseBase", 0), AttackCard("pc_c1_defenseBase", 0),
                                      AttackCard("pc_hit", 1)};
         f.TickAb(f.player);  // no starshield: nothing
         f.player->StarshieldCtrl = &shield;
         f.TickAb(f.player);
         // shield is a local of this row, so the player must let go of it before the row returns.
         f.player->StarshieldCtrl = nullptr;
         EXPECT_EQ(shield.CurrCombo(), 2);
     }},
    {"LuopanDoublePopStarAndAllStarAddLifeReachTheirEffects",
     [](AbLgcFixture& f) {
         int stars = 0;
         TestHSHooks::AllStarsStayOneRoundMore = [&] { ++stars; };
         f.Ab(f.player, "AllStarAddLife", 1);
         f.Ab(f.player, "LuopanDouble", 1);
         f.Ab(f.player, "PopStar", 1);
         // Two of the three work on enable: the stars get their round and luopan has run, without
         // a target, before any tick. PopStar waits for the tick.
         EXPECT_EQ(stars, 1);
         ASSERT_EQ(effRuns.size(), 1u);
         EXPECT_EQ(effRuns[0].what, "luopan");
         EXPECT_FALSE(effRuns[0].target);
         f.TickAb(f.player);
         ASSERT_EQ(effRuns.size(), 2u);
         EXPECT_EQ(effRuns[1].what, "popStar");
         EXPECT_EQ(effRuns[1].cell, f.player->Crdnt);
         EXPECT_EQ(effRuns[1].param, (Param3Types{"", 1, 0}));
         // The tick reached all three abilities, yet the star count did not rise again.
         EXPECT_EQ(stars, 1);
     }},
    {"Def0ToAttPlaysACopyWithTheValueAtTheOwnersCell",
     [](AbLgcFixture& f) {
         f.loader->Dict["pc_c1_tr_def0ToAtt"] = AttackCard("pc_c1_tr_def0ToAtt", 1);
         f.Ab(f.player, "Def0ToAtt", 5);
         f.TickAb(f.player);
         ASSERT_EQ(f.executed.size(), 1u);
         for (auto& p : f.executed) {
             EXPECT_EQ(p.Executor.Get(), f.player);
             EXPECT_EQ(p.PlaceAtCrdnt, f.player->Crdnt);
             EXPECT_EQ(p.ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 5);
         }
         // The 5 was written to a copy; the loader's card keeps its 1 for later uses.
         EXPECT_EQ(Dmg(f.loader->Dict["pc_c1_tr_def0ToAtt"]), 1);
     }},
};

TEST_P(AbilityDealers, Scenario) { GetParam().run(*this); }
INSTANTIATE_TEST_SUITE_P(Rows, AbilityDealers, ::testing::ValuesIn(kAbilityRows), RowName<Row>);

// A class of its own, so that the logic table runs as a separate suite on the same fixture.
class LogicDealers : public AbLgcFixture, public ::testing::WithParamInterface<Row> {};

namespace {
// The previous round's defence loss on the player; broken marks that round's defence broken.
void PerfectDef(AbLgcFixture& f, int lost, bool broken, bool withEntry = true) {
    f.loader->Dict["pc_c1A_simpleAtt"] = AttackCard("pc_c1A_simpleAtt", 1);
    // The dealer looks at the round before the current one, so loss and broken mark are filed
    // under that number. The state is then given and removed at once, as the dealer works when its
    // state ends.
    const int round = HSDealerSteps::RoundNum() - 1;
    if (withEntry) f.player->DefenseValLoseSumDict[round] = lost;
    if (broken) f.player->DefenseBrokenSet.insert(round);
    f.EndLgc(f.player, f.Lgc(f.player, "PerfectDefGetSmplAtk", 1));
}

Row OnFireArmorRow(std::string name, int defence, bool burns) {
    // The value is a threshold that must be exceeded: with 5, a defence of 6 burns its owner and a
    // defence of exactly 5 does not.
    return {std::move(name), [=](AbLgcFixture& f) {
                f.Lgc(f.player, "OnFireIfArmorLeft", 5);
                f.player->DefenseVal = defence;
                f.TickLgc(f.player);
                EXPECT_EQ(f.HS(f.player, "hs_actDebuff_onFire") != nullptr, burns);
            }};
}

// An attacker at the cell hits the owner this frame; radius 1.
Row FireShieldRow(std::string name, Crdnt attackerAt, bool burns) {
    return {std::move(name), [=](AbLgcFixture& f) {
                auto* attacker = f.Spawn("Attacker", attackerAt);
                // Seen from the player at {3, 3}, an attacker at {4, 3} is 1 away and burns, while
                // {5, 3} is 2 away and outside the radius. Distance 0, on the owner's own cell, is
                // left out as well, and the tip appears only when someone burns.
                f.Lgc(f.player, "GiveOnFireInDist", 1, Param3Types{"", 1, 0});
                f.HitFrom(f.player, attacker);
                f.TickLgc(f.player);
                f.Frames(1);
                EXPECT_EQ(f.HS(attacker, "hs_actDebuff_onFire") != nullptr, burns);
                EXPECT_EQ(f.TipCount("pc_c2A_def_fireShield"), burns ? 1 : 0);
            }};
}
}  // namespace

static const std::vector<Row> kLogicRows = {
    {"PerfectDefGetSmplAtkPutsA7DamageVanishingAttack",
     [](AbLgcFixture& f) {
         PerfectDef(f, 7, false);
         ASSERT_EQ(f.inserted.size(), 1u);
         const auto& card = f.inserted[0];
         EXPECT_EQ(card->Base.LocNameKey, "pc_c1A_simpleAtt");
         // The defence lost in the previous round becomes the damage, in place of the 1 of the
         // loader's card.
         EXPECT_EQ(card->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 7);
         // Both flags are needed: one removes the card once it is played, the other if it is still
         // there when the turn ends.
         EXPECT_TRUE(card->Base.DestroyAfterUseInStage);
         EXPECT_TRUE(card->Base.DestroyAfterTurnEnd);
         EXPECT_EQ(f.drawEnds, 1);
         EXPECT_EQ(Dmg(f.loader->Dict["pc_c1A_simpleAtt"]), 1);
     }},
    {"PerfectDefGetSmplAtkGivesNothingAfterABrokenShield",
     [](AbLgcFixture& f) {
         PerfectDef(f, 7, true);
         EXPECT_TRUE(f.inserted.empty());
     }},
    {"PerfectDefGetSmplAtkGivesNothingWithoutALoss",
     [](AbLgcFixture& f) {
         PerfectDef(f, 0, false);
         PerfectDef(f, 0, false, false);
         EXPECT_TRUE(f.inserted.empty());
     }},
    NoFirstEffectRow("PerfectDefGetSmplAtkStopsOnACardWithoutEffect",
                     [](AbLgcFixture& f) {
                         const int round = HSDealerSteps::RoundNum() - 1;
                         // Enters the loss by hand, since PerfectDef would put a card with an
                         // effect into the loader and the row could not reach the stop.
                         f.player->DefenseValLoseSumDict[round] = 7;
                         f.loader->Dict["pc_c1A_simpleAtt"] = NoEffectCard("pc_c1A_simpleAtt");
                         f.EndLgc(f.player, f.Lgc(f.player, "PerfectDefGetSmplAtk", 1));
                     }),
    {"DieOnNextTurnSparesALivingPlayer",
     [](AbLgcFixture& f) {
         ListenKey(f.M(f.player), "OnDie");
         // Heard is shared between cases, so counts from earlier ones have to be cleared first.
         KeyCounterDealer::Heard.clear();
         f.player->HPCurr = 1;
         f.EndLgc(f.player, f.Lgc(f.player, "DieOnNextTurn", 1));
         EXPECT_FALSE(f.player->HasDead());
         EXPECT_EQ(KeyCounterDealer::Heard["OnDie"], 0);
         // The same dealer on 0 HP raises "OnDie" once, which shows that the silence at 1 HP comes
         // from the player being alive.
         f.player->HPCurr = 0;
         f.EndLgc(f.player, f.Lgc(f.player, "DieOnNextTurn", 1));
         EXPECT_EQ(KeyCounterDealer::Heard["OnDie"], 1);
     }},
    OnFireArmorRow("OnFireIfArmorLeft5BurnsOn6Defence", 6, true),
    OnFireArmorRow("OnFireIfArmorLeft5SparesOn5Defence", 5, false),
    FireShieldRow("GiveOnFireInDist1BurnsANeighbour", {4, 3}, true),
    FireShieldRow("GiveOnFireInDist1IgnoresAnAttackerTwoCellsAway", {5, 3}, false),
    FireShieldRow("GiveOnFireInDist1IgnoresAnAttackerOnTheOwnersCell", {3, 3}, false),
    {"DizzOnStepableTileOnASharedCellGivesNothing",
     [](AbLgcFixture& f) {
         // Shares the player's cell, which makes it not stepable. The dealer acts on enable, so
         // the log capture has to start before Lgc.
         f.Spawn("Sharer", {3, 3});
         LogCapture log(eng::LogLevel::Log);
         f.Lgc(f.player, "DizzOnStepableTile", 2);
         EXPECT_FALSE(f.HS(f.player, "hs_actDebuff_dizzy"));
         EXPECT_EQ(log.Count("not stepable to dizzy"), 1);
     }},
    {"DizzOnStepableTileAloneDizziesForV",
     [](AbLgcFixture& f) {
         f.Lgc(f.enemyA, "DizzOnStepableTile", 2);
         EXPECT_EQ(f.Countdown(f.enemyA, "hs_actDebuff_dizzy"), 2);
     }},
    {"BeHitGiveIndMarkMarksTheFirstOtherAttacker",
     [](AbLgcFixture& f) {
         f.Define("hs_actDebuff_inductiveMarking", "");
         f.Lgc(f.player, "BeHitGiveIndMark", 1);
         // A tick with no attacker recorded must give nothing; the single tip expected at the end
         // covers this one too.
         f.TickLgc(f.player);
         // Order matters here: the owner's own record comes first and is passed over, then enemyB
         // is the first other attacker. enemyA comes later and stays unmarked.
         f.HitFrom(f.player, f.player);
         f.HitFrom(f.player, f.enemyB);
         f.HitFrom(f.player, f.enemyA);
         f.TickLgc(f.player);
         f.Frames(1);
         EXPECT_EQ(f.Countdown(f.enemyB, "hs_actDebuff_inductiveMarking"), 1);
         EXPECT_FALSE(f.HS(f.enemyA, "hs_actDebuff_inductiveMarking"));
         EXPECT_EQ(f.TipCount("pc_c2B_def_IndMarkToAttacker"), 1);
     }},
    {"EndDealersGiveOnceWhenTheirStateLeaves",
     [](AbLgcFixture& f) {
         f.Define("hs_actBuff_trickCombo", "", "Tick", "AfterMyTurn");
         f.enemyA->ActionPointCurr = 0;
         // Value 5 still gives just 1 action point. For the combo and the defence below, the value
         // given is the value received.
         f.EndLgc(f.enemyA, f.Lgc(f.enemyA, "AddAP", 5));
         EXPECT_EQ(f.enemyA->ActionPointCurr, 1);
         f.EndLgc(f.enemyA, f.Lgc(f.enemyA, "GetTrickComboOnEnd", 3));
         EXPECT_EQ(f.Held(f.enemyA, "hs_actBuff_trickCombo"), 3);
         EXPECT_EQ(f.Countdown(f.enemyA, "hs_actBuff_trickCombo"), 2);
         f.EndLgc(f.enemyA, f.Lgc(f.enemyA, "AddDefenseVal", 4));
         f.Frames(1);
         EXPECT_EQ(f.enemyA->DefenseVal, 4);
         f.EndLgc(f.enemyA, f.Lgc(f.enemyA, "RandomUpgrade", 4));
     }},
    {"NoStarPrdcDrawMoreDrawsMoreAfterARoundWithoutStars",
     [](AbLgcFixture& f) {
         StarshieldPlayerCtrl shield;
         bool produced = true;
         TestHSHooks::StarProducedInRound = [&](Player*, int) { return produced; };
         // Without a starshield the dealer must give nothing. Neither this run nor the next, in
         // which stars were produced, may add a card, so the 0 below covers both.
         f.EndLgc(f.player, f.Lgc(f.player, "NoStarPrdcDrawMore", 2));  // no starshield
         f.player->StarshieldCtrl = &shield;
         f.EndLgc(f.player, f.Lgc(f.player, "NoStarPrdcDrawMore", 2));
         EXPECT_EQ(f.player->ExtraToDrawCardAmt(), 0);
         produced = false;
         f.EndLgc(f.player, f.Lgc(f.player, "NoStarPrdcDrawMore", 2));
         // Cleared before the local shield goes out of scope.
         f.player->StarshieldCtrl = nullptr;
         EXPECT_EQ(f.player->ExtraToDrawCardAmt(), 2);
     }},
    {"SandDustAfterMyTurnRaisesDustUnlessStunned",
     [](AbLgcFixture& f) {
         f.EndLgc(f.enemyA, f.Lgc(f.enemyA, "SandDustAfterMyTurn", 1));
         ASSERT_EQ(effRuns.size(), 1u);
         EXPECT_EQ(effRuns[0].what, "sandDust");
         EXPECT_EQ(effRuns[0].target, f.enemyA);
         EXPECT_EQ(effRuns[0].from, f.enemyA);
         EXPECT_EQ(effRuns[0].strParam, "2;40");
         // A frozen owner counts as stunned, so the second end adds no run and the size stays at
         // 1.
         f.Give(f.enemyA, "hs_actDebuff_freeze", -1, 2);
         f.EndLgc(f.enemyA, f.Lgc(f.enemyA, "SandDustAfterMyTurn", 1));
         EXPECT_EQ(effRuns.size(), 1u);
     }},
};

TEST_P(LogicDealers, Scenario) { GetParam().run(*this); }
INSTANTIATE_TEST_SUITE_P(Rows, LogicDealers, ::testing::ValuesIn(kLogicRows), RowName<Row>);

TEST(AbilityLogicDealerTable, EveryAbilityAndLogicDealerIsMadeByName) {
    // Must come before the loop: this test uses no fixture, and the names can be turned into
    // objects only once the tables are registered.
    RegisterHoldingStateTables();
    const char* names[] = {"ActorAbHSDlr_AddTrickCombo",
                           "ActorAbHSDlr_AllStarAddLife",
                           "ActorAbHSDlr_AngerIfNoMdlHandCard",
                           "ActorAbHSDlr_AngerPerRound",
                           "ActorAbHSDlr_ApplyBuffCD",
                           "ActorAbHSDlr_ApplyBuffCDIfAttacked",
                           "ActorAbHSDlr_AttModelUpCntDmg",
                           "ActorAbHSDlr_AttUp",
                           "ActorAbHSDlr_BaseDefCardAddStarCombo",
                           "ActorAbHSDlr_CreateRandomAttCard",
                           "ActorAbHSDlr_Def0ToAtt",
                           "ActorAbHSDlr_DefByTrickCombo",
                           "ActorAbHSDlr_DefOkAddAnger",
                           "ActorAbHSDlr_DefOnLoseHP",
                           "ActorAbHSDlr_DefPerRoundIfNoMPMore",
                           "ActorAbHSDlr_DrawOnDrawSPCard",
                           "ActorAbHSDlr_GainDefVal",
                           "ActorAbHSDlr_GetStrikeback",
                           "ActorAbHSDlr_HatredOnLoseHP",
                           "ActorAbHSDlr_HPLoseAddAnger",
                           "ActorAbHSDlr_InsertTheCardToHand",
                           "ActorAbHSDlr_KillDrawCards",
                           "ActorAbHSDlr_LoseHPDrawCard",
                           "ActorAbHSDlr_LoseHPGetAPAndSlash",
                           "ActorAbHSDlr_LoseHPToDefRound",
                           "ActorAbHSDlr_LuopanDouble",
                           "ActorAbHSDlr_MakeLSAroundMe",
                           "ActorAbHSDlr_MakeOnFireDist2",
                           "ActorAbHSDlr_MakeOnFireDistN",
                           "ActorAbHSDlr_PopStar",
                           "ActorAbHSDlr_RegenHP",
                           "ActorAbHSDlr_RndAttOnAPOvldEvOne",
                           "HSLgc_AddAP",
                           "HSLgc_AddDefenseVal",
                           "HSLgc_BeHitGiveIndMark",
                           "HSLgc_DieOnNextTurn",
                           "HSLgc_DizzOnStepableTile",
                           "HSLgc_GetTrickComboOnEnd",
                           "HSLgc_GiveOnFireInDist",
                           "HSLgc_NoStarPrdcDrawMore",
                           "HSLgc_OnFireIfArmorLeft",
                           "HSLgc_PerfectDefGetSmplAtk",
                           "HSLgc_RandomUpgrade",
                           "HSLgc_SandDustAfterMyTurn"};
    // Pins the length of the list, so adding or dropping a name here means changing this number
    // too.
    EXPECT_EQ(std::size(names), 44u);
    // EXPECT lets the loop go on after a failure, and the streamed name shows which dealers could
    // not be made.
    for (const char* n : names) EXPECT_TRUE(ObjectMaker::MakeObjectByName<HSEvntDealer>(n)) << n;
}
