#include "game/artifacts_items/LegendArtifactInventory.h"

#include "engine/core/Log.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"

namespace {
std::shared_ptr<LegendArtifactDefine> MakeLA(const std::string& key) {
    auto def = std::make_shared<LegendArtifactDefine>();
    def->Key = key;
    return def;
}
}  // namespace

bool LegendArtifactInventory::HasThisLA(const std::string& key) const {
    for (const auto& la : LAList)
        if (la && la->Key == key) return true;
    return false;
}

void LegendArtifactInventory::AddLegendArtifactWithSound(std::shared_ptr<LegendArtifactDefine> def) {
    if (!def) return;
    // The artifact's own sound comes with the artifact model.
    LAList.push_back(std::move(def));
}

void LegendArtifactInventory::InitCharactorLA(const std::string& charactorKey) {
    auto& chars = GameAPPGlobal::Conf_PlayerCharactorDefines;
    const PlayerCharactorDefine* def = chars ? chars->GetCharactorDefineByKey(charactorKey) : nullptr;
    if (!def) {
        eng::Log::Error("不存在角色定义错误 " + charactorKey);
        return;
    }
    LAList.clear();
    for (const auto& key : def->InitLA) LAList.push_back(MakeLA(key));
    if (const DevConfSO* dev = GameDevCtrl::CurrDevConf())
        for (const auto& key : dev->DebugLegendArtifacts)
            if (!key.empty()) LAList.push_back(MakeLA(key));
}

void LegendArtifactInventory::SaveInterruptThings() const {
    std::vector<std::string> keys;
    for (const auto& la : LAList)
        if (la) keys.push_back(la->Key);
    GameInterruptSaveLoad::Save("LAInventory_laList", keys);
}

void LegendArtifactInventory::LoadInterruptThings() {
    auto keys = GameInterruptSaveLoad::Load<std::vector<std::string>>("LAInventory_laList", {});
    if (keys.empty()) {
        eng::Log::Error("中断存档错误，没有秘宝");
        return;
    }
    LAList.clear();
    for (const auto& key : keys) LAList.push_back(MakeLA(key));
}
