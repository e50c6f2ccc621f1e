#pragma once
// The title screen: its opening animation, the version, and the main menu. The menu's buttons
// are in place; what they open arrives with the menus.
#include <string>

#include "engine/core/Object.h"
#include "game/ui_fight/UIPanel.h"

namespace eng {
class Text;
class CanvasGroup;
}  // namespace eng

class UIPanelCover : public UIPanel {
public:
    eng::Ref<eng::Text> TxtVersion;
    eng::Ref<eng::CanvasGroup> TitleGroup;
    eng::Ref<eng::CanvasGroup> StartGameArea;
    eng::Ref<eng::CanvasGroup> MainMenuArea;
    eng::Ref<eng::GameObject> BtnNewGame;
    eng::Ref<eng::GameObject> BtnContinue;
    eng::Ref<eng::GameObject> GOFadeInWhite;
    bool hasFinishedTitleAnim = false;
    bool startTitleBlurAnim = false;

    // Template fields: child paths of the parts above, and the animation's timing.
    std::string TxtVersionPath = "TxtVersion";
    std::string TitleGroupPath = "Title";
    std::string StartGameAreaPath = "StartGameArea";
    std::string MainMenuAreaPath = "MainMenuArea";
    std::string BtnNewGamePath = "MainMenuArea/BtnNewGame";
    std::string BtnContinuePath = "MainMenuArea/BtnContinue";
    std::string GOFadeInWhitePath = "FadeInWhite";
    float WhiteFadeDu = 0.6f;
    float TitleBlurDelay = 0.6f;
    float TitleFadeDu = 1.0f;

    void Awake() override;
    // Starts the title music (a "Title" that already plays goes on).
    void OnEnable() override;
    void PlayOpeningAnimation();
    void ShowMenu();
    void HideFadeInWhite();
    void StartTitleBlurAnim();
    static std::string GetAppCurrVersionNoF();

    static void RegisterComponent();
};
