#pragma once
// What SDL's key, mouse button and game controller events mean to the game: the console's
// bytes, the keys and pad buttons that drive the pointer, the driver's button bits. SDL's
// own numbers are written here, so the tables are tested without SDL; the backend checks
// each against SDL's headers when it is built.
#include "pointer_drive.h"

namespace sdl_input_map {

// SDL 2's values, fixed for all its releases (SDL_keycode.h, SDL_mouse.h,
// SDL_gamecontroller.h).
namespace sdl {
constexpr int SCANCODE_KEY = 1 << 30; // keys without a character: their scan code, marked
constexpr int KEY_RETURN = '\r', KEY_ESCAPE = 27, KEY_BACKSPACE = 8, KEY_TAB = 9;
constexpr int KEY_SPACE = ' ', KEY_DELETE = 127;
constexpr int KEY_F11 = SCANCODE_KEY | 68, KEY_RIGHT = SCANCODE_KEY | 79;
constexpr int KEY_LEFT = SCANCODE_KEY | 80, KEY_DOWN = SCANCODE_KEY | 81;
constexpr int KEY_UP = SCANCODE_KEY | 82, KEY_KP_ENTER = SCANCODE_KEY | 88;
constexpr int KEY_APPLICATION = SCANCODE_KEY | 101, KEY_MENU = SCANCODE_KEY | 118;
constexpr int MOD_SHIFT = 0x0003, MOD_CTRL = 0x00C0, MOD_ALT = 0x0300; // left | right
constexpr int BUTTON_LEFT = 1, BUTTON_MIDDLE = 2, BUTTON_RIGHT = 3;
constexpr int PAD_A = 0, PAD_B = 1, PAD_X = 2, PAD_Y = 3, PAD_BACK = 4;
constexpr int KEY_Z = 'z';
constexpr int PAD_DPAD_UP = 11, PAD_DPAD_DOWN = 12, PAD_DPAD_LEFT = 13, PAD_DPAD_RIGHT = 14;
constexpr int AXIS_LEFT_X = 0, AXIS_LEFT_Y = 1;
constexpr int AXIS_MAX = 32767;
} // namespace sdl

// F11 and Alt+Enter: the window's own keys, never the program's.
bool toggles_fullscreen(int key, int mods);

// The keys that may drive the pointer; false for the others.
bool pointer_key(int key, pointer_drive::Key& out);
int pointer_mods(int mods); // pointer_drive::MOD_SHIFT and MOD_CTRL
pointer_drive::KeyState key_state(bool down, bool repeat);

// The console's bytes for a key that is not typed as text (extended keys are 0 then the
// scan code): how many, 0 for a key the program never reads.
int console_bytes(int key, int bytes[2]);
// A key with Ctrl typed no text: Ctrl+Z is the console's 26 (the game's take-back); -1
// for the others. Ctrl with Alt is AltGr, which types text.
int control_byte(int key, int mods);
// The byte a game controller's button types, besides what it does to the pointer: Back
// is 26 (as Ctrl+Z) and Y is 'h'; -1 for the others.
int pad_console_byte(int button);

// The driver's bit for a mouse button (1 left, 2 right, 4 middle), 0 for the others: SDL's
// own mask has the right button on 4.
int button_bit(int button);

bool pad_button(int button, pointer_drive::PadButton& out);
// The left stick: whether the axis is its x (0) or y (1), and its value from -1 to 1.
bool stick_axis(int axis, int& which);
double stick_value(int raw);

} // namespace sdl_input_map
