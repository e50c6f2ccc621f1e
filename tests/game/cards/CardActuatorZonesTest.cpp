// Placeable cells and release previews of card plays on the test fight's grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/support/FightFixture.h"
#include "game/core/GridMapUtils.h"
#include "support/LogCapture.h"

namespace {

using Zone = PlaceZoneParamsDefine::EZoneStyle;
using CardList = CardV3Actuator::CardList;

// An enemy that counts every other enemy as its teammate.
class PackEnemy : public Enemy {
public:
    // Being a teammate excludes the enemy itself, and a null argument gives false because the cast
    // of null is null.
    bool IsMyTeammate(OnFloorThing* oft) override { return oft != this && dynamic_cast<Enemy*>(oft) != nullptr; }
};

// Without a zone override of its own, such a card is placed by the zone of the character who plays
// it.
std::shared_ptr<CardV3Define> Card(ECardMainType type) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.MainType = type;
    return c;
}

// The override flag has to be set along with the parameters, as it is what makes the card's own
// zone count.
std::shared_ptr<CardV3Define> ZoneCard(ECardMainType type, Zone style, int offset, int length) {
    auto c = Card(type);
    c->OvActContainerAndZones.IsOverridePlaceZone = true;
    c->OvActContainerAndZones.PlaceZoneParams.ZoneStyle = style;
    c->OvActContainerAndZones.PlaceZoneParams.Offset = offset;
    c->OvActContainerAndZones.PlaceZoneParams.Length = length;
    return c;
}

// Keeps the order of the records, duplicates included, because a test below compares cell lists
// element by element.
std::vector<Crdnt> Cells(const CardV3Actuator::HLList& l) {
    std::vector<Crdnt> out;
    for (const auto& i : l) out.push_back(i.Crdnt);
    return out;
}

// Returns the slice of the first record on that cell, or "-" when the cell is not highlighted, so
// absence can be compared like any other name.
std::string SliceAt(const CardV3Actuator::HLList& l, Crdnt c) {
    for (const auto& i : l)
        if (i.Crdnt == c) return i.SliceName;
    return "-";
}

class CardActuatorZonesTest : public FightFixture {
protected:
    // The obstacle blocks its cell, and its height decides whether a projectile line may pass over
    // it.
    OnFloorThing* Obstacle(const std::string& name, Crdnt at, OnFloorThing::EHeight h) {
        auto* o = Thing<OnFloorThing>(name, at);
        o->CanStepIn = false;
        o->Height = h;
        return o;
    }
};

TEST_F(CardActuatorZonesTest, GridDistanceAttackSkipsTheUserTacticsKeepsTheStart) {
    auto zone = std::make_shared<PlaceZoneParamsDefine>();
    zone->ZoneStyle = Zone::GridDistance;
    zone->Length = 2;
    // The attack card carries no zone, so this rule of the player's is the one in force.
    player->CoreActPlaceZoneParams = zone;
    CardList attack{Card(ECardMainType::Attack)};
    auto att = CardV3Actuator::GetPlaceableHLTilesUtil(player, player->Crdnt, &attack, nullptr, nullptr);
    // From {3, 3} there are 4 cells at distance 1 and 8 at distance 2, all inside the 8 by 8 grid:
    // 12 without the player's own cell.
    EXPECT_EQ(att.size(), 12u);
    EXPECT_EQ(SliceAt(att, {3, 3}), "-");
    for (const auto& i : att) {
        EXPECT_LE(GridMapUtils::GetBlockCntDistance(i.Crdnt, {3, 3}), 2);
        EXPECT_EQ(i.SliceName, "AttPlacable");
    }

    CardList tactics{ZoneCard(ECardMainType::Tactics, Zone::GridDistance, 1, 2)};
    auto sup = CardV3Actuator::GetPlaceableHLTilesUtil(player, player->Crdnt, &tactics, nullptr, nullptr);
    // The same 12 cells plus the start. The start is kept although the offset is 1, so for this
    // style the card type decides, not the offset.
    EXPECT_EQ(sup.size(), 13u);
    EXPECT_EQ(SliceAt(sup, {3, 3}), "SupPlacable");
    // The card's own rule is never lengthened in place.
    EXPECT_EQ(tactics[0]->OvActContainerAndZones.PlaceZoneParams.Length, 2);
}

TEST_F(CardActuatorZonesTest, ExtraPlaceZoneLengthsAddUp) {
    auto a = ZoneCard(ECardMainType::Attack, Zone::Cross, 1, 1);
    a->OvActContainerAndZones.ExtraPlaceZoneLen = 1;
    // This second card has no zone override, yet its extra length still counts: 1 from the rule, 1
    // from the first card and 2 from this one make 4.
    auto b = Card(ECardMainType::Attack);
    b->OvActContainerAndZones.ExtraPlaceZoneLen = 2;
    CardList cards{a, b};
    auto cells = Cells(CardV3Actuator::GetPlaceableHLTilesUtil(player, player->Crdnt, &cards, nullptr, nullptr));
    int farthest = 0;
    for (Crdnt c : cells) farthest = std::max(farthest, GridMapUtils::GetBlockCntDistance(c, {3, 3}));
    EXPECT_EQ(farthest, 4);
    EXPECT_EQ(cells.size(), 14u);  // 4 + 3 + 4 + 3 cells along the axes inside the grid
    // The extra length must be added to a copy. Were it written into the card, each further query
    // would lengthen the zone again.
    EXPECT_EQ(a->OvActContainerAndZones.PlaceZoneParams.Length, 1);
}

TEST_F(CardActuatorZonesTest, ProjectileLineEndsOnWhatItCanOrCannotHit) {
    struct Case {
        bool stone;
        const char* end;
    };
    // The same line is run against an enemy and against a stone. Both stop it on the third cell,
    // and only the slice on that end cell tells a target from an obstacle.
    for (Case k : {Case{false, "AtPrjtlEndOK"}, Case{true, "AtPrjtlEndBad"}}) {
        OnFloorThing* blocker = k.stone ? Obstacle("Stone", {3, 0}, OnFloorThing::EHeight::Middle)
                                        : static_cast<OnFloorThing*>(Thing<Enemy>("Target", {3, 0}));
        CardList cards{ZoneCard(ECardMainType::Attack, Zone::ProjectileLines, 1, 8)};
        // No user is given, so the line starts from the passed cell {0, 0}, and the enemy counts
        // as a target even without a user to compare it with.
        auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, {0, 0}, &cards, nullptr, nullptr);
        std::vector<HighlightTileInfo> line0;
        for (const auto& i : tiles)
            if (i.GroupName == std::string("Line0")) line0.push_back(i);
        // The line may be 8 long but stops at the blocker: {1, 0}, {2, 0} and {3, 0}. Other
        // directions belong to other groups and are left out.
        ASSERT_EQ(line0.size(), 3u) << k.end;
        EXPECT_EQ(line0[0].SliceName, "AttPlacable");
        EXPECT_EQ(line0[1].SliceName, "AttPlacable");
        EXPECT_EQ(line0[2].Crdnt, (Crdnt{3, 0}));
        EXPECT_EQ(line0[2].SliceName, k.end);

        // Released on the end it can hit, crossing the rest; the carrier goes to the line's end.
        cards[0]->OvActContainerAndZones.IsOverrideReleaseZone = true;
        auto& rule = cards[0]->OvActContainerAndZones.ReleaseZoneParams;
        // The release is tied to the placement. Choosing {2, 0}, in the middle of the line,
        // therefore moves the release to the line's end at {3, 0}.
        rule.ReleaseZoneMethod = ReleaseZoneParamsDefine::EReleaseZoneMethod::RelToPlacePos;
        rule.PlacePosRelStyle = ReleaseZoneParamsDefine::EPlacePosRelStyle::ProjectileEndOKPos;
        auto p =
            CardV3Actuator::GetActReleasePreview(nullptr, {0, 0}, {2, 0}, &cards, nullptr, tiles, nullptr, nullptr);
        EXPECT_TRUE(p.IsInPlaceableZone);
        EXPECT_EQ(p.ReleaseAtCrdnt, (Crdnt{3, 0}));
        ASSERT_EQ(p.ReleasePosHLSlices.size(), k.stone ? 3u : 3u);
        EXPECT_EQ(p.ReleasePosHLSlices[0].SliceName, "EmptyPath");
        EXPECT_EQ(p.ReleasePosHLSlices[1].SliceName, "EmptyPath");
        // With a stone at the end nothing is released there, so the end cell is shown as mere path
        // although the carrier still travels to it.
        EXPECT_EQ(p.ReleasePosHLSlices[2].SliceName, k.stone ? "EmptyPath" : "AttRelease");

        // Kept as the rule stands: the independent single cell lists the end cell twice.
        rule.UseIndepStyleAsRlsStyle = true;
        p = CardV3Actuator::GetActReleasePreview(nullptr, {0, 0}, {2, 0}, &cards, nullptr, tiles, nullptr, nullptr);
        // The enemy case gives 3 path cells plus 1 from the independent style, 4 in all. With the
        // stone there is no release cell to add, so it stays at 3.
        EXPECT_EQ(p.ReleasePosHLSlices.size(), k.stone ? 3u : 4u);
        // The blocker leaves the map before its object is destroyed, and a frame runs, so the next
        // pass finds {3, 0} free for the other kind.
        map->RemoveOnFloorThing(blocker);
        eng::Destroy(blocker->gameObject());
        Frames(1);
    }
}

TEST_F(CardActuatorZonesTest, IgnoringTeammatesPassesThemAndLowObstaclesButNotHighOnes) {
    // The user has to be a PackEnemy, since it is the user's own view of who is a teammate that
    // this style depends on.
    auto* user = Thing<PackEnemy>("User", {0, 2});
    Thing<PackEnemy>("Mate", {1, 2});
    Obstacle("Bush", {2, 2}, OnFloorThing::EHeight::Short);
    Obstacle("Wall", {4, 2}, OnFloorThing::EHeight::High);
    CardList cards{ZoneCard(ECardMainType::Attack, Zone::ProjectileLinesIgnoreTeammates, 1, 8)};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(user, user->Crdnt, &cards, nullptr, nullptr);
    std::vector<HighlightTileInfo> line0;
    for (const auto& i : tiles)
        if (i.GroupName == std::string("Line0")) line0.push_back(i);
    // The line runs over the mate at x = 1, the bush at x = 2 and the empty cell at x = 3, and
    // ends on the wall at x = 4.
    ASSERT_EQ(line0.size(), 4u);
    EXPECT_EQ(line0[0].SliceName, "AttPlacable");  // the teammate
    EXPECT_EQ(line0[1].SliceName, "AttPlacable");  // the low obstacle
    EXPECT_EQ(line0[3].Crdnt, (Crdnt{4, 2}));
    EXPECT_EQ(line0[3].SliceName, "AtPrjtlEndBad");

    // Without ignoring teammates the teammate ends the line.
    cards[0]->OvActContainerAndZones.PlaceZoneParams.ZoneStyle = Zone::ProjectileLines;
    tiles = CardV3Actuator::GetPlaceableHLTilesUtil(user, user->Crdnt, &cards, nullptr, nullptr);
    // A teammate that ends the line is marked as an end that can be hit, the same slice an
    // opponent gets, and nothing behind it is highlighted.
    EXPECT_EQ(SliceAt(tiles, {1, 2}), "AtPrjtlEndOK");
    EXPECT_EQ(SliceAt(tiles, {2, 2}), "-");
}

TEST_F(CardActuatorZonesTest, ReleaseRuleOfHighestPriorityWinsAndTheFirstAmongEquals) {
    auto withRule = [](int priority, int length) {
        auto c = Card(ECardMainType::Attack);
        c->OvActContainerAndZones.IsOverrideReleaseZone = true;
        auto& r = c->OvActContainerAndZones.ReleaseZoneParams;
        r.Priority = priority;
        r.IndependentPosStyle = ReleaseZoneParamsDefine::EIndependentPosStyle::Cross;
        r.ReleasePosOffset = 1;
        r.ReleasePosLength = length;
        return c;
    };
    // The lengths differ so that the winner can be recognised: priority 5 beats 3, and length 2
    // shows that the second card won over the third, which has the same priority.
    CardList cards{withRule(3, 1), withRule(5, 2), withRule(5, 3)};
    // The empty list of placeable tiles is why the preview reports being outside the placeable
    // zone. The release cells are worked out all the same.
    auto p = CardV3Actuator::GetActReleasePreview(player, {3, 3}, {3, 5}, &cards, nullptr, {}, nullptr, nullptr);
    EXPECT_EQ(p.ReleaseZoneParams.Priority, 5);
    EXPECT_EQ(p.ReleaseZoneParams.ReleasePosLength, 2);
    EXPECT_EQ(p.ReleasePosHLSlices.size(), 8u);  // two cells each way
    EXPECT_FALSE(p.IsInPlaceableZone);
    EXPECT_EQ(p.EffectFrom, EEffectFrom::Card);
}

// The AI reads a zone's cells without its records: for every zone style, from every cell, on
// boards whose obstacles change at random (free or blocking, low or high), the cells are the
// records' cells in the records' order, and a list handed in is refilled, not appended to.
TEST_F(CardActuatorZonesTest, AZonesCellsAreItsRecordsCellsOnChangingBoards) {
    auto* user = Thing<PackEnemy>("User", {2, 5});
    Thing<PackEnemy>("Mate", {4, 5});
    Thing<PackEnemy>("Mate2", {6, 1});
    // The fixed seed gives the same boards on each run, so a failure can be repeated. Adding or
    // moving a draw changes all boards after it.
    std::mt19937 rng(20261231);
    std::vector<OnFloorThing*> obstacles;
    for (int i = 0; i < 14; ++i) {
        // Coordinates run from 0 to 7. Nothing keeps two obstacles, or an obstacle and a
        // character, from sharing a cell, so crowded cells are covered too.
        const Crdnt at{static_cast<int>(rng() % 8), static_cast<int>(rng() % 8)};
        obstacles.push_back(Obstacle("Block" + std::to_string(i), at, OnFloorThing::EHeight::Middle));
    }
    struct Style {
        Zone zone;
        int offset, length;
    };
    const std::vector<Style> styles = {
        {Zone::ProjectileLines, 1, 8}, {Zone::ProjectileLinesIgnoreTeammates, 1, 5},
        {Zone::ProjectileLinesSwooping, 1, 8}, {Zone::Cross, 1, 3}, {Zone::Cross, 0, 2}, {Zone::CrossGrouped, 1, 3},
        {Zone::Diagonal, 1, 3}, {Zone::GridDistance, 1, 2}, {Zone::Square, 1, 1}, {Zone::Ribbon, 1, 3},
        {Zone::CrossingSlash, 1, 4}, {Zone::GeShanDaNiu, 1, 1}, {Zone::FlashBackKick, 1, 3},
        {Zone::FlashFront, 1, 3}, {Zone::ProjectileLinePistol, 1, 4}, {Zone::DiagonalJump, 1, 1},
        {Zone::Cricle, 1, 2}, {Zone::FullMap, 0, 0}};
    const std::vector<Crdnt> white{{3, 5}, {2, 1}};
    // The list starts with a cell outside the grid. If the call appended instead of refilling,
    // this leftover would break the first comparison.
    std::vector<Crdnt> cells{{9, 9}};
    for (int round = 0; round < 6; ++round) {
        for (OnFloorThing* o : obstacles) {
            // About one obstacle in three can be stepped on and about half are high, drawn anew
            // each round while the positions stay the same.
            o->CanStepIn = rng() % 3 == 0;
            o->Height = rng() % 2 ? OnFloorThing::EHeight::High : OnFloorThing::EHeight::Short;
        }
        for (const Style& st : styles)
            for (bool skipNotMovable : {false, true}) {
                CardList cards{ZoneCard(ECardMainType::Attack, st.zone, st.offset, st.length)};
                // Both exclusions are switched together, so each style runs once with neither and
                // once with both.
                cards[0]->OvActContainerAndZones.PlaceZoneParams.IgnoreNotMovablePos = skipNotMovable;
                cards[0]->OvActContainerAndZones.PlaceZoneParams.IgnoreExecutorPos = skipNotMovable;
                for (int i = 0; i < 64; ++i) {
                    // The index unfolds into a cell, for example 10 becomes {1, 2}, so 64 steps
                    // visit the whole grid.
                    const Crdnt from{i / 8, i % 8};
                    // Every third start cell also passes a white list, so both kinds of call
                    // alternate on the same reused cell list.
                    const std::vector<Crdnt>* whiteList = i % 3 == 0 ? &white : nullptr;
                    CardV3Actuator::GetPlaceableCells(user, from, &cards, whiteList, cells);
                    // Comparing the lists checks order as well as content. The assertion ends the
                    // test at the first mismatch, and its message names the round, style and start
                    // cell needed to find it.
                    ASSERT_EQ(cells, Cells(CardV3Actuator::GetPlaceableHLTilesUtil(user, from, &cards, whiteList,
                                                                                   nullptr)))
                        << "round " << round << " style " << static_cast<int>(st.zone) << " from " << from.x << ","
                        << from.y;
                }
            }
    }
}

// An independent release never lands farther from its placement than its reach says (the AI
// skips placements beyond it), and the reach is met by some cell, for every style and size.
TEST_F(CardActuatorZonesTest, AnIndependentReleaseLandsWithinItsReach) {
    using Indep = ReleaseZoneParamsDefine::EIndependentPosStyle;
    std::vector<Crdnt> cells;
    for (Indep style : {Indep::SinglePos, Indep::Cross, Indep::GridDistance, Indep::Square, Indep::OriRelativePos})
        for (int offset = -2; offset <= 3; ++offset)
            for (int length = -1; length <= 4; ++length) {
                // The ranges include negative offsets and lengths as well as zero, so rules that
                // yield no cell take part too. Their farthest distance stays 0, and the reach has
                // to be 0 as well.
                ReleaseZoneParamsDefine rule;
                rule.IndependentPosStyle = style;
                rule.ReleasePosOffset = offset;
                rule.ReleasePosLength = length;
                const int reach = CardV3Actuator::GetIndependentReleaseReach(rule);
                int farthest = 0;
                for (int i = 0; i < 64; ++i) {
                    const Crdnt at{i / 8, i % 8};
                    // The list is reused for each placement, so it has to be refilled: cells left
                    // from an earlier placement would be measured from the wrong centre.
                    CardV3Actuator::GetIndependentReleaseCells(player, at, rule, cells);
                    for (Crdnt c : cells) farthest = std::max(farthest, GridMapUtils::GetBlockCntDistance(c, at));
                }
                // Equality guards both sides. Too small a reach would make the AI skip placements
                // that do hit, and too large a one would make it examine useless ones. A cross
                // with offset 1 and length 2, for example, covers two cells each way, so its reach
                // is 2.
                EXPECT_EQ(farthest, reach) << "style " << static_cast<int>(style) << " offset " << offset
                                           << " length " << length;
            }
}

TEST_F(CardActuatorZonesTest, FullMapWithTileFilterWithoutUserGivesNothing) {
    CardList cards{ZoneCard(ECardMainType::Tactics, Zone::FullMapWithLETFilter, 0, 0)};
    // The capture has to exist before the call whose message it is meant to record.
    LogCapture logs;
    EXPECT_TRUE(CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, {0, 0}, &cards, nullptr, nullptr).empty());
    EXPECT_TRUE(logs.Has("needs a user"));
    // With a user, the same card gives the whole grid, 8 * 8 = 64 cells, the user's own included.
    // The empty result above thus comes from the missing user, not from the card.
    EXPECT_EQ(CardV3Actuator::GetPlaceableHLTilesUtil(player, {3, 3}, &cards, nullptr, nullptr).size(), 64u);
}

}  // namespace
