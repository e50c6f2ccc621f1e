#pragma once
// The UI: canvases in screen space scaled from a reference resolution, rect transforms, and
// the graphics drawn in hierarchy order (later siblings over earlier ones). Canvas units are
// screen pixels divided by the canvas's scale factor, (0, 0) at the screen's bottom-left.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/TextStyle.h"

namespace eng {

class Camera;
class Canvas;
class Material;
class Sprite;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // The rect transform of an object, added when it has none.
    static RectTransform* Of(GameObject* go);

    // The rectangle in its own space, the pivot at (0, 0).
    Rect rect() const;
    Vec2 size() const {
        Rect r = rect();
        return {r.w, r.h};
    }
    // Where it lies on its canvas, in canvas units, and on the screen, in pixels.
    Rect canvasRect() const;
    Rect screenRect() const;
    RectTransform* parentRect() const;
    Canvas* rootCanvas() const;

    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors at the corners, no size difference, no offset.
    void Stretch();

    // Canvas point = offset + scale * local point.
    struct ToCanvas {
        Vec2 offset;
        Vec2 scale{1, 1};
    };
    ToCanvas toCanvas() const;

    // The same as rect(), toCanvas() and canvasRect(), given the parent's (as its rect() and
    // toCanvas() give them, or the screen's for an object with no rect transform above it):
    // a walk down a canvas places each object once instead of again for every descendant.
    // Not for the root canvas's own transform, which the canvas itself sizes.
    Rect RectIn(Vec2 parentSize) const;
    // size(), given the parent's size as its size() gives it (a root canvas keeps its own).
    Vec2 SizeIn(Vec2 parentSize) const;
    ToCanvas ToCanvasIn(const ToCanvas& parent, const Rect& parentRect) const;
    static Rect CanvasRectOf(const ToCanvas& t, const Rect& r);

private:
    friend class Canvas;
    void Place(ToCanvas& t, Rect& r) const;
    // What the walks up the tree find, asked many times a frame: kept while the tree holds.
    struct Links {
        uint64_t version = ~uint64_t{0};
        const Canvas* own = nullptr;  // on this object
        bool canvasAbove = false;     // on an object above this one
        bool ownIsRoot = false;       // own, with no canvas above it
        RectTransform* parent = nullptr;
        Canvas* root = nullptr;  // the topmost canvas from this object up
    };
    const Links& links() const;
    mutable Links links_;
};

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f;  // 0 width, 1 height, between: blended
    // ScaleWithScreenSize: the least height in canvas units on a landscape screen (wider than
    // tall), for screens laid out for a portrait height: they show whole at a smaller scale
    // instead of cut off at the top and bottom. 0: no least height.
    float minHeight = 0;
    float constantScale = 1;          // ConstantPixelSize
    int sortingOrder = 0;
    Camera* worldCamera = nullptr;  // only for conversions; canvases draw over every camera

    void Awake() override;
    float scaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 size() const;
    bool isRootCanvas() const;

    // Runs layout groups and size fitters on every canvas now (done before drawing and input).
    static void ForceUpdateCanvases();

private:
    // ScaleWithScreenSize's factor, from the screen and the settings it was last worked out for.
    struct Scaled {
        int width = 0, height = 0;
        Vec2 reference;
        float match = 0, minHeight = 0;
        float k = 1;
        bool made = false;
        bool Same(const Scaled& o) const {
            return width == o.width && height == o.height && reference == o.reference && match == o.match &&
                   minHeight == o.minHeight;
        }
    };
    float ScaleWithScreen() const;
    mutable Scaled scaled_;
};

// Fades and disables what is below it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the graphics below it to its rectangle, for drawing and ray casts.
class RectMask2D : public Component {};

struct UIDrawContext {
    Rect screen;  // the graphic's rectangle in pixels
    float alpha;  // of its canvas groups
    float scale;  // the canvas's scale factor
    // The scale of the rect transforms from the canvas down to the graphic: a text scaled with
    // its parents is drawn that much larger, as its box is.
    float localScale = 1;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void Awake() override;
    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The preferred size in canvas units for layout groups; nothing of its own by default.
    virtual Vec2 preferredSize() const { return {}; }
    virtual void Draw(const UIDrawContext& ctx) = 0;

    // The tint a selectable puts over the colour for its state.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

protected:
    Color DrawColor(float alpha) const;

private:
    Color stateTint_ = Color::White();
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    std::shared_ptr<Sprite> sprite;          // a plain rectangle of the colour when unset
    std::shared_ptr<Sprite> overrideSprite;  // shown in place of sprite when set (button states)
    std::shared_ptr<Material> material;      // simple images only; none draws plainly
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    float fillAmount = 1;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // sliced borders are divided by it

    void SetSprite(const std::string& resourcePath);
    // The image's material made its own: on the first call (and after a new material is set) a
    // copy replaces the shared one, so its parameters change on this image alone. Null without
    // a material.
    Material* OwnMaterial();
    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();
    Vec2 preferredSize() const override;
    void Draw(const UIDrawContext& ctx) override;

private:
    // Not copied: a copy of the image shares the material until it asks for its own.
    struct OwnedMaterial {
        std::weak_ptr<Material> ptr;
        OwnedMaterial() = default;
        OwnedMaterial(const OwnedMaterial&) {}
        OwnedMaterial& operator=(const OwnedMaterial&) { return *this; }
    };
    OwnedMaterial ownMaterial_;
};

class Text : public Graphic {
public:
    // Overflow shows every line; Page cuts the lines into pages that fit the rect's height
    // (at least one line a page) and shows page pageToDisplay.
    enum class OverflowMode { Overflow, Page };
    std::string text;
    float fontSize = 24;  // canvas units
    TextStyle style;      // font, bold, alignment, wrap, rich text; size and colour come from above
    OverflowMode overflowMode = OverflowMode::Overflow;
    int pageToDisplay = 1;          // 1-based; clamped to the pages there are
    int maxVisibleCharacters = -1;  // characters shown, counted from the start; negative: all

    struct PageInfo {
        int firstLine = 0, lineCount = 0;
        int firstCharacterIndex = 0;
        int lastCharacterIndex = -1;  // -1 on a page without characters at the text's start
    };
    // The layout of the text as it stands: characters (code points, tags left out; see
    // TextLayoutInfo) and pages (one page in Overflow mode). Made when asked after the text,
    // its size, style or rect changed; a reader waiting one frame after setting the text
    // always finds it ready.
    struct TextInfo {
        std::vector<char32_t> characters;
        std::vector<PageInfo> pages;
        int characterCount() const { return static_cast<int>(characters.size()); }
        int pageCount() const { return static_cast<int>(pages.size()); }
        // The character at an index of the laid-out text; 0 outside it.
        char32_t characterAt(int index) const {
            return index >= 0 && index < characterCount() ? characters[static_cast<size_t>(index)] : 0;
        }
    };
    const TextInfo& textInfo() const;

    Vec2 preferredSize() const override;
    void Draw(const UIDrawContext& ctx) override;

private:
    struct InfoKey {
        std::string text;
        float size = 0, width = 0, height = 0;
        TextStyle style;
        OverflowMode mode = OverflowMode::Overflow;
        bool operator==(const InfoKey&) const;
    };
    static TextInfo MakeInfo(const std::string& text, const TextStyle& st, Rect box, OverflowMode mode);
    mutable InfoKey infoKey_;
    mutable TextInfo info_;
    mutable bool infoMade_ = false;
};

// Draws the Text on its object once more under it, offset and in its own colour.
class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};  // canvas units
};

// Screen points to a rect's local space (the pivot at (0, 0)), and tests against rects.
class RectTransformUtility {
public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* cam,
                                                   Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen, const Camera* cam = nullptr);
};

}  // namespace eng
