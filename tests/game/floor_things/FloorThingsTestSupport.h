#pragma once
// What the floor-thing tests share: an enemy that keeps the records it is sent instead of
// settling them, the first effect of a record, and the achievements a test unlocks.
#include <memory>
#include <string>
#include <vector>

#include "game/combatants/Enemy.h"
#include "game/persistence/AchievementMgr.h"
#include "support/GameCtrlTap.h"

class RecordingEnemy : public Enemy {
public:
    using Rec = Creature::ToReceiveActEffect;
    std::vector<std::shared_ptr<Rec>> got;
    void RecordActEffToRcvThisFrame(std::shared_ptr<Rec> record) override { got.push_back(std::move(record)); }
};

inline const EffectsUtilToActor& Eff(const std::shared_ptr<Creature::ToReceiveActEffect>& r) {
    return *r->TriggerAndEffects.front()->EffList.front();
}

class RecordingAch : public AchievementMgr {
public:
    std::vector<std::string> Unlocked;
    void UnlockAchievement(const std::string& key) override { Unlocked.push_back(key); }
};

// While it lives, the game-wide controller's achievements are `ach`.
struct AchievementsTap {
    RecordingAch ach;
    AchievementsTap() {
        TestGameCtrl().GetAchGLB = [this] { return &ach; };
    }
    ~AchievementsTap() { TestGameCtrl().GetAchGLB = nullptr; }
    AchievementsTap(const AchievementsTap&) = delete;
    AchievementsTap& operator=(const AchievementsTap&) = delete;
};
