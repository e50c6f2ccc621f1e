#pragma once
// The card plug-in kinds a card names by class: the pre-use check an extra dealer may also
// implement, the pick-before-use dealers of a Tactics card, the after-hit dealers an executor
// runs about a creature it affected, and the after-fight dealers of a deck card. (The extra
// dealers' interface is ICardV3PlayExtraDealer.h.) Each hook makes a fresh object every time it
// fires; nothing is cached or saved.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Param3Types.h"
#include "game/creatures/CreatureRecords.h"

class CardV3Define;
class Creature;

// A second interface of some extra dealers: false refuses the tile tap (the dealer has shown
// its own tip).
class ICheckAndTipBeforeUse {
public:
    virtual ~ICheckAndTipBeforeUse() = default;
    virtual bool CheckAndTipIsOKBeforeUse() = 0;
};

class CardV3ExtNTFAfterHitDealer {
public:
    virtual ~CardV3ExtNTFAfterHitDealer() = default;
    eng::Ref<Creature> Executor;
    std::shared_ptr<CardV3Define> Card;  // for members; the run paths leave it empty
    CreatureNTFParamsAfterActEffOnOtherCreature toDealNTF;
    virtual void ParseStrParam(const std::string& strParam) { (void)strParam; }
    virtual void DealNTF();
    void SetNTFParams(const CreatureNTFParamsAfterActEffOnOtherCreature& p) { toDealNTF = p; }
};

class CardV3PickBeforeUseDealer : public std::enable_shared_from_this<CardV3PickBeforeUseDealer> {
public:
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    virtual ~CardV3PickBeforeUseDealer() = default;

    Param3Types orgParams;
    std::shared_ptr<CardV3Define> selfCard;
    int amt = 1;

    void SetSelfCard(std::shared_ptr<CardV3Define> card) { selfCard = std::move(card); }
    virtual void ParseParams(const Param3Types& p) { orgParams = p; }
    virtual void SetPickAmt(int a) { amt = a; }
    virtual int GetPickAmt() { return amt; }
    // No list in the base.
    virtual std::optional<CardList> PickFromHandCard() { return std::nullopt; }
    // False without candidates; exactly amt candidates are the result at once; otherwise the
    // pick overlay decides.
    virtual bool StartPick();
    // Resumes the play.
    virtual void DealResult(CardList cards);
};

class CardInSessUseDealer {
public:
    virtual ~CardInSessUseDealer() = default;
    std::optional<Param3Types> orgParam;
    std::shared_ptr<CardV3Define> cardDefine;
    virtual void ParseParams(const Param3Types& p) { orgParam = p; }
    virtual void SetCard(std::shared_ptr<CardV3Define> card) { cardDefine = std::move(card); }
    virtual void RunEffect() {}

protected:
    // The deck card once it has been played IntParam times in the run, with a run state.
    bool ReadyToRun() const;
};

// The deck card is replaced by a fresh copy of the card StrParam names; an unknown key leaves
// the deck card where it is (one error line).
class CISUD_ChngFromDeckAtPlayedTimes : public CardInSessUseDealer {
public:
    void RunEffect() override;
};

// The deck card leaves the run deck.
class CISUD_RmvFromDeckAtPlayedTimes : public CardInSessUseDealer {
public:
    void RunEffect() override;
};
