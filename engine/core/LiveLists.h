#pragma once
// The live components (switched on, their object active and not being destroyed, in a loaded
// scene) in the order a walk of the trees meets them, and lists of some of them in the same
// order: kept up to date by each change to a tree instead of gathered again after it, since in
// a fight objects come and go almost every frame.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng::detail {

// Those live components a test picks, in walk order.
class LiveList {
public:
    // stable: whether the test's answer for a component never changes (a test of its class),
    // so each component is asked once and the answer kept on it. Without members the list
    // keeps only its version, for a reader that asks only whether any of them came or went:
    // the members of a list that takes most components cost a shift at every change.
    enum class Members { Kept, CountedOnly };
    explicit LiveList(bool (*wants)(Component*), bool stable = true, Members members = Members::Kept);
    virtual ~LiveList();
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

    const std::vector<Component*>& components() const { return comps_; }
    // Changes with every change to the list.
    uint64_t version() const { return version_; }

protected:
    // For a list that keeps its members in a second form: comps_ has just gained [at, at + n),
    // or is about to lose [from, to).
    virtual void Inserted(size_t at, size_t n) {
        (void)at;
        (void)n;
    }
    virtual void Erasing(size_t from, size_t to) {
        (void)from;
        (void)to;
    }
    // comps_ has had [first, last) rotated so that middle came first (std::rotate).
    virtual void Rotated(size_t first, size_t middle, size_t last) {
        (void)first;
        (void)middle;
        (void)last;
    }

private:
    friend struct LiveIndex;
    bool (*wants_)(Component*);
    int slot_ = -1;  // the bit of a stable list's kept answers on each component; -1: asked each time
    bool kept_ = true;
    std::vector<Component*> comps_;
    uint64_t version_ = 0;
};

// The live components of a class or interface.
template <class T>
class TypedLiveList : public LiveList {
public:
    TypedLiveList() : LiveList([](Component* c) { return CachedCast<T>(c) != nullptr; }) {
        for (Component* c : components()) typed_.push_back(CachedCast<T>(c));
    }
    const std::vector<T*>& items() const { return typed_; }

private:
    void Inserted(size_t at, size_t n) override {
        std::vector<T*> add;
        add.reserve(n);
        for (size_t i = at; i < at + n; ++i) add.push_back(CachedCast<T>(components()[i]));
        typed_.insert(typed_.begin() + static_cast<std::ptrdiff_t>(at), add.begin(), add.end());
    }
    void Erasing(size_t from, size_t to) override {
        typed_.erase(typed_.begin() + static_cast<std::ptrdiff_t>(from),
                     typed_.begin() + static_cast<std::ptrdiff_t>(to));
    }
    void Rotated(size_t first, size_t middle, size_t last) override {
        std::rotate(typed_.begin() + static_cast<std::ptrdiff_t>(first), typed_.begin() + static_cast<std::ptrdiff_t>(middle),
                    typed_.begin() + static_cast<std::ptrdiff_t>(last));
    }
    std::vector<T*> typed_;
};

template <class T>
TypedLiveList<T>& LiveListOf() {
    static TypedLiveList<T> list;
    return list;
}

// Kept by the changes to the trees (GameObject, Component, Engine, SceneManager).
struct LiveIndex {
    // Every live component, gathered by a walk of the trees (for tests; no list of them is kept).
    static const std::vector<Component*>& All();
    // c has just become live, or is about to stop being live.
    static void Add(Component* c);
    static void Drop(Component* c);
    // Takes c out of one list, before whatever keeps it from being wanted there changes.
    static void DropFrom(LiveList& list, Component* c);
    // The live components of go's tree, which has just become live, or is about to stop being
    // live while still in its place. Only a listed object's tree holds live components.
    static void AddTree(GameObject* go);
    static void DropTree(GameObject* go);
    // go's listed tree takes another place among its siblings through move: each list's block of
    // its members moves as one, where leaving and joining again would ask every member anew.
    static void MoveTree(GameObject* go, const std::function<void()>& move);
    // go's enabled components are live: it is active, in a loaded scene and not being destroyed.
    static bool Listed(const GameObject* go);
    // go or an object above it is being destroyed.
    static bool Destroying(const GameObject* go);
    // The members of list that lie in go's tree, as [first, last).
    static std::pair<size_t, size_t> TreeRange(const std::vector<Component*>& list, const GameObject* go);
    static void Clear();
    // list's test for c, through the answer kept on c for a stable list.
    static bool Wants(const LiveList& list, Component* c);
    // The stable lists that want c, as their bits, each asked once: a change to a tree skips
    // at once the lists none of its components are in.
    static uint64_t WantedBy(Component* c);
    // Whether a component whose WantedBy bits are among wanted may be in list.
    static bool MayHold(const LiveList& list, uint64_t wanted) {
        return list.slot_ < 0 || (wanted & (uint64_t{1} << list.slot_));
    }
};

}  // namespace eng::detail
