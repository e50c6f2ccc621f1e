#pragma once
// The dragon fight's effects.
//
// LEA_BossDragonRegenOK: on the dragon boss, the end of its regeneration (its WithKnight phase);
// on any other target nothing.
// CardPlayEXDlr_E_DDK_DarkHug: the dark dragon knight's cry: sound, the "DDKHowl" effect on its
// head, a camera shake, the next ring of black gas when the stage's script is the dragon fight's,
// and a 1.5 s wait on the crier that takes the effect away at its end.
#include <memory>
#include <string>

#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/LogicEffect.h"

class LEA_BossDragonRegenOK : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

class CardPlayEXDlr_E_DDK_DarkHug : public ICardV3PlayExtraDealer {
public:
    void ParseStrParams(const std::string&) override {}
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
    static void RunEvnEffects(Creature* owner);
};
