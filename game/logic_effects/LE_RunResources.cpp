/*
 * Applies parsed parameters to the run's session: HP, money, fragments, orbs, formulas, next-fight
 * effects and deck cards. ParseParamsStr has to come before RunEffect, because it fills the fields
 * and sets the malformed flag that makes RunEffect return early; nothing here clears that flag
 * again. Without a session the effects do nothing. LE_SessHP and LE_SessMaxHP also write to the
 * fight's player actor, which keeps its own HP, then raise PlayerPropChanged and let an actor at 0
 * HP die.
 */
#include "game/logic_effects/LE_RunResources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"
#include "engine/services/Localization.h"
#include "game/core/RandomUtil.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapRunAccess.h"

namespace {
// Null outside a fight, or when the player thing is not a Creature. LE_SessHP also uses the result
// as its test for being in a fight.
Creature* FightPlayer() {
    FightContext* stage = FightContext::Current();
    return stage ? dynamic_cast<Creature*>(stage->PlayerThing()) : nullptr;
}

void RaisePlayerPropChanged() { EventManager::TriggerEvent("PlayerPropChanged"); }

// A loss outside the damage path that leaves the fight's player at 0 HP kills it through its
// death, which ends the fight as lost and opens the game-over panel once.
void DieWhenDead(Creature* c) {
    if (c && c->HasDead()) c->Die();
}

template <class T>
void Enter(const char* name) {
    ObjectMaker::Register<LogicEffect, T>(name);
}
}  // namespace

// A bad value leaves the field untouched and is logged under the concrete effect's type, as
// typeid(*this) resolves to the derived class.
void LE_RunResourceBase::ReadInt(const std::string& s, int& field) {
    if (s.empty()) return;
    if (auto v = EffectParams::ReadInt(s))
        field = *v;
    else {
        EffectParams::MalformedParam(typeid(*this), s);
        malformed = true;
    }
}

void LE_SessHP::ParseParamsStr(const std::string& s) { ReadInt(s, Val); }
void LE_SessHPPercent::ParseParamsStr(const std::string& s) { ReadInt(s, Percent); }
void LE_SessMaxHP::ParseParamsStr(const std::string& s) { ReadInt(s, Val); }
void LE_SessMaxHPPercent::ParseParamsStr(const std::string& s) { ReadInt(s, Percent); }
void LE_Money::ParseParamsStr(const std::string& s) { ReadInt(s, Amt); }
void LE_MoneyAward::ParseParamsStr(const std::string& s) { ReadInt(s, Amt); }
void LE_LAFrag::ParseParamsStr(const std::string& s) { ReadInt(s, amt); }
void LE_GetLAFrags::ParseParamsStr(const std::string& s) { ReadInt(s, amt); }

void LE_SessHP::RunEffect() {
    if (malformed) return;
    GameSessionData* sess = lea::Session();
    if (!sess) return;
    Creature* player = FightPlayer();
    if (Val > 0)
        sess->RegenHP(Val, false, true);
    else if (Val < 0) {
        // In a fight the player's death, not the run's HP, decides the game over.
        sess->LoseHP(-Val, false, true, !player);
        // Losses are passed on as positive amounts: Val -5 is a loss of 5 here and in LoseHP.
        sess->InSessStat.AddHPLoseSource(-Val, "LE_SessHP");
    }
    if (player) {
        // One addition serves both signs. At 48 of 50 HP, Val 5 gives 53, cut back to 50. A loss
        // has no lower limit here; the death check at the end deals with an actor that has run
        // out.
        player->HPCurr += Val;
        if (player->HPCurr > player->HPMax) player->HPCurr = player->HPMax;
        RaisePlayerPropChanged();
        DieWhenDead(player);
    }
}

// The percentage goes to the session with its percent flag set, a loss as a positive number. The
// actor of a running fight is not touched.
void LE_SessHPPercent::RunEffect() {
    if (malformed) return;
    GameSessionData* sess = lea::Session();
    if (!sess || Percent == 0) return;
    if (Percent > 0)
        sess->RegenHP(Percent, true, true);
    else
        sess->LoseHP(-Percent, true, true);
}

void LE_SessMaxHP::RunEffect() {
    if (malformed) return;
    GameSessionData* sess = lea::Session();
    if (!sess) return;
    if (Val > 0)
        sess->AddMaxHP(Val, true);
    else if (Val < 0)
        sess->ReduceMaxHP(-Val);
    if (Creature* c = FightPlayer()) {
        // Maximum and current HP move together: 30 of 50 with Val 10 becomes 40 of 60. A negative
        // Val can use up the current HP, hence the death check.
        c->HPMax += Val;
        c->HPCurr += Val;
        RaisePlayerPropChanged();
        DieWhenDead(c);
    }
}

void LE_SessMaxHPPercent::RunEffect() {
    if (malformed) return;
    GameSessionData* sess = lea::Session();
    if (!sess || Percent == 0) return;
    // Rounds the magnitude, so a gain and a loss of the same percentage change the maximum by the
    // same amount. 15 percent of 70 is 10.5 and gives 10; 25 percent is 17.5 and gives 18.
    const int amount =
        RoundUtil::HalfToEven(static_cast<float>(std::abs(Percent)) * static_cast<float>(sess->PlayerMaxHP) / 100.0f);
    if (Percent > 0)
        sess->AddMaxHP(amount, true);
    else
        sess->ReduceMaxHP(amount);
}

// CostMoney takes a positive amount, so the sign picks the call and is then dropped; 0 does
// nothing.
void LE_Money::RunEffect() {
    if (malformed) return;
    GameSessionData* sess = lea::Session();
    if (!sess) return;
    if (Amt > 0)
        sess->AddMoney(Amt, "LE_Money");
    else if (Amt < 0)
        sess->CostMoney(-Amt);
}

void LE_MoneyAward::RunEffect() {
    if (malformed) return;
    if (GameSessionData* sess = lea::Session()) sess->AddMoney(Amt, "LE_MoneyAward");
}

void LE_LAFrag::RunEffect() {
    if (malformed) return;
    GameSessionData* sess = lea::Session();
    if (!sess) return;
    if (amt > 0)
        sess->AddLAFrags(amt);
    else if (amt < 0)
        sess->CostLAFrag(-amt);
}

void LE_GetLAFrags::RunEffect() {
    if (malformed) return;
    if (GameSessionData* sess = lea::Session()) sess->AddLAFrags(amt);
}

// Parses by itself instead of through the shared ReadInt, which would accept an empty string.
// "150" is cut to 100, while values of 0 or less are kept and stopped in RunEffect.
void LE_RestOnPathMap::ParseParamsStr(const std::string& s) {
    if (auto v = EffectParams::ReadInt(s)) {
        RegenPercent = std::min(*v, 100);
    } else {
        EffectParams::MalformedParam(typeid(*this), s);
        malformed = true;
    }
}

void LE_RestOnPathMap::RunEffect() {
    GameSessionData* sess = lea::Session();
    if (malformed || !sess || RegenPercent <= 0) return;
    sess->RegenHP(RegenPercent, true, true);
    std::string text = eng::Localization::Translate("tip_restRegenHP");
    // 5 is the length of the placeholder. Only its first occurrence is replaced, with the
    // percentage and not the HP gained; a text without it is shown unchanged.
    if (auto at = text.find("{{v}}"); at != std::string::npos) text.replace(at, 5, std::to_string(RegenPercent));
    PathMapRun::ShowAlert(nullptr, text, 2.0f, nullptr);
}

void LE_GetSoulOrbs::ParseParamsStr(const std::string& s) {
    if (s.empty()) return;
    // In "-3-5" the search from index 1 finds the dash at index 2, giving -3 and 5. "7" has no
    // separating dash and is malformed.
    const size_t dash = s.find('-', 1);  // a leading '-' is the first bound's sign
    const auto a = dash == std::string::npos ? std::nullopt : EffectParams::ReadInt(s.substr(0, dash));
    const auto b = dash == std::string::npos ? std::nullopt : EffectParams::ReadInt(s.substr(dash + 1));
    if (!a || !b) {
        EffectParams::MalformedParam(typeid(*this), s);
        malformed = true;
        return;
    }
    // Drawn here and not in RunEffect, so running the same parsed effect again adds the same
    // amount.
    amt = RandomUtil::RangeInclude(*a, *b);
}

void LE_GetSoulOrbs::RunEffect() {
    if (malformed) return;
    if (GameSessionData* sess = lea::Session()) sess->AddSoulOrbs(amt);
}

void LE_GetLAFormula::RunEffect() {
    if (GameSessionData* sess = lea::Session()) sess->LAFormulaList.insert(formulaKey);
}

void LE_AddNextFightEffect::ParseParamsStr(const std::string& s) {
    if (s.empty()) return;
    const auto items = EffectParams::SplitList(s);
    if (items.size() == 1) {
        key = items[0];
    } else if (items.size() == 2) {
        key = items[0];
        // A countdown that is not an integer marks the effect malformed, so nothing is added even
        // though the key was read.
        ReadInt(items[1], countdown);
    }
}

void LE_AddNextFightEffect::RunEffect() {
    if (malformed || key.empty()) return;
    if (GameSessionData* sess = lea::Session()) sess->AddFightEffect(key, countdown);
}

void LE_GetCardV3ForceEnct::ParseParamsStr(const std::string& s) {
    if (s.empty()) return;
    forceRcvCards.clear();
    for (const std::string& item : EffectParams::SplitList(s)) {
        if (item.empty()) continue;
        const size_t dash = item.find('-');
        // An item needs exactly one dash: "a-2" is two cards of key a, while "a" and "a--1" are
        // skipped without a log. A key that contains a dash cannot be written this way.
        if (dash == std::string::npos || item.find('-', dash + 1) != std::string::npos) continue;
        Param3Types p;
        p.StrParam = item.substr(0, dash);
        if (auto n = EffectParams::ReadInt(item.substr(dash + 1)))
            p.IntParam = *n;
        else {
            EffectParams::MalformedParam(typeid(LE_GetCardV3ForceEnct), item);
            // Drops just this item; the other items of the list still count.
            continue;
        }
        forceRcvCards.push_back(p);
    }
}

void LE_GetCardV3ForceEnct::RunEffect() {
    GameSessionData* sess = lea::Session();
    if (forceRcvCards.empty() || !sess || !sess->CardBackpack || !GameAPPGlobal::CardV3Loader) return;
    // All cards are looked up before the first is added, so an exception from any lookup leaves
    // the deck unchanged instead of half filled. Each copy gets its own lookup, and a count of 0
    // adds none.
    std::vector<std::shared_ptr<CardV3Define>> cards;
    try {
        for (const Param3Types& p : forceRcvCards)
            for (int i = 0; i < p.IntParam; ++i)
                cards.push_back(GameAPPGlobal::CardV3Loader->GetCardDefineByKey(p.StrParam, true));
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("LE_GetCardV3ForceEnct: ") + e.what());
        return;
    }
    for (const auto& card : cards) sess->CardBackpack->AddNewCard(card);
}

void RegisterRunResourceEffects() {
    Enter<LE_SessHP>("LE_SessHP");
    Enter<LE_SessHPPercent>("LE_SessHPPercent");
    Enter<LE_SessMaxHP>("LE_SessMaxHP");
    Enter<LE_SessMaxHPPercent>("LE_SessMaxHPPercent");
    Enter<LE_Money>("LE_Money");
    Enter<LE_MoneyAward>("LE_MoneyAward");
    Enter<LE_LAFrag>("LE_LAFrag");
    Enter<LE_GetLAFrags>("LE_GetLAFrags");
    Enter<LE_GetCardV3ForceEnct>("LE_GetCardV3ForceEnct");
    Enter<LE_RestOnPathMap>("LE_RestOnPathMap");
    Enter<LE_GetSoulOrbs>("LE_GetSoulOrbs");
    Enter<LE_GetLAFormula>("LE_GetLAFormula");
    Enter<LE_AddNextFightEffect>("LE_AddNextFightEffect");
}
