/*
 * Builds an end-of-run screen in code, fades it in, ends the run if one is still held and deletes
 * the interrupt save. Awake and OnEnable both go through BuildParts, which adds the widgets once
 * and makes sure CG exists before OnEnable uses it.
 */
#include "game/ui_run/UIPanelEasyModeFinish.h"

#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "game/core/GamePlayCtrl.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/RunScreenFades.h"

void UIPanelEasyModeFinish::Awake() { BuildParts(); }

void UIPanelEasyModeFinish::BuildParts() {
    using namespace MenuWidgets;
    eng::GameObject* go = gameObject();
    if (!CG) CG = go->GetComponent<eng::CanvasGroup>();
    if (!CG) CG = go->AddComponent<eng::CanvasGroup>();
    // ImgBG marks a panel already built, so a second call adds no duplicate widgets. CG is settled
    // above this test because OnEnable uses it without a null check.
    if (go->Find("ImgBG")) return;
    const UIMenuLooks& looks = UIMenuLooks::Get();
    Box("ImgBG", go, {}, {}, looks.BackColor, true)->rectTransform()->Stretch();
    Label("TxtTitle", go, {640, 120}, {0, 260}, looks.FontSize * 1.6f)
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_easyModeFinishTitle");
    Label("TxtDesc", go, {620, 300}, {0, 40}, looks.FontSize)
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_easyModeFinishDesc");
    eng::Ref<UIPanelEasyModeFinish> self = this;
    Button("BtnBackToCover", go, looks.MenuButtonSize, {0, -300}, looks.MainButtonColor,
           [self] {
               if (self) self->BackToCoverMenu();
           })
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_backToTitle");
}

void UIPanelEasyModeFinish::OnEnable() {
    UIPanel::OnEnable();
    BuildParts();
    // Cleared before the fade starts, so each opening fades in from nothing and not from the alpha
    // the last one left.
    CG->alpha = 0;
    RunScreenFades::Group(CG.Get(), 1, 1);
    // Only a run still playing is ended: opening the panel again counts nothing twice.
    if (GamePlayCtrl* gpc = GamePlayCtrl::Existing(); gpc && gpc->GetSessionData()) gpc->RunGameOver(true, true, false);
    GameInterruptSaveLoad::JustDeleteSaveFile(-1);
}

void UIPanelEasyModeFinish::BackToCoverMenu() {
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelCover");
}
