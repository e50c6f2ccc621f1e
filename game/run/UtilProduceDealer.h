#pragma once
// The loot roll (weighted categories of money, equipment cards, other cards, enemies and
// executable cards) and the hand-out of a result at a thing of the grid: the money to the run,
// with a money pop over the thing's cell, and a drop description per card. A roll reads its
// configuration and never changes it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/map/StageGenRecords.h"
#include "game/map/UtilProduceRecords.h"

class OFTCanBeHit;

class UtilProduceDealer {
public:
    // One card a thing dropped: no receiver takes these yet.
    struct DropDesc {
        std::string CardKey;
        std::string DropperNameKey;
        eng::Vec2 At{};
    };
    UtilProduceDealer() = delete;
    // Nothing for a missing thing or result. Answers the card drops it described.
    static std::vector<DropDesc> DealOFTDropResult(OFTCanBeHit* oft, const ProduceResult* ret);

    // None, with the error line, for no categories or a category its resources can't serve;
    // none silently without a mode or resources. With IsCategoryUnique an empty result (one
    // warning). Else n draws (n uniform in CategoryPickTimesRng): a category that yields
    // nothing leaves the draw, which is made again while categories remain.
    static std::optional<ProduceResult> Produce(const std::vector<ProduceCategoryConf>* categories,
                                                const ProduceCategoryProcModeConf* procModeConf,
                                                const UtilProduceResourceConf* resourceConf);
    // One draw of one category into result; false when it had no candidate.
    static bool RunPickThisCategory(EProduceCategory category, const UtilProduceResourceConf& resourceConf,
                                    ProduceResult& result);
};
