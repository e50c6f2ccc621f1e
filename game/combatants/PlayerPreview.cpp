// The player's previews of a card play: the step-attack bonus, the records of what the
// selection does to a target and to the player, the summed total the hand shows, the property
// previews on the creatures of the release zone (with the charge and pull extras) and the cost
// previews of the action-point bar and the threat display.
#include <algorithm>
#include <cmath>

#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayPreviews.h"
#include "game/combatants/TricksterThreatStart.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {

using TR = CardV3Def_TriggerAndRun;
using Group = std::shared_ptr<TriggerAndEffectsOnActor>;
using EffPtr = std::shared_ptr<EffectsUtilToActor>;

// Null cards are accepted here and in HasKey and simply answer false, so callers can pass the
// front of a selection without testing it first.
bool IsAttack(const std::shared_ptr<CardV3Define>& c) { return c && c->Base.MainType == ECardMainType::Attack; }
bool HasKey(const std::shared_ptr<CardV3Define>& c, const char* key) { return c && c->Base.LocNameKey == key; }

// A missing manager and a state that is not held both read as 0. The buff code relies on this: it
// tests for values above 0 and so adds no group for an absent buff.
int HSValue(const std::unique_ptr<HoldingStateMgr>& mgr, const std::string& key) {
    if (!mgr) return 0;
    auto hs = mgr->GetHSByKey(key);
    return hs ? hs->GetEffectValue() : 0;
}

// Only the attack part is filled in; the property change and the action series are left unset, so
// the summing code counts such an effect as damage only. The percentage is in whole points: 20
// means 20 percent more.
EffPtr AttEff(int constVal, int percent) {
    auto e = std::make_shared<EffectsUtilToActor>();
    e->AttPreview.emplace();
    e->AttPreview->DamageConstVal = constVal;
    e->AttPreview->DamagePercentAddition = percent;
    return e;
}

// The group is always addressed to TargetActor, even when it is built from a trigger meant for the
// executor. The group's target is whoever receives the record, and the total skips groups
// addressed to anyone else.
Group NewGroup(EEffectFrom from, ETriggersOfActorTarget at, const SharedRecordList<EffectsUtilToActor>& effs) {
    auto g = std::make_shared<TriggerAndEffectsOnActor>();
    g->TriggerForWho = ETriggerForWho::TargetActor;
    g->EffectFrom = from;
    g->TriggerAt = at;
    g->EffList = effs;
    return g;
}

Group OneAttGroup(EEffectFrom from, int constVal, int percent) {
    SharedRecordList<EffectsUtilToActor> effs;
    effs.push_back(AttEff(constVal, percent));
    return NewGroup(from, ETriggersOfActorTarget::OnHitTarget, effs);
}

// The parameters must be present as well as the class name, because ShowAllCorePropPreview reads
// the damage per cell from them.
bool IsChargeRun(const CardV3Define& c) {
    const auto& m = c.OvCardPlayMethod.ASWithActContainerToTarget;
    return m.ClassName == "AAS_MvAP_ChargeMoveAttack" && !m.StrParams.empty();
}

std::string CharactorName() {
    GameSessionData* run = GameCtrlQueries::Get().Session();
    return run ? run->CharactorNameKey : std::string();
}

// The creatures standing on a cell, in the grid's order.
std::vector<Creature*> CreaturesAt(::Crdnt c) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    return map ? map->GetAllOnFloorThingTypeHere<Creature>(c) : std::vector<Creature*>{};
}

// The living enemies standing on a cell of the placeable zone.
std::vector<Enemy*> EnemiesOnPlaceableCells(HSV3ZoneCtrl* zone) {
    // A null zone gives an empty list. Callers test for empty before an all_of, which would
    // otherwise be true with no enemy at all.
    std::vector<Enemy*> out;
    if (!zone) return out;
    for (const auto& info : zone->GetAllInfoInSlices())
        for (Creature* c : CreaturesAt(info.Crdnt))
            if (auto* e = dynamic_cast<Enemy*>(c); e && !e->HasDead()) out.push_back(e);
    return out;
}

// One such card anywhere in the selection turns the compass direction round for the whole play.
bool MovesToBack(const std::vector<std::shared_ptr<CardV3Define>>& cards) {
    return std::any_of(cards.begin(), cards.end(),
                       [](const auto& c) { return HasKey(c, "pc_c3_mdl_moveToBackAndKick"); });
}

// Whether the dealer accepts the attack from the player's cell towards the target's, or from
// the target towards the player for a move-to-back play.
bool CompassAccepts(const FengshuiDealer& d, ::Crdnt player, ::Crdnt target, bool back) {
    return back ? d.IsDirectionValid(target, player) : d.IsDirectionValid(player, target);
}

}  // namespace

// Gives one inner list per artifact that has something to add. Null effects and empty lists are
// dropped, so the caller can turn each inner list straight into a group of its own.
std::vector<std::vector<std::shared_ptr<EffectsUtilToActor>>> Player::GetLAEffectsOnCardPlay() const {
    std::vector<std::vector<std::shared_ptr<EffectsUtilToActor>>> out;
    LegendArtifactInventory* inv = LegendArtifactInventory::OfRun();
    if (!inv) return out;
    const CardList cards = GetAllSelectedCardOrItemCard();
    // A copy of the list: a dealer must not see the inventory change under it.
    const auto owned = inv->LAList;
    for (const auto& la : owned) {
        if (!la) continue;
        auto dealer = la->GetDealerOnCardPlay();
        if (!dealer) continue;
        auto result = dealer->GetEffects(cards);
        std::vector<std::shared_ptr<EffectsUtilToActor>> effs;
        for (const auto& e : result.EffOnActorList)
            if (e) effs.push_back(e);
        if (!effs.empty()) out.push_back(std::move(effs));
    }
    return out;
}

// The flat bonus for steps walked, given only when at least one selected card is an attack. The
// values of all held step states are summed, then multiplied by both step counters together:
// states of 2 and 3 with counters of 1 and 2 give 5 * 3 = 15 damage.
std::vector<std::shared_ptr<EffectsUtilToActor>> Player::GetExtraEffFromLogicHS() const {
    const CardList cards = GetAllSelectedCardOrItemCard();
    if (!LogicHSMgr || std::none_of(cards.begin(), cards.end(), IsAttack)) return {};
    const auto held = LogicHSMgr->GetAllHSByKey("hs_lgc_stepAddAtt");
    if (held.empty()) return {};
    int perStep = 0;
    for (const auto& hs : held)
        if (hs) perStep += hs->GetEffectValue();
    return {AttEff(perStep * (stepCntFromLastCardPlayCache + stepCntFromLastCardPlay), 0)};
}

// Builds a new record on each call, in the order card effects, artifacts, buffs, step bonus. Both
// GetTotalToShowEffectForActor and ShowAllCorePropPreview append their own groups to the result,
// so it must not be cached or shared between them.
std::shared_ptr<Creature::ToReceiveActEffect> Player::GetToTargetActorEffPreviewBySelectedCards() const {
    auto rec = std::make_shared<ToReceiveActEffect>();
    // This method is const but the record holds a non-const executor, hence the cast; nothing is
    // changed through it here.
    rec->Executor = const_cast<Player*>(this);
    rec->ExeFromCrdnt = Crdnt;
    const CardList cards = GetAllSelectedCardOrItemCard();
    for (const auto& card : cards) {
        if (!card) continue;
        const bool defCard = card->Base.MainType == ECardMainType::DefRegenImprove;
        for (const auto& tr : card->TriggerAndRunList) {
            if (!tr) continue;
            const bool toTarget = tr->TriggerCategory == TR::ETriggerCategory::TargetActor &&
                                  tr->TriggerForWho == ETriggerForWho::TargetActor;
            // A defence card works on its own player, so its effects on the executor while being
            // played are counted as target effects. Without this, the total shown for a defence
            // card would miss them.
            const bool defOnSelf = defCard && tr->TriggerCategory == TR::ETriggerCategory::PlayerCardPlaying &&
                                   tr->TriggerForWho == ETriggerForWho::ExecutorActor;
            if (toTarget || defOnSelf)
                rec->TriggerAndEffects.push_back(
                    NewGroup(EEffectFrom::Card, tr->TriggersOfActorTarget, tr->EffectsToActor));
        }
    }
    for (const auto& effs : GetLAEffectsOnCardPlay()) {
        SharedRecordList<EffectsUtilToActor> list;
        for (const auto& e : effs) list.push_back(e);
        rec->TriggerAndEffects.push_back(
            NewGroup(EEffectFrom::LegendArtifact, ETriggersOfActorTarget::OnHitTarget, list));
    }
    // The buffs look only at the first card of the selection: it must be an attack and not an
    // item. IsAttack is false for null, which keeps the IsItemCard call from being reached with no
    // card.
    const auto first = cards.empty() ? nullptr : cards.front();
    if (ActBuffDebuffHSMgr && IsAttack(first) && !first->IsItemCard()) {
        if (int anger = HSValue(ActBuffDebuffHSMgr, "hs_actBuff_anger"); anger > 0)
            rec->TriggerAndEffects.push_back(OneAttGroup(EEffectFrom::BuffAnger, anger, 0));
        if (int vip = HSValue(ActBuffDebuffHSMgr, "hs_actBuff_vip"); vip > 0)
            rec->TriggerAndEffects.push_back(OneAttGroup(EEffectFrom::BuffMoneyVIP, 0, vip));
        // Each point of combo is worth 10 percent, or 20 with the artifact: a combo of 3 adds 30
        // or 60 percent. It goes in as a percentage with no constant, so it scales the other
        // damage and adds nothing alone.
        if (int combo = HSValue(ActBuffDebuffHSMgr, "hs_actBuff_trickCombo"); combo > 0) {
            const int per = RunQueries::HasThisLA("la_c3_boss_doubleTrickComboEff") ? 20 : 10;
            rec->TriggerAndEffects.push_back(OneAttGroup(EEffectFrom::BuffTrickCombo, 0, combo * per));
        }
    }
    if (auto step = GetExtraEffFromLogicHS(); !step.empty()) {
        SharedRecordList<EffectsUtilToActor> effs;
        for (auto& e : step) effs.push_back(e);
        rec->TriggerAndEffects.push_back(NewGroup(EEffectFrom::LogicOfCard, ETriggersOfActorTarget::OnHitTarget, effs));
    }
    return rec;
}

// Takes every executor trigger whatever its category, unlike the target record, which also checks
// the category. Artifacts and buffs are not added here.
std::shared_ptr<Creature::ToReceiveActEffect> Player::GetToSelfActorEffPreviewBySelectedCards() const {
    auto rec = std::make_shared<ToReceiveActEffect>();
    for (const auto& card : GetAllSelectedCardOrItemCard()) {
        if (!card) continue;
        for (const auto& tr : card->TriggerAndRunList)
            if (tr && tr->TriggerForWho == ETriggerForWho::ExecutorActor)
                rec->TriggerAndEffects.push_back(
                    NewGroup(EEffectFrom::Card, tr->TriggersOfActorTarget, tr->EffectsToActor));
    }
    return rec;
}

// Flattens the target record into the numbers shown for the selection. Compass and extra-hit
// groups must be appended before the summing loop so that the percentages scale them too; the
// additions made after the rounding are deliberately plain constants in the code's arithmetic and
// are not scaled.
Player::TotalEffectToActorPreview Player::GetTotalToShowEffectForActor() const {
    TotalEffectToActorPreview total;
    auto rec = GetToTargetActorEffPreviewBySelectedCards();
    const CardList cards = GetAllSelectedCardOrItemCard();
    const auto first = cards.empty() ? nullptr : cards.front();
    const bool attackFirst = IsAttack(first);
    // The dealer list must not be empty, because the all_of over dealers further down would accept
    // every enemy if there were none.
    if (attackFirst && TricksterCtrl && TricksterCtrl->LuopanState == TricksterPlayerCtrl::ELuopanState::Ready &&
        !TricksterCtrl->CurrFengshuiDealerList().empty()) {
        const auto& dealers = TricksterCtrl->CurrFengshuiDealerList();
        const bool back = MovesToBack(cards);
        Map64Ctrl* map = StageCtrl::CurrentMap();
        const ::Crdnt hover = map ? map->MouseHoverCrdnt() : ::Crdnt{-1, -1};
        bool applies = false;
        // With the mouse over a floor cell other than the player's, one accepting dealer is
        // enough. If that fails, the placeable zone decides, and more strictly: it must hold a
        // living enemy, and every dealer must accept every enemy in it.
        if (map && map->GetFloorGOByCrdnt(hover) && hover != Crdnt &&
            std::any_of(dealers.begin(), dealers.end(),
                        [&](const auto& d) { return d && CompassAccepts(*d, Crdnt, hover, back); })) {
            applies = true;
        } else if (CoreActionPlacableHLZoneCtrl) {
            const auto enemies = EnemiesOnPlaceableCells(CoreActionPlacableHLZoneCtrl.Get());
            applies = !enemies.empty() && std::all_of(enemies.begin(), enemies.end(), [&](Enemy* e) {
                return std::all_of(dealers.begin(), dealers.end(),
                                   [&](const auto& d) { return d && CompassAccepts(*d, Crdnt, e->Crdnt, back); });
            });
        }
        if (applies) {
            for (const auto& d : dealers)
                if (d) total.LuopanAddDmg += d->EffVal;
            // The compass damage is kept in its own field and also pushed as a group, so it counts
            // in the summed damage as well.
            rec->TriggerAndEffects.push_back(OneAttGroup(EEffectFrom::Luopan, total.LuopanAddDmg, 0));
        }
    }
    if (attackFirst) {
        // Each of these cards adds twice its own constant damage, so one with 6 adds 12. This
        // holds only when every living enemy in the placeable zone has some negative state; a zone
        // without enemies adds nothing.
        int moreHits = 0;
        bool any = false;
        for (const auto& c : cards)
            if (HasKey(c, "pc_c1C_att_moreHitIfDebuff")) {
                any = true;
                moreHits += c->GetRuntimeConstAttDamageToTargetActor() * 2;
            }
        const auto enemies = EnemiesOnPlaceableCells(CoreActionPlacableHLZoneCtrl.Get());
        const bool allWeak = !enemies.empty() && std::all_of(enemies.begin(), enemies.end(), [](Enemy* e) {
            return e->ActBuffDebuffHSMgr && e->ActBuffDebuffHSMgr->IsAnyNegativeHS();
        });
        if (any && allWeak) rec->TriggerAndEffects.push_back(OneAttGroup(EEffectFrom::Card, moreHits, 0));
    }
    // Constants and percentages are gathered separately and combined once after the loop, so
    // percentages from different sources add up and do not multiply each other, and the order of
    // the groups does not matter.
    int damage = 0, percent = 0, defPercent = 0;
    for (const auto& g : rec->TriggerAndEffects) {
        if (!g || g->TriggerForWho != ETriggerForWho::TargetActor) continue;
        for (const auto& e : g->EffList) {
            if (!e) continue;
            if (e->AttPreview && e->AttPreview->IsValidAttEff()) {
                const AttEffPreview& a = *e->AttPreview;
                damage += a.GetRuntimeDamageConstVal();
                percent += a.DamagePercentAddition;
                // The flag is all this rate brings to the total; no amount for it is added to the
                // damage.
                if (a.DamageRcvrMaxHPRelRate >= 1) total.WithUncertainDamage = true;
                if (g->EffectFrom == EEffectFrom::LegendArtifact) {
                    total.LADmgAdd += a.GetRuntimeDamageConstVal();
                    total.LADmgPrcntAdd += a.DamagePercentAddition;
                }
                if (g->EffectFrom == EEffectFrom::BuffAnger) total.BuffAngerDmgAdd += a.GetRuntimeDamageConstVal();
                if (g->EffectFrom == EEffectFrom::BuffTrickCombo) total.TrickComboPercents += a.DamagePercentAddition;
            }
            if (e->PropChangePreview && e->PropChangePreview->Prop == EActorProp::DefenseVal) {
                const ActorPropChangePreview& pc = *e->PropChangePreview;
                // Any change type other than Reduce counts as a gain. The artifact share is
                // tracked for gains only.
                if (pc.ChangeType == EActorPropChangeType::Reduce) {
                    total.DefenseVal -= pc.GetRuntimeConst();
                } else {
                    total.DefenseVal += pc.GetRuntimeConst();
                    if (g->EffectFrom == EEffectFrom::LegendArtifact) total.LADefValAdd += pc.GetRuntimeConst();
                }
                defPercent += pc.PercentAddition;
            }
        }
    }
    // Damage 10 with 20 and 30 percent gives 10 + 5 = 15. Halves round to the even number: damage
    // 5 with 50 percent adds 2.5, rounded to 2, giving 7.
    total.ClearDamageVal =
        damage + RoundUtil::HalfToEven(static_cast<float>(percent) / 100.0f * static_cast<float>(damage));
    if (defPercent != 0)
        total.DefenseVal +=
            RoundUtil::HalfToEven(static_cast<float>(defPercent) / 100.0f * static_cast<float>(total.DefenseVal));
    const bool angry = ActBuffDebuffHSMgr && ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_anger");
    // For charge and pull cards the real damage depends on the distance to each creature, as
    // ShowAllCorePropPreview works out, so one total cannot be exact and is flagged instead.
    for (const auto& c : cards) {
        if (!c) continue;
        if ((HasKey(c, "pc_c1_throwBack") && angry) || IsChargeRun(*c) || HasKey(c, "pc_c1_pullAtt") ||
            HasKey(c, "pc_c2B_mthd_lightningChain"))
            total.WithUncertainDamage = true;
        // The defence of this card is read from the first effect of its second trigger, so the
        // order of its trigger list matters. It is added after the defence percentage and is not
        // scaled by it.
        if (HasKey(c, "pc_c1_attAndDefSelf") && c->TriggerAndRunList.size() > 1 && c->TriggerAndRunList[1] &&
            !c->TriggerAndRunList[1]->EffectsToActor.empty()) {
            const auto& e = c->TriggerAndRunList[1]->EffectsToActor.front();
            if (e && e->PropChangePreview) total.DefenseVal += e->PropChangePreview->ConstVal;
        }
        // The dealer's number is multiplied by the size of the whole selection: 4 with three cards
        // selected adds 12, on top of the already rounded damage. An unreadable parameter adds
        // nothing.
        if (HasKey(c, "pc_c1_defCardMakeCrossAtt"))
            if (auto dealer = c->GetExtraDealer())
                if (auto n = EffectParams::ReadInt(dealer->StrParams))
                    total.ClearDamageVal += *n * static_cast<int>(cards.size());
    }
    StageCtrl* stage = StageCtrl::Current();
    Enemy* boss = stage ? stage->GetBoss() : nullptr;
    if (attackFirst && boss && boss->NameKey == "e_boss_darkMageRampageB") total.VCounterDmg = true;
    // Adds up the guts the player would have after the play: the current countdown, what the cards
    // bring (negative sums are ignored) and 4 from the artifact when an attack play counts as
    // three or more cards. Holding 5, with cards bringing 3 and the artifact's 4, gives 12, which
    // reaches the 10 needed for the burst flag.
    if (CharactorName() == "Warrior_Hero") {
        auto guts = ActBuffDebuffHSMgr ? ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_guts") : nullptr;
        int g = guts ? guts->RuntimeCountdownInt : 0;
        int amt = 0;
        for (const auto& c : cards) {
            if (!c) continue;
            if (int n = c->GetSumCountdownOfHS("hs_actBuff_guts"); n >= 0) g += n;
            amt += c->Base.CardAsAmt;
        }
        if (RunQueries::HasThisLA("la_c1A_multiOffenseGainGuts") && attackFirst && amt >= 3) g += 4;
        if (g >= 10) total.GutsBurst = true;
    }
    return total;
}

// Replaces the list without hiding what is already shown. CancelAllCorePropPreview finds the
// creatures to clear through this same list, so it has to run first, as the item hover does;
// otherwise old previews stay on creatures that dropped out.
void Player::DetectCreatureToShowCorePropChangeTips(const std::vector<::Crdnt>& crdnts) {
    std::vector<eng::Ref<Creature>> found;
    for (const ::Crdnt c : crdnts)
        for (Creature* cr : CreaturesAt(c)) found.emplace_back(cr);
    toShowCorePropPreviewActors = std::move(found);
}

// Finds the enemies a crossing slash passes on the line from the player to the chosen cell, using
// the last release preview; without one the result is empty. It only returns them and does not add
// them to the previewed list.
std::vector<Creature*> Player::DetectExtraCreatureToShowCorePropChangeTips() const {
    std::vector<Creature*> out;
    if (!lastReleasePosPreview) return out;
    const ::Crdnt to = lastReleasePosPreview->PlaceAtCrdnt;
    for (const auto& c : GetAllSelectedCardOrItemCard()) {
        if (!IsAttack(c) || !c->OvActContainerAndZones.IsOverridePlaceZone ||
            c->OvActContainerAndZones.PlaceZoneParams.ZoneStyle != PlaceZoneParamsDefine::EZoneStyle::CrossingSlash)
            continue;
        const int dir = static_cast<int>(GridMapUtils::GetRelDirection(Crdnt, to));
        // The direction is cast to an axis direction just below, so values outside 0 to 3 must be
        // skipped.
        if (dir < 0 || dir > 3) continue;
        const float dx = static_cast<float>(to.x - Crdnt.x), dy = static_cast<float>(to.y - Crdnt.y);
        // The length is the straight distance in cells: from (2,3) to (6,3) it is 4.
        const int len = RoundUtil::HalfToEven(std::sqrt(dx * dx + dy * dy));
        for (const ::Crdnt cell :
             GridMapUtils::GetCrdntsAlongALineOfCross(static_cast<EAxisDirection>(dir), Crdnt, len, true))
            for (Creature* cr : CreaturesAt(cell))
                if (dynamic_cast<Enemy*>(cr) && std::find(out.begin(), out.end(), cr) == out.end()) out.push_back(cr);
    }
    return out;
}

// Needs DetectCreatureToShowCorePropChangeTips to have filled the list; with an empty list nothing
// is shown, not even the player's own effects. It builds the two records, adds the compass
// entries, previews each creature with its distance extras, and shows the player last.
void Player::ShowAllCorePropPreview() {
    if (toShowCorePropPreviewActors.empty()) return;
    auto self = GetToSelfActorEffPreviewBySelectedCards();
    auto target = GetToTargetActorEffPreviewBySelectedCards();
    const CardList cards = GetAllSelectedCardOrItemCard();
    // Charge values add up over the selected cards, while for pull cards a later readable entry
    // replaces the earlier one.
    int chargePerCell = 0, pullPercent = 0;
    for (const auto& c : cards) {
        if (!c) continue;
        if (IsChargeRun(*c))
            chargePerCell +=
                EffectParams::ReadInt(c->OvCardPlayMethod.ASWithActContainerToTarget.StrParams).value_or(0);
        if (HasKey(c, "pc_c1_pullAtt") && !c->TriggerAndRunList.empty() && c->TriggerAndRunList.front() &&
            !c->TriggerAndRunList.front()->EffectsToActor.empty()) {
            const auto& e = c->TriggerAndRunList.front()->EffectsToActor.front();
            if (e && e->ActSeriesToRun) {
                const auto parts = EffectParams::SplitList(e->ActSeriesToRun->StrParams);
                // The pull percentage is the fourth entry of the series' parameters. A shorter
                // list leaves the value alone, and an unreadable entry counts as 0.
                if (parts.size() > 3) pullPercent = EffectParams::ReadInt(parts[3]).value_or(0);
            }
        }
    }
    // The compass: the first previewed creature some dealer accepts brings that dealer's entries
    // into the records every creature's preview is made from.
    if (CharactorName() == "Trickster_FS" && TricksterCtrl &&
        TricksterCtrl->LuopanState == TricksterPlayerCtrl::ELuopanState::Ready && !cards.empty() &&
        IsAttack(cards.front())) {
        const bool back = MovesToBack(cards);
        bool found = false;
        // This must finish before the preview loop, because the entries go into the shared
        // records. It stops at the first match so that they are added once and not once per
        // creature.
        for (const auto& ref : toShowCorePropPreviewActors) {
            Creature* c = ref.Get();
            if (!c) continue;
            for (const auto& d : TricksterCtrl->CurrFengshuiDealerList()) {
                if (!d || !CompassAccepts(*d, Crdnt, c->Crdnt, back)) continue;
                for (const auto& g : d->GetTEAToTargetBeforeAtt(target.get(), c, this))
                    if (g) target->TriggerAndEffects.push_back(g);
                for (const auto& g : d->GetTEAToPlayerBeforeAtt(target.get(), c, this))
                    if (g) self->TriggerAndEffects.push_back(g);
                found = true;
                break;
            }
            if (found) break;
        }
    }
    auto show = [](Creature* c, ReceiveActEffectPreview& p) {
        // A dodged result actively hides the preview, so numbers from an earlier call do not stay
        // on the creature.
        if (p.Dodged) {
            PlayPreviews::Get().HidePropPreview(c);
            return;
        }
        PlayPreviews::Get().ShowPropPreview(c, p.GetTotalHPChange(), p.GetTotalDefenseValChange(), p.WillDie);
    };
    for (const auto& ref : toShowCorePropPreviewActors) {
        Creature* c = ref.Get();
        if (!c) continue;
        if (c == this) {
            for (const auto& g : target->TriggerAndEffects) self->TriggerAndEffects.push_back(g);
            continue;
        }
        const int dist = GridMapUtils::GetBlockCntDistance(Crdnt, c->Crdnt);
        auto rec = target;
        // The cell next to the player gives no charge bonus: at 3 per cell, distance 1 adds 0 and
        // distance 4 adds 3 * 3 = 9.
        if (chargePerCell > 0) {
            const int bonus = chargePerCell * (dist - 1);
            if (bonus >= 1) {
                // Only this creature's record carries its charge.
                rec = std::make_shared<ToReceiveActEffect>(*target);
                rec->TriggerAndEffects.push_back(OneAttGroup(EEffectFrom::Card, bonus, 0));
            }
        }
        // Each request made with true here is matched by one with false in
        // CancelAllCorePropPreview.
        PlayPreviews::Get().RequestHUDProps(c, true);
        ReceiveActEffectPreview p = c->CalculateToRcvActEffectPreview(*rec);
        // The pull extra is a share of this creature's own computed damage, so it can only be
        // added after the preview is calculated. With 50 percent, damage 12 and distance 3 it is 6
        // * 2 = 12. The artifact raises the share to at least 10 before the distance is applied,
        // which would make it 20. A negative product is dropped.
        if (pullPercent > 0 && !p.Dodged && p.ToExePreviewOnHit.DamagePreview) {
            int extra =
                RoundUtil::HalfToEven(static_cast<float>(pullPercent) *
                                      static_cast<float>(p.ToExePreviewOnHit.DamagePreview->DamageVal) / 100.0f);
            if (RunQueries::HasThisLA("la_leastBeBlowAwayAtt") && extra < 10) extra = 10;
            extra *= dist - 1;
            if (extra >= 0) {
                p.AddExtraDamageToDamagePreview(extra == 0 ? 1 : extra);
                // The death flag was worked out before the extra damage was added, so it has to be
                // calculated again from the current HP.
                p.CalculateWillDie(c->HPCurr);
            }
        }
        show(c, p);
    }
    // The player comes after the loop because the loop may still add the target groups to this
    // record when the player is among the previewed creatures.
    if (!self->TriggerAndEffects.empty()) {
        ReceiveActEffectPreview p = CalculateToRcvActEffectPreview(*self);
        show(this, p);
    }
}

// The player's preview is hidden even when the player is not in the list, since
// ShowAllCorePropPreview can show it from the self record alone. The list ends empty, so a
// repeated call touches only the player.
void Player::CancelAllCorePropPreview() {
    for (const auto& ref : toShowCorePropPreviewActors) {
        Creature* c = ref.Get();
        if (!c || c == this) continue;
        PlayPreviews::Get().RequestHUDProps(c, false);
        PlayPreviews::Get().HidePropPreview(c);
    }
    PlayPreviews::Get().HidePropPreview(this);
    toShowCorePropPreviewActors = {};
}

void Player::RefreshAPCostPreview() {
    // No selection at all is treated like an empty one, so the cost preview is set back to 0 and
    // does not keep its last value.
    const CardList selected = FightDeck::CurrentSelection().value_or(CardList{});
    PlayPreviews& previews = PlayPreviews::Get();
    previews.PreviewAPCost(selected.empty() ? 0 : GetTotalAPCostOfCards(selected));
    if (!TricksterCtrl) return;
    const int threat = TricksterCtrl->GetThreat();
    const int start = TricksterEffStartVal(*TricksterCtrl);
    // With nothing selected the threat display is still refreshed, with a change of 0 and the
    // second flag off, which clears the preview of an earlier selection.
    if (selected.empty()) {
        previews.PreviewThreat(threat, threat >= start, 0, false);
        return;
    }
    const int change = GetTotalThreatOfCards(selected);
    // The two flags compare the threat with the start value before and after the play: threat 6,
    // change 3 and start 8 give false, then true.
    previews.PreviewThreat(threat, threat >= start, change, change + threat >= start);
}
