#pragma once
// Creature effects that change the fight's own card copies: starting-card values, extra states
// on the warrior's strike, the trickster's assassinations, hand or discard cards destroyed for
// a reward or to avoid damage, and the wizard's attack mode. The deck is never touched.
#include <string>

#include "game/creatures/EffectRecords.h"
#include "game/logic_effects/LogicEffect.h"

class LEA_AllInitCardsUp : public LogicEffectOnActor {
public:
    int upEff = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool parsed = false;
};
// Kept as it is: every run appends one more group, so two runs give the state twice a play.
class LEA_AllStrikeCardsCanGainBuff : public LogicEffectOnActor {
public:
    std::optional<HoldingStatePreview> hsPreview;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;
};
// amount;damage: destroy one of `amount` discard cards, or take the damage.
class LEA_CardDestroyOrDmg : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
class LEA_ChangeTricksterBaseAttToAss : public LogicEffectOnActor {
public:
    bool allUpgrade = false;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;
};
// count;cardKey;newCount;upgraded: exhaust hand cards for new cards under the draw pile.
class LEA_ExhaustsForOtherCard : public LogicEffectOnActor {
public:
    int exhaustCardAmt = 1;
    std::string cardKey;
    int newCardAmt = 1;
    int isNewCardUpgraded = 0;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};
// count;defence: destroy up to count hand cards for defence each.
class LEA_PickAndDestroyHandCardsForDef : public LogicEffectOnActor {
public:
    int cardAmt = 1;
    int defPerCard = 5;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};
// Kept as it is: reads its percent and changes nothing.
class LEA_ReplaceMdlToFreeAtt : public LogicEffectOnActor {
public:
    int attPercent = 100;
    void ParseParam(const std::string& s) override;
    void RunEffect() override {}
};
class LEA_SwitchMageAttMode : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
