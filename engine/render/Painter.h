#pragma once
// Drawing onto the frame being rendered, in screen pixels with (0, 0) at the bottom-left.
// Renderers and UI graphics draw through it; it does nothing when no display is open.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextStyle.h"

namespace eng {

// A laid-out text's lines and characters. Characters are the code points shown, rich-text tags
// left out; a sprite glyph is one character (U+FFFC), a newline one, and a space that wrapped
// a line belongs to the line it ends.
struct TextLineInfo {
    float height = 0;  // pixels
    int firstCharacter = 0;
    int characterCount = 0;
};
struct TextLayoutInfo {
    std::vector<char32_t> characters;
    std::vector<TextLineInfo> lines;
};

// The part of a text to draw: lineCount lines from firstLine (negative: to the end), aligned in
// the box as if they were the whole text, and of them only the characters before
// maxVisibleCharacters, counted from the start of the text (negative: all). Hidden characters
// keep their room, so revealing more never moves what is shown.
struct TextRange {
    int firstLine = 0;
    int lineCount = -1;
    int maxVisibleCharacters = -1;
};

// Fonts: the default one (the localization service sets it per language) and the fallback
// used for texts with characters the chosen font lacks (Chinese and Japanese).
class Fonts {
public:
    static void SetDefaultFont(const std::string& fontPath);
    static const std::string& DefaultFont();
    static void SetFallbackFont(const std::string& fontPath);
    static const std::string& FallbackFont();
    // Size in pixels of a text laid out with the style (wrapped at maxWidth when above 0).
    static Vec2 Measure(const std::string& text, const TextStyle& style, float maxWidth = 0);
    // The lines and characters of the same layout.
    static TextLayoutInfo LayoutInfo(const std::string& text, const TextStyle& style, float maxWidth = 0);
    static void ClearCache();
    // Changes whenever the same text in the same style may measure otherwise (another default
    // or fallback font, the fonts closed): a measure kept from before holds while it stands.
    static uint64_t Generation();
};

class Painter {
public:
    static int width();
    static int height();
    // Limits drawing to a screen rectangle; nothing for the whole target.
    static void SetClip(std::optional<Rect> screenRect);
    static std::optional<Rect> clip();

    static void FillRect(Rect screen, Color color);
    // Multiplies what was drawn in the rectangle by the colour.
    static void Multiply(Rect screen, Color color);
    // Draws src (pixels of the sprite, top-left origin; nothing for all of it) into the screen
    // rectangle, turned by rotation degrees counter-clockwise about pivot (normalized within
    // dst), mirrored when asked, tinted by color.
    static void DrawSprite(const Sprite& sprite, std::optional<Rect> src, Rect dst, Color color, float rotation = 0,
                           Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false);
    // A nine-slice image: the borders keep their size times borderScale, the middle stretches.
    static void DrawSliced(const Sprite& sprite, Rect dst, Color color, float borderScale = 1);
    // Text laid out in a screen box by the style's alignment.
    static void DrawText(const std::string& text, const TextStyle& style, Rect box);
    static void DrawText(const std::string& text, const TextStyle& style, Rect box, const TextRange& range);

    // Full-screen effects on a screen rectangle, applied to what was drawn there.
    static void Blur(Rect screen, float radiusPixels);
    static void Distort(Rect screen, float amplitudePixels, float phase);
};

}  // namespace eng
