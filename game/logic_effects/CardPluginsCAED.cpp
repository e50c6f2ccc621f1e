/*
 * Runs the extra effects that cards trigger when played. A parameter string is parsed first and
 * sets a dealer's numbers or its bad flag; DealCardPlay then works on the played card, its owner,
 * or the current fight's piles and selection, and returns early when what it needs is absent.
 * Cards move between hand, draw, discard and destroyed piles as shared pointers, so a value
 * changed on a card shows wherever that card is listed. After moving cards, the dealers refresh
 * the pile counts or hand display that the move affects.
 */
#include "game/logic_effects/CardPluginsCAED.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Player.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/RandomUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTStar.h"
#include "game/logic_effects/CardPluginSteps.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LEA_MarksPoisonGuts.h"
#include "engine/core/Routine.h"

namespace hand = lea::hand;
using plugin::CardList;
using plugin::CardPtr;

// The flag is set anew at each parse, so a readable parameter after an unreadable one makes the
// dealer work again.
void CardPlayExtraDealerBase::ParseStrParams(const std::string& s) { bad = !Parse(s); }

namespace {

// Writes only when a value was read, so a failed parse leaves the field at its previous number.
// The result is what Parse returns, and false ends up as bad.
bool Assign(std::optional<int> v, int& into) {
    if (v) into = *v;
    return v.has_value();
}

// The first trigger group's first card-playing draw, or none.
DrawCardActPreview* FirstDraw(const CardPtr& card) {
    // Each level is checked before the next is touched, as any of them may be empty. The pointer
    // leads into the card's own data: writing through it changes that card, and it must not
    // outlive the card.
    if (!card || card->TriggerAndRunList.empty() || !card->TriggerAndRunList.front()) return nullptr;
    auto& effs = card->TriggerAndRunList.front()->EffectsToCardPlaying;
    if (effs.empty() || !effs.front() || !effs.front()->DrawCardAct) return nullptr;
    return &*effs.front()->DrawCardAct;
}

// The first trigger group's first effect's attack, or none.
AttEffPreview* FirstGroupAttack(const CardPtr& card) {
    // Same chain of checks as FirstDraw, on the actor effects. Callers write the damage of a
    // freshly made card through the result, and a card without such an attack keeps its own
    // values.
    if (!card || card->TriggerAndRunList.empty() || !card->TriggerAndRunList.front()) return nullptr;
    auto& effs = card->TriggerAndRunList.front()->EffectsToActor;
    if (effs.empty() || !effs.front() || !effs.front()->AttPreview) return nullptr;
    return &*effs.front()->AttPreview;
}

// The sign is turned here, so callers pass the amount to take off: 2 becomes AddThreat(-2), and a
// negative amount would raise the threat. A player without a TricksterCtrl is left alone.
void ReduceThreat(int by) {
    Player* p = plugin::FightPlayer();
    if (p && p->TricksterCtrl) p->TricksterCtrl->AddThreat(-by);
}

}  // namespace

// ---- One-line members ----

bool CAED_AddIntFlag::Parse(const std::string& s) { return Assign(plugin::IntegerIfGiven(typeid(*this), s, add), add); }

void CAED_AddIntFlag::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    if (!bad && card && card->RuntimeThings) card->RuntimeThings->IntFlag1 += add;
}

bool CAED_AddSaveInt1::Parse(const std::string& s) { return Assign(plugin::IntegerIfGiven(typeid(*this), s, add), add); }

void CAED_AddSaveInt1::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    if (!bad && card && card->RuntimeThings) card->RuntimeThings->SaveInt1 += add;
}

void CAED_DestroyAllStars::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    StageCtrl* s = lea::Stage();
    if (!s) return;
    for (OFTStar* star : s->GetAllOFTByType<OFTStar>())
        if (star) star->DestroyMe();
}

bool CAED_ReduceThreat::Parse(const std::string& s) { return Assign(plugin::Integer(typeid(*this), s), reduce); }

void CAED_ReduceThreat::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    if (!bad) ReduceThreat(reduce);
}

void CAED_ReduceDrawAmt::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    DrawCardActPreview* draw = FirstDraw(card);
    if (!draw) return;
    const int lv = card->RuntimeThings ? card->RuntimeThings->UpgradeLv : 0;
    const int played = card->RuntimeThings ? card->RuntimeThings->PlayedTimes : 0;
    // An upgraded card keeps its full draw until PlayedTimes reaches 2; one that is not upgraded
    // passes this test at every play.
    if (lv >= 1 && played < 2) return;
    // The draw shrinks by one per play but stops at 2: a card drawing 4 goes to 3, then 2, and
    // stays there. A card that starts below 3 is not changed.
    if (draw->DrawAmt >= 3) --draw->DrawAmt;
}

bool CAED_DelayAndTriggerIndMark::Parse(const std::string& s) {
    auto v = plugin::FractionIfGiven(typeid(*this), s, delay);
    if (v) delay = *v;
    return v.has_value();
}

void CAED_DelayAndTriggerIndMark::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    if (bad || !lea::Stage() || !plugin::FightPlayer()) return;
    LEA_TriggerAllEnemyIndMark().RunEffect();
}

// Puts one random model card at the front of the draw pile. The discard pile is searched only when
// the draw pile holds no model, and with none in either pile nothing changes.
void CAED_BF_LetMdlTopDraw::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    auto piles = hand::Piles();
    if (!piles) return;
    auto models = [](const CardList& pile) {
        CardList out;
        for (const auto& c : pile)
            if (c && c->IsAttMdlCard()) out.push_back(c);
        return out;
    };
    CardList fromDraw = models(*piles->ToDraw);
    CardList* from = piles->ToDraw;
    if (fromDraw.empty()) {
        fromDraw = models(*piles->Discard);
        from = piles->Discard;
    }
    if (fromDraw.empty()) return;
    CardPtr chosen = RandomUtil::RandomOneFromList(fromDraw);
    // Taken out before it is put in front; in the other order, with the draw pile as source, the
    // removal could hit the new entry.
    plugin::RemoveFrom(*from, chosen);
    piles->ToDraw->insert(piles->ToDraw->begin(), chosen);
    // A move inside the draw pile leaves both pile sizes as they were, so the counts need a
    // refresh only when the card came from the discard pile.
    if (from == piles->Discard) hand::RefreshPileCounts();
}

bool CAED_AddCardsToDrawPile::Parse(const std::string& s) {
    auto items = EffectParams::SplitList(s);
    if (items.size() != 2 || items[0].empty()) {
        EffectParams::MalformedParam(typeid(*this), s);
        return false;
    }
    // The key is stored before the amount is read. If the amount then fails, bad is set and the
    // stored key is not used.
    newCardKey = items[0];
    return Assign(plugin::Integer(typeid(*this), items[1]), newCardAmt);
}

void CAED_AddCardsToDrawPile::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    auto piles = hand::Piles();
    if (bad || !piles || newCardAmt <= 0) return;
    for (int i = 0; i < newCardAmt; ++i) {
        CardPtr fresh = plugin::FreshCardOrLog(typeid(*this), newCardKey);
        // Every copy uses the same key, so the first failure ends the loop instead of logging once
        // per copy. Copies already inserted stay and are counted by the refresh below.
        if (!fresh) break;
        plugin::InsertAboveBottom(*piles->ToDraw, fresh);
    }
    hand::RefreshPileCounts();
}

bool CAED_DamageForMOVP::Parse(const std::string& s) {
    return Assign(plugin::IntegerIfGiven(typeid(*this), s, movpPerNDmg), movpPerNDmg);
}

void CAED_DamageForMOVP::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    auto* p = dynamic_cast<Player*>(owner);
    if (bad || !p) return;
    // Whole points only: 7 damage at 3 per point gives 2 and the remainder is lost. A divisor of 0
    // gives no points instead of dividing by zero.
    const int points = movpPerNDmg == 0 ? 0 : p->DeltDamageThisCoreAct / movpPerNDmg;
    if (points < 1) return;
    // The points go in first, so that the snapshot and the new walkable area are taken with the
    // raised step count.
    p->AddWalkStepPoint(points);
    p->TakeWalkSnapshot();
    p->RedetectWalkableAreaOnCardPlayST();
}

bool CAED_MdlAddDmg::Parse(const std::string& s) {
    return Assign(plugin::PositiveIfGiven(typeid(*this), s, upVal), upVal);
}

void CAED_MdlAddDmg::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    if (bad || !owner) return;
    const std::string key = "CAED_MdlAddDmg";
    for (const auto& c : owner->LastPlayedCards) {
        if (!c || !c->IsAttMdlCard()) continue;
        for (const auto& g : c->GetAllTrigerRunOnHitTargetActor())
            for (const auto& e : g->EffectsToActor) {
                if (!e || !e->AttPreview || !e->AttPreview->IsValidAttEff()) continue;
                // The addition is looked up by a fixed key and increased, so repeated plays stack
                // in one entry: with upVal 2, the first play gives 2 and the second 4. A new entry
                // under another key would break that sum.
                auto add = e->AttPreview->GetRuntimeAddition(key);
                if (!add) add = std::make_shared<RuntimeAttEffAdditions>();
                add->SourceKey = key;
                add->DmgConstValAddition += upVal;
                e->AttPreview->AddOrRefreshRuntimeAddtion(add);
                eng::Log::Info("苦练");
            }
    }
}

bool CAED_SlashAgain::Parse(const std::string& s) { return Assign(plugin::Integer(typeid(*this), s), times); }

// Creates a slash card whose damage grows with the whole last play: cards with CardAsAmt 1 and 2
// and times 3 give (1 + 2) * 3 = 9. The flags and damage are set before the card enters the hand.
void CAED_SlashAgain::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    if (bad || !owner || owner->LastPlayedCards.empty()) return;
    int a = 0;
    for (const auto& c : owner->LastPlayedCards)
        if (c) a += c->Base.CardAsAmt;
    CardPtr slash = plugin::FreshCardOrLog(typeid(*this), kSlashCard);
    if (!slash) return;
    if (AttEffPreview* att = FirstGroupAttack(slash)) att->DamageConstVal = a * times;
    slash->Base.DestroyAfterTurnEnd = true;
    slash->Base.DestroyAfterUseInStage = true;
    hand::Insert({slash}, [] { FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd); });
    hand::BindAllCardsEvents();
}

// ---- Members with more steps ----

bool CAED_DestroyCardForDodge::Parse(const std::string& s) {
    auto v = plugin::Integer(typeid(*this), s);
    // Zero and negative numbers are raised to 1; an unreadable one leaves cd alone and sets bad.
    if (v) cd = std::max(1, *v);
    return v.has_value();
}

void CAED_DestroyCardForDodge::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    auto piles = hand::Piles();
    const CardList widgets = plugin::HandWidgets();
    // With no card in hand the dealer stops here, so no dodge is given without a card being
    // destroyed for it.
    if (bad || !piles || widgets.empty()) return;
    CardPtr chosen = RandomUtil::RandomOneFromList(widgets);
    if (!chosen) return;
    // Runs while the card is still in the hand; only afterwards is it removed and added to the
    // destroyed pile.
    chosen->DealOvCardRefreshOnDiscardMe(plugin::FightPlayer());
    if (FightDeck* deck = FightDeck::Current()) deck->RemoveFromHand(chosen);
    piles->Destroyed->push_back(chosen);
    // OnDestroyCardsAnimFinish: the counts follow the landing; the hand ends its flight itself.
    EffectsHand::Get().FlyHandCardToDestroyed(chosen, [] { hand::RefreshPileCounts(); });
    plugin::GiveDodge(cd);
    hand::RefreshHandDisplay();
}

bool CAED_DestroyOtherAddSelfMP::Parse(const std::string& s) {
    return Assign(plugin::PositiveIfGiven(typeid(*this), s, defUpVal), defUpVal);
}

void CAED_DestroyOtherAddSelfMP::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    if (bad || !owner) return;
    // Works on a copy of the list. At least two cards are needed, since the eating card itself
    // does not count as food.
    const CardList played = owner->LastPlayedCards;
    if (played.size() < 2) return;
    CardPtr eating;
    for (const auto& c : played)
        if (hand::HasKey(c, kEatingCard)) eating = c;
    if (!eating) return;
    auto piles = hand::Piles();
    int n = 0;
    for (const auto& c : played) {
        // Skips every card with the eating key, so a second eating card in the same play is
        // neither destroyed nor counted in n.
        if (!c || hand::HasKey(c, kEatingCard)) continue;
        c->Base.DestroyAfterUseInStage = true;
        if (piles) {
            // A card destroyed after use is there already: a second entry would pass its plays
            // back to the deck card twice.
            if (!plugin::Contains(*piles->Destroyed, c)) piles->Destroyed->push_back(c);
            plugin::RemoveFrom(*piles->ToDraw, c);
            plugin::RemoveFrom(*piles->Discard, c);
        }
        ++n;
    }
    // Only regeneration effects of the eating card grow. With three cards eaten and defUpVal 2,
    // defence rises by 3 * 2 = 6 and AP by 3, as defUpVal does not apply to AP.
    for (const auto& g : eating->TriggerAndRunList) {
        if (!g) continue;
        for (const auto& e : g->EffectsToActor) {
            if (!e || !e->PropChangePreview || e->PropChangePreview->ChangeType != EActorPropChangeType::Regeneration)
                continue;
            auto& pc = *e->PropChangePreview;
            if (pc.Prop == EActorProp::DefenseVal) pc.ConstVal += n * defUpVal;
            else if (pc.Prop == EActorProp::AP) pc.ConstVal += n;
        }
    }
    hand::RefreshPileCounts();
}

void CAED_RedestriHCAPAndExhaustCard::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    currCard = card;
    CardList others;
    for (const auto& c : EffectsHand::Get().HandCardsOnScreen())
        if (c && c != card) others.push_back(c);
    // Without another card in hand nothing happens at all: no costs move, no pick opens, and the
    // played card is not destroyed here.
    if (others.empty()) return;
    int total = 0;
    for (const auto& c : others) total += c->Base.APCostVal;
    std::vector<int> counts(others.size(), 0);
    // Deals the summed AP cost out again one point at a time, so the total stays the same while
    // each card's share is random. Costs of 2, 1 and 0 may become 0, 3 and 0.
    for (int i = 0; i < total; ++i) ++counts[RandomUtil::RandomIdx(static_cast<int>(others.size()), false)];
    for (size_t i = 0; i < others.size(); ++i) others[i]->Base.APCostVal = counts[i];
    hand::RefreshHandDisplay();
    // The callback holds its own shared pointer, so the card stays alive until the pick ends, even
    // if currCard has been replaced by a later play.
    CardPtr self = currCard;
    EffectsHand::Get().StartPick(
        eng::Localization::Translate("ui_title_chooseCardToDel"), 1, others,
        [self](CardList cards) {
            auto piles = hand::Piles();
            if (!piles) return;
            if (self && !plugin::Contains(cards, self)) cards.push_back(self);
            // Only cards still in the hand are added here, so this must come before TakeOutOfHand,
            // which would leave nothing to match.
            for (const auto& c : cards)
                for (const auto& w : plugin::HandWidgets())
                    if (w == c) piles->Destroyed->push_back(c);
            plugin::TakeOutOfHand(cards);
            // Covers a played card that had already left the hand: the loop above missed it, so it
            // is destroyed here and removed from the piles it may have landed in. The test keeps
            // it from being entered twice.
            if (self && !plugin::Contains(*piles->Destroyed, self)) {
                piles->Destroyed->push_back(self);
                plugin::RemoveFrom(*piles->ToDraw, self);
                plugin::RemoveFrom(*piles->Discard, self);
            }
            hand::RefreshPileCounts();
        },
        false, true);
}

namespace {

// The routine of CAED_SelectAndDiscard: one frame, then the pick.
eng::Routine SelectAndDiscardAfterAFrame() {
    // The step after the wait is static and uses no dealer object, so the dealer need not exist
    // any more when the next frame comes.
    co_await eng::NextFrame();
    CAED_SelectAndDiscard::PickAndDiscard();
}

void DiscardHandCards(const CardList& cards) {
    auto piles = hand::Piles();
    if (cards.empty() || !piles || EffectsHand::Get().HandSlots().empty()) return;
    Player* p = plugin::FightPlayer();
    for (const auto& c : cards) {
        if (!c) continue;
        // An empty result means the card was not taken from the hand. Skipping it keeps a card
        // that is elsewhere from also being added to the discard pile.
        if (plugin::TakeOutOfHand({c}).empty()) continue;
        c->DealOvCardRefreshOnDiscardMe(p);
        piles->Discard->push_back(c);
    }
    hand::RefreshHandDisplay();
    hand::RefreshPileCounts();
}

}  // namespace

void CAED_SelectAndDiscard::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    if (GamePlayCtrl* ctrl = GamePlayCtrl::Instance()) ctrl->StartCoroutineOut(SelectAndDiscardAfterAFrame());
}

// Adds up the amounts of all cards of the last play that carry this effect, so one pick serves
// them together: parameters 1 and 2 ask for three cards. An unreadable parameter adds nothing.
void CAED_SelectAndDiscard::PickAndDiscard() {
    CardList handCards = EffectsHand::Get().HandCardsOnScreen();
    if (handCards.empty()) return;
    int n = 0;
    if (Player* p = plugin::FightPlayer())
        for (const auto& c : p->LastPlayedCards)
            if (c && c->TriggerEffectOnPlayerCoreActEndDo.ClassName == "CAED_SelectAndDiscard")
                if (auto v = EffectParams::ReadInt(c->TriggerEffectOnPlayerCoreActEndDo.StrParams)) n += *v;
    if (n < static_cast<int>(handCards.size())) {
        // A further call while a pick is open does nothing, because the open one already asks for
        // the whole sum.
        if (EffectsHand::Get().IsPickOpen()) return;
        EffectsHand::Get().StartPick(eng::Localization::Translate("ui_title_chooseCardToDel"), n, handCards,
                                     DiscardHandCards, false, false);
        return;
    }
    // When the sum reaches the hand size there is nothing to choose: with three cards in hand and
    // a sum of 3 or more, all go to the discard pile without a pick.
    DiscardHandCards(handCards);
    EffectsHand::Get().HidePick();
}

// ---- CBCF_ and CHED_ ----

namespace {

// "integer, at least 1".
std::optional<int> AtLeast1(const std::type_info& cls, const std::string& s) {
    auto v = plugin::Integer(cls, s);
    // Raises a value of 0 or -5 to 1, while a failed reading stays empty so that the caller still
    // sets bad.
    if (v) v = std::max(1, *v);
    return v;
}

void UpgradeWherePossible(const CardList& cards) {
    for (const auto& c : cards)
        if (CardBackpackV3::CanUpgrade(c.get())) c->RunUpgrade();
}

}  // namespace

bool CBCF_DrawCards::Parse(const std::string& s) { return Assign(AtLeast1(typeid(*this), s), amt); }

void CBCF_DrawCards::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    if (!bad) plugin::DrawToHand(amt, nullptr);
}

bool CBCF_DrawCardsAndUpgrade::Parse(const std::string& s) { return Assign(AtLeast1(typeid(*this), s), amt); }

void CBCF_DrawCardsAndUpgrade::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    if (bad) return;
    // Drawing and inserting are separate steps here so that the upgrade falls between them and the
    // cards enter the hand already upgraded.
    CardList drawn = hand::Draw(amt);
    UpgradeWherePossible(drawn);
    hand::Insert(std::move(drawn), hand::BindAllCardsEvents);
}

bool CBCF_DrawCardsAndUpgradeIfMulti::Parse(const std::string& s) { return Assign(AtLeast1(typeid(*this), s), amt); }

void CBCF_DrawCardsAndUpgradeIfMulti::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    auto selected = FightDeck::CurrentSelection();
    // Needs at least three selected cards; with one or two nothing is drawn.
    if (bad || !selected || selected->size() <= 2) return;
    CardList drawn = hand::Draw(amt);
    UpgradeWherePossible(drawn);
    hand::Insert(std::move(drawn), nullptr);
}

void CBCF_ExhaustAll::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    auto piles = hand::Piles();
    const CardList widgets = plugin::HandWidgets();
    if (!piles || widgets.empty()) return;
    CardList collected;
    FightDeck* deck = FightDeck::Current();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        // The cards played with it fly with it: destroying their widgets now would leave the
        // flight without them.
        if (!*it || *it == card || (deck && deck->IsSelected(it->get()))) continue;
        collected.push_back(*it);
        piles->Destroyed->push_back(*it);
    }
    plugin::TakeOutOfHand(collected);
    // The number of exhausted cards replaces the parameter of the card's own end effect, "4" after
    // four cards. It is written as "0" when every hand card was skipped, but an empty hand returns
    // earlier and leaves the old parameter.
    if (card) card->TriggerEffectOnPlayerCoreActEndDo.StrParams = std::to_string(collected.size());
    hand::RefreshPileCounts();
}

void CBCF_Retrieve::DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature*) {
    FightDeck* deck = FightDeck::Current();
    DrawCardActPreview* draw = FirstDraw(card);
    if (!deck || !draw) return;
    // Sets the amount outright instead of adding to it, so repeated plays do not pile up: 15 cards
    // give 2, 16 give 3.
    draw->DrawAmt = deck->GetAllMyCards(false).size() >= 16 ? 3 : 2;
}

bool CBCF_RplcMdlToFreeAtt::Parse(const std::string& s) { return Assign(AtLeast1(typeid(*this), s), attPercent); }

void CBCF_RplcMdlToFreeAtt::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    auto selected = FightDeck::CurrentSelection();
    auto piles = hand::Piles();
    if (bad || !selected || !piles) return;
    CardPtr model;
    // With several models selected, the last one in the selection is used.
    for (const auto& c : *selected)
        if (c && c->IsAttMdlCard()) model = c;
    if (!model) return;
    model->Base.DestroyAfterUseInStage = true;
    CardPtr free = plugin::FreshCardOrLog(typeid(*this), kFreeAttCard);
    if (!free) return;
    // The free attack takes the model's runtime damage at this moment; later changes to the model
    // do not reach it.
    if (AttEffPreview* att = FirstGroupAttack(free)) att->DamageConstVal = model->GetRuntimeConstAttDamageToTargetActor();
    piles->ToDraw->insert(piles->ToDraw->begin(), free);
    hand::RefreshPileCounts();
}

bool CHED_Fuzhi::Parse(const std::string& s) {
    auto items = EffectParams::SplitList(s);
    auto v = lea::IntsAt(typeid(*this), s, items, {0, 1, 2}, 3);
    // Exactly three integers are required. The error is logged here only when the numbers were
    // readable but the item count was wrong. Fields are written after this test, so a bad list
    // changes none of them.
    if (!v || items.size() != 3) {
        if (v) EffectParams::MalformedParam(typeid(*this), s);
        return false;
    }
    dodgeCD = (*v)[0];
    reduceThreat = (*v)[1];
    drawAmount = (*v)[2];
    return true;
}

void CHED_Fuzhi::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) {
    if (bad) return;
    plugin::GiveDodge(dodgeCD);
    // The number is copied so that the callback does not depend on this dealer still existing when
    // it runs. The dodge is given at once, while the threat falls in the callback handed to the
    // draw.
    const int threat = reduceThreat;
    plugin::DrawToHand(drawAmount, [threat] {
        ReduceThreat(threat);
        hand::SetCardAnimFinish();
    });
}
