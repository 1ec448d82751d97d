/*
 * Checks a table of up to 32 message numbers whose slots are counted from 1. Deleting a message
 * writes 0 into its slot and leaves Count alone, so Count covers freed slots too and the next new
 * message fills the hole. MSG_ALL switches the table to matching everything, shown by a Count of
 * -1, until a specific message or a delete of MSG_ALL ends that state.
 */
#include "controls/glossbutton/MessageTable.h"

#include <gtest/gtest.h>

using controls::MessageTable;
using AddResult = controls::MessageTable::AddResult;

TEST(MessageTable, HoldsThirtyTwoMessagesAndRefusesTheThirtyThird) {
    MessageTable t;
    for (int m = 1; m <= 32; ++m)
        ASSERT_EQ(t.Add(0x100 + m), AddResult::Added);
    // A refused message leaves the table unchanged: the count stays at 32 and the number does not
    // match afterwards.
    EXPECT_EQ(t.Add(0x400), AddResult::Overflow);
    EXPECT_EQ(t.Count(), 32);
    EXPECT_FALSE(t.Matches(0x400));
    EXPECT_TRUE(t.Matches(0x101));
    EXPECT_TRUE(t.Matches(0x120));
    EXPECT_EQ(t.Add(0x101), AddResult::AlreadyPresent);
    // Once full, a freed slot still takes the next message.
    EXPECT_TRUE(t.Delete(0x110));
    EXPECT_EQ(t.Add(0x400), AddResult::Added);
    // 0x110 was the sixteenth message added, so its slot is the one refilled.
    EXPECT_EQ(t.Slot(16), 0x400);
    EXPECT_EQ(t.Count(), 32);
    EXPECT_EQ(t.Add(0x401), AddResult::Overflow);
}

TEST(MessageTable, DuplicatesAddNothingAndFreedSlotsAreReused) {
    MessageTable t;
    t.Add(15);
    t.Add(512);
    t.Add(675);
    EXPECT_EQ(t.Add(512), AddResult::AlreadyPresent);
    EXPECT_EQ(t.Count(), 3);

    EXPECT_TRUE(t.Delete(512));
    EXPECT_EQ(t.Count(), 3); // the slot is freed, the count stays
    EXPECT_EQ(t.Slot(2), 0);
    EXPECT_FALSE(t.Matches(512));
    EXPECT_EQ(t.Add(0x201), AddResult::Added);
    EXPECT_EQ(t.Slot(2), 0x201);
    EXPECT_EQ(t.Count(), 3);
    EXPECT_FALSE(t.Delete(512));
    // A message held after a free slot is not added again.
    t.Delete(15);
    // Add has to search past the hole in slot 1 before using it; otherwise 675 would be held twice
    // and one Delete would not remove it.
    EXPECT_EQ(t.Add(675), AddResult::AlreadyPresent);
    EXPECT_EQ(t.Slot(1), 0);
}

TEST(MessageTable, AllMessagesAndBackToOne) {
    MessageTable t;
    EXPECT_FALSE(t.Matches(0x200));
    t.Add(controls::MSG_ALL);
    EXPECT_EQ(t.Count(), -1);
    EXPECT_TRUE(t.Matches(0x200));
    EXPECT_TRUE(t.Matches(0xC123));
    // A specific message after "all" leaves only that one.
    t.Add(0x200);
    EXPECT_EQ(t.Count(), 1);
    EXPECT_TRUE(t.Matches(0x200));
    EXPECT_FALSE(t.Matches(0x201));
    // -1 empties the table.
    EXPECT_TRUE(t.Delete(controls::MSG_ALL));
    EXPECT_EQ(t.Count(), 0);
    EXPECT_FALSE(t.Matches(0x200));
}

TEST(MessageTable, ReportTexts) {
    EXPECT_EQ(controls::MessageNotFoundText(512), "Message &H200 not found in table");
    // The number is written in upper-case hexadecimal without leading zeros.
    EXPECT_EQ(controls::MessageNotFoundText(0xABC), "Message &HABC not found in table");
    EXPECT_EQ(controls::MessageTableOverflowText(),
              "Message table overflow: a table holds at most 32 messages; use MSG_ALL instead of "
              "specific message values");
}
