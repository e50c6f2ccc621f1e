#pragma once
// The CardPlayEXDlr_ extra dealers of player cards: boosts to other cards, cards brought back
// from the piles (three through the card list picker), temporary copies of draw-pile attacks,
// new cards into the hand or the draw pile, hand AP costs and upgrades, and the player effects of
// a play. They reach the piles through the fight's FightDeck and the hand's interfaces. A
// parameter a member cannot read is one error line naming the class and the text, and the
// member then does nothing.
#include <memory>
#include <string>
#include <vector>

#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/CardPluginsCAED.h"

class CardV3Define;
class Creature;

// ---- Boosts to other cards ----

class CardPlayEXDlr_AllAttUp : public CardPlayExtraDealerBase {
public:
    int upVal = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_AllAttUpRng : public CardPlayExtraDealerBase {
public:
    int upVal = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_AllNoneMdlTgthrAttUp : public CardPlayExtraDealerBase {
public:
    int upVal = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_AllDefTgthrDefUp : public CardPlayExtraDealerBase {
public:
    int upVal = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_AllOnFireUp : public CardPlayExtraDealerBase {
public:
    int upVal = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_HandMdlCardDestroyAndUp : public CardPlayExtraDealerBase {
public:
    int percent = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

// ---- Cards brought back to the hand ----

// One card of the candidates: at once when there is one, else through the list picker (the map
// takes no input and the piles cannot be viewed while it is open; no cancel).
// The made object is dropped when its hook returns, so the picker's callback keeps a copy.
class CardPlayEXDlrPicker : public CardPlayExtraDealerBase {
public:
    void ConfirmThisCard(const std::shared_ptr<CardV3Define>& chosen);
    virtual void LetTheCardToHand(const std::shared_ptr<CardV3Define>& chosen) = 0;
    static void SetCardAnimFinish();

protected:
    virtual std::shared_ptr<CardPlayEXDlrPicker> Keep() const = 0;
    void Choose(const std::vector<std::shared_ptr<CardV3Define>>& candidates, const std::string& title);
    // The card alone into the hand, then the pile counters.
    void InsertAlone(const std::shared_ptr<CardV3Define>& chosen);
};

class CardPlayEXDlr_GetBackDiscard : public CardPlayEXDlrPicker {
protected:
    std::shared_ptr<CardPlayEXDlrPicker> Keep() const override { return std::make_shared<CardPlayEXDlr_GetBackDiscard>(*this); }

public:
    int extraDraw = 0;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
    void LetTheCardToHand(const std::shared_ptr<CardV3Define>& chosen) override;
};

class CardPlayEXDlr_GetBackExhausted : public CardPlayEXDlrPicker {
protected:
    std::shared_ptr<CardPlayEXDlrPicker> Keep() const override { return std::make_shared<CardPlayEXDlr_GetBackExhausted>(*this); }

public:
    bool upgrade = false;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
    void LetTheCardToHand(const std::shared_ptr<CardV3Define>& chosen) override;
};

class CardPlayEXDlr_DrawAttCardAndAddDmg : public CardPlayEXDlrPicker {
protected:
    std::shared_ptr<CardPlayEXDlrPicker> Keep() const override { return std::make_shared<CardPlayEXDlr_DrawAttCardAndAddDmg>(*this); }

public:
    int addDmg = 0;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
    void LetTheCardToHand(const std::shared_ptr<CardV3Define>& chosen) override;
};

class CardPlayEXDlr_DrawAttMdlAddTmpDmg : public CardPlayExtraDealerBase, public ICheckAndTipBeforeUse {
public:
    int add = 1;
    bool Parse(const std::string& s) override;
    bool CheckAndTipIsOKBeforeUse() override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

// ---- Copies of draw-pile attacks ----

class CardPlayEXDlrCopyBase : public CardPlayExtraDealerBase, public ICheckAndTipBeforeUse {
public:
    bool CheckAndTipIsOKBeforeUse() override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;

protected:
    virtual int Needed() const = 0;
    // The copies, made and costed, from at least Needed() candidates.
    virtual std::vector<std::shared_ptr<CardV3Define>> MakeCopies(
        const std::vector<std::shared_ptr<CardV3Define>>& candidates) = 0;
};

// amt candidates needed (an empty parameter keeps 1; below 1 reads as 1).
class CardPlayEXDlrCopyAmt : public CardPlayEXDlrCopyBase {
public:
    int amt = 1;
    bool Parse(const std::string& s) override;

protected:
    int Needed() const override { return amt; }
};

class CardPlayEXDlr_CopyAttCardToDAUnFree : public CardPlayEXDlrCopyAmt {
protected:
    std::vector<std::shared_ptr<CardV3Define>> MakeCopies(
        const std::vector<std::shared_ptr<CardV3Define>>& candidates) override;
};

class CardPlayEXDlr_CopyAttCardToDAUnFreeLv2 : public CardPlayEXDlrCopyAmt {
protected:
    std::vector<std::shared_ptr<CardV3Define>> MakeCopies(
        const std::vector<std::shared_ptr<CardV3Define>>& candidates) override;
};

class CardPlayEXDlr_CopyAttCardToDAUnFreeLv2Discard : public CardPlayEXDlrCopyBase {
protected:
    int Needed() const override { return 1; }
    std::vector<std::shared_ptr<CardV3Define>> MakeCopies(
        const std::vector<std::shared_ptr<CardV3Define>>& candidates) override;
};

// ---- New cards ----

// Three fields split at ';' (key first; amount and upgrade in the member's order); any other
// count leaves the fields unset. The copies get the member's flags and, asked, one upgrade.
class CardPlayEXDlrNewCards : public CardPlayExtraDealerBase {
public:
    std::string cardKey;
    int amt = 1;
    bool isUpgrade = false;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;

protected:
    CardPlayEXDlrNewCards(int amtField, int upgradeField, bool destroyAfterUse, bool destroyAfterTurnEnd,
                          bool endsOwnInsertion)
        : amtAt(amtField), upgradeAt(upgradeField), destroyAfterUse(destroyAfterUse),
          destroyAfterTurnEnd(destroyAfterTurnEnd), endsOwnInsertion(endsOwnInsertion) {}
    // Into the hand: ended by the member's own finish step, or by the draw state's with the input
    // bound at once.
    virtual void Deliver(std::vector<std::shared_ptr<CardV3Define>> cards, Creature* owner);
    int amtAt, upgradeAt;
    bool destroyAfterUse, destroyAfterTurnEnd, endsOwnInsertion;
};

class CardPlayEXDlr_InsertExhoustCards : public CardPlayEXDlrNewCards {
public:
    CardPlayEXDlr_InsertExhoustCards() : CardPlayEXDlrNewCards(2, 1, true, false, true) {}
};

class CardPlayEXDlr_InsertExhoustVoidCards : public CardPlayEXDlrNewCards {
public:
    CardPlayEXDlr_InsertExhoustVoidCards() : CardPlayEXDlrNewCards(2, 1, true, true, false) {}
};

class CardPlayEXDlr_InsertVoidCards : public CardPlayEXDlrNewCards {
public:
    CardPlayEXDlr_InsertVoidCards() : CardPlayEXDlrNewCards(2, 1, false, true, false) {}
};

// Each copy goes into the draw pile (appended while the pile holds fewer than 2, else anywhere
// above the bottom card), then they fly from the owner's cell to the pile.
class CardPlayEXDlr_InsertNewtCardsDrawPile : public CardPlayEXDlrNewCards {
public:
    CardPlayEXDlr_InsertNewtCardsDrawPile() : CardPlayEXDlrNewCards(1, 2, false, false, false) {}
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;

protected:
    void Deliver(std::vector<std::shared_ptr<CardV3Define>> cards, Creature* owner) override;
};

// ---- Hand AP costs and upgrades ----

class CardPlayEXDlr_RandomHandCardAPReduce : public CardPlayExtraDealerBase {
public:
    int amt = 0;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

// Also what the random hand cost debuff runs, with "1" and no card.
class CardPlayEXDlr_RedestriHandCardAPCost : public CardPlayExtraDealerBase {
public:
    int extraAddition = 0;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

// The free (unselected) hand slots' cards that qualify; amt of them at random.
class CardPlayEXDlrHandSlots : public CardPlayExtraDealerBase {
public:
    int amt = 1;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;

protected:
    virtual bool Qualifies(const CardV3Define& c) const = 0;
    virtual void Treat(CardV3Define& c) const = 0;
};

class CardPlayEXDlr_RndHandCardAPFree : public CardPlayEXDlrHandSlots {
protected:
    bool Qualifies(const CardV3Define& c) const override;
    void Treat(CardV3Define& c) const override;
};

class CardPlayEXDlr_RndHandCardAPReduce : public CardPlayEXDlrHandSlots {
protected:
    bool Qualifies(const CardV3Define& c) const override;
    void Treat(CardV3Define& c) const override;
};

class CardPlayEXDlr_RndHandCardUpgrade : public CardPlayEXDlrHandSlots {
protected:
    bool Qualifies(const CardV3Define& c) const override;
    void Treat(CardV3Define& c) const override;
};

// ---- Player effects ----

class CardPlayEXDlr_AngerToDef : public CardPlayExtraDealerBase {
public:
    float times = 1.0f;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_DefCardToAnger : public CardPlayExtraDealerBase {
public:
    int angerPerCard = 3;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_DefCardToCrossAtt : public CardPlayExtraDealerBase {
public:
    static constexpr const char* kCrossAttCard = "pc_c1_tr_defCrossAtt";
    int att = 0;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_ReleaseDef : public CardPlayExtraDealerBase {
public:
    int keep = 0;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_StrikebackByPlayCnt : public CardPlayExtraDealerBase {
public:
    int extraHsEff = 0;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_AddAPNextTurnIfMCP : public CardPlayExtraDealerBase {
public:
    int amt = 3;
    bool Parse(const std::string& s) override;
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_SaveIntFlag1AsOnHitCnt : public CardPlayExtraDealerBase {
public:
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};

class CardPlayEXDlr_SetPlayedAtThisDraw : public CardPlayExtraDealerBase {
public:
    void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) override;
};
