#include "engine/render/Painter.h"

#include <algorithm>
#include <vector>

#include "engine/render/SdlContext.h"

namespace eng {

namespace {

std::optional<Rect>& ClipState() {
    static std::optional<Rect> c;
    return c;
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// A screen rectangle (bottom-left origin) in SDL's rows, rounded to whole pixels.
SDL_Rect ToSdl(Rect r, int h) {
    int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.w));
    int y0 = static_cast<int>(std::lround(h - (r.y + r.h))), y1 = static_cast<int>(std::lround(h - r.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The part of a screen rectangle inside the target, in SDL rows; empty when outside.
SDL_Rect ClampToTarget(Rect r, SDL_Surface* s) {
    SDL_Rect a = ToSdl(r, s->h), full{0, 0, s->w, s->h}, out{};
    if (!SDL_IntersectRect(&a, &full, &out)) return {0, 0, 0, 0};
    return out;
}

}  // namespace

int Painter::width() {
    auto* s = detail::Target().surface;
    return s ? s->w : 0;
}
int Painter::height() {
    auto* s = detail::Target().surface;
    return s ? s->h : 0;
}

void Painter::SetClip(std::optional<Rect> r) {
    ClipState() = r;
    auto& t = detail::Target();
    if (!t.renderer) return;
    if (!r) {
        SDL_RenderSetClipRect(t.renderer, nullptr);
        return;
    }
    SDL_Rect c = ToSdl(*r, height());
    if (c.w <= 0 || c.h <= 0) c = {-10, -10, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(t.renderer, &c);
}

std::optional<Rect> Painter::clip() { return ClipState(); }

void Painter::FillRect(Rect r, Color c) {
    auto& t = detail::Target();
    if (!t.renderer || c.a <= 0) return;
    // Opaque fills are plain writes, far cheaper than blending every pixel.
    SDL_SetRenderDrawBlendMode(t.renderer, Byte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(t.renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_FRect f{r.x, height() - (r.y + r.h), r.w, r.h};
    SDL_RenderFillRectF(t.renderer, &f);
}

void Painter::Multiply(Rect r, Color c) {
    auto& t = detail::Target();
    if (!t.renderer) return;
    SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(t.renderer, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    SDL_FRect f{r.x, height() - (r.y + r.h), r.w, r.h};
    SDL_RenderFillRectF(t.renderer, &f);
    SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_BLEND);
}

void Painter::DrawSprite(const Sprite& sprite, std::optional<Rect> src, Rect dst, Color c, float rotation, Vec2 pivot,
                         bool flipX, bool flipY) {
    auto& t = detail::Target();
    if (!t.renderer || c.a <= 0 || dst.w <= 0 || dst.h <= 0 || !sprite.image()) return;
    if (!src && rotation == 0) {
        // Whole sprites drawn upright: a copy at their size on screen, blended by our own
        // loop, which is several times quicker than the software renderer's.
        int x0 = static_cast<int>(std::lround(dst.x)), x1 = static_cast<int>(std::lround(dst.x + dst.w));
        int y1 = static_cast<int>(std::lround(height() - dst.y)),
            y0 = static_cast<int>(std::lround(height() - (dst.y + dst.h)));
        if (auto* scaled = detail::ScaledFor(*sprite.image(), x1 - x0, y1 - y0, flipX, flipY)) {
            SDL_RenderFlush(t.renderer);  // what was queued before lies underneath
            SDL_Rect clipRect{0, 0, width(), height()};
            if (auto cl = ClipState()) clipRect = ToSdl(*cl, height());
            SDL_LockSurface(t.surface);
            detail::BlendBlit(*scaled, x0, y0, clipRect, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
            SDL_UnlockSurface(t.surface);
            return;
        }
    }
    SDL_Texture* tex = detail::TextureFor(*sprite.image());
    if (!tex) return;
    SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(tex, Byte(c.a));
    SDL_FRect d{dst.x, height() - (dst.y + dst.h), dst.w, dst.h};
    SDL_Rect s{};
    if (src)
        s = {static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w), static_cast<int>(src->h)};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (rotation == 0 && flip == 0) {
        SDL_RenderCopyF(t.renderer, tex, src ? &s : nullptr, &d);
        return;
    }
    SDL_FPoint centre{pivot.x * dst.w, (1 - pivot.y) * dst.h};
    SDL_RenderCopyExF(t.renderer, tex, src ? &s : nullptr, &d, -rotation, &centre, static_cast<SDL_RendererFlip>(flip));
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
            Rect d{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            Rect s{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) continue;
            DrawSprite(sprite, s, d, c);
        }
}

void Painter::Blur(Rect screen, float radius) {
    auto& t = detail::Target();
    int r = static_cast<int>(std::lround(radius));
    if (!t.renderer || !t.surface || r < 1) return;
    SDL_RenderFlush(t.renderer);
    SDL_Rect a = ClampToTarget(screen, t.surface);
    if (a.w <= 0 || a.h <= 0) return;
    SDL_LockSurface(t.surface);
    auto* base = static_cast<Uint8*>(t.surface->pixels);
    int pitch = t.surface->pitch / 4;
    auto px = [&](int x, int y) -> Uint32& { return reinterpret_cast<Uint32*>(base)[y * pitch + x]; };
    // Box blur: a horizontal then a vertical pass of running sums over each channel.
    auto pass = [&](int count, int len, auto at) {
        std::vector<Uint32> line(len);
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < len; ++k) line[k] = at(i, k);
            int sum[4] = {0, 0, 0, 0};
            auto add = [&](Uint32 p, int s) {
                for (int ch = 0; ch < 4; ++ch) sum[ch] += s * int((p >> (8 * ch)) & 0xFF);
            };
            for (int k = -r; k <= r; ++k) add(line[std::clamp(k, 0, len - 1)], 1);
            int n = 2 * r + 1;
            for (int k = 0; k < len; ++k) {
                Uint32 out = 0;
                for (int ch = 0; ch < 4; ++ch) out |= Uint32(sum[ch] / n) << (8 * ch);
                at(i, k) = out;
                add(line[std::clamp(k - r, 0, len - 1)], -1);
                add(line[std::clamp(k + r + 1, 0, len - 1)], 1);
            }
        }
    };
    pass(a.h, a.w, [&](int i, int k) -> Uint32& { return px(a.x + k, a.y + i); });
    pass(a.w, a.h, [&](int i, int k) -> Uint32& { return px(a.x + i, a.y + k); });
    SDL_UnlockSurface(t.surface);
}

void Painter::Distort(Rect screen, float amplitude, float phase) {
    auto& t = detail::Target();
    if (!t.renderer || !t.surface || amplitude <= 0) return;
    SDL_RenderFlush(t.renderer);
    SDL_Rect a = ClampToTarget(screen, t.surface);
    if (a.w <= 0 || a.h <= 0) return;
    SDL_LockSurface(t.surface);
    auto* base = static_cast<Uint8*>(t.surface->pixels);
    std::vector<Uint32> row(a.w);
    for (int y = a.y; y < a.y + a.h; ++y) {
        auto* p = reinterpret_cast<Uint32*>(base + y * t.surface->pitch) + a.x;
        int shift = static_cast<int>(std::lround(amplitude * std::sin(y * 0.045f + phase)));
        for (int x = 0; x < a.w; ++x) row[x] = p[std::clamp(x - shift, 0, a.w - 1)];
        std::copy(row.begin(), row.end(), p);
    }
    SDL_UnlockSurface(t.surface);
}

}  // namespace eng
