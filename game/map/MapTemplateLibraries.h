#pragma once
// Small template helpers of the grid: the enemy pool library, the short-lived animation that puts
// itself on a cell, and the hover marker.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/core/PoolLibrary.h"

namespace eng {
class SpriteRenderer;
}
class Enemy;

class EnemyDefineLibrary : public PoolLibrary {
public:
    Enemy* FetchFloor(const std::string& path, eng::GameObject* parent);
};

class OnMapTileAnimEffect : public eng::Component {
public:
    eng::Vec2 Offset{0, 0};
    float DelayToDestroy = -1;
    void PlayAnimAtCrdnt(Crdnt crdnt);
    void DestroyMe();
};

class MouseMapTileHover : public eng::Component {
public:
    struct NamedColor {
        std::string Name;
        eng::Color Color;
    };
    eng::Ref<eng::SpriteRenderer> FloorHoverSR;
    std::vector<NamedColor> FloorHoverColorConfig;
};
