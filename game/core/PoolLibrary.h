#pragma once
// Pools laid out in advance in a scene template, found by path below the library's object.
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/CachedPathGOFinder.h"
#include "game/core/GamePlayObjPool.h"

class SimplePSPoolItem;

class PoolLibrary : public eng::Component {
public:
    eng::Ref<CachedPathGOFinder> Finder;

    void Awake() override;
    eng::GameObject* FetchInPool(const std::string& path, eng::GameObject* parent, bool withActive,
                                 bool withLocalInitPos, eng::Vec2 initPos);
    GamePlayObjPool* FindPoolDef(const std::string& path);
};

class ParticleFXLibrary : public PoolLibrary {
public:
    SimplePSPoolItem* FetchAndPlay(const std::string& path, eng::GameObject* parent, eng::Vec2 dispPos, bool withPlay);
};
