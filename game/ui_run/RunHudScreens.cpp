/*
 * Ties the path-map HUD and the pause panel to the canvas and gives overlays a way to block the
 * input beneath them. BuildRunHudScreens stores the references and sets the global PathMapHud
 * hooks, through which the path map reaches the HUD without knowing the canvas. RunInputHold saves
 * the input state in Hold and restores it in GiveBack, and the two have to be called in pairs.
 */
#include "game/ui_run/RunHudScreens.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "game/core/GamePlayCtrl.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapHud.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIKeyShortcuts.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_run/UIPanelPause.h"

void RegisterRunHudScreens() {
    eng::ComponentRegistry::Register<UIOnPathMap>("UIOnPathMap");
    eng::ComponentRegistry::Register<UIPanelPause>(
        "UIPanelPause", [](UIPanel& p, const nlohmann::json& j) { UIPanel::ReadPanelFields(p, j, "UIPanelPause"); });
}

void BuildRunHudScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    canvas.OnPathMap = canvasGo->FindComponent<UIOnPathMap>("UIOnPathMap");
    canvas.PanelPause = canvasGo->FindComponent<UIPanelPause>("UIPanelPause");
    // Comes before the early return, so a canvas without the HUD still gets its shortcuts; the
    // check keeps a second build from adding them twice.
    if (!canvasGo->GetComponent<UIKeyShortcuts>()) canvasGo->AddComponent<UIKeyShortcuts>();
    if (!canvas.OnPathMap) return;
    // The hooks are global and can outlive this canvas, so they look up the current canvas and HUD
    // at each call and do nothing when either is gone.
    auto hud = [] {
        auto* c = UIGameCanvas::Existing();
        return c ? c->OnPathMap.Get() : nullptr;
    };
    PathMapHud::hooks.showHud = [hud] {
        if (UIOnPathMap* h = hud()) h->gameObject()->SetActive(true);
    };
    PathMapHud::hooks.showNodeTip = [hud](PathMapV3Node& node) {
        if (UIOnPathMap* h = hud()) h->ShowNodeTip(node);
    };
    PathMapHud::hooks.hideNodeTip = [hud] {
        if (UIOnPathMap* h = hud()) h->HideNodeTip();
    };
}

PathMapV3Ctrl* RunHud::RunPathMap() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    NormalModeCtrl* ctrl = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
    return ctrl ? ctrl->PathMapV3.Get() : nullptr;
}

bool RunHud::PathMapHudShown() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas && canvas->OnPathMap && canvas->OnPathMap->gameObject()->activeInHierarchy();
}

void RunInputHold::Hold() {
    // Flags from an earlier hold are dropped first, so GiveBack touches just what this call finds.
    // Calling Hold twice in a row would save the already blocked state as the original one.
    heldPathMap = heldStage = false;
    if (RunHud::PathMapHudShown())
        if (PathMapV3Ctrl* map = RunHud::RunPathMap()) {
            orgCanOpInPathMap = map->CanOpMove();
            map->SetCanMove(false);
            heldPathMap = true;
        }
    if (Map64Ctrl* grid = FightContext::CurrentMap()) {
        orgCanOpInStage = grid->CanDoMapInputNow();
        orgCanViewStack = grid->CanViewStack;
        grid->SetCanDoMapInputNow(false);
        grid->CanViewStack = false;
        heldStage = true;
    }
}

void RunInputHold::GiveBack() {
    // The map is looked up afresh instead of being kept, since the run or the HUD may have gone
    // while the overlay was open.
    if (heldPathMap && RunHud::PathMapHudShown())
        if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(orgCanOpInPathMap);
    if (heldStage)
        if (Map64Ctrl* grid = FightContext::CurrentMap()) {
            if (orgCanOpInStage) grid->ResumeCanDoMapInputNextFrame();
            grid->CanViewStack = orgCanViewStack;
        }
    // With the flags cleared, a second GiveBack changes nothing.
    heldPathMap = heldStage = false;
}

void RunHud::ActivateCanvasChild(const std::string& name) {
    auto* canvas = UIGameCanvas::Existing();
    if (!canvas) return;
    // Searches direct children and stops at the first match. A child that is being destroyed is
    // passed over, so that a new one with the same name can be found.
    for (auto& c : canvas->gameObject()->children())
        if (c->name() == name && !c->IsDestroying()) {
            c->SetActive(true);
            return;
        }
}
