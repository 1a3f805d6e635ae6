/*
 * Turns SDL's key, button and axis numbers into console bytes and the pointer driver's values, by
 * fixed tables and small tests on the modifiers. No state is kept, so calls may come in any order.
 * One key can have several answers: an arrow is both a pointer key and a two-byte console key, and
 * console_bytes, which sees no modifiers, gives Enter for Alt+Enter too, so the caller must choose
 * between them.
 */
#include "sdl_input_map.h"

#include "keyboard.h"

#include <cstddef>

namespace sdl_input_map {

namespace {

using pointer_drive::Key;
using pointer_drive::PadButton;

struct ConsoleKey {
    int key;
    int first;
    int scan_code; // when first is 0
};
constexpr ConsoleKey CONSOLE_KEYS[] = {
    {sdl::KEY_RETURN, KEY_ENTER, 0},
    {sdl::KEY_KP_ENTER, KEY_ENTER, 0},
    {sdl::KEY_BACKSPACE, KEY_BACKSPACE, 0},
    {sdl::KEY_ESCAPE, 27, 0},
    {sdl::KEY_TAB, 9, 0},
    {sdl::KEY_LEFT, KEY_EXTENDED, SCAN_LEFT},
    {sdl::KEY_RIGHT, KEY_EXTENDED, SCAN_RIGHT},
    {sdl::KEY_DELETE, KEY_EXTENDED, SCAN_DELETE},
};

// SDL's number for a key or button, and what it is to us.
template <typename T> struct Meaning {
    int sdl;
    T is;
};

// The first matching row wins; on a miss `out` keeps its old value, so test the result before
// reading it.
template <typename T, std::size_t N> bool look_up(const Meaning<T> (&table)[N], int sdl, T& out) {
    for (const Meaning<T>& m : table) {
        if (m.sdl != sdl) continue;
        out = m.is;
        return true;
    }
    return false;
}

constexpr Meaning<Key> POINTER_KEYS[] = {
    {sdl::KEY_LEFT, Key::LEFT},      {sdl::KEY_RIGHT, Key::RIGHT},
    {sdl::KEY_UP, Key::UP},          {sdl::KEY_DOWN, Key::DOWN},
    {sdl::KEY_SPACE, Key::SPACE},    {sdl::KEY_RETURN, Key::ENTER},
    {sdl::KEY_KP_ENTER, Key::ENTER}, {sdl::KEY_APPLICATION, Key::MENU},
    {sdl::KEY_MENU, Key::MENU},
};

constexpr Meaning<PadButton> PAD_BUTTONS[] = {
    {sdl::PAD_A, PadButton::A},
    {sdl::PAD_B, PadButton::B},
    {sdl::PAD_X, PadButton::X},
    {sdl::PAD_DPAD_UP, PadButton::UP},
    {sdl::PAD_DPAD_DOWN, PadButton::DOWN},
    {sdl::PAD_DPAD_LEFT, PadButton::LEFT},
    {sdl::PAD_DPAD_RIGHT, PadButton::RIGHT},
};

bool enter(int key) { return key == sdl::KEY_RETURN || key == sdl::KEY_KP_ENTER; }

} // namespace

bool toggles_fullscreen(int key, int mods) {
    return key == sdl::KEY_F11 || (enter(key) && (mods & sdl::MOD_ALT) != 0);
}

bool pointer_key(int key, Key& out) { return look_up(POINTER_KEYS, key, out); }

int pointer_mods(int mods) {
    int m = 0;
    // SDL's mask holds a left and a right bit; either one sets the single driver bit.
    if ((mods & sdl::MOD_SHIFT) != 0) m |= pointer_drive::MOD_SHIFT;
    if ((mods & sdl::MOD_CTRL) != 0) m |= pointer_drive::MOD_CTRL;
    return m;
}

pointer_drive::KeyState key_state(bool down, bool repeat) {
    using pointer_drive::KeyState;
    // Tested first, so a release is UP whatever `repeat` says.
    if (!down) return KeyState::UP;
    return repeat ? KeyState::REPEAT : KeyState::DOWN;
}

int console_bytes(int key, int bytes[2]) {
    for (const ConsoleKey& c : CONSOLE_KEYS) {
        if (c.key != key) continue;
        bytes[0] = c.first;
        // Enter stops here with bytes[1] unwritten; an arrow's first byte is 0, so its scan code
        // follows.
        if (c.first != 0) return 1;
        bytes[1] = c.scan_code;
        return 2;
    }
    return 0;
}

int control_byte(int key, int mods) {
    if ((mods & sdl::MOD_CTRL) == 0 || (mods & sdl::MOD_ALT) != 0) return -1;
    return key == sdl::KEY_Z ? KEY_CTRL_Z : -1;
}

int pad_console_byte(int button) {
    if (button == sdl::PAD_BACK) return KEY_CTRL_Z;
    if (button == sdl::PAD_Y) return 'h';
    return -1;
}

int button_bit(int button) {
    // Not a plain shift of SDL's number: right is 3 but gives 2, middle is 2 but gives 4.
    switch (button) {
    case sdl::BUTTON_LEFT:
        return 1;
    case sdl::BUTTON_RIGHT:
        return 2;
    case sdl::BUTTON_MIDDLE:
        return 4;
    default:
        return 0;
    }
}

bool pad_button(int button, PadButton& out) { return look_up(PAD_BUTTONS, button, out); }

bool stick_axis(int axis, int& which) {
    if (axis != sdl::AXIS_LEFT_X && axis != sdl::AXIS_LEFT_Y) return false;
    which = axis == sdl::AXIS_LEFT_X ? 0 : 1;
    return true;
}

// The cast keeps the fraction: 16384 gives about 0.5, where whole-number division would give 0.
double stick_value(int raw) { return raw / static_cast<double>(sdl::AXIS_MAX); }

} // namespace sdl_input_map
