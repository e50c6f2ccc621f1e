// The player's previews of a selection: the summed total with its percent additions, fury and
// guts; the step-attack bonus; the pull and charge extras on the previewed creatures; the cost
// previews of the action-point bar and the threat display.
#include <gtest/gtest.h>

#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/FengshuiDealers.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerFixture.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/HighlightTiles.h"
#include "support/PreviewTap.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;

// Builds a card that costs 1 AP and has one trigger group holding one hit. Tests reach back
// through TriggerAndRunList.front() and EffectsToActor.front() to extend that hit, so both lists
// must keep at least this entry. A Tactics card made with 0 damage still carries an attack
// preview, one worth 0.
CardPtr Card(const std::string& key, int damage, ECardMainType type = ECardMainType::Attack) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = key;
    c->Base.MainType = type;
    c->Base.APCostVal = 1;
    auto hit = std::make_shared<EffectsUtilToActor>();
    // AttPreview can be empty, as the checks on it further down show, so it is filled before
    // anything is written through it.
    hit->AttPreview = AttEffPreview{};
    hit->AttPreview->DamageConstVal = damage;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->EffectsToActor.push_back(hit);
    c->TriggerAndRunList.push_back(g);
    return c;
}

// An artifact's card-play dealer: its Int as damage and 10 % on an attack, nothing otherwise.
class TestLA_AttackBonus : public LAEffectOnCardPlay {
public:
    // Only the first card decides: an attack in front brings the bonus whatever follows it, and
    // any other type in front yields an empty result. With IntParam 2 the effect adds 2 damage and
    // 10 %.
    LAEffectResultOnCardPlay GetEffects(const CardList& cards) override {
        LAEffectResultOnCardPlay r;
        // The empty test has to come first, because front() on an empty list is undefined; the
        // null test then guards the type check.
        if (cards.empty() || !cards.front() || cards.front()->Base.MainType != ECardMainType::Attack) return r;
        auto e = std::make_shared<EffectsUtilToActor>();
        e->AttPreview = AttEffPreview{};
        e->AttPreview->DamageConstVal = orgParam.IntParam;
        e->AttPreview->DamagePercentAddition = 10;
        r.EffOnActorList.push_back(e);
        return r;
    }
};

// The dealer is given by class name only, so a wrong name still builds a complete definition here
// and shows its effect only when the total or a preview asks for the dealer. The class must be
// registered under that name before then.
std::shared_ptr<LegendArtifactDefine> CardPlayArtifact(const std::string& key, const std::string& dealer,
                                                       int intParam) {
    auto la = std::make_shared<LegendArtifactDefine>();
    la->Key = key;
    LegendArtifactDefine::DealerDefineStruct row;
    row.TriggerAt = LegendArtifactDefine::EDealerTriggerAt::CardPlay;
    row.Dealer.ClassName = dealer;
    row.Dealer.Param.IntParam = intParam;
    la->DealerList.push_back(row);
    return la;
}

// Each test writes a selection, then asks the player for totals or previews. What would reach the
// screen arrives through the tap and is collected in call order, so a test can check the number
// shown on a creature apart from the number the player computes.
class PlayerPreviewTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartPlayerTurn();
        player->ChooseActionMode(true, false);
        // The deck is a member of the test object and is registered by address, so TearDown has to
        // take it back before the object goes away.
        FightDeck::SetCurrent(&deck);
        previews.onPropPreview = [this](Creature* c, int hp, int def, bool die) {
            shown.push_back({c, hp, def, die});
        };
    }
    void TearDown() override {
        FightDeck::ClearCurrent(&deck);
        PlayerFixture::TearDown();
    }
    // A fresh enemy of 50 HP and no defence on that cell.
    Enemy* EnemyAt(Crdnt at) {
        auto* e = Thing<Enemy>("Target" + std::to_string(at.x) + std::to_string(at.y), at);
        e->HPMax = e->HPCurr = 50;
        // With no defence the HP change shown is the whole damage, negated: a total of 6 appears
        // as -6.
        e->DefenseVal = 0;
        return e;
    }
    // The HP change shown on that creature by the last preview.
    std::optional<int> ShownHP(Creature* c) const {
        // Searched from the newest entry, so a creature shown several times answers with its
        // latest value. One never shown gives nullopt, which equals no number, so a missing
        // preview fails an expectation instead of passing as 0.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->who == c) return it->hp;
        return std::nullopt;
    }
    void Preview(const std::vector<Crdnt>& cells) {
        // Cleared first, so that ShownHP cannot answer with a value from an earlier selection.
        // Creatures are then gathered from the cells before the second call reports them to the
        // tap.
        shown.clear();
        player->DetectCreatureToShowCorePropChangeTips(cells);
        player->ShowAllCorePropPreview();
    }

    struct Shown {
        Creature* who;
        int hp, def;
        bool die;
    };
    // The fight's deck without a hand on screen.
    FightDeck deck;
    // A reference into the deck, so assigning to it changes the selection the player reads. It
    // must stay declared after deck, since members are initialised in declaration order.
    std::vector<CardPtr>& selected = deck.Selection;
    std::vector<Shown> shown;
    PreviewTap previews;
};

TEST_F(PlayerPreviewTest, PercentAdditionsRoundHalfToEvenAndFuryCountsOnlyForAnAttackFirst) {
    struct Case {
        int damage, vip, clear;
    };
    // Half of 7 is 3.5 and rounds to 4, giving 11; half of 5 is 2.5 and rounds to 2, giving 7.
    // Rounding halves upwards would give 8 in the second case, so the pair tells the two rules
    // apart. The third case has no addition at all.
    for (const Case& c : {Case{7, 50, 11}, Case{5, 50, 7}, Case{6, 0, 6}}) {
        // The state of the previous case must go first, or its 50 would still count in the case
        // without one.
        player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_vip");
        if (c.vip) life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_vip", c.vip, 1);
        selected = {Card("att", c.damage)};
        EXPECT_EQ(player->GetTotalToShowEffectForActor().ClearDamageVal, c.clear) << c.damage << " + " << c.vip;
    }
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_vip");

    life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_anger", 3, 1);
    selected = {Card("att", 2)};
    auto total = player->GetTotalToShowEffectForActor();
    EXPECT_EQ(total.BuffAngerDmgAdd, 3);
    EXPECT_EQ(total.ClearDamageVal, 5);
    auto rec = player->GetToTargetActorEffPreviewBySelectedCards();
    // Fury travels as a trigger group of its own, marked with its source, and is not folded into
    // the card's hit.
    EXPECT_TRUE(std::any_of(rec->TriggerAndEffects.begin(), rec->TriggerAndEffects.end(),
                            [](const auto& g) { return g->EffectFrom == EEffectFrom::BuffAnger; }));
    // The same attack now stands second. The fury of 3 is still held but no longer counts, which
    // leaves 0 + 2 from the two cards.
    selected = {Card("tac", 0, ECardMainType::Tactics), Card("att", 2)};
    total = player->GetTotalToShowEffectForActor();
    EXPECT_EQ(total.BuffAngerDmgAdd, 0);
    EXPECT_EQ(total.ClearDamageVal, 2);
}

TEST_F(PlayerPreviewTest, StepsWalkedSinceTheLastPlayAddToAnAttack) {
    life::Give(player->LogicHSMgr.get(), "hs_lgc_stepAddAtt", 2, 1);
    // Both counters count: 2 + 1 steps at 2 damage each make the bonus of 6, and 4 + 6 make the
    // total of 10.
    player->stepCntFromLastCardPlay = 2;
    player->stepCntFromLastCardPlayCache = 1;
    selected = {Card("tac", 0, ECardMainType::Tactics)};
    EXPECT_TRUE(player->GetExtraEffFromLogicHS().empty());
    selected = {Card("att", 4)};
    auto bonus = player->GetExtraEffFromLogicHS();
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus.front()->AttPreview->DamageConstVal, 6);
    EXPECT_EQ(player->GetTotalToShowEffectForActor().ClearDamageVal, 10);

    // What the total shows is what the hovered play runs: the bonus rides the release preview.
    auto& ov = selected.front()->OvActContainerAndZones;
    // The override must be set before GetReadyToDoCoreAct, which builds the placeable zone from
    // it. A zone over the full map is sure to have a slice for the enemy's cell.
    ov.IsOverridePlaceZone = true;
    ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
    player->GetReadyToDoCoreAct();
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    player->OnHoverCoreActPlacableDo(player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(enemyA->Crdnt));
    ASSERT_TRUE(player->lastReleasePosPreview);
    const auto& extra = player->lastReleasePosPreview->ExtraToTargetEffects;
    // Entries may be null or carry no attack part, so both are tested before the damage is read.
    EXPECT_TRUE(std::any_of(extra.begin(), extra.end(),
                            [](const auto& e) { return e && e->AttPreview && e->AttPreview->DamageConstVal == 6; }));
}

TEST_F(PlayerPreviewTest, TheHerosGutsBurstAtTen) {
    sess->CharactorNameKey = "Warrior_Hero";
    // The 2 guts the card itself brings count towards the threshold: 8 + 2 reaches 10 and bursts,
    // 7 + 2 stops at 9.
    for (auto [held, burst] : {std::pair{8, true}, std::pair{7, false}}) {
        // Without this the 7 of the second case would come on top of the 8 already held.
        player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_guts");
        life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_guts", 1, held);
        auto card = Card("att", 2);
        card->TriggerAndRunList.front()->EffectsToActor.push_back(life::State("hs_actBuff_guts", 2));
        selected = {card};
        EXPECT_EQ(player->GetTotalToShowEffectForActor().GutsBurst, burst) << held;
    }
}

TEST_F(PlayerPreviewTest, APullAddsItsShareOfTheDamagePerCellAndTheArtifactAtLeastTen) {
    auto pull = Card("pc_c1_pullAtt", 4);
    // The pull is attached to the hit itself, whereas the charge of the next test is attached to
    // the card's play method.
    pull->TriggerAndRunList.front()->EffectsToActor.front()->ActSeriesToRun =
        CommClassWithStrParamsConf{"AAS_PullToExecutor", "1;0.2;x;50"};
    selected = {pull};
    // From (3, 5) the creature can be pulled one cell before it stands next to the player on (3,
    // 3); the one on (3, 4) is already there and has no cell to cross.
    Enemy* far = EnemyAt({3, 5});
    Enemy* near = EnemyAt({3, 4});
    Preview({far->Crdnt, near->Crdnt});
    // The 2 per cell is half of the card's 4 damage.
    EXPECT_EQ(ShownHP(far), -6);   // 4 + round(2) x 1
    EXPECT_EQ(ShownHP(near), -5);  // 4 + 0, shown as 1
    // The total is asked for without a target, so there is no distance to count; it only flags
    // that the damage depends on one.
    EXPECT_TRUE(player->GetTotalToShowEffectForActor().WithUncertainDamage);
    // The artifact lifts the 2 per cell to its minimum of 10, so the same one-cell pull now shows
    // 14.
    artifacts.push_back("la_leastBeBlowAwayAtt");
    Preview({far->Crdnt});
    EXPECT_EQ(ShownHP(far), -14);  // 4 + 10 x 1
}

TEST_F(PlayerPreviewTest, AChargeAddsItsDamagePerCellToEachCreatureAlone) {
    auto charge = Card("pc_c1_chargeRun", 2);
    charge->OvCardPlayMethod.ASWithActContainerToTarget = CommClassWithStrParamsConf{"AAS_MvAP_ChargeMoveAttack", "2"};
    selected = {charge};
    // Both stand in one row, 2 and 4 cells away, which leaves 1 and 3 cells to run. The nearer
    // creature does not shorten the distance counted for the farther one.
    Enemy* two = EnemyAt({3, 5});
    Enemy* four = EnemyAt({3, 7});
    Preview({two->Crdnt, four->Crdnt});
    EXPECT_EQ(ShownHP(two), -4);   // 2 + 2 x 1
    EXPECT_EQ(ShownHP(four), -8);  // 2 + 2 x 3
    player->CancelAllCorePropPreview();
    EXPECT_TRUE(player->toShowCorePropPreviewActors.empty());
}

TEST_F(PlayerPreviewTest, TheCostPreviewsShowThePointsAndTheThreatTheSelectionWouldTake) {
    std::vector<int> ap;
    std::vector<std::tuple<int, bool, int, bool>> threat;
    previews.onAPCost = [&](int cost) { ap.push_back(cost); };
    previews.onThreat = [&](int t, bool on, int change, bool changeOn) {
        threat.emplace_back(t, on, change, changeOn);
    };
    auto two = Card("two", 1);
    two->Base.APCostVal = 2;
    selected = {Card("one", 1), two};
    player->RefreshAPCostPreview();
    // An emptied selection must still report a cost of 0, or the bar would keep showing the 3 of
    // the two cards.
    selected.clear();
    player->RefreshAPCostPreview();
    // Compared before the trickster part starts, because the refreshes below may report further
    // costs into the same list.
    EXPECT_EQ(ap, (std::vector<int>{3, 0}));
    EXPECT_TRUE(threat.empty());

    player->AttachClassCtrls("Trickster", "Trickster_FS");
    ASSERT_TRUE(player->TricksterCtrl);
    // Gives the display a current value of 2, so that the change of 2 from the card can be seen
    // beside it. The empty selection then keeps the 2 and turns the change off.
    player->TricksterCtrl->AddThreat(2);
    auto hot = Card("hot", 1);
    hot->Base.IsUseThreat = true;
    hot->Base.ThreatVal = 2;
    selected = {hot};
    player->RefreshAPCostPreview();
    selected.clear();
    player->RefreshAPCostPreview();
    EXPECT_EQ(threat, (std::vector<std::tuple<int, bool, int, bool>>{{2, false, 2, true}, {2, false, 0, false}}));
}

// ---- the trickster's compass ----

class CompassPreviewTest : public PlayerPreviewTest {
protected:
    // The class control has to be attached before its dealers can be generated, and the tests
    // count on there being exactly one.
    void SetUp() override {
        PlayerPreviewTest::SetUp();
        sess->CharactorCategoryKey = "Trickster";
        sess->CharactorNameKey = "Trickster_FS";
        player->AttachClassCtrls("Trickster", "Trickster_FS");
        ASSERT_TRUE(player->TricksterCtrl);
        player->TricksterCtrl->GenFengshuiPreviews();
        ASSERT_EQ(player->TricksterCtrl->CurrFengshuiDealerList().size(), 1u);
        // A plain pointer into the control's list, which stays the owner. It is usable only while
        // the list keeps this dealer.
        dealer = player->TricksterCtrl->CurrFengshuiDealerList().front().get();
        // A fixed bonus makes the sums predictable: an attack of 4 becomes 9 when the compass
        // counts.
        dealer->EffVal = 5;
    }
    // The dealer points from the player's cell towards that cell.
    void PointTo(Crdnt c) {
        // The direction is worked out from where the player stands at this moment, so it must be
        // set again after the player moves. Distance plays no part: from (3, 3), the cells (3, 5)
        // and (3, 7) give the same direction.
        dealer->DirList = {static_cast<EAxisDirection>(GridMapUtils::GetRelDirection(player->Crdnt, c))};
    }
    // The first card may be placed anywhere: its placeable zone covers the board.
    void ZoneOn() {
        // Needs a selection with a card in it. The override lands on whichever card is first at
        // the time of the call.
        auto& ov = selected.front()->OvActContainerAndZones;
        ov.IsOverridePlaceZone = true;
        ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
        player->GetReadyToDoCoreAct();
        // A failed ASSERT leaves only this helper; the calling test would carry on.
        ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    }
    FengshuiDealer* dealer = nullptr;
};

// The grid's pointer rests on (0, 0) in these fights, diagonal from the player on (3, 3): no
// dealer ever accepts it, so the enemies on the placeable cells decide.
TEST_F(CompassPreviewTest, TheTotalCountsTheCompassWhenEveryEnemyInReachLiesInItsDirection) {
    // The base fight's own enemies stand on the full-map zone too and would take part in the
    // decision.
    for (Enemy* e : {enemyA, enemyB}) map->RemoveOnFloorThing(e);
    EnemyAt({3, 5});
    Enemy* right = EnemyAt({5, 3});
    struct Case {
        const char* name;
        Crdnt pointTo;
        bool rightInReach;
        bool tacticsFirst;
        bool cooling;
        int luopan;
    };
    const Case cases[] = {
        {"the only enemy in its row", {3, 7}, false, false, false, 5},
        {"a second enemy off its row", {3, 7}, true, false, false, 0},
        {"no enemy in its row", {0, 3}, false, false, false, 0},
        {"a Tactics card first", {3, 7}, false, true, false, 0},
        {"the compass cooling down", {3, 7}, false, false, true, 0},
    };
    // A new enemy starts on the map. The flag follows where it is, so it is added or removed only
    // when a case differs from the one before, never twice in a row.
    bool rightOnMap = true;
    for (const Case& c : cases) {
        if (rightOnMap != c.rightInReach) {
            if (c.rightInReach)
                map->AddOnFloorThing(right->Crdnt, right);
            else
                map->RemoveOnFloorThing(right);
            rightOnMap = c.rightInReach;
        }
        PointTo(c.pointTo);
        // Set in both directions for each case, so the cooling state cannot leak into a later one.
        player->TricksterCtrl->LuopanState =
            c.cooling ? TricksterPlayerCtrl::ELuopanState::PreviewNext : TricksterPlayerCtrl::ELuopanState::Ready;
        selected = {Card("att", 4)};
        ZoneOn();
        // Inserted after ZoneOn, so the zone is still the attack's and only the type of the first
        // card differs. Inserted earlier, the Tactics card would have received the override
        // instead.
        if (c.tacticsFirst) selected.insert(selected.begin(), Card("tac", 0, ECardMainType::Tactics));
        const auto total = player->GetTotalToShowEffectForActor();
        EXPECT_EQ(total.LuopanAddDmg, c.luopan) << c.name;
        EXPECT_EQ(total.ClearDamageVal, 4 + c.luopan) << c.name;
    }
}

TEST_F(CompassPreviewTest, WithoutAnEnemyInReachOrAPointerOnTheBoardTheCompassAddsNothing) {
    for (Enemy* e : {enemyA, enemyB}) map->RemoveOnFloorThing(e);
    PointTo({3, 7});
    selected = {Card("att", 4)};
    ZoneOn();
    // With nobody in reach, "every enemy lies in the direction" would hold trivially; the compass
    // must still add nothing.
    EXPECT_EQ(player->GetTotalToShowEffectForActor().LuopanAddDmg, 0);
    // Without a placeable zone the enemies are not asked either.
    EnemyAt({3, 5});
    player->UnregistAndDestroyAllHLZone();
    EXPECT_EQ(player->GetTotalToShowEffectForActor().LuopanAddDmg, 0);
}

TEST_F(CompassPreviewTest, APointerOnTheBoardInTheCompassDirectionCountsItWithoutAnyEnemy) {
    // The player steps to (0, 3): the pointer on (0, 0) now lies in one straight row from it.
    map->RemoveOnFloorThing(player);
    // The player is off the map while its cell changes, then is put back on the new one, so the
    // map and the player agree on the position.
    player->Crdnt = {0, 3};
    map->AddOnFloorThing({0, 3}, player);
    ASSERT_EQ(map->MouseHoverCrdnt(), (Crdnt{0, 0}));
    for (Enemy* e : {enemyA, enemyB}) map->RemoveOnFloorThing(e);
    selected = {Card("att", 4)};
    PointTo({0, 0});
    // There is no enemy and no zone here, so the 5 can only come from the pointer.
    EXPECT_EQ(player->GetTotalToShowEffectForActor().LuopanAddDmg, 5);
    // A move-to-back play runs the other way: from the pointer towards the player.
    selected.push_back(Card("pc_c3_mdl_moveToBackAndKick", 0));
    EXPECT_EQ(player->GetTotalToShowEffectForActor().LuopanAddDmg, 0);
    PointTo({0, 7});
    EXPECT_EQ(player->GetTotalToShowEffectForActor().LuopanAddDmg, 5);
}

TEST_F(CompassPreviewTest, TheHoveredPreviewAndThePlayCarryTheSameCompassBonus) {
    Enemy* up = EnemyAt({3, 5});
    Enemy* right = EnemyAt({5, 3});
    PointTo(up->Crdnt);
    selected = {Card("att", 4)};
    // Shown on both creatures: the first accepted creature brings the bonus into the record.
    Preview({right->Crdnt, up->Crdnt});
    EXPECT_EQ(ShownHP(up), -9);
    // This creature is off the compass direction and still shows 4 + 5, because the record is
    // shared by all creatures previewed together.
    EXPECT_EQ(ShownHP(right), -9);
    PointTo({0, 3});
    Preview({right->Crdnt, up->Crdnt});
    EXPECT_EQ(ShownHP(up), -4);

    // The hovered cell's release preview carries it into the play, tagged for the compass.
    PointTo(up->Crdnt);
    ZoneOn();
    player->OnHoverCoreActPlacableDo(player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(up->Crdnt));
    ASSERT_TRUE(player->lastReleasePosPreview);
    const auto& extra = player->lastReleasePosPreview->ExtraToTargetEffects;
    EXPECT_TRUE(std::any_of(extra.begin(), extra.end(), [](const auto& e) {
        return e && e->AttPreview && e->AttPreview->DamageConstVal == 5 &&
               e->AttPreview->HasThisTag(EAttackTag::Luopan);
    }));
    // The last explicit preview left -4 on this creature, so -9 shows that hovering refreshes the
    // display by itself.
    EXPECT_EQ(ShownHP(up), -9);
    // Off its row the hovered play has no compass entry.
    player->OnHoverCoreActPlacableDo(player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(right->Crdnt));
    // Read again from the player, since the hover above made a new release preview.
    const auto& off = player->lastReleasePosPreview->ExtraToTargetEffects;
    EXPECT_TRUE(std::none_of(off.begin(), off.end(), [](const auto& e) {
        return e && e->AttPreview && e->AttPreview->HasThisTag(EAttackTag::Luopan);
    }));
}

// ---- the artifacts' card-play effects ----

TEST_F(PlayerPreviewTest, AnArtifactsCardPlayEffectsReachTheTotalThePreviewsAndTheHoveredPlay) {
    // Must come before the first total, which looks the dealer up by this name.
    ObjectMaker::Register<LAEffectOnCardPlay, TestLA_AttackBonus>("TestLA_AttackBonus");
    sess->LAInventory = std::make_shared<LegendArtifactInventory>();
    // An artifact naming a class that makes nothing is skipped; the rest still count.
    sess->LAInventory->LAList = {CardPlayArtifact("la_broken", "LAECP_NoSuchDealer", 9), nullptr,
                                 CardPlayArtifact("la_bonus", "TestLA_AttackBonus", 2)};
    selected = {Card("att", 12)};
    auto total = player->GetTotalToShowEffectForActor();
    EXPECT_EQ(total.LADmgAdd, 2);
    EXPECT_EQ(total.LADmgPrcntAdd, 10);
    EXPECT_EQ(total.ClearDamageVal, 15);  // 14 + round(1.4)
    auto rec = player->GetToTargetActorEffPreviewBySelectedCards();
    // Exactly one group: neither the artifact with the unknown dealer nor the null entry leaves an
    // empty one behind.
    EXPECT_EQ(std::count_if(rec->TriggerAndEffects.begin(), rec->TriggerAndEffects.end(),
                            [](const auto& g) { return g->EffectFrom == EEffectFrom::LegendArtifact; }),
              1);

    Enemy* target = EnemyAt({3, 5});
    Preview({target->Crdnt});
    EXPECT_EQ(ShownHP(target), -15);
    auto& ov = selected.front()->OvActContainerAndZones;
    ov.IsOverridePlaceZone = true;
    ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
    player->GetReadyToDoCoreAct();
    player->OnHoverCoreActPlacableDo(player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(target->Crdnt));
    ASSERT_TRUE(player->lastReleasePosPreview);
    const auto& extra = player->lastReleasePosPreview->ExtraToTargetEffects;
    ASSERT_FALSE(extra.empty());
    // The constant stays 2, not 3, because the 10 % is a separate field and is not worked into it.
    EXPECT_EQ(extra.front()->AttPreview->DamageConstVal, 2);  // the artifacts come first

    // A Tactics selection: the dealer gives nothing, so no artifact entry.
    selected = {Card("tac", 0, ECardMainType::Tactics)};
    EXPECT_EQ(player->GetTotalToShowEffectForActor().LADmgAdd, 0);
    rec = player->GetToTargetActorEffPreviewBySelectedCards();
    EXPECT_TRUE(std::none_of(rec->TriggerAndEffects.begin(), rec->TriggerAndEffects.end(),
                             [](const auto& g) { return g->EffectFrom == EEffectFrom::LegendArtifact; }));
}

}  // namespace
