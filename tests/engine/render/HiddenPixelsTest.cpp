// The software renderer leaves undrawn what a later opaque write covers; the frame's bytes are
// the same as when everything is drawn. A blur of radius 0 changes no pixel but ends what later
// commands may hide, so the same commands with one between each pair draw the reference.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Display.h"
#include "engine/render/SdlContext.h"
#include "engine/render/Sprite.h"

using namespace eng;
using namespace eng::detail;

namespace {

Color Byte(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Art with each pixel clear, opaque or soft at random.
std::shared_ptr<Sprite> Speckled(int w, int h, std::mt19937& rng) {
    std::vector<Color> px;
    for (int i = 0; i < w * h; ++i) {
        const uint32_t v = rng(), kind = v % 3;
        px.push_back(Byte(v >> 8 & 0xFF, v >> 16 & 0xFF, v >> 24, kind == 0 ? 0 : kind == 1 ? 255 : v % 251));
    }
    return Sprite::Create(w, h, px);
}

// An opaque disc with a soft rim and clear corners; a dot of soft pixels inside it.
std::shared_ptr<Sprite> Disc(int size, Color colour) {
    std::vector<Color> px;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f, d = std::sqrt(dx * dx + dy * dy);
            Color c = colour;
            c.a = d > size / 2.0f ? 0 : d > size / 2.0f - 3 ? 0.5f : (x == size / 3 && y == size / 2) ? 0.3f : 1;
            px.push_back(c);
        }
    return Sprite::Create(size, size, px);
}

DrawCmd Image(Sprite& sprite, SDL_Rect to, Uint8 r = 255, Uint8 g = 255, Uint8 b = 255, Uint8 a = 255) {
    DrawCmd c;
    c.kind = DrawCmd::Kind::Image;
    c.image = sprite.image();
    c.src = {0, 0, sprite.width(), sprite.height()};
    c.rect = to;
    c.dst = {float(to.x), float(to.y), float(to.w), float(to.h)};
    c.centre = {to.w / 2.0f, to.h / 2.0f};
    c.r = r, c.g = g, c.b = b, c.a = a;
    return c;
}

DrawCmd Colour(DrawCmd::Kind kind, SDL_Rect rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
    DrawCmd c;
    c.kind = kind;
    c.rect = rect;
    c.r = r, c.g = g, c.b = b, c.a = a;
    return c;
}

std::vector<uint32_t> Drawn(const std::vector<DrawCmd>& cmds) {
    ExecuteSoftware(cmds);
    const SDL_Surface* s = Target().surface;
    std::vector<uint32_t> px;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        px.insert(px.end(), row, row + s->w);
    }
    return px;
}

}  // namespace

// Opaque art, fills and clipped art over see-through, tinted, turned, scaled, mirrored art,
// fills and multiplies, across the edges of the bands and groups of rows the frame is drawn in;
// over three frames, so that the tinted and turned copies are drawn as first met and as kept.
TEST(HiddenPixelsTest, WhatOpaqueArtHidesLeavesTheFramesBytesAsDrawingEverything) {
    Engine::Reset();
    ASSERT_TRUE(Display::Open({true, 200, 203, "cardgrid"}));
    std::mt19937 rng(20261230);
    auto speckled = Speckled(60, 50, rng);
    auto disc = Disc(70, Byte(200, 40, 90, 255));
    auto block = Sprite::Solid(30, 30, Byte(20, 220, 200, 255));
    DrawCmd turned = Image(*disc, {120, 10, 70, 70});
    turned.rotation = 30;
    DrawCmd mirrored = Image(*speckled, {150, 100, 60, 50});
    mirrored.flipX = true;
    DrawCmd clip = Colour(DrawCmd::Kind::Clip, {30, 100, 80, 40}, 0, 0, 0), unclip = clip;
    unclip.rect.w = -1;
    const std::vector<DrawCmd> scene = {
        Colour(DrawCmd::Kind::Fill, {0, 0, 200, 203}, 40, 60, 80),
        Image(*speckled, {20, 40, 60, 50}),
        Image(*disc, {40, 50, 70, 70}),
        Image(*speckled, {70, 30, 60, 50}, 200, 255, 120, 180),
        Image(*disc, {100, 90, 70, 70}, 255, 180, 100),  // tinted, still opaque
        clip,
        Image(*disc, {10, 80, 70, 70}),  // hides only inside the clip
        unclip,
        Colour(DrawCmd::Kind::Fill, {0, 120, 120, 30}, 255, 0, 0, 128),
        Colour(DrawCmd::Kind::Multiply, {50, 20, 100, 100}, 128, 200, 255),
        turned,
        Image(*disc, {130, 40, 70, 70}),
        Colour(DrawCmd::Kind::Fill, {150, 150, 50, 53}, 10, 200, 10),
        Image(*disc, {5, 130, 90, 90}),  // scaled: soft edges of its own
        mirrored,
        Image(*block, {60, 57, 30, 30}),
        Image(*block, {185, 190, 30, 30}),  // past the screen's corner
    };
    DrawCmd apart = Colour(DrawCmd::Kind::Blur, {0, 0, 1, 1}, 0, 0, 0);
    std::vector<DrawCmd> reference;
    for (const auto& c : scene) {
        if (!reference.empty()) reference.push_back(apart);
        reference.push_back(c);
    }
    for (int frame = 0; frame < 3; ++frame) {
        const auto got = Drawn(scene), want = Drawn(reference);
        ASSERT_EQ(got.size(), want.size());
        int differing = 0, first = -1;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i] && differing++ == 0) first = static_cast<int>(i);
        EXPECT_EQ(differing, 0) << "frame " << frame << ", first at (" << first % 200 << ", " << first / 200 << ")";
    }
    Engine::Reset();
    Display::Close();
}
