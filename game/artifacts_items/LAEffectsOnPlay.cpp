/*
 * Computes what artifacts add to a card play, to a damage preview and at the turn's end. The
 * card-play members only inspect the selected cards and hand back a result, empty or with a single
 * effect, and leave the fight untouched. The damage filter rewrites the preview it is given, and
 * RunArtifactDamageFilters is the one entry that runs the filters of the whole inventory. The
 * turn-end members return nothing and act on the player directly or through LAEffectSteps.
 */
#include "game/artifacts_items/LAEffectsOnPlay.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/artifacts_items/LAEffectSteps.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/creatures/CreatureArtifactFilters.h"
#include "game/creatures/CreatureRecords.h"
#include "game/creatures/EffectRecords.h"
#include "game/holding_states/HSDealerSteps.h"

namespace {
using Steps = LAEffectSteps;
using CardList = LAEffectOnCardPlay::CardList;

// Sums CardAsAmt instead of counting entries, so one card with an amount of 3 weighs as much as
// three cards of 1.
int AmountOf(const CardList& cards, ECardMainType type) {
    int sum = 0;
    for (const auto& c : cards)
        if (c && c->Base.MainType == type) sum += c->Base.CardAsAmt;
    return sum;
}

// 3 cards: the base amount; more: times the base, single precision, halves to even.
int MultiAmount(int cards, int atAmt3, float timesAt4) {
    if (cards == 3) return atAmt3;
    // The result does not grow past the fourth card: base 3 with factor 1.5 is 4.5, rounded to 4,
    // for 4 cards and for 7 alike.
    if (cards > 3) return static_cast<int>(std::nearbyintf(timesAt4 * static_cast<float>(atAmt3)));
    return 0;
}

LAEffectResultOnCardPlay One(std::shared_ptr<EffectsUtilToActor> eff) {
    LAEffectResultOnCardPlay r;
    r.EffOnActorList.push_back(std::move(eff));
    return r;
}

std::shared_ptr<EffectsUtilToActor> PercentAtt(int percent) {
    // The attack is made with an amount of 0, so the percentage is all this effect brings.
    auto eff = HSDealerSteps::Att(0);
    eff->AttPreview->DamagePercentAddition = percent;
    return eff;
}

std::shared_ptr<EffectsUtilToActor> StateFor(const std::string& key, int countdown) {
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->BuffDebuffToHold = HoldingStatePreview{key, countdown, -1};
    return eff;
}
}  // namespace

// ---- card play ----

void LAECP_FirstMdlExtraDmgPrcnt::ParseParams(const Param3Types& p) {
    LAEffectOnCardPlay::ParseParams(p);
    addPercent = p.IntParam;
}
LAEffectResultOnCardPlay LAECP_FirstMdlExtraDmgPrcnt::GetEffects(const CardList& selectedCards) {
    Player* p = Steps::FightPlayer();
    // The list of model cards played this fight must still be empty, so the effects have to be
    // asked for before the current play is entered there.
    if (selectedCards.empty() || !p || !p->PlayedMdlCardsThisFight.empty() ||
        Steps::CountAttackModels(selectedCards) < 1)
        return {};
    return One(PercentAtt(addPercent));
}

void LAECP_LowHPAddDmgPercent::ParseParams(const Param3Types& p) {
    LAEffectOnCardPlay::ParseParams(p);
    percentAdd = p.IntParam;
}
LAEffectResultOnCardPlay LAECP_LowHPAddDmgPercent::GetEffects(const CardList& selectedCards) {
    Player* p = Steps::FightPlayer();
    // A maximum of 0 is ruled out before the rate is read. A rate of exactly 0.25 still qualifies.
    if (!p || p->HasDead() || p->GetHPMax() <= 0 || p->GetHPFillRate() > 0.25f) return {};
    // The first selected card alone decides whether the play counts as an attack.
    if (selectedCards.empty() || !selectedCards.front() || selectedCards.front()->Base.MainType != ECardMainType::Attack)
        return {};
    return One(PercentAtt(percentAdd));
}

LAEffectResultOnCardPlay LAECP_MultiAttCardAddHSCD::GetEffects(const CardList& selectedCards) {
    // The state key and its countdown come straight from orgParam; a countdown of 0 or less
    // switches the effect off.
    if (AmountOf(selectedCards, ECardMainType::Attack) < 3 || orgParam.IntParam <= 0) return {};
    return One(StateFor(orgParam.StrParam, orgParam.IntParam));
}

void LAECP_MultiAttCardDmg::ParseParams(const Param3Types& p) {
    LAEffectOnCardPlay::ParseParams(p);
    addAtAmt3 = p.IntParam;
    timesAt4 = p.FloatParam;
}
LAEffectResultOnCardPlay LAECP_MultiAttCardDmg::GetEffects(const CardList& selectedCards) {
    // With the defaults 2 and 2.0, attack amounts of 2, 3 and 4 give 0, 2 and 4 damage.
    const int amount = MultiAmount(AmountOf(selectedCards, ECardMainType::Attack), addAtAmt3, timesAt4);
    // Covers both too few cards and a configured amount that is zero or negative, so no empty
    // attack is returned.
    if (amount <= 0) return {};
    return One(HSDealerSteps::Att(amount));
}

void LAECP_MultiAttCardGuts::ParseParams(const Param3Types& p) {
    LAEffectOnCardPlay::ParseParams(p);
    addAtAmt3 = p.IntParam;
}
LAEffectResultOnCardPlay LAECP_MultiAttCardGuts::GetEffects(const CardList& selectedCards) {
    if (AmountOf(selectedCards, ECardMainType::Attack) < 3) return {};
    // The configured amount goes in as the state's countdown, and it is the same for 3 cards or
    // more.
    return One(StateFor("hs_actBuff_guts", addAtAmt3));
}

void LAECP_MultiDefCardAddDef::ParseParams(const Param3Types& p) {
    LAEffectOnCardPlay::ParseParams(p);
    addAtAmt3 = p.IntParam;
    timesAt4 = p.FloatParam;
}
LAEffectResultOnCardPlay LAECP_MultiDefCardAddDef::GetEffects(const CardList& selectedCards) {
    // Same scale as LAECP_MultiAttCardDmg, but counted over DefRegenImprove cards and paid out as
    // defence.
    const int amount = MultiAmount(AmountOf(selectedCards, ECardMainType::DefRegenImprove), addAtAmt3, timesAt4);
    if (amount <= 0) return {};
    return One(HSDealerSteps::Regen(EActorProp::DefenseVal, amount));
}

// ---- the damage filter ----

void LAEDF_LowDmgToLower::FilterEffectPreview(CreatureDamageEffectPreview& preview, Creature* c,
                                              const CreatureToReceiveActEffect* recEff) {
    if (!dynamic_cast<Player*>(c)) return;
    // Damage the player deals to itself stays as it is. Without a recEff the source is unknown,
    // and the hit is treated as coming from someone else.
    if (recEff && recEff->Executor.Get() == static_cast<OnFloorThing*>(c)) return;
    const int loss = preview.HPBefore - preview.HPAfter;
    // With maxDmg 5 and 20 HP, a loss of 4 ends at 19 instead of 16, while a loss of 6 passes
    // unchanged. Healing and zero loss leave here too.
    if (loss <= 0 || loss > maxDmg) return;
    preview.HPAfter = preview.HPBefore < 1 ? 0 : preview.HPBefore - 1;
    // The shipped artifact's icon, whichever artifact owns the filter.
    LegendArtifactHooks::PlayIconAnim("la_reduceLowDmg");
}

// ---- the turn's end ----

void LAEPRE_AddHSBHasHSA::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p || p->HasDead()) return;
    const auto pieces = Steps::Pieces(orgParams.StrParam, 4);
    const auto val = pieces ? Steps::ToInt((*pieces)[2]) : std::nullopt;
    const auto countdown = pieces ? Steps::ToInt((*pieces)[3]) : std::nullopt;
    // The parameter is parsed on each run and before the state is looked for, so a malformed one
    // is logged even when the player does not hold hsA.
    if (!val || !countdown) {
        eng::Log::Error("LAEPRE_AddHSBHasHSA of " + (Owner ? Owner->Key : std::string("(no artifact)")) +
                        ": needs \"hsA;hsB;value;countdown\", got \"" + orgParams.StrParam + "\"; nothing added");
        return;
    }
    // The first piece is only a condition; the second is the state that gets added, with the third
    // as value and the fourth as countdown.
    if (!p->IsHoldingActBuffDebuff((*pieces)[0])) return;
    Steps::AddState(p, p, (*pieces)[1], *val, *countdown);
}

void LAEPRE_CheckAndGetDef::ParseParams(const Param3Types& p) {
    LAEffectDealer::ParseParams(p);
    def = p.IntParam;
}
void LAEPRE_CheckAndGetDef::RunEffects() {
    Player* p = Steps::FightPlayer();
    // Only a defence of exactly 0 is topped up; a single remaining point is enough to get nothing.
    if (!p || p->DefenseVal != 0) return;
    p->AddDefenseVal(def);
    PlayEffAnim();
}

void LAEPRE_CountStepSave::RunEffects() {
    Player* p = Steps::FightPlayer();
    // The stay dealer is reached through the owning artifact; without an owner or a stay dealer
    // the count is dropped.
    LAStayDealer* stay = Owner ? Owner->RuntimeStayDealerInStage.Get() : nullptr;
    if (!p || !stay) return;
    Param3Types steps;
    steps.IntParam = p->StepCntFromTurnStart();
    stay->ParseParamsOut(steps);
}

void LAEPRE_NoMoveAddMP::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p || p->StepCntFromTurnStart() != 0) return;
    // Booked as an increment, so several such artifacts add up for the next turn.
    ++p->apExtraAddNextTurn;
    PlayEffAnim();
}

void LAEPRE_NoMoveDrawCard::RunEffects() {
    Player* p = Steps::FightPlayer();
    if (!p || p->StepCntFromTurnStart() != 0) return;
    Steps::ExtraDraw(1);
    PlayEffAnim();
}

// ---- every creature's damage preview ----

namespace {
class RunDamageFilters final : public CreatureArtifactFilters {
public:
    void FilterDamagePreview(CreatureDamageEffectPreview& preview, Creature* c,
                             const CreatureToReceiveActEffect* recEff) override {
        // Looked up on each call, so the object needs no update when a run starts or ends; without
        // a run the preview stays as it was. The filters work in a chain, each one seeing the
        // preview as the earlier ones left it.
        const LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun();
        if (!inventory) return;
        // A copy: a filter must not see the inventory change under it.
        for (const auto& la : std::vector(inventory->LAList))
            if (auto filter = la ? la->GetDealerFilterDamagePreview() : nullptr)
                filter->FilterEffectPreview(preview, c, recEff);
    }
};
}  // namespace

CreatureArtifactFilters& RunArtifactDamageFilters() {
    // One stateless object, made at the first call and kept until the program ends, so callers may
    // hold on to the reference.
    static RunDamageFilters filters;
    return filters;
}
