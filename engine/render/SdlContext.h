#pragma once
// Internal to the engine's .cpp files: the SDL objects behind sprites and the frame being drawn.
// Never include this from a public header.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng::detail {

struct SpriteImage {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    uint64_t textureGeneration = 0;
    // Copies already scaled (and mirrored) to sizes it is drawn at: blitting those is far
    // cheaper than scaling or flipping each frame.
    struct Scaled {
        int w = 0, h = 0;
        bool flipX = false, flipY = false;
        SDL_Surface* surface = nullptr;
        uint64_t lastUse = 0;
        bool opaque = false;  // no pixel lets anything through: copied without blending
    };
    std::vector<Scaled> scaled;
    void DropScaled();
    ~SpriteImage();
};

// The software renderer drawing the current frame, or nothing when no display is open.
struct RenderTarget {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    // Bumped whenever the renderer is replaced, so textures made for an old one are remade.
    uint64_t generation = 1;
};
RenderTarget& Target();

// The texture of a surface for the current renderer, made on first use.
SDL_Texture* TextureFor(SpriteImage& image);
// The image scaled to w by h and mirrored as asked; nothing when too large.
const SpriteImage::Scaled* ScaledFor(SpriteImage& image, int w, int h, bool flipX, bool flipY);
// Blends src over the target at (x, y) in SDL rows, inside clip, tinted by the colour (bytes).
void BlendBlit(const SpriteImage::Scaled& src, int x, int y, const SDL_Rect& clip, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

}  // namespace eng::detail

#include <SDL_ttf.h>

#include <string>

namespace eng::detail {

// An open font by path (default and unknown paths fall back to the default font) at a pixel
// size; nothing when no font can be opened.
TTF_Font* OpenFont(const std::string& path, int pixelSize, bool bold);
// A white text surface of one line, never cached; the caller frees it.
SDL_Surface* RenderLine(TTF_Font* font, const std::string& text);
// Surfaces are 32-bit ARGB throughout.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
SDL_Surface* NewSurface(int w, int h);

}  // namespace eng::detail
