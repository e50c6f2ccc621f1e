#pragma once
// A parameterless callback with an identity, so that one registration can be found again and
// removed: two callbacks are equal when they call the same method on the same object. A callback
// may name the component that owns it; once that component is destroyed the callback is dead and
// the event tables skip it, so a screen that never unregisters is not called after it is gone.
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/GameObject.h"

class EventCallback {
public:
    EventCallback() = default;

    // obj->method(). When obj is a component it is its own owner.
    template <class C, class M>
    EventCallback(C* obj, void (M::*method)()) : EventCallback(obj, method, OwnerOf(obj)) {}

    // obj->method(), silenced once owner is destroyed (a handler object held by a component).
    template <class C, class M>
    EventCallback(C* obj, void (M::*method)(), eng::Component* owner)
        : target_(static_cast<const void*>(static_cast<M*>(obj))),
          type_(typeid(M)),
          hasOwner_(owner != nullptr),
          owner_(owner) {
        static_assert(std::is_base_of_v<M, C>, "the method must belong to the object's class");
        static_assert(sizeof(method) <= sizeof(method_), "member pointer too large");
        std::memcpy(method_.data(), &method, sizeof(method));
        M* self = static_cast<M*>(obj);
        if (obj) fn_ = [self, method] { (self->*method)(); };
    }

    // Any callable, identified by (target, key): for callers without a member method to name.
    EventCallback(const void* target, std::string key, std::function<void()> fn, eng::Component* owner = nullptr)
        : target_(target), key_(std::move(key)), hasOwner_(owner != nullptr), owner_(owner), fn_(std::move(fn)) {}

    bool operator==(const EventCallback& o) const {
        return target_ == o.target_ && type_ == o.type_ && method_ == o.method_ && key_ == o.key_;
    }

    // False for an empty callback and for one whose owner has been destroyed.
    bool IsCallable() const { return fn_ && (!hasOwner_ || owner_); }
    void Invoke() const {
        if (IsCallable()) fn_();
    }

private:
    template <class C>
    static eng::Component* OwnerOf(C* obj) {
        if constexpr (std::is_base_of_v<eng::Component, C>)
            return obj;
        else
            return nullptr;
    }

    const void* target_ = nullptr;
    std::type_index type_ = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::string key_;
    bool hasOwner_ = false;
    eng::Ref<eng::Component> owner_;
    std::function<void()> fn_;
};
