#pragma once
// Base of everything that can be destroyed, and Ref<T>: a reference that reads as null once
// its object is gone, which is how game code asks "is it still there".
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    // Shared flag that turns false when this object is destroyed.
    const std::shared_ptr<bool>& LifeToken() const { return alive_; }

protected:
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
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Raw()), life_(o.Life()) {}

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
