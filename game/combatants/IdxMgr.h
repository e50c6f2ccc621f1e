/*
 * Keeps one shared counter per kind; reading gives the last number handed out, and setting it
 * decides where the next call continues.
 */
#pragma once
// Wrapping serial numbers for monsters and bullets: 1, 2, ..., 49999, 0, 1, ...
class IdxMgr {
public:
    IdxMgr() = delete;

    static int MonsterIdx() { return _monsterIdx; }
    static void SetMonsterIdx(int v) { _monsterIdx = v; }
    static int BulletIdx() { return _bulletIdx; }
    static void SetBulletIdx(int v) { _bulletIdx = v; }

    static int GetNextMonsterIdx();
    static int GetNextBulletIdx();
    static void ResetAll();

private:
    static int _monsterIdx;
    static int _bulletIdx;
};
