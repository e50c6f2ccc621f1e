#pragma once
// A sprite to choose by weight (floors pick their look from a list of these).
#include <memory>

#include "engine/render/Sprite.h"
#include "game/core/IWeight.h"

struct SpriteWithWeight : IWeight {
    std::shared_ptr<eng::Sprite> Sprite;
    int Weight = 100;
    int GetWeight() const override { return Weight; }
};
