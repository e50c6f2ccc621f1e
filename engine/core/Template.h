#pragma once
// Object templates: a "Prefabs/..." resource is a JSON file describing an object tree whose
// components are named by class, with field values:
//
//   { "name": "Door", "active": true, "position": [0, 0], "scale": [1, 1], "rotation": 0,
//     "components": [ { "type": "DoorCtrl", "fields": { "openTime": 0.5 } } ],
//     "children": [ { "name": "Sprite", "components": [ ... ] } ] }
//
// Component classes register by name with a loader for their fields. The whole tree is built
// and its fields loaded before any Awake runs.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class ComponentRegistry {
public:
    template <class T>
    using FieldLoader = std::function<void(T&, const nlohmann::json&)>;

    template <class T>
    static void Register(const std::string& className, FieldLoader<T> fields = {}) {
        RegisterErased(
            className,
            [] {
                auto c = std::make_unique<T>();
                c->template RecordClass<T>();
                return std::unique_ptr<Component>(std::move(c));
            },
            [fields](Component& c, const nlohmann::json& j) {
                if (fields) fields(static_cast<T&>(c), j);
            });
    }
    static bool Has(const std::string& className);
    // A new component of the class, its fields loaded from `fields` when given; nothing and a
    // log line for an unknown class.
    static std::unique_ptr<Component> Create(const std::string& className, const nlohmann::json* fields);

private:
    static void RegisterErased(const std::string& className, std::function<std::unique_ptr<Component>()> make,
                               std::function<void(Component&, const nlohmann::json&)> load);
};

class Templates {
public:
    // Builds the template's tree under parent (a scene root when null). Nothing and a log line
    // when the template is missing or malformed; unknown component classes are skipped with a
    // log line.
    static GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
    static bool Exists(const std::string& templatePath);
    // Reads and keeps a template so a later Instantiate does not touch the disk. Parsed
    // templates are kept by assets root and path until ClearCache (or an engine reset).
    static bool Preload(const std::string& templatePath);
    static void ClearCache();
};

// Pools of template instances keyed by template path. Spawn hands out an active object that
// has a T; Recycle takes it back deactivated.
class Pools {
public:
    template <class T>
    static T* Spawn(const std::string& templatePath, GameObject* parent = nullptr) {
        GameObject* go = SpawnObject(templatePath, parent);
        if (!go) return nullptr;
        if (T* t = go->GetComponent<T>()) return t;
        LogMissingComponent(templatePath, TypeName<T>());
        Recycle(go);
        return nullptr;
    }
    static GameObject* SpawnObject(const std::string& templatePath, GameObject* parent = nullptr);
    // Objects that did not come from a pool are destroyed instead.
    static void Recycle(GameObject* go);
    static int FreeCount(const std::string& templatePath);
    static void Clear();

private:
    static void LogMissingComponent(const std::string& templatePath, const std::string& typeName);
};

}  // namespace eng
