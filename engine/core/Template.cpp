/*
 * Builds object trees from JSON templates and reuses finished instances through pools. Instantiate
 * takes the parsed document from a cache, creates an inactive root and lets Build fill it
 * recursively, with components made by class name from the registry. A pool hands out a parked
 * instance first and falls back on Instantiate when none is left. Pools hold Ref values and own
 * nothing, so an entry can go dead and is tested before use. An engine reset empties the caches
 * and pools through hooks added on first use, while registered classes stay.
 */
#include "engine/core/Template.h"

#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {
struct Entry {
    std::function<std::unique_ptr<Component>()> make;
    std::function<void(Component&, const nlohmann::json&)> load;
};
// A function-local static, so a class registered during static initialization finds the map
// already constructed.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> r;
    return r;
}

struct PoolState {
    std::map<std::string, std::vector<Ref<GameObject>>> free;
    // Which pool an object belongs to, by its life token.
    std::map<const GameObject*, std::pair<std::string, Ref<GameObject>>> owners;
    Ref<GameObject> root;
    bool hooked = false;
};
PoolState& P() {
    static PoolState p;
    return p;
}

// One object of a template: its transform, layer and tag, components and children. Fields go
// through the field reader, so a value of the wrong kind keeps its default with a warning and
// the object still builds.
void Build(const nlohmann::json& j, GameObject* go, const std::string& path) {
    if (!j.is_object()) return;
    // These defaults are applied even when the template leaves a field out: an empty object gets
    // position 0,0, scale 1,1, rotation 0, layer 0 and an empty tag.
    Vec2 position{}, scale{1, 1};
    float rotation = 0;
    int layer = 0;
    std::string tag;
    ReadField(j, "GameObject", "position", position);
    ReadField(j, "GameObject", "scale", scale);
    ReadField(j, "GameObject", "rotation", rotation);
    ReadField(j, "GameObject", "layer", layer);
    ReadField(j, "GameObject", "tag", tag);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(scale);
    go->transform().SetLocalRotation(rotation);
    go->SetLayer(layer);
    go->SetTag(tag);
    for (auto& cj : ListField(j, "GameObject", "components")) {
        std::string type;
        bool enabled = true;
        ReadField(cj, "component", "type", type);
        ReadField(cj, "component", "enabled", enabled);
        // Stays null when the entry has no "fields", and Create then leaves the component as
        // constructed. Otherwise it points into j, which outlives the call.
        const nlohmann::json* fields = nullptr;
        if (cj.is_object())
            if (auto f = cj.find("fields"); f != cj.end()) fields = &*f;
        auto comp = ComponentRegistry::Create(type, fields);
        if (!comp) {
            if (!FieldScope::Quiet()) Log::Error("template " + path + ": component \"" + type + "\" skipped");
            continue;
        }
        // Set before attaching, so the component joins the object with its final enabled state.
        comp->SetEnabled(enabled);
        go->AttachComponent(std::move(comp));
    }
    for (auto& ch : ListField(j, "GameObject", "children")) {
        std::string name = "GameObject";
        bool active = true;
        ReadField(ch, "GameObject", "name", name);
        ReadField(ch, "GameObject", "active", active);
        auto* child = GameObject::Create(name, go);
        // The root is still inactive at this point, so an active child does not yet become active
        // in the tree.
        child->SetActive(active);
        Build(ch, child, path);
    }
}
}  // namespace

void ComponentRegistry::RegisterErased(const std::string& className, std::function<std::unique_ptr<Component>()> make,
                                       std::function<void(Component&, const nlohmann::json&)> load) {
    // Registering a name again replaces the earlier entry.
    Registry()[className] = {std::move(make), std::move(load)};
}

bool ComponentRegistry::Has(const std::string& className) { return Registry().count(className) > 0; }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& className, const nlohmann::json* fields) {
    auto it = Registry().find(className);
    if (it == Registry().end()) {
        if (!FieldScope::Quiet()) Log::Error("unknown component class \"" + className + "\"");
        return nullptr;
    }
    auto c = it->second.make();
    if (fields && it->second.load) {
        // A loader that throws does not cost the component: it is returned with the fields set
        // before the throw, and the rest of the template still builds.
        try {
            it->second.load(*c, *fields);
        } catch (const std::exception& e) {
            if (!FieldScope::Quiet()) Log::Error("fields of component \"" + className + "\" not loaded: " + e.what());
        }
    }
    return c;
}

namespace {
// Parsed documents by assets root and path, so the same path under another root is a separate
// entry. The values are shared, so a build in progress keeps its document even if the cache is
// cleared meanwhile.
std::map<std::string, std::shared_ptr<const nlohmann::json>>& TemplateCache() {
    static std::map<std::string, std::shared_ptr<const nlohmann::json>> cache;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { cache.clear(); });
    }
    return cache;
}

// The cached templates built at least once since they were read: a damaged field is said at the
// first build, not at every spawn of a fight's many miasmas.
std::set<std::shared_ptr<const nlohmann::json>>& BuiltTemplates() {
    // Keyed by the document's pointer, not its path: a template read again after ClearCache is a
    // new document and reports its damaged fields once more. Holding the pointer also keeps its
    // address from being reused by another document.
    static std::set<std::shared_ptr<const nlohmann::json>> built;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { built.clear(); });
    }
    return built;
}

}  // namespace

// A template already read exists without asking the file system again (pools ask per spawn).
bool Templates::Exists(const std::string& templatePath) {
    if (TemplateCache().count(Resources::Root().string() + "|" + templatePath)) return true;
    return Resources::IsSafePath(templatePath) && Resources::Resolve(templatePath, {".json"}).has_value();
}

namespace {
// Missing templates are not remembered, so one added later is found.
std::shared_ptr<const nlohmann::json> LoadTemplate(const std::string& templatePath) {
    auto& cache = TemplateCache();
    const std::string key = Resources::Root().string() + "|" + templatePath;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto j = Resources::LoadJson(templatePath);
    if (!j) return nullptr;
    auto shared = std::make_shared<const nlohmann::json>(std::move(*j));
    cache[key] = shared;
    return shared;
}
}  // namespace

// True means the JSON was read; whether it is an object is checked only by Instantiate.
bool Templates::Preload(const std::string& templatePath) { return LoadTemplate(templatePath) != nullptr; }

void Templates::ClearCache() {
    TemplateCache().clear();
    // Cleared together with the cache, since this set would otherwise keep the old documents in
    // memory.
    BuiltTemplates().clear();
}

GameObject* Templates::Instantiate(const std::string& templatePath, GameObject* parent) {
    auto j = LoadTemplate(templatePath);
    if (!j) {
        // An unreadable file has had its line from the loader.
        if (!Exists(templatePath)) Log::Error("template not found: \"" + templatePath + "\"");
        return nullptr;
    }
    if (!j->is_object()) {
        Log::Error("template \"" + templatePath + "\" is not an object");
        return nullptr;
    }
    // The part after the last slash: in "Prefabs/Door" the slash is at 7, so the name starts at 8
    // and is "Door". Without a slash the whole path is used.
    std::string defaultName =
        templatePath.substr(templatePath.rfind('/') == std::string::npos ? 0 : templatePath.rfind('/') + 1);
    // Built inactive so every field is in place before the first Awake. A field of the wrong
    // kind keeps its default with a warning; anything else that goes wrong makes the template
    // unreadable.
    FieldScope scope(templatePath, !BuiltTemplates().insert(j).second);
    GameObject* root = nullptr;
    bool active = true;
    try {
        std::string name = defaultName;
        ReadField(*j, "GameObject", "name", name);
        ReadField(*j, "GameObject", "active", active);
        root = GameObject::Create(name, parent);
        root->SetActive(false);
        Build(*j, root, templatePath);
    } catch (const std::exception& e) {
        Log::Error("template \"" + templatePath + "\" is malformed: " + e.what());
        // Removes the half-built tree, children included; it was never activated.
        if (root) DestroyImmediate(root);
        return nullptr;
    }
    root->SetActive(active);
    return root;
}

GameObject* Pools::SpawnObject(const std::string& templatePath, GameObject* parent) {
    auto& p = P();
    if (!p.hooked) {
        p.hooked = true;
        Engine::AddResetHook([] { Pools::Clear(); });
    }
    auto& list = p.free[templatePath];
    // Takes the most recently recycled instance first and drops dead entries on the way. With A
    // alive and B, added later, destroyed, B is discarded and A returned.
    while (!list.empty()) {
        Ref<GameObject> r = list.back();
        list.pop_back();
        if (GameObject* go = r.Get()) {
            // Parent and scene are settled before activation, so code that runs on activation sees
            // the object in its new place.
            go->SetParent(parent, false);
            // Parked objects sit under a root in the persistent scene, so one spawned without a
            // parent is moved to the active scene and goes away with it at the next load.
            if (!parent) SceneManager::MoveToActiveScene(go);
            go->SetActive(true);
            return go;
        }
    }
    GameObject* go = Templates::Instantiate(templatePath, parent);
    // Recorded once per instance and kept while it is parked; it also overwrites a stale entry
    // left at the same address.
    if (go) p.owners[go] = {templatePath, Ref<GameObject>(go)};
    return go;
}

void Pools::Recycle(GameObject* go) {
    if (!go) return;
    auto& p = P();
    auto it = p.owners.find(go);
    // An address alone proves nothing, since a new object may sit where a destroyed pool instance
    // was. If the stored Ref no longer yields go, the entry is stale: it is erased and go is
    // destroyed as a stranger to the pool.
    if (it == p.owners.end() || it->second.second.Get() != go) {
        if (it != p.owners.end()) p.owners.erase(it);
        Destroy(go);
        return;
    }
    for (auto& r : p.free[it->second.first])
        if (r.Get() == go) return;  // already back in the pool
    go->SetActive(false);
    // Created at the first recycle, and again if the earlier root has been destroyed. It has no
    // parent yet, as DontDestroyOnLoad requires, and keeps parked instances across scene loads.
    if (!p.root) {
        GameObject* root = GameObject::Create("(pool)");
        SceneManager::DontDestroyOnLoad(root);
        p.root = root;
    }
    go->SetParent(p.root.Get(), false);
    p.free[it->second.first].push_back(Ref<GameObject>(go));
}

int Pools::FreeCount(const std::string& templatePath) {
    auto& p = P();
    // Uses find, so asking about an unknown path adds no empty list.
    auto it = p.free.find(templatePath);
    if (it == p.free.end()) return 0;
    int n = 0;
    for (auto& r : it->second)
        if (r) ++n;
    return n;
}

// Forgets the instances without destroying them. One still in use is no longer known here, so a
// later Recycle destroys it.
void Pools::Clear() {
    auto& p = P();
    p.free.clear();
    p.owners.clear();
    p.root.Reset();
}

void Pools::LogMissingComponent(const std::string& templatePath, const std::string& typeName) {
    Log::Error("template \"" + templatePath + "\" has no component " + typeName);
}

}  // namespace eng
