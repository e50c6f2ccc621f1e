#pragma once
// The first group of trigger-point artifact dealers, in name order. Each acts only when its
// conditions hold; what it reads (the selection, the hand, the round, the player) is set only at
// the trigger points its artifact names. The shared steps are LAEffectSteps.
#include <memory>
#include <string>
#include <vector>

#include "game/artifacts_items/LAEffectDealer.h"

class LAE_3DefCardsAddDraw : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_3MoreCardsAttIndMarkEnemies : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_3MoreMdlMCPAddDef : public LAEffectDealer {
public:
    int def = 1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

class LAE_4MoreAttCardsRegenHP : public LAEffectDealer {
public:
    int regen = 2;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Acts through the artifact's fight-long counter (LASD_JustCounter), which plays the icon.
class LAE_4MoreCardsAddDraw : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_AddCardLock : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_AddDevenseVal : public LAEffectDealer {
public:
    int add = 1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Int: every perN rounds (0: never); Str: state key;effect value;countdown.
class LAE_AddHSOnRoundNumModN : public LAEffectDealer {
public:
    int perN = 1;
    std::string hsKey;
    int hsEffVal = -1;
    int hsCountdown = -1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

class LAE_AddMOVPEvenRound : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_AddMPOnFirstRound : public LAEffectDealer {
public:
    int add = 1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Int: anger; Str "UPat25" doubles it at a quarter of the HP or less.
class LAE_AngerIfAngerNotEnough : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_AngerIfDebuff : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_AngerOnFirstRound : public LAEffectDealer {
public:
    int anger = 1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Str: anger at half the HP or less;anger at a quarter or less.
class LAE_AngerOnHPPercent : public LAEffectDealer {
public:
    int angerOn50 = 1;
    int angerOn25 = 1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

class LAE_APOnFirstRound : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Int: the damage of the lightning on the attacker that broke the player's armour.
class LAE_CounterLightningOnArmorBrkn : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Int: the fewest selected cards.
class LAE_DefCardsMCPAddMP : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str: HP percent left;defence.
class LAE_DefenseHPPercent : public LAEffectDealer {
public:
    int hpLeftPercent = 25;
    int defense = 4;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Int: defence per attack model card in the hand.
class LAE_DefPerMdlStillInHand : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Two removals from the deck, then one card from the prize pool (upgraded when it can be) to
// take. Works outside fights; the path map does not move until the offer closes. The callbacks
// share the kept cards, so they outlive the dealer object.
class LAE_Del2CardGet1Card : public LAEffectDealer {
public:
    std::shared_ptr<std::vector<std::shared_ptr<CardV3Define>>> cards =
        std::make_shared<std::vector<std::shared_ptr<CardV3Define>>>();
    void RunEffects() override;
    void TakeAllCards();
};

class LAE_DoubleStaffCardEff : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_DrawCard : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str: the fewest attack model cards in the hand (at least 2); Int: cards to draw.
class LAE_DrawCardIfHaveModels : public LAEffectDealer {
public:
    int atLeastXMdlCards = 2;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

class LAE_DrawCardIfNoMP : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_DrawCards : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_DrawCardTB : public LAEffectDealer {
public:
    void RunEffects() override;
};
