#pragma once
// How a text is set: font, size, colour, weight, alignment, wrapping and rich-text tags. The
// painter draws by it (engine/render/Painter.h); UI texts keep one each.
#include <string>

#include "engine/core/Math.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    std::string font;  // a font file or resource path; empty for the default font
    float size = 16;   // pixels
    Color color = Color::White();
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // wrap lines at the box's width
    bool richText = true;  // <color=#rrggbb[aa]>, <b>, <size=N>, <sprite=N>
    float lineSpacing = 1;
    // Folder of the glyph sprites for "<sprite=N>" ("N.png" in it); without a file the glyph
    // is the name written in bold.
    std::string spriteAsset = "Fonts/SpriteGlyphs";
    bool operator==(const TextStyle&) const = default;
};

}  // namespace eng
