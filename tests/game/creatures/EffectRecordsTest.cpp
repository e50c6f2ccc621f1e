/*
 * Checks the effect records by themselves, without a running fight: attack and property previews,
 * trigger groups, received records and the previews of their outcome. Most records are built by
 * hand, with AttAdd and PropAdd supplying the keyed runtime additions that the previews sum up.
 * The loading test instead parses JSON through Read, which names an asset so that warnings can be
 * traced to it. No state is shared between the tests, so each one can be read and changed alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/Creature.h"
#include "game/creatures/EffectRecords.h"
#include "support/LogCapture.h"

namespace {
// Builds an addition for an attack. The key is its identity within a preview: a later addition
// with the same key takes the place of this one.
std::shared_ptr<RuntimeAttEffAdditions> AttAdd(const std::string& key, int constant, int percent) {
    auto a = std::make_shared<RuntimeAttEffAdditions>();
    a->SourceKey = key;
    a->DmgConstValAddition = constant;
    a->DmgPercentAddition = percent;
    return a;
}
// The counterpart for property changes. It is a separate type with its own field names, so the two
// kinds cannot be mixed.
std::shared_ptr<RuntimePropChngAdditions> PropAdd(const std::string& key, int constant, int percent) {
    auto a = std::make_shared<RuntimePropChngAdditions>();
    a->SourceKey = key;
    a->ConstValAddition = constant;
    a->PercentAddition = percent;
    return a;
}
template <class T>
T Read(const std::string& text) {
    // The object starts with its member defaults, and keys absent from the text leave them
    // standing; the "{}" checks at the end rely on this.
    T t;
    // The scope has to be open before from_json runs, because warnings raised while reading take
    // the asset name from it.
    eng::FieldScope scope("Conf_Test/Effects");
    from_json(nlohmann::json::parse(text), t);
    return t;
}
}  // namespace

TEST(EffectRecordsTest, RuntimeValuesAddConstantsThenTheSummedPercentRoundedHalfToEven) {
    struct Case {
        int base;
        std::vector<std::tuple<int, int>> adds;
        int expected;
    };
    // Percentages are summed and applied to base plus constants: (10 + 2) and 75% give 12 + 9 =
    // 21, where compounding would give 22.5. Only the percentage part is rounded, half to even:
    // for 5 it is 2.5, so 5 + 2 = 7, and for 7 it is 3.5, so 7 + 4 = 11. Rounding the total
    // instead would give 8 and 10.
    for (const Case& k : {Case{10, {{2, 50}, {0, 25}}, 21}, Case{5, {{0, 50}}, 7}, Case{7, {{0, 50}}, 11},
                          Case{4, {}, 4}, Case{4, {{3, 0}}, 7}, Case{10, {{0, -50}}, 5}}) {
        AttEffPreview att;
        att.DamageConstVal = k.base;
        ActorPropChangePreview prop;
        prop.ConstVal = k.base;
        int i = 0;
        for (auto [c, p] : k.adds) {
            // Each addition needs its own key, or it would replace the one before. The index rises
            // only in the second call, so both previews get the same keys.
            att.AddOrRefreshRuntimeAddtion(AttAdd("k" + std::to_string(i), c, p));
            prop.AddOrRefreshRuntimeAddtion(PropAdd("k" + std::to_string(i++), c, p));
        }
        EXPECT_EQ(att.GetRuntimeDamageConstVal(), k.expected) << k.base;
        EXPECT_EQ(prop.GetRuntimeConst(), k.expected) << k.base;
    }
}

TEST(EffectRecordsTest, ValidityOfAttacksAndPropertyChanges) {
    AttEffPreview atLeast;
    atLeast.AtLeastDamageVal = 3;
    EXPECT_TRUE(atLeast.IsValidAttEff());
    EXPECT_EQ(atLeast.GetRuntimeDamageConstVal(), 0);  // valid, yet deals nothing

    // An addition alone does not make an attack out of an empty preview. Property changes differ:
    // further down, an addition of 0 and 0 is enough to make one valid.
    AttEffPreview onlyAddition;
    onlyAddition.AddOrRefreshRuntimeAddtion(AttAdd("Buff", 5, 0));
    EXPECT_FALSE(onlyAddition.IsValidAttEff());
    AttEffPreview lowRange;
    // For an attack a range with only its first number set counts as valid. A property change goes
    // by the second number: {0, 2} is valid and {2, 0} is not.
    lowRange.RndConstDmgBeforeUse = {1, 0};
    EXPECT_TRUE(lowRange.IsValidAttEff());
    AttEffPreview always;
    always.IsAlwaysValid = true;
    EXPECT_TRUE(always.IsValidAttEff());
    EXPECT_FALSE(AttEffPreview{}.IsValidAttEff());

    ActorPropChangePreview none;
    EXPECT_FALSE(none.IsValid());
    ActorPropChangePreview addition;
    addition.AddOrRefreshRuntimeAddtion(PropAdd("Buff", 0, 0));
    EXPECT_TRUE(addition.IsValid());
    ActorPropChangePreview highRange;
    highRange.RndConstValBeforeUse = {0, 2};
    EXPECT_TRUE(highRange.IsValid());
    ActorPropChangePreview lowOnly;
    lowOnly.RndConstValBeforeUse = {2, 0};
    EXPECT_FALSE(lowOnly.IsValid());
}

TEST(EffectRecordsTest, KeyedAdditionsReplaceByKeyAndAnswerWhetherTheAttackChanged) {
    AttEffPreview att;
    EXPECT_TRUE(att.AddOrRefreshRuntimeAddtion(AttAdd("Rage", 2, 0)));
    // The same key with the same values changes nothing, so the answer is false; a changed
    // percentage answers true and still leaves a single entry.
    EXPECT_FALSE(att.AddOrRefreshRuntimeAddtion(AttAdd("Rage", 2, 0)));
    EXPECT_TRUE(att.AddOrRefreshRuntimeAddtion(AttAdd("Rage", 2, 10)));
    EXPECT_EQ(att.RuntimeAdditionList.size(), 1u);
    EXPECT_EQ(att.GetRuntimeAddition("Rage")->DmgPercentAddition, 10);
    EXPECT_TRUE(att.HasThisRuntimeAddition("Rage"));
    EXPECT_TRUE(att.RemoveRuntimeAddition("Rage"));
    // Removing a key that is already gone is harmless and answers false.
    EXPECT_FALSE(att.RemoveRuntimeAddition("Rage"));

    ActorPropChangePreview prop;
    EXPECT_TRUE(prop.AddOrRefreshRuntimeAddtion(PropAdd("Heal", 1, 0)));
    // The values are replaced all the same, so the answer cannot be used to tell whether a
    // property change was altered. Had the old constant of 1 stayed, the sum below would be 1.
    EXPECT_FALSE(prop.AddOrRefreshRuntimeAddtion(PropAdd("Heal", 9, 9)));  // a refresh never answers true
    EXPECT_EQ(prop.GetRuntimeConst(), 10);                                 // 9 + 0.81 rounded
}

TEST(EffectRecordsTest, ClonesCopyEveryNestedRecordAndCloneMeDropsAdditions) {
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->AttPreview.emplace();
    eff->AttPreview->DamageConstVal = 4;
    eff->AttPreview->TagList = {EAttackTag::Critical};
    eff->AttPreview->AddOrRefreshRuntimeAddtion(AttAdd("Rage", 1, 0));
    TriggerAndEffectsOnActor group;
    group.EffList.push_back(eff);

    // The effects hang on shared pointers, so a plain copy would share them. The deep clone must
    // also copy the attack inside the effect and the additions inside the attack; the writes to
    // the copy test both levels.
    TriggerAndEffectsOnActor copy = ObjectMaker::DeepClone(group);
    copy.EffList[0]->AttPreview->DamageConstVal = 9;
    copy.EffList[0]->AttPreview->GetRuntimeAddition("Rage")->DmgConstValAddition = 7;
    EXPECT_EQ(eff->AttPreview->DamageConstVal, 4);
    // Still 4 + 1 = 5; had the addition been shared, the 7 written through the copy would make it
    // 11.
    EXPECT_EQ(eff->AttPreview->GetRuntimeDamageConstVal(), 5);

    // Unlike the deep clone, CloneMe keeps the configured values and tags but starts with no
    // runtime additions.
    AttEffPreview c = eff->AttPreview->CloneMe();
    EXPECT_EQ(c.DamageConstVal, 4);
    EXPECT_TRUE(c.HasThisTag(EAttackTag::Critical));
    EXPECT_TRUE(c.RuntimeAdditionList.empty());
}

TEST(EffectRecordsTest, TriggerGroupsNameTheirDamageAttributeAndStates) {
    auto state = [](const std::string& key) {
        auto e = std::make_shared<EffectsUtilToActor>();
        e->BuffDebuffToHold = HoldingStatePreview{key, -1, -1};
        return e;
    };
    TriggerAndEffectsOnActor poison, dodge;
    poison.EffList.push_back(state("hs_actDebuff_poisoning"));
    dodge.EffList.push_back(state("hs_actBuff_dodge"));
    // A group that only applies poison counts as containing damage, although it has no attack; a
    // buff such as the dodge does not.
    EXPECT_TRUE(poison.IsContainDamageEffect());
    EXPECT_FALSE(dodge.IsContainDamageEffect());
    EXPECT_EQ(dodge.GetBuffDebuffName(), "hs_actBuff_dodge");
    // The key test ignores upper and lower case.
    EXPECT_TRUE(IsDebuffKey("HS_ACTDEBUFF_X"));

    TriggerAndEffectsOnActor fire;
    auto atLeast = std::make_shared<EffectsUtilToActor>();
    atLeast->AttPreview.emplace();
    atLeast->AttPreview->AtLeastDamageVal = 1;
    atLeast->AttPreview->AttAttribute = EAttackAttribute::Fire;
    auto plain = std::make_shared<EffectsUtilToActor>();
    plain->AttPreview.emplace();
    plain->AttPreview->AttAttribute = EAttackAttribute::Ice;  // no damage: not an attack
    // The ice effect comes first on purpose: it carries no damage and must be passed over, so the
    // attribute is taken from the fire attack behind it. A group without attacks falls back to
    // Physical.
    fire.EffList = {plain, atLeast};
    EXPECT_TRUE(fire.IsContainDamageEffect());
    EXPECT_EQ(fire.GetAttackAttribute(), EAttackAttribute::Fire);
    EXPECT_EQ(TriggerAndEffectsOnActor{}.GetAttackAttribute(), EAttackAttribute::Physical);

    // A null list is accepted and gives an empty result, so callers need not test for it first.
    EXPECT_FALSE(TriggerAndEffectsOnActor::GetSpTrgrContentsOnHitTarget(nullptr));
    auto sp = std::make_shared<EffectsUtilToActor>();
    sp->SpTriggerContents = std::vector{EffectsUtilToActor::ESpecificTriggerContent::SputteringP30};
    auto g = std::make_shared<TriggerAndEffectsOnActor>();
    g->TriggerAt = ETriggersOfActorTarget::AfterHitTarget;  // not looked at
    g->EffList = {sp, atLeast};
    // The same group stands in the list twice and its single content is collected twice, so
    // nothing is filtered as a duplicate. The effect without contents adds nothing.
    std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> groups{g, g};
    EXPECT_EQ(TriggerAndEffectsOnActor::GetSpTrgrContentsOnHitTarget(&groups)->size(), 2u);
}

TEST(EffectRecordsTest, ReceivedRecordsTheirSourceAndTheirNotifications) {
    // Without an executor the origin falls back to (0, 0). The record still comes with one group
    // holding no effects, so callers can fill in the first group directly.
    auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(nullptr);
    EXPECT_EQ(rec->ExeFromCrdnt, (Crdnt{0, 0}));
    EXPECT_FALSE(rec->Executor);
    ASSERT_EQ(rec->TriggerAndEffects.size(), 1u);
    const auto& g = *rec->TriggerAndEffects[0];
    EXPECT_EQ(g.TriggerAt, ETriggersOfActorTarget::OnHitTarget);
    EXPECT_EQ(g.TriggerForWho, ETriggerForWho::TargetActor);
    EXPECT_EQ(g.EffectFrom, EEffectFrom::Card);
    EXPECT_TRUE(g.EffList.empty());

    rec->TriggerAndEffects[0]->EffectFrom = EEffectFrom::Trap;
    EXPECT_TRUE(rec->IsFromTrap());
    EXPECT_FALSE(rec->IsFromBuffDebuff());
    auto luopan = std::make_shared<TriggerAndEffectsOnActor>();
    luopan->EffectFrom = EEffectFrom::Luopan;
    auto e = std::make_shared<EffectsUtilToActor>();
    e->ExtNTFToExecutor = CommClassWithStrParamsConf{"Dealer", "1"};
    // A notification with no class name is not valid, whatever its parameter says, and is left out
    // of the collected list.
    e->ExtNTFToExecutorBeforeEffRun = CommClassWithStrParamsConf{"", "skipped"};
    luopan->EffList.push_back(e);
    rec->TriggerAndEffects.push_back(luopan);
    // The matching group is the second one, so this question looks past the first.
    EXPECT_TRUE(rec->IsContainLuopanEff());
    EXPECT_EQ(rec->GetExtNTFList().size(), 1u);
    EXPECT_TRUE(rec->GetExtNTFBeforeEffRunList().empty());
    rec->TriggerAndEffects.clear();
    // With no groups left the source question answers false instead of reaching for a first
    // element.
    EXPECT_FALSE(rec->IsFromTrap());
}

TEST(EffectRecordsTest, PreviewsCountLossesAndExtraDamageComesOffDefenceFirst) {
    Creature::ReceiveActEffectPreview p;
    p.AddExtraDamageToDamagePreview(5);  // no damage preview: nothing
    EXPECT_FALSE(p.WillDie);
    p.ToExePreviewOnHit.DamagePreview = Creature::DamageEffectPreview{0, 6, 2, 4, 3, EAttackAttribute::Physical};
    // The extra 5 uses up exactly what the preview still had left, 2 and 3, so HP and defence both
    // end at 0 and WillDie turns true. The totals then cover the whole way from the values before
    // the hit: 6 HP and 4 defence.
    p.AddExtraDamageToDamagePreview(5);
    EXPECT_EQ(p.ToExePreviewOnHit.DamagePreview->DefenseValAfter, 0);
    EXPECT_EQ(p.ToExePreviewOnHit.DamagePreview->HPAfter, 0);
    EXPECT_TRUE(p.WillDie);
    EXPECT_EQ(p.CalculateTotalHPDamage(), 6);
    EXPECT_EQ(p.CalculateTotalDefenseValDamage(), 4);
    EXPECT_TRUE(p.IsDamageIntent());

    Creature::ReceiveActEffectPreview heal;
    // Regained HP counts as a positive change. The -2 shows up in neither of the two totals
    // checked here.
    heal.ToExePreviewOnHit.PrpRegenPreview = Creature::PropRegenPreview{3, -2, 0, 0};
    EXPECT_EQ(heal.GetTotalHPChange(), 3);
    EXPECT_EQ(heal.GetTotalDefenseValChange(), 0);
    EXPECT_FALSE(heal.IsAttackIntent());
    // A debuff alone turns the preview into an attack intent, even with no damage in it.
    heal.ToExePreviewOnHit.ActBuffDebuffList.push_back({"hs_actDebuff_weak", -1, -1});
    EXPECT_TRUE(heal.IsAttackIntent());
    EXPECT_FALSE(heal.CalculateWillDie(1));
    // At 0 HP the answer is yes although the preview would regain 3.
    EXPECT_TRUE(heal.CalculateWillDie(0));
}

TEST(EffectRecordsTest, RecordsLoadWithTheirDefaultsAndBadEnumerationsWarnNamingTheAsset) {
    LogCapture log(eng::LogLevel::Warning);
    // Two values are no known enumerators: the source 42 and the tag 99. Each gives one warning;
    // the source falls back to its default, while the tag is dropped from the list and the valid
    // one beside it stays.
    auto g = Read<TriggerAndEffectsOnActor>(R"({"TriggerAt": 1, "EffectFrom": 42, "EffList": [
        {"AttPreview": {"DamageConstVal": 3, "TagList": [1, 99], "RndConstDmgBeforeUse": [2, 4],
                        "RuntimeAdditionList": [{"SourceKey": "a", "DmgPercentAddition": 50}]},
         "BuffDebuffToHold": {"KeyName": "hs_actDebuff_onFire"}},
        {"PropChangePreview": {"Prop": 2, "RndConstValBeforeUse": [1, 5]}}, null]})");
    EXPECT_EQ(g.TriggerAt, ETriggersOfActorTarget::AfterHitTarget);
    EXPECT_EQ(g.EffectFrom, EEffectFrom::Card);  // 42 is no source
    EXPECT_EQ(g.TriggerForWho, ETriggerForWho::TargetActor);
    ASSERT_EQ(g.EffList.size(), 3u);
    const auto& att = *g.EffList[0]->AttPreview;
    EXPECT_EQ(att.GetRuntimeDamageConstVal(), 5);  // 3 + 1.5, and 1.5 goes to 2
    EXPECT_EQ(att.TagList, std::vector<EAttackTag>{EAttackTag::ArmorIgnore});
    EXPECT_EQ(att.RndConstDmgBeforeUse, (Crdnt{2, 4}));
    // The -1 is the default for an override that the text does not set.
    EXPECT_EQ(g.EffList[0]->BuffDebuffToHold->OvCountdownInt, -1);
    EXPECT_FALSE(g.EffList[0]->ActToRun);
    EXPECT_EQ(g.EffList[1]->PropChangePreview->Prop, EActorProp::WalkStepPoint);
    EXPECT_EQ(g.EffList[1]->PropChangePreview->RndConstValBeforeUse, (Crdnt{1, 5}));
    // A null entry stays in the list as a null pointer, so positions match the text and code
    // walking the effects has to expect it.
    EXPECT_EQ(g.EffList[2], nullptr);
    EXPECT_EQ(log.Count("Conf_Test/Effects"), 2) << log.Joined();
    EXPECT_TRUE(log.Has("TriggerAndEffectsOnActor.EffectFrom")) << log.Joined();

    auto d = Read<DrawCardActPreview>(R"({"DrawAmt": 2, "PickMethod": 1})");
    EXPECT_EQ(d.DrawAmt, 2);
    EXPECT_EQ(d.PickMethod, ECardPickMethod::Random);
    // With no dealer in the text the configuration has no class name and counts as not valid.
    EXPECT_FALSE(d.DealerAfterDraw.IsValidConf());
    auto x = Read<XPlayerCardPreview>(R"({"PutInto": 1, "Amount": 2})");
    EXPECT_EQ(x.PutInto, XPlayerCardPreview::EPutInto::HandCards);
    EXPECT_EQ(Read<HoldingStatePreview>("{}").OvEffectVal, -1);
    // Defaults differ between types: here a missing value means 1, not 0 or -1.
    EXPECT_EQ(Read<AttExeEffect>("{}").AttConstVal, 1);
}
