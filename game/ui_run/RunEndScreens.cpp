/*
 * Registers the components of the story, death and ending screens and later looks them up on the
 * canvas to fill its references. Screens are taken as the canvas template holds them and never
 * created here. Registration has to come before the canvas template is instantiated, because the
 * template names these components.
 */
#include "game/ui_run/RunEndScreens.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIDeadSpace.h"
#include "game/ui_run/UIPanelEasyModeFinish.h"
#include "game/ui_run/UIPanelGameOver.h"
#include "game/ui_run/UIPanelStageTips.h"
#include "game/ui_run/UIPanelStory.h"
#include "game/ui_run/UIPanelUnlockThings.h"
#include "game/ui_run/UIVoidEndingSpace.h"
#include "game/ui_run/VoidBG.h"

void RegisterRunEndScreens() {
    UIPanelStory::RegisterComponent();
    UIPanelStageTips::RegisterComponent();
    UIDeadSpace::RegisterComponent();
    UIPanelGameOver::RegisterComponent();
    UIVoidEndingSpace::RegisterComponent();
    // Takes the base class, so one reader serves both panels below; they have no fields of their
    // own read here.
    auto panelFields = [](UIPanel& p, const nlohmann::json& j) { UIPanel::ReadPanelFields(p, j, "UIPanel"); };
    eng::ComponentRegistry::Register<UIPanelUnlockThings>("UIPanelUnlockThings", panelFields);
    eng::ComponentRegistry::Register<UIPanelEasyModeFinish>("UIPanelEasyModeFinish", panelFields);
    eng::ComponentRegistry::Register<VoidBG>("VoidBG");
}

void BuildRunEndScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    canvas.PanelStory = canvasGo->FindComponent<UIPanelStory>("UIPanelStory");
    canvas.PanelStageTips = canvasGo->FindComponent<UIPanelStageTips>("UIPanelStageTips");
    // The parts are built before the canvas gets the reference, so code that reaches the screen
    // through the canvas finds it complete.
    if (auto* dead = canvasGo->FindComponent<UIDeadSpace>("UIDeadSpace")) {
        dead->BuildParts();
        canvas.DeadSpace = dead;
    }
    canvas.PanelUnlockThings = canvasGo->FindComponent<UIPanelUnlockThings>("UIPanelUnlockThings");
    canvas.PanelEasyModeFinish = canvasGo->FindComponent<UIPanelEasyModeFinish>("UIPanelEasyModeFinish");
    canvas.VoidEndingSpace = canvasGo->FindComponent<UIVoidEndingSpace>("UIVoidEndingSpace");
}
