/*
 * Tests a container that keeps items in the order they were added and finds them by string key or
 * by a position counted from 1.
 */
#include "hotkeys/KeyedRegistry.h"

#include <gtest/gtest.h>

using hotkeys::KeyedRegistry;

TEST(HotkeyRegistry, KeepsInsertionOrderFromOne) {
    KeyedRegistry<int> r;
    EXPECT_TRUE(r.Empty());
    EXPECT_TRUE(r.Add("hwnd:30", 30));
    EXPECT_TRUE(r.Add("hwnd:10", 10));
    EXPECT_TRUE(r.Add("hwnd:20", 20));
    ASSERT_EQ(r.Count(), 3u);
    EXPECT_EQ(*r.Item(1), 30);
    EXPECT_EQ(*r.Item(3), 20);
    EXPECT_EQ(*r.KeyAt(2), "hwnd:10");
    // Positions outside 1 to Count give a null pointer, so a caller must check before
    // dereferencing.
    EXPECT_EQ(r.Item(0), nullptr);
    EXPECT_EQ(r.Item(4), nullptr);
}

TEST(HotkeyRegistry, KeysAreComparedWhole) {
    KeyedRegistry<int> r;
    // The keys are prefixes of one another, longest first, so a prefix comparison would find or
    // remove the wrong item.
    r.Add("hwnd:123", 123);
    r.Add("hwnd:12", 12);
    r.Add("hwnd:1", 1);
    EXPECT_EQ(*r.Find("hwnd:12"), 12);
    EXPECT_EQ(r.Find("hwnd:1234"), nullptr);
    EXPECT_TRUE(r.Remove("hwnd:12"));
    EXPECT_FALSE(r.Remove("hwnd:12"));
    ASSERT_EQ(r.Count(), 2u);
    EXPECT_EQ(*r.Find("hwnd:123"), 123);
    EXPECT_EQ(*r.Find("hwnd:1"), 1);
}

TEST(HotkeyRegistry, ATakenKeyKeepsItsFirstItem) {
    KeyedRegistry<int> r;
    EXPECT_TRUE(r.Add("hwnd:5", 1));
    // A refused Add leaves both the count and the stored item as they were.
    EXPECT_FALSE(r.Add("hwnd:5", 2));
    EXPECT_EQ(r.Count(), 1u);
    EXPECT_EQ(*r.Find("hwnd:5"), 1);
}
