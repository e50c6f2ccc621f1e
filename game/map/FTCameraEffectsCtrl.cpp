/*
 * Plays one timed screen effect at a time. StartEffects copies the definition into currEff and
 * stamps its times, then Update works out the strengths from the elapsed time until the effect
 * ends. The strengths are kept in the filter members, and ApplyFilters hands them to the engine.
 * Camera zoom and time scale bypass those members and are set directly, so the clean-up at each
 * start and end must put them back.
 */
#include "game/map/FTCameraEffectsCtrl.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/GameCameraCtrl.h"
#include "game/map/FightContext.h"

CG_RECORD_READ(FTCameraEffectsCtrl::CEParam, EffectTypeKey, IsCameraEffects, PhotoFilterType, IsUnscaleTime,
               FadeInDuration, FadeOutDuration, StayDuration, PhotoFilterMaxVal)
CG_RECORD_READ(FTCameraEffectsCtrl::FilterPreset, Name, Color)

namespace {
constexpr float kSteamBlurPeak = 0.3f;
constexpr float kGaussianBlurPeak = 2;
// Must stay strictly between 0 and 1, the only range EndSlowMotion restores.
constexpr float kFlashTimeScale = 0.2f;

// The size the flash zooms away from and the clean-up returns to; 5 stands in while there is no
// GameCameraCtrl.
float MainSize() {
    GameCameraCtrl* cams = GameCameraCtrl::Instance();
    return cams ? cams->MainCameraOrthographicSize : 5;
}

// Slow motion and its end leave a pause (time scale 0) alone.
void SetSlowMotion() {
    if (eng::Time::timeScale() != 0) eng::Time::SetTimeScale(kFlashTimeScale);
}
// Any slowed scale goes back to 1, not just the one set by the flash; scales of 1 and above stay.
void EndSlowMotion() {
    const float ts = eng::Time::timeScale();
    if (ts > 0 && ts < 1) eng::Time::SetTimeScale(1);
}
}  // namespace

// With in 0.2, stay 1, out 0.2 and peak 1, the value is 0.5 at 0.1 s, 1 at 0.7 s and 0.5 again at
// 1.3 s. A fade-in of 0 skips the first branch, so nothing is divided by it.
float FTCameraEffectsCtrl::Shape(float e, float in, float stay, float out, float peak) {
    if (e < in) return std::clamp(e / in * peak, 0.0f, peak);
    if (e <= in + stay) return peak;
    return peak - std::clamp((e - in - stay) / out * peak, 0.0f, peak);
}

void FTCameraEffectsCtrl::Awake() {
    // Only a warning: ApplyFilters looks the component up again on each call and does nothing
    // without it.
    if (!gameObject()->GetComponent<eng::CameraEffects>())
        eng::Log::Warning("FTCameraEffectsCtrl: no image filters on " + gameObject()->name() +
                          "; effects are tracked but not drawn");
}

eng::Camera* FTCameraEffectsCtrl::OwnCamera() {
    auto* cam = gameObject()->GetComponent<eng::Camera>();
    // The flash asks for the camera every frame, so the flag keeps the log to one warning.
    if (!cam && !warnedNoCamera) {
        warnedNoCamera = true;
        eng::Log::Warning("FTCameraEffectsCtrl: no camera on " + gameObject()->name() + " to zoom");
    }
    return cam;
}

void FTCameraEffectsCtrl::StartEffects(const std::string& effTypeKey) {
    // A running effect is replaced, not queued; the warning is the only sign of it.
    if (currEff) eng::Log::Warning("还有屏幕效果正在运行呢:" + effTypeKey);
    auto it = std::find_if(TypeParamDefineList.begin(), TypeParamDefineList.end(),
                           [&](const CEParam& p) { return p.EffectTypeKey == effTypeKey; });
    if (it == TypeParamDefineList.end()) {
        eng::Log::Error("找不到相机特效:" + effTypeKey);
        // Leaves before currEff is touched, so an unknown key lets a running effect play on.
        return;
    }
    CurrRunningEffect eff;
    eff.Param = *it;
    const float total = it->FadeInDuration + it->StayDuration + it->FadeOutDuration;
    // Both clocks are stamped because IsUnscaleTime chooses the one that ends the effect, while
    // the flash zoom reads the unscaled one in either case.
    eff.StartAt = eng::Time::time();
    eff.StartAtUnscale = eng::Time::unscaledTime();
    eff.EndAt = eff.StartAt + total;
    eff.EndAtUnscale = eff.StartAtUnscale + total;
    currEff = std::move(eff);
    // Takes off what the effect before may have left: filter, blur, zoom and slow motion.
    CleanAllPhotoFilterEffects();
    CleanAllCameraEffects();
    // Only the colour is chosen here; the filter itself is switched on by UpdateRunning at the
    // next Update.
    PhotoFilter.Preset = currEff->Param.PhotoFilterType;
    ApplyFilters();
}

// Does not end the effect: currEff stays set, and Update draws it again while a fight is current.
void FTCameraEffectsCtrl::CleanAllEffects() {
    CleanAllPhotoFilterEffects();
    CleanAllCameraEffects();
}

void FTCameraEffectsCtrl::CleanAllPhotoFilterEffects() {
    PhotoFilter.enabled = false;
    PhotoFilter.FadeAmount = 0;
    ApplyFilters();
}

void FTCameraEffectsCtrl::CleanAllCameraEffects() {
    BlurSteam.enabled = false;
    BlurSteam.Radius = 0;
    DistortionDream2.enabled = false;
    GaussianBlur.enabled = false;
    MangaFlashWhite.enabled = false;
    if (eng::Camera* cam = OwnCamera()) cam->orthographicSize = MainSize();
    EndSlowMotion();
    ApplyFilters();
}

void FTCameraEffectsCtrl::Update() {
    if (!FightContext::Current()) {
        // Testing enabled clears the filter once instead of on every frame outside a fight.
        if (PhotoFilter.enabled) CleanAllPhotoFilterEffects();
        return;
    }
    if (!currEff) return;
    // With the default durations an effect ends after 0.2 + 1 + 0.2 = 1.4 seconds. During a pause
    // the scaled clock stands still, so only an effect on the unscaled clock can run out.
    const bool ended = currEff->Param.IsUnscaleTime ? eng::Time::unscaledTime() >= currEff->EndAtUnscale
                                                    : eng::Time::time() >= currEff->EndAt;
    if (ended) {
        currEff.reset();
        CleanAllPhotoFilterEffects();
        CleanAllCameraEffects();
        // currEff is empty now, so the code below must not be reached.
        return;
    }
    UpdateRunning(*currEff);
    ApplyFilters();
}

void FTCameraEffectsCtrl::UpdateRunning(const CurrRunningEffect& eff) {
    const CEParam& p = eff.Param;
    const float I = p.FadeInDuration, S = p.StayDuration, O = p.FadeOutDuration;
    const float e = eng::Time::time() - eff.StartAt;
    // Colour effects peak at the value from their definition; the blurs below use the fixed peaks
    // of this file. A camera effect whose key matches no branch draws nothing and simply runs out.
    if (!p.IsCameraEffects) {
        PhotoFilter.FadeAmount = Shape(e, I, S, O, p.PhotoFilterMaxVal);
        PhotoFilter.enabled = true;
        return;
    }
    if (p.EffectTypeKey == "ShamanHallucination") {
        BlurSteam.Radius = Shape(e, I, S, O, kSteamBlurPeak);
        BlurSteam.enabled = true;
        DistortionDream2.enabled = true;
    } else if (p.EffectTypeKey == "GaussianBlur") {
        GaussianBlur.Size = Shape(e, I, S, O, kGaussianBlurPeak);
        GaussianBlur.enabled = true;
    } else if (p.EffectTypeKey == "MangaFlashWhite") {
        // The flash slows the scaled clock to a fifth, which would stretch its own zoom, so it is
        // timed on the unscaled one.
        const float eu = eng::Time::unscaledTime() - eff.StartAtUnscale;
        // A smaller orthographic size zooms in. From A = 5 to B = 4 with a fade-in of 0.2, the
        // size at 0.1 s is 4.5.
        const float A = MainSize(), B = A - 1;
        float size = B;
        if (eu < I) {
            size = std::clamp(A - (A - B) * eu / I, B, A);
            // Asked for again on each frame of the zoom-in and the hold, so the slow motion takes
            // effect after a pause that ends in between.
            SetSlowMotion();
        } else if (eu <= I + S) {
            SetSlowMotion();
        } else {
            // The clamp holds the size at A if the zoom-out is over before the effect ends, as
            // happens when the end is timed on the slowed clock.
            size = std::clamp(B + (A - B) * (eu - I - S) / O, B, A);
            EndSlowMotion();
        }
        if (eng::Camera* cam = OwnCamera()) cam->orthographicSize = size;
        MangaFlashWhite.enabled = true;
    }
}

void FTCameraEffectsCtrl::ApplyFilters() {
    auto* fx = gameObject()->GetComponent<eng::CameraEffects>();
    if (!fx) return;
    fx->colorFilterEnabled = PhotoFilter.enabled;
    fx->filterAmount = PhotoFilter.FadeAmount;
    // Without presets the engine component keeps the colour it has.
    if (!PhotoFilter.Presets.empty()) {
        auto preset = std::find_if(PhotoFilter.Presets.begin(), PhotoFilter.Presets.end(),
                                   [&](const FilterPreset& p) { return p.Name == PhotoFilter.Preset; });
        fx->filterColor = (preset != PhotoFilter.Presets.end() ? *preset : PhotoFilter.Presets.front()).Color;
    }
    // The engine has one blur: the stronger of the two asks.
    const float steam = BlurSteam.enabled ? BlurSteam.Radius * SteamBlurPixelsPerRadius : 0;
    const float gauss = GaussianBlur.enabled ? GaussianBlur.Size * GaussianBlurPixelsPerSize : 0;
    fx->blurEnabled = BlurSteam.enabled || GaussianBlur.enabled;
    // With the default factors both blurs peak at 6 pixels: 0.3 * 20 for steam and 2 * 3 for
    // Gaussian.
    fx->blurRadius = std::max(steam, gauss);
    fx->distortionEnabled = DistortionDream2.enabled;
    fx->whiteFlashEnabled = MangaFlashWhite.enabled;
}

void FTCameraEffectsCtrl::RegisterComponent() {
    // Only these four values come from the scene; the other members are run-time state.
    eng::ComponentRegistry::Register<FTCameraEffectsCtrl>(
        "FTCameraEffectsCtrl", [](FTCameraEffectsCtrl& c, const nlohmann::json& j) {
            eng::ReadField(j, "FTCameraEffectsCtrl", "TypeParamDefineList", c.TypeParamDefineList);
            eng::ReadField(j, "FTCameraEffectsCtrl", "PhotoFilterPresets", c.PhotoFilter.Presets);
            eng::ReadField(j, "FTCameraEffectsCtrl", "SteamBlurPixelsPerRadius", c.SteamBlurPixelsPerRadius);
            eng::ReadField(j, "FTCameraEffectsCtrl", "GaussianBlurPixelsPerSize", c.GaussianBlurPixelsPerSize);
        });
}
