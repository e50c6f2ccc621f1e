#pragma once
// STAND-IN for the base of the weather controllers: the calls the stage and the environment step
// make on the running weather. The weathers replace it; until then no weather starts.
#include <optional>
#include <utility>
#include <vector>

#include "game/core/Crdnt.h"

class WeatherCtrl {
public:
    virtual ~WeatherCtrl() = default;
    virtual void DealOnEnable() {}
    virtual void DealOnPerRound() {}
    virtual void DealAfterPerRoundEff() {}
    virtual void DealOnUpdate() {}
    // At the end of the run every weather sound stops.
    virtual void StopWeatherSounds() {}
    virtual void DealOnStageMapRotate(bool /*isClockwise*/, const std::vector<std::pair<Crdnt, Crdnt>>& /*crdntMap*/) {}
    // The highland winds' blow direction while one blows (the cold air drifts only downwind).
    virtual std::optional<EAxisDirection> HighlandWindDirection() const { return std::nullopt; }
};
