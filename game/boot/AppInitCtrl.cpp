/*
 * Runs the boot scene as a chain of callbacks. Awake looks up the parts by their template paths
 * and wires the buttons; Start prepares the settings and builds the logo sequence; the end of that
 * sequence chooses a language if none is saved and goes on to the tip or the game scene. A part
 * that was not found stays a null reference, which the later steps test. GoGameScene is the common
 * exit, and a flag lets it through once.
 */
#include "game/boot/AppInitCtrl.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/boot/GameInitConfigEffect.h"
#include "game/persistence/GameAppData.h"

namespace {

// The fade starts from the alpha the group has when the tween begins, so callers set it to 0
// beforehand. The tween reads and writes through a Ref, so it does no harm if the group goes
// first.
eng::Tween* FadeGroup(eng::CanvasGroup* group, float to, float duration) {
    eng::Ref<eng::CanvasGroup> g = group;
    return eng::Tweens::To([g] { return g ? g->alpha : 0.0f; },
                           [g](float a) {
                               if (g) g->alpha = a;
                           },
                           to, duration)
        ->SetTarget(group);
}
}  // namespace

void AppInitCtrl::Awake() {
    eng::GameObject* go = gameObject();
    ImgLogo = go->FindComponent<eng::Image>(ImgLogoPath);
    CGChooseLanguage = go->FindComponent<eng::CanvasGroup>(CGChooseLanguagePath);
    CGGameTip = go->FindComponent<eng::CanvasGroup>(CGGameTipPath);
    GOLoading = go->Find(GOLoadingPath);
    if (auto* btn = go->FindComponent<eng::Button>(BtnTipContinuePath)) {
        eng::Ref<AppInitCtrl> self = this;
        btn->onClick.AddListener([self] {
            if (self) self->GoGameScene();
        });
    }
    // Language buttons are children of the language panel named "Btn_" + the language.
    if (CGChooseLanguage) {
        for (auto& child : CGChooseLanguage->gameObject()->children()) {
            const std::string& n = child->name();
            auto* btn = child->GetComponent<eng::Button>();
            // rfind with position 0 matches at the start of the name alone, which makes it a
            // prefix test; "Btn_Japanese" passes and yields "Japanese" below.
            if (!btn || n.rfind("Btn_", 0) != 0) continue;
            eng::Ref<AppInitCtrl> self = this;
            std::string lan = n.substr(4);
            btn->onClick.AddListener([self, lan] {
                if (self) self->SetLanguageAndGoNext(lan);
            });
        }
    }
}

void AppInitCtrl::Update() {
    // The keys count only while the tip is really visible, so pressing Return during the logo does
    // not skip ahead.
    if (!CGGameTip || !CGGameTip->gameObject()->activeInHierarchy()) return;
    if (eng::Input::GetKeyDown(eng::KeyCode::Return) || eng::Input::GetKeyDown(eng::KeyCode::Escape)) GoGameScene();
}

void AppInitCtrl::Start() {
    // Recovery of the settings file runs before anything here reads or writes it.
    GameAppData::Instance()->Init();
    // The texts start in the table's first language each launch; a language saved by an earlier
    // launch or the options is the one the player reads from the logo on.
    if (GameAppData::Instance()->HasSetLanguage()) {
        const std::string saved = GameAppData::Instance()->GetConfigValue(GameAppData::ESysConfig::SysConf_Language);
        // A saved name that the table does not have is passed over, and the starting language
        // stays.
        if (eng::Localization::HasLanguage(saved)) eng::Localization::SetCurrentLanguage(saved);
    }

    if (GOLoading) GOLoading->SetActive(false);
    if (CGChooseLanguage) CGChooseLanguage->gameObject()->SetActive(false);
    if (CGGameTip) CGGameTip->gameObject()->SetActive(false);

    eng::Sequence* seq = eng::Tweens::NewSequence();
    if (ImgLogo) {
        // Made transparent before it is activated, so the logo does not flash at full strength
        // before its fade.
        ImgLogo->color = eng::Color(1, 1, 1, 0);
        ImgLogo->gameObject()->SetActive(true);
        eng::Ref<eng::Image> img = ImgLogo;
        auto get = [img] { return img ? img->color : eng::Color::Clear(); };
        auto set = [img](eng::Color c) {
            if (img) img->color = c;
        };
        eng::Ref<eng::Text> txt = gameObject()->FindComponent<eng::Text>(LogoTextPath);
        // The helper captures by reference because it is called only inside Start; the tweens it
        // makes outlive Start and so copy their Refs. Join runs the text's fade together with the
        // logo's fade just appended. The text is cleared only for a fade in, since a fade out has
        // to start from what is visible.
        auto fade = [&](float to, float du) {
            seq->Append(eng::Tweens::DOFade(ImgLogo.Get(), get, set, to, du));
            if (txt) {
                if (to > 0) txt->color.a = 0;
                seq->Join(eng::Tweens::DOFade(
                    txt.Get(), [txt] { return txt ? txt->color : eng::Color::Clear(); },
                    [txt](eng::Color c) {
                        if (txt) txt->color = c;
                    },
                    to, du));
            }
        };
        fade(1.0f, LogoFadeInDu);
        seq->AppendInterval(LogoStayDu);
        fade(0.0f, LogoFadeOutDu);
    } else {
        // Without a logo the wait is just as long, 0.5 + 2 + 1 = 3.5 seconds with the default
        // times, so the next step comes at the same moment.
        seq->AppendInterval(LogoFadeInDu + LogoStayDu + LogoFadeOutDu);
    }
    eng::Ref<AppInitCtrl> self = this;
    seq->SetTarget(this);
    seq->OnComplete([self] {
        if (self) self->OnLogoSequenceDone();
    });
    // Takes effect while the logo sequence is still to play. The saved volumes are not applied
    // here but by RunConfigEffectInit.
    GameInitConfigEffect::RunConfigBeforePlayInit();
}

std::string AppInitCtrl::LanguageForSystem() {
    switch (eng::Application::systemLanguage()) {
    // Chinese without a stated script is taken as simplified, and a system language not listed
    // here becomes English.
    case eng::SystemLanguage::Chinese:
    case eng::SystemLanguage::ChineseSimplified: return "ChineseS";
    case eng::SystemLanguage::ChineseTraditional: return "ChineseT";
    case eng::SystemLanguage::Japanese: return "Japanese";
    default: return "English";
    }
}

void AppInitCtrl::OnLogoSequenceDone() {
    auto& app = *GameAppData::Instance();
    app.RuntimePlatform = GameAppData::ERuntimePlatform::Mobile_Android_GLB_GP;
    // A choice that is already saved is left alone. Otherwise the system's language is used and
    // saved at once, so later launches skip this branch.
    if (!app.HasSetLanguage()) {
        std::string lan = LanguageForSystem();
        eng::Localization::SetCurrentLanguage(lan);
        app.SaveSysConfig(GameAppData::ESysConfig::SysConf_Language, lan);
    }
    ShowGameTip();
}

void AppInitCtrl::ShowGameTip() {
    auto& app = *GameAppData::Instance();
    // The count is read before this showing is added: stored values 0 and 1 show the tip and
    // become 1 and 2, and the third launch reads 2 and goes straight on.
    if (app.GetStatCnt(GameAppData::EStatSaveKey::GameTipAmt) > 1 || !CGGameTip) {
        GoGameScene();
        return;
    }
    CGGameTip->alpha = 0;
    CGGameTip->gameObject()->SetActive(true);
    FadeGroup(CGGameTip.Get(), 1, 0.5f);
    app.AddStatCnt(GameAppData::EStatSaveKey::GameTipAmt, 1);
}

void AppInitCtrl::ShowSetLanguage() {
    // Once the panel is shown, the flow waits for one of its buttons, which continues through
    // SetLanguageAndGoNext.
    if (!CGChooseLanguage) return;
    CGChooseLanguage->alpha = 0;
    CGChooseLanguage->gameObject()->SetActive(true);
    FadeGroup(CGChooseLanguage.Get(), 1, 0.3f);
}

void AppInitCtrl::SetLanguageAndGoNext(const std::string& lan) {
    if (eng::Localization::HasLanguage(lan)) eng::Localization::SetCurrentLanguage(lan);
    if (CGChooseLanguage) CGChooseLanguage->gameObject()->SetActive(false);
    GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_Language, lan);
    ShowGameTip();
}

void AppInitCtrl::GoGameScene() {
    // The tip's button, the keys and the end of the logo can all lead here, even in quick
    // succession; the flag keeps the scene from being loaded twice.
    if (goingToGameScene) return;
    goingToGameScene = true;
    if (CGChooseLanguage) CGChooseLanguage->gameObject()->SetActive(false);
    if (CGGameTip) CGGameTip->gameObject()->SetActive(false);
    if (GOLoading) GOLoading->SetActive(true);
    eng::SceneManager::LoadSceneAsync("MainScene");
}

void AppInitCtrl::RegisterComponent() {
    using json = nlohmann::json;
    // The template keys carry the names of the parts but fill the path members: "ImgLogo" goes
    // into ImgLogoPath, and Awake turns that path into the reference.
    eng::ComponentRegistry::Register<AppInitCtrl>("AppInitCtrl", [](AppInitCtrl& c, const json& j) {
        eng::ReadField(j, "AppInitCtrl", "LogoFadeInDu", c.LogoFadeInDu);
        eng::ReadField(j, "AppInitCtrl", "LogoStayDu", c.LogoStayDu);
        eng::ReadField(j, "AppInitCtrl", "LogoFadeOutDu", c.LogoFadeOutDu);
        eng::ReadField(j, "AppInitCtrl", "ImgLogo", c.ImgLogoPath);
        eng::ReadField(j, "AppInitCtrl", "LogoText", c.LogoTextPath);
        eng::ReadField(j, "AppInitCtrl", "CGChooseLanguage", c.CGChooseLanguagePath);
        eng::ReadField(j, "AppInitCtrl", "CGGameTip", c.CGGameTipPath);
        eng::ReadField(j, "AppInitCtrl", "GOLoading", c.GOLoadingPath);
        eng::ReadField(j, "AppInitCtrl", "BtnTipContinue", c.BtnTipContinuePath);
    });
}
