#pragma once
// The extra dealers of a card play named CAED_, CBCF_ and CHED_: they change the hand and the
// piles (the fight's FightDeck, reached through the hand's interfaces), card values, the
// player's step points and threat, and things on the grid. A parameter a member cannot read is
// one error line, and the member then does nothing.
#include <memory>
#include <string>

#include "game/logic_effects/ICardV3PlayExtraDealer.h"

class CardV3Define;
class Creature;

// A member with a parsed parameter: `bad` after a parameter it could not read.
class CardPlayExtraDealerBase : public ICardV3PlayExtraDealer {
public:
    void ParseStrParams(const std::string& s) override;

protected:
    // The member's own reading; false logs one error line naming the class.
    virtual bool Parse(const std::string& s) {
        (void)s;
        return true;
    }
    bool bad = false;
};

class CAED_AddCardsToDrawPile : public CardPlayExtraDealerBase {
public:
    std::string newCardKey;
    int newCardAmt = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_AddIntFlag : public CardPlayExtraDealerBase {
public:
    int add = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_AddSaveInt1 : public CardPlayExtraDealerBase {
public:
    int add = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_BF_LetMdlTopDraw : public CardPlayExtraDealerBase {
public:
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_DamageForMOVP : public CardPlayExtraDealerBase {
public:
    int movpPerNDmg = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

// Triggers the marks in the same call; the delay is read and kept, not waited for.
class CAED_DelayAndTriggerIndMark : public CardPlayExtraDealerBase {
public:
    float delay = 1.0f;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_DestroyAllStars : public CardPlayExtraDealerBase {
public:
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_DestroyCardForDodge : public CardPlayExtraDealerBase {
public:
    int cd = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

// The wizard's eating card: the other cards of its play go to the destroyed pile (each once),
// and its own defence and AP regeneration grow for the fight.
class CAED_DestroyOtherAddSelfMP : public CardPlayExtraDealerBase {
public:
    static constexpr const char* kEatingCard = "pc_c2_def_eatCardsToGainSelf";
    int defUpVal = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_MdlAddDmg : public CardPlayExtraDealerBase {
public:
    int upVal = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_RedestriHCAPAndExhaustCard : public CardPlayExtraDealerBase {
public:
    std::shared_ptr<CardV3Define> currCard;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_ReduceDrawAmt : public CardPlayExtraDealerBase {
public:
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_ReduceThreat : public CardPlayExtraDealerBase {
public:
    int reduce = 0;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CAED_SelectAndDiscard : public CardPlayExtraDealerBase {
public:
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
    // The routine's step after its one-frame wait (also what a test steps).
    static void PickAndDiscard();
};

class CAED_SlashAgain : public CardPlayExtraDealerBase {
public:
    static constexpr const char* kSlashCard = "pc_c1C_mdl_slash2";
    int times = 3;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

// ---- CBCF_ and CHED_ ----

class CBCF_DrawCards : public CardPlayExtraDealerBase {
public:
    int amt = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CBCF_DrawCardsAndUpgrade : public CardPlayExtraDealerBase {
public:
    int amt = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CBCF_DrawCardsAndUpgradeIfMulti : public CardPlayExtraDealerBase {
public:
    int amt = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CBCF_ExhaustAll : public CardPlayExtraDealerBase {
public:
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CBCF_Retrieve : public CardPlayExtraDealerBase {
public:
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

// The percentage is read (at least 1) but the free attack deals the model's own damage.
class CBCF_RplcMdlToFreeAtt : public CardPlayExtraDealerBase {
public:
    static constexpr const char* kFreeAttCard = "pc_c1A_simpleAtt";
    int attPercent = 100;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CHED_Fuzhi : public CardPlayExtraDealerBase {
public:
    int dodgeCD = 1, reduceThreat = 1, drawAmount = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

