#pragma once
// Draws legend artifacts to offer: a number of different ones, by weight, from the production
// pools that fit the source and the current chapter, leaving out what the run owns, what an
// owned artifact's BlackList names, what the draw's BlackSet names and what never drops
// (ProduceWeight 0). Stateless: each call reads the run's inventory, character and chapter. The
// results are fresh copies, ready to be added to the inventory.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/artifacts_items/LegendArtifactDefine.h"

class LegendArtifactProducer {
public:
    using EProducePool = LegendArtifactDefine::EProducePool;
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;
    using LAList = std::vector<LAPtr>;
    // Key to definition, in the order taken.
    using LADict = std::vector<std::pair<std::string, LAPtr>>;

    class ProduceParam {
    public:
        int Amount = 1;
        std::vector<EProducePool> PoolKeyFilters;
        std::set<std::string> BlackSet;
    };

    LegendArtifactProducer() = delete;

    // Common, JustElite, then the chapter's CommonChapN and JustEliteChapN.
    static LAList ProduceFromElite(int amount);
    // JustBoss, then the chapter's JustBossChapN.
    static LAList ProduceFromBossToPick(int amount);
    // Common, then the chapter's CommonChapN.
    static ProduceParam GetProduceParmFromLAFrag(int amount);
    // As GetProduceParmFromLAFrag; a given blackSet replaces the parameter's.
    static LAList ProduceFroLAFrag(int amount, const std::set<std::string>* blackSet);
    // Common, JustInShop, then the chapter's CommonChapN and JustInShopChapN.
    static ProduceParam GetProduceParmInShop(int amount);
    static LAList ProduceInShop(int amount, const std::set<std::string>* blackSet);

    // Every candidate taken in candidate order when Amount covers them all; else Amount
    // weighted picks without replacement, in pick order.
    static LAList Produce(const ProduceParam& produceParam);
    static LADict GetCanProduceLADict(const ProduceParam& produceParam);
};
