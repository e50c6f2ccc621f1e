#pragma once
// Internal to the engine's .cpp files: the SDL objects behind sprites and the frame being drawn.
// Never include this from a public header.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace eng::detail {

struct SpriteImage {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    uint64_t textureGeneration = 0;
    // Unique to these pixels: a new image or a changed pixel gets a new one, so a frame can tell
    // it draws exactly what the last one drew.
    uint64_t version;
    // Copies already scaled (and mirrored) to sizes it is drawn at: blitting those is far
    // cheaper than scaling or flipping each frame.
    struct Scaled {
        int w = 0, h = 0;
        SDL_Rect src{};  // the part of the image it copies
        bool flipX = false, flipY = false;
        SDL_Surface* surface = nullptr;
        uint64_t lastUse = 0;
        bool opaque = false;    // no pixel lets anything through: copied without blending
        bool borrowed = false;  // the image's own surface (drawn at its size): not freed here
        // Each row's spans of pixels that show, clear ones left out: rowRuns[y] to
        // rowRuns[y + 1] index runs.
        struct Run {
            uint16_t x = 0, len = 0;
            bool opaque = false;
        };
        std::vector<Run> runs;
        std::vector<uint32_t> rowRuns;
        // The same rows' runs joined across short clear gaps, for blending the whole copy (with
        // an alpha or a tint): a clear pixel blended leaves the target as it was, and one long
        // span blends faster than several short ones. rowSpans indexes them as rowRuns does.
        std::vector<Run> spans;
        std::vector<uint32_t> rowSpans;
        // Each row's longest opaque run (len 0: none): what a plain copy surely covers.
        std::vector<Run> cores;
        // A turned copy: its angle, where it turns and where within a pixel it starts; drawn
        // at offset from the whole pixel of its rectangle's corner.
        bool turned = false;
        float rotation = 0, dw = 0, dh = 0, fx = 0, fy = 0;
        SDL_FPoint centre{};
        SDL_Point offset{};
        // The copy tinted by the colour it was drawn with twice in a row (a steady tint); a
        // colour that keeps changing (a fade) is applied while blending instead.
        mutable SDL_Surface* tinted = nullptr;
        mutable uint32_t tint = 0, lastTint = 0;
        mutable uint64_t tintUse = 0;  // when the tinted copy was last chosen for drawing
        void Release();  // frees what the copy owns
    };
    // The turns last drawn without a copy: one drawn again the same way gets one.
    struct TurnKey {
        SDL_Rect src{};
        float rotation = 0, dw = 0, dh = 0, fx = 0, fy = 0;
        SDL_FPoint centre{};
        bool flipX = false, flipY = false;
        bool operator==(const TurnKey& o) const {
            return SDL_RectEquals(&src, &o.src) && rotation == o.rotation && dw == o.dw && dh == o.dh && fx == o.fx &&
                   fy == o.fy && centre.x == o.centre.x && centre.y == o.centre.y && flipX == o.flipX &&
                   flipY == o.flipY;
        }
    };
    std::vector<TurnKey> recentTurns;
    // A list, so a copy stays where it is while the frame is drawn and others are added.
    std::list<Scaled> scaled;
    SpriteImage();
    SpriteImage(const SpriteImage&) = delete;
    SpriteImage& operator=(const SpriteImage&) = delete;
    void Changed();  // the pixels changed: new version, textures and copies remade on use
    void DropScaled();
    ~SpriteImage();
};

// What the frame is drawn on. The headless screen is our software renderer writing into
// surface; the window (or a test's offscreen target) draws through SDL's renderer with textures.
struct RenderTarget {
    bool open = false;
    bool textured = false;             // draws through renderer rather than into surface
    SDL_Renderer* renderer = nullptr;  // textured only
    SDL_Texture* frame = nullptr;      // the window's frame, kept for effects and redraws
    SDL_Surface* surface = nullptr;    // software: the frame; textured: read back on demand
    bool surfaceStale = false;         // textured: surface is older than the frame
    int w = 0, h = 0;
    // Bumped whenever the renderer is replaced, so textures made for an old one are remade.
    uint64_t generation = 1;
};
RenderTarget& Target();

// The texture of a surface for the current renderer, made on first use.
SDL_Texture* TextureFor(SpriteImage& image);
// The part src of the image scaled to w by h and mirrored as asked; nothing when too large.
const SpriteImage::Scaled* ScaledFor(SpriteImage& image, const SDL_Rect& src, int w, int h, bool flipX, bool flipY);
struct DrawCmd;
// A copy of the image turned as the command asks (cached after its second use); nothing when
// it is to be drawn directly.
const SpriteImage::Scaled* TurnedFor(const DrawCmd& cmd);

// One drawing operation of a frame, in SDL rows (y down from the top).
struct DrawCmd {
    enum class Kind : uint8_t { Clip, Fill, Multiply, Image, Blur, Distort };
    Kind kind = Kind::Fill;
    bool flipX = false, flipY = false;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_Rect rect{};               // Clip (w < 0: none), Fill, Multiply, Blur, Distort; Image upright: dst
    SDL_FRect dst{};               // Image: where it goes before turning
    SDL_Rect src{};                // Image: the part of the image
    float rotation = 0;            // Image: degrees clockwise on screen about centre
    SDL_FPoint centre{};           // Image: the turning point within dst
    float amount = 0, phase = 0;   // Blur radius; Distort amplitude and phase
    SpriteImage* image = nullptr;  // valid while the frame is drawn
    uint64_t version = 0;          // the image's version, what frames compare

    bool operator==(const DrawCmd& o) const;
};
std::vector<DrawCmd>& Commands();
// Records an image drawn into a screen rectangle (Painter::DrawSprite's rules).
void DrawImage(SpriteImage& image, std::optional<Rect> src, Rect dst, Color color, float rotation = 0,
               Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false);

// Leaves out what draws nothing on a w by h screen and cuts colour rectangles to it, so two
// frames that show the same pixels compare equal (a band wider than the screen sliding under
// its edges, a thing moving off screen). What the commands draw is unchanged.
void ClipToScreen(std::vector<DrawCmd>& cmds, int w, int h);
// Draws the recorded commands onto the target.
void ExecuteSoftware(const std::vector<DrawCmd>& cmds);
void ExecuteTextured(const std::vector<DrawCmd>& cmds);
// Readies the surface with the frame's pixels (reads them back on the textured path).
SDL_Surface* FramePixels();

}  // namespace eng::detail

#include <SDL_ttf.h>

#include <string>

namespace eng::detail {

// An open font by path (default and unknown paths fall back to the default font) at a pixel
// size; nothing when no font can be opened.
TTF_Font* OpenFont(const std::string& path, int pixelSize, bool bold);
// A white text surface of one line, never cached; the caller frees it.
SDL_Surface* RenderLine(TTF_Font* font, const std::string& text);
// Drops glyph runs beyond the cache's bound; only between frames, while no command holds them.
void TrimTextCache();
// Surfaces are 32-bit ARGB throughout.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
SDL_Surface* NewSurface(int w, int h);

}  // namespace eng::detail
