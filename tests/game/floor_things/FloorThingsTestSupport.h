#pragma once
// What the floor-thing tests share: an enemy that keeps the records it is sent instead of
// settling them, and the first effect of a record.
#include <memory>
#include <vector>

#include "game/combatants/Enemy.h"

class RecordingEnemy : public Enemy {
public:
    using Rec = Creature::ToReceiveActEffect;
    std::vector<std::shared_ptr<Rec>> got;
    void RecordActEffToRcvThisFrame(std::shared_ptr<Rec> record) override { got.push_back(std::move(record)); }
};

inline const EffectsUtilToActor& Eff(const std::shared_ptr<Creature::ToReceiveActEffect>& r) {
    return *r->TriggerAndEffects.front()->EffList.front();
}
