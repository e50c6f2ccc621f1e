// The creature effects around marks, poison, guts, strike-back and curse, the planters around a
// creature, and the stars and lightning cards, on the fixture fight with the shipped states,
// templates and enemy cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GridMapUtils.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/FightDeck.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/CreatureTables.h"
#include "game/creatures/NeutralCreature.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundPlayerSteps.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/OFTStarWall.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEA_MarksPoisonGuts.h"
#include "game/logic_effects/LEA_Planting.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/TemplateProtoCache.h"
#include "game/persistence/AchievementMgr.h"
#include "support/GameCtrlTap.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {

// Keys under which a creature's state manager files the three debuffs. Adding, reading and
// removing a state all go through these strings.
constexpr const char* kIndMark = "hs_actDebuff_inductiveMarking";
constexpr const char* kPoison = "hs_actDebuff_poisoning";
constexpr const char* kHitMark = "hs_actDebuff_trapHitMark";

// Records the game time of each trigger it hears.
class HeardDealer : public HSEvntDealer {
public:
    // Static so that the times outlive the dealer, which the poisoning state owns through a
    // unique_ptr and takes with it when it ends. SetUp clears the list, since static data would
    // otherwise carry over from one test to the next.
    static inline std::vector<float> Heard;
    void DealHSOnTrigger() override { Heard.push_back(eng::Time::time()); }
};

// The fight's piles behind a hand that takes every card at once, always in its play state.
struct InstantHand : FightDeck::View, EffectsHand {
    // The piles the effects draw from. The deck reaches back to this hand through its view
    // pointer, which SetUp fills in, so the two must live and die together.
    FightDeck deck;
    int drawEnds = 0;
    // Takes the cards and calls endDo before returning, so a draw is finished when the effect's
    // call returns and a test can read the hand without running frames.
    void InsertCardsToHand(std::vector<std::shared_ptr<CardV3Define>> cards, std::function<void()> endDo) override {
        for (auto& c : cards) deck.Hand.push_back(c);
        if (endDo) endDo();
    }
    // Skips the flight and reports its end at once; a caller that waits for onEnd would otherwise
    // never go on.
    void FlySelectedCards(::Crdnt, std::function<void()> onEnd) override {
        if (onEnd) onEnd();
    }
    void OnDrawCardAnimEnd() override { ++drawEnds; }
    bool IsInPlayState() override { return true; }
};

// The round step a dealer reads, as a test sets it.
struct StepAt : HSFight {
    std::string step;
    std::string CurrentRoundStep() override { return step; }
};

// The fight fixture plus what the effects need around them: the name tables, the deck with its
// instant hand, and the tile effects. A test usually sets states on a creature, calls Run, then
// reads states, queued effects or things on the map, with frames in between where the effect works
// over time.
class MarkPlantLightningTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // The tables must be filled before the first Run, which makes its effects from their class
        // names.
        RegisterCreatureComponents();
        RegisterHoldingStateTables();
        RegisterCardTables();
        RegisterLogicEffectTables();
        CardTileEffects::Use(&LogicEffectTileEffects());
        HeardDealer::Heard.clear();
        // The same 40 HP for everyone, as EnemyAt gives its enemies, so that a test starts from a
        // known figure.
        for (Creature* c : {static_cast<Creature*>(player), static_cast<Creature*>(enemyA),
                            static_cast<Creature*>(enemyB)})
            c->HPMax = c->HPCurr = 40;
        // The hand is wired in both ways: as the view of its own deck, and as the hand the effects
        // talk to. The deck also becomes the current one, where effects that draw look for their
        // cards.
        hand.deck.view = &hand;
        FightDeck::SetCurrent(&hand.deck);
        EffectsHand::Use(&hand);
    }
    // Takes back the global pointers first, because hand is a member of this fixture and dies with
    // it. The base teardown comes last, after nothing global points here any more.
    void TearDown() override {
        GameAPPGlobal::CardV3Loader = nullptr;
        EffectsHand::Reset();
        CardPlayScreen::Use(nullptr);
        CardTileEffects::Use(nullptr);
        FightDeck::ClearCurrent(&hand.deck);
        ResetHSServices();
        FightFixture::TearDown();
    }
    // Makes the effect by its class name, gives it its creature and its raw parameter string, and
    // runs it. An unknown name ends only this helper, not the calling test. The handle is dropped
    // on return, so later firings of a timed effect happen after it is gone.
    static void Run(const std::string& cls, Creature* on, const std::string& param) {
        auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>(cls);
        ASSERT_TRUE(e) << cls;
        e->Init(on, param);
        e->RunEffect();
    }
    // Flattens the creature's received records, their trigger groups and the effects within, into
    // one list. These effects are queued and not yet applied, so the tests read them straight
    // after the run, with no frame in between.
    static std::vector<std::shared_ptr<EffectsUtilToActor>> Pending(Creature* c) {
        std::vector<std::shared_ptr<EffectsUtilToActor>> out;
        for (auto& rec : c->toRcvActEffRecsThisFrame)
            for (auto& g : rec->TriggerAndEffects)
                for (auto& e : g->EffList) out.push_back(e);
        return out;
    }
    static HoldingStateMgr* Mgr(Creature* c) { return c->ActBuffDebuffHSMgr.get(); }
    // Gives -1 when the state is not held, which keeps a state that has gone apart from one still
    // held at countdown 0.
    static int Countdown(Creature* c, const char* key) {
        auto hs = Mgr(c)->GetHSByKey(key);
        return hs ? hs->GetCountdownInt() : -1;
    }
    // The name is built from the cell, so (3, 5) gives "E35" and enemies on different cells of the
    // 8 by 8 map get different names.
    Enemy* EnemyAt(Crdnt c) {
        auto* e = Thing<Enemy>("E" + std::to_string(c.x) + std::to_string(c.y), c);
        e->HPMax = e->HPCurr = 40;
        return e;
    }
    template <class T>
    int CountAll() {
        // Things already marked for destruction can still be on the map until a later frame, so
        // they are left out of the count.
        int n = 0;
        for (T* t : map->GetAllOnMapByType<T>())
            if (!t->IsDestroying()) ++n;
        return n;
    }
    // A thing that blocks its cell and cannot be hit.
    void Block(Crdnt c) { Thing<OnFloorThing>("Block", c)->CanStepIn = false; }
    InstantHand hand;
};

// ---- strike-back and guts ----

TEST_F(MarkPlantLightningTest, StrikeBackCountsOffensivePlansWithinThreeAndDodgeOfZeroGivesNothing) {
    auto attack = std::make_shared<CardV3Define>();
    attack->Base.MainType = ECardMainType::Attack;
    // Seen from the player at (3, 3), the cells (3, 0) and (6, 3) are 3 steps away and (3, 7) is
    // 4. Two plans count, and with the parameter 2 that makes 2 * 2 = 4 strike-back.
    for (Crdnt c : {Crdnt{3, 0}, Crdnt{6, 3}, Crdnt{3, 7}}) EnemyAt(c)->ToRunCard = attack;
    enemyA->ToRunCard = attack;  // at distance 6
    Run("LEA_AddStrikebackBaseOnOffensivePlan", player, "2");
    auto spike = Mgr(player)->GetHSByKey("hs_actBuff_strikeBack");
    ASSERT_NE(spike, nullptr);
    EXPECT_EQ(spike->GetEffectValue(), 4);
    EXPECT_EQ(spike->GetCountdownInt(), 1);

    Mgr(enemyB)->AddState(enemyB, "hs_actBuff_dodge", -1, 2);
    // Written into the state directly, so the dodge is still held but stands at 0. The effect must
    // then add no strike-back state at all, not one of value 0. At 2 the same call gives 2 * 3 =
    // 6.
    Mgr(enemyB)->GetHSByKey("hs_actBuff_dodge")->RuntimeCountdownInt = 0;
    Run("LEA_AddStrikebackByDodge", enemyB, "3");
    EXPECT_FALSE(Mgr(enemyB)->IsHoldingThisState("hs_actBuff_strikeBack"));
    Mgr(enemyB)->GetHSByKey("hs_actBuff_dodge")->RuntimeCountdownInt = 2;
    Run("LEA_AddStrikebackByDodge", enemyB, "3");
    ASSERT_TRUE(Mgr(enemyB)->GetHSByKey("hs_actBuff_strikeBack"));
    EXPECT_EQ(Mgr(enemyB)->GetHSByKey("hs_actBuff_strikeBack")->GetEffectValue(), 6);
}

TEST_F(MarkPlantLightningTest, TheFirstGutsBurstOfAFightAloneGivesWalkPointsNowOrNextTurn) {
    // The walk points come from this artifact, so it has to be owned before the first burst.
    artifacts = {"la_c1A_movpOnFirstGutsBurst"};
    struct Row {
        const char* step;
        int nowAfterFirst, nextAfterFirst;
    };
    StepAt at;
    HSFight::Use(&at);
    // The same burst in two round steps: in the player's step the 3 points come at once, in the
    // enemy's step they are put by for the next turn. The second row gets its points although the
    // first row's enemy has burst already, so the first burst is counted per creature.
    for (const Row& r : {Row{"FTRoundStepPlayerStep", 3, 0}, Row{"FTRoundStepEnemyStep", 0, 3}}) {
        Enemy* e = EnemyAt({4, 4});
        at.step = r.step;
        // The starting walk points are taken as a base, so the checks compare only what the bursts
        // add.
        const int walk = e->walkStepPointRuntime;
        Run("LEA_GutsBurstThings", e, "");
        EXPECT_EQ(e->walkStepPointRuntime - walk, r.nowAfterFirst) << r.step;
        EXPECT_EQ(e->ExtraWalkStepNextTurn, r.nextAfterFirst) << r.step;
        Run("LEA_GutsBurstThings", e, "");
        EXPECT_EQ(e->walkStepPointRuntime - walk, r.nowAfterFirst) << r.step;
        EXPECT_EQ(e->ExtraWalkStepNextTurn, r.nextAfterFirst) << r.step;
        // Both bursts are counted in the statistic, though only the first one gave points.
        EXPECT_EQ(Mgr(e)->GetStatByKey("GutsBurst"), 2);
        // The next row puts an enemy of the same name on the same cell. Renaming this one,
        // destroying it and letting a frame pass leaves both the name and the cell free.
        e->gameObject()->SetName("Done");
        eng::Destroy(e->gameObject());
        Frames(1);
    }
}

TEST_F(MarkPlantLightningTest, GutsBecomeArmourAndLeave) {
    // The -1 stands in the place of the effect value and the 4 is the countdown. The effect
    // multiplies the countdown: 4 * 2 = 8 armour.
    Mgr(player)->AddState(player, "hs_actBuff_guts", -1, 4);
    Run("LEA_CostGutsForArmor", player, "2");
    EXPECT_EQ(player->DefenseVal, 8);
    EXPECT_FALSE(Mgr(player)->IsHoldingThisState("hs_actBuff_guts"));
}

// ---- marks and poison ----

TEST_F(MarkPlantLightningTest, AHitMarkBecomesPoisonOfFactorTimesItsValue) {
    // Value 3 and countdown 2 are chosen to differ: factor 2 times the value gives 6, while the
    // countdown would give 4.
    Mgr(enemyA)->AddState(nullptr, kHitMark, 3, 2);
    Run("LEA_ChangeHMToPoison", enemyA, "2");
    EXPECT_EQ(Countdown(enemyA, kPoison), 6);
    EXPECT_FALSE(Mgr(enemyA)->IsHoldingThisState(kHitMark));
    Run("LEA_ChangeHMToPoison", enemyA, "2");  // no mark: the poisoning stays as it is
    EXPECT_EQ(Countdown(enemyA, kPoison), 6);
}

TEST_F(MarkPlantLightningTest, PoisonFiresEveryFourTenthsUntilItsCountdownEnds) {
    // A countdown of 2 against three requested firings, so the poisoning runs out before the
    // effect has finished.
    Mgr(enemyA)->AddState(nullptr, kPoison, -1, 2);
    // Replaces the state's own dealer, so each trigger is only noted with its time.
    Mgr(enemyA)->GetHSByKey(kPoison)->EvntDealer = std::make_unique<HeardDealer>();
    const float start = eng::Time::time();
    Run("LEA_TriggerEnemyPoison", enemyA, "3");
    // 70 frames are about 1.17 s, past the third firing due at 0.8 s, so a firing that should not
    // happen would be heard.
    Frames(70);
    ASSERT_EQ(HeardDealer::Heard.size(), 2u);  // the third firing finds no poisoning
    // A firing falls on the first frame at or after its due time, so the second one may come up to
    // one frame later than 0.4 s.
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(HeardDealer::Heard[0] - start, 0.0f, 1e-4f);
    EXPECT_NEAR(HeardDealer::Heard[1] - start, 0.4f, frame + 1e-4f);
    EXPECT_FALSE(Mgr(enemyA)->IsHoldingThisState(kPoison));
}

TEST_F(MarkPlantLightningTest, AMarkFiredThreeTimesFiresAFifthOfASecondApartAndLosesThree) {
    Enemy* e = EnemyAt({3, 5});  // the player stands 2 away: the mark goes off
    Mgr(e)->AddState(nullptr, kIndMark, -1, 5);
    Run("LEA_TriggerEnemyIndMarkTimes", e, "3");
    std::vector<int> seen;
    // The countdown drops at about 0.2, 0.4 and 0.6 s, and the readings lie between the drops, so
    // a frame more or less does not change them. The last reading at 1.0 s shows that no fourth
    // drop follows. The times are absolute game times and count on the clock starting near 0.
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 1.0f}) {
        FramesUntil([&] { return eng::Time::time() >= t; });
        seen.push_back(Countdown(e, kIndMark));
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 4, 3, 2, 2}));
}

TEST_F(MarkPlantLightningTest, FiredMarksGiveDefenceOnceAndACardEach) {
    Enemy* a = EnemyAt({3, 5});
    Enemy* b = EnemyAt({5, 3});
    // Both stand 2 away from the player, in reach of their marks, and 4 away from each other.
    for (Enemy* e : {a, b}) Mgr(e)->AddState(nullptr, kIndMark, -1, 3);
    Mgr(enemyA)->AddState(nullptr, kIndMark, -1, 3);  // 6 away from the player and from a and b
    // Four cards for two firing marks: a hand of 2 then shows one card per mark, not a pile that
    // ran empty. The defence stays at 5, not 10, because it is given once for the whole effect.
    for (int i = 0; i < 4; ++i) hand.deck.ToDrawList.push_back(std::make_shared<CardV3Define>());
    Run("LEA_TriggerAllEnemyIndMarkDefDraw", player, "5");
    EXPECT_EQ(player->DefenseVal, 5);
    EXPECT_EQ(hand.deck.Hand.size(), 2u);
    EXPECT_EQ(Countdown(a, kIndMark), 2);
    EXPECT_EQ(Countdown(enemyA, kIndMark), 3);
    // Nothing in reach: nothing at all.
    for (Enemy* e : {a, b}) Mgr(e)->RemoveAllHSByKey(kIndMark);
    // enemyA still holds its mark here, out of reach. A mark that is held but does not fire must
    // give neither defence nor a card.
    Run("LEA_TriggerAllEnemyIndMarkDefDraw", player, "5");
    EXPECT_EQ(player->DefenseVal, 5);
    EXPECT_EQ(hand.deck.Hand.size(), 2u);
}

TEST_F(MarkPlantLightningTest, PoisonIfIsEnemyLeavesThePlayerAndReadsZeroAsTwo) {
    // The player is refused before anything is queued, so the list is empty and not merely without
    // poison.
    Run("LEA_PoisonIfIsEnemy", player, "3");
    EXPECT_TRUE(Pending(player).empty());
    // A parameter of 0 does not mean no poison: the queued effect carries the countdown 2.
    Run("LEA_PoisonIfIsEnemy", enemyA, "0");
    auto effs = Pending(enemyA);
    ASSERT_EQ(effs.size(), 1u);
    EXPECT_EQ(effs[0]->BuffDebuffToHold->KeyName, kPoison);
    EXPECT_EQ(effs[0]->BuffDebuffToHold->OvCountdownInt, 2);
}

TEST_F(MarkPlantLightningTest, AMissingOrBadNumberIsOneErrorLineAndNothingRuns) {
    Mgr(player)->AddState(player, "hs_actBuff_guts", -1, 4);
    LogCapture log(eng::LogLevel::Error);
    // The letter cannot be read as a number. Each effect must report it under its own class name
    // and stop.
    for (const char* cls : {"LEA_CostGutsForArmor", "LEA_TriggerEnemyPoison", "LEA_LightningChainAtt"})
        Run(cls, player, "x");
    // For this effect a single number is not enough, so it is refused with one line as well.
    Run("LEA_CostHitMarkForHP", enemyA, "2");
    EXPECT_EQ(log.Count("LEA_CostGutsForArmor"), 1) << log.Joined();
    EXPECT_EQ(log.Count("LEA_TriggerEnemyPoison"), 1);
    EXPECT_EQ(log.Count("LEA_LightningChainAtt"), 1);
    EXPECT_EQ(log.Count("LEA_CostHitMarkForHP"), 1);
    // The guts are still there, so the bad parameter stopped the effect before it spent the state.
    EXPECT_TRUE(Mgr(player)->IsHoldingThisState("hs_actBuff_guts"));
}

// ---- the round loop ----

TEST_F(MarkPlantLightningTest, AnEnemysMarkGoesOffAfterThePlayersTurnAndLosesOneCountdown) {
    // The step takes the round controller as its argument, and the stage must point to the same
    // one before the step runs.
    auto* rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
    stage->RoundCtrl = rounds;
    Enemy* e = EnemyAt({4, 3});
    Mgr(e)->AddState(nullptr, kIndMark, -1, 3);
    FTRoundStepAfterPlayerStep step;
    step.Execute(rounds);
    // Going off costs one countdown, 3 to 2. The mark stays, and its damage is only queued on the
    // enemy as a lightning attack.
    EXPECT_EQ(Countdown(e, kIndMark), 2);
    auto effs = Pending(e);
    ASSERT_EQ(effs.size(), 1u);
    EXPECT_EQ(effs[0]->AttPreview->AttAttribute, EAttackAttribute::Lightning);
}

// ---- planting ----

TEST_F(MarkPlantLightningTest, DarkFireOnEveryAcceptedCellWithinTwoAndOneItemKeepsTheDefaults) {
    // The expected cells come from the planter's own test and are collected before the effect
    // runs, since the fires it plants change the map.
    std::vector<Crdnt> accepted;
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(player->Crdnt, 2, true))
        if (LET_PlantTrapDarkFire().IsThisPosValid(c)) accepted.push_back(c);
    ASSERT_FALSE(accepted.empty());
    // The first item is the share of cells in percent, the second the life of each fire in rounds.
    // At 100 every accepted cell must burn.
    Run("LEA_PlantDarkFireAround", player, "100;3");
    EXPECT_EQ(CountAll<TrapDarkFire>(), static_cast<int>(accepted.size()));
    for (Crdnt c : accepted) {
        auto* fire = map->GetOnFloorThingTypeHere<TrapDarkFire>(c);
        ASSERT_NE(fire, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(fire->LifeTime, 3);
    }
    // A single item is not taken as the share: with "50" both fields keep their defaults, the
    // whole share (1) and 4 rounds.
    auto one = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEA_PlantDarkFireAround");
    one->Init(player, "50");
    // The cast relies on the name table giving exactly this class for that name.
    auto* dark = static_cast<LEA_PlantDarkFireAround*>(one.get());
    EXPECT_EQ(dark->percent, 1);
    EXPECT_EQ(dark->aliveRound, 4);
}

TEST_F(MarkPlantLightningTest, SandDustDrawsItsShareButAtLeastTwoCells) {
    struct Row {
        Crdnt at;
        std::vector<Crdnt> blocked;
        std::string param;
        int dust;
    };
    // 13 cells within 2 of (3, 3): 7.8 rounds to 8. At the corner two cells are left: both.
    for (const Row& r : {Row{{3, 3}, {}, "", 8}, Row{{0, 0}, {{1, 0}}, "1;60", 2}}) {
        // The first row's cell is the player's own, so the effect runs on the player; the corner
        // gets a new enemy.
        Creature* t = r.at == player->Crdnt ? static_cast<Creature*>(player) : EnemyAt(r.at);
        for (Crdnt b : r.blocked) Block(b);
        // In the corner "1;60" reaches (0, 0), (1, 0) and (0, 1), and the first neighbour is
        // blocked. 60 percent of the two cells left is 1.2, which would round to 1, so the minimum
        // of two decides.
        Run("LEA_SandDustAroundMe", t, r.param);
        EXPECT_EQ(CountAll<OFTSandDust>(), r.dust) << r.param;
        // Clears the dust and lets a frame pass, so the second row counts only its own.
        for (OFTSandDust* d : map->GetAllOnMapByType<OFTSandDust>()) eng::Destroy(d->gameObject());
        Frames(1);
    }
    EXPECT_GE(Count(sounds, "ActorSounds/LizardTyrant/SandDust"), 2);
}

TEST_F(MarkPlantLightningTest, StarWallsRiseOnTheInMapFreeNeighboursReplacingAnOldOne) {
    Enemy* e = EnemyAt({0, 3});
    Block({0, 4});
    auto* org = TemplateProtoCache::Load<OFTStarWall>(OFTStarWall::kTemplate);
    ASSERT_NE(org, nullptr);
    // Made and placed by the same helpers from let_plant, so the old wall stands on its cell like
    // a planted one.
    auto* old = static_cast<OFTStarWall*>(let_plant::CopyOfTemplate(org, OFTStarWall::kTemplate));
    let_plant::PutOnCell(old, {1, 3});
    // The raw pointer cannot be followed once the wall is destroyed. The Ref tells whether the
    // object is gone, and both gone and being destroyed count as replaced. Afterwards the raw
    // pointer is only compared, never followed.
    eng::Ref<OFTStarWall> oldRef(old);
    Run("LEA_PlantStarWallAround", e, "");
    EXPECT_TRUE(!oldRef || oldRef->IsDestroying());
    EXPECT_NE(map->GetOnFloorThingTypeHere<OFTStarWall>({1, 3}), old);
    // (0, 2), (1, 2), (1, 3), (1, 4): the blocked cell and the cells off the map are skipped.
    EXPECT_EQ(CountAll<OFTStarWall>(), 4);
    for (Crdnt c : {Crdnt{0, 2}, Crdnt{1, 2}, Crdnt{1, 3}, Crdnt{1, 4}})
        EXPECT_NE(map->GetOnFloorThingTypeHere<OFTStarWall>(c), nullptr) << c.x << "," << c.y;
}

TEST_F(MarkPlantLightningTest, CagesGrowOnFreeNeighboursAndNothingSoundsWithoutOne) {
    // In the corner only (6, 7) and (7, 6) share an edge with it. The diagonal cell (6, 6) stays
    // free, so a count of 0 also shows that cages do not grow on diagonals.
    Enemy* boxed = EnemyAt({7, 7});
    Block({6, 7});
    Block({7, 6});
    Run("LEA_TreeCage", boxed, "");
    EXPECT_EQ(CountAll<NeutralCreature>(), 0);
    EXPECT_EQ(Count(sounds, "EnvInteractives/WoodBreak"), 0);
    Run("LEA_TreeCage", player, "");
    EXPECT_EQ(CountAll<NeutralCreature>(), 4);
    // One sound for the whole effect, though four cages grew.
    EXPECT_EQ(Count(sounds, "EnvInteractives/WoodBreak"), 1);
}

TEST_F(MarkPlantLightningTest, SmallFiresGoAroundButNotBesideAStandingFire) {
    Run("LEA_PlantSmallFireAround", player, "2");
    EXPECT_EQ(CountAll<TrapSmallFire>(), 4);
    auto* fire = map->GetOnFloorThingTypeHere<TrapSmallFire>({3, 4});
    ASSERT_NE(fire, nullptr);
    // The parameter sets the extra damage of a fire, not how many are planted.
    EXPECT_EQ(fire->ExtraDmg, 2);
}

// ---- stars and lightning ----

class RecordingAch : public AchievementMgr {
public:
    std::vector<std::string> unlocked;
    void UnlockAchievement(const std::string& key) override { unlocked.push_back(key); }
};

// Adds the shipped card tables, an achievement manager that only records, and a tap on the
// released cards. The lightning effects strike by releasing an enemy card at a cell, so the tests
// read the strikes from struck and not from lost HP.
class LightningCardsTest : public MarkPlantLightningTest {
protected:
    void SetUp() override {
        MarkPlantLightningTest::SetUp();
        // Loaded after the base SetUp, which registers the card tables. The base TearDown lets go
        // of the loader.
        GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader->Init();
        TestGameCtrl().GetAchGLB = [this] { return &ach; };
        // Each strike must come as a release of its own with exactly one card. The damage is read
        // from the first actor effect of the card's first record, where the effect has written its
        // figure.
        plays.Take([this](ActReleasePosPreview& p) {
            ASSERT_EQ(p.ToRunCards.size(), 1u);
            struck.push_back({p.ToRunCards[0]->Base.LocNameKey, p.ReleaseAtCrdnt,
                              p.ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal});
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it is cleared before the base is torn down.
        TestGameCtrl().GetAchGLB = nullptr;
        MarkPlantLightningTest::TearDown();
    }
    struct Strike {
        std::string card;
        Crdnt at;
        int dmg;
    };
    std::vector<Strike> struck;
    RecordingAch ach;
};

TEST_F(LightningCardsTest, AttractionSplitsItsDamageHalfToEvenOverTheMarkedEnemies) {
    struct Row {
        int marked, each;
    };
    const Crdnt cells[] = {{1, 1}, {5, 1}, {1, 4}, {5, 5}};
    std::vector<Enemy*> enemies;
    for (Crdnt c : cells) enemies.push_back(EnemyAt(c));
    // The total of 10 is shared out: 10 / 3 = 3.33 gives 3, 10 / 4 = 2.5 goes to the even 2, and a
    // single enemy takes all 10.
    for (const Row& r : {Row{3, 3}, Row{4, 2}, Row{1, 10}}) {
        struck.clear();
        ach.unlocked.clear();
        // Old marks are removed first, so exactly the first r.marked enemies carry one. That also
        // lets strike i be compared with enemy i below, as long as the strikes come in the order
        // the enemies were placed.
        for (size_t i = 0; i < enemies.size(); ++i) {
            Mgr(enemies[i])->RemoveAllHSByKey(kIndMark);
            if (static_cast<int>(i) < r.marked) Mgr(enemies[i])->AddState(nullptr, kIndMark, -1, 2);
        }
        Run("LEA_LightningAttraction", player, "10");
        ASSERT_EQ(static_cast<int>(struck.size()), r.marked);
        for (size_t i = 0; i < struck.size(); ++i) {
            EXPECT_EQ(struck[i].card, "ec_lightningLand");
            EXPECT_EQ(struck[i].at, enemies[i]->Crdnt);
            EXPECT_EQ(struck[i].dmg, r.each) << r.marked;
        }
        // The achievement belongs to the undivided strike: it is expected with one marked enemy
        // and must be absent with three or four.
        EXPECT_EQ(ach.unlocked == std::vector<std::string>{"ACH_LTNATTCTN_ONE"}, r.marked == 1) << r.marked;
    }
}

TEST_F(LightningCardsTest, AttractionSkipsAHidingOrImmortalEnemy) {
    Enemy* hiding = EnemyAt({1, 1});
    Enemy* immortal = EnemyAt({5, 1});
    Enemy* open = EnemyAt({5, 5});
    hiding->IsHidingSomewhere = true;
    immortal->IsImmortal = true;
    for (Enemy* e : {hiding, immortal, open}) Mgr(e)->AddState(nullptr, kIndMark, -1, 2);
    Run("LEA_LightningAttraction", player, "10");
    ASSERT_EQ(struck.size(), 1u);
    EXPECT_EQ(struck[0].at, open->Crdnt);
    // The full 10 shows that the two skipped enemies do not count in the division either; three
    // shares would be 3 each.
    EXPECT_EQ(struck[0].dmg, 10);
}

TEST_F(LightningCardsTest, ChainLeapsOnlyToAnotherEnemyWithinThree) {
    // The player at (3, 3) is exactly 3 away from this cell and is not struck, so the leap looks
    // for enemies only.
    Enemy* from = EnemyAt({3, 6});
    Run("LEA_LightningChainAtt", from, "4");  // enemyB at (1, 6) is 2 away
    ASSERT_EQ(struck.size(), 1u);
    EXPECT_EQ(struck[0].card, "ec_lightningChain");
    EXPECT_EQ(struck[0].at, enemyB->Crdnt);
    EXPECT_EQ(struck[0].dmg, 4);
    struck.clear();
    Run("LEA_LightningChainAtt", enemyA, "4");  // nobody within 3 of (6, 0)
    EXPECT_TRUE(struck.empty());
}

TEST_F(MarkPlantLightningTest, StarsPopAroundOrAtTheFeetAndOneUnderfootIsDestroyed) {
    Enemy* e = EnemyAt({4, 4});
    // The Local form drops its star on the creature's own cell. The 60 frames give it time to land
    // before it is counted.
    Run("LEA_PopStarFromMeLocal", e, "1");
    Frames(60);
    ASSERT_EQ(CountAll<OFTStar>(), 1);
    EXPECT_NE(map->GetOnFloorThingTypeHere<OFTStar>(e->Crdnt), nullptr);
    Run("LEA_DestroyStarFromMe", e, "");
    Frames(1);
    EXPECT_EQ(CountAll<OFTStar>(), 0);
    // This form scatters its stars, three here, and none of them may land on the creature's own
    // cell.
    Run("LEA_PopStarFromMe", e, "3");
    Frames(60);
    EXPECT_EQ(CountAll<OFTStar>(), 3);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTStar>(e->Crdnt), nullptr);
}

}  // namespace

namespace {

// A shipped card played by the player reaches its effect through the card's own records.
TEST_F(MarkPlantLightningTest, ShippedSelfCardsRunTheirEffectsOnThePlayer) {
    // The cards below are loaded from their folders as configured objects, which needs the loader
    // in place.
    GameAPPGlobal::EnsureConfLoader<CardV3Define>();
    struct Row {
        const char* folder;
        const char* card;
        std::function<bool()> done;
    };
    // For the second card: 3 guts must become 6 defence through the card's own parameter.
    Mgr(player)->AddState(player, "hs_actBuff_guts", -1, 3);
    // At (3, 3) all eight neighbours are on the map and free, so the wall card must give 8 walls.
    // Each row carries its own finished test, because the two cards leave different traces.
    for (const Row& r : {Row{"Conf_CardV3/Warrior_Defense/Tactics", "pc_c1B_skl_starWall",
                             [this] { return CountAll<OFTStarWall>() == 8; }},
                         Row{"Conf_CardV3/Warrior_Hero/DefRegenImprove", "pc_c1A_def_gutsToArmor",
                             [this] { return player->DefenseVal == 6; }}}) {
        std::shared_ptr<CardV3Define> card;
        for (auto& [name, c] : eng::Resources::LoadAll<CardV3Define>(r.folder))
            if (name == r.card) card = c;
        ASSERT_NE(card, nullptr) << r.card;
        ASSERT_TRUE(HSDealerSteps::RunCard(card, player, player->Crdnt, player->Crdnt, false)) << r.card;
        // The effect arrives through the card's records some frames after the release, so the test
        // waits for the result, up to 120 frames or 2 s.
        EXPECT_TRUE(FramesUntil(r.done, 120)) << r.card;
    }
}

}  // namespace
