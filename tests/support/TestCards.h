#pragma once
// Cards built in code for tests that need a card of a kind rather than a shipped one.
#include <memory>
#include <string>

#include "game/cards/CardV3Define.h"

// An attack card whose one effect hits for `damage`, run `times` times by an enemy's use.
inline std::shared_ptr<CardV3Define> AttackCard(int damage, int times = 1) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = "ec_test";
    card->Base.MainType = ECardMainType::Attack;
    card->Base.ExecuteTimes = times;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    auto e = std::make_shared<EffectsUtilToActor>();
    e->AttPreview = AttEffPreview{};
    e->AttPreview->DamageConstVal = damage;
    g->EffectsToActor.push_back(e);
    card->TriggerAndRunList.push_back(g);
    return card;
}
