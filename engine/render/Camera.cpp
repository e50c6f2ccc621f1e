/*
 * Converts points between world, viewport and screen space, and draws the scene through each
 * enabled camera. RenderCameras sorts the renderers once, then for each camera in depth order
 * clears the viewport, culls, draws with any sprite mask applied, and runs the effects last. The
 * clip rectangle is state shared through Painter: it is the viewport while a camera draws, narrows
 * for masked renderers, and must be put back after each of them.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/RectOverlap.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Frame.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
int g_width = 720, g_height = 1280;
int g_sizeRevision = 0;
}

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int w, int h) {
    // Sizes that are empty or unchanged are ignored, so the revision moves only on a real change.
    if (w <= 0 || h <= 0 || (w == g_width && h == g_height)) return;
    g_width = w, g_height = h;
    ++g_sizeRevision;
}
int Screen::sizeRevision() { return g_sizeRevision; }


Camera* Camera::main() {
    const auto& cams = SceneManager::LiveObjectsOfType<Camera>();
    for (auto* c : cams)
        if (c->gameObject()->tag() == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allCameras() {
    auto cams = SceneManager::LiveObjectsOfType<Camera>();
    // Cameras of equal depth keep their scene order.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.h > 0 ? p.w / p.h : 1;
}

// The default size of 5 over a viewport 1280 pixels high gives 1280 / 10 = 128.
float Camera::pixelsPerUnit() const { return orthographicSize > 0 ? pixelRect().h / (2 * orthographicSize) : 1; }

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec2 c = transform().position();
    // The size fixes the view's height and the viewport's shape gives the width: at 720 by 1280
    // with size 5, the view is 10 high and 5.625 wide.
    float h = 2 * orthographicSize, wd = h * aspect();
    // A view without height has no scale to divide by, so every point lands in the centre.
    if (h <= 0) return {0.5f, 0.5f, w.z};
    return {(w.x - c.x) / wd + 0.5f, (w.y - c.y) / h + 0.5f, w.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec2 c = transform().position();
    float h = 2 * orthographicSize, wd = h * aspect();
    return {c.x + (v.x - 0.5f) * wd, c.y + (v.y - 0.5f) * h, v.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.w, p.y + v.y * p.h, v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect p = pixelRect();
    if (p.w <= 0 || p.h <= 0) return {0, 0, s.z};
    return {(s.x - p.x) / p.w, (s.y - p.y) / p.h, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

namespace detail {

namespace {

struct Item {
    Renderer* r;
    int groupLayer, groupOrder, groupSeq, layer, order, seq;
};

// Searches from the parent upwards, each time through that ancestor's children, so the mask may
// sit on a sibling branch. The nearest ancestor that yields one wins.
SpriteMask* MaskFor(const Renderer& r) {
    for (GameObject* a = r.gameObject()->parent(); a; a = a->parent())
        if (auto* m = a->GetComponentInChildren<SpriteMask>()) return m;
    return nullptr;
}

std::optional<Rect> Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only touch count as empty, as do those of negative size, so callers can pass
    // either without checking.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Two opposite corners are enough because the camera mapping only shifts and scales.
Rect ToScreen(const Camera& cam, Rect world) {
    Vec3 a = cam.WorldToScreenPoint(Vec3(world.x, world.y)),
         b = cam.WorldToScreenPoint(Vec3(world.x + world.w, world.y + world.h));
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void ApplyEffects(const Camera& cam, const CameraEffects& fx, Rect vp) {
    // Blur and wave sizes are set for a view 720 pixels high: at 1280, a radius of 9 becomes 16.
    float k = vp.h / 720.0f;
    if (fx.colorFilterEnabled && fx.filterAmount > 0)
        Painter::Multiply(vp, Color::Lerp(Color::White(), fx.filterColor, std::clamp(fx.filterAmount, 0.0f, 1.0f)));
    if (fx.blurEnabled && fx.blurRadius > 0) Painter::Blur(vp, fx.blurRadius * k);
    if (fx.distortionEnabled) Painter::Distort(vp, fx.distortionAmplitude * k, Time::unscaledTime() * 4);
    // The flash comes last, so the passes above do not tint, blur or bend it.
    if (fx.whiteFlashEnabled) Painter::FillRect(vp, {1, 1, 1, fx.whiteFlashAlpha});
    (void)cam;
}

}  // namespace

void RenderCameras() {
    auto renderers = SceneManager::LiveObjectsOfType<Renderer>();
    std::vector<Item> items;
    items.reserve(renderers.size());
    std::vector<std::pair<const SortingGroup*, int>> groups;
    for (int i = 0; i < static_cast<int>(renderers.size()); ++i) {
        Renderer* r = renderers[i];
        int layer = SortingLayers::IndexOf(r->sortingLayerName());
        // Without a group, a renderer's own keys fill the group's place, so it sorts among the
        // groups as a group of one.
        Item it{r, layer, r->sortingOrder(), i, layer, r->sortingOrder(), i};
        if (auto* g = r->gameObject()->GetComponentInParent<SortingGroup>(); g && g->isActiveAndEnabled()) {
            auto found = std::find_if(groups.begin(), groups.end(), [&](auto& p) { return p.first == g; });
            // The group takes the index of its first renderer, and all its members share it. This
            // keeps them together when groups tie on layer and order: with renderers 0 and 2 in
            // one group and 1 in another, the sequence keys are 0, 1, 0 and the drawing order is
            // 0, 2, 1.
            if (found == groups.end()) found = groups.insert(groups.end(), {g, i});
            it.groupLayer = SortingLayers::IndexOf(g->sortingLayerName);
            it.groupOrder = g->sortingOrder;
            it.groupSeq = found->second;
        }
        items.push_back(it);
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.groupLayer, a.groupOrder, a.groupSeq, a.layer, a.order, a.seq) <
               std::tie(b.groupLayer, b.groupOrder, b.groupSeq, b.layer, b.order, b.seq);
    });

    for (Camera* cam : Camera::allCameras()) {
        Rect vp = cam->pixelRect();
        Painter::SetClip(vp);
        if (cam->clearFlags == Camera::ClearFlags::SolidColor) {
            Color bg = cam->backgroundColor;
            // Full alpha makes the background replace what earlier cameras drew here, rather than
            // blend with it.
            bg.a = 1;
            Painter::FillRect(vp, bg);
        }
        // The viewport's corners in world units bound what the camera can see, for the culling
        // below.
        Vec3 lo = cam->ViewportToWorldPoint({0, 0, 0}), hi = cam->ViewportToWorldPoint({1, 1, 0});
        Rect view{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        for (auto& it : items) {
            Renderer* r = it.r;
            if (!(cam->cullingMask & (1 << (r->gameObject()->layer() & 31)))) continue;
            if (!Overlaps(r->bounds(), view, RectEdges::Inclusive)) continue;
            if (r->maskInteraction == SpriteMaskInteraction::None) {
                r->Render(*cam);
                continue;
            }
            SpriteMask* mask = MaskFor(*r);
            // With no active mask nothing is inside and everything is outside, so only the outside
            // mode draws.
            if (!mask || !mask->isActiveAndEnabled()) {
                if (r->maskInteraction == SpriteMaskInteraction::VisibleOutsideMask) r->Render(*cam);
                continue;
            }
            Rect m = ToScreen(*cam, mask->bounds());
            if (r->maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
                if (auto c = Intersect(vp, m)) {
                    Painter::SetClip(*c);
                    r->Render(*cam);
                }
            } else {
                // Outside a rectangle is four bands around it.
                Rect bands[4] = {{vp.x, vp.y, m.x - vp.x, vp.h},
                                 {m.x + m.w, vp.y, vp.x + vp.w - (m.x + m.w), vp.h},
                                 {m.x, vp.y, m.w, m.y - vp.y},
                                 {m.x, m.y + m.h, m.w, vp.y + vp.h - (m.y + m.h)}};
                // The bands do not overlap, so a translucent sprite is not blended twice over a
                // pixel. For a 100 by 100 viewport and a mask {40, 40, 20, 20}, the side bands are
                // 40 by 100 and those below and above 20 by 40. A mask reaching past the viewport
                // gives bands of zero or negative size, which Intersect drops.
                for (auto& b : bands)
                    if (auto c = Intersect(vp, b)) {
                        Painter::SetClip(*c);
                        r->Render(*cam);
                    }
            }
            Painter::SetClip(vp);
        }
        // Effects run before the next camera draws, so they change what lies in this viewport so
        // far and not what later cameras add.
        if (auto* fx = cam->GetComponent<CameraEffects>(); fx && fx->isActiveAndEnabled()) ApplyEffects(*cam, *fx, vp);
    }
    // Lifts the clip so that what is drawn after the cameras is not confined to the last viewport.
    Painter::SetClip(std::nullopt);
}

}  // namespace detail

}  // namespace eng
