#pragma once
// The base of the weather controllers: a plain object the stage owns (StageCtrl::WeatherC) for
// the whole fight. The stage, the environment step and the board's quarter turn call its
// operations; a weather's objects are made under the stage object and end with it. The base
// logs its enable, its round act and its end; nothing calls DealOnEnd.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/map/StageKinds.h"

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

    using EWeather = StageKinds::EWeather;
    // The class the stage makes for a value; empty for a value that starts no weather.
    static std::string ClassNameOf(EWeather weather);
    // A new controller of the value's class; none for a value without one, or for a class not in
    // the game yet (one log line).
    static std::unique_ptr<WeatherCtrl> Create(EWeather weather);
};
