#include "game/logic_effects/LE_RunResources.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"
#include "game/run/GameSessionData.h"

namespace {
Creature* FightPlayer() {
    FightContext* stage = FightContext::Current();
    return stage ? dynamic_cast<Creature*>(stage->PlayerThing()) : nullptr;
}

void RaisePlayerPropChanged() { EventManager::TriggerEvent("PlayerPropChanged"); }

template <class T>
void Enter(const char* name) {
    ObjectMaker::Register<LogicEffect, T>(name);
}
}  // namespace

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
    if (Val > 0)
        sess->RegenHP(Val, false, true);
    else if (Val < 0) {
        sess->LoseHP(-Val, false, true);
        sess->InSessStat.AddHPLoseSource(-Val, "LE_SessHP");
    }
    if (Creature* c = FightPlayer()) {
        c->HPCurr += Val;
        if (c->HPCurr > c->HPMax) c->HPCurr = c->HPMax;
        RaisePlayerPropChanged();
    }
}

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
        c->HPMax += Val;
        c->HPCurr += Val;
        RaisePlayerPropChanged();
    }
}

void LE_SessMaxHPPercent::RunEffect() {
    if (malformed) return;
    GameSessionData* sess = lea::Session();
    if (!sess || Percent == 0) return;
    const int amount =
        RoundUtil::HalfToEven(static_cast<float>(std::abs(Percent)) * static_cast<float>(sess->PlayerMaxHP) / 100.0f);
    if (Percent > 0)
        sess->AddMaxHP(amount, true);
    else
        sess->ReduceMaxHP(amount);
}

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

void LE_GetCardV3ForceEnct::ParseParamsStr(const std::string& s) {
    if (s.empty()) return;
    forceRcvCards.clear();
    for (const std::string& item : EffectParams::SplitList(s)) {
        if (item.empty()) continue;
        const size_t dash = item.find('-');
        if (dash == std::string::npos || item.find('-', dash + 1) != std::string::npos) continue;
        Param3Types p;
        p.StrParam = item.substr(0, dash);
        if (auto n = EffectParams::ReadInt(item.substr(dash + 1)))
            p.IntParam = *n;
        else {
            EffectParams::MalformedParam(typeid(LE_GetCardV3ForceEnct), item);
            continue;
        }
        forceRcvCards.push_back(p);
    }
}

void LE_GetCardV3ForceEnct::RunEffect() {
    GameSessionData* sess = lea::Session();
    if (forceRcvCards.empty() || !sess || !sess->CardBackpack || !GameAPPGlobal::CardV3Loader) return;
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
}
