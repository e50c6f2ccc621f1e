/*
 * Picks items by weight for fight rewards and shop stock. Both producing methods take the run's
 * character from the session, filter the registry's list through GetCanProduceItemDefines, build a
 * list of weights parallel to it and draw indexes into the two. The filtered list still points at
 * the registry's own objects, so a picked entry is cloned before it leaves. The candidate list
 * must not be reordered between weighing and picking, because an index is the only link between a
 * weight and its item.
 */
#include "game/artifacts_items/ItemV3Producer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/RandomUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {
// Without a session the key is empty and is still passed on; the weight and chapter filters work
// without a character.
ItemV3Producer::ItemList RunCandidates() {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    return ItemV3Producer::GetCanProduceItemDefines(sess ? sess->CharactorNameKey : std::string());
}

std::vector<int> WeightsOf(const ItemV3Producer::ItemList& list) {
    std::vector<int> weights;
    weights.reserve(list.size());
    for (const auto& item : list) weights.push_back(item->DropWeight);
    return weights;
}

// DeepClone works on the item's value, so the drop has its own object and a change to it does not
// reach the registry.
std::shared_ptr<ItemsV3Define> FreshCopy(const std::shared_ptr<ItemsV3Define>& item) {
    return std::make_shared<ItemsV3Define>(ObjectMaker::DeepClone(*item));
}
}  // namespace

ItemV3Producer::ItemList ItemV3Producer::GetCanProduceItemDefines(const std::string& charactorKey) {
    auto& loader = GameAPPGlobal::ItemV3Loader;
    ItemList list = loader ? loader->GetAllConfs() : ItemList{};
    if (list.empty()) {
        eng::Log::Error("未加载物品配置错误！");
        return list;
    }
    const int chapter = GameCtrlQueries::Get().ChapterNo();
    auto& chars = GameAPPGlobal::Conf_PlayerCharactorDefines;
    // A character that is not found leaves def null, which switches off only the blacklist test.
    const PlayerCharactorDefine* def = chars ? chars->GetCharactorDefineByKey(charactorKey) : nullptr;
    std::erase_if(list, [&](const std::shared_ptr<ItemsV3Define>& item) {
        // The start chapter is inclusive: with DropStartChapter 2 an item is left out in chapter 1
        // and allowed from chapter 2 on.
        if (!item || item->DropWeight < 1 || chapter < item->DropStartChapter) return true;
        return def && std::find(def->BlackItemsInLib.begin(), def->BlackItemsInLib.end(), item->Key) !=
                          def->BlackItemsInLib.end();
    });
    return list;
}

ItemV3Producer::ItemList ItemV3Producer::ProduceOnFightWin() {
    StageCtrl* stage = StageCtrl::Current();
    const ConfStageFight* conf = stage ? stage->UsingFightConf.Get() : nullptr;
    const int times = conf ? conf->ItemDropCalTimes : 0;
    const int percent = conf ? conf->ItemDropPercent : 0;
    int n = 0;
    if (times >= 1 && percent >= 1)
        for (int i = 0; i < times; ++i) n += RandomUtil::RandomPercent(percent) ? 1 : 0;
    // The artifact fills in only for an empty result, including a fight with no configuration or
    // no rolls; it adds nothing to a drop already won.
    if (n == 0)
        if (LegendArtifactInventory* inv = LegendArtifactInventory::OfRun();
            inv && inv->HasThisLA("la_boss_alwaysDropItem"))
            n = 1;
    ItemList out;
    if (n == 0) return out;
    const ItemList candidates = RunCandidates();
    if (candidates.empty()) return out;
    const std::vector<int> weights = WeightsOf(candidates);
    for (int i = 0; i < n; ++i) {
        const int idx = RandomUtil::RandomIdxUseWeight(weights);
        if (idx >= 0) out.push_back(FreshCopy(candidates[idx]));
    }
    return out;
}

ItemV3Producer::ItemList ItemV3Producer::ProduceOnShop(int itemAmt) {
    ItemList out;
    const ItemList candidates = RunCandidates();
    if (candidates.empty() || itemAmt < 1) return out;
    // The picker takes only weights and a number, so its indexes are checked against the
    // candidates before use.
    for (int idx : RandomUtil::RandomIdxListUseWeight(WeightsOf(candidates), itemAmt))
        if (idx >= 0 && idx < static_cast<int>(candidates.size())) out.push_back(FreshCopy(candidates[idx]));
    return out;
}
