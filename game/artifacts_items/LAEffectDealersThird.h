#pragma once
// The third group of trigger-point artifact dealers, in name order (path-map reveals, run bumps,
// AP additions, random upgrades, the first-round pick-discard-redraw, the stun). What each reads
// is set only at the trigger points its artifact names; the shared steps are LAEffectSteps.
#include <string>

#include "game/artifacts_items/LAEffectDealer.h"

class LAE_MoreMOVPIfLeftOK : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Int: the guts' countdown, with three or more attack cards selected.
class LAE_MultiAttCardsAddBuff : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_OpenDelCard : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_PathMapNoUnknown : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str: the reveal's parameters.
class LAE_PathMapRandomOpen : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Round 1: the player picks hand cards to discard and draws as many; once a fight.
class LAE_PickDiscardThenDrawCard : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Int: how many deck cards upgrade.
class LAE_RandomUpCards : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_ReduceFirstMdlAP : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str: the fewest attack model cards in the hand (at least 2).
class LAE_ReduceRndCardAPIfHaveModels : public LAEffectDealer {
public:
    int atLeastXMdlCards = 2;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Str: the fewest attack model cards in the hand (at least 2); Int: action points.
class LAE_RegenApIfHaveModels : public LAEffectDealer {
public:
    int atLeastXMdlCards = 2;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

class LAE_RegenDefOnFirstRound : public LAEffectDealer {
public:
    int def = 1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

class LAE_RegenHPOnStageEnd : public LAEffectDealer {
public:
    int regenAmount = 1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Str: the AP addition's key.
class LAE_RmvAllCardsAPAddition : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_RmvMdlCardsFisrtOneAPAddition : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_SessMore1AP : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_SessMore1HandCard : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_SessMore1ItemSlot : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_SessMoreMaxHP : public LAEffectDealer {
public:
    int add = 0;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

class LAE_StarComboMax : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Does nothing.
class LAE_StarLightAfterDefValCard : public LAEffectDealer {};

// Str: the state key; Int: its countdown, added to every middle strike of the fight.
class LAE_StrikeAddGuts : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_StrikebackOnFirstRound : public LAEffectDealer {
public:
    int sb = 1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Stuns the enemy of the player's first HP loss to an enemy attack in a fight.
class LAE_StunEnemy : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Int: the fewest attack model cards in the hand (no lower bound).
class LAE_UpgradeRndCardAPIfMultiModels : public LAEffectDealer {
public:
    int atLeastXMdlCards = 2;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

class LAE_UpTheCardsOnPick : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str: the fewest attack model cards played this turn; Int: walk step points, or cards drawn extra.
class LAE_UseMdlGetMOVP : public LAEffectDealer {
public:
    void RunEffects() override;
};
class LAE_UseMdlNextDrawMore : public LAEffectDealer {
public:
    void RunEffects() override;
};
