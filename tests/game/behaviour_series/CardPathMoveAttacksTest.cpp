/*
 * Runs the card series that move a creature along a path and checks where it lands, whom it hits
 * and what becomes of its carrier. Play builds the context a series needs: a preview with the
 * chosen cell and its line, plus a carrier object holding the effect to release. Run starts the
 * series and waits for its end. Taps record released carriers, cards played and cards inserted
 * into the hand, while hits show up as lost hit points or as effect records on the target. A
 * carrier is either released on a hit or discarded, and many tests turn on that difference.
 */
#include <gtest/gtest.h>

#include <optional>

#include "SeriesFixture.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/AAS_CardPathMoveAttacks.h"
#include "game/behaviour_series/BehaviourSeriesServices.h"
#include "game/cards/ActionEffectContainer.h"
#include "game/cards/CardPlayTables.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/floor_things/StepOnTraps.h"
#include "support/CarrierReleaseTap.h"

namespace {
// The group ties cells of one line together; nullopt leaves a cell ungrouped.
HighlightTileInfo Info(Crdnt c, std::optional<std::string> group) {
    HighlightTileInfo i;
    i.SliceName = "AttPlacable";
    i.Crdnt = c;
    i.GroupName = std::move(group);
    return i;
}

// A card with a key and nothing else set, enough for tests that just look at which card was used.
std::shared_ptr<CardV3Define> Card(const std::string& key) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = key;
    return c;
}

class CardPathMoveAttacksTest : public SeriesFixture {
protected:
    void SetUp() override {
        SeriesFixture::SetUp();
        RegisterCardPlayComponents();
        player->WalkTileDuration = 0.5f;
        loader = std::make_shared<CardV3ConfLoader>();
        // The two cards go into different indexes: the penalty into the general one, the bleed
        // card into the enemy's.
        loader->Dict["spc_shame"] = Card("spc_shame");
        auto bleed = Card("nc_xcard_bleed");
        bleed->TriggerAndRunList.push_back(std::make_shared<CardV3Def_TriggerAndRun>());
        loader->EnemyCardsDict["nc_xcard_bleed"] = bleed;
        GameAPPGlobal::CardV3Loader = loader;
        BehaviourSeriesServices::Use(&hand);
        // Notes one number per release: how many extra effects the carrier held, or -1 if the
        // component is no effect container. The length of the list is therefore the number of
        // releases.
        releaseTap.emplace([this](eng::Component* c) {
            auto* aec = dynamic_cast<ActionEffectContainer*>(c);
            released.push_back(aec ? static_cast<int>(aec->GetParam().ReleasePosPreview.ExtraToTargetEffects.size())
                                   : -1);
        });
        plays.Take([this](ActReleasePosPreview& p) {
            // Cards played through this route must come without an executor.
            EXPECT_EQ(p.Executor.Get(), nullptr);
            for (auto& card : p.ToRunCards) played.emplace_back(card->Base.LocNameKey, p.PlaceAtCrdnt);
        });
    }
    void TearDown() override {
        GameAPPGlobal::CardV3Loader = nullptr;
        BehaviourSeriesServices::Use(nullptr);
        // The tap's callback writes to this fixture, so it is dropped before the base class takes
        // the stage down.
        releaseTap.reset();
        FightFixture::TearDown();
    }
    // A play placed at `placed` whose placeable cells are `line`, all in one group, with a held carrier.
    std::shared_ptr<ActorActAndSeriesContextUtil> Play(Crdnt placed, std::vector<Crdnt> line) {
        auto ctx = std::make_shared<ActorActAndSeriesContextUtil>();
        auto preview = std::make_shared<ActReleasePosPreview>();
        for (Crdnt c : line) preview->PlacableHLSlices.push_back(Info(c, "Line0"));
        preview->ReleasePosHLSlices.push_back(Info(placed, std::nullopt));
        preview->PlaceAtCrdnt = placed;
        ctx->ActReleasePreview = preview;
        auto* go = eng::GameObject::Create("Carrier", stage->gameObject());
        carrier = go->AddComponent<ActionEffectContainer>();
        // The context and the fixture refer to the same carrier, so a test can still ask about it
        // after the series is over.
        ctx->HoldingActionEffectContainer = carrier;
        return ctx;
    }
    int Run(Creature* who, const std::string& cls, const std::string& str,
            std::shared_ptr<ActorActAndSeriesContextUtil> ctx) {
        int ended = 0;
        // The context is moved in, so this function keeps no reference of its own. A test that
        // wants to read it afterwards must hold a copy.
        who->ActSeriesMgr->RegisterAndRun(
            cls, str, who, [&] { ++ended; }, std::move(ctx));
        EXPECT_TRUE(FramesUntil([&] { return ended > 0; }, 600));
        // Two further frames let hits and destruction settle before the caller checks them.
        Frames(2);
        return ended;
    }

    std::shared_ptr<CardV3ConfLoader> loader;
    // A Ref and not a pointer, because tests ask whether the carrier still exists.
    eng::Ref<ActionEffectContainer> carrier;
    std::vector<std::string> inserted;
    // Records the cards the series inserts into the hand.
    struct SeriesHandTap : BehaviourSeriesServices {
        // Writes straight into the fixture's list by reference. That list is declared above the
        // tap, so it exists before the tap is bound to it.
        explicit SeriesHandTap(std::vector<std::string>& out) : out(out) {}
        void InsertCardsToHand(std::vector<std::shared_ptr<CardV3Define>> cards) override {
            for (auto& c : cards) out.push_back(c->Base.LocNameKey);
        }
        std::vector<std::string>& out;
    } hand{inserted};
    std::vector<std::pair<std::string, Crdnt>> played;
    std::vector<int> released;  // extra effects the carrier held when released
    std::optional<CarrierReleaseTap> releaseTap;
};
}  // namespace

TEST_F(CardPathMoveAttacksTest, AChargeThatMeetsNothingWastesItsCarrierAndShamesThePlayer) {
    player->LastPlayedCards = {Card("pc_c1_chargeRun")};
    EXPECT_EQ(Run(player, "AAS_MvAP_ChargeMoveAttack", "", Play({7, 3}, {{4, 3}, {5, 3}, {6, 3}, {7, 3}})), 1);
    EXPECT_EQ(player->Crdnt, (Crdnt{7, 3}));
    // The carrier is gone without a release: a charge that hits nothing wastes its effect.
    EXPECT_TRUE(released.empty());
    EXPECT_FALSE(carrier);
    EXPECT_EQ(inserted, (std::vector<std::string>{"spc_shame"}));

    // Without the card in the index the charge still ends once and gives nothing.
    loader->Dict.erase("spc_shame");
    // The player ended the first charge on (7, 3) and has to go back to (3, 3), or there would be
    // no path left to run.
    map->TransOnFloorThing(player, {3, 3});
    EXPECT_EQ(Run(player, "AAS_MvAP_ChargeMoveAttack", "", Play({7, 3}, {{4, 3}, {5, 3}, {6, 3}, {7, 3}})), 1);
    // Still the one card from the first charge; the second added nothing.
    EXPECT_EQ(inserted.size(), 1u);
}

// The game's own services put the penalty into the running fight's hand, once, and end the
// insertion; outside a fight the charge ends all the same.
TEST_F(CardPathMoveAttacksTest, TheGamesHandTakesTheShameOfAChargeThatMeetsNothing) {
    BehaviourSeriesServices::Use(nullptr);
    player->LastPlayedCards = {Card("pc_c1_chargeRun")};
    EXPECT_EQ(Run(player, "AAS_MvAP_ChargeMoveAttack", "", Play({7, 3}, {{4, 3}, {5, 3}, {6, 3}, {7, 3}})), 1);

    // The first charge ran with no current deck. The deck now lives on the stack, so it is cleared
    // as current before the test ends and it disappears.
    FightDeck deck;
    FightDeck::SetCurrent(&deck);
    map->TransOnFloorThing(player, {3, 3});
    EXPECT_EQ(Run(player, "AAS_MvAP_ChargeMoveAttack", "", Play({7, 3}, {{4, 3}, {5, 3}, {6, 3}, {7, 3}})), 1);
    FightDeck::ClearCurrent(&deck);
    // One card and not two: the charge outside a fight was not saved up for later.
    ASSERT_EQ(deck.Hand.size(), 1u);
    EXPECT_EQ(deck.Hand.front()->Base.LocNameKey, "spc_shame");
}

TEST_F(CardPathMoveAttacksTest, AChargeAddsItsExtraPerStepAndLungesAtTheFirstThingInTheWay) {
    player->LastPlayedCards = {Card("pc_c1_chargeRun")};
    map->TransOnFloorThing(enemyA, {6, 3});
    EXPECT_EQ(Run(player, "AAS_MvAP_ChargeMoveAttack", "3", Play({7, 3}, {{4, 3}, {5, 3}, {6, 3}, {7, 3}})), 1);
    // The enemy on (6, 3) stops the charge one cell short. From (3, 3) to (5, 3) is two steps,
    // hence a release with two extra effects. A charge that hits brings no penalty card.
    EXPECT_EQ(player->Crdnt, (Crdnt{5, 3}));
    EXPECT_EQ(released, (std::vector<int>{2}));
    EXPECT_TRUE(inserted.empty());
}

TEST_F(CardPathMoveAttacksTest, ARaidSlashLandsBehindItsTargetAndPlaysTheBleedCardAtThePlayer) {
    map->TransOnFloorThing(enemyA, {5, 3});
    EXPECT_EQ(Run(player, "AAS_MvAP_RaidSlashAttack", "2", Play({6, 3}, {{4, 3}, {5, 3}, {6, 3}})), 1);
    // The player passes the target on (5, 3) and stands beyond it, seen from its start on (3, 3).
    EXPECT_EQ(player->Crdnt, (Crdnt{6, 3}));
    EXPECT_EQ(released, (std::vector<int>{0}));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].first, "nc_xcard_bleed");
    // The bleed card is placed on the cell the player has landed on, not on the one it came from
    // or on the target.
    EXPECT_EQ(played[0].second, (Crdnt{6, 3}));
    EXPECT_EQ(player->GetWalkStepPoint(), 0);
}

TEST_F(CardPathMoveAttacksTest, AJumpSlashWithNoEnemyBesideTearsThePlayersLeg) {
    // The landing's records, whether the player has settled them yet or not.
    auto landed = [this] {
        // A record moves from the pending list to the last-frame list when the creature settles
        // it. Joining copies of both makes the check independent of which frame the run stopped
        // in.
        auto all = player->toRcvActEffRecsThisFrame;
        all.insert(all.end(), player->lastRcvActEffRecsThisFrame.begin(), player->lastRcvActEffRecsThisFrame.end());
        return all;
    };
    EXPECT_EQ(Run(player, "AAS_MvAP_JumpSlash", "", Play({5, 5}, {{5, 5}})), 1);
    auto got = landed();
    EXPECT_EQ(player->Crdnt, (Crdnt{5, 5}));
    EXPECT_EQ(released.size(), 1u);
    // With nobody beside the landing cell the player receives one record, a torn leg with a
    // countdown of 2. The slash itself is released all the same.
    ASSERT_EQ(got.size(), 1u);
    const auto& eff = *got[0]->TriggerAndEffects.front()->EffList.front();
    EXPECT_EQ(eff.BuffDebuffToHold->KeyName, "hs_actDebuff_legTorn");
    EXPECT_EQ(eff.BuffDebuffToHold->OvCountdownInt, 2);

    map->TransOnFloorThing(enemyA, {5, 6});
    // Drops the records of the first jump, which would otherwise be taken for a result of the
    // second.
    player->lastRcvActEffRecsThisFrame.clear();
    // The player already stands on (5, 5) and jumps onto its own cell. With enemyA next to it on
    // (5, 6), no record reaches the player.
    EXPECT_EQ(Run(player, "AAS_MvAP_JumpSlash", "", Play({5, 5}, {{5, 5}})), 1);
    EXPECT_TRUE(landed().empty());
}

TEST_F(CardPathMoveAttacksTest, ADiagonalJumpMirrorsOverTheTargetAndAFlashBackAtTheEdgeStays) {
    map->TransOnFloorThing(player, {2, 2});
    EXPECT_EQ(Run(player, "AAS_MvAP_DiagonalJump", "", Play({3, 3}, {{3, 3}})), 1);
    // The landing cell is the start mirrored over the target: from (2, 2) over (3, 3) to (4, 4).
    // The target cell need not hold anyone.
    EXPECT_EQ(player->Crdnt, (Crdnt{4, 4}));
    EXPECT_EQ(released.size(), 1u);

    map->TransOnFloorThing(enemyA, {7, 4});
    EXPECT_EQ(Run(player, "AAS_MvAP_FlashToBack", "", Play({7, 4}, {{7, 4}})), 1);
    // Behind the enemy on (7, 4), seen from (4, 4), would be (8, 4), past the edge. The player
    // stays put, and the carrier is discarded without a release, so the count is still 1.
    EXPECT_EQ(player->Crdnt, (Crdnt{4, 4}));
    EXPECT_EQ(released.size(), 1u);
    EXPECT_FALSE(carrier);

    EXPECT_EQ(Run(player, "AAS_MvAP_FlashToFront", "", Play({7, 4}, {{7, 4}})), 1);
    // The front is the near side of the target, which is free, so this flash moves the player and
    // releases.
    EXPECT_EQ(player->Crdnt, (Crdnt{6, 4}));
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(CardPathMoveAttacksTest, AContextWithoutReleaseCellsEndsAtOnce) {
    auto ctx = Play({7, 3}, {{4, 3}});
    // Without a release cell the series has no destination. It must still report its end once and
    // leave the player where it was.
    ctx->ActReleasePreview->ReleasePosHLSlices.clear();
    EXPECT_EQ(Run(player, "AAS_MvAP_ChargeMoveAttack", "", ctx), 1);
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 3}));
}

TEST(SameGroupTest, TheLastInfoOnTheCellNamesTheGroup) {
    const std::vector<HighlightTileInfo> list = {Info({1, 1}, "A"), Info({1, 1}, "B"), Info({2, 1}, "B"),
                                                 Info({3, 1}, "A"), Info({4, 1}, std::nullopt)};
    // Cell (1, 1) is listed under A and then under B, and the later entry decides. The result is
    // the B entries on (1, 1) and (2, 1), without the A entry on (3, 1).
    auto group = HighlightTileInfo::GetSameGroupHLInfoByCrdnt(&list, {1, 1});
    ASSERT_TRUE(group);
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[1].Crdnt, (Crdnt{2, 1}));
    // An ungrouped cell, a cell that is not listed and a null list all give an empty result, so
    // callers have to test it before use.
    EXPECT_FALSE(HighlightTileInfo::GetSameGroupHLInfoByCrdnt(&list, {4, 1}));
    EXPECT_FALSE(HighlightTileInfo::GetSameGroupHLInfoByCrdnt(&list, {5, 5}));
    EXPECT_FALSE(HighlightTileInfo::GetSameGroupHLInfoByCrdnt(nullptr, {1, 1}));
}

namespace {

// A card whose hit on its target deals `dmg`.
std::shared_ptr<CardV3Define> HitCard(int dmg) {
    auto card = Card("ec_swoop");
    auto tr = std::make_shared<CardV3Def_TriggerAndRun>();
    auto eff = std::make_shared<EffectsUtilToActor>();
    // The preview has to be created before a damage value can be written into it.
    eff->AttPreview.emplace();
    eff->AttPreview->DamageConstVal = dmg;
    tr->EffectsToActor.push_back(eff);
    card->TriggerAndRunList.push_back(tr);
    return card;
}
}  // namespace

TEST_F(CardPathMoveAttacksTest, AnEnemySwoopCrashesThroughARockAndHitsTheCreatureWeakened) {
    // The rock lies first on the way down the column from (6, 0), enemyB stands behind it, and the
    // landing cell (6, 3) is free.
    auto* rockB = Thing<OFTCanBeHit>("RockB", {6, 1});
    rockB->CanStepIn = false;
    rockB->DmgToImpactor = 3;
    map->TransOnFloorThing(enemyB, {6, 2});
    auto card = HitCard(12);
    auto ctx = Play({6, 3}, {{6, 1}, {6, 2}, {6, 3}});
    // This is a copy of the carrier's parameters, so the change takes effect only once SetParam
    // puts it back.
    auto cp = carrier->GetParam();
    cp.ReleasePosPreview.ToRunCards = {card};
    carrier->SetParam(cp);
    EXPECT_EQ(Run(enemyA, "AAS_MvAP_Swooping", "", ctx), 1);
    Frames(2);
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{6, 3}));
    // The swooping enemy loses 11 points: the rock's own 3 and 8 more.
    EXPECT_EQ(enemyA->HPCurr, 100 - 8 - 3);
    // The creature on the path takes 7 of the card's 12.
    EXPECT_EQ(enemyB->HPCurr, 100 - 7);
    EXPECT_TRUE(rockB->IsDestroying());
    EXPECT_EQ(Count(tips, eng::Localization::Translate("stage_impact")), 1);
    // The card definition is shared, so the weakening must not be written into it. A changed value
    // here would weaken later uses too.
    EXPECT_EQ(card->TriggerAndRunList.front()->EffectsToActor.front()->AttPreview->DamageConstVal, 12);
    // The damage is dealt along the way, so the carrier is thrown away and not released.
    EXPECT_TRUE(released.empty());
    EXPECT_FALSE(carrier);
}

TEST_F(CardPathMoveAttacksTest, ThePlayersSwoopHitsTheEnemyOnItsWayAsItsOwnExecutor) {
    map->TransOnFloorThing(player, {1, 4});
    map->TransOnFloorThing(enemyA, {3, 4});
    // Only the landing cell is listed as placeable. The enemy on (3, 4) is hit because it lies
    // between start and landing.
    auto ctx = Play({5, 4}, {{5, 4}});
    auto cp = carrier->GetParam();
    cp.ReleasePosPreview.ToRunCards = {HitCard(6)};
    carrier->SetParam(cp);
    std::vector<OnFloorThing*> executors;
    int ended = 0;
    // Started directly and not through Run, because the records have to be looked at in every
    // frame while the series is under way.
    player->ActSeriesMgr->RegisterAndRun(
        "AAS_MvAP_SwoopingPlayer", "", player, [&] { ++ended; }, ctx);
    ASSERT_TRUE(FramesUntil(
        [&] {
            // The list covers just the current frame and would be missed if read at the end. One
            // record may be collected more than once, so the check below looks at the first entry
            // and not at the count.
            for (auto& r : enemyA->toRcvActEffRecsThisFrame) executors.push_back(r->Executor.Get());
            return ended > 0;
        },
        600));
    Frames(2);
    EXPECT_EQ(player->Crdnt, (Crdnt{5, 4}));
    EXPECT_EQ(enemyA->HPCurr, 100 - 6);
    ASSERT_FALSE(executors.empty());
    // The record names the struck enemy itself as executor, not the player who swooped.
    EXPECT_EQ(executors.front(), enemyA);
}

TEST_F(CardPathMoveAttacksTest, AFlyAttackWithOnlyItsOwnCellInReachJumpsInPlaceAndReleasesOnLanding) {
    map->TransOnFloorThing(player, {6, 1});  // beside enemyA at (6, 0)
    // These block three neighbours of the player's cell. The fourth, (6, 0), is the one enemyA
    // stands on, so jumping in place is the remaining choice.
    for (Crdnt c : {Crdnt{5, 1}, Crdnt{7, 1}, Crdnt{6, 2}}) Thing<OFTCanBeHit>("Block", c)->CanStepIn = false;
    auto ctx = Play({6, 1}, {{6, 1}});
    ctx->ActReleasePreview->ToRunCards = {HitCard(9)};
    loader->EnemyCardsDict["ec_att"] = HitCard(1);
    enemyA->WalkTileDuration = 0.2f;
    EXPECT_EQ(Run(enemyA, "AAS_MvAP_EnemyFlyAttack", "3", ctx), 1);
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{6, 0}));
    EXPECT_FALSE(carrier);  // the card's own carrier is discarded
    // The discarded carrier from the context is not the one counted: the attack still releases
    // once on landing.
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(CardPathMoveAttacksTest, AFlyAttackTieGoesToTheFirstCellInRowOrder) {
    // enemyA alone among enemies on the stage would total 0 everywhere: enemyB is put out of reach.
    map->TransOnFloorThing(enemyB, {0, 0});
    // The walls close both ways out of the corner (0, 0), so enemyB stays shut in and cannot
    // affect the choice of cell.
    auto* wallB = Thing<OFTCanBeHit>("WallB", {1, 0});
    wallB->CanStepIn = false;
    auto* wallC = Thing<OFTCanBeHit>("WallC", {0, 1});
    wallC->CanStepIn = false;
    map->TransOnFloorThing(player, {5, 3});
    auto ctx = Play({5, 3}, {{5, 3}});
    ctx->ActReleasePreview->ToRunCards = {HitCard(9)};
    EXPECT_EQ(Run(enemyA, "AAS_MvAP_EnemyFlyAttack", "3", ctx), 1);
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{5, 2}));  // (5, 2) comes before (4, 3), (6, 3) and (5, 4)
}

TEST_F(CardPathMoveAttacksTest, TheBossSwoopLeavesLastingGasOnTheCellsItLeavesButNotWhereItSmashedAnObstacle) {
    // Gives the remaining count of the first gas on a cell that is not already being destroyed.
    // The -99 marks a cell without gas, a value apart from the 3 a fresh cloud has.
    auto gasAt = [&](Crdnt c) {
        for (TrapBlackGas* g : map->GetAllOnFloorThingTypeHere<TrapBlackGas>(c))
            if (!g->IsDestroying()) return g->CountToDestroy;
        return -99;  // none
    };
    auto ctx = Play({6, 3}, {{6, 1}, {6, 2}, {6, 3}});
    EXPECT_EQ(Run(enemyA, "AAS_MvAP_SwoopingBoss", "", ctx), 1);
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{6, 3}));
    // The starting cell counts as one the boss leaves, so it gets gas as well. The cell is printed
    // on failure, since the loop would otherwise not tell which one was wrong.
    for (Crdnt c : {Crdnt{6, 0}, Crdnt{6, 1}, Crdnt{6, 2}}) EXPECT_EQ(gasAt(c), 3) << c.x << "," << c.y;
    EXPECT_EQ(gasAt({6, 3}), -99);

    // On along x through a rock: no gas where the rock stood.
    auto* rockB = Thing<OFTCanBeHit>("RockB", {5, 3});
    rockB->CanStepIn = false;
    // The boss sets out from (6, 3), where the first swoop ended. That cell had no gas then and
    // gets it now, while the new landing cell stays free.
    EXPECT_EQ(Run(enemyA, "AAS_MvAP_SwoopingBoss", "", Play({4, 3}, {{5, 3}, {4, 3}})), 1);
    EXPECT_TRUE(rockB->IsDestroying());
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{4, 3}));
    EXPECT_EQ(gasAt({6, 3}), 3);
    EXPECT_EQ(gasAt({5, 3}), -99);
    EXPECT_EQ(gasAt({4, 3}), -99);
}
