#pragma once
// Makes an object of one of the game's classes given by its class name, and deep-copies records.
//
// The registry is closed: only classes entered by the game's registration tables (one per family
// and folder, called at start-up) can be made, so a class name read from a save or a
// configuration file can never construct anything else. A table entry names the family the
// class is made as:
//     ObjectMaker::Register<LogicEffect, LE_AddHP>("LE_AddHP");
// A class can be made as its own class or as any public base of it (the family it was entered
// under, that family's own bases, or a second family it also derives from). A name claimed by a
// second class keeps the first; only a test's ScopedClassOverride stands in for a while.
//
// Deep copies. DeepClone copies what a record owns, all the way down: lists, maps, optionals and
// the records behind shared_ptr and unique_ptr are copied, never shared with the source. A
// record that holds other records through pointers (directly or in a list) names those fields:
//     template <class F> void ForEachOwned(F&& f) { f(Effects); f(Target); }
// and a polymorphic record gives a virtual Clone() that copies through DeepClone:
//     std::unique_ptr<Effect> Clone() const override { return std::make_unique<Hit>(ObjectMaker::DeepClone(*this)); }
// (a derived ForEachOwned calls its base's first). A record reached twice through one
// shared_ptr in the source is copied once, and shared the same way in the copy.
#include <algorithm>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/IParam3TypesParser.h"

class ObjectMaker {
public:
    template <class Base, class Derived>
    static void Register(const std::string& className) {
        static_assert(std::is_base_of_v<Base, Derived>, "a class is registered under one of its bases");
        static_assert(!std::is_abstract_v<Derived>, "an abstract class cannot be made");
        static_assert(std::is_default_constructible_v<Derived>, "classes made by name need a default constructor");
        static_assert(std::has_virtual_destructor_v<Base>, "a family base needs a virtual destructor");
        ClassEntry* entry = AddEntry(className, typeid(Derived), [] { return static_cast<void*>(new Derived()); });
        if (entry) Complete<Base, Derived>(*entry);
    }

    static bool IsRegistered(const std::string& className);

    // The registered names whose class can be made as a T, sorted: what a content check walks
    // to find a rule no shipped asset names.
    template <class T>
    static std::vector<std::string> NamesMadeAs() {
        std::vector<std::string> out;
        for (const auto& [name, entry] : Registry())
            if (FindView(entry, typeid(T)) || IsA<T>(entry)) out.push_back(name);
        std::sort(out.begin(), out.end());
        return out;
    }

    // A new instance of the class named className as a T. Nothing, silently, when no class has
    // that name; nothing with the error "can not make object : " + className when the class is
    // not made as a T or its constructor failed.
    template <class T>
    static std::unique_ptr<T> MakeObjectByName(const std::string& className) {
        const ClassEntry* entry = Find(className);
        if (!entry) return nullptr;
        if (auto release = FindView(*entry, typeid(T))) {
            void* raw = Construct(*entry, className);
            return raw ? std::unique_ptr<T>(static_cast<T*>(release(raw))) : nullptr;  // Construct has logged
        }
        // Not a kind it was entered as: any other public base is found by the language's own
        // conversion rules, asked before anything is made.
        if (!IsA<T>(*entry)) {
            LogCanNotMake(className);
            return nullptr;
        }
        void* raw = Construct(*entry, className);
        if (!raw) return nullptr;
        return std::unique_ptr<T>(AsBase<T>(*entry, raw));
    }

    // A handler configured by a row: an empty class name makes nothing without asking the
    // factory; a made object that reads a Param3Types is handed the row's record.
    template <class T>
    static std::unique_ptr<T> MakeObjectByNameAndParse(const std::string& className, const Param3Types& param) {
        if (className.empty()) return nullptr;
        auto obj = MakeObjectByName<T>(className);
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* parser = dynamic_cast<IParam3TypesParser*>(obj.get())) parser->ParseParams(param);
        }
        return obj;
    }

    // An independent copy of a record: nothing of the copy is shared with the source. Value
    // records copy as a whole; a record that holds other records through pointers must copy
    // them in its own copy constructor (DeepClone of each pointer), or give a Clone().
    template <class T>
    static T DeepClone(const T& obj) {
        GraphScope scope;
        return Copy(obj);
    }
    // Pointer forms: nothing for nothing. A polymorphic record is copied through its
    // `Clone()` when it has one; copying one through its static type would lose its derived
    // part, so that is refused with an error and gives nothing.
    template <class T>
    static std::shared_ptr<T> DeepClone(const std::shared_ptr<T>& obj) {
        GraphScope scope;
        return Copy(obj);
    }
    template <class T>
    static std::unique_ptr<T> DeepClone(const std::unique_ptr<T>& obj) {
        GraphScope scope;
        return Copy(obj);
    }

private:
    friend class ObjectCopier;
    // Tests stand their own class in for a game class for a while (tests/support).
    template <class Base, class Derived>
    friend class ScopedClassOverride;
    using Releaser = void* (*)(void*);
    struct ClassEntry {
        std::type_index type = typeid(void);
        std::function<void*()> make;
        void (*throwAs)(void*) = nullptr;  // throws the pointer as its own class
        void (*destroy)(void*) = nullptr;
        // The kinds this class can be made as, with the cast from its own class to that kind.
        std::vector<std::pair<std::type_index, Releaser>> views;
    };

    // Made as void* so one entry serves every family; each view casts it back first.
    template <class Base, class Derived>
    static void Complete(ClassEntry& entry) {
        entry.throwAs = [](void* p) { throw static_cast<Derived*>(p); };
        entry.destroy = [](void* p) { delete static_cast<Derived*>(p); };
        AddView(entry, typeid(Derived), &Release<Derived, Derived>);
        AddView(entry, typeid(Base), &Release<Base, Derived>);
    }

    // Turns the made Derived (as void*) into a pointer to its View part.
    template <class View, class Derived>
    static void* Release(void* p) {
        return static_cast<View*>(static_cast<Derived*>(p));
    }

    // Whether the entry's class has T as a public unambiguous base (or is T). A thrown pointer
    // is caught by a handler of any such base pointer type: the one run-time "is it a base"
    // question the language answers without knowing both classes in one place.
    template <class T>
    static bool IsA(const ClassEntry& entry) {
        try {
            entry.throwAs(nullptr);
        } catch (T*) { return true; } catch (...) {
        }
        return false;
    }
    // The made object p as a T* (IsA<T> asked first).
    template <class T>
    static T* AsBase(const ClassEntry& entry, void* p) {
        try {
            entry.throwAs(p);
        } catch (T* asT) { return asT; } catch (...) {
        }
        entry.destroy(p);
        return nullptr;
    }

    // The class behind obj would be copied without losing its derived part.
    template <class T>
    static bool CopiesWhole(const T* obj) {
        if constexpr (requires { {obj->Clone()}; })
            return true;
        else if constexpr (std::is_polymorphic_v<T>)
            return !obj || typeid(*obj) == typeid(T);
        else
            return true;
    }

    // The shared_ptr copies of one DeepClone call, so sharing inside the graph stays sharing.
    struct Graph {
        std::map<std::pair<const void*, std::type_index>, std::shared_ptr<void>> shared;
        bool strict = false;  // ObjectCopier: a part that can't be copied throws, nothing logs
    };
    static Graph*& CurrentGraph() {
        thread_local Graph* g = nullptr;
        return g;
    }
    // The outermost DeepClone owns the graph; nested ones (from Clone()) join it.
    struct GraphScope {
        Graph own;
        bool outer;
        GraphScope() : outer(CurrentGraph() == nullptr) {
            if (outer) CurrentGraph() = &own;
        }
        ~GraphScope() {
            if (outer) CurrentGraph() = nullptr;
        }
        GraphScope(const GraphScope&) = delete;
        GraphScope& operator=(const GraphScope&) = delete;
    };

    template <class T, template <class...> class Of>
    struct Is : std::false_type {};
    template <template <class...> class Of, class... A>
    struct Is<Of<A...>, Of> : std::true_type {};

    template <class T>
    static T Copy(const T& obj) {
        if constexpr (Is<T, std::shared_ptr>::value) {
            using E = typename T::element_type;
            if (!obj) return nullptr;
            Graph* g = CurrentGraph();
            const std::pair<const void*, std::type_index> key{obj.get(), typeid(E)};
            if (auto it = g->shared.find(key); it != g->shared.end()) return std::static_pointer_cast<E>(it->second);
            std::shared_ptr<E> copy(ClonePtr(obj.get()).release());
            g->shared[key] = copy;
            return copy;
        } else if constexpr (Is<T, std::unique_ptr>::value) {
            return ClonePtr(obj.get());
        } else if constexpr (Is<T, std::optional>::value) {
            return obj ? T(Copy(*obj)) : T();
        } else if constexpr (Is<T, std::map>::value || Is<T, std::unordered_map>::value) {
            T out;
            for (const auto& [k, v] : obj) out.emplace(k, Copy(v));
            return out;
        } else if constexpr (Is<T, std::vector>::value) {
            T out;
            out.reserve(obj.size());
            for (const auto& e : obj) out.push_back(Copy(e));
            return out;
        } else {
            static_assert(std::is_copy_constructible_v<T>, "a cloned record must be copyable");
            T out(obj);
            if constexpr (requires { out.ForEachOwned([](auto&) {}); })
                out.ForEachOwned([](auto& field) { field = Copy(field); });
            return out;
        }
    }

    template <class T>
    static std::unique_ptr<T> ClonePtr(const T* obj) {
        if (!obj) return nullptr;
        if constexpr (requires { {obj->Clone()}; }) {
            auto copy = obj->Clone();
            return std::unique_ptr<T>(copy.release());
        } else {
            static_assert(std::is_copy_constructible_v<T>, "a cloned record must be copyable or give Clone()");
            if (!CopiesWhole(obj)) {
                if (CurrentGraph()->strict) ThrowNotCopyable();
                LogCanNotClone(eng::TypeName<T>());
                return nullptr;
            }
            return std::make_unique<T>(Copy(*obj));
        }
    }

    static std::unordered_map<std::string, ClassEntry>& Registry();
    static ClassEntry* AddEntry(const std::string& className, std::type_index type, std::function<void*()> make);
    // While a name is overridden, the entry it had (or nothing) waits here, and registrations
    // of that name go to it, so the override leaves behind exactly what the tables made.
    static std::unordered_map<std::string, std::optional<ClassEntry>>& Hidden();
    static bool BeginOverride(const std::string& className, ClassEntry entry);
    static void EndOverride(const std::string& className);
    static void AddView(ClassEntry& entry, std::type_index view, Releaser release);
    static const ClassEntry* Find(const std::string& className);
    static Releaser FindView(const ClassEntry& entry, std::type_index view);
    static void* Construct(const ClassEntry& entry, const std::string& className);
    static void LogCanNotMake(const std::string& className);
    static void LogCanNotClone(const std::string& typeName);
    [[noreturn]] static void ThrowNotCopyable();
};

// The same deep copy as ObjectMaker::DeepClone, strict: a source whose graph can't be copied
// whole (a polymorphic record without Clone() held through a base) fails at once with
// std::invalid_argument, and nothing is logged. Nothing for nothing.
class ObjectCopier {
public:
    template <class T>
    static T Clone(const T& source) {
        ObjectMaker::GraphScope scope;
        auto* graph = ObjectMaker::CurrentGraph();
        const bool wasStrict = graph->strict;
        graph->strict = true;
        struct Restore {
            ObjectMaker::Graph* g;
            bool was;
            ~Restore() { g->strict = was; }
        } restore{graph, wasStrict};
        return ObjectMaker::Copy(source);
    }
};
