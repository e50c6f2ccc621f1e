/*
 * Changes cards within the running fight: some effects edit or swap them where they lie, others
 * let the player give up cards through the pick overlay. ParseParam, where an effect has one, must
 * come before RunEffect, since it fills the fields and notes whether the text could be read.
 * RunEffect then finds its cards through the hand helpers and changes them at once or opens a
 * pick. Pick callbacks run on confirmation, so they carry copies of the values they need and ask
 * for the piles anew.
 */
#include "game/logic_effects/LEA_CardChanges.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/Player.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAHand.h"
#include "game/logic_effects/LEAShared.h"

namespace hand = lea::hand;

namespace {

constexpr const char* kAssassinate = "pc_c3_att_assassinate";

// Null when the card has no groups, an empty first group pointer or no effects in it. The card
// itself must not be null.
std::shared_ptr<EffectsUtilToActor> FirstEffect(const hand::CardPtr& card) {
    if (card->TriggerAndRunList.empty() || !card->TriggerAndRunList.front()) return nullptr;
    auto& effs = card->TriggerAndRunList.front()->EffectsToActor;
    return effs.empty() ? nullptr : effs.front();
}

bool IsBaseAtt(const hand::CardPtr& c) {
    return hand::HasKey(c, "pc_c3_att_trickAtt") || hand::HasKey(c, "pc_c3_att_weakIfNot");
}

// Reads through the card without a null test, so callers first pass it through IsBaseAtt, which is
// false for null.
int UpgradeLv(const hand::CardPtr& c) { return c->RuntimeThings ? c->RuntimeThings->UpgradeLv : 0; }

// Null when the index lacks the key; the effect below probes for that key before it replaces
// anything.
hand::CardPtr Assassination(bool upgraded) {
    auto card = hand::FreshCard(kAssassinate);
    if (card && upgraded) card->RunUpgrade();
    return card;
}

void StartPick(const std::string& title, int amt, hand::CardList cards, std::function<void(hand::CardList)> onConfirm,
               bool canLess, bool canCancel) {
    EffectsHand::Get().StartPick(title, amt, std::move(cards), std::move(onConfirm), canLess, canCancel);
}

}  // namespace

void LEA_AllInitCardsUp::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Int(typeid(*this), s);
    // Stays false for unreadable text, and RunEffect then leaves the cards alone instead of
    // applying the default of 1.
    parsed = v.has_value();
    if (v) upEff = *v;
}

void LEA_AllInitCardsUp::RunEffect() {
    if (!parsed) return;
    // Adds to the constant already on the card, so runs add up: with upEff 2, a constant of 5
    // becomes 7, then 9 after a second run. Cards whose first effect has no attack preview are
    // passed over.
    for (const auto& c : hand::FightCardsOfKey("pc_c1_attMid"))
        if (auto eff = FirstEffect(c); eff && eff->AttPreview) eff->AttPreview->DamageConstVal += upEff;
    for (const auto& c : hand::FightCardsOfKey("pc_c1_defenseBase"))
        if (auto eff = FirstEffect(c); eff && eff->PropChangePreview) eff->PropChangePreview->ConstVal += upEff;
    hand::RefreshHandDisplay();
}

void LEA_AllStrikeCardsCanGainBuff::ParseParam(const std::string& s) {
    strParam = s;
    auto items = EffectParams::SplitList(s);
    auto v = lea::IntsAt(typeid(*this), s, items, {1, 2}, 3);
    if (!v) return;
    // The text puts the value before the countdown, and the preview takes them the other way
    // round: "key;3;2" makes a state with countdown 2 and value 3.
    hsPreview = HoldingStatePreview{items[0], (*v)[1], (*v)[0]};
}

void LEA_AllStrikeCardsCanGainBuff::RunEffect() {
    if (!hsPreview) return;
    for (const auto& c : hand::FightCardsOfKey("pc_c1_attMid")) {
        // A new group and effect are made for each card, so a later edit to one card's effect does
        // not reach the others.
        auto group = std::make_shared<CardV3Def_TriggerAndRun>();
        group->TriggerCategory = CardV3Def_TriggerAndRun::ETriggerCategory::PlayerCardPlaying;
        group->TriggersOfCardPlay = ETriggersOfCardPlay::RunCards;
        group->TriggerForWho = ETriggerForWho::ExecutorActor;
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->BuffDebuffToHold = *hsPreview;
        group->EffectsToActor.push_back(eff);
        c->TriggerAndRunList.push_back(group);
    }
    hand::RefreshHandDisplay();
}

void LEA_CardDestroyOrDmg::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (strParam.empty() || !t) return;
    auto items = EffectParams::SplitList(strParam);
    // An item count other than 2 ends the effect silently, whereas two items that are not both
    // integers log an error.
    if (items.size() != 2) return;
    auto v = lea::Ints(typeid(*this), strParam, 2);
    if (!v) return;
    const int a = (*v)[0], b = (*v)[1];
    auto piles = hand::Piles();
    // Too few discards means damage instead of a choice. With "3;10", two discarded cards give 10
    // damage, while five lead on to the pick. The damage is also dealt when there are no piles.
    if (!piles || static_cast<int>(piles->Discard->size()) < a) {
        auto eff = std::make_shared<EffectsUtilToActor>();
        AttEffPreview att;
        att.DamageConstVal = b;
        eff->AttPreview = att;
        lea::Record(t, nullptr, EEffectFrom::LegendArtifact, eff);
        return;
    }
    if (piles->Discard->empty()) return;
    // Caps the offer at the pile's size and keeps it at one or more even when the amount is zero
    // or negative. With an amount of 3 and five discards, three random cards are offered and the
    // player picks one.
    const int n = std::max(1, std::min(a, static_cast<int>(piles->Discard->size())));
    auto candidates = RandomUtil::PickNFromList(n, *piles->Discard);
    StartPick(
        eng::Localization::Translate("spc_destroyYourCard_pickTitle"), 1, std::move(candidates),
        [](hand::CardList confirmed) {
            // The piles are fetched again because the discard pile may have changed while the
            // overlay was open; if it is now empty, nothing moves.
            auto now = hand::Piles();
            if (!now || now->Discard->empty()) return;
            for (const auto& c : confirmed) {
                auto at = std::find(now->Discard->begin(), now->Discard->end(), c);
                if (at != now->Discard->end()) now->Discard->erase(at);
            }
            now->Destroyed->insert(now->Destroyed->end(), confirmed.begin(), confirmed.end());
            StageCtrl* s = lea::Stage();
            Enemy* boss = s ? s->GetBoss() : nullptr;
            // The boss only provides the place where the tip pauses, so without one the cards
            // still move but no tip is shown.
            if (boss)
                EffectsHand::Get().ShowDiscardToDestroyedTip(confirmed,
                                                        boss->transform().position() + eng::Vec2{0.0f, 0.8f});
        },
        false, false);
}

void LEA_ChangeTricksterBaseAttToAss::ParseParam(const std::string& s) {
    strParam = s;
    allUpgrade = s == "true";
}

void LEA_ChangeTricksterBaseAttToAss::RunEffect() {
    // Looked up before any card leaves the hand, so an index without it costs no card.
    if (!hand::FreshCard(kAssassinate)) {
        eng::Log::Error(std::string("LEA_ChangeTricksterBaseAttToAss: the card index has no ") + kAssassinate);
        return;
    }
    auto inHand = hand::HandCards();
    hand::CardList collected;
    // Walks the hand from right to left, and the replacements are made and inserted in that same
    // order.
    for (auto it = inHand.rbegin(); it != inHand.rend(); ++it)
        if (IsBaseAtt(*it)) collected.push_back(*it);
    if (!collected.empty()) {
        // Removes the slots directly instead of calling DestroyHandCards, so the replaced cards
        // are not added to the destroyed pile.
        EffectsHand::Get().DestroySlotsWithTheCards(collected);
        hand::CardList fresh;
        // An upgrade carries over: an old card at level 1 or higher yields an upgraded one, and
        // allUpgrade does so for the rest.
        for (const auto& old : collected) fresh.push_back(Assassination(UpgradeLv(old) > 0 || allUpgrade));
        hand::Insert(std::move(fresh), hand::SetCardAnimFinish);
        hand::RefreshPileCounts();
    }
    // Pile cards are overwritten through the reference, so each replacement keeps the old card's
    // place in the draw order.
    if (auto piles = hand::Piles())
        for (auto* pile : {piles->ToDraw, piles->Discard})
            for (auto& c : *pile)
                if (IsBaseAtt(c)) c = Assassination(UpgradeLv(c) >= 1 || allUpgrade);
}

void LEA_ExhaustsForOtherCard::ParseParam(const std::string& s) {
    strParam = s;
    if (s.empty()) return;
    auto items = EffectParams::SplitList(s);
    // Item 1 is the card key and is not read as a number. For "2;key;3;1" the integers are 2, 3
    // and 1: give up two cards, get three, upgraded.
    auto v = lea::IntsAt(typeid(*this), s, items, {0, 2, 3}, 4);
    malformed = !v;
    if (!v) return;
    exhaustCardAmt = (*v)[0];
    cardKey = items[1];
    newCardAmt = (*v)[1];
    isNewCardUpgraded = (*v)[2];
}

void LEA_ExhaustsForOtherCard::RunEffect() {
    if (malformed) return;
    // Checked before any card leaves the hand: an unknown key changes nothing.
    if (!hand::FreshCard(cardKey)) {
        eng::Log::Error("LEA_ExhaustsForOtherCard: the card index has no " + cardKey);
        return;
    }
    hand::CardList candidates = EffectsHand::Get().HandCardsOnScreen();
    // The overlay accepts no smaller amount and cannot be cancelled, so a hand too small for the
    // full price gets a tip instead.
    if (static_cast<int>(candidates.size()) < exhaustCardAmt) {
        hand::Tip("ui_tips_noCardToPick", 1.0f);
        return;
    }
    StartPick(
        "", exhaustCardAmt, std::move(candidates),
        [key = cardKey, amt = newCardAmt, upgraded = isNewCardUpgraded](hand::CardList cards) {
            if (cards.empty()) return;
            hand::DestroyHandCards(cards);
            auto piles = hand::Piles();
            if (!piles) return;
            // Each pass makes a separate card, so the new copies can change independently. They go
            // on the back of the list, which is the bottom of the draw pile.
            for (int i = 0; i < amt; ++i)
                if (auto c = hand::FreshCard(key)) {
                    if (upgraded > 0) c->RunUpgrade();
                    piles->ToDraw->push_back(c);
                }
            hand::RefreshPileCounts();
        },
        false, false);
}

void LEA_PickAndDestroyHandCardsForDef::ParseParam(const std::string& s) {
    strParam = s;
    if (s.empty()) return;
    auto v = lea::Ints(typeid(*this), s, 2);
    malformed = !v;
    if (!v) return;
    cardAmt = (*v)[0];
    defPerCard = (*v)[1];
}

void LEA_PickAndDestroyHandCardsForDef::RunEffect() {
    if (malformed) return;
    hand::CardList candidates = EffectsHand::Get().HandCardsOnScreen();
    if (candidates.empty()) {
        hand::Tip("ui_tips_noCardToPick", 1.0f);
        return;
    }
    // A small hand lowers the limit instead of refusing the pick: with "3;5" and two cards in
    // hand, up to two may go.
    const int amt = std::min(cardAmt, static_cast<int>(candidates.size()));
    StartPick(
        "", amt, std::move(candidates),
        [def = defPerCard](hand::CardList cards) {
            if (cards.empty()) return;
            hand::DestroyHandCards(cards);
            Player* p = lea::StagePlayer();
            // Pays for the cards actually confirmed, not the limit: two cards at 5 each give 10
            // defence. The cards are destroyed first, and that stands even if there is no living
            // player to reward.
            if (p && !p->HasDead()) p->AddDefenseVal(def * static_cast<int>(cards.size()));
        },
        true, true);
}

void LEA_ReplaceMdlToFreeAtt::ParseParam(const std::string& s) {
    strParam = s;
    // Values below 2 become 1, so "0" gives 1 and "50" stays 50; unreadable text leaves the
    // percent as it was.
    if (auto v = lea::Int(typeid(*this), s)) attPercent = *v < 2 ? 1 : *v;
}

void LEA_SwitchMageAttMode::RunEffect() {
    // The cast also turns a missing, dying or non-Player target into null, and a player without a
    // MageCtrl is left unchanged.
    auto* p = dynamic_cast<Player*>(lea::Alive(TargetC.Get()));
    if (p && p->MageCtrl) p->MageCtrl->SwitchMode();
}
