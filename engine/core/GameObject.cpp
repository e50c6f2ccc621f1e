/*
 * Keeps the scene tree consistent while objects are created, moved, switched on or off and copied,
 * and turns those changes into component callbacks. Parents, or a scene's root list, own their
 * children through unique_ptr, while depth, sibling place, scene, active flag and world matrices
 * are cached beside them and must be updated with each change. A move bumps the version counters,
 * leaves the live lists, relinks, refreshes the cached values, rejoins the lists and only then
 * runs callbacks, since a callback may change the tree again. SetActive, SetParent,
 * AttachComponent and SetEnabled end in DeliverEnable or DeliverDisable, which remember what has
 * been delivered. The counters and the propagation stack are shared without locks, so the tree
 * belongs to one thread.
 */
#include "engine/core/GameObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/LiveLists.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeVersion.h"

namespace eng {

namespace detail {
// Kept by Engine.cpp: the end-of-frame destruction queue and delayed calls.
void QueueDestroy(Object* target, bool isGameObject, float delay);
void CancelInvokesOf(const Component* owner, const std::string* name);
void AddInvoke(Component* owner, const std::string& name, float delay, std::function<void()> fn);
bool HasInvoke(const Component* owner, const std::string& name);
void RunDestroyGameObject(GameObject* go);
}  // namespace detail

// ---- Transform ----

namespace {
using detail::Affine;
// The result applies o first and then m. With m moving by 10 along x and o scaling by 2, x = 1
// maps to 12; with the arguments swapped it would map to 22.
Affine Times(const Affine& m, const Affine& o) {
    return {m.a * o.a + m.b * o.c, m.a * o.b + m.b * o.d,          m.c * o.a + m.d * o.c,
            m.c * o.b + m.d * o.d, m.a * o.tx + m.b * o.ty + m.tx, m.c * o.tx + m.d * o.ty + m.ty};
}
// A matrix moving by 10 along x with scale 2 has det 4 and inverts to scale 0.5 and tx -5, so 12
// goes back to 1.
Affine Inverse(const Affine& m) {
    float det = m.a * m.d - m.b * m.c;
    // A flattened matrix, such as one with a zero scale on an axis, has no inverse; the identity
    // is returned instead, which keeps infinities and NaNs out of the callers' points.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    return {ia, ib, ic, id, -(ia * m.tx + ib * m.ty), -(ic * m.tx + id * m.ty)};
}

// Scales first, then turns, then moves: at 90 degrees with scale 2, the local point (1, 0) lands
// at pos + (0, 2).
Affine Local(Vec2 pos, Vec2 scale, float rotDeg) {
    float r = rotDeg * kDeg2Rad;
    // Most transforms are not turned: no trigonometry for them (cos 0 is 1 and sin of a zero is
    // that zero, so the matrix is the same to the bit).
    float cs = 1, sn = r;
    if (r != 0) cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, pos.x, pos.y};
}
}  // namespace

Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform() : nullptr; }

// Clears the marks on the way down, so further changes to the same tree cost one flag test until a
// matrix is asked for again. A child without the mark has nothing kept below it and is skipped.
void Transform::DropKeptBelow() {
    worldKept_ = inverseKept_ = keptBelow_ = false;
    for (auto& ch : owner_->children_)
        if (ch->transform_.keptBelow_) ch->transform_.DropKeptBelow();
}

Affine Transform::World() const {
    if (worldKept_) return world_;
    // Multiplied from this transform up, as it always was: a product kept by a parent and
    // multiplied on the right would round differently.
    Affine m = Local(localPos_, localScale_, localRot_);
    // A destroyed object has left its parent's list of children, so a change above it would not
    // reach its kept matrix: nothing is kept in a chain that holds one.
    bool keep = !owner_->IsDestroying();
    // Each ancestor goes on the left, because its map applies after those of the transforms
    // beneath it.
    for (Transform* p = parent(); p; p = p->parent()) {
        m = Times(Local(p->localPos_, p->localScale_, p->localRot_), m);
        keep = keep && !p->owner_->IsDestroying();
    }
    if (keep) {
        world_ = m;
        worldKept_ = true;
        // Stops at the first ancestor already marked: the ones above it were marked along with it.
        // Without these marks Changed() on an ancestor would not descend, and this matrix would go
        // stale.
        for (const Transform* t = this; t && !t->keptBelow_; t = t->parent()) t->keptBelow_ = true;
    }
    return m;
}

Affine Transform::WorldInverse() const {
    // inverseKept_ is set only while worldKept_ is, and DropKeptBelow clears both together, so a
    // kept inverse matches the current matrix.
    if (inverseKept_) return inverse_;
    const Affine inv = Inverse(World());
    // World() kept the matrix, and marked the chain, unless the chain can't keep one.
    if (worldKept_) {
        inverse_ = inv;
        inverseKept_ = true;
    }
    return inv;
}

// The local position is expressed in the parent's space, so the parent's matrix is applied and
// this transform's own scale and rotation play no part.
Vec2 Transform::position() const {
    if (!parent()) return localPos_;
    return parent()->World().Apply(localPos_);
}

void Transform::SetPosition(Vec2 world) {
    if (!parent()) {
        SetLocalPosition(world);
        return;
    }
    // For a parent at x = 10 with scale 2, world x = 12 is stored as local x = 1. Under a parent
    // whose matrix can't be inverted, the world value is stored unchanged.
    SetLocalPosition(parent()->WorldInverse().Apply(world));
}

Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = {s.x * p->localScale().x, s.y * p->localScale().y};
    return s;
}

// A plain sum of angles up the tree, not wrapped: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
    float r = localRot_;
    for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation();
    return r;
}

// Under a parent turned by 30 degrees, a request for 90 stores 60.
void Transform::SetRotation(float worldDegrees) {
    float parentRot = parent() ? parent()->rotation() : 0;
    SetLocalRotation(worldDegrees - parentRot);
}

Vec2 Transform::TransformPoint(Vec2 local) const { return World().Apply(local); }
Vec2 Transform::InverseTransformPoint(Vec2 world) const { return WorldInverse().Apply(world); }
std::pair<Vec2, Vec2> Transform::InverseTransformPoints(Vec2 a, Vec2 b) const {
    // One inverse serves both points, which saves a whole walk up the tree when the chain can't
    // keep its matrices.
    const Affine inv = WorldInverse();
    return {inv.Apply(a), inv.Apply(b)};
}

// ---- cast table ----

void detail::CastTable::Insert(const std::type_info* type, std::ptrdiff_t offset) {
    // Kept at most half full, so a probe always meets an empty slot; Find relies on that to end
    // its loop for an unknown class. The size stays a power of two for the mask. With 16 slots,
    // the call that finds 8 in use grows the table to 32.
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        // The reinsertions below count the entries again, so the count has to start from zero.
        used_ = 0;
        for (const Slot& s : old)
            if (s.type) Insert(s.type, s.offset);
    }
    const size_t mask = slots_.size() - 1;
    // Probes linearly from the hashed slot and wraps at the end. Meeting the same type again
    // overwrites its offset without raising the count.
    size_t i = Hash(type) & mask;
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask;
    if (!slots_[i].type) ++used_;
    slots_[i] = {type, offset};
}

// ---- tree version ----

namespace {
// treeVersion moves on any change of shape or activation, shapeVersion on shape alone, so a result
// that doesn't depend on active flags can outlive a SetActive.
uint64_t treeVersion = 0, shapeVersion = 0;
}
uint64_t TreeVersion() { return treeVersion; }
uint64_t ShapeVersion() { return shapeVersion; }
void detail::TouchTree() {
    ++treeVersion;
    ++shapeVersion;
}
void detail::TouchActivation() { ++treeVersion; }

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Freed objects left the trees when they were destroyed: nothing a walk finds changes.
    // Children first, then components, so OnDestroy of a parent's component sees no freed child.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    // The constructor is private, so make_unique could not call it.
    auto go = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = go.get();
    detail::TouchTree();
    if (parent) {
        raw->parent_ = parent;
        raw->depth_ = parent->depth_ + 1;
        // The new object's own flag is on, so its state in the hierarchy is simply the parent's.
        raw->activeInHier_ = parent->activeInHier_;
        raw->scene_ = parent->scene_;
        // Read before push_back: the old size is the index the new child is about to take.
        raw->siblingIndex_ = static_cast<int>(parent->children_.size());
        parent->children_.push_back(std::move(go));
    } else {
        Scene* s = SceneManager::ActiveOrDefault();
        raw->scene_ = s;
        raw->siblingIndex_ = static_cast<int>(s->roots_.size());
        s->roots_.push_back(std::move(go));
    }
    return raw;
}

// Goes from the top down, because each object reads the flag its parent has just been given. The
// parent's own flag must be right before the call.
void GameObject::RefreshActiveBelow() {
    activeInHier_ = activeSelf_ && (!parent_ || parent_->activeInHier_);
    for (auto& ch : children_) ch->RefreshActiveBelow();
}

// Defined here because the header's lookup templates come before Component is a complete type and
// can't read its fields there.
bool GameObject::IsComponentDead(const Component* c) { return c->destroying_; }

namespace {
// The components and children a propagation walks, copied first since callbacks may add or
// remove some. One shared stack in place of two lists a call: each call uses the entries past
// where it found the stack's top, and nested calls leave those entries as they were.
std::vector<void*>& PropagationStack() {
    static std::vector<void*> stack;
    return stack;
}
// Cuts the shared stack back to its size at construction on every way out, exceptions included.
struct StackMark {
    size_t base = PropagationStack().size();
    ~StackMark() { PropagationStack().resize(base); }
};
}  // namespace

// Runs the callbacks of this object's components first, then those of its children. Repeated
// deliveries are harmless, since each component remembers its last one.
void GameObject::PropagateActivation(bool nowActive) {
    // Only objects whose own flag is on change state with their parent.
    if (!activeSelf_) return;
    std::vector<void*>& stack = PropagationStack();
    const StackMark mark;
    for (auto& c : components_) stack.push_back(c.get());
    const size_t compsEnd = stack.size();
    // Walks by index, not by iterator: a nested call may grow the shared vector and move its
    // storage.
    for (size_t i = mark.base; i < compsEnd; ++i) {
        auto* c = static_cast<Component*>(stack[i]);
        // Checked at each turn, since an earlier component's callback may have destroyed this one.
        if (c->destroying_) continue;
        if (nowActive) {
            c->DeliverEnable();
        } else {
            c->DeliverDisable();
            // Done for disabled components as well, for which DeliverDisable does nothing: their
            // routines stop with the object all the same.
            detail::StopRoutinesOf(c);
        }
    }
    stack.resize(compsEnd);
    // Gathered only now, so children added or removed by the component callbacks above are seen as
    // they stand.
    for (auto& ch : children_) stack.push_back(ch.get());
    const size_t kidsEnd = stack.size();
    for (size_t i = compsEnd; i < kidsEnd; ++i) static_cast<GameObject*>(stack[i])->PropagateActivation(nowActive);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    detail::TouchActivation();
    // Below an inactive parent only the flags change. The callbacks wait until the ancestors are
    // active too.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    if (!active) {
        // Must come before the flag is cleared: PropagateActivation returns at once for an object
        // whose own flag is off.
        if (parentActive) PropagateActivation(false);
        const bool listed = detail::LiveIndex::Listed(this);
        activeSelf_ = false;
        RefreshActiveBelow();
        if (listed) detail::LiveIndex::DropTree(this);
    } else {
        activeSelf_ = true;
        // Flags first, then the live lists, then the callbacks: PropagateActivation tests the
        // object's own flag and DeliverEnable tests the hierarchy's, so both must already be on.
        RefreshActiveBelow();
        if (detail::LiveIndex::Listed(this)) detail::LiveIndex::AddTree(this);
        if (parentActive) PropagateActivation(true);
    }
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// For "Arm/Hand" the first turn takes "Arm" and the second searches its children for "Hand". Among
// siblings of the same name the first live one is taken, with no going back: if only a second
// "Arm" has a "Hand", the answer is null.
GameObject* GameObject::Find(const std::string& path) const {
    if (path.empty()) return nullptr;
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        // The last part has no slash after it, so it runs to the end of the path.
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part && !ch->destroying_) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

// Hands the owning pointer to the caller, or null for an object that is no longer in its list.
// parent_, depth_ and siblingIndex_ keep their old values, so the caller has to relink the object
// before anything reads them.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    detail::TouchTree();
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int at = GetSiblingIndex();
    if (at < 0) return nullptr;
    // Leaves the live lists while its parent links and sibling place still describe the old
    // position, since the lists order their members by these.
    if (detail::LiveIndex::Listed(this)) detail::LiveIndex::DropTree(this);
    // Out of the list, no change above reaches the tree's kept matrices.
    transform_.Changed();
    auto mine = std::move(list[static_cast<size_t>(at)]);
    list.erase(list.begin() + at);
    // Closes the gap: taking out index 1 of 4 turns the old 2 and 3 into 1 and 2. GetSiblingIndex
    // depends on these numbers being exact.
    for (size_t i = static_cast<size_t>(at); i < list.size(); ++i) list[i]->siblingIndex_ = static_cast<int>(i);
    return mine;
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->SetSceneRecursive(s);
}

void GameObject::SetDepthRecursive(int depth) {
    if (depth_ == depth) return;  // the tree below moved with it: its depths are one step apart
    depth_ = depth;
    for (auto& ch : children_) ch->SetDepthRecursive(depth + 1);
}

// Starts at the parent, so an object is not its own child, and a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Either case would make a loop in the tree, in which the walks up the parents would not end.
    // IsChildOf doesn't cover the object itself, hence the separate test.
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        Log::Error("SetParent: '" + name_ + "' can not become a child of its own descendant");
        return;
    }
    // All four are read before detaching, because they depend on the old chain of parents.
    bool wasActive = activeInHierarchy();
    Vec2 wp = transform_.position();
    float wr = transform_.rotation();
    Vec2 ws = transform_.lossyScale();
    auto mine = DetachFromParent();
    if (!mine) return;
    detail::TouchTree();
    parent_ = newParent;
    // Depth, scene, sibling place and active flags are all settled before the tree rejoins the
    // live lists, which order by them.
    SetDepthRecursive(newParent ? newParent->depth_ + 1 : 0);
    if (newParent) {
        SetSceneRecursive(newParent->scene_);
        siblingIndex_ = static_cast<int>(newParent->children_.size());
        newParent->children_.push_back(std::move(mine));
    } else {
        siblingIndex_ = static_cast<int>(scene_->roots_.size());
        scene_->roots_.push_back(std::move(mine));
    }
    RefreshActiveBelow();
    if (detail::LiveIndex::Listed(this)) detail::LiveIndex::AddTree(this);
    if (worldPositionStays) {
        // Each setter works out a local value from the world value and the new parent, so the old
        // local values don't matter.
        transform_.SetPosition(wp);
        transform_.SetRotation(wr);
        Vec2 ps = newParent ? newParent->transform_.lossyScale() : Vec2{1, 1};
        // A world scale of 6 under a parent scaled by 2 becomes a local 3. A zero parent scale
        // can't be divided out, so the world scale is stored as it is.
        transform_.SetLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y});
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        // Deliver the change as if this object's own flag had flipped.
        PropagateActivation(nowActive);
    }
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    // The stored place counts only if the list really holds this object there.
    const auto at = static_cast<size_t>(siblingIndex_);
    // A destroyed object has left its parent's list: no place.
    return at < list.size() && list[at].get() == this ? siblingIndex_ : -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // An index out of range moves to the nearest end: with 4 siblings, 9 becomes 3.
    // SetAsLastSibling relies on this when it passes the list's size.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == cur) return;  // staying in place changes nothing a walk finds
    detail::TouchTree();
    auto move = [&list, cur, index] {
        auto mine = std::move(list[static_cast<size_t>(cur)]);
        list.erase(list.begin() + cur);
        // The index means the final place in both directions. Moving A to 2 in A B C D leaves B C
        // D after the erase, and the insert gives B C A D.
        list.insert(list.begin() + index, std::move(mine));
        // Only the places between the old and the new index have shifted; the others keep their
        // numbers.
        for (int i = std::min(cur, index); i <= std::max(cur, index); ++i) list[static_cast<size_t>(i)]->siblingIndex_ = i;
    };
    // A listed tree passes the move as a callable, so that the live lists are updated together
    // with the change of order.
    if (detail::LiveIndex::Listed(this))
        detail::LiveIndex::MoveTree(this, move);
    else
        move();
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()));
}

// Stops at the first live component without a cloner. Inactive objects count too, since Clone
// copies them; components being destroyed don't, since it skips them.
bool GameObject::CanClone() const {
    bool can = true;
    VisitTree(true, [&](const GameObject& g) {
        for (auto& c : g.components_)
            if (!c->cloner_ && !c->destroying_) can = false;
        return can;
    });
    return can;
}

void detail::CloneFixups::Map::Sort() {
    std::sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// A binary search, valid only once Sort has run after the last Add. Null means the token belongs
// to nothing in the copied tree, so a reference to it has no counterpart.
const detail::CloneFixups::Copied* detail::CloneFixups::Map::Find(const bool* token) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), token,
                               [](const auto& e, const bool* t) { return e.first < t; });
    return at != entries_.end() && at->first == token ? &at->second : nullptr;
}

namespace {
// Copies the tree's objects (no components yet), noting each copied object by its life token.
GameObject* CopyTreeShape(const GameObject& src, GameObject* parent, detail::CloneFixups::Map& copied,
                          std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
    GameObject* go = GameObject::Create(src.name(), parent);
    go->SetTag(src.tag());
    go->SetLayer(src.layer());
    go->transform().SetLocalPosition(src.transform().localPosition());
    go->transform().SetLocalScale(src.transform().localScale());
    go->transform().SetLocalRotation(src.transform().localRotation());
    copied.Add(src.LifeToken().get(), {static_cast<const Object*>(&src), go});
    // A parent is noted before its children, so components are later copied in the tree's own
    // depth-first order.
    pairs.emplace_back(&src, go);
    for (auto& ch : src.children()) {
        if (ch->IsDestroying()) continue;
        GameObject* c = CopyTreeShape(*ch, go, copied, pairs);
        // The flag is set on children only; the root's is left for CloneTree to decide. With the
        // holder inactive above them, this runs no callbacks.
        c->SetActive(ch->activeSelf());
    }
    return go;
}
}  // namespace

GameObject* GameObject::Clone(const GameObject* source, GameObject* parent) { return CloneTree(source, parent, true); }
GameObject* GameObject::CloneInactive(const GameObject* source, GameObject* parent) {
    return CloneTree(source, parent, false);
}

// Works in passes: the objects, then their components, then the references between them, and last
// the move to the final place. The first pass needs no components and the third needs all of them.
GameObject* GameObject::CloneTree(const GameObject* source, GameObject* parent, bool keepActiveFlag) {
    if (!source) return nullptr;
    // Tested before anything is built, so a refusal leaves no half-made copy in the scene.
    if (!source->CanClone()) {
        std::string which;
        source->VisitTree(true, [&](const GameObject& g) {
            for (auto& c : g.components_)
                if (!c->cloner_ && !c->destroying_) which = detail::CallSite(*c, "copy");
            return which.empty();
        });
        Log::Error("can not copy '" + source->name() + "': no copy of " + which);
        return nullptr;
    }
    // Built under an inactive holder, so nothing of the copy wakes before it is complete.
    GameObject* holder = Create("(copy holder)");
    holder->SetActive(false);
    detail::CloneFixups fixups;
    detail::CloneFixups::Map copied;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    GameObject* root = CopyTreeShape(*source, holder, copied, pairs);
    for (auto& [src, dst] : pairs) {
        for (auto& c : src->components_) {
            if (c->destroying_) continue;
            // Asked once here, a template's answers pass to every copy made of it.
            detail::LiveIndex::WantedBy(c.get());
            // Set only around the copy itself, and cleared on a throw as well: fixups is a local,
            // and the pointer must not outlive it.
            detail::CurrentClone() = &fixups;
            std::unique_ptr<Component> copy;
            try {
                copy = c->CopyForClone();
            } catch (...) {
                detail::CurrentClone() = nullptr;
                throw;
            }
            detail::CurrentClone() = nullptr;
            // Noted before the move below, which empties copy.
            copied.Add(c->LifeToken().get(), {static_cast<const Object*>(c.get()), copy.get()});
            dst->AttachComponent(std::move(copy));
        }
    }
    copied.Sort();
    // Waits until each component has been copied, since a reference may point to one that comes
    // later in the walk.
    for (auto& [ref, retarget] : fixups.refs) retarget(ref, copied);
    // Switched off before it leaves the holder; otherwise SetParent under an active parent would
    // wake it before CloneTree is done.
    root->SetActive(false);
    // Keeps the local values copied from the source, so the copy sits relative to its new parent
    // as the source does to its own.
    root->SetParent(parent, false);
    if (!parent) SceneManager::MoveToActiveScene(root);
    DestroyImmediate(holder);
    // Comes last because it may run Awake and OnEnable for the whole copy, which by now is
    // complete and in its final place.
    if (keepActiveFlag) root->SetActive(source->activeSelf());
    return root;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    Component* raw = c.get();
    // Set before anything else, as DeliverEnable and the shorthands to the owner go through it.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // Drops KeptComponent's answer, which may be a kept null that this component would now
    // satisfy.
    ComponentsChanged();
    detail::TouchTree();
    if (raw->enabled_ && !raw->destroying_ && detail::LiveIndex::Listed(this)) detail::LiveIndex::Add(raw);
    // On an active object Awake runs inside this call, so AddComponent returns a component already
    // awake. On an inactive one it waits for activation.
    if (activeInHierarchy()) raw->DeliverEnable();
    return raw;
}

// ---- Component ----

Component::~Component() = default;

// Needs an owner, so neither this nor name() can be called from a component's constructor, which
// runs before the component is attached.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    detail::TouchActivation();  // lists of live components gathered from the tree change with it
    // Without an active owner only the flag is recorded; DeliverEnable reads it when the object is
    // activated.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
    if (!enabled)
        detail::LiveIndex::Drop(this);
    else if (detail::LiveIndex::Listed(gameObject_))
        detail::LiveIndex::Add(this);
    if (enabled)
        DeliverEnable();
    else
        DeliverDisable();
}

// Awake runs once, even for a disabled component; OnEnable also needs the enabled flag. awoken_ is
// set before the call, so an Awake that leads back here is not run twice.
void Component::DeliverEnable() {
    if (!awoken_) {
        awoken_ = true;
        detail::GuardedCallback(*this, "Awake", [this] { Awake(); });
        // Awake may have destroyed the component or switched its object off. OnEnable is then left
        // for a later activation, if one comes.
        if (destroying_ || !gameObject_->activeInHierarchy()) return;
    }
    // Tested after Awake, which may have changed enabled_ or already caused OnEnable through
    // SetEnabled.
    if (enabled_ && !enabledDelivered_) {
        enabledDelivered_ = true;
        detail::GuardedCallback(*this, "OnEnable", [this] { OnEnable(); });
    }
}

// OnDisable answers an earlier OnEnable and is not called without one. The flag is cleared first,
// so an OnDisable that disables its own component doesn't get a second call.
void Component::DeliverDisable() {
    if (enabledDelivered_) {
        enabledDelivered_ = false;
        detail::GuardedCallback(*this, "OnDisable", [this] { OnDisable(); });
    }
}

std::string detail::CallSite(const Component& c, const char* callback) {
    const char* mangled = typeid(c).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string type = status == 0 && plain ? plain : mangled;
    // __cxa_demangle returns a malloc'd buffer that the caller frees; on failure it is null, which
    // free accepts.
    std::free(plain);
    // Drops the namespaces in front of the class but leaves template arguments alone, by searching
    // backwards from the first '<': "game::Pool<game::Enemy>" becomes "Pool<game::Enemy>". Without
    // a '<' the search starts at the end of the name.
    if (auto colon = type.rfind("::", type.find('<')); colon != std::string::npos) type = type.substr(colon + 2);
    std::string object = c.gameObject() ? c.gameObject()->name() : "?";
    return std::string(callback) + " of '" + object + "' (" + type + ")";
}

RoutineHandle Component::StartRoutine(Routine routine) { return detail::StartRoutineFor(this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { eng::StopRoutine(handle); }
void Component::StopAllRoutines() { detail::StopRoutinesOf(this); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
    detail::AddInvoke(this, name, delaySeconds, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) { detail::CancelInvokesOf(this, &name); }
// Passes a null name where the overload above passes a pointer to one.
void Component::CancelInvoke() { detail::CancelInvokesOf(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return detail::HasInvoke(this, name); }

void Destroy(GameObject* obj, float delaySeconds) {
    // The queue takes a plain Object pointer, so the flag tells it whether this is a GameObject or
    // a Component.
    if (obj) detail::QueueDestroy(obj, true, delaySeconds);
}
void Destroy(Component* c, float delaySeconds) {
    if (c) detail::QueueDestroy(c, false, delaySeconds);
}
// Bypasses the queue, so the destruction runs within the caller's own call stack.
void DestroyImmediate(GameObject* obj) {
    if (obj) detail::RunDestroyGameObject(obj);
}

}  // namespace eng
