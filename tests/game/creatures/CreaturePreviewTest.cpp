// What a record would do to a creature, with the creature's damage modifiers.
#include <functional>

#include "game/creatures/CreatureArtifactFilters.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/support/FightFixture.h"

using namespace life;
using ETrend = HoldingStateInfo_Base::ETrend;

// The fixture gives the damage tests a plain target, enemyA with 20 of 20 HP and no defence, so
// that HP lost equals damage dealt unless a case changes something. Its members are public because
// the setup functions in the table reach them through a CreaturePreviewTest reference, which
// protected access would not allow from a test's derived class.
class CreaturePreviewTest : public FightFixture {
public:
    void SetUp() override {
        FightFixture::SetUp();
        // The base SetUp has to run first, since enemyA belongs to the fight it builds. The loops
        // below call SetUp again for each case, and target then points into the new fight.
        target = enemyA;
        target->HPMax = 20;
        target->HPCurr = 20;
        target->DefenseVal = 0;
    }
    HoldingStateMgr* Act() { return target->ActBuffDebuffHSMgr.get(); }
    Creature* target = nullptr;
};

TEST_F(CreaturePreviewTest, DamageModifiersGiveTheNumbersOfTheTable) {
    // A row gives the state of the target, the effects of one hit, and the numbers of the preview.
    // An empty setup leaves the target as the fixture made it.
    struct Case {
        const char* what;
        std::function<void(CreaturePreviewTest&)> setup;
        std::vector<Eff> effs;
        int damageVal, hpAfter, defAfter;
    };
    // Returns a setup function that sets the defence, with the number captured by value so that it
    // outlives this call.
    auto def = [](int d) { return [d](CreaturePreviewTest& t) { t.target->DefenseVal = d; }; };
    const std::vector<Case> cases = {
        {"only armour on defence 4", def(4), {Att(10, {EAttackTag::OnlyDmgArmor})}, 10, 20, 0},
        {"only armour on no defence", def(0), {Att(10, {EAttackTag::OnlyDmgArmor})}, 10, 20, 0},
        {"debuff bonus triples",
         [](CreaturePreviewTest& t) { Give(t.Act(), "hs_actDebuff_poisoning", 3, 2); },
         {Att(5, {EAttackTag::DoubleIfDebuff})},
         15,
         5,
         0},
        {"debuff bonus when the hit gives one",
         nullptr,
         {Att(5, {EAttackTag::DoubleIfDebuff}), State("hs_actDebuff_poisoning", 2)},
         15,
         5,
         0},
        {"double on armour", def(1), {Att(5, {EAttackTag::DoubleIfArmored})}, 10, 11, 0},
        {"triple on armour", def(1), {Att(5, {EAttackTag::TripleIfArmored})}, 15, 6, 0},
        {"reduce 50 and increase 25",
         [](CreaturePreviewTest& t) {
             // The two rates are summed before they are applied: 50 off and 25 on leave a quarter
             // off, so 10 becomes 7.5 and rounds to the even 8. Applied one after the other they
             // would give 6.25.
             Give(t.Act(), "hs_actBuff_reduceDmg", 50, 2);
             Give(t.Act(), "hs_envDebuff_increaseDmg", 25);
         },
         {Att(10)},
         8,
         12,
         0},
        {"no death caps a hit of 7",
         [](CreaturePreviewTest& t) { Give(t.Act(), "hs_actBuff_noDeath", -1, 2); },
         {Att(7)},
         7,
         19,
         0},
        {"no death and a hit of 1",
         [](CreaturePreviewTest& t) { Give(t.Act(), "hs_actBuff_noDeath", -1, 2); },
         {Att(1)},
         1,
         19,
         0},
        {"knife in the body adds 6 to a throw",
         [](CreaturePreviewTest& t) { Give(t.Act(), "hs_actDebuff_returnThrowingKnife", 1, -1, ETrend::Negative); },
         {Att(5, {EAttackTag::ThrowingKnife})},
         11,
         9,
         0},
        {"knife bonus scaled by the rate",
         [](CreaturePreviewTest& t) {
             // The knife's 6 joins the 5 before the rate works, so the reduction is taken from 11.
             // Halving only the 5 would give a different number.
             Give(t.Act(), "hs_actDebuff_returnThrowingKnife", 1, -1, ETrend::Negative);
             Give(t.Act(), "hs_actBuff_reduceDmg", 50, 2);
         },
         {Att(5, {EAttackTag::ThrowingKnife})},
         5,  // 11 - 5.5, the half to the even 6
         15,
         0},
        {"pulling out two knives",
         [](CreaturePreviewTest& t) {
             // The two knives are held under separate keys, and the bonus counts both.
             Give(t.Act(), "hs_actDebuff_returnThrowingKnife", 1, -1, ETrend::Negative);
             Give(t.Act(), "hs_actDebuff_returnThrowingKnife2", 1, -1, ETrend::Negative);
         },
         {Att(3, {EAttackTag::PullOutKnifePlus})},
         17,  // 3 + 7 x 2
         3,
         0},
        {"trap-mark strike scaled by the rate",
         [](CreaturePreviewTest& t) {
             // The mark brought by the hit itself counts with the 2 already held, so the strike
             // works with 3 marks although the new one is not held yet.
             Give(t.Act(), "hs_actDebuff_trapHitMark", 2, -1, ETrend::Negative);
             Give(t.Act(), "hs_actBuff_reduceDmg", 50, 2);
         },
         {Att(4, {EAttackTag::TrapHitMarkStrike}), State("hs_actDebuff_trapHitMark", -1, 1)},
         13,  // 4 + (1 + 2) x 7 = 25, less 12.5 -> 12
         7,
         0},
        {"armour ignored through inductive marking",
         [](CreaturePreviewTest& t) {
             // The tag passes the armour by while the marking is held: all 4 land on the HP, 20 to
             // 16, and the defence stays at 5. Without the marking state the armour would have a
             // say.
             t.target->DefenseVal = 5;
             Give(t.Act(), "hs_actDebuff_inductiveMarking", 1, -1, ETrend::Negative);
         },
         {Att(4, {EAttackTag::ArmorIgnoreIfIndMark})},
         4,
         16,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh fight, so states and defence from one row cannot reach the next.
        // The setup function must come after this call, which resets the target.
        SetUp();
        if (c.setup) c.setup(*this);
        auto p = target->CalculateToRcvActEffectPreview(*MakeRec(player, c.effs));
        ASSERT_TRUE(p.ToExePreviewOnHit.DamagePreview);
        const auto& d = *p.ToExePreviewOnHit.DamagePreview;
        // DamageVal is the hit before defence and before the no-death cap. On defence 1 a doubled
        // 5 shows 10 while the HP falls by 9 to 11, and under no death a hit of 7 shows 7 while
        // the HP falls by 1 to 19.
        EXPECT_EQ(d.DamageVal, c.damageVal);
        EXPECT_EQ(d.HPAfter, c.hpAfter);
        EXPECT_EQ(d.DefenseValAfter, c.defAfter);
        TearDown();
    }
}

// The hatred mark's rate (a tenth of the mark, for its giver's blows) and force body's half off a
// strike back, each on a hit whose product lands on a half: the half goes to the even neighbour.
TEST_F(CreaturePreviewTest, TheHatredMarkAndForceBodyRatesRoundHalvesToEven) {
    // The sender kind matters as much as the state here: force body works against a strike back
    // only, and the mark only for blows from the one who gave it.
    struct Case {
        const char* what;
        const char* state;
        bool markByTheStriker;
        EEffectFrom from;
        int hit, damageVal;
    } cases[] = {
        {"mark 5 on 5: 2.5 adds 2", "hs_actDebuff_hatredMark", true, EEffectFrom::Card, 5, 7},
        {"mark 5 on 7: 3.5 adds 4", "hs_actDebuff_hatredMark", true, EEffectFrom::Card, 7, 11},
        {"a mark another gave adds nothing", "hs_actDebuff_hatredMark", false, EEffectFrom::Card, 5, 5},
        {"force body on a strike back of 5: 2.5 takes 2", "hs_actBuff_forceBody", false, EEffectFrom::StrikeBack, 5, 3},
        {"force body on a strike back of 7: 3.5 takes 4", "hs_actBuff_forceBody", false, EEffectFrom::StrikeBack, 7, 3},
        {"force body on a card's blow takes nothing", "hs_actBuff_forceBody", false, EEffectFrom::Card, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // For the mark, the value 5 means a rate of 0.5, so a hit of 5 gains 2.5, rounded to 2,
        // and a hit of 7 gains 3.5, rounded to 4.
        Give(Act(), c.state, 5, -1, ETrend::Negative);
        // Rows with force body hold no mark, so the lookup finds nothing and no giver is set.
        if (auto mark = Act()->GetHSByKey("hs_actDebuff_hatredMark"))
            mark->OFTGiver = eng::Ref<OnFloorThing>(c.markByTheStriker ? static_cast<OnFloorThing*>(player) : enemyB);
        auto p = target->CalculateToRcvActEffectPreview(*MakeRec(player, {Att(c.hit)}, c.from));
        ASSERT_TRUE(p.ToExePreviewOnHit.DamagePreview);
        EXPECT_EQ(p.ToExePreviewOnHit.DamagePreview->DamageVal, c.damageVal);
        // With no defence the HP falls by exactly the damage shown.
        EXPECT_EQ(p.ToExePreviewOnHit.DamagePreview->HPAfter, 20 - c.damageVal);
        TearDown();
    }
}

TEST_F(CreaturePreviewTest, ShareOfMaximumHPRoundsHalfToEvenThenThePercentAddition) {
    // A tenth of 35 is 3.5, a half whose even neighbour is 4.
    target->HPMax = target->HPCurr = 35;
    auto rel = Att(0);
    rel->AttPreview->DamageRcvrMaxHPRelRate = 10;
    EXPECT_EQ(
        target->CalculateToRcvActEffectPreview(*MakeRec(player, {rel})).ToExePreviewOnHit.DamagePreview->DamageVal, 4);
    // The record shares this effect, so the change shows in the next preview. The share is rounded
    // before the addition: 4 and a half more is 6, while 3.5 x 1.5 = 5.25 would have ended at 5.
    rel->AttPreview->DamagePercentAddition = 50;
    EXPECT_EQ(
        target->CalculateToRcvActEffectPreview(*MakeRec(player, {rel})).ToExePreviewOnHit.DamagePreview->DamageVal, 6);
}

TEST_F(CreaturePreviewTest, DeathDodgeTransferAndExecutorOnlyGroups) {
    // One HP and no defence make a hit of 1 just enough to bring the HP to 0, which already counts
    // as dying.
    target->HPCurr = 1;
    auto kill = target->CalculateToRcvActEffectPreview(*MakeRec(player, {Att(1)}));
    EXPECT_TRUE(kill.WillDie);
    EXPECT_FALSE(kill.Dodged);

    target->HPCurr = 20;
    // Both states are held together to show that a dodge does not hide the transfer: the preview
    // sets both flags for the same hit.
    Give(Act(), "hs_actBuff_dodge", -1, 1);
    Give(Act(), "hs_actBuff_damageTransfer", 50);
    auto held = target->CalculateToRcvActEffectPreview(*MakeRec(player, {Att(3)}));
    EXPECT_TRUE(held.Dodged);
    EXPECT_TRUE(held.IsDamageTransfered);
    // No damage: neither dodged nor transferred.
    auto debuff = target->CalculateToRcvActEffectPreview(*MakeRec(player, {State("hs_actDebuff_poisoning", 2)}));
    EXPECT_FALSE(debuff.Dodged);
    EXPECT_FALSE(debuff.IsDamageTransfered);

    // Groups for the executor do nothing to another creature.
    auto own = target->CalculateToRcvActEffectPreview(*MakeRec(player, {Att(9), State("hs_actDebuff_poisoning", 2)},
                                                               EEffectFrom::Card, ETriggerForWho::ExecutorActor));
    // The group is skipped as a whole, so neither its damage nor its poisoning reaches the
    // preview, and no death is foretold.
    EXPECT_FALSE(own.ToExePreviewOnHit.DamagePreview);
    EXPECT_TRUE(own.ToExePreviewOnHit.ActBuffDebuffList.empty());
    EXPECT_FALSE(own.WillDie);
    // ... but do when the executor settles them itself.
    auto self = target->CalculateToRcvActEffectPreview(
        *MakeRec(target, {Att(9)}, EEffectFrom::Card, ETriggerForWho::ExecutorActor));
    // Here the target is its own executor, so the same kind of group applies in full.
    ASSERT_TRUE(self.ToExePreviewOnHit.DamagePreview);
    EXPECT_EQ(self.ToExePreviewOnHit.DamagePreview->DamageVal, 9);
}

TEST_F(CreaturePreviewTest, ArtifactFiltersSeeThePreviewBeforeTheNoDeathCap) {
    Give(Act(), "hs_actBuff_noDeath", -1, 2);
    // The filter checks what it is handed, the creature being previewed and a record, and then
    // lowers the HP in the preview, so that its place in the order of steps can be read from the
    // result.
    struct FiveOff final : CreatureArtifactFilters {
        Creature* expected = nullptr;
        int calls = 0;
        void FilterDamagePreview(CreatureDamageEffectPreview& p, Creature* c,
                                 const CreatureToReceiveActEffect* rec) override {
            ++calls;
            EXPECT_EQ(c, expected);
            EXPECT_NE(rec, nullptr);
            p.HPAfter -= 5;
        }
    } filter;
    filter.expected = target;
    const int& calls = filter.calls;
    // Use is handed the address of a local object, so it has to be cleared with a null before the
    // test ends; a later preview would otherwise call into a dead filter.
    CreatureArtifactFilters::Use(&filter);
    auto p = target->CalculateToRcvActEffectPreview(*MakeRec(player, {Att(1)}));
    CreatureArtifactFilters::Use(nullptr);
    EXPECT_EQ(calls, 1);
    // 20 less 1 is 19, the filter makes it 14, and the cap then allows a loss of 1 only, so 19
    // comes back. A filter running after the cap would leave 14.
    EXPECT_EQ(p.ToExePreviewOnHit.DamagePreview->HPAfter, 19);
}

TEST_F(CreaturePreviewTest, PropertyPreviews) {
    target->walkStepPointRuntime = 4;
    target->HPMax = 30;
    // Builds one property change: c is the constant part, rel a percentage of a base value, and
    // pct a percentage put on top of the sum of both.
    auto prop = [](EActorPropChangeType t, EActorProp p, int c, int rel = 0, int pct = 0) {
        auto e = std::make_shared<EffectsUtilToActor>();
        e->PropChangePreview.emplace();
        e->PropChangePreview->ChangeType = t;
        e->PropChangePreview->Prop = p;
        e->PropChangePreview->ConstVal = c;
        e->PropChangePreview->MaxValRelPercentRate = rel;
        e->PropChangePreview->PercentAddition = pct;
        return e;
    };
    using T = EActorPropChangeType;
    using P = EActorProp;
    auto reduce = target->GetPropReducePreview(
        {prop(T::Reduce, P::AP, 1), prop(T::Reduce, P::WalkStepPoint, 0, 100), prop(T::Reduce, P::HP, 9)});
    EXPECT_EQ(reduce.APReduceVal, 1);
    // The whole of the walk points, 100 percent, comes to the 4 that the target was given above.
    EXPECT_EQ(reduce.WalkStepPointReduceVal, 4);
    // HP: 5 + 10 % of 30 = 8, + 50 % = 12; defence: 25 % of the 6 left = 1.5 -> 2.
    auto regen = target->GetPropRegenPreview(
        0, 6, {prop(T::Regeneration, P::HP, 5, 10, 50), prop(T::Regeneration, P::DefenseVal, 0, 25)});
    EXPECT_EQ(regen.HPRegenVal, 12);
    // The base is the 6 passed to the call and not the target's own defence, which SetUp put at 0.
    EXPECT_EQ(regen.DefenseValRegenVal, 2);
}
