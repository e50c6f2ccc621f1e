// The dormant equipment model: its loader over a fixture folder, the slots, and the damage an
// equipped piece adds to a play of several cards.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/artifacts_items/EquipmentV3.h"
#include "game/cards/CardV3Define.h"
#include "game/creatures/EffectRecords.h"
#include "support/LogCapture.h"

namespace {
using Count = ExtraDealerOnMultiCardsPlaying::EMultiCountType;
using CardList = ExtraDealerOnMultiCardsPlaying::CardList;

// Makes a play of fresh card definitions with nothing but the main type set. The order of the
// arguments is kept, and it matters, because the first card decides how the whole play is counted.
CardList Play(std::initializer_list<ECardMainType> types) {
    CardList out;
    for (ECardMainType t : types) {
        auto c = std::make_shared<CardV3Define>();
        c->Base.MainType = t;
        out.push_back(c);
    }
    return out;
}

class EquipmentV3Test : public ::testing::Test {
protected:
    void SetUp() override { eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/equipment"); }
    void TearDown() override {
        // Puts the shared asset root back and then empties the cache, so that pieces loaded from
        // this fixture's folder are not served to later tests.
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Resources::ClearCache();
    }
};
}  // namespace

TEST_F(EquipmentV3Test, AKeylessOrRepeatedPieceIsOneLineAndTheRestOfItsFolderLoads) {
    LogCapture log(eng::LogLevel::Error);
    EquipmentV3ConfLoader loader;
    loader.Init();
    EXPECT_EQ(loader.Dict.size(), 2u);
    EXPECT_TRUE(loader.Dict.count("eq_sword"));
    EXPECT_TRUE(loader.Dict.count("eq_ring")) << "a piece after the faulty ones still loads";
    // One error for the piece without a key and one for the repeated key; neither stops the
    // loading, which leaves two pieces in the dictionary.
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 2u);
    EXPECT_EQ(loader.Dict.at("eq_sword")->MultiCardProgressiveExtraEffect.MultiCountType, Count::Attack);
    // A copy is the caller's own.
    auto copy = loader.GetEquipmentV3Define("eq_sword", true);
    ASSERT_TRUE(copy);
    copy->NameKey = "changed";
    EXPECT_EQ(loader.GetEquipmentV3Define("eq_sword", false)->NameKey, "eq_sword");
    EXPECT_FALSE(loader.GetEquipmentV3Define("eq_none", false));
}

TEST_F(EquipmentV3Test, TheFirstCardDecidesWhatAPlayCountsAs) {
    // Three cards led by an attack count as 3 for Attack, the Tactics card among them included.
    // With Tactics in front, the same kind of mix gives 0 for Attack while Any stays 3.
    const auto attack = ExtraDealerOnMultiCardsPlaying::GetMultiCardsPlayInfo(
        Play({ECardMainType::Attack, ECardMainType::Tactics, ECardMainType::Attack}));
    EXPECT_EQ(attack.at(Count::Any), 3);
    EXPECT_EQ(attack.at(Count::Attack), 3);
    // The lookup with at() would throw on a missing key, so a count of zero has to be present in
    // the map, even for an empty play.
    EXPECT_EQ(attack.at(Count::DefRegenImprove), 0);
    const auto tactics = ExtraDealerOnMultiCardsPlaying::GetMultiCardsPlayInfo(
        Play({ECardMainType::Tactics, ECardMainType::Attack, ECardMainType::Attack}));
    EXPECT_EQ(tactics.at(Count::Any), 3);
    EXPECT_EQ(tactics.at(Count::Attack), 0);
    EXPECT_EQ(ExtraDealerOnMultiCardsPlaying::GetMultiCardsPlayInfo({}).at(Count::Any), 0);
}

TEST_F(EquipmentV3Test, AnEquippedSwordAddsDamageByTheCardsPlayedAndOtherPiecesAddNothing) {
    EquipmentV3ConfLoader loader;
    loader.Init();
    EquipInventoryV3 inv;
    inv.SetEquipToSlot(loader.GetEquipmentV3Define("eq_sword", true), 2);
    EXPECT_TRUE(inv.GetEquiped().empty()) << "slot 2 of two is no slot";
    // Filling slot 1 first makes the list two long with a null in slot 0, so code that walks the
    // equipped pieces must expect null entries.
    inv.SetEquipToSlot(loader.GetEquipmentV3Define("eq_ring", true), 1);
    ASSERT_EQ(inv.GetEquiped().size(), 2u);
    EXPECT_FALSE(inv.GetEquiped()[0]) << "the slots before stay empty";
    inv.SetEquipToSlot(loader.GetEquipmentV3Define("eq_sword", true), 0);

    struct Case {
        CardList play;
        int damage;  // -1: an effect without an attack
    };
    // Where damage is expected it is one less than the number of cards: four attacks give 3 and
    // two give 1. A single attack gives none, and neither do three cards led by Tactics, because
    // their attack count is 0.
    for (const Case& k :
         {Case{Play({ECardMainType::Attack, ECardMainType::Attack, ECardMainType::Attack, ECardMainType::Attack}), 3},
          Case{Play({ECardMainType::Attack, ECardMainType::Attack}), 1}, Case{Play({ECardMainType::Attack}), -1},
          Case{Play({ECardMainType::Tactics, ECardMainType::Attack, ECardMainType::Attack}), -1}}) {
        const auto effs = inv.GetEquipEffToTargetActor(k.play);
        // The sword yields its record for each of these plays, even when there is no damage to
        // add; AttPreview is then null, so it must be tested before it is read.
        ASSERT_EQ(effs.size(), 1u) << "the ring's defence record adds nothing";
        if (k.damage < 0)
            EXPECT_FALSE(effs[0]->AttPreview) << k.play.size() << " cards";
        else
            EXPECT_EQ(effs[0]->AttPreview->DamageConstVal, k.damage) << k.play.size() << " cards";
    }
}
