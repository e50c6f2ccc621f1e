#pragma once
// Builds the canvas's overlays that are not panels: the confirm dialog "Confirm" and the two
// alert managers "AlertMgr" and "EventAlertMgr" with their templates (both start at alpha 0).
// Their looks come from the configuration asset "UIKitLooks". An overlay already under the
// canvas is left as it is; new ones go last, over every panel.
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

struct UIKitLooks {
    eng::Color DimColor{0, 0, 0, 0.55f};
    eng::Color AlertDimColor{0, 0, 0, 0.25f};
    eng::Color BoxColor{0.13f, 0.15f, 0.2f, 1};
    eng::Color TextColor{0.95f, 0.95f, 0.95f, 1};
    eng::Color ButtonColor{0.3f, 0.33f, 0.4f, 1};
    eng::Color ConfirmButtonColor{0.2f, 0.5f, 0.3f, 1};
    float FontSize = 30;
    eng::Vec2 BoxSize{600, 340};
    eng::Vec2 ButtonSize{220, 80};
    eng::Vec2 AlertBoxSize{600, 160};

    // The shipped looks, or the defaults above when the asset is missing.
    static const UIKitLooks& Get();
};

void BuildKitOverlays(eng::GameObject* canvasGo);
