// What the window makes of SDL's keys, mouse buttons and game controller, without SDL.
#include "sdl_input_map.h"

#include "keyboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace sdl = sdl_input_map::sdl;
using pointer_drive::Key;
using pointer_drive::KeyState;
using pointer_drive::PadButton;

// Collects what console_bytes writes, cut to the count it returns, so a key without console bytes
// gives an empty vector. The array starts at -1, so a count larger than the bytes really written
// shows up as a -1 in the comparison.
std::vector<int> bytes_of(int key) {
    int bytes[2] = {-1, -1};
    int n = sdl_input_map::console_bytes(key, bytes);
    return std::vector<int>(bytes, bytes + n);
}

// The console bytes and the pointer key are checked apart, because a key may have both, one or
// neither: Left has both, Backspace only a byte, Up only a pointer key, and 'a' neither.
TEST(SdlInputMap, KeysGiveTheConsolesBytesAndTheirPointerKey) {
    const struct {
        int key;
        std::vector<int> bytes;
        bool drives;
        // Compared only in rows where drives is true; elsewhere Key::LEFT just fills the field.
        Key pointer;
    } cases[] = {
        {sdl::KEY_RETURN, {KEY_ENTER}, true, Key::ENTER},
        {sdl::KEY_KP_ENTER, {KEY_ENTER}, true, Key::ENTER},
        {sdl::KEY_BACKSPACE, {8}, false, Key::LEFT},
        {sdl::KEY_ESCAPE, {27}, false, Key::LEFT},
        {sdl::KEY_TAB, {9}, false, Key::LEFT},
        {sdl::KEY_LEFT, {KEY_EXTENDED, SCAN_LEFT}, true, Key::LEFT},
        {sdl::KEY_RIGHT, {KEY_EXTENDED, SCAN_RIGHT}, true, Key::RIGHT},
        {sdl::KEY_DELETE, {KEY_EXTENDED, SCAN_DELETE}, false, Key::LEFT},
        {sdl::KEY_UP, {}, true, Key::UP},
        {sdl::KEY_DOWN, {}, true, Key::DOWN},
        // Space is typed as text; only the pointer may take it here.
        {sdl::KEY_SPACE, {}, true, Key::SPACE},
        {sdl::KEY_APPLICATION, {}, true, Key::MENU},
        {sdl::KEY_MENU, {}, true, Key::MENU},
        {'a', {}, false, Key::LEFT},
        {sdl::KEY_F11, {}, false, Key::LEFT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytes_of(c.key), c.bytes) << c.key;
        Key k = Key::LEFT;
        EXPECT_EQ(sdl_input_map::pointer_key(c.key, k), c.drives) << c.key;
        if (c.drives) {
            EXPECT_EQ(k, c.pointer) << c.key;
        }
    }
}

// A result of -1 means that the key or button has no console byte. Ctrl+Z gives 26 with or without
// Shift, but adding Alt makes it -1, and Ctrl with another letter gives nothing here.
TEST(SdlInputMap, CtrlZAndThePadsBackAndYAreTheGamesKeys) {
    // Bits of SDL's modifier mask, combined with |: ctrl | shift is 0x0041.
    const int ctrl = 0x0040, shift = 0x0001, alt = 0x0100;
    const struct {
        int key, mods, byte;
    } keys[] = {
        {sdl::KEY_Z, ctrl, 26}, {sdl::KEY_Z, ctrl | shift, 26},
        {sdl::KEY_Z, 0, -1},    {sdl::KEY_Z, ctrl | alt, -1},
        {'a', ctrl, -1},        {'h', ctrl, -1},
    };
    for (const auto& k : keys)
        EXPECT_EQ(sdl_input_map::control_byte(k.key, k.mods), k.byte) << k.key << " " << k.mods;
    const struct {
        int button, byte;
    } pad[] = {{sdl::PAD_BACK, 26}, {sdl::PAD_Y, 'h'}, {sdl::PAD_A, -1}, {sdl::PAD_X, -1}};
    for (const auto& p : pad)
        EXPECT_EQ(sdl_input_map::pad_console_byte(p.button), p.byte) << p.button;
}

// F11 toggles with no modifier and also with Ctrl held, while either Enter key needs an Alt, left
// or right. Alt alone is not enough: with Space it toggles nothing.
TEST(SdlInputMap, F11AndAltEnterAreTheWindowsOwn) {
    const int left_alt = 0x0100, right_alt = 0x0200, left_ctrl = 0x0040;
    EXPECT_TRUE(sdl_input_map::toggles_fullscreen(sdl::KEY_F11, 0));
    EXPECT_TRUE(sdl_input_map::toggles_fullscreen(sdl::KEY_F11, left_ctrl));
    EXPECT_TRUE(sdl_input_map::toggles_fullscreen(sdl::KEY_RETURN, left_alt));
    EXPECT_TRUE(sdl_input_map::toggles_fullscreen(sdl::KEY_KP_ENTER, right_alt));
    EXPECT_FALSE(sdl_input_map::toggles_fullscreen(sdl::KEY_RETURN, 0));
    EXPECT_FALSE(sdl_input_map::toggles_fullscreen(sdl::KEY_RETURN, left_ctrl));
    EXPECT_FALSE(sdl_input_map::toggles_fullscreen(sdl::KEY_SPACE, left_alt));
}

// Left and right modifier bits fold into one flag per kind. For example 0x0041 holds a Ctrl bit
// (0x0040) and a Shift bit (0x0001), so both flags come back.
TEST(SdlInputMap, EitherShiftOrCtrlIsTheModifierAndRepeatsAreTold) {
    EXPECT_EQ(sdl_input_map::pointer_mods(0), 0);
    EXPECT_EQ(sdl_input_map::pointer_mods(0x0001), pointer_drive::MOD_SHIFT);
    EXPECT_EQ(sdl_input_map::pointer_mods(0x0002), pointer_drive::MOD_SHIFT);
    EXPECT_EQ(sdl_input_map::pointer_mods(0x0080), pointer_drive::MOD_CTRL);
    EXPECT_EQ(sdl_input_map::pointer_mods(0x0041),
              pointer_drive::MOD_SHIFT | pointer_drive::MOD_CTRL);
    // Alt has no pointer flag, so it must not leak through as some other modifier.
    EXPECT_EQ(sdl_input_map::pointer_mods(sdl::MOD_ALT), 0);
    // The first argument says whether the key is down, the second whether the event is a repeat.
    EXPECT_EQ(sdl_input_map::key_state(true, false), KeyState::DOWN);
    EXPECT_EQ(sdl_input_map::key_state(true, true), KeyState::REPEAT);
    EXPECT_EQ(sdl_input_map::key_state(false, false), KeyState::UP);
}

// The bits do not follow SDL's numbering, in which middle is 2 and right is 3: shifting 1 by the
// button number less one would swap those two.
TEST(SdlInputMap, MouseButtonsAreDriverBitsByButton) {
    EXPECT_EQ(sdl_input_map::button_bit(sdl::BUTTON_LEFT), 1);
    EXPECT_EQ(sdl_input_map::button_bit(sdl::BUTTON_RIGHT), 2);
    EXPECT_EQ(sdl_input_map::button_bit(sdl::BUTTON_MIDDLE), 4);
    // Zero is no bit at all, so merging it into a button mask changes nothing.
    EXPECT_EQ(sdl_input_map::button_bit(4), 0); // the side buttons
    EXPECT_EQ(sdl_input_map::button_bit(5), 0);
}

TEST(SdlInputMap, TheControllersButtonsDpadAndLeftStick) {
    const struct {
        int button;
        bool known;
        PadButton is;
    } cases[] = {
        {sdl::PAD_A, true, PadButton::A},
        {sdl::PAD_B, true, PadButton::B},
        {sdl::PAD_X, true, PadButton::X},
        {3, false, PadButton::A}, // Y
        {sdl::PAD_DPAD_UP, true, PadButton::UP},
        {sdl::PAD_DPAD_DOWN, true, PadButton::DOWN},
        {sdl::PAD_DPAD_LEFT, true, PadButton::LEFT},
        {sdl::PAD_DPAD_RIGHT, true, PadButton::RIGHT},
        {6, false, PadButton::A}, // start
    };
    for (const auto& c : cases) {
        // Passed by reference and read back only when pad_button returns true.
        PadButton b = PadButton::A;
        EXPECT_EQ(sdl_input_map::pad_button(c.button, b), c.known) << c.button;
        if (c.known) {
            EXPECT_EQ(b, c.is) << c.button;
        }
    }
    // Starts at -1, which is neither axis, so the 0 expected below has to be written by the call;
    // the next call must then turn it into 1.
    int which = -1;
    EXPECT_TRUE(sdl_input_map::stick_axis(sdl::AXIS_LEFT_X, which));
    EXPECT_EQ(which, 0);
    EXPECT_TRUE(sdl_input_map::stick_axis(sdl::AXIS_LEFT_Y, which));
    EXPECT_EQ(which, 1);
    EXPECT_FALSE(sdl_input_map::stick_axis(2, which)); // the right stick
    EXPECT_DOUBLE_EQ(sdl_input_map::stick_value(sdl::AXIS_MAX), 1.0);
    EXPECT_DOUBLE_EQ(sdl_input_map::stick_value(0), 0.0);
    // A signed 16-bit axis reaches one step further below zero than above it. Dividing -32768 by
    // 32767 gives slightly less than -1.0, so the check accepts that as well as a value clamped to
    // -1.0.
    EXPECT_LE(sdl_input_map::stick_value(-32768), -1.0);
}

} // namespace
