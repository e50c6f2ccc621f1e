#pragma once
// Makes an object of one of the game's classes given by its class name, and deep-copies records.
//
// The registry is closed: only classes entered by the game's registration tables (one per family
// and folder, called at start-up) can be made, so a class name read from a save or a
// configuration file can never construct anything else. A table entry names the family the
// class is made as:
//     ObjectMaker::Register<LogicEffect, LE_AddHP>("LE_AddHP");
// A class is made only as its own class or as a family it was entered under; a class that
// callers make as two families is entered once per family.
#include <concepts>
#include <functional>
#include <memory>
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
        // Made as void* so one entry serves every family; each view casts it back first.
        ClassEntry* entry = AddEntry(className, typeid(Derived), [] { return static_cast<void*>(new Derived()); });
        if (!entry) return;
        AddView(*entry, typeid(Derived), &Release<Derived, Derived>);
        AddView(*entry, typeid(Base), &Release<Base, Derived>);
    }

    static bool IsRegistered(const std::string& className);

    // A new instance of the class named className as a T. Nothing, silently, when no class has
    // that name; nothing with the error "can not make object : " + className when the class is
    // not made as a T or its constructor failed.
    template <class T>
    static std::unique_ptr<T> MakeObjectByName(const std::string& className) {
        const ClassEntry* entry = Find(className);
        if (!entry) return nullptr;
        void* raw = nullptr;
        auto release = FindView(*entry, typeid(T));
        if (release) raw = Construct(*entry, className);
        if (!raw) {
            if (release) return nullptr;  // Construct has logged
            LogCanNotMake(className);
            return nullptr;
        }
        return std::unique_ptr<T>(static_cast<T*>(release(raw)));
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
        static_assert(std::is_copy_constructible_v<T>, "a cloned record must be copyable");
        return T(obj);
    }
    // Pointer forms: nothing for nothing. A polymorphic record is copied through its
    // `Clone()` when it has one; copying one through its static type would lose its derived
    // part, so that is refused with an error and gives nothing.
    template <class T>
    static std::shared_ptr<T> DeepClone(const std::shared_ptr<T>& obj) {
        return std::shared_ptr<T>(ClonePtr(obj.get()).release());
    }
    template <class T>
    static std::unique_ptr<T> DeepClone(const std::unique_ptr<T>& obj) {
        return ClonePtr(obj.get());
    }

private:
    using Releaser = void* (*)(void*);
    struct ClassEntry {
        std::type_index type = typeid(void);
        std::function<void*()> make;
        // The kinds this class can be made as, with the cast from its own class to that kind.
        std::vector<std::pair<std::type_index, Releaser>> views;
    };

    // Turns the made Derived (as void*) into a pointer to its View part.
    template <class View, class Derived>
    static void* Release(void* p) {
        return static_cast<View*>(static_cast<Derived*>(p));
    }

    template <class T>
    static std::unique_ptr<T> ClonePtr(const T* obj) {
        if (!obj) return nullptr;
        if constexpr (requires { {obj->Clone()}; }) {
            auto copy = obj->Clone();
            return std::unique_ptr<T>(copy.release());
        } else {
            static_assert(std::is_copy_constructible_v<T>, "a cloned record must be copyable or give Clone()");
            if constexpr (std::is_polymorphic_v<T>) {
                if (typeid(*obj) != typeid(T)) {
                    LogCanNotClone(eng::TypeName<T>());
                    return nullptr;
                }
            }
            return std::make_unique<T>(*obj);
        }
    }

    static std::unordered_map<std::string, ClassEntry>& Registry();
    static ClassEntry* AddEntry(const std::string& className, std::type_index type, std::function<void*()> make);
    static void AddView(ClassEntry& entry, std::type_index view, Releaser release);
    static const ClassEntry* Find(const std::string& className);
    static Releaser FindView(const ClassEntry& entry, std::type_index view);
    static void* Construct(const ClassEntry& entry, const std::string& className);
    static void LogCanNotMake(const std::string& className);
    static void LogCanNotClone(const std::string& typeName);
};
