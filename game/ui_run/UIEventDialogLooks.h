/*
 * Gathers the sizes, places and colours of the encounter dialog in one plain struct, which
 * widget-building code reads through Get.
 */
#pragma once
// The looks and places of the encounter dialog, from the configuration asset
// "UIEventDialogLooks" (the defaults below when it is missing). Positions are canvas units from
// the panel's centre.
#include "engine/core/Math.h"
#include "game/ui_kit/UIPalette.h"

struct UIEventDialogLooks {
    eng::Color DimColor{0.02f, 0.03f, 0.05f, 0.8f};
    eng::Color FrameColor{0.12f, 0.13f, 0.17f, 1};
    eng::Color TitleColor{0.95f, 0.8f, 0.45f, 1};
    eng::Color ContentColor{0.92f, 0.92f, 0.9f, 1};
    eng::Color OptionDefaultColor{0.86f, 0.86f, 0.82f, 1};
    eng::Color OptionHoverColor{1, 0.82f, 0.35f, 1};
    // The palette is read whenever a value of this struct is constructed, so these defaults follow
    // the palette as it is then.
    eng::Color OptionBackColor = UIPalette::Get().Slot;
    eng::Color OptionCopyColor{0, 0, 0, 0.45f};
    eng::Color TipColor = UIPalette::Get().Accent;
    eng::Color InfoBoxColor = UIPalette::Get().Popup;
    eng::Vec2 FrameSize{680, 1180};
    eng::Vec2 FramePos{0, 0};
    eng::Vec2 TitleSize{620, 60};
    // The frame reaches from -590 to 590 in height, so a title 60 high centred at 550 ends at 580,
    // just inside it.
    eng::Vec2 TitlePos{0, 550};
    eng::Vec2 ImgPos{0, 330};
    eng::Vec2 ImgMaxSize{620, 340};
    eng::Vec2 ContentSize{620, 220};
    eng::Vec2 ContentPos{0, 30};
    // Four rows take 4 * 84 + 3 * 12 = 372 of the 420 units; a fifth would need 468.
    eng::Vec2 OptionAreaSize{640, 420};
    eng::Vec2 OptionAreaPos{0, -330};
    float OptionHeight = 84;
    float OptionSpacing = 12;
    float TipSize = 44;
    float TitleFontSize = 40;
    float ContentFontSize = 28;
    float OptionFontSize = 27;
    eng::Vec2 CardAnchorAPos{0, 300};
    eng::Vec2 CardAnchorBPos{-150, 300};
    eng::Vec2 InfoBoxSize{420, 200};
    eng::Vec2 InfoBoxOffset{-240, 120};
    float InfoIconSize = 72;
    float InfoNameFontSize = 28;
    float InfoDescFontSize = 22;
    eng::Vec2 BackpackBtnSize{150, 56};
    eng::Vec2 BackpackBtnPos{245, 550};
    eng::Vec2 CGBtnSize{56, 56};
    eng::Vec2 CGBtnPos{-300, 550};
    float CGHiddenAlpha = 0.1f;

    static const UIEventDialogLooks& Get();
};
