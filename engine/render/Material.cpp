/*
 * Turns a material's parameters into pixels by computing new images on the CPU and handing them to
 * Painter. DrawSprite picks the path by shader name: plain, glow or dissolve. The glow takes its
 * two images from a cache shared by all materials in this file, while the dissolve keeps one
 * finished picture inside the material itself. Both caches hold their inputs weakly and compare
 * the source image's version, so repeated draws with the same inputs skip the per-pixel work.
 * Tint, rotation and flips are applied at draw time and never force a rebuild.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/SdlContext.h"
#include "engine/render/Sprite.h"

namespace eng {
namespace {

// The glow's two images of a source image at one radius: the halo (white, its alpha the blurred
// coverage) and the image with its opaque black taken out. Made once per source and radius.
struct GlowImages {
    // Weak, so that a cached glow does not keep its source sprite alive.
    std::weak_ptr<Sprite> source;
    uint64_t version = 0;  // of the source's pixels
    int radius = -1;
    std::shared_ptr<Sprite> halo, body;
};

// Black counts as empty only at full alpha: black at alpha 0.5 stays in the body and adds 0.5 to
// the coverage.
bool IsEmpty(Color c) { return c.a <= 0 || (c.a >= 1 && c.r <= 0 && c.g <= 0 && c.b <= 0); }

// One box-blur pass along rows (dx 1) or columns, radius r, on a w x h field.
std::vector<float> BoxBlur(const std::vector<float>& in, int w, int h, int r, bool alongRows) {
    // Keeps a running sum of the window, so the cost per pixel does not grow with r. Samples
    // beyond the edge count as zero while the divisor stays 2r + 1, so coverage fades towards the
    // borders. With r = 1 the row 0, 0, 1, 0 becomes 0, 1/3, 1/3, 1/3.
    std::vector<float> out(in.size(), 0);
    int n = alongRows ? w : h, lines = alongRows ? h : w;
    // Maps a line and a position along it to the flat index, so one loop serves rows and columns.
    auto at = [&](int line, int i) { return alongRows ? line * w + i : i * w + line; };
    for (int line = 0; line < lines; ++line) {
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < n) sum += in[at(line, i)];
        for (int i = 0; i < n; ++i) {
            out[at(line, i)] = sum / static_cast<float>(2 * r + 1);
            // Slides the window on for the next pixel, after this one's output is written: i + r +
            // 1 enters and i - r leaves.
            if (int add = i + r + 1; add < n) sum += in[at(line, add)];
            if (int drop = i - r; drop >= 0) sum -= in[at(line, drop)];
        }
    }
    return out;
}

// Finds or builds the images for this sprite and radius. The reference points into the cache
// vector, so it holds only until the next call, which may erase or add entries. The sprite must
// not be null.
const GlowImages& GlowOf(const std::shared_ptr<Sprite>& sprite, int radius) {
    static std::vector<GlowImages> cache;
    std::erase_if(cache, [](const GlowImages& g) { return g.source.expired(); });
    uint64_t version = sprite->image() ? sprite->image()->version : 0;
    // A source whose pixels changed gets new images.
    std::erase_if(cache, [&](const GlowImages& g) { return g.source.lock() == sprite && g.version != version; });
    for (auto& g : cache)
        if (g.source.lock() == sprite && g.radius == radius) return g;
    int w = sprite->width(), h = sprite->height();
    std::vector<float> cover(static_cast<size_t>(w * h));
    std::vector<Color> body(cover.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = sprite->GetPixel(x, y);
            bool empty = IsEmpty(c);
            cover[static_cast<size_t>(y * w + x)] = empty ? 0.0f : c.a;
            body[static_cast<size_t>(y * w + x)] = empty ? Color::Clear() : c;
        }
    // Two box passes each way come close to a gaussian.
    for (int pass = 0; pass < 2 && radius > 0; ++pass)
        cover = BoxBlur(BoxBlur(cover, w, h, radius, true), w, h, radius, false);
    std::vector<Color> halo(cover.size());
    // Doubling makes up for the alpha lost in blurring: 0.3 becomes 0.6, and 0.5 or more becomes
    // fully opaque.
    for (size_t i = 0; i < cover.size(); ++i) halo[i] = {1, 1, 1, std::min(1.0f, cover[i] * 2)};
    GlowImages g;
    g.source = sprite;
    g.version = version;
    g.radius = radius;
    g.halo = Sprite::Create(w, h, halo);
    g.body = Sprite::Create(w, h, body);
    cache.push_back(std::move(g));
    return cache.back();
}

}  // namespace

std::shared_ptr<Material> Material::Create(const std::string& shader, const std::string& name) {
    auto m = std::make_shared<Material>();
    m->shader_ = shader;
    m->name_ = name.empty() ? shader : name;
    if (shader == kGlowShader) {
        m->SetFloat("_GlowSize", 1);
        m->SetFloat("_GlowStrength", 1);
        m->SetColor("_GlowColor", Color::White());
    }
    if (shader == kDissolveShader) {
        m->SetFloat("_FadeAmount", 0);
        m->SetFloat("_EdgeWidth", 0.06f);
        m->SetColor("_EdgeColor", {1, 0.55f, 0.15f, 1});
    }
    return m;
}

// The dissolve picture is not copied; the clone builds its own on its first dissolve draw.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>();
    m->name_ = name_;
    m->shader_ = shader_;
    m->floats_ = floats_;
    m->colors_ = colors_;
    m->textures_ = textures_;
    m->offsets_ = offsets_;
    return m;
}

std::shared_ptr<Sprite> Material::GetTexture(const std::string& param) const {
    auto it = textures_.find(param);
    return it == textures_.end() ? nullptr : it->second;
}

Vec2 Material::GetTextureOffset(const std::string& param) const {
    auto it = offsets_.find(param);
    return it == offsets_.end() ? Vec2{} : it->second;
}

void Material::DrawDissolved(const std::shared_ptr<Sprite>& sprite, Rect dst, Color color, float rotation, Vec2 pivot,
                             bool flipX, bool flipY) const {
    std::shared_ptr<Sprite> noise = GetTexture("_FadeTex");
    if (!noise || noise->width() <= 0 || noise->height() <= 0) {
        Painter::DrawSprite(*sprite, std::nullopt, dst, color, rotation, pivot, flipX, flipY);
        return;
    }
    const float amount = GetFloat("_FadeAmount");
    const Vec2 off = GetTextureOffset("_FadeTex");
    const Color edge = GetColor("_EdgeColor");
    const uint64_t version = sprite->image() ? sprite->image()->version : 0;
    DissolveCache& c = dissolve_;
    // A null image means nothing has been built yet. Only one picture is kept, so one material
    // dissolving two sprites in turn rebuilds at every switch; a Clone for each drawer avoids
    // that.
    const bool same = c.image && c.source.lock() == sprite && c.noise.lock() == noise && c.version == version &&
                      c.amount == amount && c.offset.x == off.x && c.offset.y == off.y && c.edge.r == edge.r &&
                      c.edge.g == edge.g && c.edge.b == edge.b && c.edge.a == edge.a;
    if (!same) {
        const int w = sprite->width(), h = sprite->height(), nw = noise->width(), nh = noise->height();
        const float band = std::max(0.0f, GetFloat("_EdgeWidth"));
        // Keeps the fractional part, for negative values too: -0.25 becomes 0.75.
        auto wrap = [](float v) { return v - std::floor(v); };
        std::vector<Color> px(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color p = sprite->GetPixel(x, y);
                // Samples at the pixel's centre. With w = 4, x = 2 and an offset of 0.75, 0.625 +
                // 0.75 wraps to 0.375, which is column 3 of a noise 8 wide.
                const float u = wrap((x + 0.5f) / static_cast<float>(w) + off.x);
                const float v = wrap((y + 0.5f) / static_cast<float>(h) + off.y);
                // The min guards against rounding: a tiny negative input can wrap to exactly 1,
                // which would index one past the last column.
                const int nx = std::min(nw - 1, static_cast<int>(u * static_cast<float>(nw)));
                const int ny = std::min(nh - 1, static_cast<int>(v * static_cast<float>(nh)));
                const float n = noise->GetPixel(nx, ny).r;
                // With amount 0.4 and band 0.06, noise 0.3 is hidden, 0.43 takes the edge colour
                // and 0.5 keeps the sprite's pixel. The test for amount > 0 keeps an untouched
                // sprite free of glowing pixels where the noise is below the band.
                if (n < amount) {
                    p = Color::Clear();
                } else if (amount > 0 && n < amount + band) {
                    // Multiplying by the pixel's own alpha keeps transparent parts of the sprite
                    // from lighting up.
                    p = {edge.r, edge.g, edge.b, p.a * edge.a};
                }
                px[static_cast<size_t>(y * w + x)] = p;
            }
        c.source = sprite;
        c.noise = noise;
        c.version = version;
        c.amount = amount;
        c.offset = off;
        c.edge = edge;
        c.image = Sprite::Create(w, h, px);
    }
    Painter::DrawSprite(*c.image, std::nullopt, dst, color, rotation, pivot, flipX, flipY);
}

float Material::GetFloat(const std::string& param) const {
    auto it = floats_.find(param);
    return it == floats_.end() ? 0.0f : it->second;
}

// An unset colour reads as white, not as zero like an unset float.
Color Material::GetColor(const std::string& param) const {
    auto it = colors_.find(param);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::DrawSprite(const std::shared_ptr<Sprite>& sprite, Rect dst, Color color, float rotation, Vec2 pivot,
                          bool flipX, bool flipY) const {
    if (!sprite) return;
    if (shader_ == kDissolveShader && sprite->width() > 0 && sprite->height() > 0) {
        DrawDissolved(sprite, dst, color, rotation, pivot, flipX, flipY);
        return;
    }
    // Any other shader name draws plainly, and so does a sprite without area.
    if (shader_ != kGlowShader || sprite->width() <= 0 || sprite->height() <= 0) {
        Painter::DrawSprite(*sprite, std::nullopt, dst, color, rotation, pivot, flipX, flipY);
        return;
    }
    // Rounded to whole pixels, since the radius is part of the cache key: 0.25 gives 3, 7 is held
    // at 64, and a negative size gives 0, which skips the blur.
    int radius = std::clamp(static_cast<int>(std::lround(GetFloat("_GlowSize") * 10)), 0, 64);
    const GlowImages& g = GlowOf(sprite, radius);
    Color tint = GetColor("_GlowColor");
    // The halo takes the draw colour's alpha, so it fades together with the sprite, but not its
    // red, green and blue.
    tint.a *= std::clamp(GetFloat("_GlowStrength"), 0.0f, 1.0f) * color.a;
    // The halo goes first so that the body covers it; both use the same rectangle and transform to
    // stay aligned.
    Painter::DrawSprite(*g.halo, std::nullopt, dst, tint, rotation, pivot, flipX, flipY);
    Painter::DrawSprite(*g.body, std::nullopt, dst, color, rotation, pivot, flipX, flipY);
}

}  // namespace eng
