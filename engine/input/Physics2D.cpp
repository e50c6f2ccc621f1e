/*
 * Answers point and ray queries against box colliders, keeps the table of layer names and moves
 * bodies at each physics step. RaycastAll walks the live colliders in scene order, skips those off
 * the mask, asks the rest for their entry distance and sorts the hits by it. Raycast and the plain
 * OverlapPoint take its first hit, while the OverlapPoint with a predicate walks the colliders
 * itself and stops at the first match.
 */
#include "engine/input/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    auto& n = Names();
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) Names()[layer] = name;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    // Names {"Water", "UI"} give 1 << 4 | 1 << 5 = 48 with the starting table.
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

// ---- BoxCollider2D: tests run in the box's local space, so rotation and scale hold ----

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 l = transform().InverseTransformPoint(world) - offset;
    return std::fabs(l.x) <= size.x / 2 && std::fabs(l.y) <= size.y / 2;
}

bool BoxCollider2D::Intersect(Vec2 origin, Vec2 dir, float maxDistance, float& distance) const {
    if (dir == Vec2{}) {
        distance = 0;
        return OverlapPoint(origin);
    }
    float len = dir.Length();
    Vec2 unit = dir / len;
    // Both ends of one world unit go to local space, so t below counts world units even under
    // scale. With a box of size 1 scaled by 2 at the origin and a ray from x = -5 along +x, the
    // local start is -2.5, the step 0.5, and the entry (-0.5 + 2.5) / 0.5 = 4.
    const auto [from, along] = transform().InverseTransformPoints(origin, origin + unit);
    Vec2 o = from - offset;
    Vec2 e = along - offset - o;  // a world unit along the ray
    // Starting at 0 makes a ray from inside report distance 0 and rejects boxes behind the origin.
    float t0 = 0, t1 = maxDistance;
    float lo[2] = {-size.x / 2, -size.y / 2}, hi[2] = {size.x / 2, size.y / 2};
    float os[2] = {o.x, o.y}, ds[2] = {e.x, e.y};
    for (int i = 0; i < 2; ++i) {
        // The ray runs parallel to this pair of sides: it never crosses them, so only its start
        // decides.
        if (std::fabs(ds[i]) < 1e-9f) {
            if (os[i] < lo[i] || os[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - os[i]) / ds[i], b = (hi[i] - os[i]) / ds[i];
        // A ray going the negative way meets the high side first.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    distance = t0;
    return true;
}

// The upright world rectangle around the four transformed corners, so a turned box gets a larger
// one: a unit square at 45 degrees gives about 1.41 by 1.41.
Rect BoxCollider2D::bounds() const {
    float xs[2] = {offset.x - size.x / 2, offset.x + size.x / 2},
          ys[2] = {offset.y - size.y / 2, offset.y + size.y / 2};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (float x : xs)
        for (float y : ys) {
            Vec2 w = transform().TransformPoint({x, y});
            x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---- queries ----

namespace {
// Whether a collider's object lies on a layer the mask lets through.
bool OnMaskedLayer(const Collider2D& c, int mask) {
    const int layer = c.gameObject()->layer();
    return layer >= 0 && layer <= 31 && (mask & (1 << layer));
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 dir, float distance, int mask) {
    std::vector<RaycastHit2D> hits;
    Vec2 unit = dir == Vec2{} ? Vec2{} : dir / dir.Length();
    for (Collider2D* c : SceneManager::LiveObjectsOfType<Collider2D>()) {
        if (!OnMaskedLayer(*c, mask)) continue;
        float d = 0;
        if (c->Intersect(origin, dir, distance, d)) hits.push_back({c, origin + unit * d, d});
    }
    // Hits of a zero direction all have distance 0, so the stable sort leaves them in scene order.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 dir, float distance, int mask) {
    auto hits = RaycastAll(origin, dir, distance, mask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

Collider2D* Physics2D::OverlapPoint(Vec2 p, int mask) { return Raycast(p, {}, 0, mask).collider; }

Collider2D* Physics2D::OverlapPoint(Vec2 p, int mask, const std::function<bool(Collider2D&)>& accept) {
    for (Collider2D* c : SceneManager::LiveObjectsOfType<Collider2D>()) {
        if (!OnMaskedLayer(*c, mask)) continue;
        float d = 0;
        if (accept(*c) && c->Intersect(p, {}, 0, d)) return c;
    }
    return nullptr;
}

// ---- Rigidbody2D ----

Vec2 Rigidbody2D::position() const { return transform().position(); }

void Rigidbody2D::MovePosition(Vec2 target) {
    target_ = target;
    hasTarget_ = true;
}

void Rigidbody2D::FixedUpdate() {
    if (bodyType == BodyType::Static) {
        // A pending target is dropped, so the body does not jump to it if its type changes later.
        hasTarget_ = false;
        return;
    }
    if (hasTarget_) {
        hasTarget_ = false;
        transform().SetPosition(target_);
        return;
    }
    if (velocity != Vec2{}) transform().SetPosition(transform().position() + velocity * Time::fixedDeltaTime());
}

}  // namespace eng
