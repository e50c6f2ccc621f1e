#include "game/ui_run/UIPanelSoulOrbsShop.h"

#include "game/core/GameAPPGlobal.h"
#include "game/core/GameSoundFXLib.h"

void UIPanelSoulOrbsShop::LoadNodes() {
    fullNodeDict.clear();
    if (!GameAPPGlobal::Conf_Talent) return;
    for (const UpgradeItem& item : GameAPPGlobal::Conf_Talent->UpgradeItems)
        if (!item.NameKey.empty()) fullNodeDict[item.NameKey].dataInfo = item;
}

void UIPanelSoulOrbsShop::OnDisable() {
    UIPanel::OnDisable();
    if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource("UI/Click/Base", true, true, true);
}
