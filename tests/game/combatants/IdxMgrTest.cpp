/*
 * Checks two sources of running numbers: the static IdxMgr counters, whose state outlives a test
 * and so is reset at both ends, and UUID, which counts per string key in a dictionary that the
 * caller can replace.
 */
#include "game/combatants/IdxMgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/combatants/UUID.h"

TEST(IdxMgrTest, CountersWrapAt50000) {
    IdxMgr::ResetAll();
    EXPECT_EQ(IdxMgr::GetNextMonsterIdx(), 1);
    EXPECT_EQ(IdxMgr::GetNextBulletIdx(), 1);
    IdxMgr::SetMonsterIdx(49999);
    EXPECT_EQ(IdxMgr::GetNextMonsterIdx(), 0);
    EXPECT_EQ(IdxMgr::BulletIdx(), 1);  // counters are separate
    IdxMgr::ResetAll();
    EXPECT_EQ(IdxMgr::GetNextMonsterIdx(), 1);
    IdxMgr::SetBulletIdx(-2);
    EXPECT_EQ(IdxMgr::GetNextBulletIdx(), -1);
    IdxMgr::ResetAll();
}

TEST(UUIDTest, GroupsCountFromZeroAndWrapAfter59999) {
    UUID ids;
    EXPECT_EQ(ids.GetNextUUID("a"), 0);
    EXPECT_EQ(ids.GetNextUUID("a"), 1);
    EXPECT_EQ(ids.GetNextUUID("a"), 2);
    EXPECT_EQ(ids.GetNextUUID("b"), 0);

    auto shared = std::make_shared<UUID::Dict>();
    (*shared)["a"] = 59999;
    // The map starts at the last value before the wrap, so one call is enough to reach 0.
    ids.SetDict(shared);
    EXPECT_EQ(ids.GetNextUUID("a"), 0);
    EXPECT_EQ(ids.GetNextUUID("b"), 0);  // the old map is gone
    EXPECT_EQ(shared->at("b"), 0);       // and the caller sees the new numbers
}
