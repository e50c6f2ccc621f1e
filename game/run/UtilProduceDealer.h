#pragma once
// The loot roll (weighted categories of money, equipment cards, other cards, enemies and
// executable cards) and the hand-out of a result at a thing of the grid: the money to the run,
// with a money pop over the thing's cell, and a drop description per card. A roll reads its
// configuration and never changes it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/map/StageGenRecords.h"
#include "game/map/UtilProduceRecords.h"

class OFTCanBeHit;
class PlayerBSCard;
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
    // Every equipment (move, attack, projectile attack, support), and every other (move,
    // target-position attack, projectile attack, support), behaviour-series definition as a key
    // at its default weight. Built once per loaded configuration; callers get a copy.
    static std::vector<NameKeyThingConf> LoadAllEQPToNameKeyConfList();
    static std::vector<NameKeyThingConf> LoadAllNoneEQPToNameKeyConfList();
    // The roll above made into cards: the equipment keys, then the other keys; a key that gives
    // no card is skipped.
    static std::vector<std::shared_ptr<PlayerBSCard>> GetProducedPlayerCards(
        const UtilProduceConfMB* confMB, const std::vector<const UtilProduceResourceConf*>* layeredOvrdResConfList);
    // A roll of confMB's own categories, mode and resources handed out at the thing (nothing
    // calls it in the game). Nothing for a missing thing or configuration.
    static std::vector<DropDesc> DealEnemyDropProduce(OFTCanBeHit* oft, const UtilProduceConfMB* confMB);
    // One draw of one category into result; false when it had no candidate.
    static bool RunPickThisCategory(EProduceCategory category, const UtilProduceResourceConf& resourceConf,
                                    ProduceResult& result);
};

// The unfinished third roll (categories: game/map/UtilProduceRecords.h): a category is drawn by
// weight, and only money gives a preview.
class UtilProduceDealerV3 {
public:
    struct ProducePreview {
        int MoneyToGet = 0;
    };
    UtilProduceDealerV3() = delete;
    // The money effect on the stage's tile-animation layer; the amount and cell are not used.
    static void ProduceMoneyOnTile(int amt, Crdnt at);
    // Money: MoneyToGet uniform in IntRng, ends included; other categories leave it.
    static ProducePreview& AddProductionToPreview(ProducePreview& preview, const UtilProduceCategoryConf& conf);
    // None for no list; else one category drawn by weight into a new preview.
    static std::optional<ProducePreview> GetProducePreviewByCategoryConfs(const std::vector<UtilProduceCategoryConf>* list);
    static void ProduceInStageByPreview(const ProducePreview&) {}
};
