/*
 * Spends a fight's budget of FTVal on enemies and splits the outcome into those on stage at the
 * start and those held back. PickEnemies and PickManualDynEnemies check their input and share
 * Pick, which takes forced types first, then types drawn by weight, then extra copies of both.
 * PickOnStageEnemyList takes a finished list and shares it out under a second, smaller or equal
 * budget of its own. An empty optional means there was nothing to pick from or a prefab could not
 * be loaded.
 */
#include "game/map/FTStageEnemyPicker.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/combatants/Enemy.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/map/StageGenHooks.h"
#include "game/map/TemplateProtoCache.h"
#include "game/run/NormalModeCtrl.h"

CG_RECORD(FTEnemyPickInfo, FTEnemyConf, FTVal, CanAutoCalculateOnHolding)

int FTEnemyPickInfo::GetWeight() const {
    // A weight of 100 becomes 50 for an enemy in AppearedEnemyLastStage and 75 for one only in
    // AppearedEnemyLastLastStage. The first set is checked first, so an enemy in both gets the
    // half. Without a run the weight stays as configured.
    const int w = FTEnemyConf.Weight;
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    if (!run) return w;
    if (run->AppearedEnemyLastStage.count(FTEnemyConf.EnemyName))
        return RoundUtil::HalfToEven(static_cast<float>(w) * 0.5f);
    if (run->AppearedEnemyLastLastStage.count(FTEnemyConf.EnemyName))
        return RoundUtil::HalfToEven(static_cast<float>(w) * 0.75f);
    return w;
}

std::vector<StageEnemyConf>& FTStageEnemyPicker::ManualDynEnemyPickConf::ParseWtList(
    const std::vector<WeightThing>& wtList) {
    // Rebuilds the member list and returns a reference to it, so the next call overwrites what an
    // earlier caller still refers to. Fields other than name and weight keep their defaults.
    EnemyPickWtList.clear();
    for (const WeightThing& wt : wtList) {
        StageEnemyConf c;
        c.EnemyName = wt.KeyStr;
        c.Weight = wt.Weight;
        EnemyPickWtList.push_back(c);
    }
    return EnemyPickWtList;
}

int FTStageEnemyPicker::GetTotalFTVal(const PickList* pickList) {
    int total = 0;
    if (pickList)
        for (const auto& e : *pickList) total += e.FTVal;
    return total;
}

// With a budget of 10, a forced type of FTVal 3 and AtLeastAmt 2 uses 6. Of two more types, one of
// FTVal 5 no longer fits the remaining 4 and is dropped, while one of FTVal 4 can be drawn and
// fills the budget with a single copy.
std::optional<FTStageEnemyPicker::PickList> FTStageEnemyPicker::Pick(int budget, IntPair typeRng,
                                                                     const std::vector<StageEnemyConf>& confs,
                                                                     bool wholePathInError) {
    PickList result;
    const int typeCount = RandomUtil::RangeInclude(typeRng.x, typeRng.y);
    const int n = static_cast<int>(confs.size());
    PickList candidates;
    for (const StageEnemyConf& e : confs) {
        const std::string path = "Prefabs/Enemies/" + e.EnemyName;
        // The cost of an enemy comes from its template, not from the configuration. One missing
        // template gives up the whole pick.
        auto* enemy = TemplateProtoCache::Load<Enemy>(path);
        if (!enemy) {
            eng::Log::Error("配置有误，找不到的敌人Prefab名称：" + (wholePathInError ? path : e.EnemyName));
            return std::nullopt;
        }
        candidates.emplace_back(e, enemy->FTVal, true);
    }

    // Forced types, walked from the last entry.
    PickList chosen;
    // Walking backwards lets entries be erased without shifting those still to be visited.
    for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i) {
        const FTEnemyPickInfo& c = candidates[static_cast<size_t>(i)];
        if (c.FTEnemyConf.AtLeastAmt <= 0) continue;
        for (int k = 0; k < c.FTEnemyConf.AtLeastAmt; ++k) result.push_back(c);
        // c refers into candidates, so the copies must be made before the erase.
        chosen.push_back(c);
        candidates.erase(candidates.begin() + i);
    }
    // Forced copies are not held to the budget; when they reach or pass it, no further type is
    // drawn.
    if (GetTotalFTVal(&result) >= budget) return result;

    // More types by weight, each only while it fits the rest of the budget.
    const int wanted = std::min(n, typeCount) - static_cast<int>(chosen.size());
    PickList drawn;
    while (static_cast<int>(drawn.size()) < wanted && !candidates.empty()) {
        const int rest = budget - GetTotalFTVal(&result);
        // Tests the cost of one copy; IfChosenAtLeastAmt may then add several, so the total can
        // pass the budget.
        for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i)
            if (candidates[static_cast<size_t>(i)].FTVal > rest) candidates.erase(candidates.begin() + i);
        if (candidates.empty()) break;
        const int idx = RandomUtil::RandomIdxUseWeightList(candidates);
        if (idx < 0) break;
        FTEnemyPickInfo c = candidates[static_cast<size_t>(idx)];
        drawn.push_back(c);
        for (int k = 0; k < c.FTEnemyConf.IfChosenAtLeastAmt; ++k) result.push_back(c);
        // A drawn type leaves the candidates, so it cannot be drawn twice.
        candidates.erase(candidates.begin() + idx);
    }
    chosen.insert(chosen.end(), drawn.begin(), drawn.end());

    // Top up with uniform copies of the chosen types.
    for (int rest = budget - GetTotalFTVal(&result); rest > 0; rest = budget - GetTotalFTVal(&result)) {
        if (chosen.empty()) break;
        // Dropping a type for good is right because the rest does not grow and the counts do not
        // fall. A type of FTVal 0 leaves the rest unchanged, so for it AtMostAmt is what ends the
        // loop.
        for (int i = static_cast<int>(chosen.size()) - 1; i >= 0; --i) {
            const FTEnemyPickInfo& c = chosen[static_cast<size_t>(i)];
            // Counts by name over the whole result, so forced and first copies use up AtMostAmt as
            // well.
            const auto sameName = std::count_if(result.begin(), result.end(), [&](const FTEnemyPickInfo& r) {
                return r.FTEnemyConf.EnemyName == c.FTEnemyConf.EnemyName;
            });
            if (c.FTVal > rest || sameName >= c.FTEnemyConf.AtMostAmt) chosen.erase(chosen.begin() + i);
        }
        if (chosen.empty()) break;
        result.push_back(chosen[static_cast<size_t>(RandomUtil::RandomIdx(static_cast<int>(chosen.size()), false))]);
    }
    return result;
}

std::optional<FTStageEnemyPicker::PickList> FTStageEnemyPicker::PickEnemies(const ConfStageFight* c,
                                                                            const StageGenParamDefine&) {
    if (!c || c->EnemyConfs.empty()) return std::nullopt;
    auto result = Pick(c->TotalFTPowThisFight, c->EnemyTypePickRng, c->EnemyConfs, false);
    if (!result) return std::nullopt;
    if (c->BonusEnemyConfs.empty()) return result;
    // The rate is in ten-thousandths: 2500 means one fight in four. The draw stands before the
    // hook, so it is made even when the bonus enemy is forced.
    if (RandomUtil::RandomIdx(10000, false) >= c->BonusEnemyRate && !StageGenHooks::MustBonusEnemy()) return result;
    // FTVal 0 keeps the bonus enemy outside the budget, here and in the split of the list.
    result->emplace_back(RandomUtil::RandomOneFromList(c->BonusEnemyConfs), 0, true);
    return result;
}

std::optional<FTStageEnemyPicker::PickList> FTStageEnemyPicker::PickManualDynEnemies(const StageGenParamDefine&,
                                                                                     const ManualDynEnemyPickConf& p) {
    // Only the upper end of the type range is checked; an upper end of 0 or less turns this pick
    // off.
    if (p.EnemyPickWtList.empty() || p.EnemyTypePickRng.y <= 0 || p.TotalFTVal <= 0) return std::nullopt;
    return Pick(p.TotalFTVal, p.EnemyTypePickRng, p.EnemyPickWtList, true);
}

void FTStageEnemyPicker::PickOnStageEnemyList(const PickList& all, int totalOnStageFTVal, PickList& onStage,
                                              PickList& holding) {
    // Entries are moved out of this copy. The list passed as all must not also be onStage or
    // holding, because it is read again after those are cleared.
    PickList rest = all;
    onStage.clear();
    holding.clear();
    std::map<std::string, int> minimums;
    // The first entry of a name sets its minimum; later copies do not add to it.
    for (const auto& e : all)
        if (e.FTEnemyConf.AtLeastInStageInitAmt > 0 && !minimums.count(e.FTEnemyConf.EnemyName))
            minimums[e.FTEnemyConf.EnemyName] = e.FTEnemyConf.AtLeastInStageInitAmt;

    for (int i = static_cast<int>(rest.size()) - 1; i >= 0; --i) {
        const FTEnemyPickInfo e = rest[static_cast<size_t>(i)];
        if (auto it = minimums.find(e.FTEnemyConf.EnemyName); it != minimums.end()) {
            // Once the minimum is met, further copies stay in rest for the draw below. With three
            // copies and a minimum of 1, the last goes on stage and two remain. Such a name never
            // gets to the IsHoldingEnemy test.
            if (it->second < 1) continue;
            eng::Log::Info("强制满足最低开局出场个数：" + e.FTEnemyConf.EnemyName);
            --it->second;
            onStage.push_back(e);
            rest.erase(rest.begin() + i);
        } else if (e.FTEnemyConf.IsHoldingEnemy) {
            holding.push_back(e);
            rest.erase(rest.begin() + i);
        }
    }

    while (GetTotalFTVal(&onStage) < totalOnStageFTVal) {
        // With a total of 10 and 6 on stage, 4 are left, so an enemy of FTVal 5 is held back. It
        // need not be looked at again, since the room only shrinks.
        const int r = totalOnStageFTVal - GetTotalFTVal(&onStage);
        for (int i = static_cast<int>(rest.size()) - 1; i >= 0; --i)
            if (rest[static_cast<size_t>(i)].FTVal > r) {
                holding.push_back(rest[static_cast<size_t>(i)]);
                rest.erase(rest.begin() + i);
            }
        if (rest.empty()) break;
        const int idx = RandomUtil::RandomIdx(static_cast<int>(rest.size()), false);
        onStage.push_back(rest[static_cast<size_t>(idx)]);
        rest.erase(rest.begin() + idx);
    }
    // Whatever is left once the stage total is reached is held back, so no enemy of the list is
    // lost.
    for (int i = static_cast<int>(rest.size()) - 1; i >= 0; --i) holding.push_back(rest[static_cast<size_t>(i)]);
}

void FTStageEnemyPicker::PickEnemyCategory(int categoryPickAmt, std::vector<StageEnemyConf>& picked,
                                           std::vector<StageEnemyConf>& toPick) {
    // Asking for as many as there are, or more, moves everything without a draw.
    if (categoryPickAmt >= static_cast<int>(toPick.size())) {
        picked.insert(picked.end(), toPick.begin(), toPick.end());
        toPick.clear();
        return;
    }
    std::vector<int> weights;
    for (const auto& e : toPick) weights.push_back(e.Weight);
    std::vector<int> idxs = RandomUtil::RandomIdxListUseWeight(weights, categoryPickAmt);
    // Copied before the sort, so picked keeps the order of the draw.
    for (int idx : idxs) picked.push_back(toPick[static_cast<size_t>(idx)]);
    // Erasing from the highest index down keeps the lower ones valid: for 1 and 3, entry 3 must go
    // first, or 1 would shift it.
    std::sort(idxs.begin(), idxs.end());
    for (int i = static_cast<int>(idxs.size()) - 1; i >= 0; --i)
        toPick.erase(toPick.begin() + idxs[static_cast<size_t>(i)]);
}
