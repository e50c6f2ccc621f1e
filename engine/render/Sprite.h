#pragma once
// Sprites by resource path. A path with a PNG under the assets root loads that image; any other
// path gets a generated placeholder (a shape in a colour derived from the path with the path's
// last word written on it), so every screen is readable before its art exists.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

namespace detail {
struct SpriteImage;
}

class Sprite {
public:
    // Cached by path; the same sprite on every call until ClearCache.
    static std::shared_ptr<Sprite> Load(const std::string& resourcePath);
    // A plain white square (images and particles without a sprite).
    static std::shared_ptr<Sprite> White();
    // A sprite of one colour and size, never cached (tests, generated art).
    static std::shared_ptr<Sprite> Solid(int width, int height, Color color);
    // A sprite from pixels, rows from the top; missing pixels are clear. Never cached.
    static std::shared_ptr<Sprite> Create(int width, int height, const std::vector<Color>& pixels);
    static void ClearCache();
    // What the cache holds: its sprites and the bytes of their pixels with the scaled copies
    // drawn from them; held are those something besides the cache still has.
    struct CacheUse {
        size_t sprites = 0, held = 0;
        size_t bytes = 0, heldBytes = 0;
    };
    static CacheUse CacheStats();
    // Past this many bytes a load drops cached sprites nothing else holds, the largest and
    // longest unused first (by bytes times the loads since their last); 0 sets the default back.
    static void SetCacheLimit(size_t bytes);

    ~Sprite();
    const std::string& path() const { return path_; }
    bool isPlaceholder() const { return placeholder_; }
    int width() const;
    int height() const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) {
        if (ppu > 0) pixelsPerUnit_ = ppu;
    }
    // Size in world units at scale 1.
    Vec2 size() const { return {width() / pixelsPerUnit_, height() / pixelsPerUnit_}; }
    // Normalized pivot, (0, 0) bottom-left; the centre by default.
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    // Borders in pixels that sliced images keep unscaled: left, bottom, right, top.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    Border border() const { return border_; }
    void SetBorder(Border b) { border_ = b; }
    // The colour of a pixel, x from the left and y from the top.
    Color GetPixel(int x, int y) const;
    // A new sprite of the pixels in the rectangle (x, y from the top-left), cut to this image;
    // its pivot is the centre.
    std::shared_ptr<Sprite> CopyPixels(int x, int y, int w, int h) const;
    void SetPixel(int x, int y, Color c);

    detail::SpriteImage* image() const { return image_.get(); }

private:
    Sprite() = default;
    std::string path_;
    bool placeholder_ = false;
    float pixelsPerUnit_ = 100;
    Vec2 pivot_{0.5f, 0.5f};
    Border border_;
    std::unique_ptr<detail::SpriteImage> image_;
};

}  // namespace eng
