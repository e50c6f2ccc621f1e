/*
 * Runs the extra actions of a played card: Parse turns the card's text parameter into fields, and
 * DealCardPlay later acts on those fields, doing nothing when `bad` is set. The actions change
 * cards in place through shared pointers, so a change made here is seen wherever the same card
 * object is held. Cards that go to the hand are first taken out of their pile or freshly made,
 * then passed to hand::Insert with a callback that ends the insertion, and the displayed costs or
 * pile counts are refreshed last. Picker members split this in two: DealCardPlay gathers
 * candidates, and LetTheCardToHand finishes once a card is chosen, possibly much later. The piles,
 * the hand and the player's LastPlayedCards are shared state, so they are looked up anew at each
 * step and not stored.
 */
#include "game/logic_effects/CardPluginsEXDlr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Player.h"
#include "game/core/FiniteStateMachine.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/CreatureRecords.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HSHand.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/CardPluginSteps.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/Map64Ctrl.h"

namespace hand = lea::hand;
using plugin::CardList;
using plugin::CardPtr;
using S = HSDealerSteps;

namespace {

// Shown both when a use is refused beforehand and when a copy dealer finds too few candidates
// during the play.
constexpr const char* kNoCandidateTip = "tip_noSpTypeCardFromDrawStack";

// Joins the two results of a Parse: a value is stored and reported as success, while no value
// leaves the field as it was and reports failure.
bool Assign(std::optional<int> v, int& into) {
    if (v) into = *v;
    return v.has_value();
}

// boost changes an attack of one of the owner's cards but `card`, or answers false; the boost
// shows when one changed.
template <class F>
void BoostOwnersOtherCards(const CardPtr& card, Creature* owner, F&& boost);

// Rounded half to even, in single precision.
int RoundEven(float v) { return RoundUtil::HalfToEven(v); }

// Sums CardAsAmt instead of counting entries, so one card may stand for several: cards with
// amounts 1 and 2 give 3. A null `counts` accepts every non-null card.
int WeightOf(const CardList& cards, bool (*counts)(const CardV3Define&)) {
    int n = 0;
    for (const auto& c : cards)
        if (c && (!counts || counts(*c))) n += c->Base.CardAsAmt;
    return n;
}

// Every effect of the card's on-hit groups that have effects.
template <class F>
void ForEachOnHitEffect(const CardPtr& c, F&& f) {
    // Null cards are accepted here, so callers can pass list entries unchecked.
    if (!c) return;
    for (const auto& g : c->GetAllTrigerRunOnHitTargetActor()) {
        if (!g || g->EffectsToActor.empty()) continue;
        for (const auto& e : g->EffectsToActor)
            if (e) f(*e);
    }
}

// Raises the attack's addition filed under `key`, so repeated boosts from one source add up in a
// single entry: upVal 3 applied twice raises it by 6. Additions under other keys are left alone.
void AddToOwnAddition(AttEffPreview& att, const std::string& key, int upVal) {
    auto add = att.GetRuntimeAddition(key);
    if (!add) add = std::make_shared<RuntimeAttEffAdditions>();
    add->SourceKey = key;
    add->DmgConstValAddition += upVal;
    // An addition made just above belongs to no attack until this call hands it over.
    att.AddOrRefreshRuntimeAddtion(add);
}

// Shows the boost on the owner: body effect, a one-second wait action when there is an action
// manager, tip and sound. It changes no card.
void ShowBoost(Creature* owner) {
    if (!owner) return;
    S::Body(owner, "AttUp", true);
    if (owner->ActMgr) owner->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), owner, nullptr);
    S::Tip(owner, "stage_attUp");
    S::Sound("BuffDebuff/BuffComm", false);
}

Map64Ctrl* Board() {
    StageCtrl* s = lea::Stage();
    return s ? s->MapCtrl.Get() : nullptr;
}

// Map input and pile viewing are switched together, so each closing call needs a matching opening
// one on every path that ends the picker. Without a stage or map it does nothing.
void SetMapOpen(bool open) {
    if (Map64Ctrl* map = Board()) {
        map->SetCanDoMapInputNow(open);
        map->CanViewStack = open;
    }
}

template <class F>
void BoostOwnersOtherCards(const CardPtr& card, Creature* owner, F&& boost) {
    if (!owner) return;
    auto cards = owner->GetAllMyCardDefines();
    if (!cards || cards->empty()) return;
    bool changed = false;
    for (const auto& c : *cards) {
        // Compares object identity, so another copy of the same card is still boosted.
        if (c == card) continue;
        ForEachOnHitEffect(c, [&](EffectsUtilToActor& e) {
            // boost runs for each attack even after one has changed; `changed` only remembers that
            // at least one call answered true.
            if (e.AttPreview && boost(*e.AttPreview)) changed = true;
        });
    }
    // Shown once per play, however many cards changed, and not at all when none did.
    if (changed) ShowBoost(owner);
}

// The hand's cards in slot-list order without `card`.
CardList HandWithout(const CardPtr& card) {
    // A null `card` excludes nothing, which lets a caller without a played card work on the whole
    // hand.
    CardList out;
    for (const auto& c : EffectsHand::Get().HandCardsOnScreen())
        if (c && (!card || c != card)) out.push_back(c);
    return out;
}

// change sees the hand cards but `card` when there are any; every hand card is redrawn either way.
template <class F>
void ChangeOtherHandCosts(const CardPtr& card, F&& change) {
    const CardList others = HandWithout(card);
    // change may rely on a non-empty list; the random index in
    // CardPlayEXDlr_RedestriHandCardAPCost needs at least one card.
    if (!others.empty()) change(others);
    hand::RefreshHandDisplay();
}

// A deep clone, so that cost and destroy flags set on the copy do not reach the card still in the
// pile.
CardPtr Copy(const CardPtr& c) { return c ? ObjectMaker::DeepClone(c) : nullptr; }

// No fight deck and an empty draw pile both give an empty list, which callers treat as having no
// candidate.
CardList DrawPileCandidates() {
    FightDeck* deck = FightDeck::Current();
    if (!deck || deck->ToDrawList.empty()) return {};
    return deck->GetAllValidSPTypeCardFromDrawStack(ECardTypePickMethod::AttackModelAndAct);
}

}  // namespace

// ---- Boosts to other cards ----

bool CardPlayEXDlr_AllAttUp::Parse(const std::string& s) {
    return Assign(plugin::PositiveIfGiven(typeid(*this), s, upVal), upVal);
}

// Raises constant damage through a keyed runtime addition, leaving DamageConstVal itself
// unchanged. The test below therefore gives the same answer on later plays.
void CardPlayEXDlr_AllAttUp::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) {
    if (bad) return;
    const int up = upVal;
    BoostOwnersOtherCards(card, owner, [up](AttEffPreview& att) {
        // Attacks without constant damage are skipped and do not count as a change, so a deck
        // holding only such attacks shows no boost.
        if (att.DamageConstVal < 1) return false;
        AddToOwnAddition(att, "CardPlayEXDlr_AllAttUp", up);
        return true;
    });
}

bool CardPlayEXDlr_AllAttUpRng::Parse(const std::string& s) {
    return Assign(plugin::PositiveIfGiven(typeid(*this), s, upVal), upVal);
}

// The counterpart for random damage. It writes into the range itself and keeps no keyed addition,
// so later plays start from the raised values.
void CardPlayEXDlr_AllAttUpRng::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) {
    if (bad) return;
    const int up = upVal;
    BoostOwnersOtherCards(card, owner, [up](AttEffPreview& att) {
        // The lower end decides whether the attack has a range to boost. Both ends then move by
        // the same amount, which keeps the spread: 2 to 5 with upVal 3 becomes 5 to 8.
        if (att.RndConstDmgBeforeUse.x < 1) return false;
        att.RndConstDmgBeforeUse.x += up;
        att.RndConstDmgBeforeUse.y += up;
        return true;
    });
}

bool CardPlayEXDlr_AllNoneMdlTgthrAttUp::Parse(const std::string& s) {
    return Assign(plugin::PositiveIfGiven(typeid(*this), s, upVal), upVal);
}

// Works on the cards of LastPlayedCards only, not on all the owner's cards, and shows no boost
// effect. The played card itself and Model cards are passed over.
void CardPlayEXDlr_AllNoneMdlTgthrAttUp::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) {
    if (bad || !owner || owner->LastPlayedCards.empty()) return;
    for (const auto& c : owner->LastPlayedCards) {
        if (!c || c == card || c->Base.SubType == ECardSubType::Model) continue;
        ForEachOnHitEffect(c, [&](EffectsUtilToActor& e) {
            if (e.AttPreview && e.AttPreview->IsValidAttEff())
                AddToOwnAddition(*e.AttPreview, "CardPlayEXDlr_AllNoneMdlTgthrAttUp", upVal);
        });
    }
}

bool CardPlayEXDlr_AllDefTgthrDefUp::Parse(const std::string& s) {
    return Assign(plugin::PositiveIfGiven(typeid(*this), s, upVal), upVal);
}

// Gives each other card of LastPlayedCards a new on-hit group that regenerates defense for the
// target actor. The group is appended, so a card treated twice with upVal 2 carries two groups of
// 2 each.
void CardPlayEXDlr_AllDefTgthrDefUp::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) {
    if (bad || !owner || owner->LastPlayedCards.empty()) return;
    for (const auto& c : owner->LastPlayedCards) {
        if (!c || c == card) continue;
        auto group = std::make_shared<CardV3Def_TriggerAndRun>();
        group->TriggerCategory = CardV3Def_TriggerAndRun::ETriggerCategory::TargetActor;
        group->TriggersOfActorTarget = ETriggersOfActorTarget::OnHitTarget;
        group->TriggerForWho = ETriggerForWho::TargetActor;
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->PropChangePreview.emplace();
        eff->PropChangePreview->ChangeType = EActorPropChangeType::Regeneration;
        eff->PropChangePreview->Prop = EActorProp::DefenseVal;
        // The base amount stays 0; the whole gain sits in the runtime addition below, under this
        // dealer's source key.
        eff->PropChangePreview->ConstVal = 0;
        auto add = std::make_shared<RuntimePropChngAdditions>();
        add->SourceKey = "CardPlayEXDlr_AllDefTgthrDefUp";
        add->ConstValAddition = upVal;
        eff->PropChangePreview->AddOrRefreshRuntimeAddtion(add);
        group->EffectsToActor.push_back(eff);
        // The group goes onto the card object itself, so it stays there after this call returns.
        c->TriggerAndRunList.push_back(group);
    }
}

bool CardPlayEXDlr_AllOnFireUp::Parse(const std::string& s) {
    return Assign(plugin::PositiveIfGiven(typeid(*this), s, upVal), upVal);
}

// Lengthens the burning state that the owner's other cards apply on hit. The state is matched by
// its key name, and effects holding another state are untouched.
void CardPlayEXDlr_AllOnFireUp::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) {
    if (bad || !owner) return;
    auto cards = owner->GetAllMyCardDefines();
    if (!cards) return;
    for (const auto& c : *cards) {
        if (c == card) continue;
        ForEachOnHitEffect(c, [&](EffectsUtilToActor& e) {
            // An unset countdown (-1) rises too: from -1 one boost gives 0, still the state's own.
            if (e.BuffDebuffToHold && e.BuffDebuffToHold->KeyName == "hs_actDebuff_onFire")
                e.BuffDebuffToHold->OvCountdownInt += upVal;
        });
    }
}

bool CardPlayEXDlr_HandMdlCardDestroyAndUp::Parse(const std::string& s) {
    auto v = plugin::IntegerIfGiven(typeid(*this), s, percent);
    // A percentage below 1 is raised to 1: both "0" and "-5" give 1.
    if (v) percent = std::max(1, *v);
    return v.has_value();
}

// Trades permanence for damage: each attack model card in the hand gets a percentage bonus and is
// from then on destroyed after use in this stage.
void CardPlayEXDlr_HandMdlCardDestroyAndUp::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    if (bad) return;
    const CardList handCards = EffectsHand::Get().HandCardsOnScreen();
    if (handCards.empty()) return;
    for (const auto& c : handCards) {
        // Cards already marked for destruction are skipped. This also keeps a second play from
        // treating the same card again, since the first one set the mark.
        if (!c || !c->IsAttMdlCard() || c->Base.DestroyAfterUseInStage) continue;
        // The attack is looked up before the mark is set, so a card with nothing to boost is not
        // condemned for no gain.
        AttEffPreview* att = plugin::FirstHitTargetAttack(c);
        if (!att) continue;
        c->Base.DestroyAfterUseInStage = true;
        auto add = std::make_shared<RuntimeAttEffAdditions>();
        add->SourceKey = "CardPlayEXDlr_HandMdlCardDestroyAndUp";
        add->DmgPercentAddition = percent;
        att->AddOrRefreshRuntimeAddtion(add);
    }
    hand::RefreshHandDisplay();
}

// ---- Cards brought back to the hand ----

void CardPlayEXDlrPicker::Choose(const CardList& candidates, const std::string& title) {
    if (candidates.empty()) return;
    // A lone candidate is taken at once; the map is never closed on this path, so ConfirmThisCard
    // is not involved.
    if (candidates.size() == 1) {
        LetTheCardToHand(candidates.front());
        return;
    }
    // Closed before the picker is requested. It is reopened either by ConfirmThisCard or by the
    // failure branch below.
    SetMapOpen(false);
    // The copy is taken now, so it carries the parsed fields (such as extraDraw or addDmg) to the
    // moment of the choice.
    std::shared_ptr<CardPlayEXDlrPicker> kept = Keep();
    const bool opened = EffectsHand::Get().ShowListPicker(
        title, eng::Localization::Translate("ui_confirm_pickThisCard"), candidates,
        [kept](const CardPtr& chosen) { kept->ConfirmThisCard(chosen); }, false, true);
    if (!opened) {
        // No picker on screen: the map is given back and nothing is taken.
        SetMapOpen(true);
        eng::Log::Warning(PlainClassName(typeid(*this)) + ": no card list picker; nothing taken");
    }
}

// The map is reopened before the null test, so an empty choice still gives control back to the
// player.
void CardPlayEXDlrPicker::ConfirmThisCard(const CardPtr& chosen) {
    SetMapOpen(true);
    if (chosen) LetTheCardToHand(chosen);
}

void CardPlayEXDlrPicker::SetCardAnimFinish() { hand::SetCardAnimFinish(); }

// Expects the caller to have removed the card from its pile already; otherwise it would be in two
// places and the refreshed counts would still include it.
void CardPlayEXDlrPicker::InsertAlone(const CardPtr& chosen) {
    hand::Insert({chosen}, &CardPlayEXDlrPicker::SetCardAnimFinish);
    hand::RefreshPileCounts();
}

// Plain decimals whatever the machine's locale, as every member reads them (here and in
// CardPlayEXDlr_DrawAttCardAndAddDmg), so a card reads the same on every machine.
bool CardPlayEXDlr_GetBackDiscard::Parse(const std::string& s) { return Assign(plugin::Integer(typeid(*this), s), extraDraw); }

// Offers the discard pile without the card being played. The list is a copy, so leaving that card
// out does not remove it from the real pile.
void CardPlayEXDlr_GetBackDiscard::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    auto piles = hand::Piles();
    if (bad || !piles || piles->Discard->empty()) return;
    CardList candidates = *piles->Discard;
    if (auto it = std::find(candidates.begin(), candidates.end(), card); card && it != candidates.end())
        candidates.erase(it);
    Choose(candidates, eng::Localization::Translate("tip_discardToDraw"));
}

// Looks the card up again, because the pile may have changed while the picker was open. A card no
// longer in the discard pile is not taken, and no extra cards are drawn.
void CardPlayEXDlr_GetBackDiscard::LetTheCardToHand(const CardPtr& chosen) {
    auto piles = hand::Piles();
    if (!piles) return;
    auto it = std::find(piles->Discard->begin(), piles->Discard->end(), chosen);
    if (it == piles->Discard->end()) return;
    // Removed before the extra draw, so the discard pile no longer holds the chosen card while
    // hand::Draw runs.
    piles->Discard->erase(it);
    CardList cards = {chosen};
    // Drawn cards join the chosen one in a single insertion: if an extraDraw of 2 yields two
    // cards, three enter the hand together. Zero or a negative value draws nothing.
    if (extraDraw > 0)
        for (auto& c : hand::Draw(extraDraw)) cards.push_back(c);
    hand::Insert(std::move(cards), &CardPlayEXDlrPicker::SetCardAnimFinish);
    hand::RefreshPileCounts();
}

// Accepts any text, so this member never fails to parse. Only the exact word "upgrade" turns the
// upgrade on.
bool CardPlayEXDlr_GetBackExhausted::Parse(const std::string& s) {
    upgrade = s == "upgrade";
    return true;
}

// Offers the destroyed pile without null entries and without the played card; when only that card
// is there, Choose gets an empty list and does nothing.
void CardPlayEXDlr_GetBackExhausted::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    auto piles = hand::Piles();
    if (!piles || piles->Destroyed->empty()) return;
    CardList candidates;
    for (const auto& c : *piles->Destroyed)
        if (c && c != card) candidates.push_back(c);
    Choose(candidates, eng::Localization::Translate(upgrade ? "pc_c3_skl_getbackExhausted_desc2"
                                                            : "pc_c3_skl_getbackExhausted_desc"));
}

void CardPlayEXDlr_GetBackExhausted::LetTheCardToHand(const CardPtr& chosen) {
    auto piles = hand::Piles();
    // Rechecked at the time of choice, so a card that has left the pile is neither upgraded nor
    // inserted.
    if (!piles || !plugin::Contains(*piles->Destroyed, chosen)) return;
    // Upgraded before insertion, so the card enters the hand in its new form. A card that cannot
    // be upgraded still comes back as it is.
    if (upgrade && CardBackpackV3::CanUpgrade(chosen.get())) chosen->RunUpgrade();
    plugin::RemoveFrom(*piles->Destroyed, chosen);
    InsertAlone(chosen);
}

bool CardPlayEXDlr_DrawAttCardAndAddDmg::Parse(const std::string& s) {
    return Assign(plugin::Integer(typeid(*this), s), addDmg);
}

// Offers every Attack card of the draw pile, in pile order.
void CardPlayEXDlr_DrawAttCardAndAddDmg::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    auto piles = hand::Piles();
    if (bad || !piles || piles->ToDraw->empty()) return;
    CardList candidates;
    for (const auto& c : *piles->ToDraw)
        if (c && c->Base.MainType == ECardMainType::Attack) candidates.push_back(c);
    Choose(candidates, "");
}

// The turn bonus is given only after the card is confirmed to be still in the draw pile, and
// before it reaches the hand.
void CardPlayEXDlr_DrawAttCardAndAddDmg::LetTheCardToHand(const CardPtr& chosen) {
    auto piles = hand::Piles();
    if (!piles || !plugin::Contains(*piles->ToDraw, chosen)) return;
    plugin::GiveTurnBonus(chosen, addDmg);
    plugin::RemoveFrom(*piles->ToDraw, chosen);
    InsertAlone(chosen);
}

namespace {
// Gathers the attack model cards of both piles into one list without noting which pile each came
// from.
CardList ModelsOfDrawThenDiscard() {
    CardList out;
    if (auto piles = hand::Piles())
        for (const CardList* pile : {piles->ToDraw, piles->Discard})
            for (const auto& c : *pile)
                if (c && c->IsAttMdlCard()) out.push_back(c);
    return out;
}
}  // namespace

bool CardPlayEXDlr_DrawAttMdlAddTmpDmg::Parse(const std::string& s) { return Assign(plugin::Integer(typeid(*this), s), add); }

// Uses the same candidate list as DealCardPlay, so a use is refused with a tip exactly when the
// play would find nothing to take.
bool CardPlayEXDlr_DrawAttMdlAddTmpDmg::CheckAndTipIsOKBeforeUse() {
    if (!ModelsOfDrawThenDiscard().empty()) return true;
    hand::Tip(kNoCandidateTip, 1.0f);
    return false;
}

void CardPlayEXDlr_DrawAttMdlAddTmpDmg::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    auto piles = hand::Piles();
    if (bad || !piles) return;
    const CardList candidates = ModelsOfDrawThenDiscard();
    if (candidates.empty()) return;
    CardPtr chosen = RandomUtil::RandomOneFromList(candidates);
    plugin::GiveTurnBonus(chosen, add);
    // The source pile of the chosen card is not known here, so removal is asked of both.
    plugin::RemoveFrom(*piles->ToDraw, chosen);
    plugin::RemoveFrom(*piles->Discard, chosen);
    // This insertion ends by notifying the deck's view instead of calling SetCardAnimFinish, and
    // the card events are bound right after it.
    hand::Insert({chosen}, [] { FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd); });
    hand::BindAllCardsEvents();
    hand::RefreshPileCounts();
}

// ---- Copies of draw-pile attacks ----

bool CardPlayEXDlrCopyBase::CheckAndTipIsOKBeforeUse() {
    const CardList candidates = DrawPileCandidates();
    if (!candidates.empty() && static_cast<int>(candidates.size()) >= Needed()) return true;
    hand::Tip(kNoCandidateTip, 1.0f);
    return false;
}

// Repeats the check made before use, because the draw pile is read afresh and may hold fewer
// candidates by now. MakeCopies can therefore count on at least Needed() cards.
void CardPlayEXDlrCopyBase::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    if (bad) return;
    const CardList candidates = DrawPileCandidates();
    if (candidates.empty() || static_cast<int>(candidates.size()) < Needed()) {
        hand::Tip(kNoCandidateTip, 1.0f);
        return;
    }
    CardList copies = MakeCopies(candidates);
    // Both marks go on every copy here, so the MakeCopies overrides only choose cards and set
    // costs. The cards in the draw pile keep their own flags.
    for (const auto& c : copies) {
        c->Base.DestroyAfterUseInStage = true;
        c->Base.DestroyAfterTurnEnd = true;
    }
    hand::Insert(std::move(copies), &CardPlayEXDlrPicker::SetCardAnimFinish);
}

namespace {
// Keeps amounts usable as a count: "0" and "-2" both become 1. A text that cannot be read stays a
// failure and is not turned into 1.
std::optional<int> AtLeast1IfGiven(const std::type_info& cls, const std::string& s, int current) {
    auto v = plugin::IntegerIfGiven(cls, s, current);
    if (v) v = std::max(1, *v);
    return v;
}
}  // namespace

bool CardPlayEXDlrCopyAmt::Parse(const std::string& s) { return Assign(AtLeast1IfGiven(typeid(*this), s, amt), amt); }

CardList CardPlayEXDlr_CopyAttCardToDAUnFree::MakeCopies(const CardList& candidates) {
    CardList out;
    for (const auto& c : RandomUtil::PickNFromList(amt, candidates)) {
        CardPtr copy = Copy(c);
        // Each copy costs one AP less, never below 0: a cost of 2 becomes 1, and 0 stays 0.
        copy->Base.APCostVal = std::max(0, copy->Base.APCostVal - 1);
        out.push_back(copy);
    }
    return out;
}

// Makes one free copy, favouring expensive cards. Here amt only sets how many candidates must
// exist, not how many copies are made.
CardList CardPlayEXDlr_CopyAttCardToDAUnFreeLv2::MakeCopies(const CardList& candidates) {
    std::vector<int> weights;
    for (const auto& c : candidates) {
        const int cost = c->Base.APCostVal;
        // Weight is the cost squared, with 5 for free cards, which would otherwise weigh 0. Costs
        // 0, 1, 2 and 3 weigh 5, 1, 4 and 9, so the last holds 9 of 19 parts.
        weights.push_back(cost == 0 ? 5 : cost * cost);
    }
    const int at = RandomUtil::RandomIdxUseWeight(weights);
    // An index outside the list means no card was picked, and the result is then an empty list.
    if (at < 0 || at >= static_cast<int>(candidates.size())) return {};
    CardPtr copy = Copy(candidates[at]);
    copy->Base.APCostVal = 0;
    return {copy};
}

// Asks for two cards although one candidate is enough for the play. Only the first copy that costs
// at least 1 gets cheaper: costs 0 and 2 become 0 and 1, while 2 and 3 become 1 and 3.
CardList CardPlayEXDlr_CopyAttCardToDAUnFreeLv2Discard::MakeCopies(const CardList& candidates) {
    CardList out;
    bool lowered = false;
    for (const auto& c : RandomUtil::PickNFromList(2, candidates)) {
        CardPtr copy = Copy(c);
        if (!lowered && copy->Base.APCostVal >= 1) {
            --copy->Base.APCostVal;
            lowered = true;
        }
        out.push_back(copy);
    }
    return out;
}

// ---- New cards ----

bool CardPlayEXDlrNewCards::Parse(const std::string& s) {
    std::vector<std::string> fields;
    size_t from = 0;
    // Empty fields are kept, so "a;;b" still counts as three. The part after the last ';' is added
    // below the loop.
    for (size_t at; (at = s.find(';', from)) != std::string::npos; from = at + 1) fields.push_back(s.substr(from, at - from));
    fields.push_back(s.substr(from));
    // With another count cardKey stays empty, and DealCardPlay then returns without making
    // anything; this is not treated as a malformed parameter.
    if (fields.size() != 3) return true;
    // The field positions come from the constructor: with amtAt 2 and upgradeAt 1 the text reads
    // "key;true;2", while the draw-pile member reads "key;2;true".
    auto n = EffectParams::ReadInt(fields[amtAt]);
    if (!n) {
        EffectParams::MalformedParam(typeid(*this), s);
        return false;
    }
    // Fields are written only after the amount was read, so a failed parse leaves all of them at
    // their defaults.
    cardKey = fields[0];
    isUpgrade = fields[upgradeAt] == "true";
    amt = *n < 2 ? 1 : *n;
    return true;
}

// Builds all the cards first and hands them over in one Deliver call, which a subclass may
// redirect to another place.
void CardPlayEXDlrNewCards::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    if (bad || cardKey.empty()) return;
    CardList made;
    for (int i = 0; i < amt; ++i) {
        CardPtr copy = plugin::FreshCardOrLog(typeid(*this), cardKey);
        if (!copy) return;  // one error line; nothing is inserted
        made.push_back(copy);
        // The flags are combined with the card's own, so a card already defined to be destroyed
        // keeps that even when this member does not ask for it.
        copy->Base.DestroyAfterUseInStage = copy->Base.DestroyAfterUseInStage || destroyAfterUse;
        copy->Base.DestroyAfterTurnEnd = copy->Base.DestroyAfterTurnEnd || destroyAfterTurnEnd;
        if (isUpgrade) copy->RunUpgrade();
    }
    Deliver(std::move(made), owner);
}

// The two endings differ in who finishes: SetCardAnimFinish as the callback, or a notice to the
// deck's view together with binding the card events here.
void CardPlayEXDlrNewCards::Deliver(CardList cards, Creature*) {
    if (endsOwnInsertion) {
        hand::Insert(std::move(cards), &CardPlayEXDlrPicker::SetCardAnimFinish);
        return;
    }
    hand::Insert(std::move(cards), [] { FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd); });
    hand::BindAllCardsEvents();
}

void CardPlayEXDlr_InsertNewtCardsDrawPile::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) {
    // Tests for the piles before any card is made, since Deliver would have nowhere to put them.
    if (bad || cardKey.empty() || !hand::Piles()) return;
    CardPlayEXDlrNewCards::DealCardPlay(card, owner);
}

void CardPlayEXDlr_InsertNewtCardsDrawPile::Deliver(CardList cards, Creature* owner) {
    auto piles = hand::Piles();
    if (!piles) return;
    // Placed one by one, so each copy gets its own position and later ones see the pile already
    // grown by the earlier ones.
    for (const auto& c : cards) plugin::InsertAboveBottom(*piles->ToDraw, c);
    // The pile already holds the cards when the flight starts; the animation only shows it.
    // Without an owner they fly from cell 0,0.
    HSHand::Get().ShowCardsFlyToDrawPile(cards, owner ? owner->Crdnt : ::Crdnt{0, 0});
    hand::RefreshPileCounts();
}

// ---- Hand AP costs and upgrades ----

bool CardPlayEXDlr_RandomHandCardAPReduce::Parse(const std::string& s) {
    return Assign(plugin::IntegerIfGiven(typeid(*this), s, amt), amt);
}

// Lowers the cost of amt random hand cards other than the played one by 1, not below 0.
void CardPlayEXDlr_RandomHandCardAPReduce::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    if (bad) return;
    ChangeOtherHandCosts(card, [this](const CardList& others) {
        // When amt reaches the number of other cards, all of them are taken without a random pick:
        // amt 3 with two cards lowers both.
        const CardList chosen =
            amt < static_cast<int>(others.size()) ? RandomUtil::PickNFromList(amt, others) : others;
        for (const auto& c : chosen) c->Base.APCostVal = std::max(0, c->Base.APCostVal - 1);
    });
}

bool CardPlayEXDlr_RedestriHandCardAPCost::Parse(const std::string& s) {
    return Assign(plugin::IntegerIfGiven(typeid(*this), s, extraAddition), extraAddition);
}

// Pools the AP costs of the other hand cards and deals them out again at random, one point at a
// time.
void CardPlayEXDlr_RedestriHandCardAPCost::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    if (bad) return;
    ChangeOtherHandCosts(card, [this](const CardList& others) {
        // The new costs add up to the old sum plus extraAddition: costs 1, 2 and 0 with an extra 1
        // give 4 points over three cards, perhaps 0, 3 and 1. If a negative extra brings the total
        // to 0 or below, every cost becomes 0.
        int total = extraAddition;
        for (const auto& c : others) total += c->Base.APCostVal;
        std::vector<int> tally(others.size(), 0);
        for (int i = 0; i < total; ++i) ++tally[RandomUtil::RandomIdx(static_cast<int>(others.size()), false)];
        for (size_t i = 0; i < others.size(); ++i) others[i]->Base.APCostVal = tally[i];
    });
}

bool CardPlayEXDlrHandSlots::Parse(const std::string& s) { return Assign(plugin::Integer(typeid(*this), s), amt); }

// Shared selection for the three random hand members: Qualifies filters, then Treat changes the
// picked cards themselves.
void CardPlayEXDlrHandSlots::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    if (bad) return;
    FightDeck* deck = FightDeck::Current();
    CardList candidates;
    // Cards currently selected in the fight deck are left out. Without a deck there is no
    // selection to test, and every filled slot is considered.
    for (const auto& slot : EffectsHand::Get().HandSlots())
        if (slot.Card && !(deck && deck->IsSelected(slot.Card.get())) && Qualifies(*slot.Card))
            candidates.push_back(slot.Card);
    // Filtering comes before the random pick, so no pick is spent on a card that Treat could not
    // change.
    if (candidates.empty()) return;
    for (const auto& c : RandomUtil::PickNFromList(amt, candidates)) Treat(*c);
    hand::RefreshHandDisplay();
}

bool CardPlayEXDlr_RndHandCardAPFree::Qualifies(const CardV3Define& c) const { return c.Base.APCostVal > 0; }
void CardPlayEXDlr_RndHandCardAPFree::Treat(CardV3Define& c) const { c.Base.APCostVal = 0; }

// The filter also protects Treat, whose decrement has no floor of its own: a cost of 1 goes to 0,
// and a cost of 0 never gets there.
bool CardPlayEXDlr_RndHandCardAPReduce::Qualifies(const CardV3Define& c) const { return c.Base.APCostVal > 0; }
void CardPlayEXDlr_RndHandCardAPReduce::Treat(CardV3Define& c) const { --c.Base.APCostVal; }

bool CardPlayEXDlr_RndHandCardUpgrade::Qualifies(const CardV3Define& c) const { return CardBackpackV3::CanUpgrade(&c); }
void CardPlayEXDlr_RndHandCardUpgrade::Treat(CardV3Define& c) const {
    // The card is upgraded first, so the refresh that follows works on its upgraded values.
    c.RunUpgrade();
    c.ResetAndDealOvCardRefresh(plugin::FightPlayer());
}

// ---- Player effects ----

bool CardPlayEXDlr_AngerToDef::Parse(const std::string& s) {
    auto v = plugin::Integer(typeid(*this), s);
    if (v) times = static_cast<float>(*v);
    return v.has_value();
}

// Turns all the owner's anger into defense: anger 5 with times 2 gives 10. Without anger, or with
// a value of 0 or less, nothing is removed or added.
void CardPlayEXDlr_AngerToDef::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    if (bad || !owner || !owner->ActBuffDebuffHSMgr) return;
    auto anger = owner->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_anger");
    if (!anger) return;
    // Read before the state is removed, because the defense gain is computed from it afterwards.
    const int v = anger->GetEffectValue();
    if (v <= 0) return;
    owner->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_anger");
    owner->AddDefenseVal(RoundEven(times * static_cast<float>(v)));
}

bool CardPlayEXDlr_DefCardToAnger::Parse(const std::string& s) {
    return Assign(plugin::Integer(typeid(*this), s), angerPerCard);
}

// Acts on the fight's player and ignores the passed owner. Defense cards in LastPlayedCards count
// by CardAsAmt: amounts 1 and 2 at 3 anger each give 9.
void CardPlayEXDlr_DefCardToAnger::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    Player* p = plugin::FightPlayer();
    if (bad || !p) return;
    const int n = WeightOf(p->LastPlayedCards,
                           [](const CardV3Define& c) { return c.Base.MainType == ECardMainType::DefRegenImprove; });
    if (n <= 0) return;
    auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(p);
    rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::Trap;
    auto eff = std::make_shared<EffectsUtilToActor>();
    // The state is not added directly; it travels in an effect record that the player receives.
    eff->BuffDebuffToHold = HoldingStatePreview{"hs_actBuff_anger", -1, n * angerPerCard};
    rec->TriggerAndEffects.front()->EffList.push_back(eff);
    p->RecordActEffToRcvThisFrame(rec);
}

bool CardPlayEXDlr_DefCardToCrossAtt::Parse(const std::string& s) { return Assign(plugin::Integer(typeid(*this), s), att); }

// Builds an attack card on the spot and releases it from the player's own cell. All the last
// played cards count, whatever their type.
void CardPlayEXDlr_DefCardToCrossAtt::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    Player* p = plugin::FightPlayer();
    if (bad || !p) return;
    const int n = WeightOf(p->LastPlayedCards, nullptr);
    if (n < 1) return;
    CardPtr cross = plugin::FreshCardOrLog(typeid(*this), kCrossAttCard);
    if (!cross) return;
    // Every link down to the attack is tested, because the line after this check dereferences the
    // whole chain.
    if (cross->TriggerAndRunList.empty() || !cross->TriggerAndRunList.front() ||
        cross->TriggerAndRunList.front()->EffectsToActor.empty() ||
        !cross->TriggerAndRunList.front()->EffectsToActor.front() ||
        !cross->TriggerAndRunList.front()->EffectsToActor.front()->AttPreview) {
        eng::Log::Error(std::string("CardPlayEXDlr_DefCardToCrossAtt: ") + kCrossAttCard + " has no first attack");
        return;
    }
    AttEffPreview& a = *cross->TriggerAndRunList.front()->EffectsToActor.front()->AttPreview;
    // Damage is set, not added to what the card defines: a weight of 4 with att 3 gives 12. The
    // card is a fresh one, so other cards are not affected.
    a.DamageConstVal = n * att;
    a.AttAttribute = EAttackAttribute::Force;
    const CardList cards = {cross};
    const auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(p, p->Crdnt, &cards, nullptr, nullptr);
    // With no tile to place on, the attack is dropped silently.
    if (tiles.empty()) return;
    auto preview = CardV3Actuator::GetActReleasePreview(p, p->Crdnt, p->Crdnt, &cards, nullptr, tiles, nullptr, nullptr);
    // Must be set before the preview is moved into ExecuteCards. It asks that this extra attack
    // not be recorded as the last play, which several dealers here count from.
    preview.DoNotRecAsLastPlay = true;
    CardV3Actuator::ExecuteCards(std::move(preview));
}

bool CardPlayEXDlr_ReleaseDef::Parse(const std::string& s) { return Assign(plugin::Integer(typeid(*this), s), keep); }

// Keeps `keep` percent of the defense and removes the rest; the default of 0 removes everything.
void CardPlayEXDlr_ReleaseDef::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    if (bad || !owner) return;
    const int d = owner->GetDefenseVal();
    // An exact half goes to the even number: 25 percent of 10 is 2.5, so 2 is kept and 8 removed,
    // while 25 percent of 30 is 7.5 and keeps 8.
    const int kept = RoundEven(static_cast<float>(keep) / 100.0f * static_cast<float>(d));
    owner->ReduceDefenseVal(d - kept);
}

bool CardPlayEXDlr_StrikebackByPlayCnt::Parse(const std::string& s) {
    return Assign(plugin::Integer(typeid(*this), s), extraHsEff);
}

void CardPlayEXDlr_StrikebackByPlayCnt::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    Player* p = plugin::FightPlayer();
    if (bad || !p || !p->ActBuffDebuffHSMgr) return;
    // extraHsEff may be negative and lower the result; at 0 or below no state is added.
    const int v = WeightOf(p->LastPlayedCards, nullptr) + extraHsEff;
    if (v <= 0) return;
    p->ActBuffDebuffHSMgr->AddState(p, "hs_actBuff_strikeBack", v, 1);
}

bool CardPlayEXDlr_AddAPNextTurnIfMCP::Parse(const std::string& s) {
    return Assign(plugin::IntegerIfGiven(typeid(*this), s, amt), amt);
}

// Grants one extra AP for the next turn when the current selection weighs enough. The gain is 1
// however far the weight exceeds amt: with amt 3, weights 3 and 6 both give 1.
void CardPlayEXDlr_AddAPNextTurnIfMCP::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    Player* p = plugin::FightPlayer();
    if (bad || !lea::Stage() || !p || p->HasDead() || p->IsDestroying()) return;
    // Reads the selection, not LastPlayedCards, so it must run while the played cards are still
    // selected.
    auto selected = FightDeck::CurrentSelection();
    if (!selected) return;
    if (WeightOf(*selected, nullptr) >= amt) p->apExtraAddNextTurn += 1;
}

// Overwrites IntFlag1 on the card's runtime data with the owner's current hit count, so a later
// play replaces the earlier value.
void CardPlayEXDlr_SaveIntFlag1AsOnHitCnt::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) {
    if (card && card->RuntimeThings && owner) card->RuntimeThings->IntFlag1 = owner->GetHPLoseSourceCnt("HPLoseByHit");
}

void CardPlayEXDlr_SetPlayedAtThisDraw::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    // Only a refresh dealer that implements the interface is told of the play; for another kind,
    // or none, the cast gives null and nothing happens.
    if (!card) return;
    if (auto* d = dynamic_cast<ICardV3DlrSetCurrDrawPlayed*>(card->RuntimeRefreshDealer()))
        d->SetCurrDrawTimesPlayed(card.get());
}
