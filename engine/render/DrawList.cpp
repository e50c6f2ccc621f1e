// The frame's drawing commands and the two ways of drawing them: our software renderer into a
// surface (the headless screen) and SDL's renderer with textures (the window).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Blend.h"
#include "engine/render/SdlContext.h"

namespace eng::detail {

bool DrawCmd::operator==(const DrawCmd& o) const {
    // The image pointer is left out: the version names the pixels, even of a freed image.
    return kind == o.kind && flipX == o.flipX && flipY == o.flipY && r == o.r && g == o.g && b == o.b && a == o.a &&
           SDL_RectEquals(&rect, &o.rect) && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w &&
           dst.h == o.dst.h && SDL_RectEquals(&src, &o.src) && rotation == o.rotation && centre.x == o.centre.x &&
           centre.y == o.centre.y && amount == o.amount && phase == o.phase && version == o.version;
}

std::vector<DrawCmd>& Commands() {
    static std::vector<DrawCmd> cmds;
    return cmds;
}

namespace {

// Clear gaps narrower than this are blended through rather than stepped over: a span's start
// costs about as much as blending a few pixels.
constexpr int kSpanGap = 16;

// The rows drawn together: a band of a portrait phone screen's width is about 180 kB, which
// stays in the processor's second-level cache with the art blended into it.
constexpr int kBandRows = 64;

// Splits each row into spans of opaque pixels and of partly clear ones, leaving out the clear.
void FindRuns(SpriteImage::Scaled& sc) {
    auto* px = static_cast<const Uint32*>(sc.surface->pixels);
    int pitch = sc.surface->pitch / 4;
    sc.runs.clear();
    sc.rowRuns.assign(1, 0);
    sc.spans.clear();
    sc.rowSpans.assign(1, 0);
    sc.cores.assign(static_cast<size_t>(sc.h), {});
    sc.opaque = true;
    for (int y = 0; y < sc.h; ++y) {
        const Uint32* row = px + y * pitch;
        for (int x = 0; x < sc.w;) {
            Uint32 a = row[x] >> 24;
            int e = x + 1;
            if (a == 0) {
                while (e < sc.w && (row[e] >> 24) == 0) ++e;
                sc.opaque = false;
            } else {
                bool op = a == 255;
                while (e < sc.w && (row[e] >> 24) != 0 && ((row[e] >> 24) == 255) == op) ++e;
                if (!op) sc.opaque = false;
                sc.runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(e - x), op});
                if (op && e - x > sc.cores[y].len) sc.cores[y] = sc.runs.back();
            }
            x = e;
        }
        for (uint32_t k = sc.rowRuns.back(); k < sc.runs.size(); ++k) {
            const auto& run = sc.runs[k];
            if (sc.spans.size() > sc.rowSpans.back() && run.x - (sc.spans.back().x + sc.spans.back().len) < kSpanGap)
                sc.spans.back().len = static_cast<uint16_t>(run.x + run.len - sc.spans.back().x);
            else
                sc.spans.push_back({run.x, run.len, false});
        }
        sc.rowRuns.push_back(static_cast<uint32_t>(sc.runs.size()));
        sc.rowSpans.push_back(static_cast<uint32_t>(sc.spans.size()));
    }
}

struct Surface {
    Uint32* px;
    int pitch;  // in pixels
};
Surface Pixels(SDL_Surface* s) { return {static_cast<Uint32*>(s->pixels), s->pitch / 4}; }

// n target pixels multiplied by the colour, channel by channel; the alpha stays.
CG_VECTOR_CLONES void MultiplyRun(Uint32* __restrict d, int n, Uint32 r, Uint32 g, Uint32 b) {
    for (int i = 0; i < n; ++i) {
        Uint32 dv = d[i];
        d[i] = (dv & 0xFF000000u) | (Div255(((dv >> 16) & 0xFF) * r) << 16) | (Div255(((dv >> 8) & 0xFF) * g) << 8) |
               Div255((dv & 0xFF) * b);
    }
}

// A turned (or too large to copy) image, sampled pixel by pixel from the image itself: each
// target row is the span where the turned rectangle covers it.
// The screen rectangle a turned image may touch.
SDL_Rect TurnedBox(const DrawCmd& c) {
    float rad = c.rotation * 3.14159265358979f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    float cx = c.dst.x + c.centre.x, cy = c.dst.y + c.centre.y;
    float xs[4] = {c.dst.x, c.dst.x + c.dst.w, c.dst.x, c.dst.x + c.dst.w};
    float ys[4] = {c.dst.y, c.dst.y, c.dst.y + c.dst.h, c.dst.y + c.dst.h};
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        float dx = xs[i] - cx, dy = ys[i] - cy;
        float px = cx + cs * dx - sn * dy, py = cy + sn * dx + cs * dy;
        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    int bx0 = static_cast<int>(std::floor(x0)), by0 = static_cast<int>(std::floor(y0));
    return {bx0, by0, static_cast<int>(std::ceil(x1)) - bx0, static_cast<int>(std::ceil(y1)) - by0};
}

// Samples a turned image into out, whose pixel (0, 0) is the screen's (off.x, off.y), within
// clip (screen). Copying writes the image's pixels as they are; otherwise they are blended.
void TransformSoftware(const SDL_Rect& clip, const DrawCmd& c, SDL_Surface* outSurface, SDL_Point off, bool copy) {
    SDL_Surface* img = c.image->surface;
    SDL_Rect src = c.src, whole{0, 0, img->w, img->h};
    if (!SDL_IntersectRect(&src, &whole, &src)) return;
    float rad = c.rotation * 3.14159265358979f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    float cx = c.dst.x + c.centre.x, cy = c.dst.y + c.centre.y;
    SDL_Rect box = TurnedBox(c);
    if (!SDL_IntersectRect(&box, &clip, &box)) return;
    int bx0 = box.x, bx1 = box.x + box.w, by0 = box.y, by1 = box.y + box.h;
    auto out = Pixels(outSurface), in = Pixels(img);
    // Normalized place (u, v) in the unturned rectangle of a screen point: linear in x.
    float du = cs / c.dst.w, dv = -sn / c.dst.h;
    bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    for (int y = by0; y < by1; ++y) {
        float dy = y + 0.5f - cy, dx = bx0 + 0.5f - cx;
        float u0 = (cx + cs * dx + sn * dy - c.dst.x) / c.dst.w;
        float v0 = (cy - sn * dx + cs * dy - c.dst.y) / c.dst.h;
        // The columns where 0 <= u < 1 and 0 <= v < 1.
        float lo = 0, hi = static_cast<float>(bx1 - bx0);
        auto limit = [&](float start, float step) {
            if (step == 0) {
                if (start < 0 || start >= 1) hi = lo;
                return;
            }
            float a = -start / step, b = (1 - start) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a), hi = std::min(hi, b);
        };
        limit(u0, du);
        limit(v0, dv);
        int i0 = std::max(0, static_cast<int>(std::ceil(lo))),
            i1 = std::min(bx1 - bx0, static_cast<int>(std::ceil(hi)));
        Uint32* d = out.px + (y - off.y) * out.pitch + (bx0 - off.x);
        // Source pixels in 16.16 fixed point along the span.
        int64_t U = static_cast<int64_t>((u0 + du * i0) * src.w * 65536.0f),
                dU = static_cast<int64_t>(du * src.w * 65536.0f);
        int64_t V = static_cast<int64_t>((v0 + dv * i0) * src.h * 65536.0f),
                dV = static_cast<int64_t>(dv * src.h * 65536.0f);
        for (int i = i0; i < i1; ++i, U += dU, V += dV) {
            int64_t sx = U >> 16, sy = V >> 16;
            if (sx < 0 || sy < 0 || sx >= src.w || sy >= src.h) continue;
            if (c.flipX) sx = src.w - 1 - sx;
            if (c.flipY) sy = src.h - 1 - sy;
            Uint32 sv = in.px[(src.y + sy) * in.pitch + src.x + sx];
            Uint32 sa = sv >> 24;
            if (sa == 0) continue;
            if (copy || (plain && sa == 255)) {
                d[i] = sv;
                continue;
            }
            sa = Div255(sa * c.a);
            d[i] = BlendPixel(Div255(((sv >> 16) & 0xFF) * c.r), Div255(((sv >> 8) & 0xFF) * c.g),
                              Div255((sv & 0xFF) * c.b), sa, d[i]);
        }
    }
}

// Box blur: a horizontal then a vertical pass of running sums over each channel.
void BlurPixels(Surface s, const SDL_Rect& a, int r) {
    auto px = [&](int x, int y) -> Uint32& { return s.px[y * s.pitch + x]; };
    auto pass = [&](int count, int len, auto at) {
        std::vector<Uint32> line(len);
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < len; ++k) line[k] = at(i, k);
            int sum[4] = {0, 0, 0, 0};
            auto add = [&](Uint32 p, int sign) {
                for (int ch = 0; ch < 4; ++ch) sum[ch] += sign * int((p >> (8 * ch)) & 0xFF);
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
}

// A horizontal wave: each row shifts by a sine of its height.
void DistortPixels(Surface s, const SDL_Rect& a, float amplitude, float phase, int rowOffset) {
    std::vector<Uint32> row(a.w);
    for (int y = 0; y < a.h; ++y) {
        Uint32* p = s.px + y * s.pitch;
        int shift = static_cast<int>(std::lround(amplitude * std::sin((y + rowOffset) * 0.045f + phase)));
        for (int x = 0; x < a.w; ++x) row[x] = p[std::clamp(x - shift, 0, a.w - 1)];
        std::copy(row.begin(), row.end(), p);
    }
}

// The use count that orders an image's copies, oldest first out.
uint64_t& Clock() {
    static uint64_t clock = 0;
    return clock;
}
uint64_t Tick() { return ++Clock(); }
// The count when the frame being drawn began choosing its copies: what is used after it is in use.
uint64_t& FrameStart() {
    static uint64_t start = 0;
    return start;
}

// Adds a copy to the image's, dropping the longest unused past the bound. Sliced images keep
// their nine parts; a few sizes and turns more ride along.
// A copy the frame being drawn already chose stays until the frame is drawn (the bound is kept
// again on a later frame).
const SpriteImage::Scaled* Keep(SpriteImage& image, SpriteImage::Scaled made) {
    FindRuns(made);
    if (image.scaled.size() >= 16) {
        auto old = std::min_element(image.scaled.begin(), image.scaled.end(),
                                    [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
        if (old->lastUse <= FrameStart()) {
            old->Release();
            image.scaled.erase(old);
        }
    }
    image.scaled.push_back(std::move(made));
    return &image.scaled.back();
}

bool ClipTo(const SDL_Rect& r, const SDL_Rect& clip, SDL_Rect& out) { return SDL_IntersectRect(&r, &clip, &out); }

}  // namespace

const SpriteImage::Scaled* ScaledFor(SpriteImage& image, const SDL_Rect& srcIn, int w, int h, bool flipX, bool flipY) {
    if (!image.surface || w <= 0 || h <= 0 || w > 2048 || h > 2048) return nullptr;
    SDL_Rect src = srcIn, whole{0, 0, image.surface->w, image.surface->h};
    if (!SDL_IntersectRect(&src, &whole, &src)) return nullptr;
    uint64_t clock = Tick();
    for (auto& e : image.scaled) {
        if (e.turned || e.w != w || e.h != h || e.flipX != flipX || e.flipY != flipY || !SDL_RectEquals(&e.src, &src))
            continue;
        e.lastUse = clock;
        return &e;
    }
    SDL_Surface* in = image.surface;
    SpriteImage::Scaled made;
    made.w = w, made.h = h, made.src = src, made.flipX = flipX, made.flipY = flipY, made.lastUse = clock;
    if (w == in->w && h == in->h && SDL_RectEquals(&src, &whole) && !flipX && !flipY) {
        // Drawn at its own size (glyph runs, pixel-exact art): the image itself serves.
        made.surface = in;
        made.borrowed = true;
    } else {
        made.surface = NewSurface(w, h);
        if (!made.surface) return nullptr;
        if (w == src.w && h == src.h) {
            SDL_BlendMode old;
            SDL_GetSurfaceBlendMode(in, &old);
            SDL_SetSurfaceBlendMode(in, SDL_BLENDMODE_NONE);
            SDL_Rect to{0, 0, w, h};
            SDL_BlitSurface(in, &src, made.surface, &to);
            SDL_SetSurfaceBlendMode(in, old);
        } else if (SDL_SoftStretchLinear(in, &src, made.surface, nullptr) != 0) {
            SDL_SoftStretch(in, &src, made.surface, nullptr);
        }
        auto* px = static_cast<Uint32*>(made.surface->pixels);
        int pitch = made.surface->pitch / 4;
        if (flipX)
            for (int y = 0; y < h; ++y) std::reverse(px + y * pitch, px + y * pitch + w);
        if (flipY)
            for (int y = 0; y < h / 2; ++y)
                std::swap_ranges(px + y * pitch, px + y * pitch + w, px + (h - 1 - y) * pitch);
    }
    return Keep(image, std::move(made));
}

const SpriteImage::Scaled* TurnedFor(const DrawCmd& c) {
    SpriteImage& image = *c.image;
    float fx = c.dst.x - std::floor(c.dst.x), fy = c.dst.y - std::floor(c.dst.y);
    SpriteImage::TurnKey key{c.src, c.rotation, c.dst.w, c.dst.h, fx, fy, c.centre, c.flipX, c.flipY};
    uint64_t clock = Tick();
    for (auto& e : image.scaled) {
        if (!e.turned ||
            !(SpriteImage::TurnKey{e.src, e.rotation, e.dw, e.dh, e.fx, e.fy, e.centre, e.flipX, e.flipY} == key))
            continue;
        e.lastUse = clock;
        return &e;
    }
    // A turn seen once (an animated angle, a moving sprite) is drawn directly: a copy would be
    // made for nothing.
    auto seen = std::find(image.recentTurns.begin(), image.recentTurns.end(), key);
    if (seen == image.recentTurns.end()) {
        if (image.recentTurns.size() >= 16) image.recentTurns.erase(image.recentTurns.begin());
        image.recentTurns.push_back(key);
        return nullptr;
    }
    image.recentTurns.erase(seen);
    // The copy is sampled at the same place within a pixel as the screen, so it is drawn at a
    // whole-pixel offset and shows exactly what direct drawing shows.
    DrawCmd at = c;
    at.dst.x = fx, at.dst.y = fy;
    SDL_Rect box = TurnedBox(at);
    if (box.w <= 0 || box.h <= 0 || box.w > 2048 || box.h > 2048) return nullptr;
    SpriteImage::Scaled made;
    made.surface = NewSurface(box.w, box.h);
    if (!made.surface) return nullptr;
    SDL_FillRect(made.surface, nullptr, 0);
    TransformSoftware(box, at, made.surface, {box.x, box.y}, true);
    made.w = box.w, made.h = box.h, made.src = c.src, made.flipX = c.flipX, made.flipY = c.flipY;
    made.lastUse = clock;
    made.turned = true;
    made.rotation = c.rotation, made.dw = c.dst.w, made.dh = c.dst.h, made.fx = fx, made.fy = fy;
    made.centre = c.centre;
    made.offset = {box.x, box.y};
    return Keep(image, std::move(made));
}

namespace {

// The copy's pixels tinted by the colour, made on its second use in a row; nothing before.
SDL_Surface* TintedCopy(const SpriteImage::Scaled& src, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    uint32_t key = (uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a) ^ 0xFFFFFFFFu;  // 0: none
    if (src.tinted && src.tint == key) {
        src.tintUse = Tick();
        return src.tinted;
    }
    if (src.lastTint != key) {
        src.lastTint = key;
        return nullptr;
    }
    // Another tint of the same copy earlier in this frame still draws from it.
    if (src.tinted && src.tintUse > FrameStart()) return nullptr;
    if (!src.tinted) src.tinted = NewSurface(src.w, src.h);
    if (!src.tinted) return nullptr;
    auto in = Pixels(src.surface), out = Pixels(src.tinted);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            out.px[y * out.pitch + x] = TintPixel(in.px[y * in.pitch + x], r, g, b, a);
        }
    src.tint = key;
    src.tintUse = Tick();
    return src.tinted;
}

}  // namespace

namespace {

// A command made ready to draw: the clip in force where it draws and, for an image, the copy it
// blits and the pixels it blits from (the copy's own or its tinted ones), or nothing when it is
// sampled directly.
struct Blit {
    const SpriteImage::Scaled* src = nullptr;
    Surface from{};
    int x = 0, y = 0;  // where the copy's corner goes, in SDL rows
    bool plain = false;    // blended as the pixels stand, no tint left to apply
    bool skip = false;     // draws nothing this frame
    int top = 0, bottom = 0;  // the rows it may touch
    SDL_Rect clip{};
};

Blit ReadyBlit(const SpriteImage::Scaled& src, int x, int y, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    Blit blit;
    blit.src = &src, blit.from = Pixels(src.surface), blit.x = x, blit.y = y;
    blit.plain = r == 255 && g == 255 && b == 255 && a == 255, blit.skip = a == 0;
    blit.top = y, blit.bottom = y + src.h;
    if (!blit.plain && !blit.skip) {
        if (SDL_Surface* t = TintedCopy(src, r, g, b, a)) {
            // Tinted already: blended as it stands; opaque spans stay opaque at full alpha.
            blit.from = Pixels(t);
            blit.plain = true;
        }
    }
    return blit;
}

void ApplyClip(const DrawCmd& c, const SDL_Rect& full, SDL_Rect& clip) {
    if (c.rect.w < 0 || !SDL_IntersectRect(&c.rect, &full, &clip)) clip = c.rect.w < 0 ? full : SDL_Rect{0, 0, 0, 0};
}

// Blur and distortion read the pixels around the ones they write.
bool ReadsNeighbours(const DrawCmd& c) { return c.kind == DrawCmd::Kind::Blur || c.kind == DrawCmd::Kind::Distort; }

// The frame's commands made ready, kept between frames for their memory.
std::vector<Blit>& Blits() {
    static std::vector<Blit> blits;
    return blits;
}

// An image command's copy and tint, or the rows it may touch when it is sampled directly.
Blit ReadyImage(const DrawCmd& c) {
    if (c.rotation == 0 && c.rect.w > 0 && c.rect.h > 0) {
        if (auto* sc = ScaledFor(*c.image, c.src, c.rect.w, c.rect.h, c.flipX, c.flipY))
            return ReadyBlit(*sc, c.rect.x, c.rect.y, c.r, c.g, c.b, c.a);
    }
    if (auto* turned = TurnedFor(c)) {
        int x0 = static_cast<int>(std::floor(c.dst.x)), y0 = static_cast<int>(std::floor(c.dst.y));
        return ReadyBlit(*turned, x0 + turned->offset.x, y0 + turned->offset.y, c.r, c.g, c.b, c.a);
    }
    Blit blit;
    const SDL_Rect box = TurnedBox(c);
    blit.top = box.y, blit.bottom = box.y + box.h;
    return blit;
}

// Chooses each image command's copy and tint once for the frame, in the order they draw, so that
// drawing them band by band makes and drops no copy on the way; notes the clip each command
// draws within.
void ReadyCommands(const std::vector<DrawCmd>& cmds, const SDL_Rect& full) {
    auto& blits = Blits();
    blits.assign(cmds.size(), Blit{});
    FrameStart() = Clock();
    SDL_Rect clip = full;
    for (size_t i = 0; i < cmds.size(); ++i) {
        const DrawCmd& c = cmds[i];
        if (c.kind == DrawCmd::Kind::Clip) ApplyClip(c, full, clip);
        Blit& blit = blits[i];
        if (c.kind == DrawCmd::Kind::Image) {
            if (clip.w <= 0 || clip.h <= 0)
                blit.skip = true;
            else
                blit = ReadyImage(c);
        }
        blit.clip = clip;
    }
}

// The columns of a band's groups of rows that a later opaque write covers in every row, a bit
// each. What lies under them is left undrawn: the opaque write gives the same bytes whatever it
// covers. Groups of rows rather than rows keep the bookkeeping small beside the drawing.
constexpr int kGroupRows = 8;

class Covered {
public:
    void Reset(int width, int groups) {
        words_ = (width + 63) / 64;
        bits_.assign(static_cast<size_t>(words_) * groups, 0);
    }

    // Calls show(x0, x1) for each stretch of [x0, x1) in the group that nothing covers yet.
    template <class Show>
    void Uncovered(int group, int x0, int x1, Show&& show) const {
        const uint64_t* m = bits_.data() + static_cast<size_t>(group) * words_;
        for (int x = x0; x < x1;) {
            int w = x >> 6;
            uint64_t open = ~m[w] & (~0ull << (x & 63));
            while (!open) {
                if (++w << 6 >= x1) return;
                open = ~m[w];
            }
            const int a = (w << 6) + std::countr_zero(open);
            if (a >= x1) return;
            uint64_t shut = m[w] & (~0ull << (a & 63));
            while (!shut) {
                if (++w << 6 >= x1) {
                    show(a, x1);
                    return;
                }
                shut = m[w];
            }
            x = std::min((w << 6) + std::countr_zero(shut), x1);
            show(a, x);
        }
    }

    void Cover(int group, int x0, int x1) {
        uint64_t* m = bits_.data() + static_cast<size_t>(group) * words_;
        const int w0 = x0 >> 6, w1 = (x1 - 1) >> 6;
        const uint64_t first = ~0ull << (x0 & 63), last = ~0ull >> (63 - ((x1 - 1) & 63));
        if (w0 == w1) {
            m[w0] |= first & last;
            return;
        }
        m[w0] |= first;
        std::fill(m + w0 + 1, m + w1, ~0ull);
        m[w1] |= last;
    }

private:
    int words_ = 0;
    std::vector<uint64_t> bits_;
};

// Rows [y0, y1) of one group, columns [x0, x1), that one command draws.
struct Piece {
    enum class Kind : uint8_t { Image, Solid, Colour, Multiply, Turned };
    Kind kind;
    uint32_t cmd;  // the command's index, or kClearing for the black under everything
    int y0, y1, x0, x1;
};
constexpr uint32_t kClearing = 0xFFFFFFFFu;

// Row y of the blit's copy within screen columns [x0, x1), over the target.
void BlitRow(const Blit& blit, const DrawCmd& c, int y, int x0, int x1) {
    const SpriteImage::Scaled& src = *blit.src;
    const Surface dp = Pixels(Target().surface);
    const int row = y - blit.y, lo = x0 - blit.x, hi = x1 - blit.x;
    const Uint32* s = blit.from.px + row * blit.from.pitch + lo;
    Uint32* d = dp.px + y * dp.pitch + x0;
    const bool copyOpaque = blit.plain && c.a == 255;
    if (copyOpaque && src.opaque) {
        std::memcpy(d, s, sizeof(Uint32) * (hi - lo));
        return;
    }
    if (copyOpaque) {
        // Opaque runs are plain copies; the soft edges between them are mostly a pixel or two.
        for (uint32_t k = src.rowRuns[row]; k < src.rowRuns[row + 1]; ++k) {
            const auto& run = src.runs[k];
            const int r0 = std::max<int>(run.x, lo) - lo, r1 = std::min<int>(run.x + run.len, hi) - lo;
            if (r0 >= r1) continue;
            if (run.opaque)
                std::memcpy(d + r0, s + r0, sizeof(Uint32) * (r1 - r0));
            else if (r1 - r0 < 8)
                for (int i = r0; i < r1; ++i) d[i] = OverPixelPairs(s[i], d[i]);
            else
                BlendOver(s + r0, d + r0, r1 - r0);
        }
        return;
    }
    for (uint32_t k = src.rowSpans[row]; k < src.rowSpans[row + 1]; ++k) {
        const auto& span = src.spans[k];
        const int r0 = std::max<int>(span.x, lo) - lo, r1 = std::min<int>(span.x + span.len, hi) - lo;
        if (r0 >= r1) continue;
        if (blit.plain)
            BlendOver(s + r0, d + r0, r1 - r0);
        else
            BlendTinted(s + r0, d + r0, r1 - r0, c.r, c.g, c.b, c.a);
    }
}

// What a stretch of commands draws within a band, group of rows by group, less what a later
// opaque write covers: found last command first, drawn first command first.
class BandPieces {
public:
    // With clear, the screen's black goes under everything.
    void Gather(const std::vector<DrawCmd>& cmds, size_t begin, size_t end, const SDL_Rect& band, bool clear) {
        band_ = band;
        covered_.Reset(band.w, (band.h + kGroupRows - 1) / kGroupRows);
        pieces_.clear();
        const auto& blits = Blits();
        for (size_t i = end; i-- > begin;) {
            const DrawCmd& c = cmds[i];
            const uint32_t k = static_cast<uint32_t>(i);
            SDL_Rect a{};
            switch (c.kind) {
            case DrawCmd::Kind::Fill:
            case DrawCmd::Kind::Multiply: {
                if (!ClipTo(c.rect, blits[i].clip, a) || !ClipTo(a, band, a)) break;
                const auto kind = c.kind == DrawCmd::Kind::Multiply ? Piece::Kind::Multiply
                                  : c.a == 255                      ? Piece::Kind::Solid
                                                                    : Piece::Kind::Colour;
                ForGroups(a, [&](int g, int y0, int y1, bool whole) {
                    Add(kind, k, g, y0, y1, a.x, a.x + a.w);
                    if (kind == Piece::Kind::Solid && whole) covered_.Cover(g, a.x, a.x + a.w);
                });
                break;
            }
            case DrawCmd::Kind::Image: GatherImage(c, blits[i], k); break;
            default: break;
            }
        }
        if (clear)
            ForGroups(band, [&](int g, int y0, int y1, bool) { Add(Piece::Kind::Solid, kClearing, g, y0, y1, 0, band.w); });
    }

    void Draw(const std::vector<DrawCmd>& cmds) const {
        const Surface dp = Pixels(Target().surface);
        const auto& blits = Blits();
        for (auto p = pieces_.rbegin(); p != pieces_.rend(); ++p) {
            const int n = p->x1 - p->x0;
            if (p->cmd == kClearing) {
                for (int y = p->y0; y < p->y1; ++y) std::fill_n(dp.px + y * dp.pitch + p->x0, n, 0xFF000000u);
                continue;
            }
            const DrawCmd& c = cmds[p->cmd];
            switch (p->kind) {
            case Piece::Kind::Image:
                for (int y = p->y0; y < p->y1; ++y) BlitRow(blits[p->cmd], c, y, p->x0, p->x1);
                break;
            case Piece::Kind::Solid: {
                const Uint32 v = 0xFF000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
                for (int y = p->y0; y < p->y1; ++y) std::fill_n(dp.px + y * dp.pitch + p->x0, n, v);
                break;
            }
            case Piece::Kind::Colour:
                for (int y = p->y0; y < p->y1; ++y) BlendColour(dp.px + y * dp.pitch + p->x0, n, c.r, c.g, c.b, c.a);
                break;
            case Piece::Kind::Multiply:
                for (int y = p->y0; y < p->y1; ++y) MultiplyRun(dp.px + y * dp.pitch + p->x0, n, c.r, c.g, c.b);
                break;
            case Piece::Kind::Turned: {
                SDL_Rect a{};
                if (ClipTo(blits[p->cmd].clip, band_, a)) TransformSoftware(a, c, Target().surface, {0, 0}, false);
                break;
            }
            }
        }
    }

private:
    // Calls each(group, y0, y1, whole) for the rows [y0, y1) of rect (within the band) in each
    // group; whole when they are all the group's rows.
    template <class Each>
    void ForGroups(const SDL_Rect& rect, Each&& each) const {
        const int top = rect.y - band_.y, bottom = top + rect.h;
        for (int g = top / kGroupRows; g * kGroupRows < bottom; ++g) {
            const int g0 = g * kGroupRows, g1 = std::min(g0 + kGroupRows, band_.h);
            const int y0 = std::max(g0, top), y1 = std::min(g1, bottom);
            each(g, band_.y + y0, band_.y + y1, y0 == g0 && y1 == g1);
        }
    }

    // The parts of columns [x0, x1) of the group that nothing covers yet, drawn by command k in
    // rows [y0, y1).
    void Add(Piece::Kind kind, uint32_t k, int g, int y0, int y1, int x0, int x1) {
        covered_.Uncovered(g, x0, x1, [&](int u0, int u1) { pieces_.push_back({kind, k, y0, y1, u0, u1}); });
    }

    void GatherImage(const DrawCmd& c, const Blit& blit, uint32_t k) {
        SDL_Rect a{};
        if (blit.skip || blit.bottom <= band_.y || blit.top >= band_.y + band_.h || !ClipTo(blit.clip, band_, a))
            return;
        if (!blit.src) {
            // Sampled directly (a turn seen once): drawn whole, under what covers it.
            pieces_.push_back({Piece::Kind::Turned, k, band_.y, band_.y, 0, 0});
            return;
        }
        const SpriteImage::Scaled& src = *blit.src;
        const SDL_Rect area{blit.x, blit.y, src.w, src.h};
        if (!ClipTo(a, area, a)) return;
        // A plain copy covers at least the columns that are in each row's longest opaque run.
        const bool covers = blit.plain && c.a == 255;
        const int lo = a.x, hi = a.x + a.w;
        ForGroups(a, [&](int g, int y0, int y1, bool whole) {
            Add(Piece::Kind::Image, k, g, y0, y1, lo, hi);
            if (!covers || !whole) return;
            int x0 = lo, x1 = hi;
            for (int y = y0; y < y1 && x0 < x1; ++y) {
                const auto& core = src.cores[y - blit.y];
                x0 = std::max(x0, blit.x + core.x), x1 = std::min(x1, blit.x + core.x + core.len);
            }
            if (x0 < x1) covered_.Cover(g, x0, x1);
        });
    }

    SDL_Rect band_{};
    Covered covered_;
    std::vector<Piece> pieces_;
};

}  // namespace

void ClipToScreen(std::vector<DrawCmd>& cmds, int w, int h) {
    const SDL_Rect screen{0, 0, w, h};
    auto shows = [&](DrawCmd& c) {
        SDL_Rect in{};
        switch (c.kind) {
        case DrawCmd::Kind::Fill:
        case DrawCmd::Kind::Multiply:
            // A colour over a rectangle: the part on screen is all it draws.
            if (c.kind == DrawCmd::Kind::Fill && c.a == 0) return false;
            if (!SDL_IntersectRect(&c.rect, &screen, &in)) return false;
            c.rect = in;
            return true;
        case DrawCmd::Kind::Image: {
            if (c.a == 0) return false;
            // Upright images go to their whole-pixel rectangle, the rest (turned, or thinner
            // than a pixel) are sampled over the box of their exact place.
            const SDL_Rect box = TurnedBox(c);
            return SDL_IntersectRect(&c.rect, &screen, &in) || SDL_IntersectRect(&box, &screen, &in);
        }
        default: return true;
        }
    };
    cmds.erase(std::remove_if(cmds.begin(), cmds.end(), [&](DrawCmd& c) { return !shows(c); }), cmds.end());
}

void ExecuteSoftware(const std::vector<DrawCmd>& cmds) {
    auto& t = Target();
    SDL_Surface* s = t.surface;
    if (!s) return;
    const SDL_Rect full{0, 0, s->w, s->h};
    ReadyCommands(cmds, full);
    auto px = Pixels(s);
    static BandPieces pieces;
    // The frame is far larger than the processor's near caches: drawn a band of rows at a time,
    // every command over that band, the band's pixels stay near while they are blended again
    // and again. A blur or distortion reads around what it writes, so everything before it is
    // drawn first (and nothing after it hides what it reads).
    for (size_t begin = 0;;) {
        size_t end = begin;
        while (end < cmds.size() && !ReadsNeighbours(cmds[end])) ++end;
        for (int top = 0; top < s->h; top += kBandRows) {
            const SDL_Rect band{0, top, s->w, std::min(kBandRows, s->h - top)};
            pieces.Gather(cmds, begin, end, band, begin == 0);
            pieces.Draw(cmds);
        }
        if (end == cmds.size()) break;
        const DrawCmd& c = cmds[end];
        if (c.kind == DrawCmd::Kind::Blur)
            BlurPixels(px, c.rect, static_cast<int>(c.amount));
        else
            DistortPixels({px.px + c.rect.y * px.pitch + c.rect.x, px.pitch}, c.rect, c.amount, c.phase, c.rect.y);
        begin = end + 1;
    }
}

namespace {

// Reads a rectangle of what the renderer drew, changes it on the CPU and puts it back: the
// effects that need the drawn frame.
template <class Change>
void ThroughPixels(const SDL_Rect& a, Change change) {
    auto& t = Target();
    std::vector<Uint32> buf(static_cast<size_t>(a.w) * a.h);
    if (SDL_RenderReadPixels(t.renderer, &a, kPixelFormat, buf.data(), a.w * 4) != 0) return;
    change(Surface{buf.data(), a.w});
    SDL_Texture* tex = SDL_CreateTexture(t.renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, a.w, a.h);
    if (!tex) return;
    SDL_UpdateTexture(tex, nullptr, buf.data(), a.w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(t.renderer);
    SDL_RenderGetClipRect(t.renderer, &clip);
    SDL_RenderSetClipRect(t.renderer, nullptr);
    SDL_RenderCopy(t.renderer, tex, nullptr, &a);
    SDL_RenderSetClipRect(t.renderer, clipped ? &clip : nullptr);
    SDL_DestroyTexture(tex);
}

}  // namespace

void ExecuteTextured(const std::vector<DrawCmd>& cmds) {
    auto& t = Target();
    SDL_Renderer* R = t.renderer;
    if (!R) return;
    SDL_RenderSetClipRect(R, nullptr);
    SDL_SetRenderDrawBlendMode(R, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(R, 0, 0, 0, 255);
    SDL_RenderClear(R);
    for (auto& c : cmds) {
        switch (c.kind) {
        case DrawCmd::Kind::Clip: SDL_RenderSetClipRect(R, c.rect.w < 0 ? nullptr : &c.rect); break;
        case DrawCmd::Kind::Fill:
            SDL_SetRenderDrawBlendMode(R, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(R, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(R, &c.rect);
            break;
        case DrawCmd::Kind::Multiply:
            SDL_SetRenderDrawBlendMode(R, SDL_BLENDMODE_MOD);
            SDL_SetRenderDrawColor(R, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(R, &c.rect);
            break;
        case DrawCmd::Kind::Image: {
            SDL_Texture* tex = TextureFor(*c.image);
            if (!tex) break;
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
            if (c.rotation == 0 && flip == 0)
                SDL_RenderCopy(R, tex, &c.src, &c.rect);
            else if (c.rotation == 0)
                SDL_RenderCopyEx(R, tex, &c.src, &c.rect, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            else
                SDL_RenderCopyExF(R, tex, &c.src, &c.dst, c.rotation, &c.centre, static_cast<SDL_RendererFlip>(flip));
            break;
        }
        case DrawCmd::Kind::Blur:
            ThroughPixels(c.rect, [&](Surface s) {
                BlurPixels(s, {0, 0, c.rect.w, c.rect.h}, static_cast<int>(c.amount));
            });
            break;
        case DrawCmd::Kind::Distort:
            ThroughPixels(c.rect, [&](Surface s) { DistortPixels(s, c.rect, c.amount, c.phase, c.rect.y); });
            break;
        }
    }
}

SDL_Surface* FramePixels() {
    auto& t = Target();
    if (!t.surface) return nullptr;
    if (!t.textured) return t.surface;
    SDL_RenderFlush(t.renderer);
    if (t.frame && t.surfaceStale) {
        SDL_Texture* was = SDL_GetRenderTarget(t.renderer);
        SDL_SetRenderTarget(t.renderer, t.frame);
        SDL_RenderReadPixels(t.renderer, nullptr, kPixelFormat, t.surface->pixels, t.surface->pitch);
        SDL_SetRenderTarget(t.renderer, was);
    }
    t.surfaceStale = false;
    return t.surface;
}

}  // namespace eng::detail
