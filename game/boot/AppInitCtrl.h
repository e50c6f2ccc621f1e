#pragma once
// The boot scene: logo, frame-rate settings, first-launch language, the tip of the first two
// launches, then "MainScene".
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class Image;
class CanvasGroup;
}  // namespace eng

class AppInitCtrl : public eng::Component {
public:
    eng::Ref<eng::Image> ImgLogo;
    eng::Ref<eng::CanvasGroup> CGChooseLanguage;
    eng::Ref<eng::CanvasGroup> CGGameTip;
    eng::Ref<eng::GameObject> GOLoading;
    float LogoFadeInDu = 0.5f;
    float LogoStayDu = 2;
    float LogoFadeOutDu = 1;

    // Template fields: child paths of the parts above.
    std::string ImgLogoPath = "Logo";
    // A text drawn on the logo, faded with it.
    std::string LogoTextPath = "Logo/Text";
    std::string CGChooseLanguagePath = "ChooseLanguage";
    std::string CGGameTipPath = "GameTip";
    std::string GOLoadingPath = "Loading";
    std::string BtnTipContinuePath = "GameTip/BtnContinue";

    void Awake() override;
    void Start() override;
    // Return or Escape on the tip goes on, as its button does.
    void Update() override;

    void ShowGameTip();
    void ShowSetLanguage();
    void SetLanguageAndGoNext(const std::string& lan);
    void GoGameScene();

    // The language a first launch takes from the system language.
    static std::string LanguageForSystem();
    static void RegisterComponent();

private:
    void OnLogoSequenceDone();
    bool goingToGameScene = false;
};
