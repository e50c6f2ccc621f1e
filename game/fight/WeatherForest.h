#pragma once
// The forest weathers that act every round: the rain floods warned grass-like tiles into swamp
// or water and puts out fires; the lightning strikes a warned inner cell with the card
// "nc_weather_lightning" under a darkened sky; the extreme thunderstorm does both. The two
// behaviours are parts of their own (ForestFlood, ForestStrike) so the storm holds a copy of
// each with the same numbers.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "game/fight/WeatherCtrl.h"

// The rain's flooding: the floodable cells, the warned ones and the round's flood.
class ForestFlood {
public:
    struct TileChangeConf {
        ::Crdnt Crdnt;
        // The water share; the draw reads only the swamp's.
        int ToWaterWeight = 40;
        // Percent chance of swamp; otherwise water.
        int ToSwamptWeight = 60;
    };

    int pickAmt = 3;
    std::vector<TileChangeConf> possibleTileList;
    eng::Ref<HSV3ZoneCtrl> noticeZone;
    // The cells warned last, turned with the board: they flood when the slices could not be
    // shown (a missing slice template).
    std::vector<::Crdnt> warnedCells;

    // A new list of every grass, green or loess floor without a floor-bound thing, in grid order.
    void CollectFloodableTiles();
    void HighlightFloorChangeWarning();
    TileChangeConf* GetChangeConfByCrdnt(::Crdnt crdnt);
    void RemoveChangeConfByCrdnt(::Crdnt crdnt);
    // Fire traps and small fires destroyed (with the burnt-up text from round 2 on).
    static void DestroyAllFireTraps();
    // Burning creatures stop burning, with the text naming the rain.
    static void CleanAllOnFireThings();
    // The round's act while warned cells remain: fires out, the warned cells flooded, the next
    // warned, the step held 1.5 s and the flood sound. False (and nothing) without a warning.
    bool RunRound();
    void OnStageMapRotate(const std::vector<std::pair<::Crdnt, ::Crdnt>>& crdntMap);

    std::string SliceName = "RainFloorChangeWarning";
};

// The lightning: the darkened sky's mask, the warned 3 by 3 block and the strike.
class ForestStrike {
public:
    eng::Ref<eng::GameObject> goLightningDay;
    eng::Ref<eng::SpriteRenderer> srAirMask;
    eng::Color orgAirMaskColor = eng::Color::White();
    // The next strike's cell; x below 0 while none is chosen.
    ::Crdnt attackPos{-1, -1};
    eng::Ref<HSV3ZoneCtrl> noticeZone;

    // The sky object under the stage and its mask child's renderer; one error line when either
    // is missing, and the strikes go on without the flashes.
    void MakeSky(const std::string& templatePath, const std::string& maskChild);
    void DetectAttackAndWarningPos();
    void DestroyHLAndDetectNew();
    void PlayStormWarning();
    void PlayFlash();
    static void RunRumble();
    void PlayFlashSoundAndShake();
    // The strike at the target, the flash, the warning removed and the 0.3 s hold; nothing when
    // the card index lacks the card.
    void RunRound();
    void OnStageMapRotate(const std::vector<std::pair<::Crdnt, ::Crdnt>>& crdntMap);

    std::string SliceName = "LightningWarning";

    static constexpr const char* kCard = "nc_weather_lightning";
    static constexpr const char* kAttPos = "AttPos";
};

class WeatherCtrl_ForestRain : public WeatherCtrl {
public:
    using TileChangeConf = ForestFlood::TileChangeConf;
    ForestFlood Flood;
    eng::Ref<eng::GameObject> goRainPS;
    std::string RainTemplate = kRainTemplate;

    std::string ClassName() const override { return "WeatherCtrl_ForestRain"; }
    std::string GetWeatherCycleSoundFXName() const override { return "Rain"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    void DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) override;

    static constexpr const char* kRainTemplate = "Prefabs/Weather/Weather_Rain";
};

class WeatherCtrl_ForestLightning : public WeatherCtrl {
public:
    ForestStrike Strike;
    std::string SkyTemplate = "Prefabs/Weather/Weather_Lightning";

    std::string ClassName() const override { return "WeatherCtrl_ForestLightning"; }
    std::string GetWeatherCycleSoundFXName() const override { return "None"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    void DealAfterPerRoundEff() override { Strike.DestroyHLAndDetectNew(); }
    void DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) override;
    void PlayFlashSoundAndShake() override { Strike.PlayFlashSoundAndShake(); }
};

// The rain's flooding and the lightning's strikes in one; the sky is the rain object, whose
// "DarkDay" child flashes.
class WeatherCtrl_ExForestThunderstorm : public WeatherCtrl {
public:
    using TileChangeConf = ForestFlood::TileChangeConf;
    ForestFlood Flood;
    ForestStrike Strike;
    std::string SkyTemplate = WeatherCtrl_ForestRain::kRainTemplate;

    std::string ClassName() const override { return "WeatherCtrl_ExForestThunderstorm"; }
    std::string GetWeatherCycleSoundFXName() const override { return "Rain"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    void DealAfterPerRoundEff() override { Strike.DestroyHLAndDetectNew(); }
    void DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) override;
    void PlayFlashSoundAndShake() override { Strike.PlayFlashSoundAndShake(); }
};
