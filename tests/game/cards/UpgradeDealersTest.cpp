// The upgrade dealers through RunUpgrade: the keyword table of CUD_Comm and the members for
// particular designs, with their bad parameters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3Define.h"
#include "support/LogCapture.h"

namespace {

using Group = CardV3Def_TriggerAndRun;

// The preview has to be put in place before its damage can be written. A damage of 0 still leaves
// a preview behind, which the tests below use as an attack that is present but does nothing.
std::shared_ptr<EffectsUtilToActor> AttEff(int damage) {
    auto e = std::make_shared<EffectsUtilToActor>();
    e->AttPreview = AttEffPreview{};
    e->AttPreview->DamageConstVal = damage;
    return e;
}
// The arguments come as value then countdown, but the preview is filled as countdown then value,
// so BuffEff(key, 1, 2) holds a value of 1 for a countdown of 2.
std::shared_ptr<EffectsUtilToActor> BuffEff(const std::string& key, int val, int countdown) {
    auto e = std::make_shared<EffectsUtilToActor>();
    e->BuffDebuffToHold = HoldingStatePreview{key, countdown, val};
    return e;
}
// Effects keep the order they are given in, so their positions are the indexes used by Dmg. The
// pointers are shared, not copied: a test that keeps one sees the upgrade's change through it.
std::shared_ptr<Group> GroupOf(std::vector<std::shared_ptr<EffectsUtilToActor>> effects) {
    auto g = std::make_shared<Group>();
    for (auto& e : effects) g->EffectsToActor.push_back(e);
    return g;
}
// The draw effect goes into EffectsToCardPlaying and EffectsToActor stays empty, so such a group
// is read with Draw and not with Dmg.
std::shared_ptr<Group> DrawGroup(ETriggersOfCardPlay trigger, int amt) {
    auto g = std::make_shared<Group>();
    g->TriggerCategory = Group::ETriggerCategory::PlayerCardPlaying;
    g->TriggersOfCardPlay = trigger;
    g->TriggerForWho = ETriggerForWho::PlayerCardPlaying;
    auto e = std::make_shared<EffectsUtilToCardPlaying>();
    e->DrawCardAct = DrawCardActPreview{};
    e->DrawCardAct->DrawAmt = amt;
    g->EffectsToCardPlaying.push_back(e);
    return g;
}

class UpgradeDealersTest : public ::testing::Test {
protected:
    // The reset comes before the registration, so nothing it clears can take the dealer tables
    // along; Upgrade names its dealers by string.
    void SetUp() override {
        eng::Engine::Reset();
        RegisterCardTables();
    }
    // Upgrades the card once with the dealer and its parameters.
    static void Upgrade(CardV3Define& card, const std::string& dealer, Param3Types p) {
        // The dealer is overwritten on each call, so one card can go through several upgrades in a
        // row, and its level counts them.
        card.UpgradeAndUnlock.UpgradeDealer = {dealer, std::move(p)};
        card.RunUpgrade();
    }
    // g is the group and e the effect in it. Neither is checked, and the effect must have an
    // attack preview.
    static int Dmg(const CardV3Define& c, size_t g, size_t e) {
        return c.TriggerAndRunList[g]->EffectsToActor[e]->AttPreview->DamageConstVal;
    }
    static int Draw(const CardV3Define& c, size_t g) {
        return c.TriggerAndRunList[g]->EffectsToCardPlaying[0]->DrawCardAct->DrawAmt;
    }

    LogCapture log{eng::LogLevel::Warning};
};

}  // namespace

TEST_F(UpgradeDealersTest, CommKeywordsChangeWhatTheyName) {
    CardV3Define cost;
    cost.Base.APCostVal = 1;
    // 1 - 2 stops at 0 instead of making the cost negative.
    Upgrade(cost, "CUD_Comm", {"ReduceAP", 2, 0});
    EXPECT_EQ(cost.Base.APCostVal, 0);
    EXPECT_EQ(cost.RuntimeThings->UpgradeLv, 1);

    CardV3Define ifNot0, every;
    // GroupOf is called anew for each card. Shared effects would take both upgrades, and 5 would
    // end at 11 instead of 8.
    for (auto* c : {&ifNot0, &every}) c->TriggerAndRunList.push_back(GroupOf({AttEff(0), AttEff(5)}));
    Upgrade(ifNot0, "CUD_Comm", {"AddConstDamageIfNot0", 3, 0});
    Upgrade(every, "CUD_Comm", {"AddConstDamage", 3, 0});
    EXPECT_EQ(Dmg(ifNot0, 0, 0), 0);
    EXPECT_EQ(Dmg(ifNot0, 0, 1), 8);
    EXPECT_EQ(Dmg(every, 0, 0), 3);
    EXPECT_EQ(Dmg(every, 0, 1), 8);

    // Only the first effect of the first group with effects.
    CardV3Define first;
    first.TriggerAndRunList.push_back(GroupOf({}));
    first.TriggerAndRunList.push_back(GroupOf({AttEff(4), AttEff(6)}));
    Upgrade(first, "CUD_Comm", {"AddConstDamage0", 2, 0});
    // Here 4 + 2 makes 6; the 6 on the next line is the second effect's own start value,
    // unchanged.
    EXPECT_EQ(Dmg(first, 1, 0), 6);
    EXPECT_EQ(Dmg(first, 1, 1), 6);

    CardV3Define draw, drawIgnoreZero;
    // Both cards get the same three groups, so the two keywords can be told apart by which group
    // they write to.
    for (auto* c : {&draw, &drawIgnoreZero}) {
        c->TriggerAndRunList.push_back(DrawGroup(ETriggersOfCardPlay::RunCards, 0));
        c->TriggerAndRunList.push_back(DrawGroup(ETriggersOfCardPlay::AfterRunCards, 0));
        c->TriggerAndRunList.push_back(DrawGroup(ETriggersOfCardPlay::AfterRunCards, 1));
    }
    Upgrade(draw, "CUD_Comm", {"DrawCardActAmt", 3, 0});
    Upgrade(drawIgnoreZero, "CUD_Comm", {"DrawCardActAmtIgnoreZero", 3, 0});
    // The amount is set, not added: the 1 becomes 3 and not 4. Groups that draw 0 stay at 0.
    EXPECT_EQ((std::vector{Draw(draw, 0), Draw(draw, 1), Draw(draw, 2)}), (std::vector{0, 0, 3}));
    // This keyword writes to the RunCards group although it draws 0, and leaves both AfterRunCards
    // groups alone, even the one that draws 1.
    EXPECT_EQ((std::vector{Draw(drawIgnoreZero, 0), Draw(drawIgnoreZero, 1), Draw(drawIgnoreZero, 2)}),
              (std::vector{3, 0, 1}));

    CardV3Define states;
    states.TriggerAndRunList.push_back(
        GroupOf({BuffEff("hs_actBuff_trickCombo", 1, 2), BuffEff("hs_actDebuff_burn", 1, 2)}));
    Upgrade(states, "CUD_Comm", {"BuffDebuffEffectValIgnoreTrickCombo", 4, 0});
    EXPECT_EQ(states.GetHoldingStates()[0].OvEffectVal, 1);
    // The value is replaced, 1 by 4; an addition would give 5.
    EXPECT_EQ(states.GetHoldingStates()[1].OvEffectVal, 4);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

TEST_F(UpgradeDealersTest, AnUnknownKeywordChangesNothingButTheLevel) {
    CardV3Define card;
    card.Base.LocNameKey = "pc_k";
    card.Base.APCostVal = 2;
    Upgrade(card, "CUD_Comm", {"ReduceEverything", 1, 0});
    EXPECT_EQ(card.Base.APCostVal, 2);
    // The level goes up even when the dealer found nothing to change, so it does not prove that an
    // upgrade had an effect.
    EXPECT_EQ(card.RuntimeThings->UpgradeLv, 1);
    EXPECT_EQ(log.Count("ReduceEverything"), 1) << log.Joined();
}

TEST_F(UpgradeDealersTest, ExtraPlayerCardsAreUpgradedAboveAHalf) {
    // The third parameter decides, and the limit itself does not count: 0.5 gives a plain card,
    // 0.51 an upgraded one.
    for (auto [f, upgraded] : {std::pair{0.5f, false}, {0.51f, true}}) {
        CardV3Define card;
        auto e = std::make_shared<EffectsUtilToActor>();
        e->XPlayerCard = XPlayerCardPreview{};
        e->XPlayerCard->CardKey = "spc_tired";
        auto none = std::make_shared<EffectsUtilToActor>();
        none->XPlayerCard = XPlayerCardPreview{};  // no key: left alone
        card.TriggerAndRunList.push_back(GroupOf({e, none}));
        Upgrade(card, "CUD_XPlayerCard", {"spc_shame", 2, f});
        EXPECT_EQ(e->XPlayerCard->CardKey, "spc_shame");
        EXPECT_EQ(e->XPlayerCard->Amount, 2);
        EXPECT_EQ(e->XPlayerCard->IsUpgraded, upgraded) << f;
        EXPECT_EQ(none->XPlayerCard->CardKey, "");
    }
}

TEST_F(UpgradeDealersTest, TagChangeReplacesTheTagsAndAnUnknownTagGivesCritical) {
    CardV3Define card;
    card.TriggerAndRunList.push_back(GroupOf({AttEff(3), AttEff(0)}));
    // Two tags at the start show that the new tag replaces the whole list and is not added to it.
    card.TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->TagList = {EAttackTag::Star, EAttackTag::Luopan};
    Upgrade(card, "CUD_AttTagChange", {"ArmorBreak", 0, 0});
    EXPECT_EQ(card.TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->TagList,
              std::vector<EAttackTag>{EAttackTag::ArmorBreak});
    EXPECT_TRUE(card.TriggerAndRunList[0]->EffectsToActor[1]->AttPreview->TagList.empty());  // not valid
    // Checked before the second upgrade, because the captured lines pile up over the whole test.
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
    // The same card again: the ArmorBreak left by the first upgrade gives way to the fallback tag,
    // with one warning that names the unknown one.
    Upgrade(card, "CUD_AttTagChange", {"Sharp", 0, 0});
    EXPECT_EQ(card.TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->TagList,
              std::vector<EAttackTag>{EAttackTag::Critical});
    EXPECT_EQ(log.Count("Sharp"), 1);
    EXPECT_EQ(card.RuntimeThings->UpgradeLv, 2);
}

TEST_F(UpgradeDealersTest, FixedPositionMembersLogWhatTheCardLacks) {
    CardV3Define knife;
    knife.TriggerAndRunList.push_back(GroupOf({BuffEff("hs_actDebuff_returnThrowingKnife", 0, 0)}));
    // The dealer works on one effect that carries both the held state and the attack, so the
    // preview is added to the buff effect and not as an effect of its own.
    knife.TriggerAndRunList[0]->EffectsToActor[0]->AttPreview = AttEffPreview{};
    knife.TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal = 4;
    Upgrade(knife, "CUD_ThrowingKnife", {"", 2, 0});
    // The state's key is swapped for the second knife's and its value goes from 0 to 1; the
    // parameter 2 goes to the damage, 4 + 2 = 6.
    EXPECT_EQ(knife.GetHoldingStates()[0].KeyName, "hs_actDebuff_returnThrowingKnife2");
    EXPECT_EQ(knife.GetHoldingStates()[0].OvEffectVal, 1);
    EXPECT_EQ(Dmg(knife, 0, 0), 6);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();

    // The second effect is missing: one line, the first change still made, the level raised.
    CardV3Define sequin;
    // The name is needed for the count below, which finds the warning by the card's key.
    sequin.Base.LocNameKey = "pc_sequin";
    sequin.TriggerAndRunList.push_back(GroupOf({BuffEff("hs_actBuff_sequin", 1, 1)}));
    Upgrade(sequin, "CUD_Sequin", {});
    EXPECT_EQ(sequin.GetHoldingStates()[0].OvEffectVal, 2);
    EXPECT_EQ(log.Count("pc_sequin"), 1) << log.Joined();
    EXPECT_EQ(sequin.RuntimeThings->UpgradeLv, 1);
}

TEST_F(UpgradeDealersTest, NumberTextsAreReadAndTheirFaultsReported) {
    CardV3Define card;
    card.Base.LocNameKey = "pc_num";
    auto def = std::make_shared<EffectsUtilToActor>();
    def->PropChangePreview = ActorPropChangePreview{};
    def->PropChangePreview->ChangeType = EActorPropChangeType::Regeneration;
    def->PropChangePreview->Prop = EActorProp::DefenseVal;
    def->PropChangePreview->ConstVal = 4;
    card.TriggerAndRunList.push_back(GroupOf({def, BuffEff("hs_actBuff_strikeBack", 2, 0)}));
    // The text holds two signed numbers: 3 is added to the defence, 4 + 3 = 7, and -1 to the
    // strike back, 2 - 1 = 1.
    Upgrade(card, "CUD_DefAndStrikeBack", {"3;-1", 0, 0});
    EXPECT_EQ(def->PropChangePreview->ConstVal, 7);
    // Index 0 although the buff is the second effect: the defence effect holds no state and takes
    // no place in this list.
    EXPECT_EQ(card.GetHoldingStates()[0].OvEffectVal, 1);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
    // This dealer sets both values instead of adding. An unreadable text counts as 0, so the
    // defence drops from 7 to 0, while the state still takes the 9 from the number parameter.
    Upgrade(card, "CUD_DefAndHSEffectVal", {"x5", 9, 0});
    EXPECT_EQ(def->PropChangePreview->ConstVal, 0);
    EXPECT_EQ(card.GetHoldingStates()[0].OvEffectVal, 9);
    EXPECT_EQ(log.Count("\"x5\""), 1) << log.Joined();
}
