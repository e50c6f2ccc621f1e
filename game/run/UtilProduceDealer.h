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
class UtilProduceConfMB;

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
    // The earlier chests' and shops' roll: a start layer of every behaviour-series definition
    // (money 1 to 2, the equipment and the other cards at their default weights), each given
    // layer over it in order, then confMB's own; then the category roll. The start layer is a
    // fresh copy each time, so a layer's entries never stay for a later roll. None for no confMB.
    static std::optional<ProduceResult> Produce(const UtilProduceConfMB* confMB,
                                                const std::vector<const UtilProduceResourceConf*>* layeredOvrdResConfList);
    // Every equipment, and every other, behaviour-series definition as a weighted key.
    static std::vector<NameKeyThingConf> LoadAllEQPToNameKeyConfList();
    static std::vector<NameKeyThingConf> LoadAllNoneEQPToNameKeyConfList();
    // One draw of one category into result; false when it had no candidate.
    static bool RunPickThisCategory(EProduceCategory category, const UtilProduceResourceConf& resourceConf,
                                    ProduceResult& result);
};
