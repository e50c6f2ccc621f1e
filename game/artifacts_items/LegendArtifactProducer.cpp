/*
 * Turns a source such as an elite, a boss or the shop into a weighted draw of artifacts. The entry
 * points build a ProduceParam through MakeParam, Produce asks GetCanProduceLADict for the
 * candidates, and RandomUtil picks positions among them. Nothing is added to the run here, so two
 * draws in a row can offer the same key unless the caller passes the earlier keys in BlackSet.
 */
#include "game/artifacts_items/LegendArtifactProducer.h"

#include <algorithm>
#include <unordered_set>

#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/RandomUtil.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {
using EPool = LegendArtifactProducer::EProducePool;
using Param = LegendArtifactProducer::ProduceParam;

// The n-th chapter pool of a source whose chapter-1 pool is `chap1`; nothing outside chapters 1..4.
void AddChapterPool(Param& p, EPool chap1) {
    const int chapter = GameCtrlQueries::Get().ChapterNo();
    // Beyond chapter 4 the sum below would land in another source's pools: CommonChap1 with
    // chapter 5 gives 5, which is JustInShop.
    if (chapter < 1 || chapter > 4) return;
    // Relies on a source's chapter pools being numbered in a row: JustEliteChap1 is 11, so chapter
    // 3 gives 11 + 3 - 1 = 13, JustEliteChap3.
    p.PoolKeyFilters.push_back(static_cast<EPool>(static_cast<int>(chap1) + chapter - 1));
}

Param MakeParam(int amount, std::initializer_list<EPool> fixed, std::initializer_list<EPool> chap1Pools) {
    Param p;
    p.Amount = amount;
    p.PoolKeyFilters.assign(fixed);
    for (EPool chap1 : chap1Pools) AddChapterPool(p, chap1);
    return p;
}
}  // namespace

LegendArtifactProducer::LAList LegendArtifactProducer::ProduceFromElite(int amount) {
    return Produce(MakeParam(amount, {EPool::Common, EPool::JustElite}, {EPool::CommonChap1, EPool::JustEliteChap1}));
}

LegendArtifactProducer::LAList LegendArtifactProducer::ProduceFromBossToPick(int amount) {
    return Produce(MakeParam(amount, {EPool::JustBoss}, {EPool::JustBossChap1}));
}

LegendArtifactProducer::ProduceParam LegendArtifactProducer::GetProduceParmFromLAFrag(int amount) {
    return MakeParam(amount, {EPool::Common}, {EPool::CommonChap1});
}

LegendArtifactProducer::LAList LegendArtifactProducer::ProduceFroLAFrag(int amount,
                                                                        const std::set<std::string>* blackSet) {
    Param p = GetProduceParmFromLAFrag(amount);
    if (blackSet) p.BlackSet = *blackSet;
    return Produce(p);
}

LegendArtifactProducer::ProduceParam LegendArtifactProducer::GetProduceParmInShop(int amount) {
    return MakeParam(amount, {EPool::Common, EPool::JustInShop}, {EPool::CommonChap1, EPool::JustInShopChap1});
}

LegendArtifactProducer::LAList LegendArtifactProducer::ProduceInShop(int amount,
                                                                     const std::set<std::string>* blackSet) {
    Param p = GetProduceParmInShop(amount);
    if (blackSet) p.BlackSet = *blackSet;
    return Produce(p);
}

LegendArtifactProducer::LAList LegendArtifactProducer::Produce(const ProduceParam& produceParam) {
    LAList candidates;
    for (auto& [key, def] : GetCanProduceLADict(produceParam)) candidates.push_back(def);
    if (candidates.empty()) return {};
    std::vector<int> weights;
    weights.reserve(candidates.size());
    // Kept parallel to candidates, because the draw returns positions that index both lists.
    for (const auto& c : candidates) weights.push_back(c->ProduceWeight);
    LAList result;
    for (int idx : RandomUtil::RandomIdxListUseWeight(weights, produceParam.Amount)) result.push_back(candidates[idx]);
    return result;
}

LegendArtifactProducer::LADict LegendArtifactProducer::GetCanProduceLADict(const ProduceParam& produceParam) {
    LADict result;
    const GameSessionData* sess = GameCtrlQueries::Get().Session();
    auto& loader = GameAPPGlobal::LegendArtifactLoader;
    if (!loader) return result;
    // Without a session or inventory nothing counts as owned or blocked, and the remaining filters
    // still apply.
    const LegendArtifactInventory* inventory = sess ? sess->LAInventory.get() : nullptr;

    std::unordered_set<std::string> owned, blocked;
    if (inventory)
        for (const auto& la : inventory->LAList) {
            if (!la) continue;
            owned.insert(la->Key);
            // Blocking works one way: an owned artifact's BlackList removes candidates, while a
            // candidate's own BlackList is not consulted.
            blocked.insert(la->BlackList.begin(), la->BlackList.end());
        }
    const auto& pools = produceParam.PoolKeyFilters;
    std::unordered_set<std::string> taken;
    for (auto& def : loader->GetAllDefineToProduce(sess ? sess->CharactorNameKey : std::string())) {
        const std::string& key = def->Key;
        if (std::find(pools.begin(), pools.end(), def->ProducePool) == pools.end()) continue;
        // Zero weight drops out here, before the draw, because an Amount that covers all
        // candidates takes them whatever their weight.
        if (owned.count(key) || def->ProduceWeight == 0 || produceParam.BlackSet.count(key) || blocked.count(key) ||
            taken.count(key))
            continue;
        taken.insert(key);
        // key refers into the definition object, which stays where it is: the move hands over only
        // the pointer, so the reference still holds while the pair is built.
        result.emplace_back(key, std::move(def));
    }
    return result;
}
