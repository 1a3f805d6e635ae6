// The page's records as the browser backend takes them; the timing rule they feed is
// tested on its own in input_rule_tests.cpp.
#include "web_input.h"

#include "keyboard.h"

#include <gtest/gtest.h>

#include <climits>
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
    in.take({KEY_BYTES, KEY_EXTENDED, SCAN_DELETE, -1});
    in.take({TEXT, 'a', 0, 0});
    in.take({TEXT, 0xE9, 0, 0});   // é, 0x82 in code page 437
    in.take({TEXT, 0x20AC, 0, 0}); // €, not in the code page: dropped
    std::vector<int> keys;
    while (in.key_waiting())
        keys.push_back(in.take_key());
    EXPECT_EQ(keys, (std::vector<int>{KEY_EXTENDED, SCAN_DELETE, 'a', 0x82}));
    EXPECT_EQ(in.take_key(), -1);
}

// The keys waiting go, the pointer's state stays: a press made before is still delivered.
TEST(WebInput, ForgettingKeysLeavesThePointerAlone) {
    Input in;
    in.take({KEY_BYTES, KEY_CTRL_Z, -1, -1});
    in.take({TEXT, 'h', 0, 0});
    in.take(pointer(70, 13, 1));
    in.forget_keys();
    EXPECT_FALSE(in.key_waiting());
    BackendMouse m = in.pointer().read(0.0);
    EXPECT_EQ(m.buttons, 1);
    EXPECT_EQ(m.x, 70);
    in.take({KEY_BYTES, KEY_BACKSPACE, -1, -1});
    EXPECT_EQ(in.take_key(), KEY_BACKSPACE) << "a key after is kept";
}

// The pointer keys drive the pointer while the program reads no keys, and are console
// bytes while it does.
TEST(WebInput, PointerKeysDriveThePointerOrBecomeConsoleBytes) {
    using web_input::KEY;
    struct Case {
        int key;
        std::vector<int> bytes;
        int dx, dy, buttons;
    } cases[] = {
        {0, {KEY_EXTENDED, SCAN_LEFT}, -1, 0, 0},
        {1, {KEY_EXTENDED, SCAN_RIGHT}, 1, 0, 0},
        {2, {}, 0, -1, 0},
        {3, {}, 0, 1, 0},
        {4, {' '}, 0, 0, 1},
        {5, {KEY_ENTER}, 0, 0, 1},
        {6, {}, 0, 0, 2},
    };
    for (const Case& c : cases) {
        Input in;
        in.drive().warped(100, 100);
        in.pointer().warp(100, 100);
        in.take({KEY, c.key, 1, 0}, 1000);
        BackendMouse m = in.pointer().read(1000);
        EXPECT_EQ(m.x, 100 + c.dx) << "key " << c.key;
        EXPECT_EQ(m.y, 100 + c.dy) << "key " << c.key;
        EXPECT_EQ(m.buttons, c.buttons) << "key " << c.key;
        in.take({KEY, c.key, 0, 0}, 1010);
        EXPECT_FALSE(in.key_waiting());

        in.drive().program_polled_keys(2000);
        in.take({KEY, c.key, 1, 0}, 2010);
        in.take({KEY, c.key, 2, 0}, 2020); // repeated
        in.take({KEY, c.key, 0, 0}, 2030);
        std::vector<int> keys;
        while (in.key_waiting())
            keys.push_back(in.take_key());
        std::vector<int> twice = c.bytes;
        twice.insert(twice.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(keys, twice) << "key " << c.key << " while the program reads keys";
        m = in.pointer().read(3000);
        EXPECT_EQ(m.x, 100 + c.dx);
        EXPECT_EQ(m.buttons, 0);
    }
}

TEST(WebInput, GamepadRecordsDriveThePointer) {
    using web_input::PAD;
    Input in;
    in.drive().warped(300, 200);
    in.pointer().warp(300, 200);
    in.take({PAD, 1, 0, 0}, 1000); // A
    EXPECT_EQ(in.pointer().read(1000).buttons, 1);
    in.take({PAD, 4, 0, 0}, 1100); // X instead
    in.pointer().settle();
    EXPECT_EQ(in.pointer().read(1100).buttons, 2);
    in.take({PAD, 0, 1000, 0}, 1200); // let go, the stick right
    for (double t = 1210; t <= 1700; t += 10)
        in.drive().update(t);
    in.take({PAD, 0, 100, 0}, 1700); // back in the dead zone
    BackendMouse m = in.pointer().read(1700);
    EXPECT_EQ(m.buttons, 0);
    EXPECT_GT(m.x, 600 - 50) << "half a second at full lean";
    EXPECT_EQ(m.y, 200);
    EXPECT_FALSE(in.drive().moving());
    in.take({PAD, 0, 0, 0}, 1800);
    EXPECT_EQ(in.pointer().read(1800).x, m.x);
}

// Records from a page that went wrong, or from a pointer far outside the canvas: the
// position is the nearest edge pixel, so everything after works in screen pixels.
TEST(WebInput, PointerRecordsOffTheScreenAreTakenAtItsEdge) {
    struct Case {
        int x, y, want_x, want_y;
    } cases[] = {
        {INT_MAX, INT_MAX, 639, 479}, {INT_MIN, INT_MIN, 0, 0}, {640, -1, 639, 0},
        {-100000, 100000, 0, 479},    {320, 200, 320, 200},
    };
    for (const Case& c : cases) {
        Input in;
        in.take(pointer(c.x, c.y, 0));
        in.take(pointer(c.x, c.y, 1));
        BackendMouse m = in.pointer().read(0.0);
        EXPECT_EQ(m.x, c.want_x) << c.x << ", " << c.y;
        EXPECT_EQ(m.y, c.want_y) << c.x << ", " << c.y;
        EXPECT_EQ(m.buttons, 1);
        EXPECT_EQ(in.drive().x(), c.want_x);
        EXPECT_EQ(in.drive().y(), c.want_y);
    }
}

// The focus leaves the screen while something is held: its release goes elsewhere and is
// never seen, so the page says LET_GO, and nothing stays held or keeps moving.
TEST(WebInput, LetGoReleasesEverythingHeld) {
    using web_input::KEY;
    using web_input::LET_GO;
    using web_input::PAD;
    struct Case {
        const char* what;
        std::vector<web_input::Record> hold;
    } cases[] = {
        {"the left button", {pointer(100, 100, 1)}},
        {"the right button", {pointer(100, 100, 2)}},
        {"Space", {{KEY, 4, 1, 0}}},
        {"Ctrl+Space", {{KEY, 4, 1, 2}}},
        {"Enter", {{KEY, 5, 1, 0}}},
        {"Menu", {{KEY, 6, 1, 0}}},
        {"a direction key", {{KEY, 1, 1, 0}}},
        {"two direction keys and Space", {{KEY, 1, 1, 0}, {KEY, 3, 1, 0}, {KEY, 4, 1, 0}}},
        {"the pad's A", {{PAD, 1, 0, 0}}},
        {"the pad's B and its stick", {{PAD, 2, 1000, 0}}},
    };
    for (const Case& c : cases) {
        Input in;
        in.drive().warped(100, 100);
        in.pointer().warp(100, 100);
        for (const web_input::Record& r : c.hold)
            in.take(r, 1000);
        for (double t = 1010; t <= 1300; t += 10)
            in.drive().update(t);
        in.pointer().read(1300);
        in.take({LET_GO, 0, 0, 0}, 1300);
        // A press the read at 1300 delivered keeps its quick time, then is let go.
        BackendMouse m = in.pointer().read(1300 + PointerInput::QUICK_PRESS_MS);
        EXPECT_EQ(m.buttons, 0) << c.what;
        EXPECT_EQ(in.drive().buttons(), 0) << c.what;
        EXPECT_FALSE(in.drive().moving()) << c.what;
        for (double t = 1310; t <= 2000; t += 10)
            in.drive().update(t);
        BackendMouse later = in.pointer().read(2000);
        EXPECT_EQ(later.x, m.x) << c.what << ": nothing moves after";
        EXPECT_EQ(later.y, m.y) << c.what;
        EXPECT_EQ(later.buttons, 0) << c.what;
        EXPECT_FALSE(in.key_waiting()) << c.what;
    }
}

// A gamepad button still held through LET_GO presses again only once it is let go and
// pressed anew.
TEST(WebInput, PadButtonHeldThroughLetGoMustBePressedAgain) {
    using web_input::LET_GO;
    using web_input::PAD;
    Input in;
    in.take({PAD, 1, 0, 0}, 1000);
    EXPECT_EQ(in.pointer().read(1000).buttons, 1);
    in.take({LET_GO, 0, 0, 0}, 1100);
    in.take({PAD, 1, 300, 0}, 1200); // still held, the stick moved
    EXPECT_EQ(in.pointer().read(1200).buttons, 0);
    in.take({PAD, 0, 0, 0}, 1300);
    EXPECT_EQ(in.pointer().read(1300).buttons, 0);
    in.take({PAD, 1, 0, 0}, 1400);
    EXPECT_EQ(in.pointer().read(1400).buttons, 1);
}

// On a touch screen alone the arrow waits for the player's first use of the pointer.
TEST(WebInput, PointerIsUsedOnceTheMouseFingerKeysOrPadDriveIt) {
    using web_input::KEY;
    using web_input::LET_GO;
    using web_input::PAD;
    struct Case {
        const char* what;
        web_input::Record record;
        bool used;
    } cases[] = {
        {"a finger or the mouse", pointer(10, 20, 0), true},
        {"a pointer key", {KEY, 1, 1, 0}, true},
        {"the gamepad", {PAD, 0, 500, 0}, true},
        {"a typed key", {TEXT, 'a', 0, 0}, false},
        {"the focus lost", {LET_GO, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        Input in;
        EXPECT_FALSE(in.pointer_used());
        in.take(c.record, 1000);
        EXPECT_EQ(in.pointer_used(), c.used) << c.what;
        in.clear();
        EXPECT_FALSE(in.pointer_used()) << c.what << ", then a new screen";
    }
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
