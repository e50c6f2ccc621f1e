/*
 * Checks a list that drops its oldest entry when an add goes over the limit, including
 * out-of-range reads and limits that are lowered or too small.
 */
#include "game/core/LimitedLinkedList.h"

#include <gtest/gtest.h>

#include <list>

#include "CrdntTestUtil.h"

TEST(LimitedLinkedListTest, KeepsTheLatestEntries) {
    LimitedLinkedList<int> list(3);
    EXPECT_EQ(list.GetLatest(), 0);
    for (int i = 1; i <= 4; ++i) list.AddLast(i);
    EXPECT_EQ(static_cast<const std::list<int>&>(list), (std::list<int>{2, 3, 4}));
    EXPECT_EQ(list.GetLatest(), 4);
    EXPECT_EQ(list.GetBeforeLatest(), 3);
    EXPECT_EQ(list.GetFromLastIdx(-2), 4);
    // Index 0 is the latest, so 2 reaches back past 4 and 3. Negative indexes count as 0; too
    // large ones give the default value.
    EXPECT_EQ(list.GetFromLastIdx(2), 2);
    EXPECT_EQ(list.GetFromLastIdx(5), 0);

    // Lowering the limit does not trim: each add still swaps one entry.
    list.SetLimit(1);
    list.AddLast(5);
    EXPECT_EQ(static_cast<const std::list<int>&>(list), (std::list<int>{3, 4, 5}));
}

TEST(LimitedLinkedListTest, LimitBelowOneLogsInsteadOfCrashing) {
    LogCapture log;
    LimitedLinkedList<int> list(0);
    list.AddLast(7);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    list.AddLast(8);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.GetLatest(), 8);
}
