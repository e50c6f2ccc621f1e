/*
 * Brackets one millisecond reading between two second readings, so a second that passes during the
 * test cannot make it fail.
 */
#include "game/behaviour_series/TimeUtil.h"

#include <gtest/gtest.h>

TEST(TimeUtilTest, MillisecondsAgreeWithSeconds) {
    const int64_t before = TimeUtil::GetUnixTimestamp();
    const int64_t ms = TimeUtil::GetUnixTimestampMS();
    const int64_t after = TimeUtil::GetUnixTimestamp();
    EXPECT_GE(ms / 1000, before);
    EXPECT_LE(ms / 1000, after);
    EXPECT_GT(before, 1600000000);  // a real clock, in seconds
}
