#pragma once
// The title screen, the first screen after start-up and where every run returns: the logo's
// opening fade, the cloud scroll, the version, and the main menu with the start-game decisions.
// The panel builds its own parts from the looks asset "UIMenuLooks" when the template gives none.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/WiredInterface.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Text;
class Image;
class CanvasGroup;
}  // namespace eng

// A logo's blur-and-fade effect: the opacity goes to every image and text of the logo; the
// renderer has no blur, so the strength is only kept.
class UITitleBlurFade : public eng::Component {
public:
    bool EffectOn = false;
    float Opacity = 1;
    float BlurStrength = 0;
    // Tints the logo's graphics to `c`; the opacity multiplies it from the next frame on.
    eng::Color Tint = eng::Color::White();
    void LateUpdate() override;
};

// Opens a web address the title screen links to: with none set, the system's own opener; a test
// sets one that records the address.
class UrlOpener : public WiredInterface<UrlOpener> {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the system's opener.
    virtual bool Open(const std::string& url);
};

class UIPanelCover : public UIPanel {
public:
    eng::Ref<eng::Text> TxtVersion;
    eng::Ref<UITitleBlurFade> ImgTitleChs, ImgTitleChsT, ImgTitleEn;
    bool hasFinishedTitleAnim = false;
    bool startTitleBlurAnim = false;
    eng::Ref<eng::Image> RawImgCloudBG;
    eng::Rect CloudUVRect{0, 0, 1, 1};
    eng::Ref<eng::CanvasGroup> StartGameArea;
    eng::Ref<eng::CanvasGroup> MainMenuArea;
    eng::Ref<eng::GameObject> BtnNewGame;
    eng::Ref<eng::GameObject> BtnContinue;
    eng::Ref<eng::GameObject> GOFadeInWhite;
    // Each a web address, or the resource path of a change log shipped in assets/.
    std::string ChangeLogURLSteam;
    std::string ChangeLogURLInChina;
    // The store-page link; its button shows only while it is set.
    std::string WishlistURL;
    float WhiteFadeDu = 0.6f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void PlayOpeningAnimation();
    void StartTitleBlurAnim();
    void checkLanAndShowTilte();

    // The menu's buttons.
    void ShowMenu();
    void HideFadeInWhite();
    void CheckAndStartNewGame();
    void ContinueInterruptGame();
    void OpenProfilePanel();
    void OpenWiki();
    void OpenStat();
    void OpenSysConfig();
    void OpenChangeLog();
    void OpenQQGroupURL();
    void OpenDiscordURL();
    void OpenTwitterURL();
    void OpenWishlist();
    void QuitApplication();
    void RefreshProfileSlotName() {}
    void RefreshChangeLogNew() {}

    // The start-game decisions after New Game.
    void StartGame();
    void StartWithoutTutorial();
    void StartTutorial();
    void SkipTutorialAndStartNew();

    static std::string GetAppCurrVersionNoF();
    // The address the change log opens at: a web address as it stands, a shipped file as its
    // file address; empty, with a warning, when it is neither.
    static std::string ChangeLogAddress(const std::string& where);
    static void RegisterComponent();

private:
    void BuildParts();
    void RefreshStartButtons();
    void ScreenNotThereYet(const std::string& screen);
    static bool OpenURL(const std::string& url);
    int languageListener_ = 0;
};

// The main panel under the title: a plain panel with nothing of its own.
class UIPanelMain : public UIPanel {};
