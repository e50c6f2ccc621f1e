#pragma once
// While it lives, a class name makes the test's own class instead of whatever the game's tables
// entered under it (or makes it where nothing was entered). When it ends, the name makes exactly
// what the tables left there, so which class a name makes never depends on the order cases ran.
// Tables run during the override still register underneath it.
//     ScopedClassOverride<LogicEffectOnActor, RecLuopan> luopan{"LEA_DoubleLuopan"};
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "game/core/ObjectMaker.h"

template <class Base, class Derived>
class ScopedClassOverride {
public:
    explicit ScopedClassOverride(std::string className) : name(std::move(className)) {
        static_assert(std::is_base_of_v<Base, Derived>, "a class stands in under one of its bases");
        static_assert(!std::is_abstract_v<Derived> && std::is_default_constructible_v<Derived>);
        ObjectMaker::ClassEntry entry;
        entry.type = typeid(Derived);
        entry.make = [] { return static_cast<void*>(new Derived()); };
        ObjectMaker::Complete<Base, Derived>(entry);
        active = ObjectMaker::BeginOverride(name, std::move(entry));
    }
    ~ScopedClassOverride() {
        if (active) ObjectMaker::EndOverride(name);
    }
    ScopedClassOverride(const ScopedClassOverride&) = delete;
    ScopedClassOverride& operator=(const ScopedClassOverride&) = delete;

private:
    std::string name;
    bool active = false;
};
