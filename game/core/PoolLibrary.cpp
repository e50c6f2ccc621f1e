/*
 * Serves objects from pools that already stand below the library's object; unlike PoolFactory it
 * creates none, so an unknown path is logged and gives nothing. ParticleFXLibrary builds on the
 * same fetch to place a particle effect and, if asked, play it.
 */
#include "game/core/PoolLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/core/PoolItems.h"

void PoolLibrary::Awake() {
    if (Finder) return;
    Finder = GetComponent<CachedPathGOFinder>();
    if (!Finder) Finder = gameObject()->AddComponent<CachedPathGOFinder>();
}

GamePlayObjPool* PoolLibrary::FindPoolDef(const std::string& path) {
    // A lookup can come before Awake has run, so the finder is set up on demand.
    if (!Finder) Awake();
    eng::GameObject* go = Finder->FindGOByPath(path);
    if (!go) {
        eng::Log::Error("Can not find pool game object:" + path);
        return nullptr;
    }
    auto* pool = go->GetComponent<GamePlayObjPool>();
    if (!pool) {
        eng::Log::Error("Can not find pool component:" + path);
        return nullptr;
    }
    return pool;
}

eng::GameObject* PoolLibrary::FetchInPool(const std::string& path, eng::GameObject* parent, bool withActive,
                                          bool withLocalInitPos, eng::Vec2 initPos) {
    GamePlayObjPool* pool = FindPoolDef(path);
    if (!pool) return nullptr;
    eng::GameObject* go = pool->Fetch(parent, withActive);
    if (go && withLocalInitPos) go->transform().SetLocalPosition(initPos);
    return go;
}

SimplePSPoolItem* ParticleFXLibrary::FetchAndPlay(const std::string& path, eng::GameObject* parent, eng::Vec2 dispPos,
                                                  bool withPlay) {
    // Fetched inactive so that the effect is at dispPos before it shows; PlayParticle activates
    // it. With withPlay false, that call is left to the caller.
    eng::GameObject* go = FetchInPool(path, parent, false, false, {});
    if (!go) return nullptr;
    go->transform().SetPosition(dispPos);
    auto* item = go->GetComponent<SimplePSPoolItem>();
    if (!item) {
        item = go->AddComponent<SimplePSPoolItem>();
        // Set directly, so the new item does not depend on its Awake having run.
        item->PS = go->GetComponent<eng::ParticleSystem>();
    }
    if (withPlay) item->PlayParticle();
    return item;
}
