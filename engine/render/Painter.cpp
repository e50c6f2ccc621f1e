/*
 * Turns drawing calls into commands appended to the frame's list instead of touching pixels at
 * once. A call first checks that the target is open, then converts its rectangle from y-up screen
 * space to SDL's y-down rows, drops what cannot show and adds one command. Clip changes go into
 * the same list as the drawing, so the order of calls is what ties a clip to the shapes after it.
 * Sliced images are split into ordinary sprite draws.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SdlContext.h"

namespace eng {

namespace {

std::optional<Rect>& ClipState() {
    static std::optional<Rect> c;
    return c;
}

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128. An alpha of 0.001 gives 0, which is
// why callers test the byte as well as the float.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

int Round(float v) { return static_cast<int>(std::lround(v)); }

// A screen rectangle (bottom-left origin) in SDL's rows, rounded to whole pixels.
SDL_Rect ToSdl(Rect r, int h) {
    // Both edges are rounded, not the width, so rectangles that touch still touch in pixels: x 0.4
    // with width 1.2 covers 0 to 2, and a neighbour starting at 1.6 begins at 2.
    int x0 = Round(r.x), x1 = Round(r.x + r.w);
    int y0 = Round(h - (r.y + r.h)), y1 = Round(h - r.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The part of a screen rectangle inside the target, in SDL rows; empty when outside.
SDL_Rect ClampToTarget(Rect r) {
    auto& t = detail::Target();
    SDL_Rect a = ToSdl(r, t.h), full{0, 0, t.w, t.h}, out{};
    if (!SDL_IntersectRect(&a, &full, &out)) return {0, 0, 0, 0};
    return out;
}

// The reference points into the vector, so it must be filled in before the next Add, which may
// move the commands. Fields left unset keep DrawCmd's defaults.
detail::DrawCmd& Add(detail::DrawCmd::Kind kind) {
    auto& cmds = detail::Commands();
    cmds.emplace_back();
    cmds.back().kind = kind;
    return cmds.back();
}

}  // namespace

int Painter::width() { return detail::Target().open ? detail::Target().w : 0; }
int Painter::height() { return detail::Target().open ? detail::Target().h : 0; }

void Painter::SetClip(std::optional<Rect> r) {
    // Remembered even while no target is open, so clip() reports it, though no command is recorded
    // then.
    ClipState() = r;
    if (!detail::Target().open) return;
    auto& c = Add(detail::DrawCmd::Kind::Clip);
    if (!r) {
        c.rect = {0, 0, -1, -1};
        return;
    }
    c.rect = ToSdl(*r, height());
    // An inverted rectangle would have a negative width, which a Clip command reads as no clip at
    // all; a pixel outside the target hides everything instead.
    if (c.rect.w <= 0 || c.rect.h <= 0) c.rect = {-10, -10, 1, 1};  // nothing visible
}

std::optional<Rect> Painter::clip() { return ClipState(); }

void Painter::FillRect(Rect r, Color c) {
    if (!detail::Target().open || c.a <= 0) return;
    SDL_Rect px = ToSdl(r, height());
    if (px.w <= 0 || px.h <= 0 || Byte(c.a) == 0) return;
    auto& cmd = Add(detail::DrawCmd::Kind::Fill);
    cmd.rect = px;
    cmd.r = Byte(c.r), cmd.g = Byte(c.g), cmd.b = Byte(c.b), cmd.a = Byte(c.a);
}

void Painter::Multiply(Rect r, Color c) {
    if (!detail::Target().open) return;
    SDL_Rect px = ToSdl(r, height());
    if (px.w <= 0 || px.h <= 0) return;
    auto& cmd = Add(detail::DrawCmd::Kind::Multiply);
    cmd.rect = px;
    // The colour's alpha is not used; the command keeps its default of 255.
    cmd.r = Byte(c.r), cmd.g = Byte(c.g), cmd.b = Byte(c.b);
}

void Painter::DrawSprite(const Sprite& sprite, std::optional<Rect> src, Rect dst, Color c, float rotation, Vec2 pivot,
                         bool flipX, bool flipY) {
    if (auto* image = sprite.image()) detail::DrawImage(*image, src, dst, c, rotation, pivot, flipX, flipY);
}

void detail::DrawImage(SpriteImage& img, std::optional<Rect> src, Rect dst, Color c, float rotation, Vec2 pivot,
                       bool flipX, bool flipY) {
    auto* image = &img;
    if (!detail::Target().open || c.a <= 0 || dst.w <= 0 || dst.h <= 0 || !image->surface) return;
    if (Byte(c.a) == 0) return;
    int height = Painter::height();
    auto& cmd = Add(detail::DrawCmd::Kind::Image);
    cmd.image = image;
    cmd.version = image->version;
    cmd.r = Byte(c.r), cmd.g = Byte(c.g), cmd.b = Byte(c.b), cmd.a = Byte(c.a);
    cmd.flipX = flipX, cmd.flipY = flipY;
    // Source coordinates are truncated, not rounded: 10.7 becomes 10.
    cmd.src = src ? SDL_Rect{static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w),
                             static_cast<int>(src->h)}
                  : SDL_Rect{0, 0, image->surface->w, image->surface->h};
    // Keeps the fractions that the whole-pixel rect below loses.
    cmd.dst = {dst.x, height - (dst.y + dst.h), dst.w, dst.h};
    cmd.rect = ToSdl(dst, height);
    // Screen rotation runs counter-clockwise with y up; SDL's runs clockwise with y down.
    cmd.rotation = std::fmod(rotation, 360.0f) == 0 ? 0 : -rotation;
    // The pivot's height flips with the rows: pivot (0.5, 0) on a 40 by 20 rectangle becomes (20,
    // 20), the middle of its bottom edge.
    cmd.centre = {pivot.x * dst.w, (1 - pivot.y) * dst.h};
}

void Painter::DrawSliced(const Sprite& sprite, Rect dst, Color c, float borderScale) {
    auto b = sprite.border();
    float sw = static_cast<float>(sprite.width()), sh = static_cast<float>(sprite.height());
    if (b.left + b.right <= 0 && b.top + b.bottom <= 0) {
        DrawSprite(sprite, std::nullopt, dst, c);
        return;
    }
    // Borders shrink together when the rectangle is smaller than both of them.
    float l = b.left * borderScale, r = b.right * borderScale, bo = b.bottom * borderScale, to = b.top * borderScale;
    // With borders of 20 and 40 in a width of 30, k is 0.5: they become 10 and 20 and the middle
    // column vanishes. Each axis shrinks on its own.
    if (l + r > dst.w && l + r > 0) {
        float k = dst.w / (l + r);
        l *= k;
        r *= k;
    }
    if (bo + to > dst.h && bo + to > 0) {
        float k = dst.h / (bo + to);
        bo *= k;
        to *= k;
    }
    float xs[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    float ys[4] = {dst.y + dst.h, dst.y + dst.h - to, dst.y + bo, dst.y};  // screen, top to bottom
    float us[4] = {0, b.left, sw - b.right, sw};
    float vs[4] = {0, b.top, sh - b.bottom, sh};  // sprite rows, top to bottom
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Since ys falls from top to bottom, a cell's lower edge is the next entry: for a
            // height of 100 with a top border of 10, row 0 starts at y 90 and is 10 high.
            Rect d{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            Rect s{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) continue;
            DrawSprite(sprite, s, d, c);
        }
}

void Painter::Blur(Rect screen, float radius) {
    // A radius below 0.5 rounds to 0 and records nothing.
    int r = Round(radius);
    if (!detail::Target().open || r < 1) return;
    SDL_Rect a = ClampToTarget(screen);
    if (a.w <= 0 || a.h <= 0) return;
    auto& cmd = Add(detail::DrawCmd::Kind::Blur);
    cmd.rect = a;
    cmd.amount = static_cast<float>(r);
}

void Painter::Distort(Rect screen, float amplitude, float phase) {
    if (!detail::Target().open || amplitude <= 0) return;
    SDL_Rect a = ClampToTarget(screen);
    if (a.w <= 0 || a.h <= 0) return;
    auto& cmd = Add(detail::DrawCmd::Kind::Distort);
    cmd.rect = a;
    cmd.amount = amplitude;
    cmd.phase = phase;
}

}  // namespace eng
