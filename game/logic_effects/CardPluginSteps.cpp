/*
 * Reads plug-in parameters and moves cards between the hand and the fight's piles for the dealers.
 * The readers return an empty optional for malformed text, while a kept default comes back as an
 * ordinary value, so a caller can tell the two apart. Hand moves touch two places that must agree:
 * the slots EffectsHand shows and the hand that FightDeck keeps. Pile helpers compare shared
 * pointers, so two copies of one card stay distinct.
 */
#include "game/logic_effects/CardPluginSteps.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Player.h"
#include "game/core/RandomUtil.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/core/FiniteStateMachine.h"

namespace plugin {

std::optional<int> Integer(const std::type_info& cls, const std::string& s) { return lea::Int(cls, s); }

std::optional<int> IntegerIfGiven(const std::type_info& cls, const std::string& s, int current) {
    if (s.empty()) return current;
    return lea::Int(cls, s);
}

std::optional<int> PositiveIfGiven(const std::type_info& cls, const std::string& s, int current) {
    auto v = IntegerIfGiven(cls, s, current);
    // A failed read passes through with no value. With current 3, "5" gives 5, "-2" gives 3 and
    // "x" gives nothing.
    if (v && *v <= 0) v = current;
    return v;
}

std::optional<float> FractionIfGiven(const std::type_info& cls, const std::string& s, float current) {
    if (s.empty()) return current;
    // Digits with an optional sign and one '.', nothing else (no locale, no exponent).
    bool digit = false, dot = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if ((c == '-' || c == '+') && i == 0) continue;
        if (c == '.' && !dot) {
            dot = true;
            continue;
        }
        if (c < '0' || c > '9') {
            // Clearing the flag also rejects text that began well: "12x" is malformed, where
            // strtof alone would read 12.
            digit = false;
            break;
        }
        digit = true;
    }
    if (!digit) {
        EffectParams::MalformedParam(cls, s);
        return std::nullopt;
    }
    return std::strtof(s.c_str(), nullptr);
}

CardList HandWidgets() {
    CardList out;
    for (const auto& slot : EffectsHand::Get().HandSlots())
        if (slot.Card) out.push_back(slot.Card);
    return out;
}

CardList TakeOutOfHand(const CardList& cards) {
    CardList taken;
    // Copied before any slot goes, because the matching must see the hand as it was.
    const CardList widgets = HandWidgets();
    for (const auto& c : cards)
        for (const auto& w : widgets)
            if (c && w == c) taken.push_back(c);
    if (taken.empty()) return taken;
    EffectsHand::Get().DestroySlotsWithTheCards(taken);
    if (FightDeck* deck = FightDeck::Current())
        for (const auto& c : taken) deck->RemoveFromHand(c);
    return taken;
}

void InsertAboveBottom(CardList& toDraw, const CardPtr& card) {
    if (toDraw.size() < 2) {
        toDraw.push_back(card);
        return;
    }
    // The insert goes in front of the chosen index. With 3 cards the index is 0, 1 or 2, so even
    // at 2 the old last card moves to 3 and stays last.
    const int at = RandomUtil::RandomIdx(static_cast<int>(toDraw.size()), false);
    toDraw.insert(toDraw.begin() + at, card);
}

void RemoveFrom(CardList& pile, const CardPtr& card) {
    pile.erase(std::remove(pile.begin(), pile.end(), card), pile.end());
}

bool Contains(const CardList& pile, const CardPtr& card) {
    return std::find(pile.begin(), pile.end(), card) != pile.end();
}

CardPtr FreshCardOrLog(const std::type_info& cls, const std::string& key) {
    auto c = lea::hand::FreshCard(key);
    if (!c) eng::Log::Error(PlainClassName(cls) + ": the card index has no " + key);
    return c;
}

Player* FightPlayer() { return lea::StagePlayer(); }

void GiveDodge(int cd) {
    Player* p = FightPlayer();
    if (p && p->ActBuffDebuffHSMgr) p->ActBuffDebuffHSMgr->AddState(p, "hs_actBuff_dodge", -1, cd);
}

void DrawToHand(int n, std::function<void()> endDo) {
    lea::hand::Insert(lea::hand::Draw(n), std::move(endDo));
}

// The result points into the card's own effect: writing through it changes this card, and it must
// not be kept beyond the card's life.
AttEffPreview* FirstHitTargetAttack(const CardPtr& card) {
    if (!card) return nullptr;
    for (const auto& g : card->GetAllTrigerRunOnHitTargetActor())
        for (const auto& e : g->EffectsToActor)
            if (e && e->AttPreview && e->AttPreview->IsValidAttEff()) return &*e->AttPreview;
    return nullptr;
}

void GiveTurnBonus(const CardPtr& card, int dmg) {
    AttEffPreview* att = FirstHitTargetAttack(card);
    if (!att) return;
    auto add = std::make_shared<RuntimeAttEffAdditions>();
    add->SourceKey = "TmpInRoundAddition";
    add->DmgConstValAddition = dmg;
    att->AddOrRefreshRuntimeAddtion(add);
}

}  // namespace plugin
