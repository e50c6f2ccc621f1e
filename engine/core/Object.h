#pragma once
// Base of everything that can be destroyed, and Ref<T>: a reference that reads as null once
// its object is gone, which is how game code asks "is it still there".
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Object;

namespace detail {
// While an object tree is being copied (GameObject::Clone), every Ref copied into the copy is
// noted, and afterwards pointed at the copy of its target when the target was copied too.
struct CloneFixups {
    struct Copied {
        const void* source;  // the source's Object part
        Object* copy;
    };
    // By the source's life token. Filled while copying, then sorted once before the first
    // lookup: a card's copy notes a couple of hundred objects and components, and a node per
    // entry of a hash map cost more than the lookups it served.
    class Map {
    public:
        void Add(const bool* token, Copied c) { entries_.emplace_back(token, c); }
        void Sort();
        // Null when the token's object was not copied.
        const Copied* Find(const bool* token) const;

    private:
        std::vector<std::pair<const bool*, Copied>> entries_;
    };
    std::vector<std::pair<void*, void (*)(void*, const Map&)>> refs;
};
inline CloneFixups*& CurrentClone() {
    thread_local CloneFixups* current = nullptr;
    return current;
}
}  // namespace detail

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    // Shared flag that turns false when this object is destroyed.
    const std::shared_ptr<bool>& LifeToken() const { return alive_; }

protected:
    // A copy is a new object: its own life, nothing of the source's.
    Object(const Object&) : alive_(std::make_shared<bool>(true)) {}

    // Refs read null from here on, though the memory may live until the end of the frame.
    void MarkDestroyed() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) { NoteForClone(); }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Raw()), life_(o.Life()) {
        NoteForClone();
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        life_.reset();
        if (p) {
            if (auto* obj = dynamic_cast<const Object*>(p)) life_ = obj->LifeToken();
        }
    }

    T* Get() const { return (ptr_ && (!life_ || *life_)) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    // For conversions between Refs; not for use.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<bool>& Life() const { return life_; }

private:
    void NoteForClone() {
        if (auto* clone = detail::CurrentClone(); clone && life_) clone->refs.emplace_back(this, &Retarget);
    }
    // A copy has the same class as its source, so T sits at the same distance from the Object
    // part in both.
    static void Retarget(void* self, const detail::CloneFixups::Map& copied) {
        auto* r = static_cast<Ref*>(self);
        const detail::CloneFixups::Copied* it = copied.Find(r->life_.get());
        if (!it) return;
        const Object* copy = it->copy;
        auto offset = reinterpret_cast<const char*>(r->ptr_) - static_cast<const char*>(it->source);
        r->ptr_ = reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(copy) + offset));
        r->life_ = copy->LifeToken();
    }

    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

// The plain class name of T, without namespace or template arguments' namespaces, for log texts.
template <class T>
std::string TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    auto start = f.find("T = ");
    if (start == std::string_view::npos) return "?";
    start += 4;
    auto end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    auto lt = full.find('<');
    std::string_view head = full.substr(0, lt);
    auto colon = head.rfind("::");
    if (colon != std::string_view::npos) full = full.substr(colon + 2);
    return std::string(full);
}

}  // namespace eng
