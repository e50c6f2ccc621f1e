#pragma once
// Which cards a run may offer the player (fight awards, the card store, the rest site, the
// legacy node, events, and artifacts or abilities that give a random card). GenPrizePool builds
// the pool of the run character's cards, each a fresh clone with how many more copies may still
// be had, after the caller's filters, the copies owned and the runs played, and late in the run
// with random upgrades. GetPickOptions draws distinct options from a pool by weight. No state:
// each call builds new clones, which belong to the caller.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardV3Define.h"

class CardPoolV3 {
public:
    struct CardPoolPickParam {
        bool IsUseQualityFilter = false;
        std::vector<ECardQuality> QualityFilters;
        bool WithChapterRandomUpgraded = false;
        bool UseVaidMainTypeFilter = false;
        std::optional<std::vector<ECardMainType>> ValidCardMainTypes;  // the filter is skipped while missing
        bool useInStageCardsInsteadBackpack = false;
        std::vector<std::string> extraAsInBackpack;  // each counts as one more owned copy
        std::vector<std::string> BlackList;
    };
    struct PoolPickInfo {
        std::shared_ptr<CardV3Define> CardDefine;  // a clone made for this pool
        int AmtCanPick = 0;                        // at least 1
    };

    // Nothing (and the error "找不到角色的卡牌定义异常！！") when the run's character has no cards.
    // Without param no filter applies, the deck counts as owned and nothing is upgraded.
    static std::optional<std::vector<PoolPickInfo>> GenPrizePool(const CardPoolPickParam* param);
    // pickAmt distinct entries' own cards (1 for 0, at most every entry: then in pool order,
    // else in the order drawn); nothing for a missing or empty pool.
    static std::optional<std::vector<std::shared_ptr<CardV3Define>>> GetPickOptions(
        const std::vector<PoolPickInfo>* pool, int pickAmt);
};
