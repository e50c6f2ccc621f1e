#pragma once
// The multi-card play dealers a card names (MultiCardPlayDealerBeforeRun): while the player
// previews a play of its selected cards, each selected card's dealer may add effects on the
// targets; a later card's dealer sees what earlier ones added. They keep nothing between uses.
// Members are entered by RegisterMultiCardPlayDealers.
#include <memory>
#include <vector>

#include "game/core/Param3Types.h"

class CardV3Define;
struct EffectsUtilToActor;

class MultiCardPlayDealer {
public:
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    using EffList = std::vector<std::shared_ptr<EffectsUtilToActor>>;
    virtual ~MultiCardPlayDealer() = default;

    Param3Types orgParams;

    virtual void ParseParams(const Param3Types& p) { orgParams = p; }
    // Nothing in the base.
    virtual EffList GetExtraEffToActor(const CardList& selectedCards, const std::shared_ptr<CardV3Define>& selfCard,
                                       const EffList* extraEffList);
};

// The state StrParam names once more, with as many turns as the selected cards and the extra
// effects give it together (a countdown below 1 counts 1); nothing when none gives it.
class MCPD_DoubleSpHSCD : public MultiCardPlayDealer {
public:
    EffList GetExtraEffToActor(const CardList& selectedCards, const std::shared_ptr<CardV3Define>& selfCard,
                               const EffList* extraEffList) override;
};

// The family's table, called at start-up.
void RegisterMultiCardPlayDealers();
