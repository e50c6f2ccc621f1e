/*
 * Keeps the run's legend artifacts and runs their dealers when artifacts are gained, lost,
 * reloaded or triggered by the fight. Entries come in as loader copies through CopyOf; list
 * identity is the object, while lookups by key take the earliest match. Dealers can call back and
 * change LAList, so the methods that run them hold shared pointers and walk a copy, a key list or
 * a restarted search instead of a live iterator.
 */
#include "game/artifacts_items/LegendArtifactInventory.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/DevConfSO.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/core/AppFeedback.h"
#include "game/run/GameSessionData.h"

namespace {
std::string SaveKeyList() { return std::string(LegendArtifactInventory::ITRPT_SAVKEY) + "laList"; }

// Null both without a loader and for a key the loader does not know, so callers test the result
// before using it.
LegendArtifactInventory::LAPtr CopyOf(const std::string& key) {
    auto& loader = GameAPPGlobal::LegendArtifactLoader;
    return loader ? loader->GetDefine(key, true) : nullptr;
}
}  // namespace

LegendArtifactInventory* LegendArtifactInventory::OfRun() {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    return sess ? sess->LAInventory.get() : nullptr;
}

void LegendArtifactInventory::InitCharactorLA(const std::string& charactorKey) {
    // Dropped without removal dealers or FinishStayDealerInStage; GetInitLA then builds its whole
    // list before the first get dealer runs.
    LAList.clear();
    for (const auto& def : GetInitLA(charactorKey)) AddLegendArtifact(def, false);
}

std::vector<LegendArtifactInventory::LAPtr> LegendArtifactInventory::GetInitLA(const std::string& charactorKey) const {
    std::vector<LAPtr> list;
    auto& chars = GameAPPGlobal::Conf_PlayerCharactorDefines;
    const PlayerCharactorDefine* def = chars ? chars->GetCharactorDefineByKey(charactorKey) : nullptr;
    if (!def) {
        eng::Log::Error("不存在角色定义错误 " + charactorKey);
        return list;
    }
    for (const auto& key : def->InitLA)
        if (auto la = CopyOf(key)) list.push_back(std::move(la));
    if (const DevConfSO* dev = GameDevCtrl::CurrDevConf())
        for (const auto& key : dev->DebugLegendArtifacts)
            if (!key.empty())
                if (auto la = CopyOf(key)) list.push_back(std::move(la));
    return list;
}

void LegendArtifactInventory::AddLegendArtifact(const LAPtr& def, bool withSound) {
    if (!def) return;
    // Held alive through its own get dealer, which may change the list.
    const LAPtr held = def;
    // Compared by pointer: adding a second copy of an owned key gives two entries. The entry goes
    // in before its get dealer runs, so that dealer already finds the artifact in the list.
    if (std::find(LAList.begin(), LAList.end(), held) == LAList.end()) LAList.push_back(held);
    if (auto dealer = held->GetDealerOnGet()) {
        // When not ready, the get effect is skipped and not queued here; the event, sound and
        // receipt count below still follow.
        if (LegendArtifactHooks::ReadyToPlay())
            dealer->RunEffects();
        else
            eng::Log::Error("秘宝未执行获取时的效果");
    }
    EventManager::TriggerEvent("AddLegendArtifact");
    if (withSound) AppFeedback::Get().PlaySound("UI/LA/Get");
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile(); profile && profile->ProfileStat)
        profile->ProfileStat->AddReceivedCount(GameStatDefines::ECategory::LA, held->Key);
}

void LegendArtifactInventory::AddLegendArtifact(const std::string& key) {
    if (auto copy = CopyOf(key)) AddLegendArtifact(copy, true);
}

void LegendArtifactInventory::RemoveLegendArtifact(const std::string& key) {
    const LAPtr def = GetLADefine(key);
    if (!def) return;
    // Finished while the artifact is still listed and before the removal dealer, which therefore
    // runs with no stage-long dealer left.
    if (def->RuntimeStayDealerInStage) {
        eng::Log::Info("移除秘宝清理残留处理器：" + def->Key);
        def->FinishStayDealerInStage();
    }
    if (auto dealer = def->GetDealerOnRemove()) dealer->RunEffects();
    // Found again: the dealers may have moved it.
    if (auto it = std::find(LAList.begin(), LAList.end(), def); it != LAList.end()) LAList.erase(it);
    EventManager::TriggerEvent("RemoveLegendArtifact");
}

bool LegendArtifactInventory::HasThisLA(const std::string& key) const { return GetLADefine(key) != nullptr; }

LegendArtifactInventory::LAPtr LegendArtifactInventory::GetLADefine(const std::string& key) const {
    for (const auto& la : LAList)
        if (la && la->Key == key) return la;
    return nullptr;
}

void LegendArtifactInventory::NTFAndRunEffect(ETrigger triggerAt) {
    if (triggerAt == ETrigger::GetMe || triggerAt == ETrigger::RemoveMe) return;
    // Dealers may add and remove artifacts: each step takes the first entry of the list as it
    // now stands that this pass has not visited, so a removal shifts nothing past the pass.
    std::unordered_set<const LegendArtifactDefine*> visited;
    // With A, B and C listed, B's dealer removing A leaves B and C: an index moving on to 2 would
    // miss C, while this search finds it as the first unvisited entry.
    for (;;) {
        LAPtr next;
        for (const auto& la : LAList)
            if (la && !visited.count(la.get())) {
                next = la;
                break;
            }
        if (!next) return;
        // Marked before the dealer test: an artifact with no dealer for this point would otherwise
        // be found again by the next search, and the loop would not end.
        visited.insert(next.get());
        auto dealer = LegendArtifactDefine::GetEffectDealer<LAEffectDealer>(next->GetDealerConfByTriggerAt(triggerAt));
        if (!dealer) continue;
        dealer->Owner = next;
        dealer->RunEffects();
    }
}

void LegendArtifactInventory::InitStayDealersInStage() {
    // Unlike in NTFAndRunEffect, an artifact added while these dealers start is not visited, as
    // the loop walks entries copied beforehand.
    for (const auto& la : Snapshot())
        if (la) la->InitAndGetStayDealerInStage();
    // The fight's row may have been drawn before the dealers had their counts.
    LegendArtifactHooks::Get().RefreshAllTips();
}

void LegendArtifactInventory::FinishStayDealersInStage() {
    for (const auto& la : Snapshot())
        if (la) la->FinishStayDealerInStage();
}

void LegendArtifactInventory::SaveInterruptThings() const {
    std::vector<std::string> keys;
    // Only keys are written, not the state of a running stage-long dealer; repeated keys stay
    // repeated and come back as separate copies.
    for (const auto& la : LAList)
        if (la) keys.push_back(la->Key);
    GameInterruptSaveLoad::Save(SaveKeyList(), keys);
}

void LegendArtifactInventory::LoadInterruptThings() {
    const auto keys = GameInterruptSaveLoad::Load<std::vector<std::string>>(SaveKeyList(), {});
    if (keys.empty()) {
        eng::Log::Error("中断存档错误，没有秘宝");
        return;
    }
    LAList.clear();
    for (const auto& key : keys) {
        LAPtr copy = CopyOf(key);
        if (!copy) {
            eng::Log::Warning("interrupted run: unknown legend artifact \"" + key + "\" skipped");
            continue;
        }
        LAList.push_back(copy);
        // Runs as soon as its artifact is in place, so a reload dealer sees the artifacts loaded
        // before it but not those still to come. The loop walks the keys, so a dealer changing
        // LAList does not disturb it.
        if (auto dealer = copy->GetDealerOnInterruptLoad()) dealer->RunEffects();
    }
}
