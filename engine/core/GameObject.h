#pragma once
// Scene objects: GameObject with its 2D transform, children and components; Component with
// the lifecycle callbacks the engine calls.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Scene;
class Component;
class RoutineState;
class Routine;
struct RoutineHandle;
namespace detail {
struct LifecycleAccess;
struct LiveIndex;
struct LiveOrder;

// What dynamic_cast answered for one target class, by the dynamic class of the object cast: a
// base's place in a complete object is fixed by its class, so the answer is kept as an offset.
// Component lookups ask the same few questions every frame, and a failed dynamic_cast compares
// class names as strings.
class CastTable {
public:
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN + 1;
    std::ptrdiff_t Find(const std::type_info* type) const {
        if (slots_.empty()) return kUnknown;
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
            if (slots_[i].type == type) return slots_[i].offset;
            if (!slots_[i].type) return kUnknown;
        }
    }
    void Insert(const std::type_info* type, std::ptrdiff_t offset);

private:
    static size_t Hash(const std::type_info* t) {
        auto v = reinterpret_cast<uintptr_t>(t);
        return static_cast<size_t>((v >> 4) ^ (v >> 13));
    }
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// dynamic_cast<T*>(c) for a live, non-null c, answered from the table after the first ask.
template <class T, class From>
T* CachedCast(From* c) {
    if constexpr (std::is_base_of_v<T, From>) {
        return c;
    } else {
        static CastTable table;  // the engine runs on one thread
        const std::type_info* dyn = &typeid(*c);
        std::ptrdiff_t off = table.Find(dyn);
        if (off == CastTable::kUnknown) {
            T* t = dynamic_cast<T*>(c);
            off = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : CastTable::kNone;
            table.Insert(dyn, off);
        }
        if (off == CastTable::kNone) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
    }
}
}  // namespace detail

namespace detail {
// A 2D affine map: x' = a*x + b*y + tx ; y' = c*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};
}  // namespace detail

// Position, scale and z rotation (degrees) relative to the parent.
// The world matrix and its inverse are kept once asked for, until this transform or an ancestor
// moves, turns, rescales or is reparented: ray casts ask the same transforms many times a frame.
// A kept matrix is the walk's own answer, to the bit.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vec2 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec2 p) {
        if (!SameBits(p, localPos_)) Changed();
        localPos_ = p;
    }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) {
        if (!SameBits(s, localScale_)) Changed();
        localScale_ = s;
    }
    float localRotation() const { return localRot_; }
    void SetLocalRotation(float degrees) {
        if (!SameBits(degrees, localRot_)) Changed();
        localRot_ = degrees;
    }

    Vec2 position() const;
    void SetPosition(Vec2 world);
    // Product of the scales up the tree (exact when no parent is rotated).
    Vec2 lossyScale() const;
    float rotation() const;
    void SetRotation(float worldDegrees);

    // Points between this transform's local space and the world.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    // Two world points into local space at once: the same answers as two InverseTransformPoint
    // calls.
    std::pair<Vec2, Vec2> InverseTransformPoints(Vec2 a, Vec2 b) const;

private:
    friend class GameObject;
    template <class T>
    static bool SameBits(const T& x, const T& y) {
        // Bits, not values: 0 and -0 (or two NaNs) may not give the same matrix.
        return std::memcmp(&x, &y, sizeof(T)) == 0;
    }
    // This transform's local values changed, or its chain of parents did: the matrices kept at
    // and below it are dropped.
    void Changed() {
        if (keptBelow_) DropKeptBelow();
    }
    void DropKeptBelow();
    detail::Affine World() const;
    detail::Affine WorldInverse() const;

    GameObject* owner_;
    Vec2 localPos_{};
    Vec2 localScale_{1, 1};
    float localRot_ = 0;
    mutable bool worldKept_ = false, inverseKept_ = false;
    // Some transform at or below this one keeps a matrix: a change walks down only where this is
    // set, and it is set on every ancestor of a transform that keeps one.
    mutable bool keptBelow_ = false;
    mutable detail::Affine world_, inverse_;
};

class GameObject : public Object {
public:
    // A new active object at the root of the active scene, or under parent (local position 0).
    static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHier_; }
    // Cascades OnEnable/OnDisable down the tree; deactivation stops the routines of the tree.
    void SetActive(bool active);
    // True from the Destroy request that has taken effect until the object is freed.
    bool IsDestroying() const { return destroying_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // A direct child by name, or a "/"-separated path of names below this object; nothing for
    // an empty path.
    GameObject* Find(const std::string& path) const;
    // The T on the object at that path below this one.
    template <class T>
    T* FindComponent(const std::string& path) const {
        GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Reparents; with worldPositionStays the world position, rotation and scale are kept.
    // nullptr makes the object a root of its scene.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->template RecordClass<T>();
        AttachComponent(std::move(c));
        return raw;
    }
    // Adds a component made elsewhere (by name, from a template).
    Component* AttachComponent(std::unique_ptr<Component> c);

    // A copy of the live object and its whole tree under parent (a scene root when null):
    // names, flags, transforms, and every component with its current field values. Refs held
    // by the copied components that point into the source tree point into the copy instead;
    // Refs to anything else, and raw pointers, are copied as they stand. The copy is built
    // inactive (no Awake runs until then) and then given the source's own active flag.
    // Nothing, with an error line, when a component's class can't be copied (one holding
    // something copyable only by hand, such as a unique_ptr).
    static GameObject* Clone(const GameObject* source, GameObject* parent);
    // The same, left inactive whatever the source's flag: nothing of it wakes yet.
    static GameObject* CloneInactive(const GameObject* source, GameObject* parent);
    // Whether Clone can copy this object's tree.
    bool CanClone() const;

    // Finds by class or by interface; destroyed components are skipped.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::CachedCast<T>(c.get()); t && !IsComponentDead(c.get())) return t;
        return nullptr;
    }
    // GetComponent<T>() for the one class asked this way of this object, kept until a component
    // is added to it or destroyed: the UI asks each object for its rect transform many times a
    // frame. Asking for another class replaces the kept answer.
    template <class T>
    T* KeptComponent() const {
        if (keptClass_ != &typeid(T)) {
            kept_ = GetComponent<T>();
            keptClass_ = &typeid(T);
        }
        return static_cast<T*>(kept_);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::CachedCast<T>(c.get()); t && !IsComponentDead(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(includeInactive, out);
        return out;
    }
    // The same into the caller's list, emptied first: a search run many times a frame keeps one
    // list instead of allocating one each time.
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
        out.clear();
        // Each object's components are read in place: a list per object visited would cost an
        // allocation for every node of every tree searched.
        VisitTree(includeInactive, [&](const GameObject& go) {
            for (auto& c : go.components_)
                if (auto* t = detail::CachedCast<T>(c.get()); t && !IsComponentDead(c.get())) out.push_back(t);
            return true;
        });
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->parent_)
            if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Depth-first walk; the visitor returns false to stop. A template, so the searches of a
    // tree's components, hundreds a frame, call their visitor in place.
    template <class Visit>
    void VisitTree(bool includeInactive, Visit&& visit) const {
        // Iterative depth first, pre-order, children in sibling order. The objects still to visit
        // stay in a buffer on the stack while they fit, the heap only past it: most trees
        // searched are small.
        constexpr size_t kNear = 64;
        const GameObject* near[kNear];
        size_t pending = 0;
        std::vector<const GameObject*> far;  // all of them, once they outgrow near
        bool spilled = false;
        auto push = [&](const GameObject* g) {
            if (!spilled && pending == kNear) {
                far.assign(near, near + kNear);
                spilled = true;
            }
            if (spilled)
                far.push_back(g);
            else
                near[pending] = g;
            ++pending;
        };
        push(this);
        while (pending > 0) {
            --pending;
            const GameObject* g = spilled ? far[pending] : near[pending];
            if (spilled) far.pop_back();
            if (g->destroying_) continue;
            if (!includeInactive && !g->activeSelf_) continue;
            if (!includeInactive && g == this && !activeInHierarchy()) continue;
            if (!visit(*g)) return;
            for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) push(it->get());
        }
    }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend struct detail::LifecycleAccess;
    friend struct detail::LiveIndex;
    friend struct detail::LiveOrder;
    explicit GameObject(std::string name);
    static bool IsComponentDead(const Component* c);
    static GameObject* CloneTree(const GameObject* source, GameObject* parent, bool keepActiveFlag);
    void PropagateActivation(bool nowActive);
    // Sets activeInHier_ from the flags up the tree, for this object and its descendants.
    void RefreshActiveBelow();
    std::unique_ptr<GameObject> DetachFromParent();
    void SetSceneRecursive(Scene* s);
    void SetDepthRecursive(int depth);

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // This object's and its ancestors' flags all on. Kept, not walked: asked for every
    // component several times a frame. During a deactivation's OnDisable calls it still reads
    // true, as the object's own flag does.
    bool activeInHier_ = true;
    bool destroying_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    // The number of ancestors, kept with parent_: the live lists order members by walking their
    // chains to a common ancestor, many times for each object made or moved.
    int depth_ = 0;
    Scene* scene_ = nullptr;
    int siblingIndex_ = 0;  // the place in the parent's children or the scene's roots
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // KeptComponent's answer and its class; no class after any change to the components.
    mutable const std::type_info* keptClass_ = nullptr;
    mutable void* kept_ = nullptr;
    void ComponentsChanged() { keptClass_ = nullptr; }
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // The copy of this component Clone uses: made through the class's own copy constructor
    // (the class is recorded when the component is added), or nothing when it has none.
    std::unique_ptr<Component> CopyForClone() const { return cloner_ ? cloner_(*this) : nullptr; }
    // Records what the frame loop and Clone need of the class: its copy, and which of the
    // per-frame callbacks it overrides (the loop walks only those). A component never recorded
    // is treated as overriding them all.
    template <class T>
    void RecordClass() {
        if constexpr (std::is_copy_constructible_v<T>)
            cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        using Own = void (Component::*)();
        framePhases_ = (std::is_same_v<decltype(&T::FixedUpdate), Own> ? 0 : kFixedUpdatePhase) |
                       (std::is_same_v<decltype(&T::Update), Own> ? 0 : kUpdatePhase) |
                       (std::is_same_v<decltype(&T::LateUpdate), Own> ? 0 : kLateUpdatePhase);
    }
    // The per-frame callbacks the class overrides, as FramePhaseBits.
    enum FramePhaseBits : unsigned char { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4 };
    unsigned char framePhases() const { return framePhases_; }

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const {
        return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
    }
    bool IsDestroying() const { return destroying_; }

    // Shorthands to the owner.
    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }

    // Routines: the first step runs at once; they stop with this component's destruction or
    // its object's deactivation.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls by name, on the scaled clock.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend struct detail::LifecycleAccess;
    friend struct detail::LiveIndex;
    friend struct detail::LiveOrder;
    GameObject* gameObject_ = nullptr;
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
    unsigned char framePhases_ = kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledDelivered_ = false;  // OnEnable called without a matching OnDisable
    bool destroying_ = false;
    bool listed_ = false;  // in the live lists
    // The stable live lists' tests, answered once each: bit i for the list of slot i.
    uint64_t wantsKnown_ = 0, wantsBits_ = 0;
    void DeliverEnable();
    void DeliverDisable();

protected:
    // For the copy constructor of a class: a copy belongs to no object yet and has been through
    // no lifecycle step; it keeps the source's enabled flag and class, and with the class the
    // stable live lists' answers, so a cloned tree joins them without asking each list again.
    Component(const Component& o)
        : Object(o), framePhases_(o.framePhases_), enabled_(o.enabled_), wantsKnown_(o.wantsKnown_),
          wantsBits_(o.wantsBits_) {
        cloner_ = o.cloner_;
    }
};

namespace detail {
// "Update of 'Hero' (Mover)": names a callback's object and component for an exception line.
std::string CallSite(const Component& c, const char* callback);
// Calls one lifecycle callback under a guard that logs what it throws.
template <class F>
void GuardedCallback(Component& c, const char* callback, F&& f) {
    Guarded(f, [&] { return CallSite(c, callback); });
}
}  // namespace detail

// Destruction takes effect at the end of the frame, or after delaySeconds (scaled).
void Destroy(GameObject* obj, float delaySeconds = 0);
void Destroy(Component* c, float delaySeconds = 0);
// Immediately, for code that owns the object's whole lifetime (tests, shutdown).
void DestroyImmediate(GameObject* obj);

}  // namespace eng
