/*
 * Builds each object template on first request and hands the same inactive instance back
 * afterwards, through one cache that both public methods share. LoadObject tries the built
 * objects, then the missing set, and then asks Exists, which records nothing itself.
 */
#include "game/map/TemplateProtoCache.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/core/GameObjectUtil.h"

namespace {
struct Cache {
    eng::Ref<eng::GameObject> holder;
    std::unordered_map<std::string, eng::Ref<eng::GameObject>> byPath;
    // Paths found missing, so a generator asking again does not touch the disk.
    std::unordered_set<std::string> missing;
    bool hooked = false;
};
Cache& TheCache() {
    static Cache c;
    // The reset hook empties the cache but leaves this flag set, so using the cache after a reset
    // does not add a second hook.
    if (!c.hooked) {
        c.hooked = true;
        eng::Engine::AddResetHook([] {
            c.byPath.clear();
            c.missing.clear();
            c.holder = nullptr;
        });
    }
    return c;
}
}  // namespace

bool TemplateProtoCache::Exists(const std::string& path) {
    if (path.empty()) return false;
    Cache& c = TheCache();
    if (c.byPath.count(path)) return true;
    if (c.missing.count(path)) return false;
    return eng::Templates::Exists(path);
}

eng::GameObject* TemplateProtoCache::LoadObject(const std::string& path) {
    Cache& c = TheCache();
    // An entry whose reference tests false falls through; Exists still counts its path, so the
    // template is built again and the entry replaced.
    if (auto it = c.byPath.find(path); it != c.byPath.end() && it->second) return it->second.Get();
    if (c.missing.count(path)) return nullptr;
    if (!Exists(path)) {
        c.missing.insert(path);
        return nullptr;
    }
    if (!c.holder) {
        auto* h = eng::GameObject::Create("(TemplateProtoCache)");
        h->SetActive(false);
        eng::SceneManager::DontDestroyOnLoad(h);
        c.holder = h;
    }
    eng::GameObject* go = GameObjectUtil::InstantiateInactive(path, c.holder.Get());
    // A failed build is stored nowhere, so the next call tries again.
    if (go) c.byPath[path] = go;
    return go;
}
