#pragma once
// The pool of pools: the template at a resource path gets a pool in a tree of plain objects
// below the factory that mirrors the path ("Prefabs/UI/Card" -> "Prefabs", "UI", "Card"); the
// last node holds the pool, its inactive template copy and its idle objects.
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/CachedPathGOFinder.h"
#include "game/core/GamePlayObjPool.h"
#include "game/core/SceneSingleton.h"

class PoolFactory : public SceneSingleton<PoolFactory> {
public:
    eng::Ref<CachedPathGOFinder> Finder;

    // Nothing when the template cannot be loaded.
    eng::GameObject* Spawn(const std::string& path, eng::GameObject* parent = nullptr, bool withActive = true,
                           bool withLocalInitPos = false, eng::Vec2 initPos = {});
    // Spawn, active, then put at a world position (an effect shown on a cell): the plain Spawn
    // moves a reused object nowhere unless asked for a local position.
    eng::GameObject* SpawnAt(const std::string& path, eng::GameObject* parent, eng::Vec2 worldPos);
    template <class T>
    T* Spawn(const std::string& path, eng::GameObject* parent = nullptr, bool withActive = true,
             bool withLocalInitPos = false, eng::Vec2 initPos = {}) {
        eng::GameObject* go = Spawn(path, parent, withActive, withLocalInitPos, initPos);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // The pool of the template at the path holds at least `idle` idle copies (made now, at a
    // set-up, not in the frame that first needs them); a path without a template is passed over.
    void Prewarm(const std::string& path, int idle);

    void CheckAndInit();
    GamePlayObjPool* FindPoolDef(const std::string& path);
    GamePlayObjPool* FindOrCreateAPool(const std::string& path);
};
