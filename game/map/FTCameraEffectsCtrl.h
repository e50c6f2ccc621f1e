#pragma once
// The full-screen effects of a fight, on the main camera's object: one effect at a time, started
// by key from TypeParamDefineList. A colour-filter effect fades the colour filter in, holds and
// fades it out; a camera effect is a hallucination blur, a Gaussian blur or a white flash that
// zooms in a little and slows the game. Effects update only while a fight is current.
//
// The filters below hold what is set on them; each frame they are handed to the engine's image
// filters (eng::CameraEffects) on the same object. The white flash zooms the camera of this
// object and sets the time scale, but never touches a pause (time scale 0): it zooms on the
// unscaled clock, and its restore only touches a scale strictly between 0 and 1.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
class CameraEffects;
}  // namespace eng

class FTCameraEffectsCtrl : public eng::Component {
public:
    struct FilterPreset {
        std::string Name;
        eng::Color Color;
    };
    // The colour filter: a preset colour, blended in by FadeAmount (0 no effect).
    struct PhotoFilterFX {
        bool enabled = false;
        std::vector<FilterPreset> Presets;  // from the scene; the first is the default choice
        std::string Preset;                 // a preset name; empty or unknown: the first
        float FadeAmount = 0;
    };
    struct SteamBlurFX {
        bool enabled = false;
        float Radius = 0;
    };
    struct DreamDistortionFX {
        bool enabled = false;
    };
    struct GaussianBlurFX {
        bool enabled = false;
        float Size = 0;
    };
    struct MangaFlashFX {
        bool enabled = false;
    };

    struct CEParam {
        std::string EffectTypeKey;
        bool IsCameraEffects = false;
        std::string PhotoFilterType;  // empty: the colour filter's first preset
        bool IsUnscaleTime = false;
        float FadeInDuration = 0.2f;
        float FadeOutDuration = 0.2f;
        float StayDuration = 1;
        float PhotoFilterMaxVal = 1;
    };
    struct CurrRunningEffect {
        enum class EState { FadeIn = 0, Stay = 1, FadeOut = 2 };
        CEParam Param;
        float StartAt = 0, StartAtUnscale = 0, EndAt = 0, EndAtUnscale = 0;
        EState State = EState::FadeIn;
    };
    enum class ECameraEffects { ShamanHallucination = 0, GaussianBlur = 1, MangaFlashWhite = 2 };

    PhotoFilterFX PhotoFilter;
    SteamBlurFX BlurSteam;
    DreamDistortionFX DistortionDream2;
    GaussianBlurFX GaussianBlur;
    MangaFlashFX MangaFlashWhite;
    std::vector<CEParam> TypeParamDefineList;
    std::optional<CurrRunningEffect> currEff;

    // How the filters' own units become the engine's blur radius, in pixels of a view 720
    // pixels high (scene content).
    float SteamBlurPixelsPerRadius = 20;
    float GaussianBlurPixelsPerSize = 3;

    void StartEffects(const std::string& effTypeKey);
    void CleanAllEffects();
    void CleanAllPhotoFilterEffects();
    void CleanAllCameraEffects();

    void Awake() override;
    void Update() override;

    // The fading value of an effect e seconds in: up to peak over in, held for stay, down over out.
    static float Shape(float e, float in, float stay, float out, float peak);

    static void RegisterComponent();

private:
    void UpdateRunning(const CurrRunningEffect& eff);
    // Hands the filters' settings to the engine's image filters.
    void ApplyFilters();
    eng::Camera* OwnCamera();
    bool warnedNoCamera = false;
};
