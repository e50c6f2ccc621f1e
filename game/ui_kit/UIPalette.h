#pragma once
// The colours the screens share, from the configuration asset "UIPalette". Every screen's looks
// record (the "*Looks" assets) takes its shared colours from here as defaults and reads its own
// asset over them: a colour its asset leaves out is the palette's, one it names is its own.
#include "engine/core/Math.h"

struct UIPalette {
    eng::Color Text{0.95f, 0.95f, 0.95f, 1};
    // Text drawn in the world over the board (floating tips).
    eng::Color WorldText{1, 1, 1, 1};
    // Boxes and pads that hold a screen's content.
    eng::Color Panel{0.13f, 0.15f, 0.2f, 1};
    // A slot or an option inside a panel.
    eng::Color Slot{0.2f, 0.22f, 0.28f, 1};
    // A pop-up box over a screen, and the boxes of tips.
    eng::Color Popup{0.08f, 0.09f, 0.12f, 0.96f};
    eng::Color TipBox{0.08f, 0.09f, 0.12f, 0.95f};
    eng::Color TipTitle{1, 0.85f, 0.4f, 1};
    // The HUD's bars and the banners across the fight screen.
    eng::Color Bar{0.1f, 0.12f, 0.16f, 0.85f};
    eng::Color Banner{0.08f, 0.08f, 0.1f, 0.85f};
    eng::Color Button{0.3f, 0.33f, 0.4f, 1};
    // The button that goes ahead (confirm, use, start) and the one that takes away (remove).
    eng::Color Confirm{0.2f, 0.5f, 0.3f, 1};
    eng::Color Warning{0.6f, 0.2f, 0.15f, 1};
    // What is picked or marked, and the accent of tips and selections.
    eng::Color Highlight{0.95f, 0.75f, 0.2f, 1};
    eng::Color Accent{0.85f, 0.6f, 0.2f, 1};

    // The shipped palette, or the defaults above when the asset is missing.
    static const UIPalette& Get();
};
