/*
 * Builds the pause menu in code and runs its buttons. Opening takes hold of map and fight input,
 * each frame keeps the map still and rewrites the duration, and closing undoes the hold. Going to
 * the title and giving up both end in DoBackToCoverMenu; giving up first books the play time to
 * the profile and removes the interrupted run's save. Questions go through the canvas's confirm
 * dialog, whose answer arrives later in a callback.
 */
#include "game/ui_run/UIPanelPause.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LocalizedText.h"
#include "game/combatants/Enemy.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/RoundUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/RunHudScreens.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_menus/UISysConfigOptions.h"

namespace {

void ClickSound() {
    if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource("UI/Click/Base", true, true, true);
}

// Without a dialog the action is dropped and not run unasked, since both callers end the run.
void Confirm(const std::string& key, std::function<void()> onConfirm) {
    auto* canvas = UIGameCanvas::Existing();
    UIConfirm* confirm = canvas ? canvas->Confirm.Get() : nullptr;
    if (!confirm) {
        eng::Log::Warning("pause: no confirm dialog for \"" + key + "\"");
        return;
    }
    confirm->ShowConfirm(eng::Localization::Translate(key), std::move(onConfirm));
}

}  // namespace

// Minutes are not folded into hours: 125.5 seconds gives "02 : 06" and 3725 gives "62 : 05". NaN
// and infinity count as zero, like negative values, because they have no whole number of seconds.
std::string UIPanelPause::DurationText(float seconds) {
    const int s = std::isfinite(seconds) && seconds > 0 ? RoundUtil::HalfToEven(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d : %02d", s / 60, s % 60);
    return eng::Localization::Translate("ui_currRunDuration") + " " + buf;
}

void UIPanelPause::Awake() { BuildParts(); }

void UIPanelPause::BuildParts() {
    using namespace MenuWidgets;
    eng::GameObject* go = gameObject();
    // Called from Awake and again from OnEnable; the background is the first part made, so finding
    // it means the menu is already built. Keep it first and keep its name, or a second set of
    // buttons would be added.
    if (go->Find("ImgBG")) return;
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::RectTransform::Of(go)->Stretch();
    // A copy, so the fade applies to this panel alone and the shared looks stay as they are.
    eng::Color dim = looks.BackColor;
    dim.a = 0.88f;
    Box("ImgBG", go, {}, {}, dim, true)->rectTransform()->Stretch();
    Label("TxtTitle", go, {600, 100}, {0, 420}, looks.FontSize * 1.6f)
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_pause");
    TxtCurrRunDuration = Label("TxtCurrRunDuration", go, {600, 60}, {0, 320}, looks.FontSize);
    BtnExParent = Node("BtnExParent", go, {}, {});
    eng::RectTransform::Of(BtnExParent.Get())->Stretch();
    eng::Ref<UIPanelPause> self = this;
    struct Btn {
        const char* name;
        const char* key;
        void (UIPanelPause::*m)();
    };
    // Listed from top to bottom. A null method stands for plain closing, which is how the game is
    // continued.
    const Btn btns[] = {{"BtnContinue", "ui_continue", nullptr},
                        {"BtnOptions", "ui_options", &UIPanelPause::OpenSysOptions},
                        {"BtnWiki", "ui_wiki", &UIPanelPause::OpenWiki},
                        {"BtnTips", "ui_gamePlayTips", &UIPanelPause::OpenGamePlayTips},
                        {"BtnBackToCover", "ui_backToTitle", &UIPanelPause::BackToCoverMenu},
                        {"BtnGiveUp", "ui_giveUp", &UIPanelPause::GiveUpThisPlay}};
    // The first button sits 60 above MenuTop, and each next one MenuGap lower, so the sixth lies
    // five gaps below the first.
    float y = looks.MenuTop + 60;
    for (const Btn& b : btns) {
        // Copied out of the table, since the click handler outlives this function and its local
        // array.
        auto m = b.m;
        eng::Text* label =
            Button(b.name, BtnExParent.Get(), looks.MenuButtonSize, {0, y}, looks.ButtonColor, [self, m] {
                if (!self) return;
                if (m)
                    (self.Get()->*m)();
                else
                    self->ClosePanel();
            });
        label->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(b.key);
        // The hover look a pointer leaves behind is taken off when the panel closes.
        eng::GameObject* btnGo = BtnExParent->Find(b.name);
        eng::Color hoverColor = looks.SelectColor;
        hoverColor.a = 0.35f;
        eng::Image* hoverImg = Box("Hover", btnGo, {}, {}, hoverColor, false);
        hoverImg->rectTransform()->Stretch();
        eng::GameObject* hover = hoverImg->gameObject();
        // Hidden until the pointer enters the button; ButtonEX is given this object as its hover
        // look.
        hover->SetActive(false);
        auto* ex = btnGo->AddComponent<ButtonEX>();
        ex->HoverGO = hover;
        y -= looks.MenuGap;
    }
}

void UIPanelPause::OnEnable() {
    UIPanel::OnEnable();
    BuildParts();
    // Pairs with GiveBack in OnDisable. The states must be taken here, before Update starts to
    // forbid map movement, or the hold would remember the pause's own setting.
    hold.Hold();
    RefreshRunDuration();
    ClickSound();
}

void UIPanelPause::Update() {
    // Repeated every frame, so movement that other code allows during the pause is taken back at
    // the next update.
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(false);
    RefreshRunDuration();
}

void UIPanelPause::RefreshRunDuration() {
    GameSessionData* run = GameCtrlQueries::Get().Session();
    if (!run || !TxtCurrRunDuration) return;
    TxtCurrRunDuration->text = DurationText(run->GetPlayDuration());
}

void UIPanelPause::OnDisable() {
    UIPanel::OnDisable();
    if (BtnExParent) {
        eng::PointerEventData exit;
        // Inactive buttons are included, as the panel is on its way out. The pointer will not
        // leave a button that has vanished, so the exit is sent by hand; otherwise the hover look
        // would still be lit at the next opening.
        for (auto* ex : BtnExParent->GetComponentsInChildren<ButtonEX>(true)) ex->OnPointerExit(exit);
    }
    auto* canvas = UIGameCanvas::Existing();
    // The remaining steps act on the running game and its canvas and are left out when either is
    // gone.
    if (!GamePlayCtrl::Existing() || !canvas) return;
    hold.GiveBack();
    // Only a fight on screen has a play speed to refresh; on the path map this is passed over.
    if (canvas->PanelGamePlay && canvas->PanelGamePlay->gameObject()->activeInHierarchy())
        if (auto* fight = dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get())) fight->RefreshPlaySpeed();
    ClickSound();
}

void UIPanelPause::OpenSysOptions() {
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->SysConfigOptions)
        canvas->SysConfigOptions->ShowOptions(UISysConfigOptions::EStyle::Pause);
}
void UIPanelPause::OpenWiki() { RunHud::ActivateCanvasChild("UIGameWiki"); }
void UIPanelPause::OpenGamePlayTips() { RunHud::ActivateCanvasChild("UIGamePlayTips"); }

void UIPanelPause::BackToCoverMenu() {
    eng::Ref<UIPanelPause> self = this;
    Confirm("ui_confirmTip_backToCoverMenu", [self] {
        if (self) self->DoBackToCoverMenu();
    });
}

// Does nothing at all when no game is being played, not even closing the panel. The run is ended
// before the title opens, and the title is open before the pause goes away.
void UIPanelPause::DoBackToCoverMenu() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    if (!gpc || !gpc->IsGamePlaying) return;
    eng::Log::Info("Pause DoBackToCoverMenu");
    gpc->RunGameOver(false, false, false);
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelCover");
    ClosePanel();
}

void UIPanelPause::GiveUpThisPlay() {
    eng::Ref<UIPanelPause> self = this;
    // Booking the time and removing the save do not depend on the panel; only the last step needs
    // it to be still there.
    Confirm("ui_confirmNewGame", [self] {
        eng::Log::Info("Pause GiveUpThisPlay");
        GameSessionData* run = GameCtrlQueries::Get().Session();
        GameProfileData* profile = GameCtrlQueries::Get().Profile();
        if (run && profile) {
            const float d = run->GetPlayDuration();
            // Whole seconds are cut off here, while the panel rounds: 125.5 seconds is shown as 02
            // : 06 but booked as 125.
            profile->AddGamePlayDuration(d > 0 ? static_cast<int>(std::floor(d)) : 0);
        }
        if (GameInterruptSaveLoad::HaveAnInterruptSave()) GameInterruptSaveLoad::KillInterruptSave();
        if (self) self->DoBackToCoverMenu();
    });
}
