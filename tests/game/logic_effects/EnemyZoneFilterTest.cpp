// The cell effects that strengthen the enemy team and the target filters, on the fixture fight
// with the shipped states: who is in a zone, who is the caster, what lasts into the next turn,
// and which cells a filter admits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/Localization.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/logic_effects/LET_EnemyZones.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/HighlightTiles.h"
#include "game/persistence/GameProfileData.h"
#include "support/GameCtrlTap.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {

// Builds the smallest plan a war cry can raise: one group holding one effect with a constant
// damage. Att below relies on exactly this nesting.
std::shared_ptr<CardV3Define> AttackCard(int dmg) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.MainType = ECardMainType::Attack;
    auto group = std::make_shared<CardV3Def_TriggerAndRun>();
    auto eff = std::make_shared<EffectsUtilToActor>();
    AttEffPreview att;
    att.DamageConstVal = dmg;
    eff->AttPreview = att;
    group->EffectsToActor.push_back(eff);
    card->TriggerAndRunList.push_back(group);
    return card;
}

// Needs a card whose first group has a first effect with an attack preview; nothing is checked
// here. The reference points into the card, so the card must outlive it.
AttEffPreview& Att(const std::shared_ptr<CardV3Define>& card) { return *card->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview; }

// Returns only what the war cry added, kept under its class name, and 0 when there is no such
// record, so the base damage never mixes into the result.
int Raise(const std::shared_ptr<CardV3Define>& card) {
    auto add = Att(card).GetRuntimeAddition("LET_AttUpInZone");
    return add ? add->DmgConstValAddition : 0;
}

}  // namespace

// Fixture that builds cell effects by class name and runs them with a chosen executor, so a test
// can look at the enemies' defence, steps, states and plans directly afterwards.
class EnemyZoneFilterTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // Effects are made by class name and states are added by key, so the tables are filled
        // before any test body runs.
        RegisterHoldingStateTables();
        RegisterCardTables();
        RegisterLogicEffectTables();
    }
    void TearDown() override {
        // Difficulty() leaves a global configuration and a callback that captures this fixture.
        // Both are cleared here so that neither outlives the test.
        GameAPPGlobal::Conf_Difficulty = nullptr;
        TestGameCtrl().GetProfileData = nullptr;
        FightFixture::TearDown();
    }
    // Starts with equal runtime and base walk points, so their difference later is exactly what an
    // effect gave. Creation order matters too, as it sets the sibling order in which enemies are
    // visited.
    Enemy* EnemyAt(Crdnt c) {
        auto* e = Thing<Enemy>("E" + std::to_string(c.x) + std::to_string(c.y), c);
        e->HPMax = e->HPCurr = 20;
        e->walkStepPointRuntime = e->WalkStepPoint;
        return e;
    }
    // A fresh effect of that class, run by `executor` standing on executorAt, placed on `at`.
    std::unique_ptr<LogicEffectOnMapTile> Make(const std::string& cls, const std::string& str, int i,
                                               OnFloorThing* executor, Crdnt executorAt, Crdnt at) {
        auto let = ObjectMaker::MakeObjectByName<LogicEffectOnMapTile>(cls);
        EXPECT_TRUE(let) << cls;
        if (!let) return nullptr;
        // The executor and the cell it acts from are set separately, which lets a test tell apart
        // effects that read the given cell from those that read where the executor stands now.
        let->OftExecutor = executor;
        let->executorCrdnt = executorAt;
        let->crdnt = at;
        let->ParseParams({str, i, 0});
        return let;
    }
    // A failed Make has already reported itself and returns null, so there is nothing to run.
    void Run(const std::string& cls, const std::string& str, int i, OnFloorThing* executor, Crdnt executorAt,
             Crdnt at) {
        if (auto let = Make(cls, str, i, executor, executorAt, at)) let->RunEffect();
    }
    // Effects that did something make the player wait, so the tests read this as a sign of whether
    // one took hold. A player without an action manager counts as not waiting.
    bool PlayerWaits() { return player->ActMgr && player->ActMgr->IsRunningThis("AAJustWait"); }
    // Sets up an enemy damage difficulty with a single listed level, so value is the percentage
    // that applies at level 1.
    void Difficulty(int value, int level) {
        auto conf = std::make_shared<DifficultyDefinesSO>();
        DifficultyDefineItem item;
        item.Key = "dif_enemyDmg";
        item.IntForLevels = {value};
        conf->DifficultyItems.push_back(item);
        GameAPPGlobal::Conf_Difficulty = conf;
        // The fixture owns the profile because the callback hands out a raw pointer to it.
        profile = std::make_unique<GameProfileData>();
        TestGameCtrl().GetProfileData = [this] { return profile.get(); };
        profile->SetDifficultyLevel("dif_enemyDmg", level);
    }
    std::unique_ptr<GameProfileData> profile;
};

TEST_F(EnemyZoneFilterTest, PlacementCellsFollowTheZoneOrTheFilter) {
    Enemy* onFour = EnemyAt({4, 4});
    struct Case {
        const char* cls;
        const char* str;
        int intParam;
        OnFloorThing* executor;
        Crdnt at;
        bool valid;
    };
    // Passed as the executor's cell in every row, even where the player acts from {3, 3}. That is
    // how the player rows show which cell a filter reads: range 0 rejects {4, 4} although it
    // equals this value.
    const Crdnt exe{4, 4};
    // Distance counts steps along rows and columns: from {4, 4}, {4, 7} is 3 away and {5, 7} is 4,
    // so distance 3 admits only the first.
    const std::vector<Case> cases = {
        {"LET_DefenseInZone", "1;0", 0, onFour, {4, 4}, true},   // distance 0: the executor's cell only
        {"LET_DefenseInZone", "1;0", 0, onFour, {4, 5}, false},
        {"LET_DefenseInZone", "1;-1", 0, onFour, {4, 4}, false},  // a negative distance admits nothing
        {"LET_AttUpInZone", "2", 0, onFour, {4, 7}, true},  // one item keeps distance 3
        {"LET_AttUpInZone", "2", 0, onFour, {5, 7}, false},
        {"LET_HealingInZone", "", 0, onFour, {0, 4}, true},  // the constructor distance 4
        {"LET_StrikeBackAllTeam", "", 2, onFour, {4, 4}, true},
        {"LET_StrikeBackAllTeam", "", 2, onFour, {4, 5}, false},
        {"LET_DefenseSelfAndTeammate", "", 2, onFour, {7, 7}, true},
        // The filters read the executor's current cell.
        {"LET_EnemyInRange", "", 0, onFour, {4, 4}, true},
        {"LET_EnemyInRange", "", 0, player, {3, 3}, false},
        {"LET_EnemyInRange", "", 0, player, {4, 4}, false},
        {"LET_EnemyInRange", "", 2, player, {4, 4}, true},
        {"LET_EnemyOnlyFilter", "", 0, player, {6, 0}, true},
        {"LET_EnemyOnlyFilter", "", 0, player, {2, 2}, false},
        {"LET_OVDETECT_CanStepInto", "", 0, player, {2, 2}, true},
        {"LET_OVDETECT_CanStepInto", "", 0, player, {0, 7}, false},  // the rock
        {"LET_OVDETECT_CanStepInto", "", 0, player, {4, 4}, false},
        {"LET_InRangeCreatureFroze", "", 0, player, {3, 3}, true},  // range 0: the executor itself
        {"LET_InRangeCreatureFroze", "", 0, player, {4, 4}, false},
        {"LET_InRangeCreatureFroze", "", 2, player, {4, 4}, true},
        {"LET_InRangeCreatureFroze", "", 2, player, {2, 2}, false},  // in reach, but nobody there
    };
    for (const Case& k : cases) {
        // The effect itself is placed on {0, 0} in every row, so the answer has to come from the
        // cell asked about.
        auto let = Make(k.cls, k.str, k.intParam, k.executor, exe, {0, 0});
        ASSERT_TRUE(let);
        EXPECT_EQ(let->IsThisPosValid(k.at), k.valid)
            << k.cls << " '" << k.str << "' " << k.intParam << " at " << k.at.x << "," << k.at.y;
    }
}

TEST_F(EnemyZoneFilterTest, WarCryRaisesEachInZonePlanOnceAddingUpButNeverTheCaster) {
    Enemy* caster = EnemyAt({4, 4});
    Enemy* near = EnemyAt({4, 6});
    Enemy* far = EnemyAt({4, 0});  // 4 away
    auto casterCard = AttackCard(5), nearCard = AttackCard(9), farCard = AttackCard(9);
    caster->runtimeAICards = {casterCard};
    near->runtimeAICards = {nearCard};
    far->runtimeAICards = {farCard};
    // "2;3" means raise by 2 within distance 3: near is 2 away and gets it, far is 4 away and does
    // not.
    Run("LET_AttUpInZone", "2;3", 0, caster, {4, 4}, {4, 4});
    Run("LET_AttUpInZone", "2;3", 0, caster, {4, 4}, {4, 4});
    EXPECT_EQ(Raise(nearCard), 4);
    // The second cry adds to the existing record instead of appending another: 2 + 2 = 4 in one
    // entry, and 9 + 4 = 13 damage.
    EXPECT_EQ(Att(nearCard).RuntimeAdditionList.size(), 1u);
    EXPECT_EQ(Att(nearCard).GetRuntimeDamageConstVal(), 13);
    EXPECT_EQ(Raise(casterCard), 0);
    EXPECT_EQ(Raise(farCard), 0);
    EXPECT_TRUE(near->ActMgr->IsRunningThis("AAJustWait"));
    EXPECT_FALSE(caster->ActMgr->IsRunningThis("AAJustWait"));
    // Counted before the third cry, so two runs that each raised one enemy leave two tips.
    EXPECT_EQ(std::count(tips.begin(), tips.end(), eng::Localization::Translate("stage_attUp")), 2);
    // "2" alone keeps up 1 and distance 3.
    Run("LET_AttUpInZone", "2", 0, caster, {4, 4}, {4, 4});
    EXPECT_EQ(Raise(nearCard), 5);
}

TEST_F(EnemyZoneFilterTest, ACardlessEnemyInReachEndsTheWarCryForTheEnemiesAfterIt) {
    // The creation order below is the order the cry visits them, and the test depends on it.
    EnemyAt({0, 0});  // out of reach, no cards: passed over
    Enemy* caster = EnemyAt({4, 4});
    Enemy* before = EnemyAt({4, 6});
    EnemyAt({5, 4});  // in reach, no cards
    Enemy* after = EnemyAt({3, 4});
    auto beforeCard = AttackCard(9), afterCard = AttackCard(9);
    // The caster gets a card so that the enemy at {5, 4} is the only one in reach without any, and
    // so the only possible cause of the stop.
    caster->runtimeAICards = {AttackCard(5)};
    before->runtimeAICards = {beforeCard};
    after->runtimeAICards = {afterCard};
    Run("LET_AttUpInZone", "2;3", 0, caster, {4, 4}, {4, 4});
    EXPECT_EQ(Raise(beforeCard), 2);
    // This enemy is 1 away and has a card, so only its place behind the cardless one keeps it at
    // 0.
    EXPECT_EQ(Raise(afterCard), 0);
    EXPECT_FALSE(after->ActMgr->IsRunningThis("AAJustWait"));
}

TEST_F(EnemyZoneFilterTest, DefenceAndStepsLastIntoTheNextTurnOnlyAfterTheCaster) {
    // Sibling order is the turn order: before, then the caster, then after.
    Enemy* before = EnemyAt({4, 5});
    Enemy* caster = EnemyAt({4, 4});
    Enemy* after = EnemyAt({5, 4});
    // 3 is the defence and 2 the distance, which covers all three enemies.
    Run("LET_DefenseAndStepInZone", "3;2", 0, caster, {4, 4}, {4, 4});
    struct Row {
        Enemy* e;
        int def, stepsNow, stepsNext;
        bool keep;
    };
    // All three gain the defence at once. The caster also steps now, while the one behind it has
    // its turn still to come, so its step is stored for that turn and its defence is flagged to
    // survive the turn's start.
    for (const Row& r : {Row{before, 3, 0, 0, false}, Row{caster, 3, 1, 0, false}, Row{after, 3, 0, 1, true}}) {
        EXPECT_EQ(r.e->DefenseVal, r.def) << r.e->gameObject()->name();
        EXPECT_EQ(r.e->walkStepPointRuntime - r.e->WalkStepPoint, r.stepsNow) << r.e->gameObject()->name();
        EXPECT_EQ(r.e->ExtraWalkStepNextTurn, r.stepsNext) << r.e->gameObject()->name();
        EXPECT_EQ(r.e->DoNotCleanDefenseNextTurnStart, r.keep) << r.e->gameObject()->name();
    }
    EXPECT_TRUE(PlayerWaits());

    // Without a caster every enemy in reach steps at once and keeps no flag.
    for (Enemy* e : {before, caster, after}) e->DoNotCleanDefenseNextTurnStart = false;
    // Reach is measured from the given executor cell {4, 4}, not from {2, 2} where the effect
    // lies: from there all three would be more than 2 away.
    Run("LET_DefenseAndStepInZone", "1;2", 0, player, {4, 4}, {2, 2});
    for (Enemy* e : {before, caster, after}) EXPECT_FALSE(e->DoNotCleanDefenseNextTurnStart);
    EXPECT_EQ(after->walkStepPointRuntime - after->WalkStepPoint, 1);
    EXPECT_EQ(before->walkStepPointRuntime - before->WalkStepPoint, 1);

    // Distance 0 covers the caster alone. Its defence is 3 + 1 + 2 = 6, while the enemy behind it
    // stays at 3 + 1 = 4.
    Run("LET_DefenseInZone", "2;0", 0, caster, {4, 4}, {4, 4});
    EXPECT_EQ(caster->DefenseVal, 6);
    EXPECT_EQ(after->DefenseVal, 4);
}

TEST_F(EnemyZoneFilterTest, ColdBecomesArmourAndNoColdMeansNoWait) {
    Enemy* caster = EnemyAt({4, 4});
    Enemy* after = EnemyAt({4, 5});
    // Nobody is cold yet, so this run must leave no armour and no wait behind.
    Run("LET_ColdToArmorInZone", "4;2", 0, caster, {4, 4}, {4, 4});
    EXPECT_FALSE(PlayerWaits());
    EXPECT_EQ(after->DefenseVal, 0);
    after->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_cold", -1, 2);
    after->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_frostbite", -1, 2);
    // Without this check, the later test for the state being gone could pass on a state that was
    // never added.
    ASSERT_TRUE(after->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_cold"));
    Run("LET_ColdToArmorInZone", "4;2", 0, caster, {4, 4}, {4, 4});
    // Cold and frostbite together give the 4 once, not once per state, and both are used up.
    EXPECT_EQ(after->DefenseVal, 4);
    EXPECT_TRUE(after->DoNotCleanDefenseNextTurnStart);
    EXPECT_FALSE(after->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_cold"));
    EXPECT_FALSE(after->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_frostbite"));
    EXPECT_TRUE(PlayerWaits());
}

TEST_F(EnemyZoneFilterTest, StrikeBackHealingAndTheFreeze) {
    Enemy* caster = EnemyAt({4, 4});
    Run("LET_StrikeBackAllTeam", "", 0, caster, {4, 4}, {4, 4});
    int records = 0;
    // This effect does not set the state directly but queues a record on each teammate, so the
    // test looks through the queue. The int parameter 0 arrives as the state's value.
    for (auto& rec : enemyA->toRcvActEffRecsThisFrame)
        for (auto& g : rec->TriggerAndEffects)
            for (auto& e : g->EffList) {
                ++records;
                ASSERT_TRUE(e->BuffDebuffToHold);
                EXPECT_EQ(e->BuffDebuffToHold->KeyName, "hs_actBuff_strikeBack");
                EXPECT_EQ(e->BuffDebuffToHold->OvEffectVal, 0);
                EXPECT_EQ(g->EffectFrom, EEffectFrom::Card);
            }
    EXPECT_EQ(records, 1);

    // The zone version gives the state at once, with value 3 within distance 1. enemyA still holds
    // none, which also shows that the record queued above has not been applied yet.
    Run("LET_StrikeBackInZone", "3;1", 0, caster, {4, 4}, {4, 4});
    auto spike = caster->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_strikeBack");
    ASSERT_TRUE(spike);
    EXPECT_EQ(spike->GetEffectValue(), 3);
    EXPECT_FALSE(enemyA->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_strikeBack"));

    // Lowered from 20 so that healing 4 stays below the maximum and shows in full as 14.
    caster->HPCurr = 10;
    caster->IsHidingSomewhere = false;
    Run("LET_HealingInZone", "4;0", 0, caster, {4, 4}, {4, 4});
    EXPECT_EQ(caster->HPCurr, 14);

    // Range 0 would make {4, 4} an invalid choice for the player, yet RunEffect freezes whoever
    // stands on the effect's cell: the range is a matter for IsThisPosValid alone.
    auto freeze = Make("LET_InRangeCreatureFroze", "", 0, player, {3, 3}, {4, 4});
    freeze->RunEffect();
    auto frozen = caster->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_freeze");
    ASSERT_TRUE(frozen);
    EXPECT_EQ(frozen->GetCountdownInt(), 2);
}

TEST_F(EnemyZoneFilterTest, TeamDefenceRisesByTheEnemyDamageDifficultyHalfToEven) {
    Enemy* caster = EnemyAt({4, 4});
    Run("LET_DefenseSelfAndTeammate", "", 3, caster, {4, 4}, {4, 4});
    // With no difficulty set, the given defence arrives unchanged, also on teammates the caster is
    // not next to.
    EXPECT_EQ(enemyA->DefenseVal, 3);
    Difficulty(50, 1);
    // Only the extra half is rounded, half to even: 3 gains 1.5, rounded to 2, giving 5, and 5
    // gains 2.5, also rounded to 2, giving 7. Rounding the total instead would give 4 and 8.
    for (int given : {3, 5}) {
        // Earlier runs added to enemyB as well, so it is reset to show this run's defence alone.
        enemyB->DefenseVal = 0;
        Run("LET_DefenseSelfAndTeammate", "", given, caster, {4, 4}, {4, 4});
        EXPECT_EQ(enemyB->DefenseVal, given == 3 ? 5 : 7) << given;
    }
}

TEST_F(EnemyZoneFilterTest, ACrossingSlashMayEndWhereOneOfTheShownSlicesSaysSo) {
    const std::vector<Crdnt> cells{{2, 2}};
    auto walk = *HighlightTileInfo::MakeSimpleHLTileInfoList(&cells, "Walkable", "", "");
    auto end = *HighlightTileInfo::MakeSimpleHLTileInfoList(&cells, "AttCrsSlshEndOK", "", "");
    auto let = Make("LET_OVDETECT_CrsSlshEndOK", "", 0, player, {3, 3}, {0, 0});
    // A slice of another kind on the cell is not enough.
    HSV3ZoneCtrl::CreateNew("Walk", player, &walk, nullptr, nullptr, nullptr, true);
    EXPECT_FALSE(let->IsThisPosValid({2, 2}));
    HSV3ZoneCtrl::CreateNew("Slash", player, &end, nullptr, nullptr, nullptr, true);
    // Makes sure that both slices lie on the cell, so the filter has to find the right one among
    // several.
    ASSERT_GE(map->GetHLSliceHere({2, 2}).size(), 2u);
    EXPECT_TRUE(let->IsThisPosValid({2, 2}));
    EXPECT_FALSE(let->IsThisPosValid({3, 2}));
}

TEST_F(EnemyZoneFilterTest, AMalformedZoneNumberIsOneErrorLineAndNothingRuns) {
    Enemy* caster = EnemyAt({4, 4});
    // Capturing starts before Make, since the bad string is handed over there.
    LogCapture log(eng::LogLevel::Error);
    auto let = Make("LET_DefenseInZone", "x;2", 0, caster, {4, 4}, {4, 4});
    // The caster's own cell would be in reach, so the refusal comes from the unreadable first
    // number and not from the distance.
    EXPECT_FALSE(let->IsThisPosValid({4, 4}));
    let->RunEffect();
    EXPECT_EQ(caster->DefenseVal, 0);
    EXPECT_FALSE(PlayerWaits());
    // One line in all for parsing, asking and running, so a bad string does not repeat its error
    // with each use.
    EXPECT_EQ(log.Count("LET_DefenseInZone"), 1) << log.Joined();
}

TEST_F(EnemyZoneFilterTest, TheShippedWarCryRaisesANeighboursPlanAndTheSpinesArmTheTeam) {
    CardV3ConfLoader cards;
    cards.LoadCardsOfEnemy("e_013_orc");
    cards.LoadCardsOfEnemy("e_014_hedgehog");
    auto cry = cards.GetEnemyCardDefineByKey("ec_013_warCry");
    auto smash = cards.GetEnemyCardDefineByKey("ec_013_smash");
    auto spines = cards.GetEnemyCardDefineByKey("ec_014_spines");
    ASSERT_TRUE(cry && smash && spines);
    Enemy* orc = EnemyAt({4, 4});
    Enemy* friendOrc = EnemyAt({5, 5});
    orc->runtimeAICards = {cry};
    friendOrc->runtimeAICards = {smash};
    friendOrc->ToRunCard = smash;
    // Taken from the shipped card instead of written as a number, so the test checks the raise and
    // not the card's own damage.
    const int before = Att(smash).GetRuntimeDamageConstVal();
    // Plays a card the full way, from placeable tiles through the release preview to execution,
    // with the user's own cell as the target.
    auto play = [&](Enemy* user, std::shared_ptr<CardV3Define> card) {
        CardV3Actuator::CardList list{card};
        auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(user, user->Crdnt, &list, nullptr, nullptr);
        CardV3Actuator::ExecuteCards(
            CardV3Actuator::GetActReleasePreview(user, user->Crdnt, user->Crdnt, &list, nullptr, tiles, nullptr, nullptr));
    };
    play(orc, cry);
    EXPECT_EQ(Att(smash).GetRuntimeDamageConstVal(), before + 2);
    // The orc plays the hedgehog's card, which works because play takes user and card separately.
    // The friend 2 cells away gets value 2 while enemyA gets none.
    play(orc, spines);
    ASSERT_TRUE(friendOrc->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_strikeBack"));
    EXPECT_EQ(friendOrc->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_strikeBack")->GetEffectValue(), 2);
    EXPECT_FALSE(enemyA->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_strikeBack"));
}
