#include "web_input.h"

#include <gtest/gtest.h>

namespace {

using web_input::Input;
using web_input::KEY_BYTES;
using web_input::POINTER;
using web_input::SHORTEST_PRESS_MS;
using web_input::TEXT;

web_input::Record pointer(int x, int y, int buttons) { return {POINTER, x, y, buttons}; }

// The buttons that a polling pass of `reads` status calls sees at `now`.
std::vector<int> pass(Input& in, double now, int reads = 3) {
    in.apply(now);
    std::vector<int> seen;
    for (int i = 0; i < reads; ++i)
        seen.push_back(in.read().buttons);
    return seen;
}

TEST(WebInput, QuickClickDeliveredWholeIsHeldForEveryReadOfTheShortestPress) {
    Input in;
    in.queue(pointer(70, 13, 0));
    in.queue(pointer(70, 13, 1));
    in.queue(pointer(70, 13, 0));
    EXPECT_EQ(pass(in, 100.0), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(pass(in, 100.0 + SHORTEST_PRESS_MS - 1), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(pass(in, 100.0 + SHORTEST_PRESS_MS), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(in.waiting());
}

TEST(WebInput, RecordsBehindAHeldBackReleaseKeepTheirOrder) {
    Input in;
    in.queue(pointer(10, 10, 2));
    in.queue(pointer(10, 10, 0));
    in.queue(pointer(50, 60, 0));
    in.queue({KEY_BYTES, 13, -1, -1});
    in.apply(0.0);
    EXPECT_EQ(in.read().buttons, 2);
    EXPECT_EQ(in.x(), 10);
    EXPECT_FALSE(in.key_waiting());
    in.apply(SHORTEST_PRESS_MS);
    BackendMouse m = in.read();
    EXPECT_EQ(m.buttons, 0);
    EXPECT_EQ(m.x, 50);
    EXPECT_EQ(m.y, 60);
    EXPECT_EQ(in.take_key(), 13);
}

TEST(WebInput, ALongPressIsReleasedAtOnceAndALatchedOneSeenOnce) {
    Input in;
    in.queue(pointer(5, 5, 1));
    in.apply(0.0);
    in.queue(pointer(5, 5, 0));
    EXPECT_EQ(pass(in, 500.0), (std::vector<int>{1, 0, 0}));
}

TEST(WebInput, QuickChordKeepsTheOtherButtonHeld) {
    Input in;
    in.queue(pointer(5, 5, 1));
    in.apply(0.0);
    in.queue(pointer(5, 5, 3));
    in.queue(pointer(5, 5, 1));
    EXPECT_EQ(pass(in, 100.0, 1), (std::vector<int>{3}));
    EXPECT_EQ(pass(in, 100.0 + SHORTEST_PRESS_MS, 2), (std::vector<int>{1, 1}));
}

TEST(WebInput, WarpedPointerStaysUntilTheRealPointerMoves) {
    Input in;
    in.queue(pointer(285, 225, 1));
    in.apply(0.0);
    in.warp(0, 0);
    in.queue(pointer(285, 225, 0));
    in.queue(pointer(285, 225, 1));
    in.apply(100.0);
    BackendMouse m = in.read();
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
    EXPECT_EQ(m.buttons, 1);
    in.queue(pointer(286, 225, 1));
    EXPECT_TRUE(in.apply(200.0));
    EXPECT_EQ(in.x(), 286);
    EXPECT_EQ(in.y(), 225);
}

TEST(WebInput, KeysBecomeConsoleBytes) {
    Input in;
    in.queue({KEY_BYTES, 0, 83, -1}); // Delete
    in.queue({TEXT, 'a', 0, 0});
    in.queue({TEXT, 0xE9, 0, 0});   // é, 0x82 in code page 437
    in.queue({TEXT, 0x20AC, 0, 0}); // €, not in the code page: dropped
    in.apply(0.0);
    std::vector<int> keys;
    while (in.key_waiting())
        keys.push_back(in.take_key());
    EXPECT_EQ(keys, (std::vector<int>{0, 83, 'a', 0x82}));
    EXPECT_EQ(in.take_key(), -1);
}

TEST(WebInput, ClearForgetsButtonsKeysAndWaitingRecords) {
    Input in;
    in.queue(pointer(1, 1, 1));
    in.queue(pointer(1, 1, 0));
    in.queue({TEXT, 'x', 0, 0});
    in.apply(0.0);
    in.clear();
    EXPECT_FALSE(in.waiting());
    EXPECT_FALSE(in.key_waiting());
    EXPECT_EQ(in.read().buttons, 0);
    in.queue(pointer(1, 1, 0)); // the same place as before: a real pointer seen anew
    EXPECT_TRUE(in.apply(1.0));
}

} // namespace
