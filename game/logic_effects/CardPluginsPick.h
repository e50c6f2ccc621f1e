#pragma once
// The pick-before-use dealers that take picked hand cards as a Tactics card's cost (the
// CPickDlr_Exhaust... five) and those that boost picked attack cards. Every one resumes the play
// through the base DealResult; the boosting four given nothing to work on send the player back
// to tile choice instead, as the overlay's Cancel does.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/logic_effects/CardPlugins.h"

class HSV3ZoneCtrl;
class HighlightSliceV3;
class TricksterEditConf;
class TricksterNaturePwrConf;

// Candidates: the hand on screen without the card being played.
class CPickDlr_ExhaustBase : public CardV3PickBeforeUseDealer {
public:
    std::optional<CardList> PickFromHandCard() override;
};

class CPickDlr_ExhaustForBuff : public CPickDlr_ExhaustBase {
public:
    std::string buffKey;
    int effVal = -1, countdown = -1;
    bool bad = false;
    void ParseParams(const Param3Types& p) override;
    void DealResult(CardList cards) override;
};

class CPickDlr_ExhaustForCards : public CPickDlr_ExhaustBase {
public:
    std::string cardKey;
    int newCardAmt = 1;
    bool isNewCardUpgraded = false;
    bool bad = false;
    void ParseParams(const Param3Types& p) override;
    void DealResult(CardList cards) override;

protected:
    // The new cards into the draw pile (an unknown key adds none, one error line).
    void AddNewCards();
};

// The picked cards are in no pile until the played card has run ("AfterPlayerUseCard").
class CPickDlr_ExhaustForCardsDelay : public CPickDlr_ExhaustForCards {
public:
    ~CPickDlr_ExhaustForCardsDelay() override;
    std::optional<CardList> delayDestroyCardDefList;
    void DealResult(CardList cards) override;
    void DestroyCards();

private:
    bool listening = false;
};

class CPickDlr_ExhaustForDamage : public CPickDlr_ExhaustBase {
public:
    static constexpr const char* kAttackCard = "ec_att_dist5";
    static constexpr const char* kCarrier = "HighShotCard";
    int damage = 1;
    eng::Ref<HSV3ZoneCtrl> attackHSZone;
    std::optional<CardList> delayDestroyCardDefList;
    void ParseParams(const Param3Types& p) override;
    void DealResult(CardList cards) override;
    void ConfirmAttackIt(HighlightSliceV3* slice);
    // The attack on that cell; the held cards then go to the destroyed pile and the zone goes.
    void AttackAtHere(::Crdnt cell);
};

class CPickDlr_ExhaustForUpgrade : public CPickDlr_ExhaustBase {
public:
    void DealResult(CardList cards) override;
};

// ---- Boosts to picked attacks ----

class CPickDlr_DrawAttCardAddDmg : public CardV3PickBeforeUseDealer {
public:
    std::optional<CardList> PickFromHandCard() override;
    void DealResult(CardList cards) override;
};

class CPickDlr_DrawMovesCardAddDmg : public CardV3PickBeforeUseDealer {
public:
    std::optional<CardList> PickFromHandCard() override;
    void DealResult(CardList cards) override;
};

class CPickDlr_GoDiscardAndAddDmg : public CardV3PickBeforeUseDealer {
public:
    std::optional<CardList> PickFromHandCard() override;
    void DealResult(CardList cards) override;
};

class CPickDlr_ReduceAttModelAPCost : public CardV3PickBeforeUseDealer {
public:
    std::optional<CardList> PickFromHandCard() override;
    void DealResult(CardList cards) override;
};

// ---- The trickster's edit picks ----

// The tapped cell's first thing, not a hidden pop-up trap, with a TricksterEditConf: its edit
// menu opens; confirm resumes the play (the menu has stored the command), cancel returns the
// player to tile choice.
class CPickDlr_EditTrap : public CardV3PickBeforeUseDealer {
public:
    eng::Ref<TricksterEditConf> currtec;
    bool StartPick() override;
};

// The same with a TricksterNaturePwrConf and the nature-power menu, previewing the card's tile
// effect's extra damage (its StrParam, 0 when empty).
class CPickDlr_NaturePwr : public CardV3PickBeforeUseDealer {
public:
    eng::Ref<TricksterNaturePwrConf> currTnpc;
    bool StartPick() override;
};

// The run-time addition the drawing boosts give, removed by the turn's discard step.
inline constexpr const char* kTmpInRoundAddition = "TmpInRoundAddition";
