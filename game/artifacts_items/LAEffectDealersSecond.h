#pragma once
// The second group of trigger-point artifact dealers, in name order (combo and SP-card gifts, the
// current between charging piles, the reaper, lightning spirits, chain lightning, marking deck
// cards). What each reads is set only at the trigger points its artifact names; the shared steps
// are LAEffectSteps.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/artifacts_items/LAEffectDealer.h"

class Creature;
class Player;

class LAE_DrawMoreCardAtComboMax : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Int: the rounds from the first; Str: the extra draw.
class LAE_DrawMoreFirstNRound : public LAEffectDealer {
public:
    int firstNRound = 1;
    int drawMoreN = 1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Str: the card key; Int above 0 upgrades it once.
class LAE_DrawSPCard : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str: the card key, given once a round while an attack model card is in the hand.
class LAE_DrawSPCardIfHaveModel : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str: the fewest attack model cards in the hand (at least 2); Int: the strike's damage.
class LAE_DrawSSCardIfEnoughModels : public LAEffectDealer {
public:
    int atLeastXMdlCards = 2;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Int: the damage on every cell between two charging piles in one row or column.
class LAE_ElecCurrentOfCP : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str: state key;effect value;countdown, on every living enemy in round 1.
class LAE_EveryEnemyInitDebuff : public LAEffectDealer {
public:
    std::string hsKey;
    int hsEffVal = -1;
    int hsCountdown = -1;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

class LAE_ExtraAPEveryOddRound : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_ExtraAPEveryRound : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Int: the defence the player has at least while standing on a star.
class LAE_FillDefInStar : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str "UP" upgrades the free charging-pile card.
class LAE_GetChargingPileCard : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAE_GetMoreAPAtComboMax : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Int: the strike's damage, while the hand holds an attack model card costing more than 1.
class LAE_GetSimpleStrikeIfMdl2 : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str: the state key; Int: its countdown, on the enemies in the player's row or column (or
// within a block distance) in round 1.
class LAE_InCrossGetHSFirstRound : public LAEffectDealer {
public:
    void RunEffects() override;
};
class LAE_InRange3GetHSFirstRound : public LAEffectDealer {
public:
    void RunEffects() override;
};
class LAE_InRange4GetHSFirstRound : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Int: the HP at or below which an enemy is struck.
class LAE_KillEnemyIfLowHP : public LAEffectDealer {
public:
    int lowHP = 3;
    void ParseParams(const Param3Types& param) override;
    void RunEffects() override;
};

// Int: spirits planted on empty cells. The cells are kept for the fight continued from its start.
class LAE_LightningSpiritOnStart : public LAEffectDealer {
public:
    static constexpr const char* kSavSpiritStartCells = "FTSpiritStartCells";
    void RunEffects() override;
};

// Int: the percent of the last HP loss turned into anger.
class LAE_LoseHPToFury : public LAEffectDealer {
public:
    void RunEffects() override;
};

// Str: HP percent left;value. The low-HP members act at or below that percent.
class LAELowHPDealer : public LAEffectDealer {
public:
    int hpLeftPercent = 25;
    int val;
    explicit LAELowHPDealer(int defaultVal) : val(defaultVal) {}
    void ParseParams(const Param3Types& param) override;

protected:
    // The player when its HP is low enough and the parameters are sound, else none.
    Player* LowPlayer(const char* cls) const;
};
class LAE_LowHPAddAP : public LAELowHPDealer {
public:
    LAE_LowHPAddAP() : LAELowHPDealer(1) {}
    void RunEffects() override;
};
class LAE_LowHPDrawMoreCard : public LAELowHPDealer {
public:
    LAE_LowHPDrawMoreCard() : LAELowHPDealer(1) {}
    void RunEffects() override;
};
// Heals up to a quarter of the maximum HP, whatever the percent.
class LAE_LowHPRegenHP : public LAELowHPDealer {
public:
    LAE_LowHPRegenHP() : LAELowHPDealer(4) {}
    void RunEffects() override;
};

// Str: the chain attack's parameters. The creatures found are kept until the wait ends; those
// gone or dead by then are skipped.
class LAE_MakeElecOnMultiElecCards : public LAEffectDealer {
public:
    std::vector<eng::Ref<Creature>> coveredCreatures;
    int runTimes = 0;
    void RunEffects() override;
};

// Let the player mark one deck card: drawn first in later fights, or held in the hand.
class LAE_MarkCardDrawFirst : public LAEffectDealer {
public:
    void RunEffects() override;
};
class LAE_MarkCardHoldInHand : public LAEffectDealer {
public:
    void RunEffects() override;
};
