/*
 * Hands out pooled copies of templates by resource path and makes a pool the first time its path
 * is asked for. A spawn looks the path up through Finder; on a miss it builds the template and the
 * chain of nodes for the path, then fetches from the pool on the last node. The lookups call
 * CheckAndInit themselves, so callers need no set-up step.
 */
#include "game/core/PoolFactory.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/GameObjectUtil.h"

void PoolFactory::CheckAndInit() {
    if (Finder) return;
    Finder = GetComponent<CachedPathGOFinder>();
    if (!Finder) Finder = gameObject()->AddComponent<CachedPathGOFinder>();
}

eng::GameObject* PoolFactory::Spawn(const std::string& path, eng::GameObject* parent, bool withActive,
                                    bool withLocalInitPos, eng::Vec2 initPos) {
    CheckAndInit();
    GamePlayObjPool* pool = FindOrCreateAPool(path);
    if (!pool) return nullptr;
    eng::GameObject* go = pool->Fetch(parent, withActive);
    if (go && withLocalInitPos) go->transform().SetLocalPosition(initPos);
    return go;
}

eng::GameObject* PoolFactory::SpawnAt(const std::string& path, eng::GameObject* parent, eng::Vec2 worldPos) {
    eng::GameObject* go = Spawn(path, parent);
    if (go) go->transform().SetPosition(worldPos);
    return go;
}

void PoolFactory::Prewarm(const std::string& path, int idle) {
    CheckAndInit();
    GamePlayObjPool* pool = FindPoolDef(path);
    // Existence is asked first because FindOrCreateAPool logs an error for a path without a
    // template, while a prewarm passes such a path over quietly.
    if (!pool && eng::Templates::Exists(path)) pool = FindOrCreateAPool(path);
    if (pool) pool->Prewarm(idle);
}

GamePlayObjPool* PoolFactory::FindPoolDef(const std::string& path) {
    CheckAndInit();
    return Finder->FindByPath<GamePlayObjPool>(path);
}

GamePlayObjPool* PoolFactory::FindOrCreateAPool(const std::string& path) {
    if (GamePlayObjPool* found = FindPoolDef(path)) return found;
    // The template is built before any node, so a path without one leaves no empty pool behind
    // and is refused again on every later request.
    eng::GameObject* templ = GameObjectUtil::InstantiateInactive(path, nullptr);
    if (!templ) {
        eng::Log::Error("Bad Resouce Path:" + path);
        return nullptr;
    }
    eng::GameObject* node = gameObject();
    size_t start = 0;
    std::string part;
    // Walks the path one segment at a time, reusing nodes that exist: "Prefabs/UI/Card" gives
    // "Prefabs" (start 0), "UI" (start 8) and "Card" (start 11, no further slash, so the loop
    // ends).
    for (;;) {
        size_t slash = path.find('/', start);
        part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        eng::GameObject* next = GameObjectUtil::FindIgnoreActive(node, part);
        if (!next) {
            next = eng::GameObject::Create(part, node);
            next->transform().SetPosition({0, 0});
        }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // The node may already stand without a pool, as "UI" does once "Prefabs/UI/Card" has been
    // made.
    auto* pool = node->GetComponent<GamePlayObjPool>();
    if (!pool) pool = node->AddComponent<GamePlayObjPool>();
    templ->SetParent(node, false);
    templ->SetName(part);
    pool->Template = templ;
    return pool;
}
