/*
 * Places sprites, world texts and particles on screen: each Render scales world sizes by the
 * camera's pixels per unit, projects a position and hands Painter a rectangle. The bounds methods
 * work out the covered area separately in world units, so a change to size or pivot in one has to
 * be repeated in the other. Texts share their box calculation between both. Particle systems also
 * carry state between frames, which Play starts, Update advances and Render only reads.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace eng {

namespace {

// Built on first call, so it is ready even for code that runs during static initialisation.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

// The world rectangle around a w by h box at pos, with the pivot at pos, turned by deg.
Rect RotatedBounds(Vec2 pos, float w, float h, Vec2 pivot, float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    // Corners are taken relative to the pivot, then turned: a 2 by 1 box turned by 90 degrees
    // gives bounds 1 wide and 2 high.
    float xs[2] = {-pivot.x * w, (1 - pivot.x) * w}, ys[2] = {-pivot.y * h, (1 - pivot.y) * h};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (float x : xs)
        for (float y : ys) {
            float rx = pos.x + x * c - y * s, ry = pos.y + x * s + y * c;
            x0 = std::min(x0, rx), x1 = std::max(x1, rx), y0 = std::min(y0, ry), y1 = std::max(y1, ry);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void SortingLayers::SetLayers(const std::vector<std::string>& names) {
    auto& l = LayerNames();
    l = names;
    // Going in front shifts the given names up by one: {"UI"} becomes {"Default", "UI"}, with "UI"
    // at index 1. IndexOf relies on the entry being there for its fallback.
    if (std::find(l.begin(), l.end(), "Default") == l.end()) l.insert(l.begin(), "Default");
}

const std::vector<std::string>& SortingLayers::Layers() { return LayerNames(); }

int SortingLayers::IndexOf(const std::string& name) {
    auto& l = LayerNames();
    for (int i = 0; i < static_cast<int>(l.size()); ++i)
        if (l[i] == name) return i;
    // Kept for the whole run, so setting new layers does not make an old name warn again.
    static std::set<std::string> warned;
    if (warned.insert(name).second)
        Log::Warning("SortingLayers: unknown sorting layer \"" + name + "\", drawn as Default");
    return static_cast<int>(std::find(l.begin(), l.end(), "Default") - l.begin());
}

// ---- SpriteRenderer ----

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {transform().position().x, transform().position().y, 0, 0};
    Vec2 sc = transform().lossyScale(), sz = sprite->size();
    Vec2 pv = sprite->pivot();
    // A negative scale and a flip cancel out. When just one applies, the pivot moves to the other
    // side with the picture, 0.2 becoming 0.8.
    if ((sc.x < 0) != flipX) pv.x = 1 - pv.x;
    if ((sc.y < 0) != flipY) pv.y = 1 - pv.y;
    return RotatedBounds(transform().position(), sz.x * std::fabs(sc.x), sz.y * std::fabs(sc.y), pv,
                         transform().rotation());
}

bool SpriteRenderer::ShowsPixelAt(Vec2 world, float minAlpha) const {
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return false;
    // The local point is in the object's own units (rotation and scale undone), where the
    // sprite spans its size around the pivot.
    const Vec2 local = transform().InverseTransformPoint(world);
    const Vec2 sz = sprite->size(), pv = sprite->pivot();
    float u = local.x / sz.x + pv.x, v = local.y / sz.y + pv.y;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    if (flipX) u = 1 - u;
    if (flipY) v = 1 - v;
    const int px = std::min(sprite->width() - 1, static_cast<int>(u * sprite->width()));
    // Rows count down from the top while v counts up: with 16 rows, v 0.9 reads row 1, and v 0
    // would give 16, which the min brings back to 15.
    const int py = std::min(sprite->height() - 1, static_cast<int>((1 - v) * sprite->height()));
    // Both alphas multiply, so a pixel of 0.8 under a colour of 0.5 counts as 0.4 and misses a
    // minimum of 0.5.
    return sprite->GetPixel(px, py).a * color.a >= minAlpha;
}

void SpriteRenderer::Render(const Camera& cam) {
    if (!sprite) return;
    Vec2 sc = transform().lossyScale(), sz = sprite->size();
    float ppu = cam.pixelsPerUnit();
    float w = sz.x * std::fabs(sc.x) * ppu, h = sz.y * std::fabs(sc.y) * ppu;
    bool fx = flipX != (sc.x < 0), fy = flipY != (sc.y < 0);
    Vec2 pv = sprite->pivot();
    if (fx) pv.x = 1 - pv.x;
    if (fy) pv.y = 1 - pv.y;
    Vec3 p = cam.WorldToScreenPoint(transform().position());
    // Sets the corner so that the pivot lands on the projected position: a width of 100 with pivot
    // 0.5 at x 300 starts at 250.
    Rect dst{p.x - pv.x * w, p.y - pv.y * h, w, h};
    if (material)
        material->DrawSprite(sprite, dst, color, transform().rotation(), pv, fx, fy);
    else
        Painter::DrawSprite(*sprite, std::nullopt, dst, color, transform().rotation(), pv, fx, fy);
}

Rect SpriteMask::bounds() const {
    // Without a sprite the mask is a square of one unit centred on the object, before scaling.
    Vec2 sz = sprite ? sprite->size() : Vec2{1, 1}, sc = transform().lossyScale();
    Vec2 pv = sprite ? sprite->pivot() : Vec2{0.5f, 0.5f};
    return RotatedBounds(transform().position(), sz.x * std::fabs(sc.x), sz.y * std::fabs(sc.y), pv,
                         transform().rotation());
}

// ---- TextMesh ----

Rect TextMesh::BoxFor(float ppu, Vec2& sizePx) const {
    TextStyle st = style;
    // Only the vertical scale sizes the text; horizontal scale and rotation do not enter the box.
    st.size = fontSize * std::fabs(transform().lossyScale().y) * ppu;
    st.color = color;
    st.wrap = false;
    const uint64_t generation = Fonts::Generation();
    // A single entry is kept, so asking at another pixels per unit, which changes the style's
    // size, measures again and replaces it.
    if (!measured_.made || measured_.generation != generation || !(measured_.style == st) || measured_.text != text)
        measured_ = {true, generation, text, st, Fonts::Measure(text, st)};
    sizePx = measured_.size;
    // Reads the anchor values as three rows of three from the top left: value 5 gives ax 1 and ay
    // 0.5, the middle of the right edge. Reordering the enum would move texts.
    int a = static_cast<int>(anchor);
    float ax = (a % 3) * 0.5f, ay = 1 - (a / 3) * 0.5f;  // the anchor's place in the box
    Vec2 p = transform().position();
    float w = sizePx.x / ppu, h = sizePx.y / ppu;
    return {p.x - ax * w, p.y - ay * h, w, h};
}

Rect TextMesh::bounds() const {
    Vec2 px;
    // Measured at 100 pixels a unit; text scales with the view, so the size in units holds.
    return BoxFor(100, px);
}

void TextMesh::Render(const Camera& cam) {
    if (text.empty()) return;
    float ppu = cam.pixelsPerUnit();
    Vec2 px;
    Rect box = BoxFor(ppu, px);
    Vec3 lo = cam.WorldToScreenPoint(Vec3(box.x, box.y));
    TextStyle st = style;
    // Size and wrapping must match what BoxFor measured, or the text would no longer fit the box
    // it is drawn in.
    st.size = fontSize * std::fabs(transform().lossyScale().y) * ppu;
    st.color = color;
    st.wrap = false;
    st.alignment = anchor;
    Painter::DrawText(text, st, {lo.x, lo.y, px.x, px.y});
}

// ---- ParticleSystem ----

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Seeded on the first Play only: later plays continue the random sequence, and a seed changed
    // afterwards has no effect.
    if (!seeded_) {
        rng_.seed(seed);
        seeded_ = true;
    }
    // Resuming keeps the cycle time and the live particles, and fires no new burst.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
    // Update returns early while paused, so live particles could not finish if this stayed set.
    paused_ = false;
}

void ParticleSystem::Pause() {
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int n) {
    std::uniform_real_distribution<float> u(0, 1);
    Vec2 origin = transform().position();
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Angles centre on straight up: a spread of 60 gives 60 to 120 degrees. Particles beyond
        // maxParticles are dropped, not held for later.
        float ang = (90 + (u(rng_) - 0.5f) * spreadAngle) * kDeg2Rad;
        particles_.push_back({origin, Vec2{std::cos(ang), std::sin(ang)} * startSpeed, 0, startLifetime});
    }
}

void ParticleSystem::Update() {
    if (paused_) return;
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts in a particle's first step:
        // from rest, -10 over 0.1 s moves it by -0.1.
        p.vel += gravity * dt;
        p.pos += p.vel * dt;
    }
    // Runs before new particles are emitted, so the dead free their room under maxParticles in the
    // same update.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (!loop) {
            playing_ = false;
            return;
        }
        // Subtracting keeps the overshoot, so cycles do not drift: 1.03 of a 1 second cycle
        // carries on at 0.03.
        cycleTime_ -= duration;
        if (burstCount > 0) Emit(burstCount);
    }
    // Fractions of a particle carry over between frames: at a rate of 20 and 0.016 s a frame, 0.32
    // is added each time, so the fourth update emits one and keeps 0.28.
    emitDebt_ += emissionRate * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    Emit(n);
}

Rect ParticleSystem::bounds() const {
    Vec2 p = transform().position();
    float x0 = p.x, y0 = p.y, x1 = p.x, y1 = p.y;
    for (auto& q : particles_)
        x0 = std::min(x0, q.pos.x), x1 = std::max(x1, q.pos.x), y0 = std::min(y0, q.pos.y), y1 = std::max(y1, q.pos.y);
    // Pads by the largest full size a particle reaches, more than the half that can stick out past
    // its centre. With no particles, this leaves a box around the object.
    float pad = startSize * std::max(1.0f, endSizeFactor);
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void ParticleSystem::Render(const Camera& cam) {
    float ppu = cam.pixelsPerUnit();
    for (auto& p : particles_) {
        // A lifetime of 0 counts as finished, which avoids dividing by zero.
        float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1;
        // Size runs linearly from startSize to startSize times endSizeFactor: with a factor of 3,
        // halfway through life it is doubled.
        float size = startSize * (1 + (endSizeFactor - 1) * t) * ppu;
        Color c = Color::Lerp(startColor, endColor, t);
        Vec3 s = cam.WorldToScreenPoint(p.pos);
        Rect dst{s.x - size / 2, s.y - size / 2, size, size};
        if (sprite)
            Painter::DrawSprite(*sprite, std::nullopt, dst, c);
        else
            Painter::FillRect(dst, c);
    }
}

}  // namespace eng
