// The page's records as the browser backend takes them; the timing rule they feed is
// tested on its own in input_rule_tests.cpp.
#include "web_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using web_input::Input;
using web_input::KEY_BYTES;
using web_input::POINTER;
using web_input::TEXT;

web_input::Record pointer(int x, int y, int buttons) { return {POINTER, x, y, buttons}; }

TEST(WebInput, PointerRecordsReachTheInputRuleAsPressesAndMoves) {
    Input in;
    in.take(pointer(70, 13, 0)); // a move
    in.take(pointer(70, 13, 1)); // a press where the pointer is
    in.take(pointer(90, 20, 1)); // dragged
    in.take(pointer(90, 20, 0)); // let go
    PointerInput& p = in.pointer();
    BackendMouse m = p.read(0.0);
    EXPECT_EQ(m.buttons, 1) << "the quick press is delivered";
    EXPECT_EQ(m.x, 70);
    EXPECT_EQ(m.y, 13);
    m = p.read(PointerInput::QUICK_PRESS_MS);
    EXPECT_EQ(m.buttons, 0);
    EXPECT_EQ(m.x, 90);
    EXPECT_FALSE(p.waiting());
}

TEST(WebInput, UnknownRecordKindsAreIgnored) {
    Input in;
    in.take({99, 1, 1, 1});
    EXPECT_FALSE(in.pointer().waiting());
    EXPECT_FALSE(in.key_waiting());
}

TEST(WebInput, KeysBecomeConsoleBytes) {
    Input in;
    in.take({KEY_BYTES, 0, 83, -1}); // Delete
    in.take({TEXT, 'a', 0, 0});
    in.take({TEXT, 0xE9, 0, 0});   // é, 0x82 in code page 437
    in.take({TEXT, 0x20AC, 0, 0}); // €, not in the code page: dropped
    std::vector<int> keys;
    while (in.key_waiting())
        keys.push_back(in.take_key());
    EXPECT_EQ(keys, (std::vector<int>{0, 83, 'a', 0x82}));
    EXPECT_EQ(in.take_key(), -1);
}

TEST(WebInput, ClearForgetsButtonsKeysAndWaitingRecords) {
    Input in;
    in.take(pointer(1, 1, 1));
    in.take({TEXT, 'x', 0, 0});
    in.clear();
    EXPECT_FALSE(in.pointer().waiting());
    EXPECT_FALSE(in.key_waiting());
    EXPECT_EQ(in.pointer().read(0.0).buttons, 0);
    in.take(pointer(1, 1, 1)); // buttons are counted from none again: a press
    EXPECT_EQ(in.pointer().read(1.0).buttons, 1);
}

} // namespace
