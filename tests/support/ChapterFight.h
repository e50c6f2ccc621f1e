#pragma once
// A chapter's fight played by the fight driver while noting the name key of every enemy it brings.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/combatants/Enemy.h"
#include "game/fight/StageCtrl.h"
#include "support/FightDriver.h"

namespace fight_driver {

// Plays the fight (calling its own onFrame too): no fault, the stage gone at the end, and only
// enemies whose name key is one of the chapter's met. An empty report, and a failure, when the
// fight does not start.
inline Report PlayNotingEnemies(Options o, const std::set<std::string>& chapterKeys, std::set<std::string>& met) {
    o.onFrame = [&met, also = o.onFrame] {
        if (StageCtrl* stage = StageCtrl::Current())
            for (Enemy* e : stage->GetAllEnemies(false)) met.insert(e->NameKey);
        if (also) also();
    };
    Driver driver(o);
    std::string why;
    if (!driver.Start(why)) {
        ADD_FAILURE() << why;
        return {};
    }
    const Report r = driver.Play();
    EXPECT_TRUE(r.faults.empty()) << r.Describe();
    EXPECT_TRUE(r.stageGone) << r.Describe();
    EXPECT_FALSE(met.empty());
    for (const auto& key : met) EXPECT_TRUE(chapterKeys.count(key)) << key;
    return r;
}

}  // namespace fight_driver
