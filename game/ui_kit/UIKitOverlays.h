#pragma once
// Builds the canvas's overlays that are not panels: the confirm dialog "Confirm" and the two
// alert managers "AlertMgr" and "EventAlertMgr" with their templates (both start at alpha 0).
// Their looks come from the configuration asset "UIKitLooks". An overlay already under the
// canvas is left as it is; new ones go last, over every panel.
#include "engine/core/Math.h"
#include "game/ui_kit/UIPalette.h"

namespace eng {
class GameObject;
}

struct UIKitLooks {
    eng::Color DimColor{0, 0, 0, 0.55f};
    eng::Color AlertDimColor{0, 0, 0, 0.25f};
    eng::Color BoxColor = UIPalette::Get().Panel;
    eng::Color TextColor = UIPalette::Get().Text;
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color ConfirmButtonColor = UIPalette::Get().Confirm;
    float FontSize = 30;
    eng::Vec2 BoxSize{600, 340};
    eng::Vec2 ButtonSize{220, 80};
    eng::Vec2 AlertBoxSize{600, 160};

    // The shipped looks, or the defaults above when the asset is missing.
    static const UIKitLooks& Get();
};

void BuildKitOverlays(eng::GameObject* canvasGo);
