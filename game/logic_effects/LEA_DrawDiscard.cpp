/*
 * Moves cards between the draw pile, the discard pile and the hand, or adjusts the player's
 * counters for later draws. Effects that bring cards to the hand first take them out of their
 * pile, then give them to hand::Insert with a callback for the end of the animation. The counter
 * effects touch no pile: they add to or subtract from the player's fields, so several of them add
 * up.
 */
#include "game/cards/FightDeck.h"
#include "game/logic_effects/LEA_DrawDiscard.h"

#include <algorithm>
#include <cmath>

#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/EventManager.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAHand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/Map64Ctrl.h"

namespace hand = lea::hand;

namespace {

void DrawEnd() {
    FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd);
}

}  // namespace

void LEA_DiscardRndmHandCard::RunEffect() {
    auto piles = hand::Piles();
    if (!piles) return;
    hand::CardList candidates;
    for (const auto& slot : EffectsHand::Get().HandSlots())
        if (slot.Card && !slot.Locked) candidates.push_back(slot.Card);
    // With no unlocked card the effect ends here, before the animation flag is set.
    if (candidates.empty()) return;
    auto picked = candidates[RandomUtil::RandomIdx(static_cast<int>(candidates.size()), false)];
    picked->DealOvCardRefreshOnDiscardMe(lea::StagePlayer());
    // The pile owns the card at once, while the shown counts follow on landing.
    piles->Discard->push_back(picked);
    // The card flies from now on: the stage is not idle until it lands.
    hand::SetInCardAnim(true);
    auto landed = [] {
        // The fight's piles may be gone by the time the card lands, so they are asked for again.
        if (!hand::Piles()) return;
        hand::RefreshPileCounts();
        hand::SetInCardAnim(false);
    };
    EffectsHand::Get().FlyHandCardToDiscard(picked, landed);
}

void LEA_DiscardToDrawAndDraw::ParseParam(const std::string& s) {
    auto v = lea::Int(typeid(*this), s);
    // A failed parse leaves drawAmt as it was and keeps RunEffect from doing anything.
    parsed = v.has_value();
    if (v) drawAmt = *v;
}

void LEA_DiscardToDrawAndDraw::RunEffect() {
    auto piles = hand::Piles();
    if (!parsed || !piles) return;
    // Built in a separate list because the draw pile is both read and replaced. Discard [a, b] and
    // draw [c] give [a, b, c]; the shuffle has to follow, and the draw after it, or the old order
    // would be drawn.
    hand::CardList merged = *piles->Discard;
    merged.insert(merged.end(), piles->ToDraw->begin(), piles->ToDraw->end());
    *piles->ToDraw = std::move(merged);
    piles->Discard->clear();
    if (FightDeck* deck = FightDeck::Current()) deck->ShuffleToDrawCards();
    hand::RefreshPileCounts();
    hand::Insert(hand::Draw(drawAmt), hand::SetCardAnimFinish);
}

void LEA_DrawAssCardsDrawPile::RunEffect() {
    auto piles = hand::Piles();
    // An empty draw pile ends the effect silently; the tip below is for a pile that has cards but
    // no match.
    if (!piles || piles->ToDraw->empty()) return;
    hand::CardList taken;
    auto& draw = *piles->ToDraw;
    // Runs backwards so that erasing does not shift the indexes still to be visited. The cards are
    // taken in reverse: [A1, x, A2] gives [A2, A1].
    for (int i = static_cast<int>(draw.size()) - 1; i >= 0; --i)
        if (hand::HasKey(draw[i], "pc_c3_att_assassinate")) {
            taken.push_back(draw[i]);
            draw.erase(draw.begin() + i);
        }
    if (taken.empty())
        hand::Tip("tip_noAssCardInDrawPile", 1.5f);
    else
        hand::Insert(std::move(taken), hand::SetCardAnimFinish);
    hand::RefreshPileCounts();
}

void LEA_DrawAttCardRdcAP::RunEffect() {
    hand::CardList picked;
    if (FightDeck* deck = FightDeck::Current())
        picked = deck->DrawSPTypeCardFromToDrawList(1, ECardTypePickMethod::Attack).value_or(hand::CardList{});
    // No deck, no result and an empty result all end up here and show the same tip.
    if (picked.empty() || !picked.front()) {
        hand::Tip("tip_noAttCardInDrawPile", 1.5f);
        return;
    }
    // The cost change comes before the event, so listeners that read the cost find the new one.
    if (picked.front()->RuntimeThings) picked.front()->RuntimeThings->AddOrRefreshAPAddition("RoundTemp", -1);
    EventManager::TriggerEvent("CardsAPChanged");
    hand::Insert(std::move(picked), DrawEnd);
    hand::BindAllCardsEvents();
}

void LEA_DrawCardAdjacentFlame::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!t || !map) return;
    bool fire = false;
    // A small fire or a full one beside the target.
    for (Crdnt c : GridMapUtils::GetNB4Grid(t->Crdnt, false))
        if (map->GetOnFloorThingTypeHere<TrapSmallFire>(c) || map->GetOnFloorThingTypeHere<TrapFire>(c)) {
            fire = true;
            break;
        }
    if (!fire) return;
    // The amount is read here and not at parse time, so a malformed text has no effect until a
    // fire is found.
    if (auto n = lea::Int(typeid(*this), strParam)) hand::Insert(hand::Draw(*n), hand::SetCardAnimFinish);
}

void LEA_DrawCardMOVPNextTurn::ParseParam(const std::string& s) {
    strParam = s;
    auto items = EffectParams::SplitList(s);
    // Text without exactly two items returns before malformed is touched, so a fresh effect runs
    // with its defaults of 1 and 1. Two items that cannot be read as integers do set the flag and
    // stop RunEffect.
    if (items.size() != 2) return;
    auto v = lea::Ints(typeid(*this), s, 2);
    malformed = !v;
    if (!v) return;
    amtDraw = (*v)[0];
    amtMOVP = (*v)[1];
}

void LEA_DrawCardMOVPNextTurn::RunEffect() {
    Player* p = lea::StagePlayer();
    if (malformed || !p) return;
    p->extraToDrawCardAmt += amtDraw;
    p->ExtraWalkStepNextTurn += amtMOVP;
}

void LEA_DrawCardNextTurn::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Int(typeid(*this), s);
    parsed = v.has_value();
    if (v) amt = *v;
}

void LEA_DrawCardNextTurn::RunEffect() {
    Player* p = lea::StagePlayer();
    // A negative amount passes and lowers the next draw; 0 is skipped.
    if (parsed && p && amt != 0) p->extraToDrawCardAmt += amt;
}

void LEA_DrawMoreCardNextTurn::RunEffect() {
    auto* p = dynamic_cast<Player*>(lea::Alive(TargetC.Get()));
    // Stricter than the base: the target itself must be a living player, and amounts below 1 are
    // refused.
    if (!p || p->HasDead() || amt < 1) return;
    if (parsed) p->extraToDrawCardAmt += amt;
}

void LEA_PlayerDrawIfLowMPMore::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Int(typeid(*this), s);
    parsed = v.has_value();
    if (v) lowPercent = *v;
}

void LEA_PlayerDrawIfLowMPMore::RunEffect() {
    auto* p = dynamic_cast<Player*>(lea::Alive(TargetC.Get()));
    if (!parsed || strParam.empty() || !p || p->HasDead()) return;
    // Single precision at each step: 3 of 10 gives 30.000002, above 30.
    const float share = static_cast<float>(p->ActionPointCurr) / static_cast<float>(p->MaxSaveAP);
    const float ratio = share * 100.0f;
    // The bound itself counts as low: 1 of 4 AP with lowPercent 25 draws three. With 30, 2 of 10
    // draws three, while 3 of 10 rounds to just above the limit and draws two. Written as a
    // negation, it also counts 0 of 0 as low, since NaN is not greater than anything.
    const bool low = !(ratio > static_cast<float>(lowPercent));
    hand::Insert(hand::Draw(low ? 3 : 2), DrawEnd);
    hand::BindAllCardsEvents();
}

void LEA_PlayerLessDraw::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Int(typeid(*this), s);
    parsed = v.has_value();
    // 0, 1 and negative numbers become 1 and 4 stays 4, so this effect cannot raise the draw.
    if (v) reduce = *v < 2 ? 1 : *v;
}

void LEA_PlayerLessDraw::RunEffect() {
    auto* p = dynamic_cast<Player*>(lea::Alive(TargetC.Get()));
    if (parsed && p) p->extraToDrawCardAmt -= reduce;
}

void LEA_PullOutKniviesToHands::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (!t || !t->ActBuffDebuffHSMgr) return;
    // Both debuffs go even when no knife can be brought back.
    t->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_returnThrowingKnife");
    t->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_returnThrowingKnife2");
    auto piles = hand::Piles();
    hand::CardList knives;
    auto& rec = t->CardsThatHitMeRecList;
    for (int i = static_cast<int>(rec.size()) - 1; i >= 0; --i) {
        // Copied out of the record, because the entry is erased before the card is searched for in
        // the piles.
        auto card = rec[i];
        if (!hand::HasKey(card, "pc_c1_throwingKnife")) continue;
        rec.erase(rec.begin() + i);
        // A thrown knife lies in the destroyed or the discard pile (or was drawn again): it comes
        // back only when taken out of a pile, so no card sits in two places.
        if (!piles) continue;
        // The first pile that holds the card gives it up and the search stops. A knife found in
        // none of them, such as one already in the hand, loses its record entry but is not added
        // again.
        for (hand::CardList* pile : {piles->Destroyed, piles->Discard, piles->ToDraw}) {
            if (!pile) continue;
            auto at = std::find(pile->begin(), pile->end(), card);
            if (at == pile->end()) continue;
            pile->erase(at);
            knives.push_back(card);
            break;
        }
    }
    if (!knives.empty())
        hand::Insert(std::move(knives), [] {
            hand::SetInCardAnim(false);
            if (EffectsHand::Get().IsInPlayState()) hand::BindAllCardsEvents();
        });
    hand::RefreshPileCounts();
}
