/*
 * Loads, generates and edits sprites, and keeps those loaded by path in one process-wide cache. A
 * load returns the cached sprite or decodes a PNG, falls back to a drawn placeholder, stores the
 * result and then trims the cache to its byte limit. Pixels live in an SDL surface of one fixed
 * 32-bit format; the GPU texture and the scaled copies are derived from it, so a pixel edit
 * discards them. Textures are tied to the renderer generation held in the shared render target,
 * which decides whether one may still be used or destroyed.
 */
#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SdlContext.h"

namespace eng {

namespace detail {

namespace {
// One counter serves all images, so a version is not repeated even when a new image takes the
// address of a freed one. The first value is 1.
uint64_t NextVersion() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

SpriteImage::SpriteImage() : version(NextVersion()) {}

// Has to follow a write to the surface's pixels: the new version marks the image as different, and
// the texture and scaled copies made from the old pixels go.
void SpriteImage::Changed() {
    version = NextVersion();
    if (texture && textureGeneration == Target().generation) SDL_DestroyTexture(texture);
    texture = nullptr;
    DropScaled();
}

void SpriteImage::Scaled::Release() {
    // A borrowed surface belongs to someone else, so only the entry's own is freed. Nulling both
    // pointers makes a second call harmless.
    if (!borrowed) SDL_FreeSurface(surface);
    if (tinted) SDL_FreeSurface(tinted);
    surface = tinted = nullptr;
}

void SpriteImage::DropScaled() {
    for (auto& e : scaled) e.Release();
    scaled.clear();
}

SpriteImage::~SpriteImage() {
    DropScaled();
    // A texture of a renderer that was replaced is already gone with that renderer.
    if (texture && textureGeneration == Target().generation) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
}

RenderTarget& Target() {
    static RenderTarget t;
    return t;
}

SDL_Texture* TextureFor(SpriteImage& image) {
    auto& t = Target();
    if (!t.renderer || !image.surface) return nullptr;
    if (image.texture && image.textureGeneration == t.generation) return image.texture;
    // A texture left from an earlier generation is overwritten, not destroyed, because its
    // renderer took it along. If creation fails the pointer is null, so the next call tries again.
    image.texture = SDL_CreateTextureFromSurface(t.renderer, image.surface);
    image.textureGeneration = t.generation;
    if (image.texture) {
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
        // Scaled the way the software path scales its copies.
        SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
    }
    return image.texture;
}

SDL_Surface* NewSurface(int w, int h) {
    // Sizes below 1 become 1, so a 0x0 request still yields a one-pixel surface.
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, kPixelFormat);
}

}  // namespace detail

namespace {

// Fights draw from a few hundred small sprites (icons, tiles, enemies: 64x64 to 128x160, under
// 80 kB each) that the boot loads ahead so that no fight frame decodes one; what grows past them
// are one-off pictures (stories, scenes, 620x340, near 1 MB each with their scaled copies). This
// keeps every fight sprite and a few pictures, and a run within its memory budget.
constexpr size_t kCacheLimitBytes = 24u << 20;

struct Cached {
    std::shared_ptr<Sprite> sprite;
    // The cache clock's value at the last load of this path, hit or miss; it counts loads, not
    // time.
    uint64_t lastLoad = 0;
};

struct SpriteCache {
    std::map<std::string, Cached> sprites;
    uint64_t clock = 0;
    size_t limit = kCacheLimitBytes;
};

SpriteCache& Cache() {
    static SpriteCache c;
    return c;
}

size_t SurfaceBytes(const SDL_Surface* s) { return s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0; }

// The pixels an image keeps: its own and its scaled copies'.
size_t ImageBytes(const detail::SpriteImage* image) {
    if (!image) return 0;
    size_t bytes = SurfaceBytes(image->surface);
    for (const auto& e : image->scaled) {
        // Borrowed surfaces are left out, as their memory is not this entry's.
        if (!e.borrowed) bytes += SurfaceBytes(e.surface);
        bytes += SurfaceBytes(e.tinted);
        bytes += (e.runs.size() + e.spans.size() + e.cores.size()) * sizeof(e.runs[0]) +
                 (e.rowRuns.size() + e.rowSpans.size()) * sizeof(e.rowRuns[0]);
    }
    return bytes;
}

// Over the limit, drops sprites only the cache holds, those that cost most to keep first: their
// bytes times the loads since their last. A one-off picture goes long before a small sprite fights
// use again, and a larger sprite asked for every turn (a card's background) stays while pictures
// and the sprites nothing has asked for in a long while make room. A held sprite stays, so a path
// keeps one sprite while anything draws it.
void Trim(SpriteCache& cache) {
    struct Spare {
        double cost;
        uint64_t lastLoad;
        std::map<std::string, Cached>::iterator at;
        size_t bytes;
    };
    std::vector<Spare> spare;
    size_t total = 0;
    for (auto it = cache.sprites.begin(); it != cache.sprites.end(); ++it) {
        const size_t bytes = ImageBytes(it->second.sprite->image());
        total += bytes;
        // A count of 1 means only the cache's own pointer is left. Held sprites still add to the
        // total, so the cache can stay over its limit when they alone exceed it.
        if (it->second.sprite.use_count() == 1) {
            // A 1 MB picture last loaded 3 loads ago costs about 3 million, an 80 kB sprite idle
            // for 30 loads 2.4 million, so the picture goes first.
            const double idle = static_cast<double>(cache.clock - it->second.lastLoad);
            spare.push_back({static_cast<double>(bytes) * idle, it->second.lastLoad, it, bytes});
        }
    }
    if (total <= cache.limit) return;
    std::sort(spare.begin(), spare.end(), [](const Spare& a, const Spare& b) {
        return a.cost != b.cost ? a.cost > b.cost : a.lastLoad < b.lastLoad;
    });
    for (const Spare& s : spare) {
        if (total <= cache.limit) break;
        total -= s.bytes;
        // Erasing from a std::map leaves iterators to other entries valid, so those saved in the
        // list can still be used.
        cache.sprites.erase(s.at);
    }
}

uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    // Bytes are taken as unsigned, so non-ASCII paths hash alike whether char is signed or not;
    // the product wraps at 32 bits.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

SDL_Color HsvToRgb(float h, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {Uint8((r + m) * 255), Uint8((g + m) * 255), Uint8((b + m) * 255), 255};
}

// The last word of a path: what follows the last separator.
std::string LastWord(const std::string& path) {
    std::string p = path;
    while (!p.empty() && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    auto cut = p.find_last_of("/\\");
    std::string word = cut == std::string::npos ? p : p.substr(cut + 1);
    auto dot = word.rfind('.');
    // A leading dot is not an extension: "a/fire.png" gives "fire", but ".png" stays whole.
    if (dot != std::string::npos && dot > 0) word = word.substr(0, dot);
    // RenderLine returns nothing for empty text, so "?" gives such a path a label too.
    return word.empty() ? "?" : word;
}

SDL_Surface* MakePlaceholder(const std::string& path) {
    constexpr int kSize = 128;
    SDL_Surface* s = detail::NewSurface(kSize, kSize);
    if (!s) return nullptr;
    uint32_t h = Hash(path);
    // Hue, saturation (0.45 to 0.64) and shape come from the path's hash alone, so a path looks
    // the same in each run.
    SDL_Color col = HsvToRgb(static_cast<float>(h % 360), 0.45f + (h >> 9) % 20 / 100.0f, 0.85f);
    Uint32 fill = SDL_MapRGBA(s->format, col.r, col.g, col.b, 255);
    Uint32 edge = SDL_MapRGBA(s->format, col.r / 2, col.g / 2, col.b / 2, 255);
    int shape = (h >> 16) % 3;  // 0 square, 1 circle, 2 diamond
    SDL_LockSurface(s);
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSize; ++x) {
            // Measured from pixel centres. On the square, x = 3 gives 60.5 / 64 = 0.945, edge, and
            // x = 4 gives 0.93 rounded up from 0.9297, fill: a border 4 pixels wide.
            float dx = std::fabs(x + 0.5f - kSize / 2.0f), dy = std::fabs(y + 0.5f - kSize / 2.0f);
            float d;  // 0 at the centre, 1 on the outline
            if (shape == 0)
                d = std::max(dx, dy) / (kSize / 2.0f);
            else if (shape == 1)
                d = std::sqrt(dx * dx + dy * dy) / (kSize / 2.0f);
            else
                d = (dx + dy) / (kSize / 2.0f);
            row[x] = d > 1 ? 0 : (d > 0.93f ? edge : fill);
        }
    }
    SDL_UnlockSurface(s);

    TTF_Font* font = detail::OpenFont("", 28, true);
    if (font) {
        std::string word = LastWord(path);
        if (SDL_Surface* text = detail::RenderLine(font, word)) {
            float lum = 0.299f * col.r + 0.587f * col.g + 0.114f * col.b;
            Uint8 ink = lum > 140 ? 20 : 245;
            // RenderLine draws in white, so the colour mod turns the text into exactly this ink.
            SDL_SetSurfaceColorMod(text, ink, ink, ink);
            // Shapes narrow towards the edges, so the label keeps to the middle part.
            float maxW = kSize * (shape == 0 ? 0.9f : 0.68f);
            // Long words shrink but short ones are not enlarged. A 230-pixel word on a square gets
            // 115.2 / 230, about 0.5, and starts at x = 6.
            float scale = std::min(1.0f, maxW / text->w);
            SDL_Rect dst{int(kSize / 2 - text->w * scale / 2), int(kSize / 2 - text->h * scale / 2),
                         int(text->w * scale), int(text->h * scale)};
            SDL_BlitScaled(text, nullptr, s, &dst);
            SDL_FreeSurface(text);
        }
    }
    return s;
}

}  // namespace

// Defined here because the header only forward-declares SpriteImage, and unique_ptr needs the
// complete type to delete it.
Sprite::~Sprite() = default;

int Sprite::width() const { return image_ && image_->surface ? image_->surface->w : 0; }
int Sprite::height() const { return image_ && image_->surface ? image_->surface->h : 0; }

Color Sprite::GetPixel(int x, int y) const {
    SDL_Surface* s = image_ ? image_->surface : nullptr;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::Clear();
    SDL_LockSurface(s);
    // The pitch is in bytes and may include padding, so the row is found on a byte pointer before
    // the cast to pixels.
    Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.sprites.find(resourcePath); it != cache.sprites.end()) {
        it->second.lastLoad = ++cache.clock;
        return it->second.sprite;
    }
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Sprite> sp(new Sprite());
    sp->path_ = resourcePath;
    sp->image_ = std::make_unique<detail::SpriteImage>();
    if (auto file = Resources::Resolve(resourcePath, {".png", ""}); file && file->extension() == ".png") {
        if (SDL_Surface* raw = IMG_Load(file->string().c_str())) {
            // Converting to the common format is what lets GetPixel and SetPixel treat a pixel as
            // one Uint32.
            sp->image_->surface = SDL_ConvertSurfaceFormat(raw, detail::kPixelFormat, 0);
            SDL_FreeSurface(raw);
        }
        if (!sp->image_->surface) Log::Error("Sprite: cannot read " + file->string() + ": " + IMG_GetError());
    }
    if (!sp->image_->surface) {
        sp->placeholder_ = true;
        // The placeholder is cached like an image, so a PNG added later shows only once this entry
        // has left the cache.
        sp->image_->surface = MakePlaceholder(resourcePath);
    }
    if (sp->image_->surface) SDL_SetSurfaceBlendMode(sp->image_->surface, SDL_BLENDMODE_BLEND);
    cache.sprites[resourcePath] = {sp, ++cache.clock};
    // The local pointer still holds the new sprite, so this trim cannot drop it.
    Trim(cache);
    return sp;
}

std::shared_ptr<Sprite> Sprite::Solid(int width, int height, Color color) {
    return Create(width, height, std::vector<Color>(static_cast<size_t>(std::max(0, width * height)), color));
}

std::shared_ptr<Sprite> Sprite::Create(int width, int height, const std::vector<Color>& pixels) {
    std::shared_ptr<Sprite> sp(new Sprite());
    sp->path_ = "(generated)";
    sp->image_ = std::make_unique<detail::SpriteImage>();
    sp->image_->surface = detail::NewSurface(width, height);
    if (SDL_Surface* s = sp->image_->surface) {
        SDL_FillRect(s, nullptr, 0);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (size_t i = static_cast<size_t>(y * s->w + x); i < pixels.size()) sp->SetPixel(x, y, pixels[i]);
    }
    return sp;
}

std::shared_ptr<Sprite> Sprite::CopyPixels(int x, int y, int w, int h) const {
    // Cuts only the right and bottom; pixels left of or above the image come from GetPixel as
    // clear.
    w = std::max(0, std::min(w, width() - x));
    h = std::max(0, std::min(h, height() - y));
    std::vector<Color> pixels(static_cast<size_t>(w * h));
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) pixels[static_cast<size_t>(row * w + col)] = GetPixel(x + col, y + row);
    auto copy = Create(w, h, pixels);
    // Pivot and border are not carried over; the copy has the defaults.
    copy->SetPixelsPerUnit(pixelsPerUnit_);
    return copy;
}

void Sprite::SetPixel(int x, int y, Color c) {
    SDL_Surface* s = image_ ? image_->surface : nullptr;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    // Rounds to the nearest byte: 0.5 becomes 128, which GetPixel reads back as about 0.502.
    auto b = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    SDL_LockSurface(s);
    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
        SDL_MapRGBA(s->format, b(c.r), b(c.g), b(c.b), b(c.a));
    SDL_UnlockSurface(s);
    image_->Changed();
}

std::shared_ptr<Sprite> Sprite::White() {
    static std::shared_ptr<Sprite> white = [] {
        auto s = Solid(4, 4, Color::White());
        // Four pixels at 4 per unit make the square one world unit wide.
        s->SetPixelsPerUnit(4);
        return s;
    }();
    return white;
}

// Sprites held elsewhere live on, but the next load of their path makes a separate one.
void Sprite::ClearCache() { Cache().sprites.clear(); }

Sprite::CacheUse Sprite::CacheStats() {
    CacheUse use;
    for (const auto& [path, c] : Cache().sprites) {
        const size_t bytes = ImageBytes(c.sprite->image());
        ++use.sprites;
        use.bytes += bytes;
        if (c.sprite.use_count() > 1) ++use.held, use.heldBytes += bytes;
    }
    return use;
}

void Sprite::SetCacheLimit(size_t bytes) {
    Cache().limit = bytes ? bytes : kCacheLimitBytes;
    // Applies the new limit at once; otherwise only a load that misses the cache trims, so scaled
    // copies made since then go uncounted until one does.
    Trim(Cache());
}

}  // namespace eng
