#include "game/ui_run/RunEndScreens.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_run/UIDeadSpace.h"
#include "game/ui_run/UIPanelEasyModeFinish.h"
#include "game/ui_run/UIPanelGameOver.h"
#include "game/ui_run/UIPanelStory.h"
#include "game/ui_run/UIPanelUnlockThings.h"
#include "game/ui_run/UIVoidEndingSpace.h"
#include "game/ui_run/VoidBG.h"

namespace {
template <class T>
T* Ensure(eng::GameObject* canvasGo, const char* name) {
    if (T* found = canvasGo->FindComponent<T>(name)) return found;
    auto* go = eng::GameObject::Create(name, canvasGo);
    go->SetActive(false);
    eng::RectTransform::Of(go)->Stretch();
    return go->AddComponent<T>();
}
}  // namespace

void RegisterRunEndScreens() {
    UIPanelStory::RegisterComponent();
    UIDeadSpace::RegisterComponent();
    UIPanelGameOver::RegisterComponent();
    UIVoidEndingSpace::RegisterComponent();
    auto panelFields = [](UIPanel& p, const nlohmann::json& j) { UIPanel::ReadPanelFields(p, j, "UIPanel"); };
    eng::ComponentRegistry::Register<UIPanelUnlockThings>("UIPanelUnlockThings", panelFields);
    eng::ComponentRegistry::Register<UIPanelEasyModeFinish>("UIPanelEasyModeFinish", panelFields);
    eng::ComponentRegistry::Register<VoidBG>("VoidBG");
}

void BuildRunEndScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    canvas.PanelStory = Ensure<UIPanelStory>(canvasGo, "UIPanelStory");
    canvas.DeadSpace = Ensure<UIDeadSpace>(canvasGo, "UIDeadSpace");
    canvas.PanelUnlockThings = Ensure<UIPanelUnlockThings>(canvasGo, "UIPanelUnlockThings");
    if (!canvas.PanelGameOver) canvas.PanelGameOver = Ensure<UIPanelGameOver>(canvasGo, "UIPanelGameOver");
    canvas.PanelEasyModeFinish = Ensure<UIPanelEasyModeFinish>(canvasGo, "UIPanelEasyModeFinish");
    canvas.VoidEndingSpace = Ensure<UIVoidEndingSpace>(canvasGo, "UIVoidEndingSpace");
}
