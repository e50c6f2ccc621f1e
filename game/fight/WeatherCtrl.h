#pragma once
// The base of the weather controllers: a plain object the stage owns (StageCtrl::WeatherC) for
// the whole fight. The stage, the environment step and the board's quarter turn call its
// operations; a weather's objects are made under the stage object and end with it. The base
// logs its enable, its round act and its end; nothing calls DealOnEnd.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/Crdnt.h"
#include "game/map/StageKinds.h"

class HSV3ZoneCtrl;
struct HighlightTileInfo;
enum class EEffectFrom;

class WeatherCtrl {
public:
    virtual ~WeatherCtrl() = default;
    // The class's name, for the log lines.
    virtual std::string ClassName() const = 0;
    // The looping ambience's child name under the stage's sound holder; empty: the chapter's.
    virtual std::string GetWeatherCycleSoundFXName() const { return ""; }
    virtual void DealOnEnable();
    virtual void DealOnPerRound();
    virtual void DealAfterPerRoundEff() {}
    virtual void DealOnUpdate() {}
    virtual void DealOnEnd();
    virtual void DealOnStageMapRotate(bool /*isClockwise*/, const std::vector<std::pair<Crdnt, Crdnt>>& /*crdntMap*/) {}
    // The highland winds' blow direction while one blows (the cold air drifts only downwind).
    virtual std::optional<EAxisDirection> HighlandWindDirection() const { return std::nullopt; }
    // The flash, shake and thunder after a weather lightning landed (the lightning carrier asks
    // it of the running weather); nothing for weathers without lightning.
    virtual void PlayFlashSoundAndShake() {}

    using EWeather = StageKinds::EWeather;
    // The class the stage makes for a value; empty for a value that starts no weather.
    static std::string ClassNameOf(EWeather weather);
    // A new controller of the value's class; none for a value without one, or for a class not in
    // the game yet (one log line).
    static std::unique_ptr<WeatherCtrl> Create(EWeather weather);

    // What the concrete weathers and their parts share. A warning zone of the weather's cells:
    // no owner, no handlers; the grid moves it when it turns.
    static HSV3ZoneCtrl* CreateWarningZone(const std::string& zoneName, const std::vector<HighlightTileInfo>& infos);
    static void RemoveWarningZone(eng::Ref<HSV3ZoneCtrl>& zone);
    // A weather object made active under the stage object; one error line without its template.
    static eng::GameObject* SpawnWeatherObject(const std::string& path);
    // A fresh copy of the enemy card of that key struck at the target cell, with the weather's
    // effect source; false (and nothing) when the card index lacks the key.
    static bool RunWeatherCard(const std::string& cardKey, Crdnt target, EEffectFrom from);
    // Holds the environment step at least that long: a plain wait on the player's act manager,
    // onEnd called when it ends; nothing without a player.
    static void HoldEnvStep(float seconds, std::function<void()> onEnd = nullptr);
};
