#include "game/holding_states/PlayerDirTip.h"

#include "game/core/RandomUtil.h"

void PlayerDirTip::RandomDirection() { Dir = static_cast<EAxisDirection>(RandomUtil::RandomIdx(4, false)); }
