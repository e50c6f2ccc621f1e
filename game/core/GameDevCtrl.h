#pragma once
// Holder of the developer configuration, loaded from "DevConfSO" on first use.
#include <memory>

#include "game/core/SceneSingleton.h"

class DevConfSO;

class GameDevCtrl : public SceneSingleton<GameDevCtrl> {
public:
    // The loaded asset; null while the asset is missing, and every access tries again.
    DevConfSO* DevConf();
    // DevConf() of the instance, made when missing; null while the asset is missing.
    static DevConfSO* CurrDevConf();
    // The developer tools (panel, statistics layers, translation reload, drag button) exist
    // only when the game starts with --dev; off in the shipped game and in tests by default.
    static bool DeveloperMode() { return developerMode; }
    static void SetDeveloperMode(bool on) { developerMode = on; }

private:
    std::shared_ptr<DevConfSO> devConf;
    static inline bool developerMode = false;
};
