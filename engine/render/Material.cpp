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
    std::weak_ptr<Sprite> source;
    uint64_t version = 0;  // of the source's pixels
    int radius = -1;
    std::shared_ptr<Sprite> halo, body;
};

bool IsEmpty(Color c) { return c.a <= 0 || (c.a >= 1 && c.r <= 0 && c.g <= 0 && c.b <= 0); }

// One box-blur pass along rows (dx 1) or columns, radius r, on a w x h field.
std::vector<float> BoxBlur(const std::vector<float>& in, int w, int h, int r, bool alongRows) {
    std::vector<float> out(in.size(), 0);
    int n = alongRows ? w : h, lines = alongRows ? h : w;
    auto at = [&](int line, int i) { return alongRows ? line * w + i : i * w + line; };
    for (int line = 0; line < lines; ++line) {
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < n) sum += in[at(line, i)];
        for (int i = 0; i < n; ++i) {
            out[at(line, i)] = sum / static_cast<float>(2 * r + 1);
            if (int add = i + r + 1; add < n) sum += in[at(line, add)];
            if (int drop = i - r; drop >= 0) sum -= in[at(line, drop)];
        }
    }
    return out;
}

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
    return m;
}

float Material::GetFloat(const std::string& param) const {
    auto it = floats_.find(param);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& param) const {
    auto it = colors_.find(param);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::DrawSprite(const std::shared_ptr<Sprite>& sprite, Rect dst, Color color, float rotation, Vec2 pivot,
                          bool flipX, bool flipY) const {
    if (!sprite) return;
    if (shader_ != kGlowShader || sprite->width() <= 0 || sprite->height() <= 0) {
        Painter::DrawSprite(*sprite, std::nullopt, dst, color, rotation, pivot, flipX, flipY);
        return;
    }
    int radius = std::clamp(static_cast<int>(std::lround(GetFloat("_GlowSize") * 10)), 0, 64);
    const GlowImages& g = GlowOf(sprite, radius);
    Color tint = GetColor("_GlowColor");
    tint.a *= std::clamp(GetFloat("_GlowStrength"), 0.0f, 1.0f) * color.a;
    Painter::DrawSprite(*g.halo, std::nullopt, dst, tint, rotation, pivot, flipX, flipY);
    Painter::DrawSprite(*g.body, std::nullopt, dst, color, rotation, pivot, flipX, flipY);
}

}  // namespace eng
