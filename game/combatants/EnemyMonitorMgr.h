#pragma once
// Watchers an enemy template may carry next to its Enemy: each frame until its condition is met
// once, then it acts and stops watching. Only templates that carry one reach them.
//
// The bear boss's watcher: the first frame a small bear of the stage is dead, the bear waits 1 s,
// howls, and 1.5 s later becomes enraged; the waits run on the bear's act manager, so the stage is
// busy until the rage is given. Once per fight.
#include "engine/core/GameObject.h"

class EnemyMonitorMgr : public eng::Component {
public:
    bool hasFinishMonitor = false;
    void Update() override;
    virtual void DealOnUpdate() {}
};

class BigBearBossMonitorMgr : public EnemyMonitorMgr {
public:
    void DealOnUpdate() override;
    void HowlAndWaitAddBuff();
    void AddBuff();
};

// The monitors by class name (the enemy's companion components).
void RegisterEnemyMonitors();
