#include "engine/core/LiveLists.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Scene.h"

namespace eng::detail {

namespace {
struct Registry {
    std::vector<LiveList*> lists;
    int stableSlots = 0;
};
Registry& R() {
    static Registry r;
    return r;
}

enum class Rel { Before, After, Same, XAbove, YAbove };
}  // namespace

// Where x stands against y in a walk: before or after it (and its whole tree), the same object,
// or above it (x is an ancestor of y) or below it.
struct LiveOrder {
    static int Depth(const GameObject* g) { return g->depth_; }
    static Rel Relate(const GameObject* x, const GameObject* y) {
        return x == y ? Rel::Same : Relate(x, Depth(x), y, Depth(y));
    }
    static Rel Relate(const GameObject* x, int dx, const GameObject* y, int dy) {
        if (x == y) return Rel::Same;
        const GameObject* a = x;
        const GameObject* b = y;
        for (; dx > dy; --dx) a = a->parent_;
        for (; dy > dx; --dy) b = b->parent_;
        if (a == b) return a == x ? Rel::XAbove : Rel::YAbove;
        while (a->parent_ != b->parent_) a = a->parent_, b = b->parent_;
        if (!a->parent_ && a->scene_ != b->scene_)
            return SceneManager::SceneRank(a->scene_) < SceneManager::SceneRank(b->scene_) ? Rel::Before : Rel::After;
        return a->siblingIndex_ < b->siblingIndex_ ? Rel::Before : Rel::After;
    }
    static size_t IndexOn(const Component* c) {
        const auto& own = c->gameObject()->components_;
        for (size_t i = 0; i < own.size(); ++i)
            if (own[i].get() == c) return i;
        return own.size();
    }
    // a comes before b in a walk.
    static bool Less(const Component* a, const Component* b) {
        switch (Relate(a->gameObject(), b->gameObject())) {
        case Rel::Same: return IndexOn(a) < IndexOn(b);
        case Rel::XAbove:
        case Rel::Before: return true;
        default: return false;
        }
    }
    // Side against one tree for many members: the tree's root and its ancestors by depth are
    // taken once, so each member walks only its own chain, to the root and back up to where
    // it meets them, instead of both chains for each.
    class TreeSide {
    public:
        explicit TreeSide(const GameObject* go) : go_(go), depth_(Depth(go)) {
            // Held here, not shared, so a list's callbacks may range over another tree meanwhile;
            // trees are shallow, so the chain rarely needs the heap.
            if (static_cast<size_t>(depth_) >= std::size(near_)) far_.resize(static_cast<size_t>(depth_) + 1);
            up_ = far_.empty() ? near_ : far_.data();
            int d = depth_;
            for (const GameObject* g = go; g; g = g->parent_) up_[d--] = g;
        }
        TreeSide(const TreeSide&) = delete;
        TreeSide& operator=(const TreeSide&) = delete;
        // -1, 0, 1: m comes before the tree, lies in it, or comes after it.
        int operator()(const Component* m) const {
            const GameObject* a = m->gameObject();
            int d = Depth(a);
            for (; d > depth_; --d) a = a->parent_;
            if (a == go_) return 0;
            if (a == up_[d]) return -1;  // an ancestor of the tree comes before it
            while (a->parent_ != up_[d]->parent_) a = a->parent_, --d;
            const GameObject* b = up_[d];
            if (!a->parent_ && a->scene_ != b->scene_)
                return SceneManager::SceneRank(a->scene_) < SceneManager::SceneRank(b->scene_) ? -1 : 1;
            return a->siblingIndex_ < b->siblingIndex_ ? -1 : 1;
        }

    private:
        const GameObject* go_;
        int depth_;
        const GameObject* near_[32] = {};
        std::vector<const GameObject*> far_;
        const GameObject** up_ = nullptr;
    };

    static void Gather(GameObject& go, std::vector<Component*>& out) {
        if (go.destroying_ || !go.activeSelf_) return;
        for (auto& c : go.components_)
            if (c->enabled_ && !c->destroying_ && !c->listed_) out.push_back(c.get());
        for (auto& ch : go.children_) Gather(*ch, out);
    }
    // The live components of go's tree, in walk order. go's own flags may have changed just
    // before (a tree being switched off); the objects below still hold theirs, and one switched
    // off or being destroyed holds no live component.
    static void GatherListed(const GameObject& go, std::vector<Component*>& out) {
        for (auto& c : go.components_)
            if (c->listed_) out.push_back(c.get());
        for (auto& ch : go.children_)
            if (ch->activeSelf_ && !ch->destroying_) GatherListed(*ch, out);
    }
    // Every live component, scene by scene in their rank.
    static void GatherAll(std::vector<Component*>& out) {
        for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::GetPersistentScene()}) {
            if (!scene) continue;
            for (auto& root : scene->rootObjects())
                if (root->activeSelf_ && !root->destroying_) GatherListed(*root, out);
        }
    }
};

LiveList::LiveList(bool (*wants)(Component*), bool stable, Members members)
    : wants_(wants), kept_(members == Members::Kept) {
    auto& r = R();
    // A component's kept answers have 64 bits; lists beyond them ask each time.
    if (stable && r.stableSlots < 64) slot_ = r.stableSlots++;
    if (kept_)
        for (Component* c : LiveIndex::All())
            if (LiveIndex::Wants(*this, c)) comps_.push_back(c);
    r.lists.push_back(this);
}

bool LiveIndex::Wants(const LiveList& l, Component* c) {
    if (l.slot_ < 0) return l.wants_(c);
    const uint64_t bit = uint64_t{1} << l.slot_;
    if (!(c->wantsKnown_ & bit)) {
        c->wantsKnown_ |= bit;
        if (l.wants_(c)) c->wantsBits_ |= bit;
    }
    return (c->wantsBits_ & bit) != 0;
}

LiveList::~LiveList() { std::erase(R().lists, this); }

uint64_t LiveIndex::WantedBy(Component* c) {
    auto& r = R();
    const uint64_t all = r.stableSlots >= 64 ? ~uint64_t{0} : (uint64_t{1} << r.stableSlots) - 1;
    if ((c->wantsKnown_ & all) != all)
        for (LiveList* l : r.lists)
            if (l->slot_ >= 0) Wants(*l, c);
    return c->wantsBits_;
}

const std::vector<Component*>& LiveIndex::All() {
    static std::vector<Component*> all;
    all.clear();
    LiveOrder::GatherAll(all);
    return all;
}

bool LiveIndex::Destroying(const GameObject* go) {
    for (; go; go = go->parent_)
        if (go->destroying_) return true;
    return false;
}

bool LiveIndex::Listed(const GameObject* go) {
    if (!go->activeInHier_ || Destroying(go)) return false;
    const GameObject* root = go;
    while (root->parent_) root = root->parent_;
    return SceneManager::SceneRank(root->scene_) >= 0;
}

namespace {
std::pair<size_t, size_t> RangeIn(const std::vector<Component*>& list, const LiveOrder::TreeSide& side) {
    auto first = std::partition_point(list.begin(), list.end(), [&side](const Component* m) { return side(m) < 0; });
    auto last = std::partition_point(first, list.end(), [&side](const Component* m) { return side(m) == 0; });
    return {static_cast<size_t>(first - list.begin()), static_cast<size_t>(last - list.begin())};
}
}  // namespace

std::pair<size_t, size_t> LiveIndex::TreeRange(const std::vector<Component*>& list, const GameObject* go) {
    return RangeIn(list, LiveOrder::TreeSide(go));
}

void LiveIndex::Add(Component* c) {
    if (c->listed_) return;
    c->listed_ = true;
    auto& r = R();
    auto less = [c](const Component* m) { return LiveOrder::Less(m, c); };
    for (LiveList* l : r.lists) {
        if (!Wants(*l, c)) continue;
        if (!l->kept_) {
            ++l->version_;
            continue;
        }
        auto at = std::partition_point(l->comps_.begin(), l->comps_.end(), less);
        const size_t i = static_cast<size_t>(at - l->comps_.begin());
        l->comps_.insert(at, c);
        l->Inserted(i, 1);
        ++l->version_;
    }
}

namespace {
std::ptrdiff_t Find(const std::vector<Component*>& v, const Component* c) {
    auto at = std::partition_point(v.begin(), v.end(), [c](const Component* m) { return LiveOrder::Less(m, c); });
    if (at == v.end() || *at != c) at = std::find(v.begin(), v.end(), c);
    return at == v.end() ? -1 : at - v.begin();
}
}  // namespace

void LiveIndex::DropFrom(LiveList& l, Component* c) {
    if (!l.kept_) {
        if (c->listed_ && Wants(l, c)) ++l.version_;
        return;
    }
    const std::ptrdiff_t i = Find(l.comps_, c);
    if (i < 0) return;
    l.Erasing(static_cast<size_t>(i), static_cast<size_t>(i) + 1);
    l.comps_.erase(l.comps_.begin() + i);
    ++l.version_;
}

void LiveIndex::Drop(Component* c) {
    if (!c->listed_) return;
    auto& r = R();
    for (LiveList* l : r.lists)
        if (Wants(*l, c)) DropFrom(*l, c);
    c->listed_ = false;
}

void LiveIndex::AddTree(GameObject* go) {
    static std::vector<Component*> block, picked;  // reused: no allocation per change
    block.clear();
    LiveOrder::Gather(*go, block);
    if (block.empty()) return;
    uint64_t wanted = 0;
    for (Component* c : block) {
        c->listed_ = true;
        wanted |= WantedBy(c);
    }
    auto& r = R();
    const LiveOrder::TreeSide side(go);
    auto before = [&side](const Component* m) { return side(m) < 0; };
    for (LiveList* l : r.lists) {
        if (!MayHold(*l, wanted)) continue;
        picked.clear();
        for (Component* c : block)
            if (Wants(*l, c)) picked.push_back(c);
        if (picked.empty()) continue;
        if (!l->kept_) {
            ++l->version_;
            continue;
        }
        auto at = std::partition_point(l->comps_.begin(), l->comps_.end(), before);
        const size_t i = static_cast<size_t>(at - l->comps_.begin());
        l->comps_.insert(at, picked.begin(), picked.end());
        l->Inserted(i, picked.size());
        ++l->version_;
    }
}

void LiveIndex::DropTree(GameObject* go) {
    static std::vector<Component*> block;  // reused: no allocation per change
    block.clear();
    LiveOrder::GatherListed(*go, block);
    if (block.empty()) return;
    uint64_t wanted = 0;
    for (Component* c : block) {
        c->listed_ = false;
        wanted |= WantedBy(c);
    }
    auto& r = R();
    const LiveOrder::TreeSide side(go);
    for (LiveList* l : r.lists) {
        if (!MayHold(*l, wanted)) continue;
        bool any = false;
        for (size_t i = 0; i < block.size() && !any; ++i) any = Wants(*l, block[i]);
        if (!any) continue;
        if (!l->kept_) {
            ++l->version_;
            continue;
        }
        auto [f, e] = RangeIn(l->comps_, side);
        if (f == e) continue;
        l->Erasing(f, e);
        l->comps_.erase(l->comps_.begin() + static_cast<std::ptrdiff_t>(f),
                        l->comps_.begin() + static_cast<std::ptrdiff_t>(e));
        ++l->version_;
    }
}

void LiveIndex::MoveTree(GameObject* go, const std::function<void()>& move) {
    struct Span {
        LiveList* list;
        size_t first, last;
    };
    static std::vector<Component*> block;
    static std::vector<Span> spans;  // reused: no allocation per change
    block.clear();
    spans.clear();
    LiveOrder::GatherListed(*go, block);
    uint64_t wanted = 0;
    for (Component* c : block) wanted |= WantedBy(c);
    // The side holds go's chain of ancestors, which a move among siblings keeps, and reads their
    // places as they are when asked: the same side answers before the move and after it.
    const LiveOrder::TreeSide side(go);
    auto& r = R();
    if (!block.empty())
        for (LiveList* l : r.lists) {
            if (!MayHold(*l, wanted)) continue;
            if (!l->kept_) {
                bool any = false;
                for (size_t i = 0; i < block.size() && !any; ++i) any = Wants(*l, block[i]);
                if (any) spans.push_back({l, 0, 0});
                continue;
            }
            auto [f, e] = RangeIn(l->comps_, side);
            if (f != e) spans.push_back({l, f, e});
        }
    move();
    auto before = [&side](const Component* m) { return side(m) < 0; };
    for (const Span& s : spans) {
        LiveList& l = *s.list;
        ++l.version_;
        if (!l.kept_) continue;
        // The members outside the block keep their order among themselves: the block goes where
        // they stop coming before the tree.
        auto& v = l.comps_;
        const auto first = v.begin() + static_cast<std::ptrdiff_t>(s.first);
        const auto last = v.begin() + static_cast<std::ptrdiff_t>(s.last);
        if (first != v.begin() && side(*(first - 1)) > 0) {
            const auto to = std::partition_point(v.begin(), first, before);
            const size_t at = static_cast<size_t>(to - v.begin());
            std::rotate(to, first, last);
            l.Rotated(at, s.first, s.last);
        } else if (last != v.end() && side(*last) < 0) {
            const auto to = std::partition_point(last, v.end(), before);
            const size_t end = static_cast<size_t>(to - v.begin());
            std::rotate(first, last, to);
            l.Rotated(s.first, s.last, end);
        }
    }
}

void LiveIndex::Clear() {
    auto& r = R();
    for (Component* c : All()) c->listed_ = false;
    for (LiveList* l : r.lists) {
        if (!l->kept_) {
            ++l->version_;
            continue;
        }
        if (l->comps_.empty()) continue;
        l->Erasing(0, l->comps_.size());
        l->comps_.clear();
        ++l->version_;
    }
}

}  // namespace eng::detail
