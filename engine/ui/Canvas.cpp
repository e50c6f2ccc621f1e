/*
 * Places UI rectangles inside their canvases, then walks each canvas's tree to draw its graphics
 * or to report its raycast targets. Three spaces are in play: a rectangle's own space measured
 * from its pivot, canvas units counted from a corner of the root canvas, and screen pixels, which
 * are canvas units times the root's scale factor. RenderCanvases rebuilds the layout first, then
 * visits root canvases by sorting order, passing box, alpha and clip down from parent to child.
 * Links, scale factor, text pages and the root list are cached against a version number or a copy
 * of their inputs, so a new input to one of them must also join its check.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/LiveLists.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeVersion.h"
#include "engine/render/Camera.h"
#include "engine/render/Frame.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIWalk.h"

namespace eng {

namespace {

// An empty optional means no clipping, so the first mask simply becomes the clip. Boxes that do
// not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to 30 give x 20 and
// width max(0, 10 - 20) = 0, which RenderCanvases takes as nothing to draw.
std::optional<Rect> Intersect(std::optional<Rect> a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// ---- RectTransform ----

RectTransform* RectTransform::Of(GameObject* go) {
    // A null object gives null; an object without a rect transform gets one here, so this call can
    // change the object.
    if (!go) return nullptr;
    if (auto* rt = go->KeptComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

const RectTransform::Links& RectTransform::links() const {
    // Parents and components are found whatever is switched on: activations leave them be.
    const uint64_t v = ShapeVersion();
    // The links hold raw pointers into the tree, and they are good only while the shape version
    // stands still.
    if (links_.version == v) return links_;
    Links l;
    l.version = v;
    const GameObject* go = gameObject();
    l.own = go->GetComponent<Canvas>();
    GameObject* p = go->parent();
    l.parent = p ? p->KeptComponent<RectTransform>() : nullptr;
    if (l.parent) {
        // The parent's root is the topmost canvas from it up: one step instead of the chain,
        // since after a change every rect finds its links again.
        const Links& above = l.parent->links();
        l.root = above.root;
        l.canvasAbove = above.root != nullptr;
    } else {
        // The loop runs on after a hit, so the last canvas found, the topmost, is the one kept.
        for (GameObject* g = p; g; g = g->parent())
            if (auto* c = g->GetComponent<Canvas>()) {
                l.root = c;
                l.canvasAbove = true;
            }
    }
    // With no canvas above, the object's own canvas is the root, or null when it has none. A
    // nested canvas therefore never counts as the root of its own object.
    if (!l.canvasAbove) l.root = const_cast<Canvas*>(l.own);
    l.ownIsRoot = l.own && !l.canvasAbove;
    links_ = l;
    return links_;
}

RectTransform* RectTransform::parentRect() const { return links().parent; }

Canvas* RectTransform::rootCanvas() const { return links().root; }

// The box is relative to the pivot, so x and y are normally negative. A root canvas ignores its
// anchors and size delta and is centred on its origin; a rect without a parent rect is laid out
// against the screen size.
Rect RectTransform::rect() const {
    const Links& l = links();
    if (l.ownIsRoot) {
        const Canvas* own = l.own;
        Vec2 sz = own->size();
        return {-0.5f * sz.x, -0.5f * sz.y, sz.x, sz.y};
    }
    if (auto* p = parentRect()) return RectIn(p->size());
    return RectIn({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

// Size is the anchors' share of the parent plus sizeDelta. Anchors 0 to 1 in a parent 800 wide
// with a sizeDelta of -20 give 780, and a pivot of 0.5 puts x at -390.
Rect RectTransform::RectIn(Vec2 parentSize) const {
    Vec2 sz{(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
    return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

// Tells what size this rect would have in a parent of the given size without touching either. A
// root canvas follows the screen, so the argument has no effect on it.
Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    if (links().ownIsRoot) return size();
    Rect r = RectIn(parentSize);
    return {r.w, r.h};
}

RectTransform::ToCanvas RectTransform::toCanvas() const {
    ToCanvas t;
    Rect r;
    Place(t, r);
    return t;
}

// Both at once, up the tree once: asking the parent for each separately is quadratic in depth.
void RectTransform::Place(ToCanvas& t, Rect& r) const {
    const Links& l = links();
    if (l.ownIsRoot) {
        const Canvas* own = l.own;
        Vec2 sz = own->size();
        // The root's centre sits at half its size, so canvas coordinates run from 0 to the full
        // width and height.
        t = {{sz.x / 2, sz.y / 2}, {1, 1}};
        r = {-0.5f * sz.x, -0.5f * sz.y, sz.x, sz.y};
        return;
    }
    ToCanvas pt;
    Rect pr{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The parent fills in its placement and box before this rect uses them. Without a parent rect
    // the screen box set above stays in force.
    if (auto* p = parentRect()) p->Place(pt, pr);
    t = ToCanvasIn(pt, pr);
    r = RectIn({pr.w, pr.h});
}

// Carries position and scale only, so boxes stay parallel to the axes. The anchor point lies
// between the anchors at the pivot's share: in a parent box from -400 to 400, anchors 0 and 1 with
// pivot 0.25 give -400 + 0.25 * 800 = -200, and anchoredPosition is added to that.
RectTransform::ToCanvas RectTransform::ToCanvasIn(const ToCanvas& parent, const Rect& pr) const {
    Vec2 ref{pr.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * pr.w,
             pr.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * pr.h};
    Vec2 local = ref + anchoredPosition;
    Vec2 s = transform().localScale();
    return {{parent.offset.x + parent.scale.x * local.x, parent.offset.y + parent.scale.y * local.y},
            {parent.scale.x * s.x, parent.scale.y * s.y}};
}

Rect RectTransform::canvasRect() const {
    ToCanvas t;
    Rect r;
    Place(t, r);
    return CanvasRectOf(t, r);
}

// A negative scale swaps the two edges, hence the min and fabs. With offset 100, scale -1, x -10
// and width 30 the edges are 110 and 80, so the result starts at 80 and is still 30 wide.
Rect RectTransform::CanvasRectOf(const ToCanvas& t, const Rect& r) {
    float x0 = t.offset.x + t.scale.x * r.x, x1 = t.offset.x + t.scale.x * (r.x + r.w);
    float y0 = t.offset.y + t.scale.y * r.y, y1 = t.offset.y + t.scale.y * (r.y + r.h);
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// Outside any canvas the factor is 1, so canvas units and pixels are the same.
Rect RectTransform::screenRect() const {
    Canvas* c = rootCanvas();
    float k = c ? c->scaleFactor() : 1;
    Rect r = canvasRect();
    return {r.x * k, r.y * k, r.w * k, r.h * k};
}

// Solves RectIn for sizeDelta, leaving the anchors alone. To be 200 wide with anchors spanning
// half of a 600 wide parent, sizeDelta.x becomes 200 - 300 = -100. The result holds for the
// parent's present size; under stretched anchors a later change of the parent changes this size
// too.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    Vec2 parentSize = parentRect() ? parentRect()->size() : Vec2{float(Screen::width()), float(Screen::height())};
    if (axis == Axis::Horizontal)
        sizeDelta.x = s - (anchorMax.x - anchorMin.x) * parentSize.x;
    else
        sizeDelta.y = s - (anchorMax.y - anchorMin.y) * parentSize.y;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

// Undoes the canvas scale and then the rect's placement, giving a point in the same pivot-based
// space as rect(). The camera is not used. A scale of zero cannot be undone: the result is false
// and `local` keeps its old value. True does not mean that the point is inside the rectangle.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera*,
                                                              Vec2& local) {
    Canvas* c = rt.rootCanvas();
    float k = c ? c->scaleFactor() : 1;
    auto t = rt.toCanvas();
    if (k == 0 || t.scale.x == 0 || t.scale.y == 0) return false;
    local = {(screen.x / k - t.offset.x) / t.scale.x, (screen.y / k - t.offset.y) / t.scale.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen, const Camera*) {
    return rt.screenRect().Contains(screen);
}

// ---- Canvas ----

void Canvas::Awake() {
    // Must come before any question about scale or layout: scaleFactor on a nested canvas and
    // ForceUpdateCanvases use the kept rect transform without a null check.
    RectTransform::Of(gameObject());
    EventSystem::Install();
}

bool Canvas::isRootCanvas() const {
    // Canvas::Awake gives every canvas's object a rect transform, which keeps what lies above.
    if (auto* rt = gameObject()->KeptComponent<RectTransform>()) return !rt->links().canvasAbove;
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    // Nested canvases have no scale of their own; their scale settings are passed over in favour
    // of the root's.
    if (!isRootCanvas()) {
        auto* root = gameObject()->KeptComponent<RectTransform>()->rootCanvas();
        return root ? root->scaleFactor() : 1;
    }
    // Falling back to 1 keeps the factor above zero, since size() divides by it.
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Asked for every placed rect: the logarithms are worked out again only when an input changed.
    const Scaled in{Screen::width(), Screen::height(), referenceResolution, matchWidthOrHeight, minHeight, 0};
    if (scaled_.made && scaled_.Same(in)) return scaled_.k;
    scaled_ = in;
    scaled_.k = ScaleWithScreen();
    scaled_.made = true;
    return scaled_.k;
}

// Blends the width and height ratios as logarithms, so that twice and half as large cancel out. A
// 1600x600 screen with an 800x600 reference and a match of 0.5 gives 2^0.5, about 1.41; a match of
// 0 would give 2 and a match of 1 would give 1.
float Canvas::ScaleWithScreen() const {
    float lw = std::log2(Screen::width() / referenceResolution.x),
          lh = std::log2(Screen::height() / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float k = std::exp2(lw + (lh - lw) * m);
    // On landscape screens only, the canvas is kept at least minHeight units high. In the example
    // above 600 / 1.41 is about 424 units; with a minHeight of 500 the factor drops to 600 / 500 =
    // 1.2.
    if (minHeight > 0 && Screen::width() > Screen::height() && Screen::height() / k < minHeight)
        return Screen::height() / minHeight;
    return k;
}

Vec2 Canvas::size() const {
    float k = scaleFactor();
    return {Screen::width() / k, Screen::height() / k};
}

void Canvas::ForceUpdateCanvases() {
    // The loop runs over its own copy of the list, so a rebuild that changes the tree does not
    // disturb it.
    for (Canvas* c : detail::RootCanvasesInOrder())
        LayoutRebuilder::ForceRebuildLayoutImmediate(c->gameObject()->KeptComponent<RectTransform>());
}

// ---- Graphic, Image, Text ----

void Graphic::Awake() { RectTransform::Of(gameObject()); }
RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }
Canvas* Graphic::canvas() const { return rectTransform()->rootCanvas(); }

// The state tint multiplies the colour and leaves `color` itself unchanged; the alpha gathered
// from the canvas groups touches the alpha channel only.
Color Graphic::DrawColor(float alpha) const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a * alpha};
}

void Image::SetSprite(const std::string& resourcePath) { sprite = Sprite::Load(resourcePath); }

void Image::SetNativeSize() {
    if (!sprite) return;
    auto* rt = rectTransform();
    // With both anchors on one point the parent's size drops out, and sizeDelta is the size
    // itself. Sprite pixels become canvas units, so a 64 pixel sprite covers 128 screen pixels at
    // a scale factor of 2.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

Vec2 Image::preferredSize() const {
    if (sprite) return {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
    return Graphic::preferredSize();
}

// Gives a material that can be changed without affecting others that share the assigned one. The
// first call swaps in a clone and later calls return that same clone; assigning another material
// makes the next call clone again.
Material* Image::OwnMaterial() {
    if (!material) return nullptr;
    if (ownMaterial_.ptr.lock() != material) {
        material = material->Clone();
        ownMaterial_.ptr = material;
    }
    return material.get();
}

void Image::Draw(const UIDrawContext& ctx) {
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    Rect dst = ctx.screen;
    // The override replaces the sprite for drawing only; preferredSize and SetNativeSize still go
    // by `sprite`.
    const Sprite* sp = overrideSprite ? overrideSprite.get() : sprite.get();
    if (!sp) {
        if (type == Type::Filled) {
            float a = std::clamp(fillAmount, 0.0f, 1.0f);
            if (fillMethod == FillMethod::Horizontal) {
                // Origin 1 keeps the far end: at a fill of 0.3, a box 100 wide moves by 70 and
                // becomes 30 wide.
                if (fillOrigin == 1) dst.x += dst.w * (1 - a);
                dst.w *= a;
            } else {
                if (fillOrigin == 1) dst.y += dst.h * (1 - a);
                dst.h *= a;
            }
        }
        Painter::FillRect(dst, c);
        return;
    }
    // Shrinks the box to the sprite's proportions and centres it. A 200x100 sprite in a 100x100
    // box has ratio 2 against 1, so the height becomes 50 and y moves by 25. The height checks
    // guard the two divisions.
    if (preserveAspect && sp->height() > 0 && dst.h > 0) {
        float ia = static_cast<float>(sp->width()) / sp->height(), ra = dst.w / dst.h;
        if (ia > ra) {
            float h = dst.w / ia;
            dst.y += (dst.h - h) / 2;
            dst.h = h;
        } else {
            float w = dst.h * ia;
            dst.x += (dst.w - w) / 2;
            dst.w = w;
        }
    }
    switch (type) {
    case Type::Simple:
        // The material applies to this type alone; sliced and filled images go straight to the
        // painter.
        if (material)
            material->DrawSprite(overrideSprite ? overrideSprite : sprite, dst, c);
        else
            Painter::DrawSprite(*sp, std::nullopt, dst, c);
        break;
    // A larger multiplier lowers the scale handed on, so 2 halves it. The floor of 0.01 keeps a
    // multiplier of zero from dividing by zero.
    case Type::Sliced: Painter::DrawSliced(*sp, dst, c, ctx.scale / std::max(0.01f, pixelsPerUnitMultiplier)); break;
    case Type::Filled: {
        // A radial fill shows as a vertical one: the share filled reads the same.
        float a = std::clamp(fillAmount, 0.0f, 1.0f);
        // The source is cut by the same share as the box, so the picture is uncovered rather than
        // squeezed. For a sprite 64 wide at a fill of 0.25 with origin 1, the source starts at 48
        // and is 16 wide.
        float sw = static_cast<float>(sp->width()), sh = static_cast<float>(sp->height());
        Rect src{0, 0, sw, sh};
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1) {
                dst.x += dst.w * (1 - a);
                src.x = sw * (1 - a);
            }
            dst.w *= a;
            src.w *= a;
        } else {
            if (fillOrigin == 1)
                dst.y += dst.h * (1 - a);
            else
                src.y = sh * (1 - a);  // sprite rows run from the top
            dst.h *= a;
            src.h *= a;
        }
        // Less than one source pixel draws nothing: 64 pixels at a fill of 0.01 leave 0.64.
        if (src.w >= 1 && src.h >= 1) Painter::DrawSprite(*sp, src, dst, c);
        break;
    }
    }
}

Vec2 Text::preferredSize() const {
    TextStyle st = style;
    st.size = fontSize;
    // Wrapped text is measured at the rect's present width, so the width has to be settled before
    // the height found here means anything.
    float w = style.wrap ? rectTransform()->size().x : 0;
    return Fonts::Measure(text, st, w);
}

// Covers each input that textInfo hands to MakeInfo. One left out would let textInfo return pages
// made for other values.
bool Text::InfoKey::operator==(const InfoKey& o) const {
    return text == o.text && size == o.size && width == o.width && height == o.height && style == o.style &&
           mode == o.mode;
}

Text::TextInfo Text::MakeInfo(const std::string& text, const TextStyle& st, Rect box, OverflowMode mode) {
    TextLayoutInfo lay = Fonts::LayoutInfo(text, st, box.w);
    TextInfo info;
    info.characters = std::move(lay.characters);
    const int lines = static_cast<int>(lay.lines.size());
    int line = 0;
    // The body runs at least once, so even empty text yields one page, which Text::Draw counts on
    // when it picks one. That page has no lines, and its last character index is one below its
    // first.
    do {
        PageInfo page;
        page.firstLine = line;
        page.firstCharacterIndex = line < lines ? lay.lines[line].firstCharacter : info.characterCount();
        float h = 0;
        while (line < lines) {
            float next = lay.lines[line].height;
            // A page takes its first line even when that line is taller than the box; without the
            // lineCount test such a line would never be passed and the loop would not end. The
            // half unit absorbs rounding.
            if (mode == OverflowMode::Page && page.lineCount > 0 && h + next > box.h + 0.5f) break;
            h += next;
            ++line;
            ++page.lineCount;
        }
        page.lastCharacterIndex = line > 0 ? lay.lines[line - 1].firstCharacter + lay.lines[line - 1].characterCount - 1
                                           : page.firstCharacterIndex - 1;
        info.pages.push_back(page);
    } while (line < lines);
    return info;
}

// Lays out in screen pixels: font size 20 at a scale factor of 1.5 is measured at 30. The
// reference points to the cached copy, which a later call overwrites once an input has changed.
const Text::TextInfo& Text::textInfo() const {
    Canvas* cv = canvas();
    float scale = cv ? cv->scaleFactor() : 1;
    Vec2 size = rectTransform()->size();
    InfoKey key{text, fontSize * scale, size.x * scale, size.y * scale, style, overflowMode};
    if (!infoMade_ || !(key == infoKey_)) {
        TextStyle st = style;
        st.size = key.size;
        info_ = MakeInfo(text, st, {0, 0, key.width, key.height}, overflowMode);
        // The key is moved only after its sizes have been used, and is stored after the pages, so
        // a layout that throws leaves the old pages with their old key.
        infoKey_ = std::move(key);
        infoMade_ = true;
    }
    return info_;
}

void Text::Draw(const UIDrawContext& ctx) {
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0 || text.empty()) return;
    TextStyle st = style;
    st.size = fontSize * ctx.scale * ctx.localScale;
    st.color = c;
    TextRange range;
    range.maxVisibleCharacters = maxVisibleCharacters;
    if (overflowMode == OverflowMode::Page) {
        // Paged at the size drawn, which is the size textInfo lays out at.
        TextInfo info = MakeInfo(text, st, ctx.screen, overflowMode);
        // pageToDisplay counts from 1 and is clamped: 5 with three pages shows the third, and 0
        // shows the first.
        const PageInfo& page = info.pages[static_cast<size_t>(std::clamp(pageToDisplay, 1, info.pageCount()) - 1)];
        range.firstLine = page.firstLine;
        range.lineCount = page.lineCount;
    }
    // Drawn before the text so that it lies beneath it. Its alpha is multiplied by the text's, so
    // both fade together, and its offset is scaled from canvas units to pixels.
    if (auto* sh = GetComponent<Shadow>(); sh && sh->enabled()) {
        TextStyle ss = st;
        ss.color = sh->effectColor;
        ss.color.a *= c.a;
        Rect box = ctx.screen;
        box.x += sh->effectDistance.x * ctx.scale;
        box.y += sh->effectDistance.y * ctx.scale;
        Painter::DrawText(text, ss, box, range);
    }
    Painter::DrawText(text, st, ctx.screen, range);
}

// ---- walking and drawing ----

namespace detail {

std::vector<Canvas*> RootCanvasesInOrder() {
    // Which canvases are roots changes only with the tree; their sorting orders may change any time.
    static uint64_t version = ~uint64_t{0};
    static std::vector<Canvas*> roots;
    const auto& live = LiveListOf<Canvas>();
    if (version != live.version()) {
        roots.clear();
        for (Canvas* c : live.items())
            if (c->isRootCanvas()) roots.push_back(c);
        version = live.version();
    }
    // Sorted afresh on a copy at each call, because sortingOrder can change without a new list
    // version. The stable sort keeps canvases of equal order as they stand in the live list.
    std::vector<Canvas*> out = roots;
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Climbs from the object upwards. The first enabled group that is not interactable decides for
// false; one that ignores its parents ends the climb, but only after its own flag was checked.
// Disabled groups count for nothing, and without groups the answer is true.
bool GroupsAllowInteraction(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent()) {
        auto* cg = g->GetComponent<CanvasGroup>();
        if (cg && cg->enabled()) {
            if (!cg->interactable) return false;
            if (cg->ignoreParentGroups) return true;
        }
    }
    return true;
}

namespace {
struct WalkState {
    float alpha;
    bool interactable, blocks;
    std::optional<Rect> clip;
};

// Where the parent lies, for placing its children (has is false above the first rect transform).
struct Placed {
    bool has = false;
    RectTransform::ToCanvas t;
    Rect r{};
};

// One object's step down a canvas: its groups over the state from above, and where it lies.
struct Node {
    const GameObject* go = nullptr;
    const RectTransform* rt = nullptr;
    WalkState st;
    Placed here;
    Rect screen{};
};

// The objects of a canvas's tree that hold a live canvas group or mask, for a walk that meets
// only live objects (active, not being destroyed): an object not among them has no group or
// mask switched on, so its components need not be searched for one.
struct Holders {
    std::vector<const GameObject*> groups, masks;
    template <class T>
    static void Gather(const GameObject* top, std::vector<const GameObject*>& out) {
        const auto& live = LiveListOf<T>();
        const auto [first, last] = LiveIndex::TreeRange(live.components(), top);
        for (size_t i = first; i < last; ++i) out.push_back(live.items()[i]->gameObject());
        // The live list runs in tree order, while the binary search in Has needs order by address.
        std::sort(out.begin(), out.end());
    }
    void Fill(const GameObject* top) {
        groups.clear();
        masks.clear();
        Gather<CanvasGroup>(top, groups);
        Gather<RectMask2D>(top, masks);
    }
    static bool Has(const std::vector<const GameObject*>& v, const GameObject* go) {
        return !v.empty() && std::binary_search(v.begin(), v.end(), go);
    }
};

void Enter(const GameObject& go, float k, const WalkState& above, const Placed& parent, bool top, Node& n,
           const Holders* holders = nullptr) {
    n.go = &go;
    n.st = above;
    const bool mayHoldGroup = !holders || Holders::Has(holders->groups, &go);
    // Alphas multiply and flags combine with "and": 0.5 above and 0.8 here give 0.4. A group that
    // ignores its parents starts over with its own 0.8 but keeps the clip, since masks are not
    // groups.
    if (auto* cg = mayHoldGroup ? go.GetComponent<CanvasGroup>() : nullptr; cg && cg->enabled()) {
        if (cg->ignoreParentGroups)
            n.st = {cg->alpha, cg->interactable, cg->blocksRaycasts, above.clip};
        else {
            n.st.alpha *= cg->alpha;
            n.st.interactable = n.st.interactable && cg->interactable;
            n.st.blocks = n.st.blocks && cg->blocksRaycasts;
        }
    }
    n.rt = go.KeptComponent<RectTransform>();
    n.here = {};
    n.screen = {};
    if (const RectTransform* rt = n.rt) {
        n.here.has = true;
        // Only the top object climbs the tree for its place; the others build on their parent's
        // result, so each level is worked out once per walk.
        if (top) {
            n.here.t = rt->toCanvas();
            n.here.r = rt->rect();
        } else if (parent.has) {
            n.here.t = rt->ToCanvasIn(parent.t, parent.r);
            n.here.r = rt->RectIn({parent.r.w, parent.r.h});
        } else {
            // The parent has no rect transform, so the screen stands in for it, just as in
            // RectTransform::Place.
            const Rect scr{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
            n.here.t = rt->ToCanvasIn({}, scr);
            n.here.r = rt->RectIn({scr.w, scr.h});
        }
        Rect r = RectTransform::CanvasRectOf(n.here.t, n.here.r);
        n.screen = {r.x * k, r.y * k, r.w * k, r.h * k};
    }
}

UIVisit VisitOf(Graphic* g, const Node& n) {
    // The scale goes into font sizes, so a mirrored object must not make it negative.
    return {g, n.screen, n.st.clip, n.st.alpha, n.st.interactable, n.st.blocks, std::fabs(n.here.t.scale.y)};
}

// The state the object's children start from: its mask clips them, not its own graphics.
WalkState Below(const Node& n, const Holders* holders = nullptr) {
    WalkState st = n.st;
    if (holders && !Holders::Has(holders->masks, n.go)) return st;
    // Nested masks can only narrow the clip. A mask on an object without a rect transform is
    // passed over, as it has no box to clip to.
    if (auto* m = n.go->GetComponent<RectMask2D>(); m && m->enabled() && n.rt) st.clip = Intersect(st.clip, n.screen);
    return st;
}

void Walk(const GameObject& go, float k, const WalkState& st, const Placed& parent, bool top,
          const std::function<void(const UIVisit&)>& visit) {
    // An inactive object hides its whole subtree. Otherwise an object's graphics come before those
    // of its children, and earlier children before later ones, so later visits paint over earlier
    // ones.
    if (!go.activeSelf()) return;
    Node n;
    Enter(go, k, st, parent, top, n);
    for (auto& c : go.components()) {
        auto* g = CachedCast<Graphic>(c.get());
        if (g && g->enabled() && !g->IsDestroying() && n.rt) visit(VisitOf(g, n));
    }
    const WalkState below = Below(n);
    for (auto& child : go.children()) Walk(*child, k, below, n.here, false, visit);
}
// The lists of a walk of the cast targets, kept from one walk to the next (several a frame
// cast) with what they grew to. A walk takes them and gives them back at its end; one a visitor
// starts meanwhile finds them taken and makes its own.
struct CastBuffers {
    Holders holders;
    std::vector<Node> stack;
    std::vector<const GameObject*> chain;
};
CastBuffers& SpareCastBuffers() {
    static CastBuffers spare;
    return spare;
}
struct TakenCastBuffers : CastBuffers {
    // Moving leaves the spare lists empty, which is how a walk started meanwhile comes to make its
    // own.
    TakenCastBuffers() : CastBuffers(std::move(SpareCastBuffers())) {}
    // Runs however the walk ends, exceptions included. The lists go back with their old pointers
    // still in them, so a walk must clear them before reading, as Fill and the two clear calls do.
    ~TakenCastBuffers() { SpareCastBuffers() = std::move(static_cast<CastBuffers&>(*this)); }
    TakenCastBuffers(const TakenCastBuffers&) = delete;
    TakenCastBuffers& operator=(const TakenCastBuffers&) = delete;
};
}  // namespace

// Nested canvases are walked as part of their root's tree. The walk starts fully opaque,
// interactable and unclipped.
void WalkCanvas(Canvas& canvas, const std::function<void(const UIVisit&)>& visit) {
    if (!canvas.isActiveAndEnabled()) return;
    Walk(*canvas.gameObject(), canvas.scaleFactor(), {1, true, true, std::nullopt}, {}, true, visit);
}

void WalkCastTargets(Canvas& canvas, const std::function<void(const UIVisit&)>& visit) {
    if (!canvas.isActiveAndEnabled()) return;
    // The live graphics lie in walk order, so the objects above one target are mostly those
    // above the last: a stack of them is kept, and only the objects that lead to a target are placed.
    const GameObject* top = canvas.gameObject();
    const auto& live = LiveListOf<Graphic>();
    const auto [first, last] = LiveIndex::TreeRange(live.components(), top);
    if (first == last) return;
    const float k = canvas.scaleFactor();
    TakenCastBuffers buffers;
    // Every object met lies above a live graphic, so it is live itself.
    Holders& holders = buffers.holders;
    holders.Fill(top);
    std::vector<Node>& stack = buffers.stack;
    std::vector<const GameObject*>& chain = buffers.chain;  // the objects not yet on the stack, from the target up
    stack.clear();
    for (size_t i = first; i < last; ++i) {
        Graphic* g = live.items()[i];
        // Only this flag filters here; alpha, clip and the group flags are handed to the visitor,
        // which has to judge them.
        if (!g->raycastTarget) continue;
        // Up from the target to the deepest object already on the stack (the stack is the path
        // from the canvas down, so what lies above that object is on it too), or to the canvas.
        chain.clear();
        size_t same = 0;
        const GameObject* o = g->gameObject();
        for (; o; o = o->parent()) {
            auto on = std::find_if(stack.rbegin(), stack.rend(), [o](const Node& n) { return n.go == o; });
            if (on != stack.rend()) {
                // Counts the entries to keep, the one found included. With canvas, panel and
                // button on the stack and a label under the panel next, the panel is found and 2
                // entries stay; the button is dropped and the label added. A second graphic on the
                // same object leaves the chain empty and reuses its node.
                same = static_cast<size_t>(stack.rend() - on);
                break;
            }
            chain.push_back(o);
            if (o == top) break;
        }
        // The climb ran out of parents without meeting the canvas, so the graphic is not in this
        // tree.
        if (!o) continue;
        stack.resize(same);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            // Built apart from the stack, since Enter reads the parent's entry and push_back may
            // move the entries.
            Node n;
            if (stack.empty())
                Enter(**it, k, {1, true, true, std::nullopt}, {}, true, n, &holders);
            else
                Enter(**it, k, Below(stack.back(), &holders), stack.back().here, false, n, &holders);
            stack.push_back(n);
        }
        if (stack.back().rt) visit(VisitOf(g, stack.back()));
    }
}

void RenderCanvases() {
    // Layout comes first because the walk reads the sizes and positions that it sets.
    Canvas::ForceUpdateCanvases();
    for (Canvas* c : RootCanvasesInOrder()) {
        float k = c->scaleFactor();
        WalkCanvas(*c, [&](const UIVisit& v) {
            if (v.alpha <= 0) return;
            if (v.clip && (v.clip->w <= 0 || v.clip->h <= 0)) return;
            // Set for each graphic, also when empty, since the one before may have been under
            // another mask.
            Painter::SetClip(v.clip);
            v.graphic->Draw({v.screen, v.alpha, k, v.scale});
        });
        // Clears the last graphic's clip, so that it does not cut whatever is painted next.
        Painter::SetClip(std::nullopt);
    }
}

}  // namespace detail

}  // namespace eng
