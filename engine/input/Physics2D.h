#pragma once
// 2D colliders for point picking and ray casts, named layers, and a kinematic body moved each
// physics step.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

// Names of the 32 object layers (GameObject::layer). 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI" are there from the start.
class LayerMask {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, const std::string& name);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(const std::vector<std::string>& names);
    static constexpr int kAllLayers = -1;
    // Every layer but "Ignore Raycast": what ray casts test by default.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
};

class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;
    virtual bool OverlapPoint(Vec2 world) const = 0;
    // Distance along a ray to where it enters the collider, when it does.
    virtual bool Intersect(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const = 0;
    virtual Rect bounds() const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    bool OverlapPoint(Vec2 world) const override;
    bool Intersect(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const override;
    Rect bounds() const override;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // A zero direction tests the origin point itself. The nearest hit; ties keep scene order.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                int layerMask = LayerMask::kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                int layerMask = LayerMask::kDefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = LayerMask::kDefaultRaycastLayers);
    // The first collider in scene order (the order RaycastAll gives a point) that accept takes
    // and that holds the point. accept is asked first and must leave the trees alone: a cheap
    // test there spares the geometry of every collider it turns away.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask, const std::function<bool(Collider2D&)>& accept);
};

// A body the game moves: by velocity or to a position, applied at each physics step.
class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    BodyType bodyType = BodyType::Kinematic;
    Vec2 velocity;

    Vec2 position() const;
    // Arrives at the next physics step (in place of that step's velocity move).
    void MovePosition(Vec2 target);
    void FixedUpdate() override;

private:
    bool hasTarget_ = false;
    Vec2 target_;
};

}  // namespace eng
