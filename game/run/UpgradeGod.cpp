/*
 * Answers a forced show once, clearing its flag, and otherwise picks the next stage sum while that
 * is 0.
 */
#include "game/run/UpgradeGod.h"

#include "game/core/RandomUtil.h"

bool UpgradeGod::ShouldShowUpgrade() {
    if (forceUpgrade) {
        forceUpgrade = false;
        return true;
    }
    if (nextShowAtStageSum == 0) nextShowAtStageSum = LastShowAtStageSum + RandomUtil::RangeInclude(intervalRange);
    return false;
}
