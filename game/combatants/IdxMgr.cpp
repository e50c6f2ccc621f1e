/*
 * Steps a counter and wraps it before returning it: after 49999 the next call stores and returns
 * 0.
 */
#include "game/combatants/IdxMgr.h"

int IdxMgr::_monsterIdx = 0;
int IdxMgr::_bulletIdx = 0;

namespace {
int Next(int& counter) {
    counter += 1;
    if (counter >= 50000) counter = 0;
    return counter;
}
}  // namespace

int IdxMgr::GetNextMonsterIdx() { return Next(_monsterIdx); }

int IdxMgr::GetNextBulletIdx() { return Next(_bulletIdx); }

void IdxMgr::ResetAll() {
    _monsterIdx = 0;
    _bulletIdx = 0;
}
