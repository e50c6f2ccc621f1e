/*
 * Runs a timed sequence before an ending: fade, pause, dialogue, end callback. RunFadeInThenDialog
 * stores the key and the callback and starts the fade; when the fade completes, OpenSpaceAndDialog
 * either ends at once or sets startDialogAt, which Update polls. The dialogue's own end then saves
 * the key to the profile and calls EndAndHide. The steps share dialogKey, onEndDo and
 * startDialogAt, so one run at a time is held.
 */
#include "game/ui_run/UIVoidEndingSpace.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/core/BGMMgr.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/RunScreenFades.h"
#include "game/ui_run/UIDialogCtrl.h"

namespace {
bool IsPlayed(const std::string& key) {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    return profile && profile->IsThisStoryPlayed(key);
}
}  // namespace

void UIVoidEndingSpace::Awake() { BuildParts(); }

void UIVoidEndingSpace::BuildParts() {
    eng::GameObject* go = gameObject();
    if (!CG) CG = go->GetComponent<eng::CanvasGroup>();
    if (!CG) CG = go->AddComponent<eng::CanvasGroup>();
    // An existing backdrop means the parts were built before, so Awake and later runs can both
    // call this.
    if (go->Find("ImgBG")) return;
    MenuWidgets::Box("ImgBG", go, {}, {}, eng::Color{0, 0, 0, 1}, true)->rectTransform()->Stretch();
}

void UIVoidEndingSpace::RunFadeInThenDialog(const std::string& key, std::function<void()> onFadeEndDo,
                                            std::function<void()> onEnd) {
    dialogKey = key;
    onEndDo = std::move(onEnd);
    gameObject()->SetActive(true);
    BuildParts();
    if (auto* bgm = BGMMgr::Existing()) bgm->StopBGM(true, 1);
    CG->alpha = 0;
    eng::Ref<UIVoidEndingSpace> self = this;
    RunScreenFades::Group(CG.Get(), 1, FadeInDuration)->OnComplete([self, fadeEnd = std::move(onFadeEndDo)] {
        if (fadeEnd) fadeEnd();
        if (self) self->OpenSpaceAndDialog();
    });
}

void UIVoidEndingSpace::OpenSpaceAndDialog() {
    if (IsPlayed(dialogKey)) {
        EndAndHide();
        return;
    }
    // Unscaled, so a stopped game clock can't hold it: a fade ending at 10 gives 11.5 with the
    // default delay.
    startDialogAt = eng::Time::unscaledTime() + DialogDelay;
}

void UIVoidEndingSpace::Update() {
    if (startDialogAt <= 0 || eng::Time::unscaledTime() < startDialogAt) return;
    startDialogAt = -1;
    if (IsPlayed(dialogKey)) {
        EndAndHide();
        return;
    }
    eng::Ref<UIVoidEndingSpace> self = this;
    // The callback gets its own copy, because dialogKey changes if another run starts.
    const std::string key = dialogKey;
    UIDialogCtrl::StartOnCanvas(key, [self, key] {
        // Saved before self is checked, so the dialogue counts as played even if this object is
        // gone.
        if (GameProfileData* profile = GameCtrlQueries::Get().Profile()) profile->SaveStoryPlayed(key);
        if (self) self->EndAndHide();
    });
}

void UIVoidEndingSpace::EndAndHide() {
    if (onEndDo) {
        // Emptied before the call, so ending again can't run it twice.
        auto done = std::move(onEndDo);
        onEndDo = nullptr;
        done();
    }
    gameObject()->SetActive(false);
}

void UIVoidEndingSpace::RegisterComponent() {
    eng::ComponentRegistry::Register<UIVoidEndingSpace>(
        "UIVoidEndingSpace", [](UIVoidEndingSpace& c, const nlohmann::json& j) {
            eng::ReadField(j, "UIVoidEndingSpace", "FadeInDuration", c.FadeInDuration);
            eng::ReadField(j, "UIVoidEndingSpace", "DialogDelay", c.DialogDelay);
        });
}
