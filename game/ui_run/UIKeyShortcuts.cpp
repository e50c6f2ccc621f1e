/*
 * Hands a Return or Escape press to a single screen of the game canvas. Update walks from the
 * confirm dialog down to the title menu, and the first screen found shown ends the walk even when
 * it has no use for the key, so the order of the checks is the order of priority. Shown and Press
 * treat a null pointer as hidden, so a screen that does not exist is passed over.
 */
#include "game/ui_run/UIKeyShortcuts.h"

#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"
#include "game/fight/StageCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIPanelChooseCharactor.h"
#include "game/ui_menus/UIPanelCover.h"
#include "game/ui_run/RunHudScreens.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_run/UIPanelPause.h"
#include "game/ui_run/UIPanelStory.h"

namespace {
bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// The button's click, as a pointer gives it; false when it is hidden or not interactable.
bool Press(eng::GameObject* go) {
    eng::Button* b = go && go->activeInHierarchy() ? go->GetComponent<eng::Button>() : nullptr;
    if (!b || !b->IsInteractable() || !b->isActiveAndEnabled()) return false;
    b->onClick.Invoke();
    return true;
}
}  // namespace

void UIKeyShortcuts::Update() {
    const bool ret = eng::Input::GetKeyDown(eng::KeyCode::Return);
    const bool esc = eng::Input::GetKeyDown(eng::KeyCode::Escape);
    if (!ret && !esc) return;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (!canvas) return;
    // If both keys go down in the same frame, Return wins and the question is confirmed.
    if (UIConfirm* ask = canvas->Confirm.Get(); Shown(ask)) {
        if (ret)
            ask->Confirm();
        else
            ask->Cancel();
        return;
    }
    if (UIPanelPause* pause = canvas->PanelPause.Get(); Shown(pause)) {
        if (esc) pause->ClosePanel();
        return;
    }
    // The story slides read their own keys.
    if (Shown(canvas->PanelStory.Get())) return;
    if (UIDialogCtrl* dialog = canvas->DialogCtrl.Get(); Shown(dialog)) {
        if (ret) dialog->DoInputAction();
        return;
    }
    // Without a current stage the fight screen does not claim the key, and the checks below get
    // it.
    if (auto* fight = dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()); Shown(fight) && StageCtrl::Current()) {
        if (esc) fight->OpenPauseByKey();
        return;
    }
    if (Shown(canvas->OnPathMap.Get())) {
        PathMapV3Ctrl* map = RunHud::RunPathMap();
        if (esc && map && map->gameObject()->activeInHierarchy() && map->CanOpMove()) canvas->OnPathMap->OpenPause();
        return;
    }
    UIPanelCover* cover = canvas->PanelCover.Get();
    // Only the menu itself, not under the character choice.
    if (!ret || !Shown(cover) || Shown(canvas->PanelChooseCharactor.Get())) return;
    // Press returns false for a Continue button that is hidden or not interactable, and only then
    // is New Game tried.
    if (!Press(cover->BtnContinue.Get())) Press(cover->BtnNewGame.Get());
}
