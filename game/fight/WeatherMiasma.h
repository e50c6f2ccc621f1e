#pragma once
// The two forest miasmas: at the start a fog over the stage and a number of poison clouds on
// free cells; from then on the clouds drift and poison as things of the board, and the weather
// itself does nothing more.
#include <string>

#include "engine/core/GameObject.h"
#include "game/fight/WeatherCtrl.h"

class WeatherCtrl_ForestMiasma : public WeatherCtrl {
public:
    // Both ends included.
    Crdnt AmtRng{7, 8};
    eng::Ref<eng::GameObject> goFogPS;

    std::string ClassName() const override { return "WeatherCtrl_ForestMiasma"; }
    std::string GetWeatherCycleSoundFXName() const override { return "None"; }
    void DealOnEnable() override;

    static constexpr const char* kFogTemplate = "Prefabs/Weather/Weather_Miasma";

protected:
    virtual const char* CloudTemplate() const { return "Prefabs/OnMapThings/Env/OFT_Miasma"; }
};

class WeatherCtrl_ExForestMiasma : public WeatherCtrl_ForestMiasma {
public:
    WeatherCtrl_ExForestMiasma() { AmtRng = {9, 10}; }
    std::string ClassName() const override { return "WeatherCtrl_ExForestMiasma"; }

protected:
    const char* CloudTemplate() const override { return "Prefabs/OnMapThings/Env/OFT_MiasmaEX"; }
};
