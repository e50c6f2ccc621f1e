/*
 * Turns a weather value into a controller object and supplies the services the concrete weathers
 * share. A value becomes a class name, and the name picks a maker from a table; a gap at either
 * step yields null instead of a controller. The helpers are static and keep no state: those that
 * need the stage ask for it on each call and leave out the work when it is absent. The base
 * operations here only write log lines, so an override that wants its line has to call them
 * itself.
 */
#include "game/fight/WeatherCtrl.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/fight/WeatherDesert.h"
#include "game/fight/WeatherForest.h"
#include "game/fight/WeatherHighland.h"
#include "game/fight/WeatherMiasma.h"

void WeatherCtrl::DealOnEnable() { eng::Log::Info("起用天气：" + ClassName()); }
void WeatherCtrl::DealOnPerRound() { eng::Log::Info("天气的回合变化：" + ClassName()); }
void WeatherCtrl::DealOnEnd() { eng::Log::Info("天气结束：" + ClassName()); }

// These strings are lookup keys as well as log text: Create searches its table for exactly the
// string returned here, so a renamed class has to change in both places.
std::string WeatherCtrl::ClassNameOf(EWeather weather) {
    switch (weather) {
        case EWeather::Forest_Rain: return "WeatherCtrl_ForestRain";
        case EWeather::Forest_Miasma: return "WeatherCtrl_ForestMiasma";
        case EWeather::Forest_Lightning: return "WeatherCtrl_ForestLightning";
        case EWeather::Desert_TornadoA: return "WeatherCtrl_DesertTornado";
        case EWeather::Desert_HotFire: return "WeatherCtrl_DesertHotFire";
        case EWeather::Desert_Wasp: return "WeatherCtrl_DesertWasp";
        case EWeather::Highland_PlateauWind: return "WeatherCtrl_HighlandWind";
        case EWeather::Highland_Hailstone: return "WeatherCtrl_HighlandHail";
        case EWeather::Extreme_Forest_Thunderstorm: return "WeatherCtrl_ExForestThunderstorm";
        case EWeather::Extreme_Forest_MiasmaEX: return "WeatherCtrl_ExForestMiasma";
        case EWeather::Extreme_Desert_FireTornado: return "WeatherCtrl_ExDesertFireTornado";
        case EWeather::Extreme_Highland_WindHailstone: return "WeatherCtrl_ExHighlandWindAndHail";
        default: return "";
    }
}

std::unique_ptr<WeatherCtrl> WeatherCtrl::Create(EWeather weather) {
    const std::string name = ClassNameOf(weather);
    // Values without a weather leave here silently; only a named class without a maker logs.
    if (name.empty()) return nullptr;
    // The makers of the table's classes; a name without one starts nothing (one log line).
    static const std::map<std::string, std::function<std::unique_ptr<WeatherCtrl>()>> made = {
        {"WeatherCtrl_ForestLightning", [] { return std::make_unique<WeatherCtrl_ForestLightning>(); }},
        {"WeatherCtrl_ForestMiasma", [] { return std::make_unique<WeatherCtrl_ForestMiasma>(); }},
        {"WeatherCtrl_ForestRain", [] { return std::make_unique<WeatherCtrl_ForestRain>(); }},
        {"WeatherCtrl_ExForestMiasma", [] { return std::make_unique<WeatherCtrl_ExForestMiasma>(); }},
        {"WeatherCtrl_ExHighlandWindAndHail", [] { return std::make_unique<WeatherCtrl_ExHighlandWindAndHail>(); }},
        {"WeatherCtrl_HighlandHail", [] { return std::make_unique<WeatherCtrl_HighlandHail>(); }},
        {"WeatherCtrl_HighlandWind", [] { return std::make_unique<WeatherCtrl_HighlandWind>(); }},
        {"WeatherCtrl_ExForestThunderstorm", [] { return std::make_unique<WeatherCtrl_ExForestThunderstorm>(); }},
        {"WeatherCtrl_DesertHotFire", [] { return std::make_unique<WeatherCtrl_DesertHotFire>(); }},
        {"WeatherCtrl_DesertWasp", [] { return std::make_unique<WeatherCtrl_DesertWasp>(); }},
        {"WeatherCtrl_DesertTornado", [] { return std::make_unique<WeatherCtrl_DesertTornado>(); }},
        {"WeatherCtrl_ExDesertFireTornado", [] { return std::make_unique<WeatherCtrl_ExDesertFireTornado>(); }},
    };
    auto it = made.find(name);
    // All twelve names of ClassNameOf have a maker at present, so this catches a case added to the
    // switch but not to the table.
    if (it == made.end()) {
        eng::Log::Info("the weather " + name + " is not in the game yet; the fight runs without weather");
        return nullptr;
    }
    // The controller comes back new and not yet enabled: the caller owns it and has to run
    // DealOnEnable.
    return it->second();
}

HSV3ZoneCtrl* WeatherCtrl::CreateWarningZone(const std::string& zoneName, const std::vector<HighlightTileInfo>& infos) {
    return HSV3ZoneCtrl::CreateNew(zoneName, nullptr, &infos, nullptr, nullptr, nullptr, false);
}

void WeatherCtrl::RemoveWarningZone(eng::Ref<HSV3ZoneCtrl>& zone) {
    // The zone is unregistered while the ref still holds it. The ref is the caller's own and is
    // cleared with or without a map, so an empty one may be passed.
    if (Map64Ctrl* map = StageCtrl::CurrentMap(); map && zone) map->UnregisterHLSliceV3Ctrl(zone.Get(), true);
    zone = nullptr;
}

eng::GameObject* WeatherCtrl::SpawnWeatherObject(const std::string& path) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return nullptr;
    // Callers have to accept null from here; a weather goes on without its object.
    if (!eng::Templates::Exists(path)) {
        eng::Log::Error("weather: no template " + path + "; the weather acts without it");
        return nullptr;
    }
    eng::GameObject* go = eng::Templates::Instantiate(path, stage->gameObject());
    if (go) go->SetActive(true);
    return go;
}

bool WeatherCtrl::RunWeatherCard(const std::string& cardKey, Crdnt target, EEffectFrom from) {
    auto& loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey(cardKey) : nullptr;
    // A missing loader and a missing key end alike, with false and nothing played.
    if (!card) return false;
    CardV3Actuator::CardList cards{card};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, target, &cards, nullptr, nullptr);
    ActReleasePosPreview preview =
        CardV3Actuator::GetActReleasePreview(nullptr, target, target, &cards, nullptr, tiles, nullptr, nullptr);
    // The source has to be set before ExecuteCards, which is handed nothing but the preview. True
    // then means that the card was executed, not that it hit something.
    preview.SetEffectFrom(from);
    CardV3Actuator::ExecuteCards(preview);
    return true;
}

void WeatherCtrl::HoldEnvStep(float seconds, std::function<void()> onEnd) {
    StageCtrl* stage = StageCtrl::Current();
    // The cast gives null for a missing runtime or one that is no Player. The wait is then not
    // registered and onEnd is dropped uncalled, so nothing essential may hang on it.
    auto* player = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    if (player && player->ActMgr) player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), nullptr, std::move(onEnd));
}
