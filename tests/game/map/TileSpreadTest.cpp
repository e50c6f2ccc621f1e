/*
 * Checks how an attack on a water or black-sand cell spreads over the connected cells of the same
 * floor. A test builds an effect list and a record of the play, hands both to RequestTileSpread,
 * then steps frames so that the queued request turns into ActAnimEffectOnTile objects under the
 * stage. SpreadReqList shows what is still waiting, and the spawned tiles show where the spread
 * landed and with which attack values. Nothing spawns inside the request call itself, so checks on
 * tiles have to come after at least one frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/CardPlayTables.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/support/FightFixture.h"

namespace {
// Orders by x, then by y, so two cells count as one map key just when both coordinates match: {2,
// 1} sorts before {3, 0}.
struct CrdntLess {
    bool operator()(Crdnt a, Crdnt b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};
using Hits = std::map<Crdnt, int, CrdntLess>;
using EffectList = Map64Ctrl::EffectList;

// A lake of five water cells, away from the fixture's creatures:
//
//     y 1  W W . .
//       0  W W W .
//          2 3 4 x
class TileSpreadTest : public FightFixture {
protected:
    // The base set-up has to run first, because the lake is painted onto the map it provides.
    void SetUp() override {
        FightFixture::SetUp();
        RegisterCardPlayComponents();
        for (Crdnt c : lake) map->ChangeFloorRuntime(c, "Water");
    }

    static std::shared_ptr<CardV3Define> Card(const std::string& key, bool avoid) {
        auto c = std::make_shared<CardV3Define>();
        c->Base.LocNameKey = key;
        c->Base.SpreadAvoidMultiSame = avoid;
        return c;
    }
    // Builds the smallest list that carries damage: one trigger holding one effect with an attack
    // part. The entries are shared pointers, so two requests given the same list also share its
    // effects.
    static EffectList Attack(EAttackAttribute att, int damage) {
        auto t = std::make_shared<TriggerAndEffectsOnActor>();
        auto e = std::make_shared<EffectsUtilToActor>();
        e->AttPreview.emplace();
        e->AttPreview->AttAttribute = att;
        e->AttPreview->DamageConstVal = damage;
        t->EffList.push_back(e);
        return {t};
    }
    // Records a play as the spread code reads it: the cards that ran and the cells they hit. A
    // null card leaves ToRunCards empty, which stands for an attack without a card.
    static ActReleasePosPreview Play(std::shared_ptr<CardV3Define> card, std::vector<Crdnt> hit) {
        ActReleasePosPreview p;
        if (card) p.ToRunCards.push_back(card);
        for (Crdnt c : hit) {
            HighlightTileInfo info;
            info.SliceName = "AttRelease";
            info.Crdnt = c;
            p.ReleasePosHLSlices.push_back(info);
        }
        return p;
    }
    std::vector<ActAnimEffectOnTile*> Tiles() const {
        return stage->ActAnimEffectOnTileRuntimeParent->GetComponentsInChildren<ActAnimEffectOnTile>(false);
    }
    // A cell without a tile has no entry at all, so comparing the whole map also proves that the
    // hit cells got nothing.
    Hits HitsPerCell() const {
        Hits out;
        for (auto* t : Tiles()) out[t->Crdnt()] += 1;  // every spawned tile was started
        return out;
    }

    const std::vector<Crdnt> lake{{2, 0}, {3, 0}, {4, 0}, {2, 1}, {3, 1}};
};
}  // namespace

TEST_F(TileSpreadTest, WithoutTheAvoidFlagEachHitSpreadsNextFrameOverTheRestOfTheLake) {
    auto card = Card("pc_lightning", false);
    const auto play = Play(card, {{2, 0}, {3, 0}});
    const EffectList effects = Attack(EAttackAttribute::Lightning, 3);
    map->RequestTileSpread({2, 0}, Map64Ctrl::ETileSpreadType::Lightning, effects, play);
    map->RequestTileSpread({3, 0}, Map64Ctrl::ETileSpreadType::Lightning, effects, play);
    EXPECT_EQ(map->SpreadReqList().size(), 2u);
    EXPECT_TRUE(Tiles().empty());
    Frames(1);
    EXPECT_TRUE(map->SpreadReqList().empty());
    // The lake has five cells and the play hit two, which leaves three. Each of the two requests
    // covers those three, hence a count of 2 per cell.
    EXPECT_EQ(HitsPerCell(), (Hits{{{4, 0}, 2}, {{2, 1}, 2}, {{3, 1}, 2}}));
    for (auto* t : Tiles()) {
        const auto& att = t->triggerAndEffects.at(0)->EffList.at(0)->AttPreview;
        EXPECT_EQ(t->triggerAndEffects.at(0)->EffectFrom, EEffectFrom::Env);
        EXPECT_EQ(att->AttAttribute, EAttackAttribute::Lightning);
        EXPECT_TRUE(att->HasThisTag(EAttackTag::LightningSpread));
        EXPECT_EQ(att->DamageConstVal, 3);
    }
}

TEST_F(TileSpreadTest, WithTheAvoidFlagTheHitsOfOnePlayMergeAndSpreadOnceAMomentLater) {
    auto card = Card("pc_lightning", true);
    const auto play = Play(card, {{2, 0}});
    const EffectList effects = Attack(EAttackAttribute::Lightning, 3);
    map->RequestTileSpread({2, 0}, Map64Ctrl::ETileSpreadType::Lightning, effects, play);
    // This second preview lists just its own hit, yet it joins the first record because the card
    // is the same. Its cell {3, 0} must then be barred from the spread, or the merged run would
    // hit it again.
    map->RequestTileSpread({3, 0}, Map64Ctrl::ETileSpreadType::Lightning, effects, Play(card, {{3, 0}}));
    ASSERT_EQ(map->SpreadReqList().size(), 1u);
    EXPECT_TRUE(map->SpreadReqList().front()->NoSpreadCrdnts.Contains({3, 0}));
    const float start = eng::Time::time();
    Frames(1);
    // One frame is shorter than the 0.05 s wait, so a merging spread must still be pending here.
    EXPECT_TRUE(Tiles().empty());
    ASSERT_TRUE(FramesUntil([&] { return !Tiles().empty(); }, 10));
    // Tiles can appear only on a frame, so the moment may be off by up to one frame of 1/60 s.
    EXPECT_NEAR(eng::Time::time() - start, 0.05f, 1.0f / 60);
    EXPECT_EQ(HitsPerCell(), (Hits{{{4, 0}, 1}, {{2, 1}, 1}, {{3, 1}, 1}}));
    // It stays to catch late hits until 0.2 s, and runs no more.
    EXPECT_EQ(map->SpreadReqList().size(), 1u);
    // Twelve frames add 0.2 s to the 0.05 s already gone, which takes the record past its end.
    Frames(12);
    EXPECT_TRUE(map->SpreadReqList().empty());
    EXPECT_EQ(Tiles().size(), 3u);
}

TEST_F(TileSpreadTest, AnotherCardsLightningKeepsItsOwnRecordWhileAnExplosionMerges) {
    const EffectList bolt = Attack(EAttackAttribute::Lightning, 2);
    map->RequestTileSpread({2, 0}, Map64Ctrl::ETileSpreadType::Lightning, bolt, Play(Card("pc_a", true), {{2, 0}}));
    // Both cards have the avoid flag and both hit the same lake, but their keys differ, so the
    // records stay apart.
    map->RequestTileSpread({3, 1}, Map64Ctrl::ETileSpreadType::Lightning, bolt, Play(Card("pc_b", true), {{3, 1}}));
    EXPECT_EQ(map->SpreadReqList().size(), 2u);

    const std::vector<Crdnt> sand{{5, 3}, {5, 4}, {6, 4}};
    for (Crdnt c : sand) map->ChangeFloorRuntime(c, "DarkSand");
    const EffectList boom = Attack(EAttackAttribute::Explosion, 5);
    map->RequestTileSpread({5, 3}, Map64Ctrl::ETileSpreadType::Explosion, boom, Play(Card("pc_a", true), {{5, 3}}));
    map->RequestTileSpread({6, 4}, Map64Ctrl::ETileSpreadType::Explosion, boom, Play(Card("pc_b", true), {{6, 4}}));
    // Two lightning records plus one for both explosions: the second explosion joins the first
    // although it comes from another card.
    EXPECT_EQ(map->SpreadReqList().size(), 3u);
}

TEST_F(TileSpreadTest, AnExplosionSpreadsForceOverTheWholeBlackSandHitCellsIncluded) {
    // Each cell shares an edge with the next, so the five form one zone although they run
    // diagonally.
    const std::vector<Crdnt> sand{{5, 3}, {5, 4}, {6, 4}, {6, 5}, {7, 5}};
    for (Crdnt c : sand) map->ChangeFloorRuntime(c, "DarkSand");
    map->RequestTileSpread({5, 3}, Map64Ctrl::ETileSpreadType::Explosion, Attack(EAttackAttribute::Fire, 4),
                           Play(Card("pc_bomb", false), {{5, 3}, {5, 4}}));
    Frames(1);
    auto hits = HitsPerCell();
    // The size is checked before the loop, because hits[c] would insert a zero entry for a cell
    // that was not hit.
    EXPECT_EQ(hits.size(), 5u);
    for (Crdnt c : sand) EXPECT_EQ(hits[c], 1);
    for (auto* t : Tiles()) {
        const auto& att = t->triggerAndEffects.at(0)->EffList.at(0)->AttPreview;
        // The request carried Fire damage 4, but the tiles carry Force damage 8: an explosion does
        // not pass on the attribute it was given.
        EXPECT_EQ(att->AttAttribute, EAttackAttribute::Force);
        EXPECT_EQ(att->DamageConstVal, 8);
    }
    EXPECT_EQ(Count(sounds, "AttMoveSounds/Explosion"), 1);
}

TEST_F(TileSpreadTest, LightningDamageIsTheSummedRunTimeDamageOfTheHit) {
    EffectList effects = Attack(EAttackAttribute::Lightning, 3);
    auto add = std::make_shared<RuntimeAttEffAdditions>();
    add->SourceKey = "test";
    add->DmgConstValAddition = 2;
    effects[0]->EffList[0]->AttPreview->AddOrRefreshRuntimeAddtion(add);
    effects[0]->EffList.push_back(std::make_shared<EffectsUtilToActor>());  // no attack part
    EffectList second = Attack(EAttackAttribute::Physical, 4);
    effects.push_back(second[0]);
    map->RequestTileSpread({2, 0}, Map64Ctrl::ETileSpreadType::Lightning, effects, Play(nullptr, {}));
    Frames(1);
    ASSERT_EQ(Tiles().size(), 4u);
    // The sum is 3 plus the runtime addition of 2, nothing from the effect without an attack part,
    // and 4 from the Physical effect in the second trigger: 9.
    EXPECT_EQ(Tiles()[0]->triggerAndEffects[0]->EffList[0]->AttPreview->DamageConstVal, 9);

    auto none = std::make_shared<TriggerAndEffectsOnActor>();
    none->EffList.push_back(std::make_shared<EffectsUtilToActor>());
    // Without any attack part the spread still runs, with damage 0. The four earlier tiles remain,
    // so the count becomes 8 and index 7 is one of the new ones.
    map->RequestTileSpread({2, 0}, Map64Ctrl::ETileSpreadType::Lightning, {none}, Play(nullptr, {}));
    Frames(1);
    ASSERT_EQ(Tiles().size(), 8u);
    EXPECT_EQ(Tiles()[7]->triggerAndEffects[0]->EffList[0]->AttPreview->DamageConstVal, 0);
}

// Covers, in turn, a single water cell, a single sand cell, a floor of neither kind, and water
// asked for an explosion.
TEST_F(TileSpreadTest, OneCellZonesAndOtherFloorsRequestNothing) {
    map->ChangeFloorRuntime({6, 6}, "Water");
    map->ChangeFloorRuntime({0, 3}, "DarkSand");
    const EffectList effects = Attack(EAttackAttribute::Lightning, 3);
    map->RequestTileSpread({6, 6}, Map64Ctrl::ETileSpreadType::Lightning, effects, Play(nullptr, {}));
    map->RequestTileSpread({0, 3}, Map64Ctrl::ETileSpreadType::Explosion, effects, Play(nullptr, {}));
    map->RequestTileSpread({4, 4}, Map64Ctrl::ETileSpreadType::Lightning, effects, Play(nullptr, {}));
    map->RequestTileSpread({2, 0}, Map64Ctrl::ETileSpreadType::Explosion, effects, Play(nullptr, {}));
    // A play that covered the whole lake.
    map->RequestTileSpread({2, 0}, Map64Ctrl::ETileSpreadType::Lightning, effects,
                           Play(nullptr, {{3, 0}, {4, 0}, {2, 1}, {3, 1}}));
    EXPECT_TRUE(map->SpreadReqList().empty());
}

TEST_F(TileSpreadTest, ASpreadWhoseTileEffectsAskAgainEnds) {
    map->RequestTileSpread({2, 0}, Map64Ctrl::ETileSpreadType::Lightning, Attack(EAttackAttribute::Lightning, 3),
                           Play(Card("pc_lightning", false), {{2, 0}}));
    Frames(1);
    const auto first = Tiles();
    ASSERT_EQ(first.size(), 4u);
    // Tile effects whose own spread switch is on ask from every cell they hit.
    for (auto* t : first) {
        t->ShouldLightningSpread = true;
        // Each restarted effect asks for a spread from its own cell. Those requests must be
        // dropped, otherwise every spread would start further ones without end.
        t->StartEffect();
    }
    EXPECT_TRUE(map->SpreadReqList().empty());
    Frames(5);
    EXPECT_EQ(Tiles().size(), 4u);
}
