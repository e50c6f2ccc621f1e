#pragma once
// What the floor-thing tests share: an enemy that keeps the records it is sent instead of
// settling them, the first effect of a record, the achievements a test unlocks, the shipped
// cards loaded for a test, a thing made from its shipped template, and a knock into a cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/cards/CardV3ConfLoader.h"
#include "game/combatants/Enemy.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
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

// While it lives, the shipped cards are loaded (traps fetch their enemy cards by key).
struct ShippedCardsTap {
    ShippedCardsTap() {
        auto loader = std::make_shared<CardV3ConfLoader>();
        loader->Init();
        GameAPPGlobal::CardV3Loader = loader;
    }
    ~ShippedCardsTap() { GameAPPGlobal::CardV3Loader = nullptr; }
    ShippedCardsTap(const ShippedCardsTap&) = delete;
    ShippedCardsTap& operator=(const ShippedCardsTap&) = delete;
};

// A thing of kind T made from the template at that path under `parent`, placed on `at` and
// started; none (with a failure) without the template.
template <class T>
T* FromShippedTemplate(const std::string& path, eng::GameObject* parent, Crdnt at) {
    auto* t = PoolFactory::Instance()->Spawn<T>(path, parent);
    EXPECT_NE(t, nullptr) << path;
    if (!t) return nullptr;
    t->PrefabFrom = path;
    t->SetMeAsSpawnedHere(at);
    return t;
}

// `mover` knocked into the thing on `at`: an impact that hurts the obstacle by 1.
inline void KnockInto(OnFloorThing* mover, Crdnt at) {
    AAImpactTo::ParamDefine p;
    p.ImpactToCrdnt = at;
    p.OnImpactObstacleDo = AAImpactTo::EOnImpactObstacleDoType::HitObstacle;
    p.DamageValToObstacle = 1;
    mover->ActMgr->RegisterAndRun(std::make_shared<AAImpactTo>(p), mover, nullptr);
}
