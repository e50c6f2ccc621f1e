/*
 * Builds and runs the title screen: the logo's fade, the drifting clouds, the menu and the
 * decisions that lead into a run. Awake creates the widgets, Update moves logo and clouds, and
 * OnEnable brings the start buttons up to date each time the title is shown. Whether an
 * interrupted run is saved decides between Continue and New Game. New Game passes from
 * CheckAndStartNewGame to StartGame, which goes on to the tutorial or to the shop or character
 * choice. Links and the change log go out through UrlOpener.
 */
#include "game/ui_menus/UIPanelCover.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/services/Application.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/core/BGMMgr.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/LocTextUtil.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIGameWiki.h"
#include "game/ui_menus/UIPanelChooseCharactor.h"
#include "game/ui_menus/UIStatAndHistory.h"
#include "game/ui_menus/UISysConfigOptions.h"

namespace {
// These steps are added per Update call, not per second. Opacity goes from 0 to 1 in 118 frames,
// while the blur needs 120 to fall from 5 to 0, so opacity ends the animation, after about two
// seconds at 60 frames a second.
constexpr float kOpacityStep = 0.0085f;
constexpr float kBlurStep = 0.042f;
constexpr float kBlurStart = 5.0f;
// One full pass of the clouds takes 1 / 0.00008 = 12500 frames.
constexpr float kCloudStep = 0.00008f;
constexpr int kProfileSlots = 3;

// Images take the tint's colour with its alpha scaled, so a clear tint stays invisible at any
// opacity. Texts keep their own colour and only have their alpha replaced. Children are included,
// which is how the logo's label fades together with its image.
void ApplyAlpha(eng::GameObject* go, eng::Color tint, float alpha) {
    for (auto* img : go->GetComponentsInChildren<eng::Image>()) {
        img->color = tint;
        img->color.a = tint.a * alpha;
    }
    for (auto* t : go->GetComponentsInChildren<eng::Text>()) t->color.a = alpha;
}

// Null when the canvas or its dialog is absent; both callers then carry on without asking.
UIConfirm* SharedConfirm() {
    auto* canvas = UIGameCanvas::Instance();
    return canvas ? canvas->Confirm.Get() : nullptr;
}
}  // namespace

// Writes the colours every frame, after Update has stepped the opacity, so a colour set on these
// widgets elsewhere does not last. With the effect off the logo is drawn at full opacity.
void UITitleBlurFade::LateUpdate() { ApplyAlpha(gameObject(), Tint, EffectOn ? Opacity : 1.0f); }

// ---- parts ----

void UIPanelCover::Awake() {
    // The parts must exist first, since refreshing the buttons acts on the two objects BuildParts
    // stores.
    BuildParts();
    RefreshStartButtons();
}

// Creates the whole title under this object. The order of creation is the drawing order, so the
// background comes first and the white cover last.
void UIPanelCover::BuildParts() {
    using namespace MenuWidgets;
    eng::GameObject* go = gameObject();
    // The menu area marks a finished build, so a second call creates nothing twice.
    if (go->Find("MainMenuArea")) return;
    const UIMenuLooks& looks = UIMenuLooks::Get();
    // An address set on the component wins, and the looks only fill the empty ones. This has to
    // come before the link row, which reads WishlistURL to decide on its button.
    if (ChangeLogURLSteam.empty()) ChangeLogURLSteam = looks.ChangeLogURLSteam;
    if (ChangeLogURLInChina.empty()) ChangeLogURLInChina = looks.ChangeLogURLInChina;
    if (WishlistURL.empty()) WishlistURL = looks.WishlistURL;

    Box("ImgBG", go, {}, {}, looks.BackColor, false)->rectTransform()->Stretch();
    // The cloud strip is twice the screen wide, so sliding it by its texture offset never shows an edge.
    auto* clouds = Box("RawImgCloudBG", go, {1440, 1280}, {}, looks.CloudColor, false);
    // Without a sprite file the strip remains a plain coloured box.
    if (!looks.CloudSprite.empty() && eng::Resources::Resolve(looks.CloudSprite, {".png"}))
        clouds->SetSprite(looks.CloudSprite);
    RawImgCloudBG = clouds;

    auto* title = Node("Title", go, looks.LogoSize, looks.LogoPos);
    auto logo = [&](const char* name, const std::string& sprite, const std::string& text) {
        auto* img = Box(name, title, looks.LogoSize, {}, eng::Color::White(), false);
        if (!sprite.empty() && eng::Resources::Resolve(sprite, {".png"})) img->SetSprite(sprite);
        auto* fade = img->gameObject()->AddComponent<UITitleBlurFade>();
        // Without a sprite the image would be a white rectangle, so its tint is clear and only the
        // text shows.
        fade->Tint = img->sprite ? eng::Color::White() : eng::Color::Clear();
        auto* t = Label("TxtLogo", img->gameObject(), looks.LogoSize, {}, looks.LogoFontSize);
        t->text = text;
        t->color = looks.LogoColor;
        return fade;
    };
    ImgTitleChs = logo("ImgTitleChs", looks.LogoSpriteChs, looks.LogoTextChs);
    ImgTitleChsT = logo("ImgTitleChsT", looks.LogoSpriteChsT, looks.LogoTextChsT);
    ImgTitleEn = logo("ImgTitleEn", looks.LogoSpriteEn, looks.LogoTextEn);

    auto area = [&](const char* name) {
        auto* a = Stretched(name, go);
        return a->AddComponent<eng::CanvasGroup>();
    };
    StartGameArea = area("StartGameArea");
    MainMenuArea = area("MainMenuArea");
    eng::GameObject* menu = MainMenuArea->gameObject();
    eng::Ref<UIPanelCover> self = this;
    // The handler is a member function pointer called through a Ref, so a click that arrives after
    // the panel is gone does nothing.
    auto button = [&](const char* name, const char* key, float y, eng::Color c, void (UIPanelCover::*fn)()) {
        auto* t = Button(name, menu, looks.MenuButtonSize, {0, y}, c, [self, fn] {
            if (self) (self.Get()->*fn)();
        });
        t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
        return t->gameObject()->parent();
    };
    float y = looks.MenuTop;
    // New Game and Continue get the same place in the menu, because RefreshStartButtons shows only
    // one of them at a time.
    BtnNewGame = button("BtnNewGame", "ui_newGame", y, looks.MainButtonColor, &UIPanelCover::CheckAndStartNewGame);
    BtnContinue = button("BtnContinue", "ui_continue", y, looks.MainButtonColor, &UIPanelCover::ContinueInterruptGame);
    const struct {
        const char* name;
        const char* key;
        void (UIPanelCover::*fn)();
    } rows[] = {{"BtnProfile", "ui_profiles", &UIPanelCover::OpenProfilePanel},
                {"BtnWiki", "ui_wiki", &UIPanelCover::OpenWiki},
                {"BtnStat", "ui_statAndHistory", &UIPanelCover::OpenStat},
                {"BtnSysConfig", "ui_options", &UIPanelCover::OpenSysConfig},
                {"BtnChangeLog", "ui_changeLog", &UIPanelCover::OpenChangeLog},
                {"BtnQuit", "ui_quit", &UIPanelCover::QuitApplication}};
    for (const auto& r : rows) {
        // The step comes before the button, so the first row lies one gap below the start button:
        // with MenuTop 200 and a gap of 70, the rows are at 130, 60, -10 and so on.
        y -= looks.MenuGap;
        button(r.name, r.key, y, looks.ButtonColor, r.fn);
    }

    // The link row: a button only for a link that is set.
    const DevConfSO* dev = GameDevCtrl::CurrDevConf();
    const struct {
        const char* name;
        const char* key;
        std::string link;
        void (UIPanelCover::*fn)();
    } links[] = {{"BtnQQGroup", "ui_linkQQGroup", dev ? dev->QQGroupLink : "", &UIPanelCover::OpenQQGroupURL},
                 {"BtnDiscord", "ui_linkDiscord", dev ? dev->DiscordLink : "", &UIPanelCover::OpenDiscordURL},
                 {"BtnTwitter", "ui_linkTwitter", dev ? dev->TwitterLink : "", &UIPanelCover::OpenTwitterURL},
                 {"BtnWishlist", "ui_wishlist", WishlistURL, &UIPanelCover::OpenWishlist}};
    int shown = 0;
    // The links are counted before any button is made, because the row's left end depends on how
    // many there will be.
    for (const auto& l : links) shown += !l.link.empty();
    // Centres the row: three links 100 wide with a gap of 12 give -112, 0 and 112, and a single
    // link gives 0.
    float x = -(static_cast<float>(shown) - 1) * (looks.LinkButtonSize.x + 12) / 2;
    for (const auto& l : links) {
        if (l.link.empty()) continue;
        // The function pointer is copied into the handler, since the links array is gone by the
        // time of a click.
        auto* t = Button(l.name, menu, looks.LinkButtonSize, {x, looks.LinkRowY}, looks.ButtonColor, [self, fn = l.fn] {
            if (self) (self.Get()->*fn)();
        });
        t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(l.key);
        x += looks.LinkButtonSize.x + 12;
    }

    auto* version = Label("TxtVersion", go, {400, 40}, looks.VersionPos, looks.FontSize * 0.8f);
    version->style.alignment = eng::TextAnchor::MiddleLeft;
    TxtVersion = version;
    // Made last so that it covers everything else. It stays off until PlayOpeningAnimation needs
    // it.
    auto* white = Box("FadeInWhite", go, {}, {}, eng::Color::White(), false);
    white->rectTransform()->Stretch();
    GOFadeInWhite = white->gameObject();
    GOFadeInWhite->SetActive(false);
}

// Cuts the version at its first 'f': "1.2.3f4" becomes "1.2.3", and a version without an 'f' is
// returned whole.
std::string UIPanelCover::GetAppCurrVersionNoF() {
    std::string v = eng::Application::version();
    auto f = v.find('f');
    return f == std::string::npos ? v : v.substr(0, f);
}

// ---- lifecycle ----

void UIPanelCover::Start() {
    eng::Ref<UIPanelCover> self = this;
    // The listener reports changes only, so the logo for the present language is chosen by the
    // direct call that follows. The handle is kept in a member.
    languageListener_ = eng::Localization::AddLanguageChangedListener([self] {
        if (self) self->checkLanAndShowTilte();
    });
    checkLanAndShowTilte();
}

void UIPanelCover::OnEnable() {
    UIPanel::OnEnable();
    if (auto* canvas = UIGameCanvas::Existing()) canvas->HidePathMapHud();
    if (auto* bgm = BGMMgr::Instance()) bgm->PlayBGM("Title", 0.4f, false);
    if (TxtVersion) TxtVersion->text = "Ver " + eng::Application::version();
    if (auto* gpc = GamePlayCtrl::Existing()) gpc->IsReadyToPlay = false;
    // The save may have appeared or gone while the title was closed.
    RefreshStartButtons();
}

// Exactly one of the two start buttons is active: Continue with an interrupted run, New Game
// without one.
void UIPanelCover::RefreshStartButtons() {
    bool hasRun = GameInterruptSaveLoad::HaveAnInterruptSave();
    if (BtnContinue) BtnContinue->SetActive(hasRun);
    if (BtnNewGame) BtnNewGame->SetActive(!hasRun);
}

// Steps the logo animation while it is on and moves the clouds on every frame, whether or not the
// logo has finished.
void UIPanelCover::Update() {
    if (startTitleBlurAnim) {
        // All three logos advance together, including the hidden ones, so a language change
        // halfway shows a logo at the same stage.
        for (UITitleBlurFade* img : {ImgTitleChs.Get(), ImgTitleChsT.Get(), ImgTitleEn.Get()}) {
            if (!img) continue;
            img->Opacity += kOpacityStep;
            img->BlurStrength -= kBlurStep;
        }
        UITitleBlurFade* chs = ImgTitleChs.Get();
        // The ChineseS logo acts as the clock for all three, whichever is visible. If it is
        // missing, the animation ends at once.
        if (!chs || chs->Opacity >= 1 || chs->BlurStrength <= 0) {
            startTitleBlurAnim = false;
            for (UITitleBlurFade* img : {ImgTitleChs.Get(), ImgTitleChsT.Get(), ImgTitleEn.Get()})
                if (img) img->EffectOn = false;  // opaque white, as the logo's own colours
            // From now on checkLanAndShowTilte forces the logo it shows to full opacity.
            hasFinishedTitleAnim = true;
        }
    }
    CloudUVRect.x += kCloudStep;
    if (auto* clouds = RawImgCloudBG.Get()) {
        // Twice the screen wide whatever its shape, so the strip always covers it.
        if (const eng::RectTransform* parent = clouds->rectTransform()->parentRect())
            clouds->rectTransform()->sizeDelta.x = std::max(1440.0f, 2 * parent->size().x);
        float w = clouds->rectTransform()->sizeDelta.x / 2;
        // Keeps only the fraction, so 3.25 gives 0.25 and the strip starts over after each full
        // pass.
        float offset = CloudUVRect.x - static_cast<float>(static_cast<int>(CloudUVRect.x));
        // With a parent 720 wide the strip is 1440 and w is 720. At offset 0 its centre is at 360
        // and it covers -360 to 1080; near offset 1 the centre is near -360 and it covers about
        // -1080 to 360. The visible -360 to 360 is covered throughout.
        clouds->rectTransform()->anchoredPosition.x = w / 2 - offset * w;
    }
}

// ---- opening ----

void UIPanelCover::PlayOpeningAnimation() {
    // The title is opened before anything is reset, so the fade and the logo play on a visible
    // panel.
    if (auto* canvas = UIGameCanvas::Instance()) canvas->OpenPanelByGOName("UIPanelCover");
    if (GOFadeInWhite) {
        GOFadeInWhite->SetActive(true);
        if (auto* img = GOFadeInWhite->GetComponent<eng::Image>()) {
            // An earlier fade leaves the cover at alpha 0, so it is set back to opaque before the
            // tween starts.
            img->color.a = 1;
            eng::Ref<eng::Image> ref = img;
            eng::Tweens::DOFade(
                img, [ref] { return ref ? ref->color : eng::Color::Clear(); },
                [ref](eng::Color c) {
                    if (ref) ref->color = c;
                },
                0.0f, WhiteFadeDu)
                ->OnComplete([self = eng::Ref<UIPanelCover>(this)] {
                    // Switches the cover off once it is transparent, so it does not stay over the
                    // menu.
                    if (self) self->HideFadeInWhite();
                });
        }
    }
    for (UITitleBlurFade* img : {ImgTitleChs.Get(), ImgTitleChsT.Get(), ImgTitleEn.Get()}) {
        if (!img) continue;
        // With the effect on and the opacity at 0 the logo is invisible until the animation begins
        // to step.
        img->EffectOn = true;
        img->Opacity = 0;
        img->BlurStrength = kBlurStart;
    }
    // Stops a run of the animation that is still going, so the logo stays hidden for the 0.6
    // seconds until the delayed call starts it again.
    startTitleBlurAnim = false;
    Invoke("StartTitleBlurAnim", 0.6f, [this] { StartTitleBlurAnim(); });
    if (StartGameArea) StartGameArea->gameObject()->SetActive(false);
    if (MainMenuArea) MainMenuArea->gameObject()->SetActive(true);
}

void UIPanelCover::StartTitleBlurAnim() { startTitleBlurAnim = true; }

// Shows one logo: ChineseS and ChineseT have their own, and every other language gets the English
// one.
void UIPanelCover::checkLanAndShowTilte() {
    const std::string& lan = eng::Localization::CurrentLanguage();
    if (ImgTitleEn) ImgTitleEn->gameObject()->SetActive(lan != "ChineseS" && lan != "ChineseT");
    if (ImgTitleChs) ImgTitleChs->gameObject()->SetActive(lan == "ChineseS");
    if (ImgTitleChsT) ImgTitleChsT->gameObject()->SetActive(lan == "ChineseT");
    // During the opening only the visible logo is switched and its fade goes on; the values below
    // are forced once the animation is over.
    if (!hasFinishedTitleAnim) return;
    for (UITitleBlurFade* img : {ImgTitleChs.Get(), ImgTitleChsT.Get(), ImgTitleEn.Get()}) {
        if (!img) continue;
        img->Opacity = 1;
        img->BlurStrength = 0;
        img->EffectOn = false;
        img->LateUpdate();  // opaque on this frame already
    }
}

// ---- menu ----

void UIPanelCover::ShowMenu() {
    // Brings back the title and its menu without the white fade and logo animation of
    // PlayOpeningAnimation.
    if (auto* canvas = UIGameCanvas::Instance()) canvas->OpenPanelByGOName("UIPanelCover");
    if (StartGameArea) StartGameArea->gameObject()->SetActive(false);
    if (MainMenuArea) MainMenuArea->gameObject()->SetActive(true);
    // A title that stayed open under a failed Continue still offers what the file allows.
    RefreshStartButtons();
}

void UIPanelCover::HideFadeInWhite() {
    if (GOFadeInWhite) GOFadeInWhite->SetActive(false);
}

// The screen's name goes to the log only; the player sees one general message for every screen.
void UIPanelCover::ScreenNotThereYet(const std::string& screen) {
    eng::Log::Info("the " + screen + " screen is not in the game yet");
    auto* canvas = UIGameCanvas::Instance();
    if (canvas && canvas->AlertMgr)
        canvas->AlertMgr->ShowAlert(eng::Localization::Translate("ui_screenNotReady"), true, 1.5f, 0.1f, 0.2f);
}

void UIPanelCover::OpenProfilePanel() {
    auto* canvas = UIGameCanvas::Instance();
    // The title closes as New Game's start closes it, so its keys do not answer under the slots.
    if (canvas && canvas->ProfilePanel) {
        // The title is closed only once the slot panel is known to exist; otherwise the player
        // would be left with neither.
        ClosePanel();
        canvas->OpenPanelByGOName("UIProfilePanel");
    }
    else
        ScreenNotThereYet("profile slot");
}
// The compendium opens on top of the title, which is not closed here, unlike for the profile
// slots. The statistics and the options work the same way.
void UIPanelCover::OpenWiki() {
    auto* canvas = UIGameCanvas::Instance();
    if (canvas && canvas->GameWiki)
        canvas->GameWiki->gameObject()->SetActive(true);
    else
        ScreenNotThereYet("compendium");
}
void UIPanelCover::OpenStat() {
    auto* canvas = UIGameCanvas::Instance();
    if (canvas && canvas->StatAndHistory)
        canvas->StatAndHistory->gameObject()->SetActive(true);
    else
        ScreenNotThereYet("statistics and history");
}
void UIPanelCover::OpenSysConfig() {
    auto* canvas = UIGameCanvas::Instance();
    // The options screen is told that it was opened from the title, through the CoverMenu style.
    if (canvas && canvas->SysConfigOptions)
        canvas->SysConfigOptions->ShowOptions(UISysConfigOptions::EStyle::CoverMenu);
    else
        ScreenNotThereYet("system options");
}

bool UrlOpener::Open(const std::string& url) { return eng::Application::OpenURL(url); }

// The links of this panel pass through here, and the result tells OpenChangeLog whether it must
// show the address instead.
bool UIPanelCover::OpenURL(const std::string& url) { return UrlOpener::Get().Open(url); }

// Gives an address that can be opened: a web address unchanged, or a file address for a name found
// in the assets. Anything else is logged and gives an empty string, on which OpenChangeLog opens
// nothing.
std::string UIPanelCover::ChangeLogAddress(const std::string& where) {
    if (eng::Application::IsOpenableUrl(where)) return where;
    // Not a web address: the change log shipped in assets/, opened where it lies.
    if (auto file = eng::Resources::Resolve(where)) return eng::Application::FileUrl(*file);
    eng::Log::Warning("the change log \"" + where + "\" is neither a web address nor a file in the assets");
    return "";
}

void UIPanelCover::OpenChangeLog() {
    // Only ChineseS uses the address for China; ChineseT takes the other one, like the remaining
    // languages.
    const std::string where =
        eng::Localization::CurrentLanguage() == "ChineseS" ? ChangeLogURLInChina : ChangeLogURLSteam;
    const std::string address = ChangeLogAddress(where);
    // Where nothing can open it, the player is told where it lies instead of seeing nothing.
    if (!address.empty() && !OpenURL(address))
        if (UIGameCanvas* canvas = UIGameCanvas::Existing(); canvas && canvas->AlertMgr) {
            // The alert names what the player can look up: the web address as it stands, or the
            // full path of a file in the assets.
            const auto file = eng::Application::IsOpenableUrl(where) ? std::nullopt : eng::Resources::Resolve(where);
            std::string text = eng::Localization::Translate("ui_changeLogNotOpened");
            LocTextUtil::ReplaceAll(text, "{{v}}", file ? file->string() : where);
            canvas->AlertMgr->ShowAlert(text, true, 3.0f, 0.1f, 0.2f);
        }
    // Stored whether or not the log could be opened. As the part from the 'f' on is cut, "1.2.3f4"
    // and "1.2.3f5" are remembered as the same version.
    GameAppData::Instance()->Save<std::string>("LastViewedChangeLogVersion", GetAppCurrVersionNoF());
}

// The configuration is read again on the click, so a link missing by then does nothing. The two
// links below work the same way.
void UIPanelCover::OpenQQGroupURL() {
    if (const DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && !dev->QQGroupLink.empty()) OpenURL(dev->QQGroupLink);
}
void UIPanelCover::OpenDiscordURL() {
    if (const DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && !dev->DiscordLink.empty()) OpenURL(dev->DiscordLink);
}
void UIPanelCover::OpenTwitterURL() {
    if (const DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && !dev->TwitterLink.empty()) OpenURL(dev->TwitterLink);
}
void UIPanelCover::OpenWishlist() {
    if (!WishlistURL.empty()) OpenURL(WishlistURL);
}
void UIPanelCover::QuitApplication() { eng::Application::Quit(); }

// ---- start-game decisions ----

void UIPanelCover::CheckAndStartNewGame() {
    eng::Ref<UIPanelCover> self = this;
    UIConfirm* confirm = SharedConfirm();
    // The question is only asked when there is a saved run to lose and a dialog to ask with.
    if (!GameInterruptSaveLoad::HaveAnInterruptSave() || !confirm) {
        StartGame();
        return;
    }
    confirm->ShowConfirm(eng::Localization::Translate("ui_confirmNewGame"), [self] {
        // The saved run is removed only after a yes, and before the new start; declining leaves it
        // for Continue.
        GameInterruptSaveLoad::KillInterruptSave();
        if (self) self->StartGame();
    });
}

// Closes the title, then picks the way in. A profile with the tutorial behind it goes straight on;
// a missing profile counts as one without it.
void UIPanelCover::StartGame() {
    ClosePanel();
    auto* gpc = GamePlayCtrl::Instance();
    GameProfileData* profile = gpc ? gpc->GetProfileData() : nullptr;
    if (profile && profile->HasFinishTutorial()) {
        StartWithoutTutorial();
        return;
    }
    // Without a loaded profile the slot index stored in the app data stands in, so the player's
    // own slot is still left out of the search.
    int current = profile ? profile->ProfileSlotIdx : GameAppData::Instance()->GetProfileSaveIdx();
    bool otherProfile = false;
    // Looks for a profile in another slot, using a temporary object so that the loaded profile is
    // not touched. With slot 0 in use and a profile in slot 2, the player is asked whether to skip
    // the tutorial.
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        GameProfileData probe;
        probe.Init(slot);
        if (slot != current && probe.IsProfileExist()) otherProfile = true;
    }
    UIConfirm* confirm = SharedConfirm();
    // With no other profile the tutorial starts without a question, and so it does when there is
    // no dialog.
    if (!otherProfile || !confirm) {
        StartTutorial();
        return;
    }
    // The title has closed: a question closed without an answer brings the title back.
    auto answered = std::make_shared<bool>(false);
    eng::Ref<UIPanelCover> self = this;
    confirm->ShowConfirm(
        eng::Localization::Translate("ui_confirm_tutorialOtherPf"),
        [self, answered] {
            *answered = true;
            if (self) self->StartTutorial();
        },
        [answered] {
            if (*answered) return;
            if (auto* canvas = UIGameCanvas::Instance()) canvas->OpenPanelByGOName("UIPanelCover");
        },
        [self, answered] {
            *answered = true;
            if (self) self->SkipTutorialAndStartNew();
        });
    // The choice is between playing and skipping the tutorial, not a plain yes or no, so the
    // buttons get their own words.
    confirm->SetBtnTxt(eng::Localization::Translate("ui_skip"),
                       eng::Localization::Translate("ui_confirm_tutorialOtherPf_ok"));
}

// Goes to the shop when the profile should see it, otherwise to the character choice. No run is
// started yet.
void UIPanelCover::StartWithoutTutorial() {
    auto* gpc = GamePlayCtrl::Instance();
    GameProfileData* profile = gpc ? gpc->GetProfileData() : nullptr;
    auto* canvas = UIGameCanvas::Instance();
    if (!canvas) return;
    if (profile && profile->ShouldShowSoulOrbsShop())
        canvas->OpenPanelByGOName("UIPanelSoulOrbsShop");
    else
        canvas->OpenPanelByGOName("UIPanelChooseCharactor");
}

// Starts with a fixed character and skips the character page, so no easy mode, ladder level or
// chaos options are applied. InitInTutorial needs the session, so it comes after the start.
void UIPanelCover::StartTutorial() {
    auto* gpc = GamePlayCtrl::Instance();
    if (!gpc) return;
    gpc->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
    PlayDeadSpaceAnim("Warrior_Hero");
    if (GameSessionData* sess = gpc->GetSessionData()) sess->InitInTutorial();
}

// Marks the tutorial as finished in the profile before going on, so the next New Game passes
// StartGame's first check and does not ask again.
void UIPanelCover::SkipTutorialAndStartNew() {
    if (auto* gpc = GamePlayCtrl::Instance())
        if (GameProfileData* profile = gpc->GetProfileData()) {
            profile->SaveLastPlayDate();
            profile->SetFinishedTutorialStage();
        }
    StartWithoutTutorial();
}

// The refusals all come before the title closes, so a Continue that cannot go ahead leaves the
// menu open.
void UIPanelCover::ContinueInterruptGame() {
    auto* gpc = GamePlayCtrl::Instance();
    if (!gpc) return;
    // A run already playing is never loaded over (that would count a second reload mid-run).
    if (gpc->IsGamePlaying) {
        eng::Log::Warning("Continue: a run is already playing; nothing is loaded");
        return;
    }
    // The file may have gone since the menu was shown: no run is started on nothing.
    if (!GameInterruptSaveLoad::HaveAnInterruptSave()) {
        eng::Log::Warning("Continue: the interrupted run is gone; the title offers a new game");
        // Swaps Continue for New Game, since the save that Continue stood for no longer exists.
        RefreshStartButtons();
        return;
    }
    // The title closes as New Game's start closes it: nothing else does on the way back to a
    // map (a fight's screen would), and a run that cannot be read opens it again.
    ClosePanel();
    gpc->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
    // The run is read back on a later frame; the death screen shows its character once it is.
    gpc->StartCoroutineOut([]() -> eng::Routine {
        // Looks at most ten times, once per frame, and then gives up, leaving the death screen's
        // figure as it was.
        for (int frame = 0; frame < 10; ++frame) {
            // Fetched anew on each pass, because the control or the session may change or vanish
            // between frames.
            auto* g = GamePlayCtrl::Existing();
            GameSessionData* sess = g ? g->GetSessionData() : nullptr;
            if (sess && !sess->CharactorNameKey.empty()) {
                PlayDeadSpaceAnim(sess->CharactorNameKey);
                co_return;
            }
            co_await eng::NextFrame{};
        }
    }());
}

// Makes the panels known to the component registry together with the fields that may be set from
// data. Addresses left empty there are filled from the looks in BuildParts.
void UIPanelCover::RegisterComponent() {
    using json = nlohmann::json;
    eng::ComponentRegistry::Register<UIPanelCover>("UIPanelCover", [](UIPanelCover& c, const json& j) {
        ReadPanelFields(c, j, "UIPanelCover");
        eng::ReadField(j, "UIPanelCover", "ChangeLogURLSteam", c.ChangeLogURLSteam);
        eng::ReadField(j, "UIPanelCover", "ChangeLogURLInChina", c.ChangeLogURLInChina);
        eng::ReadField(j, "UIPanelCover", "WishlistURL", c.WishlistURL);
        eng::ReadField(j, "UIPanelCover", "WhiteFadeDu", c.WhiteFadeDu);
    });
    // UIPanelMain reads only the fields common to all panels, so it needs no reader of its own.
    eng::ComponentRegistry::Register<UIPanelMain>(
        "UIPanelMain", [](UIPanelMain& p, const json& j) { UIPanel::ReadPanelFields(p, j, "UIPanelMain"); });
    // The character figure's template, shared by the character page and the game-over result.
    UICharacerOption::RegisterComponent();
}
