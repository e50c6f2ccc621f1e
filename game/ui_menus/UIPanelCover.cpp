#include "game/ui_menus/UIPanelCover.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"
#include "game/core/BGMMgr.h"
#include "game/ui_fight/UIGameCanvas.h"

void UIPanelCover::Awake() {
    eng::GameObject* go = gameObject();
    TxtVersion = go->FindComponent<eng::Text>(TxtVersionPath);
    TitleGroup = go->FindComponent<eng::CanvasGroup>(TitleGroupPath);
    StartGameArea = go->FindComponent<eng::CanvasGroup>(StartGameAreaPath);
    MainMenuArea = go->FindComponent<eng::CanvasGroup>(MainMenuAreaPath);
    BtnNewGame = go->Find(BtnNewGamePath);
    BtnContinue = go->Find(BtnContinuePath);
    GOFadeInWhite = go->Find(GOFadeInWhitePath);
    if (TxtVersion) TxtVersion->text = "Ver " + GetAppCurrVersionNoF();
}

void UIPanelCover::OnEnable() {
    UIPanel::OnEnable();
    if (auto* bgm = BGMMgr::Instance()) bgm->PlayBGM("Title", 0.4f, false);
}

std::string UIPanelCover::GetAppCurrVersionNoF() {
    std::string v = eng::Application::version();
    auto f = v.find('f');
    return f == std::string::npos ? v : v.substr(0, f);
}

void UIPanelCover::PlayOpeningAnimation() {
    if (auto* canvas = UIGameCanvas::Instance()) canvas->OpenPanelByGOName("UIPanelCover");
    hasFinishedTitleAnim = false;
    startTitleBlurAnim = false;
    if (StartGameArea) {
        StartGameArea->alpha = 0;
        StartGameArea->gameObject()->SetActive(false);
    }
    ShowMenu();
    // No interrupted run can exist until runs do, so New Game is the one shown.
    if (BtnNewGame) BtnNewGame->SetActive(true);
    if (BtnContinue) BtnContinue->SetActive(false);
    if (TitleGroup) TitleGroup->alpha = 0;
    if (GOFadeInWhite) {
        GOFadeInWhite->SetActive(true);
        if (auto* img = GOFadeInWhite->GetComponent<eng::Image>()) {
            img->color.a = 1;
            eng::Ref<eng::Image> ref = img;
            eng::Tweens::DOFade(
                img, [ref] { return ref ? ref->color : eng::Color::Clear(); },
                [ref](eng::Color c) {
                    if (ref) ref->color = c;
                },
                0.0f, WhiteFadeDu)
                ->OnComplete([self = eng::Ref<UIPanelCover>(this)] {
                    if (self) self->HideFadeInWhite();
                });
        }
    }
    Invoke("StartTitleBlurAnim", TitleBlurDelay, [this] { StartTitleBlurAnim(); });
}

void UIPanelCover::ShowMenu() {
    if (auto* canvas = UIGameCanvas::Instance()) canvas->OpenPanelByGOName("UIPanelCover");
    if (StartGameArea) StartGameArea->gameObject()->SetActive(false);
    if (MainMenuArea) {
        MainMenuArea->gameObject()->SetActive(true);
        MainMenuArea->alpha = 1;
    }
}

void UIPanelCover::HideFadeInWhite() {
    if (GOFadeInWhite) GOFadeInWhite->SetActive(false);
}

// The title fades in; a blur under it is left to a renderer that has one.
void UIPanelCover::StartTitleBlurAnim() {
    startTitleBlurAnim = true;
    if (!TitleGroup) {
        hasFinishedTitleAnim = true;
        return;
    }
    eng::Ref<eng::CanvasGroup> group = TitleGroup;
    eng::Tweens::To([group] { return group ? group->alpha : 1.0f; },
                    [group](float a) {
                        if (group) group->alpha = a;
                    },
                    1.0f, TitleFadeDu)
        ->SetTarget(this)
        ->OnComplete([self = eng::Ref<UIPanelCover>(this)] {
            if (!self) return;
            self->startTitleBlurAnim = false;
            self->hasFinishedTitleAnim = true;
        });
}

void UIPanelCover::RegisterComponent() {
    using json = nlohmann::json;
    eng::ComponentRegistry::Register<UIPanelCover>("UIPanelCover", [](UIPanelCover& c, const json& j) {
        ReadPanelFields(c, j, "UIPanelCover");
        eng::ReadField(j, "UIPanelCover", "TxtVersion", c.TxtVersionPath);
        eng::ReadField(j, "UIPanelCover", "Title", c.TitleGroupPath);
        eng::ReadField(j, "UIPanelCover", "StartGameArea", c.StartGameAreaPath);
        eng::ReadField(j, "UIPanelCover", "MainMenuArea", c.MainMenuAreaPath);
        eng::ReadField(j, "UIPanelCover", "BtnNewGame", c.BtnNewGamePath);
        eng::ReadField(j, "UIPanelCover", "BtnContinue", c.BtnContinuePath);
        eng::ReadField(j, "UIPanelCover", "GOFadeInWhite", c.GOFadeInWhitePath);
        eng::ReadField(j, "UIPanelCover", "WhiteFadeDu", c.WhiteFadeDu);
        eng::ReadField(j, "UIPanelCover", "TitleBlurDelay", c.TitleBlurDelay);
        eng::ReadField(j, "UIPanelCover", "TitleFadeDu", c.TitleFadeDu);
    });
}
